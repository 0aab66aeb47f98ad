// The heat-pump-family systems on the page: the tree of joints, headers and
// branch boxes above the unit row, the outdoor drop, the transmission line
// and its anchors; the modules of a unit with a distributor.
#include "autocad/AcScrGeneratorImpl.h"
#include "autocad/AcScrKDrawer.h"
#include "calclib/interface/Corvalis.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"
#include "DrawerTestBase.h"

using namespace netfix;

namespace {

constexpr int kHeader = 8;
constexpr int kDistribution = 44;

class KDrawer : public drawerfix::DrawerTest {
protected:
    void SetUp() override
    {
        DrawerTest::SetUp();
        CatalogueText t;
        t.Outdoor("K", "KD-O", {{8, "61"}, {74, "1"}});
        t.Outdoor("ZV", "KD-OZ", {{8, "61"}, {74, "1"}, {130, "1"}});
        t.Outdoor("K", "KD-O127", {{8, "127"}, {41, "1"}, {50, "9.52"}, {51, "22.2"}, {52, "15.88"}, {74, "1"}});
        t.Outdoor("K", "KD-O53", {{8, "53"}, {41, "1"}, {50, "9.52"}, {51, "22.2"}, {53, "12.7"}, {74, "2"}});
        t.Outdoor("K", "KD-O63", {{8, "63"}, {41, "1"}, {50, "9.52"}, {51, "22.2"}, {74, "3"}});
        t.Indoor("K", "KD-I", 50, {{24, "1"}, {67, "6.35"}, {68, "12.7"}});
        t.Indoor("ZV", "KD-IZ", 50, {{24, "1"}, {54, "6.35"}, {55, "12.7"}, {67, "9.52"}, {68, "15.88"}});
        t.Indoor("K", "KD-IW", 50, {{24, "1"}, {67, "6.35"}, {68, "12.7"}}, "ITEM_IDU19");
        t.Branch("K", "KD-J", "ITEM_JOINT", 2);
        t.Branch("K", "KD-H", "ITEM_HEADER4", 4);
        t.BranchBox("N", "KAX-MK30", 3);
        t.BranchBox("N", "KD-B5", 5);
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    }

    // A page of one system at O = 100, J = 130 with the symbols the list would number.
    static void Page(CAcScrGeneratorImpl& g, int code = 61)
    {
        g.feetUnits = 0;
        g.systemOriginX = {100};
        g.connectionX = {130};
        g.outdoorCode = code;
        g.pipingList.AddPipeSize(QStringLiteral("9.52 / 15.88"));
        g.pipingList.AddPipeSize(QStringLiteral("9.52 / 12.7"));
        g.pipingList.AddPipeSize(QStringLiteral("6.35 / 12.7"));
        g.pipingList.AddJoint(QStringLiteral("Reducer"));
        g.pipingList.AddJoint(QStringLiteral("KD-J"));
        g.pipingList.AddHeader(QStringLiteral("KD-H"));
    }
    // The outdoor drop of a system without branch box, then the cable label
    // and trunk (the label fits between J - 6 and O - 2: it starts at O - 2).
    static QStringList DropAndLine(double top = 200)
    {
        return {Layer("1_Cooling"), Hidden(), Color(1), L(130, top, 130, 169), L(130, 169, 107, 169), Continuous(),
                Color(5), Layer("0"), Layer("2_Control"), Continuous(), Color(5), I("E-L125S", 98, 184.5),
                L(124, top, 124, 184), Layer("0")};
    }
};

} // namespace

