// Device trees drawn onto an image on the offscreen platform, without a
// window: ink where the devices are and nowhere else, the states that draw
// differently, and trees that are empty or odd.
#include "ReferenceCatalogue.h"

#include <algorithm>
#include <QImage>
#include <QPainter>
#include "model/EmptyDevice.h"
#include "model/JointDevice.h"
#include "model/PipeJointDevice.h"
#include "services/GraphicsContext.h"

namespace {

constexpr const char* kSmall = "ROLA-P40DJQ-N";
constexpr const char* kLarge = "RONE-P250DKW-N"; // two ports on a branch controller

// Draws on the image and remembers where each bitmap went: a bitmap is
// copied in its own size, which may pass the device's rectangle.
class ImageContext : public CGraphicsContext {
public:
    using CGraphicsContext::CGraphicsContext;
    std::vector<CRect> bitmaps;
    void DrawBitmap(CPoint topLeft, int id) override
    {
        const QImage b(BitmapResourcePath(id));
        if (!b.isNull())
            bitmaps.emplace_back(topLeft.x, topLeft.y, topLeft.x + b.width(), topLeft.y + b.height());
        CGraphicsContext::DrawBitmap(topLeft, id);
    }
};

QImage Render(CDevice* root, std::vector<CRect>* bitmaps = nullptr, int width = 900, int height = 900)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ImageContext gc(&painter);
    gc.CreateFonts();
    if (root)
        root->Draw(gc);
    if (bitmaps)
        *bitmaps = gc.bitmaps;
    return image;
}

bool IsWhite(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 255, 255); }

int CountInk(const QImage& image, const CRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x)
            n += !IsWhite(image, x, y);
    return n;
}

// Every device and pipe of the tree (joint pipes once), depth first.
void Collect(CDevice* d, std::vector<CDevice*>& devices, std::vector<CPipeDevice*>& pipes)
{
    devices.push_back(d);
    auto* p = dynamic_cast<CParentDevice*>(d);
    if (!p)
        return;
    for (int i = 0; i < p->PipeCount(); ++i) {
        CPipeDevice* pipe = p->PipeAt(i);
        pipes.push_back(pipe);
        if (pipe->m_pJoint && std::find(pipes.begin(), pipes.end(), pipe->m_pJoint) == pipes.end())
            pipes.push_back(pipe->m_pJoint);
    }
    for (int i = 0; i < p->ChildCount(); ++i)
        Collect(p->ChildAt(i), devices, pipes);
}

CRect SegmentBox(const C2Point& s)
{
    CRect r(std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2) + 1, std::max(s.y1, s.y2) + 1);
    r.InflateRect(1, 1);
    return r;
}

// Where a drawn tree may have put ink with every label switched off: the
// devices' rectangles and the pipes' lines.
std::vector<CRect> InkAllowed(CDevice* root)
{
    std::vector<CDevice*> devices;
    std::vector<CPipeDevice*> pipes;
    Collect(root, devices, pipes);
    std::vector<CRect> allowed;
    for (CDevice* d : devices)
        allowed.push_back(d->Rect());
    for (CPipeDevice* p : pipes) {
        allowed.push_back(SegmentBox(p->m_seg1));
        allowed.push_back(SegmentBox(p->m_seg2));
        // A joint pipe computes its segments as it draws.
        if (p->GetDeviceType() == kDeviceTypePipeJoint || p->GetDeviceType() == kDeviceTypePipeJoint4)
            allowed.push_back(p->Rect());
    }
    return allowed;
}

void SwitchLabelsOff(CSystem* s)
{
    for (auto set : {&CSystem::SetShowUnitName, &CSystem::SetShowUnitDescription, &CSystem::SetShowGroup,
                     &CSystem::SetShowPipeLength, &CSystem::SetShowPipeSize, &CSystem::SetShowPipeBends,
                     &CSystem::SetShowErrorMessage, &CSystem::SetShowCapacityCooling, &CSystem::SetShowCapacityHeating,
                     &CSystem::SetShowCapacityBoth, &CSystem::SetShowAddresses})
        (s->*set)(0);
}

