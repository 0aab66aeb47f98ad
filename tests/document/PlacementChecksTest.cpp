// The checks of a proposed change on the arrangement view, each adding its
// code or not, and the group composition check rule by rule.
#include "support/PowerSupplyFixture.h"

#include <algorithm>
#include <functional>
#include "catalogue/GeneralSpecCatalogue.h"

using namespace psfix;

namespace {

// Pins the fault codes that the project's placement checks give for a proposed drop, and the
// single id the composition check gives for a whole arrangement. A test builds a small project
// with the fixture's helpers, asks a check about a candidate and compares the list of codes, in
// content and in order. The project is shared by the steps of a test and grows as they go, so a
// later expectation often rests on the controllers, groups and interlocks placed before it. The
// last test works differently: it walks a table and rebuilds the fixture for each row.
const CRemoteControllerSpec* Rc(const char* model)
{
    return GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QString::fromLatin1(model));
}

const CSystemControllerSpec* Sc(const char* model)
{
    return GetGeneralSpecCatalogue()->FindSystemControllerSpec(QString::fromLatin1(model));
}

// Adds unit builders and the check runner to the power-supply fixture. The members are public
// because the table in the last test holds plain lambdas that build through a reference to the
// fixture.
class PlacementChecks : public PowerSupplyTest {
public:
    // Each call adds a system of its own, so units taken from two calls never share a system.
    // Tests that need several units of one system must take them from a single call.
    std::vector<CIndoorDevice*> K(int n, const char* model = "K-I")
    {
        return Units(AddSystem("K", "K-O1")->GetRoot(), 0, n, model);
    }
    // An OA processing unit: its attribute's item kind says so.
    CIndoorDevice* OaUnit()
    {
        CIndoorDevice* u = K(1, "K-OA")[0];
        u->Attribute()->SetItemKind(22);
        return u;
    }
    // Runs a check on a fresh list; its answer must be the number of codes it added.
    std::vector<int> Run(const std::function<int(std::vector<int>&)>& check)
    {
        std::vector<int> codes;
        const int added = check(codes);
        // An ASSERT cannot stand in a function that returns a value. With EXPECT the codes are
        // still returned, so a wrong count and a wrong list are both reported.
        EXPECT_EQ(added, int(codes.size()));
        return codes;
    }
};

using Codes = std::vector<int>;
// The codes have the top bit set, so a literal such as 0x80010001u is unsigned and above the
// largest int. The lists hold int, and the cast gives the same negative value on both sides of a
// comparison.
int C(quint32 code) { return int(code); }

} // namespace

// The number after the group is how many remote controllers the drop would add. Group One holds
// one P-KE, so one more makes two and passes; group Two holds two, so one more makes three and
// gives 0x80010001, while adding 0 leaves it at two and passes.
TEST_F(PlacementChecks, GroupRemoteControllers)
{
    std::vector<CIndoorDevice*> u = K(2);
    CGroup* one = Group("One", {u[0]}, {"P-KE"});
    CGroup* two = Group("Two", {u[1]}, {"P-KE", "P-KE"});
    const CProject& p = P();
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc("P-KE"), one, 1, l); }), Codes{});
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc("P-KE"), two, 1, l); }),
              Codes{C(0x80010001u)});
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc("P-KE"), two, 0, l); }), Codes{});
    // The count is fine here, one held and one added; what is refused is a P-KA beside the P-KE
    // already in the group.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc("P-KA"), one, 1, l); }),
              Codes{C(0x80010002u)});
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc("P-RC6"), one, 1, l); }),
              Codes{C(0x80010003u)});
    // Not a packaged lead: an RC8 remote controller is refused.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc("A-RC8"), one, 1, l); }),
              (Codes{C(0x80010002u), C(0x80010043u)}));

    Group("V", {});
    Vent("V");
    // Vent is given the group's name and not its pointer, so the group is looked up again by that
    // name before it is checked.
    CGroup* v = P().FindGroupByName(QStringLiteral("V"), Qt::CaseSensitive);
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc("P-KE"), v, 1, l); }),
              Codes{C(0x80010004u)});
    // The ventilation group turns the earlier answers round: P-RC6, refused above for an ordinary
    // group, is accepted here, and P-KE, accepted there, is refused.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc("P-RC6"), v, 1, l); }), Codes{});
}

