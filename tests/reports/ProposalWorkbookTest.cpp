// The workbook written in place of a missing template, read back: its zip
// entries are inflated and the sheet names, cell values and cell types
// compared with the data file.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <tuple>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

#include "reports/ProposalWorkbook.h"
#include "support/Fixtures.h"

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

// The width and height of a PNG, from its header.
static QSize PngSize(const QByteArray& png)
{
    if (png.size() < 24 || !png.startsWith("\x89PNG"))
        return {};
    auto be = [&png](int at) {
        return int(quint8(png[at])) << 24 | int(quint8(png[at + 1])) << 16 | int(quint8(png[at + 2])) << 8 |
               int(quint8(png[at + 3]));
    };
    return {be(16), be(20)};
}

TEST(ProposalWorkbook, EachSectionIsASheetWithNamedColumnsAndCellsAsTheFileWritesThem)
{
    QTemporaryDir dir;
    // A diagram as the export draws it: the view's size, the drawing in part
    // of it, with a model name of small text.
    const QString picture = dir.filePath(QStringLiteral("System1.bmp"));
    QImage image(1439, 818, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.drawRect(100, 80, 900, 500);
        p.drawText(QPoint(120, 120), QStringLiteral("TAVK-P400YHM-A"));
    }
    ASSERT_TRUE(image.save(picture, "BMP"));
    const QString data = dir.filePath(QStringLiteral("temp.csv"));
    // windows-1252 data in the nesting of the proposal file; the control
    // configuration precedes the system data that names its control system.
    Write(data, "<common>\r\nC-100\r\nCaf\xe9 Nord\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n2026/12/14\r\nR410A\r\n"
                "1\t2\t3\t2\t2\t4\t2\t3\r\n/opt/program/proposal\r\n2\r\n1\r\n</common>\r\n"
                "<model>\r\n<central>\tCC-1\r\nOC\tK-O1\tS1\tOutdoor\tR1\t001\t\t\t\t\t\t12.50\t0.07\t-\r\n"
                "IC\tK-I1\tS1\tIndoor\tI-1\t011\t\t\t\t\t\t9.2\t-\t-\r\n"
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
    // Sections without rows give no sheet; the diagrams follow the systems.
    EXPECT_EQ(w.SheetNames(),
              (QStringList{"common", "model", "header", "indoor", "system", "diagram", "piping", "power"}));
    ExpectCells(w, {
                       // The header row, and a line named by what it holds;
                       // empty lines are left out.
                       {1, "A1", "Item", true, true, ""},
                       {1, "B1", "Value", true, true, ""},
                       {1, "A2", "Contract number", true, false, ""},
                       {1, "B2", "C-100", true, false, ""},
                       {1, "B3", "Caf\u00e9 Nord", true, false, ""},
                       {1, "A4", "Date", true, false, ""},
                       {1, "A5", "Refrigerant", true, false, ""},
                       // The unit codes as the units' names, one a line.
                       {1, "A6", "Length unit", true, false, ""},
                       {1, "B6", "m", true, false, ""},
                       {1, "B7", "inch", true, false, ""},
                       {1, "B8", "kcal/h", true, false, ""},
                       {1, "B9", "\u00b0F", true, false, ""},
                       {1, "A10", "Refrigerant charge unit", true, false, ""},
                       {1, "B10", "lb", true, false, ""},
                       {1, "B11", "US gal/h", true, false, ""},
                       {1, "B12", "psi", true, false, ""},
                       {1, "B13", "cfm", true, false, ""},
                       // No folder of the program: the next line is the product feature.
                       {1, "A14", "Models listed", true, false, ""},
                       {1, "B14", "Without duplicates", true, false, ""},
                       {1, "A15", "North American market", true, false, ""},
                       {1, "B15", "Yes", true, false, ""},
                       // The equipment of a control system: named by it, on the
                       // sheet of its section; empty and "-" columns left out.
                       {2, "A1", "Control system", true, true, ""},
                       {2, "A2", "CC-1", true, false, ""},
                       {2, "B1", "Kind", true, true, ""},
                       {2, "B2", "OC", true, false, ""},
                       {2, "C1", "Model", true, true, ""},
                       {2, "G1", "Address 1", true, true, ""},
                       // An address keeps its zeros; numbers show the file's decimals
                       // and hold the value the file prints.
                       {2, "G2", "001", true, false, ""},
                       {2, "H1", "Rated cooling capacity", true, true, ""},
                       {2, "H2", "12.5", false, false, "0.00"},
                       {2, "H3", "9.2", false, false, "0.0"},
                       {2, "I1", "Rated heating capacity", true, true, ""},
                       {2, "I2", "0.07", false, false, "0.00"},
                       {2, "I3", "-", true, false, ""},
                       {2, "J1", "", false, false, ""},
                       // Rows say which control system they belong to; the
                       // controllers are numbered as the marks name them.
                       {3, "A2", "CC-1", true, false, ""},
                       {3, "B1", "Controller", true, true, ""},
                       {3, "B2", "1", false, false, ""},
                       {3, "C2", "EC-1", true, false, ""},
                       {3, "D2", "000", true, false, ""},
                       {3, "E2", "192.168.0.1", true, false, ""},
                       // A unit row says which model the unit is.
                       {4, "B1", "Unit reference", true, true, ""},
                       {4, "B2", "I-1", true, false, ""},
                       {4, "C1", "Model", true, true, ""},
                       {4, "C2", "K-I1", true, false, ""},
                       {4, "D2", "RC-1", true, false, ""},
                       {4, "E2", "011", true, false, ""},
                       {4, "F1", "Served by controller 1", true, true, ""},
                       {4, "F2", "v", true, false, ""},
                       // The picture's path is no cell.
                       {5, "B2", "S1", true, false, ""},
                       {5, "C1", "Additional refrigerant charge", true, true, ""},
                       {5, "C2", "1.5", false, false, "0.0"},
                       {5, "D2", "", false, false, ""},
                       {6, "A2", "CC-1", true, false, ""},
                       {6, "B2", "S1", true, false, ""},
                       {7, "A2", "CC-1", true, false, ""},
                       {7, "B2", "S1", true, false, ""},
                       {7, "D2", "9.52", false, false, "0.00"},
                       {7, "F1", "Length", true, true, ""},
                       {7, "G2", "3", false, false, ""},
                       {8, "A1", "Power wiring", true, true, ""},
                       {8, "C1", "Unit 1", true, true, ""},
                       {8, "D2", "K-I1", true, false, ""},
                   });
    // The number cells hold the texts of the file, not a double's 16 digits.
    for (const auto& [sheet, ref, value] : {std::tuple{2, "I2", "0.07"}, std::tuple{2, "H3", "9.2"},
                                           std::tuple{2, "H2", "12.5"}, std::tuple{7, "E2", "15.88"}}) {
        bool found = false;
        for (const auto& cell : w.Cells(sheet))
            if (cell.ref == QLatin1String(ref)) {
                EXPECT_EQ(cell.value, QLatin1String(value)) << sheet << ref;
                found = true;
            }
        EXPECT_TRUE(found) << sheet << ref;
    }
    // The diagram is inserted at its own pixels, cut to the drawn part, on
    // the diagram sheet.
    ASSERT_TRUE(w.Has(QStringLiteral("xl/media/image1.png")));
    const QSize size = PngSize(w.Bytes(QStringLiteral("xl/media/image1.png")));
    EXPECT_GE(size.width(), 901);
    EXPECT_GE(size.height(), 501);
    EXPECT_LE(size.width(), 901 + 16);
    EXPECT_LE(size.height(), 501 + 16);
    // Packed, not its pixels stored: a drawing on white takes a small part
    // of its three bytes a pixel.
    EXPECT_LT(w.Bytes(QStringLiteral("xl/media/image1.png")).size(), qint64(size.width()) * size.height() * 3 / 10);
    EXPECT_TRUE(w.Entry(QStringLiteral("xl/worksheets/_rels/sheet6.xml.rels")).contains(QStringLiteral("drawing1.xml")));
    // Shown at scale 1: its extent in the sheet is its pixels (9525 units each).
    EXPECT_TRUE(w.Entry(QStringLiteral("xl/drawings/drawing1.xml"))
                    .contains(QStringLiteral("<a:ext cx=\"%1\" cy=\"%2\"/>")
                                  .arg(qint64(size.width()) * 9525)
                                  .arg(qint64(size.height()) * 9525)));
    // No section tag and no folder is a cell; every sheet keeps its header
    // row in view; a column is at least as wide as its longest text.
    for (const QString& s : w.Strings()) {
        EXPECT_FALSE(s.startsWith(QLatin1Char('<')) && s.endsWith(QLatin1Char('>'))) << s.toStdString();
        EXPECT_FALSE(s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char(' ')) && s.size() > 10)
            << s.toStdString();
    }
    // Printed, every sheet lies across the page and names its columns on
    // every page; a diagram is printed across one page, not cut over several.
    const QString names = w.Entry(QStringLiteral("xl/workbook.xml"));
    for (int sheet = 1; sheet <= 8; ++sheet) {
        EXPECT_TRUE(w.SheetXml(sheet).contains(QStringLiteral("ySplit=\"1\""))) << sheet;
        EXPECT_TRUE(w.SheetXml(sheet).contains(QStringLiteral("state=\"frozen\""))) << sheet;
        EXPECT_TRUE(w.SheetXml(sheet).contains(QStringLiteral("orientation=\"landscape\""))) << sheet;
        EXPECT_TRUE(names.contains(QStringLiteral("name=\"_xlnm.Print_Titles\" localSheetId=\"%1\"").arg(sheet - 1)))
            << sheet;
    }
    EXPECT_TRUE(w.SheetXml(6).contains(QStringLiteral("fitToPage=\"1\""))) << w.SheetXml(6).left(300).toStdString();
    EXPECT_TRUE(w.SheetXml(6).contains(QStringLiteral("fitToHeight=\"0\"")));
    EXPECT_FALSE(w.SheetXml(1).contains(QStringLiteral("fitToPage")));
    // The wide model sheet repeats its control system, kind and model on
    // every page; the two columns of the common sheet need not.
    EXPECT_TRUE(names.contains(QStringLiteral("localSheetId=\"1\">model!$A:$C,model!$1:$1<"))) << names.toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("localSheetId=\"0\">common!$1:$1<"))) << names.toStdString();
    EXPECT_GE(w.Width(1, 1), double(QStringLiteral("Contract number").size()));
    EXPECT_GE(w.Width(7, 3), double(QStringLiteral("Outdoor to branch").size()));
    EXPECT_LT(w.Width(7, 3), 40.0);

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
          // The two empty columns after the model are left out.
          {1, "H1", "Actual cooling capacity", true, true, ""},
          {1, "H2", "27", false, false, "0.0"},
          {1, "I2", "47", false, false, ""},
          {1, "J1", "", false, false, ""}}},
        // The schedule: its two header lines apart from the unit lines.
        {DataWorkbookKind::Schedule,
         "Customer A\n2026/12/15\nR1\t\tK-I28\t27.0\n\nR0\t\tK-O1\n",
         {"project", "schedule"},
         {{1, "A2", "Customer", true, false, ""},
          {1, "B3", "2026/12/15", true, false, ""},
          // No line has a description: the model follows the reference.
          {2, "B1", "Model", true, true, ""},
          {2, "B2", "K-I28", true, false, ""},
          {2, "C2", "27", false, false, "0.0"},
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

// The workbook of a whole reference project's "temp.csv" (both control
// systems, every kind of line): every column is named by what it holds,
// none is empty or "-" on every row, and every number cell holds a value
// the file prints, as the file prints it (0.07, 9.2).
TEST(ProposalWorkbook, AWholeProposalReadsBackNamedFilledAndAsTheFilePrintsIt)
{
    QTemporaryDir dir;
    const QString data = FixturePath(QStringLiteral("reports/temp_metric_spec.csv"));
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Proposal));
    Workbook w(book);
    ASSERT_TRUE(w.IsValid());

    // The numbers of the file as it prints them, trailing zeros dropped.
    QFile f(data);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> printed;
    static const QRegularExpression number(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"));
    for (const QByteArray& line : f.readAll().split('\n'))
        for (const QByteArray& field : line.trimmed().split('\t')) {
            QString text = QString::fromLatin1(field);
            if (!number.match(text).hasMatch())
                continue;
            if (text.contains(QLatin1Char('.'))) {
                while (text.endsWith(QLatin1Char('0')))
                    text.chop(1);
                if (text.endsWith(QLatin1Char('.')))
                    text.chop(1);
            }
            printed << text;
        }

    const QStringList sheets = w.SheetNames();
    ASSERT_GE(sheets.size(), 8);
    // A name that says where a field stood, not what it holds.
    static const QRegularExpression generic(QStringLiteral("^((Column|Item|Document|Capacity) ?|\\w+ text )[0-9]+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    int numbers = 0;
    for (int sheet = 1; sheet <= sheets.size(); ++sheet) {
        SCOPED_TRACE(sheets[sheet - 1].toStdString());
        std::map<int, QString> names;
        std::map<int, int> filled;
        for (const auto& cell : w.Cells(sheet)) {
            if (cell.row == 1) {
                names[cell.column] = cell.value;
                continue;
            }
            if (sheets[sheet - 1] == QLatin1String("diagram"))
                continue;
            if (!cell.value.isEmpty() && cell.value != QLatin1String("-"))
                ++filled[cell.column];
            if (!cell.text) {
                ++numbers;
                EXPECT_TRUE(printed.contains(cell.value)) << cell.ref.toStdString() << " " << cell.value.toStdString();
            }
        }
        ASSERT_FALSE(names.empty());
        for (int c = 1; c <= names.rbegin()->first; ++c) {
            EXPECT_FALSE(names[c].isEmpty()) << c;
            EXPECT_FALSE(generic.match(names[c]).hasMatch()) << names[c].toStdString();
            if (sheets[sheet - 1] != QLatin1String("diagram"))
                EXPECT_GT(filled[c], 0) << names[c].toStdString();
        }
    }
    EXPECT_GT(numbers, 100);
    EXPECT_TRUE(printed.contains(QStringLiteral("0.07")));
    EXPECT_TRUE(printed.contains(QStringLiteral("9.2")));

    // The load and the schedule workbooks name their columns as plainly,
    // and leave out those no row fills.
    const std::pair<DataWorkbookKind, const char*> others[] = {
        {DataWorkbookKind::LoadInfo, "reports/temp2_kw_celsius.csv"},
        {DataWorkbookKind::Schedule, "reports/temp3_specs.csv"}};
    for (const auto& [kind, fixture] : others) {
        SCOPED_TRACE(fixture);
        const QString other = dir.filePath(QStringLiteral("other.xlsx"));
        ASSERT_TRUE(WriteDataWorkbook(FixturePath(QString::fromLatin1(fixture)), other, kind));
        Workbook o(other);
        ASSERT_TRUE(o.IsValid());
        for (int sheet = 1; sheet <= o.SheetNames().size(); ++sheet) {
            SCOPED_TRACE(o.SheetNames()[sheet - 1].toStdString());
            std::map<int, QString> names;
            std::map<int, int> filled;
            for (const auto& cell : o.Cells(sheet)) {
                if (cell.row == 1)
                    names[cell.column] = cell.value;
                else if (!cell.value.isEmpty() && cell.value != QLatin1String("-"))
                    ++filled[cell.column];
            }
            ASSERT_FALSE(names.empty());
            for (int c = 1; c <= names.rbegin()->first; ++c) {
                EXPECT_FALSE(names[c].isEmpty()) << c;
                EXPECT_FALSE(generic.match(names[c]).hasMatch()) << names[c].toStdString();
                EXPECT_GT(filled[c], 0) << names[c].toStdString();
            }
        }
    }
}