class DiagramImageTest : public ReferenceCatalogueTest {
protected:
    CSystem* Piped(const char* type, const char* outdoor, std::initializer_list<const char*> units)
    {
        CSystem* s = AddSystem(type, outdoor);
        for (const char* m : units)
            BoxUnit(s, m);
        int index = 0;
        s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
        s->Relayout();
        return s;
    }

    // Ink inside every device that draws a bitmap or a frame, and none
    // outside the devices and pipes.
    static void ExpectInkOnlyOnDevices(CSystem* s)
    {
        SwitchLabelsOff(s);
        CDevice* root = s->GetRoot();
        std::vector<CRect> bitmaps;
        const QImage image = Render(root, &bitmaps);
        std::vector<CDevice*> devices;
        std::vector<CPipeDevice*> pipes;
        Collect(root, devices, pipes);
        // Every bitmap sits at the top left of a device.
        for (const CRect& b : bitmaps) {
            bool atDevice = false;
            for (CDevice* d : devices)
                atDevice = atDevice || CPoint(b.left, b.top) == d->Rect().TopLeft();
            for (CPipeDevice* p : pipes)
                atDevice = atDevice || CPoint(b.left, b.top) == p->Rect().TopLeft();
            EXPECT_TRUE(atDevice) << "bitmap at " << b.left << "," << b.top;
        }
        for (CDevice* d : devices) {
            if (d->GetDeviceType() == kDeviceTypeEmpty && !d->IsActive())
                EXPECT_EQ(CountInk(image, CRect(d->Rect().left + 2, d->Rect().top + 2, d->Rect().right - 2, d->Rect().bottom - 2)), 0);
            else
                EXPECT_GT(CountInk(image, d->Rect()), 0) << d->GetTypeName() << " draws nothing in its rectangle";
        }
        std::vector<CRect> allowed = InkAllowed(root);
        allowed.insert(allowed.end(), bitmaps.begin(), bitmaps.end());
        int stray = 0;
        QPoint first;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (IsWhite(image, x, y))
                    continue;
                bool inside = false;
                for (const CRect& r : allowed)
                    inside = inside || (x >= r.left && x < r.right && y >= r.top && y < r.bottom);
                if (!inside && stray++ == 0)
                    first = QPoint(x, y);
            }
        EXPECT_EQ(stray, 0) << "ink outside the devices, first at " << first.x() << "," << first.y();
    }
};

} // namespace

TEST_F(DiagramImageTest, HeatPumpTreeInksItsDevicesOnly)
{
    // outdoor unit, a chain of joints, three units
    CSystem* s = Piped("K", "TAVK-P200YHM-A", {kSmall, kSmall, kLarge});
    ASSERT_EQ(static_cast<CParentDevice*>(s->GetRoot())->ChildAt(0)->GetDeviceType(), kDeviceTypeJoint);
    ExpectInkOnlyOnDevices(s);
}

TEST_F(DiagramImageTest, HeatRecoveryTreeInksItsDevicesOnly)
{
    // outdoor unit, a branch controller, two one-port units and one on two
    // ports through a joint pipe, caps on the free ports
    CSystem* s = Piped("Q3", "TAVQ-P200YGM-A", {kSmall, kSmall, kLarge});
    auto* controller = static_cast<CParentDevice*>(static_cast<CParentDevice*>(s->GetRoot())->ChildAt(0));
    ASSERT_EQ(controller->GetDeviceType(), kDeviceTypeSingleController);
    ASSERT_NE(controller->ChildAt(2)->GetTwoPortJoint(), nullptr);
    ASSERT_FALSE(controller->ChildAt(3)->IsActive());
    ExpectInkOnlyOnDevices(s);
}

namespace {
bool Reddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; }
bool Bluish(QRgb c) { return qBlue(c) > 150 && qRed(c) < 110 && qGreen(c) < 110; }

int CountWhere(const QImage& image, const CRect& r, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = std::max(0, r.top); y < std::min(image.height(), r.bottom); ++y)
        for (int x = std::max(0, r.left); x < std::min(image.width(), r.right); ++x)
            n += test(image.pixel(x, y));
    return n;
}

// A label rectangle as the unit measures it with the fonts drawing uses.
CRect LabelRectOf(CDevice* unit, void (CDevice::*get)(CGraphicsContext&, CRect*))
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CGraphicsContext gc(&painter);
    gc.CreateFonts();
    CRect r;
    (unit->*get)(gc, &r);
    return r;
}
} // namespace

