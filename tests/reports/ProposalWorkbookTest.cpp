// The workbook written in place of a missing template, read back: its zip
// entries are inflated and the sheet names, cell values and cell types
// compared with the data file.
#include <algorithm>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <map>
#include <set>
#include <tuple>
#include <QRegion>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

#include "framework/SettingsStore.h"
#include "reports/ProposalWorkbook.h"
#include "support/Fixtures.h"
#include "support/ScopedSettingsFiles.h"
#include "support/WorkbookReadBack.h"
#include "services/GraphicsContext.h"

namespace {

using workbook_read_back::Cell;
using workbook_read_back::Workbook;

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The data file's common block of contract "C-1", dated 2026/12/14, every
// quantity in unit setting `units` (1 metric, 2 imperial).
QByteArray CommonBlock(char units)
{
    QByteArray setting(15, '\t');
    for (int i = 0; i < 15; i += 2)
        setting[i] = units;
    return "<common>\r\nC-1\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n2026/12/14\r\nR410A\r\n" + setting
           + "\r\n\r\n1\r\n0\r\n</common>\r\n";
}

// The proposal workbook of the data file `text`, both written into `dir`.
QString ProposalBookOf(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString data = dir.filePath(QStringLiteral("temp.csv"));
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    Write(data, text);
    EXPECT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Proposal));
    return book;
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