// A KIR-3 remote controller may stand alone in a group, not beside another:
// the drop answers what the network check answers (0x80010045), except in a
// TU system's group, which the network check exempts too.
TEST_F(PlacementChecks, AKir3RemoteControllerTakesNoSecondBesideIt)
{
    std::vector<CIndoorDevice*> u = K(3);
    // The network check stops at a group without a remote controller: that one comes last.
    CGroup* withKa = Group("A", {u[1]}, {"P-KA"});
    CGroup* withKir = Group("R", {u[2]}, {"KIR-3X"});
    CGroup* tu = Group("T", {Units(AddSystem("TU", "T-VUV")->GetRoot(), 0, 1, "T-I")[0]}, {"P-KA"});
    CGroup* empty = Group("E", {u[0]});
    const CProject& p = P();
    auto codes = [&](const char* rc, CGroup* g) {
        return Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc(rc), g, 1, l); });
    };
    EXPECT_EQ(codes("KIR-3X", empty), Codes{});                 // alone: accepted
    EXPECT_EQ(codes("KIR-3X", withKa), Codes{C(0x80010045u)});  // beside another: refused
    EXPECT_EQ(codes("P-KA", withKir), Codes{C(0x80010045u)});   // another beside it: refused
    EXPECT_EQ(codes("P-KA", withKa), Codes{});                  // no KIR-3: the pair is free
    const Codes inTu = codes("KIR-3X", tu); // a TU group takes the pair (its lead's own rules aside)
    // Only 0x80010045 is counted, because the lead unit of a TU group may bring other codes that
    // are not the subject here.
    EXPECT_EQ(std::count(inTu.begin(), inTu.end(), C(0x80010045u)), 0);
    // The header drop asks without counting the candidate: the pair is still refused.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc("KIR-3X"), withKa, 0, l); }),
              Codes{C(0x80010045u)});

    // What the drop accepts the network check accepts, and what it refuses the check refuses.
    withKa->AddRemoteController(std::make_unique<CRemoteController>(Rc("KIR-3X")));
    // Group A now really holds the pair that the drop refused. The list is searched and not
    // compared whole, since the network check covers the entire project and may report other
    // things as well.
    std::vector<int> network;
    P().ValidateControlNetwork(network);
    EXPECT_NE(std::find(network.begin(), network.end(), C(0x80010045u)), network.end());
    // Takes the KIR-3X off again, relying on it being the last entry; group A is back to its
    // single P-KA.
    withKa->m_remoteControllers.pop_back();
    // Builds the two arrangements the drop accepted: a KIR-3X alone in E, and the pair in the TU
    // group. E also gets its first remote controller this way, so the network check no longer
    // stops at it.
    empty->AddRemoteController(std::make_unique<CRemoteController>(Rc("KIR-3X")));
    tu->AddRemoteController(std::make_unique<CRemoteController>(Rc("KIR-3X")));
    // Without this the 0x80010045 found by the first pass could still be in the list and fail the
    // last expectation.
    network.clear();
    P().ValidateControlNetwork(network);
    EXPECT_EQ(std::find(network.begin(), network.end(), C(0x80010045u)), network.end());
}

