// The document's expansion controllers and LAN tree beside the control
// systems: naming, default addresses, detaching and dropping, LAN
// participation and the All Delete commands.
#include "DocumentTestSupport.h"
#include <QTemporaryDir>
#include "framework/Archive.h"
#include "support/FuzzCorpus.h"
#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"

using namespace doctest;

namespace {

// "E-<kind>" system-controller records of the kinds the rules name, added once.
void AddRecords()
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const struct {
        const char* model;
        const char* key;
    } records[] = {
        {"E-32", "ITEM_SC5"}, {"E-79", "ITEM_SC7"}, {"E-82", "ITEM_SC8"}, {"E-83", "ITEM_SC9"}, {"E-84", "ITEM_SC10"},
        {"E-105", "ITEM_SC12"}, {"E-130", "ITEM_SC15"}, {"E-218", "ITEM_SC17"}, {"E-219", "ITEM_SC18"},
    };
    // SetUp runs this before every test while the catalogue outlives a single test, so the lookup
    // keeps a second run from adding the same model again.
    for (const auto& r : records)
        if (!catalogue->FindSystemControllerSpec(QLatin1String(r.model)))
            catalogue->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(
                CCsvRow(std::string(",syscon,Controller,") + r.model + "," + r.key + ",50,,,50,50,1")));
}

// Only the model text is filled in; name and addresses keep their constructor values, so a test
// that depends on one of those sets it itself.
std::unique_ptr<CSystemController> Controller(const char* model)
{
    auto c = std::make_unique<CSystemController>();
    c->m_strModel = QLatin1String(model);
    return c;
}

// Adds the host number to the low byte: Ip(5) is 0xC0A80105. The number must stay below 256, or it
// carries into the next byte.
constexpr std::uint32_t Ip(int last) { return 0xC0A80100u + std::uint32_t(last); }

} // namespace

class ExpansionControllerTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        AddRecords();
    }
    // Returns the new control system by reading the current one back, which works because adding a
    // control system also makes it current. Tests that add one and then call
    // RemoveCurrentControlSystem rely on the same rule.
    CProject& AddControlSystem(const char* name)
    {
        m_doc->AddControlSystem(QLatin1String(name));
        return *m_doc->GetCurrentProject();
    }
};

