// The port table of a heat-recovery system and the layout queries that
// read it.
#include "autocad/AcScrGeneratorImpl.h"
#include "autocad/DVControllerArray.h"
#include "support/ControlNetworkFixture.h"

using namespace netfix;

namespace {
// Follows a device tree from port numbers to page positions. CQ3Parser walks a system and fills a
// CDVControllerArray with one port number per indoor unit; the generator keeps such tables in
// portTables and searches them by port. MeasureSystemWidth advances a running x past one system
// and records its connection point, while EnterProject does this for the project and then centres
// the result on the page. The expected positions are worked out by hand from the unit count, the
// outdoor code and the highest port number.
class PortNumbering : public ControlNetworkTest {};
} // namespace

TEST_F(PortNumbering, MainPortsJointsAndSubControllers)
{
    CSystem* s = AddSystem("Q3", "Q-O1");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
    for (int port : {0, 1, 2})
        Unit(main, port, "Q-I");
    // The joint hangs at one port with two units below it, so the fourth and fifth units both get
    // 4.
    CDevice* joint = Hang(main, 3, kJoint);
    Unit(joint, 0, "Q-I");
    Unit(joint, 1, "Q-I");
    Unit(main, 4, "Q-I");
    CDevice* sub = Hang(main, 5, kSub, "Q-S");
    Unit(sub, 0, "Q-I");
    Unit(sub, 1, "Q-I");
    // The number is a running count and not the child index plus 1: this unit hangs at index 6 but
    // gets 6, because the sub controller at index 5 was not counted.
    Unit(main, 6, "Q-I");

    CDVControllerArray t;
    CQ3Parser().Parse(s, t);
    // Both units of a joint share its port; the sub controller takes no port
    // of the main one, its own count from 17.
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 9), (std::vector<int>{1, 2, 3, 4, 4, 5, 17, 18, 6}));
    // The table has 32 entries even for nine units.
    EXPECT_EQ(t.size(), 32u);
    EXPECT_EQ(t.GetMaxValue(), 18);
    EXPECT_EQ(t.subControllerCount, 1);
    EXPECT_EQ(t.GetSubController(0), sub);
    EXPECT_EQ(t.GetSubController(1), nullptr);

    CAcScrGeneratorImpl g(512, 1, 9, 0);
    g.portTables[0] = std::make_unique<CDVControllerArray>(t);
    // The result is the unit's position counted from 1, which leaves 0 free for "not found". Port
    // 5 stands in entry 5, so the answer is 6. A port without a unit and a system without a table
    // both give 0.
    EXPECT_EQ(g.FindFirstUnitAtPort(0, 5), 6);
    EXPECT_EQ(g.FindFirstUnitAtPort(0, 17), 7);
    EXPECT_EQ(g.FindFirstUnitAtPort(0, 19), 0);
    EXPECT_EQ(g.FindFirstUnitAtPort(1, 1), 0);
    // The first controller below the outdoor unit: a main one counts its branches less one.
    EXPECT_EQ(CAcScrGenerator::GetControllerBranchCount(s->GetRoot()), 8);
}

TEST_F(PortNumbering, LaterSubControllersCountFrom33AndTablesGrow)
{
    CSystem* s = AddSystem("Q3", "Q-O1");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
    std::vector<CDevice*> subs;
    // Six sub controllers with seven units each make 42 units, more than the 32 entries a small
    // system gets.
    for (int port = 0; port < 6; ++port) {
        CDevice* sub = Hang(main, port, kSub, "Q-S");
        subs.push_back(sub);
        for (int k = 0; k < 7; ++k)
            Unit(sub, k, "Q-I");
    }
    CDVControllerArray t;
    CQ3Parser().Parse(s, t);
    ASSERT_EQ(t.size(), 42u);
    EXPECT_EQ(t[0], 17);
    EXPECT_EQ(t[6], 23);
    EXPECT_EQ(t[7], 33);
    // Each sub controller after the first starts again at 33, so the seventh unit of the sixth one
    // has 33 + 6 = 39.
    EXPECT_EQ(t[41], 39);
    EXPECT_EQ(t.subControllerCount, 6);
    EXPECT_EQ(t.GetSubController(0), subs.front());
    // The count goes to 6, but the second place of the list ends up with the last sub controller,
    // not the second.
    EXPECT_EQ(t.GetSubController(1), subs.back());

    // Another series has no ports.
    CSystem* k = AddSystem("K", "K-O1");
    CDVControllerArray none;
    CQ3Parser().Parse(k, none);
    EXPECT_EQ(none.GetMaxValue(), 0);
}

