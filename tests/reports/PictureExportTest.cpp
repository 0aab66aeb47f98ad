// The diagram as a picture file, on the clipboard and on a PDF page.
#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <optional>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "framework/SettingsStore.h"
#include "reports/PdfPage.h"
#include "reports/ReportTestSupport.h"
#include "reports/SystemExport.h"
#include "reports/SystemPdfExport.h"
#include "support/FullDisk.h"
#include "support/WriteFailureCases.h"
#include "services/GraphicsContext.h"

using namespace reportfix;

namespace {

class PictureExport : public ReportExport {
protected:
    void SetUp() override
    {
        ReportExport::SetUp();
        SetSetting("imagelastpath", QStringLiteral("/nowhere/img"));
        for (auto set : {&CQuorPipingApp::SetPdfContNo, &CQuorPipingApp::SetPdfCustomer, &CQuorPipingApp::SetPdfPrepared,
                         &CQuorPipingApp::SetPdfLogoMark, &CQuorPipingApp::SetCapacityCorrect})
            (m_app.get()->*set)(0);
    }
    void TearDown() override
    {
        m_app->SetCapacityCorrect(0);
        ReportExport::TearDown();
    }
    // Fourteen units on a chain of joints: a system too wide for one page
    // to print its texts readably.
    CSystem* FourteenUnitSystem()
    {
        CSystem* s = NewSystem("K", "TAVK-P400YHM-A");
        CDevice* at = s->GetRoot();
        int port = 0;
        for (int u = 0; u < 13; ++u) {
            CDevice* joint = Put(at, port, "BQJ-Y102S-G2");
            Put(joint, 0, "ROLA-P20DGQ-N");
            at = joint;
            port = 1;
        }
        Put(at, port, "ROLA-P20DGQ-N");
        s->Relayout();
        s->Recalculate(nullptr, 0);
        return s;
    }
    static void SaveShot(const QImage& image, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
};

} // namespace

TEST_F(PictureExport, TheExtensionChoosesTheFormatInAnyCase)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    const struct {
        const char* name;
        const char* format; // null: refused
    } cases[] = {{"a.bmp", "bmp"}, {"b.BMP", "bmp"}, {"c.jpg", "jpeg"}, {"d.JPG", "jpeg"}, {"e.Jpeg", "jpeg"},
                 {"f.png", nullptr}, {"g.gif", nullptr}, {"noext", nullptr}};
    for (const auto& c : cases) {
        m_ui.messages.clear();
        m_answer = m_dir.filePath(QString::fromLatin1(c.name));
        CSystemExport::ExportImage(*s);
        QImageReader reader(m_answer);
        if (c.format) {
            EXPECT_TRUE(m_ui.messages.empty()) << c.name;
            EXPECT_EQ(reader.format().toStdString(), c.format) << c.name;
            EXPECT_EQ(Setting("imagelastpath"), m_dir.path());
        } else {
            ASSERT_EQ(m_ui.messages.size(), 1u) << c.name;
            EXPECT_EQ(m_ui.messages[0].text.toStdString(), "The specified format is not supported.");
            EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbIconError));
            EXPECT_FALSE(QFile::exists(m_answer)) << c.name;
        }
    }
    EXPECT_EQ(m_requests.back().filters,
              (QStringList{"Bitmap Files (*.bmp)|*.bmp", "JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg"}));
    EXPECT_EQ(m_requests.back().defaultExtension, QStringLiteral("bmp"));
    // A bitmap of 24 bits per pixel.
    QFile bmp(m_dir.filePath(QStringLiteral("a.bmp")));
    ASSERT_TRUE(bmp.open(QIODevice::ReadOnly));
    const QByteArray header = bmp.read(30);
    EXPECT_EQ(header.left(2), QByteArray("BM"));
    EXPECT_EQ(quint8(header[28]), 24);
    SaveShot(QImage(m_dir.filePath(QStringLiteral("a.bmp"))), QStringLiteral("reports_export_image"));
}