// A default name starts counting at the number of entries plus one, not at 1. That is why Unit 2
// is never offered here although nothing holds it.
TEST_F(ExpansionControllerTest, NewEntriesAreNamedWithTheFirstFreeNumber)
{
    EXPECT_EQ(m_doc->AddEcController()->GetName(), QStringLiteral("Unit 1"));
    m_doc->AddEcController()->SetName(QStringLiteral("Unit 3"));
    // Two entries, Unit 1 and Unit 3: the first candidate, 3, is taken.
    EXPECT_EQ(m_doc->AddEcController()->GetName(), QStringLiteral("Unit 4"));

    // The free unit name passes over the adapters' names too.
    CEcController* e = m_doc->GetEcController(0);
    // Three entries make 4 the first candidate. Once the third entry is renamed to Unit 9, only
    // this adapter still holds Unit 4, so the answer 5 shows that adapter names are looked at as
    // well.
    auto adapter = Controller("E-83");
    adapter->m_strName = QStringLiteral("Unit 4");
    e->SetAdapter(std::move(adapter));
    m_doc->GetEcController(2)->SetName(QStringLiteral("Unit 9"));
    EXPECT_EQ(m_doc->MakeUniqueUnitName(), QStringLiteral("Unit 5"));

    // The last two arguments name an entry or an adapter to leave out of the comparison, so an
    // object does not clash with its own name. The comparison respects case: "unit 3" is free
    // while "Unit 3" is taken.
    EXPECT_EQ(m_doc->IsNameUnique(QStringLiteral("Unit 3"), 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_doc->IsNameUnique(QStringLiteral("Unit 3"), 0, nullptr, m_doc->GetEcController(1), nullptr), 1);
    EXPECT_EQ(m_doc->IsNameUnique(QStringLiteral("unit 3"), 0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(m_doc->IsNameUnique(QStringLiteral("Unit 4"), 2, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_doc->IsNameUnique(QStringLiteral("Unit 4"), 2, nullptr, nullptr, e->GetAdapter()), 1);
}

// Most kinds have a base address that moves up by the number of matching objects already in the
// document. The set-up gives kinds 0, 1 and 6 different counts, so counting the wrong objects
// shows up as a wrong address.
TEST_F(ExpansionControllerTest, DefaultIpAddresses)
{
    CProject& a = Project();
    a.AppendSystemController(Controller("E-32"));
    CProject& b = AddControlSystem("B");
    b.AppendSystemController(Controller("E-82"));
    CEcController* e1 = m_doc->AddEcController();
    e1->SetAdapter(Controller("E-83"));
    CEcController* e2 = m_doc->AddEcController();
    e2->SetAdapter(Controller("E-83"));
    // This third entry has no adapter: it counts towards kind 0 but not towards kind 6, which
    // therefore gets 81 + 2 = 83.
    m_doc->AddEcController();

    const struct {
        // Kinds 2 to 5, 7 and 8 find nothing to count yet and return their plain base. The values
        // 9 and -1 lie outside the known kinds and return 0 instead of an address.
        int kind;
        std::uint32_t ip;
    } cases[] = {
        {0, Ip(1 + 3 + 1)}, // three entries, one centralized controller of another kind
        {1, Ip(211 + 1)},   // one of kind 82
        {2, Ip(101)},       {3, Ip(150)}, {4, Ip(151)}, {5, Ip(201)},
        {6, Ip(81 + 2)},    // the third adapter
        {7, Ip(51)},        {8, Ip(181)}, {9, 0}, {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m_doc->GetDefaultIpAddress(c.kind), c.ip) << c.kind;

    // The root has to become a hub before it has children to fill. One kHubJace child then moves
    // the kind 8 address from 181 to 182.
    m_doc->GetLanTree().GetRoot()->SetKind(kHubHub5, nullptr, nullptr);
    m_doc->GetLanTree().GetRoot()->GetChild(2)->SetKind(kHubJace, nullptr, nullptr);
    EXPECT_EQ(m_doc->GetDefaultIpAddress(8), Ip(182));
}

TEST_F(ExpansionControllerTest, DetachingALinkedControllerRemovesItsEntryAndTheAdapterItem)
{
    CProject& p = Project();
    CSystemController* c219 = p.AppendSystemController(Controller("E-219"));
    CSystemController* c82 = p.AppendSystemController(Controller("E-82"));
    CEcController* plain = m_doc->AddEcController();
    // The same controller goes into two slots on purpose, so that a detach which stops at the
    // first match leaves one behind and fails the last check.
    plain->AddSystemController(c82);
    plain->AddSystemController(c82);
    CEcController* linked = m_doc->AddEcController();
    linked->m_pLinked = c219;
    linked->m_nKind = CEcController::kKindLinked;
    linked->SetAdapter(Controller("E-83"));
    CHubItem* root = m_doc->GetLanTree().GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    // Three tree items depend on c219 in different ways: through the entry linked to it, through
    // that entry's adapter, and directly. The adapter's item never mentions c219, so it can only
    // be emptied as a consequence of the entry's removal.
    root->GetChild(0)->SetKind(kHubEcController, c219, linked);
    root->GetChild(1)->SetKind(kHubSystemController, linked->GetAdapter(), nullptr);
    root->GetChild(2)->SetKind(kHubSystemController, c219, nullptr);

    m_doc->DetachSystemController(c219);
    // Removing the linked entry must leave the plain one at index 0. From here on the test no
    // longer uses the linked pointer, because its entry is gone from the document.
    ASSERT_EQ(m_doc->GetEcControllerCount(), 1);
    EXPECT_EQ(m_doc->GetEcController(0), plain);
    EXPECT_EQ(root->GetChild(0)->GetKind(), int(kHubEmpty));
    EXPECT_EQ(root->GetChild(1)->GetKind(), int(kHubEmpty)); // the adapter's item went with its entry
    EXPECT_EQ(root->GetChild(2)->GetKind(), int(kHubEmpty));

    // Every slot holding the controller is freed.
    m_doc->DetachSystemController(c82);
    EXPECT_EQ(plain->GetSystemControllerCount(), 0);
}

// An entry stays while it has something to work with. For a kind-0 entry that is a kind-82
// controller anywhere in the document, for a linked entry it is the controller it points at.
TEST_F(ExpansionControllerTest, EntriesWithoutPartnerAreDropped)
{
    CProject& a = Project();
    a.AppendSystemController(Controller("E-82"));
    CProject& b = AddControlSystem("B");
    CSystemController* c219 = b.AppendSystemController(Controller("E-219"));
    m_doc->AddEcController();
    CEcController* linked = m_doc->AddEcController();
    linked->m_pLinked = c219;
    linked->m_nKind = CEcController::kKindLinked;

    // Both partners still exist, in different control systems, so this first pass must drop
    // nothing.
    m_doc->DropUnusedEcControllers();
    EXPECT_EQ(m_doc->GetEcControllerCount(), 2);
    // Removing the only control system with a kind-82 controller drops the kind-0 entries.
    m_doc->SelectControlSystem(0);
    // Adding B made it current, so the first control system is selected before the removal. B
    // keeps the E-219, which is why the linked entry survives.
    m_doc->RemoveCurrentControlSystem();
    ASSERT_EQ(m_doc->GetEcControllerCount(), 1);
    EXPECT_EQ(m_doc->GetEcController(0), linked);
}

TEST_F(ExpansionControllerTest, RemovingAControlSystemTakesEveryControllerOutOfEntriesAndTree)
{
    CProject& keep = Project();
    keep.AppendSystemController(Controller("E-219"));
    CProject& leaving = AddControlSystem("Leaving");
    CSystemController* c32 = leaving.AppendSystemController(Controller("E-32"));
    CSystemController* c105 = leaving.AppendSystemController(Controller("E-105"));
    // The own controller is held apart from the list of system controllers, so the removal has to
    // clear it from the tree in addition to the listed ones.
    leaving.SetOwnController(Controller("E-83"));
    CEcController* entry = m_doc->AddEcController();
    entry->m_nKind = CEcController::kKindLinked;
    // The link to a controller of the control system that stays keeps this entry alive through the
    // removal, so its slots can still be read afterwards.
    entry->m_pLinked = keep.m_systemControllers[0];
    entry->AddSystemController(c105);
    CHubItem* root = m_doc->GetLanTree().GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    root->GetChild(0)->SetKind(kHubSystemController, c32, nullptr);
    root->GetChild(1)->SetKind(kHubSystemController, leaving.GetOwnController(), nullptr);

    m_doc->RemoveCurrentControlSystem();
    ASSERT_EQ(m_doc->GetProjectCount(), 1);
    EXPECT_EQ(entry->GetSystemControllerCount(), 0);
    EXPECT_EQ(root->GetChild(0)->GetKind(), int(kHubEmpty));
    EXPECT_EQ(root->GetChild(1)->GetKind(), int(kHubEmpty));
}

// Only a file can put an item below a controller's item. Such a file is
// refused; one made in memory still loses the leaving controller, and the
// save writes no freed one.
TEST_F(ExpansionControllerTest, AControllerBelowAnotherControllerItem)
{
    CProject& keep = Project();
    CSystemController* kept = keep.AppendSystemController(Controller("E-219"));
    CProject& leaving = AddControlSystem("Leaving");
    CSystemController* c32 = leaving.AppendSystemController(Controller("E-32"));
    CHubItem* root = m_doc->GetLanTree().GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    CHubItem* parent = root->GetChild(0);
    parent->SetKind(kHubSystemController, kept, nullptr);
    // The child is pushed straight into the list, past SetKind, because this shape has to be
    // forced in memory.
    parent->m_children.push_back(std::make_unique<CHubItem>(kHubEmpty, parent, &m_doc->GetLanTree()));
    CHubItem* nested = parent->m_children.back().get();
    nested->SetKind(kHubSystemController, c32, nullptr);
    CArchive forged;
    // The bytes are taken while the nested item still holds c32. After the removal below, the
    // document no longer has the shape the reader has to refuse.
    m_doc->Serialize(forged);
    KeepForFuzzing(QStringLiteral("lan-controller-below-a-controller"), forged.Data());

    m_doc->RemoveCurrentControlSystem();
    ASSERT_EQ(m_doc->GetProjectCount(), 1);
    EXPECT_EQ(nested->GetKind(), int(kHubEmpty));
    EXPECT_EQ(nested->GetSystemController(), nullptr);
    EXPECT_EQ(parent->GetSystemController(), kept);
    QTemporaryDir dir;
    // Saving walks the tree again, so a pointer to the removed controller left in the nested item
    // would be followed here.
    EXPECT_EQ(m_doc->OnSaveDocument(dir.filePath(QStringLiteral("saved.vdz"))), 1);

    m_ui.messages.clear();
    // The refusal must show exactly one message, hence the clear before it, and must leave the
    // open document alone. The last check compares item pointers, so a tree rebuilt with equal
    // contents would fail too.
    EXPECT_EQ(m_doc->OpenFromBytes(forged.Data(), QStringLiteral("forged.vdz")), 0);
    EXPECT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_doc->GetProjectCount(), 1);
    EXPECT_EQ(m_doc->GetLanTree().GetRoot()->GetChild(0), parent);
}

TEST_F(ExpansionControllerTest, WithoutLanNoLanControllerStays)
{
    CProject& a = Project();
    a.AppendSystemController(Controller("E-82"));
    CProject& b = AddControlSystem("B");
    b.AppendSystemController(Controller("E-218"));
    CProject& c = AddControlSystem("C");
    c.AppendSystemController(Controller("E-32"));
    // The root is given a kind first so that the removal has a tree to reset: afterwards it must
    // be empty and without slots, not just free of controllers.
    m_doc->GetLanTree().GetRoot()->SetKind(kHubPc, nullptr, nullptr);
    ASSERT_EQ(m_doc->HasLanCentralController(), 1);

    m_doc->RemoveLanControllers();
    for (int kind : {82, 218, 219})
        EXPECT_EQ(m_doc->AnyControllerOfKind(kind), 0) << kind;
    // The E-32 is not a LAN controller, so it must survive a removal that takes the E-82 and the
    // E-218 from the other control systems.
    EXPECT_EQ(m_doc->AnyControllerOfKind(32), 1);
    EXPECT_EQ(m_doc->GetLanTree().GetRoot()->GetKind(), int(kHubEmpty));
    EXPECT_EQ(m_doc->GetLanTree().GetRoot()->GetSlotCount(), 0);
    EXPECT_TRUE(m_doc->IsModified());
}

// Each control system below isolates one reason for taking part in the LAN: a TU system with its
// network flag off, a centralized controller, or an own adapter.
TEST_F(ExpansionControllerTest, LanParticipation)
{
    CProject& tu = Project();
    // The systems are cleared so that the TU system is the only one and its flag alone decides the
    // result.
    tu.m_systems.clear();
    tu.AddSystemOfType(QStringLiteral("TU"))->SetNetworkFlag(0);
    EXPECT_EQ(m_doc->IsLanConnectable(&tu), 1);
    tu.m_systems[0]->SetNetworkFlag(1);
    EXPECT_EQ(m_doc->IsLanConnectable(&tu), 0);

    CProject& k = AddControlSystem("K");
    k.AddSystemOfType(QStringLiteral("K"));
    EXPECT_EQ(m_doc->IsLanConnectable(&k), 0);
    k.AppendSystemController(Controller("E-105"));
    EXPECT_EQ(m_doc->IsLanConnectable(&k), 1);

    CProject& own = AddControlSystem("Own");
    own.AddSystemOfType(QStringLiteral("K"));
    own.SetOwnController(Controller("E-83"));
    EXPECT_EQ(m_doc->IsLanConnectable(&own), 1);
    CSystemController* c219 = own.AppendSystemController(Controller("E-219"));
    // An E-219 that sits in no entry outweighs the own adapter and takes the control system off
    // the LAN. Putting it into an entry brings the control system back.
    EXPECT_EQ(m_doc->IsLanConnectable(&own), 0);
    m_doc->AddEcController()->AddSystemController(c219);
    EXPECT_EQ(m_doc->IsLanConnectable(&own), 1);

    EXPECT_EQ(m_doc->HasControllerOfKind84(), 0);
    // Setting another own controller replaces the E-83, so the kind is looked up among own
    // controllers too, not just in the list.
    own.SetOwnController(Controller("E-84"));
    EXPECT_EQ(m_doc->HasControllerOfKind84(), 1);
}

TEST_F(ExpansionControllerTest, AllDeleteCommands)
{
    CProject& p = Project();
    CSystemController* c82 = p.AppendSystemController(Controller("E-82"));
    p.AppendSystemController(Controller("E-32"));
    p.SetOwnController(Controller("E-83"));
    CAerwyn* aw = p.AppendAerwyn(std::make_unique<CAerwyn>());
    p.AppendDcmc(std::make_unique<CDCMC>());
    CIndoorDevice* unit = BoxUnit(p.AddSystemOfType(QStringLiteral("K")), "RONE-P36");
    // Two groups get the same contents so that each command has to go through every group. The
    // E-82 and the Aerwyn are passed as plain pointers to objects the control system was given, so
    // deleting one must also take it out of both groups.
    for (int i = 0; i < 2; ++i) {
        auto g = std::make_unique<CGroup>();
        g->AddVXC(std::make_unique<CVXC>());
        g->AddVXC(std::make_unique<CVXC>());
        g->AddSystemController(c82);
        g->AddAerwyn(aw);
        g->AddRemoteController(std::make_unique<CRemoteController>());
        p.AppendGroup(std::move(g));
    }
    p.m_groups[0]->AddIndoorUnit(unit);
    // The interlock is another reference to the Aerwyn besides the group's list. It must read as
    // null after the deletion instead of naming a deleted object.
    p.m_groups[0]->SetInterlockedAerwyn(unit, aw);
    CEcController* entry = m_doc->AddEcController();
    entry->AddSystemController(c82);
    m_doc->GetLanTree().GetRoot()->SetKind(kHubHub5, nullptr, nullptr);
    m_doc->GetLanTree().GetRoot()->GetChild(0)->SetKind(kHubSystemController, c82, nullptr);

    m_doc->DeleteAllVxcs();
    EXPECT_TRUE(p.CollectAllVxcs().empty());
    EXPECT_TRUE(m_doc->IsModified());

    m_doc->DeleteAllAerwyns();
    EXPECT_TRUE(p.m_aerwyns.empty());
    EXPECT_TRUE(p.m_groups[0]->m_aerwyns.empty());
    EXPECT_EQ(p.m_groups[0]->GetInterlockedAerwyn(unit), nullptr);

    m_doc->DeleteAllDcmcs();
    EXPECT_TRUE(p.m_dcmcs.empty());

    // No lead unit ships with a remote controller here: every group loses its own.
    m_doc->DeleteAllLocalRemoteControllers();
    EXPECT_TRUE(p.m_groups[1]->m_remoteControllers.empty());

    m_doc->DeleteAllSystemControllers();
    EXPECT_TRUE(p.m_systemControllers.empty());
    EXPECT_TRUE(p.m_groups[0]->m_systemControllers.empty());
    // The command deletes the listed system controllers but leaves the own controller in place.
    EXPECT_NE(p.GetOwnController(), nullptr);
    EXPECT_EQ(m_doc->GetEcControllerCount(), 0); // no kind-82 controller is left to work with
    EXPECT_EQ(m_doc->GetLanTree().GetRoot()->GetChild(0)->GetKind(), int(kHubEmpty));
}

TEST_F(ExpansionControllerTest, PiAiDidoControllersFollowTheirSystems)
{
    CProject& p = Project();
    for (int i = 0; i < 3; ++i)
        p.AddSystemOfType(QStringLiteral("K"));
    for (int i = 0; i < 3; ++i) {
        auto d = std::make_unique<CDCMC>();
        // Only the index is set here; RebindDcmcSystems turns it into the system pointer. Both
        // must agree afterwards, so the checks below look at each.
        d->m_nSystemIndex = i;
        p.AppendDcmc(std::move(d));
    }
    p.RebindDcmcSystems();
    CSystem* third = p.m_systems[2].get();
    p.SetCurrentSystem(1);
    // Removing system 1 turns the indexes 0, 1, 2 into 0, 0, 1: the second controller falls back
    // to the first system, and the third follows its own system down one place with the same
    // pointer.
    p.RemoveCurrentSystem();
    EXPECT_EQ(p.m_dcmcs[0]->m_nSystemIndex, 0);
    EXPECT_EQ(p.m_dcmcs[1]->m_nSystemIndex, 0); // its system went: the first
    EXPECT_EQ(p.m_dcmcs[1]->m_pSystem, p.m_systems[0].get());
    EXPECT_EQ(p.m_dcmcs[2]->m_nSystemIndex, 1);
    EXPECT_EQ(p.m_dcmcs[2]->m_pSystem, third);

    // A replaced system is the new one.
    p.SetCurrentSystem(1);
    // The index stays at 1 while the system object behind it changes, so a pointer that was not
    // bound again would still name the replaced system.
    CSystem* fresh = p.ReplaceCurrentSystem(QStringLiteral("Q3"));
    EXPECT_EQ(p.m_dcmcs[2]->m_pSystem, fresh);
}

TEST_F(ExpansionControllerTest, DeletingTheContentsEmptiesEntriesTreeAndRooms)
{
    Project().AppendSystemController(Controller("E-82"));
    m_doc->AddEcController()->AddSystemController(Project().m_systemControllers[0]);
    m_doc->GetLanTree().GetRoot()->SetKind(kHubPc, nullptr, nullptr);
    m_doc->AppendRoom(std::make_unique<CRoom>());
    // This leaves no control system and no LAN root at all, so Project() has nothing to return
    // until OnNewDocument has built both again.
    m_doc->DeleteContents();
    EXPECT_EQ(m_doc->GetEcControllerCount(), 0);
    EXPECT_EQ(m_doc->HasLanRoot(), 0);
    EXPECT_EQ(m_doc->GetRoomCount(), 0);
    EXPECT_EQ(m_doc->GetProjectCount(), 0);
    ASSERT_EQ(m_doc->OnNewDocument(), 1);
    EXPECT_EQ(m_doc->HasLanRoot(), 1);
    EXPECT_EQ(m_doc->GetLanTree().GetRoot()->GetKind(), int(kHubEmpty));
}

TEST_F(ExpansionControllerTest, EcToolboxLeavesOutWhatCannotBeAssigned)
{
    // A control system of one model each; the first one's systems stay as the fixture made them.
    CProject& p82 = Project();
    // A control system without any systems is still listed. Having none does not count as having
    // all of them off the Q-BUS, which the end of this test checks with a real system.
    p82.m_systems.clear();
    CSystemController* c82 = p82.AppendSystemController(Controller("E-82"));
    EXPECT_EQ(m_doc->IsExcludedFromEcToolbox(&p82), 0);

    struct Case {
        const char* models[2];
        int excluded;
    };
    // One unsuitable model is enough to leave a control system out, even beside a suitable one:
    // E-79 with E-218 is excluded, while E-218 alone is not.
    const Case own[] = {
        {{"E-32", nullptr}, 1}, {{"E-33x", "E-105"}, 1}, {{"E-130", nullptr}, 1}, {{"E-79", "E-218"}, 1},
        {{"E-218", nullptr}, 0}, {{"E-219", "E-82"}, 0},
    };
    int n = 0;
    for (const Case& c : own) {
        CProject& p = AddControlSystem(QStringLiteral("S%1").arg(++n).toLatin1().constData());
        p.m_systems.clear();
        for (const char* model : c.models)
            if (model)
                p.AppendSystemController(Controller(model));
        EXPECT_EQ(m_doc->IsExcludedFromEcToolbox(&p), c.excluded) << c.models[0];
    }

    // An own adapter without a centralized controller of the Q-BUS kinds.
    CProject& adapterOnly = AddControlSystem("Adapter");
    adapterOnly.m_systems.clear();
    // With the own E-83 present, an E-82 is not enough to be listed. Adding the E-219 below is
    // what changes the result from 1 to 0.
    adapterOnly.AppendSystemController(Controller("E-82"));
    adapterOnly.m_ownController = Controller("E-83");
    EXPECT_EQ(m_doc->IsExcludedFromEcToolbox(&adapterOnly), 1);
    adapterOnly.AppendSystemController(Controller("E-219"));
    EXPECT_EQ(m_doc->IsExcludedFromEcToolbox(&adapterOnly), 0);

    // Attached to an entry: left out; detached: listed again.
    CEcController* entry = m_doc->AddEcController();
    entry->AddSystemController(c82);
    EXPECT_EQ(m_doc->IsExcludedFromEcToolbox(&p82), 1);
    m_doc->DetachSystemController(c82);
    // The entry has to outlive the detach because the link check below writes to it. It stays
    // because kind-82 controllers remain in the document.
    ASSERT_EQ(m_doc->GetEcControllerCount(), 1);
    EXPECT_EQ(m_doc->IsExcludedFromEcToolbox(&p82), 0);
    // Linked by an entry.
    entry->m_pLinked = c82;
    EXPECT_EQ(m_doc->IsExcludedFromEcToolbox(&p82), 1);
    entry->m_pLinked = nullptr;

    // Systems all off the Q-BUS.
    p82.AddSystemOfType(QStringLiteral("TU"))->SetNetworkFlag(0);
    EXPECT_EQ(m_doc->IsExcludedFromEcToolbox(&p82), 1);
    p82.m_systems[0]->SetNetworkFlag(1);
    EXPECT_EQ(m_doc->IsExcludedFromEcToolbox(&p82), 0);
}
