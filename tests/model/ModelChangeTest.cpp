// Changing the model of a header or joint reshapes its branches.
#include "ReferenceCatalogue.h"

#include "model/DVControllerSingleDevice.h"
#include "model/DeviceAttribute.h"
#include "model/IndoorAttribute.h"

TEST_F(ReferenceCatalogueTest, HeaderModelChangeDropsAndAddsBranches)
{
    CSystem* s = AddSystem("K");
    ASSERT_TRUE(s);
    std::unique_ptr<CParentDevice> h(
        static_cast<CParentDevice*>(CreateDevice(s, nullptr, 10, CRect(10, 10, 30, 30), QStringLiteral("BQJ-HA8-G2"))));
    ASSERT_TRUE(h);
    h->SetModel(QStringLiteral("BQJ-HA8-G2"));
    ASSERT_EQ(h->ChildCount(), 8);
    // Units from the box on branches 2 and 6.
    CIndoorDevice* kept = BoxUnit(s, "ROLA-P40DJQ-N");
    CIndoorDevice* dropped = BoxUnit(s, "ROLA-P40DJQ-N");
    for (auto [i, unit] : {std::pair{2, kept}, std::pair{6, dropped}}) {
        h->ReplaceChild(i, unit);
        unit->SetParent(h.get());
        h->PipeAt(i)->SetFedDevice(unit);
        static_cast<CIndoorAttribute*>(unit->Attribute())->SetPlaced(1);
    }
    ASSERT_EQ(s->GetIndoorBox().size(), 2u);

    h->SetModel(QStringLiteral("BQJ-HA4-G2"));
    EXPECT_EQ(h->GetBranchCount(), 4);
    EXPECT_EQ(h->ChildCount(), 4);
    EXPECT_EQ(h->PipeCount(), 4);
    EXPECT_EQ(h->Attribute()->GetItemKind(), 8);
    // The unit on a dropped branch leaves the box with it; the other stays placed.
    ASSERT_EQ(s->GetIndoorBox().size(), 1u);
    EXPECT_EQ(s->GetIndoorBox()[0].get(), kept);
    EXPECT_EQ(h->ChildAt(2), kept);

    h->SetModel(QStringLiteral("BQJ-HA10-G2"));
    ASSERT_EQ(h->ChildCount(), 10);
    ASSERT_EQ(h->PipeCount(), 10);
    EXPECT_EQ(h->GetBranchCount(), 10);
    const int R = h->Rect().right, B = h->Rect().bottom;
    for (int i = 4; i < 10; ++i) {
        EXPECT_EQ(h->ChildAt(i)->GetDeviceType(), kDeviceTypeEmpty) << i;
        EXPECT_EQ(h->ChildAt(i)->Rect(), CRect(R + 79, B + 32 + 40 * i, R + 151, B + 48 + 40 * i)) << i;
        EXPECT_EQ(h->PipeAt(i)->GetFedDevice(), h->ChildAt(i)) << i;
        EXPECT_EQ(h->PipeAt(i)->m_seg1, C2Point(R - 7 - 6 * i, B, R - 7 - 6 * i, B + 40 + 40 * i)) << i;
        EXPECT_EQ(h->PipeAt(i)->m_seg2, C2Point(R - 7 - 6 * i, B + 40 + 40 * i, R + 80, B + 40 + 40 * i)) << i;
    }
    EXPECT_EQ(h->ChildAt(2), kept);
    // Deleting the header returns the kept unit to the box.
    h.reset();
    EXPECT_EQ(static_cast<CIndoorAttribute*>(kept->Attribute())->IsPlaced(), 0);
}

TEST_F(ReferenceCatalogueTest, ReplacedControllerDropsTwoPortPairsTheNewLimitsNoLongerNeed)
{
    // Without an outdoor record the keep limit is 80 (current refrigerant, not UL):
    // a unit of code 80 goes back to one port, one of 100 keeps its pair.
    CSystem* s = AddSystem("Q3");
    ASSERT_TRUE(s);
    for (auto [model, joined] : {std::pair{"ROLA-P80DGQ-N", false}, std::pair{"ROLA-P100DGQ-N", true}}) {
        auto old = std::make_unique<CDVControllerSingleDevice>(s, nullptr, 25, CRect(10, 10, 24, 24), 4);
        CIndoorDevice* unit = BoxUnit(s, model);
        old->ReplaceChild(0, unit);
        unit->SetParent(old.get());
        old->PipeAt(0)->SetFedDevice(unit);
        ASSERT_EQ(old->MakeTwoPortConnection(unit), 1);

        auto fresh = std::make_unique<CDVControllerSingleDevice>(s, nullptr, 25, CRect(10, 10, 24, 24), 4);
        fresh->TakeOverBranchesOf(old.get());
        CDevice* copied = fresh->ChildAt(0);
        ASSERT_EQ(copied->GetDeviceType(), kDeviceTypeIndoor) << model;
        EXPECT_EQ(copied->TwoPortJointMember() != nullptr, joined) << model;
        EXPECT_EQ(fresh->PipeAt(0)->m_pJoint != nullptr, joined) << model;
        EXPECT_EQ(fresh->PipeAt(1)->m_pJoint != nullptr, joined) << model;
        EXPECT_EQ(fresh->ChildAt(1)->IsActiveEmptySlot(), !joined) << model;
        old->m_bDeleteUnits = 1;
        fresh->m_bDeleteUnits = 1;
    }
}