// A picture that cannot be written says so, then names the path and why;
// the old file stays and the folder is not kept.
TEST_F(PictureExport, AFailedWriteNamesThePathAndTheCause)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    const QString missing = m_dir.filePath(QStringLiteral("no/such/folder/a.bmp"));
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString full = m_dir.filePath(QStringLiteral("full.bmp"));
    {
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("previous"), 8);
    }
    const struct {
        QString path;
        const char* cause;
        bool fullDisk;
    } cases[] = {
        {missing, "The folder does not exist. Choose an existing folder, or create it first.", false},
        {fifo, "This is not a regular file (it is a pipe, a device or a socket). Choose a regular file.", false},
        {full, "The disk is full.", true},
    };
    for (const auto& c : cases) {
        m_ui.messages.clear();
        m_answer = c.path;
        {
            std::optional<tess_support::ScopedFullDisk> disk;
            if (c.fullDisk)
                disk.emplace(0);
            CSystemExport::ExportImage(*s);
        }
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.cause;
        EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Failed to create Image file.\n") + c.path + QStringLiteral(": ") +
                                             QLatin1String(c.cause));
        EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbIconError));
        EXPECT_EQ(Setting("imagelastpath"), QStringLiteral("/nowhere/img"));
    }
    QFile kept(full);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("previous"));
}

TEST_F(PictureExport, ThePictureCoversTheViewAndTheDiagram)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    const CRect extent = s->GetExtent();
    ASSERT_LT(extent.right, 2000);
    m_view.client = CRect(0, 0, 2000, 1500);
    QImage image = CSystemExport::Render(*s);
    EXPECT_EQ(image.size(), QSize(2000, 1500));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    m_view.client = CRect(0, 0, 10, 10);
    image = CSystemExport::Render(*s);
    EXPECT_EQ(image.width(), extent.right);
    EXPECT_EQ(image.height(), extent.bottom);
    // Too large to allocate: refused with its message.
    s->SetExtent(CRect(0, 0, 100000, 100000));
    m_answer = m_dir.filePath(QStringLiteral("huge.bmp"));
    m_ui.messages.clear();
    CSystemExport::ExportImage(*s);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text.toStdString(), "Failed to create Image file.");
    EXPECT_EQ(Setting("imagelastpath"), QStringLiteral("/nowhere/img"));
}

TEST_F(PictureExport, CapacityCorrectionLeavesTheDesignConditionBoxOut)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    s->SetShowDescriptionBox(0);
    const QImage withBox = CSystemExport::Render(*s);
    m_app->SetCapacityCorrect(1);
    const QImage without = CSystemExport::Render(*s);
    ASSERT_EQ(withBox.size(), without.size());
    EXPECT_NE(withBox, without);
    // The box sits at the bottom left of the picture.
    const QImage corner = withBox.copy(0, withBox.height() - 60, 150, 60);
    EXPECT_NE(corner, without.copy(0, without.height() - 60, 150, 60));
}

TEST_F(PictureExport, TheClipboardHoldsThePicture)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    // An incomplete system only warns.
    CSystem* open = NewSystem("K", "TAVK-P200YHM-A");
    CSystemExport::CopyToClipboard(*open);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    // A lone outdoor unit within the 400 x 300 view: the view's size.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(400, 300));
    // A view larger than the diagram: its size, on white where nothing is drawn.
    ASSERT_LT(s->GetExtent().right, 1000);
    m_view.client = CRect(0, 0, 2000, 1500);
    CSystemExport::CopyToClipboard(*s);
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(2000, 1500));
    EXPECT_EQ(copied.pixelColor(1999, 750), QColor(Qt::white));
}

TEST_F(PictureExport, APageWithTheDiagramAloneSitsAtTheTopLeft)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    CPdfPage page;
    ASSERT_TRUE(CSystemPdfExport::Compose(*s, page));
    ASSERT_EQ(page.Items().size(), 1u);
    const CPdfPage::Item& d = page.Items()[0];
    // Drawn into the page, not placed as a bitmap.
    EXPECT_EQ(d.kind, CPdfPage::Item::kDrawing);
    EXPECT_EQ(d.x, 1134);
    EXPECT_EQ(d.y, 1134);
    EXPECT_EQ(page.IsLandscape(), d.size.width() > d.size.height());
    EXPECT_EQ(d.widthScale, d.heightScale);
}