namespace {

// A system picture as the export saves it: a frame round w x h drawn
// pixels on a white view with room to spare.
QString DiagramFile(const QTemporaryDir& dir, const QString& name, int w, int h)
{
    QImage image(w + 200, h + 200, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.drawRect(50, 50, w - 1, h - 1);
    }
    const QString path = dir.filePath(name);
    image.save(path, "BMP");
    return path;
}

// The user's region for the length of a test.
class RegionSetting {
public:
    explicit RegionSetting(const char* area)
    {
        const QString key = QLatin1String(CSettingsStore::kUserKey);
        if (area)
            CSettingsStore::Instance().WriteString(key, QStringLiteral("Area"), QString::fromLatin1(area));
        else
            CSettingsStore::Instance().Remove(key, QStringLiteral("Area"));
    }
    ~RegionSetting() { CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area")); }
    RegionSetting(const RegionSetting&) = delete;
    RegionSetting& operator=(const RegionSetting&) = delete;
};

// The scale (percent) at which a spreadsheet program prints a sheet the
// file fits to its pages across: the largest whole percent, at most 100, at
// which the columns as stored, drawn in a substitute font whose digits take
// 9.33 pixels where Calibri's take 7 (28 / 3 pixels a stored character),
// broken into pages left to right with the repeated columns on each, take
// no more pages than the file asks. The page is the stored paper (1 Letter,
// 8.5 x 11 inches; 9 A4, 210 x 297 mm) turned as stored, inside the stored
// side margins, at 96 pixels an inch.
int ProgramScale(const Workbook& w, int sheet)
{
    const QString xml = w.SheetXml(sheet);
    auto number = [&xml](const char* element, const char* name) {
        const QRegularExpression re(
            QStringLiteral("<%1 [^>]*\\b%2=\"([0-9.]+)\"").arg(QLatin1String(element), QLatin1String(name)));
        const auto m = re.match(xml);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    const int paper = int(number("pageSetup", "paperSize"));
    const bool landscape = xml.contains(QStringLiteral("orientation=\"landscape\""));
    double side = 0;
    if (paper == 1)
        side = landscape ? 11.0 : 8.5;
    else if (paper == 9)
        side = (landscape ? 297.0 : 210.0) / 25.4;
    const double page = (side - number("pageMargins", "left") - number("pageMargins", "right")) * 96;
    const int pages = std::max(1, int(number("pageSetup", "fitToWidth")));
    static const QRegularExpression titles(QStringLiteral("localSheetId=\"(\\d+)\">[^<!]*!\\$A:\\$([A-Z])"));
    size_t repeated = 0;
    for (auto it = titles.globalMatch(w.Entry(QStringLiteral("xl/workbook.xml"))); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).toInt() == sheet - 1)
            repeated = size_t(m.captured(2).at(0).unicode() - u'A' + 1);
    }
    std::vector<double> pixels;
    for (int c = 1; w.Width(sheet, c) > 0; ++c)
        pixels.push_back(w.Width(sheet, c) * 28 / 3);
    for (int scale = 100; scale > 10; --scale) {
        const double room = page * 100 / scale;
        double fixed = 0;
        for (size_t c = 0; c < repeated && c < pixels.size(); ++c)
            fixed += pixels[c];
        int used = 1;
        double filled = fixed;
        for (size_t c = repeated; c < pixels.size(); ++c) {
            if (filled + pixels[c] > room && filled > fixed) {
                ++used;
                filled = fixed;
            }
            filled += pixels[c];
        }
        if (used <= pages)
            return scale;
    }
    return 10;
}

int Attribute(const QString& xml, const QString& element, const QString& name, int absent)
{
    const QRegularExpression re(QStringLiteral("<%1 [^>]*\\b%2=\"([0-9.]+)\"").arg(element, name));
    const auto m = re.match(xml);
    return m.hasMatch() ? int(m.captured(1).toDouble()) : absent;
}

} // namespace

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
                "BR\tK-J\r\nSC\tS-1\r\nRC\tR-1\r\nDV\tD-1\r\nLC\tL-1\r\nDI\tI-9\r\nOTH\tP-1\r\nVAV\tV-1\r\nXX\tX-1\r\n"
                "</central>\r\n</model>\r\n"
                "<csconf>\r\n<header>\t1\r\nEC-1\t000\t192.168.0.1\r\n</header>\r\n"
                "<indoor>\r\nI-1\tRC-1\t011\t\t\tv\r\n\t\t\t\t\tv\r\n\tRC-2\t012\t\t\t\r\n</indoor>\r\n</csconf>\r\n"
                "<systemdata>\r\n<central>\tCC-1\r\n<system>\tS1\t" + picture.toLocal8Bit() +
                "\t1.5\t4.2\t-\t-\r\n<piping>\r\nOutdoor to branch\t9.52\t15.88\t\t12.0\t3\r\n</piping>\r\n"
                "<pipingwater>\r\n</pipingwater>\r\n</system>\r\n</central>\r\n</systemdata>\r\n"
                "<summarylist>\r\n<electrical>\r\n<power>\r\nCV 2.0\tP1\tK-O1\tK-I1\r\n</power>\r\n"
                "<trans>\r\nShield 2C\tTB3\t\t\tOutdoor unit\tIndoor unit\r\n</trans>\r\n</electrical>\r\n</summarylist>\r\n");
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Proposal));
    Workbook w(book);
    ASSERT_TRUE(w.IsValid());
    // Sections without rows give no sheet; the diagrams follow the systems;
    // the notes say what a DV controller is.
    EXPECT_EQ(w.SheetNames(), (QStringList{"common", "model", "header", "indoor", "system", "diagram S1", "piping",
                                           "power", "trans", "notes"}));
    EXPECT_EQ(w.At(10, QStringLiteral("A2")).value, QStringLiteral("DV controller"));
    EXPECT_TRUE(w.At(10, QStringLiteral("C2")).value.startsWith(QStringLiteral("A branch controller")));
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
                       // sheet of its section, a block of rows per line: what
                       // it is and where on its first row, each further
                       // field it fills on a row of its own, named beside its
                       // value; empty and "-" fields left out.
                       {2, "A1", "Control system", true, true, ""},
                       {2, "A2", "CC-1", true, false, ""},
                       {2, "B1", "Kind", true, true, ""},
                       // The kind of a line in words.
                       {2, "B2", "Outdoor unit", true, false, ""},
                       {2, "B3", "", false, false, ""},
                       {2, "B5", "Indoor unit", true, false, ""},
                       {2, "B7", "Branch piping", true, false, ""},
                       {2, "B8", "System controller", true, false, ""},
                       {2, "B9", "Remote controller", true, false, ""},
                       {2, "B10", "DV controller", true, false, ""},
                       {2, "B11", "Ventilation unit", true, false, ""},
                       {2, "B12", "Input/output controller", true, false, ""},
                       {2, "B13", "Accessory", true, false, ""},
                       {2, "B14", "Damper controller", true, false, ""},
                       {2, "B15", "XX", true, false, ""},
                       {2, "C1", "Model", true, true, ""},
                       {2, "C2", "K-O1", true, false, ""},
                       {2, "D1", "System", true, true, ""},
                       {2, "E1", "Reference", true, true, ""},
                       // One address column: no number in its name.
                       {2, "F1", "Address", true, true, ""},
                       // An address keeps its zeros; numbers show the file's decimals
                       // and hold the value the file prints.
                       {2, "F2", "001", true, false, ""},
                       {2, "G1", "Item", true, true, ""},
                       {2, "H1", "Value", true, true, ""},
                       {2, "G2", "Description", true, false, ""},
                       {2, "H2", "Outdoor", true, false, ""},
                       // Named with the capacity unit of the common section.
                       {2, "G3", "Rated cooling capacity (kcal/h)", true, false, ""},
                       {2, "H3", "12.5", false, false, "0.00"},
                       {2, "G4", "Rated heating capacity (kcal/h)", true, false, ""},
                       {2, "H4", "0.07", false, false, "0.00"},
                       {2, "F5", "011", true, false, ""},
                       {2, "H6", "9.2", false, false, "0.0"},
                       // The indoor unit's rated heating "-" is no row.
                       {2, "G7", "", false, false, ""},
                       {2, "I1", "", false, false, ""},
                       // Rows say which control system they belong to; no
                       // number stands beside a controller's model.
                       {3, "A2", "CC-1", true, false, ""},
                       {3, "B1", "Model", true, true, ""},
                       {3, "B2", "EC-1", true, false, ""},
                       {3, "C2", "000", true, false, ""},
                       {3, "D2", "192.168.0.1", true, false, ""},
                       // A unit row says which group and unit it is, its
                       // system and address (from the model line of its
                       // reference), the remote controllers of its group
                       // (which the file names on a group's first row only),
                       // and which model the unit is.
                       {4, "B1", "Group", true, true, ""},
                       {4, "C1", "Unit number", true, true, ""},
                       {4, "B2", "1", false, false, ""},
                       {4, "C2", "1", false, false, ""},
                       {4, "B3", "1", false, false, ""},
                       {4, "C3", "2", false, false, ""},
                       {4, "B4", "2", false, false, ""},
                       {4, "C4", "1", false, false, ""},
                       {4, "D1", "System", true, true, ""},
                       {4, "D2", "S1", true, false, ""},
                       {4, "D3", "", false, false, ""},
                       {4, "E1", "Address", true, true, ""},
                       {4, "E2", "011", true, false, ""},
                       {4, "F1", "Unit reference", true, true, ""},
                       {4, "F2", "I-1", true, false, ""},
                       {4, "F3", "", false, false, ""},
                       {4, "G1", "Model", true, true, ""},
                       {4, "G2", "K-I1", true, false, ""},
                       {4, "H1", "Remote controller", true, true, ""},
                       {4, "H2", "RC-1", true, false, ""},
                       {4, "H3", "RC-1", true, false, ""},
                       {4, "H4", "RC-2", true, false, ""},
                       {4, "I1", "Remote controller address", true, true, ""},
                       {4, "I2", "011", true, false, ""},
                       {4, "I3", "011", true, false, ""},
                       {4, "I4", "012", true, false, ""},
                       // A mark names the controller of the header row.
                       {4, "J1", "Served by controller", true, true, ""},
                       {4, "J2", "EC-1, address 000", true, false, ""},
                       {4, "J3", "EC-1, address 000", true, false, ""},
                       // The picture's path is no cell.
                       {5, "B2", "S1", true, false, ""},
                       // The charge columns say the unit of the common section.
                       {5, "C1", "Additional refrigerant charge (lb)", true, true, ""},
                       {5, "C2", "1.5", false, false, "0.0"},
                       {5, "D1", "Total refrigerant charge (lb)", true, true, ""},
                       {5, "D2", "4.2", false, false, "0.0"},
                       {5, "E1", "", false, false, ""},
                       {6, "A2", "CC-1", true, false, ""},
                       {6, "B2", "S1", true, false, ""},
                       {7, "A2", "CC-1", true, false, ""},
                       {7, "B2", "S1", true, false, ""},
                       {7, "D2", "9.52", false, false, "0.00"},
                       {7, "C1", "Run", true, true, ""},
                       {7, "D1", "Liquid pipe (inch)", true, true, ""},
                       {7, "F1", "Length (m)", true, true, ""},
                       {7, "G2", "3", false, false, ""},
                       // A wiring line, then what uses it in one column.
                       {8, "A1", "Power wiring", true, true, ""},
                       {8, "C1", "Used by", true, true, ""},
                       {8, "C2", "K-O1, K-I1", true, false, ""},
                       {8, "D1", "", false, false, ""},
                       {9, "B1", "Terminal", true, true, ""},
                       {9, "B2", "TB3", true, false, ""},
                       {9, "C1", "Used by", true, true, ""},
                       {9, "C2", "Outdoor unit, Indoor unit", true, false, ""},
                   });
    // The number cells hold the texts of the file, not a double's 16 digits.
    for (const auto& [sheet, ref, value] : {std::tuple{2, "H4", "0.07"}, std::tuple{2, "H6", "9.2"},
                                           std::tuple{2, "H3", "12.5"}, std::tuple{7, "E2", "15.88"}}) {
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
    // Shown at scale 1: its extent in the sheet is its pixels (9525 units
    // each, 914400 an inch at 96 pixels an inch), given as the anchor's own
    // size from its first cell, so that no column width (counted in
    // characters of a font the reader may not have) stretches it.
    const QString drawing = w.Entry(QStringLiteral("xl/drawings/drawing1.xml"));
    EXPECT_TRUE(drawing.contains(QStringLiteral("<a:ext cx=\"%1\" cy=\"%2\"/>")
                                     .arg(qint64(size.width()) * 9525)
                                     .arg(qint64(size.height()) * 9525)));
    EXPECT_TRUE(drawing.contains(QStringLiteral("</xdr:from><xdr:ext cx=\"%1\" cy=\"%2\"/><xdr:pic>")
                                     .arg(qint64(size.width()) * 9525)
                                     .arg(qint64(size.height()) * 9525)))
        << drawing.toStdString();
    EXPECT_TRUE(drawing.contains(QStringLiteral("<xdr:oneCellAnchor>")));
    EXPECT_FALSE(drawing.contains(QStringLiteral("<xdr:to>")));
    EXPECT_FALSE(drawing.contains(QStringLiteral("twoCellAnchor")));
    // No section tag and no folder is a cell; every sheet keeps its header
    // row in view; a column is at least as wide as its longest text.
    for (const QString& s : w.Strings()) {
        EXPECT_FALSE(s.startsWith(QLatin1Char('<')) && s.endsWith(QLatin1Char('>'))) << s.toStdString();
        EXPECT_FALSE(s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char(' ')) && s.size() > 10)
            << s.toStdString();
    }
    // Printed, every sheet names its columns on every page and fits its
    // page's width; a sheet narrow enough lies upright (the common sheet's
    // two columns), a wide one across the page.
    const QString names = w.Entry(QStringLiteral("xl/workbook.xml"));
    for (int sheet = 1; sheet <= 9; ++sheet) {
        SCOPED_TRACE(sheet);
        const QString xml = w.SheetXml(sheet);
        EXPECT_TRUE(xml.contains(QStringLiteral("state=\"frozen\"")));
        EXPECT_TRUE(names.contains(QStringLiteral("name=\"_xlnm.Print_Titles\" localSheetId=\"%1\"").arg(sheet - 1)));
        if (sheet == 6)
            continue; // the diagram's own print
        EXPECT_TRUE(xml.contains(QStringLiteral("ySplit=\"1\"")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<pageSetUpPr fitToPage=\"1\"/>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("fitToHeight=\"0\"")));
        EXPECT_FALSE(xml.contains(QStringLiteral("fitToWidth=")) && !xml.contains(QStringLiteral("fitToWidth=\"1\"")));
    }
    EXPECT_FALSE(w.SheetXml(1).contains(QStringLiteral("orientation=\"landscape\"")));
    EXPECT_TRUE(w.SheetXml(2).contains(QStringLiteral("orientation=\"landscape\"")));
    // Neither the model sheet's blocks nor the common sheet's two columns
    // cross a page: no column is repeated.
    EXPECT_TRUE(names.contains(QStringLiteral("localSheetId=\"1\">model!$1:$1<"))) << names.toStdString();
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
    const ScopedNewUserSettings settings; // the load file in kW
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
         // What the row is about first: the control system, the room, the
         // unit's reference and model (no system is named).
         {{1, "A1", "Control system", true, true, ""},
          {1, "B1", "Room", true, true, ""},
          {1, "A2", "CC-1", true, false, ""},
          {1, "B2", "Block C, 3rd floor", true, false, ""},
          {1, "C2", "R1", true, false, ""},
          {1, "D2", "K-I28", true, false, ""},
          {1, "E2", "9", false, false, "0.00"},
          // The two empty columns after the model are left out.
          {1, "H1", "Actual cooling capacity (kW)", true, true, ""},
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
            // A module's current "(13.7)" is the amount 13.7.
            if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')))
                text = text.mid(1, text.size() - 2);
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
            // Addresses (the file's "%03d": "101" beside "030") are texts on every row.
            if (names[cell.column].contains(QLatin1String("address"), Qt::CaseInsensitive)) {
                EXPECT_TRUE(cell.text) << cell.ref.toStdString() << " " << cell.value.toStdString();
            }
            if (!cell.text) {
                ++numbers;
                EXPECT_TRUE(printed.contains(cell.value)) << cell.ref.toStdString() << " " << cell.value.toStdString();
            }
        }
        ASSERT_FALSE(names.empty());
        for (int c = 1; c <= names.rbegin()->first; ++c) {
            EXPECT_FALSE(names[c].isEmpty()) << c;
            EXPECT_FALSE(generic.match(names[c]).hasMatch()) << names[c].toStdString();
            if (sheets[sheet - 1] != QLatin1String("diagram")) {
                EXPECT_GT(filled[c], 0) << names[c].toStdString();
            }
        }
    }
    EXPECT_GT(numbers, 100);
    EXPECT_TRUE(printed.contains(QStringLiteral("0.07")));
    EXPECT_TRUE(printed.contains(QStringLiteral("9.2")));

    // Each value under its own column: the file's model and system lines in
    // order against their sheets' rows, by the fields' places on a line.
    std::vector<QList<QByteArray>> modelLines, systemLines;
    {
        QFile again(data);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        bool inModel = false;
        for (const QByteArray& raw : again.readAll().split('\n')) {
            const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
            if (line == "<model>" || line == "</model>")
                inModel = line == "<model>";
            else if (inModel && !line.startsWith('<') && !line.isEmpty())
                modelLines.push_back(line.split('\t'));
            else if (line.startsWith("<system>\t"))
                systemLines.push_back(line.split('\t').mid(1));
        }
    }
    auto sheetRows = [&w, &sheets](const char* name) {
        const int sheet = int(sheets.indexOf(QLatin1String(name))) + 1;
        std::map<QString, int> column;
        std::map<std::pair<int, int>, Cell> cells;
        for (const auto& c : w.Cells(sheet)) {
            if (c.row == 1)
                column[c.value] = c.column;
            cells[{c.row, c.column}] = {c.value, c.text, false, {}};
        }
        return std::make_pair(column, cells);
    };
    auto expectField = [](const std::map<QString, int>& column, const std::map<std::pair<int, int>, Cell>& cells,
                          int row, const char* name, const QByteArray& field) {
        const auto at = column.find(QString::fromUtf8(name));
        ASSERT_NE(at, column.end()) << name;
        const auto cell = cells.find({row, at->second});
        const QString want = QString::fromLatin1(field);
        if (want.isEmpty() || want == QLatin1String("-")) {
            EXPECT_TRUE(cell == cells.end() || cell->second.value == want) << name << " row " << row;
            return;
        }
        ASSERT_NE(cell, cells.end()) << name << " row " << row;
        if (cell->second.text)
            EXPECT_EQ(cell->second.value, want) << name << " row " << row;
        else
            EXPECT_EQ(cell->second.value.toDouble(), want.toDouble()) << name << " row " << row;
    };
    {
        // The model sheet: a block of rows per line, what the line is and
        // where on its first row, every further filled field a row of its
        // own, named in "Item" beside its "Value".
        const auto [column, cells] = sheetRows("model");
        struct Block {
            std::map<QString, Cell> heads;
            std::map<QString, Cell> items;
        };
        std::vector<Block> blocks;
        const int kind = column.at(QStringLiteral("Kind")), item = column.at(QStringLiteral("Item")),
                  value = column.at(QStringLiteral("Value"));
        const int lastRow = std::prev(cells.end())->first.first;
        for (int row = 2; row <= lastRow; ++row) {
            if (cells.count({row, kind}))
                blocks.emplace_back();
            ASSERT_FALSE(blocks.empty());
            for (const auto& [name, c] : column)
                if (c != item && c != value && cells.count({row, c}))
                    blocks.back().heads[name] = cells.at({row, c});
            if (cells.count({row, item}))
                blocks.back().items[cells.at({row, item}).value] =
                    cells.count({row, value}) ? cells.at({row, value}) : Cell{};
        }
        ASSERT_EQ(blocks.size(), modelLines.size());
        const std::pair<const char*, int> heads[] = {{"Model", 1}, {"System", 2}, {"Reference", 4}, {"Address", 5}};
        const std::pair<const char*, int> items[] = {
            {"Description", 3}, {"Unit description", 8},
            {"Group", 9},        {"Series", 10},       {"Rated cooling capacity (kW)", 11},
            {"Rated heating capacity (kW)", 12}, {"Rated sensible cooling capacity (kW)", 13},
            {"Corrected cooling capacity (kW)", 14}, {"Corrected heating capacity (kW)", 15},
            {"Rated cooling input (kW)", 17}, {"Rated heating input (kW)", 18},
            {"Cooling dry bulb (\u00b0C)", 25}, {"Cooling wet bulb (\u00b0C)", 26}, {"Heating dry bulb (\u00b0C)", 28},
            {"Dimensions (mm)", 33}};
        // Amounts only: a text that is no amount in the column's unit ("K
        // kg", "1~220-240V", the supply the catalogue holds where a current
        // is read) is no row.
        const std::pair<const char*, int> amounts[] = {{"Weight (kg)", 34}, {"Current (A)", 39}};
        const std::map<QByteArray, const char*> kinds{
            {"OC", "Outdoor unit"}, {"IC", "Indoor unit"}, {"BR", "Branch piping"}, {"SC", "System controller"},
            {"RC", "Remote controller"}, {"DV", "DV controller"}, {"LC", "Ventilation unit"},
            {"DI", "Input/output controller"}, {"OTH", "Accessory"}, {"VAV", "Damper controller"}};
        // Lines the program adds by rule are of the kind their description says.
        const std::map<QByteArray, const char*> added{{"Power supply unit", "Power supply unit"},
                                                      {"Transmission booster unit", "Transmission booster unit"},
                                                      {"KA Interface", "Interface"},
                                                      {"Q-BUS Interface", "Interface"},
                                                      {"Q-BUS Adapter", "Interface"}};
        auto same = [](const Cell& cell, const QByteArray& field) {
            const QString want = QString::fromLatin1(field);
            return cell.text ? cell.value == want : cell.value.toDouble() == want.toDouble();
        };
        for (size_t i = 0; i < modelLines.size(); ++i) {
            SCOPED_TRACE(i);
            const QList<QByteArray>& line = modelLines[i];
            const Block& b = blocks[i];
            ASSERT_EQ(kinds.count(line[0]), 1u) << line[0].toStdString();
            const auto byRule = added.find(line.value(3));
            EXPECT_EQ(b.heads.at(QStringLiteral("Kind")).value,
                      QString::fromUtf8(byRule != added.end() ? byRule->second : kinds.at(line[0])));
            for (const auto& [name, place] : heads) {
                const QByteArray field = line.value(place);
                const auto at = b.heads.find(QString::fromUtf8(name));
                if (field.isEmpty() || field == "-")
                    EXPECT_TRUE(at == b.heads.end()) << name;
                else if (at == b.heads.end())
                    ADD_FAILURE() << name;
                else
                    EXPECT_TRUE(same(at->second, field)) << name;
            }
            for (const auto& [name, place] : items) {
                const QByteArray field = line.value(place);
                const auto at = b.items.find(QString::fromUtf8(name));
                if (field.isEmpty() || field == "-")
                    EXPECT_TRUE(at == b.items.end()) << name;
                else if (at == b.items.end())
                    ADD_FAILURE() << name << " " << field.toStdString();
                else
                    EXPECT_TRUE(same(at->second, field)) << name;
            }
            for (const auto& [name, place] : amounts) {
                const QByteArray field = line.value(place);
                const auto at = b.items.find(QString::fromUtf8(name));
                if (number.match(QString::fromLatin1(field)).hasMatch())
                    EXPECT_TRUE(at != b.items.end() && same(at->second, field)) << name;
                else
                    EXPECT_TRUE(at == b.items.end()) << name << " " << field.toStdString();
            }
            // An outdoor unit is one unit of its modules; any other line's
            // quantity is the file's.
            const QByteArray quantity = line.value(53);
            const bool outdoor = line[0] == "OC";
            EXPECT_TRUE(same(b.heads.at(QStringLiteral("Quantity")), outdoor ? QByteArray("1") : quantity));
            if (outdoor)
                EXPECT_TRUE(same(b.items.at(QStringLiteral("Modules")), quantity));
            else
                EXPECT_EQ(b.items.count(QStringLiteral("Modules")), 0u);
        }
    }
    {
        // name, picture, additional charge, total charge (empty on every
        // line, so no column): the picture is no column.
        const auto [column, cells] = sheetRows("system");
        ASSERT_EQ(systemLines.size(), 7u);
        for (size_t i = 0; i < systemLines.size(); ++i) {
            expectField(column, cells, int(i) + 2, "System", systemLines[i].value(0));
            expectField(column, cells, int(i) + 2, "Additional refrigerant charge (kg)", systemLines[i].value(2));
            EXPECT_TRUE(systemLines[i].value(3).isEmpty());
        }
    }

    // The model sheet's blocks print one page across: its columns fit a
    // landscape page 921.6 pixels wide (the narrower, Letter's) at 73 % (8
    // of the sheet's 11 points) even up to 4 / 3 as wide in a substitute
    // font, a column stored as n characters 7n pixels wide.
    {
        const int sheet = int(sheets.indexOf(QStringLiteral("model"))) + 1;
        const QString xml = w.SheetXml(sheet);
        EXPECT_TRUE(xml.contains(QStringLiteral("<pageSetUpPr fitToPage=\"1\"/>")));
        EXPECT_EQ(Attribute(xml, QStringLiteral("pageSetup"), QStringLiteral("fitToWidth"), 1), 1);
        double pixels = 0;
        for (int c = 1; w.Width(sheet, c) > 0; ++c)
            pixels += std::floor(w.Width(sheet, c) * 7 + 0.5) * 4 / 3;
        EXPECT_LE(pixels * 73 / 100, 921.6);
        // The names and long texts wrap in their cells rather than widen the columns.
        EXPECT_TRUE(w.Entry(QStringLiteral("xl/styles.xml")).contains(QStringLiteral("wrapText=\"1\"")));
    }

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

