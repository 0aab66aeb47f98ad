// The transmission-power analysis: where a system's indoor/outdoor line and
// a control system's centralized-control line need further supplies.
#include "support/PowerSupplyFixture.h"

#include "document/ACPowerSupplyParser.h"
#include "document/AcSysConWithOutDoorParser.h"
#include "model/DeviceTotalStatus.h"

using namespace psfix;

namespace {

class PowerSupplyParser : public PowerSupplyTest {
public:
    std::vector<int> Parse(CSystem* s)
    {
        CACPowerSupplyParser parser;
        std::vector<int> breaks;
        const int n = parser.ParseSystem(s, breaks);
        EXPECT_EQ(n, int(breaks.size()));
        EXPECT_EQ(parser.m_breakCount, int(breaks.size()));
        return breaks;
    }
    int LineSupplies(CACPowerSupplyParser* out = nullptr)
    {
        CACPowerSupplyParser parser;
        const int n = parser.CountControlLineSupplies(&P());
        if (out) {
            out->m_lineBreakController = parser.m_lineBreakController;
            out->m_lineBreakControllerIndex = parser.m_lineBreakControllerIndex;
            out->m_lineBreakSystem = parser.m_lineBreakSystem;
            out->m_lineBreaks = parser.m_lineBreaks;
        }
        return n;
    }
};

} // namespace

TEST_F(PowerSupplyParser, BreakListsOfTheIndoorOutdoorLine)
{
    using V = std::vector<int>;
    const struct {
        const char* what;
        int units;
        const char* model;
        V breaks;
    } cases[] = {
        {"no unit", 0, "K-I", {}},
        {"32 units of load 4 fill the first supply", 32, "K-I", {}},
        {"the 33rd starts the second", 33, "K-I", {32}},
        {"25 more fill the second", 57, "K-I", {32}},
        {"58 units", 58, "K-I", {32, 57}},
        {"82 units", 82, "K-I", {32, 57}},
        {"two devices each: the count ends the supply first", 21, "K-ITWO", {20}},
        {"a unit-count column of 0 counts 1", 33, "K-IZERO", {32}},
        {"large units draw 28", 5, "K-IBIG", {4}},
        {"heat exchangers: small 4", 33, "K-HEX", {32}},
        {"heat exchangers: large 20", 7, "K-HEXBIG", {6}},
        {"boosters 24", 6, "K-BOOST", {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        CSystem* s = AddSystem("K", "K-O1");
        if (c.units > 0)
            Units(s->GetRoot(), 0, c.units, c.model);
        EXPECT_EQ(Parse(s), c.breaks);
    }
}

TEST_F(PowerSupplyParser, ControllersAndRemoteControllersTakeFromTheBudget)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 32, "K-I");
    P().NumberIndoorUnits();
    // Two KE remote controllers at the group's lowest unit draw 2 more: the last unit overflows.
    CGroup* g = Group("G1", {units[6], units[5]}, {"P-KE", "P-KE"});
    EXPECT_EQ(Parse(s), (std::vector<int>{31}));
    // A KA group draws nothing: 32 x 4 fill the supply exactly.
    g->DeleteRemoteControllers();
    g->AddRemoteController(Remote("P-KA"));
    EXPECT_EQ(Parse(s), std::vector<int>{});
    // A controller on the outdoor line draws its outdoor-line load, cut to 125.
    Controller("P-TB3", 1, {g});
    EXPECT_EQ(Parse(s), std::vector<int>{31});
}

TEST_F(PowerSupplyParser, TheFirstUnitMayOverflow)
{
    CSystem* s = AddSystem("Q3", "Q-O1");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
    // 16 branch controllers draw 128.
    CDevice* first = Hang(main, 1, kSub, "Q-S");
    for (int i = 2; i < 8; ++i)
        Hang(main, i, kSub, "Q-S");
    for (int i = 0; i < 8; ++i)
        Hang(first, i, kSub, "Q-S");
    Unit(main, 0, "Q-I");
    EXPECT_EQ(Parse(s), std::vector<int>{0});
}

