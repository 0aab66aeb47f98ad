// VXC items and PI/AI/DIDO controllers beside a system's units and on the
// centralized line: blocks by power source, supply breaks falling on an
// item, taps, channel lists and count texts.
#include "autocad/AcScrGeneratorImpl.h"
#include "catalogue/DCMCSpec.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"
#include "DrawerTestBase.h"

using namespace netfix;

namespace {

// Draws VXC items and PI/AI/DIDO controllers through a script generator and checks the AutoCAD
// command lines it collects. The fixture puts two controller models in the catalogue, and its
// helpers format expected lines to compare as exact text. Each test builds a system, units and a
// group, hangs the items on them, then draws the VXC items before the controllers. That order
// matters: both calls append to the same generator, and the controllers continue from the place,
// the last tap and the supply count the VXC items leave behind.
class ControlItems : public drawerfix::DrawerTest {
protected:
    void SetUp() override
    {
        DrawerTest::SetUp();
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        // The catalogue comes from a global accessor, so the models may already be there from an
        // earlier test. B-DD stands for both: they are added together, and B-PI is not looked up
        // separately.
        if (!c->FindPiAiDidoSpec(QStringLiteral("B-DD"))) {
            // Column 8: the symbol name.
            std::string dd = ",dcmc,DIDO,B-DD,ITEM_DCMC2,50,,,FP-DD";
            // The row must reach column 30: columns 9 to 29 stay empty and the last holds 1.
            for (int col = 9; col <= 30; ++col)
                dd += col == 30 ? ",1" : ",";
            c->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(dd)));
            std::string pi = ",dcmc,PI,B-PI,ITEM_DCMC1,50,,,FP-PI";
            for (int col = 9; col <= 30; ++col)
                pi += col == 30 ? ",1" : ",";
            c->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(pi)));
        }
    }
    // The text is fitted between x and x2, so the caller works out the width: "-VXC" from 168 to
    // 176 is four characters of 2. The text is appended after formatting, so a percent sign in it
    // is not read as a format.
    static QString Text(double x, double y, double x2, const QString& t)
    {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f %f ", x, y, x2, y, 2.5) + t;
    }
    // A junction is two concentric circles, so one tap adds two _CIRCLE lines to the script.
    static QStringList Mark(double x, double y)
    {
        return {QString::asprintf("_CIRCLE %f,%f %f", x, y, 0.25), QString::asprintf("_CIRCLE %f,%f %f", x, y, 0.5)};
    }
    static QString Layer(const char* name) { return QStringLiteral("_layer _s %1 ").arg(QLatin1String(name)); }
    static std::string Joined(const QStringList& l) { return l.join('\n').toStdString(); }
    // The origins are the x positions where drawing starts. With {100} two units fill 100 and 128;
    // a second entry gives the start of the centralized line.
    std::unique_ptr<CAcScrGeneratorImpl> Generator(std::vector<double> origin)
    {
        auto g = std::make_unique<CAcScrGeneratorImpl>(512, 1, 0, 0);
        g->project = &P();
        g->systemOriginX = std::move(origin);
        g->systemIndex = 1;
        g->feetUnits = 0;
        return g;
    }
    // The group takes ownership. The raw pointer is read before the move, because v is empty
    // afterwards.
    CVXC* Vxc(CGroup* g, int connection, int source, const char* text)
    {
        auto v = std::make_unique<CVXC>();
        v->m_strModel = QStringLiteral("A-VXC");
        v->m_nConnection = connection;
        v->m_nPowerSource = source;
        v->m_strText = QString::fromLatin1(text);
        CVXC* p = v.get();
        g->AddVXC(std::move(v));
        return p;
    }
};

} // namespace

// Positions count from 0 across units and items: the units are 0 and 1, so break 2 falls on the
// VXC item. Its supply symbol stands 16 to the left, at 156 - 16 = 140.
TEST_F(ControlItems, SupplyBreakOnAVxcItemThenTheDidoWithItsChannels)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 2, "K-I");
    P().NumberIndoorUnits();
    CGroup* g = Group("A", {u[0], u[1]}, {"A-RC1"});
    Vxc(g, 1, 2, "7");
    ListController("A-SC5", {0});
    CDCMC* d = Dcmc();
    d->m_strModel = QStringLiteral("B-DD");
    d->m_pSystem = s;
    d->m_nContacts = 3;
    d->SetMonitoredDevice(0, QStringLiteral("Pump"));
    // Contact 1 is left without a device, so of three channels only Ch1 and Ch3 are expected. "Fan
    // coil 12" is fitted into 20, although eleven characters at 2 each would take 22.
    d->SetMonitoredDevice(2, QStringLiteral("Fan coil 12"));
    auto gen = Generator({100});
    gen->powerSupplyBreaks = {2};
    gen->DrawVxcUnits(s);
    // Units at 100 and 128: the item at 156, the tap at 128 + 7.
    const QStringList vxc = {Layer("2_Control"), I("e-shkdn_2", 140, 182), Layer("3_Electricity"),
                             I("e-shkdn_3", 140, 182), Layer("4_Earth"), I("e-shkdn_4", 140, 182),
                             Layer("0"), Layer("0"), I("E-VXC_AC100-240V_0", 156, 70), Layer("2_Control"),
                             I("E-VXC_AC100-240VK_2", 156, 70), Layer("3_Electricity"),
                             I("E-VXC_AC100-240V_3", 156, 70), "_LINETYPE _S CONTINUOUS ", "_COLOR 5",
                             L(135, 57, 135, 57), Mark(135, 57)[0], Mark(135, 57)[1], Layer("0"),
                             Text(168, 66.5, 170, "A"), Text(168, 63, 176, "-VXC"), Text(175, 72, 181, "Gp7"),
                             "_STYLE romans romans.shx 0 1.000000 0 _n _n _n"};
    // Comparing the joined text makes a missing, extra or reordered line fail, since layer and
    // colour lines affect what follows them.
    EXPECT_EQ(Joined(gen->GetCommandLines()), Joined(vxc));
    EXPECT_EQ(gen->supplyCounter, 1);

    // The count marks where the controller's own lines begin. Its wire starts at 135, the VXC
    // item's tap, and runs to 163, which is 156 + 7.
    const int before = int(gen->GetCommandLines().size());
    gen->DrawDcmcUnits(s);
    const QStringList dido = {Layer("0"), I("FP-DD_0", 184, 70), Layer("2_Control"), I("FP-DD_2", 184, 70),
                              Layer("3_Electricity"), I("FP-DD_3", 184, 70), "_LINETYPE _S CONTINUOUS ",
                              "_COLOR 5", L(135, 57, 163, 57), Mark(135, 57)[0], Mark(135, 57)[1], Layer("0"),
                              Text(196, 66.5, 198, "B"), Text(196, 63, 202, "-DD"),
                              // A central controller: the contact count and all channels, highest lowest.
                              Text(203, 72, 205, "3"), "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                              Text(182, 90, 185.5, "Ch3"), Text(187, 90, 207, "Fan coil 12"),
                              Text(182, 96.5, 185.5, "Ch1"), Text(187, 96.5, 195, "Pump"),
                              "_STYLE romans romans.shx 0 1.000000 0 _n _n _n"};
    EXPECT_EQ(Joined(gen->GetCommandLines().mid(before)), Joined(dido));
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(gen->GetCommandLines())) << replay.error().toStdString();
    replay.Save(QStringLiteral("control_items_system"));
}

