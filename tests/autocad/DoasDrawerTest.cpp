// The dedicated outdoor-air system on the page: one unit fed directly with
// a reducer, and the VMQ series through its branch controller.
#include "autocad/AcScrDOASDrawer.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "model/DeviceAttribute.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"
#include "DrawerTestBase.h"

using namespace netfix;

namespace {

// Runs the drawer on small systems and compares the whole list of drawing commands it leaves in
// the generator. The fixture adds a few outdoor, indoor and controller records to the catalogue,
// and each test then builds a system from them. Page positions and the joint and pipe-size lists
// are filled in by hand, and the drawer reaches them through the generator pointer it was given.
// The positions must be in place before Draw, which throws without them. Commands are compared
// joined and in order, so a swapped layer or colour change fails just like a moved line.
class DoasDrawer : public drawerfix::DrawerTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the parse at the end of this method adds its records
        // to the catalogue set reached through m_app.
        DrawerTest::SetUp();
        CatalogueText t;
        t.Outdoor("VMK", "O-DIRECT", {{8, "311"}, {50, "9.52"}, {51, "15.88"}, {74, "1"}});
        t.Outdoor("vmq", "O-VMQ", {{8, "312"}, {50, "9.52"}, {51, "15.88"}, {74, "1"}});
        t.Indoor("DOA", "O-IU", 50, {{24, "1"}, {67, "9.52"}, {68, "19.05"}});
        t.Any(39, "DOA", "dvparent", "Main", "O-M8", "ITEM_DVMASTER", "0",
              {{8, "8"}, {11, "1"}, {12, "BQD"}, {37, "1"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    }
    // Control cable commands shared by both layouts, worked out for a system origin O of 100, so
    // both tests must keep that origin. The cable drops at O + 24 = 124 from 200 to 184, turns
    // left to O - 2 = 98 and runs down to 65.
    static QStringList Transmission()
    {
        // The cable label fits left of the drop: it starts at O - 2.
        return {"_layer _s 2_Control ", I("E-L125S", 98, 184.5), L(124, 200, 124, 184), L(124, 184, 98, 184),
                L(98, 184, 98, 65)};
    }
};

} // namespace

TEST_F(DoasDrawer, DirectLayoutWithAReducer)
{
    CSystem* s = AddSystem("DOA", "O-DIRECT");
    CIndoorDevice* unit = Unit(s->GetRoot(), 0, "O-IU");
    s->GetRoot()->Attribute()->m_dLiquidSize = 9.52;
    s->GetRoot()->Attribute()->m_dGasSize = 15.88;
    // These sizes are set by hand after the unit is hung. They differ from the root's 9.52 / 15.88
    // and from the unit's own catalogue record, which gives the pipe a change of size between root
    // and unit.
    unit->Attribute()->m_dLiquidSize = 6.35;
    unit->Attribute()->m_dGasSize = 12.7;
    CAcScrGeneratorImpl g(512, 1, 1, 0);
    g.feetUnits = 0;
    g.systemOriginX = {100};
    g.connectionX = {130};
    g.pipingList.AddJoint(QStringLiteral("Reducer"));
    // The order of the two sizes matters: the root's size comes first and is expected as P1 on the
    // upper run, the unit's comes second and is expected as P2 below the reducer.
    g.pipingList.AddPipeSize(QStringLiteral("9.52 / 15.88"));
    g.pipingList.AddPipeSize(QStringLiteral("6.35 / 12.7"));
    CAcScrDOASDrawer drawer(&g);
    drawer.Draw(s);
    // The pipe leaves the connection at x = 130, drops from 200 to 169 and crosses to O + 7 = 107.
    // The reducer is inserted at 153.5 and the upper pipe stops at 163.5, leaving it a gap of 10;
    // the lower pipe spans 82 to 153.5.
    QStringList expected = {"_layer _s 1_Cooling ",
                            I("E-JNT3", 107, 153.5),
                            T(109, 156.5, "J1"),
                            "_LINETYPE _S HIDDEN ",
                            "_COLOR 1",
                            L(130, 200, 130, 169),
                            L(130, 169, 107, 169),
                            L(107, 169, 107, 163.5),
                            L(107, 82, 107, 153.5),
                            "_LINETYPE _S CONTINUOUS ",
                            "_COLOR 5",
                            T(110, 169.5, "P1"),
                            T(108, 104, "P2")};
    expected << Transmission() << "_layer _s 0 ";
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    Check(g, "doas_direct");
}

TEST_F(DoasDrawer, ControllerLayoutOfTheVmqSeries)
{
    CSystem* s = AddSystem("DOA", "O-VMQ"); // the series in lower case still counts
    Hang(s->GetRoot(), 0, kMain, "O-M8");
    s->GetRoot()->Attribute()->m_dLiquidSize = 9.52;
    s->GetRoot()->Attribute()->m_dGasSize = 15.88;
    CAcScrGeneratorImpl g(512, 1, 2, 0);
    g.feetUnits = 0;
    g.systemOriginX = {100};
    g.connectionX = {130};
    g.pipingList.AddJoint(QStringLiteral("BQJ-R160-J"));
    g.pipingList.AddPipeSize(QStringLiteral("9.52 / 15.88"));
    CAcScrDOASDrawer drawer(&g);
    // With 8 ports the shift is 7 * 2.5 = 17.5, so the main pipe drops at 130 + 17.5 = 147.5 and
    // the model text sits 2 further right at 149.5. The three port joints stand 10 apart. The
    // first two pipes, at 131.5 and 143.5, meet at their midpoint 137.5 and go on as one to x =
    // 107, while the third runs alone from 152.5 to x = 135.
    drawer.Draw(s);
    // X = O + 30; 8 ports put the model and the drop 2.5 per port beyond the first.
    QStringList expected = {
        "_layer _s 2_Control ", I("BQD_2", 130, 149), "_layer _s 3_Electricity ", I("BQD_3", 130, 149),
        "_layer _s 4_Earth ", I("BQD_4", 130, 149), "_layer _s 0 ", I("BQD_0", 130, 149),
        T(149.5, 165, "O-M8"), "_layer _s 2_Control ", I("E-L125S", 100, 160.5), "_layer _s 1_Cooling ",
        I("DOAGORYU", 158, 170), I("E-RJ1", 130, 149), T(134, 140, "J1"), I("E-RJ1", 140, 149), T(144, 140, "J1"),
        I("E-RJ1", 150, 149), T(154, 140, "J1"), "_LINETYPE _S CONTINUOUS ", "_COLOR 5", L(131.5, 139, 143.5, 139),
        L(131.5, 139, 137.5, 133), L(143.5, 139, 137.5, 133), T(142.5, 135, "A1"), "_LINETYPE _S HIDDEN ",
        "_COLOR 1", L(137.5, 133, 137.5, 128), L(137.5, 128, 107, 128), L(107, 128, 107, 82),
        L(152.5, 139, 152.5, 125), L(152.5, 125, 135, 125), L(135, 125, 135, 82), L(130, 200, 130, 179),
        L(130, 179, 147.5, 179), L(147.5, 179, 147.5, 163), "_COLOR 5", "_LINETYPE _S CONTINUOUS ",
        T(148, 173, "P1")};
    // The cable commands end the list here; only the direct layout closes with a switch back to
    // layer 0.
    expected << Transmission();
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    Check(g, "doas_controller");
}

TEST_F(DoasDrawer, MissingBranchOrPlaceThrows)
{
    CSystem* s = AddSystem("DOA", "O-DIRECT");
    CAcScrGeneratorImpl g(512, 1, 0, 0);
    CAcScrDOASDrawer drawer(&g);
    EXPECT_THROW(drawer.Draw(s), std::exception); // no place on the page
    // The same drawer is used again, so this also shows that positions are read during Draw and
    // not when the drawer is constructed. The joint and pipe-size lists stay empty, and that alone
    // must not make Draw throw.
    g.systemOriginX = {100};
    g.connectionX = {130};
    // The empty first branch is a slot without a record: drawn without reducer.
    EXPECT_NO_THROW(drawer.Draw(s));
}
