/*
 * Checks the calculation library's tables against answers worked out by hand. A shared fixture
 * encrypts the fixture csv files into a temporary folder, starts one application object on it and
 * lets the table tests question that object, so those tests read common tables and change only
 * settings, which are removed after each of them. The rule tests without the fixture feed rows
 * straight to Parse or call free and static functions. The last tests start the application on
 * folders with missing or cut tables and compare the exit code and the messages.
 */
#include <gtest/gtest.h>

#include "app/LibraryTableLoad.h"
#include "calclib/interface/CorvalisApp.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "CalclibFixture.h"

namespace {
// Shared by the helpers that write settings and by TearDown that removes them, so both work on the
// same place in the store.
const QString kKey = QString::fromLatin1(CSettingsStore::kUserKey);

// A null string removes the setting, while an empty but non-null one would be written as a value.
// TearDown relies on this by passing QString().
void SetArea(const QString& area)
{
    if (area.isNull())
        CSettingsStore::Instance().Remove(kKey, QStringLiteral("Area"));
    else
        CSettingsStore::Instance().WriteString(kKey, QStringLiteral("Area"), area);
}

// TearDown removes numbers 1 to 5; a number outside that range would stay set for the tests that
// follow.
void SetPipeSize(int n, int v)
{
    CSettingsStore::Instance().WriteDword(kKey, QStringLiteral("pipesizeselect%1").arg(n), v);
}

QString S(const char* s) { return QString::fromLatin1(s); }

// One application object loaded from the fixture tables for all the table tests.
class CalclibTables : public ::testing::Test {
protected:
    // The order matters: the folder has to be filled before InitInstance reads it, and the
    // scripted UI has to exist by then to collect the messages. The UI ends with this function, so
    // the message count is copied out for a later test.
    static void SetUpTestSuite()
    {
        s_folder = new CCalclibFolder;
        s_folder->PutAllFixtures();
        CScriptedUi ui;
        s_app = new CCorvalisApp;
        s_app->InitInstance(s_folder->Path());
        s_messages = ui.messages.size();
    }
    // The application goes first, while the folder it was started on still exists; deleting the
    // folder object removes the directory from disk.
    static void TearDownTestSuite()
    {
        delete s_app;
        delete s_folder;
    }
    // The settings store outlives a test, so an area or pipe size left behind would change the
    // answers of the next one. gtest runs this after a fatal assertion too.
    void TearDown() override
    {
        SetArea(QString());
        for (int n = 1; n <= 5; ++n)
            CSettingsStore::Instance().Remove(kKey, QStringLiteral("pipesizeselect%1").arg(n));
    }

    // Static because the suite-wide set-up and tear-down are static and gtest makes a new fixture
    // object for each test. Raw pointers leave the moment of deletion to TearDownTestSuite.
    static CCalclibFolder* s_folder;
    static CCorvalisApp* s_app;
    static size_t s_messages;
};
// Non-inline static members need these definitions outside the class; they stay null or zero until
// SetUpTestSuite runs.
CCalclibFolder* CalclibTables::s_folder = nullptr;
CCorvalisApp* CalclibTables::s_app = nullptr;
size_t CalclibTables::s_messages = 0;
} // namespace

// The loading is long over when this runs, so it checks the count kept at set-up. A fixture table
// that no longer parses shows here before its odd answers confuse the other tests.
TEST_F(CalclibTables, EveryFixtureLoadsWithoutAMessage)
{
    EXPECT_EQ(s_messages, 0u);
}

// With first argument 1 the model's own joint is preferred, and with 0 the same amount 50 gets the
// general joint. Amounts 50 and 99 share BQJ-50, while 150 and 100000 share BQJ-100, so the last
// step has no upper end here. A miss is an empty string.
TEST_F(CalclibTables, FirstBranchJoints)
{
    const CFirstBranchTable& t = s_app->m_firstBranchTable;
    EXPECT_EQ(t.GetFirstJointModel(1, 50, 3, 80, S("TAVK-P200")), S("BQJ-FIRST-B")); // the later line wins
    EXPECT_EQ(t.GetFirstJointModel(0, 50, 3, 80, S("TAVK-P200")), S("BQJ-50"));
    EXPECT_EQ(t.GetFirstJointModel(1, 150, 3, 80, S("TAVK-P300")), S("BQJ-100")); // empty joint falls back
    EXPECT_EQ(t.GetFirstJointModel(0, 99, 3, 80, QString()), S("BQJ-50"));
    EXPECT_EQ(t.GetFirstJointModel(0, 100000, 3, 80, QString()), S("BQJ-100"));
    EXPECT_EQ(t.GetFirstJointModel(0, 10, 3, 81, QString()), QString());
    // The amount alone separates these two answers: 50 still belongs to the first joint and 51 to
    // the second.
    EXPECT_EQ(t.GetBranchJointModel(50, S("K"), 0), S("BQJ-DESC"));
    EXPECT_EQ(t.GetBranchJointModel(51, S("K"), 0), S("BQJ-JOINT"));
    EXPECT_EQ(t.GetBranchJointModel(50, S("k"), 0), QString()); // the series code counts letter case
    EXPECT_EQ(t.GetBranchJointModel(50, S("K"), 1), QString());
}

// Runs the same lookups under several area settings, since the area decides which kit rows count.
// A null area in a case means that the setting is absent, which differs from an unknown name such
// as Atlantis, though both give the same kits here.
TEST_F(CalclibTables, TwinningKitsByArea)
{
    const CFirstBranchTable& t = s_app->m_firstBranchTable;
    struct Case {
        const char* area;
        const char* model;
        int count;
        const char* first;
        const char* second;
    } cases[] = {
        {nullptr, "GUZ-P100", 2, "KIT-A", "KIT-B"}, // no area: the first area's flags
        {"Atlantis", "guz-p100", 2, "KIT-A", "KIT-B"},
        {"Korea", "GUZ-P100", 1, "KIT-KR", nullptr},
        {"Italy", "GUZ-P100", 2, "KIT-A", "KIT-B"},
        {"Turkey", "GUZ-P100", 0, nullptr, nullptr}, // the rows carry no flag for the 18th area
        {"Europe", "GUZ-P140", 1, nullptr, "KIT-C"},
        {"Europe", "GUZ-P999", 0, nullptr, nullptr},
    };
    // The area is set anew for each case because the table reads it at the time of the question.
    // gtest prints a null pointer in a failure message as (null), so the case without an area can
    // be streamed.
    for (const Case& c : cases) {
        SetArea(c.area ? S(c.area) : QString());
        EXPECT_EQ(t.GetTwinningKitCount(S(c.model)), c.count) << c.area << c.model;
        // Count and columns are checked apart because a kit may sit in the second column alone:
        // GUZ-P140 in Europe counts 1, yet column 1 answers 0 and column 2 gives KIT-C.
        for (int column : {1, 2}) {
            const char* expected = column == 1 ? c.first : c.second;
            // Seeded so that a miss can be told from a kit that was written: the lookup must leave
            // the string as it was when it returns 0.
            QString kit = S("unchanged");
            EXPECT_EQ(t.GetTwinningKitModel(S(c.model), &kit, column), expected ? 1 : 0) << c.area << column;
            EXPECT_EQ(kit, expected ? S(expected) : S("unchanged")) << c.area << column;
        }
        // Column 3 lies outside the two kit columns; it has to answer 0 and leave the string alone
        // even for models that do have kits.
        QString kit = S("unchanged");
        EXPECT_EQ(t.GetTwinningKitModel(S(c.model), &kit, 3), 0);
        EXPECT_EQ(kit, S("unchanged"));
    }
}

