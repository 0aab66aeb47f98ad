// Set Address and Reset Address for each series family and each kind of
// controller, worked out by hand from the address plan.
#include "support/ControlNetworkFixture.h"

#include <QTemporaryDir>
#include "framework/SettingsStore.h"
#include "document/AcAddressValidator.h"
#include "document/AddressAssigner.h"
#include "control/AddressManager.h"

using namespace netfix;

namespace {

// Adds to the network fixture a way to run the assignment and read back its outcome. Tests build
// systems, groups and controllers, preset some addresses where needed, call Set and then inspect
// the devices directly; an address of -1 means none was given.
class AddressAssignment : public ControlNetworkTest {
public:
    // Runs a new assigner over the current project and returns its result, 1 for success and 0 for
    // failure. The default skip of 0 leaves the duplicate check on, which
    // FailedRunKeepsWhatItAssigned depends on.
    int Set(int skip = 0)
    {
        AddressAssigner a;
        const int ok = a.SetAddresses(&P(), skip);
        // Emptied first so that a second run within one test does not show the errors of the one
        // before.
        m_errors.clear();
        a.GetErrors(m_errors);
        return ok;
    }
    // Reads as many entries as the device says it has, so comparing the result with a list checks
    // the number of addresses as well as their values.
    static std::vector<int> Addresses(CDevice* d)
    {
        std::vector<int> out;
        for (int i = 0; i < d->GetAddressCount(); ++i)
            out.push_back(d->GetAddress(i));
        return out;
    }
    // Errors of the latest Set; the tests print the first one when a run fails unexpectedly.
    CErrorCodeList m_errors;
};

} // namespace

TEST_F(AddressAssignment, KSystemOutdoorCodesAndRemoteControllers)
{
    const struct {
        const char* outdoor;
        std::vector<int> expected;
    } cases[] = {
        {"K-O1", {51}},
        {"K-O2", {51, 52}},      // code 62: second-address list
        {"K-O3", {51, 52, 53}},  // code 63: both lists
        {"K-O28", {51, 52}},     // code 28 with two addresses
        {"K-O28S", {51}},        // code 28 with one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outdoor);
        // Each case needs a network of its own: an outdoor unit left from the case before would
        // still hold 51, and the expected numbers would shift.
        TearDown();
        SetUp();
        CSystem* s = AddSystem("K", c.outdoor);
        auto u = Units(s->GetRoot(), 0, 3, "K-I");
        Group("G1", {u[0]}, {"A-RC1"}); // a KA group: numbered first, no address
        CGroup* g = Group("G2", {u[1], u[2]}, {"A-RC2", "A-RC3"});
        // Raised by hand, so that the 0 read at the end proves that a successful run clears it.
        P().m_addressesPending = 1;
        EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
        EXPECT_EQ(Addresses(s->GetRoot()), c.expected);
        EXPECT_EQ(u[0]->GetAddress(0), 1);
        EXPECT_EQ(u[1]->GetAddress(0), 2);
        EXPECT_EQ(u[2]->GetAddress(0), 3);
        // The main remote controller takes its group's lowest unit address + 100, here 2 + 100,
        // and the sub takes the main's + 50. G1 used up unit address 1, which is why these are not
        // 101 and 151.
        EXPECT_EQ(g->m_remoteControllers[0]->GetAddress(0), 102);
        EXPECT_EQ(g->m_remoteControllers[1]->GetAddress(0), 152);
        EXPECT_EQ(P().m_addressesPending, 0);
    }
}

// A KE sub remote controller follows its main's address + 50 when the main
// has one (from 1): 102 gives 152. A main left at 0 is no address (the
// validation reads it so too): the sub goes by the group's base (unit 1) +
// 150, never 0 + 50.
TEST_F(AddressAssignment, SubRemoteControllerFollowsAMainAddressFromOne)
{
    const struct {
        int main, sub;
    } cases[] = {{0, 151}, {102, 152}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        CSystem* s = AddSystem("K", "K-O1");
        auto u = Units(s->GetRoot(), 0, 2, "K-I");
        CGroup* g = Group("G1", {u[0], u[1]}, {"A-RC2", "A-RC3"});
        // Preset before the run. The assignment keeps an address that is already there, even 0, so
        // the sub's number depends on this value alone.
        g->m_remoteControllers[0]->SetAddress(0, c.main);
        P().m_addressesPending = 1;
        Set();
        EXPECT_EQ(u[0]->GetAddress(0), 1);
        EXPECT_EQ(g->m_remoteControllers[0]->GetAddress(0), c.main) << c.main;
        EXPECT_EQ(g->m_remoteControllers[1]->GetAddress(0), c.sub) << c.main;
    }
}