// Each group holds one unit, so that unit alone decides which remote controllers fit. The two
// packaged groups differ only in the unit model, G-I against G-ISEP, and each is paired with a
// remote controller it refuses. The close control and OA groups are each tried with one that is
// refused and one that is accepted.
TEST_F(PlacementChecks, PackagedLeadsCloseControlAndOaProcessing)
{
    CIndoorDevice* standard = Units(AddSystem("GUHU", "G-O1")->GetRoot(), 0, 1, "G-I")[0];
    CIndoorDevice* separate = Units(AddSystem("GUHU", "G-O1")->GetRoot(), 0, 1, "G-ISEP")[0];
    CIndoorDevice* lh = Units(AddSystem("LH", "L-O1")->GetRoot(), 0, 1, "L-I")[0];
    CIndoorDevice* oa = OaUnit();
    CGroup* withStandard = Group("S", {standard});
    CGroup* withoutStandard = Group("B", {separate});
    CGroup* close = Group("L", {lh});
    CGroup* oaGroup = Group("O", {oa});
    const CProject& p = P();
    auto codes = [&](const char* rc, CGroup* g) {
        return Run([&](Codes& l) { return p.ValidateGroupRemoteControllers(Rc(rc), g, 1, l); });
    };
    EXPECT_EQ(codes("P-KE", withStandard), Codes{C(0x8001002au)});
    EXPECT_EQ(codes("A-RC3", withoutStandard), Codes{C(0x8001000cu)});
    EXPECT_EQ(codes("P-KE", close), Codes{C(0x80010039u)});
    EXPECT_EQ(codes("P-CC", close), Codes{});
    EXPECT_TRUE(p.IsCloseControlGroup(close));
    EXPECT_FALSE(p.IsCloseControlGroup(oaGroup));
    EXPECT_EQ(codes("P-KAW", oaGroup), Codes{C(0x8001004eu)});
    EXPECT_EQ(codes("P-KA", oaGroup), Codes{});
}

// The expectations build on each other. With two P-SC11 placed a P-SC5 still fits; once that P-SC5
// is placed, one more P-SC11 or P-SC7 gives 0x80010006.
TEST_F(PlacementChecks, CentralAndOwnControllers)
{
    const CProject& p = P();
    auto central = [&](const char* candidate, int adding) {
        return Run([&](Codes& l) { return p.ValidateCentralControllerCount(Sc(candidate), adding, l); });
    };
    Controller("P-SC11", 2);
    EXPECT_EQ(central("P-SC5", 1), Codes{});
    // This code comes even with nothing added, so it depends on the candidate beside what is
    // placed and not on the count going up.
    EXPECT_EQ(central("P-SC18", 0), Codes{C(0x80010052u)});
    Controller("P-SC5", 2);
    EXPECT_EQ(central("P-SC11", 1), Codes{C(0x80010006u)});
    EXPECT_EQ(central("P-SC7", 1), Codes{C(0x80010006u)});

    // Before the project has a controller of its own, adding one passes. The same question is
    // asked again below once one is set, and then gives a code.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateOwnController(nullptr, 1, l); }), Codes{});
    auto own = std::make_unique<CSystemController>();
    own->m_strModel = QStringLiteral("P-SC9");
    P().SetOwnController(std::move(own));
    // A second interface: the rule that holds is one interface per control
    // system (0x80010053), not the centralized controllers' one (0x80010006).
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateOwnController(nullptr, 1, l); }), Codes{C(0x80010053u)});
    // Adding 0 asks only about the present state, and one interface is within the rule.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateOwnController(nullptr, 0, l); }), Codes{});
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateControllerTargets(nullptr, 1, l); }), Codes{});
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateAlwaysOk(nullptr, l); }), Codes{});
}