TEST_F(KDrawer, SingleUnitWithTheOutdoorDiametersFallsFromTheMainPipe)
{
    CSystem* s = AddSystem("K", "KD-O");
    CIndoorDevice* u = Unit(s->GetRoot(), 0, "KD-I");
    Sizes(s->GetRoot(), 6.35, 12.7);
    Sizes(u, 6.35, 12.7);
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    Page(g);
    CAcScrKDrawer drawer(&g);
    drawer.Draw(s);
    EXPECT_EQ(drawer.reducerRequired, 0);
    // The unit hangs on the outdoor unit: its pipe is the main pipe.
    QStringList expected = {Layer("1_Cooling"), Hidden(),         Color(1), L(107, 169, 107, 169),
                            L(107, 169, 107, 82), Color(5), T(108, 102, "P3")};
    expected << DropAndLine();
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    EXPECT_EQ(g.anchors.trunkX, 124);
    EXPECT_EQ(g.anchors.trunkBottomY, 184);
    EXPECT_EQ(g.anchors.riserX, 98);
    EXPECT_EQ(g.anchors.lineEndY, 65);
    EXPECT_EQ(g.anchors.tapX, 0); // no branch box
    Check(g, "k_single_unit");
}

TEST_F(KDrawer, SingleUnitWithOtherDiametersGetsTheReducer)
{
    CSystem* s = AddSystem("K", "KD-O");
    CIndoorDevice* u = Unit(s->GetRoot(), 0, "KD-I");
    Sizes(s->GetRoot(), 9.52, 15.88);
    Sizes(u, 6.35, 12.7);
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    Page(g);
    CAcScrKDrawer drawer(&g);
    drawer.Draw(s);
    EXPECT_EQ(drawer.reducerRequired, 1);
    // Above the reducer the main pipe's size, below it the unit's own.
    QStringList expected = {Layer("1_Cooling"),   Hidden(),           Color(1),
                            I("E-JNT3", 107, 153.5), L(107, 169, 107, 163.5), Color(5),
                            T(110.5, 156.5, "J1"), T(108, 169.5, "P1"), Color(1),
                            L(107, 153.5, 107, 153.5), L(107, 153.5, 107, 82), Color(5),
                            T(108, 102, "P3")};
    expected << DropAndLine();
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    Check(g, "k_single_reducer");
}

TEST_F(KDrawer, FirstChildJointFeedsFromAboveAndTheNextFromTheLeft)
{
    CSystem* s = AddSystem("K", "KD-O");
    Sizes(s->GetRoot(), 9.52, 15.88);
    CDevice* j1 = Hang(s->GetRoot(), 0, kJoint, "KD-J");
    CIndoorDevice* u1 = Unit(j1, 0, "KD-I");
    CDevice* j2 = Hang(j1, 1, kJoint, "KD-J");
    CIndoorDevice* u2 = Unit(j2, 0, "KD-I");
    CIndoorDevice* u3 = Unit(j2, 1, "KD-I");
    Sizes(j1, 9.52, 15.88);
    Sizes(j2, 9.52, 12.7);
    for (CDevice* u : {u1, u2, u3})
        Sizes(u, 6.35, 12.7);
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    Page(g);
    g.lastJointKind = 0;
    CAcScrKDrawer drawer(&g);
    drawer.Draw(s);
    // j1 at column 0 on level 1; j2 stays on level 1 (a later branch) at
    // column 1, fed from 2 right of j1 and 10 left of its own x.
    QStringList expected = {Layer("1_Cooling"),
                            I("E-JNT1", 107, 153.5),
                            Color(5),
                            T(111, 157.5, "J2"),
                            T(109, 163.5, "P1"),
                            Hidden(),
                            Color(1),
                            L(107, 169, 107, 165.5),
                            Hidden(),
                            Color(1),
                            L(107, 153.5, 107, 153.5),
                            L(107, 153.5, 107, 82),
                            Color(5),
                            T(108, 102, "P3"),
                            I("E-JNT2", 135, 153.5),
                            Color(5),
                            T(130, 155.5, "J2"),
                            T(121.5, 155, "P2"),
                            Hidden(),
                            Color(1),
                            L(109, 153.5, 125, 153.5),
                            Hidden(),
                            Color(1),
                            L(135, 151.5, 135, 151.5),
                            L(135, 151.5, 135, 82),
                            Color(5),
                            T(136, 102, "P3"),
                            Hidden(),
                            Color(1),
                            L(135, 153.5, 163, 153.5),
                            L(163, 153.5, 163, 82),
                            Color(5),
                            T(164, 102, "P3")};
    expected << DropAndLine();
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    EXPECT_EQ(g.lastJointKind, 1);
    EXPECT_EQ(g.anchors.lastUnitColumn, 2);
    Check(g, "k_joints");
}

