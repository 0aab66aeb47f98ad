// The group's network and series rules, its reference lists and the control
// system's list operations on groups, ventilation units and VXC items.
#include <gtest/gtest.h>

#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/Project.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

// A system with a chosen type name and network flag, the two values by which these tests steer the
// group rules.
class Series : public CSystem {
public:
    Series(const char* type, int network) : m_type(QLatin1String(type)), m_network(network) {}
    QString GetTypeName() const override { return m_type; }
    int GetNetworkFlag() const override { return m_network; }
    QString m_type;
    int m_network;
};

// Owns the indoor units, while groups only point to them. Declared before a group, it outlives
// that group. Declared after a project, it is destroyed first, so the project's groups must have
// let go of the units by then. A system passed to Unit must live as long as the unit that points
// to it.
class Members {
public:
    CIndoorDevice* Unit(int number, bool placed, CSystem* system)
    {
        auto unit = std::make_unique<CIndoorDevice>(nullptr, nullptr, 12, CRect(0, 0, 72, 16));
        unit->SetSequenceNumber(number);
        unit->IndoorAttribute()->SetPlaced(placed ? 1 : 0);
        unit->m_pSystem = system;
        m_units.push_back(std::move(unit));
        // The pointer stays valid when the vector grows, because only the owning pointers move and
        // not the units.
        return m_units.back().get();
    }
    std::vector<std::unique_ptr<CIndoorDevice>> m_units;
};

void AddRecords()
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    // The catalogue is shared by all tests of the process, so the records are added once,
    // whichever test comes first. Only G-RC10 is looked up, which stands for the whole set below.
    if (catalogue->FindRemoteControllerSpec(QStringLiteral("G-RC10")))
        return;
    // Column 9: family; 1 is the flagged (KE) group class.
    catalogue->AddRemoteControllerSpec(
        std::make_unique<CRemoteControllerSpec>(CCsvRow(",remcon,Remote,G-RC10,ITEM_RC10,50,,,,1")));
    catalogue->AddRemoteControllerSpec(
        std::make_unique<CRemoteControllerSpec>(CCsvRow(",remcon,Remote,G-RC2,ITEM_RC2,50,,,,1")));
    // Counted from 0, column 3 is the model that the items name and column 9 is 0 here, so neither
    // of these two rows is flagged.
    catalogue->AddRemoteControllerSpec(
        std::make_unique<CRemoteControllerSpec>(CCsvRow(",remcon,Remote,G-RC1,ITEM_RC1,50,,,,0")));
    catalogue->AddRemoteControllerSpec(
        std::make_unique<CRemoteControllerSpec>(CCsvRow(",remcon,Remote,G-RC5,ITEM_RC5,50,,,,0")));
    catalogue->AddSystemControllerSpec(
        std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,Central,G-SC5,ITEM_SC5,50,,,50,50,1")));
    catalogue->AddSystemControllerSpec(
        std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,Central,G-SC13,ITEM_SC13,50,,,50,50,1")));
    catalogue->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(",dcmc,DIDO,G-DD,ITEM_DCMC2,50")));
}

// Only the model is set; the group rules find the rest through the catalogue record of that name,
// so AddRecords has to run before they are asked.
std::unique_ptr<CRemoteController> Remote(const char* model)
{
    auto rc = std::make_unique<CRemoteController>();
    rc->m_strModel = QLatin1String(model);
    return rc;
}

std::unique_ptr<CAerwyn> Aerwyn(const char* group, int main = 0)
{
    auto a = std::make_unique<CAerwyn>();
    a->m_strGroupName = QLatin1String(group);
    a->m_nMain = main;
    return a;
}

} // namespace

