#include "reports/ProposalWorkbook.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <xlsxwriter.h>
#if defined(__unix__) || defined(__APPLE__)
#include <locale.h>
#endif

#include "framework/TextCodec.h"

namespace {

// --- column names of the sheets ---

// Names of a sheet's columns; columns past the named ones are named by
// `more` and their number among them ("Item 1", "Item 2", ...).
struct Columns {
    QStringList names;
    QString more;
};

QStringList Numbered(const QString& pattern, int from, int to)
{
    QStringList names;
    for (int n = from; n <= to; ++n)
        names << pattern.arg(n);
    return names;
}

QStringList ModelColumns()
{
    QStringList names{"Tag", "Model", "System", "Description", "Reference", "Address 1", "Address 2", "Address 3",
                      "Unit description", "Group", "Model text 8", "Rated cooling capacity", "Rated heating capacity",
                      "Capacity 3", "Corrected cooling capacity", "Corrected heating capacity", "Capacity 6",
                      "Rated cooling input", "Rated heating input", "Actual cooling input", "Actual heating input",
                      "Rated cooling COP", "Rated heating COP", "Actual cooling COP", "Actual heating COP",
                      "Cooling dry bulb", "Cooling wet bulb", "Cooling humidity", "Heating dry bulb",
                      "Heating wet bulb", "Heating humidity", "Water temperature 1", "Water temperature 2",
                      "Dimensions", "Weight", "Record text 1", "Record text 2", "Air flow", "Power supply", "Current",
                      "Model text 16", "Model text 15", "Power group", "Model text 10", "Model text 11",
                      "Model text 12", "Model text 13", "Model text 19", "Transmission part 1",
                      "Transmission part 2", "Transmission part 3", "Model text 17", "Model text 18", "Quantity"};
    static const char* const module[] = {"model",         "power supply",        "current",
                                         "model text 16", "model text 15",       "power group",
                                         "model text 10", "model text 11",       "model text 12",
                                         "model text 13", "model text 19",       "transmission part 1",
                                         "transmission part 2", "transmission part 3", "model text 17",
                                         "model text 18", "model text 8"};
    for (int m = 1; m <= 3; ++m)
        for (const char* field : module)
            names << QStringLiteral("Module %1 %2").arg(m).arg(QLatin1String(field));
    names << Numbered(QStringLiteral("Document %1"), 1, 12);
    names << QStringList{"Interlocked", "Remark", "Unit flag", "Circulating fluid", "Model category", "Accessory",
                         "Panel", "Remote controller kind"};
    return names;
}

const QString kControlSystem = QStringLiteral("Control system");

// The columns of every sheet a data file can give, by sheet name. The
// context columns (control system, system) come first where rows have them.
const std::map<QString, Columns>& SheetColumns()
{
    static const std::map<QString, Columns> columns = [] {
        std::map<QString, Columns> c;
        const QStringList item{"Item", "Value"};
        c[QStringLiteral("common")] = {item, {}};
        c[QStringLiteral("model")] = {QStringList{kControlSystem} + ModelColumns(), {}};
        c[QStringLiteral("header")] = {{kControlSystem, "Model", "Address", "IP address"}, {}};
        c[QStringLiteral("indoor")] = {{kControlSystem, "Unit", "Remote controller 1", "Remote controller 1 address",
                                        "Remote controller 2", "Remote controller 2 address"},
                                       QStringLiteral("Header row %1")};
        c[QStringLiteral("system")] = {{kControlSystem, "System", "Picture", "Additional charge", "Total charge",
                                        "Water flow", "Water pressure drop"},
                                       {}};
        const QStringList runs{kControlSystem, "System", "Run", "Liquid pipe", "Gas pipe", "Third pipe", "Length",
                               "Bends"};
        c[QStringLiteral("piping")] = {runs, {}};
        c[QStringLiteral("pipingwater")] = {runs, {}};
        const QStringList sums{kControlSystem, "System", "Diameter", "Length", "Bends"};
        c[QStringLiteral("pipingsummary")] = {sums, {}};
        c[QStringLiteral("pipingsummarywater")] = {sums, {}};
        c[QStringLiteral("interlock")] = {{kControlSystem, "Ventilation unit", "Address"},
                                          QStringLiteral("Indoor unit %1")};
        c[QStringLiteral("dido")] = {{kControlSystem, "Model", "Kind", "Address"}, QStringLiteral("Channel %1")};
        c[QStringLiteral("hub")] = {{"Hub", "Count"}, {}};
        c[QStringLiteral("power")] = {{"Wiring", "Power group"}, QStringLiteral("Item %1")};
        c[QStringLiteral("trans")] = {{"Wiring", "Part 1", "Part 2", "Part 3"}, QStringLiteral("Item %1")};
        c[QStringLiteral("room")] = {
            {kControlSystem,
             "Room",
             "Cooling load",
             "Sensible cooling load",
             "Heating load",
             "Reference",
             "Model",
             "Rated cooling capacity",
             "Rated heating capacity",
             "Actual cooling capacity",
             "Actual sensible capacity",
             "Actual heating capacity",
             "Room cooling capacity",
             "Room sensible capacity",
             "Room heating capacity",
             "Indoor text 1",
             "Indoor text 2",
             "Indoor power supply",
             "Cooling dry bulb",
             "Cooling humidity",
             "Cooling wet bulb",
             "Heating dry bulb",
             "Heating humidity",
             "Heating wet bulb",
             "System",
             "System cooling capacity",
             "System heating capacity",
             "Outdoor reference",
             "Outdoor model",
             "Outdoor rated cooling capacity",
             "Outdoor rated heating capacity",
             "Outdoor actual cooling capacity",
             "Outdoor actual heating capacity",
             "Outdoor text 1",
             "Outdoor text 2",
             "Outdoor power supply",
             "Outdoor cooling dry bulb",
             "Water temperature 1",
             "Outdoor heating dry bulb",
             "Outdoor heating wet bulb",
             "Outdoor heating humidity",
             "Water temperature 2"},
            {}};
        c[QStringLiteral("project")] = {item, {}};
        c[QStringLiteral("schedule")] = {{"Reference",
                                          "Description",
                                          "Model",
                                          "Cooling dry bulb",
                                          "Cooling wet bulb",
                                          "Cooling capacity",
                                          "Sensible capacity",
                                          "Heating dry bulb",
                                          "Heating wet bulb",
                                          "Heating capacity",
                                          "Model text 6",
                                          "Record text 1",
                                          "Record text 2",
                                          "Model text 1",
                                          "Model text 20",
                                          "Model text 21",
                                          "Model text 3",
                                          "Current",
                                          "Rated cooling input",
                                          "Actual cooling input",
                                          "Rated heating input",
                                          "Actual heating input",
                                          "Record text 3",
                                          "Record text 4"},
                                         {}};
        c[QStringLiteral("selection")] = {{"Description", "Model", "Required capacity", "Actual capacity",
                                           "Required sensible capacity", "Actual sensible capacity", "Status"},
                                          {}};
        return c;
    }();
    return columns;
}

// The names of the lines of the one-value-a-line sections.
const QStringList& CommonItems()
{
    static const QStringList items = [] {
        QStringList n{"Contract number", "Customer name 1", "Customer name 2"};
        n << Numbered(QStringLiteral("Comment %1"), 1, 6);
        n << QStringList{"Introducer 1",
                         "Introducer 2",
                         "Date",
                         "Refrigerant",
                         "Units: length, pipe diameter, capacity, temperature, charge, water flow, water pressure "
                         "drop, air flow",
                         "Proposal data folder",
                         "Product feature",
                         "North America"};
        return n;
    }();
    return items;
}

const QStringList kScheduleItems{QStringLiteral("Customer"), QStringLiteral("Date")};

// --- cells ---

// The decimals of a text that is written as a number, or -1 for a text: a
// plain decimal without leading zeros ("007" and "-01" are addresses, not
// 7 and -1) and with no more digits than a double keeps.
int NumberDecimals(QStringView s)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && s[i] == u'-')
        ++i;
    const qsizetype intStart = i;
    while (i < n && s[i] >= u'0' && s[i] <= u'9')
        ++i;
    const qsizetype intDigits = i - intStart;
    if (intDigits > 1 && s[intStart] == u'0')
        return -1;
    int decimals = 0;
    if (i < n && s[i] == u'.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < n && s[i] >= u'0' && s[i] <= u'9')
            ++i;
        decimals = int(i - fracStart);
        if (decimals == 0)
            return -1;
    }
    if (i != n || intDigits == 0 || intDigits + decimals > 15)
        return -1;
    return decimals;
}

