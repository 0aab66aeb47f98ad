#include "SystemTestSupport.h"
#include "model/BranchBoxDevice.h"
#include "model/DVControllerMasterDevice.h"
#include "model/PipeJointDevice.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"

using namespace systest;

namespace {

class HeatRecoveryEditingTest : public SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        LoadCatalogue(CatalogueText()
                          .Controller("Q3", "TAV-M8", "ITEM_DVMASTER", 8, 0)
                          .Branch("Q3", "TAV-J2", "ITEM_JOINT", 2)
                          .Indoor("Q3", "RQ-P50", 50)
                          .Indoor("Q3", "RQ-P80", 80)
                          .Indoor("Q3", "RQ-P125", 125)
                          .Indoor("Q3", "RQ-P140", 140)
                          .Indoor("Q3", "RQ-P200", 200)
                          .Indoor("DLV", "RD-P125", 125)
                          .BranchBox("DLV", "TAV-B4", 4));
    }
    static CDevice* Child(CDevice* parent, int i) { return static_cast<CParentDevice*>(parent)->ChildAt(i); }
    // A Q3 system with a controller under the outdoor unit.
    CDVControllerMasterDevice* Controller(CSystem* s)
    {
        return static_cast<CDVControllerMasterDevice*>(Hang(s->GetRoot(), 0, 24, "TAV-M8"));
    }
};

} // namespace

// A joint pipe the edit deletes must not stay behind in a unit that held it.
TEST_F(HeatRecoveryEditingTest, DeletedJointPipesLeaveNoUnitHoldingThem)
{
    {
        SCOPED_TRACE("swapping a two-port unit to a place that needs one port");
        CSystem* s = AddSystem("Q3");
        CDVControllerMasterDevice* k = Controller(s);
        CDevice* big = Hang(k, 1, 17, "RQ-P80");
        ASSERT_EQ(k->MakeTwoPortConnection(big), 1);
        ASSERT_NE(big->TwoPortJointMember(), nullptr);
        CDevice* other = Hang(k, 5, 17, "RQ-P80");
        EXPECT_EQ(s->MoveDevice(big, other, 1, 0), big);
        EXPECT_EQ(big->TwoPortJointMember(), nullptr);
        EXPECT_EQ(other->TwoPortJointMember(), nullptr);
    }
    for (const char* type : {"Q3", "DLV"}) {
        SCOPED_TRACE(type);
        CSystem* s = AddSystem(type);
        const bool q3 = type[0] == 'Q';
        CDevice* k = q3 ? Hang(s->GetRoot(), 0, 24, "TAV-M8") : Hang(s->GetRoot(), 0, 48, "TAV-B4");
        CDevice* unit = Hang(k, 1, 17, "RQ-P200");
        ASSERT_EQ(q3 ? static_cast<CDVControllerMasterDevice*>(k)->MakeTwoPortConnection(unit)
                     : static_cast<CBranchBoxDevice*>(k)->MakeTwoPortConnection(unit),
                  1);
        CPipeJointDevice* joint = unit->TwoPortJointMember();
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(s->RemoveDevice(joint, 0, 0, 0), nullptr);
        EXPECT_EQ(unit->TwoPortJointMember(), nullptr);
        EXPECT_EQ(unit->HasTwoPortConnection(), 0);
    }
}

// Removing a unit from a joint on two joined ports: what stays on the port
// decides whether the joint pipe goes or passes to the other unit.
TEST_F(HeatRecoveryEditingTest, RemovingFromATwoPortJointReleasesOrHandsOnItsPipe)
{
    const struct {
        const char* remaining;
        bool kept;
    } cases[] = {{"RQ-P50", false}, {"RQ-P200", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        CSystem* s = AddSystem("Q3");
        CDVControllerMasterDevice* k = Controller(s);
        CDevice* joint = Hang(k, 1, 7, "TAV-J2");
        CDevice* removed = Hang(joint, 0, 17, "RQ-P80");
        CDevice* stays = Hang(joint, 1, 17, c.remaining);
        ASSERT_EQ(k->MakeTwoPortConnection(joint), 1);
        ASSERT_NE(removed->TwoPortJointMember(), nullptr);
        CDevice* slot = s->RemoveDevice(removed, 0, 0, 0);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetDeviceType(), int(kDeviceTypeEmpty));
        EXPECT_EQ(removed->TwoPortJointMember(), nullptr);
        EXPECT_EQ(stays->HasTwoPortConnection(), c.kept ? 1 : 0);
        EXPECT_EQ(stays->TwoPortJointMember() != nullptr, c.kept);
        EXPECT_EQ(k->ChildAt(2)->IsActive(), c.kept ? 0 : 1);
    }
}

