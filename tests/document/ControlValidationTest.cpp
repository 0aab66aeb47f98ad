// The control-network validation: per step the code each rule adds or does
// not add, whether it ends its walk, and that the check changes nothing.
#include "support/PowerSupplyFixture.h"

#include <algorithm>
#include <functional>
#include "framework/Archive.h"

using namespace psfix;

namespace {

// The members are public because RunCases and the case builders sit outside the class and call
// them on the fixture object. A test builds a project with the helpers, runs Validate and looks
// for single codes in the result.
class ControlValidation : public PowerSupplyTest {
public:
    // The list starts empty, so the count the check returns must equal the list's size. That
    // expectation runs with each call, so tests that look for one code only still verify the
    // return value. A test that needs a list with earlier entries must call ValidateControlNetwork
    // itself.
    std::vector<int> Validate()
    {
        std::vector<int> codes;
        const int added = P().ValidateControlNetwork(codes);
        EXPECT_EQ(added, int(codes.size()));
        return codes;
    }
    // A K system with n connected units.
    std::vector<CIndoorDevice*> K(int n, const char* model = "K-I")
    {
        // Each call adds a system of its own. Two units of the same system therefore come from one
        // K(2), while calling K(1) twice would give two systems with one unit each.
        return Units(AddSystem("K", "K-O1")->GetRoot(), 0, n, model);
    }
    // Writing the project moves the indoor-unit counter on: each write starts from the same value.
    QByteArray Saved()
    {
        // Only the first call reads the counter; later calls rewind to that value. Without this,
        // two writes of an unchanged project could differ in the counter alone, and comparing
        // their bytes would prove nothing.
        if (m_counter < 0)
            m_counter = CIndoorAttribute::GetSequenceCounter();
        CIndoorAttribute::SetSequenceCounter(m_counter);
        CArchive ar;
        m_doc->Serialize(ar);
        return ar.Data();
    }
    // Negative means that no counter value has been taken yet. The value belongs to the fixture
    // object, so calling TearDown and SetUp by hand inside a test does not reset it here.
    int m_counter = -1;
};

// The list holds int, while codes such as 0x80010046 lie above the int range. The cast turns that
// one into -2147418042, the form in which the list carries it. Small codes such as 902 keep their
// value.
bool Has(const std::vector<int>& codes, quint32 code)
{
    return std::find(codes.begin(), codes.end(), int(code)) != codes.end();
}

// One table row: a project to build and one code to look for. The row says nothing about other
// codes, which may turn up in the same list without failing it.
struct Case {
    const char* what;
    quint32 code;
    bool added;
    // The builder gets the fixture as an argument, so the lambdas in the tables need no capture
    // and work on whatever project SetUp has just made.
    std::function<void(ControlValidation&)> build;
};

// Runs each row on a fresh project. A failing row does not stop the ones after it, because the
// comparison is an EXPECT and not an ASSERT.
void RunCases(ControlValidation& t, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already called SetUp before the test body, so the row first tears that
        // state down and then sets up again. The last row leaves a set-up fixture behind for the
        // framework's own TearDown, which keeps the calls in pairs.
        t.TearDown();
        t.SetUp();
        c.build(t);
        const std::vector<int> codes = t.Validate();
        // Equality checks both directions: a row with added false fails when the code does appear.
        EXPECT_EQ(Has(codes, c.code), c.added);
    }
}

} // namespace