TEST(GroupRules, GroupWaitingInTheBox)
{
    Series k("K", 1);
    Members m;
    CGroup g;
    // The unit is in the group but not placed, so the queries for the first, last, lowest, highest
    // and connected units pass over it.
    g.AddIndoorUnit(m.Unit(3, false, &k));
    EXPECT_EQ(g.GetFirstIndoorUnit(), nullptr);
    EXPECT_EQ(g.GetLastIndoorUnit(), nullptr);
    EXPECT_EQ(g.GetMinIndoorNumber(), CGroup::kNoIndoorNumber);
    EXPECT_EQ(g.GetMaxIndoorNumber(), 0);
    EXPECT_EQ(g.GetConnectedUnitCount(), 0);
    // The yes or no queries do not all fall to false without a placed unit: this one and
    // HasQBusUnit answer true, so neither proves that a unit is connected.
    EXPECT_TRUE(g.IsAllPackagedSeries());
    EXPECT_FALSE(g.IsOffQBus());
    EXPECT_FALSE(g.IsAllPackagedWithoutQBus());
    EXPECT_TRUE(g.HasQBusUnit());
    EXPECT_FALSE(g.IsValidPackagedQBusGroup());
}

TEST(GroupRules, LeadAndLastUnits)
{
    Series k("K", 1);
    Series lh("LH", 0);
    Members m;
    CGroup g;
    CIndoorDevice* a = m.Unit(5, true, &k);
    CIndoorDevice* b = m.Unit(2, true, &lh);
    CIndoorDevice* c = m.Unit(2, true, &k);
    CIndoorDevice* d = m.Unit(9, true, &k);
    // The order matters: b and c share number 2, and b must be entered first to be the expected
    // lead unit.
    for (CIndoorDevice* u : {a, b, c, d})
        g.AddIndoorUnit(u);
    EXPECT_EQ(g.GetFirstIndoorUnit(), b); // of equal numbers the first in the list
    EXPECT_EQ(g.GetLastIndoorUnit(), d);
    EXPECT_EQ(g.GetMinNumberOfNetworkedUnits(), 2); // the K unit numbered 2; LH does not count
    EXPECT_TRUE(g.HasCloseControlUnit());
    EXPECT_FALSE(g.HasLargeFloorPackagedUnit());
    EXPECT_FALSE(g.HasDOASUnit());
    EXPECT_FALSE(g.IsAllPackagedSeries());
    // The lead unit is b of series LH, so the K units behind it have no say here.
    EXPECT_FALSE(g.IsLeadUnitPackagedSeries());
}

TEST(GroupRules, QBusRules)
{
    Series guhu0("GUHU", 0);
    // Lower case on purpose: the series name has to be recognized whatever its case.
    Series guhu1("guhu", 1);
    Series k("K", 1);
    const struct {
        const char* what;
        std::vector<CSystem*> systems;
        bool offQBus;
        bool withoutQBus;
    } cases[] = {
        {"packaged without Q-BUS", {&guhu0, &guhu0}, true, true},
        {"packaged on Q-BUS", {&guhu0, &guhu1}, false, false},
        {"a K unit decides", {&guhu0, &k}, false, false},
        {"K only", {&k}, false, false},
    };
    for (const auto& c : cases) {
        Members m;
        CGroup g;
        // Numbers rise in list order, so the first system of each case belongs to the lead unit.
        int n = 0;
        for (CSystem* s : c.systems)
            g.AddIndoorUnit(m.Unit(n++, true, s));
        EXPECT_EQ(g.IsOffQBus(), c.offQBus) << c.what;
        EXPECT_EQ(g.IsAllPackagedWithoutQBus(), c.withoutQBus) << c.what;
    }
    // A lead unit of another series is a valid packaged Q-BUS group; so is a
    // packaged one whose system is off the network.
    Members m;
    CGroup kGroup;
    kGroup.AddIndoorUnit(m.Unit(0, true, &k));
    EXPECT_TRUE(kGroup.IsValidPackagedQBusGroup());
    CGroup two;
    two.AddIndoorUnit(m.Unit(1, true, &guhu0));
    two.AddIndoorUnit(m.Unit(2, true, &guhu0));
    EXPECT_TRUE(two.IsValidPackagedQBusGroup());
    CGroup twoOnQBus;
    twoOnQBus.AddIndoorUnit(m.Unit(1, true, &guhu1));
    twoOnQBus.AddIndoorUnit(m.Unit(2, true, &guhu1));
    // Same series and unit count as the group before, but the network flag is 1, and that alone
    // turns the answer.
    EXPECT_FALSE(twoOnQBus.IsValidPackagedQBusGroup());
    // Shows that the lower-case name was taken as packaged, so the false above does not come from
    // an unknown series.
    EXPECT_TRUE(twoOnQBus.IsLeadUnitPackagedSeries());
}