// Printed, each system's diagram lies on a sheet of its own, under its
// system's name, at the scale and on the page turned as fills the page; one
// too large to read whole on a page is cut into parts, each a page at a
// readable scale, left to right and then down.
TEST(ProposalWorkbook, EachDiagramPrintsOnItsOwnSheetAtItsOwnScaleAndOrientation)
{
    // Model names of 12 pixels (9 points): 5.5 points need 5.5 / 9, 62 %.
    CGraphicsContext::SetFontSpec(QStringLiteral("Liberation Sans"), 12);
    struct Case {
        QSize picture; // the picture in the workbook: the drawn frame and 4 pixels round it
        bool landscape;
        int scale;
        int across, down;
        QSize piece;
    };
    // The sheet prints with margins of half an inch on the smaller of A4
    // and Letter each way: landscape 960 x 697.92 pixels, portrait 697.92 x
    // 960. Across, a picture takes its 2-pixel offset and its width, and the
    // narrow column (2 characters, 19 pixels) its edge lies in, as a
    // substitute font may draw it (9 / 7 as wide, 24.43): width + 26.43.
    // Down, it starts 2 pixels into the row under the two names' rows (40
    // pixels) and takes whole rows of 20.
    const Case cases[] = {
        // 300 x 296: across 960 / 326.43 = 2.94; rows (296 + 4) / 20 = 15,
        // down 697.92 / (40 + 300) = 2.05: enlarged to the most, 200 %
        // (portrait as large: the first, landscape, stays).
        {{300, 296}, true, 200, 1, 1, {300, 296}},
        // One pixel taller takes 16 rows: landscape 697.92 / 360 = 193 %,
        // portrait 697.92 / 326.43 = 2.14 across and 960 / 360 down: 200 %.
        {{300, 297}, false, 200, 1, 1, {300, 297}},
        // 500 x 1496 takes 75 rows: portrait 960 / 1540 = 62 %, just
        // readable (landscape 697.92 / 1540 = 45 %).
        {{500, 1496}, false, 62, 1, 1, {500, 1496}},
        // One pixel taller: 76 rows, 960 / 1560 = 61 %, below readable. At
        // 62 % a page holds (page x 100 / 62) less the title rows: landscape
        // (56.28 - 3) rows down, 53 x 20 - 4 = 1056 pixels, portrait
        // (77.42 - 3) rows, 1476 pixels: two parts either way, each as
        // short as two can be: m + (m - 24) >= 1497, 761 high. Portrait
        // prints them larger: 960 / (60 + 39 x 20) = 1.14 down, 697.92 /
        // 526.43 = 1.33 across: 114 % (landscape 697.92 / 840 = 83 %).
        {{500, 1497}, false, 114, 1, 2, {500, 761}},
        // 3000 x 900, far too small whole (960 / 3026.43 = 31 %). At 62 % a
        // landscape page holds 1548.39 - 26.43 = 1521 across, two parts
        // (a portrait one 1099, three): each as narrow as two can be,
        // 2m - 24 >= 3000, 1512. Across 960 / 1538.43 = 0.624, down
        // 697.92 / (60 + 46 x 20) = 0.71: 62 %.
        {{3000, 900}, true, 62, 2, 1, {1512, 900}},
    };
    QTemporaryDir dir;
    QByteArray systems;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QSize frame = cases[i].picture - QSize(8, 8);
        systems += "<system>\tS" + QByteArray::number(int(i) + 1) + "\t" +
                   DiagramFile(dir, QStringLiteral("System%1.bmp").arg(i + 1), frame.width(), frame.height())
                       .toLocal8Bit() +
                   "\t1.5\t\r\n</system>\r\n";
    }
    const QString data = dir.filePath(QStringLiteral("temp.csv"));
    Write(data, "<systemdata>\r\n<central>\t\r\n" + systems + "</central>\r\n</systemdata>\r\n");
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    const bool written = WriteDataWorkbook(data, book, DataWorkbookKind::Proposal);
    CGraphicsContext::ResetFontSpec();
    ASSERT_TRUE(written);
    const Workbook w(book);
    ASSERT_EQ(w.SheetNames(), (QStringList{"system", "diagram S1", "diagram S2", "diagram S3", "diagram S4",
                                           "diagram S5"}));
    static const QRegularExpression anchor(QStringLiteral(
        "<xdr:from><xdr:col>(\\d+)</xdr:col><xdr:colOff>\\d+</xdr:colOff><xdr:row>(\\d+)</xdr:row>.*?"
        "<a:ext cx=\"(\\d+)\" cy=\"(\\d+)\"/>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression brk(QStringLiteral("<brk id=\"(\\d+)\"[^>]*man=\"1\""));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i + 1);
        const int sheet = int(i) + 2;
        const QString xml = w.SheetXml(sheet);
        // The names, on every page.
        EXPECT_EQ(w.At(sheet, QStringLiteral("A1")).value, QStringLiteral("System"));
        EXPECT_EQ(w.At(sheet, QStringLiteral("A2")).value, QStringLiteral("S%1").arg(i + 1));
        EXPECT_TRUE(w.Entry(QStringLiteral("xl/workbook.xml"))
                        .contains(QStringLiteral("localSheetId=\"%1\">'diagram S%2'!$1:$2<").arg(sheet - 1).arg(i + 1)));
        EXPECT_EQ(xml.contains(QStringLiteral("orientation=\"landscape\"")), c.landscape);
        EXPECT_EQ(Attribute(xml, QStringLiteral("pageSetup"), QStringLiteral("scale"), 100), c.scale);
        EXPECT_FALSE(xml.contains(QStringLiteral("fitToPage")));
        // The parts: each under a row naming it, a page break before every
        // part but the first, at the size planned, left to right and down.
        const int parts = c.across * c.down;
        std::vector<int> breaks;
        for (auto it = brk.globalMatch(xml); it.hasNext();)
            breaks.push_back(it.next().captured(1).toInt());
        std::vector<int> labels, expectedBreaks;
        const QString drawing = w.Entry(QStringLiteral("xl/drawings/drawing%1.xml").arg(i + 1));
        int k = 0;
        int row = 2; // 0-based: the row under the names
        for (auto it = anchor.globalMatch(drawing); it.hasNext(); ++k) {
            const auto m = it.next();
            ASSERT_LT(k, parts);
            const QSize expected(k % c.across == c.across - 1 ? c.picture.width() - (c.across - 1) * (c.piece.width() - 24)
                                                               : c.piece.width(),
                                 k / c.across == c.down - 1 ? c.picture.height() - (c.down - 1) * (c.piece.height() - 24)
                                                            : c.piece.height());
            if (parts > 1) {
                EXPECT_EQ(w.At(sheet, QStringLiteral("A%1").arg(row + 1)).value,
                          QStringLiteral("Part %1 of %2 (row %3, column %4)")
                              .arg(k + 1)
                              .arg(parts)
                              .arg(k / c.across + 1)
                              .arg(k % c.across + 1));
                if (k > 0)
                    expectedBreaks.push_back(row);
                ++row;
            }
            EXPECT_EQ(m.captured(1).toInt(), 0);
            EXPECT_EQ(m.captured(2).toInt(), row);
            EXPECT_EQ(QSize(m.captured(3).toInt() / 9525, m.captured(4).toInt() / 9525), expected) << k;
            row += (expected.height() + 4 + 19) / 20;
        }
        EXPECT_EQ(k, parts);
        EXPECT_EQ(breaks, expectedBreaks);
    }
}

// A sheet lies upright when its columns fit a portrait page's width of its
// paper even drawn 4 / 3 as wide in a substitute font, and is fitted to one
// page across while that keeps it at 73 % (8-point text) or more. Inside
// margins of 0.7 inch, A4 (210 x 297 mm) holds 659.30 pixels upright and
// 988.12 across, Letter 681.6 and 921.6.
TEST(ProposalWorkbook, ASheetsPageFitsItsWidth)
{
    const struct {
        PaperSize paper;
        std::vector<double> pixels;
        size_t repeated;
        bool landscape;
        int across;
    } cases[] = {
        // Upright: 659.30 x 3 / 4 = 494.48 on A4, 681.6 x 3 / 4 = 511.2 on Letter.
        {PaperSize::A4, {200, 294}, 0, false, 1},
        {PaperSize::A4, {200, 295}, 0, true, 1},
        {PaperSize::Letter, {200, 311}, 0, false, 1},
        {PaperSize::Letter, {200, 312}, 0, true, 1},
        // Across at 73 %: A4 holds 988.12 / 0.73 = 1353.59 drawn, 1015.19
        // stored (1015 x 4 / 3 = 1353.33 fits, 1016 x 4 / 3 = 1354.67 does
        // not); Letter 921.6 / 0.73 = 1262.47, 946.85 stored.
        {PaperSize::A4, {650, 365}, 0, true, 1},
        {PaperSize::A4, {650, 366}, 0, true, 2},
        {PaperSize::Letter, {650, 296}, 0, true, 1},
        {PaperSize::Letter, {650, 297}, 0, true, 2},
        // The first three columns (3 x 133.3) on every page, then 1066.7
        // each: 400 + 1066.7 = 1466.7, already more than either page holds,
        // so three pages for three columns.
        {PaperSize::A4, {100, 100, 100, 800, 800, 800}, 3, true, 3},
        {PaperSize::Letter, {100, 100, 100, 800, 800, 800}, 3, true, 3},
        // Three of 400 drawn after them: 400 + 2 x 400 = 1200 fits either
        // page, a third column (1600) neither.
        {PaperSize::A4, {100, 100, 100, 300, 300, 300}, 3, true, 2},
        {PaperSize::Letter, {100, 100, 100, 300, 300, 300}, 3, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.paper == PaperSize::Letter ? "Letter " : "A4 ") << c.pixels.back());
        const SheetPrint print = PlanSheetPrint(c.pixels, c.repeated, c.paper);
        EXPECT_EQ(print.landscape, c.landscape);
        EXPECT_EQ(print.pagesAcross, c.across);
    }
}

// The parts of a diagram cut over several pages cover it whole, left to
// right and then down, neighbours sharing 24 pixels where no text is cut.
TEST(ProposalWorkbook, ADiagramsPartsCoverItInReadingOrder)
{
    // 3000 x 900 at 12-pixel text: two parts of 1512 across (see the sheet
    // test above), the second 1488 further right, 3000 - 1488 = 1512 wide.
    const DiagramPrint plan = PlanDiagramPrint(QSize(3000, 900), {}, 12);
    ASSERT_EQ(plan.across, 2);
    ASSERT_EQ(plan.down, 1);
    EXPECT_EQ(plan.Part(0), QRect(0, 0, 1512, 900));
    EXPECT_EQ(plan.Part(1), QRect(1488, 0, 1512, 900));
    // Two down: the second starts 761 - 24 = 737 lower, 1497 - 737 = 760 high.
    const DiagramPrint tall = PlanDiagramPrint(QSize(500, 1497), {}, 12);
    ASSERT_EQ(tall.across * tall.down, 2);
    EXPECT_EQ(tall.Part(1), QRect(0, 737, 500, 760));
    // One part: the whole picture.
    const DiagramPrint small = PlanDiagramPrint(QSize(300, 276), {}, 12);
    EXPECT_EQ(small.Part(0), QRect(0, 0, 300, 276));
    // The readable scale follows the text: 5.5 points are 7.33 pixels. 500
    // x 1496 prints whole at 62 % (the sheet test above): 12-pixel text
    // needs 7.33 / 12, 62 %; 11-pixel text 7.33 / 11, 67 %, and it is cut.
    EXPECT_EQ(ReadableDiagramScale(12), 62);
    EXPECT_EQ(ReadableDiagramScale(11), 67);
    const DiagramPrint smaller = PlanDiagramPrint(QSize(500, 1496), {}, 11);
    EXPECT_EQ(smaller.across * smaller.down, 2);
    EXPECT_GE(smaller.scale, 67);
}

