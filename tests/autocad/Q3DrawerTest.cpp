// The heat-recovery systems on the page: the branch controller, its ports
// and the branch lines of the units; the main controller with its sub
// controllers; a system far beyond the old fixed tables.
#include <algorithm>
#include "autocad/AcScrGeneratorImpl.h"
#include "autocad/AcScrQ3Drawer.h"
#include "autocad/DVControllerArray.h"
#include "model/PipeJointDevice.h"
#include "calclib/interface/Corvalis.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"
#include "DrawerTestBase.h"

using namespace netfix;

namespace {

class Q3Drawer : public drawerfix::DrawerTest {
protected:
    void SetUp() override
    {
        DrawerTest::SetUp();
        CatalogueText t;
        t.Outdoor("Q3", "QD-O", {{8, "78"}, {74, "1"}});
        t.Outdoor("Q3", "QD-O137", {{8, "137"}, {74, "2"}});
        t.Indoor("Q3", "QD-I56", 56, {{24, "1"}});
        t.Indoor("Q3", "QD-I40", 40, {{24, "1"}});
        t.Any(39, "Q3", "dvparent", "Single", "QD-S8", "ITEM_DVSINGLE", "0", {{8, "8"}, {11, "1"}, {12, "BQD"}, {37, "1"}});
        t.Any(39, "Q3", "dvparent", "Single", "QD-S16", "ITEM_DVSINGLE", "0",
              {{8, "16"}, {11, "1"}, {12, "BQD"}, {37, "1"}});
        t.Any(39, "Q3", "dvparent", "Main", "QD-M8", "ITEM_DVMASTER", "0", {{8, "8"}, {11, "1"}, {12, "BQD"}, {37, "1"}});
        t.Any(39, "Q3", "dvslave", "Sub", "QD-B4", "ITEM_DVSLAVE", "0",
              {{8, "4"}, {11, "1"}, {12, "BQD"}, {36, "E-IPW3"}, {37, "1"}});
        t.Branch("Q3", "QD-J", "ITEM_JOINT", 2);
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    }

    static void Page(CAcScrGeneratorImpl& g, int code = 78)
    {
        g.feetUnits = 0;
        g.systemOriginX = {100};
        g.connectionX = {130};
        g.outdoorCode = code;
        g.pipingList.AddPipeSize(QStringLiteral("9.52 / 15.88"));
        g.pipingList.AddPipeSize(QStringLiteral("6.35 / 12.7"));
        g.pipingList.AddJoint(QStringLiteral("Reducer"));
        g.pipingList.AddJoint(QStringLiteral("QD-J"));
    }
};

} // namespace

TEST_F(Q3Drawer, SingleUnitsOnTheirPortsAndTheSmallUnitsReducer)
{
    CSystem* s = AddSystem("Q3", "QD-O");
    Sizes(s->GetRoot(), 9.52, 15.88);
    CDevice* c = Hang(s->GetRoot(), 0, kSingle, "QD-S8");
    Sizes(Unit(c, 0, "QD-I56"), 9.52, 15.88);
    Sizes(Unit(c, 1, "QD-I40"), 6.35, 12.7); // capacity index 40: at most 50 with the current refrigerant
    CAcScrGeneratorImpl g(512, 1, 2, 0);
    Page(g);
    CAcScrQ3Drawer drawer(&g);
    drawer.Draw(s);
    // Rows: 2 units (15 or fewer) start 3 lower, at 136; the last group is a
    // single unit: r = 136 - 7 = 129 for unit 2, one port change lower for
    // unit 1, whose last point is then lifted to 136.
    const QStringList expected = {
        Continuous(), Color(5),
        Layer("2_Control"), I("BQD_2", 130, 149), Layer("3_Electricity"), I("BQD_3", 130, 149),
        Layer("4_Earth"), I("BQD_4", 130, 149), Layer("0"), I("BQD_0", 130, 149),
        T(149.5, 165, "QD-S8"), Layer("2_Control"), I("E-L125S", 100, 160.5), Layer("1_Cooling"),
        T(107.5, 94, "P1"),
        I("E-JNT3", 135, 139), T(135.5, 139, "J1"), T(135.5, 94, "P2"),
        Layer("0"),
        Layer("1_Cooling"), Hidden(), Color(1),
        L(107, 82, 107, 136), L(107, 136, 130, 136), L(130, 136, 130, 149),
        L(135, 82, 135, 129), L(135, 129, 135, 129), L(135, 129, 135, 139),
        Continuous(), Color(5), Layer("0"),
        // The main pipe from the outdoor unit at 200 to the controller's inlet.
        Layer("2_Control"), Continuous(), Color(5), I("E-L125S", 98, 184.5), L(124, 200, 124, 184),
        L(124, 184, 98, 184), L(98, 184, 98, 65), Layer("0"), Layer("1_Cooling"), Hidden(), Color(1),
        L(130, 200, 130, 179), L(130, 179, 147.5, 179), L(147.5, 179, 147.5, 163), Continuous(), Color(5),
        T(148, 173, "P1"), Layer("0")};
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    Check(g, "q3_single_units");
}