TEST(GroupRules, SeriesMix)
{
    Series guhu("GUHU", 0);
    Series tu("TU", 0);
    Series k("K", 1);
    // GUHU and K are tried in both orders, because the answer must not depend on which unit leads.
    const struct {
        const char* what;
        std::vector<CSystem*> systems;
        bool forbidden;
    } cases[] = {
        {"GUHU with K", {&guhu, &k}, true},
        {"K with GUHU", {&k, &guhu}, true},
        {"GUHU with TU", {&guhu, &tu}, false},
        {"TU not on a RAC outdoor unit with K", {&tu, &k}, false},
        {"K alone", {&k, &k}, false},
    };
    for (const auto& c : cases) {
        Members m;
        CGroup g;
        int n = 0;
        for (CSystem* s : c.systems)
            g.AddIndoorUnit(m.Unit(n++, true, s));
        EXPECT_EQ(g.HasForbiddenSeriesMix(), c.forbidden) << c.what;
    }
}

TEST(GroupRules, RemoteControllerQueries)
{
    AddRecords();
    CGroup g;
    g.AddRemoteController(Remote("G-RC10"));
    g.AddRemoteController(Remote("G-RC2"));
    // Two controllers fill three slots, so the number of slots is not the length of the list.
    EXPECT_EQ(g.CountRemoteControllerSlots(), 3);
    EXPECT_TRUE(g.HasFlaggedRemoteController());
    EXPECT_FALSE(g.HasRC1RC4RC5RemoteController());
    g.AddRemoteController(Remote("G-RC1"));
    EXPECT_TRUE(g.HasRC1RC4RC5RemoteController());
    // The group owns the controller and this is only a borrowed pointer, not to be used after the
    // deletion.
    CRemoteController* last = g.m_remoteControllers.back().get();
    g.DeleteRemoteController(last);
    EXPECT_EQ(g.m_remoteControllers.size(), 2u);
    // Without a connected unit nothing is added by default.
    CGroup empty;
    empty.AddDefaultRemoteController();
    EXPECT_TRUE(empty.m_remoteControllers.empty());
    // A group without units or controllers passes the check, as there is nothing to object to.
    EXPECT_TRUE(empty.CheckWirelessWithFreshAirIntake());
}

TEST(GroupRules, ReferenceListsAndAssign)
{
    CAerwyn a;
    // The copy keeps the id of a but is another object, which separates comparing ids from
    // comparing addresses.
    CAerwyn sameId(a);
    CGroup g;
    g.AddAerwyn(&a);
    g.AddAerwyn(&sameId); // the same id: the list stays
    EXPECT_EQ(g.m_aerwyns.size(), 1u);
    // Removal goes by the id too, so the copy takes out the entry made for a.
    g.RemoveAerwyn(&sameId);
    EXPECT_TRUE(g.m_aerwyns.empty());

    CSystemController c;
    g.AddSystemController(&c);
    g.AddVXC(std::make_unique<CVXC>());
    g.AddRemoteController(std::make_unique<CRemoteController>());
    g.SetName(QStringLiteral("North"));
    g.m_nNumber = 4;
    CGroup copy;
    // Only the name and the number are seen to carry over. The system controller is merely
    // referred to by g, yet its list stays empty in the copy as well.
    copy.Assign(g);
    EXPECT_EQ(copy.GetName(), QStringLiteral("North"));
    EXPECT_EQ(copy.m_nNumber, 4);
    // Nothing owned is shared.
    EXPECT_TRUE(copy.m_remoteControllers.empty());
    EXPECT_TRUE(copy.m_vxcs.empty());
    EXPECT_TRUE(copy.m_systemControllers.empty());
    // The group does not own c, which is destroyed before g because it was declared later, so the
    // reference is taken out first.
    g.RemoveSystemController(&c);
    EXPECT_TRUE(g.m_systemControllers.empty());
}