TEST_F(KDrawer, HeaderOutletsOfOddAndEvenCounts)
{
    // n units on a header at level 1: centre, rectangle half-width n + 1,
    // the outlets 2 apart, an even count leaving 2 at the centre.
    struct Case {
        int n;
        double centre;
        std::vector<double> outlets, depths;
    } cases[] = {
        {1, 117, {117}, {2}},
        {3, 135, {133, 135, 137}, {2, 4, 2}}, // n odd: c - 2(h - k)
        {4, 149, {146, 148, 150, 152}, {2, 4, 4, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        CSystem* s = AddSystem("K", "KD-O");
        CDevice* h = Hang(s->GetRoot(), 0, kHeader, "KD-H");
        for (int i = 0; i < c.n; ++i)
            Unit(h, i, "KD-I");
        CAcScrGeneratorImpl g(512, 1, c.n, 0);
        Page(g);
        CAcScrKDrawer drawer(&g);
        drawer.Draw(s);
        const QStringList& lines = g.GetCommandLines();
        EXPECT_TRUE(lines.contains(QString::asprintf("_RECTANG %f,%f %f,%f", c.centre - c.n - 1, 151.5,
                                                     c.centre + c.n + 1, 155.5)));
        EXPECT_TRUE(lines.contains(T(c.centre, 156.5, "H1")));
        for (size_t k = 0; k < c.outlets.size(); ++k)
            EXPECT_TRUE(lines.contains(L(c.outlets[k], 151.5, c.outlets[k], 151.5 - c.depths[k])))
                << c.outlets[k];
        // The k-th unit falls at its own column from its outlet.
        EXPECT_TRUE(lines.contains(L(c.outlets.back(), 151.5 - c.depths.back(), 107 + 28.0 * (c.n - 1),
                                     151.5 - c.depths.back())));
        Check(g, qPrintable(QStringLiteral("k_header_%1").arg(c.n)));
    }
}

TEST_F(KDrawer, DoubleWidthUnitTakesTwoColumns)
{
    CSystem* s = AddSystem("K", "KD-O");
    CDevice* j = Hang(s->GetRoot(), 0, kJoint, "KD-J");
    Unit(j, 0, "KD-IW");
    Unit(j, 1, "KD-I");
    CAcScrGeneratorImpl g(512, 1, 2, 0);
    Page(g);
    CAcScrKDrawer drawer(&g);
    drawer.Draw(s);
    EXPECT_TRUE(g.GetCommandLines().contains(L(163, 153.5, 163, 82))); // 56 right of the first
    EXPECT_EQ(drawer.unitColumn, 3);
    EXPECT_EQ(g.anchors.lastUnitColumn, 2);
}

TEST_F(KDrawer, TwoBranchBoxesAreWiredInChain)
{
    // A joint splits to a 3-port box (two units) and a 5-port box (one unit).
    CSystem* s = AddSystem("N", "KD-O");
    CDevice* j = Hang(s->GetRoot(), 0, kJoint, "KD-J");
    CDevice* b1 = Hang(j, 0, kBranchBox, "KAX-MK30");
    Unit(b1, 0, "KD-I");
    Unit(b1, 1, "KD-I");
    CDevice* b2 = Hang(j, 1, kBranchBox, "KD-B5");
    Unit(b2, 0, "KD-I");
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    Page(g);
    CAcScrKDrawer drawer(&g);
    drawer.Draw(s);
    const QStringList& lines = g.GetCommandLines();
    // First box at level 2 (y 136): n = 2 gives the centre x0 + 14 = 121;
    // three ports: hp 2, d from 0; Z0 = 121 - 4 + 2 = 119. After port 0,
    // d = 2.85: the wiring starts at (Z0 + d - 10, y - 1).
    EXPECT_TRUE(lines.contains(I("FP-BB3_1", 115, 124)));
    EXPECT_TRUE(lines.contains(I("FP-BB3_0", 115, 124)));
    // Second box: later branch on level 1 (153.5), index 1 lowers it by
    // 17.5 to 136; one unit: centre x0 + 10 = 173; 5 ports: inlet 5 right.
    EXPECT_TRUE(lines.contains(I("FP-BB5_1", 167, 124)));
    // Its wiring picks up the first box's last point (111.85, 135).
    const double a = 119 + 2.85 - 10, b = 135;
    EXPECT_TRUE(lines.contains(L(a, b, a - 4, b + 4)));
    // First wiring point, +2, is the feed the indoor visit continues.
    EXPECT_DOUBLE_EQ(g.anchors.boxFeedX, a);
    EXPECT_DOUBLE_EQ(g.anchors.boxFeedY, b + 2);
    EXPECT_DOUBLE_EQ(g.anchors.tapX, 98);
    EXPECT_DOUBLE_EQ(g.anchors.tapEndX, a);
    // The outdoor unit's second wire runs from J - 8 to the first box.
    EXPECT_TRUE(lines.contains(L(122, 200, 122, 189)));
    EXPECT_TRUE(lines.contains(L(95, b, a, b)));
    // Units inside a box do not move the last unit column.
    EXPECT_EQ(g.anchors.lastUnitColumn, 0);
    Check(g, "k_branch_boxes");
}

// A branch box on the outdoor unit: the main pipe drops at J = 130 to 158
// and runs to the box's inlet at O + 7 + s = 107 + s, s by the box's ports
// and its units: 5 ports 14, 18, 32, 46, 60 for 1 to 5 units; 3 ports 9,
// 13, 27 for 1 to 3.
TEST_F(KDrawer, MainPipeRunsToTheInletOfABranchBoxByItsUnits)
{
    const struct {
        const char* box;
        int units;
        double s;
    } cases[] = {{"KD-B5", 1, 14},    {"KD-B5", 2, 18},    {"KD-B5", 3, 32},    {"KD-B5", 4, 46},
                 {"KD-B5", 5, 60},    {"KAX-MK30", 1, 9},  {"KAX-MK30", 2, 13}, {"KAX-MK30", 3, 27}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + std::to_string(c.units));
        CSystem* s = AddSystem("N", "KD-O");
        CDevice* box = Hang(s->GetRoot(), 0, kBranchBox, c.box);
        for (int i = 0; i < c.units; ++i)
            Unit(box, i, "KD-I");
        CAcScrGeneratorImpl g(512, 1, 3, 0);
        Page(g);
        CAcScrKDrawer drawer(&g);
        drawer.Draw(s);
        const QStringList& lines = g.GetCommandLines();
        const double inlet = 107 + c.s;
        const qsizetype drop = lines.indexOf(L(130, 200, 130, 158));
        ASSERT_GE(drop, 0);
        const QStringList expected = {L(130, 200, 130, 158), L(130, 158, inlet, 158), L(inlet, 158, inlet, 155)};
        EXPECT_EQ(Joined(lines.mid(drop, 3)), Joined(expected));
    }
}

TEST_F(KDrawer, ZvFamilyHidesJointAndHeaderSymbols)
{
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        CSystem* s = AddSystem("ZV", "KD-OZ");
        CDevice* j = Hang(s->GetRoot(), 0, kJoint, "KD-J");
        Unit(j, 0, "KD-IZ");
        Unit(j, 1, "KD-IZ");
        CAcScrGeneratorImpl g(512, 1, 2, 0);
        Page(g);
        g.replacePipeListChoice = choice;
        g.replaceSymbolChoice = 1;
        CAcScrKDrawer drawer(&g);
        drawer.Draw(s);
        const QString all = g.GetCommandLines().join('\n');
        EXPECT_FALSE(all.contains(QLatin1String(" J2")));
        EXPECT_EQ(all.contains(QLatin1String(" P")), choice == 0);
    }
}

