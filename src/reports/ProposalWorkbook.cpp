#include "reports/ProposalWorkbook.h"

#include <algorithm>
#include <vector>
#include <QFile>
#include <QRegularExpression>
#include <xlsxwriter.h>

#include "framework/TextCodec.h"

namespace {

struct Sheet {
    QString name;
    std::vector<QStringList> rows;
};

// Sheet names: at most 31 characters, none of []:*?/\ and unique.
QString SheetName(const QString& wanted, const std::vector<Sheet>& sheets)
{
    QString base = wanted;
    base.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
    if (base.isEmpty())
        base = QStringLiteral("data");
    base = base.left(31);
    QString name = base;
    for (int n = 2;; ++n) {
        const bool taken = std::any_of(sheets.begin(), sheets.end(), [&name](const Sheet& s) {
            return s.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!taken)
            return name;
        const QString suffix = QString::asprintf("~%d", n);
        name = base.left(31 - suffix.size()) + suffix;
    }
}

// A cell that reads wholly as a plain decimal number is written as one.
bool AsNumber(const QString& text, double* value)
{
    static const QRegularExpression number(QStringLiteral("^-?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

} // namespace

// The fields of one line; texts of a comma-separated line lose their quotes.
QStringList SplitLine(const QString& line, QChar separator)
{
    QStringList fields = line.split(separator);
    if (separator != QLatin1Char('\t')) {
        for (QString& f : fields)
            if (f.size() >= 2 && f.startsWith(QLatin1Char('"')) && f.endsWith(QLatin1Char('"')))
                f = f.mid(1, f.size() - 2);
    }
    return fields;
}

bool WriteDataWorkbook(const QString& dataFile, const QString& workbookPath, QChar separator)
{
    QFile in(dataFile);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QString text = CTextCodec::Current().Decode(in.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();

    std::vector<Sheet> sheets;
    QString open; // the top-level section being read
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString first = line.section(separator, 0, 0);
        if (open.isEmpty()) {
            if (first.size() > 2 && first.startsWith(QLatin1Char('<')) && first.endsWith(QLatin1Char('>')) &&
                first[1] != QLatin1Char('/')) {
                open = first.mid(1, first.size() - 2);
                sheets.push_back({SheetName(open, sheets), {}});
                continue;
            }
            if (sheets.empty() || !sheets.back().name.startsWith(QLatin1String("data")))
                sheets.push_back({SheetName(QStringLiteral("data"), sheets), {}});
            sheets.back().rows.push_back(SplitLine(line, separator));
            continue;
        }
        if (first == QLatin1String("</") + open + QLatin1Char('>')) {
            open.clear();
            continue;
        }
        sheets.back().rows.push_back(SplitLine(line, separator));
    }

    lxw_workbook* wb = workbook_new(workbookPath.toLocal8Bit().constData());
    if (!wb)
        return false;
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    for (const Sheet& s : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, s.name.toUtf8().constData());
        if (!ws)
            continue;
        std::vector<int> widths;
        for (size_t r = 0; r < s.rows.size() && r < LXW_ROW_MAX; ++r) {
            const QStringList& row = s.rows[r];
            for (int c = 0; c < row.size() && c < LXW_COL_MAX; ++c) {
                const QString& cell = row[c];
                if (cell.isEmpty())
                    continue;
                lxw_format* f = r == 0 ? bold : nullptr;
                double v = 0;
                if (AsNumber(cell, &v))
                    worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), v, f);
                else
                    worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), cell.toUtf8().constData(), f);
                if (size_t(c) >= widths.size())
                    widths.resize(size_t(c) + 1, 0);
                widths[size_t(c)] = std::max(widths[size_t(c)], int(cell.size()));
            }
        }
        for (size_t c = 0; c < widths.size(); ++c)
            if (widths[c] > 0)
                worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), std::min(widths[c] + 2, 80), nullptr);
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}
