// A paint draws the devices that meet the painted area and only those, and
// what it draws there is what a paint of the whole view draws.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <set>
#include <gtest/gtest.h>

#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/ScriptedUi.h"
#include "model/Device.h"
#include "model/IndoorAttribute.h"
#include "model/ParentDevice.h"
#include "support/GuiTestSupport.h"
#include "support/HangDevice.h"
#include "support/ShellFixture.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"
#include "views/ui/PipingViewWidget.h"

namespace {

constexpr int kJoint = 7;
constexpr int kIndoor = 12;

// A K system drawn as a chain of joints, each with a unit, in a view of
// 600 x 400 pixels: most of it lies outside the view.
class DiagramPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = ShellTestApp();
        m_app->StartMode = kStartNothingPending;
        m_app->MainWindowShown = 0;
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_doc->OnNewDocument();
        m_app->SetActiveProjectDoc(m_doc.get());
        CProject* p = m_doc->GetCurrentProject();
        m_system = p->AddSystemOfType(QStringLiteral("K"));
        p->SetCurrentSystem(p->GetAllSystemCount() - 1);
        m_system->GetRoot()->SetModel(QStringLiteral("TAVK-P400YHM-A"));
        CDevice* joint = HangDevice(m_system->GetRoot(), 0, kJoint, QStringLiteral("BQJ-Y102S-G2"));
        m_joints.push_back(joint);
        for (int i = 0; i < 28; ++i) {
            m_units.push_back(HangDevice(joint, 0, kIndoor, QStringLiteral("ROLA-P40DGQ-N")));
            joint = HangDevice(joint, 1, kJoint, QStringLiteral("BQJ-Y102S-G2"));
            m_joints.push_back(joint);
        }
        m_units.push_back(HangDevice(joint, 0, kIndoor, QStringLiteral("ROLA-P50DGQ-N")));
        m_units.push_back(HangDevice(joint, 1, kIndoor, QStringLiteral("ROLA-P40DGQ-N")));
        m_view = std::make_unique<CPipingViewWidget>(m_doc.get());
        m_view->resize(600, 400);
        m_view->show();
        QApplication::processEvents();
        m_system->Relayout();
        m_system->Recalculate(nullptr, 0);
        m_view->RefreshAfterEdit(0);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_view.reset();
        m_app->SetActiveProjectDoc(nullptr);
        m_doc.reset();
    }

    CQuorPipingApp* m_app = nullptr;
    CScriptedUi m_ui;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    CSystem* m_system = nullptr;
    std::vector<CDevice*> m_units;
    std::vector<CDevice*> m_joints;
    std::unique_ptr<CPipingViewWidget> m_view;
};

