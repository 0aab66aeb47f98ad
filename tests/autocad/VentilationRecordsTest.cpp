// Which refrigerant system a ventilation unit is drawn with, and the
// questions the drawings ask of those records.
#include "autocad/AcAerwynList.h"
#include "autocad/AcDrawingPages.h"
#include "support/ControlNetworkFixture.h"

using namespace netfix;

namespace {
class VentilationRecords : public ControlNetworkTest {};
} // namespace

TEST_F(VentilationRecords, InterlockedUnitsGoWithTheirIndoorUnitOnce)
{
    CSystem* k1 = AddSystem("K", "K-O1");
    CSystem* k2 = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> a = Units(k1->GetRoot(), 0, 2, "K-I");
    std::vector<CIndoorDevice*> b = Units(k2->GetRoot(), 0, 2, "K-I");
    CGroup* g1 = Group("G1", {a[0], a[1]});
    CGroup* g2 = Group("G2", {b[0], b[1]});
    CAerwyn* interlocked = Aerwyn("");
    interlocked->m_nConnection = 0;
    g2->SetInterlockedAerwyn(b[1], interlocked);
    // Named in another group's list too: still recorded once, beside b[1].
    g1->AddAerwyn(interlocked);
    CAerwyn* listed = Aerwyn("G1");
    listed->m_nConnection = 0;
    g1->AddAerwyn(listed);
    CAerwyn* onOutdoor = Aerwyn("G1");
    onOutdoor->m_nConnection = 1; // drawn on the ventilation page
    g1->AddAerwyn(onOutdoor);

    CAcAerwynList list;
    list.Fill(&P());
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0)->m_unit, interlocked);
    EXPECT_EQ(list.GetAt(0)->m_device, b[1]);
    EXPECT_EQ(list.GetAt(0)->m_systemIndex, 1);
    EXPECT_EQ(list.GetAt(1)->m_unit, listed);
    EXPECT_EQ(list.GetAt(1)->m_device, a[0]);
    EXPECT_EQ(list.GetAt(1)->m_systemIndex, 0);
    EXPECT_EQ(list.CountOfSystem(0), 1);
    EXPECT_EQ(list.CountOfSystem(1), 1);
    EXPECT_EQ(list.CountOfSystem(2), 0);
    EXPECT_EQ(list.GetNthOfSystem(1, 0)->m_unit, interlocked);
    EXPECT_EQ(list.GetNthOfSystem(1, 1), nullptr);
    EXPECT_EQ(list.Contains(onOutdoor), 0);
    // The interlocked unit has no group text; the listed one has.
    EXPECT_EQ(list.IsInterlockedIndoor(b[1]), 1);
    EXPECT_EQ(list.IsInterlockedIndoor(a[0]), 0);
    EXPECT_EQ(list.IsInterlockedIndoor(k1->GetRoot()), 0);
    EXPECT_EQ(list.IsInterlockedIndoor(nullptr), 0);
    EXPECT_EQ(CAcAerwynList::FindInterlockedUnit(g2, b[1]), interlocked);
    EXPECT_EQ(CAcAerwynList::FindInterlockedUnit(g2, b[0]), nullptr);

    // A second page's fill adds only what is new.
    list.Fill(&P());
    EXPECT_EQ(list.GetSize(), 2);
}

TEST_F(VentilationRecords, AGroupWithoutAPlacedVrfMemberUsesItsLastMember)
{
    CSystem* k = AddSystem("K", "K-O1");
    CSystem* tu = AddSystem("TU", "T-VUV");
    CIndoorDevice* waiting = Units(k->GetRoot(), 0, 1, "K-I")[0];
    static_cast<CIndoorAttribute*>(waiting->Attribute())->SetPlaced(0);
    CIndoorDevice* packaged = Units(tu->GetRoot(), 0, 1, "T-I")[0];
    CGroup* g = Group("G", {waiting, packaged});
    CAerwyn* vent = Aerwyn("G");
    vent->m_nConnection = 0;
    g->AddAerwyn(vent);
    EXPECT_EQ(CAcAerwynList::FirstPlacedMember(g), packaged);
    EXPECT_EQ(CAcAerwynList::FirstPlacedMember(nullptr), nullptr);

    // The fill lifts a page restriction that hides the TU system and puts it back.
    CAcDrawingPages pages;
    pages.AddPageEnd(1);
    pages.AddPageEnd(2);
    P().SetPageSubset(&pages);
    ASSERT_EQ(P().GetSystemCount(), 1);
    CAcAerwynList list;
    list.Fill(&P());
    EXPECT_EQ(P().GetSystemCount(), 1);
    P().ClearPageSubset();
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->m_device, packaged);
    EXPECT_EQ(list.GetAt(0)->m_systemIndex, 1);
    EXPECT_EQ(list.GetAt(0)->GetDescription(), vent->GetDescription());
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
}
