// The address validation: each check with its code and text, the order of
// the checks and the flags of a run.
#include "support/ControlNetworkFixture.h"

#include <functional>
#include "document/AcAddressValidator.h"

using namespace netfix;

namespace {

// Fixture for the checks of CAcAddressValidator. A test builds a small project with KSystem,
// Q3System and the helpers of ControlNetworkTest, then Run validates it and returns one code. The
// members are public because the case tables hold lambdas that take the fixture by reference and
// call them from outside.
class AddressValidation : public ControlNetworkTest {
public:
    // A K system with units at 1, 2, 3 and its outdoor unit at 51.
    std::vector<CIndoorDevice*> KSystem()
    {
        // This is the first system of a fresh project, so the cases that move its outdoor unit can
        // reach it as GetSystem(0).
        CSystem* s = AddSystem("K", "K-O1");
        std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 3, "K-I");
        // Unit i gets address i + 1, so units[0] holds 1 and units[2] holds 3. Cases that expect a
        // group base of 2 rely on this by grouping units[1] and units[2].
        for (int i = 0; i < 3; ++i)
            units[size_t(i)]->SetAddress(0, i + 1);
        s->GetRoot()->SetAddress(0, 51);
        return units;
    }
    // A Q3 system: the main controller with a unit on port 0 and sub
    // controllers on the next ports, one unit each.
    std::vector<CDevice*> Q3System(int mainUnit, std::initializer_list<int> subUnits)
    {
        // The result lists the main controller first and the subs after it in port order. For
        // Q3System(1, {10, 8}) the main controller's unit is at 1, entry 1 is the sub on port 1
        // with its unit at 10, and entry 2 is the sub on port 2 with its unit at 8.
        CSystem* s = AddSystem("Q3", "Q-O1");
        CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
        Unit(main, 0, "Q-I")->SetAddress(0, mainUnit);
        std::vector<CDevice*> controllers{main};
        // Port 0 of the main controller is taken by its own unit, so the subs start at port 1.
        int port = 1;
        for (int a : subUnits) {
            CDevice* sub = Hang(main, port++, kSub, "Q-S");
            Unit(sub, 0, "Q-I")->SetAddress(0, a);
            controllers.push_back(sub);
        }
        return controllers;
    }
    // Validates the project with a new validator and returns 0 for a pass or the code of the
    // failing check. It also holds every case to two rules: a run reports at most one error, and
    // the return value is 1 exactly when the error list is empty.
    int Run(int skip = 0)
    {
        CAcAddressValidator v;
        // The flag has to be set before each run, because Validate clears it.
        v.m_skipDuplicateCheck = std::uint8_t(skip);
        const int ok = v.Validate(&P());
        EXPECT_LE(v.m_errors.size(), 1u);
        EXPECT_EQ(ok, v.m_errors.empty() ? 1 : 0);
        return v.m_errors.empty() ? 0 : v.m_errors.front();
    }
};

} // namespace