TEST_F(Q3Drawer, PairsAndChainsShareTheirPort)
{
    // Port 1: a pair from unit 1 (the "E-RJ3" beside unit 1); port 2: a
    // single unit; port 3: a chain of three units (two joints, the second
    // always "E-RJ4").
    CSystem* s = AddSystem("Q3", "QD-O");
    CDevice* c = Hang(s->GetRoot(), 0, kSingle, "QD-S8");
    CDevice* j1 = Hang(c, 0, kJoint, "QD-J");
    Unit(j1, 0, "QD-I56");
    Unit(j1, 1, "QD-I56");
    Unit(c, 1, "QD-I56");
    CDevice* j2 = Hang(c, 2, kJoint, "QD-J");
    Unit(j2, 0, "QD-I56");
    CDevice* j3 = Hang(j2, 1, kJoint, "QD-J");
    Unit(j3, 0, "QD-I56");
    Unit(j3, 1, "QD-I56");
    CAcScrGeneratorImpl g(512, 1, 6, 0);
    Page(g);
    CAcScrQ3Drawer drawer(&g);
    drawer.Draw(s);
    ASSERT_GE(drawer.groups.size(), 5u);
    // Groups: (1) pair on port 1, (2) unit 3 on port 2, (3) head and (4) link of port 3.
    EXPECT_EQ(drawer.groups[1].kind, 1);
    EXPECT_EQ(drawer.groups[2].kind, -1);
    EXPECT_EQ(drawer.groups[3].kind, 3);
    EXPECT_EQ(drawer.groups[4].kind, 2);
    EXPECT_EQ(drawer.groups[4].first, 5);
    const QStringList& lines = g.GetCommandLines();
    // Unit 1's row point is lifted to 136: the "E-RJ3" stands 21 right of it.
    EXPECT_TRUE(lines.contains(I("E-RJ3", 128, 136)));
    EXPECT_TRUE(lines.contains(T(124, 138, "J2")));
    EXPECT_EQ(Count(lines, I("E-RJ4", 0, 0).section(' ', 0, 1)), 2);
    Check(g, "q3_pairs_and_chains");
}

TEST_F(Q3Drawer, ZvQ3AndHvnWriteNoJointLabels)
{
    for (const char* type : {"ZVQ3", "HVN"}) {
        SCOPED_TRACE(type);
        CSystem* s = AddSystem(type, "QD-O");
        CDevice* c = Hang(s->GetRoot(), 0, kSingle, "QD-S8");
        CDevice* j = Hang(c, 0, kJoint, "QD-J");
        Unit(j, 0, "QD-I56");
        Unit(j, 1, "QD-I56");
        CAcScrGeneratorImpl g(512, 1, 2, 0);
        Page(g);
        CAcScrQ3Drawer drawer(&g);
        drawer.Draw(s);
        EXPECT_FALSE(g.GetCommandLines().join('\n').contains(QLatin1String(" J2")));
    }
}

TEST_F(Q3Drawer, OutdoorCode122ShiftsTheMainPipe)
{
    CSystem* s = AddSystem("Q3", "QD-O");
    CDevice* c = Hang(s->GetRoot(), 0, kSingle, "QD-S8");
    Unit(c, 0, "QD-I56");
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    Page(g, 122);
    CAcScrQ3Drawer drawer(&g);
    drawer.Draw(s);
    const QStringList& lines = g.GetCommandLines();
    EXPECT_TRUE(lines.contains(L(102, 200, 102, 179)));
    // The outdoor pipe's three columns, unknown to the list: P0 at (Xo - 23, yT - 13).
    EXPECT_TRUE(lines.contains(T(107, 187, "P0")));
}