// A diagram whose texts print at the least readable size or larger on one
// page takes that page; one pixel more, and it is cut.
TEST(ProposalWorkbook, ADiagramThatFitsAPageReadablyTakesOnePage)
{
    // 12-pixel text: 62 % (5.58 points) is readable, 61 % is not. Across a
    // landscape page (960 pixels): 960 / (w + 26.43) >= 0.62 holds up to
    // w = 1521 (0.62038) and not at 1522 (0.61998). Down a portrait page
    // (960): 960 / (40 + 20 rows) >= 0.62 up to 75 rows, which 500 x 1496
    // takes ((1496 + 4) / 20) and 500 x 1497 exceeds (76 rows, 61.5 %).
    const struct {
        QSize picture;
        int parts;
        bool landscape;
        int scale;
    } cases[] = {
        {{1521, 300}, 1, true, 62},
        {{1522, 300}, 2, true, 62},
        {{500, 1496}, 1, false, 62},
        {{500, 1497}, 2, false, 114},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height());
        const DiagramPrint plan = PlanDiagramPrint(c.picture, {}, 12);
        EXPECT_EQ(plan.across * plan.down, c.parts);
        EXPECT_EQ(plan.landscape, c.landscape);
        EXPECT_GE(plan.scale, c.scale);
    }
    // The paper is the plan's: Letter turned across holds (8.5 - 1) x 96 =
    // 720 pixels down. 1400 x 1116 takes 56 rows: 720 / 1160 = 62.1 % on
    // Letter, one page; 697.92 / 1160 = 60 % on the default paper, cut
    // (portrait 720 / 1426.43 = 50 % at most).
    const DiagramPrint letter = PlanDiagramPrint(QSize(1400, 1116), {}, 12, PrintPaper{8.5, 11.0});
    EXPECT_EQ(letter.across * letter.down, 1);
    EXPECT_EQ(letter.scale, 62);
    const DiagramPrint a4 = PlanDiagramPrint(QSize(1400, 1116), {}, 12);
    EXPECT_GT(a4.across * a4.down, 1);
}

// Each part of a cut diagram holds exactly the diagram's pixels of its
// rectangle, in either format a diagram comes in (the export's drawing and a
// picture read back from its file), at the density the sheet sizes it by.
TEST(ProposalWorkbook, EachPartHoldsTheDiagramsOwnPixels)
{
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888}) {
        SCOPED_TRACE(int(format));
        // Drawn pixels 3000 x 60 from (60, 40), none white, each of its own
        // colour along a row, on a white view with room to spare: the drawn
        // part with its 4 pixels round it is (56, 36) 3008 x 68, which at
        // 12-pixel text is cut in two across (see the sheet test above).
        QImage diagram(3200, 140, format);
        diagram.fill(Qt::white);
        for (int y = 40; y < 100; ++y)
            for (int x = 60; x < 3060; ++x)
                diagram.setPixel(x, y, qRgb(x % 251, y % 241, (x + y) % 239));
        const WorkbookPicture picture = MakeWorkbookPicture(diagram, {}, 12);
        ASSERT_EQ(picture.print.picture, QSize(3008, 68));
        ASSERT_EQ(picture.print.across * picture.print.down, 2);
        ASSERT_EQ(picture.parts.size(), size_t(2));
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            const QRect rect = picture.print.Part(k).translated(56, 36);
            const QImage shown = QImage::fromData(picture.parts[size_t(k)].png, "PNG");
            ASSERT_EQ(shown.size(), rect.size());
            EXPECT_EQ(picture.parts[size_t(k)].width, rect.width());
            EXPECT_EQ(picture.parts[size_t(k)].height, rect.height());
            EXPECT_EQ(shown.dotsPerMeterX(), 3780);
            EXPECT_EQ(shown.dotsPerMeterY(), 3780);
            EXPECT_TRUE(shown.convertToFormat(format) == diagram.copy(rect));
        }
    }
}

// The workbook keeps a copy of every picture it is given: the pictures the
// export handed over are taken out once placed, and the workbook shows them
// as given, on every sheet naming one, however often.
TEST(ProposalWorkbook, PicturesGivenAreTakenOutOncePlaced)
{
    QTemporaryDir dir;
    // A frame of 300 x 200 from (50, 50): one part, 308 x 208.
    QImage diagram(500, 400, QImage::Format_RGB32);
    diagram.fill(Qt::white);
    {
        QPainter p(&diagram);
        p.drawRect(50, 50, 299, 199);
    }
    // Named by the data file, never written: the workbook has it only from
    // the pictures given.
    const QString path = dir.filePath(QStringLiteral("System1.bmp"));
    WorkbookPictures pictures;
    pictures[path] = MakeWorkbookPicture(diagram, {}, 12);
    ASSERT_EQ(pictures[path].parts.size(), size_t(1));
    const QByteArray given = pictures[path].parts[0].png;
    ASSERT_EQ(PngSize(given), QSize(308, 208));
    const QString data = dir.filePath(QStringLiteral("temp.csv"));
    Write(data, "<systemdata>\r\n<central>\t\r\n<system>\tS1\t" + path.toLocal8Bit() +
                    "\t1.5\t\r\n</system>\r\n<system>\tS2\t" + path.toLocal8Bit() +
                    "\t1.5\t\r\n</system>\r\n</central>\r\n</systemdata>\r\n");
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Proposal, &pictures));
    EXPECT_TRUE(pictures.empty());
    const Workbook w(book);
    ASSERT_EQ(w.SheetNames(), (QStringList{"system", "diagram S1", "diagram S2"}));
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(w.Entry(QStringLiteral("xl/drawings/drawing%1.xml").arg(n)).contains(QStringLiteral("<xdr:pic>"))) << n;
    ASSERT_TRUE(w.Has(QStringLiteral("xl/media/image1.png")));
    EXPECT_EQ(w.Bytes(QStringLiteral("xl/media/image1.png")), given);
    if (w.Has(QStringLiteral("xl/media/image2.png"))) {
        EXPECT_EQ(w.Bytes(QStringLiteral("xl/media/image2.png")), given);
    }
}

// Where a diagram must be cut, each text lies whole on at least one part:
// a cut that would cross a text begins the next part at that text.
TEST(ProposalWorkbook, ACutDiagramLeavesNoTextOnlyInPieces)
{
    // 3000 x 900 at 12-pixel text: the even cut (two parts of 1512, the
    // second from 1488) would leave [1480, 1560) whole on neither. The
    // second part begins at 1480 instead: two parts m wide then need 1480 +
    // m >= 3000, m = 1520 (a landscape page holds 1521 at 62 %; below 1520
    // three parts). Across 960 / 1546.43 = 62 %.
    const std::vector<QRect> texts{QRect(100, 50, 150, 14), QRect(1480, 400, 80, 14)};
    const DiagramPrint plan = PlanDiagramPrint(QSize(3000, 900), texts, 12);
    ASSERT_EQ(plan.across, 2);
    ASSERT_EQ(plan.down, 1);
    EXPECT_TRUE(plan.landscape);
    EXPECT_EQ(plan.scale, 62);
    EXPECT_EQ(plan.Part(0), QRect(0, 0, 1520, 900));
    EXPECT_EQ(plan.Part(1), QRect(1480, 0, 1520, 900));

    // A diagram cut both ways under rows of texts 130 x 14 every 200 x 60
    // pixels (shifted by 70 on every other row): every text whole on a part,
    // every part within the page at the plan's scale.
    std::vector<QRect> grid;
    for (int y = 10; y + 14 < 2600; y += 60)
        for (int x = 5 + (y / 60 % 2) * 70; x + 130 < 4200; x += 200)
            grid.emplace_back(x, y, 130, 14);
    const QSize big(4200, 2600);
    const DiagramPrint cut = PlanDiagramPrint(big, grid, 12);
    ASSERT_GT(cut.across, 1);
    ASSERT_GT(cut.down, 1);
    std::vector<QRect> parts;
    QRegion covered;
    for (int k = 0; k < cut.across * cut.down; ++k) {
        parts.push_back(cut.Part(k));
        covered += parts.back();
        EXPECT_LE(parts.back().width(), cut.piece.width());
        EXPECT_LE(parts.back().height(), cut.piece.height());
    }
    EXPECT_EQ(covered, QRegion(QRect(QPoint(0, 0), big)));
    for (const QRect& text : grid)
        EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const QRect& p) { return p.contains(text); }))
            << text.x() << ", " << text.y();
    // The largest part fits the page at the scale printed (12-pixel text
    // at 62 % or more).
    EXPECT_GE(cut.scale, 62);
    const double pageWidth = cut.landscape ? 960 : 697.92, pageHeight = cut.landscape ? 697.92 : 960;
    EXPECT_LE((cut.piece.width() + 26.43) * cut.scale / 100, pageWidth);
    EXPECT_LE((60 + (cut.piece.height() + 4 + 19) / 20 * 20) * cut.scale / 100.0, pageHeight);
}

// Numbers keep every digit the data file prints, past six and up to fifteen.
TEST(ProposalWorkbook, NumbersOfManyDigitsKeepThemAll)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("temp4.csv"));
    Write(data, "Office\tK-I28\t12345.678\t1234567.8912\t-98765.4321\t0.000123456789\t123456789012345\r\n");
    const QString book = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Selection));
    const Workbook w(book);
    const struct {
        const char* ref;
        const char* value;
        const char* format;
    } cases[] = {{"C2", "12345.678", "0.000"},
                 {"D2", "1234567.8912", "0.0000"},
                 {"E2", "-98765.4321", "0.0000"},
                 {"F2", "0.000123456789", "0.000000000000"},
                 {"G2", "123456789012345", ""}};
    for (const auto& c : cases) {
        bool found = false;
        for (const auto& cell : w.Cells(1))
            if (cell.ref == QLatin1String(c.ref)) {
                found = true;
                EXPECT_FALSE(cell.text) << c.ref;
                EXPECT_EQ(cell.value, QLatin1String(c.value)) << c.ref;
            }
        EXPECT_TRUE(found) << c.ref;
        EXPECT_EQ(w.At(1, QLatin1String(c.ref)).format, QLatin1String(c.format)) << c.ref;
    }
}

// Addresses are codes: "101" and "051" in one column are both texts, zeros
// kept, on the model, control configuration, interlock and input/output
// sheets; the quantities beside them stay numbers.
TEST(ProposalWorkbook, AddressesAreTextsOnEveryRow)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("temp.csv"));
    Write(data, "<model>\r\n<central>\tCC-1\r\n"
                "RC\tA-RC2\t\tRemote\t\t101\r\n"
                "RC\tA-RC6\t\tRemote\t\t051\r\n"
                "SC\tA-SC1\t\tController\t\t-01\r\n"
                "IC\tK-I28\tS1\tIndoor\t101\t001\t\t\t\t\t\t2.80\r\n"
                "IC\tK-I28\tS1\tIndoor\t102\t100\t\t\t\t\t\t3\r\n"
                "</central>\r\n</model>\r\n"
                "<csconf>\r\n<header>\t2\r\nA-SC1\t000\t-\r\nA-SC5\t101\t-\r\n</header>\r\n"
                "<indoor>\r\n101\tA-RC2\t101\t\t\tv\tv\r\n102\tA-RC6\t051\t\t\tv\t\r\n</indoor>\r\n</csconf>\r\n"
                "<systemdata>\r\n<central>\tCC-1\r\n"
                "<interlock>\r\nA-AW\t150\t001\t101\r\nA-AW\t050\t102\t002\r\n</interlock>\r\n"
                "<dido>\r\nA-DD\tDIDO\t040\tFan\r\nA-DD\tDIDO\t140\tPump\r\n</dido>\r\n"
                "</central>\r\n</systemdata>\r\n");
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Proposal));
    Workbook w(book);
    ASSERT_TRUE(w.IsValid());
    const QStringList sheets = w.SheetNames();
    ASSERT_EQ(sheets, (QStringList{"model", "header", "indoor", "interlock", "dido"}));

    // Every cell of a column of addresses or references, as the file writes it.
    static const QRegularExpression code(QStringLiteral("address|reference|interlocked"),
                                         QRegularExpression::CaseInsensitiveOption);
    const std::map<QString, QStringList> expected{
        {"model", {"101", "051", "-01", "101", "001", "102", "100"}},
        {"header", {"000", "101"}},
        // A unit's address from the model line of its reference.
        {"indoor", {"001", "101", "101", "100", "102", "051"}},
        // An interlocked unit by its reference where a unit line has its address.
        {"interlock", {"150", "101 (address 001)", "101", "050", "102", "002"}},
        {"dido", {"040", "140"}},
    };
    for (int sheet = 1; sheet <= sheets.size(); ++sheet) {
        SCOPED_TRACE(sheets[sheet - 1].toStdString());
        std::set<int> codeColumns;
        QStringList seen;
        for (const auto& cell : w.Cells(sheet)) {
            if (cell.row == 1) {
                if (code.match(cell.value).hasMatch())
                    codeColumns.insert(cell.column);
                continue;
            }
            if (!codeColumns.count(cell.column))
                continue;
            EXPECT_TRUE(cell.text) << cell.ref.toStdString() << " " << cell.value.toStdString();
            seen << cell.value;
        }
        EXPECT_EQ(seen, expected.at(sheets[sheet - 1])) << seen.join(u' ').toStdString();
    }
    // The capacities are numbers still.
    ExpectCells(w, {{1, "G6", "Rated cooling capacity", true, false, ""},
                    {1, "H6", "2.8", false, false, "0.00"},
                    {1, "H8", "3", false, false, ""},
                    {2, "B3", "A-SC5", true, false, ""}});
}