// Covers the checks from both sides: most failing projects have a neighbour that differs by one
// address or one unit and passes, so a limit that shifts by one shows up here.
TEST_F(AddressValidation, EachCheckWithItsCode)
{
    // A code of 0 stands for a project that passes. Each build function starts from an empty
    // project and adds just what its check looks at.
    const struct {
        const char* what;
        int code;
        std::function<void(AddressValidation&)> build;
    } cases[] = {
        {"a fresh control system", 0, [](AddressValidation&) {}},
        {"51 unit addresses", int(0x8001001bu),
         [](AddressValidation& t) {
             t.KSystem();
             // Three units of the K system and 48 controllers make 51, one above the limit of 50.
             for (int i = 0; i < 48; ++i)
                 t.Dcmc();
         }},
        {"50 unit addresses", 0,
         [](AddressValidation& t) {
             t.KSystem();
             // Three units and 47 controllers make exactly 50, which still passes.
             for (int i = 0; i < 47; ++i)
                 t.Dcmc();
         }},
        {"a TU system off Q-BUS counts nothing", 0,
         [](AddressValidation& t) {
             // The last argument 0 takes the system off Q-BUS. Its three units then add nothing,
             // and the 50 controllers alone stay at the limit.
             Units(t.AddSystem("TU", "T-VUV", 0)->GetRoot(), 0, 3, "T-I");
             for (int i = 0; i < 50; ++i)
                 t.Dcmc();
         }},
        {"a TU system on Q-BUS counts one", int(0x8001001bu),
         [](AddressValidation& t) {
             // On Q-BUS the whole system counts as one, not as its three units: 1 + 50 = 51 fails.
             // Together with the case above this pins the count to the system.
             Units(t.AddSystem("TU", "T-VUV", 1)->GetRoot(), 0, 3, "T-I");
             for (int i = 0; i < 50; ++i)
                 t.Dcmc();
         }},
        {"51 outdoor addresses", int(0x8001001cu),
         [](AddressValidation& t) {
             // One such system alone is within the limit; 17 of them at three outdoor addresses
             // each give 17 * 3 = 51.
             for (int i = 0; i < 17; ++i)
                 t.AddSystem("K", "K-O3");
         }},
        {"a sub controller's unit below the main controller's", int(0x8001001du),
         [](AddressValidation& t) { t.Q3System(5, {3}); }},
        {"main before sub", 0, [](AddressValidation& t) { t.Q3System(1, {2}); }},
        {"sub 2's unit below sub 1's", int(0x8001001eu), [](AddressValidation& t) { t.Q3System(1, {10, 8}); }},
        {"a KA unit above a KE unit", int(0x8001001fu),
         [](AddressValidation& t) {
             auto u = t.KSystem();
             // The KA group now holds address 5 and the KE group address 3. Unit 2 keeps its
             // address but is in neither group, so it plays no part in the comparison.
             u[0]->SetAddress(0, 5);
             u[2]->SetAddress(0, 3);
             t.Group("KA", {u[0]}, {"A-RC1"});
             t.Group("KE", {u[2]}, {"A-RC2"});
         }},
        {"a sub remote controller at base + 151", int(0x80010026u),
         [](AddressValidation& t) {
             auto u = t.KSystem();
             // The group holds the units at 2 and 3, so its base is the lowest address, 2. The
             // first remote controller is right at 2 + 100 = 102, while the second should be at 2
             // + 150 = 152 and stands at 153.
             CGroup* g = t.Group("G", {u[1], u[2]});
             g->AddRemoteController(Remote("A-RC2", 102));
             g->AddRemoteController(Remote("A-RC3", 153));
         }},
        {"remote controllers at base + 100 and + 150", 0,
         [](AddressValidation& t) {
             auto u = t.KSystem();
             // Same group with base 2; 102 and 152 are the two addresses the rule expects.
             CGroup* g = t.Group("G", {u[1], u[2]});
             g->AddRemoteController(Remote("A-RC2", 102));
             g->AddRemoteController(Remote("A-RC3", 152));
         }},
        {"a remote controller of a group without an addressed unit", int(0x80010026u),
         [](AddressValidation& t) {
             auto u = t.KSystem();
             // With the unit's address taken away the group has no base to count from, so even
             // 101, which is within the range of main remote controllers, is refused.
             u[1]->SetAddress(0, -1);
             CGroup* g = t.Group("G", {u[1]});
             g->AddRemoteController(Remote("A-RC2", 101));
         }},
        {"a group controller of group 3 at 204", int(0x80010027u),
         [](AddressValidation& t) {
             auto u = t.KSystem();
             CGroup* g = t.Group("G", {u[0]});
             // The expected address follows the group number and not the units: 200 + 3 = 203, so
             // 204 is one too high. The -1 in the list is an unset second address.
             g->m_nNumber = 3;
             g->AddSystemController(t.ListController("KAX-SC30GRA", {204, -1}));
         }},
        {"a group controller of group 3 at 203", 0,
         [](AddressValidation& t) {
             auto u = t.KSystem();
             CGroup* g = t.Group("G", {u[0]});
             g->m_nNumber = 3;
             g->AddSystemController(t.ListController("KAX-SC30GRA", {203, -1}));
         }},
        {"a sub controller not 50 above its units", int(0x80010026u),
         [](AddressValidation& t) { t.Q3System(1, {2})[1]->SetAddress(0, 60); }},
        {"a sub controller 50 above its units", 0, [](AddressValidation& t) { t.Q3System(1, {2})[1]->SetAddress(0, 52); }},
        {"an indoor unit at 51", int(0x80010024u), [](AddressValidation& t) { t.KSystem()[0]->SetAddress(0, 51); }},
        {"an outdoor unit at 50", int(0x80010024u),
         [](AddressValidation& t) {
             t.KSystem();
             // Outdoor units start at 51, so 50 falls just below their range.
             t.P().GetSystem(0)->GetRoot()->SetAddress(0, 50);
         }},
        {"two listed system controllers at 0", int(0x8001002fu),
         [](AddressValidation& t) {
             // Neither controller belongs to a group. The same project passes once the duplicate
             // check is skipped, so address 0 on such controllers trips no other check.
             t.ListController("A-SC1", {0});
             t.ListController("A-SC1", {0});
         }},
        {"two GUHU units without Q-BUS both at refrigerant address 1", int(0x8001002bu),
         [](AddressValidation& t) {
             CSystem* s = t.AddSystem("GUHU", "G-O1", 0);
             auto u = Units(s->GetRoot(), 0, 2, "G-I");
             // Two units of one group share address 1, and none of them is at 0.
             SetRefrigerant(u[0], 1);
             SetRefrigerant(u[1], 1);
             t.Group("G", {u[0], u[1]});
         }},
        {"GUHU refrigerant addresses 0 and 1", 0,
         [](AddressValidation& t) {
             CSystem* s = t.AddSystem("GUHU", "G-O1", 0);
             auto u = Units(s->GetRoot(), 0, 2, "G-I");
             // Distinct addresses that start at 0 are what the check accepts.
             SetRefrigerant(u[0], 0);
             SetRefrigerant(u[1], 1);
             t.Group("G", {u[0], u[1]});
         }},
        {"GUHU refrigerant addresses 1 and 2 (no 00)", int(0x8001002bu),
         [](AddressValidation& t) {
             CSystem* s = t.AddSystem("GUHU", "G-O1", 0);
             auto u = Units(s->GetRoot(), 0, 2, "G-I");
             // The addresses differ here, so it is the absence of a unit at 0 that fails the
             // group.
             SetRefrigerant(u[0], 1);
             SetRefrigerant(u[1], 2);
             t.Group("G", {u[0], u[1]});
         }},
        {"a refrigerant address of 16", int(0x8001002bu),
         [](AddressValidation& t) {
             CSystem* s = t.AddSystem("GUHU", "G-O1", 1);
             CIndoorDevice* u = Unit(s->GetRoot(), 0, "G-I");
             // This system is on Q-BUS and the group has a single unit, so neither a duplicate nor
             // the switched-off bus is involved: the value 16 itself is refused.
             SetRefrigerant(u, 16);
             t.Group("G", {u});
         }},
        {"a close-control unit at 2", int(0x80010038u),
         [](AddressValidation& t) { Unit(t.AddSystem("LH", "L-O1")->GetRoot(), 0, "L-I")->SetAddress(0, 2); }},
        {"a close-control unit at 3", 0,
         [](AddressValidation& t) { Unit(t.AddSystem("LH", "L-O1")->GetRoot(), 0, "L-I")->SetAddress(0, 3); }},
        {"the first failing check ends the run", int(0x80010024u),
         [](AddressValidation& t) { Unit(t.AddSystem("LH", "L-O1")->GetRoot(), 0, "L-I")->SetAddress(0, 52); }},
    };
    // The last case has a close-control unit at 52, which breaks both the odd-number rule and the
    // range of 1 to 50. The range code comes back, so the range check must run before the
    // odd-number check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty project, or the units and systems of earlier cases would add to
        // its counts. TearDown comes first because the framework has already called SetUp for this
        // test, and the pairs stay balanced up to its final TearDown.
        TearDown();
        SetUp();
        c.build(*this);
        EXPECT_EQ(Run(), c.code) << std::hex << c.code;
    }
}

