#include "SystemTestSupport.h"
#include <functional>
#include "control/RemoteController.h"
#include "support/ByteDifference.h"

using namespace systest;

namespace {

// Four systems after the new project's own: Q3 (a branch controller with
// two units), K (a joint with a unit and a cap), DLV (a branch box with a
// unit) and HVN (a hybrid branch controller with a unit). The outdoor units
// carry an address list and an outdoor number, the units addresses; group
// "Both" spans the Q3 and K systems (with a remote controller), group
// "Alone" holds only the DLV unit.
class UndoSnapshotTest : public SystemsTest {
protected:
    void Build()
    {
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(m_doc.get());
        ASSERT_EQ(m_doc->OnNewDocument(), 1);
        LoadCatalogue(CatalogueText()
                          .Outdoor("Q3", "TAV-Q8", {{8, "61"}, {10, "200"}, {116, "1"}})
                          .Outdoor("K", "TAV-K8")
                          .Outdoor("DLV", "TAV-D8")
                          .Controller("Q3", "TAV-M8", "ITEM_DVMASTER", 8, 0)
                          .Branch("K", "TAV-J2", "ITEM_JOINT", 2)
                          .Indoor("Q3", "RQ-P50", 50)
                          .Indoor("K", "RK-P50", 50)
                          .Indoor("DLV", "RD-P50", 50)
                          .BranchBox("DLV", "TAV-B4", 4)
                          .Outdoor("HVN", "TAV-H8", {{8, "61"}, {10, "200"}, {116, "1"}})
                          .Controller("HVN", "TAV-HB8", "ITEM_HDV", 8, 0)
                          .Indoor("HVN", "RH-P50", 50));
        q3 = AddSystem("Q3");
        q3->GetRoot()->SetModel(QStringLiteral("TAV-Q8"));
        controller = Hang(q3->GetRoot(), 0, 24, "TAV-M8");
        q3a = Hang(controller, 0, 17, "RQ-P50");
        q3b = Hang(controller, 1, 17, "RQ-P50");
        k = AddSystem("K");
        k->GetRoot()->SetModel(QStringLiteral("TAV-K8"));
        joint = Hang(k->GetRoot(), 0, 7, "TAV-J2");
        ka = Hang(joint, 0, 17, "RK-P50");
        cap = Hang(joint, 1, 23);
        dlv = AddSystem("DLV");
        dlv->GetRoot()->SetModel(QStringLiteral("TAV-D8"));
        box = Hang(dlv->GetRoot(), 0, 48, "TAV-B4");
        da = Hang(box, 0, 17, "RD-P50");
        hvn = AddSystem("HVN");
        hvn->GetRoot()->SetModel(QStringLiteral("TAV-H8"));
        hybrid = Hang(hvn->GetRoot(), 0, 129, "TAV-HB8");
        ha = Hang(hybrid, 0, 17, "RH-P50");
        int outdoor = 1;
        for (CSystem* s : {q3, k, dlv, hvn}) {
            s->SetUlFlag(0);
            CDeviceAttribute* a = s->GetRoot()->Attribute();
            a->m_addresses.Add(50 + outdoor);
            a->m_nOutdoorNumber = outdoor++;
        }
        int address = 1;
        for (CDevice* u : {q3a, q3b, ka, da, ha})
            u->Attribute()->m_addresses.Add(address++);
        auto both = std::make_unique<CGroup>();
        both->SetName(QStringLiteral("Both"));
        both->m_nNumber = 1;
        // Members out of the units' order, as a drop onto a group makes them.
        both->AddIndoorUnit(ka);
        both->AddIndoorUnit(q3b);
        both->AddIndoorUnit(q3a);
        auto rc = std::make_unique<CRemoteController>();
        rc->m_strModel = QStringLiteral("T-RC");
        rc->m_addresses.Add(101);
        both->AddRemoteController(std::move(rc));
        bothGroup = Project().AppendGroup(std::move(both));
        auto alone = std::make_unique<CGroup>();
        alone->SetName(QStringLiteral("Alone"));
        alone->m_nNumber = 2;
        alone->AddIndoorUnit(da);
        aloneGroup = Project().AppendGroup(std::move(alone));
    }
    CSystem* q3 = nullptr;
    CSystem* k = nullptr;
    CSystem* dlv = nullptr;
    CSystem* hvn = nullptr;
    CDevice* hybrid = nullptr;
    CDevice* ha = nullptr;
    CDevice* controller = nullptr;
    CDevice* q3a = nullptr;
    CDevice* q3b = nullptr;
    CDevice* joint = nullptr;
    CDevice* ka = nullptr;
    CDevice* cap = nullptr;
    CDevice* box = nullptr;
    CDevice* da = nullptr;
    CGroup* bothGroup = nullptr;
    CGroup* aloneGroup = nullptr;
};

} // namespace

