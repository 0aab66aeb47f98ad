// Branch numbers of whole trees, numbered again after inserts and removals
// as the drawing output does (clear, then number from the root).
#include "ReferenceCatalogue.h"

#include "BaseTreeBuilder.h"
#include "model/HeaderDevice.h"
#include "model/OutdoorDevice.h"
#include "model/WDVDevice.h"

using namespace basetest;

namespace {

constexpr const char* kSmall = "ROLA-P40DJQ-N";

void Renumber(CDevice* root)
{
    root->ClearBranchNumbers();
    root->NumberBranches();
}

QString NumberOf(CDevice* unit)
{
    QString text;
    unit->GetBranchNumberText(text);
    return text;
}

CParentDevice* AsParent(CDevice* d) { return static_cast<CParentDevice*>(d); }

} // namespace

TEST_F(ReferenceCatalogueTest, JointChainIsNumberedAgainAfterInsertsAndRemovals)
{
    // outdoor -> J1 [a, J2 [b, J3 [c, d]]]
    CSystem* s = AddSystem("K", "TAVK-P200YHM-A");
    CIndoorDevice* a = BoxUnit(s, kSmall);
    CIndoorDevice* b = BoxUnit(s, kSmall);
    CIndoorDevice* c = BoxUnit(s, kSmall);
    CIndoorDevice* d = BoxUnit(s, kSmall);
    int index = 0;
    s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
    CParentDevice* j1 = AsParent(AsParent(s->GetRoot())->ChildAt(0));
    CParentDevice* j2 = AsParent(j1->ChildAt(1));
    CParentDevice* j3 = AsParent(j2->ChildAt(1));
    ASSERT_EQ(j3->GetDeviceType(), kDeviceTypeJoint);
    ASSERT_TRUE(j1->ChildAt(0) == a && j2->ChildAt(0) == b && j3->ChildAt(0) == c && j3->ChildAt(1) == d);

    // The first joint starts at 1; each joint further down the chain carries
    // the number on; the units take their joint's number plus their index.
    Renumber(s->GetRoot());
    EXPECT_EQ(j1->m_branchPath, (CIntArray{1}));
    EXPECT_EQ(j1->GetBranchCounter(), 1);
    EXPECT_EQ(j2->m_branchPath, (CIntArray{2}));
    EXPECT_EQ(j3->m_branchPath, (CIntArray{3}));
    EXPECT_EQ(NumberOf(a), QStringLiteral("010000"));
    EXPECT_EQ(NumberOf(b), QStringLiteral("020000"));
    EXPECT_EQ(NumberOf(c), QStringLiteral("030000"));
    EXPECT_EQ(NumberOf(d), QStringLiteral("040000"));

    // A joint inserted above b is the first child of J2: it opens a new
    // level, and a unit put on its second branch counts on that level.
    CDevice* inserted = CreateDevice(s, nullptr, 7, b->Rect(), QStringLiteral("BQJ-Y102S-G2"));
    inserted->SetModel(QStringLiteral("BQJ-Y102S-G2"));
    s->InsertAbove(inserted, b);
    ASSERT_EQ(j2->ChildAt(0), inserted);
    CIndoorDevice* e = BoxUnit(s, kSmall);
    s->ReplaceDevice(e, AsParent(inserted)->ChildAt(1), 1, 0);
    ASSERT_EQ(AsParent(inserted)->ChildAt(1), e);
    Renumber(s->GetRoot());
    EXPECT_EQ(inserted->m_branchPath, (CIntArray{2, 0}));
    EXPECT_EQ(inserted->GetBranchCounter(), 2);
    EXPECT_EQ(NumberOf(b), QStringLiteral("020000"));
    EXPECT_EQ(NumberOf(e), QStringLiteral("020100"));
    EXPECT_EQ(NumberOf(c), QStringLiteral("030000"));
    EXPECT_EQ(NumberOf(d), QStringLiteral("040000"));

    // Removing a leaves an empty slot, which takes no number; the joints
    // below keep theirs.
    s->RemoveDevice(a, 0, 0, 0);
    ASSERT_EQ(j1->ChildAt(0)->GetDeviceType(), kDeviceTypeEmpty);
    Renumber(s->GetRoot());
    EXPECT_EQ(j2->m_branchPath, (CIntArray{2}));
    EXPECT_EQ(NumberOf(b), QStringLiteral("020000"));
    EXPECT_EQ(NumberOf(d), QStringLiteral("040000"));

    // Removing d and then J3, which now leads to c alone, puts (a copy of) c
    // in J3's place: the second unit of J2.
    s->RemoveDevice(d, 0, 0, 0);
    CDevice* moved = s->RemoveDevice(j3, 0, 0, 0);
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(j2->ChildAt(1), moved);
    ASSERT_EQ(moved->GetDeviceType(), kDeviceTypeIndoor);
    Renumber(s->GetRoot());
    EXPECT_EQ(NumberOf(moved), QStringLiteral("030000"));
    EXPECT_EQ(NumberOf(e), QStringLiteral("020100"));

    // Clearing empties every path and counter below the root.
    s->GetRoot()->ClearBranchNumbers();
    EXPECT_TRUE(inserted->m_branchPath.empty());
    EXPECT_EQ(inserted->GetBranchCounter(), 0);
    EXPECT_EQ(NumberOf(e), QStringLiteral("000000"));
}

