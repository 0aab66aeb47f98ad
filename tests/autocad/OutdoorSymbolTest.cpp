// The outdoor unit of a heat-pump or heat-recovery system on the page: its
// layered symbol, setting notes, power symbols, model and module names,
// labels, and the notes as a table of codes and modes.
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "model/OutdoorAttribute.h"
#include "support/ControlNetworkFixture.h"
#include "support/ScriptReplay.h"

using namespace netfix;

namespace {

// Gives each test the same three outdoor models (one, two and three modules) and two controller
// specs. A test then sets the inputs of a generator, calls VisitOutdoor once and compares the
// script commands with strings built by Insert and Text. The match is on text, so coordinates must
// agree to the six decimals that %f prints.
class OutdoorSymbol : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        // The block paths in the script start with this directory, and Insert has the same path
        // written out, so the two must change together.
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CatalogueText t;
        // 43 setting mode, 79-81 modules, 82 block, 128 power block.
        t.Outdoor("K", "KAX-P280YK", {{8, "62"}, {43, "4"}, {74, "2"}, {79, "KAX-P140YK"}, {80, "KAX-P160YKM"},
                                      {81, "-"}, {82, "FP-OU2"}, {128, "E-OPW"}});
        // Column 43 is left out and the module columns hold "-", which makes this the model drawn
        // with no switch notes and no module names.
        t.Outdoor("K", "KAX-P100Y", {{8, "61"}, {74, "1"}, {79, "-"}, {80, "-"}, {81, "-"}, {82, "FP-OU1"},
                                     {128, "E-OPW"}});
        t.Outdoor("K", "KAX-P420YK", {{8, "63"}, {74, "3"}, {79, "KAX-P140YK"}, {80, "KAX-P140YKM"},
                                      {81, "KAX-P140YKS"}, {82, "FP-OU3"}, {128, "E-OPW"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
        CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
        // The two rows go in together, so finding O-SC1 is enough to know both are there; a later
        // SetUp that meets the same catalogue does not add them twice.
        if (!c->FindSystemControllerSpec(QStringLiteral("O-SC1"))) {
            // Column 37: the block the controller is drawn with.
            for (const char* row : {",syscon,Controller,O-SC1,ITEM_SC1,50,,,50,50,1",
                                    ",syscon,Controller,O-SC2,ITEM_SC2,50,,,50,50,1"}) {
                std::string line = row;
                // The row text already fills columns 0 to 10, so padding starts at 11. Characters
                // 21 to 23 of the row are the end of the model name: O-SC1 gives SC1, and column
                // 37 becomes FP-SC1.
                for (int col = 11; col <= 37; ++col)
                    line += col == 37 ? std::string(",FP-") + std::string(row).substr(21, 3) : std::string(",");
                c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(line)));
            }
        }
    }
    // Puts one and the same controller into every group passed in, which lets a test check that a
    // controller shared by two groups is drawn once. The connection value decides whether it
    // belongs on this unit's line: 1 is drawn, 2 is the centralized kind that is left out.
    CSystemController* OnLine(const char* model, int connection, std::initializer_list<CGroup*> groups)
    {
        CSystemController* c = ListController(model);
        c->m_nConnection = connection;
        for (CGroup* g : groups)
            g->AddSystemController(c);
        return c;
    }
    void TearDown() override
    {
        // The program directory is static state that outlives the fixture, so it is emptied here
        // to keep the path out of later tests.
        QuorPaths::SetProgramDir({});
        ControlNetworkTest::TearDown();
    }
    static QString Insert(const char* block, double x, double y)
    {
        return QString::asprintf("_INSERT \"/opt/tess/dwg/%s.dwg\" %f,%f 1 1 0", block, x, y);
    }
    // Fitted text takes a start point and an end point on one baseline, then the height. The end
    // is the start plus the character count times charWidth: "KAX-P140" at x = 66 with width 2 has
    // 8 characters and ends at 82. charWidth is the height times the width factor, here 3 x 2/3.
    static QString Text(double x, double y, double h, double charWidth, const QString& t)
    {
        return QString::asprintf("_TEXT _J _F %f,%f %f,%f %f ", x, y, x + t.size() * charWidth, y, h) + t;
    }
    static std::string Joined(const QStringList& l) { return l.join('\n').toStdString(); }
};

} // namespace

