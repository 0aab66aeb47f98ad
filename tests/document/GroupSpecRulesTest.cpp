// Group rules that read the units' catalogue records: default remote
// controllers, packaged Q-BUS groups, series mixes on RAC outdoor units,
// fresh-air intake with wireless remote controllers, air-to-water units.
#include "DocumentTestSupport.h"
#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "document/ControlCheckCodes.h"
#include <algorithm>

using namespace doctest;

namespace {
// Puts the two remote controller records these tests name into the general spec catalogue, which
// is reached through a global accessor and not through the fixture.
void AddRemoteRecords()
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    for (const char* line : {",remcon,Remote,S-RC1,ITEM_RC1,50", ",remcon,Remote,S-RC5,ITEM_RC5,50"}) {
        // The line starts with a comma, so column 0 is empty and, counting from zero, column 3
        // holds the model: S-RC1 in the first line, S-RC5 in the second.
        const CCsvRow row(line);
        // SetUp runs this before each test, so a model that is still there from an earlier test
        // must not be added twice.
        if (!catalogue->FindRemoteControllerSpec(row.Text(3)))
            catalogue->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(row));
    }
}
} // namespace

class GroupSpecRulesTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        AddRemoteRecords();
        // Each pair is a column number and its text, and the IG models differ only in these.
        // Column 69 holds the remote option and 72 the default model; 50 and 51 hold an
        // accessory's kind and model; 46 marks a remote sold separately. RAC stands in column 25
        // of an indoor record but in column 78 of an outdoor one, and 20 marks fresh-air intake.
        LoadCatalogue(CatalogueText()
                          .Outdoor("GUHU", "OG-1")
                          .Outdoor("TU", "OT-RAC", {{78, "RAC"}})
                          .Outdoor("TU", "OT-1")
                          .Outdoor("K", "OK-1")
                          .Indoor("GUHU", "IG-DEF", 36, {{69, "2"}, {72, "S-RC1"}})
                          .Indoor("GUHU", "IG-ACC", 36, {{69, "2"}, {72, "S-RC1"}, {50, "Remocon"}, {51, "S-RC5"}})
                          .Indoor("GUHU", "IG-SEP", 36, {{46, "betsukon"}, {69, "2"}, {72, "S-RC1"}})
                          .Indoor("GUHU", "IG-STD", 36, {{72, "S-RC1"}})
                          .Indoor("GUHU", "IG-RAC", 36, {{25, "RAC"}})
                          .Indoor("TU", "IT-1", 36)
                          .Indoor("K", "IK-1", 36)
                          .Indoor("K", "IK-FA", 36, {{20, "TRUE"}})
                          .Indoor("K", "IK-ATW", 36, {}, "ITEM_IDU12"));
    }
    // Makes a system of the given series with its outdoor model set on the root. A network value
    // of 1 puts it on the Q-BUS, 0 leaves it off.
    CSystem* System(const char* type, const char* outdoor, int network)
    {
        CSystem* s = Project().AddSystemOfType(QLatin1String(type));
        s->GetRoot()->SetModel(QLatin1String(outdoor));
        s->SetNetworkFlag(network);
        return s;
    }
    // Takes a unit from BoxUnit and marks it as placed. Callers pass a different number for each
    // unit within a test.
    CIndoorDevice* Placed(CSystem* s, const char* model, int number)
    {
        CIndoorDevice* unit = BoxUnit(s, model);
        unit->IndoorAttribute()->SetPlaced(1);
        unit->SetSequenceNumber(number);
        return unit;
    }
    // The project owns the new group and the caller gets a plain pointer. Units join in list
    // order, and groups made earlier in the same test stay in the project.
    CGroup* Group(std::initializer_list<CIndoorDevice*> units)
    {
        CGroup* g = Project().AppendGroup(std::make_unique<CGroup>());
        for (CIndoorDevice* u : units)
            g->AddIndoorUnit(u);
        return g;
    }
};