TEST_F(PortNumbering, OfThreeSubControllersTheListHoldsTheFirstAndTheThird)
{
    CSystem* s = AddSystem("Q3", "Q-O1");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
    std::vector<CDevice*> subs;
    for (int port = 0; port < 3; ++port) {
        subs.push_back(Hang(main, port, kSub, "Q-S"));
        Unit(subs.back(), 0, "Q-I");
        Unit(subs.back(), 1, "Q-I");
    }
    CDVControllerArray t;
    CQ3Parser().Parse(s, t);
    // Numbers 33 and 34 appear twice because the second and third sub controllers share the same
    // start. Entries past the last unit are 0.
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 7), (std::vector<int>{17, 18, 33, 34, 33, 34, 0}));
    EXPECT_EQ(t.subControllerCount, 3);
    EXPECT_EQ(t.GetSubController(0), subs[0]);
    EXPECT_EQ(t.GetSubController(1), subs[2]);
}

TEST_F(PortNumbering, PlacementOfOneSystemPerFamily)
{
    const struct {
        const char* what;
        const char* type;
        const char* outdoor;
        int units;
        double origin, connection, slot;
    } cases[] = {
        // 60 + 22 = 82; 82 + 3 x 28 - 10 = 156; centre 119 + 8; slot 178; page 125 wide, moved by 112.5.
        {"heat pump of three", "K", "K-O1", 3, 194.5, 239.5, 290.5},
        {"heat pump of one", "K", "K-O1", 1, 214, 223, 275},
        {"an unlisted outdoor code is laid out as a heat pump", "DLV", "D-O1", 1, 214, 223, 275},
        {"code 11 is placed as 23", "GUHU", "G-O1", 2, 186, 208, 299},
        {"heat recovery of two", "Q3", "Q-O1", 2, 184, 210, 301},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // EnterProject places what the project holds, so each case needs a fresh one; otherwise
        // earlier systems would add their own positions. Tearing down before setting up keeps the
        // calls paired with those of the framework.
        TearDown();
        SetUp();
        CSystem* s = AddSystem(c.type, c.outdoor);
        // The heat-recovery units hang on ports of a main controller, the others directly below
        // the outdoor unit.
        if (QString::fromLatin1(c.type) == "Q3") {
            CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
            for (int k = 0; k < c.units; ++k)
                Unit(main, k, "Q-I");
        } else {
            // The unit model follows from the first letter of the type, so "GUHU" gives "G-I".
            const std::string model = std::string(1, c.type[0]) + "-I";
            Units(s->GetRoot(), 0, c.units, model.c_str());
        }
        CAcScrGeneratorImpl g(512, 1, c.units, 0);
        g.EnterProject(&P());
        // Both lists end with the free slot after the system, 22 past its x. The shift is half of
        // what the width leaves of 350. For the heat pump of one, x = 125 and the slot is at 147;
        // the width is 94 and the shift 128, so 86 becomes 214, 95 becomes 223 and 147 becomes
        // 275.
        EXPECT_EQ(g.systemOriginX, (std::vector<double>{c.origin, c.slot}));
        EXPECT_EQ(g.connectionX, (std::vector<double>{c.connection, c.slot}));
        EXPECT_EQ(g.pageWidth, 420);
    }
}