// The viewport put together from its grabs in 110 x 70 tiles, each painted
// alone as an exposed area.
QImage GrabInTiles(QWidget* port)
{
    QImage image(port->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter p(&image);
    for (int y = 0; y < image.height(); y += 70)
        for (int x = 0; x < image.width(); x += 110) {
            const QRect tile = QRect(x, y, 110, 70).intersected(port->rect());
            p.drawPixmap(tile.topLeft(), port->grab(tile));
        }
    return image;
}

// Notes where the devices' pictures are asked for, drawn or not.
class PictureContext : public CGraphicsContext {
public:
    using CGraphicsContext::CGraphicsContext;
    std::set<std::pair<int, int>> pictures;
    void DrawBitmap(CPoint topLeft, int bitmapId) override
    {
        pictures.insert({topLeft.x, topLeft.y});
        CGraphicsContext::DrawBitmap(topLeft, bitmapId);
    }
};

// The devices' pictures asked for by a paint of the diagram clipped to the area.
std::set<std::pair<int, int>> PaintArea(CSystem* system, QImage& image, const QRect& area)
{
    QPainter painter(&image);
    painter.setClipRect(area);
    PictureContext gc(&painter);
    gc.CreateFonts();
    system->GetRoot()->Draw(gc);
    return gc.pictures;
}

bool Meets(const CRect& box, const QRect& area)
{
    // The margin the drawing keeps for pens and the overhang of glyphs.
    return !box.IsRectEmpty() && box.ToQRect().adjusted(-4, -4, 4, 4).intersects(area);
}

TEST_F(DiagramPaintTest, APaintDrawsExactlyTheDevicesWhoseBoxesMeetItsArea)
{
    const CRect& extent = m_system->GetExtent();
    QImage image(extent.right + 50, extent.bottom + 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A change: every device draws once, whatever the area, and learns its box.
    CGraphicsContext::ForgetDrawnBoxes();
    const auto first = PaintArea(m_system, image, QRect(0, 0, 10, 10));
    for (CDevice* d : m_units)
        EXPECT_TRUE(first.count({d->m_rect.left, d->m_rect.top})) << d->m_rect.top;
    // Every unit's picture is asked for when it is drawn; a joint's self (its
    // picture and pipes) has its own box too.
    const std::vector<CDevice*>& devices = m_units;
    for (CDevice* d : m_joints)
        EXPECT_FALSE(CGraphicsContext::DrawnBox(d).IsRectEmpty());
    for (CDevice* d : devices) {
        const CRect box = CGraphicsContext::DrawnBox(d);
        ASSERT_FALSE(box.IsRectEmpty());
        // The box holds the device's picture and its labels.
        EXPECT_GE(box.right, d->m_rect.right);
        EXPECT_LE(box.left, d->m_rect.left);
        EXPECT_LE(box.top, d->m_rect.top);
        EXPECT_GE(box.bottom, d->m_rect.bottom);
    }

    const int midY = (m_units[10]->m_rect.top + m_units[11]->m_rect.bottom) / 2;
    const QRect areas[] = {
        QRect(0, 0, 10, 10),                                            // the top left corner
        QRect(m_units[5]->m_rect.left, m_units[5]->m_rect.top, 4, 4),   // one unit's picture
        QRect(m_units[12]->m_rect.right + 70, midY - 40, 30, 80),        // only labels of the units around
        QRect(0, midY - 150, extent.right + 50, 300),                    // a band across the diagram
        QRect(0, 0, extent.right + 50, extent.bottom + 50),              // all of it
    };
    for (const QRect& area : areas) {
        SCOPED_TRACE(testing::Message() << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
        const auto drawn = PaintArea(m_system, image, area);
        int count = 0;
        for (CDevice* d : devices) {
            const bool meets = Meets(CGraphicsContext::DrawnBox(d), area);
            EXPECT_EQ(drawn.count({d->m_rect.left, d->m_rect.top}) == 1, meets) << d->m_rect.left << "," << d->m_rect.top;
            count += meets ? 1 : 0;
        }
        if (area.height() < 100) {
            EXPECT_LT(count, int(devices.size()) / 4);
        }
    }

    // A device moved is drawn again wherever it was.
    CDevice* unit = m_units[20];
    unit->Offset(0, 1);
    EXPECT_TRUE(PaintArea(m_system, image, QRect(0, 0, 10, 10)).count({unit->m_rect.left, unit->m_rect.top}));
    unit->Offset(0, -1);
    // An edit's recalculation draws all again.
    m_system->Recalculate(nullptr, 0);
    EXPECT_EQ(PaintArea(m_system, image, QRect(0, 0, 10, 10)).size(), first.size());
}

// Tiles of the view, each painted alone as an exposed area, put together
// give the picture of a paint of the whole view, scrolled or not.
TEST_F(DiagramPaintTest, AnExposedAreaDrawsWhatAFullPaintDrawsThere)
{
    QWidget* port = m_view->viewport();
    const QSize size = port->size();
    // The chain runs down to the right.
    const int hMax = m_view->horizontalScrollBar()->maximum();
    const int vMax = m_view->verticalScrollBar()->maximum();
    ASSERT_GT(std::min(hMax, vMax), 1000);
    const int scrolls[][2] = {{0, 0}, {hMax / 3, vMax / 3}, {hMax / 2 + 37, vMax / 2 - 20}, {hMax, vMax}};
    for (const auto& s : scrolls) {
        SCOPED_TRACE(testing::Message() << "scrolled to " << s[0] << "," << s[1]);
        m_view->horizontalScrollBar()->setValue(s[0]);
        m_view->verticalScrollBar()->setValue(s[1]);
        QApplication::processEvents();
        // Boxes known from the paints before the scroll.
        const QImage tiles = GrabInTiles(port);
        // Every device drawn, as after an edit.
        CGraphicsContext::ForgetDrawnBoxes();
        const QImage full = port->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(full.size(), tiles.size());
        int differing = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                differing += full.pixel(x, y) != tiles.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
        QDir().mkpath(ScreenshotDir());
        const QString name = QStringLiteral("diagram_paint_%1_%2_").arg(s[0]).arg(s[1]);
        full.save(QDir(ScreenshotDir()).absoluteFilePath(name + QStringLiteral("full.png")));
        tiles.save(QDir(ScreenshotDir()).absoluteFilePath(name + QStringLiteral("tiles.png")));
    }
}

// After an edit that changes labels on and off the view, the view painted
// in exposed tiles shows what a drawing of every device without a clip
// shows: no changed device is passed over by a box it had before the edit.
TEST_F(DiagramPaintTest, APaintAfterAnEditDrawsWhatAFullDrawingDraws)
{
    QWidget* port = m_view->viewport();
    const QSize size = port->size();
    // A unit whose box lies just left of the view, its row in the view.
    CDevice* unit = m_units[m_units.size() / 2];
    const CRect old = CGraphicsContext::DrawnBox(unit);
    ASSERT_FALSE(old.IsRectEmpty());
    m_view->horizontalScrollBar()->setValue(old.right + 10);
    m_view->verticalScrollBar()->setValue(unit->m_rect.top - size.height() / 2);
    QApplication::processEvents();
    const CPoint offset(m_view->horizontalScrollBar()->value(), m_view->verticalScrollBar()->value());
    ASSERT_EQ(offset.x, old.right + 10);
    const auto everything = [&] {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        m_system->DrawTo(p, CRect(0, 0, size.width(), size.height()), offset);
        return image;
    };
    // The drawing without a clip keeps the boxes of an image's resolution;
    // the view's own paint learns its boxes again.
    const QImage before = everything();
    (void)port->grab();
    // Another model on a unit further down, so that capacities change on
    // the joints above it, in the view and out of it; then the unit
    // dialog's OK on the unit left of the view: a room description whose
    // label now runs from out of the view into it.
    CDevice* other = m_units[m_units.size() / 2 + 3];
    other->SetModel(QStringLiteral("ROLA-P50DGQ-N"));
    auto* room = dynamic_cast<CIndoorAttribute*>(unit->GetAttribute());
    ASSERT_NE(room, nullptr);
    room->SetDescription(QStringLiteral("Meeting room on the second floor, east side, by the stairs to the roof and the plant room above the lifts"));
    m_system->Recalculate(other, 0);
    m_view->RefreshAfterEdit(0);
    QApplication::processEvents(); // the paint after the edit
    const QImage shown = GrabInTiles(port);
    const QImage after = everything();
    ASSERT_NE(before, after);
    EXPECT_GT(CGraphicsContext::DrawnBox(unit).right, offset.x + 40);
    int differing = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            differing += after.pixel(x, y) != shown.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    QDir().mkpath(ScreenshotDir());
    after.save(QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("diagram_paint_after_edit_full.png")));
    shown.save(QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("diagram_paint_after_edit_tiles.png")));
}

// Notes whether a widget was painted where another one lies.
class PaintedUnder : public QObject {
public:
    PaintedUnder(QWidget* watched, const QWidget* above) : m_above(above) { watched->installEventFilter(this); }
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const QRect above(static_cast<QWidget*>(watched)->mapFrom(m_above->parentWidget(), m_above->pos()), m_above->size());
            painted = painted || static_cast<QPaintEvent*>(e)->region().intersects(above);
        }
        return false;
    }