TEST_F(DiagramImageTest, SelectionActiveAndErrorStates)
{
    CSystem* s = Piped("Q3", "TAVQ-P200YGM-A", {kSmall, kSmall});
    SwitchLabelsOff(s);
    auto* controller = static_cast<CParentDevice*>(static_cast<CParentDevice*>(s->GetRoot())->ChildAt(0));
    CDevice* unit = controller->ChildAt(0);
    CPipeDevice* pipe = controller->PipeAt(0);

    // The device model draws a selected device as any other: the selection
    // frame is the mouse controller's.
    const QImage plain = Render(s->GetRoot());
    unit->SetSelected(1);
    controller->SetSelected(1);
    pipe->SetSelected(1);
    EXPECT_TRUE(Render(s->GetRoot()) == plain);

    // An inactive pipe draws nothing; a dotted one leaves gaps.
    const C2Point seg = pipe->m_seg2;
    const CRect run(std::min(seg.x1, seg.x2) + 10, seg.y1, std::max(seg.x1, seg.x2) - 10, seg.y1 + 1);
    ASSERT_GT(run.Width(), 10);
    EXPECT_EQ(CountInk(plain, run), run.Width());
    pipe->SetActive(0);
    EXPECT_EQ(CountInk(Render(s->GetRoot()), run), 0);
    pipe->SetActive(1);
    pipe->m_bDotted = 1;
    const int dotted = CountInk(Render(s->GetRoot()), run);
    EXPECT_GT(dotted, 0);
    EXPECT_LT(dotted, run.Width());
    pipe->m_bDotted = 0;

    // The error label: red text right of the unit, only with its option on.
    unit->SetErrorMark(0, QStringLiteral("Pipe too long"));
    s->SetShowErrorMessage(1);
    const CRect error = LabelRectOf(unit, &CDevice::GetErrorLabelRect);
    ASSERT_GT(error.left, unit->Rect().right);
    EXPECT_GT(CountWhere(Render(s->GetRoot()), error, Reddish), 0);
    s->SetShowErrorMessage(0);
    EXPECT_EQ(CountInk(Render(s->GetRoot()), error), 0);

    // The cooling label: blue; an indoor unit with calculation-flags bit 1 draws none.
    s->SetShowCapacityCooling(1);
    unit->GetAttribute()->m_dCoolingCapacity = 4.5;
    const CRect cooling = LabelRectOf(unit, &CDevice::GetCoolingLabelRect);
    EXPECT_GT(CountWhere(Render(s->GetRoot()), cooling, Bluish), 0);
    unit->m_dwCalcFlags = CDevice::kCalcNoCapacityLabels;
    EXPECT_EQ(CountInk(Render(s->GetRoot()), cooling), 0);
}

