// The indoor units of a VRF or DOA system on the page: symbol parts, the
// power chain, remote controllers and the control line, the transmission
// drop, options, and the KA lanes of groups that span several units.
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"
#include "DrawerTestBase.h"

using namespace netfix;

namespace {

class IndoorSymbol : public drawerfix::DrawerTest {
protected:
    void SetUp() override
    {
        DrawerTest::SetUp();
        CatalogueText t;
        // 52 block, 62 power block, 65 VAV flag.
        t.Indoor("K", "KAX-P25VBM-E(X)", 25, {{24, "1"}, {52, "FP-IU"}, {62, "E-IPW3"}, {65, "1"}});
        t.Indoor("K", "KAX-P40VBM-E", 40, {{24, "1"}, {52, "FP-IU"}, {62, "E-IPWU3"}});
        t.Indoor("N", "KAX-N25", 25, {{24, "1"}, {52, "FP-IN"}, {62, "E-IPW3"}, {76, "1"}});
        t.Indoor("K", "KAX-W100", 100, {{24, "1"}, {52, "FP-IW"}, {62, "E-IPW4"}}, "ITEM_IDU19");
        t.Indoor("DOA", "KAX-D80", 80, {{24, "1"}, {52, "FP-ID"}, {62, "E-IPW3"}});
        t.Indoor("vmk", "KAX-V80", 80, {{24, "1"}, {52, "FP-IV"}, {62, "E-IPW3"}});
        t.Outdoor("DOA", "DA-O1", {{8, "400"}, {74, "1"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    }
    static QString Text(double x, double y, double h, double charWidth, const QString& t)
    {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f %f ", x, y, x + t.size() * charWidth, y, h) + t;
    }
    static QStringList Mark(double x, double y)
    {
        return {QString::asprintf("_CIRCLE %f,%f %f", x, y, 0.25), QString::asprintf("_CIRCLE %f,%f %f", x, y, 0.5)};
    }
    static QString Layer(const char* name) { return QStringLiteral("_layer _s %1 ").arg(QLatin1String(name)); }
    static QStringList Parts(const char* name, double x, bool power = true)
    {
        QStringList out;
        const QString n = QString::fromLatin1(name);
        if (power)
            out << Layer("3_Electricity") << I((n + "_3").toLatin1(), x, 70);
        out << Layer("0") << I((n + "_0").toLatin1(), x, 70) << Layer("1_Cooling")
            << I((n + "_1").toLatin1(), x, 70) << Layer("4_Earth") << I((n + "_4").toLatin1(), x, 70)
            << Layer("2_Control") << I((n + "_2").toLatin1(), x, 70);
        return out;
    }
    static std::string Joined(const QStringList& l) { return l.join('\n').toStdString(); }
    static void Replay(const QStringList& lines, const char* name)
    {
        ScriptReplay replay;
        ASSERT_TRUE(replay.Run(lines)) << replay.error().toStdString();
        replay.Save(QString::fromLatin1(name));
    }
    std::unique_ptr<CAcScrGeneratorImpl> Generator(CSystem* s, double origin = 100)
    {
        auto g = std::make_unique<CAcScrGeneratorImpl>(512, 1, 0, 0);
        g->project = &P();
        g->currentSystem = s;
        g->systemOriginX = {origin};
        g->systemIndex = 1;
        g->feetUnits = 0;
        return g;
    }
    static void VisitAll(CAcScrGeneratorImpl& g, const std::vector<CIndoorDevice*>& units)
    {
        for (CIndoorDevice* u : units)
            g.VisitIndoor(u);
    }
};

} // namespace

TEST_F(IndoorSymbol, DaisyChainBreakAndControlLineOfThreeUnits)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 3, "KAX-P25VBM-E(X)");
    P().NumberIndoorUnits();
    Group("A", {u[0], u[1], u[2]}, {"A-RC2"});
    u[1]->IndoorAttribute()->SetRemoteSensor(1);
    u[2]->IndoorAttribute()->m_bAirVolumeControl = 1;
    u[2]->IndoorAttribute()->m_bCN105 = 0;
    u[2]->IndoorAttribute()->m_bCN2A = 1;
    auto g = Generator(s);
    g->daisyChain = 1;
    g->outdoorCode = 61;
    g->powerSupplyBreaks = {1};
    g->anchors.lastUnitColumn = 2;
    VisitAll(*g, u);

