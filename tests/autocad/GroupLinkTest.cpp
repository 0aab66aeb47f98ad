// Groups of packaged systems on a page: the lanes that link members in
// different systems, the markers where a link breaks or leaves the page,
// and the letters of the units of groups led by an RC8 remote controller.
#include "autocad/AcDrawingPages.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"

using namespace netfix;

namespace {

// The tests build small projects, call one drawing method of the generator directly and compare
// its whole command list with one composed by the helpers below. The helpers reproduce the script
// text exactly, with six decimals and trailing spaces.
class GroupLink : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CatalogueText t;
        t.Outdoor("DLV", "D-O25", {{8, "25"}, {74, "1"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        // The specification is added only when the catalogue does not find it, so a set-up that
        // meets it already there leaves no second A-RC8 row.
        if (!c->FindSystemControllerSpec(QStringLiteral("A-RC8"))) {
            // The adapter an RC8 remote controller names, with its block (37).
            std::string line = ",syscon,Controller,A-RC8,ITEM_SC14,50,,,50,50,1";
            // The text so far holds fields 0 to 10, counted from zero, so the loop goes on at 11
            // and the column number equals the field index. Changing the start of the row shifts
            // the block out of field 37.
            for (int col = 11; col <= 40; ++col)
                line += col == 37 ? ",FP-SC-RC8" : ",";
            c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(line)));
        }
    }
    void TearDown() override
    {
        // A test may have set a page subset that is a local of its body and is gone by now. It is
        // detached while the project still exists, before the base class tears down.
        P().ClearPageSubset();
        QuorPaths::SetProgramDir({});
        ControlNetworkTest::TearDown();
    }
    static QString Insert(const char* block, double x, double y)
    {
        return QString::asprintf("_INSERT \"/opt/tess/dwg/%s.dwg\" %f,%f 1 1 0", block, x, y);
    }
    // The trailing space belongs to the command: in a script it acts as Enter and ends _LINE,
    // which would otherwise ask for another point.
    static QString Line(double x1, double y1, double x2, double y2)
    {
        return QString::asprintf("_LINE %f,%f %f,%f ", x1, y1, x2, y2);
    }
    // Height 2.5 at width factor 0.6.
    static QString Text(double x, double y, const QString& t)
    {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f %f ", x, y, x + t.size() * 1.5, y, 2.5) + t;
    }
    static std::string Joined(const QStringList& l) { return l.join('\n').toStdString(); }
    std::unique_ptr<CAcScrGeneratorImpl> Generator(std::vector<double> origin)
    {
        // One origin stands for one system on the page, so the system count comes from the vector.
        // It is read here, before the vector is moved from below.
        auto g = std::make_unique<CAcScrGeneratorImpl>(512, int(origin.size()), 0, 0);
        g->project = &P();
        g->systemOriginX = std::move(origin);
        return g;
    }
    const QStringList kOpening = {"_layer _s 2_Control ", "_COLOR 5", "_LINETYPE _S CONTINUOUS "};
};

} // namespace

TEST_F(GroupLink, TwoPackagedSystemsShareALane)
{
    CIndoorDevice* a = Unit(AddSystem("DLV", "D-O25", 0)->GetRoot(), 0, "D-I");
    CIndoorDevice* b = Unit(AddSystem("DLV", "D-O25", 0)->GetRoot(), 0, "D-I");
    P().NumberIndoorUnits();
    Group("A", {a, b}, {"A-RC1"});
    auto g = Generator({100, 200});
    g->DrawGroupWiring(&P());
    QStringList e = kOpening;
    // Each wire starts 7.5 right of its system's origin and slants 2 toward the other member:
    // 107.5 to 109.5 and 207.5 to 205.5. The lane joins the two ends at y 49.
    e << Line(107.5, 54.665, 109.5, 49) << Line(109.5, 49, 205.5, 49) << Line(207.5, 54.665, 205.5, 49);
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(g->GetCommandLines())) << replay.error().toStdString();
    replay.Save(QStringLiteral("group_link_lane"));
}

TEST_F(GroupLink, ASystemOfAnotherSeriesBetweenBreaksTheLink)
{
    CIndoorDevice* a = Unit(AddSystem("DLV", "D-O25", 0)->GetRoot(), 0, "D-I");
    Unit(AddSystem("K", "K-O1")->GetRoot(), 0, "K-I");
    CIndoorDevice* b = Unit(AddSystem("DLV", "D-O25", 0)->GetRoot(), 0, "D-I");
    P().NumberIndoorUnits();
    Group("A", {a, b}, {"A-RC1"});
    auto g = Generator({100, 200, 300});
    g->DrawGroupWiring(&P());
    QStringList e = kOpening;
    // Both wires end at y 50 without a lane between them. The right-hand marker starts at the
    // wire's end and its label 4 further on, 109.5 + 4 = 113.5. The left-hand marker starts 4
    // before the wire's end, 305.5 - 4 = 301.5, and its label of three characters, 4.5 wide, ends
    // there: 301.5 - 4.5 = 297. Labels lie 1.25, half their height, below the marker.
    e << Line(107.5, 54.665, 109.5, 50) << Insert("IREIGPL2", 109.5, 50) << Text(113.5, 48.75, "GpA")
      << Line(307.5, 54.665, 305.5, 50) << Insert("IREIGPL1", 301.5, 50) << Text(297, 48.75, "GpA");
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));
}