// Replacing a joint whose units hold a two-port joint: the units below the
// old joint go with it, so the result is the new joint, and the joint pipe
// is released when what stays on the port fits one port.
TEST_F(HeatRecoveryEditingTest, ReplacingAJointOnTwoJoinedPortsReturnsTheNewJoint)
{
    CSystem* s = AddSystem("Q3");
    CDVControllerMasterDevice* k = Controller(s);
    CDevice* old = Hang(k, 1, 7, "TAV-J2");
    Hang(old, 0, 17, "RQ-P80");
    Hang(old, 1, 17, "RQ-P50");
    ASSERT_EQ(k->MakeTwoPortConnection(old), 1);
    ASSERT_EQ(old->HasTwoPortConnection(), 1);
    CDevice* fresh = CreateDevice(s, k, 7, old->Rect(), QStringLiteral("TAV-J2"));
    fresh->SetModel(QStringLiteral("TAV-J2"));
    CDevice* result = s->ReplaceDevice(fresh, old, 0, 0);
    EXPECT_EQ(result, fresh);
    ASSERT_EQ(k->ChildAt(1), fresh);
    EXPECT_EQ(fresh->CountIndoorUnits(), 2);
    EXPECT_EQ(fresh->HasTwoPortConnection(), 0);
    EXPECT_EQ(k->ChildAt(2)->IsActive(), 1);
    EXPECT_EQ(s->GetIndoorBoxCount(), 2);
}

// A unit on joined ports replaced or overwritten by another that needs them
// too: the ports are joined once, and the freed port's pipe still leads back
// to its own slot.
TEST_F(HeatRecoveryEditingTest, ALargeUnitInPlaceOfALargeUnitJoinsThePortsOnce)
{
    const struct {
        const char* type;
        const char* model;
        bool byCopy;
    } cases[] = {{"Q3", "RQ-P200", false}, {"Q3", "RQ-P200", true}, {"DLV", "RD-P125", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.byCopy ? " copied onto it" : " replaced"));
        CSystem* s = AddSystem(c.type);
        const bool q3 = c.type[0] == 'Q';
        auto* owner = static_cast<CParentDevice*>(q3 ? Hang(s->GetRoot(), 0, 24, "TAV-M8") : Hang(s->GetRoot(), 0, 48, "TAV-B4"));
        auto join = [&](CDevice* unit) {
            return q3 ? static_cast<CDVControllerMasterDevice*>(static_cast<CDevice*>(owner))->MakeTwoPortConnection(unit)
                      : static_cast<CBranchBoxDevice*>(static_cast<CDevice*>(owner))->MakeTwoPortConnection(unit);
        };
        CDevice* old = Hang(owner, 1, 17, c.model);
        ASSERT_EQ(join(old), 1);
        CDevice* freed = owner->ChildAt(2);
        ASSERT_EQ(freed->IsActive(), 0);
        CDevice* result = nullptr;
        if (c.byCopy) {
            result = s->MoveDevice(Hang(owner, 5, 17, c.model), old, 0, 0);
        } else {
            CDevice* fresh = CreateDevice(s, owner, 17, old->Rect(), QString::fromLatin1(c.model));
            fresh->SetModel(QString::fromLatin1(c.model));
            s->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(static_cast<CIndoorDevice*>(fresh)));
            result = s->ReplaceDevice(fresh, old, 0, 0);
        }
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(owner->ChildAt(1), result);
        CPipeJointDevice* joint = result->TwoPortJointMember();
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(owner->PipeAt(1)->GetJointPipe(), joint);
        EXPECT_EQ(owner->PipeAt(2)->GetJointPipe(), joint);
        EXPECT_EQ(owner->ChildAt(2), freed);
        EXPECT_EQ(freed->IsActive(), 0);
        EXPECT_EQ(owner->PipeAt(2)->GetRememberedDevice(), freed);
        // Letting go of the unit gives the freed port back.
        s->RemoveDevice(result, 0, 0, 0);
        EXPECT_EQ(freed->IsActive(), 1);
        EXPECT_EQ(owner->PipeAt(2)->GetJointPipe(), nullptr);
    }
}