namespace {

// A model line of 125 fields, the given ones (numbered from 1) filled.
QByteArray ModelLine(std::initializer_list<std::pair<int, const char*>> filled)
{
    QList<QByteArray> fields(125);
    for (const auto& [n, text] : filled)
        fields[n - 1] = text;
    return fields.join('\t') + "\r\n";
}

} // namespace

// Each cell says what it is in words, or nothing where nothing applies; the
// marks after a text have their notes; the columns of numbers with a unit
// name it.
TEST(ProposalWorkbook, CellsSayWhatTheyAreInWordsAndColumnsTheirUnits)
{
    QTemporaryDir dir;
    // Units: ft, inch, BTU/h, degrees F, lb, L/min, psi, L/s.
    const Workbook w(ProposalBookOf(dir, CommonBlock('2') +
                "<model>\r\n<central>\tCC-1\r\n" +
                    // A water-cooled outdoor unit: inlet water temperatures, fluid 2.
                    ModelLine({{1, "OC"}, {2, "W-O1"}, {12, "95000"}, {18, "7.50"}, {26, "95.0"}, {28, "40"},
                               {32, "86.0"}, {34, "5'7\""}, {35, "400lb"}, {121, "2"}, {122, "0"}}) +
                    // An air-cooled one: no fluid to choose, "0" all the same.
                    ModelLine({{1, "OC"}, {2, "K-O1"}, {32, "-"}, {121, "0"}, {122, "101"}}) +
                    // Indoor units: one without a reference, one of category 6.
                    ModelLine({{1, "IC"}, {2, "K-I1"}, {6, "003"}, {38, "300"}, {120, "0"}, {121, "0"}, {122, "0"}}) +
                    ModelLine({{1, "IC"}, {2, "K-I2"}, {5, "Shop"}, {6, "007"}, {120, "1"}, {121, "0"}, {122, "6"}}) +
                    // The power supply unit and a controller, both "SC"; an interface.
                    ModelLine({{1, "SC"}, {2, "KAX-SC51KUA"}, {4, "Power supply unit"}, {121, "0"}, {122, "0"}}) +
                    ModelLine({{1, "SC"}, {2, "A-SC5"}, {4, "Central controller"}, {6, "000"}, {121, "0"}}) +
                    ModelLine({{1, "RC"}, {2, "DAX-399IF-E"}, {4, "Q-BUS Interface"}}) +
                    // A ventilation unit interlocked with a group, and one not.
                    ModelLine({{1, "LC"}, {2, "A-AW"}, {118, "1"}}) + ModelLine({{1, "LC"}, {2, "A-AW"}, {118, "0"}}) +
                    "</central>\r\n</model>\r\n"
                    "<csconf>\r\n<header>\t2\r\nA-SC5\t000\t-\r\nA-SC1\t201\t-\r\n</header>\r\n"
                    "<indoor>\r\n\t\t\t\t\tv\t\r\nShop\t\t\t\t\t\tv\r\n</indoor>\r\n</csconf>\r\n"
                    "<systemdata>\r\n<central>\tCC-1\r\n<system>\tS1\t\t1.5\t20.0\t31.70\t2.90\r\n"
                    "<piping>\r\nRun\t3/8\t5/8\t\t39.4\t3\r\n</piping>\r\n"
                    "<pipingsummary>\r\n3/8\t39.4\t3\r\n</pipingsummary>\r\n</system>\r\n"
                    "<interlock>\r\nA-AW\t010\t003\t007\t009\t\r\n</interlock>\r\n</central>\r\n</systemdata>\r\n"
                    "<summarylist>\r\n<electrical>\r\n<power>\r\n"
                    "Metal conduit wire 5C *1 *2 *3\tOutdoor units\tOutdoor unit power\r\n"
                    "Cable 3C *4\tIndoor units\tIndoor unit power\r\n</power>\r\n<trans>\r\n</trans>\r\n"
                    "</electrical>\r\n</summarylist>\r\n"));
    ASSERT_TRUE(w.IsValid());
    const QString model = QStringLiteral("model");
    // The kind of a line: a power supply unit and an interface are neither
    // controller.
    EXPECT_EQ(w.BlockCells(model, QStringLiteral("Kind"), 9),
              (QStringList{"Outdoor unit", "Outdoor unit", "Indoor unit", "Indoor unit", "Power supply unit",
                           "System controller", "Interface", "Ventilation unit", "Ventilation unit"}));
    // Fluid code 2 of a water-cooled unit; "0" elsewhere applies to nothing.
    EXPECT_EQ(w.BlockCells(model, QStringLiteral("Circulating fluid"), 9),
              (QStringList{"Propylene glycol", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(w.BlockCells(model, QStringLiteral("Model category"), 9),
              (QStringList{"", "101", "", "6", "", "", "", "", ""}));
    EXPECT_EQ(w.BlockCells(model, QStringLiteral("Special unit"), 9),
              (QStringList{"", "", "", "Yes", "", "", "", "", ""}));
    EXPECT_EQ(w.BlockCells(model, QStringLiteral("Interlocked with a group"), 9),
              (QStringList{"", "", "", "", "", "", "", "Yes", "No"}));
    // Units in the names of the columns of numbers, as the common section
    // chose them; inputs are kW and humidities percent in every choice.
    const QStringList modelNames = w.ColumnNames(model) + w.BlockItems(model);
    for (const char* name : {"Rated cooling capacity (BTU/h)", "Rated cooling input (kW)", "Cooling dry bulb (\u00b0F)",
                             "Cooling humidity (%)", "Cooling inlet water temperature (\u00b0F)",
                             "Dimensions (inch)", "Weight (lb)", "Air flow (L/s)"})
        EXPECT_TRUE(modelNames.contains(QString::fromUtf8(name))) << name;
    EXPECT_EQ(w.ColumnNames(QStringLiteral("system")),
              (QStringList{"Control system", "System", "Additional refrigerant charge (lb)",
                           "Total refrigerant charge (lb)", "Water flow (L/min)", "Water pressure drop (psi)"}));
    EXPECT_EQ(w.ColumnNames(QStringLiteral("piping")),
              (QStringList{"Control system", "System", "Run", "Liquid pipe (inch)", "Gas pipe (inch)",
                           "Length (ft)", "Bends"}));
    EXPECT_EQ(w.ColumnNames(QStringLiteral("pipingsummary")),
              (QStringList{"Control system", "System", "Pipe diameter (inch)", "Total length (ft)", "Total bends"}));
    // The controllers by name, not by a number beside the model; a mark
    // names the controller at its place in the block.
    EXPECT_EQ(w.ColumnNames(QStringLiteral("header")), (QStringList{"Control system", "Model", "Address"}));
    EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Served by controller 1"), 2),
              (QStringList{"A-SC5, address 000", ""}));
    EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Served by controller 2"), 2),
              (QStringList{"", "A-SC1, address 201"}));
    // Interlocked units by reference, else model, with their address; an
    // address no unit line has stays as it is.
    EXPECT_EQ(w.ColumnCells(QStringLiteral("interlock"), QStringLiteral("Interlocked indoor unit 1"), 1),
              (QStringList{"K-I1 (address 003)"}));
    EXPECT_EQ(w.ColumnCells(QStringLiteral("interlock"), QStringLiteral("Interlocked indoor unit 2"), 1),
              (QStringList{"Shop (address 007)"}));
    EXPECT_EQ(w.ColumnCells(QStringLiteral("interlock"), QStringLiteral("Interlocked indoor unit 3"), 1),
              (QStringList{"009"}));
    // Every mark met has its note, on a sheet of its own, last.
    EXPECT_EQ(w.SheetNames().back(), QStringLiteral("notes"));
    // A weight with its unit after it is the amount in the column's unit.
    EXPECT_EQ(w.BlockCells(model, QStringLiteral("Weight (lb)"), 2), (QStringList{"400", ""}));
    // A mark's note is about the thing it stands beside: here each a power
    // line's.
    EXPECT_EQ(w.ColumnCells(QStringLiteral("notes"), QStringLiteral("Mark or word"), 5),
              (QStringList{"*1", "*2", "*3", "*4", ""}));
    EXPECT_EQ(w.ColumnCells(QStringLiteral("notes"), QStringLiteral("Set on"), 4),
              (QStringList{"Power wiring in metal conduit", "Power wiring in metal conduit",
                           "Power wiring in metal conduit", "Power wiring of indoor units"}));
    for (const QString& note : w.ColumnCells(QStringLiteral("notes"), QStringLiteral("Note"), 4))
        EXPECT_TRUE(note.contains(QStringLiteral("installation manual"))) << note.toStdString();
    // The notes wrap in a column of 48 characters (50 with its margin) rather
    // than widen the sheet; each row is as high as its note's lines.
    const int notes = int(w.SheetNames().indexOf(QStringLiteral("notes"))) + 1;
    EXPECT_NEAR(w.Width(notes, 3), (7 * 50 + 5) / 7.0, 0.01); // stored with its 5 pixels of padding, in 256ths
    EXPECT_TRUE(w.SheetXml(notes).contains(QStringLiteral("ht=\"30\" customHeight=\"1\"")));
}

// The model sheet of a project as the menus make it (the control system's
// default name, a combined outdoor unit of two modules with its two
// addresses, long descriptions) prints one page across at 8 points or more
// on the region's paper even in a font 4 / 3 as wide: its columns, a column
// stored as n characters 7n + 5 pixels wide, fit a landscape page at 73 %
// (8 of the sheet's 11 points), 921.6 pixels on Letter, 988.12 on A4.
// Unfitted they take 1,032 pixels (131 + 131 + 124 + 75 + 68 + 68 + 75 +
// 173 + 187: control system, kind, model, system, two addresses, quantity,
// item, value), 1,376 drawn 4 / 3 as wide: under 67 % on Letter, 71.8 % on
// A4. The texts wrap rather than break inside a word.
TEST(ProposalWorkbook, TheModelSheetOfAMenuMadeProjectPrintsAtEightPoints)
{
    for (const auto& [area, page] : {std::pair{"USA (UL)", 921.6}, std::pair{"Europe", 988.12}}) {
        SCOPED_TRACE(area);
        const RegionSetting region(area);
        QTemporaryDir dir;
        const Workbook w(ProposalBookOf(
            dir, CommonBlock('1') + "<model>\r\n<central>\tCentralized Control1\r\n" +
                     ModelLine({{1, "RC"}, {2, "KIR-E30MAA"}, {4, "KE remote controller"}, {6, "101"}, {10, "1"},
                                {54, "1"}}) +
                     ModelLine({{1, "OC"}, {2, "TAVK-EP500YHM-A"}, {3, "System 1"}, {4, "R410A K Series Outdoor Unit"},
                                {6, "051"}, {7, "052"}, {11, "Zelvo K"}, {12, "56.00"}, {13, "63.00"}, {26, "35.0"},
                                {28, "40"}, {34, "1710x920x760"}, {35, "80"}, {39, "3N~ 380-415V 50Hz"}, {40, "28.2"},
                                {43, "Outdoor units"}, {47, "TB3 *2"}, {48, "M1"}, {49, "M2"}, {54, "2"},
                                {55, "TAVK-P250YHM-A"}, {72, "TAVK-P250YHM-A"}, {107, "Outdoor unit catalogue"},
                                {108, "Catalogue"}}) +
                     ModelLine({{1, "BR"}, {2, "BQJ-Y102S-G2"}, {3, "System 1"}, {4, "Joint"}, {54, "1"}}) +
                     ModelLine({{1, "IC"}, {2, "ROLA-P50DJQ-N"}, {3, "System 1"},
                                {4, "Ceiling cassette(4way air flow) type Indoor Unit"}, {6, "001"}, {10, "1"},
                                {12, "5.60"}, {13, "6.30"}, {26, "27.0"}, {28, "47"}, {39, "1~ 220-240V 50Hz"},
                                {43, "Indoor units *3"}, {47, "TB5 *4"}, {48, "A"}, {49, "B"}, {54, "1"},
                                {107, "Indoor unit catalogue"}, {108, "Catalogue"}}) +
                     "</central>\r\n</model>\r\n"));
        ASSERT_TRUE(w.IsValid());
        const QString model = QStringLiteral("model");
        EXPECT_EQ(w.ColumnNames(model), (QStringList{"Control system", "Kind", "Model", "System", "Address 1",
                                                     "Address 2", "Quantity", "Item", "Value"}));
        const int sheet = int(w.SheetNames().indexOf(model)) + 1;
        const QString xml = w.SheetXml(sheet);
        EXPECT_TRUE(xml.contains(QStringLiteral("orientation=\"landscape\"")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<pageSetUpPr fitToPage=\"1\"/>")));
        EXPECT_EQ(Attribute(xml, QStringLiteral("pageSetup"), QStringLiteral("fitToWidth"), 1), 1);
        double pixels = 0;
        int columns = 0;
        for (int c = 1; w.Width(sheet, c) > 0; ++c, ++columns)
            pixels += std::floor(w.Width(sheet, c) * 7 + 0.5);
        EXPECT_EQ(columns, 9);
        EXPECT_LE(pixels * 4 / 3 * 73 / 100, page);
        // No column narrower than its longest word with a character to spare:
        // "Centralized", "controller", "TAVK-EP500YHM-A", "System", "Address"
        // twice, "Quantity", "Transmission" (an item), "TAVK-P250YHM-A" (a
        // module's model).
        const double least[] = {11, 10, 15, 6, 7, 7, 8, 12, 14};
        for (int c = 1; c <= columns; ++c)
            EXPECT_GE(w.Width(sheet, c), least[c - 1] + 1) << c;
    }
}