// Each removable kind, removed as the diagram's Remove does it (snapshot,
// removal, the refresh's pruning of empty groups), then undone: the project
// is the same to the byte, the groups list the same members in the same
// order and the snapshot was seen by no group meanwhile.
TEST_F(UndoSnapshotTest, UndoOfEachRemovalGivesBackTheProjectToTheByte)
{
    const struct {
        const char* what;
        int system;
        std::function<CDevice*()> device;
    } cases[] = {
        {"indoor unit under a branch controller", 1, [this] { return q3a; }},
        {"branch controller", 1, [this] { return controller; }},
        {"indoor unit on a joint", 2, [this] { return ka; }},
        {"joint", 2, [this] { return joint; }},
        {"cap", 2, [this] { return cap; }},
        {"branch box, emptying a group", 3, [this] { return box; }},
        {"indoor unit on a branch box", 3, [this] { return da; }},
        {"hybrid branch controller", 4, [this] { return hybrid; }},
        {"indoor unit on a hybrid branch controller", 4, [this] { return ha; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        Project().SetCurrentSystem(c.system);
        const QByteArray before = m_doc->StoredContent();
        CDevice* d = c.device();
        ASSERT_NE(d, nullptr);
        m_doc->SaveUndoSnapshot();
        // Private: the groups list only the live units.
        EXPECT_EQ(bothGroup->MemberCount(), 3);
        EXPECT_EQ(aloneGroup->MemberCount(), 1);
        Project().GetCurrentSystem()->RemoveDevice(d, 0, 0, 0);
        Project().PruneEmptyGroups();
        ASSERT_NE(m_doc->StoredContent(), before);

        m_doc->Undo();
        EXPECT_EQ(m_doc->CanUndo(), 0);
        EXPECT_EQ(ByteDifference(m_doc->StoredContent(), before), "");
        ASSERT_EQ(Project().GetGroupCount(), 2);
        EXPECT_EQ(Project().GetGroup(0), bothGroup);
        EXPECT_EQ(Project().GetGroup(1), aloneGroup);
        // Members by system and place: K's unit, then Q3's second and first.
        CSystem* const q3Now = Project().GetSystem(1);
        CSystem* const kNow = Project().GetSystem(2);
        CSystem* const dlvNow = Project().GetSystem(3);
        ASSERT_EQ(bothGroup->MemberCount(), 3);
        EXPECT_EQ(bothGroup->m_units[0]->m_pIndoor, kNow->GetIndoorBoxUnit(0));
        EXPECT_EQ(bothGroup->m_units[1]->m_pIndoor, q3Now->GetIndoorBoxUnit(1));
        EXPECT_EQ(bothGroup->m_units[2]->m_pIndoor, q3Now->GetIndoorBoxUnit(0));
        ASSERT_EQ(aloneGroup->MemberCount(), 1);
        EXPECT_EQ(aloneGroup->m_units[0]->m_pIndoor, dlvNow->GetIndoorBoxUnit(0));
        for (CSystem* s : {q3Now, kNow, dlvNow})
            for (const auto& unit : s->GetIndoorBox())
                EXPECT_NE(unit->GetGroup(), nullptr);
    }
}

// The outdoor unit's address list and outdoor number, and the units' own
// sequence numbers, come back as they were (1, 2, ... in the order made).
TEST_F(UndoSnapshotTest, UndoKeepsOutdoorAddressesAndSequenceNumbers)
{
    Build();
    Project().SetCurrentSystem(1);
    const int first = q3a->Attribute() ? static_cast<CIndoorAttribute*>(q3a->Attribute())->m_nSequence : 0;
    m_doc->SaveUndoSnapshot();
    q3->RemoveDevice(q3a, 0, 0, 0);
    m_doc->Undo();
    CSystem* s = Project().GetSystem(1);
    const CDeviceAttribute* outdoor = s->GetRoot()->Attribute();
    EXPECT_EQ(outdoor->m_addresses.Values(), (CIntArray{51}));
    EXPECT_EQ(outdoor->m_nOutdoorNumber, 1);
    ASSERT_EQ(s->GetIndoorBoxCount(), 2);
    EXPECT_EQ(s->GetIndoorBoxUnit(0)->IndoorAttribute()->m_nSequence, first);
    EXPECT_EQ(s->GetIndoorBoxUnit(1)->IndoorAttribute()->m_nSequence, first + 1);
}

// A switch to the control views refused by the design check leaves the
// removal that caused the refusal undoable.
TEST_F(UndoSnapshotTest, ARefusedSwitchToTheControlViewKeepsTheUndo)
{
    Build();
    Project().SetCurrentSystem(2);
    // The check recalculates every system: once first, so that what it
    // writes is there before and after.
    m_doc->CheckAllControlSystems();
    const QByteArray before = m_doc->StoredContent();
    m_doc->SaveUndoSnapshot();
    k->RemoveDevice(joint, 0, 0, 0);
    m_ui.messages.clear();
    ASSERT_EQ(m_doc->CheckAllControlSystems(), 0);
    EXPECT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_doc->CanUndo(), 1);
    QString text;
    ASSERT_NE(m_doc->CheckControlSystem(text, -1), 0);
    EXPECT_EQ(m_doc->CanUndo(), 1);
    m_doc->Undo();
    EXPECT_EQ(ByteDifference(m_doc->StoredContent(), before), "");
}
