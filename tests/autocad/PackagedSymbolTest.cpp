// The units of residential and packaged systems: the remote-controller
// tables R and T, the interface, the branch-unit shift and its bridge, the
// ventilation unit beside a TU unit and the TU outdoor unit's FP-SAME.
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"

using namespace netfix;

namespace {

// Calls the generator's Visit methods for single units and compares the AutoCAD script lines they
// append with lines spelled out here. SetUp loads a small catalogue whose columns supply block
// names, and the static helpers rebuild the expected commands as text. A test numbers the indoor
// units and forms their groups before it visits them. A generator carries its place from one visit
// to the next, so units are visited in drawing order, and a second look at the same system takes a
// fresh generator.
class PackagedSymbol : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        // Becomes the front part of the block paths that Insert expects. The setting is static and
        // would outlast the test, which is why TearDown clears it.
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CatalogueText t;
        // 25 class, 47 standard remote controller, 52 block, 62 power block.
        t.Indoor("GUHU", "G-RAC", 25, {{24, "1"}, {25, "RAC"}, {47, "Wired"}, {52, "FP-G"}, {62, "E-GPW"}});
        t.Indoor("DLV", "D-RACW", 25, {{24, "1"}, {25, "RAC"}, {52, "FP-G"}, {62, "E-GPW"}});
        t.Indoor("TU", "KAX-T50(A)", 50, {{24, "1"}, {52, "FP-T"}, {62, "E-TPW"}});
        t.Outdoor("TU", "T-KAX", {{8, "23"}, {74, "1"}, {78, "VUV"}, {82, "FP-TO"}, {128, "E-TOPW"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        // One look-up guards both rows below, since they are added together: if the catalogue
        // still holds the wireless controller from an earlier SetUp, neither is added again.
        if (!c->FindRemoteControllerSpec(QStringLiteral("A-RC5R"))) {
            // Column 8 names the receiver of a wireless model.
            std::string line = ",remcon,Remote,A-RC5R,ITEM_RC5,50,,,RECV,0,0";
            for (int col = 11; col <= 39; ++col)
                line += ",";
            c->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(CCsvRow(line)));
            // The supply text lands in column 11 and FP-AW2 in column 15, so the loop goes on at
            // 16. The TU test meets that block name again as FP-AW2-SW.
            std::string aw = ",aerwyn,Lossnay,A-AWT,ITEM_AERWYN,50,,,,,,3~380-415V,,,,FP-AW2";
            for (int col = 16; col <= 39; ++col)
                aw += col == 39 ? ",1" : ",";
            c->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(aw)));
        }
    }
    void TearDown() override
    {
        QuorPaths::SetProgramDir({});
        ControlNetworkTest::TearDown();
    }
    static QString Insert(const QString& block, double x, double y)
    {
        return QString::asprintf("_INSERT \"/opt/tess/dwg/%s.dwg\" %f,%f 1 1 0", qUtf8Printable(block), x, y);
    }
    static QString Text(double x, double y, double h, double charWidth, const QString& t)
    {
        // Fits the text between two points on its base line, the second lying charWidth further
        // right for each character: "-RAC" at 112 with width 2 ends at 112 + 4 * 2 = 120.
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f %f ", x, y, x + t.size() * charWidth, y, h) + t;
    }
    static QString Line(double x1, double y1, double x2, double y2)
    {
        // The closing blank matters: in a script it enters the second point, and the line end
        // after it then ends the command, which would otherwise go on asking for points.
        return QString::asprintf("_LINE %f,%f %f,%f ", x1, y1, x2, y2);
    }
    static QString Layer(const char* name) { return QStringLiteral("_layer _s %1 ").arg(QLatin1String(name)); }
    // Control comes last although its suffix is 2, so the drawing is left on layer 2_Control when
    // the five inserts are done.
    static QStringList Parts(const char* name, double x)
    {
        const QString n = QString::fromLatin1(name);
        return {Layer("0"),       Insert(n + "_0", x, 70), Layer("1_Cooling"), Insert(n + "_1", x, 70),
                Layer("3_Electricity"), Insert(n + "_3", x, 70), Layer("4_Earth"),   Insert(n + "_4", x, 70),
                Layer("2_Control"), Insert(n + "_2", x, 70)};
    }
    static std::string Joined(const QStringList& l) { return l.join('\n').toStdString(); }
    static QStringList Inserts(const QStringList& l) { return l.filter(QStringLiteral("_INSERT")); }
    std::unique_ptr<CAcScrGeneratorImpl> Generator(CSystem* s)
    {
        auto g = std::make_unique<CAcScrGeneratorImpl>(512, 1, 0, 0);
        g->project = &P();
        g->currentSystem = s;
        g->systemOriginX = {100};
        g->connectionX = {200};
        // The state after an outdoor unit has been visited: VisitTuOutdoor moves the index from 0
        // to 1, and the indoor units then start at the origin 100. The outdoor test therefore sets
        // it back to 0 first.
        g->systemIndex = 1;
        g->feetUnits = 0;
        return g;
    }
    static void Replay(const QStringList& lines, const char* name)
    {
        ScriptReplay replay;
        // ASSERT_TRUE leaves just this helper, so after a failed replay nothing is saved but the
        // calling test runs on.
        ASSERT_TRUE(replay.Run(lines)) << replay.error().toStdString();
        replay.Save(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(PackagedSymbol, TableRByControllersAndInterface)
{
    const QString iface = Insert("RAC_397S_2", 100, 70);
    // Two rules show in the rows. A residential unit gets the interface as soon as A-RC1 or A-RC5R
    // is among its controllers. A block name ending in L goes without the interface and stands at
    // 102 instead of 100: A-RC4 with A-RC1 gives RAC_KACRRC02 beside the interface, A-RC4 with
    // A-RC2 gives RAC_KACRRC02L alone.
    const struct {
        std::vector<const char*> remotes;
        const char* unitModel;
        bool interfaceDrawn;
        const char* block;
        double dx;
    } cases[] = {
        {{"A-RC1"}, "G-RAC", true, "RAC_KARC01", 0},
        {{"A-RC2"}, "G-RAC", false, "RAC_KERC01", 0},
        {{"A-RC4"}, "G-RAC", false, "RAC_CRRC01L", 2},
        {{"A-RC5R"}, "G-RAC", true, "RAC_WRRC01", 0},
        {{"A-RC5"}, "G-RAC", false, "RAC_WARC01", 0},
        {{"A-RC2", "A-RC10"}, "G-RAC", false, "RAC_KERC02", 0},
        {{"A-RC4", "A-RC1"}, "G-RAC", true, "RAC_KACRRC02", 0},
        {{"A-RC4", "A-RC2"}, "G-RAC", false, "RAC_KACRRC02L", 2},
        {{"A-RC5R", "A-RC5"}, "G-RAC", true, "RAC_WAWR", 0},
        {{"A-RC5", "A-RC5"}, "G-RAC", false, "RAC_WARC02", 0},
        {{"A-RC5R", "A-RC5R"}, "G-RAC", true, "RAC_WRRC02", 0},
        {{"A-RC1", "A-RC5R"}, "G-RAC", true, "RAC_KAWR", 0},
        {{"A-RC2", "A-RC5"}, "G-RAC", false, "RAC_KAWAL", 2},
        {{"A-RC4", "A-RC5"}, "G-RAC", false, "RAC_CRWAL", 2},
        {{"A-RC5R", "A-RC4"}, "G-RAC", true, "RAC_CRWR", 0},
        // A lone controller of a kind the table lacks inserts nothing.
        {{"A-RC6"}, "G-RAC", false, nullptr, 0},
        // A unit that is not residential draws no interface for its lone controller.
        {{"A-RC1"}, "G-I", false, "RAC_KARC01L", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.block ? c.block : "(none)"));
        CSystem* s = AddSystem("GUHU", "G-O1", 0);
        CIndoorDevice* u = Unit(s->GetRoot(), 0, c.unitModel);
        P().NumberIndoorUnits();
        auto g = std::make_unique<CGroup>();
        g->AddIndoorUnit(u);
        for (const char* r : c.remotes)
            g->AddRemoteController(Remote(r));
        g->m_nNumber = P().GetGroupCount() + 1;
        P().AppendGroup(std::move(g));
        auto gen = Generator(s);
        gen->VisitRacHacIndoor(u);
        // The order is part of the check: interface, controller, then power and earth. E-GPWR is
        // column 62 of the catalogue with an R added; the block of column 52, FP-G, must not show
        // up here.
        QStringList want;
        if (c.interfaceDrawn)
            want << iface;
        if (c.block)
            want << Insert(QString::fromLatin1(c.block), 100 + c.dx, 70);
        if (QString::fromLatin1(c.unitModel) != "G-I")
            want << Insert("E-GPWR", 100, 70) << Insert("FP-ASID-earth", 100, 70);
        EXPECT_EQ(Joined(Inserts(gen->GetCommandLines())), Joined(want));
        EXPECT_EQ(gen->unitIndex, 1);
    }
}

TEST_F(PackagedSymbol, ResidentialUnitLineByLineAndTheNetworkInterface)
{
    CSystem* s = AddSystem("GUHU", "G-O1", 0);
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 2, "G-RAC");
    P().NumberIndoorUnits();
    Group("A", {u[0]}, {"A-RC1"});
    auto g = Generator(s);
    g->VisitRacHacIndoor(u[0]);
    const QStringList e = {Layer("2_Control"), Insert("RAC_397S_2", 100, 70), Insert("RAC_KARC01", 100, 70),
                           Layer("0"), Text(111, 67, 2.5, 2, "G"), Text(112, 64, 2.5, 2, "-RAC"),
                           Layer("3_Electricity"), Insert("E-GPWR", 100, 70), Layer("4_Earth"),
                           Insert("FP-ASID-earth", 100, 70)};
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));

    // With the network flag every unit takes the network interface.
    s->SetNetworkFlag(1);
    auto n = Generator(s);
    n->VisitRacHacIndoor(u[0]);
    n->VisitRacHacIndoor(u[1]);
    const QStringList l = Inserts(n->GetCommandLines());
    // The unit with the controller gets the S block, its neighbour without any the D block, one
    // pitch of 28 further on.
    EXPECT_TRUE(l.contains(Insert("RAC_399S_2", 100, 70)));
    EXPECT_TRUE(l.contains(Insert("RAC_399D_2", 128, 70)));
    EXPECT_TRUE(l.filter("RAC_397S_2").isEmpty());
    // No interface drawn, so the KA controller takes its "L" name.
    EXPECT_TRUE(l.contains(Insert("RAC_KARC01L", 102, 70)));
}

