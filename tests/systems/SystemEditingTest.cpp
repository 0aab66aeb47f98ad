#include "SystemTestSupport.h"
#include "model/DeviceDepthPriIterator.h"

using namespace systest;

namespace {

class SystemEditingTest : public SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        LoadCatalogue(CatalogueText()
                          .Indoor("K", "ROKA-P50", 50)
                          .Indoor("K", "ROKA-P63", 63)
                          .Branch("K", "TAV-J2", "ITEM_JOINT", 2));
    }
    static CDevice* Child(CDevice* parent, int i) { return static_cast<CParentDevice*>(parent)->ChildAt(i); }
    CGroup* Group(const char* name)
    {
        auto g = std::make_unique<CGroup>();
        g->SetName(QString::fromLatin1(name));
        return Project().AppendGroup(std::move(g));
    }
};

} // namespace

TEST_F(SystemEditingTest, RemovedIndoorUnitWaitsInTheBoxWithoutItsAddresses)
{
    CSystem* s = AddSystem("K");
    CDevice* unit = Hang(s->GetRoot(), 0, 17, "ROKA-P50");
    unit->SetAddress(0, 5);
    unit->SetAddress(1, 0);
    CDevice* slot = s->RemoveDevice(unit, 0, 0, 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetDeviceType(), int(kDeviceTypeEmpty));
    EXPECT_EQ(Child(s->GetRoot(), 0), slot);
    ASSERT_EQ(s->GetIndoorBoxCount(), 1);
    EXPECT_EQ(s->GetIndoorBoxUnit(0), unit);
    EXPECT_EQ(s->CountPlacedBoxUnits(), 0);
    EXPECT_EQ(unit->GetParent(), nullptr);
    EXPECT_EQ(unit->GetAddress(0), -1);
    EXPECT_EQ(unit->GetAddress(1), 0);
}

TEST_F(SystemEditingTest, RemovingAJointWithOneUsedBranchMovesItUp)
{
    CSystem* s = AddSystem("K");
    CDevice* joint = Hang(s->GetRoot(), 0, 7, "TAV-J2");
    CDevice* unit = Hang(joint, 0, 17, "ROKA-P63");
    unit->SetAddress(0, 12);
    CDevice* moved = s->RemoveDevice(joint, 0, 0, 0);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->GetDeviceType(), int(kDeviceTypeIndoor));
    EXPECT_EQ(Child(s->GetRoot(), 0), moved);
    EXPECT_EQ(moved->GetAddress(0), 12);
    // The copy takes the place of the unit it replaced, in the box as well.
    EXPECT_EQ(s->GetIndoorBoxCount(), 1);
    EXPECT_EQ(s->GetIndoorBoxUnit(0), moved);
}

TEST_F(SystemEditingTest, ForcedSlotKeepsTheUnitsOfARemovedJoint)
{
    CSystem* s = AddSystem("K");
    CDevice* joint = Hang(s->GetRoot(), 0, 7, "TAV-J2");
    Hang(joint, 0, 17, "ROKA-P63");
    Hang(joint, 1, 17, "ROKA-P50");
    CDevice* slot = s->RemoveDevice(joint, 0, 0, 1);
    EXPECT_EQ(slot->GetDeviceType(), int(kDeviceTypeEmpty));
    EXPECT_EQ(s->GetIndoorBoxCount(), 2);
    EXPECT_EQ(s->CountPlacedBoxUnits(), 0);
}

TEST_F(SystemEditingTest, InsertAboveMakesTheDeviceTheFirstBranchOfTheNewOne)
{
    CSystem* s = AddSystem("K");
    CDevice* unit = Hang(s->GetRoot(), 0, 17, "ROKA-P50");
    CDevice* joint = CreateDevice(s, s->GetRoot(), 7, unit->Rect(), QStringLiteral("TAV-J2"));
    s->InsertAbove(joint, unit);
    EXPECT_EQ(Child(s->GetRoot(), 0), joint);
    EXPECT_EQ(Child(joint, 0), unit);
    EXPECT_EQ(unit->GetParent(), joint);
    EXPECT_EQ(s->CountIndoorUnits(), 1);
}