TEST_F(ControlItems, BreaksOnAUnitAndOnAControllerAndTheirPositions)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 2, "K-I");
    P().NumberIndoorUnits();
    CGroup* g = Group("A", {u[0], u[1]}, {"A-RC1"});
    // Power source 1 selects the DC24V block, where source 2 in the test above selects the AC one.
    Vxc(g, 1, 1, "1");
    // A TB7 controller of the system still takes position 3.
    CDCMC* tb7 = Dcmc();
    tb7->m_strModel = QStringLiteral("B-PI");
    tb7->m_pSystem = s;
    tb7->m_nConnection = 1;
    CDCMC* d = Dcmc();
    d->m_strModel = QStringLiteral("B-PI");
    d->m_pSystem = s;
    auto gen = Generator({100});
    // With the counter at 1 the next break is the second entry, 4. The units hold 0 and 1, the VXC
    // item 2 and the TB7 controller 3, so the break falls on d.
    gen->powerSupplyBreaks = {1, 4};
    gen->supplyCounter = 1; // the unit at position 1 took the first break
    gen->DrawVxcUnits(s);
    EXPECT_TRUE(gen->GetCommandLines().contains(I("E-VXC_DC24V_2", 156, 70)));
    gen->DrawDcmcUnits(s);
    const QStringList& l = gen->GetCommandLines();
    // Position 4: a later supply of the system, "K2" and e-sykdn2 at 187.
    EXPECT_TRUE(l.contains(I("FP-PI_0", 184, 70)));
    // The controller stands at 184, directly after the VXC item at 156, so the TB7 controller uses
    // up a position but no width. The supply symbol is again 16 to the left, at 168.
    EXPECT_TRUE(l.contains(I("FP-PIK2_2", 184, 70)));
    EXPECT_TRUE(l.contains(I("e-sykdn2_2", 168, 187)));
    EXPECT_TRUE(l.filter("e-syk-op").isEmpty());
    // No central controller and not kind 75: one channel, no count.
    EXPECT_TRUE(l.filter("Ch").isEmpty());
}

TEST_F(ControlItems, TheCentralizedLineStartsWithTheFirstItem)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 1, "K-I");
    P().NumberIndoorUnits();
    CGroup* g = Group("Hall", {u[0]}, {"A-RC1"});
    // Connection 0 puts the item on the centralized line, and the empty text makes the label fall
    // back to the group's name.
    Vxc(g, 0, 1, "");
    CDCMC* d = Dcmc();
    d->m_strModel = QStringLiteral("B-DD");
    d->m_nConnection = 1;
    d->SetMonitoredDevice(0, QStringLiteral("Alarm"));
    // The line starts at the second origin, 160, and the next item follows 28 further on, at 188.
    auto gen = Generator({100, 160});
    gen->DrawAllVxcUnits(&P());
    gen->DrawAllDcmcUnits(&P());
    const QStringList& l = gen->GetCommandLines();
    // The first item of the line: "S_2", no junction; the group's name.
    EXPECT_TRUE(l.contains(I("E-VXC_DC24VS_2", 160, 70)));
    EXPECT_TRUE(l.contains(Text(179, 72, 191, "GpHall")));
    EXPECT_TRUE(l.contains(I("FP-DD_2", 188, 70)));
    // Two circles are one junction: the controller's, at 160 + 7 = 167. A second pair would mean
    // the first item had been given one too.
    EXPECT_EQ(l.filter("_CIRCLE").size(), 2);
    EXPECT_TRUE(l.contains(Mark(167, 57)[0]));
    // No central controller: kind 75 counts "1" and lists channel 1.
    EXPECT_TRUE(l.contains(Text(207, 72, 209, "1")));
    EXPECT_TRUE(l.contains(Text(186, 90, 189.5, "Ch1")));
    EXPECT_TRUE(l.contains(Text(191, 90, 201, "Alarm")));
}