// A model line's cells say what their columns name. A combined outdoor
// unit of two modules (addresses 051, 052; the file's quantity 2) is one
// unit of 2 modules; its weight "80kg" is 80 under "Weight (kg)"; its
// current 28.2 and its first module's "(13.7)" are amperes, its second
// module's "(-)" none; an indoor unit's "1~220-240V", the supply the
// catalogue holds where the current is read, is no current. A document
// group numbered 0 names no document; a document's number says only its
// kind, which its column names: no cell.
TEST(ProposalWorkbook, ModelLinesCountUnitsModulesAmpsAndDocumentsAsNamed)
{
    QTemporaryDir dir;
    const Workbook w(ProposalBookOf(dir, CommonBlock('1') +
                "<model>\r\n<central>\tCC-1\r\n" +
                    ModelLine({{1, "OC"}, {2, "K-C2"}, {6, "051"}, {7, "052"}, {35, "80kg"}, {40, "28.2"},
                               {54, "2"}, {55, "K-MA"}, {57, "(13.7)"}, {72, "K-MB"}, {74, "(-)"}, {106, "4"},
                               {107, "Outdoor unit catalogue"}, {108, "Catalogue"}, {109, "0"}, {112, "2"},
                               {113, "Outdoor unit external dimensions"}, {114, "External dimensions"}, {115, "0"},
                               {121, "0"}, {122, "0"}}) +
                    ModelLine({{1, "IC"}, {2, "K-I1"}, {6, "011"}, {35, "-"}, {40, "1~220-240V"}, {54, "1"},
                               {106, "0"}, {109, "0"}, {112, "0"}, {115, "0"}, {121, "0"}, {122, "0"}}) +
                    "</central>\r\n</model>\r\n"));
    ASSERT_TRUE(w.IsValid());
    const QString model = QStringLiteral("model");
    const struct {
        const char* name;
        QStringList cells;
    } cases[] = {
        {"Quantity", {"1", "1"}},
        {"Modules", {"2", ""}},
        {"Address 1", {"051", "011"}},
        {"Address 2", {"052", ""}},
        {"Weight (kg)", {"80", ""}},
        {"Current (A)", {"28.2", ""}},
        {"Module 1 model", {"K-MA", ""}},
        {"Module 1 current (A)", {"13.7", ""}},
        {"Module 2 model", {"K-MB", ""}},
        {"Module 2 current (A)", {"", ""}},
        {"Catalogue document", {"Outdoor unit catalogue", ""}},
        {"Catalogue document title", {"Catalogue", ""}},
        {"External dimensions document", {"Outdoor unit external dimensions", ""}},
        {"Specifications document", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(w.BlockCells(model, QString::fromLatin1(c.name), 2), c.cells) << c.name;
    // Amounts are numbers; no column or item names a document's number.
    const int sheet = int(w.SheetNames().indexOf(model)) + 1;
    for (const auto& cell : w.Cells(sheet)) {
        if (cell.value == QLatin1String("80") || cell.value == QLatin1String("28.2") ||
            cell.value == QLatin1String("13.7")) {
            EXPECT_FALSE(cell.text) << cell.ref.toStdString();
        }
    }
    for (const QString& name : w.ColumnNames(model) + w.BlockItems(model))
        EXPECT_FALSE(name.contains(QStringLiteral("document number"))) << name.toStdString();
    EXPECT_FALSE(w.BlockItems(model).contains(QStringLiteral("Module 2 current (A)")));
}

// A hybrid system's water pipes are named as the system CSV names them,
// the water entering a unit by one and leaving by the other, and their
// sizes are nominal sizes (the CSV's "10A", "16A").
TEST(ProposalWorkbook, WaterPipesAreInletAndOutletInNominalSizes)
{
    QTemporaryDir dir;
    const Workbook w(ProposalBookOf(dir, CommonBlock('1') +
                "<systemdata>\r\n<central>\tCC-1\r\n<system>\tH1\t\t3.0\t-\t-\t-\r\n"
                "<piping>\r\nOutdoor to HDV\t9.52\t19.05\t\t10.0\t0\r\n</piping>\r\n"
                "<pipingwater>\r\nHDV to indoor\t10\t16\t\t5.0\t0\r\n</pipingwater>\r\n"
                "<pipingsummary>\r\n9.52\t10.0\t0\r\n</pipingsummary>\r\n"
                "<pipingsummarywater>\r\n10\t5.0\t0\r\n16\t5.0\t0\r\n</pipingsummarywater>\r\n"
                "</system>\r\n</central>\r\n</systemdata>\r\n"));
    EXPECT_EQ(w.ColumnNames(QStringLiteral("pipingwater")),
              (QStringList{"Control system", "System", "Run", "Inlet pipe (A)", "Outlet pipe (A)", "Length (m)",
                           "Bends"}));
    EXPECT_EQ(w.ColumnNames(QStringLiteral("pipingsummarywater")),
              (QStringList{"Control system", "System", "Pipe diameter (A)", "Total length (m)", "Total bends"}));
    EXPECT_EQ(w.ColumnNames(QStringLiteral("piping")),
              (QStringList{"Control system", "System", "Run", "Liquid pipe (mm)", "Gas pipe (mm)", "Length (m)",
                           "Bends"}));
}

// The schedule's current column holds amperes only: an indoor unit's
// "1~220-240V" (the supply the catalogue holds where the current is read)
// is no current; an outdoor unit's 9.2 is.
TEST(ProposalWorkbook, TheSchedulesCurrentIsAmperes)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("temp3.csv"));
    QList<QByteArray> indoor(24), outdoor(24);
    indoor[0] = "R1";
    indoor[2] = "K-I1";
    indoor[17] = "1~220-240V";
    outdoor[0] = "OU-1";
    outdoor[2] = "K-O1";
    outdoor[17] = "9.2";
    Write(data, "Plant\r\n2026/12/14\r\n" + indoor.join('\t') + "\r\n" + outdoor.join('\t') + "\r\n");
    const QString book = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Schedule));
    const Workbook w(book);
    EXPECT_EQ(w.ColumnCells(QStringLiteral("schedule"), QStringLiteral("Current (A)"), 2), (QStringList{"", "9.2"}));
}

// The load file names no unit: its columns say the units it was written
// in, as the settings choose them (kcal/h before BTU/h, kW without either;
// degrees F when "unit_celsius" is 0), and its humidities are percent.
TEST(ProposalWorkbook, TheLoadFilesColumnsNameTheUnitsOfTheSettings)
{
    const ScopedNewUserSettings settings;
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("temp2.csv"));
    // One unit line of an air-cooled system, every field it fills filled:
    // no outdoor-air humidity or wet bulb (22, 23), no water (37, 41).
    Write(data, "<room>\n<projectname>,\"CC-1\",</projectname>\n"
                "\"Office\",2.20,1.80,2.50,\"R1\",\"K-I28\",2.80,3.20,2.75,2.10,3.10,2.75,2.10,3.10,"
                "\"n1\",\"n2\",\"1~220-240V\",27.0,47,19.0,20.0,,,\"S1\",5.50,6.30,\"O1\",\"K-O1\","
                "11.20,12.50,10.80,11.90,\"o1\",\"o2\",\"3N~380-415V\",35.0,,7.0,6.0,87,\n</room>\n");
    const struct {
        int cal, btu, celsius;
        const char* capacity;
        const char* temperature;
    } cases[] = {
        {0, 0, 1, "kW", "\u00b0C"},
        {1, 0, 0, "kcal/h", "\u00b0F"},
        {0, 1, 0, "BTU/h", "\u00b0F"},
        {1, 1, 1, "kcal/h", "\u00b0C"},
    };
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity);
        CSettingsStore::Instance().WriteDword(key, QStringLiteral("unit_cal"), c.cal);
        CSettingsStore::Instance().WriteDword(key, QStringLiteral("unit_btu"), c.btu);
        CSettingsStore::Instance().WriteDword(key, QStringLiteral("unit_celsius"), c.celsius);
        const QString book = dir.filePath(QStringLiteral("book.xlsx"));
        ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::LoadInfo));
        const Workbook w(book);
        const QString cap = QString::fromUtf8(c.capacity), deg = QString::fromUtf8(c.temperature);
        // What a row is about leads: the control system, room, system,
        // reference and model.
        const QString names[] = {QStringLiteral("Control system"),
                                 QStringLiteral("Room"),
                                 QStringLiteral("System"),
                                 QStringLiteral("Reference"),
                                 QStringLiteral("Model"),
                                 QStringLiteral("Cooling load (%1)").arg(cap),
                                 QStringLiteral("Sensible cooling load (%1)").arg(cap),
                                 QStringLiteral("Heating load (%1)").arg(cap),
                                 QStringLiteral("Rated cooling capacity (%1)").arg(cap),
                                 QStringLiteral("Rated heating capacity (%1)").arg(cap),
                                 QStringLiteral("Actual cooling capacity (%1)").arg(cap),
                                 QStringLiteral("Actual sensible capacity (%1)").arg(cap),
                                 QStringLiteral("Actual heating capacity (%1)").arg(cap),
                                 QStringLiteral("Room cooling capacity (%1)").arg(cap),
                                 QStringLiteral("Room sensible capacity (%1)").arg(cap),
                                 QStringLiteral("Room heating capacity (%1)").arg(cap),
                                 QStringLiteral("Indoor unit note 1"),
                                 QStringLiteral("Indoor unit note 2"),
                                 QStringLiteral("Indoor power supply"),
                                 QStringLiteral("Cooling dry bulb (%1)").arg(deg),
                                 QStringLiteral("Cooling humidity (%)"),
                                 QStringLiteral("Cooling wet bulb (%1)").arg(deg),
                                 QStringLiteral("Heating dry bulb (%1)").arg(deg),
                                 QStringLiteral("System cooling capacity (%1)").arg(cap),
                                 QStringLiteral("System heating capacity (%1)").arg(cap),
                                 QStringLiteral("Outdoor reference"),
                                 QStringLiteral("Outdoor model"),
                                 QStringLiteral("Outdoor rated cooling capacity (%1)").arg(cap),
                                 QStringLiteral("Outdoor rated heating capacity (%1)").arg(cap),
                                 QStringLiteral("Outdoor actual cooling capacity (%1)").arg(cap),
                                 QStringLiteral("Outdoor actual heating capacity (%1)").arg(cap),
                                 QStringLiteral("Outdoor unit note 1"),
                                 QStringLiteral("Outdoor unit note 2"),
                                 QStringLiteral("Outdoor power supply"),
                                 QStringLiteral("Outdoor cooling dry bulb (%1)").arg(deg),
                                 QStringLiteral("Outdoor heating dry bulb (%1)").arg(deg),
                                 QStringLiteral("Outdoor heating wet bulb (%1)").arg(deg),
                                 QStringLiteral("Outdoor heating humidity (%)")};
        EXPECT_EQ(w.ColumnNames(QStringLiteral("room")), QStringList(std::begin(names), std::end(names)));
    }
    // An outdoor-air unit's heating humidity and wet bulb, and a
    // water-cooled system's inlet water.
    Write(data, "<room>\n<projectname>,\"CC-1\",</projectname>\n"
                "\"Office\",2.20,1.80,2.50,\"R1\",\"K-F1\",,,,,,,,,\"\",\"\",\"\",95.0,40,75.0,35.6,60,30.2,\"S1\",,,"
                "\"O1\",\"W-O1\",,,,,\"\",\"\",\"\",95.0,86.0,44.6,42.8,87,59.0\n</room>\n");
    const QString book = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::LoadInfo));
    const QStringList names = Workbook(book).ColumnNames(QStringLiteral("room"));
    for (const char* name : {"Heating humidity (%)", "Heating wet bulb (\u00b0C)",
                             "Cooling inlet water temperature (\u00b0C)", "Heating inlet water temperature (\u00b0C)"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
}

// The load file's wide sheet prints at 8 points or more on the region's
// paper: as many landscape pages across as its columns take at 73 % (8 of
// the sheet's 11 points), drawn 4 / 3 as wide, the five columns saying
// what a row is about (control system, room, system, reference, model) on
// every page, and a spreadsheet program fitting them to that many pages
// prints no smaller. A landscape page holds 921.6 pixels on Letter, 988.12
// on A4. Over a column of numbers a long name wraps at 10 characters ("Room
// cooling capacity (kW)" over "14.53" is 12 characters wide with its
// margin, stored as 12 + 5 / 7), over texts at 14 ("Indoor power supply"
// over "220-240V": 16).
TEST(ProposalWorkbook, TheLoadFilePrintsAtEightPoints)
{
    const ScopedNewUserSettings settings; // kW
    for (const auto& [area, width] : {std::pair{"USA (UL)", 921.6}, std::pair{"Europe", 988.12}}) {
        SCOPED_TRACE(area);
        const RegionSetting region(area);
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("book.xlsx"));
        ASSERT_TRUE(WriteDataWorkbook(FixturePath(QStringLiteral("reports/temp2_kw_celsius.csv")), book,
                                      DataWorkbookKind::LoadInfo));
        const Workbook w(book);
        const QStringList names = w.ColumnNames(QStringLiteral("room"));
        const qsizetype room = names.indexOf(QStringLiteral("Room cooling capacity (kW)"));
        const qsizetype supply = names.indexOf(QStringLiteral("Indoor power supply"));
        ASSERT_GE(room, 0);
        ASSERT_GE(supply, 0);
        EXPECT_NEAR(w.Width(1, int(room) + 1), 12 + 5 / 7.0, 0.01);
        EXPECT_NEAR(w.Width(1, int(supply) + 1), 16 + 5 / 7.0, 0.01);

        const QString xml = w.SheetXml(1);
        EXPECT_TRUE(xml.contains(QStringLiteral("orientation=\"landscape\"")));
        const int across = Attribute(xml, QStringLiteral("pageSetup"), QStringLiteral("fitToWidth"), 1);
        // The pages the columns take at 73 %, left to right, a column that
        // does not fit beginning a page.
        const double page = width * 100 / 73;
        std::vector<double> pixels;
        for (int c = 1; w.Width(1, c) > 0; ++c)
            pixels.push_back(std::floor(w.Width(1, c) * 7 + 0.5) * 4 / 3);
        ASSERT_EQ(pixels.size(), size_t(names.size()));
        EXPECT_EQ(names.mid(0, 5), (QStringList{"Control system", "Room", "System", "Reference", "Model"}));
        const double repeated = pixels[0] + pixels[1] + pixels[2] + pixels[3] + pixels[4];
        int pages = 1;
        double used = repeated;
        for (size_t c = 5; c < pixels.size(); ++c) {
            if (used + pixels[c] > page) {
                ++pages;
                used = repeated;
            }
            used += pixels[c];
        }
        EXPECT_LE(pages, across);
        EXPECT_TRUE(w.Entry(QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("room!$A:$E,room!$1:$1")))
            << w.Entry(QStringLiteral("xl/workbook.xml")).toStdString();
    }
}