TEST_F(KDrawer, ReplacementMarksGoToTheirLayer)
{
    CSystem* s = AddSystem("ZV", "KD-OZ");
    CIndoorDevice* u = Unit(s->GetRoot(), 0, "KD-IZ");
    Sizes(s->GetRoot(), 6.35, 12.7);
    s->GetRoot()->Attribute()->m_nLiquidMark = 2; // "#1"
    s->GetRoot()->Attribute()->m_nGasMark = 0x20; // "#6"
    (void)u;
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    Page(g);
    g.replaceSymbolChoice = 0;
    CAcScrKDrawer drawer(&g);
    drawer.Draw(s);
    // A unit on the outdoor unit shows the outdoor unit's marks, 7 right of its symbol.
    const QStringList& lines = g.GetCommandLines();
    const qsizetype at = lines.indexOf(T(115, 102, "#1/#6"));
    ASSERT_GT(at, 1);
    EXPECT_EQ(lines[at - 2], Layer("5_different_diameter"));
    EXPECT_EQ(lines[at - 1], Color(7));
    EXPECT_EQ(lines[at + 1], Layer("1_Cooling"));
}

TEST_F(KDrawer, MultiDistributionUnitIsOneBlock)
{
    CSystem* s = AddSystem("N", "KD-O");
    CDevice* d = Hang(s->GetRoot(), 0, kDistribution, "");
    for (int i = 0; i < 3; ++i)
        Sizes(Unit(d, i, "KD-I"), 6.35, 12.7);
    ASSERT_EQ(s->HasSingleDistributionPipe(), 1);
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    Page(g);
    g.pipingList.AddJoint(QStringLiteral("BQJ-S65"));
    CAcScrKDrawer drawer(&g);
    drawer.Draw(s);
    const QStringList head = g.GetCommandLines().mid(0, 9);
    const QStringList expected = {Layer("1_Cooling"), Hidden(),           Color(5),
                                  I("E-NB3", 130, 200), T(108, 104, "P3"), T(136, 104, "P3"),
                                  T(164, 104, "P3"),   T(144, 213, "J3"), Layer("0")};
    EXPECT_EQ(Joined(head), Joined(expected));
    Check(g, "k_multi_distribution");
}