// Starts with one controller filled exactly to its limits, then goes one step over at a time. The
// passing answer at the limit matters as much as the refusal after it, as it shows the limit
// itself is still allowed.
TEST_F(PlacementChecks, SystemControllerTargets)
{
    std::vector<CIndoorDevice*> u = K(60);
    std::vector<CGroup*> groups;
    CSystemController* c = Controller("P-SC15", 2); // at most 60 units
    for (int g = 0; g < 4; ++g) {
        // The temporary string lives until the end of the whole statement, so the pointer from
        // c_str() is valid while Group runs.
        groups.push_back(Group(("G" + std::to_string(g)).c_str(), {}, {"P-KE"}));
        for (int i = 0; i < 15; ++i)
            groups.back()->AddIndoorUnit(u[size_t(g * 15 + i)]);
        // Four groups of 15 units give the controller 60, the most it takes. The unit index runs
        // from 0 to 59, as 3 * 15 + 14 = 59.
        groups.back()->AddSystemController(c);
    }
    for (int i = 0; i < 10; ++i)
        AddVxc(groups[size_t(i % 4)], 1);
    const CProject& p = P();
    auto targets = [&](const CSystemController* controller, const CGroup* g) {
        return Run([&](Codes& l) { return p.ValidateSystemControllerTargets(controller, g, 1, l); });
    };
    // With no group named, the controller is judged on the groups it already has: 60 units and ten
    // VXC pass.
    EXPECT_EQ(targets(c, nullptr), Codes{});
    AddVxc(groups[0], 1);
    // The eleventh VXC goes over. The unit count is unchanged, so 0x8001004f comes alone.
    EXPECT_EQ(targets(c, nullptr), Codes{C(0x8001004fu)});
    // A PI controller takes room from the unit limit.
    PiAiDido("P-PI", 1);
    // The same 60 units no longer fit, since the PI controller lowered the limit. The VXC fault is
    // still there, so both codes are expected, in this order.
    EXPECT_EQ(targets(c, nullptr), (Codes{C(0x80010013u), C(0x8001004fu)}));

    // A fourth controller on a group with three; re-dropping one of them.
    CGroup* full = Group("Full", {}, {"P-KE"});
    full->AddIndoorUnit(u[0]);
    CSystemController* a = Controller("P-SC1", 2, {full});
    Controller("P-SC1", 2, {full});
    Controller("P-SC1", 2, {full});
    CSystemController* fourth = Controller("P-SC1", 2);
    EXPECT_EQ(targets(fourth, full), Codes{C(0x80010011u)});
    // This controller is already one of the three on the group, so dropping it again makes no
    // fourth.
    EXPECT_EQ(targets(a, full), Codes{});
    // At most two groups; a ventilation group needs the capability.
    CSystemController* small = Controller("P-SMALL", 2, {groups[0], groups[1]});
    // The third group breaks the limit of two and the unit limit as well. Both codes come from one
    // call, so the check does not stop at its first fault.
    EXPECT_EQ(targets(small, groups[2]), (Codes{C(0x80010012u), C(0x80010013u)}));
    Group("V", {});
    Vent("V");
    CSystemController* noVent = Controller("P-NOAW", 2);
    EXPECT_EQ(targets(noVent, P().FindGroupByName(QStringLiteral("V"), Qt::CaseSensitive)), Codes{C(0x8001000du)});
}

// The unit u[16] is in the group but not interlocked, and u[17] stays out of any group. The unit
// total further down counts 17 from this set, which holds only while u[17] is left ungrouped.
TEST_F(PlacementChecks, InterlocksUnitCountAndStandAloneUnits)
{
    std::vector<CIndoorDevice*> u = K(18);
    CGroup* g = Group("G", {}, {"P-KE"});
    CAerwyn* a = Vent("", 1);
    for (int i = 0; i < 16; ++i) {
        g->AddIndoorUnit(u[size_t(i)]);
        g->SetInterlockedAerwyn(u[size_t(i)], a);
    }
    g->AddIndoorUnit(u[16]);
    const CProject& p = P();
    auto interlock = [&](CIndoorDevice* unit, CAerwyn* with) {
        return Run([&](Codes& l) { return p.ValidateAerwynInterlock(with, g, unit, 1, l); });
    };
    // Sixteen units are interlocked with this ventilation unit already, so u[16] would be the
    // seventeenth.
    EXPECT_EQ(interlock(u[16], a), Codes{C(0x80010009u)});
    // Already one of the sixteen, so repeating its interlock adds nothing and passes at the full
    // count.
    EXPECT_EQ(interlock(u[3], a), Codes{});
    CAerwyn* other = Vent("", 1);
    // The unit already has an interlock with a, and a second one with another ventilation unit is
    // refused. The other one has no targets yet, so its own count plays no part.
    EXPECT_EQ(interlock(u[3], other), Codes{C(0x80010008u)});
    // A ventilation unit without interlocked units is a fault when nothing is added. With one to
    // be added the next call passes, and a passes with 0 because it has its sixteen.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateAerwynInterlockTargets(other, 0, l); }), Codes{C(0x80010015u)});
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateAerwynInterlockTargets(other, 1, l); }), Codes{});
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateAerwynInterlockTargets(a, 0, l); }), Codes{});

    // 17 grouped units, 2 ventilation units and 31 more units: 50; one more is refused.
    CGroup* rest = Group("R", {}, {"P-KE"});
    for (CIndoorDevice* x : K(31))
        rest->AddIndoorUnit(x);
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateUnitCount(nullptr, 0, l); }), Codes{});
    // At exactly 50 the project passes with nothing added, and this call would make it 51.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateUnitCount(nullptr, 1, l); }), Codes{C(0x80010005u)});

    // A TB5 stand-alone unit listed by another group; a group of packaged units.
    CAerwyn* standAlone = Vent("V", 0);
    rest->AddAerwyn(standAlone);
    CGroup* packaged = Group("P", {Units(AddSystem("GUHU", "G-O1")->GetRoot(), 0, 1, "G-I")[0]});
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateStandAloneAerwyn(standAlone, packaged, 0, l); }),
              Codes{C(0x8001000au)});
    // Adding to the packaged group brings a second code beside the one for being listed elsewhere;
    // with 0 above, only the first applied.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateStandAloneAerwyn(standAlone, packaged, 1, l); }),
              (Codes{C(0x8001000au), C(0x8001002cu)}));
    // The group that already lists the unit is the target here, so it does not count as another
    // group and nothing is refused.
    EXPECT_EQ(Run([&](Codes& l) { return p.ValidateStandAloneAerwyn(standAlone, rest, 1, l); }), Codes{});
}