TEST(BranchNumbers, HeadersWaterBoxesAndControllers)
{
    AppScope app;
    // outdoor -> header [u0, J [u1, u2], slot, u3]
    auto outdoor = std::make_unique<COutDoorDevice>(nullptr, nullptr, 1, CRect(5, 15, 149, 85), 1);
    auto* header = new CHeaderDevice(nullptr, outdoor.get(), 8, CRect(221, 75, 235, 89), 4);
    Place(outdoor.get(), 0, header);
    CDevice* u0 = Place(header, 0, Unit());
    auto* joint = static_cast<CJointDevice*>(Place(header, 1, Joint(header)));
    CDevice* u1 = Place(joint, 0, Unit());
    CDevice* u2 = Place(joint, 1, Unit());
    CDevice* u3 = Place(header, 3, Unit());
    Renumber(outdoor.get());
    // Units on a header share its number; a joint on it carries the number on.
    EXPECT_EQ(header->m_branchPath, (CIntArray{1}));
    EXPECT_EQ(NumberOf(u0), QStringLiteral("010000"));
    EXPECT_EQ(NumberOf(u3), QStringLiteral("010000"));
    EXPECT_EQ(joint->m_branchPath, (CIntArray{2}));
    EXPECT_EQ(NumberOf(u1), QStringLiteral("020000"));
    EXPECT_EQ(NumberOf(u2), QStringLiteral("030000"));
    outdoor->m_bDeleteUnits = 1;
    header->m_bDeleteUnits = 1;
    joint->m_bDeleteUnits = 1;

    // outdoor -> water connection box [J [u1, u2], u3, J2 [u4, u5], slot]:
    // every joint on the box starts again at 1; a unit on it is 1, 0, 0.
    auto root = std::make_unique<COutDoorDevice>(nullptr, nullptr, 1, CRect(5, 15, 149, 85), 1);
    auto* box = new CWDVDevice(nullptr, root.get(), 89, CRect(221, 75, 331, 91), 4);
    Place(root.get(), 0, box);
    auto* first = static_cast<CJointDevice*>(Place(box, 0, Joint(box)));
    CDevice* w1 = Place(first, 0, Unit());
    CDevice* w2 = Place(first, 1, Unit());
    CDevice* w3 = Place(box, 1, Unit());
    auto* second = static_cast<CJointDevice*>(Place(box, 2, Joint(box)));
    CDevice* w4 = Place(second, 0, Unit());
    CDevice* w5 = Place(second, 1, Unit());
    Renumber(root.get());
    EXPECT_TRUE(box->m_branchPath.empty());
    EXPECT_EQ(NumberOf(w1), QStringLiteral("010000"));
    EXPECT_EQ(NumberOf(w2), QStringLiteral("020000"));
    EXPECT_EQ(NumberOf(w3), QStringLiteral("010000"));
    EXPECT_EQ(NumberOf(w4), QStringLiteral("010000"));
    EXPECT_EQ(NumberOf(w5), QStringLiteral("020000"));
    for (CParentDevice* p : std::initializer_list<CParentDevice*>{root.get(), box, first, second})
        p->m_bDeleteUnits = 1;
}

TEST_F(ReferenceCatalogueTest, UnitsOnABranchControllerAndOnTheOutdoorUnitHaveNoNumber)
{
    // A branch controller is not numbered and does not number its ports.
    CSystem* s = AddSystem("Q3", "TAVQ-P200YGM-A");
    CIndoorDevice* a = BoxUnit(s, kSmall);
    int index = 0;
    s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
    ASSERT_EQ(a->GetParent()->GetDeviceType(), kDeviceTypeSingleController);
    a->m_branchPath = {9, 9, 9};
    Renumber(s->GetRoot());
    EXPECT_EQ(NumberOf(a), QStringLiteral("000000"));

    // A single marked unit of a heat-pump system hangs on the outdoor unit itself.
    CSystem* k = AddSystem("K", "TAVK-P200YHM-A");
    CIndoorDevice* only = BoxUnit(k, kSmall);
    index = 0;
    k->GetRoot()->AutoPipe(k->GetIndoorBox(), index);
    ASSERT_EQ(only->GetParent(), k->GetRoot());
    Renumber(k->GetRoot());
    EXPECT_TRUE(only->m_branchPath.empty());
    EXPECT_EQ(NumberOf(only), QStringLiteral("000000"));
}
