/*
 * Exercises the base device on its own and in small trees: its defaults, hit testing, the search
 * for ancestors and neighbouring ports, capacity texts, label drawing and the limits on moves. The
 * label tests draw into RecordingContext, which has no surface and keeps each text with its
 * rectangle, colour and font. Whether a label appears depends on the options of the CSystem joined
 * to the device, and the capacity unit on application settings, so both are set before drawing.
 */
#include <gtest/gtest.h>
#include <climits>
#include "BaseTreeBuilder.h"
#include "framework/QuorLocale.h"
#include "model/DVControllerMasterDevice.h"
#include "model/DVControllerSlaveDevice.h"
#include "model/EmptyDevice.h"
#include "model/NullAttribute.h"
#include "model/PipeDevice.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"

using namespace basetest;

TEST(Device, NewDeviceHasTheDocumentedDefaults)
{
    CDevice d(nullptr, nullptr, 7, CRect(1, 2, 30, 40));
    EXPECT_EQ(d.Rect(), CRect(1, 2, 30, 40));
    EXPECT_TRUE(d.IsActive());
    EXPECT_FALSE(d.IsSelected());
    EXPECT_EQ(d.m_nSequenceNumber, -1);
    EXPECT_EQ(d.m_dwCalcFlags, 0u);
    EXPECT_TRUE(d.GetErrorText().isEmpty());
    EXPECT_EQ(d.Attribute(), nullptr);
    // The base class has no type and makes no attribute, even though kind 7 was passed in.
    EXPECT_EQ(d.GetDeviceType(), -1);
    EXPECT_EQ(d.GetTypeName(), nullptr);
    CDevice plain;
    EXPECT_EQ(plain.Rect(), CRect(0, 0, 1, 1));
}

TEST(Device, HitTestFindsOnlyActiveDevices)
{
    CDevice d(nullptr, nullptr, 0, CRect(0, 0, 20, 20));
    // Already set to the device, so the null after the second call shows that a miss clears the
    // pointer.
    CDevice* hit = &d;
    EXPECT_EQ(d.HitTest(CRect(5, 5, 6, 6), &hit), 1);
    EXPECT_EQ(hit, &d);
    d.SetActive(0);
    EXPECT_EQ(d.HitTest(CRect(5, 5, 6, 6), &hit), 0);
    EXPECT_EQ(hit, nullptr);
}

TEST(Device, AncestorTestStopsAtTheFirstController)
{
    AppScope app;
    auto main = std::make_unique<CDVControllerMasterDevice>(nullptr, nullptr, 24, CRect(0, 0, 110, 30), 4, 1);
    auto* sub = new CDVControllerSlaveDevice(nullptr, main.get(), 26, CRect(0, 0, 110, 30), 4);
    Place(main.get(), 0, sub);
    CDevice* unit = Place(sub, 0, Unit());
    // The search does not count the device it starts from: sub is itself a controller, yet main is
    // found.
    EXPECT_EQ(sub->HasAncestorOfType(kDeviceTypeMainController), 1);
    EXPECT_EQ(unit->HasAncestorOfType(kDeviceTypeMainController), 0); // the sub controller comes first
    main->m_bDeleteUnits = 1;
}

TEST(Device, AdjacentPortsLookAtTheNeighboursOnly)
{
    AppScope app;
    auto sub = std::make_unique<CDVControllerSlaveDevice>(nullptr, nullptr, 26, CRect(0, 0, 110, 30), 4);
    ASSERT_EQ(sub->ChildCount(), 4);
    CDevice* first = Place(sub.get(), 0, Unit());
    CDevice* last = Place(sub.get(), 3, Unit());
    // Port 1 is an active empty slot; port 2 too.
    EXPECT_EQ(first->CheckAdjacentPorts(), 1);
    EXPECT_EQ(last->CheckAdjacentPorts(), 1);
    // This changes only the answer for the unit on port 0; the one on port 3 depends on port 2,
    // which is still active.
    sub->ChildAt(1)->SetActive(0);
    EXPECT_EQ(first->CheckAdjacentPorts(), 0); // only port 1 is looked at
    sub->ChildAt(2)->SetActive(0);
    EXPECT_EQ(last->CheckAdjacentPorts(), 0);
    sub->m_bDeleteUnits = 1;
}