TEST_F(OutdoorSymbol, TwoModuleUnitWithItsNotesNamesAndLabels)
{
    CSystem* s = AddSystem("K", "KAX-P280YK");
    s->SetName(QStringLiteral("Sys A"));
    auto* a = static_cast<COutDoorAttribute*>(s->GetRoot()->Attribute());
    // This mode picks the note "for COP" / "priority mode". The seacoast flag below adds -BS to
    // the model name and to both module names.
    a->m_nHeatingMode = 2;
    a->m_bSeacoast = 1;
    a->SetRefText(QStringLiteral("OU-1"));
    CAcScrGeneratorImpl g(512, 1, 0, 0);
    g.project = &P();
    g.currentSystem = s;
    g.outdoorCode = 62;
    // One entry per system, read at the generator's system index. It has to be filled before the
    // visit, as all positions of the symbol are offsets from it.
    g.connectionX = {100};
    g.VisitOutdoor(s->GetRoot());
    // A two-module code stands low (193).
    const QStringList expected = {
        "_layer _s 4_Earth ", Insert("FP-OU2_4", 100, 193),
        "_layer _s 3_Electricity ", Insert("FP-OU2_3", 100, 193),
        "_layer _s 2_Control ", Insert("FP-OU2_2", 100, 193),
        "_layer _s 1_Cooling ", Insert("FP-OU2_1", 100, 193),
        "_layer _s 0 ", Insert("FP-OU2_0", 100, 193),
        // Setting mode 4 takes the unit's operation mode 2; width factor 0.5, height 2.
        Text(114, 210, 2, 1, "DIP SWITCH 3-7 ON"), Text(114, 207, 2, 1, "for COP"),
        Text(114, 204, 2, 1, "priority mode"),
        "_layer _s 3_Electricity ", Insert("E-OPW", 94, 250), Insert("E-OPW", 70, 220),
        // Text size 6: height 3, width 2.5.
        "_layer _s 0 ", Text(96, 247, 3, 2.5, "KAX"), Text(96, 243, 3, 2.5, "-P280YK-BS"),
        // Module names with the seacoast suffix, width factor 2/3.
        Text(66, 210, 3, 2, "KAX-P140"), Text(66, 206, 3, 2, "YK-BS"), Text(90, 210, 3, 2, "KAX-P160"),
        Text(90, 206, 3, 2, "YKM-BS"),
        "_STYLE yourfont romans.shx 0 0.666667 0 _n _n _n", Text(96, 252, 3, 2, "OU-1"),
        Text(96, 257, 3, 2, "Sys A"), "_STYLE romans romans.shx 0 0.666667 0 _n _n _n",
        "_layer _s 2_Control ", "_layer _s 0 ",
    };
    // Compares the whole list, so order and extra commands count too. From x = 100 the power
    // blocks stand at -6 and another 24 to the left (94, 70), the module names at -34 and -10 (66,
    // 90). With no controllers, the control layer is selected and left again with nothing between.
    EXPECT_EQ(Joined(g.GetCommandLines()), Joined(expected));
    // The visit moves on to the next system, so a second visit with the same generator needs a
    // second connectionX entry.
    EXPECT_EQ(g.systemIndex, 1);
    EXPECT_EQ(g.unitIndex, 0);
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(g.GetCommandLines())) << replay.error().toStdString();
    replay.Save(QStringLiteral("outdoor_two_module"));
}