TEST_F(Q3Drawer, SystemBeyondTheOldTablesDrawsEveryLine)
{
    // 16 ports with a chain of six units each: 96 units, 80 joints, 176
    // polylines and 80 port groups, where the old tables held 80 and 32.
    CSystem* s = AddSystem("Q3", "QD-O");
    CDevice* c = Hang(s->GetRoot(), 0, kSingle, "QD-S16");
    for (int port = 0; port < 16; ++port)
        Units(c, port, 6, "QD-I56");
    CAcScrGeneratorImpl g(512, 1, 96, 0);
    Page(g);
    CAcScrQ3Drawer drawer(&g);
    ASSERT_NO_THROW(drawer.Draw(s));
    EXPECT_GE(drawer.polylines.size(), 177u);
    EXPECT_GE(drawer.groups.size(), 81u);
    const QStringList& lines = g.GetCommandLines();
    EXPECT_EQ(Count(lines, QStringLiteral("_INSERT \"/opt/tess/dwg/E-RJ")), 80);
    // Every unit's line reaches the unit row.
    for (int i = 0; i < 96; ++i)
        EXPECT_TRUE(lines.contains(L(107 + 28.0 * i, 82, 107 + 28.0 * i, drawer.polylines[size_t(i) + 1][1].y))) << i;
    Check(g, "q3_large");
}

// --- main and sub controllers ---

TEST_F(Q3Drawer, MainControllerWithASubControllerAndItsReserve)
{
    // An 8-port main controller with one unit (reserve 3 - 1 = 2) and a
    // 4-port sub controller on its last port with two units.
    CSystem* s = AddSystem("Q3", "QD-O");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "QD-M8");
    Sizes(Unit(main, 0, "QD-I56"), 9.52, 15.88);
    const int last = int(main->GetChildren()->size()) - 1;
    CDevice* sub = Hang(main, last, kSub, "QD-B4");
    Sizes(Unit(sub, 0, "QD-I56"), 6.35, 12.7);
    Sizes(Unit(sub, 1, "QD-I56"), 6.35, 12.7);
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    Page(g);
    CQ3Parser().Parse(s, *g.portTables.emplace(0, std::make_unique<CDVControllerArray>()).first->second);
    CAcScrBIGQ3Drawer drawer(&g);
    drawer.Draw(s);
    EXPECT_EQ(drawer.hasSubController, 1);
    EXPECT_EQ(drawer.hasSecondSubController, 0);
    EXPECT_EQ(drawer.mainUnitLimit, 1);
    const QStringList& lines = g.GetCommandLines();
    // The sub controller starts at column 3: its block at Xu + 30 + 84.
    EXPECT_TRUE(lines.contains(I("BQD_0", 214, 149)));
    EXPECT_TRUE(lines.contains(T(223.5, 165, "QD-B4")));
    // Its units at columns 3 and 4, their ports from 214.
    EXPECT_TRUE(lines.contains(L(191, 82, 191, lines.isEmpty() ? 0 : drawer.polylines[2][1].y)));
    // Marks over the controllers and the pipe from Xu + 108 - 40 to the sub.
    EXPECT_TRUE(lines.contains(I("FP-DV-OYA", 127, 160)));
    EXPECT_TRUE(lines.contains(I("FP-PGB-2Oya", 211, 160)));
    EXPECT_TRUE(lines.contains(L(168, 157, 211, 157)));
    EXPECT_DOUBLE_EQ(drawer.sub1ConnectionX, 174);
    // The sub controller's power block above its first unit.
    EXPECT_TRUE(lines.contains(I("E-IPW3", 187, 99)));
    // No merged-port symbol with the current refrigerant.
    EXPECT_EQ(Count(lines, QStringLiteral("_INSERT \"/opt/tess/dwg/Q3GORYU")), 0);
    Check(g, "bigq3_main_and_sub");
}

TEST_F(Q3Drawer, TwoSubControllersOnAJointOfTheMainsLastPort)
{
    // Main 8 ports with one unit: W1 = 3 - 1 = 2, c1 = 1 + 2 = 3. The first
    // 4-port sub with one unit: W2 = 2 - 1 = 1; c2 = 2 + 2 + 1 = 5.
    CSystem* s = AddSystem("Q3", "QD-O");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "QD-M8");
    Sizes(Unit(main, 0, "QD-I56"), 9.52, 15.88);
    CDevice* fork = Hang(main, int(main->GetChildren()->size()) - 1, kJoint, "QD-J");
    for (int k = 0; k < 2; ++k)
        Sizes(Unit(Hang(fork, k, kSub, "QD-B4"), 0, "QD-I56"), 6.35, 12.7);
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    Page(g);
    CQ3Parser().Parse(s, *g.portTables.emplace(0, std::make_unique<CDVControllerArray>()).first->second);
    CAcScrBIGQ3Drawer drawer(&g);
    drawer.Draw(s);
    EXPECT_EQ(drawer.hasSecondSubController, 1);
    const QStringList& lines = g.GetCommandLines();
    // The second sub controller at Xu + 30 + 28 * 5, its model text 2.5 per
    // port beyond, its unit's column at Xu + 7 + 140.
    EXPECT_TRUE(lines.contains(I("BQD_0", 270, 149)));
    EXPECT_TRUE(lines.contains(T(279.5, 165, "QD-B4")));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(QStringLiteral("_LINE 247.000000,82.000000 ")); }));
    // Marks: main and first sub, the first sub's second mark, the second sub.
    for (const QString& mark : {I("FP-DV-OYA", 127, 160), I("FP-PGB-2Oya", 211, 160), I("FP-PGB-2Ani", 211, 160),
                                I("FP-DV-OYA", 267, 160)})
        EXPECT_TRUE(lines.contains(mark)) << mark.toStdString();
    // The fork at xA = Xu + 84 - 4: to the first sub along 157, to the
    // second over 173 and down at Xu + 12 + 140.
    for (const QString& line : {L(168, 157, 180, 157), L(186, 157, 211, 157), L(183, 158.5, 183, 173),
                                L(183, 173, 252, 173), L(252, 173, 252, 157), L(252, 157, 267, 157)})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
    EXPECT_TRUE(lines.contains(I("FP-BRGP", 180, 155.5)));
    // Both subs' power blocks (column 36) above their first unit's column.
    EXPECT_TRUE(lines.contains(I("E-IPW3", 187, 99)));
    EXPECT_TRUE(lines.contains(I("E-IPW3", 243, 99)));
    Check(g, "bigq3_two_subs");
}

