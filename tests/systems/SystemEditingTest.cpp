/*
 * Edits a system's device tree and checks what each edit leaves behind: removal, insertion above a
 * device, swap, copy, replacement and grouping. A test hangs units and joints under the root of a
 * fresh system, makes the edit, then compares the places that must still agree: the slots of the
 * tree, the indoor box that owns the units, and the groups. A unit can therefore leave the tree
 * and live on in the box. Edits may also replace a device by a copy, so the tests go on with the
 * pointer that the edit returns.
 */
#include "SystemTestSupport.h"
#include "model/DeviceDepthPriIterator.h"

using namespace systest;

namespace {

class SystemEditingTest : public SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        // Two indoor models and a joint with two branches are enough for most trees below; tests
        // that need other series or devices load further entries themselves.
        LoadCatalogue(CatalogueText()
                          .Indoor("K", "ROKA-P50", 50)
                          .Indoor("K", "ROKA-P63", 63)
                          .Branch("K", "TAV-J2", "ITEM_JOINT", 2));
    }
    // The cast is unchecked, so the parent must really be a CParentDevice, such as the root or a
    // joint.
    static CDevice* Child(CDevice* parent, int i) { return static_cast<CParentDevice*>(parent)->ChildAt(i); }
    // The project takes ownership of the group; the returned pointer is borrowed and stays useful
    // for adding members.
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
    // The return value is whatever now stands in the vacated slot: an empty device here, the
    // moved-up unit in the next test.
    CDevice* slot = s->RemoveDevice(unit, 0, 0, 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetDeviceType(), int(kDeviceTypeEmpty));
    EXPECT_EQ(Child(s->GetRoot(), 0), slot);
    // The box goes on holding the unit after it leaves the tree, so one unit is held while none
    // counts as placed.
    ASSERT_EQ(s->GetIndoorBoxCount(), 1);
    EXPECT_EQ(s->GetIndoorBoxUnit(0), unit);
    EXPECT_EQ(s->CountPlacedBoxUnits(), 0);
    EXPECT_EQ(unit->GetParent(), nullptr);
    // Address 0 goes from 5 back to -1, the value of an unaddressed unit; address 1 reads 0 before
    // and after.
    EXPECT_EQ(unit->GetAddress(0), -1);
    EXPECT_EQ(unit->GetAddress(1), 0);
}

TEST_F(SystemEditingTest, RemovingAJointWithOneUsedBranchMovesItUp)
{
    CSystem* s = AddSystem("K");
    CDevice* joint = Hang(s->GetRoot(), 0, 7, "TAV-J2");
    CDevice* unit = Hang(joint, 0, 17, "ROKA-P63");
    unit->SetAddress(0, 12);
    // Branch 0 of the joint is used and branch 1 is free, so the one unit takes the joint's slot
    // under the root. From here on the test uses moved and no longer unit, which the copy has
    // replaced.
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
    // The last argument is 1 here and 0 in the other removals: the slot becomes empty, and both
    // units of the joint stay in the box unplaced.
    CDevice* slot = s->RemoveDevice(joint, 0, 0, 1);
    EXPECT_EQ(slot->GetDeviceType(), int(kDeviceTypeEmpty));
    EXPECT_EQ(s->GetIndoorBoxCount(), 2);
    EXPECT_EQ(s->CountPlacedBoxUnits(), 0);
}

TEST_F(SystemEditingTest, InsertAboveMakesTheDeviceTheFirstBranchOfTheNewOne)
{
    CSystem* s = AddSystem("K");
    CDevice* unit = Hang(s->GetRoot(), 0, 17, "ROKA-P50");
    // CreateDevice does not hang the joint, unlike Hang: slot 0 of the root still holds the unit
    // until InsertAbove relinks the two.
    CDevice* joint = CreateDevice(s, s->GetRoot(), 7, unit->Rect(), QStringLiteral("TAV-J2"));
    s->InsertAbove(joint, unit);
    EXPECT_EQ(Child(s->GetRoot(), 0), joint);
    EXPECT_EQ(Child(joint, 0), unit);
    EXPECT_EQ(unit->GetParent(), joint);
    // A count of one shows that the unit was relinked and not duplicated.
    EXPECT_EQ(s->CountIndoorUnits(), 1);
}