// The system PDF is printed on the paper of the user's region: A4 (11906 x
// 16838 twips, 595.28 x 841.89 points) outside the USA and Canada and with
// no region, Letter (8.5 x 11 inches: 12240 x 15840 twips, 612 x 792
// points) in them; turned across for a wide diagram.
TEST_F(PictureExport, TheSystemPdfIsOnThePaperOfTheRegion)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    const struct {
        const char* area;
        bool letter;
    } cases[] = {{"Europe", false}, {"Brazil", false}, {nullptr, false}, {"USA (UL)", true}, {"Canada", true}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area ? c.area : "no region");
        if (c.area)
            CSettingsStore::Instance().WriteString(key, QStringLiteral("Area"), QString::fromLatin1(c.area));
        else
            CSettingsStore::Instance().Remove(key, QStringLiteral("Area"));
        CPdfPage page;
        ASSERT_TRUE(CSystemPdfExport::Compose(*s, page));
        const int narrow = c.letter ? 12240 : 11906, tall = c.letter ? 15840 : 16838;
        EXPECT_EQ(page.PageWidth(), page.IsLandscape() ? tall : narrow);
        EXPECT_EQ(page.PageHeight(), page.IsLandscape() ? narrow : tall);
        // The diagram and its frame keep inside the page's margins.
        for (const CPdfPage::Item& item : page.Items()) {
            if (item.kind != CPdfPage::Item::kLine) {
                EXPECT_LE(CPdfPage::PictureRect(item).right(), page.PageWidth() - 1134);
            }
        }
        const QString path = dir.filePath(QStringLiteral("system.pdf"));
        ASSERT_TRUE(page.WritePdf(path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const auto m = box.match(QString::fromLatin1(pdf));
        ASSERT_TRUE(m.hasMatch());
        const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
        const double pointsNarrow = c.letter ? 612 : 595.28, pointsTall = c.letter ? 792 : 841.89;
        EXPECT_NEAR(w, page.IsLandscape() ? pointsTall : pointsNarrow, 0.5);
        EXPECT_NEAR(h, page.IsLandscape() ? pointsNarrow : pointsTall, 0.5);
    }
    CSettingsStore::Instance().Remove(key, QStringLiteral("Area"));
}

// The page shows the diagram's own extent: the drawn picture of the
// proposal, the same whatever the size of the window showing the system,
// never the window's empty part with the boxes in its far corners.
TEST_F(PictureExport, ThePdfPageIsTheSameWhateverTheWindowsSize)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    const QImage drawn = CSystemExport::RenderDrawn(*s);
    ASSERT_FALSE(drawn.isNull());
    std::vector<QImage> shown;
    for (const QSize view : {QSize(2000, 1500), QSize(1024, 720), QSize(10, 10)}) {
        SCOPED_TRACE(view.width());
        m_view.client = CRect(0, 0, view.width(), view.height());
        CPdfPage page;
        ASSERT_TRUE(CSystemPdfExport::Compose(*s, page));
        const CPdfPage::Item& d = page.Items().back();
        EXPECT_EQ(d.size, drawn.size());
        EXPECT_EQ(page.IsLandscape(), drawn.width() > drawn.height());
        const int free = page.PageWidth() - 2 * 1134, freeDown = page.PageHeight() - 2 * 1134;
        EXPECT_EQ(d.widthScale, QString::asprintf("%d%%", CPdfPage::FillingScale(drawn.size(), free, freeDown)));
        shown.push_back(page.Render(400));
    }
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_EQ(shown[0], shown[2]);
    // Drawn with the painter, the page's diagram is the drawn picture: the
    // same pixels where both are drawn at its own size.
    m_view.client = CRect(0, 0, 2000, 1500);
    QImage painted(drawn.size(), QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        QPainter p(&painted);
        CSystemExport::DrawDrawn(*s, p, CSystemExport::MeasureDrawn(*s));
    }
    EXPECT_EQ(painted, drawn.convertToFormat(QImage::Format_RGB32));
}