TEST(GroupRules, VentilationGroupsOfAControlSystem)
{
    CProject p;
    CAerwyn* lobby = p.AppendAerwyn(Aerwyn("Lobby", 1));
    // Its group text is empty, as is the name of the group made below; two empty texts must not
    // count as a match.
    CAerwyn* interlocked = p.AppendAerwyn(Aerwyn(""));
    auto named = std::make_unique<CGroup>();
    CGroup* unnamed = p.AppendGroup(std::make_unique<CGroup>());
    EXPECT_FALSE(p.IsAerwynGroup(unnamed)); // an interlocked unit names no group

    // A group is made once for the stand-alone unit's text.
    CGroup* group = p.GetGroupOfAerwyn(lobby);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetName(), QStringLiteral("Lobby"));
    EXPECT_EQ(p.GetGroupOfAerwyn(lobby), group);
    // The unnamed group and the one made for Lobby; the second request found the existing group
    // instead of making a third.
    EXPECT_EQ(p.GetGroupCount(), 2);
    EXPECT_EQ(p.GetGroupOfAerwyn(interlocked), nullptr);
    EXPECT_TRUE(p.IsAerwynGroup(group));
    EXPECT_EQ(p.CountAerwynsOfGroup(group), 1);
    EXPECT_EQ(p.IsGroupOfAnyAerwyn(group), 1);
    EXPECT_EQ(p.IsGroupOfAnyAerwyn(unnamed), 0);
    // Asking makes no group for a unit whose group is missing.
    p.AppendAerwyn(Aerwyn("Hall"));
    EXPECT_EQ(p.IsGroupOfAnyAerwyn(unnamed), 0);
    // Hall has a group text but no group. Only GetGroupOfAerwyn creates one, so the query above
    // leaves the count at 2.
    EXPECT_EQ(p.GetGroupCount(), 2);

    // Its entries go, and their units name no group any more.
    Series k("K", 1);
    Members m;
    CIndoorDevice* unit = m.Unit(0, true, &k);
    group->AddIndoorUnit(unit);
    // Called for its side effect, so the result is dropped: asking again for the group of a
    // stand-alone unit clears the indoor units entered in it. This also detaches the unit before m
    // is destroyed, which happens earlier than the end of p.
    p.GetGroupOfAerwyn(lobby);
    EXPECT_TRUE(group->m_units.empty());
    EXPECT_EQ(unit->GetGroup(), nullptr);

    // An empty text never counts as taken, although the interlocked unit has one.
    EXPECT_EQ(p.IsAerwynGroupTextTaken(QString(), nullptr), 0);
    EXPECT_EQ(p.IsAerwynGroupTextTaken(QStringLiteral("Lobby"), nullptr), 1);
    // The second argument is the unit being edited, whose own text does not count against it.
    EXPECT_EQ(p.IsAerwynGroupTextTaken(QStringLiteral("Lobby"), lobby), 0);
    EXPECT_EQ(p.HasAerwynWithGroupText(), 0);
    // A group text alone is not enough for HasAerwynWithGroupText; Lobby counts only once its
    // connection is 1.
    lobby->m_nConnection = 1;
    EXPECT_EQ(p.HasAerwynWithGroupText(), 1);

    // Pruning keeps the empty group a unit names and drops the other.
    p.PruneEmptyGroups();
    ASSERT_EQ(p.GetGroupCount(), 1);
    EXPECT_EQ(p.GetGroup(0), group);
}

