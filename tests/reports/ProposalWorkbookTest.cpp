// The workbook written in place of a missing template, read back: its zip
// entries are inflated and the sheet names, cell values and cell types
// compared with the data file.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

#include "reports/ProposalWorkbook.h"

namespace {

quint32 U32(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

quint16 U16(const QByteArray& b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// The entries of a zip file by name, inflated: just enough of the format
// to read what libxlsxwriter writes (stored or deflated, no zip64).
std::map<QString, QByteArray> ReadZip(const QByteArray& zip)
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

// One cell as the sheet holds it: its value (a shared string resolved) and
// whether it is a string or a number.
struct Cell {
    QString value;
    bool text = false;
    bool bold = false;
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
    // Cell "B2" of sheet n (from 1); an absent cell has an empty value.
    Cell At(int sheet, const QString& ref) const
    {
        const auto xml = m_zip.find(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
        if (xml == m_zip.end())
            return {};
        const QRegularExpression c(QStringLiteral("<c r=\"%1\"([^>]*)>(?:<v>([^<]*)</v>)?</c>").arg(ref));
        const QRegularExpressionMatch m = c.match(QString::fromUtf8(xml->second));
        if (!m.hasMatch())
            return {};
        Cell cell;
        const QString attrs = m.captured(1);
        cell.text = attrs.contains(QStringLiteral("t=\"s\""));
        cell.bold = attrs.contains(QStringLiteral(" s=\""));
        cell.value = cell.text ? m_strings.value(m.captured(2).toInt()) : m.captured(2);
        return cell;
    }

private:
    static QString Unescape(QString s)
    {
        return s.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    }
    std::map<QString, QByteArray> m_zip;
    QStringList m_strings;
};

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ProposalWorkbook, SectionsBecomeSheetsWithTheirCellsAndTypes)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("temp.csv"));
    // windows-1252 data with a sub-section inside a section, a number with a
    // point, a text that only looks numeric, and a non-ASCII name.
    Write(data, "<common>\r\nC-100\r\nCaf\xe9 Nord\r\n1\t1\t2\t1\r\n</common>\r\n"
                "<model>\r\n<central>\tCC-1\r\nOC\tK-O1\t12.50\t-\t007\r\n</central>\r\n</model>\r\n"
                "<csconf>\r\n</csconf>\r\n");
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book));
    Workbook w(book);
    ASSERT_TRUE(w.IsValid());
    EXPECT_EQ(w.SheetNames(), (QStringList{"common", "model", "csconf"}));

    struct Case {
        int sheet;
        const char* ref;
        const char* value;
        bool text;
        bool bold;
    };
    const Case cases[] = {
        {1, "A1", "C-100", true, true},      {1, "A2", "Caf\u00e9 Nord", true, false},
        {1, "A3", "1", false, false},         {1, "C3", "2", false, false},
        {2, "A1", "<central>", true, true},   {2, "B1", "CC-1", true, true},
        {2, "C2", "12.5", false, false},      {2, "D2", "-", true, false},
        {2, "E2", "7", false, false},         {2, "A3", "</central>", true, false},
    };
    for (const Case& c : cases) {
        const Cell cell = w.At(c.sheet, QString::fromLatin1(c.ref));
        EXPECT_EQ(cell.value, QString::fromUtf8(c.value)) << c.sheet << c.ref;
        EXPECT_EQ(cell.text, c.text) << c.sheet << c.ref;
        EXPECT_EQ(cell.bold, c.bold) << c.sheet << c.ref;
    }

    // A second export overwrites the workbook.
    Write(data, "<common>\r\nC-2\r\n</common>\r\n");
    ASSERT_TRUE(WriteDataWorkbook(data, book));
    EXPECT_EQ(Workbook(book).At(1, QStringLiteral("A1")).value, QStringLiteral("C-2"));
    // A data file that cannot be read writes nothing.
    EXPECT_FALSE(WriteDataWorkbook(dir.filePath(QStringLiteral("missing.csv")), book));
}

TEST(ProposalWorkbook, TheLoadFileIsSplitAtItsCommasAndLosesItsQuotes)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("temp2.csv"));
    Write(data, "<room>\r\n<projectname>,\"CC-1\",</projectname>\r\n"
                "\"Office\",9.00,6.50,10.00,\"R1\",\"K-I28\",,,27.0,47,\r\n</room>\r\n");
    const QString book = dir.filePath(QStringLiteral("PipingFormat2.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book, QLatin1Char(',')));
    Workbook w(book);
    ASSERT_TRUE(w.IsValid());
    EXPECT_EQ(w.SheetNames(), QStringList{QStringLiteral("room")});
    EXPECT_EQ(w.At(1, QStringLiteral("B1")).value, QStringLiteral("CC-1"));
    EXPECT_EQ(w.At(1, QStringLiteral("A2")).value, QStringLiteral("Office"));
    EXPECT_FALSE(w.At(1, QStringLiteral("B2")).text);
    EXPECT_EQ(w.At(1, QStringLiteral("B2")).value, QStringLiteral("9"));
    EXPECT_EQ(w.At(1, QStringLiteral("F2")).value, QStringLiteral("K-I28"));
    EXPECT_EQ(w.At(1, QStringLiteral("G2")).value, QString());
    EXPECT_EQ(w.At(1, QStringLiteral("J2")).value, QStringLiteral("47"));
}