// Covers three tables that share a convention: 0.0 means that no row answered, so a caller has to
// tell it from a real factor.
TEST_F(CalclibTables, FactorTables)
{
    const CKFactorTable& k = s_app->m_kFactorTable;
    // At -5 the answer is 0.90 and at 3.5 it is 0.94, which needs a tolerance as a computed value;
    // the others are compared almost exactly.
    EXPECT_DOUBLE_EQ(k.GetFactor(S("TAVK-P200"), -5, 50), 0.90);
    EXPECT_NEAR(k.GetFactor(S("TAVK-P200"), 3.5, 50), 0.94, 1e-12);
    EXPECT_DOUBLE_EQ(k.GetFactor(S("TAVK-P200"), 10, 50), 1.0); // above the first run: the default
    EXPECT_EQ(k.GetFactor(S("TAVK-P999"), 3, 50), 0.0);
    // The model exists, as the next check shows with 0.80 at 50. The last argument 60 matches none
    // of its rows, and no neighbouring value is used instead.
    EXPECT_EQ(k.GetFactor(S("TAVK-P250"), 0, 60), 0.0);
    EXPECT_DOUBLE_EQ(k.GetFactor(S("TAVK-P250"), 0, 50), 0.80);

    const CIndoorCapacityFactorTable& c = s_app->m_indoorCapacityFactorTable;
    // The flag is an output the cooling lookups set beside the factor; starting at -1 shows that
    // the 0 below was written by the call.
    int flag = -1;
    EXPECT_DOUBLE_EQ(c.GetCoolFactor(S("TAVK-P200"), 150, 0, flag), 25.0);
    EXPECT_EQ(flag, 0);
    EXPECT_DOUBLE_EQ(c.GetCoolFactor(S("TAVK-P250"), 100, 0, flag), 1.1);
    EXPECT_EQ(flag, 1);
    // A formula model never reaches the cooling point rows, even with point lines of its own.
    EXPECT_NEAR(c.GetCoolFactor(S("TAVK-P300"), 150, 0, flag), 0.002 * 150 + 0.9, 1e-12);
    // The formula list compares exactly: other letter case falls through to the point rows.
    EXPECT_DOUBLE_EQ(c.GetCoolFactor(S("tavk-p300"), 150, 0, flag), 5.0);
    // The same formula model does answer from rows in heating, so the formula list concerns the
    // cooling side: 0.90 here against 0.002 * 150 + 0.9 = 1.2 above.
    EXPECT_NEAR(c.GetHeatFactor(S("TAVK-P300"), 150, 0, flag), 0.90, 1e-12);
    // A value that none of the checks expects from a row. The miss that follows must return 0.0
    // and leave the flag at 42.
    flag = 42;
    EXPECT_EQ(c.GetHeatFactor(S("TAVK-P200"), 150, 0, flag), 0.0);
    EXPECT_EQ(flag, 42);

    // The 42 kept from the miss above is replaced here by 2, so a hit in this table writes the
    // flag as well.
    const CIndoorInputFactorTable& e = s_app->m_indoorInputFactorTable;
    EXPECT_DOUBLE_EQ(e.GetCoolFactor(S("TAVK-P200"), 5, 0, flag), 1.0);
    EXPECT_DOUBLE_EQ(e.GetCoolFactor(S("TAVK-P200"), 15, 0, flag), 1.5);
    EXPECT_EQ(flag, 2);
    EXPECT_DOUBLE_EQ(e.GetHeatFactor(S("TAVK-P200"), 15, 0, flag), 0.9);
}

// Settings are switched on in the middle of this test, so the order of the checks matters: those
// after SetPipeSize see the changed choice until TearDown clears it.
TEST_F(CalclibTables, PipeFactorsAndDiameters)
{
    const CPipeFactorTable& p = s_app->m_pipeFactorTable;
    // Curves 1 - 0.002 L (grid 10) and 1 - 0.004 L (grid 20): v 15 takes the mean.
    EXPECT_NEAR(p.GetCoolFactor(S("TAVK-P200"), 15, 10, 0), 1.0 - 0.03, 1e-12);
    // Length 2 lies before the first piece of the curve, where no reduction applies and the factor
    // is 1.0 rather than the 0.0 of an unknown model.
    EXPECT_DOUBLE_EQ(p.GetCoolFactor(S("TAVK-P200"), 15, 2, 0), 1.0); // below the first piece
    EXPECT_EQ(p.GetCoolFactor(S("TAVK-P999"), 15, 10, 0), 0.0);
    // Above the grid the last curve is held: v 99 takes grid 20, and at length 10 that gives 1 -
    // 0.004 * 10 = 0.96.
    EXPECT_NEAR(p.GetCoolFactor(S("TAVK-P200"), 99, 10, 0), 0.96, 1e-12); // the "Ref" line is not a "ref" line
    EXPECT_NEAR(p.GetCoolWaterFactor(S("TAVK-P200"), 5, 0), 0.95, 1e-12);
    EXPECT_DOUBLE_EQ(p.GetHeatFactor(S("TAVK-P200"), 15, 10, 0), 0.97);
    EXPECT_DOUBLE_EQ(p.GetHeatWaterFactor(S("TAVK-P200"), 5, 0), 0.8);

    const CDiameterForBranchTable& d = s_app->m_diameterForBranchTable;
    // Negative starting values cannot pass for diameters, so a member of the trio that a call
    // leaves alone is easy to see.
    double a = -1, b = -1, c = -1;
    EXPECT_TRUE(d.GetMainPipeDiameters(100, 80, a, b, c, S("tavk-p200")));
    EXPECT_EQ(a, 9.52);
    EXPECT_EQ(b, 31.75);
    EXPECT_EQ(c, 34.93);
    // With this setting the listed model gets its second and third diameters exchanged: 31.75 and
    // 34.93 become 34.93 and 31.75.
    SetPipeSize(2, 1);
    c = -1;
    EXPECT_TRUE(d.GetMainPipeDiameters(100, 80, a, b, c, S("TAVK-P200")));
    EXPECT_EQ(b, 34.93);
    EXPECT_EQ(c, 31.75);
    c = -1;
    // The setting is still on, but this model keeps 31.75 as its second diameter, so the exchange
    // holds for listed models and not for the whole table.
    EXPECT_TRUE(d.GetMainPipeDiameters(100, 80, a, b, c, S("TAVK-P300"))); // not listed: third unchanged
    EXPECT_EQ(b, 31.75);
    EXPECT_EQ(c, -1);
    c = -1;
    EXPECT_TRUE(d.GetMainPipeDiameters(300, 80, a, b, c, QString())); // "ALL" needs a model in a bounded row
    EXPECT_EQ(c, -1);
    // Amount 1000 is past the bounded rows. Here the third diameter is written as 0.0, unlike the
    // check before, where it kept its -1.
    EXPECT_TRUE(d.GetMainPipeDiameters(1000, 80, a, b, c, QString())); // open row, code 80
    EXPECT_EQ(a, 15.88);
    EXPECT_EQ(b, 19.05);
    EXPECT_EQ(c, 0.0);
    EXPECT_TRUE(d.GetMainPipeDiameters(500, 80, a, b, c, S("tavn-p200ykm(euro)")));
    EXPECT_EQ(b, 19.05);
    EXPECT_EQ(c, 0.0);
    // Both settings are on from here. The model of the next check is asked with code 90; code 91
    // then finds no row and the first diameter must read 0.0.
    SetPipeSize(1, 1);
    EXPECT_TRUE(d.GetMainPipeDiameters(5, 90, a, b, c, S("TAVQ-P100")));
    EXPECT_EQ(b, 28.58);
    EXPECT_EQ(c, 25.4);
    EXPECT_FALSE(d.GetMainPipeDiameters(5, 91, a, b, c, S("TAVQ-P100")));
    EXPECT_EQ(a, 0.0);

    EXPECT_TRUE(d.FindBranchDiameters(100, a, b, c, 3, 1));
    EXPECT_EQ(a, 12.7);
    EXPECT_EQ(b, 6.35);
    EXPECT_EQ(c, 15.88);
    // A miss clears the output: the first diameter goes from the 12.7 of the hit above to 0.0, so
    // a caller must not expect its old value to survive.
    EXPECT_FALSE(d.FindBranchDiameters(100, a, b, c, 0, 0));
    EXPECT_EQ(a, 0.0);

    double dia = 0;
    // The same question misses with 2 as its last argument and hits with 3, so that argument has
    // to match a row too.
    EXPECT_FALSE(d.GetOutdoorDiameter(80, 90, dia, 2));
    EXPECT_TRUE(d.GetOutdoorDiameter(80, 90, dia, 3));
    EXPECT_EQ(dia, 22.2);
    // The threshold belongs to the larger size: 90 gives 22.2 and 89.9 already gives 19.05.
    EXPECT_TRUE(d.GetOutdoorDiameter(80, 89.9, dia, 3));
    EXPECT_EQ(dia, 19.05);
    EXPECT_FALSE(d.GetOutdoorDiameter(81, 90, dia, 3)); // behind the line that ends the reading
    // The value is both input and output here. Asked with 95, the call gives the diameter 19.05
    // and moves the value to 90.0, the edge of that step.
    double value = 95;
    EXPECT_TRUE(d.GetOutdoorDiameterStep(80, value, dia));
    EXPECT_EQ(dia, 19.05);
    EXPECT_EQ(value, 90.0);
    // Returning false does not mean that nothing was written: the diameter changes from 19.05 to
    // 22.2 in this call.
    value = 10;
    EXPECT_FALSE(d.GetOutdoorDiameterStep(80, value, dia));
    EXPECT_EQ(dia, 22.2);
}