// Numbers print with a point in the workbook whatever the user's locale.
class CNumericLocale {
public:
    CNumericLocale()
    {
#if defined(__unix__) || defined(__APPLE__)
        m_c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
        if (m_c)
            m_previous = uselocale(m_c);
#endif
    }
    ~CNumericLocale()
    {
#if defined(__unix__) || defined(__APPLE__)
        if (m_c) {
            uselocale(m_previous);
            freelocale(m_c);
        }
#endif
    }
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
#if defined(__unix__) || defined(__APPLE__)
    locale_t m_c = static_cast<locale_t>(nullptr);
    locale_t m_previous = static_cast<locale_t>(nullptr);
#endif
};

// --- the workbook being written ---

constexpr int kPictureWidth = 480;
constexpr int kPictureHeight = 360;

class CSheetWriter {
public:
    CSheetWriter(lxw_workbook* wb, lxw_worksheet* ws, const Columns& columns, lxw_format* bold,
                 std::vector<lxw_format*>* decimals)
        : m_wb(wb), m_ws(ws), m_columns(columns), m_bold(bold), m_decimals(decimals)
    {
        for (int c = 0; c < columns.names.size(); ++c)
            WriteText(0, c, columns.names[c], bold);
        worksheet_freeze_panes(ws, 1, 0);
    }