TEST_F(GroupSpecRulesTest, DefaultRemoteControllerOfAPackagedLeadUnit)
{
    CSystem* guhu = System("GUHU", "OG-1", 0);
    const struct {
        const char* model;
        const char* added;
        int included;
        bool standard;
    } cases[] = {
        {"IG-DEF", "S-RC1", 1, false}, // option 2: the default model, included
        {"IG-ACC", "S-RC5", 0, false}, // a "Remocon" accessory instead, not included
        {"IG-SEP", nullptr, 0, false}, // sold separately
        {"IG-STD", nullptr, 0, true},  // option 0: it ships with one, none is added
    };
    int n = 0;
    for (const auto& c : cases) {
        CGroup* g = Group({Placed(guhu, c.model, n++)});
        EXPECT_TRUE(g->IsLeadUnitPackagedSeries()) << c.model;
        EXPECT_TRUE(g->IsValidPackagedQBusGroup()) << c.model;
        EXPECT_EQ(g->HasStandardRemoteController(), c.standard) << c.model;
        // The std::string makes this compare text; two const char pointers would compare
        // addresses. IG-SEP counts as having the option although no controller is added for it.
        EXPECT_EQ(g->HasUnitWithRemoteControllerOption(), std::string(c.model) != "IG-STD") << c.model;
        g->AddDefaultRemoteController();
        if (!c.added) {
            EXPECT_TRUE(g->m_remoteControllers.empty()) << c.model;
            continue;
        }
        // An assertion that stops the test, because the next lines index element 0.
        ASSERT_EQ(g->m_remoteControllers.size(), 1u) << c.model;
        EXPECT_EQ(g->m_remoteControllers[0]->m_strModel, QLatin1String(c.added));
        EXPECT_EQ(g->m_remoteControllers[0]->m_nStandard, c.included);
        g->AddDefaultRemoteController(); // a group that has one gets no other
        EXPECT_EQ(g->m_remoteControllers.size(), 1u);
    }
}

// On the Q-BUS a single packaged unit passes and a pair fails, while the same pair passes off it.
TEST_F(GroupSpecRulesTest, PackagedGroupsOnTheQBus)
{
    CSystem* onQBus = System("GUHU", "OG-1", 1);
    EXPECT_TRUE(Group({Placed(onQBus, "IG-DEF", 0)})->IsValidPackagedQBusGroup());
    // A lone unit fails here because its own record is marked RAC.
    EXPECT_FALSE(Group({Placed(onQBus, "IG-RAC", 1)})->IsValidPackagedQBusGroup());
    EXPECT_FALSE(Group({Placed(onQBus, "IG-DEF", 2), Placed(onQBus, "IG-DEF", 3)})->IsValidPackagedQBusGroup());
    CSystem* offQBus = System("GUHU", "OG-1", 0);
    EXPECT_TRUE(Group({Placed(offQBus, "IG-DEF", 4), Placed(offQBus, "IG-DEF", 5)})->IsValidPackagedQBusGroup());

    // Here the RAC mark is on the outdoor unit: it rules out the pair, but a single indoor unit
    // still passes.
    CSystem* racTu = System("TU", "OT-RAC", 1);
    EXPECT_FALSE(Group({Placed(racTu, "IT-1", 6), Placed(racTu, "IT-1", 7)})->IsValidPackagedQBusGroup());
    EXPECT_TRUE(Group({Placed(racTu, "IT-1", 8)})->IsValidPackagedQBusGroup());
}

TEST_F(GroupSpecRulesTest, SeriesThatMustNotShareAGroup)
{
    CSystem* racTu = System("TU", "OT-RAC", 0);
    CSystem* tu = System("TU", "OT-1", 0);
    CSystem* k = System("K", "OK-1", 1);
    CSystem* guhu = System("GUHU", "OG-1", 0);
    EXPECT_TRUE(Group({Placed(racTu, "IT-1", 0), Placed(k, "IK-1", 1)})->HasForbiddenSeriesMix());
    // The same two series in the other order, so the result must not depend on which unit leads.
    EXPECT_TRUE(Group({Placed(k, "IK-1", 2), Placed(racTu, "IT-1", 3)})->HasForbiddenSeriesMix());
    // The same IT-1 model under an outdoor unit without the RAC mark is allowed, so the outdoor
    // record decides.
    EXPECT_FALSE(Group({Placed(tu, "IT-1", 4), Placed(k, "IK-1", 5)})->HasForbiddenSeriesMix());
    EXPECT_FALSE(Group({Placed(guhu, "IG-DEF", 6), Placed(racTu, "IT-1", 7)})->HasForbiddenSeriesMix());
}