TEST_F(PackagedSymbol, TenzaroTableAndTheSecondBranchUnitMovesWithItsBridge)
{
    CSystem* s = AddSystem("DLV", "D-O1", 1);
    CDevice* joint = Hang(s->GetRoot(), 0, kJoint, "K-J");
    CDevice* box1 = Hang(joint, 0, kBranchBox, "N-B");
    CDevice* box2 = Hang(joint, 1, kBranchBox, "N-B");
    CIndoorDevice* a = Unit(box1, 0, "D-RACW");
    CIndoorDevice* b = Unit(box1, 1, "D-RACW");
    CIndoorDevice* c = Unit(box2, 0, "D-RACW");
    P().NumberIndoorUnits();
    // The same two models drew RAC_KACRRC02 on a residential unit; here they must draw RAC_KAWAL.
    Group("C", {c}, {"A-RC4", "A-RC1"});
    auto g = Generator(s);
    // Position and bridge of the third unit depend on the two before it, so those are visited
    // first and their lines are then cut off the comparison. By count alone the third would stand
    // at 100 + 2 * 28 = 156.
    g->VisitTenzaroIndoor(a);
    g->VisitTenzaroIndoor(b);
    const int before = int(g->GetCommandLines().size());
    g->VisitTenzaroIndoor(c);
    // Two units on the first branch unit: the third moves one pitch (156 + 28).
    QStringList e = Parts("FP-G", 184);
    e << Layer("2_Control") << Insert("RAC_399D_2", 184, 70)
      // The pair with a kind-37 controller is two different kinds here.
      << Insert("RAC_KAWAL", 186, 70) << "_COLOR 5" << Line(135, 52.5, 163, 52.5) << "_COLOR 7"
      << Layer("3_Electricity") << Insert("E-GPWR", 184, 70) << Layer("4_Earth") << Insert("FP-ASID-earth", 184, 70)
      << Layer("0") << "_COLOR 5" << Text(196, 67, 2.5, 2, "D") << Text(196, 64, 2.5, 2, "-RACW") << Layer("0");
    EXPECT_EQ(Joined(g->GetCommandLines().mid(before)), Joined(e));
    Replay(g->GetCommandLines(), "packaged_tenzaro");

    // Without the network, the lone unit's catalogue decides the interface:
    // no "Wired" controller comes with it.
    s->SetNetworkFlag(0);
    // Same tree, new generator: the third unit still hangs on the second branch unit, yet with the
    // flag off the bridge is gone. The filter RAC_39 catches both the 397 and the 399 interface
    // names.
    auto n = Generator(s);
    n->VisitTenzaroIndoor(a);
    n->VisitTenzaroIndoor(b);
    n->VisitTenzaroIndoor(c);
    EXPECT_TRUE(n->GetCommandLines().filter("RAC_39").isEmpty());
    EXPECT_TRUE(n->GetCommandLines().filter("_LINE").isEmpty());
}

