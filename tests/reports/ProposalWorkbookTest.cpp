// The workbook written in place of a missing template, read back: its zip
// entries are inflated and the sheet names, cell values and cell types
// compared with the data file.
#include <QFile>
#include <QImage>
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
    // The width column n (from 1) of a sheet was given, 0 when none.
    double Width(int sheet, int column) const
    {
        const QRegularExpression col(
            QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"([0-9.]+)\"").arg(column));
        const auto m = col.match(SheetXml(sheet));
        return m.hasMatch() ? m.captured(1).toDouble() : 0;
    }
    const QStringList& Strings() const { return m_strings; }
    bool Has(const QString& entry) const { return m_zip.count(entry) == 1; }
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

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Expected {
    int sheet;
    const char* ref;
    const char* value;
    bool text;
    bool bold;
    const char* format;
};

void ExpectCells(const Workbook& w, std::initializer_list<Expected> cases)
{
    for (const Expected& c : cases) {
        const Cell cell = w.At(c.sheet, QString::fromLatin1(c.ref));
        // A number holds the value the data file prints (the library writes
        // it with 16 digits, "0.07000000000000001" for 0.07, the same double).
        if (c.text || cell.text)
            EXPECT_EQ(cell.value, QString::fromUtf8(c.value)) << c.sheet << c.ref;
        else
            EXPECT_EQ(cell.value.toDouble(), QString::fromUtf8(c.value).toDouble()) << c.sheet << c.ref << " " << cell.value.toStdString();
        EXPECT_EQ(cell.text, c.text) << c.sheet << c.ref;
        EXPECT_EQ(cell.bold, c.bold) << c.sheet << c.ref;
        EXPECT_EQ(cell.format, QString::fromLatin1(c.format)) << c.sheet << c.ref;
    }
}

} // namespace

TEST(ProposalWorkbook, EachSectionIsASheetWithNamedColumnsAndCellsAsTheFileWritesThem)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("System1.bmp"));
    QImage image(64, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(picture, "BMP"));
    const QString data = dir.filePath(QStringLiteral("temp.csv"));
    // windows-1252 data in the nesting of the proposal file; the control
    // configuration precedes the system data that names its control system.
    Write(data, "<common>\r\nC-100\r\nCaf\xe9 Nord\r\n</common>\r\n"
                "<model>\r\n<central>\tCC-1\r\nOC\tK-O1\tS1\tOutdoor\tR1\t001\t\t\t\t\t\t12.50\t0.07\t-\r\n"
                "</central>\r\n</model>\r\n"
                "<csconf>\r\n<header>\t1\r\nEC-1\t000\t192.168.0.1\r\n</header>\r\n"
                "<indoor>\r\nI-1\tRC-1\t011\t\t\tv\r\n</indoor>\r\n</csconf>\r\n"
                "<systemdata>\r\n<central>\tCC-1\r\n<system>\tS1\t" + picture.toLocal8Bit() +
                "\t1.5\t\t-\t-\r\n<piping>\r\nOutdoor to branch\t9.52\t15.88\t\t12.0\t3\r\n</piping>\r\n"
                "<pipingwater>\r\n</pipingwater>\r\n</system>\r\n</central>\r\n</systemdata>\r\n"
                "<summarylist>\r\n<electrical>\r\n<power>\r\nCV 2.0\tP1\tK-O1\tK-I1\r\n</power>\r\n"
                "<trans>\r\n</trans>\r\n</electrical>\r\n</summarylist>\r\n");
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Proposal));
    Workbook w(book);
    ASSERT_TRUE(w.IsValid());
    EXPECT_EQ(w.SheetNames(), (QStringList{"common", "model", "header", "indoor", "system", "piping",
                                           "pipingwater", "power", "trans"}));
    ExpectCells(w, {
                       // The header row, and a line named by what it holds.
                       {1, "A1", "Item", true, true, ""},
                       {1, "B1", "Value", true, true, ""},
                       {1, "A2", "Contract number", true, false, ""},
                       {1, "B2", "C-100", true, false, ""},
                       {1, "B3", "Caf\u00e9 Nord", true, false, ""},
                       // The equipment of a control system: named by it, on the
                       // sheet of its section.
                       {2, "A1", "Control system", true, true, ""},
                       {2, "A2", "CC-1", true, false, ""},
                       {2, "B1", "Tag", true, true, ""},
                       {2, "B2", "OC", true, false, ""},
                       {2, "G1", "Address 1", true, true, ""},
                       // An address keeps its zeros; numbers show the file's decimals
                       // and hold the value the file prints.
                       {2, "G2", "001", true, false, ""},
                       {2, "M2", "12.5", false, false, "0.00"},
                       {2, "N2", "0.07", false, false, "0.00"},
                       {2, "O2", "-", true, false, ""},
                       // Rows say which control system they belong to.
                       {3, "A2", "CC-1", true, false, ""},
                       {3, "C2", "000", true, false, ""},
                       {3, "D2", "192.168.0.1", true, false, ""},
                       {4, "C2", "RC-1", true, false, ""},
                       {4, "D2", "011", true, false, ""},
                       {4, "G1", "Header row 1", true, true, ""},
                       {4, "G2", "v", true, false, ""},
                       // The picture is in the sheet, not its path.
                       {5, "B2", "S1", true, false, ""},
                       {5, "C2", "", false, false, ""},
                       {5, "D2", "1.5", false, false, "0.0"},
                       {6, "A2", "CC-1", true, false, ""},
                       {6, "B2", "S1", true, false, ""},
                       {6, "D2", "9.52", false, false, "0.00"},
                       {6, "H2", "3", false, false, ""},
                       {8, "C1", "Item 1", true, true, ""},
                       {8, "D2", "K-I1", true, false, ""},
                   });
    EXPECT_TRUE(w.Has(QStringLiteral("xl/media/image1.png")));
    EXPECT_TRUE(w.Entry(QStringLiteral("xl/worksheets/_rels/sheet5.xml.rels")).contains(QStringLiteral("drawing1.xml")));
    // No section tag is a cell; every sheet keeps its header row in view;
    // a column is at least as wide as its longest text.
    for (const QString& s : w.Strings())
        EXPECT_FALSE(s.startsWith(QLatin1Char('<')) && s.endsWith(QLatin1Char('>'))) << s.toStdString();
    for (int sheet = 1; sheet <= 9; ++sheet) {
        EXPECT_TRUE(w.SheetXml(sheet).contains(QStringLiteral("ySplit=\"1\""))) << sheet;
        EXPECT_TRUE(w.SheetXml(sheet).contains(QStringLiteral("state=\"frozen\""))) << sheet;
    }
    EXPECT_GE(w.Width(1, 1), double(QStringLiteral("Contract number").size()));
    EXPECT_GE(w.Width(6, 3), double(QStringLiteral("Outdoor to branch").size()));
    EXPECT_LT(w.Width(6, 3), 40.0);

    // A second export overwrites the workbook; a data file that cannot be
    // read writes nothing.
    Write(data, "<common>\r\nC-2\r\n</common>\r\n");
    ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Proposal));
    EXPECT_EQ(Workbook(book).At(1, QStringLiteral("B2")).value, QStringLiteral("C-2"));
    EXPECT_FALSE(WriteDataWorkbook(dir.filePath(QStringLiteral("missing.csv")), book, DataWorkbookKind::Proposal));
}