// A K group reaches sixteen interlocks with one ventilation unit in the test before; here the
// second TU unit is already refused.
TEST_F(PlacementChecks, TuUnitsInterlockOneAtATime)
{
    std::vector<CIndoorDevice*> u = Units(AddSystem("TU", "T-VUV")->GetRoot(), 0, 2, "T-I");
    CGroup* g = Group("G", {u[0], u[1]}, {"P-KE"});
    CAerwyn* a = Vent("", 1);
    g->SetInterlockedAerwyn(u[0], a);
    std::vector<int> codes;
    EXPECT_EQ(P().ValidateAerwynInterlock(a, g, u[1], 1, codes), 1);
    EXPECT_EQ(codes, Codes{C(0x80010042u)});
}

// This check only returns the number of faults and leaves the list empty, so Run cannot be used:
// it expects the answer to equal the number of codes added. The empty group has two faults; a unit
// with a remote controller removes one, and the P-SC17 controller removes the other.
TEST_F(PlacementChecks, VxcPlacementFaults)
{
    CGroup* empty = Group("E", {});
    CGroup* g = Group("G", {K(1)[0]}, {"P-KE"});
    std::vector<int> codes;
    EXPECT_EQ(P().CountVxcPlacementFaults(nullptr, empty, 1, codes), 2);
    EXPECT_EQ(P().CountVxcPlacementFaults(nullptr, g, 1, codes), 1);
    Controller("P-SC17", 2, {g});
    EXPECT_EQ(P().CountVxcPlacementFaults(nullptr, g, 1, codes), 0);
    AddVxc(g, 1);
    // The group passed with no VXC on it, so the one just added is what makes a further one a
    // fault.
    EXPECT_EQ(P().CountVxcPlacementFaults(nullptr, g, 1, codes), 1);
    EXPECT_TRUE(codes.empty());
}