TEST_F(PortNumbering, PlacementOfLhAndLfSetsBySizeValue)
{
    // Code 28 from x = 60: r = 95, or 115 when the set's layout value is 3;
    // the size value k adds (connection, width) (9, 35), (33, 75), (52, 105),
    // (67, 135), (77, 155); any other k appends 0 and leaves x.
    const struct {
        const char* model;
        const char* size;
        const char* layout; // nullptr: no set record of that model
        double origin, connection, x;
    } cases[] = {
        {"S28-A", "1", "1", 95, 104, 130},  {"S28-B", "2", "2", 95, 128, 170},  {"S28-C", "3", "3", 115, 167, 220},
        {"S28-D", "4", "1", 95, 162, 230},  {"S28-E", "5", "1", 95, 172, 250},  {"S28-F", "5", "3", 115, 192, 270},
        {"S28-G", "0", "1", 95, 0, 60},     {"S28-H", "6", "3", 115, 0, 60},    {"S28-I", "2", nullptr, 95, 128, 170},
    };
    CatalogueText t;
    for (const auto& c : cases) {
        // Column 122 holds the size value k of the outdoor record, while the layout value stands
        // in column 8 of the set record below.
        t.Outdoor("LH", c.model, {{8, "28"}, {74, "1"}, {122, c.size}});
        if (!c.layout)
            continue;
        std::map<int, std::string> cols{{8, c.layout}, {9, "1"}, {10, c.model}, {15, "1"}, {16, "QDCC-P1"},
                                        {21, "1"}, {40, "1"}};
        // Together with 21 and 40 set above, columns 21 to 40 all hold 1.
        for (int area = 22; area < 40; ++area)
            cols.emplace(area, "1");
        t.Any(41, "LH", "setsubipac", "Close control", c.model, "ITEM_IDU14", "0", cols);
    }
    ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        CSystem* s = AddSystem("LH", c.model);
        CAcScrGeneratorImpl g(512, 1, 1, 0);
        // MeasureSystemWidth both reads and advances x, so each case starts again from 60. For
        // S28-C, r = 115, the connection is 115 + 52 = 167 and x becomes 115 + 105 = 220.
        double x = 60;
        EXPECT_EQ(g.MeasureSystemWidth(s, x, 0, nullptr), c.origin);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(g.connectionX, std::vector<double>{c.connection});
    }
}

TEST_F(PortNumbering, PlacementOfEveryWidthRule)
{
    CatalogueText t;
    t.Outdoor("K", "W-KD", {{8, "62"}, {41, "1"}, {74, "2"}});
    t.Outdoor("Q3", "W-Q79", {{8, "79"}, {74, "2"}});
    t.Outdoor("Q3", "W-Q78", {{8, "78"}, {74, "1"}});
    t.Outdoor("GUHU", "W-G25", {{8, "25"}, {74, "1"}});
    t.Outdoor("GUHU", "W-G23", {{8, "23"}, {74, "1"}, {78, "RAC"}});
    // This record and the next share code 31 and differ in series. Both serve systems of type DOA,
    // so the series of the record decides between the two layouts.
    t.Outdoor("VMK", "W-DK", {{8, "31"}, {74, "1"}});
    t.Outdoor("VMQ", "W-DQ", {{8, "31"}, {74, "1"}});
    t.Outdoor("VMK", "W-DK311", {{8, "311"}, {74, "1"}});
    t.Outdoor("VMQ", "W-DQ312", {{8, "312"}, {74, "1"}});
    t.Outdoor("DLV", "W-Z25", {{8, "25"}, {74, "1"}, {107, "1"}});
    ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    // From x = 60; "span": r = x + 22, e = r + 28 n - 10, c = (r + e) / 2.
    const struct {
        const char* what;
        const char* type;
        const char* outdoor;
        int units, a;
        bool lineBreak;
        double origin, connection, x;
    } cases[] = {
        {"distributor of one: 36 and 83, 110 wide", "K", "W-KD", 1, 0, false, 96, 143, 170},
        {"distributor of two: 58 - 28", "K", "W-KD", 2, 0, false, 90, 143, 170},
        {"distributor of four: span, + 10", "K", "W-KD", 4, 0, false, 82, 143, 184},
        {"heat recovery 79 of two", "Q3", "W-Q79", 2, 0, false, 90, 143, 170},
        {"heat recovery 78 beyond port 16", "Q3", "W-Q78", 2, 17, false, 82, 108, 177},
        {"heat recovery of three on six ports: 80 + 35 + 15 + 22", "Q3", "W-Q78", 3, 6, false, 82, 108, 212},
        {"heat recovery of four: span, + 3", "Q3", "W-Q78", 4, 0, false, 82, 136, 184},
        {"multi-split of five: 10 further, + 8, e + 10", "GUHU", "W-G25", 5, 0, false, 92, 165, 232},
        {"multi-split of one", "GUHU", "W-G25", 1, 0, false, 86, 95, 125},
        {"multi-split of one at the line break: 30 further", "GUHU", "W-G25", 1, 0, true, 116, 125, 155},
        {"code 23 of three: - 2, e + 35", "GUHU", "W-G23", 3, 0, false, 82, 117, 191},
        {"code 23 of one, RAC at the line break", "GUHU", "W-G23", 1, 0, true, 121, 128, 175},
        {"outdoor air of series VMK", "DOA", "W-DK", 1, 0, false, 86, 95, 125},
        {"outdoor air of another series", "DOA", "W-DQ", 1, 0, false, 82, 108, 177},
        {"outdoor air, the code 311 of the VMK records", "DOA", "W-DK311", 1, 0, false, 86, 95, 125},
        {"outdoor air, the code 312 of the VMQ records, two units", "DOA", "W-DQ312", 2, 0, false, 82, 108, 177},
        {"branch units of two: 2 n - 2 first", "DLV", "W-Z25", 2, 0, false, 84, 110, 164},
        {"branch units of three on six ports", "DLV", "W-Z25", 3, 6, false, 86, 112, 216},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSystem* s = AddSystem(c.type, c.outdoor);
        // Every system gets the same unit model directly below the outdoor unit, even heat
        // recovery, because the cases vary only the number of units. The highest port number is
        // therefore passed by hand as c.a.
        Units(s->GetRoot(), 0, c.units, "K-I");
        CAcScrGeneratorImpl g(512, 1, c.units, 0);
        double x = 60;
        // Passing the system itself as the last argument marks it as the one at the line break.
        // For the multi-split of five, r = 82 + 10 = 92 and e = 92 + 140 - 10 = 222; the
        // connection is 157 + 8 = 165 and x ends at 232.
        EXPECT_EQ(g.MeasureSystemWidth(s, x, c.a, c.lineBreak ? s : nullptr), c.origin);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(g.connectionX, std::vector<double>{c.connection});
    }
}