TEST_F(AddressValidation, CodesAndTheirTexts)
{
    // The texts are compared in full, with their line breaks and the spaces before them, so a
    // change in wording or spacing fails the test.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {CAcAddressValidator::kUnitCount,
         "The number of indoor units and Aerwyn units within a centralized control system must be within 50."},
        {CAcAddressValidator::kOutdoorAndDVCount, "Total quantity of outdoor units and DV controller must be 50 or less."},
        {CAcAddressValidator::kAddressRule,
         "Previously set addresses are against the Q-BUS address rule. Perform \"Reset Address\"."},
        {CAcAddressValidator::kMainBeforeSubDV,
         "The address of Indoor unit connected with DV controller (Main) is larger than the address of Indoor unit "
         "connected with DV controller (Sub).\nPlease perform \"Reset Address\"."},
        {CAcAddressValidator::kSubDVOrder,
         "The address of the indoor unit connected to the DV controller (Sub1) must be smaller than that of the indoor "
         "unit connected to the DV controller (Sub2). \nPerform \"Reset Address\"."},
        {CAcAddressValidator::kKABeforeKE,
         "The address of the indoor unit connected to the KA remote controller must be smaller than that of the indoor "
         "unit connected to the KE remote controller. \nPerform \"Reset Address\"."},
        {CAcAddressValidator::kGroupController,
         "The address of the group remote controller is against the Q-BUS address rule. Perform \"Reset Address\". "
         "\nIf error still appears, please reexamine the composition of system remote control."},
        {CAcAddressValidator::kRefrigerantAddress,
         "Error! The refrigerant address setting of unit is incorrect.\nPlease perform \"Reset Address\" menu."},
        {CAcAddressValidator::kAddressRange, "The set address is invalid. \nPerform \"Reset Address\"."},
        {CAcAddressValidator::kDuplicate, "Q-BUS address is duplicated in a project."},
        {CAcAddressValidator::kCloseControlOdd,
         "In case of Close control system, assign an odd number starting with 01 to indoor unit."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CProject::GetErrorText(c.code), QString::fromLatin1(c.text)) << std::hex << c.code;
}