// Every page of the load file says whose rows it holds: its columns begin
// with the control system, room, system, reference (where any unit has
// one) and model, and they are repeated on every page across, on Letter
// and A4. A project without rooms, its units' system named with 40
// letters: the system column wraps it at 16 characters (18 with its
// margin, 23,454 of the substitute font's 2048ths of an em a line, digits
// 1303 each): its 55,201 take 16 + 17 + 7 letters (the first 16 22,539,
// with the 17th 23,790; the next 17 23,475 with their 18th), three lines,
// 45 points; "Centralized Control" (19,760) takes one line in its 18.
TEST(ProposalWorkbook, TheLoadFileNamesItsRowsUnitsOnEveryPage)
{
    const ScopedNewUserSettings settings; // kW
    const QByteArray system = "SYSTEMNAMEWITHFORTYCHARACTERSNOSPACE1234";
    const auto line = [&system](const QByteArray& reference) {
        return "\"No Name\",0.00,0.00,0.00,\"" + reference +
               "\",\"ROLA-P12NLMU-E\",3.60,4.00,3.60,2.76,3.82,14.40,11.04,15.28,\"\",\"3X3\",\"208-230V\",27.0,47,"
               "19.0,20.0,,,\"" +
               system + "\",14.40,15.28,\"\",\"TAVK-P72THMU-A\",22.40,25.00,22.40,23.88,\"1710x920x760\",\"Zelvo K\","
               "\"208-230V\",35.0,,7.0,6.0,87,\n";
    };
    const struct {
        const char* area;
        const char* reference;
        QStringList leading;
        const char* titles;
    } cases[] = {
        {"USA (UL)", "", {"Control system", "Room", "System", "Model"}, "room!$A:$D,room!$1:$1"},
        {"Europe", "", {"Control system", "Room", "System", "Model"}, "room!$A:$D,room!$1:$1"},
        {"USA (UL)", "IU-1", {"Control system", "Room", "System", "Reference", "Model"}, "room!$A:$E,room!$1:$1"},
        {"Europe", "IU-1", {"Control system", "Room", "System", "Reference", "Model"}, "room!$A:$E,room!$1:$1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " " << c.reference);
        const RegionSetting region(c.area);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("temp2.csv"));
        Write(data, "<room>\n<projectname>,\"Centralized Control\",</projectname>\n" + line(c.reference) +
                        line(c.reference) + "</room>\n");
        const QString book = dir.filePath(QStringLiteral("book.xlsx"));
        ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::LoadInfo));
        const Workbook w(book);
        const qsizetype count = c.leading.size();
        EXPECT_EQ(w.ColumnNames(QStringLiteral("room")).mid(0, count), c.leading);
        EXPECT_TRUE(w.Entry(QStringLiteral("xl/workbook.xml")).contains(QLatin1String(c.titles)))
            << w.Entry(QStringLiteral("xl/workbook.xml")).toStdString();
        EXPECT_NEAR(w.Width(1, 1), 18 + 5 / 7.0, 0.01);
        EXPECT_NEAR(w.Width(1, 3), 18 + 5 / 7.0, 0.01);
        EXPECT_EQ(w.At(1, QStringLiteral("C2")).value, QString::fromLatin1(system));
        for (const int row : {2, 3})
            EXPECT_EQ(w.Height(1, row), 45) << row;
        // More than a page across: each of them begins with those columns.
        EXPECT_GT(Attribute(w.SheetXml(1), QStringLiteral("pageSetup"), QStringLiteral("fitToWidth"), 1), 1);
        EXPECT_GE(ProgramScale(w, 1), 73);
    }
}

namespace {

// A model sheet of one line whose block's columns, at their least widths
// (with their 2 characters of margin), are the control system's longest
// word `c` + 2 (its name's "Control" is 7), "Indoor unit"'s "Indoor" 6 + 2,
// the model 16 + 2, "System" 6 + 2, the reference 16 + 2, three addresses
// ("Address" 7 + 2), "Quantity" 8 + 2, the item "Description" 11 + 2 and
// the description's longest word `v` + 2: c + v + 106 characters, each n
// wide taking 7n + 5 pixels. Unfitted, the heads are 16 + 2 wide (13 the
// kind's) and the value 24 + 2: 161 characters, 1,182 pixels.
QByteArray LeastWidthModel(int c, int v)
{
    static const char* const central[] = {"Central Control West Wing", "Building Control West Wing"};
    static const char* const description[] = {"Recommendation for the west wing",
                                              "Airconditioningequipment of the west wing"};
    return CommonBlock('1') + "<model>\r\n<central>\t" + central[c == 8] + "\r\n" +
           ModelLine({{1, "IC"}, {2, "KAX-ABCDEF123456"}, {3, "Floor one of the west wing"},
                      {4, description[v == 24]}, {5, "REF-ABCDEFGHIJKL"}, {6, "001"}, {7, "002"}, {8, "003"},
                      {54, "1"}}) +
           "</central>\r\n</model>\r\n";
}

// A load file of one room whose sheet has four columns: the control system
// (14 + 2 characters), the room and the first note (texts over 48
// characters, wrapped at 48: 50 each) and the second note, `note2`, 14 + 2
// wide up to 14 characters, else its length + 2: 117 + 355 + 355 pixels and
// the second note's.
QByteArray LoadFileOfOneRoom(const char* note2)
{
    const QByteArray longText = "Open plan office on the second floor beside the main stairs";
    QByteArray line = "\"" + longText + "\"" + QByteArray(14, ',') + "\"" + longText + "\",\"" + note2 + "\"";
    line += QByteArray(41 - 16, ',');
    return "<room>\n<projectname>,\"CC-1\",</projectname>\n" + line + "\n</room>\n";
}

} // namespace

// A model block too wide for one page across narrows its columns, the
// widest first, a character at a time, down to each one's least width and
// no further. Pages 921.6 pixels across (Letter) hold 1262.47 pixels at
// 73 %, 946.85 stored drawn 4 / 3 as wide; 988.12 (A4) hold 1015.19 stored.
// At their least widths the columns take 7 x (c + v + 106) + 55 pixels:
// Letter, c + v = 21 gives 944 (one page only with every column at its
// least), 22 gives 951 (two pages); A4, c + v = 31 gives 1014, 32 gives 1021.
TEST(ProposalWorkbook, AModelBlockNarrowsToItsLeastWidthsAndNoFurther)
{
    const struct {
        const char* area;
        int c, v;
        int across;
    } cases[] = {
        {"USA (UL)", 7, 14, 1},
        {"USA (UL)", 8, 14, 2},
        {"Europe", 7, 24, 1},
        {"Europe", 8, 24, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " c " << c.c << " v " << c.v);
        const RegionSetting region(c.area);
        QTemporaryDir dir;
        const Workbook w(ProposalBookOf(dir, LeastWidthModel(c.c, c.v)));
        ASSERT_TRUE(w.IsValid());
        const QString model = QStringLiteral("model");
        ASSERT_EQ(w.ColumnNames(model), (QStringList{"Control system", "Kind", "Model", "System", "Reference",
                                                     "Address 1", "Address 2", "Address 3", "Quantity", "Item",
                                                     "Value"}));
        const int sheet = int(w.SheetNames().indexOf(model)) + 1;
        const QString xml = w.SheetXml(sheet);
        EXPECT_TRUE(xml.contains(QStringLiteral("orientation=\"landscape\"")));
        EXPECT_EQ(Attribute(xml, QStringLiteral("pageSetup"), QStringLiteral("fitToWidth"), 1), c.across);
        // Stored as n + 5 / 7 characters.
        const int least[] = {c.c + 2, 8, 18, 8, 18, 9, 9, 9, 10, 13, c.v + 2};
        for (int k = 1; k <= 11; ++k)
            EXPECT_NEAR(w.Width(sheet, k), least[k - 1] + 5 / 7.0, 0.01) << k;
    }
}

// The model sheet and the load file print their 11-point text at 8 points
// or more on the paper of every region (A4, Letter) as a program without
// the workbook's font draws them (ProgramScale): a sheet that fits one page
// across at 73 % prints at 73 % (8.03 points), one a character wider on
// two pages. The model sheets are those above; the load file of one room
// fits a page across with its second note 14 characters long on Letter
// (944 pixels, 73.2 %), 24 on A4 (1014 pixels, 73.1 %); a character more
// takes two pages, on each of which its columns fit at 100 %. The
// shipped-like files fill every column.
TEST(ProposalWorkbook, TheModelSheetAndTheLoadFilePrintAtEightPointsOnTheRegionsPaper)
{
    enum Source { kModel, kLoad, kProposalFile, kLoadFile };
    const struct {
        const char* area;
        Source source;
        int c, v;
        const char* text;
        int scale; // 0: 73 or more
    } cases[] = {
        {"USA (UL)", kModel, 7, 14, nullptr, 73},
        {"USA (UL)", kModel, 8, 14, nullptr, 0},
        {"Europe", kModel, 7, 24, nullptr, 73},
        {"Europe", kModel, 8, 24, nullptr, 0},
        {"USA (UL)", kLoad, 0, 0, "Panel P1 white", 73},
        {"USA (UL)", kLoad, 0, 0, "Panel P12 white", 100},
        {"Europe", kLoad, 0, 0, "Panel P1 white by window", 73},
        {"Europe", kLoad, 0, 0, "Panel P12 white by window", 100},
        {"Canada", kLoad, 0, 0, "Panel P12 white", 100},
        {"USA (UL)", kProposalFile, 0, 0, "reports/temp_imperial.csv", 0},
        {"Europe", kProposalFile, 0, 0, "reports/temp_metric.csv", 0},
        {"USA (UL)", kLoadFile, 0, 0, "reports/temp2_kcal_fahrenheit_nocorrect.csv", 0},
        {"USA (UL)", kLoadFile, 0, 0, "reports/temp2_kw_celsius.csv", 0},
        {"Europe", kLoadFile, 0, 0, "reports/temp2_kw_celsius.csv", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area << " " << (c.text ? c.text : "model") << " " << c.c);
        const RegionSetting region(c.area);
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("book.xlsx"));
        QString sheetName = QStringLiteral("model");
        switch (c.source) {
        case kModel:
            Write(dir.filePath(QStringLiteral("temp.csv")), LeastWidthModel(c.c, c.v));
            ASSERT_TRUE(WriteDataWorkbook(dir.filePath(QStringLiteral("temp.csv")), book, DataWorkbookKind::Proposal));
            break;
        case kLoad:
            Write(dir.filePath(QStringLiteral("temp2.csv")), LoadFileOfOneRoom(c.text));
            ASSERT_TRUE(WriteDataWorkbook(dir.filePath(QStringLiteral("temp2.csv")), book, DataWorkbookKind::LoadInfo));
            sheetName = QStringLiteral("room");
            break;
        case kProposalFile:
            ASSERT_TRUE(WriteDataWorkbook(FixturePath(QString::fromLatin1(c.text)), book, DataWorkbookKind::Proposal));
            break;
        case kLoadFile:
            ASSERT_TRUE(WriteDataWorkbook(FixturePath(QString::fromLatin1(c.text)), book, DataWorkbookKind::LoadInfo));
            sheetName = QStringLiteral("room");
            break;
        }
        const Workbook w(book);
        ASSERT_TRUE(w.IsValid());
        const int sheet = int(w.SheetNames().indexOf(sheetName)) + 1;
        ASSERT_GT(sheet, 0);
        EXPECT_TRUE(w.SheetXml(sheet).contains(
            QStringLiteral("paperSize=\"%1\"").arg(QLatin1String(c.area[0] == 'E' ? "9" : "1"))));
        const int scale = ProgramScale(w, sheet);
        if (c.scale > 0) {
            EXPECT_EQ(scale, c.scale);
        }
        EXPECT_GE(11.0 * scale / 100, 8.0) << scale << " %";
    }
}