TEST_F(KDrawer, SupplyBreaksPlaceTheirBlocks)
{
    // 41 units need a second supply after the 40th.
    CSystem* s = AddSystem("K", "KD-O");
    Units(s->GetRoot(), 0, 41, "KD-I");
    CAcScrGeneratorImpl g(512, 1, 41, 0);
    Page(g);
    CAcScrKDrawer drawer(&g);
    drawer.Draw(s);
    // The parser decides where a supply ends; one entry: row 182, x = 28 per
    // unit before it + O - 16, no continuation block.
    ASSERT_EQ(g.powerSupplyBreaks.size(), 1u);
    const double x = 28.0 * g.powerSupplyBreaks[0] + 100 - 16;
    const QStringList head = g.GetCommandLines().mid(0, 7);
    const QStringList expected = {Layer("2_Control"), I("e-sykdn_2", x, 182), Layer("3_Electricity"),
                                  I("e-sykdn_3", x, 182), Layer("4_Earth"), I("e-sykdn_4", x, 182),
                                  Layer("0")};
    EXPECT_EQ(Joined(head), Joined(expected));
}

TEST_F(KDrawer, MissingPlaceOrBranchThrows)
{
    CSystem* s = AddSystem("K", "KD-O");
    CAcScrGeneratorImpl g(512, 1, 0, 0);
    CAcScrKDrawer drawer(&g);
    EXPECT_THROW(drawer.Draw(s), std::exception); // no place on the page
}