// Skipping the duplicate check holds for one run. The first Validate passes and resets the flag,
// and the second one, on the same project, finds the two controllers at 0.
TEST_F(AddressValidation, SkippedDuplicateCheckClearsTheFlag)
{
    ListController("A-SC1", {0});
    ListController("A-SC1", {0});
    CAcAddressValidator v;
    v.m_skipDuplicateCheck = 1;
    EXPECT_EQ(v.Validate(&P()), 1);
    EXPECT_EQ(v.m_skipDuplicateCheck, 0);
    EXPECT_EQ(v.Validate(&P()), 0);
    EXPECT_EQ(v.m_errors, (CErrorCodeList{CAcAddressValidator::kDuplicate}));
    // Each failing run adds its code once.
    EXPECT_EQ(v.Validate(&P()), 0);
    // The list still has one entry after a second failing run, so a validator used again does not
    // pile up codes from earlier runs.
    EXPECT_EQ(v.m_errors.size(), 1u);
}

// Goes through the holders of addresses one at a time to show which of them make the project count
// as addressed.
TEST_F(AddressValidation, AllUnsetLooksAtTheNetworkOnly)
{
    CSystem* n = AddSystem("N", "N-O1");
    CDevice* box = Hang(n->GetRoot(), 0, kBranchBox, "N-B");
    CIndoorDevice* onBox = Unit(box, 0, "N-I");
    CAcAddressValidator v;
    EXPECT_EQ(v.AreAllAddressesUnset(&P()), 1);
    // Neither a unit on a branch box of an N system (it carries the box's
    // address) nor the own controller nor a controller no group holds counts.
    onBox->SetAddress(0, 4);
    auto own = std::make_unique<CSystemController>();
    own->m_strModel = QStringLiteral("A-SC10");
    own->SetAddress(0, 247);
    P().SetOwnController(std::move(own));
    ListController("A-SC1", {201});
    EXPECT_EQ(v.AreAllAddressesUnset(&P()), 1);
    // The branch box is itself part of the network, so its address ends the all-unset state.
    box->SetAddress(0, 4);
    EXPECT_EQ(v.AreAllAddressesUnset(&P()), 0);
    // With the box unset again the answer would be 1 once more. What turns it to 0 below is that a
    // group now holds the listed controller.
    box->SetAddress(0, -1);
    CGroup* g = Group("G", {onBox});
    g->AddSystemController(P().m_systemControllers[0]);
    EXPECT_EQ(v.AreAllAddressesUnset(&P()), 0);
}