TEST_F(OutdoorSymbol, SingleUnitWithoutNotesOrModulesAndABadIndex)
{
    CSystem* s = AddSystem("K", "KAX-P100Y");
    CAcScrGeneratorImpl g(512, 1, 0, 0);
    g.currentSystem = s;
    g.outdoorCode = 61;
    g.connectionX = {120};
    g.VisitOutdoor(s->GetRoot());
    const QStringList& lines = g.GetCommandLines();
    EXPECT_TRUE(lines.contains(Insert("FP-OU1_0", 120, 200)));
    EXPECT_TRUE(lines.contains(Insert("E-OPW", 114, 250)));
    EXPECT_FALSE(lines.join('\n').contains("DIP SWITCH"));
    // One module gives one power block, at 120 - 6 = 114; the two-module unit above gets two.
    EXPECT_EQ(lines.filter("E-OPW").size(), 1);
    // The system index is past the list now.
    EXPECT_THROW(g.VisitOutdoor(s->GetRoot()), std::exception);
}

// The notes come from static functions of model, code and mode, so no fixture or catalogue is
// needed.
TEST(OutdoorNotes, ByCodeModeAndModel)
{
    using G = CAcScrGeneratorImpl;
    // Rows are paired to isolate one input. Code 62 with modes 1 and 3 has the same note but
    // swapped ON and OFF texts; the two rows of code 178 differ only in the model, which changes
    // the switch from 6-2 to 3-7; mode 5 yields an empty note and name.
    const struct {
        const char* model;
        int code, mode;
        const char *off, *on, *standard, *note, *name;
    } cases[] = {
        {"KAX-P", 62, 1, "DIP SWITCH 3-7 OFF", "DIP SWITCH 3-7 ON", "", "for High heating", "performance mode"},
        {"KAX-P", 62, 3, "DIP SWITCH 3-7 ON", "DIP SWITCH 3-7 OFF", "", "for High heating", "performance mode"},
        {"KAX-P", 280, 2, "SWITCH No.929 ON,No.935 OFF", "DIP SWITCH 3-7 ON", "for Standard mode", "for COP",
         "priority mode"},
        {"KAX-P", 280, 4, "SWITCH No.929 ON,No.935 OFF", "SWITCH No.929 OFF,No.935 OFF", "for Standard mode",
         "for Intelligent", "heat mode"},
        {"KAX-P", 281, 1, "SWITCH No.929 ON,No.935 OFF", "SWITCH No.929 OFF,No.935 ON", "for Standard mode",
         "for High heating", "performance mode"},
        {"KAX-P250ZKMU", 178, 2, "DIP SWITCH 6-2 OFF", "DIP SWITCH 6-2 ON", "", "for COP", "priority mode"},
        {"KAX-P250Z", 178, 2, "DIP SWITCH 3-7 OFF", "DIP SWITCH 3-7 ON", "", "for COP", "priority mode"},
        {"KAX-P", 305, 5, "DIP SWITCH 6-2 OFF", "DIP SWITCH 6-2 ON", "", "", ""},
        {"KAX-P", 77, 2, "DIP SWITCH 7-3 OFF", "DIP SWITCH 7-3 ON", "", "for COP", "priority mode"},
    };
    for (const auto& c : cases) {
        const QString m = QString::fromLatin1(c.model);
        SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.mode) + " " + c.model);
        EXPECT_EQ(G::GetSwitchNoteOff(m, c.code, c.mode), c.off);
        EXPECT_EQ(G::GetSwitchNoteOn(m, c.code, c.mode), c.on);
        EXPECT_EQ(G::GetStandardModeNote(m, c.code, c.mode), c.standard);
        EXPECT_EQ(G::GetModeNote(m, c.code, c.mode), c.note);
        EXPECT_EQ(G::GetModeNameNote(m, c.code, c.mode), c.name);
    }
}