// --- outdoor units of modules joined by a distributor ---

TEST_F(KDrawer, DistributorCodesLabelTheModulePipes)
{
    struct Case {
        const char* model;
        int code;
        QStringList drop;
        QStringList line; // the cable label and the line
    };
    // Code 127 drops 28 left from 200; 53 labels the distributor but runs
    // its line at the two-module offset J - 32.
    const Case cases[] = {
        {"KD-O127", 127,
         {Layer("1_Cooling"), Hidden(), Color(1), L(102, 200, 102, 169), L(102, 169, 107, 169), Continuous(),
          Color(5), T(112 - 2.0 * 2, 187, "P0"), Layer("0")},
         {Layer("2_Control"), Continuous(), Color(5), I("E-L125S", 98, 175.5), L(124, 200, 124, 175),
          L(124, 175, 98, 175), L(98, 175, 98, 65), Layer("0")}},
        {"KD-O53", 53,
         {Layer("1_Cooling"), Hidden(), Color(1), L(130, 175, 130, 169), L(130, 169, 107, 169), Continuous(),
          Color(5), T(132, 177, "J0"), T(100 - 2.0 * 2, 187, "P0"), T(109 - 2.0 * 2, 179, "P0"),
          T(131, 182.2, "P0"), Layer("0")},
         // The line starts at O - 2 itself: the label moves 1 right of it.
         {Layer("2_Control"), Continuous(), Color(5), I("E-L125S", 99, 175.5), L(98, 193, 98, 175),
          L(98, 175, 98, 175), L(98, 175, 98, 65), Layer("0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        CSystem* s = AddSystem("K", c.model);
        Unit(s->GetRoot(), 0, "KD-I");
        CAcScrGeneratorImpl g(512, 1, 1, 0);
        g.feetUnits = 0;
        g.systemOriginX = {100};
        g.connectionX = {130};
        g.outdoorCode = c.code;
        CAcScrNKDrawer drawer(&g);
        drawer.Draw(s);
        const QStringList& lines = g.GetCommandLines();
        const qsizetype at = lines.indexOf(Layer("1_Cooling"), 3);
        ASSERT_GE(at, 0);
        EXPECT_EQ(Joined(lines.mid(at - 0, c.drop.size())), Joined(c.drop));
        EXPECT_EQ(Joined(lines.mid(lines.size() - c.line.size())), Joined(c.line));
        EXPECT_EQ(g.anchors.trunkX, 0); // the line runs to the units itself
        Check(g, qPrintable(QStringLiteral("nk_%1").arg(c.code)));
    }
}

TEST_F(KDrawer, ThreeModulesShowTheKitTwice)
{
    LoadLibraryTables();
    CSystem* s = AddSystem("K", "KD-O63");
    Unit(s->GetRoot(), 0, "KD-I");
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    g.feetUnits = 0;
    g.systemOriginX = {100};
    g.connectionX = {130};
    g.outdoorCode = 63;
    g.replacePipeListChoice = 1;
    CAcScrNKDrawer drawer(&g);
    drawer.Draw(s);
    const QStringList& lines = g.GetCommandLines();
    // Whatever the library's kit, the same symbol stands at J + 2 and J - 20.
    qsizetype first = -1, second = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QString::asprintf("_TEXT _J _F %f,%f", 132.0, 177.0)))
            first = i;
        if (lines[i].startsWith(QString::asprintf("_TEXT _J _F %f,%f", 110.0, 177.0)))
            second = i;
    }
    ASSERT_GE(first, 0);
    ASSERT_EQ(second, first + 1);
    EXPECT_EQ(lines[first].section(' ', -1), lines[second].section(' ', -1));
    // Not a ZV system: the module pipes keep their symbols under choice 1.
    EXPECT_TRUE(lines[second + 1].startsWith(QString::asprintf("_TEXT _J _F %f,%f", 74.0, 187.0)));
}