TEST_F(Q3Drawer, TwinOutdoorCodesStartFurtherLeft)
{
    LoadLibraryTables();
    CSystem* s = AddSystem("Q3", "QD-O137");
    CDevice* main = Hang(s->GetRoot(), 0, kMain, "QD-M8");
    Unit(main, 0, "QD-I56");
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    Page(g, 137);
    CAcScrBIGQ3Drawer drawer(&g);
    drawer.Draw(s);
    const QStringList& lines = g.GetCommandLines();
    // Code 137 is not a high code: the line starts at 193 from Xo - 32.
    EXPECT_TRUE(lines.contains(L(98, 193, 98, 184)));
    EXPECT_TRUE(lines.contains(L(130, 172, 130, 171)));
    EXPECT_TRUE(lines.contains(L(103.5, 172.5, 103.5, 172.5)));
    // Three outdoor pipe symbols for 137 (no gas symbol of the first module).
    qsizetype module = 0;
    for (const QString& l : lines)
        for (const double y : {179.0, 187.0, 182.2})
            module += l.contains(QString::asprintf(",%f 2.500000 P", y));
    EXPECT_EQ(module, 3);
    Check(g, "bigq3_twin_137");
}

TEST_F(Q3Drawer, AUnitOnTheSecondPortOfATwoPortUnitEndsTheLayout)
{
    // Unit 1 joins ports 1 and 2 through its joint pipe. A unit on port 2
    // (not beyond the pair's second port) ends the layout before anything of
    // the units is drawn; the main pipe and its line are still finished, with
    // the port count the layout never stored (0): xm = -2.5 + 100 + 30.
    // A unit on port 3 is drawn as usual.
    for (int secondPort : {2, 3}) {
        SCOPED_TRACE(secondPort);
        CSystem* s = AddSystem("Q3", "QD-O");
        Sizes(s->GetRoot(), 9.52, 15.88);
        CDevice* c = Hang(s->GetRoot(), 0, kSingle, "QD-S8");
        CIndoorDevice* joined = Unit(c, 0, "QD-I56");
        Sizes(joined, 9.52, 15.88);
        Sizes(Unit(c, secondPort - 1, "QD-I56"), 9.52, 15.88);
        CPipeJointDevice joint;
        joined->SetTwoPortJoint(&joint);
        CAcScrGeneratorImpl g(512, 1, 2, 0);
        Page(g);
        CAcScrQ3Drawer drawer(&g);
        drawer.Draw(s);
        joined->SetTwoPortJoint(nullptr);
        const QStringList& lines = g.GetCommandLines();
        if (secondPort == 2) {
            const QStringList expected = {
                Continuous(), Color(5),
                Layer("2_Control"), Continuous(), Color(5), I("E-L125S", 98, 184.5), L(124, 200, 124, 184),
                L(124, 184, 98, 184), L(98, 184, 98, 65), Layer("0"), Layer("1_Cooling"), Hidden(), Color(1),
                L(130, 200, 130, 179), L(130, 179, 127.5, 179), L(127.5, 179, 127.5, 163), Continuous(), Color(5),
                T(128, 173, "P1"), Layer("0")};
            EXPECT_EQ(Joined(lines), Joined(expected));
        } else {
            EXPECT_TRUE(lines.contains(I("BQD_0", 130, 149)));
            EXPECT_TRUE(lines.contains(I("E-RJ1", 130, 149)));
            EXPECT_TRUE(lines.contains(L(130, 179, 147.5, 179)));
        }
    }
}
