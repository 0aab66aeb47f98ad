#pragma once
// A workbook written by the program, read back: its zip entries inflated and
// the sheet names, cells, styles and page setup as the sheets hold them.
#include <map>
#include <vector>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <zlib.h>

namespace workbook_read_back {

inline quint32 U32(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

inline quint16 U16(const QByteArray& b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// The entries of a zip file by name, inflated: just enough of the format
// to read what libxlsxwriter writes (stored or deflated, no zip64).
inline std::map<QString, QByteArray> ReadZip(const QByteArray& zip)
{
    std::map<QString, QByteArray> entries;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > zip.size())
        return entries;
    const int count = U16(zip, end + 10);
    qsizetype at = qsizetype(U32(zip, end + 16));
    for (int i = 0; i < count && at + 46 <= zip.size(); ++i) {
        if (U32(zip, at) != 0x02014b50)
            break;
        const int method = U16(zip, at + 10);
        const quint32 packed = U32(zip, at + 20), size = U32(zip, at + 24);
        const int nameLength = U16(zip, at + 28), extra = U16(zip, at + 30), comment = U16(zip, at + 32);
        const qsizetype local = qsizetype(U32(zip, at + 42));
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        at += 46 + nameLength + extra + comment;
        const qsizetype data = local + 30 + U16(zip, local + 26) + U16(zip, local + 28);
        const QByteArray raw = zip.mid(data, qsizetype(packed));
        if (method == 0) {
            entries[name] = raw;
            continue;
        }
        QByteArray out(qsizetype(size), '\0');
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            continue;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
        z.avail_in = uInt(raw.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        if (rc == Z_STREAM_END)
            entries[name] = out;
    }
    return entries;
}

// One cell as the sheet holds it: its value (a shared string resolved),
// whether it is a string or a number, bold, and its number format.
struct Cell {
    QString value;
    bool text = false;
    bool bold = false;
    QString format;
};

class Workbook {
public:
    explicit Workbook(const QString& path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m_zip = ReadZip(f.readAll());
        static const QRegularExpression si(QStringLiteral("<si><t[^>]*>([^<]*)</t></si>"));
        for (auto it = si.globalMatch(QString::fromUtf8(m_zip[QStringLiteral("xl/sharedStrings.xml")]));
             it.hasNext();)
            m_strings << Unescape(it.next().captured(1));
        // Styles: fonts (bold or not), number formats, and the cell formats
        // that combine them.
        const QString styles = QString::fromUtf8(m_zip[QStringLiteral("xl/styles.xml")]);
        static const QRegularExpression numFmt(QStringLiteral("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\""));
        std::map<int, QString> formats;
        for (auto it = numFmt.globalMatch(styles); it.hasNext();) {
            const auto m = it.next();
            formats[m.captured(1).toInt()] = Unescape(m.captured(2));
        }
        static const QRegularExpression font(QStringLiteral("<font>(.*?)</font>"));
        std::vector<bool> boldFonts;
        for (auto it = font.globalMatch(styles); it.hasNext();)
            boldFonts.push_back(it.next().captured(1).contains(QStringLiteral("<b/>")));
        const qsizetype xfs = styles.indexOf(QStringLiteral("<cellXfs"));
        static const QRegularExpression xf(QStringLiteral("<xf numFmtId=\"(\\d+)\" fontId=\"(\\d+)\""));
        for (auto it = xf.globalMatch(styles, xfs); it.hasNext();) {
            const auto m = it.next();
            const size_t fontId = m.captured(2).toUInt();
            m_xfs.push_back({fontId < boldFonts.size() && boldFonts[fontId],
                             formats.count(m.captured(1).toInt()) ? formats[m.captured(1).toInt()] : QString()});
        }
    }
    bool IsValid() const { return m_zip.count(QStringLiteral("xl/workbook.xml")) == 1; }
    QStringList SheetNames() const
    {
        QStringList names;
        static const QRegularExpression sheet(QStringLiteral("<sheet name=\"([^\"]*)\""));
        for (auto it = sheet.globalMatch(QString::fromUtf8(m_zip.at(QStringLiteral("xl/workbook.xml")))); it.hasNext();)
            names << Unescape(it.next().captured(1));
        return names;
    }
    QString SheetXml(int sheet) const
    {
        const auto xml = m_zip.find(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
        return xml == m_zip.end() ? QString() : QString::fromUtf8(xml->second);
    }
    // A column's letters, from 0 for "A".
    static QString ColumnLetters(int c)
    {
        QString ref;
        for (++c; c > 0; c = (c - 1) / 26)
            ref.prepend(QChar(u'A' + (c - 1) % 26));
        return ref;
    }
    // The names of a sheet's columns (its first row), by the sheet's name.
    QStringList ColumnNames(const QString& sheet) const
    {
        const int index = int(SheetNames().indexOf(sheet)) + 1;
        QStringList names;
        for (int c = 0; index > 0; ++c) {
            const QString name = At(index, ColumnLetters(c) + QStringLiteral("1")).value;
            if (name.isEmpty())
                break;
            names << name;
        }
        return names;
    }
    // The cells under the column of that name, row 2 on, as many as `rows`;
    // empty when the sheet has no such column.
    QStringList ColumnCells(const QString& sheet, const QString& name, int rows) const
    {
        const int index = int(SheetNames().indexOf(sheet)) + 1;
        const qsizetype c = ColumnNames(sheet).indexOf(name);
        QStringList cells;
        for (int r = 2; index > 0 && c >= 0 && r < 2 + rows; ++r)
            cells << At(index, ColumnLetters(int(c)) + QString::number(r)).value;
        return cells;
    }
    // A sheet laid out as a block of rows per line (a row with a "Kind"
    // begins one; its other rows name a field in "Item" beside its
    // "Value"): in each block, the cell of the column of that name, else the
    // value of the item of that name, "" where it has none; as many blocks
    // as `blocks`.
    QStringList BlockCells(const QString& sheet, const QString& name, int blocks) const
    {
        const int index = int(SheetNames().indexOf(sheet)) + 1;
        const QStringList names = ColumnNames(sheet);
        const qsizetype kind = names.indexOf(QStringLiteral("Kind")), item = names.indexOf(QStringLiteral("Item")),
                        value = names.indexOf(QStringLiteral("Value")), own = names.indexOf(name);
        QStringList cells;
        if (index <= 0 || kind < 0)
            return cells;
        auto at = [&](qsizetype c, int r) { return At(index, ColumnLetters(int(c)) + QString::number(r)).value; };
        for (int r = 2; r < 2 + 10000; ++r) {
            if (!at(kind, r).isEmpty()) {
                if (cells.size() == blocks)
                    break;
                cells << (own >= 0 ? at(own, r) : QString());
            }
            if (cells.isEmpty())
                continue;
            if (own < 0 && item >= 0 && at(item, r) == name)
                cells.back() = at(value, r);
            if (at(kind, r).isEmpty() && (item < 0 || at(item, r).isEmpty()))
                break;
        }
        while (cells.size() < blocks)
            cells << QString();
        return cells;
    }
    // The items the blocks of a sheet name, each once.
    QStringList BlockItems(const QString& sheet) const
    {
        const int index = int(SheetNames().indexOf(sheet)) + 1;
        const qsizetype item = ColumnNames(sheet).indexOf(QStringLiteral("Item"));
        QStringList items;
        for (const auto& cell : Cells(index))
            if (cell.row > 1 && cell.column == item + 1 && !items.contains(cell.value))
                items << cell.value;
        return items;
    }
    // Cell "B2" of sheet n (from 1); an absent cell has an empty value.
    Cell At(int sheet, const QString& ref) const
    {
        const QRegularExpression c(QStringLiteral("<c r=\"%1\"([^>]*)>(?:<v>([^<]*)</v>)?</c>").arg(ref));
        const QRegularExpressionMatch m = c.match(SheetXml(sheet));
        if (!m.hasMatch())
            return {};
        Cell cell;
        const QString attrs = m.captured(1);
        cell.text = attrs.contains(QStringLiteral("t=\"s\""));
        static const QRegularExpression style(QStringLiteral(" s=\"(\\d+)\""));
        const auto s = style.match(attrs);
        if (s.hasMatch() && size_t(s.captured(1).toInt()) < m_xfs.size()) {
            cell.bold = m_xfs[size_t(s.captured(1).toInt())].bold;
            cell.format = m_xfs[size_t(s.captured(1).toInt())].format;
        }
        cell.value = cell.text ? m_strings.value(m.captured(2).toInt()) : m.captured(2);
        return cell;
    }
    // Every cell of sheet n: its reference, raw value text and whether it is a string.
    struct Raw {
        QString ref;
        int column = 0; // from 1
        int row = 0;
        QString value;
        bool text = false;
    };
    std::vector<Raw> Cells(int sheet) const
    {
        std::vector<Raw> cells;
        static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+)(\\d+)\"([^>]*)>(?:<v>([^<]*)</v>)?</c>"));
        for (auto it = c.globalMatch(SheetXml(sheet)); it.hasNext();) {
            const auto m = it.next();
            Raw r;
            r.ref = m.captured(1) + m.captured(2);
            for (const QChar ch : m.captured(1))
                r.column = r.column * 26 + (ch.unicode() - 'A' + 1);
            r.row = m.captured(2).toInt();
            r.text = m.captured(3).contains(QStringLiteral("t=\"s\""));
            r.value = r.text ? m_strings.value(m.captured(4).toInt()) : m.captured(4);
            cells.push_back(r);
        }
        return cells;
    }
    // The width column n (from 1) of a sheet was given, 0 when none.
    double Width(int sheet, int column) const
    {
        const QRegularExpression col(
            QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"([0-9.]+)\"").arg(column));
        const auto m = col.match(SheetXml(sheet));
        return m.hasMatch() ? m.captured(1).toDouble() : 0;
    }
    // The height in points row n (from 1) of a sheet is given, the
    // default 15 when it is given none.
    double Height(int sheet, int row) const
    {
        const QRegularExpression re(QStringLiteral("<row r=\"%1\"[^>]*\\bht=\"([0-9.]+)\"").arg(row));
        const auto m = re.match(SheetXml(sheet));
        return m.hasMatch() ? m.captured(1).toDouble() : 15;
    }
    const QStringList& Strings() const { return m_strings; }
    bool Has(const QString& entry) const { return m_zip.count(entry) == 1; }
    QByteArray Bytes(const QString& entry) const
    {
        const auto it = m_zip.find(entry);
        return it == m_zip.end() ? QByteArray() : it->second;
    }
    QString Entry(const QString& entry) const
    {
        const auto it = m_zip.find(entry);
        return it == m_zip.end() ? QString() : QString::fromUtf8(it->second);
    }

private:
    static QString Unescape(QString s)
    {
        return s.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }
    struct Xf {
        bool bold;
        QString format;
    };
    std::map<QString, QByteArray> m_zip;
    QStringList m_strings;
    std::vector<Xf> m_xfs;
};

} // namespace workbook_read_back
