// The port table of a heat-recovery system and the layout queries that
// read it.
#include "autocad/AcScrGeneratorImpl.h"
#include "autocad/DVControllerArray.h"
#include "support/ControlNetworkFixture.h"

using namespace netfix;

namespace {
class PortNumbering : public ControlNetworkTest {};
} // namespace

TEST_F(PortNumbering, MainPortsJointsAndSubControllers)
{
    CSystem* s = AddSystem("Q3", "Q-O1");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
    for (int port : {0, 1, 2})
        Unit(main, port, "Q-I");
    CDevice* joint = Hang(main, 3, kJoint);
    Unit(joint, 0, "Q-I");
    Unit(joint, 1, "Q-I");
    Unit(main, 4, "Q-I");
    CDevice* sub = Hang(main, 5, kSub, "Q-S");
    Unit(sub, 0, "Q-I");
    Unit(sub, 1, "Q-I");
    Unit(main, 6, "Q-I");

    CDVControllerArray t;
    CQ3Parser().Parse(s, t);
    // Both units of a joint share its port; the sub controller takes no port
    // of the main one, its own count from 17.
    EXPECT_EQ(std::vector<int>(t.begin(), t.begin() + 9), (std::vector<int>{1, 2, 3, 4, 4, 5, 17, 18, 6}));
    EXPECT_EQ(t.size(), 32u);
    EXPECT_EQ(t.GetMaxValue(), 18);
    EXPECT_EQ(t.subControllerCount, 1);
    EXPECT_EQ(t.GetSubController(0), sub);
    EXPECT_EQ(t.GetSubController(1), nullptr);

    CAcScrGeneratorImpl g(512, 1, 9, 0);
    g.portTables[0] = std::make_unique<CDVControllerArray>(t);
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
    EXPECT_EQ(t[41], 39);
    EXPECT_EQ(t.subControllerCount, 6);
    EXPECT_EQ(t.GetSubController(0), subs.front());
    EXPECT_EQ(t.GetSubController(1), subs.back());

    // Another series has no ports.
    CSystem* k = AddSystem("K", "K-O1");
    CDVControllerArray none;
    CQ3Parser().Parse(k, none);
    EXPECT_EQ(none.GetMaxValue(), 0);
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
        TearDown();
        SetUp();
        CSystem* s = AddSystem(c.type, c.outdoor);
        if (QString::fromLatin1(c.type) == "Q3") {
            CDevice* main = Hang(s->GetRoot(), 0, kMain, "Q-M");
            for (int k = 0; k < c.units; ++k)
                Unit(main, k, "Q-I");
        } else {
            const std::string model = std::string(1, c.type[0]) + "-I";
            Units(s->GetRoot(), 0, c.units, model.c_str());
        }
        CAcScrGeneratorImpl g(512, 1, c.units, 0);
        g.EnterProject(&P());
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
        t.Outdoor("LH", c.model, {{8, "28"}, {74, "1"}, {122, c.size}});
        if (!c.layout)
            continue;
        std::map<int, std::string> cols{{8, c.layout}, {9, "1"}, {10, c.model}, {15, "1"}, {16, "QDCC-P1"},
                                        {21, "1"}, {40, "1"}};
        for (int area = 22; area < 40; ++area)
            cols.emplace(area, "1");
        t.Any(41, "LH", "setsubipac", "Close control", c.model, "ITEM_IDU14", "0", cols);
    }
    ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        CSystem* s = AddSystem("LH", c.model);
        CAcScrGeneratorImpl g(512, 1, 1, 0);
        double x = 60;
        EXPECT_EQ(g.MeasureSystemWidth(s, x, 0, nullptr), c.origin);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(g.connectionX, std::vector<double>{c.connection});
    }
}