// A name prints whole in a program without Calibri: the model sheet's rows
// are as high as the lines its texts take in the substitute font (DejaVu
// Sans at 11 points, its advances in 2048ths of an em: digits 1303, "W"
// 2025), where a column n characters wide holds n digits (1303 n) on a
// line, lines break at spaces and a word longer than a line where the line
// is full. The block of a remote controller (its description, then its
// group on a row of its own) and of an outdoor unit (its system on its
// first row) fill the system column at 16 + 2 characters (23,454 a line)
// and the value column at 24 + 2 (33,878): 128 characters, 936 pixels, one
// page across on Letter and A4 at 73 % or more, and the rows 15 points a
// line. The names of the issue take 40 letters without a space: the group's
// (55,694) three lines of 26 characters would hold, two as the letters
// fill them (the first 23 letters 32,759, with the 24th 34,110); the
// system's (55,201), 16 + 17 + 7 letters (the first 16 22,539, with the
// 17th 23,790; the next 17 23,475 with its 18th): three lines. Digits fill
// a line exactly (26 in the value column, 18 in the system column) and one
// more begins a second; 40 letters "W" take 16 a line in the value column
// (three lines), 11 in the system column (four).
TEST(ProposalWorkbook, ALongNamePrintsWholeOnTheModelSheet)
{
    const struct {
        const char* group;
        const char* system;
        double groupRow, systemRow; // points
    } names[] = {
        {"GROUPNAMEWITHFORTYCHARACTERSNOSPACES1234", "SYSTEMNAMEWITHFORTYCHARACTERSNOSPACE1234", 30, 45},
        {"01234567890123456789012345", "012345678901234567", 15, 15},
        {"012345678901234567890123456", "0123456789012345678", 30, 30},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 45, 60},
    };
    for (const char* area : {"USA (UL)", "Europe"}) {
        const RegionSetting region(area);
        for (const auto& n : names) {
            SCOPED_TRACE(testing::Message() << area << " " << n.group);
            QTemporaryDir dir;
            const Workbook w(ProposalBookOf(
                dir, CommonBlock('2') + "<model>\r\n<central>\tCentralized Control\r\n" +
                         ModelLine({{1, "RC"}, {2, "KIR-30MA"}, {4, "KA remote controller"}, {10, n.group},
                                    {54, "1"}}) +
                         ModelLine({{1, "OC"}, {2, "TAVK-P72THMU-A"}, {3, n.system},
                                    {4, "R410A K Series Outdoor Unit"}, {6, "051"}, {54, "1"}}) +
                         "</central>\r\n</model>\r\n"));
            ASSERT_TRUE(w.IsValid());
            const QString model = QStringLiteral("model");
            ASSERT_EQ(w.ColumnNames(model), (QStringList{"Control system", "Kind", "Model", "System", "Address",
                                                         "Quantity", "Item", "Value"}));
            const int sheet = int(w.SheetNames().indexOf(model)) + 1;
            EXPECT_EQ(w.BlockItems(model), (QStringList{"Description", "Group", "Modules"}));
            EXPECT_NEAR(w.Width(sheet, 4), 18 + 5 / 7.0, 0.01);
            EXPECT_NEAR(w.Width(sheet, 8), 26 + 5 / 7.0, 0.01);
            EXPECT_EQ(w.At(sheet, QStringLiteral("H3")).value, QString::fromLatin1(n.group));
            EXPECT_EQ(w.At(sheet, QStringLiteral("D4")).value, QString::fromLatin1(n.system));
            // The description rows hold a line each ("KA remote controller"
            // 21,274 of 33,878; "Centralized Control" 19,760 and "Remote
            // controller" 18,460 of 23,454).
            EXPECT_EQ(w.Height(sheet, 2), 15);
            EXPECT_EQ(w.Height(sheet, 3), n.groupRow);
            EXPECT_EQ(w.Height(sheet, 4), n.systemRow);
            const QString xml = w.SheetXml(sheet);
            EXPECT_EQ(Attribute(xml, QStringLiteral("pageSetup"), QStringLiteral("fitToWidth"), 1), 1);
            EXPECT_GE(ProgramScale(w, sheet), 73);
        }
    }
}

// A row is never given more than the 409 points a spreadsheet program
// takes: a text of 27 lines (26 digits each in the value column) gets 405
// points, one of 28 lines the most, 409.
TEST(ProposalWorkbook, ARowIsNoHigherThanAProgramTakes)
{
    for (const auto& [digits, points] : {std::pair{26 * 27, 405.0}, std::pair{26 * 27 + 1, 409.0}}) {
        SCOPED_TRACE(digits);
        QByteArray remark = "0";
        while (remark.size() < digits)
            remark += QByteArray::number(remark.size() % 10);
        QTemporaryDir dir;
        const Workbook w(ProposalBookOf(
            dir, CommonBlock('2') + "<model>\r\n<central>\tCC-1\r\n" +
                     ModelLine({{1, "RC"}, {2, "KIR-30MA"}, {10, remark.constData()}, {54, "1"}}) +
                     "</central>\r\n</model>\r\n"));
        const int sheet = int(w.SheetNames().indexOf(QStringLiteral("model"))) + 1;
        ASSERT_GT(sheet, 0);
        EXPECT_NEAR(w.Width(sheet, int(w.ColumnNames(QStringLiteral("model")).indexOf(QStringLiteral("Value"))) + 1),
                    26 + 5 / 7.0, 0.01);
        EXPECT_EQ(w.Height(sheet, 2), points);
    }
}

// Every sheet names the paper of the user's region in its page setup, as
// the file format writes it: paperSize 9 (A4) outside the USA and Canada
// and with no region set, 1 (Letter) in them; then the fitting (to the
// width, any number of pages down) and the orientation. The sheets here
// are narrow: upright.
TEST(ProposalWorkbook, EverySheetPrintsOnThePaperOfTheRegion)
{
    QTemporaryDir dir;
    const QString proposal = dir.filePath(QStringLiteral("temp.csv"));
    Write(proposal, "<common>\r\nC-1\r\n</common>\r\n<summarylist>\r\n<electrical>\r\n<power>\r\n"
                    "Cable 3C\tIndoor units\tIndoor unit power\r\n</power>\r\n</electrical>\r\n</summarylist>\r\n");
    const QString schedule = dir.filePath(QStringLiteral("temp3.csv"));
    Write(schedule, "Plant\r\n2026/12/14\r\nR1\tOffice\tK-I1\r\n");
    const struct {
        const char* area;
        const char* paper;
    } cases[] = {{"Europe", "9"},       {"Brazil", "9"},   {"Oceania", "9"},           {nullptr, "9"},
                 {"USA (UL)", "1"},     {"USA (non UL)", "1"}, {"USA (UL & non UL)", "1"}, {"Canada", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area ? c.area : "no region");
        const RegionSetting region(c.area);
        const QString expected =
            QStringLiteral("<pageSetup paperSize=\"%1\" fitToHeight=\"0\" orientation=\"portrait\"/>").arg(QLatin1String(c.paper));
        for (const auto& [data, kind, sheets] : {std::tuple{proposal, DataWorkbookKind::Proposal, 2},
                                                 std::tuple{schedule, DataWorkbookKind::Schedule, 2}}) {
            const QString book = dir.filePath(QStringLiteral("book.xlsx"));
            ASSERT_TRUE(WriteDataWorkbook(data, book, kind));
            const Workbook w(book);
            ASSERT_EQ(w.SheetNames().size(), sheets);
            for (int sheet = 1; sheet <= sheets; ++sheet) {
                static const QRegularExpression setup(QStringLiteral("<pageSetup[^>]*>"));
                EXPECT_EQ(setup.match(w.SheetXml(sheet)).captured(0), expected) << sheet;
            }
        }
    }
}

// A data file with no mark after any text has no notes sheet; one mark has
// its note alone.
TEST(ProposalWorkbook, OnlyTheMarksMetHaveNotes)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("temp.csv"));
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    struct Case {
        const char* power;
        QStringList marks;
    };
    for (const Case& c : {Case{"Cable 3C\tIndoor units\tIndoor unit power", {}},
                          Case{"Cable 3C *4\tIndoor units\tIndoor unit power", {"*4"}},
                          // A star without its blank before it is no mark.
                          Case{"Cable*4\tIndoor units\tIndoor unit power", {}}}) {
        SCOPED_TRACE(c.power);
        Write(data, QByteArray("<summarylist>\r\n<electrical>\r\n<power>\r\n") + c.power +
                        "\r\n</power>\r\n</electrical>\r\n</summarylist>\r\n");
        ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Proposal));
        const Workbook w(book);
        EXPECT_EQ(w.SheetNames().contains(QStringLiteral("notes")), !c.marks.isEmpty());
        if (!c.marks.isEmpty()) {
            EXPECT_EQ(w.ColumnCells(QStringLiteral("notes"), QStringLiteral("Mark or word"), 2), c.marks + QStringList{""});
        }
    }
}

// The circulating fluids by their codes, the first and last known and one
// past each end kept as written.
TEST(ProposalWorkbook, CirculatingFluidsInWords)
{
    QTemporaryDir dir;
    QByteArray lines;
    for (const char* code : {"-1", "0", "1", "3", "4"})
        lines += ModelLine({{1, "OC"}, {2, "W-O1"}, {32, "30.0"}, {121, code}, {122, "0"}});
    const Workbook w(ProposalBookOf(dir, "<model>\r\n<central>\tCC-1\r\n" + lines + "</central>\r\n</model>\r\n"));
    EXPECT_EQ(w.BlockCells(QStringLiteral("model"), QStringLiteral("Circulating fluid"), 5),
              (QStringList{"-1", "Standard", "Ethylene glycol", "Methanol", "4"}));
}

// The rows' groups and models count only when there is one for each row of
// the control configuration: one fewer, and the rows' own fields say which
// group a row begins.
TEST(ProposalWorkbook, TheUnitRowsGivenCountOnlyWhenTheyAreOneARow)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("temp.csv"));
    Write(data, "<csconf>\r\n<header>\t1\r\nA-SC5\t000\t-\r\n</header>\r\n"
                "<indoor>\r\nR1\tA-RC1\t\t\t\t\r\n\t\t\t\t\tv\r\n\t\t\t\t\tv\r\n</indoor>\r\n</csconf>\r\n");
    const QString book = dir.filePath(QStringLiteral("PipingFormat.xlsx"));
    const WorkbookUnitRows all{{"1", "K-I1"}, {"4", "K-I2"}, {"4", "K-I3"}};
    const WorkbookUnitRows fewer{{"1", "K-I1"}, {"4", "K-I2"}};
    struct Case {
        const WorkbookUnitRows* rows;
        QStringList groups, units, models;
    };
    for (const Case& c : {Case{&all, {"1", "4", "4"}, {"1", "1", "2"}, {"K-I1", "K-I2", "K-I3"}},
                          Case{&fewer, {"1", "1", "1"}, {"1", "2", "3"}, {"", "", ""}},
                          Case{nullptr, {"1", "1", "1"}, {"1", "2", "3"}, {"", "", ""}}}) {
        SCOPED_TRACE(c.rows ? c.rows->size() : 0);
        ASSERT_TRUE(WriteDataWorkbook(data, book, DataWorkbookKind::Proposal, nullptr, c.rows));
        const Workbook w(book);
        EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Group"), 3), c.groups);
        EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Unit number"), 3), c.units);
        const QStringList models = w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Model"), 3);
        EXPECT_EQ((models.isEmpty() ? QStringList{"", "", ""} : models), c.models);
    }
}
