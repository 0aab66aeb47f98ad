// Ventilation units on a system page: the power chain, the group's remote
// controller at its first unit, the transmission line and the KA bus.
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"
#include "DrawerTestBase.h"

using namespace netfix;

namespace {

class VentilationUnits : public drawerfix::DrawerTest {
protected:
    void SetUp() override
    {
        DrawerTest::SetUp();
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        if (!c->FindAerwynSpec(QStringLiteral("C-AW"))) {
            // 11 phase, 15 symbol, 38 short text.
            std::string aw = ",aerwyn,Lossnay,C-AW,ITEM_AERWYN,50,,,,,,1-phase,,,,FP-AWX";
            for (int col = 16; col <= 39; ++col)
                aw += col == 38 ? ",LX" : col == 39 ? ",1" : ",";
            c->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(aw)));
        }
    }
    static QString Circle(double x, double y, double r) { return QString::asprintf("_CIRCLE %f,%f %f", x, y, r); }
};

} // namespace

TEST_F(VentilationUnits, TwoUnitsOfAKaGroupShareAPowerChainAndABus)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 1, "K-I");
    P().NumberIndoorUnits();
    Group("V1", {}, {"A-RC1"});
    CAerwyn* a = Aerwyn("V1");
    CAerwyn* b = Aerwyn("V1");
    a->m_strModel = b->m_strModel = QStringLiteral("C-AW");
    CAcScrGeneratorImpl g(512, 1, 0, 0);
    g.project = &P();
    g.systemOriginX = {100};
    g.systemIndex = 1;
    g.feetUnits = 0;
    g.daisyChain = 1;
    g.ventilationUnits.AddRecord(0, a, nullptr);
    g.ventilationUnits.AddRecord(0, b, nullptr);
    g.DrawVentilationUnits(s);
    const QStringList& l = g.GetCommandLines();
    // After the one unit: 128 and 156; one power block, chained to the second.
    EXPECT_TRUE(l.contains(I("FP-AWX_0", 128, 70)));
    EXPECT_TRUE(l.contains(I("FP-AWX_3", 156, 70)));
    EXPECT_EQ(l.filter("FP-AWX-PW").size(), 1);
    EXPECT_TRUE(l.contains(I("FP-AWX-PW", 131, 89)));
    EXPECT_TRUE(l.contains(L(131, 89, 159, 89)));
    EXPECT_TRUE(l.contains(I("FP-CHON3", 159, 85.5)));
    EXPECT_TRUE(l.filter("FP-CHON1").isEmpty());
    // The KA controller once, at the first unit.
    EXPECT_EQ(l.filter("FP-LR1").size(), 1);
    EXPECT_TRUE(l.contains(I("FP-LR1", 139.5, 52.5)));
    EXPECT_TRUE(l.contains(I("FP-AS03Y", 139.5, 47.5)));
    // The line from the unit's wire; a junction only at the second.
    EXPECT_TRUE(l.contains(L(107, 57, 137, 57)));
    EXPECT_FALSE(l.contains(Circle(107, 57, 0.25)));
    EXPECT_TRUE(l.contains(L(137, 57, 165, 57)));
    EXPECT_TRUE(l.contains(Circle(137, 57, 0.25)));
    // The bus on track 0 with its short texts; the first unit carried the controller.
    EXPECT_TRUE(l.contains(L(139.5, 52.5, 167.5, 52.5)));
    EXPECT_TRUE(l.contains(Circle(139.5, 52.5, 0.5)));
    EXPECT_EQ(l.filter(" LX").size(), 2);
    // The model split at its hyphen: the head above the tail, 12 right of each unit.
    for (double x : {140.0, 168.0}) {
        EXPECT_TRUE(l.contains(T(x, 66.5, QStringLiteral("C")))) << x;
        EXPECT_TRUE(l.contains(T(x, 63, QStringLiteral("-AW")))) << x;
    }
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(l)) << replay.error().toStdString();
    replay.Save(QStringLiteral("ventilation_units_system"));

    // An LH system draws nothing.
    CSystem* lh = AddSystem("LH", "L-O1");
    CAcScrGeneratorImpl g2(512, 1, 0, 0);
    g2.project = &P();
    g2.systemOriginX = {100};
    g2.systemIndex = 1;
    g2.ventilationUnits.AddRecord(0, a, nullptr);
    g2.DrawVentilationUnits(lh);
    EXPECT_TRUE(g2.GetCommandLines().isEmpty());
}

TEST_F(VentilationUnits, ASixthOverlappingBusGetsConnectors)
{
    CSystem* s = AddSystem("K", "K-O1");
    Units(s->GetRoot(), 0, 1, "K-I");
    P().NumberIndoorUnits();
    std::vector<CAerwyn*> units;
    for (int i = 0; i < 6; ++i)
        Group(std::to_string(i + 1).c_str(), {}, {"A-RC1"});
    // Two units per group, the groups interleaved: every bus overlaps the others.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 6; ++i) {
            CAerwyn* a = Aerwyn(std::to_string(i + 1).c_str());
            a->m_strModel = QStringLiteral("C-AW");
            units.push_back(a);
        }
    CAcScrGeneratorImpl g(512, 1, 0, 0);
    g.project = &P();
    g.systemOriginX = {100};
    g.systemIndex = 1;
    g.feetUnits = 0;
    for (CAerwyn* a : units)
        g.ventilationUnits.AddRecord(0, a, nullptr);
    g.DrawVentilationUnits(s);
    const QStringList& l = g.GetCommandLines();
    // Bus x of unit i: 128 + 28 i + 11.5. Groups 1 to 5 take tracks 0 to 4
    // (y 52.5 down by 0.75); group 6 starts at 279.5, before any track is free.
    for (int k = 0; k < 5; ++k) {
        const double y = 52.5 - 0.75 * k;
        EXPECT_TRUE(l.contains(L(139.5 + 28 * k, y, 307.5 + 28 * k, y))) << k;
    }
    EXPECT_TRUE(l.filter(QString::asprintf(",%f ", 52.5 - 0.75 * 5)).isEmpty());
    EXPECT_TRUE(l.contains(I("KAGPL2i", 279.5, 70)));
    EXPECT_TRUE(l.contains(T(283, 55, "Gp6")));
    EXPECT_TRUE(l.contains(I("KAGPL1i", 447.5, 70)));
    EXPECT_TRUE(l.contains(T(436.5, 55, "Gp6")));
    EXPECT_EQ(l.filter("KAGPL").size(), 2);
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(l)) << replay.error().toStdString();
    replay.Save(QStringLiteral("ventilation_units_six_buses"));
}