// Many rows come as neighbours for the same code, one that triggers it and one that differs in a
// single respect and does not. When changing a rule, keep both halves, since the second one shows
// where the rule stops.
TEST_F(ControlValidation, NumberingEmptinessAndGroups)
{
    RunCases(*this, {
        {"no system, no ventilation unit", 0x80010046u, true, [](ControlValidation&) {}},
        {"a system", 0x80010046u, false, [](ControlValidation& t) { t.K(1); }},
        {"a ventilation unit only", 0x80010046u, false, [](ControlValidation& t) { t.Vent("V"); }},
        {"two units of one branch box in a group", 902u, true,
         [](ControlValidation& t) {
             // Both units hang on one box, at positions 0 and 1, and share group G. The next row
             // keeps the same tree and only splits the units over groups A and B, so the grouping
             // alone decides whether 902 is added.
             CDevice* box = t.Hang(t.AddSystem("N", "N-O1")->GetRoot(), 0, kBranchBox, "N-B");
             t.Group("G", {t.Unit(box, 0, "N-I"), t.Unit(box, 1, "N-I")}, {"P-KE"});
         }},
        {"units of one branch box in two groups", 902u, false,
         [](ControlValidation& t) {
             CDevice* box = t.Hang(t.AddSystem("N", "N-O1")->GetRoot(), 0, kBranchBox, "N-B");
             t.Group("A", {t.Unit(box, 0, "N-I")}, {"P-KE"});
             t.Group("B", {t.Unit(box, 1, "N-I")}, {"P-KE"});
         }},
        {"KA beside KE", 0x80010002u, true,
         [](ControlValidation& t) { t.Group("G", {t.K(1)[0]}, {"P-KA", "P-KE"}); }},
        {"two KE", 0x80010002u, false, [](ControlValidation& t) { t.Group("G", {t.K(1)[0]}, {"P-KE", "P-KE"}); }},
        {"a ventilation group with two kinds", 0x8001003eu, true,
         [](ControlValidation& t) {
             // The group has no indoor units. The ventilation unit is tied to it by text: Vent
             // gets the same "V" that names the group.
             t.Group("V", {}, {"P-RC6", "P-RC7"});
             t.Vent("V");
         }},
        {"a ventilation group with one kind", 0x8001003eu, false,
         [](ControlValidation& t) {
             t.Group("V", {}, {"P-RC6", "P-RC6"});
             t.Vent("V");
         }},
        {"KIR-3 outside TU", 0x80010045u, true,
         [](ControlValidation& t) { t.Group("G", {t.K(1)[0]}, {"KIR-3X", "P-KA"}); }},
        {"air-to-water unit, standard remote", 0x80010035u, true,
         [](ControlValidation& t) { t.Group("G", {t.K(1, "K-HEX")[0]}, {"P-KE"}); }},
        {"ordinary unit, air-to-water remote", 0x80010036u, true,
         [](ControlValidation& t) { t.Group("G", {t.K(1)[0]}, {"P-ATW"}); }},
        {"close control, standard remote", 0x80010039u, true,
         [](ControlValidation& t) { t.Group("G", {t.Units(t.AddSystem("LH", "L-O1")->GetRoot(), 0, 1, "L-I")[0]}, {"P-CC", "P-KE"}); }},
        {"close control, close-control remote", 0x80010039u, false,
         [](ControlValidation& t) { t.Group("G", {t.Units(t.AddSystem("LH", "L-O1")->GetRoot(), 0, 1, "L-I")[0]}, {"P-CC"}); }},
        {"only simple remotes and no controller", 0x8001000fu, true,
         [](ControlValidation& t) { t.Group("G", {t.K(1)[0]}, {"P-KESIMPLE"}); }},
        {"no remote, no controller", 0x80010010u, true, [](ControlValidation& t) { t.Group("G", {t.K(1)[0]}); }},
        // A group a system controller serves needs no remote controller of
        // its own (the proposal's sheets number such a group like any other).
        {"no remote, a system controller", 0x80010010u, false,
         [](ControlValidation& t) { t.Controller("P-SC1", 2, {t.Group("G", {t.K(1)[0]})}); }},
        {"four system controllers", 0x80010011u, true,
         [](ControlValidation& t) {
             CGroup* g = t.Group("G", {t.K(1)[0]}, {"P-KE"});
             // Four controllers on one group is the first count that adds the code; the next row
             // stops at three and stays clear of it.
             for (int i = 0; i < 4; ++i)
                 t.Controller("P-SC1", 2, {g});
         }},
        {"three system controllers", 0x80010011u, false,
         [](ControlValidation& t) {
             CGroup* g = t.Group("G", {t.K(1)[0]}, {"P-KE"});
             for (int i = 0; i < 3; ++i)
                 t.Controller("P-SC1", 2, {g});
         }},
        {"air to water with a controller, no remote", 0x80010037u, true,
         [](ControlValidation& t) { t.Controller("P-SC1", 2, {t.Group("G", {t.K(1, "K-HEX")[0]})}); }},
        {"air to water, a controller without the capability", 0x80010040u, true,
         [](ControlValidation& t) { t.Controller("P-NOAW", 2, {t.Group("G", {t.K(1, "K-HEX")[0]}, {"P-ATW"})}); }},
        {"a VXC item without a VXC controller", 0x80010050u, true,
         [](ControlValidation& t) {
             // This row and the next build the same project except for the controller model, P-SC1
             // here and P-SC15 there, so the model alone settles whether the VXC item is accepted.
             CGroup* g = t.Group("G", {t.K(1)[0]}, {"P-KE"});
             t.Controller("P-SC1", 2, {g});
             t.AddVxc(g, 1);
         }},
        {"a VXC item with a kind-130 controller", 0x80010050u, false,
         [](ControlValidation& t) {
             CGroup* g = t.Group("G", {t.K(1)[0]}, {"P-KE"});
             t.Controller("P-SC15", 2, {g});
             t.AddVxc(g, 1);
         }},
    });
}