TEST_F(SystemEditingTest, SwappingTwoUnitsExchangesParentsAndPlaces)
{
    CSystem* s = AddSystem("K");
    CDevice* joint = Hang(s->GetRoot(), 0, 7, "TAV-J2");
    CDevice* a = Hang(joint, 0, 17, "ROKA-P50");
    CDevice* b = Hang(joint, 1, 17, "ROKA-P63");
    // The rectangles are copied before the move because the move changes them; afterwards only the
    // top-left corners are compared.
    const CRect ra = a->Rect(), rb = b->Rect();
    // With 1 as third argument the devices swap and the moved device itself comes back; with 0, as
    // in the next test, a copy is made.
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
    // Index 1 is the box place that b had, after a at index 0; the copy takes it over, so the
    // count stays at 2.
    EXPECT_EQ(s->FindInIndoorBox(copy), 1);
}

TEST_F(SystemEditingTest, NewGroupsTakeTheNextFreeNumber)
{
    CSystem* s = AddSystem("K");
    CDevice* unit = Hang(s->GetRoot(), 0, 17, "ROKA-P50");
    Group("1");
    Group("2");
    Group("4");
    // The gap at 3 is not filled. The result fits a search that starts at the group count plus
    // one: three groups give 4, which is taken, so 5.
    s->PutInNewGroup(unit);
    ASSERT_EQ(Project().GetGroupCount(), 4);
    EXPECT_EQ(Project().GetGroup(3)->GetName(), QStringLiteral("5"));
    EXPECT_EQ(unit->GetGroup(), Project().GetGroup(3));
    // Regrouping takes the unit out of its old group.
    s->PutInNewGroup(unit);
    // The emptied group stays in the project. Had it been dropped, index 3 would hold the new
    // group with its one member.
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
    // The first argument is the unit that changes group, the second supplies the group.
    s->GroupWith(b, a);
    EXPECT_EQ(b->GetGroup(), a->GetGroup());
    // A joint has no group to join, so b gets a new one. With "A" as the sole group its name is
    // "2".
    s->GroupWith(b, joint);
    EXPECT_NE(b->GetGroup(), a->GetGroup());
    EXPECT_EQ(b->GetGroup()->GetName(), QStringLiteral("2"));
}

TEST_F(SystemEditingTest, DestroyingASystemLeavesNoUnitInAnyGroup)
{
    // The group belongs to the project and outlives the system, so its member count can still be
    // read at the end.
    CGroup* g = Group("1");
    {
        CSystem* s = AddSystem("K");
        g->AddIndoorUnit(Hang(s->GetRoot(), 0, 17, "ROKA-P50"));
        // One member hangs in the tree and the other waits in the box, so both kinds must leave
        // the group.
        g->AddIndoorUnit(BoxUnit(s, "ROKA-P63"));
        EXPECT_EQ(g->MemberCount(), 2);
        Project().RemoveCurrentSystem();
    }
    EXPECT_EQ(g->MemberCount(), 0);
}

// The outdoor unit's own pipes feed the outdoor unit; only a "DLV" outdoor
// unit whose record has the DLV flag 0 hands its pipe on to what hangs there.
TEST_F(SystemEditingTest, InsertingBelowTheOutdoorUnitKeepsItsPipeExceptForPlainDlv)
{
    LoadCatalogue(CatalogueText()
                      .OutdoorKind("DLV", "TAVD-P60", "ITEM_ODUSIZ13", {{10, "60"}, {107, "0"}})
                      .OutdoorKind("DLV", "TAVD-P80", "ITEM_ODUSIZ13", {{10, "80"}, {107, "1"}}));
    const struct {
        const char* type;
        const char* outdoor;
        // Tells whether the pipe at the root's branch 0 should feed the inserted joint instead of
        // the outdoor unit.
        bool rehung;
    } cases[] = {{"K", "", false}, {"DLV", "TAVD-P80", false}, {"DLV", "TAVD-P60", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.outdoor);
        CSystem* s = AddSystem(c.type);
        if (*c.outdoor)
            s->GetRoot()->SetModel(QString::fromLatin1(c.outdoor));
        auto* root = static_cast<CParentDevice*>(s->GetRoot());
        CDevice* unit = Hang(root, 0, 17, "ROKA-P50");
        CDevice* joint = CreateDevice(s, root, 7, unit->Rect(), QStringLiteral("TAV-J2"));
        s->InsertAbove(joint, unit);
        ASSERT_EQ(Child(root, 0), joint);
        EXPECT_EQ(root->PipeAt(0)->GetFedDevice(), c.rehung ? joint : s->GetRoot());
    }
}

