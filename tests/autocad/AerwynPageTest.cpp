// The page of the ventilation units without a refrigerant system: the
// units of a ventilation-only project with their labels and the supply
// unit at a break, and a mixed project whose group is also on a system page.
#include "autocad/AcScrAerwynDrawer.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"
#include "DrawerTestBase.h"

using namespace netfix;

namespace {

class AerwynPage : public drawerfix::DrawerTest {
protected:
    void SetUp() override
    {
        DrawerTest::SetUp();
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        if (!c->FindAerwynSpec(QStringLiteral("D-AW"))) {
            // 11 phase (three-phase), 15 symbol.
            std::string aw = ",aerwyn,Lossnay,D-AW,ITEM_AERWYN,50,,,,,,3~400V,,,,FP-AWY";
            for (int col = 16; col <= 39; ++col)
                aw += col == 39 ? ",1" : ",";
            c->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(aw)));
        }
    }
    CAerwyn* Unit(const char* group, int connection)
    {
        CAerwyn* a = Aerwyn(group);
        a->m_strModel = QStringLiteral("D-AW");
        a->m_nConnection = connection;
        return a;
    }
};

} // namespace

TEST_F(AerwynPage, VentilationOnlyProjectGetsTheSupplyUnitAtItsBreak)
{
    P().m_aerwynWithoutQBus = 1;
    // Eleven groups of two kind-39 controllers: the line's budget of 20 is
    // spent after ten units, so the eleventh starts a further supply.
    for (int i = 0; i < 11; ++i) {
        const std::string name = "V" + std::to_string(i + 1);
        Group(name.c_str(), {}, {"A-RC6", "A-RC6"});
        Unit(name.c_str(), 1)->m_nMain = 1;
    }
    CAcScrGeneratorImpl g(512, 0, 0, 1);
    g.project = &P();
    g.feetUnits = 0;
    CAcScrAerwynDrawer drawer(&g);
    drawer.Draw(&P());
    EXPECT_EQ(drawer.Units().size(), 11u);
    const QStringList& l = g.GetCommandLines();
    EXPECT_TRUE(l.contains(I("FP-LS5_0", 90, 70)));
    EXPECT_TRUE(l.filter("FP-LS5_2").isEmpty());
    EXPECT_TRUE(l.filter("e-sykdn_2").isEmpty());
    // The eleventh unit at 90 + 280: its supply unit 16 to the left.
    EXPECT_TRUE(l.contains(I("e-sykdn_3", 354, 110)));
    EXPECT_TRUE(l.contains(I("e-sykdn_4", 354, 110)));
    EXPECT_EQ(l.filter(" Main").size(), 11);
    EXPECT_TRUE(l.contains(I("FP-CHON4", 93, 85.5)));
    EXPECT_TRUE(l.contains(I("E-L125S", 103, 57.5)));
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(l)) << replay.error().toStdString();
    replay.Save(QStringLiteral("ventilation_only_page"));
}

TEST_F(AerwynPage, AGroupAlsoOnASystemPageKeepsItsControllerThere)
{
    CSystem* s = AddSystem("K", "K-O1");
    Units(s->GetRoot(), 0, 1, "K-I");
    P().NumberIndoorUnits();
    Group("M", {}, {"A-RC1"});
    Unit("M", 0);
    Unit("M", 1);
    Unit("M", 1);
    CAcScrGeneratorImpl g(512, 0, 0, 1);
    g.project = &P();
    g.feetUnits = 0;
    CAcScrAerwynDrawer drawer(&g);
    drawer.Draw(&P());
    const QStringList& l = g.GetCommandLines();
    EXPECT_TRUE(l.contains(I("FP-LS1_0", 90, 70)));
    EXPECT_TRUE(l.contains(I("FP-LS2_0", 118, 70)));
    EXPECT_TRUE(l.filter("FP-LR").isEmpty());
    // The bus on track 0 and the arrow toward the system page at its first unit.
    EXPECT_TRUE(l.contains(L(101.5, 70, 103.3, 61)));
    EXPECT_TRUE(l.contains(L(103.3, 61, 127.7, 61)));
    EXPECT_TRUE(l.contains(L(101.5, 70, 99.9, 62)));
    EXPECT_EQ(l.filter(" GpM").size(), 1);
    // The model split at its hyphen: the head above the tail, 12 right of each unit.
    for (double x : {102.0, 130.0}) {
        EXPECT_TRUE(l.contains(T(x, 66.5, QStringLiteral("D")))) << x;
        EXPECT_TRUE(l.contains(T(x, 63, QStringLiteral("-AW")))) << x;
    }
}