// With no printer to give the page, the page lies as the diagram does and
// the diagram fills the free area's width or height.
TEST(PdfPageScale, APictureFillsTheFreeAreasWidthOrHeight)
{
    const struct {
        QSize pixels;
        int width, height; // the free area, in twips
        int scale;
    } cases[] = {
        // Landscape: free 14570 x 9638 twips. 1285 x 300 pixels are
        // 19275 x 4500 twips: 14570 / 19275 = 75 %.
        {{1285, 300}, 14570, 9638, 75},
        // 1439 x 818: 14570 / 21585 = 67 % (the height would allow
        // 9638 / 12270, 78 %).
        {{1439, 818}, 14570, 9638, 67},
        // A small one is enlarged: 600 x 400 pixels are 9000 x 6000 twips,
        // 9638 / 6000 = 160 % (the width would allow 161 %).
        {{600, 400}, 14570, 9638, 160},
        // Portrait: free 9638 x 14570. 1000 x 2000 pixels are 15000 x
        // 30000 twips: 14570 / 30000 = 48 % (the width would allow 64 %).
        {{1000, 2000}, 9638, 14570, 48},
        // At the limit: 9000 twips across exactly 100 %, one twip less 99 %.
        {{600, 100}, 9000, 9638, 100},
        {{600, 100}, 8999, 9638, 99},
        // Too large for 1 %: still 1 %.
        {{100000, 100}, 9000, 9638, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(CPdfPage::FillingScale(c.pixels, c.width, c.height), c.scale);
    }
    EXPECT_TRUE(CPdfPage::SuitsLandscape(QSize(301, 300)));
    EXPECT_FALSE(CPdfPage::SuitsLandscape(QSize(300, 300)));
}

TEST_F(PictureExport, TheDateRowAloneMakesAOneRowHeaderBox)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    m_doc->GetProjectProperty()->m_date = QStringLiteral("20260314");
    m_app->SetPdfPrepared(1);
    const QImage box = CSystemPdfExport::HeaderBox(*s);
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box.width(), 200);
    const int rowHeight = box.height() - 5;
    EXPECT_GT(rowHeight, 5);
    // The line under the row, across the box.
    for (int x : {0, 100, 199})
        EXPECT_EQ(QColor(box.pixel(x, rowHeight)), QColor(Qt::black)) << x;
    CPdfPage page;
    ASSERT_TRUE(CSystemPdfExport::Compose(*s, page));
    ASSERT_EQ(page.Items().size(), 4u);
    const auto& items = page.Items();
    const int pageWidth = page.PageWidth(), pageHeight = page.PageHeight();
    EXPECT_EQ(items[0].x, pageWidth - 1134 - 3000);
    EXPECT_EQ(items[0].y, 1134);
    const int y = 1134 + box.height() * 15;
    EXPECT_EQ(items[1].kind, CPdfPage::Item::kLine);
    EXPECT_EQ((std::vector<int>{items[1].x, items[1].y, items[1].x2, items[1].y2}),
              (std::vector<int>{1134, y + 400, pageWidth - 1134, y + 400}));
    EXPECT_EQ(items[2].y, y + 800);
    EXPECT_EQ((std::vector<int>{items[3].x, items[3].y, items[3].x2, items[3].y2}),
              (std::vector<int>{1134, pageHeight - 1134, pageWidth - 1134, pageHeight - 1134}));
    SaveShot(box, QStringLiteral("reports_pdf_header_box"));
}