TEST_F(PortNumbering, ReserveOfAMainControllerAndTheVentilationPageWidth)
{
    // The example of the placement rules: an 8-port main controller with
    // two ports used before its sub controller, the last unit on the sub:
    // reserve 3 - 2 = 1, and x grows by 28.
    CSystem* s = AddSystem("Q3", "Q-O1");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
    Unit(main, 0, "Q-I");
    Unit(main, 1, "Q-I");
    // Uses the last child slot. The main controller has one slot more than its 8 ports, so this is
    // index 8.
    CDevice* sub = Hang(main, int(main->GetChildren()->size()) - 1, kSub, "Q-S");
    Unit(sub, 0, "Q-I");
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    g.EnterProject(&P());
    // One entry per main controller: the reserve, the index of the last unit with the two before
    // it, and the port count.
    EXPECT_EQ(g.mainReserve, std::vector<int>{1});
    EXPECT_EQ(g.mainLastIndex, std::vector<int>{2});
    EXPECT_EQ(g.mainPortCount, std::vector<int>{8});
    // n = 3, a = 17 and code 78: c = 60 + 48, x = 60 + 117 = 177; the main
    // reserve 28 and the last sub's 4 - 1 = 3 columns: x = 289; the slot at
    // 311; w = 258, so all move right by 46.
    EXPECT_EQ(g.systemOriginX, (std::vector<double>{128, 357}));
    EXPECT_EQ(g.connectionX, (std::vector<double>{154, 357}));
    // The third unit stands after the reserve: 128 + 28 + (1 + 1) * 28.
    EXPECT_EQ(g.GetIndoorUnitX(s, 0, 2), 212);

    // The ventilation page: 3 units with a group on a line, 3 * 28 + 58 + 32
    // = 174, under 350: the sheet's 420.
    CAcScrGeneratorImpl v(512, 0, 0, 1);
    for (int i = 0; i < 3; ++i)
        Aerwyn("G")->m_nConnection = 1;
    v.AnalyzeProject(&P());
    EXPECT_EQ(v.pageWidth, 420);
    // These come on top of the three units already in the project. The heat-recovery system is
    // still there too, but adds nothing to this page's width.
    for (int i = 0; i < 10; ++i)
        Aerwyn("G")->m_nConnection = 1;
    // 13 units: 364 + 90 = 454, not under 350: 454 + 58 + 20.
    CAcScrGeneratorImpl wide(512, 0, 0, 1);
    wide.AnalyzeProject(&P());
    EXPECT_EQ(wide.pageWidth, 532);
}
