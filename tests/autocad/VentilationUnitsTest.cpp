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