TEST_F(DiagramImageTest, EmptySlotsShowWhetherTheyAreInUse)
{
    // A new system: the outdoor unit with one active empty slot.
    CSystem* s = AddSystem("Q3", "TAVQ-P200YGM-A");
    SwitchLabelsOff(s);
    CDevice* slot = static_cast<CParentDevice*>(s->GetRoot())->ChildAt(0);
    ASSERT_EQ(slot->GetDeviceType(), kDeviceTypeEmpty);
    const CRect r = slot->Rect();
    const CRect topEdge(r.left, r.top, r.right, r.top + 1);
    const CRect inside(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    QImage image = Render(s->GetRoot());
    const int dots = CountWhere(image, topEdge, [](QRgb c) { return c == qRgb(0, 0, 0); });
    EXPECT_GT(dots, 0);
    EXPECT_LT(dots, r.Width()); // dotted
    EXPECT_EQ(CountInk(image, inside), 0);
    slot->SetActive(0);
    EXPECT_EQ(CountInk(Render(s->GetRoot()), topEdge), 0);

    // A main controller: the extra branch for sub controllers is framed in
    // red, its ports in black.
    std::unique_ptr<CDevice> main(CreateDevice(s, s->GetRoot(), 24, CRect(221, 75, 293, 91), QStringLiteral("BQD-P8V-GB1")));
    main->SetModel(QStringLiteral("BQD-P8V-GB1"));
    auto* m = static_cast<CParentDevice*>(main.get());
    ASSERT_EQ(m->ChildCount(), 9);
    image = Render(main.get());
    auto frame = [](CDevice* d) { return CRect(d->Rect().left, d->Rect().top, d->Rect().right, d->Rect().top + 1); };
    EXPECT_GT(CountWhere(image, frame(m->ChildAt(8)), Reddish), 0);
    EXPECT_EQ(CountWhere(image, frame(m->ChildAt(0)), Reddish), 0);
    EXPECT_GT(CountInk(image, frame(m->ChildAt(0))), 0);
}

TEST_F(DiagramImageTest, EmptyAndOddTreesDrawWithoutHarm)
{
    // A system without a root draws nothing at all.
    CSystem* s = AddSystem("K", "TAVK-P200YHM-A");
    std::unique_ptr<CDevice> root = s->ReleaseRoot();
    {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        s->DrawTo(painter, CRect(0, 0, 100, 100), CPoint(0, 0));
        painter.end();
        EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 0));
    }
    s->SetRoot(std::move(root));

    // Devices without attribute, system, model or children: nothing to draw
    // without an attribute; a device of no known kind shows a frame where it
    // stands rather than nothing.
    CDevice bare;
    CEmptyDevice slot;
    for (CDevice* d : std::initializer_list<CDevice*>{&bare, &slot})
        EXPECT_EQ(CountInk(Render(d, nullptr, 120, 60), CRect(0, 0, 120, 60)), 0) << (d->GetTypeName() ? d->GetTypeName() : "base");
    CJointDevice emptyJoint;
    CIndoorDevice loose(nullptr, nullptr, -1, CRect(10, 10, 82, 26));
    for (CDevice* d : std::initializer_list<CDevice*>{&emptyJoint, &loose}) {
        const QImage image = Render(d, nullptr, 120, 60);
        const int inside = CountInk(image, d->Rect());
        EXPECT_GT(inside, 0) << d->GetTypeName();
        EXPECT_EQ(CountInk(image, CRect(0, 0, 120, 60)), inside) << d->GetTypeName();
    }
    EXPECT_GT(CountInk(Render(&loose, nullptr, 120, 60), CRect(10, 10, 82, 11)), 60); // the frame's top edge

    // A tree with every label on, units without a catalogue record, a pipe
    // that feeds nothing, huge and inverted rectangles: drawn onto an image,
    // without a surface and before the fonts exist.
    CSystem* t = Piped("Q3", "TAVQ-P200YGM-A", {kSmall, kLarge, kSmall});
    for (auto set : {&CSystem::SetShowUnitName, &CSystem::SetShowUnitDescription, &CSystem::SetShowGroup,
                     &CSystem::SetShowPipeLength, &CSystem::SetShowPipeSize, &CSystem::SetShowPipeBends,
                     &CSystem::SetShowErrorMessage, &CSystem::SetShowCapacityBoth, &CSystem::SetShowAddresses})
        (t->*set)(1);
    auto* controller = static_cast<CParentDevice*>(static_cast<CParentDevice*>(t->GetRoot())->ChildAt(0));
    controller->ChildAt(0)->SetModel(QStringLiteral("NO-SUCH-MODEL"));
    controller->ChildAt(0)->SetErrorMark(1, QString(500, QLatin1Char('x')));
    controller->ChildAt(1)->SetRect(300, 300, 200, 200);
    controller->ChildAt(4)->SetRect(-100000, -100000, 100000, 100000);
    CPipeDevice* lastPipe = controller->PipeAt(controller->PipeCount() - 1);
    CDevice* fed = lastPipe->GetFedDevice();
    lastPipe->SetFedDevice(nullptr);
    Render(t->GetRoot());
    CGraphicsContext noSurface(nullptr);
    noSurface.CreateFonts();
    t->GetRoot()->Draw(noSurface);
    QImage image(50, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    CGraphicsContext noFonts(&painter);
    t->GetRoot()->Draw(noFonts);
    painter.end();
    lastPipe->SetFedDevice(fed);

    // The whole tree far outside the image leaves it white.
    t->GetRoot()->Offset(-5000, -5000);
    EXPECT_EQ(CountInk(Render(t->GetRoot(), nullptr, 200, 200), CRect(0, 0, 200, 200)), 0);
}