// Release on a main controller: the joined ports part again, the freed port
// goes to the last unit port and the ports between move one down with their
// pipes; the sub-controller port at the end is never filled.
TEST_F(HeatRecoveryEditingTest, ReleaseTurnsTwoPortConnectionsBackIntoOnePort)
{
    CSystem* s = AddSystem("Q3");
    if (CProjectProperty* property = s->GetProject() ? s->GetProject()->GetProjectProperty() : nullptr)
        property->m_refrigerant = 3;
    CDVControllerMasterDevice* k = Controller(s);
    ASSERT_EQ(k->ChildCount(), 9); // eight unit ports and the sub-controller port
    CDevice* a = Hang(k, 1, 17, "RQ-P125");
    ASSERT_EQ(k->MakeTwoPortConnection(a), 1);
    CDevice* b = Hang(k, 3, 17, "RQ-P50");
    CDevice* c = Hang(k, 4, 17, "RQ-P140");
    ASSERT_EQ(k->MakeTwoPortConnection(c), 1);
    ASSERT_NE(c->TwoPortJointMember(), nullptr);
    CPipeDevice* pipeB = k->PipeAt(3);
    CPipeDevice* pipeC = k->PipeAt(4);
    CDevice* tail = Child(k, 8);
    std::vector<int> leaves;
    for (int i = 0; i < k->PipeCount(); ++i)
        leaves.push_back(k->PipeAt(i)->m_seg1.x1);
    EXPECT_EQ(s->CanReleaseTwoPort(k), 1);
    EXPECT_EQ(s->CanReleaseTwoPort(a), 0);

    EXPECT_EQ(s->ReleaseTwoPortConnections(k), 2);
    EXPECT_EQ(Child(k, 1), a);
    EXPECT_EQ(Child(k, 2), b);
    EXPECT_EQ(Child(k, 3), c);
    EXPECT_EQ(k->PipeAt(2), pipeB);
    EXPECT_EQ(k->PipeAt(3), pipeC);
    EXPECT_EQ(pipeB->GetFedDevice(), b);
    EXPECT_EQ(pipeC->GetFedDevice(), c);
    for (CDevice* u : {a, c}) {
        EXPECT_EQ(u->TwoPortJointMember(), nullptr);
        EXPECT_EQ(u->HasTwoPortConnection(), 0);
    }
    for (int i = 0; i < k->PipeCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(k->PipeAt(i)->m_pJoint, nullptr);
        EXPECT_EQ(k->PipeAt(i)->m_bTwoPort, 0);
        EXPECT_TRUE(Child(k, i)->IsActive());
    }
    for (int i : {0, 4, 5, 6, 7})
        EXPECT_EQ(Child(k, i)->GetDeviceType(), int(kDeviceTypeEmpty)) << i;
    EXPECT_EQ(Child(k, 8), tail);
    for (int i = 0; i < k->PipeCount(); ++i)
        EXPECT_EQ(k->PipeAt(i)->m_seg1.x1, leaves[size_t(i)]) << "each port keeps where its pipe leaves, " << i;
    EXPECT_EQ(s->CanReleaseTwoPort(k), 0);
    EXPECT_EQ(s->ReleaseTwoPortConnections(k), 0);
}

// A UL system and units outside the 80 to 140 capacity band keep their two ports.
TEST_F(HeatRecoveryEditingTest, ReleaseLeavesUlSystemsAndUnitsOutsideTheBandAlone)
{
    const struct {
        const char* model;
        int ul;
    } cases[] = {{"RQ-P125", 1}, {"RQ-P80", 0}, {"RQ-P200", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " UL " + std::to_string(c.ul));
        CSystem* s = AddSystem("Q3");
        if (CProjectProperty* property = s->GetProject() ? s->GetProject()->GetProjectProperty() : nullptr)
            property->m_refrigerant = 3;
        CDVControllerMasterDevice* k = Controller(s);
        CDevice* unit = Hang(k, 1, 17, c.model);
        ASSERT_EQ(k->MakeTwoPortConnection(unit), 1);
        s->SetUlFlag(c.ul);
        CPipeJointDevice* joint = unit->TwoPortJointMember();
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(s->CanReleaseTwoPort(k), 0);
        EXPECT_EQ(s->ReleaseTwoPortConnections(k), 0);
        EXPECT_EQ(unit->TwoPortJointMember(), joint);
        EXPECT_EQ(Child(k, 1), unit);
    }
}