TEST_F(AddressAssignment, SecondOutdoorAddressOfCode53IsWrittenUnchecked)
{
    // Occupies 61 in advance. The two units below both start at 60 and hold two addresses, so each
    // would next want a number that is already in use.
    CSystem* other = AddSystem("K", "K-O1");
    other->GetRoot()->SetAddress(0, 61);
    for (const char* model : {"K-O53", "K-O2"}) {
        CSystem* s = AddSystem("K", model);
        s->GetRoot()->SetAddress(0, 60);
    }
    Set();
    // Code 53 simply writes its first address + 1, 60 + 1 = 61, although the first system holds
    // that number.
    EXPECT_EQ(Addresses(P().GetSystem(1)->GetRoot()), (std::vector<int>{60, 61}));
    // Code 62 finds 61 taken and draws the pool's next free number.
    EXPECT_EQ(Addresses(P().GetSystem(2)->GetRoot()), (std::vector<int>{60, 51}));
}

TEST_F(AddressAssignment, KaRemoteControllersTakeNoAddressAndKaGroupsComeFirst)
{
    CSystem* s = AddSystem("K", "K-O1");
    auto u = Units(s->GetRoot(), 0, 3, "K-I");
    // Created in the order KE, KA, none, while the expected unit numbers run KA, KE, none: the
    // order of creation does not decide between the first two.
    CGroup* ke = Group("KE", {u[0]}, {"A-RC2"});
    CGroup* ka = Group("KA", {u[1]}, {"A-RC1"});
    Group("none", {u[2]});
    EXPECT_EQ(Set(), 1);
    // The group with an RC1 remote controller first, then the flagged one.
    EXPECT_EQ(u[1]->GetAddress(0), 1);
    EXPECT_EQ(u[0]->GetAddress(0), 2);
    EXPECT_EQ(u[2]->GetAddress(0), 3);
    // Still -1 after a successful run, so a remote controller without an address is no error here.
    // The one in the other group gets its unit's 2 + 100.
    EXPECT_EQ(ka->m_remoteControllers[0]->GetAddress(0), -1);
    EXPECT_EQ(ke->m_remoteControllers[0]->GetAddress(0), 102);
}

TEST_F(AddressAssignment, HeatRecoveryPassesByControllerAndGroupClass)
{
    CSystem* s = AddSystem("Q3", "Q-O1");
    // The tree is the outdoor unit, then the main controller with two units, then a sub controller
    // with a third unit. Each kind of controller takes its number from a different neighbour.
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
    CIndoorDevice* flagged = Unit(main, 0, "Q-I");
    CIndoorDevice* rc1 = Unit(main, 1, "Q-I");
    CDevice* sub = Hang(main, 2, kSub, "Q-S");
    CIndoorDevice* underSub = Unit(sub, 0, "Q-I");
    // The groups are added in the reverse of the expected order, so the numbers 1, 2, 3 can only
    // come from the sorting by controller and group class.
    Group("under sub", {underSub});
    Group("flagged", {flagged}, {"A-RC2"});
    Group("rc1", {rc1}, {"A-RC1"});
    EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
    EXPECT_EQ(rc1->GetAddress(0), 1);
    EXPECT_EQ(flagged->GetAddress(0), 2);
    EXPECT_EQ(underSub->GetAddress(0), 3);
    EXPECT_EQ(s->GetRoot()->GetAddress(0), 51);
    EXPECT_EQ(sub->GetSubType(), 0);
    EXPECT_EQ(sub->GetAddress(0), 53); // its lowest unit + 50
    EXPECT_EQ(main->GetAddress(0), 52); // the outdoor unit's last address + 1
}