// Numbering the units is a side effect of Validate. The numbers start at 0 and run on across
// systems: the first system gets 0 to 2 and the second 3 to 5. No address is set here, so
// numbering does not depend on one.
TEST_F(AddressValidation, ValidateNumbersTheUnits)
{
    CSystem* a = AddSystem("K", "K-O1");
    CSystem* b = AddSystem("K", "K-O1");
    auto first = Units(a->GetRoot(), 0, 3, "K-I");
    auto second = Units(b->GetRoot(), 0, 3, "K-I");
    CAcAddressValidator v;
    EXPECT_EQ(v.Validate(&P()), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first[size_t(i)]->GetSequenceNumber(), i);
        EXPECT_EQ(second[size_t(i)]->GetSequenceNumber(), i + 3);
    }
}

TEST_F(AddressValidation, AllUnsetShortcutPassesTheOrderChecks)
{
    // Units on a branch box carry the box's address and are not looked at
    // by the all-unset test, but the KA/KE order check reads them.
    CSystem* n = AddSystem("N", "N-O1");
    // The box has no address yet, which is what keeps the project in the all-unset state although
    // both of its units carry one.
    CDevice* box = Hang(n->GetRoot(), 0, kBranchBox, "N-B");
    CIndoorDevice* ka = Unit(box, 0, "N-I");
    CIndoorDevice* ke = Unit(box, 1, "N-I");
    // KA at 5 and KE at 3 is the wrong order, and Validate would report it if the shortcut did not
    // apply.
    ka->SetAddress(0, 5);
    ke->SetAddress(0, 3);
    Group("KA", {ka}, {"A-RC1"});
    Group("KE", {ke}, {"A-RC2"});
    CAcAddressValidator v;
    EXPECT_EQ(v.Validate(&P()), 1);
    EXPECT_EQ(v.m_allUnset, 1);
    // The units are unchanged. Giving the box an address switches the shortcut off, and the order
    // error that was there all along is now reported.
    box->SetAddress(0, 5);
    EXPECT_EQ(v.Validate(&P()), 0);
    EXPECT_EQ(v.m_allUnset, 0);
    EXPECT_EQ(v.m_errors, (CErrorCodeList{CAcAddressValidator::kKABeforeKE}));
}