    QStringList e;
    // Unit 0 at 100: "A", its own power block, the KE controller on the line.
    e << Parts("FP-IUA", 100) << Layer("2_Control") << Layer("3_Electricity") << "_LINETYPE _S CONTINUOUS "
      << "_COLOR 5" << I("E-IPW3", 103, 89) << Layer("2_Control") << L(107, 57, 107, 57)
      << I("E-L75", 107, 51.5) << I("FP-NR1", 107, 57) << Layer("0")
      << Text(112, 66.5, 2.5, 2, "KAX") << Text(112, 63, 2.5, 2, "-P25VBM-E") << Layer("2_Control")
      << I("E-L125S", 112, 57.5) << Layer("0");
    // Unit 1 at 128: a break ("K"), chained to unit 0's block, a switch
    // half-way, its wire on the line with the mark of unit 0's junction.
    e << Parts("FP-IUKB", 128) << Layer("2_Control") << Layer("3_Electricity") << "_LINETYPE _S CONTINUOUS "
      << "_COLOR 7" << L(103, 89, 131, 89) << Mark(103, 89) << "_LINETYPE _S CONTINUOUS " << "_COLOR 5"
      << I("E-CHON3", 117, 89) << Layer("2_Control") << L(107, 57, 135, 57) << Mark(107, 57)
      << Layer("0") << Text(140, 66.5, 2.5, 2, "KAX") << Text(140, 63, 2.5, 2, "-P25VBM-E") << Layer("2_Control")
      << I("41TS", 128, 70) << Layer("0");
    // Unit 2 at 156: the last one gets no switch; the damper and option 2.
    e << Parts("FP-IUB", 156) << Layer("2_Control") << Layer("3_Electricity") << "_LINETYPE _S CONTINUOUS "
      << "_COLOR 7" << L(103, 89, 159, 89) << Mark(131, 89) << "_LINETYPE _S CONTINUOUS " << "_COLOR 5"
      << Layer("2_Control") << L(107, 57, 163, 57) << Mark(135, 57) << Layer("0")
      << Text(168, 66.5, 2.5, 2, "KAX") << Text(168, 63, 2.5, 2, "-P25VBM-E") << Layer("0")
      << I("FP-VAV_0", 156, 70) << Layer("2_Control") << I("FP-VAV_2", 156, 70) << Layer("0");
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));
    EXPECT_EQ(g->unitIndex, 3);
    EXPECT_EQ(g->lowerSpanLabels, 1);
    Replay(g->GetCommandLines(), "indoor_daisy_chain");
}

TEST_F(IndoorSymbol, WithoutDaisyChainEveryUnitHasItsPowerBlockAndSecondBreakIsK2)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 3, "KAX-P25VBM-E(X)");
    P().NumberIndoorUnits();
    auto g = Generator(s);
    g->powerSupplyBreaks = {1, 2};
    VisitAll(*g, u);
    const QStringList& l = g->GetCommandLines();
    EXPECT_EQ(l.filter("E-IPW3").size(), 3);
    EXPECT_TRUE(l.contains(I("E-IPW3", 131, 89)));
    EXPECT_TRUE(l.filter("_LINE").filter("89.0").isEmpty());
    EXPECT_TRUE(l.contains(I("FP-IUKB_0", 128, 70)));
    EXPECT_TRUE(l.contains(I("FP-IUK2B_0", 156, 70)));
    // Units without a group still join the control line.
    EXPECT_TRUE(l.contains(L(107, 57, 163, 57)));

    // A different power block breaks the chain even with "Daisy Chain" on.
    CSystem* s2 = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> v = Units(s2->GetRoot(), 0, 2, "KAX-P25VBM-E(X)");
    v[1]->SetModel(QStringLiteral("KAX-P40VBM-E"));
    auto g2 = Generator(s2);
    g2->daisyChain = 1;
    VisitAll(*g2, v);
    EXPECT_TRUE(g2->GetCommandLines().contains(I("E-IPWU3", 131, 89)));
    EXPECT_TRUE(g2->GetCommandLines().filter("E-CHON").isEmpty());
}