    // One row: the context cells, then the fields of the line.
    void AddRow(const QStringList& context, const QList<QStringView>& fields, int pictureColumn = -1)
    {
        if (m_row >= LXW_ROW_MAX)
            return;
        const auto row = lxw_row_t(m_row++);
        int c = 0;
        for (const QString& text : context)
            WriteCell(row, c++, text);
        for (const QStringView field : fields) {
            if (c == pictureColumn && !field.isEmpty() && InsertPicture(row, c, field.toString())) {
                ++c;
                continue;
            }
            WriteCell(row, c++, field);
        }
        NameColumnsTo(c);
    }

    void AddBlankRow()
    {
        if (m_row < LXW_ROW_MAX)
            ++m_row;
    }

    void Finish()
    {
        for (size_t c = 0; c < m_widths.size(); ++c)
            if (m_widths[c] > 0)
                worksheet_set_column(m_ws, lxw_col_t(c), lxw_col_t(c), std::min(m_widths[c] + 2.0, 80.0), nullptr);
        for (const auto& [c, px] : m_pictureWidths)
            worksheet_set_column(m_ws, lxw_col_t(c), lxw_col_t(c), px / 7.0 + 1, nullptr);
    }

private:
    void NameColumnsTo(int count)
    {
        if (m_columns.more.isEmpty())
            return;
        for (int c = std::max(m_named, int(m_columns.names.size())); c < count; ++c)
            WriteText(0, c, m_columns.more.arg(c - m_columns.names.size() + 1), m_bold);
        m_named = std::max(m_named, count);
    }

    void Widen(int c, qsizetype length)
    {
        if (size_t(c) >= m_widths.size())
            m_widths.resize(size_t(c) + 1, 0);
        m_widths[size_t(c)] = std::max(m_widths[size_t(c)], double(length));
    }

    void WriteText(lxw_row_t row, int c, QStringView text, lxw_format* f = nullptr)
    {
        if (c >= LXW_COL_MAX)
            return;
        worksheet_write_string(m_ws, row, lxw_col_t(c), text.toUtf8().constData(), f);
        Widen(c, text.size());
    }

    void WriteCell(lxw_row_t row, int c, QStringView text)
    {
        if (text.isEmpty() || c >= LXW_COL_MAX)
            return;
        const int decimals = NumberDecimals(text);
        if (decimals < 0) {
            WriteText(row, c, text);
            return;
        }
        // The value the file prints, shown with the decimals it prints.
        worksheet_write_number(m_ws, row, lxw_col_t(c), std::strtod(text.toLatin1().constData(), nullptr),
                               DecimalsFormat(decimals));
        Widen(c, text.size());
    }

    // Shown with as many decimals as the file has: "9.00" stays 9.00.
    lxw_format* DecimalsFormat(int decimals)
    {
        if (decimals == 0)
            return nullptr;
        if (size_t(decimals) >= m_decimals->size())
            m_decimals->resize(size_t(decimals) + 1, nullptr);
        lxw_format*& f = (*m_decimals)[size_t(decimals)];
        if (!f) {
            f = workbook_add_format(m_wb);
            format_set_num_format(f, ("0." + std::string(size_t(decimals), '0')).c_str());
        }
        return f;
    }

    bool InsertPicture(lxw_row_t row, int c, const QString& path)
    {
        QImage image(path);
        if (image.isNull())
            return false;
        if (image.width() > kPictureWidth || image.height() > kPictureHeight)
            image = image.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QByteArray& png = m_pictures.emplace_back();
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return false;
        lxw_image_options options{};
        options.x_offset = 2;
        options.y_offset = 2;
        options.x_scale = 1;
        options.y_scale = 1;
        options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
        if (worksheet_insert_image_buffer_opt(m_ws, row, lxw_col_t(c), reinterpret_cast<const unsigned char*>(png.constData()),
                                              size_t(png.size()), &options) != LXW_NO_ERROR)
            return false;
        worksheet_set_row(m_ws, row, (image.height() + 4) * 0.75, nullptr);
        m_pictureWidths[c] = std::max(m_pictureWidths[c], image.width() + 4);
        return true;
    }