TEST_F(ControlValidation, RemoteControllerRulesEndTheirWalk)
{
    // Two rules fail at the first remote controller: only the first counts,
    // and the second remote controller is not examined.
    CIndoorDevice* hex = K(1, "K-HEX")[0];
    // The order of the remote controllers matters: P-KE comes first and is the one that brings
    // 0x80010035 for an air-to-water unit.
    Group("G", {hex}, {"P-KE", "P-ATW"});
    std::vector<int> codes = Validate();
    EXPECT_TRUE(Has(codes, 0x80010035u));
    // Both pair rules are tested before the walk.
    TearDown();
    // The second half needs a new project; otherwise group G and its unit would still take part in
    // the check.
    SetUp();
    // The group is created with KA and KE, then the second remote controller is switched to P-RC6.
    // It ends up holding P-KA and P-RC6, two different kinds on a ventilation group.
    Group("V", {}, {"P-KA", "P-KE"})->m_remoteControllers[1]->SetModel(QStringLiteral("P-RC6"));
    Vent("V");
    codes = Validate();
    EXPECT_TRUE(Has(codes, 0x8001003eu));
}

// Taken alone, the second group would bring 0x80010010, since it has neither a remote controller
// nor a system controller. That this code is absent shows the walk stopped at the first group. The
// test therefore depends on First being created before Second.
TEST_F(ControlValidation, AGroupRuleThatEndsTheWalkLeavesLaterGroupsUnexamined)
{
    std::vector<CIndoorDevice*> u = K(2);
    Group("First", {u[0]}, {"P-KESIMPLE"});
    Group("Second", {u[1]});
    const std::vector<int> codes = Validate();
    EXPECT_TRUE(Has(codes, 0x8001000fu));
    EXPECT_FALSE(Has(codes, 0x80010010u));
}