TEST_F(PowerSupplyParser, VxcItemsAndPiAiDidoControllersFollowTheUnits)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 33, "K-I");
    P().NumberIndoorUnits();
    CGroup* g = Group("G1", {units[0]});
    AddVxc(g, 1);     // TB5: on this line
    AddVxc(g, 0);     // TB7: on the centralized-control line
    AddVxc(g, 1);
    PiAiDido("P-PI", 1); // TB7
    PiAiDido("P-PI", 0);
    // Unit 32 starts the second supply (96 left); the items follow without overflow.
    EXPECT_EQ(Parse(s), std::vector<int>{32});

    // From a full supply, the first VXC item starts the next at position u.
    TearDown();
    SetUp();
    s = AddSystem("K", "K-O1");
    units = Units(s->GetRoot(), 0, 32, "K-I"); // budget exactly 0 after the units
    P().NumberIndoorUnits();
    g = Group("G1", {units[0]});
    AddVxc(g, 1);
    AddVxc(g, 1);
    PiAiDido("P-PI", 1); // position 0 of the system's list, on the other line
    PiAiDido("P-PI", 0); // position 1
    EXPECT_EQ(Parse(s), (std::vector<int>{32}));
}

TEST_F(PowerSupplyParser, AControllerOverflowIndexesAfterTheVxcItems)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 32, "K-I");
    P().NumberIndoorUnits();
    Group("G1", {units[0]});
    PiAiDido("P-PI", 1);
    PiAiDido("P-PI", 0);
    // Budget 0 after the units: the TB5 controller at position 1 overflows.
    EXPECT_EQ(Parse(s), (std::vector<int>{32 + 0 + 1}));
}

TEST_F(PowerSupplyParser, BranchBoxesOfNSystemsTakeTheSeriesMixValue)
{
    CSystem* s = AddSystem("N", "N-O1");
    CDevice* box = Hang(s->GetRoot(), 0, kBranchBox, "N-B");
    for (int i = 0; i < 4; ++i)
        Unit(box, i, "N-I");
    s->GetTotals().m_nBranchBoxes = 1;
    ASSERT_TRUE(s->IsNWithBranchBoxes());
    PiAiDido("P-PI", 0);
    // Units on the box draw nothing themselves; without a table row the boxes
    // draw nothing either (not -1), so the controller fits.
    EXPECT_EQ(Parse(s), std::vector<int>{});
    m_app->SeriesMixedSpecs->Add(std::make_unique<CSeriesMixedSpec>(CCsvRow("N-O1,1,128")));
    // The row takes the whole budget: the controller after the 4 units overflows.
    EXPECT_EQ(Parse(s), std::vector<int>{4});
}

TEST_F(PowerSupplyParser, UnitsWithoutGroupOrRecord)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 33, "K-I");
    units[3]->SetModel(QStringLiteral("NOT-IN-CATALOGUE"));
    // No group anywhere, one unit without record: it draws nothing, so 32 fit.
    EXPECT_EQ(Parse(s), std::vector<int>{});
}

TEST_F(PowerSupplyParser, ControllersOnAnOutdoorUnitsLine)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 3, "K-I");
    CGroup* a = Group("A", {units[0], units[2]});
    CGroup* b = Group("B", {units[1]});
    CSystemController* first = Controller("P-TB3", 1, {b});
    CSystemController* second = Controller("P-SC1L", 1, {a, b});
    Controller("P-SC5", 2, {a});
    CAcSysConWithOutDoorParser parser;
    parser.Parse(s->GetRoot());
    // Units in walk order (A's first unit, then B's), controllers once each.
    EXPECT_EQ(parser.m_controllers, (std::vector<CSystemController*>{second, first}));
    EXPECT_EQ(parser.GetModelName(0), QStringLiteral("P-SC1L"));
    EXPECT_EQ(parser.GetModelName(2), QString());
    EXPECT_EQ(parser.GetModelName(-1), QString());

    CACPowerSupplyParser power;
    std::vector<int> breaks;
    power.ParseSystem(s, breaks);
    EXPECT_DOUBLE_EQ(power.m_outdoorLineLoad, 4.0);
    EXPECT_EQ(power.m_outdoorLineControllerCount, 2);

    CSystem* n = AddSystem("N", "N-OX");
    CGroup* c = Group("C", {Unit(n->GetRoot(), 0, "N-I")});
    c->AddSystemController(first);
    CAcSysConWithOutDoorParser none;
    none.Parse(n->GetRoot());
    EXPECT_TRUE(none.m_controllers.empty());
}