    lxw_workbook* m_wb;
    lxw_worksheet* m_ws;
    const Columns& m_columns;
    lxw_format* m_bold;
    std::vector<lxw_format*>* m_decimals;
    int m_row = 1;
    int m_named = 0;
    std::vector<double> m_widths;
    std::map<int, int> m_pictureWidths;
    std::deque<QByteArray> m_pictures; // read by the library when the workbook closes
};

class CWorkbook {
public:
    explicit CWorkbook(const QString& path)
    {
        lxw_workbook_options options{};
        m_wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (m_wb) {
            m_bold = workbook_add_format(m_wb);
            format_set_bold(m_bold);
        }
    }
    ~CWorkbook()
    {
        if (m_wb)
            Close(); // a workbook left half-way is still closed
    }
    bool IsOpen() const { return m_wb != nullptr; }

    // The sheet of that name, added on first use in the order met.
    CSheetWriter& Sheet(const QString& name)
    {
        const auto it = m_sheets.find(name);
        if (it != m_sheets.end())
            return *it->second;
        static const Columns none;
        const auto known = SheetColumns().find(name);
        const Columns& columns = known != SheetColumns().end() ? known->second : none;
        lxw_worksheet* ws = workbook_add_worksheet(m_wb, SheetName(name).toUtf8().constData());
        auto writer = std::make_unique<CSheetWriter>(m_wb, ws, columns, m_bold, &m_decimals);
        CSheetWriter& w = *writer;
        m_order.push_back(writer.get());
        m_sheets.emplace(name, std::move(writer));
        return w;
    }

    bool Close()
    {
        for (CSheetWriter* s : m_order)
            s->Finish();
        const bool ok = workbook_close(m_wb) == LXW_NO_ERROR;
        m_wb = nullptr;
        return ok;
    }

private:
    // Sheet names: at most 31 characters, none of []:*?/\ and unique.
    QString SheetName(const QString& wanted)
    {
        QString base;
        for (const QChar ch : wanted)
            if (!QStringLiteral("[]:*?/\\").contains(ch))
                base += ch;
        if (base.isEmpty())
            base = QStringLiteral("data");
        base = base.left(31);
        QString name = base;
        for (int n = 2; m_used.contains(name.toCaseFolded()); ++n) {
            const QString suffix = QString::asprintf("~%d", n);
            name = base.left(31 - suffix.size()) + suffix;
        }
        m_used << name.toCaseFolded();
        return name;
    }

    lxw_workbook* m_wb = nullptr;
    lxw_format* m_bold = nullptr;
    std::vector<lxw_format*> m_decimals;
    std::map<QString, std::unique_ptr<CSheetWriter>> m_sheets;
    std::vector<CSheetWriter*> m_order;
    QSet<QString> m_used;
};

// --- lines ---

QList<QStringView> SplitTabs(QStringView line)
{
    return line.split(u'\t');
}

// The fields of a comma-separated line: a field that opens with a quote
// runs to the quote before the next comma (or the line end) and loses its
// quotes, so a comma inside a quoted text stays in it.
QList<QStringView> SplitCommas(QStringView line)
{
    QList<QStringView> fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        if (i < n && line[i] == u'"') {
            qsizetype end = i + 1;
            while (true) {
                const qsizetype q = line.indexOf(u'"', end);
                if (q < 0) {
                    end = -1;
                    break;
                }
                if (q + 1 == n || line[q + 1] == u',') {
                    end = q;
                    break;
                }
                end = q + 1;
            }
            if (end >= 0) {
                fields << line.sliced(i + 1, end - i - 1);
                i = end + 1;
                if (i >= n)
                    break;
                ++i; // the comma
                continue;
            }
        }
        const qsizetype comma = line.indexOf(u',', i);
        if (comma < 0) {
            fields << line.sliced(i);
            break;
        }
        fields << line.sliced(i, comma - i);
        i = comma + 1;
    }
    return fields;
}

// "<name>" or "</name>" as the first field of a line: the name and whether
// it closes.
bool ParseTag(QStringView field, QStringView* name, bool* closing)
{
    if (field.size() < 3 || field.front() != u'<' || field.back() != u'>')
        return false;
    *closing = field[1] == u'/';
    *name = field.sliced(*closing ? 2 : 1, field.size() - (*closing ? 3 : 2));
    return !name->isEmpty();
}