private:
    const QWidget* m_above;
};

// The viewport's own paint, without what lies beneath it, on magenta.
QImage PaintedAlone(QWidget* port)
{
    QImage image(port->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    port->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

bool AllPixels(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != colour)
                return false;
    return true;
}

// An edit repaints the diagram alone: the view beneath it is not painted
// first, since the diagram's paint covers every pixel of it, with or
// without a system to draw, and with a system that has no tree.
TEST_F(DiagramPaintTest, AnEditRepaintsTheDiagramAloneAndItsPaintCoversTheView)
{
    QWidget* port = m_view->viewport();
    PaintedUnder beneath(m_view.get(), port);
    PaintedUnder diagram(port, port);
    m_units[3]->SetModel(QStringLiteral("ROLA-P50DGQ-N"));
    m_system->Recalculate(m_units[3], 0);
    m_view->RefreshAfterEdit(0);
    QApplication::processEvents();
    EXPECT_TRUE(diagram.painted);
    EXPECT_FALSE(beneath.painted);

    const QImage drawn = PaintedAlone(port);
    EXPECT_FALSE(AllPixels(drawn, QColor(Qt::white).rgb())); // the diagram is in it
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            ASSERT_NE(drawn.pixel(x, y), QColor(Qt::magenta).rgb()) << x << "," << y;

    // A system without a tree shows what lies beneath the view: the window's background.
    std::unique_ptr<CDevice> root = m_system->ReleaseRoot();
    const QImage bare = PaintedAlone(port);
    m_system->SetRoot(std::move(root));
    EXPECT_TRUE(AllPixels(bare, m_view->palette().color(QPalette::Window).rgb()));

    // A view without a document paints white.
    CPipingViewWidget empty(nullptr);
    empty.resize(300, 200);
    empty.show();
    QApplication::processEvents();
    EXPECT_TRUE(AllPixels(PaintedAlone(empty.viewport()), QColor(Qt::white).rgb()));
}

// Labels as a project holds them: models and figures, and room names and
// descriptions in any language, left to right and right to left, with
// combining marks and trailing spaces.
const QString kLabelTexts[] = {
    QStringLiteral("ROLA-P40DGQ-N"), QStringLiteral("4.50 kW"), QStringLiteral(" 3/8"), QStringLiteral("Wj / fi AV.. 12"),
    QStringLiteral("x"), QString::fromUtf8("Température 25 °C"), QString::fromUtf8("Kühlraum Süd, Ø 12.7"),
    QString::fromUtf8("Ø 12.7 – 15.88"), QString::fromUtf8("Переговорная 3"), QString::fromUtf8("Αίθουσα"),
    QString::fromUtf8("Café 2"), QStringLiteral("4.50 kW "), QString::fromUtf8("Salle 2 "),
    QString::fromUtf8("חדר ישיבות 2"), QString::fromUtf8("غرفة 12"), QString::fromUtf8("会议室 4.5kW"),
    QString::fromUtf8("Room 😀")};

// A label's measure is the font metrics' bounding rectangle of the text, on
// its first measure and once kept, on devices of two resolutions.
TEST(LabelTextTest, AMeasureIsTheMetricsBoundingRectangle)
{
    for (int dotsPerMeter : {3780, 7559})
        for (int font : {kFontNormal, kFontNormal2, kFontBold, kFontBoldItalic})
            for (const QString& text : kLabelTexts) {
                SCOPED_TRACE(testing::Message() << dotsPerMeter << " " << font << " " << text.toStdString());
                QImage image(20, 20, QImage::Format_RGB32);
                image.setDotsPerMeterX(dotsPerMeter);
                image.setDotsPerMeterY(dotsPerMeter);
                const QRect expected = QFontMetrics(CGraphicsContext::DiagramFont(font), &image)
                                           .boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
                for (int round = 0; round < 2; ++round) {
                    QPainter p(&image);
                    CGraphicsContext gc(&p);
                    gc.CreateFonts();
                    CSize size;
                    gc.MeasureTextInFont(&size, text, font);
                    EXPECT_EQ(size.cx, expected.width());
                    EXPECT_EQ(size.cy, expected.height());
                }
            }
}

// A label drawn from its kept layout has the pixels of the painter's own text
// in a rectangle, at every alignment, clipped or not, measured first (its
// layout then kept by the measure) or drawn again.
TEST(LabelTextTest, KeptLayoutsDrawThePaintersPixels)
{
    const auto& texts = kLabelTexts;
    const int formats[] = {kTextLeft, kTextCenter, kTextRight};
    for (int font : {kFontNormal, kFontNormal2, kFontBold, kFontBoldItalic})
        for (const QString& text : texts)
            for (int format : formats)
                for (bool clip : {false, true})
                    for (int width : {4, 40, 200}) {
                        SCOPED_TRACE(testing::Message() << font << " " << text.toStdString() << " " << format << " " << clip << " " << width);
                        const QRect rect(30, 7, width, 14);
                        QImage mine(260, 40, QImage::Format_RGB32);
                        QImage painters(mine.size(), mine.format());
                        for (int round = 0; round < 2; ++round) {
                            mine.fill(Qt::white);
                            QPainter p(&mine);
                            CGraphicsContext gc(&p);
                            gc.CreateFonts();
                            gc.SelectFontOfType(font);
                            if (round == 0) {
                                // Measured first, as the diagram measures its labels.
                                CSize size;
                                gc.MeasureText(&size, text);
                            }
                            if (format == kTextCenter && !clip)
                                gc.DrawCenteredText(CRect(rect.left(), rect.top(), rect.left() + width, rect.top() + 14), text);
                            else if (clip)
                                gc.DrawColoredText(CRect(rect.left(), rect.top(), rect.left() + width, rect.top() + 14), text, QuorRgb(0, 0, 255), format);
                            else
                                gc.DrawColoredTextNoClip(CRect(rect.left(), rect.top(), rect.left() + width, rect.top() + 14), text, QuorRgb(0, 0, 255), format);
                        }
                        painters.fill(Qt::white);
                        {
                            QPainter p(&painters);
                            p.setFont(CGraphicsContext::DiagramFont(font));
                            if (!(format == kTextCenter && !clip))
                                p.setPen(QColor(0, 0, 255));
                            int flags = Qt::AlignTop | (format == kTextCenter ? Qt::AlignHCenter : format == kTextRight ? Qt::AlignRight : Qt::AlignLeft);
                            if (!clip)
                                flags |= Qt::TextDontClip;
                            p.drawText(rect, flags, text);
                        }
                        EXPECT_TRUE(mine == painters);
                    }
}

} // namespace