TEST_F(SystemEditingTest, SwappingTwoUnitsExchangesParentsAndPlaces)
{
    CSystem* s = AddSystem("K");
    CDevice* joint = Hang(s->GetRoot(), 0, 7, "TAV-J2");
    CDevice* a = Hang(joint, 0, 17, "ROKA-P50");
    CDevice* b = Hang(joint, 1, 17, "ROKA-P63");
    const CRect ra = a->Rect(), rb = b->Rect();
    EXPECT_EQ(s->MoveDevice(a, b, 1, 0), a);
    EXPECT_EQ(Child(joint, 1), a);
    EXPECT_EQ(Child(joint, 0), b);
    EXPECT_EQ(a->Rect().TopLeft(), rb.TopLeft());
    EXPECT_EQ(b->Rect().TopLeft(), ra.TopLeft());
    // A joint cannot swap with a device below it.
    EXPECT_EQ(s->MoveDevice(joint, a, 1, 0), nullptr);
}

TEST_F(SystemEditingTest, CopyingAUnitOntoAnotherReplacesItWithAnUnaddressedCopy)
{
    CSystem* s = AddSystem("K");
    CDevice* joint = Hang(s->GetRoot(), 0, 7, "TAV-J2");
    CDevice* a = Hang(joint, 0, 17, "ROKA-P50");
    a->SetAddress(0, 3);
    CDevice* b = Hang(joint, 1, 17, "ROKA-P63");
    CDevice* copy = s->MoveDevice(a, b, 0, 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    EXPECT_EQ(Child(joint, 1), copy);
    EXPECT_EQ(Child(joint, 0), a);
    EXPECT_EQ(copy->GetAddress(0), -1);
    EXPECT_EQ(s->GetIndoorBoxCount(), 2);
    EXPECT_EQ(s->FindInIndoorBox(copy), 1);
}

TEST_F(SystemEditingTest, NewGroupsTakeTheNextFreeNumber)
{
    CSystem* s = AddSystem("K");
    CDevice* unit = Hang(s->GetRoot(), 0, 17, "ROKA-P50");
    Group("1");
    Group("2");
    Group("4");
    s->PutInNewGroup(unit);
    ASSERT_EQ(Project().GetGroupCount(), 4);
    EXPECT_EQ(Project().GetGroup(3)->GetName(), QStringLiteral("5"));
    EXPECT_EQ(unit->GetGroup(), Project().GetGroup(3));
    // Regrouping takes the unit out of its old group.
    s->PutInNewGroup(unit);
    EXPECT_EQ(Project().GetGroup(3)->MemberCount(), 0);
    EXPECT_EQ(unit->GetGroup()->GetName(), QStringLiteral("6"));
}

TEST_F(SystemEditingTest, GroupingWithAUnitJoinsItsGroup)
{
    CSystem* s = AddSystem("K");
    CDevice* joint = Hang(s->GetRoot(), 0, 7, "TAV-J2");
    CDevice* a = Hang(joint, 0, 17, "ROKA-P50");
    CDevice* b = Hang(joint, 1, 17, "ROKA-P63");
    Group("A")->AddIndoorUnit(a);
    s->GroupWith(b, a);
    EXPECT_EQ(b->GetGroup(), a->GetGroup());
    s->GroupWith(b, joint);
    EXPECT_NE(b->GetGroup(), a->GetGroup());
    EXPECT_EQ(b->GetGroup()->GetName(), QStringLiteral("2"));
}

TEST_F(SystemEditingTest, DestroyingASystemLeavesNoUnitInAnyGroup)
{
    CGroup* g = Group("1");
    {
        CSystem* s = AddSystem("K");
        g->AddIndoorUnit(Hang(s->GetRoot(), 0, 17, "ROKA-P50"));
        g->AddIndoorUnit(BoxUnit(s, "ROKA-P63"));
        EXPECT_EQ(g->MemberCount(), 2);
        Project().RemoveCurrentSystem();
    }
    EXPECT_EQ(g->MemberCount(), 0);
}