// A main controller takes the outdoor unit's last address + 1; a number
// above 100 is no outdoor-side address and the pool's next free one (51,
// the unit's lowest address + 50, being free) is taken instead.
TEST_F(AddressAssignment, MainControllerAfterAnOutdoorUnitAtTheTopOfItsRange)
{
    const struct {
        int outdoor, main;
    } cases[] = {{98, 99}, {99, 100}, {100, 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outdoor);
        TearDown();
        SetUp();
        CSystem* s = AddSystem("Q3", "Q-O1");
        // The preset outdoor address is left alone by the run, so the main controller's number
        // follows from it: 99 still gives 100, the last number allowed, while 100 would lead to
        // 101.
        s->GetRoot()->SetAddress(0, c.outdoor);
        CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
        CIndoorDevice* unit = Unit(main, 0, "Q-I");
        Group("G", {unit});
        Set();
        EXPECT_EQ(unit->GetAddress(0), 1);
        EXPECT_EQ(s->GetRoot()->GetAddress(0), c.outdoor);
        EXPECT_EQ(main->GetAddress(0), c.main);
    }
}

TEST_F(AddressAssignment, BranchBoxesOfNSystems)
{
    {
        SCOPED_TRACE("line 2: the box numbers its units");
        CSystem* s = AddSystem("N", "N-O1");
        CDevice* box = Hang(s->GetRoot(), 0, kBranchBox, "N-B");
        CIndoorDevice* a = Unit(box, 0, "N-I");
        Group("G", {a});
        EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
        // The box and its unit both hold 1 and the run still succeeds, so this pair does not count
        // as a duplicate.
        EXPECT_EQ(box->GetAddress(0), 1);
        EXPECT_EQ(a->GetAddress(0), 1);
        EXPECT_EQ(s->GetRoot()->GetAddress(0), 51);
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("another line: the units are numbered themselves");
        CSystem* s = AddSystem("N", "N-OX");
        CDevice* box = Hang(s->GetRoot(), 0, kBranchBox, "N-B");
        CIndoorDevice* a = Unit(box, 0, "N-I");
        CIndoorDevice* b = Unit(box, 1, "N-I");
        Group("G", {a, b});
        Set();
        // Here the box stays without an address and uses up no number, which leaves 1 and 2 for
        // the units.
        EXPECT_EQ(box->GetAddress(0), -1);
        EXPECT_EQ(a->GetAddress(0), 1);
        EXPECT_EQ(b->GetAddress(0), 2);
    }
}

TEST_F(AddressAssignment, PackagedSeries)
{
    {
        SCOPED_TRACE("TU on a VUV outdoor unit: the outdoor unit carries the address");
        CSystem* s = AddSystem("TU", "T-VUV");
        CIndoorDevice* u = Unit(s->GetRoot(), 0, "T-I");
        Group("G", {u});
        EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
        // On this outdoor unit both the control address and the refrigerant address sit on the
        // outdoor side, and the indoor unit keeps -1 for each. The next block shows the reverse.
        EXPECT_EQ(s->GetRoot()->GetAddress(0), 1);
        EXPECT_EQ(u->GetAddress(0), -1);
        EXPECT_EQ(Refrigerant(s->GetRoot()), 0);
        EXPECT_EQ(Refrigerant(u), -1);
    }
    TearDown();
    SetUp();
    {
        SCOPED_TRACE("TU on a RAC outdoor unit: its first unit carries it");
        CSystem* s = AddSystem("TU", "T-RAC");
        CIndoorDevice* u = Unit(s->GetRoot(), 0, "T-I");
        Group("G", {u});
        EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
        EXPECT_EQ(s->GetRoot()->GetAddress(0), -1);
        EXPECT_EQ(u->GetAddress(0), 1);
        EXPECT_EQ(Refrigerant(u), 0);
    }
    for (const char* series : {"GUHU", "DLV"}) {
        // The last argument of AddSystem puts the system on Q-BUS or leaves it off. Being off is
        // no error: the run returns 1 with the control addresses still at -1, and only the
        // refrigerant addresses are given.
        for (int network : {1, 0}) {
            SCOPED_TRACE(std::string(series) + (network ? " on Q-BUS" : " without Q-BUS"));
            TearDown();
            SetUp();
            CSystem* s = AddSystem(series, series[0] == 'G' ? "G-O1" : "D-O1", network);
            auto u = Units(s->GetRoot(), 0, 2, series[0] == 'G' ? "G-I" : "D-I");
            Group("G", {u[0], u[1]});
            EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
            EXPECT_EQ(u[0]->GetAddress(0), network ? 1 : -1);
            EXPECT_EQ(u[1]->GetAddress(0), network ? 2 : -1);
            EXPECT_EQ(s->GetRoot()->GetAddress(0), -1);
            // Without Q-BUS the group's units are numbered 0, 1 ...; on it all 0.
            EXPECT_EQ(Refrigerant(u[0]), 0);
            EXPECT_EQ(Refrigerant(u[1]), network ? 0 : 1);
        }
    }
}