// The check gives one id for the whole project, 0 when it finds nothing wrong. Several rows come
// in pairs, either on the two sides of a limit or with the same units in reverse order.
TEST_F(PlacementChecks, GroupCompositionRuleByRule)
{
    // The rows only describe how to build; no device exists until the loop calls build. The
    // lambdas take the fixture as a parameter, so they need no capture.
    const struct {
        const char* what;
        int id;
        std::function<void(PlacementChecks&)> build;
    } cases[] = {
        {"nothing", 0, [](PlacementChecks&) {}},
        {"50 ventilation units", 0,
         [](PlacementChecks& t) {
             for (int i = 0; i < 50; ++i)
                 t.Vent("V");
         }},
        {"51 ventilation units", 210,
         [](PlacementChecks& t) {
             for (int i = 0; i < 51; ++i)
                 t.Vent("V");
         }},
        {"49 ventilation units and a TU system of 8", 0,
         [](PlacementChecks& t) {
             for (int i = 0; i < 49; ++i)
                 t.Vent("V");
             // These make 57 units in all, yet the row passes where 51 ventilation units fail, so
             // the eight TU units are not each counted toward that limit.
             t.Units(t.AddSystem("TU", "T-VUV")->GetRoot(), 0, 8, "T-I");
         }},
        {"a group of 16", 0, [](PlacementChecks& t) {
             CGroup* g = t.Group("G", {});
             for (CIndoorDevice* u : t.K(16))
                 g->AddIndoorUnit(u);
         }},
        {"a group of 17", 333, [](PlacementChecks& t) {
             CGroup* g = t.Group("G", {});
             for (CIndoorDevice* u : t.K(17))
                 g->AddIndoorUnit(u);
         }},
        {"a TU system of 8 and 9 more in a group", 0, [](PlacementChecks& t) {
             CGroup* g = t.Group("G", {});
             for (CIndoorDevice* u : t.Units(t.AddSystem("TU", "T-VUV")->GetRoot(), 0, 8, "T-I"))
                 g->AddIndoorUnit(u);
             for (CIndoorDevice* u : t.Units(t.AddSystem("TU", "T-VUV")->GetRoot(), 0, 1, "T-I"))
                 g->AddIndoorUnit(u);
         }},
        {"heat exchanger, then an ordinary unit", 550,
         [](PlacementChecks& t) { t.Group("G", {t.K(1, "K-HEX")[0], t.K(1)[0]}); }},
        {"an ordinary unit, then a heat exchanger", 550,
         [](PlacementChecks& t) { t.Group("G", {t.K(1)[0], t.K(1, "K-HEX")[0]}); }},
        {"an OA processing unit after an ordinary unit", 329,
         [](PlacementChecks& t) { t.Group("G", {t.K(1)[0], t.OaUnit()}); }},
        {"a connection kit after an ordinary unit", 795,
         [](PlacementChecks& t) { t.Group("G", {t.K(1)[0], t.K(1, "K-KIT")[0]}); }},
        {"LH first, then K", 419,
         [](PlacementChecks& t) {
             // The first unit of the group sets the rule that is applied. An LH lead followed by K
             // gives 419, while the next row, with the same two kinds reversed, gives 563.
             // Elements of a braced list are evaluated from left to right, so the order written is
             // also the order built.
             t.Group("G", {t.Units(t.AddSystem("LH", "L-O1")->GetRoot(), 0, 1, "L-I")[0], t.K(1)[0]});
         }},
        {"K first, then LH", 563,
         [](PlacementChecks& t) {
             CIndoorDevice* k = t.K(1)[0];
             t.Group("G", {k, t.Units(t.AddSystem("LH", "L-O1")->GetRoot(), 0, 1, "L-I")[0]});
         }},
        {"K first, then LF", 661,
         [](PlacementChecks& t) {
             CIndoorDevice* k = t.K(1)[0];
             // Uses the same outdoor and indoor models as the LH row; only the system kind
             // differs, and that alone changes the id from 563 to 661.
             t.Group("G", {k, t.Units(t.AddSystem("LF", "L-O1")->GetRoot(), 0, 1, "L-I")[0]});
         }},
        {"LF first, then K", 419,
         [](PlacementChecks& t) {
             t.Group("G", {t.Units(t.AddSystem("LF", "L-O1")->GetRoot(), 0, 1, "L-I")[0], t.K(1)[0]});
         }},
        {"K first, then HVN", 773,
         [](PlacementChecks& t) {
             CIndoorDevice* k = t.K(1)[0];
             t.Group("G", {k, t.Units(t.AddSystem("HVN", "H-O1")->GetRoot(), 0, 1, "H-I")[0]});
         }},
        {"HVN first, then K", 419,
         [](PlacementChecks& t) {
             t.Group("G", {t.Units(t.AddSystem("HVN", "H-O1")->GetRoot(), 0, 1, "H-I")[0], t.K(1)[0]});
         }},
        {"K first, then DOA", 687,
         [](PlacementChecks& t) {
             CIndoorDevice* k = t.K(1)[0];
             t.Group("G", {k, t.Units(t.AddSystem("DOA", "O-O1")->GetRoot(), 0, 1, "O-I")[0]});
         }},
        {"five LH units", 0,
         [](PlacementChecks& t) {
             CGroup* g = t.Group("G", {});
             for (CIndoorDevice* u : t.Units(t.AddSystem("LH", "L-O1")->GetRoot(), 0, 5, "L-I"))
                 g->AddIndoorUnit(u);
         }},
        {"six LH units", 565,
         [](PlacementChecks& t) {
             CGroup* g = t.Group("G", {});
             // One above the five that pass in the row before. This is far below the general
             // sixteen, so LH units have a tighter limit of their own.
             for (CIndoorDevice* u : t.Units(t.AddSystem("LH", "L-O1")->GetRoot(), 0, 6, "L-I"))
                 g->AddIndoorUnit(u);
         }},
        {"Q-BUS and off Q-BUS units", 452,
         [](PlacementChecks& t) {
             CIndoorDevice* k = t.K(1)[0];
             // The 0 passed to AddSystem takes the packaged system off Q-BUS, while the K system
             // is on it.
             t.Group("G", {k, t.Units(t.AddSystem("GUHU", "G-O1", 0)->GetRoot(), 0, 1, "G-I")[0]});
         }},
        {"two units of one branch box in a group", 902,
         [](PlacementChecks& t) {
             CDevice* box = t.Hang(t.AddSystem("N", "N-O1")->GetRoot(), 0, kBranchBox, "N-B");
             // Being in the same group is the fault here, unlike the hybrid controller rows below,
             // where units of one branch must stay together.
             t.Group("G", {t.Unit(box, 0, "N-I"), t.Unit(box, 1, "N-I")});
         }},
        {"HVN: one branch of the hybrid controller in two groups", 772,
         [](PlacementChecks& t) {
             CDevice* hybrid = t.Hang(t.AddSystem("HVN", "H-O1")->GetRoot(), 0, 129, "H-M");
             CDevice* joint = t.Hang(hybrid, 0, kJoint);
             t.Group("A", {t.Unit(joint, 0, "H-I")});
             // Both units hang under the joint on branch 0, so that branch is split between A and
             // B.
             t.Group("B", {t.Unit(joint, 1, "H-I")});
         }},
        {"HVN: each branch in a group of its own", 0,
         [](PlacementChecks& t) {
             CDevice* hybrid = t.Hang(t.AddSystem("HVN", "H-O1")->GetRoot(), 0, 129, "H-M");
             CDevice* joint = t.Hang(hybrid, 0, kJoint);
             t.Group("A", {t.Unit(joint, 0, "H-I"), t.Unit(joint, 1, "H-I")});
             // The joint's two units share group A, and B gets a unit from branch 1, so two groups
             // on one hybrid controller are fine when no branch is split.
             t.Group("B", {t.Unit(hybrid, 1, "H-I")});
         }},
        {"a TU system in two groups", 472,
         [](PlacementChecks& t) {
             std::vector<CIndoorDevice*> u = t.Units(t.AddSystem("TU", "T-VUV")->GetRoot(), 0, 2, "T-I");
             t.Group("A", {u[0]});
             t.Group("B", {u[1]});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each row an empty project; otherwise units and groups from earlier rows would add
        // up and change the ids. The order matters: the framework has already run SetUp once, so
        // the first TearDown matches that, and the last SetUp is matched by the framework's own
        // TearDown.
        TearDown();
        SetUp();
        c.build(*this);
        EXPECT_EQ(P().CheckGroupComposition(), c.id);
    }
}