TEST_F(PictureExport, ALongCustomerNameBreaksIntoLinesThatEnd)
{
    SYSTEST_NEEDS_LAYOUT();
    QFont font;
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const QString name = QStringLiteral("Northwestern Regional Hospital Extension Wing");
    const QStringList lines = CSystemPdfExport::BreakIntoLines(name, 130, metrics);
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), name);
    for (const QString& l : lines)
        EXPECT_LE(metrics.horizontalAdvance(l), 130) << l.toStdString();
    // A column narrower than any character still gives one per line.
    EXPECT_EQ(CSystemPdfExport::BreakIntoLines(QStringLiteral("abc"), 1, metrics), (QStringList{"a", "b", "c"}));
    // A character outside the basic plane is never split.
    const QString wide = QStringLiteral("\U0001F600\U0001F600");
    EXPECT_EQ(CSystemPdfExport::BreakIntoLines(wide, 1, metrics).size(), 2);
}

TEST_F(PictureExport, ExportPdfWritesOnePageAndLeavesTheClipboard)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    m_app->SetPdfContNo(1);
    m_app->SetPdfCustomer(1);
    m_app->SetPdfPrepared(1);
    m_doc->GetProjectProperty()->m_contractNo = QStringLiteral("C-1024");
    m_doc->GetProjectProperty()->m_customerName1 = QStringLiteral("Northwestern Regional Hospital Extension Wing");
    m_doc->GetProjectProperty()->m_date = QStringLiteral("20260314");
    QGuiApplication::clipboard()->setText(QStringLiteral("keep"));

    m_answer = m_dir.filePath(QStringLiteral("page.txt"));
    CSystemExport::ExportPdf(*s);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text.toStdString(), "The specified format is not supported.");
    EXPECT_EQ(m_requests.back().filters, QStringList{"PDF Files (*.pdf)|*.pdf"});

    m_ui.messages.clear();
    m_answer = m_dir.filePath(QStringLiteral("page.PDF"));
    CSystemExport::ExportPdf(*s);
    EXPECT_TRUE(m_ui.messages.empty());
    QFile pdf(m_answer);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
    // The diagram's texts are texts of the page (the header box is the
    // page's only picture of text).
    EXPECT_TRUE(bytes.contains("/Type /Font")) << "no text on the page";
    EXPECT_EQ(Setting("imagelastpath"), m_dir.path());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("keep"));

    CPdfPage page;
    ASSERT_TRUE(CSystemPdfExport::Compose(*s, page));
    SaveShot(page.Render(794), QStringLiteral("reports_pdf_page"));
}

// A drawing placed in a page starts with the pen a fresh picture has, one
// unit wide, whatever pen the page drew its own rules with.
TEST(PdfPageDrawing, ADrawingStartsWithAFreshPen)
{
    CPdfPage page;
    page.DrawLine(0, 100, 100, 100);
    // A line across a 100 x 100 drawing at full size, with the pen as given.
    page.PlaceDrawing(
        QSize(100, 100), [](QPainter& p) { p.drawLine(0, 50, 100, 50); }, 1134, 1134, QStringLiteral("100%"),
        QStringLiteral("100%"));
    // One drawing unit is 15 twips: 1.5 pixels at a tenth of a pixel a twip.
    const QImage image = page.Render(1191);
    const int x = int((1134 + 50 * 15) / 10.0);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GE(inked, 1);
    EXPECT_LE(inked, 3);
}

TEST(PdfPageDrawing, EachScaleSizesItsOwnSide)
{
    // 15 twips a pixel: 200 x 100 pixels are 3000 x 1500 twips before scaling.
    const struct {
        const char* width;
        const char* height;
        QRect covered;
    } cases[] = {
        {"50%", "30%", QRect(114, 116, 1500, 450)},
        {"30%", "50%", QRect(114, 116, 900, 750)},
        {"100%", "25%", QRect(114, 116, 3000, 375)},
    };
    for (const auto& c : cases) {
        CPdfPage page;
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        page.PlacePicture(picture, 114, 116, QString::fromLatin1(c.width), QString::fromLatin1(c.height));
        page.PlaceDrawing(QSize(200, 100), [](QPainter&) {}, 114, 116, QString::fromLatin1(c.width),
                          QString::fromLatin1(c.height));
        for (const CPdfPage::Item& item : page.Items())
            EXPECT_EQ(CPdfPage::PictureRect(item), c.covered) << c.width << " " << c.height;
    }
}