// A group may hold one unit on a branch box, and then no directly connected unit.
TEST_F(SystemEditingTest, BranchBoxUnitsOfOneGroupFailTheGroupingRule)
{
    LoadCatalogue(CatalogueText().Indoor("N", "RN-P25", 25).BranchBox("N", "TAV-B3", 3));
    // These values index the units array below, so both must keep the same order.
    enum { kOnBox, kOnOtherBox, kDirect, kOtherDirect };
    const struct {
        const char* what;
        int a;
        int b;
        int ok;
    } cases[] = {
        {"two units on two branch boxes", kOnBox, kOnOtherBox, 0},
        {"two directly connected units", kDirect, kOtherDirect, 1},
        {"one on a branch box, one directly connected", kOnBox, kDirect, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSystem* s = AddSystem("N");
        // The top joint parts the tree in two: one side carries two branch boxes with a unit each,
        // the other two directly connected units.
        CDevice* top = Hang(s->GetRoot(), 0, 7, "TAV-J2");
        CDevice* boxes = Hang(top, 0, 7, "TAV-J2");
        CDevice* plain = Hang(top, 1, 7, "TAV-J2");
        CDevice* units[] = {Hang(Hang(boxes, 0, 48, "TAV-B3"), 0, 17, "RN-P25"),
                            Hang(Hang(boxes, 1, 48, "TAV-B3"), 0, 17, "RN-P25"), Hang(plain, 0, 17, "RN-P25"),
                            Hang(plain, 1, 17, "RN-P25")};
        CGroup* g = Group(c.what);
        g->AddIndoorUnit(units[c.a]);
        g->AddIndoorUnit(units[c.b]);
        QStringList directNames, boxNames;
        // The verdict comes back through ok, which starts at 1 and is cleared when the rule is
        // broken; the return value is 1 in each of the three cases.
        int ok = 1;
        EXPECT_EQ(s->CheckBranchBoxGroupMixing(s->GetRoot(), directNames, boxNames, ok), 1);
        EXPECT_EQ(ok, c.ok);
    }
}

// The command target names a device of the tree only until the tree is
// edited, so no later reader meets a device that is gone.
TEST_F(SystemEditingTest, EditsForgetTheCommandTarget)
{
    CSystem* s = AddSystem("K");
    CDevice* joint = Hang(s->GetRoot(), 0, 7, "TAV-J2");
    CDevice* unit = Hang(joint, 0, 17, "ROKA-P50");
    s->SetCommandTarget(unit);
    EXPECT_EQ(s->GetCommandTarget(), unit);
    ASSERT_NE(s->RemoveDevice(unit, 0, 0, 0), nullptr);
    EXPECT_EQ(s->GetCommandTarget(), nullptr);

    CDevice* other = Hang(joint, 1, 17, "ROKA-P63");
    s->SetCommandTarget(other);
    CDevice* fresh = CreateDevice(s, joint, 17, other->Rect(), QStringLiteral("ROKA-P50"));
    // The box owns every unit; the tree only points at it.
    s->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(static_cast<CIndoorDevice*>(fresh)));
    // The new device comes first and the one it replaces second. fresh is still a valid pointer
    // here, because the box took over the ownership and not a copy.
    s->ReplaceDevice(fresh, other, 0, 0);
    EXPECT_EQ(s->GetCommandTarget(), nullptr);

    s->SetCommandTarget(joint);
    s->SetRoot(nullptr);
    EXPECT_EQ(s->GetCommandTarget(), nullptr);
}
