// The drawers of the packaged series, the residential multi-splits, the
// branch units and the water connection box.
#include "autocad/AcScrGeneratorImpl.h"
#include "autocad/AcScrPackagedDrawers.h"
#include "autocad/AcScrTenzaroDrawer.h"
#include "autocad/AcScrWDVDrawer.h"
#include "document/ProjectDoc.h"
#include "model/OutdoorAttribute.h"
#include "systems/DesignCondition.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"
#include "DrawerTestBase.h"

using namespace netfix;

namespace {

// Draws small made-up systems with the drawer of their series and compares the script commands
// with the expected lines. The fixture parses a catalogue of test models, a test hangs devices
// under an outdoor unit, Page gives a generator its positions and its lists of pipes and joints,
// and Draw appends the commands that the test reads back. Page must come before Draw, because
// coordinates and label numbers come from the generator. In the comments O is systemOriginX and J
// is connectionX, 100 and 130 unless a test passes others, and neighbouring unit columns normally
// stand 28 apart.
constexpr int kDistribution2 = 49;
constexpr int kDistribution4 = 51;
constexpr int kWaterBox = 89;

class SeriesDrawers : public drawerfix::DrawerTest {
protected:
    // The base set-up has to come first, since the parse at the end goes into the catalogue of
    // m_app. The records are gathered as text and parsed once; the number in each pair of braces
    // is a column of the record and the string beside it is that column's value.
    void SetUp() override
    {
        DrawerTest::SetUp();
        CatalogueText t;
        t.Outdoor("TU", "SD-TO", {{8, "25"}, {74, "1"}});
        t.Outdoor("GUHU", "SD-GO", {{8, "11"}, {74, "1"}, {78, "RAC"}});
        t.Outdoor("GUHU", "SD-ZO", {{8, "11"}, {74, "1"}, {107, "1"}});
        t.Outdoor("Q3", "SD-QO", {{8, "78"}, {74, "1"}});
        t.Indoor("TU", "SD-TI", 50, {{24, "1"}});
        t.Indoor("GUHU", "SD-GI", 50, {{24, "1"}});
        t.Indoor("Q3", "SD-QI", 50, {{24, "1"}});
        t.Branch("TU", "SD-DP2", "ITEM_DISPIPE2", 2);
        t.Branch("TU", "SD-DP4", "ITEM_DISPIPE4", 4);
        // KAX-MK30 here and BQW in the next record are the stems of the block names the tests
        // expect, such as KAX-MK30_0 and BQW_2, so a change here changes the expected lists as
        // well.
        t.Any(34, "GUHU", "branchbox", "Branch Box", "SD-B3", "ITEM_BRANCHBOX", "0",
              {{8, "3"}, {9, "KAX-MK30"}, {31, "1"}});
        t.Any(39, "Q3", "dvparent", "Water system Connection Box", "SD-W10", "ITEM_WDV", "0",
              {{8, "10"}, {11, "1"}, {12, "BQW"}, {14, "BQW"}, {37, "1"}});
        // An LH set of two modules and one unit, with two pipe pairs.
        t.Outdoor("LH", "QDHN-SD", {{8, "320"}, {74, "2"}, {82, "FP-OU2"}});
        t.Outdoor("LH", "SD-LM", {{8, "321"}, {74, "1"}});
        t.Indoor("LH", "QDCC-SD_C", 50, {{24, "1"}});
        // The set record bears the outdoor model's own name, QDHN-SD. SD-LM twice gives the two
        // modules whose names are drawn, and QDCC-SD_C is the unit named below the block.
        t.Any(41, "LH", "setsubipac", "Close control", "QDHN-SD", "ITEM_IDU14", "0",
              {{8, "1"}, {9, "2"}, {10, "SD-LM"}, {11, "SD-LM"}, {15, "1"}, {16, "QDCC-SD_C"}, {21, "2"}, {40, "1"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    }
    // The order of the four additions fixes the labels in the expected lists: 9.52 / 15.88 becomes
    // P1, 6.35 / 12.7 becomes P2, SD-DP2 is J1 and SD-DP4 is J2. Adding one in between would
    // renumber the later ones.
    static void Page(CAcScrGeneratorImpl& g, double o = 100, double j = 130, int code = 78)
    {
        g.feetUnits = 0;
        g.systemOriginX = {o};
        g.connectionX = {j};
        g.outdoorCode = code;
        g.pipingList.AddPipeSize(QStringLiteral("9.52 / 15.88"));
        g.pipingList.AddPipeSize(QStringLiteral("6.35 / 12.7"));
        g.pipingList.AddJoint(QStringLiteral("SD-DP2"));
        g.pipingList.AddJoint(QStringLiteral("SD-DP4"));
    }
};

} // namespace

// The first outlet at J - 1 = 129 runs to the first unit at O + 7 = 107, the second at J + 1 = 131
// to the next column at 107 + 28 = 135. The root's sizes label the main pipe P1, and the units'
// sizes label the two drops P2, 1 to the right of each.
TEST_F(SeriesDrawers, TuTwoUnitsThroughTheDistributionBlock)
{
    CSystem* s = AddSystem("TU", "SD-TO");
    Sizes(s->GetRoot(), 9.52, 15.88);
    CDevice* d = Hang(s->GetRoot(), 0, kDistribution2, "SD-DP2");
    Sizes(Unit(d, 0, "SD-TI"), 6.35, 12.7);
    Sizes(Unit(d, 1, "SD-TI"), 6.35, 12.7);
    CAcScrGeneratorImpl g(512, 1, 2, 0);
    Page(g);
    CAcScrATidraDrawer drawer(&g);
    drawer.Draw(s);
    // O + 3 = 103 is left of J - 18 = 112: the wiring drops at 103.
    const QStringList expected = {
        Color(7), Continuous(),
        Layer("3_Electricity"), L(118, 212, 103, 212), L(103, 212, 103, 89), I("FP-CHON4", 103, 160),
        Layer("2_Control"), L(118, 212, 103, 212), L(103, 212, 103, 89), I("FP-CHON4", 103, 160),
        Layer("1_Cooling"), Color(1), Hidden(),
        I("FP-ASJTW", 130, 161), L(130, 200, 130, 161), Color(5), T(131, 170, "P1"),
        Color(1), Hidden(), L(129, 149, 107, 149), L(107, 149, 107, 82), Color(5), T(108, 120, "P2"),
        Color(1), Hidden(), L(131, 149, 135, 149), L(135, 149, 135, 82), Color(5), T(136, 120, "P2"),
        Color(1), Color(5), T(133.5, 155, "J1")};
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    Check(g, "tu_two_units");
}

TEST_F(SeriesDrawers, TuFourUnitsWithTheFirstInterlocked)
{
    CSystem* s = AddSystem("TU", "SD-TO");
    CDevice* d = Hang(s->GetRoot(), 0, kDistribution4, "SD-DP4");
    for (int i = 0; i < 4; ++i)
        Unit(d, i, "SD-TI");
    CAcScrGeneratorImpl g(512, 1, 4, 0);
    Page(g, 100, 115); // O + 3 > J - 18: the wiring detours along 89
    // The flag marks the first unit as interlocked, which widens its place to two columns: the
    // others stand at 107 + 56 = 163, 191 and 219 instead of 135, 163 and 191.
    g.interlockFlags = {1, 0, 0, 0};
    CAcScrATidraDrawer drawer(&g);
    drawer.Draw(s);
    const QStringList& lines = g.GetCommandLines();
    // With J = 115 the wiring comes down at J - 18 = 97 and needs this run along 89 to get back to
    // O + 3 = 103.
    EXPECT_TRUE(lines.contains(L(97, 89, 103, 89)));
    EXPECT_TRUE(lines.contains(I("FP-CHON4", 97, 160)));
    EXPECT_TRUE(lines.contains(I("FP-ASJFO", 115, 200)));
    EXPECT_TRUE(lines.contains(L(114, 147, 114, 145)));
    // The second unit leaves at 145 and stands 56 right of the first.
    EXPECT_TRUE(lines.contains(L(114, 145, 163, 145)));
    // The runs of units two to four lie at 145, 147 and 149 and start at J - 1, J + 1 and J + 3.
    // The further a unit stands, the higher its run, so none crosses the drop of a nearer unit.
    EXPECT_TRUE(lines.contains(L(116, 147, 191, 147)));
    EXPECT_TRUE(lines.contains(L(118, 149, 219, 149)));
    EXPECT_EQ(lines.back(), T(120.5, 155, "J2"));
    Check(g, "tu_four_interlocked");
}

TEST_F(SeriesDrawers, TuSingleUnitAndAFifthUnit)
{
    for (int n : {1, 5}) {
        SCOPED_TRACE(n);
        CSystem* s = AddSystem("TU", "SD-TO");
        Units(s->GetRoot(), 0, n, "SD-TI");
        CAcScrGeneratorImpl g(512, 1, n, 0);
        Page(g);
        CAcScrATidraDrawer drawer(&g);
        ASSERT_NO_THROW(drawer.Draw(s));
        qsizetype drops = 0;
        // A drop to a unit is a line that ends at y = 82. The blank before the closing quote
        // belongs to the pattern, because a _LINE command ends with one.
        for (const QString& l : g.GetCommandLines())
            drops += l.startsWith(QStringLiteral("_LINE")) && l.endsWith(QStringLiteral(",82.000000 "));
        EXPECT_EQ(drops, std::min(n, 4)); // the block has four outlets
        if (n == 1) {
            EXPECT_TRUE(g.GetCommandLines().contains(L(130, 200, 130, 149)));
        }
    }
}

TEST_F(SeriesDrawers, RacHacBlockPerNumberOfUnits)
{
    for (int n : {1, 6, 7}) {
        SCOPED_TRACE(n);
        CSystem* s = AddSystem("GUHU", "SD-GO");
        Sizes(s->GetRoot(), 6.35, 12.7); // a unit on the outdoor unit takes its pipe
        for (CIndoorDevice* u : Units(s->GetRoot(), 0, n, "SD-GI"))
            Sizes(u, 6.35, 12.7);
        CAcScrGeneratorImpl g(512, 1, n, 0);
        Page(g);
        CAcScrRacHacDrawer drawer(&g);
        drawer.Draw(s);
        // The number of units picks the block, so six units insert RACHAC6_0 to RACHAC6_4, one
        // part per layer, at the same point (100, 70).
        const QString block = n <= 6 ? QStringLiteral("RACHAC%1").arg(n) : QString();
        auto part = [&](const char* p) {
            return QString::asprintf("_INSERT \"/opt/tess/dwg/%s.dwg\" %f,%f 1 1 0", qPrintable(block + QLatin1String(p)),
                                     100.0, 70.0);
        };
        QStringList expected = {Layer("0"), part("_0"), Layer("1_Cooling"), part("_1"), Layer("3_Electricity"),
                                part("_3"), Layer("4_Earth"), part("_4"), Layer("2_Control"), part("_2"),
                                Layer("1_Cooling")};
        // The labels start at O + 1 = 101 and move 28 to the right per unit, so the sixth stands
        // at 101 + 140 = 241.
        for (int i = 0; i < n; ++i)
            expected << T(101 + 28.0 * i, 105, "P2");
        EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
        if (n <= 6)
            Check(g, qPrintable(QStringLiteral("rachac_%1").arg(n)));
    }
}

TEST_F(SeriesDrawers, TenzaroOneBranchUnitWithOneUnit)
{
    CSystem* s = AddSystem("GUHU", "SD-ZO");
    Sizes(s->GetRoot(), 9.52, 15.88);
    CDevice* b = Hang(s->GetRoot(), 0, kBranchBox, "SD-B3");
    Sizes(Unit(b, 0, "SD-GI"), 6.35, 12.7);
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    Page(g);
    CAcScrTenzaroDrawer drawer(&g);
    drawer.Draw(s);
    QStringList expected = {
        Continuous(), Color(5), Layer("1_Cooling"), I("KAX-MK30_1", 130, 149), Layer("0"), I("KAX-MK30_0", 130, 149),
        T(137, 165, "SD-B3"), Layer("1_Cooling"),
        Color(5), T(107.5, 104, "P2"), Hidden(), Color(1), L(130, 149, 130, 136), L(130, 136, 107, 136),
        L(107, 136, 107, 82), Continuous(), Color(5), Layer("0"),
        Layer("2_Control"), Continuous(), Color(7),
        L(122, 200, 122, 186), L(122, 186, 103, 186), L(103, 186, 103, 162), L(103, 162, 127, 162),
        Layer("3_Electricity"),
        L(122, 200, 122, 186), L(122, 186, 103, 186), L(103, 186, 103, 162), L(103, 162, 127, 162),
        Layer("1_Cooling"), Hidden(), Color(5), T(135.5, 175, "P1"), Color(1),
        L(130, 200, 130, 181), L(130, 181, 135, 181), L(135, 181, 135, 163),
        Continuous(), Color(7)};
    // The same wire course is drawn on the control and on the electricity layer. The unit's
    // terminal lies on the wiring column at O + 3 = 103, so the run along 91 goes from 103 to 103;
    // this line of no length is still part of the expected script.
    for (const char* layer : {"2_Control", "3_Electricity"})
        expected << Layer(layer) << L(127, 160, 103, 160) << L(103, 160, 103, 91) << L(103, 91, 103, 91)
                 << L(103, 91, 103, 82);
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    Check(g, "tenzaro_one_branch_unit");
}

TEST_F(SeriesDrawers, TenzaroSecondBranchUnitKeepsThreeColumns)
{
    CSystem* s = AddSystem("GUHU", "SD-ZO");
    CDevice* j = Hang(s->GetRoot(), 0, kJoint, "SD-DP2");
    // This box has one unit and yet takes three columns, so the units of the second box begin at
    // 107 + 84 = 191, and its third port leads to 107 + 112 = 219.
    CDevice* b1 = Hang(j, 0, kBranchBox, "SD-B3");
    Unit(b1, 0, "SD-GI");
    CDevice* b2 = Hang(j, 1, kBranchBox, "SD-B3");
    Unit(b2, 0, "SD-GI");
    Unit(b2, 2, "SD-GI"); // an empty port still counts for the port x
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    Page(g);
    CAcScrTenzaroDrawer drawer(&g);
    drawer.Draw(s);
    const QStringList& lines = g.GetCommandLines();
    // Column 3: the second branch unit at O + 30 + 84, its model 2.5 per port right.
    EXPECT_TRUE(lines.contains(I("KAX-MK30_0", 214, 149)));
    EXPECT_TRUE(lines.contains(T(223.5, 165, "SD-B3")));
    // Its third port (k = 2) at 224 runs to the unit's column 4; one step lower.
    EXPECT_TRUE(lines.contains(L(214, 149, 214, 136)));
    // The ports stand 5 apart, which puts the third at 214 + 2 x 5 = 224. Its run lies at 129, 7
    // below the first port's 136.
    EXPECT_TRUE(lines.contains(L(224, 149, 224, 129)));
    EXPECT_TRUE(lines.contains(L(224, 129, 219, 129)));
    EXPECT_TRUE(lines.contains(I("E-JNT1", 130, 183)));
    // The second unit's wiring starts at X27 = O + 84 + 27.
    EXPECT_TRUE(lines.contains(L(211, 160, 185, 160)));
    // The other unit's terminal (219 - 4 = 215) lies between the two pipes,
    // which close it up to the box: its wire leaves the box half a port left
    // of port 2, at 221.5, turns over the run (129 + 1.5) and drops at 215,
    // meeting neither pipe; it no longer comes round from the left, across
    // the first pipe's drop at 191.
    EXPECT_TRUE(lines.contains(L(221.5, 149, 221.5, 130.5)));
    EXPECT_TRUE(lines.contains(L(221.5, 130.5, 215, 130.5)));
    EXPECT_TRUE(lines.contains(L(215, 130.5, 215, 82)));
    EXPECT_FALSE(lines.contains(L(187, 93, 215, 93)));
    Check(g, "tenzaro_two_branch_units");
}

// The ports stand 5 apart from J = 130. Port 1 at 135 lies right over the second unit's column, so
// its run along 149 has no length; it is still expected, because the lists are compared line for
// line.
TEST_F(SeriesDrawers, WaterBoxWithUnitsOnTwoPorts)
{
    CSystem* s = AddSystem("Q3", "SD-QO");
    Sizes(s->GetRoot(), 9.52, 15.88);
    CDevice* box = Hang(s->GetRoot(), 0, kWaterBox, "SD-W10");
    Sizes(Unit(box, 0, "SD-QI"), 6.35, 12.7);
    Sizes(Unit(box, 1, "SD-QI"), 6.35, 12.7);
    CAcScrGeneratorImpl g(512, 1, 2, 0);
    Page(g);
    CAcScrWDVDrawer drawer(&g);
    drawer.Draw(s);
    QStringList expected = {Layer("1_Cooling"),
                            Hidden(), Color(1), L(130, 149, 107, 149), L(107, 149, 107, 82), Color(5),
                            T(108, 92, "P2"), Hidden(), Color(1), L(130, 149, 130, 154),
                            Hidden(), Color(1), L(135, 149, 135, 149), L(135, 149, 135, 82), Color(5),
                            T(136, 92, "P2"), Hidden(), Color(1), L(135, 149, 135, 154)};
    // The empty ports keep their stubs.
    for (int port = 2; port < 10; ++port)
        expected << Hidden() << Color(1) << L(130 + 5.0 * port, 149, 130 + 5.0 * port, 154);
    // The box consists of four blocks over one another at (130, 154), one per layer. The wiring
    // then comes down at O - 2 = 98 from 184 to 65, and the main pipe shifts 2.5 to the right at
    // 179 before it goes down to 168.
    expected << Layer("2_Control") << I("BQW_2", 130, 154) << Layer("3_Electricity") << I("BQW_3", 130, 154)
             << Layer("4_Earth") << I("BQW_4", 130, 154) << Layer("0") << I("BQW_0", 130, 154) << Color(5)
             << T(154.5, 170, "SD-W10") << Layer("2_Control") << I("E-L125S", 100, 165.5) << Layer("2_Control")
             << Continuous() << Color(5) << I("E-L125S", 98, 184.5) << L(124, 200, 124, 184)
             << L(124, 184, 98, 184) << L(98, 184, 98, 65) << Layer("1_Cooling") << Hidden() << Color(1)
             << L(130, 200, 130, 179) << L(130, 179, 132.5, 179) << L(132.5, 179, 132.5, 168) << Color(5)
             << T(133, 173, "P1") << Layer("0");
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    Check(g, "water_box_two_ports");
}

TEST_F(SeriesDrawers, LhSetWithTwoPipePairsAndAKit)
{
    CSystem* s = AddSystem("LH", "QDHN-SD");
    s->SetName(QStringLiteral("S1"));
    // The second circuit's pair of diameters is written straight to the outdoor attribute; the
    // cast relies on the root of this system being an outdoor unit.
    auto* a = static_cast<COutDoorAttribute*>(s->GetRoot()->Attribute());
    Sizes(s->GetRoot(), 12.7, 25.4);
    a->m_dCircuitLiquidSize = 9.52;
    a->m_dCircuitGasSize = 22.2;
    CIndoorDevice* u = Unit(s->GetRoot(), 0, "QDCC-SD_C");
    Group("G1", {u}, {"A-RC2"});
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    Page(g);
    // Page has already given out P1 and P2, so these become P3 and P4. The root's first pair, 12.7
    // / 25.4, is therefore P4 and its second, 9.52 / 22.2, is P3.
    g.pipingList.AddPipeSize(QStringLiteral("9.52 / 22.2"));
    g.pipingList.AddPipeSize(QStringLiteral("12.7 / 25.4"));
    CAcScrSetsubiVuvDrawer drawer(&g);
    drawer.Draw(s);
    // Texts of height 3 at a width factor of 2/3: 2.0 per character.
    auto t3 = [](double x, double y, const QString& t) {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f 3.000000 ", x, y, x + 2.0 * t.size(), y) + t;
    };
    // The pipe pairs at 0.9 times the height of size 8, 0.8 of it per character.
    auto t225 = [](double x, double y, const QString& t) {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f 2.250000 ", x, y, x + 1.8 * t.size(), y) + t;
    };
    // Model names are cut at the hyphen and written on two lines, 4 apart: SD over -LM, QDCC over
    // -SD_C. The system name has a text style of its own, so the style has to be set back to
    // romans before the next text.
    const QStringList expected = {
        Layer("0"), Color(5), I("FP-OU2", 100, 70),
        "_STYLE yourfont romans.shx 0 0.666667 0 _n _n _n", t3(108, 257, "S1"),
        "_STYLE romans romans.shx 0 0.666667 0 _n _n _n",
        // "QDHN" with two pairs: the modules over J - 11 on the lower level 193.
        t3(119, 210, "SD"), t3(119, 206, "-LM"), t3(143, 210, "SD"), t3(143, 206, "-LM"),
        Layer("0"), t3(115, 65, "QDCC"), t3(116, 61, "-SD_C"),
        // Pair 0 takes the second pair of diameters, pair 1 the first.
        Layer("1_Cooling"), t225(121, 170, "P3"), t225(97, 170, "P4"),
        Layer("2_Control"), Continuous(), Color(5),
        I("FP-NR1", 107, 57), L(107, 70, 107, 57), I("E-L75", 107, 52)};
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    Check(g, "lh_set");
}

TEST_F(SeriesDrawers, SetPiecesAndAModelWithoutSet)
{
    // Both strings stay filled from the first call, so the second call shows that Split empties
    // the head and does not just leave it alone.
    QString head, tail;
    CAcScrSetsubiVuvDrawer::Split(QStringLiteral("PUHY-P250"), &head, &tail);
    EXPECT_EQ(head, QStringLiteral("PUHY"));
    EXPECT_EQ(tail, QStringLiteral("-P250"));
    // A name without "-": an empty head and the whole name, whatever came before.
    CAcScrSetsubiVuvDrawer::Split(QStringLiteral("QDCC"), &head, &tail);
    EXPECT_EQ(head, QString());
    EXPECT_EQ(tail, QStringLiteral("QDCC"));
    const struct {
        int a, b;
        const char* kit;
        int cable;
    } kits[] = {{34, 0, "FP-KA1", 1},  {35, 0, "FP-NR1", 2},   {37, 0, "FP-CA1", 3},   {38, 34, "FP-KAWR", 3},
                {37, 34, "FP-KACA", 1}, {36, 35, "FP-NRCR", 2}, {38, 37, "FP-CAWR", 1}, {38, 38, "FP-WR2", 3},
                {39, 0, "", 1},         {35, 39, "", 1}};
    for (const auto& k : kits) {
        // Starting from 0 in each row shows that KitOf writes the cable number itself, also where
        // it finds no kit. A pair does not simply take the kit of one part: 35 alone gives FP-NR1,
        // but 35 with 39 gives none.
        int cable = 0;
        EXPECT_EQ(CAcScrSetsubiVuvDrawer::KitOf(k.a, k.b, &cable), QString::fromLatin1(k.kit)) << k.a << "+" << k.b;
        EXPECT_EQ(cable, k.cable) << k.a << "+" << k.b;
    }
    // A root model without a set record draws nothing of this drawer.
    CSystem* s = AddSystem("LH", "SD-LM");
    CAcScrGeneratorImpl g(512, 1, 0, 0);
    Page(g);
    CAcScrSetsubiVuvDrawer drawer(&g);
    // SD-LM has an outdoor record and appears as a module in the set of QDHN-SD, but no set record
    // bears its name.
    drawer.Draw(s);
    EXPECT_TRUE(g.GetCommandLines().isEmpty());
}

TEST_F(SeriesDrawers, WaterBoxWithAHeaderAJointAndACap)
{
    CSystem* s = AddSystem("Q3", "SD-QO");
    CDevice* box = Hang(s->GetRoot(), 0, kWaterBox, "SD-W10");
    CDevice* header = Hang(box, 0, 8, ""); // a header of four branches
    // The three units take the columns 107, 135 and 163, so the header is centred on 135 and its
    // rectangle reaches from 131 to 139. The joint's two units follow in the next columns, 191 and
    // 219.
    for (int i = 0; i < 3; ++i)
        Unit(header, i, "SD-QI");
    CDevice* joint = Hang(box, 1, kJoint, "");
    Unit(joint, 0, "SD-QI");
    Unit(joint, 1, "SD-QI");
    Hang(box, 2, 23, ""); // a cap
    CAcScrGeneratorImpl g(512, 1, 5, 0);
    Page(g);
    CAcScrWDVDrawer drawer(&g);
    drawer.Draw(s);
    const QStringList& lines = g.GetCommandLines();
    // The header on level 1 (137): three units centre it on the second
    // unit's column, half-width 4, drops 2, 4, 2 deep below 135.
    EXPECT_TRUE(lines.contains(QString::asprintf("_RECTANG %f,%f %f,%f", 131.0, 135.0, 139.0, 139.0)));
    EXPECT_TRUE(lines.contains(L(130, 149, 107, 149)));
    EXPECT_TRUE(lines.contains(L(107, 149, 107, 137)));
    EXPECT_TRUE(lines.contains(L(107, 137, 131, 137)));
    for (const auto& [x, depth] : {std::pair{133.0, 2.0}, std::pair{135.0, 4.0}, std::pair{137.0, 2.0}})
        EXPECT_TRUE(lines.contains(L(x, 135, x, 135 - depth))) << x;
    EXPECT_TRUE(lines.contains(L(137, 133, 163, 133)));
    // The joint on the box's second port at column 3, its symbol 12.5 above.
    EXPECT_TRUE(lines.contains(I("E-JNT1", 191, 137)));
    // No pipe sizes are set in this test, and the label reads P0 instead of a number from the
    // list.
    EXPECT_TRUE(lines.contains(T(193, 149.5, "P0")));
    EXPECT_TRUE(lines.contains(L(135, 149, 191, 149)));
    // Its second child starts 2 right of the first.
    EXPECT_TRUE(lines.contains(L(193, 137, 219, 137)));
    // The cap's port has no stub; the empty ones keep theirs.
    EXPECT_FALSE(lines.contains(L(140, 149, 140, 154)));
    EXPECT_TRUE(lines.contains(L(145, 149, 145, 154)));
    Check(g, "water_box_header_joint_cap");
}

TEST_F(SeriesDrawers, SetOutdoorVisitInsertsNoBlockForAModuleColumnOfNone)
{
    // The visit's symbol is the record's column 81, which an outdoor record
    // without a third module fills with "-": no block, not a block "-".
    CatalogueText t;
    t.Outdoor("LH", "SD-DASH", {{8, "28"}, {41, "1"}, {74, "2"}, {79, "-"}, {80, "-"}, {81, "-"}});
    t.Outdoor("LH", "SD-SYM", {{8, "28"}, {41, "1"}, {74, "2"}, {81, "E-PW1"}});
    ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    // With a symbol the block comes twice, at O + 24 on 250 and at O on 227. With "-" the two
    // layer commands remain, so layer 0 is still the current one afterwards.
    const struct {
        const char* model;
        QStringList expected;
    } cases[] = {
        {"SD-DASH", {Layer("3_Electricity"), Layer("0")}},
        {"SD-SYM", {Layer("3_Electricity"), I("E-PW1", 124, 250), I("E-PW1", 100, 227), Layer("0")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        CSystem* s = AddSystem("LH", c.model);
        CAcScrGeneratorImpl g(512, 1, 0, 0);
        Page(g);
        g.systemIndex = 0;
        // The visit is called on the generator itself, without a drawer, so the test sets
        // systemIndex beforehand; the visit raises it by one, also when it inserts no block.
        g.VisitSetsubiVuvOutdoor(s->GetRoot());
        EXPECT_EQ(Joined(g.GetCommandLines()), Joined(c.expected));
        EXPECT_EQ(g.systemIndex, 1);
    }
}

TEST_F(SeriesDrawers, LfSetWithoutAndLhSetWithADistributor)
{
    LoadLibraryTables();
    CatalogueText t;
    t.Outdoor("LF", "SD-LFO", {{8, "28"}, {74, "1"}, {82, "FP-OU1"}});
    t.Outdoor("LH", "SD-LHO", {{8, "28"}, {74, "2"}, {82, "FP-OU1"}});
    // SD-DM is made of modules itself, SD-M1 and SD-M2 in columns 79 and 80. The set of SD-LHO
    // names it in column 10, and the second case below expects both module names in the drawing.
    t.Outdoor("K", "SD-DM", {{8, "62"}, {41, "1"}, {74, "2"}, {79, "SD-M1"}, {80, "SD-M2"}, {81, "-"}});
    t.Indoor("LF", "LFI-SD", 50, {{24, "1"}});
    t.Any(41, "LF", "setsubipac", "Floor", "SD-LFO", "", "0",
          {{8, "1"}, {9, "1"}, {10, "SD-LM"}, {15, "1"}, {16, "LFI-SD"}, {21, "1"}, {40, "1"}});
    t.Any(41, "LH", "setsubipac", "Close control", "SD-LHO", "ITEM_IDU14", "0",
          {{8, "1"}, {9, "1"}, {10, "SD-DM"}, {15, "1"}, {16, "LFI-SD"}, {21, "1"}, {40, "1"}});
    ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    auto t3 = [](double x, double y, const QString& s) {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f 3.000000 ", x, y, x + 2.0 * s.size(), y) + s;
    };
    {
        // LF without distributor: the first module's name over the block at
        // O + 8 (m = 1), no module texts, the unit's name.
        CSystem* s = AddSystem("LF", "SD-LFO");
        s->SetName(QStringLiteral("S1"));
        Unit(s->GetRoot(), 0, "LFI-SD");
        CAcScrGeneratorImpl g(512, 1, 1, 0);
        Page(g);
        CAcScrSetsubiVuvDrawer drawer(&g);
        drawer.Draw(s);
        const QStringList expected = {Layer("0"), Color(5), I("FP-OU1", 100, 70), t3(108, 247, "SD"),
                                      t3(108, 243, "-LM"), "_STYLE yourfont romans.shx 0 0.666667 0 _n _n _n",
                                      t3(108, 257, "S1"), "_STYLE romans romans.shx 0 0.666667 0 _n _n _n", Layer("0"),
                                      t3(115, 65, "LFI"), t3(116, 61, "-SD")};
        const QStringList& lines = g.GetCommandLines();
        ASSERT_GE(lines.size(), expected.size());
        EXPECT_EQ(Joined(lines.mid(0, expected.size())), Joined(expected));
    }
    {
        // LH with distributor (not "QDHN"): the module's name at O + 8 + 24,
        // its two module texts at O - 2 and O + 22 over 200 ("-" is none),
        // the kit's joint symbol (none in the library: J0) at (O + 36, 184)
        // and the four pipe symbols of the root's first pipe.
        CSystem* s = AddSystem("LH", "SD-LHO");
        s->SetName(QStringLiteral("S2"));
        Unit(s->GetRoot(), 0, "LFI-SD");
        // The design condition's climate area goes over the system name.
        m_doc->GetDesignCondition()->m_areaName = QStringLiteral("Lyon");
        CAcScrGeneratorImpl g(512, 1, 1, 0);
        Page(g);
        CAcScrSetsubiVuvDrawer drawer(&g);
        drawer.Draw(s);
        const QStringList expected = {Layer("0"), Color(5), I("FP-OU1", 100, 70), t3(132, 247, "SD"),
                                      t3(132, 243, "-DM"), "_STYLE yourfont romans.shx 0 0.666667 0 _n _n _n",
                                      t3(132, 252, "Lyon"), t3(132, 257, "S2"), "_STYLE romans romans.shx 0 0.666667 0 _n _n _n", t3(98, 217, "SD"),
                                      t3(98, 213, "-M1"), t3(122, 217, "SD"), t3(122, 213, "-M2"),
                                      Layer("1_Cooling"), t3(136, 184, "J0")};
        const QStringList& lines = g.GetCommandLines();
        // The five extra lines are the four pipe symbols and the layer command after them. They
        // are read by index, so a shorter list must stop the test here.
        ASSERT_GE(lines.size(), expected.size() + 5);
        EXPECT_EQ(Joined(lines.mid(0, expected.size())), Joined(expected));
        // Start points of the four texts, at O + 2, O + 8, O + 26 and O + 34. Comparing just the
        // start of each line leaves the end point and the wording open.
        const double at[][2] = {{102, 193}, {108, 194}, {126, 193}, {134, 190.2}};
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(lines[expected.size() + k].startsWith(QString::asprintf("_TEXT _J _F %f,%f ", at[k][0], at[k][1])))
                << lines[expected.size() + k].toStdString();
        EXPECT_EQ(lines[expected.size() + 4], Layer("0"));
        Check(g, "lh_set_with_distributor");
    }
}