TEST_F(ControlValidation, SystemsVentilationUnitsAndControllers)
{
    RunCases(*this, {
        {"controllers with packaged systems off Q-BUS only", 0x8001002du, true,
         [](ControlValidation& t) {
             // The explicit 0 sets this system apart from the other GUHU rows, which leave that
             // argument at its default.
             CIndoorDevice* u = t.Units(t.AddSystem("GUHU", "G-O1", 0)->GetRoot(), 0, 1, "G-I")[0];
             t.Controller("P-SC1", 2, {t.Group("G", {u}, {"P-KE"})});
         }},
        {"controllers with a K system", 0x8001002du, false,
         [](ControlValidation& t) { t.Controller("P-SC1", 2, {t.Group("G", {t.K(1)[0]}, {"P-KE"})}); }},
        {"KA and KE in one system without controller", 0x80010017u, true,
         [](ControlValidation& t) {
             // Both units belong to one system but sit in different groups, so no single group
             // mixes KA and KE. The mix shows only when the groups of the system are taken
             // together.
             std::vector<CIndoorDevice*> u = t.K(2);
             t.Group("A", {u[0]}, {"P-KA"});
             t.Group("B", {u[1]}, {"P-KE"});
         }},
        {"four TB3 controllers of one system", 0x80010018u, true,
         [](ControlValidation& t) {
             // Neither group lists more than two controllers. The count of four is reached only by
             // adding up both groups of the system, 2 + 2.
             std::vector<CIndoorDevice*> u = t.K(2);
             CGroup* a = t.Group("A", {u[0]}, {"P-KE"});
             CGroup* b = t.Group("B", {u[1]}, {"P-KE"});
             t.Controller("P-SC1", 1, {a});
             t.Controller("P-SC1", 1, {a});
             t.Controller("P-SC1", 1, {b});
             t.Controller("P-SC1", 1, {b});
         }},
        {"three TB3 controllers", 0x80010018u, false,
         [](ControlValidation& t) {
             std::vector<CIndoorDevice*> u = t.K(2);
             CGroup* a = t.Group("A", {u[0]}, {"P-KE"});
             CGroup* b = t.Group("B", {u[1]}, {"P-KE"});
             t.Controller("P-SC1", 1, {a, b});
             t.Controller("P-SC1", 1, {a});
             t.Controller("P-SC1", 2, {b});
         }},
        {"a DV controller without unit", 0x80010025u, true,
         [](ControlValidation& t) {
             // The main box has a unit at position 0, while the sub box at position 1 has none.
             // The sub box is what the rule is meant to find.
             CSystem* s = t.AddSystem("Q3", "Q-O1");
             CDevice* main = t.Hang(s->GetRoot(), 0, kMain, "Q-M");
             t.Unit(main, 0, "Q-I");
             t.Hang(main, 1, kSub, "Q-S");
         }},
        {"an interlocked ventilation unit with GUHU only", 0x8001002eu, true,
         [](ControlValidation& t) { t.Vent(""); }},
        {"a TB7 stand-alone unit", 0x8001002eu, false, [](ControlValidation& t) { t.Vent("V", 1); }},
        {"PI controllers without central controller", 0x80010030u, true,
         [](ControlValidation& t) { t.PiAiDido("P-PI", 1); }},
        {"a PI/AI/DIDO model the catalogue lacks", 0x80010030u, false,
         [](ControlValidation& t) { t.PiAiDido("NO-SUCH", 1); }},
        {"a packaged unit without group beside an RC8 group", 0x80010047u, false,
         [](ControlValidation& t) {
             std::vector<CIndoorDevice*> u = t.Units(t.AddSystem("GUHU", "G-O1")->GetRoot(), 0, 2, "G-I");
             t.Group("G", {u[0]}, {"A-RC8"});
         }},
        {"a packaged group without remote controller beside an RC8 group", 0x80010047u, true,
         [](ControlValidation& t) {
             // Differs from the row above only by group H. A unit in no group does not bring the
             // code, while a unit whose group has no remote controller does.
             std::vector<CIndoorDevice*> u = t.Units(t.AddSystem("GUHU", "G-O1")->GetRoot(), 0, 2, "G-I");
             t.Group("G", {u[0]}, {"A-RC8"});
             t.Group("H", {u[1]});
         }},
        {"PI/AI/DIDO without system controller", 0x80010031u, true,
         [](ControlValidation& t) { t.PiAiDido("P-AI", 1); }},
        {"five PI controllers without central", 0x80010032u, false,
         [](ControlValidation& t) {
             // Without a central controller five are accepted and the sixth adds the code, as the
             // next row shows.
             for (int i = 0; i < 5; ++i)
                 t.PiAiDido("P-PI", 1);
         }},
        {"six PI controllers without central", 0x80010032u, true,
         [](ControlValidation& t) {
             for (int i = 0; i < 6; ++i)
                 t.PiAiDido("P-PI", 1);
         }},
        {"fifteen with a kind-130 controller", 0x80010032u, false,
         [](ControlValidation& t) {
             // With the P-SC15 controller the same code appears only at sixteen, so the limit
             // depends on which controllers are present. Fifteen is the last accepted count.
             t.Controller("P-SC15", 2, {t.Group("G", {t.K(1)[0]}, {"P-KE"})});
             for (int i = 0; i < 15; ++i)
                 t.PiAiDido("P-PI", 1);
         }},
        {"sixteen with a kind-130 controller", 0x80010032u, true,
         [](ControlValidation& t) {
             t.Controller("P-SC15", 2, {t.Group("G", {t.K(1)[0]}, {"P-KE"})});
             for (int i = 0; i < 16; ++i)
                 t.PiAiDido("P-PI", 1);
         }},
        {"a TB5 controller of a packaged system", 0x80010034u, true,
         [](ControlValidation& t) {
             t.AddSystem("GUHU", "G-O1");
             t.PiAiDido("P-AI", 0);
         }},
        {"a controller no group lists", 0x80010014u, true, [](ControlValidation& t) { t.Controller("P-SC1", 2); }},
        {"a controller over its group limit", 0x80010012u, true,
         [](ControlValidation& t) {
             // The controller is created without groups, and each of the three groups then lists
             // it. Every group has its own unit, so the groups differ only in name and unit, and
             // three is already over this model's limit.
             std::vector<CIndoorDevice*> u = t.K(3);
             CSystemController* c = t.Controller("P-SMALL", 2);
             for (int i = 0; i < 3; ++i)
                 t.Group(("G" + std::to_string(i)).c_str(), {u[size_t(i)]}, {"P-KE"})->AddSystemController(c);
         }},
        {"thirteen kind-28 controllers, supply unit used", 0x80010020u, false,
         [](ControlValidation& t) {
             CGroup* g = t.Group("G", {t.K(1)[0]}, {"P-KE"});
             for (int i = 0; i < 13; ++i)
                 t.Controller("P-SC1", 2, {g});
         }},
        {"thirteen kind-28 controllers, supply unit not used", 0x80010020u, true,
         [](ControlValidation& t) {
             // Apart from this setting the project equals the one in the row above. Thirteen
             // controllers are accepted while the supply unit is in use and rejected once it is
             // not.
             t.P().m_powerSupplyNotUsed = 1;
             CGroup* g = t.Group("G", {t.K(1)[0]}, {"P-KE"});
             for (int i = 0; i < 13; ++i)
                 t.Controller("P-SC1", 2, {g});
         }},
        {"an interlocked ventilation unit without unit", 0x80010015u, true,
         [](ControlValidation& t) {
             t.K(1);
             t.Vent("");
         }},
        {"a TB3 controller on N groups only", 0x80010028u, true,
         [](ControlValidation& t) {
             CIndoorDevice* u = t.Unit(t.AddSystem("N", "N-OX")->GetRoot(), 0, "N-I");
             t.Controller("P-SC1", 1, {t.Group("G", {u}, {"P-KE"})});
         }},
        {"a TB3 controller on K groups", 0x80010028u, false,
         [](ControlValidation& t) { t.Controller("P-SC1", 1, {t.Group("G", {t.K(1)[0]}, {"P-KE"})}); }},
    });
}