TEST_F(AddressAssignment, CloseControlUnitsTakeOddNumbers)
{
    CSystem* s = AddSystem("LH", "L-O1");
    auto u = Units(s->GetRoot(), 0, 2, "L-I");
    Group("G", {u[0], u[1]});
    // Present only to show where the skipped number goes. The first unit takes 1 and 2 is set
    // aside; the second takes 3, and this device then receives the 2.
    CDCMC* d = Dcmc();
    EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
    EXPECT_EQ(u[0]->GetAddress(0), 1);
    EXPECT_EQ(u[1]->GetAddress(0), 3);
    // The even number set aside goes to the next unit drawing from the pool.
    EXPECT_EQ(d->GetAddress(0), 2);
}

TEST_F(AddressAssignment, DoaSystemControllerFollowsTheOutdoorUnit)
{
    CSystem* s = AddSystem("DOA", "V-O1");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "V-M");
    CIndoorDevice* u = Unit(main, 0, "V-I");
    Group("G", {u});
    Set();
    EXPECT_EQ(u->GetAddress(0), 1);
    EXPECT_EQ(s->GetRoot()->GetAddress(0), 51);
    // This is the outdoor unit's 51 + 1. Going by the unit's address + 50 would give 51, which the
    // outdoor unit already holds.
    EXPECT_EQ(main->GetAddress(0), 52);
}

TEST_F(AddressAssignment, ControllersAndVentilationUnits)
{
    CSystem* s = AddSystem("K", "K-O1");
    auto u = Units(s->GetRoot(), 0, 2, "K-I");
    Group("G1", {u[0]});
    CGroup* g2 = Group("G2", {u[1]});
    // The group has no indoor units, only a remote controller, and the ventilation unit joins it
    // by name. It is numbered after the indoor units 1 and 2, hence 3.
    CGroup* vent = Group("Vent", {}, {"A-RC6"});
    CAerwyn* aw = Aerwyn("Vent");
    CSystemController* group = ListController("KAX-SC30GRA");
    g2->AddSystemController(group);
    auto vxc = std::make_unique<CVXC>();
    vxc->m_strModel = QStringLiteral("A-VXC");
    // The plain pointer is taken before the move hands the object to the group; afterwards the
    // unique_ptr is empty and the test could not reach the device through it.
    CVXC* x = vxc.get();
    g2->AddVXC(std::move(vxc));
    CSystemController* other = ListController("A-SC1");
    CSystemController* sc11 = ListController("A-SC11", {210});
    auto own = std::make_unique<CSystemController>();
    own->m_strModel = QStringLiteral("A-SC10");
    P().SetOwnController(std::move(own));
    EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
    EXPECT_EQ(aw->GetAddress(0), 3);
    EXPECT_EQ(vent->m_remoteControllers[0]->GetAddress(0), 103); // the ventilation unit + 100
    // The controller belongs to G2, whose unit has address 2: it starts at 2 + 200 and takes the
    // following number as its second address.
    EXPECT_EQ(group->GetAddress(0), 202);
    EXPECT_EQ(group->GetAddress(1), 203);
    EXPECT_EQ(sc11->GetAddress(0), 0); // no centralized controller in the list
    EXPECT_EQ(other->GetAddress(0), 201);
    // The project's own controller sits at the top end, 247 and 248, as long as nobody else has
    // those numbers. The next test blocks them.
    EXPECT_EQ(P().GetOwnController()->GetAddress(0), 247);
    EXPECT_EQ(P().GetOwnController()->GetAddress(1), 248);
    EXPECT_EQ(x->GetAddress(0), 204); // 202 is taken: the pool's next free
}