TEST(ProposalWorkbook, TheOtherDataFilesHaveTheirOwnSheets)
{
    QTemporaryDir dir;
    struct Case {
        DataWorkbookKind kind;
        QByteArray data;
        QStringList sheets;
        std::vector<Expected> cells;
    };
    const Case cases[] = {
        // The load file: split at the commas outside its quoted texts.
        {DataWorkbookKind::LoadInfo,
         "<room>\n<projectname>,\"CC-1\",</projectname>\n"
         "\"Block C, 3rd floor\",9.00,6.50,10.00,\"R1\",\"K-I28\",,,27.0,47,\n</room>\n",
         {"room"},
         {{1, "A1", "Control system", true, true, ""},
          {1, "B1", "Room", true, true, ""},
          {1, "A2", "CC-1", true, false, ""},
          {1, "B2", "Block C, 3rd floor", true, false, ""},
          {1, "C2", "9", false, false, "0.00"},
          {1, "G2", "K-I28", true, false, ""},
          {1, "H2", "", false, false, ""},
          {1, "K2", "47", false, false, ""}}},
        // The schedule: its two header lines apart from the unit lines.
        {DataWorkbookKind::Schedule,
         "Customer A\n2026/12/15\nR1\t\tK-I28\t27.0\n\nR0\t\tK-O1\n",
         {"project", "schedule"},
         {{1, "A2", "Customer", true, false, ""},
          {1, "B3", "2026/12/15", true, false, ""},
          {2, "C1", "Model", true, true, ""},
          {2, "C2", "K-I28", true, false, ""},
          {2, "D2", "27", false, false, "0.0"},
          {2, "A4", "R0", true, false, ""}}},
        {DataWorkbookKind::Selection,
         "Office\tK-I28\t2.50\t2.80\t1.90\t2.00\tNORMAL\n\n",
         {"selection"},
         {{1, "G1", "Status", true, true, ""}, {1, "C2", "2.5", false, false, "0.00"}}},
    };
    for (const Case& c : cases) {
        const QString data = dir.filePath(QStringLiteral("data.csv"));
        Write(data, c.data);
        const QString book = dir.filePath(QStringLiteral("book.xlsx"));
        ASSERT_TRUE(WriteDataWorkbook(data, book, c.kind));
        Workbook w(book);
        ASSERT_TRUE(w.IsValid());
        EXPECT_EQ(w.SheetNames(), c.sheets);
        for (const Expected& e : c.cells)
            ExpectCells(w, {e});
    }
}