TEST_F(PackagedSymbol, TuUnitsWithTheirVentilationUnitAndTableT)
{
    CSystem* s = AddSystem("TU", "T-KAX", 0);
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 2, "KAX-T50(A)");
    P().NumberIndoorUnits();
    Group("A", {u[0]}, {"A-RC1"});
    CAerwyn* vent = Aerwyn("");
    vent->m_strModel = QStringLiteral("A-AWT");
    auto g = Generator(s);
    g->ventilationUnits.AddRecord(P().IndexOfSystem(s), vent, u[0]);
    g->interlockFlags = {1, 0};
    g->VisitTuIndoor(u[0]);
    // The bracketed (A) of the model is left off the text, and the power block of column 62,
    // E-TPW, gets an L where the residential tests expect an R.
    QStringList e = Parts("FP-T", 100);
    e << Layer("3_Electricity") << Insert("E-TPWL", 100, 70) << Layer("4_Earth") << Insert("FP-ASID-earth", 100, 70)
      << Layer("3_Electricity")
      // A packaged outdoor unit: the packaged column, wired from 56.
      << Layer("2_Control") << "_LINETYPE _S CONTINUOUS " << Line(109, 56, 109, 70) << Insert("FP-RC1", 109, 56)
      << Layer("0") << Text(111, 65.5, 2.5, 2, "KAX") << Text(112, 62, 2.5, 2, "-T50")
      // The ventilation unit one pitch to the right, three-phase.
      << Insert("FP-ASLS_0", 128, 70) << Layer("2_Control") << Insert("FP-ASLS_2", 128, 70) << Layer("3_Electricity")
      << Insert("FP-ASLS_3", 128, 70) << Insert("FP-ASLP2", 128, 70) << Insert("FP-AW2-SW", 131, 104) << Layer("0")
      << Text(139, 65.5, 2.5, 2, "A") << Text(140, 62, 2.5, 2, "-AWT");
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));
    const int before = int(g->GetCommandLines().size());
    g->VisitTuIndoor(u[1]);
    // The first unit takes 100 and its ventilation unit 128, so the second starts at 156; one of
    // its two links stands 3 to the right of that.
    const QStringList rest = g->GetCommandLines().mid(before);
    // The second unit stands past the ventilation unit and links with fp-aswt2.
    EXPECT_TRUE(rest.contains(Insert("FP-T_0", 156, 70)));
    EXPECT_EQ(rest.filter("fp-aswt2").size(), 2);
    EXPECT_TRUE(rest.contains(Insert("fp-aswt2", 159, 89)));
    Replay(g->GetCommandLines(), "packaged_tu_ventilation");
}