TEST_F(OutdoorSymbol, ThreeModuleUnitWithTheControllersOnItsLine)
{
    CSystem* s = AddSystem("K", "KAX-P420YK");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 2, "K-I");
    CSystem* other = AddSystem("K", "KAX-P100Y");
    std::vector<CIndoorDevice*> v = Units(other->GetRoot(), 0, 1, "K-I");
    P().NumberIndoorUnits();
    CGroup* a = Group("A", {u[0]});
    CGroup* b = Group("B", {u[1]});
    CGroup* c = Group("C", {v[0]});
    // Collected once each, in the order the units meet them; the centralized
    // one and the one of the other system's group are not drawn here.
    OnLine("O-SC1", 1, {a, b});
    OnLine("O-SC2", 1, {b});
    OnLine("O-SC1", 2, {a});
    OnLine("O-SC2", 1, {c});
    // Each drawing needs a new generator, because a visit advances the system index and the
    // command list keeps what was drawn. The system is read again each time, so controllers added
    // between two calls show up in the second.
    auto draw = [&] {
        auto g = std::make_unique<CAcScrGeneratorImpl>(512, 1, 0, 0);
        g->project = &P();
        g->currentSystem = s;
        g->outdoorCode = 63;
        g->connectionX = {150};
        g->VisitOutdoor(s->GetRoot());
        return g;
    };
    auto g = draw();
    const QStringList& l = g->GetCommandLines();
    // A three-module code stands low (193); power blocks at the unit and at
    // two modules, the three module names from left to right.
    EXPECT_TRUE(l.contains(Insert("FP-OU3_0", 150, 193)));
    // Modules are 24 apart: 150 - 6 = 144, then 120 and 96, each with its own height.
    EXPECT_TRUE(l.contains(Insert("E-OPW", 144, 250)));
    EXPECT_TRUE(l.contains(Insert("E-OPW", 120, 230.5)));
    EXPECT_TRUE(l.contains(Insert("E-OPW", 96, 220)));
    EXPECT_TRUE(l.contains(Text(92, 210, 3, 2, "KAX-P140")));
    EXPECT_TRUE(l.contains(Text(116, 210, 3, 2, "KAX-P140")));
    EXPECT_TRUE(l.contains(Text(140, 210, 3, 2, "KAX-P140")));
    EXPECT_TRUE(l.contains(Text(92, 206, 3, 2, "YK")));
    EXPECT_TRUE(l.contains(Text(116, 206, 3, 2, "YKM")));
    EXPECT_TRUE(l.contains(Text(140, 206, 3, 2, "YKS")));
    // Two controllers 64 left of the unit, 11 apart, on a line with one mark;
    // the line's end at the third module.
    const qsizetype from = l.lastIndexOf("_layer _s 2_Control ");
    // The 2_Control layer is also selected for the outdoor symbol itself, so only the last
    // selection starts the controller part. The comparison runs from there to the end of the
    // script, so nothing may follow it.
    ASSERT_GE(from, 0);
    const QStringList control = {"_layer _s 2_Control ",
                                 Insert("FP-SC1", 86, 196),
                                 Insert("FP-SC2", 86, 207),
                                 "_LINE 86.000000,191.500000 86.000000,207.000000 ",
                                 "_CIRCLE 86.000000,196.000000 0.250000",
                                 "_CIRCLE 86.000000,196.000000 0.500000",
                                 Insert("FP-OGLINE1", 96, 193),
                                 "_layer _s 0 "};
    EXPECT_EQ(Joined(l.mid(from)), Joined(control));
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(l)) << replay.error().toStdString();
    replay.Save(QStringLiteral("outdoor_three_module_controllers"));

    // Four controllers: their blocks, the line's end and no line.
    OnLine("O-SC1", 1, {a});
    // With the two controllers already on the line this makes four; the centralized one in group A
    // still does not count.
    OnLine("O-SC2", 1, {a});
    auto four = draw();
    const QStringList& l4 = four->GetCommandLines();
    // The fourth place is 196 + 3 x 11 = 229.
    EXPECT_TRUE(l4.contains(Insert("FP-SC2", 86, 229)));
    EXPECT_TRUE(l4.contains(Insert("FP-OGLINE1", 96, 193)));
    // The filter includes the x of the controllers, 150 - 64 = 86, so that lines drawn elsewhere
    // in the symbol would not fail the check.
    EXPECT_TRUE(l4.filter("_LINE 86.000000").isEmpty());
    EXPECT_TRUE(l4.filter("_CIRCLE").isEmpty());
}