// The least percent at which a text prints at 6 points: a pixel of the
// drawing is three quarters of a point at 100 %, so 800 / pixels, rounded up.
TEST(SystemPdfPlan, TheReadableScaleIsTheLeastThatPrintsSixPoints)
{
    const struct {
        int pixels;
        int percent;
    } cases[] = {{16, 50}, {17, 48}, {13, 62}, {12, 67}, {8, 100}, {1, 800}, {0, 800}};
    for (const auto& c : cases)
        EXPECT_EQ(CSystemPdfExport::ReadableScale(c.pixels), c.percent) << c.pixels;
}

// A diagram whose texts print at 6 points or more on one page takes that
// page; one pixel more, and it is cut into parts that do. 16-pixel texts
// print at 6 points at 50 %. A4 across holds 16838 - 2 x 1134 = 14570 twips
// (971.33 pixels of 15 twips) and 9638 down; 50 % holds 1942.67 pixels
// across: 1942 fit (1457000 / 29130 = 50.02 %), 1943 do not (49.99 %). The
// same down a portrait page, less a band of 1500 twips: 13070 twips hold
// 1742.67 pixels. Letter across holds 15840 - 2268 = 13572 twips, 1809.6
// pixels at 50 %.
TEST(SystemPdfPlan, ADiagramThatPrintsReadablyTakesOnePage)
{
    const struct {
        QSize picture;
        PaperSize paper;
        int band;
        int pages;
        bool landscape;
    } cases[] = {
        {{1942, 300}, PaperSize::A4, 0, 1, true},
        {{1943, 300}, PaperSize::A4, 0, 2, true},
        {{300, 1942}, PaperSize::A4, 0, 1, false},
        {{300, 1943}, PaperSize::A4, 0, 2, false},
        {{300, 1742}, PaperSize::A4, 1500, 1, false},
        {{300, 1743}, PaperSize::A4, 1500, 2, false},
        {{1809, 300}, PaperSize::Letter, 0, 1, true},
        {{1810, 300}, PaperSize::Letter, 0, 2, true},
        {{1810, 300}, PaperSize::A4, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << " x " << c.picture.height() << " band " << c.band
                                        << (c.paper == PaperSize::Letter ? " Letter" : " A4"));
        const CSystemPdfExport::Plan plan = CSystemPdfExport::PlanPages(c.picture, {}, 16, c.paper, c.band);
        EXPECT_EQ(plan.Count(), c.pages);
        EXPECT_EQ(plan.landscape, c.landscape);
        EXPECT_GE(plan.scale, 50);
        if (c.pages == 1) {
            EXPECT_EQ(plan.Part(0), QRect(QPoint(0, 0), c.picture));
        }
    }
}

// 1943 x 300 cut in two across: parts m wide with neighbours sharing 24
// pixels cover it when 2m - 24 >= 1943, m = 984 (the second from 960,
// 983 wide to the edge), printed at 1457000 / (984 x 15) = 98 % across A4
// (portrait would give 963800 / 14760 = 65 %). A text at [950, 1000) would
// be whole on neither: the second part begins at the text, 950 + m >= 1943,
// m = 993, 97 %.
TEST(SystemPdfPlan, ACutLeavesEveryTextWholeOnAPart)
{
    const CSystemPdfExport::Plan even = CSystemPdfExport::PlanPages(QSize(1943, 300), {}, 16, PaperSize::A4, 0);
    ASSERT_EQ(even.Count(), 2);
    EXPECT_TRUE(even.landscape);
    EXPECT_EQ(even.scale, 98);
    EXPECT_EQ(even.Part(0), QRect(0, 0, 984, 300));
    EXPECT_EQ(even.Part(1), QRect(960, 0, 983, 300));
    const QRect text(950, 100, 50, 14);
    const CSystemPdfExport::Plan cut = CSystemPdfExport::PlanPages(QSize(1943, 300), {text}, 16, PaperSize::A4, 0);
    ASSERT_EQ(cut.Count(), 2);
    EXPECT_TRUE(cut.landscape);
    EXPECT_EQ(cut.scale, 97);
    EXPECT_EQ(cut.Part(0), QRect(0, 0, 993, 300));
    EXPECT_EQ(cut.Part(1), QRect(950, 0, 993, 300));
    EXPECT_TRUE(cut.Part(1).contains(text));
}