TEST_F(PowerSupplyParser, TheSupplyingSystem)
{
    EXPECT_EQ(CACPowerSupplyParser::GetSupplyingSystem(&P()), nullptr);
    CSystem* zrnp = AddSystem("K", "K-ZRNP-C");
    EXPECT_EQ(CACPowerSupplyParser::GetSupplyingSystem(&P()), nullptr);
    CSystem* tu = AddSystem("TU", "T-VUV");
    CSystem* skmu = AddSystem("K", "K-SKMU-A");
    EXPECT_EQ(CACPowerSupplyParser::GetSupplyingSystem(&P()), nullptr);
    CSystem* k = AddSystem("K", "K-O1");
    EXPECT_EQ(CACPowerSupplyParser::GetSupplyingSystem(&P()), k);
    (void)zrnp;
    (void)tu;
    (void)skmu;

    // An "SKMU-A" model as the first system supplies the line.
    TearDown();
    SetUp();
    CSystem* first = AddSystem("K", "K-SKMU-A");
    AddSystem("K", "K-O1");
    EXPECT_EQ(CACPowerSupplyParser::GetSupplyingSystem(&P()), first);
}

TEST_F(PowerSupplyParser, TheControlLineLoad)
{
    CSystem* g = AddSystem("GUHU", "G-O1");
    CIndoorDevice* u = Unit(g->GetRoot(), 0, "G-I");
    CGroup* packaged = Group("P", {u}, {"P-KE", "P-KE10"});
    Controller("P-SC15", 2, {packaged}); // 4.5 -> 4
    Controller("P-SC6", 2, {packaged});  // 4 + 2 -> 6
    Controller("P-TB3", 1, {packaged});  // not on this line
    AddVxc(packaged, 0);                 // 2
    AddVxc(packaged, 1);
    PiAiDido("P-PI", 0); // every system packaged: all PI/AI/DIDO controllers count
    PiAiDido("P-PI", 1);
    // Ventilation units on TB7: the named group once, its RC6 remote controllers.
    Group("V", {}, {"P-RC6", "P-RC6"});
    Vent("V");
    Vent("V");
    Vent("V", 0);
    CACPowerSupplyParser parser;
    // 6 + 2 + 2 + 3 (the packaged group's KE slots: 1 + 2) + 2
    EXPECT_EQ(parser.GetControlLineLoad(&P()), 15);
}

TEST_F(PowerSupplyParser, PerKindLimitsOfTheControlLine)
{
    const struct {
        const char* model;
        int count;
        int supplies;
        int breakAt;
    } cases[] = {
        {"P-SC1", 12, 0, -1}, {"P-SC1", 13, 1, 12}, {"P-SC3", 13, 1, 12},
        {"P-SC4", 6, 0, -1},  {"P-SC4", 7, 1, 6},   {"P-SC11", 40, 0, -1},
        {"P-SC11", 41, 1, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " x" + std::to_string(c.count));
        TearDown();
        SetUp();
        for (int i = 0; i < c.count; ++i)
            Controller(c.model, 2);
        CACPowerSupplyParser markers;
        EXPECT_EQ(LineSupplies(&markers), c.supplies);
        EXPECT_EQ(markers.m_lineBreakControllerIndex, c.breakAt);
        if (c.breakAt >= 0) {
            EXPECT_EQ(markers.m_lineBreakController, P().m_systemControllers[size_t(c.breakAt)]);
        }
    }
}