QList<QStringView> Lines(const QString& text)
{
    QList<QStringView> lines = QStringView(text).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    for (QStringView& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

// The sectioned files: temp.csv and temp2.csv.
void LayOutSections(CWorkbook& book, const QList<QStringView>& lines, bool commas)
{
    // The control-configuration blocks come before the system data but
    // follow the same control systems in the same order: their names are
    // read first.
    QStringList centralNames;
    for (const QStringView line : lines)
        if (line.startsWith(u"<central>\t"))
            centralNames << line.sliced(10).toString();

    std::vector<QString> open;
    QString central;      // control system of the rows
    QString system;       // refrigerant system of the rows
    int headerBlocks = 0; // control-configuration blocks met
    int commonLine = 0;
    for (const QStringView line : lines) {
        const QList<QStringView> fields = commas ? SplitCommas(line) : SplitTabs(line);
        QStringView tag;
        bool closing = false;
        if (ParseTag(fields.front(), &tag, &closing)) {
            const QString name = tag.toString();
            if (closing) {
                const auto it = std::find(open.rbegin(), open.rend(), name);
                if (it != open.rend())
                    open.erase(std::next(it).base(), open.end());
                continue;
            }
            const QList<QStringView> data = fields.mid(1);
            if (name == u"projectname") { // "<projectname>,name,</projectname>" on one line
                central = data.isEmpty() ? QString() : data.front().toString();
                continue;
            }
            open.push_back(name);
            if (name == u"central") {
                central = data.isEmpty() ? QString() : data.front().toString();
            } else if (name == u"header") {
                central = centralNames.value(headerBlocks++);
                book.Sheet(name);
            } else if (name == u"indoor" || name == u"piping" || name == u"pipingwater" ||
                       name == u"pipingsummary" || name == u"pipingsummarywater" || name == u"interlock" ||
                       name == u"dido" || name == u"common" || name == u"model" || name == u"hub" ||
                       name == u"power" || name == u"trans" || name == u"room") {
                book.Sheet(name);
            } else if (name == u"system") {
                system = data.isEmpty() ? QString() : data.front().toString();
                book.Sheet(name).AddRow({central}, data, 2);
            }
            continue;
        }
        QString leaf = open.empty() ? QStringLiteral("data") : open.back();
        // A control system's block names the rows of the section around it.
        if (leaf == u"central" && open.size() > 1)
            leaf = open[open.size() - 2];
        CSheetWriter& sheet = book.Sheet(leaf);
        if (leaf == u"common") {
            sheet.AddRow({CommonItems().value(commonLine++)}, fields);
        } else if (leaf == u"header" || leaf == u"indoor" || leaf == u"interlock" || leaf == u"dido" ||
                   leaf == u"room" || leaf == u"model") {
            sheet.AddRow({central}, fields);
        } else if (leaf.startsWith(u"piping")) {
            sheet.AddRow({central, system}, fields);
        } else {
            sheet.AddRow({}, fields);
        }
    }
}

} // namespace

bool WriteDataWorkbook(const QString& dataFile, const QString& workbookPath, DataWorkbookKind kind)
{
    QFile in(dataFile);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const CNumericLocale cLocale;
    const QString text = CTextCodec::Current().Decode(in.readAll());
    in.close();
    const QList<QStringView> lines = Lines(text);

    CWorkbook book(workbookPath);
    if (!book.IsOpen())
        return false;
    switch (kind) {
    case DataWorkbookKind::Proposal:
        LayOutSections(book, lines, false);
        break;
    case DataWorkbookKind::LoadInfo:
        LayOutSections(book, lines, true);
        break;
    case DataWorkbookKind::Schedule: {
        CSheetWriter& project = book.Sheet(QStringLiteral("project"));
        CSheetWriter& schedule = book.Sheet(QStringLiteral("schedule"));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i < kScheduleItems.size())
                project.AddRow({kScheduleItems[i]}, {lines[i]});
            else if (lines[i].isEmpty())
                schedule.AddBlankRow();
            else
                schedule.AddRow({}, SplitTabs(lines[i]));
        }
        break;
    }
    case DataWorkbookKind::Selection: {
        CSheetWriter& selection = book.Sheet(QStringLiteral("selection"));
        for (const QStringView line : lines) {
            if (line.isEmpty())
                selection.AddBlankRow();
            else
                selection.AddRow({}, SplitTabs(line));
        }
        break;
    }
    }
    return book.Close();
}