TEST_F(GroupLink, TheOnlyMemberOnThePageShowsBothWays)
{
    CIndoorDevice* a = Unit(AddSystem("DLV", "D-O25", 0)->GetRoot(), 0, "D-I");
    CIndoorDevice* b = Unit(AddSystem("DLV", "D-O25", 0)->GetRoot(), 0, "D-I");
    CIndoorDevice* c = Unit(AddSystem("DLV", "D-O25", 0)->GetRoot(), 0, "D-I");
    P().NumberIndoorUnits();
    Group("A", {a, b, c}, {"A-RC1"});
    CAcDrawingPages pages;
    // The page ends 1, 2 and 3 put one system on each page. Page 2 holds b alone, with a before it
    // and c after it, and the generator gets a single origin.
    pages.AddPageEnd(1);
    pages.AddPageEnd(2);
    pages.AddPageEnd(3);
    pages.SetCurrentPage(2);
    P().SetPageSubset(&pages);
    auto g = Generator({100});
    g->DrawGroupWiring(&P());
    QStringList e = kOpening;
    // The wires of a lone member end at y 51, and the marker comes before its wire in the script,
    // unlike at a broken link. The order matters, as the lists are compared line by line.
    e << Insert("IREIGPL1", 101.5, 51) << Line(107.5, 54.665, 105.5, 51) << Text(97, 49.75, "GpA")
      << Insert("IREIGPL2", 109.5, 51) << Line(107.5, 54.665, 109.5, 51) << Text(113.5, 49.75, "GpA");
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));
}

TEST_F(GroupLink, NetworkedPackagedSystemsAndRc8GroupsAreLeftOut)
{
    CIndoorDevice* a = Unit(AddSystem("DLV", "D-O25", 1)->GetRoot(), 0, "D-I");
    CIndoorDevice* b = Unit(AddSystem("DLV", "D-O25", 0)->GetRoot(), 0, "D-I");
    P().NumberIndoorUnits();
    Group("A", {a, b}, {"A-RC1"});
    auto g = Generator({100, 200});
    g->DrawGroupWiring(&P());
    // Only b is numbered: it stands alone, with a marker toward a.
    QStringList e = kOpening;
    // The missing member a belongs to the system on the left, so there is a left marker and no
    // right one: 205.5 - 4 = 201.5, label from 197.
    e << Insert("IREIGPL1", 201.5, 51) << Line(207.5, 54.665, 205.5, 51) << Text(197, 49.75, "GpA");
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));

    CIndoorDevice* c = Unit(AddSystem("DLV", "D-O25", 0)->GetRoot(), 0, "D-I");
    P().NumberIndoorUnits();
    Group("B", {c}, {"A-RC8"});
    auto g2 = Generator({100, 200, 300});
    g2->ventilationPage = 0;
    g2->DrawGroupWiring(&P());
    // Group A is still in the project and may draw its own marker, so the check looks for B's
    // label instead of an empty list.
    EXPECT_TRUE(g2->GetCommandLines().filter("GpB").isEmpty());
}

TEST_F(GroupLink, UnitLettersRunAcrossRc8Groups)
{
    CSystem* s = AddSystem("GUHU", "G-O1", 0);
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 5, "G-I");
    P().NumberIndoorUnits();
    Group("X", {u[0], u[1], u[2]}, {"A-RC8"});
    Group("Y", {u[3], u[4]}, {"A-RC8"});
    auto g = Generator({100});
    g->NumberGroupUnits(&P());
    QStringList e = kOpening;
    // Units stand 28 apart and carry their letter twice, at y 53 and 46.5, 10.5 right of their
    // origin: 110.5, 138.5 and so on to 222.5. The second group goes on at D, and its adapter
    // stands 15 above the first, 72 to 87, labelled with its range D-E.
    e << Insert("FP-SC-RC8", 72, 72) << Text(79, 74.5, "A-C") << Text(110.5, 53, "A") << Text(110.5, 46.5, "A")
      << Text(138.5, 53, "B") << Text(138.5, 46.5, "B") << Text(166.5, 53, "C") << Text(166.5, 46.5, "C")
      << Insert("FP-SC-RC8", 72, 87) << Text(79, 89.5, "D-E") << Text(194.5, 53, "D") << Text(194.5, 46.5, "D")
      << Text(222.5, 53, "E") << Text(222.5, 46.5, "E") << "_LINETYPE _S CONTINUOUS ";
    EXPECT_EQ(Joined(g->GetCommandLines()), Joined(e));
    // Numbers count from 1 across both groups, so the fifth unit, lettered E, holds 5 and not 2.
    EXPECT_EQ(g->groupUnitNumbers[u[4]], 5);
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(g->GetCommandLines())) << replay.error().toStdString();
    replay.Save(QStringLiteral("group_unit_letters"));
}