TEST(Device, CapacityTextFollowsTheUnitSetting)
{
    AppScope app;
    // Fixes the separators, so the expected texts do not depend on the machine's locale.
    QuorLocale::SetOverride(QStringLiteral("."), QStringLiteral(","), QStringLiteral(","));
    // 2.125 is exact in binary and lies halfway, so 2.13 shows that this half rounds up. 10 kW
    // gives 10 x 860 = 8,600 kcal/h or 10 x 3,412 = 34,120 BTU/h.
    struct Case {
        int cal, btu;
        double kw;
        const char* text;
    } cases[] = {
        {0, 0, 2.125, "2.13kW"},
        {0, 0, 0, "0.00kW"},
        {1, 1, 10, "8,600kcal/h"},   // kcal/h wins over BTU/h
        {1, 0, 10, "8,600kcal/h"},
        {0, 1, 10, "34,120BTU/h"},
    };
    for (const Case& c : cases) {
        app->SetUnitCal(c.cal);
        app->SetUnitBtu(c.btu);
        QString text;
        CDevice::FormatCapacity(text, c.kw);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.cal << c.btu << c.kw;
    }
    app->SetUnitCal(0);
    app->SetUnitBtu(0);
    QuorLocale::ClearOverride();
}

namespace {
// Records what the label drawers ask of the graphics context.
class RecordingContext : public CGraphicsContext {
public:
    RecordingContext() : CGraphicsContext(nullptr) {}
    struct Text {
        QString text;
        CRect rect;
        COLORREF color;
        int font;
    };
    std::vector<Text> texts;
    // A fixed 6 per character and a height of 10 keep the label rectangles independent of the
    // installed fonts: 007 is 18 wide.
    void MeasureTextInFont(CSize* size, const QString& text, int) override { *size = CSize(int(text.size()) * 6, 10); }
    // The font is state of the context and not an argument, so it has to be read at the moment of
    // the call.
    void DrawColoredTextNoClip(const CRect& r, const QString& t, COLORREF c, int) override { texts.push_back({t, r, c, CurrentFontType()}); }
    void DrawCenteredText(const CRect& r, const QString& t) override { texts.push_back({t, r, 0, CurrentFontType()}); }
};
} // namespace

TEST(Device, AddressLabelIgnoresTheLabelOffsetAndSkipsUnsetAddresses)
{
    AppScope app;
    CSystem system;
    system.SetShowAddresses(1);
    std::unique_ptr<CJointDevice> joint(Joint());
    joint->SetSystem(&system);
    joint->m_nLabelOffset = 200;
    RecordingContext gc;
    joint->SetAddress(0, -1);
    joint->DrawAddressLabel(gc);
    EXPECT_TRUE(gc.texts.empty());
    joint->SetAddress(0, 7);
    joint->DrawAddressLabel(gc);
    ASSERT_EQ(gc.texts.size(), 1u);
    EXPECT_EQ(gc.texts[0].text, QStringLiteral("007"));
    // With the joint's left edge at 10 this is 89,0 to 107,14. The offset of 200 plays no part,
    // unlike in the cooling label.
    EXPECT_EQ(gc.texts[0].rect, CRect(10 + 14 + 65, 10 - 10, 10 + 14 + 65 + 18, 24 - 10));
    EXPECT_EQ(gc.texts[0].font, kFontBold);
}

TEST(Device, CoolingLabelColoursAndFonts)
{
    AppScope app;
    app->SetUnitCal(0);
    app->SetUnitBtu(0);
    CSystem system;
    system.SetShowCapacityCooling(1);
    std::unique_ptr<CJointDevice> joint(Joint());
    joint->SetSystem(&system);
    joint->Attribute()->m_dCoolingCapacity = 5.6;
    joint->Attribute()->m_dSensibleCapacity = 4.25;
    joint->m_dwCalcFlags = CDevice::kCalcBoldItalicLabels;
    RecordingContext gc;
    joint->DrawCoolingLabel(gc);
    ASSERT_EQ(gc.texts.size(), 2u);
    EXPECT_EQ(gc.texts[0].text, QStringLiteral("5.60kW"));
    EXPECT_EQ(gc.texts[1].text, QStringLiteral("4.25kW"));
    // A COLORREF keeps red in its lowest byte and blue in its third, so this is pure blue.
    EXPECT_EQ(gc.texts[0].color, 0xFF0000u);
    EXPECT_EQ(gc.texts[0].font, kFontBoldItalic);
    EXPECT_EQ(gc.texts[1].rect.left, gc.texts[0].rect.right + 6); // after the first, one blank apart
    // A label offset of at least 1 places the labels there.
    gc.texts.clear();
    joint->m_nLabelOffset = 30;
    joint->DrawCoolingLabel(gc);
    EXPECT_EQ(gc.texts[0].rect.left, 10 + 30);
}