TEST_F(PackagedSymbol, TableTResidentialAndPackagedNames)
{
    // The controller stands at 109, 9 to the right of the unit's origin, with a wire from 56 up to
    // 70. Just the lone A-RC5 goes without one; paired with A-RC1 it is wired.
    const struct {
        std::vector<const char*> remotes;
        const char* outdoor;
        const char* block;
        bool wire;
    } cases[] = {
        {{"A-RC5"}, "T-KAX", "FP-ASWR1", false},
        {{"A-RC5R"}, "T-KAX", "FP-SWR", true},
        {{"A-RC1", "A-RC5"}, "T-KAX", "FP-RCASW", true},
        {{"A-RC4", "A-RC5R"}, "T-KAX", "FP-CRSW", true},
        {{"A-RC2"}, "T-KAX", "RAC_KERC01", true},
        {{"A-RC5R", "A-RC5R"}, "T-KAX", "FP-SWR2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        CSystem* s = AddSystem("TU", c.outdoor, 0);
        CIndoorDevice* u = Unit(s->GetRoot(), 0, "KAX-T50(A)");
        P().NumberIndoorUnits();
        auto grp = std::make_unique<CGroup>();
        grp->AddIndoorUnit(u);
        for (const char* r : c.remotes)
            grp->AddRemoteController(Remote(r));
        grp->m_nNumber = P().GetGroupCount() + 1;
        P().AppendGroup(std::move(grp));
        auto g = Generator(s);
        g->VisitTuIndoor(u);
        const QStringList& l = g->GetCommandLines();
        EXPECT_TRUE(l.contains(Insert(QString::fromLatin1(c.block), 109, 56)));
        EXPECT_EQ(l.contains(Line(109, 56, 109, 70)), c.wire);
    }
}

TEST_F(PackagedSymbol, TuOutdoorOfANetworkSystemShowsTheKeGroupOnce)
{
    CSystem* s = AddSystem("TU", "T-KAX", 1);
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 2, "KAX-T50(A)");
    P().NumberIndoorUnits();
    // Comes first in the project, so the search has to get past a KA group to reach the one it
    // shows.
    CGroup* ka = Group("A", {u[0]}, {"A-RC1"});
    (void)ka;
    CGroup* ke = Group("B", {u[1]});
    // The texts below show these numbers padded to three digits: 5 as 005 and 12 as 012.
    ke->AddRemoteController(Remote("A-RC2", 5));
    ke->AddRemoteController(Remote("A-RC10", 12));
    auto g = Generator(s);
    g->systemIndex = 0;
    g->VisitTuOutdoor(s->GetRoot());
    const QStringList& l = g->GetCommandLines();
    EXPECT_TRUE(l.contains(Insert("FP-TO_0", 200, 200)));
    EXPECT_TRUE(l.contains(Insert("E-TOPW", 194, 250)));
    EXPECT_TRUE(l.contains(Insert("FP-SAME2", 217, 208.5)));
    // Text size 6: height 3, width 2.5.
    EXPECT_TRUE(l.contains(Text(215, 205, 3, 2.5, "005")));
    EXPECT_TRUE(l.contains(Text(222, 205, 3, 2.5, "012")));
    EXPECT_EQ(g->systemIndex, 1);
    EXPECT_EQ(g->unitIndex, 0);

    // Only KA-family groups: no FP-SAME.
    CSystem* s2 = AddSystem("TU", "T-KAX", 1);
    CIndoorDevice* v = Unit(s2->GetRoot(), 0, "KAX-T50(A)");
    P().NumberIndoorUnits();
    Group("C", {v}, {"A-RC1"});
    auto g2 = Generator(s2);
    g2->systemIndex = 0;
    g2->VisitTuOutdoor(s2->GetRoot());
    EXPECT_TRUE(g2->GetCommandLines().filter("FP-SAME").isEmpty());
}