// The factor is found in three stages: a humidity row within a block, then a mean between ratio
// blocks, then a mean between temperature blocks. Values outside the blocks are held to the
// nearest one instead of being extrapolated.
TEST_F(CalclibTables, HumidityFactorHoldsToTheModelsBlocks)
{
    const CHumidityFactorTable& h = s_app->m_humidityFactorTable;
    const QString m = S("H-P1");
    // At 21 degrees and humidity 80 the ratio blocks give 0.7 and 0.9, so ratio 0.75 gives 0.8. At
    // 24 degrees they give 0.6 and 1.0, again 0.8 in the middle. The last case, halfway between
    // both temperatures, is therefore (0.8 + 0.8) / 2.
    struct Case {
        double temperature, ratio, humidity, expected;
    } cases[] = {
        {21, 0.5, 40, 0.8},   {21, 0.5, 60, 0.7},  {21, 0.5, 90, 0.7},   // humidity rows; above: the last
        {21, 0.75, 80, 0.8},  {21, 1.5, 80, 0.9},  {21, 0.2, 80, 0.7},   // ratios held to the blocks
        {24, 1.0, 80, 1.0},                                              // a row value is cut at 1.0
        {22.5, 0.5, 80, 0.65}, {30, 0.5, 80, 0.6}, {10, 0.5, 80, 0.7},   // temperatures held to the blocks
        {22.5, 0.75, 80, (0.8 + 0.8) / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(h.GetFactor(m, c.temperature, c.ratio, c.humidity), c.expected, 1e-12)
            << c.temperature << " " << c.ratio << " " << c.humidity;
    // This table reports an unknown model with -1.0, not with the 0.0 that the factor tables above
    // use.
    EXPECT_EQ(h.GetFactor(S("none"), 21, 0.5, 50), -1.0);
    EXPECT_EQ(h.GetFactor(S("model"), 21, 0.5, 50), -1.0); // the heading line is row 0
}

// The first half depends on the area, whose flag decides whether a row may answer; the second half
// checks curves and formulas, where limits on the temperatures and the model's kind choose the
// result.
TEST_F(CalclibTables, RatingData)
{
    const CRatingDataTable& r = s_app->m_ratingDataTable;
    double cool = -1, heat = -1;
    SetArea(S("Europe"));
    // An indoor name with a bracketed ending still finds its row, while the same name wholly in
    // brackets finds none three checks below.
    EXPECT_TRUE(r.GetRatedCapacity(S("GUZ-P25"), S("ROKA-P25(R32)"), cool, heat));
    EXPECT_EQ(cool, 2.5);
    EXPECT_EQ(heat, 3.2);
    EXPECT_FALSE(r.GetRatedCapacity(S("GUZ-P35"), S("ROKA-P25"), cool, heat)); // flag 0 in Europe
    EXPECT_FALSE(r.GetRatedCapacity(S("guz-p25"), S("ROKA-P25"), cool, heat)); // exact letter case
    EXPECT_FALSE(r.GetRatedCapacity(S("GUZ-P25"), S("(ROKA-P25)"), cool, heat));
    // The same two outdoor models change places under this area: GUZ-P25 answered for Europe and
    // now fails, GUZ-P35 the other way round.
    SetArea(S("Atlantis")); // unknown: the 18th flag
    EXPECT_FALSE(r.GetRatedCapacity(S("GUZ-P25"), S("ROKA-P25"), cool, heat));
    EXPECT_TRUE(r.GetRatedCapacity(S("GUZ-P35"), S("ROKA-P25"), cool, heat));
    double value = 0;
    EXPECT_TRUE(r.GetCombinationValue(S("GUZ-P35"), S("ROKA-P25"), value));
    EXPECT_EQ(value, 0.9);
    EXPECT_TRUE(r.GetMaxRowValue(S("ROKA-P25"), value));
    EXPECT_EQ(value, 0.9);
    // A miss overwrites the 0.9 of the previous call with -1.0, so the output has to be read
    // together with the returned bool.
    EXPECT_FALSE(r.GetMaxRowValue(S("ROKA-P99"), value));
    EXPECT_EQ(value, -1.0);

    // Curve rows answer when positive.
    EXPECT_NEAR(r.GetCoolTempCorrection(S("TU"), 25, 30, S("CURVE-P1")), 1.0, 1e-12);
    // Series formulas.
    EXPECT_NEAR(r.GetCoolTempCorrection(S("GUHU"), 19, 10, S("GUZ-P25")), 1.0, 1e-12);
    // The outdoor temperature is held at 46 for this type, so 50 gives the same factor. The type's
    // letter case does not matter, as the lower-case call shows.
    const double g46 = r.GetCoolTempCorrection(S("guhu"), 22, 46, S("GUZ-P25"));
    EXPECT_DOUBLE_EQ(r.GetCoolTempCorrection(S("GUHU"), 22, 50, S("GUZ-P25")), g46);
    // The lower end is held too: at -10 outdoors the TU formula answers as it does at -5.
    EXPECT_DOUBLE_EQ(r.GetCoolTempCorrection(S("TU"), 19, -10, S("TU-P40")),
                     r.GetCoolTempCorrection(S("TU"), 19, -5, S("TU-P40")));
    // The series formulas change at 18 degrees outdoors, the lower formula
    // holding 18 itself (indoor wet bulb 18):
    //   GU/HU at 18: 0.975; at 18.5: 1.4643 - 0.0139 * 18.5 = 1.20715;
    //   TU kind 2 at 18: 0.975 + 0.025 * 0 = 0.975; at 18.5: 1.4379 - 0.0132 * 18.5 = 1.1937.
    const struct {
        const char* type;
        const char* model;
        double outdoor, expected;
    } atEighteen[] = {{"GUHU", "GUZ-P25", 18.0, 0.975}, {"GUHU", "GUZ-P25", 18.5, 1.20715},
                      {"TU", "TU-P40", 18.0, 0.975},    {"TU", "TU-P40", 18.5, 1.1937}};
    // Both sides of the change are asked for both types, because the formulas do not meet there:
    // from 18 to 18.5 the GUHU factor jumps from 0.975 to 1.20715.
    for (const auto& c : atEighteen)
        EXPECT_NEAR(r.GetCoolTempCorrection(S(c.type), 18, c.outdoor, S(c.model)), c.expected, 1e-12)
            << c.type << " " << c.outdoor;
    EXPECT_EQ(r.GetCoolTempCorrection(S("TU"), 19, 10, S("TU-P99")), 0.0); // curve kind 0: the curve value
    // A type without a formula of its own gives 0.0, although the model is one that answers under
    // GUHU.
    EXPECT_EQ(r.GetCoolTempCorrection(S("K"), 19, 10, S("GUZ-P25")), 0.0);
    // A model beginning with HVZ takes the TU formulas whatever the type.
    EXPECT_GT(r.GetCoolTempCorrection(S("GUHU"), 19, 10, S("HVZ-P50")), 0.0);
    EXPECT_DOUBLE_EQ(r.GetCoolTempCorrection(S("GUHU"), 19, 10, S("HVZ-P50")),
                     r.GetCoolTempCorrection(S("TU"), 19, 10, S("HVZ-P50")));
    // The HVZ rule looks at the beginning of the name; the same letters further in do not turn it
    // on.
    EXPECT_EQ(r.GetCoolTempCorrection(S("K"), 19, 10, S("XHVZ-P50")), 0.0);
    // Heating has its own limits: the GUHU formula is held at -20 outdoors, the TU ones at 16
    // above and, for TU-P40, at -25 below.
    EXPECT_DOUBLE_EQ(r.GetHeatTempCorrection(S("GUHU"), 20, -30, S("GUZ-P25")),
                     r.GetHeatTempCorrection(S("GUHU"), 20, -20, S("GUZ-P25")));
    EXPECT_DOUBLE_EQ(r.GetHeatTempCorrection(S("TU"), 20, 20, S("TU-P10")),
                     r.GetHeatTempCorrection(S("TU"), 20, 16, S("TU-P10")));
    EXPECT_NE(r.GetHeatTempCorrection(S("TU"), 20, 20, S("HVZ-P50")),
              r.GetHeatTempCorrection(S("TU"), 20, 16, S("HVZ-P50"))); // kind 3 is not held
    EXPECT_DOUBLE_EQ(r.GetHeatTempCorrection(S("TU"), 20, -30, S("TU-P40")),
                     r.GetHeatTempCorrection(S("TU"), 20, -25, S("TU-P40")));
    EXPECT_NEAR(r.GetHeatTempCorrection(S("TU"), 25, 0, S("TU-P40")), 0.96, 1e-12);
    EXPECT_NEAR(r.GetHeatTempCorrection(S("TU"), 20, 10, S("CURVE-P1")), 0.9, 1e-12);
}

// Walks through the charge lookups one after another. They differ in how they compare names and in
// what a miss means, so a change to a shared comparison may break one of them and not the others.
TEST_F(CalclibTables, RefrigerantCharge)
{
    const CRefrigerantChargeTable& t = s_app->m_refrigerantChargeTable;
    EXPECT_EQ(t.GetListedCharge(9.52, S("k"), 3, 0), 0.06);
    EXPECT_EQ(t.GetListedCharge(9.52, S("Q3"), 3, 76), 0.07);
    EXPECT_EQ(t.GetListedCharge(9.52, S("K"), 3, 99), 0.06); // unknown kind falls back to the type
    // The diameter is not rounded to the listed size: 9.525 misses the 9.52 row. The reducer chart
    // further down does allow a small difference.
    EXPECT_EQ(t.GetListedCharge(9.525, S("K"), 3, 0), 0.0);

    // Pairs of cases sit on both sides of an edge. With capacity 250, amount 160 gives 1.5 and 161
    // gives 2.0; with capacity 450 the change comes after 330, from 2.0 to 3.0. A 0.0 stands for a
    // combination that gets no charge.
    struct Add {
        int amount, refrigerant, systemKind, capacity, american, outdoorKind;
        double expected;
    } adds[] = {
        {160, 0, 1, 250, 0, 80, 1.5}, {161, 0, 1, 250, 0, 80, 2.0}, {64, 0, 1, 200, 1, 80, 1.5},
        {65, 0, 1, 200, 1, 80, 2.0},  {330, 0, 1, 450, 0, 80, 2.0}, {331, 0, 1, 450, 0, 80, 3.0},
        {65, 0, 0, 0, 1, 0, 2.0},     {50, 0, 0, 0, 0, 80, 1.0},    {50, 3, 2, 0, 0, 80, 0.0},
        {50, 3, 2, 0, 1, 76, 0.0},    {50, 3, 3, 0, 1, 80, 4.0},    {100000, 3, 4, 0, 0, 80, 3.0},
        {50, 3, 4, 0, 0, 81, 0.0},
    };
    for (const Add& a : adds)
        EXPECT_EQ(t.GetAddCharge(a.amount, a.refrigerant, a.systemKind, a.capacity, a.american, a.outdoorKind),
                  a.expected)
            << a.amount << " " << a.systemKind << " " << a.capacity;
    EXPECT_EQ(t.GetSubUnitCharge(2, 3), 0.9);
    EXPECT_EQ(t.GetSubUnitCharge(3, 3), 0.0);
    EXPECT_EQ(t.FindChargeByCodes(3, 112), 1.2);
    // The factory charge ignores letter case, whereas GetChargeByName a few checks below finds
    // TAVK-P200 and returns 0.0 for tavk-p200.
    EXPECT_EQ(t.GetFactoryCharge(S("tavk-p200")), 10.5);
    EXPECT_EQ(t.GetMaxTotalCharge(S("TAVK-P200"), 200, 3, 80, 1), 25.0);
    EXPECT_EQ(t.GetMaxTotalCharge(S("TAVK-P200"), 200, 3, 80, 0), 30.0);
    EXPECT_EQ(t.GetMaxTotalCharge(S("TAVK-P200"), 250, 3, 0, 0), 0.0);
    EXPECT_EQ(t.GetChargeByName(S("TAVK-P200")), 2.5);
    EXPECT_EQ(t.GetChargeByName(S("tavk-p200")), 0.0);
    EXPECT_EQ(t.GetLengthBandCharge(S("HVZ-P50"), 20), 0.0);
    EXPECT_EQ(t.GetLengthBandCharge(S("HVZ-P50"), 20.5), 0.4);
    EXPECT_EQ(t.GetLengthBandCharge(S("HVZ-P50"), 40), 0.4);
    EXPECT_EQ(t.GetLengthBandCharge(S("HVZ-P50"), 400), 0.8);
    EXPECT_EQ(t.GetLengthBandCharge(S("HVZ-P60"), 400), 0.0);
}

// These rules are computed from their arguments without a loaded table, so the test needs neither
// the fixture nor the settings.
TEST(RefrigerantChargeRules, StepsAndPackagedSeries)
{
    // A step includes its upper end: for capacity 150 length 8.0 gives 1.5, 8.5 gives 2.5, and
    // 16.5 gives 3.0. The lengths of 1e12 and -1e12 show that the outer steps are open on both
    // sides.
    struct Step {
        double length;
        int capacity;
        double expected;
    } steps[] = {{8.0, 150, 1.5}, {8.5, 150, 2.5}, {16.0, 150, 2.5}, {16.5, 150, 3.0}, {16.0, 174, 2.5},
                 {16.0, 175, 2.5}, {25.0, 175, 3.0}, {25.5, 175, 3.5}, {1e12, 175, 3.5}, {-1e12, 150, 1.5}};
    for (const Step& s : steps)
        EXPECT_EQ(CalcChargeStep(s.length, s.capacity), s.expected) << s.length << " " << s.capacity;

    // The letter right after the first digit tells the model line.
    EXPECT_EQ(CRefrigerantChargeTable::GetTuCharge(140, 50, 0, S("TU-1B40")), 0.6);
    EXPECT_EQ(CRefrigerantChargeTable::GetTuCharge(140, 50.5, 0, S("TU-1B40")), 1.4);
    EXPECT_EQ(CRefrigerantChargeTable::GetTuCharge(140, 40, 0, S("TU-1B40")), 0.0);
    // The character after the first digit is 4, so the B at the end is not taken as the line: the
    // answer is 0.9, where line B gives 0.6 for the same code and length.
    EXPECT_EQ(CRefrigerantChargeTable::GetTuCharge(140, 50, 0, S("TU-P140B")), 0.9);
    EXPECT_EQ(CRefrigerantChargeTable::GetTuCharge(160, 95, 0, S("TU-P1A")), 3.5);
    EXPECT_EQ(CRefrigerantChargeTable::GetTuCharge(160, 95, 0, S("B")), 3.2); // no digit: the first letter
    EXPECT_NEAR(CRefrigerantChargeTable::GetTuCharge(40, 30, 0, S("x")), 0.2, 1e-12);
    EXPECT_NEAR(CRefrigerantChargeTable::GetTuCharge(40, 50, 1, S("x")), 0.2, 1e-12);
    EXPECT_EQ(CRefrigerantChargeTable::GetTuCharge(30, 90, 0, S("x")), 0.0);

    // Ten metres are 10 * 3.28084 = 32.8 feet, still below the 33 that are free, so nothing is
    // added. Eleven metres make 36.09 feet, and the 3.09 beyond 33 are charged in the next check.
    EXPECT_EQ(CRefrigerantChargeTable::GetGuHuCharge(24, 10, S("GUZ-GE24VA"), true), 0.0);
    EXPECT_NEAR(CRefrigerantChargeTable::GetGuHuCharge(24, 11, S("GUZ-GE24VA"), true),
                (11 * 3.28084 - 33) * 0.592 * 0.028349523125, 1e-12);
    EXPECT_NEAR(CRefrigerantChargeTable::GetGuHuCharge(9, 10, S("GU-A09"), true),
                (10 * 3.28084 - 25) * 0.216 * 0.028349523125, 1e-12);
    EXPECT_NEAR(CRefrigerantChargeTable::GetGuHuCharge(25, 10, S("GUZ-GE25"), false), 0.09, 1e-12);
    // The GE line is recognised in capitals alone. In small letters the name takes the general
    // rule, (10 - 5) * 0.03 = 0.15, instead of 0.09.
    EXPECT_NEAR(CRefrigerantChargeTable::GetGuHuCharge(25, 10, S("guz-ge25"), false), 0.15, 1e-12);
    EXPECT_NEAR(CRefrigerantChargeTable::GetGuHuCharge(71, 12, S("GUZ-GE71"), false), 0.11, 1e-12);
    EXPECT_EQ(CRefrigerantChargeTable::GetGuHuCharge(99, 50, S("GUZ"), false), 0.0);
}

// The bands of the charge rules at their edges and one step past them.
TEST(RefrigerantChargeRules, AmountsAndLengthsAtTheEdgesOfTheirBands)
{
    // Parse fills a table object directly from text, so the rows under test stand beside the
    // expected values and no file or application is needed.
    CRefrigerantChargeTable t;
    t.Parse("add,0,0,81,160,2.5\r\nadd,0,0,161,330,3\r\n");
    struct Add {
        int amount, refrigerant, systemKind, capacity, american;
        double expected;
    } adds[] = {
        // The rows' amounts include both ends.
        {80, 3, 3, 0, 0, 0.0}, {81, 3, 3, 0, 0, 2.5}, {160, 3, 3, 0, 0, 2.5},
        {161, 3, 3, 0, 0, 3.0}, {330, 3, 3, 0, 0, 3.0}, {331, 3, 3, 0, 0, 0.0},
        // The older refrigerant, kind 1: 2.0 up to 330 from capacity 400 on.
        {330, 0, 1, 400, 0, 2.0}, {330, 0, 1, 399, 0, 3.0},
        // The older refrigerant, kind 0, American: 1.5 up to 64.
        {64, 0, 0, 0, 1, 1.5}, {65, 0, 0, 0, 1, 2.0},
    };
    // Amounts 80 and 331 lie just outside the two parsed rows and get 0.0, not the charge of the
    // nearest row.
    for (const Add& a : adds)
        EXPECT_EQ(t.GetAddCharge(a.amount, a.refrigerant, a.systemKind, a.capacity, a.american, 0), a.expected)
            << a.amount << " " << a.refrigerant << "/" << a.systemKind << " " << a.capacity;

    // A length band holds from above its start to its end; the last is open.
    CRefrigerantChargeTable bands;
    // An end of 0 in the second row marks the open band. Length 40.0 still belongs to the first
    // row with 0.4; 40.5 goes to the second with 0.8.
    bands.Parse("tucharge,HVZ-P71,20,40,0.4\r\ntucharge,HVZ-P71,40,0,0.8\r\n");
    const double band[][2] = {{20.0, 0.0}, {20.5, 0.4}, {40.0, 0.4}, {40.5, 0.8}};
    for (const auto& c : band)
        EXPECT_EQ(bands.GetLengthBandCharge(S("HVZ-P71"), c[0]), c[1]) << c[0];

    // Indoor codes 140 and 160 of line A: 0.9 to 50 m, 1.7 to 70, 2.5 to 90, 3.5 beyond.
    const double tu[][2] = {{70.0, 1.7}, {70.5, 2.5}, {90.0, 2.5}, {90.5, 3.5}};
    for (const auto& c : tu)
        EXPECT_EQ(CRefrigerantChargeTable::GetTuCharge(140, c[0], 0, S("TU-P140A")), c[1]) << c[0];
    // Codes 25 to 35 outside the GE and EF lines: nothing to 7 m, then 0.03 a metre from 5 m.
    EXPECT_EQ(CRefrigerantChargeTable::GetGuHuCharge(25, 7.0, S("GU-A25"), false), 0.0);
    // The free length and the start of the count differ: at 7.5 m the charge is for 7.5 - 5 = 2.5
    // m, so it starts with a jump and not from zero.
    EXPECT_NEAR(CRefrigerantChargeTable::GetGuHuCharge(25, 7.5, S("GU-A25"), false), 2.5 * 0.03, 1e-12);
}

TEST(RestrictPipeRows, ALimitRowServesFromItsThresholdUp)
{
    CRestrictPipeTable t;
    // The three results 30, 31 and 10 differ from one another, so outputs written in the wrong
    // order would be noticed.
    t.Parse("limit,TAVQ-P,127,30,31,10\r\n");
    double first = 0.0, second = 0.0, third = 0.0;
    EXPECT_FALSE(t.FindLimitRow(126, S("TAVQ-P"), &first, &second, &third));
    ASSERT_TRUE(t.FindLimitRow(127, S("TAVQ-P"), &first, &second, &third));
    EXPECT_EQ(first, 30.0);
    EXPECT_EQ(second, 31.0);
    EXPECT_EQ(third, 10.0);
}

// Checks the limits and section names of the DOAS factors, then the matching of indoor codes in
// the multi rows, where the count, the order and the section all have to agree.
TEST_F(CalclibTables, DoasAndDlvMulti)
{
    const CDoasTable& d = s_app->m_doasTable;
    EXPECT_NEAR(d.GetCoolCapacityFactor(S("DOA-P1"), 0, 60, 0), 1.0, 1e-12); // not limited
    EXPECT_DOUBLE_EQ(d.GetHeatCapacityFactor(S("DOA-P1"), 0, 10, 0), 0.7);   // section in capitals
    EXPECT_DOUBLE_EQ(d.GetCoolInputFactor(S("DOA-P1"), 0, 10, 0), 0.6);
    EXPECT_DOUBLE_EQ(d.GetHeatInputFactor(S("DOA-P1"), 0, 10, 0), 0.4);
    EXPECT_DOUBLE_EQ(d.GetCoolPipeFactor(S("DOA-P1"), 10, 0), 1.0); // 1.2 held at 1.0
    EXPECT_NEAR(d.GetHeatPipeFactor(S("DOA-P1"), 50, 0), 0.95, 1e-12);
    EXPECT_DOUBLE_EQ(d.GetPlainFactor(S("DOA-P1"), 5, 0), 0.3); // "tmpcp" is a point row, first of the run
    EXPECT_DOUBLE_EQ(d.GetPlainFactor(S("DOA-P1"), 50, 0), 0.95); // above: the last y
    EXPECT_EQ(d.GetPlainFactor(S("DOA-P9"), 5, 0), 0.0);

    const CDlvMultiTable& t = s_app->m_dlvMultiTable;
    CDlvMultiRow row;
    // The codes are compared position by position: 20, 25 finds the row, and the reversed pair
    // below finds none. A caller has to pass them in the order the table uses.
    const int codes[] = {20, 25};
    ASSERT_TRUE(t.FindMultiRow(S("dlv-p50"), 2, codes, &row));
    EXPECT_EQ(row.cooling[1], 2.5); // the first of two equal rows
    EXPECT_EQ(row.heating[0], 2.2);
    const int reversed[] = {25, 20};
    EXPECT_FALSE(t.FindMultiRow(S("DLV-P50"), 2, reversed, &row));
    const int one[] = {35};
    EXPECT_TRUE(t.FindMultiRow(S("DLV-P60"), 1, one, &row)); // codes beyond count take no part
    const int twenty[] = {20};
    EXPECT_FALSE(t.FindMultiRow(S("DLV-P60"), 1, twenty, &row)); // "multi1" is not a section
    // A count of 0 goes with a null code pointer. This model has a row of the other section, so
    // FindMultiRow must not find it with the same arguments.
    EXPECT_TRUE(t.FindTenzaroRow(S("DLV-P70"), 0, nullptr, &row));
    EXPECT_FALSE(t.FindMultiRow(S("DLV-P70"), 0, nullptr, &row));
    // A row wider than eight codes was skipped; an oversized query finds nothing.
    const int nine[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Asking for eight codes also fails, which shows that the wide row was dropped as a whole and
    // not shortened to its first eight codes.
    EXPECT_FALSE(t.FindMultiRow(S("DLV-P80"), 9, nine, &row));
    EXPECT_FALSE(t.FindMultiRow(S("DLV-P80"), 8, nine, &row));
    // These codes do match with count 2 above; a negative count has to be turned down before they
    // are compared.
    EXPECT_FALSE(t.FindMultiRow(S("DLV-P50"), -1, codes, &row));
}

// The chart searches return a row index, with -1 for no match, and the restriction lookups a value
// or a bool. Both halves probe the edges of rows and the places where letter case counts.
TEST_F(CalclibTables, ReducerChartAndRestrictions)
{
    const CIkeiChartTable& c = s_app->m_ikeiChartTable;
    double value = -9;
    EXPECT_EQ(c.FindOutdoorRow(80, 0, 150, 9.524, S("TAVK-P200"), &value), 1); // 100 exceeded: the 200 row
    // The amount picks the first row that is large enough: 50 takes row 0, 150 takes row 1, and
    // 250 is beyond the last one. The diameter may differ slightly: 9.524 passes for 9.52, but
    // 9.53 does not.
    EXPECT_EQ(c.FindOutdoorRow(80, 0, 50, 9.52, S("TAVK-P200"), &value), 0);
    EXPECT_EQ(c.FindOutdoorRow(80, 0, 250, 9.52, S("TAVK-P200"), &value), -1);
    EXPECT_EQ(c.FindOutdoorRow(80, 0, 50, 9.53, S("TAVK-P200"), &value), -1);
    value = -9;
    EXPECT_EQ(c.FindIndoorRow(80, 1, 0, 19.05, S("TAVK-P200"), &value), 2);
    EXPECT_EQ(value, 12.5);
    // The row is found by its sizes whatever the model, but the value belongs to the exact model
    // name: in small letters the index stays 2 and the value becomes -1.0.
    EXPECT_EQ(c.FindIndoorRow(80, 1, 0, 19.05, S("tavk-p200"), &value), 2);
    EXPECT_EQ(value, -1.0);
    EXPECT_EQ(c.FindBranchRow(80, 0, 500, 12.7, QString(), &value), 3);
    EXPECT_EQ(value, 40.0);

    const CRestrictPipeTable& r = s_app->m_restrictPipeTable;
    // Halfway between 10 with 100 and 20 with 80 the answer is 90. Outside that stretch the end
    // values are held, 100 for 5 and 80 for 30.
    EXPECT_DOUBLE_EQ(r.GetLimitValue(15, S("tavk-p200")), 90.0);
    EXPECT_DOUBLE_EQ(r.GetLimitValue(5, S("TAVK-P200")), 100.0);
    EXPECT_DOUBLE_EQ(r.GetLimitValue(30, S("TAVK-P200")), 80.0);
    EXPECT_EQ(r.GetLimitValue(15, S("TAVK-P999")), -1.0);
    // The same points read backwards: 90 gives 15, while 70 and 110 lie outside the values and are
    // held at 20 and 10.
    EXPECT_DOUBLE_EQ(r.GetTotalValue(90, S("TAVK-P200")), 15.0);
    EXPECT_DOUBLE_EQ(r.GetTotalValue(70, S("TAVK-P200")), 20.0);
    EXPECT_DOUBLE_EQ(r.GetTotalValue(110, S("TAVK-P200")), 10.0);
    double a = 0, b = 0, d = 0;
    // The row with the highest threshold not above the argument serves: 10 gives 100.0, 5 gives
    // 80.0, and 3 is below them and finds nothing.
    EXPECT_TRUE(r.FindLimitRow(10, S("TAVK-P200"), &a, &b, &d));
    EXPECT_EQ(a, 100.0);
    EXPECT_TRUE(r.FindLimitRow(5, S("TAVK-P200"), &a, &b, &d));
    EXPECT_EQ(a, 80.0);
    EXPECT_FALSE(r.FindLimitRow(3, S("TAVK-P200"), &a, &b, &d));
    int kind = 0;
    EXPECT_TRUE(r.FindHeightRow(S("TAVK-P200"), &kind, &a, &b, &d));
    EXPECT_EQ(kind, 2);
    EXPECT_FALSE(r.FindHeightRow(S("tavk-p200"), &kind, &a, &b, &d));
    double lo = 0, hi = 0;
    EXPECT_TRUE(r.FindTempRow(S("TAVK-P200"), 25, 63, &lo, &hi));
    EXPECT_EQ(lo, -15.0); // the preferred kind wins
    EXPECT_TRUE(r.FindTempRow(S("TAVK-P200"), 40, 63, &lo, &hi));
    EXPECT_EQ(lo, -10.0); // the later base row
    // Seeded with a value of its own to show that a failed search leaves the output alone.
    lo = 7;
    EXPECT_FALSE(r.FindTempRow(S("TAVK-P300"), 25, 63, &lo, &hi));
    EXPECT_EQ(lo, 7.0);
}

// A model with two blocks: the forward searches read its first block, the
// backward one its last, and the temperature rows take every row of the model.
TEST(RestrictPipeTable, BlocksOfOneModelAndLetterCase)
{
    CRestrictPipeTable r;
    // The names A and a count as one model for the total and temp rows, and the X rows between
    // them split that model into two blocks.
    r.Parse("total,A,10,100\r\ntotal,A,20,80\r\ntotal,X,5,1\r\ntotal,a,10,50\r\ntotal,a,20,40\r\n"
            "high,A,1,0,0,0\r\nhigh,a,2,0,0,0\r\n"
            "temp,A,63,-10,40\r\ntemp,X,63,0,0\r\ntemp,a,63,-20,40\r\n");
    EXPECT_DOUBLE_EQ(r.GetLimitValue(15, S("a")), 90.0);
    // The last block runs from 50 down to 40, so 45 gives 15. The value 90 lies above that block
    // and is held at 10; the first block would have given 15.
    EXPECT_DOUBLE_EQ(r.GetTotalValue(45, S("A")), 15.0);
    EXPECT_DOUBLE_EQ(r.GetTotalValue(90, S("A")), 10.0);
    int kind = 0;
    double a = 0, b = 0, d = 0;
    EXPECT_TRUE(r.FindHeightRow(S("a"), &kind, &a, &b, &d));
    EXPECT_EQ(kind, 2); // the height rows compare with case
    double lo = 0, hi = 0;
    // Both rows of the model admit 25. The answer -20 comes from the row behind the X row, so the
    // search does not stop at the end of the first block.
    EXPECT_TRUE(r.FindTempRow(S("A"), 25, 63, &lo, &hi));
    EXPECT_EQ(lo, -20.0);
}

// Covers the capacity and input factors by temperature and the all-fresh rules, where a formula
// answers unless a row applies.
TEST_F(CalclibTables, TemperatureFactors)
{
    const CCapacityTempFactorTable& t = s_app->m_capacityTempFactorTable;
    // Groups 20 and 30 of the grid; the peak line brackets v 25.
    EXPECT_NEAR(t.GetCoolFactor(S("TAVK-P200"), 25, 30, 0, false, 7), 1.0, 1e-12);
    EXPECT_NEAR(t.GetCoolFactor(S("TAVK-P200"), 20, 30, 0, true, 0), 0.9, 1e-12);
    EXPECT_NEAR(t.GetCoolFactor(S("FORM-P1"), 25, 10, 0, false, 0), 1.5, 1e-12);
    EXPECT_EQ(t.GetCoolFactor(S("NONE"), 25, 10, 0, false, 0), 0.0);
    EXPECT_NEAR(t.GetHeatFactor(S("TAVK-P200"), 0, 0, 0, false, 0), 0.8, 1e-12);
    EXPECT_EQ(t.GetHeatFactor(S("TAVK-P200"), 0, 0, 0, false, 2), 9.0); // heating passes its key on

    // A second copy of the cooling formula, kept in the test so that the table's answer is
    // compared with an independent calculation. For x 40 and k 25 it is -0.07052 + 1.002 - 0.08 =
    // 0.85148.
    const auto formula = [](double x, double k) {
        return x * (6.5e-6 * k * k - 0.0004875 * k + 0.006362) + (0.07196 * k - 0.0005 * k * k - 0.4845)
               + (5e-5 - 4e-6 * k) * x * x;
    };
    EXPECT_DOUBLE_EQ(t.GetAllFreshCoolFactor(40, 25), formula(40, 25));
    EXPECT_DOUBLE_EQ(t.GetAllFreshCoolFactor(45, 31), 0.01 * 45 + 0.6); // a row at the key above 30
    EXPECT_DOUBLE_EQ(t.GetAllFreshCoolFactor(45, 30), formula(45, 30));
    EXPECT_DOUBLE_EQ(t.GetAllFreshCoolFactor(45, 20), formula(45, 20)); // a key on a peak row: no bracket
    EXPECT_DOUBLE_EQ(t.GetAllFreshCoolFactor(45, 50), formula(45, 50));
    // The rule changes at -5, which already belongs to the colder side: -4.9 expects 1.11368, and
    // -5 expects 0.07359 + 0.0019341 + 1.172 = 1.2475241.
    EXPECT_DOUBLE_EQ(CalcAllFreshHeatFactor(-4.9, 3), 1.11368);
    EXPECT_DOUBLE_EQ(CalcAllFreshHeatFactor(-5, 3), 0.02453 * 3 + 0.0002149 * 9 + 1.172);

    const CInputTempFactorTable& i = s_app->m_inputTempFactorTable;
    EXPECT_NEAR(i.GetCoolFactor(S("TAVK-P200"), 20, 30, 0, false, 0), 1.1, 1e-12);
    EXPECT_NEAR(i.GetHeatFactor(S("TAVK-P200"), 0, 5, 0, false, 0), 0.9, 1e-12);
    EXPECT_DOUBLE_EQ(i.GetAllFreshCoolFactor(S("one"), 10, 25, 0, 0), 2.0);
    EXPECT_DOUBLE_EQ(i.GetAllFreshCoolFactor(S("two"), 10, 25, 0, 0), 2.0);
    EXPECT_DOUBLE_EQ(i.GetAllFreshHeatFactor(S("any"), 10, 0, 0, 0), 0.7);
}

// A table keeps its answers: rows read afterwards still answer, for a model
// asked before they came as for one never asked.
TEST(CapacityTempFactorTable, RowsReadAfterAQuestionAnswerIt)
{
    // Parse adds to what is there: the second pair of calls brings TAVK-P250 while TAVK-P200 still
    // answers 1.0 afterwards. Each text begins with a heading line of its own.
    CCapacityTempFactorTable t;
    t.ParseCool("h\r\n0,TAVK-P200,0,19,35,1.0,0\r\n");
    t.ParseHeat("h\r\n0,TAVK-P200,0,20,6,0.8,0\r\n");
    EXPECT_DOUBLE_EQ(t.GetCoolFactor(S("TAVK-P200"), 19, 35, 0, false, 0), 1.0);
    // These early questions are the point of the test. If the table kept their 0.0 as the answer,
    // the checks after the second parse would fail.
    EXPECT_EQ(t.GetCoolFactor(S("TAVK-P250"), 19, 35, 0, false, 0), 0.0);
    EXPECT_EQ(t.GetHeatFactor(S("TAVK-P250"), 20, 6, 0, false, 0), 0.0);
    t.ParseCool("h\r\n0,TAVK-P250,0,19,35,1.2,0\r\n");
    t.ParseHeat("h\r\n0,TAVK-P250,0,20,6,0.7,0\r\n");
    EXPECT_DOUBLE_EQ(t.GetCoolFactor(S("TAVK-P250"), 19, 35, 0, false, 0), 1.2);
    EXPECT_DOUBLE_EQ(t.GetHeatFactor(S("TAVK-P250"), 20, 6, 0, false, 0), 0.7);
    EXPECT_DOUBLE_EQ(t.GetCoolFactor(S("TAVK-P200"), 19, 35, 0, false, 0), 1.0);
    // A copy answers as its original.
    const CCapacityTempFactorTable copy = t;
    // The original was not asked for this heating factor before the copy was made, so the copy has
    // to find it from its own rows.
    EXPECT_DOUBLE_EQ(copy.GetHeatFactor(S("TAVK-P200"), 20, 6, 0, false, 0), 0.8);
}

// The sections hold different factors for the same model and argument, 0.9, 0.6, 0.5 and 0.4 among
// them, so a lookup that reads the wrong section gives a visibly wrong number.
TEST_F(CalclibTables, CorrectionsAndWaterDrop)
{
    const CCapacityCorrectionTable& c = s_app->m_capacityCorrectionTable;
    const QString m = S("TAVK-P200");
    EXPECT_DOUBLE_EQ(c.GetCoolAirFactor(m, 10, 0), 0.9);
    EXPECT_DOUBLE_EQ(c.GetCoolWaterTempFactor(m, 10, 0, 3), 0.8);
    EXPECT_DOUBLE_EQ(c.GetCoolWaterTempFactor(m, 10, 0, 4), 0.7); // a flag-3 row is skipped for key 4
    EXPECT_DOUBLE_EQ(c.GetCoolWaterVolumeFactor(m, 10, 0), 0.6);
    EXPECT_DOUBLE_EQ(c.GetHeatWaterVolumeFactor(m, 10, 0), 0.4);
    EXPECT_DOUBLE_EQ(c.GetHeatAirFactor(m, 10, 0), 0.5);
    EXPECT_DOUBLE_EQ(c.GetCoolRowaFactor(m, 30, 10, 0, 0), 1.2);
    EXPECT_EQ(c.GetHeatRowaFactor(m, 30, 10, 0, 0), 0.0);
    EXPECT_EQ(c.GetCoolAirFactor(S("section"), 10, 0), 0.0); // the heading never answers
    const CInputCorrectionTable& n = s_app->m_inputCorrectionTable;
    EXPECT_DOUBLE_EQ(n.GetCoolAirFactor(m, 10, 0), 1.05);
    EXPECT_DOUBLE_EQ(n.GetHeatAirFactor(m, 10, 0), 1.1);

    const CWaterDropTable& w = s_app->m_waterDropTable;
    // The expected drop is 0.5 * 4 + 2 + 2 = 8, with 4 as the square of the flow argument 2.
    EXPECT_DOUBLE_EQ(w.GetPressureDrop(S("TAVW-P200"), 2, 50), 0.5 * 4 + 2 + 2);
    EXPECT_DOUBLE_EQ(w.GetPressureDrop(S("TAVW-P200"), 15, 0), 30.0);
    EXPECT_EQ(w.GetPressureDrop(S("TAVW-P999"), 15, 0), 0.0);
}

// A start without tables ends by a thrown CExitRequest and not by a return value. If nothing were
// thrown, the code would stay 0 and the first check would fail.
TEST(CorvalisApp, FolderWithoutTablesReportsEachThenEndsAtTheFirstBranchTable)
{
    CScriptedUi ui;
    QTemporaryDir empty;
    CCorvalisApp app;
    int code = 0;
    try {
        app.InitInstance(empty.path());
    } catch (const CExitRequest& e) {
        code = e.m_code;
    }
    EXPECT_EQ(code, 1);
    QStringList texts;
    for (const CScriptedUi::Message& m : ui.messages)
        texts << m.text;
    // The whole list is compared, so order and number count as well as wording. Six tables report
    // and let the loading go on; the seventh message is the one that comes with the end.
    EXPECT_EQ(texts, (QStringList{
                         QStringLiteral("Read Error :ENC_a.csv\n "),
                         QStringLiteral("Read Error :ENC_c.csv\n "),
                         QStringLiteral("Read Error :ENC_e.csv\n "),
                         QStringLiteral("Read Error :ENC_g.csv\n "),
                         QStringLiteral("Read Error :ENC_i.csv\n "),
                         QStringLiteral("Read Error :ENC_k.csv\n "),
                         QStringLiteral("FileNotFound Error :ENC_firstbranch.csv\n "),
                     }));
}

namespace {
// The exit code and the message texts of a library start run by start.
template <class Start>
std::pair<int, QStringList> ExitAndMessagesOf(Start start)
{
    // The scripted UI is made before the application, so it is there for the whole start and
    // outlives the application object. The texts are copied because the UI ends with this
    // function. An exception of another type passes through to gtest.
    CScriptedUi ui;
    CCorvalisApp app;
    int code = 0;
    try {
        start(app);
    } catch (const CExitRequest& e) {
        code = e.m_code;
    }
    QStringList texts;
    for (const CScriptedUi::Message& m : ui.messages)
        texts << m.text;
    return std::make_pair(code, texts);
}
} // namespace

// The program loads the tables on a worker thread and shows what they report
// when it joins: the same messages in the same order, and the same end.
TEST(CorvalisApp, ATableLoadOnAWorkerReportsAtTheJoinAsALoadInPlace)
{
    // Both runs use the same empty folder, so a difference between them can come only from the
    // thread the loading runs on.
    QTemporaryDir empty;
    auto messagesOf = [&](bool onWorker) {
        return ExitAndMessagesOf([&](CCorvalisApp& app) {
            if (onWorker) {
                // The loading function holds references to the application and the folder, so Join
                // has to come before either ends. The exit request must surface on the calling
                // thread, since that is where ExitAndMessagesOf catches it.
                CLibraryTableLoad load([&] { app.InitInstance(empty.path()); });
                load.Start();
                load.Join();
            } else {
                app.InitInstance(empty.path());
            }
        });
    };
    const auto inPlace = messagesOf(false);
    // Pins down the direct run first: comparing two runs that both failed to report would
    // otherwise pass.
    ASSERT_EQ(inPlace.first, 1);
    ASSERT_EQ(inPlace.second.size(), 7);
    EXPECT_EQ(messagesOf(true), inPlace);
}

// Each shipped table cut down to its first line: a heading alone fails as a
// missing table does and ends the same way; where a missing file is named,
// the cut table is named as empty or damaged instead.
TEST(CorvalisApp, ATableCutToItsHeadingFailsAsAMissingTableAndIsNamedAsEmpty)
{
    auto messagesOf = [](const CCalclibFolder& folder) {
        return ExitAndMessagesOf([&](CCorvalisApp& app) { app.InitInstance(folder.Path()); });
    };
    const QDir shipped(FixturePath(QStringLiteral("../../data/calclib")));
    const QStringList names = shipped.entryList({QStringLiteral("*.csv")});
    // Listing a folder that does not exist gives an empty list, and the loop would then check
    // nothing. A table added to or taken from the shipped set has to be counted here.
    ASSERT_EQ(names.size(), 31);
    int headings = 0;
    for (const QString& name : names) {
        QFile f(shipped.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray first = f.readLine();
        if (first.startsWith(',') || first.startsWith("branch,") || first.startsWith("outdoor,"))
            continue; // its first line is a row: a one-row table
        ++headings;
        SCOPED_TRACE(name.toStdString());
        // Two complete folders that differ from the full set in one table: here its file is
        // removed, below it is overwritten with the heading line. Other tables are the same, so
        // the two starts can be compared message by message.
        CCalclibFolder missing;
        missing.PutAllFixtures();
        QFile::remove(missing.Path() + QStringLiteral("/ENC_") + name);
        CCalclibFolder cut;
        cut.PutAllFixtures();
        cut.Put(name, first);
        const auto expected = messagesOf(missing);
        ASSERT_FALSE(expected.second.isEmpty());
        const auto got = messagesOf(cut);
        EXPECT_EQ(got.first, expected.first);
        // Fatal, because the loop below uses one index for both lists.
        ASSERT_EQ(got.second.size(), expected.second.size());
        const QString empty = QStringLiteral("The table ENC_") + name + QStringLiteral(" is empty or damaged: it holds no row.");
        // A message may differ from that of the missing table in one way alone, by being the
        // empty-table text; general read errors have to stay word for word the same.
        for (qsizetype i = 0; i < got.second.size(); ++i) {
            if (got.second[i] != expected.second[i]) {
                EXPECT_EQ(got.second[i], empty);
            }
            EXPECT_FALSE(got.second[i].contains(QStringLiteral("FileNotFound")));
        }
    }
    // Of the 31 tables four begin with a row and are skipped. The count makes sure that the test
    // for such first lines does not pass over more tables unnoticed.
    EXPECT_EQ(headings, 27);
}