// The layout and the edits move devices and pipes; what they move stays
// within what the project reader takes (a device 999,980 either way, a pipe's
// point a million), the device keeping its size.
TEST(Device, MovesKeepDevicesAndPipesWithinWhatAFileHolds)
{
    const struct {
        CRect rect;
        int dx;
        int dy;
        CRect moved;
    } offsets[] = {
        {CRect(0, 0, 72, 16), 10, -20, CRect(10, -20, 82, -4)},
        {CRect(999900, 0, 999972, 16), 8, 0, CRect(999908, 0, 999980, 16)},
        {CRect(999900, 0, 999972, 16), 9, 0, CRect(999908, 0, 999980, 16)},
        {CRect(0, -999900, 72, -999884), 0, -2000000000, CRect(0, -999980, 72, -999964)},
        {CRect(0, 999900, 72, 999916), 2000000000, 2000000000, CRect(999908, 999964, 999980, 999980)},
    };
    // The shift is cut, not the rectangle: from a right edge of 999972 a move of 9 would end at
    // 999981, so only 8 is applied and the width stays 72.
    for (const auto& c : offsets) {
        CDevice d(nullptr, nullptr, 0, c.rect);
        d.Offset(c.dx, c.dy);
        EXPECT_EQ(d.Rect(), c.moved) << c.rect.left << "," << c.rect.top << " by " << c.dx << "," << c.dy;
    }
    const struct {
        CRect rect;
        int top;
        CRect moved;
    } tops[] = {
        {CRect(0, 0, 72, 16), 999964, CRect(0, 999964, 72, 999980)},
        {CRect(0, 0, 72, 16), 999965, CRect(0, 999964, 72, 999980)},
        {CRect(0, 0, 72, 16), INT_MAX, CRect(0, 999964, 72, 999980)},
        {CRect(0, 0, 72, 16), -999980, CRect(0, -999980, 72, -999964)},
        {CRect(0, 0, 72, 16), INT_MIN, CRect(0, -999980, 72, -999964)},
        // Upside down, the bottom edge is the one held.
        {CRect(0, 16, 72, 0), 999980, CRect(0, 999980, 72, 999964)},
        {CRect(0, 16, 72, 0), -999980, CRect(0, -999964, 72, -999980)},
    };
    // A height of 16 leaves 999980 - 16 = 999964 as the highest top. With the edges swapped, a top
    // of -999980 would put the bottom at -999996, so the bottom stops at -999980 and the top ends
    // at -999964.
    for (const auto& c : tops) {
        CDevice d(nullptr, nullptr, 0, c.rect);
        d.MoveToTop(c.top);
        EXPECT_EQ(d.Rect(), c.moved) << c.top;
    }
    CPipeDevice pipe;
    pipe.m_seg1 = C2Point(0, 999990, 10, 999990);
    pipe.m_seg2 = C2Point(10, 999990, 80, 999990);
    pipe.MoveVertically(20);
    EXPECT_EQ(pipe.m_seg1, C2Point(0, 1000000, 10, 1000000));
    EXPECT_EQ(pipe.m_seg2, C2Point(10, 1000000, 80, 1000000));
    // Each point is held on its own, so a pipe can shrink: x of 10 and 80 both stop at 1000000 and
    // the second segment collapses to a point.
    pipe.Offset(999995, -2000000000);
    EXPECT_EQ(pipe.m_seg1, C2Point(999995, -1000000, 1000000, -1000000));
    EXPECT_EQ(pipe.m_seg2, C2Point(1000000, -1000000, 1000000, -1000000));
    // Moves the second segment and the end of the first that joins it; the start of the first
    // keeps its height.
    pipe.MoveToTop(INT_MAX);
    EXPECT_EQ(pipe.m_seg2, C2Point(1000000, 1000000, 1000000, 1000000));
    EXPECT_EQ(pipe.m_seg1, C2Point(999995, -1000000, 1000000, 1000000));
}