TEST_F(IndoorSymbol, KaControllerAndEImUnitsOnBranchBoxes)
{
    CSystem* s = AddSystem("N", "N-O1");
    CDevice* box = Hang(s->GetRoot(), 0, kBranchBox, "N-B");
    CIndoorDevice* a = Unit(box, 0, "KAX-N25");
    CIndoorDevice* b = Unit(box, 1, "KAX-N25");
    P().NumberIndoorUnits();
    Group("A", {a}, {"A-RC1", "A-RC4"});
    Group("B", {b}, {"A-RC2"});
    auto g = Generator(s);
    g->anchors.trunkX = 60;
    g->anchors.trunkBottomY = 120;
    g->anchors.riserX = 80;
    g->anchors.lineEndX = 90;
    g->anchors.lineEndY = 110;
    g->anchors.tapX = 70;
    g->anchors.tapY = 100;
    g->anchors.tapEndX = 75;
    g->anchors.boxFeedX = 85;
    g->anchors.boxFeedY = 105;
    g->VisitIndoor(a);
    g->VisitIndoor(b);

    QStringList e;
    // On a branch box: no power part, no power block; a KA pair wired at
    // x + 11 with its mark and the sign of a CA pair moved by 7.
    e << Parts("FP-INA", 100, false) << Layer("2_Control") << Layer("2_Control") << L(111, 70, 111, 52.5)
      << Mark(111, 52.5) << I("FP-AS03Y-S", 118, 47.5) << I("FP-KACA", 111, 52.5)
      // The line runs to the branch box's feed, since a tap exists.
      << L(60, 120, 80, 120) << L(80, 120, 80, 105) << L(80, 105, 85, 105) << Layer("0")
      << Text(112, 66.5, 2.5, 2, "KAX") << Text(112, 63, 2.5, 2, "-N25") << Layer("0");
    // A KE controller on a box: the E-IM symbol, the line to the unit end
    // and the tap; the first unit hung on a box, so this one drops.
    e << Parts("E-IMB", 128, false) << Layer("2_Control") << Layer("2_Control") << L(107, 57, 135, 57)
      << Mark(135, 57) << I("E-L75", 135, 51.5) << I("FP-NR1", 135, 57) << L(60, 120, 80, 120)
      << L(80, 120, 80, 110) << L(80, 110, 90, 110) << L(80, 110, 80, 57) << L(80, 57, 135, 57)
      << Layer("0") << Text(140, 66.5, 2.5, 2, "KAX")
      << Text(140, 63, 2.5, 2, "-N25") << Layer("0");
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));
    Replay(g->GetCommandLines(), "indoor_branch_box");
}

TEST_F(IndoorSymbol, WideUnitWithKaControllerAndOptionTexts)
{
    CSystem* s = AddSystem("K", "K-O1");
    CIndoorDevice* w = Unit(s->GetRoot(), 0, "KAX-W100");
    P().NumberIndoorUnits();
    Group("A", {w}, {"A-RC1"});
    auto g = Generator(s);
    g->feetUnits = -1;
    g->VisitIndoor(w);
    const QStringList& l = g->GetCommandLines();
    EXPECT_TRUE(l.contains(I("RAC_333", 139, 70)));
    // Kind 34 alone: wired at x + 39 from 57.5, no mark for one controller.
    EXPECT_TRUE(l.contains(L(139, 57.5, 139, 52.5)));
    EXPECT_TRUE(l.contains(I("FP-AS03YU", 139, 47.5)));
    EXPECT_TRUE(l.contains(I("FP-KA1", 139, 52.5)));
    EXPECT_TRUE(l.filter("_CIRCLE").isEmpty());
    EXPECT_TRUE(l.contains(Text(112, 66.5, 2.5, 2, "KAX-")));
    EXPECT_TRUE(l.contains(Text(112, 63, 2.5, 2, "LV11M-J")));
    EXPECT_TRUE(l.contains(Text(140, 66.5, 2.5, 2, "KAX")));
    // A single unit gets no E-L125S.
    EXPECT_TRUE(l.filter("E-L125").isEmpty());
}

TEST_F(IndoorSymbol, DoaUnitOfSeriesVmkIsDrawnAsAVrfUnit)
{
    CSystem* s = AddSystem("DOA", "DA-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 2, "KAX-D80");
    u[1]->SetModel(QStringLiteral("KAX-V80"));
    P().NumberIndoorUnits();
    Group("A", {u[0]}, {"A-RC2"});
    auto g = Generator(s);
    g->VisitDoasIndoor(u[0]);
    // The first device below the outdoor unit is a joint: no power block.
    const QStringList e = QStringList() << Layer("0") << I("FP-ID_0", 100, 70) << Layer("1_Cooling") << I("FP-ID_1", 100, 70)
                      << Layer("3_Electricity") << I("FP-ID_3", 100, 70) << Layer("4_Earth")
                      << I("FP-ID_4", 100, 70) << Layer("2_Control") << I("FP-ID_2", 100, 70)
                      << Layer("3_Electricity") << I("E-IPW3", 103, 89) << "_LINETYPE _S CONTINUOUS "
                      << "_COLOR 7" << "_COLOR 5" << Layer("2_Control") << L(107, 70, 107, 57) << Mark(107, 57)
                      << I("E-L75", 107, 51.5) << I("FP-NR1", 107, 57) << Layer("0")
                      << "_LINETYPE _S CONTINUOUS " << "_COLOR 5" << Text(112, 66.5, 2.5, 2, "KAX")
                      << Text(112, 63, 2.5, 2, "-D80") << Layer("0");
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));
    const int before = int(g->GetCommandLines().size());
    g->VisitDoasIndoor(u[1]);
    const QStringList rest = g->GetCommandLines().mid(before);
    // "vmk" in lower case goes the VRF way: the "B" symbol at the unit's x.
    EXPECT_TRUE(rest.contains(I("FP-IVB_0", 128, 70)));
    EXPECT_TRUE(rest.contains(L(107, 57, 135, 57)));
    EXPECT_EQ(g->unitIndex, 2);
}