TEST_F(GroupSpecRulesTest, FreshAirIntakeAndAirToWaterUnits)
{
    CSystem* k = System("K", "OK-1", 1);
    CIndoorDevice* fresh = Placed(k, "IK-FA", 0);
    CGroup* g = Group({fresh});
    // Without remote controllers the units decide: this one has no remote sensor.
    fresh->IndoorAttribute()->m_bAccessory = 0;
    // Despite its name the check returns true when the group is acceptable, so false here means
    // the rule is broken.
    EXPECT_FALSE(g->CheckWirelessWithFreshAirIntake());
    auto wireless = std::make_unique<CRemoteController>();
    wireless->m_strModel = QStringLiteral("S-RC5");
    g->AddRemoteController(std::move(wireless));
    EXPECT_FALSE(g->CheckWirelessWithFreshAirIntake());
    fresh->IndoorAttribute()->m_bAccessory = 1; // the remote sensor is used
    EXPECT_TRUE(g->CheckWirelessWithFreshAirIntake());
    fresh->IndoorAttribute()->m_bAccessory = 0;
    auto wired = std::make_unique<CRemoteController>();
    wired->m_strModel = QStringLiteral("S-RC1");
    g->AddRemoteController(std::move(wired));
    EXPECT_TRUE(g->CheckWirelessWithFreshAirIntake()); // a wired one serves

    EXPECT_FALSE(g->HasAirToWaterUnit());
    // Apart from its name, IK-ATW differs from IK-1 only in the item text ITEM_IDU12 given to the
    // catalogue.
    CGroup* atw = Group({Placed(k, "IK-ATW", 1)});
    EXPECT_TRUE(atw->HasAirToWaterUnit());
}

// A group of a fresh air intake unit without any remote controller lacks a
// wired one (or the unit's remote sensor): the check says so, not that a
// wireless one is there, and the message before an export names the group.
TEST_F(GroupSpecRulesTest, FreshAirGroupWithoutRemoteIsNamed)
{
    // The messages of this test are read from this local object, so it has to exist before the
    // validation that reports them.
    CScriptedUi ui;
    CSystem* k = System("K", "OK-1", 1);
    CIndoorDevice* fresh = Placed(k, "IK-FA", 0);
    CGroup* g = Group({fresh});
    g->SetName(QStringLiteral("Lobby 3"));
    fresh->IndoorAttribute()->m_bAccessory = 0;
    std::vector<int> codes;
    Project().ValidateControlNetwork(codes);
    // Counts one code instead of comparing the whole list, so other findings about this small
    // project don't matter.
    EXPECT_TRUE(std::count(codes.begin(), codes.end(), int(kCheckFreshAirWithoutRemote)) == 1);
    EXPECT_TRUE(std::count(codes.begin(), codes.end(), int(kCheckWirelessFreshAir)) == 0);
    EXPECT_EQ(Project().FreshAirGroupWithoutRemote(), QStringLiteral("Lobby 3"));
    // The result 0 means that validation failed, and the single message checked below gives the
    // reason.
    EXPECT_EQ(m_doc->ValidateAllControlSystems(0), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages.front().text.contains(QLatin1String("no remote controller")))
        << ui.messages.front().text.toStdString();
    EXPECT_TRUE(ui.messages.front().text.endsWith(QLatin1String("Group: Lobby 3")))
        << ui.messages.front().text.toStdString();
    // With a wireless one the message is the wireless one's.
    auto wireless = std::make_unique<CRemoteController>();
    wireless->m_strModel = QStringLiteral("S-RC5");
    g->AddRemoteController(std::move(wireless));
    // Without clearing, codes from the first run could be counted again.
    codes.clear();
    Project().ValidateControlNetwork(codes);
    EXPECT_TRUE(std::count(codes.begin(), codes.end(), int(kCheckWirelessFreshAir)) == 1);
    // The group still fails the wireless check, as the remote sensor stays unused, but it now has
    // a controller and so is no longer named here.
    EXPECT_TRUE(Project().FreshAirGroupWithoutRemote().isEmpty());
}