TEST_F(PowerSupplyParser, OrderAndFirstBudgetOfTheControlLine)
{
    // Centralized controllers stand first in reverse order: with a budget of 20
    // (kind 130 on the line) two loads of 4.5 and then one of 5 and 4 ...
    CSystemController* sc13 = Controller("P-SC13", 2);
    Controller("P-SC15", 2);
    Controller("P-SC5", 2);
    Controller("P-SC8", 2);
    Controller("P-SC15", 2);
    // Order SC15, SC8, SC5, SC15, SC13 on a budget of 20 (kind 130 on the
    // line): 15 (15.5 cut), 11, 6, 1, 0.
    EXPECT_EQ(LineSupplies(), 0);
    Controller("P-SC13", 2);
    // 0 < 1: the second SC13 (position 5) starts a new supply.
    CACPowerSupplyParser markers;
    EXPECT_EQ(LineSupplies(&markers), 1);
    EXPECT_EQ(markers.m_lineBreakControllerIndex, 5);
    EXPECT_EQ(markers.m_lineBreakController, P().m_systemControllers[5]);
    (void)sc13;

    // Kind 32 on the line gives 24; "Not use" gives 30.
    TearDown();
    SetUp();
    for (int i = 0; i < 5; ++i)
        Controller("P-SC5", 2); // 5 each
    EXPECT_EQ(LineSupplies(), 1); // 24: the fifth starts a new supply
    P().m_powerSupplyNotUsed = 1;
    EXPECT_EQ(LineSupplies(), 0);

    // Plain controllers of 3: seven need 21, over a budget of 20; the
    // KAX-SC50KUA model gives 24.
    TearDown();
    SetUp();
    for (int i = 0; i < 7; ++i)
        Controller("P-SC1L", 2);
    EXPECT_EQ(LineSupplies(), 1);
    P().m_powerSupplyModel = 1;
    EXPECT_EQ(LineSupplies(), 0);
}

// Without the power-supply unit the first system's outdoor unit feeds the
// control line too: its 3 leave 125, and 32 units of 4 no longer fit.
TEST_F(PowerSupplyParser, WithoutThePowerSupplyUnitTheOutdoorUnitCarriesTheControlLine)
{
    CSystem* s = AddSystem("K", "K-O1");
    Units(s->GetRoot(), 0, 32, "K-I");
    Controller("P-SC1L", 2);
    EXPECT_EQ(Parse(s), std::vector<int>{});
    P().m_powerSupplyNotUsed = 1;
    EXPECT_EQ(Parse(s), std::vector<int>{31});
}

TEST_F(PowerSupplyParser, PackagedSystemsVxcItemsControllersAndVentilationUnitsOnTheLine)
{
    P().m_powerSupplyNotUsed = 1; // budget 30
    CSystem* g = AddSystem("GUHU", "G-O1");
    std::vector<CIndoorDevice*> units = Units(g->GetRoot(), 0, 2, "G-I");
    Group("A", {units[0]}, {"P-KE10", "P-KE"}); // 2 + 1 = 3
    Group("B", {units[1]}, {"P-KA"});          // KA: nothing
    CGroup* k = Group("K", {Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0]});
    for (int i = 0; i < 13; ++i)
        AddVxc(k, 0); // 26: 30 - 3 = 27 - 26 = 1
    PiAiDido("P-PI", 1); // 0
    PiAiDido("P-PI", 1); // -1: break at running index 14
    Group("V", {}, {"P-RC6", "P-RC6"});
    Vent("V");           // t 15: -2 on 99 -> 97
    Vent("V");           // named group counted once; t 16
    CACPowerSupplyParser markers;
    EXPECT_EQ(LineSupplies(&markers), 1);
    EXPECT_EQ(markers.m_lineBreaks, std::vector<int>{14});
    EXPECT_EQ(markers.m_lineBreakSystem, nullptr);
    EXPECT_EQ(P().m_pagesActive, 0);
}