TEST_F(AddressAssignment, CentralControllersGoToZero)
{
    CSystemController* central = ListController("A-SC5", {205});
    CSystemController* sc13 = ListController("A-SC13");
    CSystemController* sc11 = ListController("A-SC11");
    auto own = std::make_unique<CSystemController>();
    own->m_strModel = QStringLiteral("A-SC10");
    P().SetOwnController(std::move(own));
    // Takes both numbers the own controller would otherwise use, which forces it back to the pool.
    ListController("A-SC2", {247, 248});
    Set();
    EXPECT_EQ(central->GetAddress(0), 0);
    EXPECT_EQ(sc13->GetAddress(0), 201);
    // With a centralized controller in the list A-SC11 gets a real address, whereas in the test
    // before, without one, its preset 210 was replaced by 0.
    EXPECT_EQ(sc11->GetAddress(0), 202);
    // 247 is reserved by another controller: the own one starts at 201, and
    // takes the pool's next free numbers.
    EXPECT_EQ(P().GetOwnController()->GetAddress(0), 203);
    EXPECT_EQ(P().GetOwnController()->GetAddress(1), 204);
}

TEST_F(AddressAssignment, VentilationOnlyControlSystemAssignsNothing)
{
    P().m_aerwynWithoutQBus = 1;
    CAerwyn* aw = Aerwyn("Vent");
    CGroup* vent = Group("Vent", {}, {"A-RC6"});
    // An odd starting value, so that the 1 read at the end can only come from the renumbering and
    // not from a default.
    vent->m_nNumber = 9;
    EXPECT_EQ(Set(), 1);
    EXPECT_EQ(aw->GetAddress(0), -1);
    EXPECT_EQ(vent->m_remoteControllers[0]->GetAddress(0), -1);
    EXPECT_EQ(vent->m_nNumber, 1); // the groups are numbered all the same
}