// The controller layout ends the two unit pipes at O + 7 and O + 35: the
// second unit stands one pitch (28) right of the first, its texts with it.
TEST_F(IndoorSymbol, SecondDoaUnitStandsAtTheEndOfItsPipe)
{
    CSystem* s = AddSystem("DOA", "DA-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 2, "KAX-D80");
    P().NumberIndoorUnits();
    auto g = Generator(s);
    g->VisitDoasIndoor(u[0]);
    const int before = int(g->GetCommandLines().size());
    g->VisitDoasIndoor(u[1]);
    const QStringList first = g->GetCommandLines().mid(0, before);
    const QStringList second = g->GetCommandLines().mid(before);
    EXPECT_TRUE(first.contains(I("FP-ID_0", 100, 70)));
    EXPECT_TRUE(first.contains(I("E-IPW3", 103, 89)));
    for (const char* part : {"FP-ID_0", "FP-ID_1", "FP-ID_2", "FP-ID_3", "FP-ID_4"})
        EXPECT_TRUE(second.contains(I(part, 128, 70))) << part;
    EXPECT_TRUE(second.contains(I("E-IPW3", 131, 89)));
    EXPECT_TRUE(second.contains(Text(140, 66.5, 2.5, 2, "KAX")));
    EXPECT_FALSE(second.contains(I("FP-ID_0", 100, 70)));
    EXPECT_EQ(g->unitIndex, 2);
}

TEST_F(IndoorSymbol, KaLanesOverlapAndASixthGroupGetsContinuationMarks)
{
    // Six groups of two units each, 0&6, 1&7, ... 5&11: all overlap.
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 12, "KAX-P40VBM-E");
    P().NumberIndoorUnits();
    for (int k = 0; k < 6; ++k)
        Group(std::to_string(k + 1).c_str(), {u[size_t(k)], u[size_t(k + 6)]}, {"A-RC1"});
    auto g = Generator(s);
    g->DrawKaGroupLanes(s);
    const QStringList& l = g->GetCommandLines();
    // Group 1 takes lane 0 at 52.5, group 2 lane 1 at 51.75 ...
    EXPECT_TRUE(l.contains(L(111, 70, 111, 52.5)));
    EXPECT_TRUE(l.contains(L(139, 70, 139, 51.75)));
    EXPECT_TRUE(l.contains(L(223, 70, 223, 49.5)));
    // ... the sixth has none: its first unit at 240 (+11) gets the mark
    // toward higher members, its last one at 408 the mark toward lower ones.
    EXPECT_TRUE(l.contains(I("KAGPL2i", 251, 70)));
    EXPECT_TRUE(l.contains(Text(254.5, 55, 2.5, 2, "Gp6")));
    EXPECT_TRUE(l.contains(I("KAGPL1i", 419, 70)));
    EXPECT_TRUE(l.contains(Text(408, 55, 2.5, 2, "Gp6")));
    // Closing lane 0 at group 1's last unit (268 + 11).
    EXPECT_TRUE(l.contains(L(279, 70, 279, 52.5)));
    EXPECT_TRUE(l.contains(L(111, 52.5, 279, 52.5)));
    EXPECT_EQ(l.filter("FP-AS03").size(), 5);
    EXPECT_EQ(l.first(), Layer("2_Control"));
    EXPECT_EQ(l.last(), Layer("0"));
    Replay(l, "indoor_ka_lanes");

    // Groups one after the other all use lane 0.
    CSystem* s2 = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> v = Units(s2->GetRoot(), 0, 4, "KAX-P40VBM-E");
    P().NumberIndoorUnits();
    Group("H", {v[0], v[1]}, {"A-RC1"});
    Group("I", {v[2], v[3]}, {"A-RC4"});
    auto g2 = Generator(s2);
    g2->DrawKaGroupLanes(s2);
    EXPECT_EQ(g2->GetCommandLines().filter("52.500000 ").size(), 10);
    EXPECT_TRUE(g2->GetCommandLines().filter("51.75").isEmpty());
}