// A table (the arrangement) is cut between its rows, no pixels shared, its
// heading printed again above every part. 600 x 2200 pixels: a heading of
// 100, then seven groups of 300 rows. At 16-pixel text (50 %) it takes 46 %
// whole upright (14570 x 100 / 33000), too small. Upright a part holds
// 14570 x 100 / 750 - 100 = 1842 rows below the heading: two parts, each as
// short as keeps two with its cut between groups, 1200 (the cut after the
// fourth group; at 1199 the first cut moves back to 900 and the rest takes
// two more), the first ending on the rule the second begins with (1201
// rows), printed at 14570 x 100 / (1301 x 15) = 74 %. Across, a part holds
// 9638 x 100 / 750 - 100 = 1185 rows: three parts.
TEST(SystemPdfPlan, ATableIsCutBetweenItsRowsUnderItsHeading)
{
    std::vector<QRect> groups;
    for (int g = 0; g < 7; ++g)
        groups.emplace_back(0, 100 + 300 * g, 600, 300);
    const CSystemPdfExport::Plan plan =
        CSystemPdfExport::PlanPages(QSize(600, 2200), groups, 16, PaperSize::A4, 0, 100, 0);
    ASSERT_EQ(plan.Count(), 2);
    EXPECT_FALSE(plan.landscape);
    EXPECT_EQ(plan.scale, 74);
    EXPECT_EQ(plan.Part(0), QRect(0, 100, 600, 1201));
    EXPECT_EQ(plan.Part(1), QRect(0, 1300, 600, 900));
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(plan.HeadingOver(k), QRect(0, 0, 600, 100)) << k;
    // Heading and part together fill the page's free height at that scale.
    EXPECT_LE((100 + 1201) * 15 * plan.scale / 100, 14570);
    EXPECT_GT((100 + 1201) * 15 * (plan.scale + 1) / 100, 14570);
    // A diagram has no heading: nothing above its parts.
    const CSystemPdfExport::Plan diagram = CSystemPdfExport::PlanPages(QSize(1943, 300), {}, 16, PaperSize::A4, 0);
    ASSERT_EQ(diagram.Count(), 2);
    EXPECT_TRUE(diagram.HeadingOver(1).isEmpty());
}

// A table wider than a page is cut between its columns, and each part has
// the heading of its own columns above it. 3000 x 300 pixels: a heading of
// 100, fifteen columns of 200. At 16-pixel text (50 %) A4 across holds
// 1457000 / 750 = 1942 pixels: cut at the column from 1800, two parts;
// upright, 963800 / 750 = 1285, three. Two parts as short as keep two: the
// cut at 1600 (at 1599 it moves back to 1400 and a third part follows), the
// first ending on the rule the second begins with (1601 wide), printed at
// 1457000 / (1601 x 15) = 60 %.
TEST(SystemPdfPlan, ATableCutAcrossHeadsEachPartWithItsOwnColumns)
{
    std::vector<QRect> columns;
    for (int c = 0; c < 15; ++c)
        columns.emplace_back(200 * c, 0, 200, 300);
    const CSystemPdfExport::Plan plan =
        CSystemPdfExport::PlanPages(QSize(3000, 300), columns, 16, PaperSize::A4, 0, 100, 0);
    ASSERT_EQ(plan.Count(), 2);
    EXPECT_TRUE(plan.landscape);
    EXPECT_EQ(plan.scale, 60);
    const struct {
        QRect part, heading;
    } parts[] = {
        {QRect(0, 100, 1601, 200), QRect(0, 0, 1601, 100)},
        {QRect(1600, 100, 1400, 200), QRect(1600, 0, 1400, 100)},
    };
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(plan.Part(k), parts[k].part) << k;
        EXPECT_EQ(plan.HeadingOver(k), parts[k].heading) << k;
    }
}