TEST_F(AddressAssignment, FailedRunKeepsWhatItAssigned)
{
    CSystem* s = AddSystem("K", "K-O1");
    auto u = Units(s->GetRoot(), 0, 2, "K-I");
    Group("G", {u[0], u[1]});
    // Two listed controllers at 0 count as a clash, and this alone makes the run fail.
    ListController("A-SC1", {0});
    ListController("A-SC1", {0});
    EXPECT_EQ(Set(0), 0);
    EXPECT_EQ(m_errors, (CErrorCodeList{CAcAddressValidator::kDuplicate}));
    // Nothing is rolled back: the units keep the numbers given before the check failed, while the
    // pending flag remains 1 to show that the addresses are not settled.
    EXPECT_EQ(u[0]->GetAddress(0), 1);
    EXPECT_EQ(P().m_addressesPending, 1);
    // The document's Set Address skips the duplicate check.
    std::vector<int> errors;
    EXPECT_EQ(m_doc->SetAddresses(errors), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AddressAssignment, ResetLeavesPiAiDidoAndUngroupedControllers)
{
    CSystem* s = AddSystem("K", "K-O1");
    auto u = Units(s->GetRoot(), 0, 2, "K-I");
    CGroup* g = Group("G", {u[0], u[1]}, {"A-RC2"});
    CDCMC* d = Dcmc();
    CSystemController* free = ListController("A-SC1");
    CAerwyn* aw = Aerwyn("");
    EXPECT_EQ(Set(), 1);
    const int dcmc = d->GetAddress(0);
    // Makes sure the device really was given an address; an unassigned one would pass the later
    // comparison without proving that the reset spared it.
    ASSERT_GT(dcmc, 0);
    // No refrigerant address is expected to matter for this unit otherwise, so a known value is
    // set for the reset to clear.
    SetRefrigerant(u[0], 3);
    P().ResetAddresses();
    EXPECT_EQ(u[0]->GetAddress(0), -1);
    EXPECT_EQ(Refrigerant(u[0]), -1);
    EXPECT_EQ(s->GetRoot()->GetAddress(0), -1);
    EXPECT_EQ(g->m_remoteControllers[0]->GetAddress(0), -1);
    // The ventilation unit belongs to no group and is cleared all the same, unlike the listed
    // system controller, which keeps its 201.
    EXPECT_EQ(aw->GetAddress(0), -1);
    EXPECT_EQ(d->GetAddress(0), dcmc);
    EXPECT_EQ(free->GetAddress(0), 201);
    // The pools start again.
    int n = 0;
    // The outdoor unit was given 51 before the reset, so drawing 51 again shows that the pool has
    // forgotten it.
    GetAddressManager()->AllocateAddress(CAddressManager::kOutdoor, &n);
    EXPECT_EQ(n, 51);
}

TEST_F(AddressAssignment, GroupOrderAndSort)
{
    CSystem* s = AddSystem("K", "K-O1");
    auto u = Units(s->GetRoot(), 0, 3, "K-I");
    CGroup* empty = Group("empty", {});
    CGroup* late = Group("late", {u[2]});
    CGroup* early = Group("early", {u[1], u[0]});
    CGroup* empty2 = Group("empty2", {});
    // The sort compares groups by their units' numbers, so the units have to be numbered first.
    P().NumberIndoorUnits();
    AddressAssigner::SortGroups(P().m_groups);
    // Groups with units come first, by lowest unit number; the empty ones follow in the order they
    // were added. Units are sorted inside a group too: "early" was built as u[1], u[0] and now
    // starts with u[0].
    EXPECT_EQ(P().m_groups.List(), (std::vector<CGroup*>{early, late, empty, empty2}));
    EXPECT_EQ(early->m_units[0]->m_pIndoor, u[0]);
    EXPECT_TRUE(CompareGroupsForAddressing(early, late));
    EXPECT_FALSE(CompareGroupsForAddressing(late, early));
    // Two empty groups must compare false both ways. If each came before the other, the comparison
    // would break the strict ordering a sort relies on.
    EXPECT_FALSE(CompareGroupsForAddressing(empty, empty2));
    EXPECT_FALSE(CompareGroupsForAddressing(empty2, empty));
}

TEST_F(AddressAssignment, RoundTripThroughTheFile)
{
    // The test's rows are sold in no particular area, at 50 Hz with refrigerant 3.
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"));
    m_doc->GetProjectProperty()->m_frequency = 50;
    m_doc->GetProjectProperty()->m_refrigerant = 3;
    CSystem* s = AddSystem("K", "K-OF3");
    auto u = Units(s->GetRoot(), 0, 3, "K-I");
    Group("G", {u[0], u[1], u[2]}, {"A-RC2"});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("net.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    // From here on the network is read through P() and no longer through s or u, which were made
    // before the file was opened.
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    f.close();
    // A copy by value, taken before the pools are reset. Without the reset, the pools in memory
    // would still match and say nothing about what opening the file restores.
    const CSerialNo pool = GetAddressManager()->m_pools[1];
    GetAddressManager()->ResetPools();
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    CSystem* back = P().GetSystem(0);
    EXPECT_EQ(Addresses(back->GetRoot()), (std::vector<int>{51, 52, 53}));
    // The group's lowest unit address, 1, + 100.
    EXPECT_EQ(P().GetGroup(0)->m_remoteControllers[0]->GetAddress(0), 101);
    EXPECT_EQ(GetAddressManager()->m_pools[1].Reserved(), pool.Reserved());
    EXPECT_EQ(GetAddressManager()->m_pools[1].Counter(), pool.Counter());
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the length is compared, so this catches entries gained or lost on the way through the
    // file but not a changed value of the same size.
    EXPECT_EQ(f.readAll().size(), saved.size());
}

TEST_F(AddressAssignment, StrayAddressesStayOutOfThePools)
{
    CSystem* s = AddSystem("K", "K-O1");
    auto u = Units(s->GetRoot(), 0, 2, "K-I");
    Group("G", {u[0], u[1]});
    // A number far outside the indoor range, set before the run. It is reported as a range error
    // but not entered in the pool, so the other unit still receives 1.
    u[0]->SetAddress(0, 2000000000);
    EXPECT_EQ(Set(), 0);
    EXPECT_EQ(m_errors, (CErrorCodeList{CAcAddressValidator::kAddressRange}));
    EXPECT_EQ(u[1]->GetAddress(0), 1);
    CAddressManager* pools = GetAddressManager();
    EXPECT_FALSE(pools->Pool(CAddressManager::kIndoor)->IsReserved(2000000000));
    // Advancing to such a number does nothing rather than count for ever.
    pools->AdvancePool(CAddressManager::kIndoor, 2000000000);
    // The counter stands at the 1 already handed to u[1], and no skipped numbers were queued on
    // the way.
    EXPECT_EQ(pools->Pool(CAddressManager::kIndoor)->Counter(), 1);
    EXPECT_TRUE(pools->Pool(CAddressManager::kIndoor)->Queue().empty());
}

TEST_F(AddressAssignment, AddressUsedByWhatTheRulesLookAt)
{
    CSystem* k = AddSystem("K", "K-O53");
    k->GetRoot()->SetAddress(0, 60);
    // Makes room for a third entry although the unit's address count does not reach it, so that 90
    // is stored but must not be found.
    k->GetRoot()->Attribute()->m_addresses.SetSize(3);
    k->GetRoot()->SetAddress(2, 90); // beyond its count: not looked at
    CSystem* n = AddSystem("N", "N-O1");
    CDevice* box = Hang(n->GetRoot(), 0, kBranchBox, "N-B");
    box->SetAddress(0, 7);
    CIndoorDevice* unit = Unit(box, 0, "N-I");
    unit->SetAddress(0, 8);
    CGroup* active = Group("active", {unit}, {"A-RC2"});
    active->m_remoteControllers[0]->SetAddress(0, 108);
    // Same remote controller model as in the active group, but without units: its 109 is ignored,
    // while 108 counts.
    CGroup* idle = Group("idle", {}, {"A-RC2"});
    idle->m_remoteControllers[0]->SetAddress(0, 109);
    Dcmc(20);
    Aerwyn("", 21);
    ListController("A-SC1", {0});
    // No assignment runs here, so the table reflects only the addresses set above. The branch
    // box's 7 and the 20 of the Dcmc device do not count, whereas the unit's 8 and the ungrouped
    // ventilation unit's 21 do. 0 counts because a listed controller holds it; -1 never matches,
    // though unassigned devices carry it.
    const struct {
        int n;
        int used;
    } cases[] = {{-1, 0}, {0, 1}, {60, 1}, {61, 0}, {90, 0}, {7, 0}, {8, 1}, {108, 1}, {109, 0}, {20, 0}, {21, 1}};
    AddressAssigner a;
    for (const auto& c : cases)
        EXPECT_EQ(a.IsAddressUsed(&P(), c.n), c.used) << c.n;
    // Entry 1 of a code-53 unit counts whatever its list holds.
    k->GetRoot()->SetAddress(1, 61);
    EXPECT_EQ(a.IsAddressUsed(&P(), 61), 1);
}

TEST_F(AddressAssignment, RefrigerantAddressesOfVuvOutdoorUnits)
{
    for (const char* lead : {"", "A-RC8"}) {
        SCOPED_TRACE(*lead ? "an RC8 remote controller leads" : "no remote controller");
        TearDown();
        SetUp();
        CSystem* a = AddSystem("TU", "T-VUV", 0);
        CSystem* b = AddSystem("TU", "T-VUV", 0);
        CIndoorDevice* ua = Unit(a->GetRoot(), 0, "T-I");
        CIndoorDevice* ub = Unit(b->GetRoot(), 0, "T-I");
        // A leftover value on the indoor unit: the run must clear it to -1, since the address
        // belongs to the outdoor unit here.
        SetRefrigerant(ua, 5);
        CGroup* g = Group("G", {ua, ub});
        if (*lead)
            g->AddRemoteController(Remote(lead));
        EXPECT_EQ(Set(), 1) << (m_errors.empty() ? 0 : m_errors[0]);
        // The units use their outdoor units' addresses, numbered within the
        // group; under an RC8 remote controller nobody is numbered.
        EXPECT_EQ(Refrigerant(ua), -1);
        EXPECT_EQ(Refrigerant(ub), -1);
        // Numbered from 0 in the order of the group's units: a's unit comes first and gives 0, b's
        // gives 1. With the RC8 controller in the group both stay at -1.
        EXPECT_EQ(Refrigerant(a->GetRoot()), *lead ? -1 : 0);
        EXPECT_EQ(Refrigerant(b->GetRoot()), *lead ? -1 : 1);
        EXPECT_EQ(a->GetRoot()->GetAddress(0), -1); // no Q-BUS
    }
}