// The address plan, each class at both ends of its range: 1 to 50 units,
// ventilation units and PI/AI/DIDO controllers; 51 to 100 outdoor units and
// DV controllers; 101 to 150 main, 151 to 200 sub remote controllers;
// 201 to 250 system controllers of a group.
TEST_F(AddressValidation, EveryClassAtBothEndsOfItsRange)
{
    using Build = std::function<void(AddressValidation&, int)>;
    // Each builder puts one address of its class into a project whose other addresses lie within
    // the plan, so the outcome depends on that address alone.
    const Build outdoor = [](AddressValidation& t, int a) {
        t.KSystem();
        t.P().GetSystem(0)->GetRoot()->SetAddress(0, a);
    };
    // Entry 0 is the main controller; the sub controller keeps whatever it was created with.
    const Build controller = [](AddressValidation& t, int a) { t.Q3System(1, {2})[0]->SetAddress(0, a); };
    const Build indoor = [](AddressValidation& t, int a) { t.KSystem()[2]->SetAddress(0, a); };
    const Build ventilation = [](AddressValidation& t, int a) { t.Aerwyn("", a); };
    const Build piAiDido = [](AddressValidation& t, int a) { t.Dcmc(a); };
    const Build mainRemote = [](AddressValidation& t, int a) {
        auto u = t.KSystem();
        t.Group("G", {u[0]})->AddRemoteController(Remote("A-RC2", a));
    };
    const Build subRemote = [](AddressValidation& t, int a) {
        auto u = t.KSystem();
        CGroup* g = t.Group("G", {u[0]});
        // The first remote controller stays at 101, a valid main address, so the one added second
        // decides the result.
        g->AddRemoteController(Remote("A-RC2", 101));
        g->AddRemoteController(Remote("A-RC3", a));
    };
    const Build groupController = [](AddressValidation& t, int a) {
        auto u = t.KSystem();
        t.Group("G", {u[0]})->AddSystemController(t.ListController("A-SC1", {a}));
    };
    // The table points to the builders above instead of copying them, so they have to outlive it.
    const struct {
        const char* what;
        const Build* build;
        int address;
        int holds;
    } cases[] = {
        {"outdoor unit", &outdoor, 50, 0},         {"outdoor unit", &outdoor, 51, 1},
        {"outdoor unit", &outdoor, 100, 1},        {"outdoor unit", &outdoor, 101, 0},
        {"DV controller", &controller, 50, 0},     {"DV controller", &controller, 51, 1},
        {"DV controller", &controller, 100, 1},    {"DV controller", &controller, 101, 0},
        {"indoor unit", &indoor, 50, 1},           {"indoor unit", &indoor, 51, 0},
        {"ventilation unit", &ventilation, 50, 1}, {"ventilation unit", &ventilation, 51, 0},
        {"PI/AI/DIDO", &piAiDido, 50, 1},          {"PI/AI/DIDO", &piAiDido, 51, 0},
        {"main remote", &mainRemote, 100, 0},      {"main remote", &mainRemote, 101, 1},
        {"main remote", &mainRemote, 150, 1},      {"main remote", &mainRemote, 151, 0},
        {"sub remote", &subRemote, 150, 0},        {"sub remote", &subRemote, 151, 1},
        {"sub remote", &subRemote, 200, 1},        {"sub remote", &subRemote, 201, 0},
        {"group controller", &groupController, 200, 0}, {"group controller", &groupController, 201, 1},
        {"group controller", &groupController, 250, 1}, {"group controller", &groupController, 251, 0},
    };
    for (const auto& c : cases) {
        // The same label appears up to four times, so the address is needed to tell the cases
        // apart in a failure message.
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.address));
        TearDown();
        SetUp();
        (*c.build)(*this, c.address);
        CAcAddressValidator v;
        // Calls the range check directly and not through Validate. A main remote controller at 150
        // lies within the plan, but its group's base is 1 and the rule base + 100 asks for 101, so
        // a full run would refuse it.
        EXPECT_EQ(v.CheckAddressRanges(&P()), c.holds);
    }
}

// A group whose base leaves the plan: its remote controllers and its group
// controller follow their own rules (base + 100 and + 150, group number +
// 200) and still fail the plan.
TEST_F(AddressValidation, GroupsWhoseBaseLeavesThePlan)
{
    // Run is used here because the point is that all checks are applied together. A base of 50
    // gives 150 and 200, both the last addresses of their ranges; group number 50 gives 250, also
    // the last, and 51 gives 251, one past it.
    const struct {
        const char* what;
        int unit, number;
        int code;
    } cases[] = {
        {"unit at 50: remote controllers at 150 and 200", 50, 1, 0},
        {"group 50: group controller at 250", 1, 50, 0},
        {"group 51: group controller at 251", 1, 51, CAcAddressValidator::kAddressRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto u = KSystem();
        // Replaces address 1 of the first unit. The other two keep 2 and 3, so an address of 50
        // causes no duplicate.
        u[0]->SetAddress(0, c.unit);
        CGroup* g = Group("G", {u[0]});
        g->m_nNumber = c.number;
        g->AddRemoteController(Remote("A-RC2", c.unit + 100));
        g->AddRemoteController(Remote("A-RC3", c.unit + 150));
        // The address follows the group number by construction, so the group controller rule is
        // met in each case and a failure can come only from the range.
        g->AddSystemController(ListController("KAX-SC30GRA", {c.number + 200, -1}));
        EXPECT_EQ(Run(), c.code);
    }
}