TEST(GroupRules, VxcListsAreBuiltAfresh)
{
    CProject p;
    CSystem* first = p.AddSystemOfType(QStringLiteral("K"));
    CSystem* second = p.AddSystemOfType(QStringLiteral("K"));
    Members m;
    CGroup* both = p.AppendGroup(std::make_unique<CGroup>());
    // This group holds units of both systems, so the lists below can show that its items are
    // reported under one system and not twice.
    both->AddIndoorUnit(m.Unit(0, true, first));
    both->AddIndoorUnit(m.Unit(1, true, second));
    CGroup* only = p.AppendGroup(std::make_unique<CGroup>());
    only->AddIndoorUnit(m.Unit(2, true, second));
    auto vxc = [](int connection) {
        auto v = std::make_unique<CVXC>();
        v->m_nConnection = connection;
        return v;
    };
    both->AddVXC(vxc(1));
    only->AddVXC(vxc(1));
    only->AddVXC(vxc(0));
    EXPECT_EQ(p.CollectAllVxcs().size(), 3u);
    // Only the second item of the group named only has connection 0.
    EXPECT_EQ(p.CountVxcsOnFirstConnection(), 1);
    // A group belongs to the first system holding one of its units.
    EXPECT_EQ(p.CollectSystemVxcs(first).size(), 1u);
    // That group has two items, but the one with connection 0 is left out of the system's list, so
    // just its first item with connection 1 remains.
    ASSERT_EQ(p.CollectSystemVxcs(second).size(), 1u);
    EXPECT_EQ(p.CollectSystemVxcs(second)[0], only->m_vxcs[0].get());
    // Takes both items of this group away, leaving 1 of the 3; nothing is kept from the earlier
    // call.
    only->DeleteVXCs();
    EXPECT_EQ(p.CollectAllVxcs().size(), 1u);
    // The units are destroyed before the project, as m was declared after p. Each one is taken out
    // of its group first, so that no group is left pointing to a deleted unit.
    for (auto& u : m.m_units)
        if (CGroup* g = u->GetGroup())
            g->RemoveIndoorUnit(u.get());
}

TEST(GroupRules, PiAiDidoCountsAndCentralController)
{
    AddRecords();
    CProject p;
    auto dido = std::make_unique<CDCMC>();
    dido->m_strModel = QStringLiteral("G-DD");
    dido->m_nContacts = 6;
    dido->m_nConnection = 0;
    p.AppendDcmc(std::move(dido));
    auto other = std::make_unique<CDCMC>();
    other->m_nConnection = 1;
    p.AppendDcmc(std::move(other));
    // Without the matching system controller each item counts as one, whatever its number of
    // contacts.
    EXPECT_EQ(p.CountPiControllerUnits(), 2);
    EXPECT_EQ(p.GetCentralController(), nullptr);
    auto sc = std::make_unique<CSystemController>();
    sc->m_strModel = QStringLiteral("G-SC13");
    p.AppendSystemController(std::move(sc));
    // With G-SC13 in the project the first item counts by its 6 contacts, while the one without a
    // model still counts as 1.
    EXPECT_EQ(p.CountPiControllerUnits(), 7); // 6 contacts and 1
    EXPECT_EQ(p.GetCentralController(), nullptr); // kind 116 counts contacts but is not central
    auto central = std::make_unique<CSystemController>();
    central->m_strModel = QStringLiteral("G-SC5");
    CSystemController* c = p.AppendSystemController(std::move(central));
    // G-SC13 was appended earlier but is passed over, so the result depends on the kind of
    // controller and not on its place in the list.
    EXPECT_EQ(p.GetCentralController(), c);
    EXPECT_EQ(c->m_pOwner, &p);

    // No system: every controller counts; a K system: those off its line.
    EXPECT_EQ(p.CountNetworkDcmcs(), 2);
    p.AddSystemOfType(QStringLiteral("K"));
    // The two items differ in connection, 0 and 1, so just one of them drops out.
    EXPECT_EQ(p.CountNetworkDcmcs(), 1);

    p.m_dcmcs[0]->m_nSystemIndex = 0;
    p.m_dcmcs[1]->m_nSystemIndex = 5;
    // Turns the stored indices into pointers. The project has a single system, so index 0 finds it
    // and index 5 is out of range and gives null. Systems must be in place before this call.
    p.RebindDcmcSystems();
    EXPECT_EQ(p.m_dcmcs[0]->m_pSystem, p.m_systems[0].get());
    EXPECT_EQ(p.m_dcmcs[1]->m_pSystem, nullptr);
}