// Tests both sides of each limit: 16 and 17 units interlocked with one ventilation unit in a K
// system, 1 and 2 in a TU system.
TEST_F(ControlValidation, InterlockCounts)
{
    const struct {
        int units;
        const char* system;
        quint32 code;
        bool added;
    } cases[] = {
        {16, "K", 0x80010009u, false},
        {17, "K", 0x80010009u, true},
        {1, "TU", 0x80010042u, false},
        {2, "TU", 0x80010042u, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " " + c.system);
        TearDown();
        SetUp();
        CSystem* s = std::string(c.system) == "TU" ? AddSystem("TU", "T-VUV") : AddSystem("K", "K-O1");
        std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, c.units, std::string(c.system) == "TU" ? "T-I" : "K-I");
        // One ventilation unit serves the whole row, so the number of interlocks on it equals the
        // number of indoor units.
        CAerwyn* a = Vent("", 1);
        CGroup* g = Group("G", {}, {"P-KE"});
        for (CIndoorDevice* u : units) {
            // The interlock is set through the group for a given unit, so the unit joins the group
            // first.
            g->AddIndoorUnit(u);
            g->SetInterlockedAerwyn(u, a);
        }
        EXPECT_EQ(Has(Validate(), c.code), c.added);
    }
}

// The limit under one group text is 16 units, and 15 once the group has a P-RC7 remote controller.
// The remaining rows vary the unit models and which unit is marked as main.
TEST_F(ControlValidation, StandAloneVentilationUnitsByGroupText)
{
    const struct {
        const char* what;
        int units;
        const char* remote;
        int withoutQBus;
        // Only the first character is read: 1 gives the second unit the model P-AW1, while O and X
        // change the model of each unit in the row.
        const char* models;
        // Index of the unit marked as main. With -1 no index matches, so no unit is marked.
        int main;
        quint32 code;
        bool added;
    } cases[] = {
        {"16 under one text", 16, "P-RC6", 0, "", -1, 0x8001003du, false},
        {"17 under one text", 17, "P-RC6", 0, "", -1, 0x8001003du, true},
        {"15 with an XN-60DR-E remote", 15, "P-RC7", 0, "", -1, 0x8001003du, false},
        {"16 with an XN-60DR-E remote", 16, "P-RC7", 0, "", -1, 0x8001003du, true},
        {"an old unit with an XN-60DR-E remote", 1, "P-RC7", 0, "O", -1, 0x8001003fu, true},
        {"a disabled unit with an RC9 remote", 1, "P-RC9", 0, "X", -1, 0x80010048u, true},
        {"no main unit without Q-BUS", 2, "P-RC6", 1, "", -1, 0x80010049u, true},
        {"the main unit of the highest priority", 2, "P-RC6", 1, "1", 1, 0x8001004au, false},
        {"a main unit of lower priority", 2, "P-RC6", 1, "1", 0, 0x8001004au, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        P().m_aerwynWithoutQBus = c.withoutQBus;
        Group("V", {}, {c.remote});
        for (int i = 0; i < c.units; ++i) {
            const char* model = "P-AW";
            // Only index 1 gets P-AW1; index 0 stays P-AW. With main 1 the marked unit is thus the
            // P-AW1 one and no code is added, while main 0 marks the P-AW unit and brings
            // 0x8001004a.
            if (i == 1 && c.models[0] == '1')
                model = "P-AW1";
            else if (c.models[0] == 'O')
                model = "P-AWOLD";
            else if (c.models[0] == 'X')
                model = "P-AWOFF";
            CAerwyn* a = Vent("V", 1, model);
            a->m_nMain = i == c.main ? 1 : 0;
        }
        EXPECT_EQ(Has(Validate(), c.code), c.added);
    }
}

// The same seventeen systems are checked twice, and only the setting changes in between. The first
// expectation is needed to show that the code would otherwise appear.
TEST_F(ControlValidation, AddressCodesUnlessVentilationOnly)
{
    for (int i = 0; i < 17; ++i)
        AddSystem("K", "K-O3");
    EXPECT_TRUE(Has(Validate(), 0x8001001cu));
    P().m_aerwynWithoutQBus = 1;
    EXPECT_FALSE(Has(Validate(), 0x8001001cu));
}

// An empty project brings 0x80010046, which is already in the list here, so nothing is added and
// the count is 0. The unrelated 5 shows that existing entries and their order stay as they were.
TEST_F(ControlValidation, CodesAlreadyListedAreNotCountedAgain)
{
    std::vector<int> codes{int(0x80010046u), 5};
    EXPECT_EQ(P().ValidateControlNetwork(codes), 0);
    EXPECT_EQ(codes, (std::vector<int>{int(0x80010046u), 5}));
}

// As long as one central controller serves both groups the code stays away. Adding a second one to
// group A alone makes the two groups' lists differ, and the same project then brings the code.
TEST_F(ControlValidation, SharedCentralControllers)
{
    std::vector<CIndoorDevice*> u = K(2);
    CGroup* a = Group("A", {u[0]}, {"P-KE"});
    CGroup* b = Group("B", {u[1]}, {"P-KE"});
    Controller("DE-24Z", 2, {a, b});
    EXPECT_FALSE(Has(Validate(), 0x8001004cu));
    // A second central controller that only one of the two lists, not of kind 92.
    Controller("P-SC5", 2, {a});
    EXPECT_TRUE(Has(Validate(), 0x8001004cu));
}

TEST_F(ControlValidation, TheCheckChangesNothing)
{
    // A stand-alone unit on TB5, listed by a group of indoor units, naming a
    // group that has member units of its own, and one naming no group at all.
    std::vector<CIndoorDevice*> u = K(3);
    // Runs before the first snapshot, so whatever it alters is already part of the state being
    // compared.
    P().NumberIndoorUnits();
    CGroup* units = Group("Units", {u[0]}, {"P-KA"});
    CGroup* named = Group("Named", {u[1], u[2]}, {"P-KE"});
    CAerwyn* a = Vent("Named", 0);
    CAerwyn* orphan = Vent("Nowhere", 0);
    // Both ventilation units are listed by Units, although their texts name other groups. The
    // check has to cope with that conflict without moving a unit or creating a group.
    units->AddAerwyn(a);
    units->AddAerwyn(orphan);
    const QByteArray before = Saved();
    Validate();
    // A group made for the text Nowhere and left behind would raise this to three.
    EXPECT_EQ(P().GetGroupCount(), 2);
    EXPECT_EQ(named->MemberCount(), 2);
    EXPECT_EQ(u[1]->GetGroup(), named);
    // The byte comparison covers all that the project writes, beyond the few values tested above.
    // It relies on Saved rewinding the counter before both writes.
    EXPECT_EQ(Saved(), before);
    // The named group's KE remote controller still counts for the first system.
    EXPECT_EQ(P().SystemMixesKaAndKe(P().GetSystem(0)), 1);
}