// The system PDF of a fourteen-unit system: its texts print at 6 points or
// more, on pages of the region's paper all turned one way, each part of the
// diagram within the margins, the parts covering the whole diagram and
// every text whole on some page.
TEST_F(PictureExport, AWideSystemsPdfIsCutIntoPagesItsTextsReadOn)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = FourteenUnitSystem();
    std::vector<QRect> labels;
    const QImage drawn = CSystemExport::RenderDrawn(*s, &labels);
    ASSERT_FALSE(drawn.isNull());
    ASSERT_GT(labels.size(), 14u);
    const int textPixels = CGraphicsContext::DiagramFont(kFontNormal).pixelSize();
    const std::vector<CPdfPage> pages = CSystemPdfExport::ComposePages(*s);
    ASSERT_FALSE(pages.empty());
    EXPECT_GT(pages.size(), 1u);
    QRegion covered;
    std::vector<QRect> parts;
    for (size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(k);
        const CPdfPage& page = pages[k];
        EXPECT_EQ(page.IsLandscape(), pages[0].IsLandscape());
        EXPECT_EQ(page.PageWidth(), page.IsLandscape() ? 16838 : 11906);
        ASSERT_EQ(page.Items().size(), 1u);
        const CPdfPage::Item& d = page.Items()[0];
        ASSERT_EQ(d.kind, CPdfPage::Item::kDrawing);
        ASSERT_EQ(d.widthScale, d.heightScale);
        // A text of n pixels prints at n x 15 twips x scale, 20 twips a point.
        const double points = textPixels * 15.0 * d.widthScale.chopped(1).toInt() / 100 / 20;
        EXPECT_GE(points, 6.0);
        const QRect onPage = CPdfPage::PictureRect(d);
        EXPECT_GE(onPage.left(), 1134);
        EXPECT_GE(onPage.top(), 1134);
        EXPECT_LE(onPage.left() + onPage.width(), page.PageWidth() - 1134);
        EXPECT_LE(onPage.top() + onPage.height(), page.PageHeight() - 1134);
        parts.emplace_back(d.from, d.size);
        covered += parts.back();
        SaveShot(page.Render(842), QStringLiteral("reports_pdf_cut_page%1").arg(k + 1));
    }
    EXPECT_EQ(covered, QRegion(drawn.rect()));
    size_t whole = 0;
    for (const QRect& label : labels)
        whole += std::any_of(parts.begin(), parts.end(), [&](const QRect& p) { return p.contains(label); }) ? 1 : 0;
    EXPECT_EQ(whole, labels.size());
}

// A page that cannot be written names the path and the cause, and the file
// there stays as it was: a full disk, a read-only folder.
TEST_F(PictureExport, AFailedPdfNamesThePathAndTheCause)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    QTemporaryDir readOnly;
    for (const auto& c : tess_support::WriteFailureCases(m_dir.path(), readOnly.path())) {
        SCOPED_TRACE(c.cause);
        tess_support::WritePreviousFile(c.path);
        m_ui.messages.clear();
        m_answer = c.path;
        if (!tess_support::UnderWriteFailure(c, readOnly.path(), [&] { CSystemExport::ExportPdf(*s); }))
            GTEST_SKIP() << "no read-only mount here";
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text,
                  QStringLiteral("Failed to create PDF file.\n") + c.path + QStringLiteral(": ") + QLatin1String(c.cause));
        EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbIconError));
        EXPECT_EQ(Setting("imagelastpath"), QStringLiteral("/nowhere/img"));
        EXPECT_EQ(tess_support::FileContent(c.path), QByteArray("previous"));
    }
}
