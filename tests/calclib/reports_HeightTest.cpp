// The height check: ten flags against the limits of the outdoor model.
#include "reports_Support.h"

#include "calclib/engines/HeightLimitation.h"
#include "catalogue/CsvRow.h"
#include "catalogue/SeriesMixedSpec.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "model/DeviceTotalStatus.h"
#include "systems/HeightCondition.h"

using namespace reports_test;

namespace {
class ReportsHeight : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        spec = tree.OutdoorSpec(QStringLiteral("TAVK-P200"));
        spec->m_ratedValues[4] = 50;   // up
        spec->m_value40 = 90.0;        // extended up
        spec->m_ratedValues[5] = 40;   // down
        spec->m_values44[0] = 60.0;    // extended down
        spec->m_values32[0] = 30;      // indoor spread
        spec->m_values32[1] = 20;      // indoor to controller
        od = tree.Outdoor(spec);
    }
    // Runs the check; returns the result and the flags as a string of digits.
    std::pair<int, std::string> Run(double o, double hi, double lo, double c1 = 0.0, double c2 = 0.0)
    {
        CHeightCondition h;
        h.m_outdoor = o;
        h.m_indoorHighest = hi;
        h.m_indoorLowest = lo;
        h.m_controllerMain = c1;
        h.m_controllerSub = c2;
        BYTE flags[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
        CHeightLimitCheck check(od, &h, flags, &mix);
        const int result = check.Check();
        std::string s;
        for (BYTE f : flags)
            s += char('0' + f);
        return {result, s};
    }
    CTestTree tree;
    COutDoorSpec* spec = nullptr;
    CFakeOutdoor* od = nullptr;
    CSeriesMixedSpecList mix;
};
} // namespace

TEST_F(ReportsHeight, StandardAndExtendedUpLimits)
{
    const struct {
        double above;
        int result;
        const char* flags;
    } cases[] = {{30.0, 0, "1111111111"}, {50.0, 0, "1111111111"}, {60.0, 1, "1111111011"},
                 {90.0, 1, "1111111011"}, {100.0, 1, "1011111111"}};
    for (const auto& c : cases) {
        auto [result, flags] = Run(c.above, 0.0, 0.0);
        EXPECT_EQ(result, c.result) << c.above;
        EXPECT_EQ(flags, c.flags) << c.above;
    }
}

TEST_F(ReportsHeight, FourMetreRuleInTheCold)
{
    tree.m_project.m_design.m_coolOutdoorDb = -5.0;
    EXPECT_EQ(Run(0.0, 4.5, 4.5).second, "1101111111");
    EXPECT_EQ(Run(0.0, 4.0, 4.0).second, "1111111111");
    // Refrigerant 0 at 5 degrees: outdoor code 101 takes the limits, others the 4 m rule.
    tree.m_project.m_property.m_refrigerant = 0;
    tree.m_project.m_design.m_coolOutdoorDb = 5.0;
    spec->m_outdoorCode = 101;
    EXPECT_EQ(Run(0.0, 30.0, 30.0).second, "1111111111");
    spec->m_outdoorCode = 100;
    EXPECT_EQ(Run(0.0, 30.0, 30.0).second, "1101111111");
}

TEST_F(ReportsHeight, ControllerHeightOfHeatRecoverySystems)
{
    tree.m_system.m_type = QStringLiteral("Q3");
    EXPECT_EQ(Run(0.0, 15.5, 10.0, 0.0).second, "1110111111");
    EXPECT_EQ(Run(0.0, 15.0, 10.0, 0.0).second, "1111111111");
}

// With another refrigerant the record's limit holds. The shipped records give
// it in feet, and the heights stay metres: under the American flag the limit
// turns into metres (20 ft = 6.096 m), without it 20 is metres.
TEST_F(ReportsHeight, ControllerHeightOfTheRecordInMetresAndFeet)
{
    tree.m_system.m_type = QStringLiteral("Q3");
    tree.m_project.m_property.m_refrigerant = 0;
    const struct {
        const char* area;
        double hi, lo;
        const char* flags;
    } cases[] = {
        {"Europe", 20.0, 0.0, "1111111111"},   {"Europe", 20.01, 0.0, "1110111111"},
        {"Europe", 0.0, -20.0, "1111111111"},  {"Europe", 0.0, -20.01, "1110111111"},
        {"USA (UL)", 6.09, 0.0, "1111111111"}, {"USA (UL)", 6.10, 0.0, "1110111111"},
        {"USA (UL)", 0.0, -6.09, "1111111111"}, {"USA (UL)", 0.0, -6.10, "1110111111"},
    };
    for (const auto& c : cases) {
        SetArea(c.area);
        // Spread and down limits out of the way: only the controller's flag speaks.
        EXPECT_EQ(Run(c.hi, c.hi, c.lo, 0.0).second, c.flags) << c.area << " " << c.hi << " " << c.lo;
    }
}

TEST_F(ReportsHeight, AmericanFloorStandingComparesTruncatedFeet)
{
    SetArea("Canada");
    tree.m_system.m_ul = -1;
    tree.m_system.m_type = QStringLiteral("LF");
    // 15.3 m = 50.19 ft: above the standard 50, not above the extended 90.
    EXPECT_EQ(Run(15.3, 0.0, 0.0).second, "1111111011");
    EXPECT_EQ(Run(15.2, 0.0, 0.0).second, "1111111111"); // 49.86 ft
}

TEST_F(ReportsHeight, AmericanCloseControlInTheColdComparesFeetWithFeet)
{
    SetArea("USA (UL)");
    tree.m_system.m_type = QStringLiteral("LH");
    tree.m_project.m_design.m_coolOutdoorDb = 5.0;
    EXPECT_EQ(Run(14.9, 0.0, 0.0).second, "1111111111"); // 48.88 ft against 49.21 ft
    EXPECT_EQ(Run(15.1, 0.0, 0.0).second, "1011111111");
    SetArea("Europe");
    EXPECT_EQ(Run(15.1, 0.0, 0.0).second, "1011111111");
    EXPECT_EQ(Run(15.0, 0.0, 0.0).second, "1111111111");
}

TEST_F(ReportsHeight, PackagedSeriesTestOnlyWhatTheyTest)
{
    tree.m_system.m_type = QStringLiteral("GUHU");
    EXPECT_EQ(Run(0.0, 100.0, -100.0, 500.0, -500.0).second, "1111111111");
    EXPECT_EQ(Run(51.0, 0.0, 0.0).second, "1011111111");
}

TEST_F(ReportsHeight, DlvWithoutChildrenDoesNotFail)
{
    tree.m_system.m_type = QStringLiteral("DLV");
    spec->m_dlvFlag = 1;
    spec->m_values44[1] = 30.0; // outdoor to box
    spec->m_values44[2] = 15.0; // box to indoor
    EXPECT_EQ(Run(0.0, 5.0, 0.0, 31.0, 0.0).second, "1111100111");
    EXPECT_EQ(Run(0.0, 5.0, 0.0, 20.0, 0.0).second, "1111110111");
}

TEST_F(ReportsHeight, NoRecordGivesTwo)
{
    tree.Outdoor(nullptr);
    od = tree.m_outdoor.get();
    auto [result, flags] = Run(1000.0, 0.0, 0.0);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(flags, "1111111111");
}

TEST_F(ReportsHeight, BranchBoxSystemsTakeTheLastMatchingSeriesMixRow)
{
    tree.m_system.m_type = QStringLiteral("N");
    tree.m_system.GetTotals().m_nBranchBoxes = 2;
    spec->m_dlvFlag = 2;
    // Up, down, indoor to box, box to box, spread; the second row for two boxes wins.
    for (const char* line : {"TAVK-P200,2,8,0,0,0,1,1,1,1,1", "tavk-p200,2,8,0,0,0,20,15,10,5,12",
                             "TAVK-P200,3,8,0,0,0,1,1,1,1,1"})
        mix.Add(std::make_unique<CSeriesMixedSpec>(CCsvRow(std::string_view(line))));
    const struct {
        double o, hi, lo, c1, c2;
        const char* flags;
    } cases[] = {
        {20.0, 12.0, 0.0, 5.0, 10.0, "1111111111"},  // every value at its limit
        {20.1, 12.0, 0.0, 5.0, 10.0, "1011111111"},  // outdoor above
        {0.0, 15.1, 3.2, 6.0, 10.0, "1101111111"},   // outdoor below
        {0.0, 15.0, 3.2, 6.0, 10.0, "1111111111"},   // outdoor 15 below the highest unit
        {10.0, 12.0, 2.0, 2.0, 6.0, "1111111111"},   // highest unit 10 from box 1
        {10.0, 12.0, 2.0, 12.0, 8.0, "1111111111"},  // lowest unit 10 from box 1
        {10.0, 12.0, 2.0, 5.0, 2.0, "1111111111"},   // highest unit 10 from box 2
        {10.0, 12.0, 2.0, 12.1, 8.0, "1111110111"},  // lowest unit 10.1 from box 1
        {10.0, 12.1, 0.0, 5.0, 10.0, "0111111111"},  // spread
        {10.0, 6.0, 0.5, 5.0, 10.1, "1111111110"},   // box to box
        {10.0, 6.0, 0.0, 5.0, -4.1, "1111110110"},   // box to box, and the second box to the highest unit
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.o, c.hi, c.lo, c.c1, c.c2).second, c.flags) << c.o << " " << c.hi << " " << c.c2;
}

// Each height limit at its value and one step past it, by series. The
// record: up 50 (extended 90), down 40 (extended 60), spread 30, indoor to
// controller 20; the cooling design 35 degrees and R410A unless a case says.
TEST_F(ReportsHeight, EachLimitHoldsAtItsValueAndFailsPastIt)
{
    struct Case {
        const char* what;
        const char* type;
        int refrigerant;
        double cool;
        int outdoorCode;
        const char* heightRow; // "high" row of the pipe table, or none
        bool jointFirst;
        double o, hi, lo, c1, c2;
        const char* flags;
    } cases[] = {
        // K: spread 30 (a row of spread 0 gives none); the 4 m rule in the
        // cold: R410A from 0 degrees down, codes 151 and 83 to 85 from 10
        // down, the older refrigerant from 10 down unless code 101 (above 0).
        {"K spread 30", "K", 3, 35.0, 61, nullptr, false, 15.0, 30.0, 0.0, 0, 0, "1111111111"},
        {"K spread 30.1", "K", 3, 35.0, 61, nullptr, false, 15.0, 30.1, 0.0, 0, 0, "0111111111"},
        {"K row spread 0: the record's 30", "K", 3, 35.0, 61, "high,TAVK-P200,0,0,0,0\n", false, 15.0, 30.0, 0.0, 0, 0, "1111111111"},
        {"K R410A at 0 degrees: 4 m", "K", 3, 0.0, 61, nullptr, false, 0.0, 4.5, 4.5, 0, 0, "1101111111"},
        {"K code 151 at 10 degrees: 4 m", "K", 3, 10.0, 151, nullptr, false, 0.0, 4.5, 4.5, 0, 0, "1101111111"},
        {"K code 151 at 10.1 degrees: 40 m", "K", 3, 10.1, 151, nullptr, false, 0.0, 4.5, 4.5, 0, 0, "1111111111"},
        {"K older refrigerant at 10 degrees: 4 m", "K", 0, 10.0, 61, nullptr, false, 0.0, 4.5, 4.5, 0, 0, "1101111111"},
        {"K older refrigerant at 10.1 degrees: 40 m", "K", 0, 10.1, 61, nullptr, false, 0.0, 4.5, 4.5, 0, 0, "1111111111"},
        {"K code 101 at 0 degrees: 4 m", "K", 0, 0.0, 101, nullptr, false, 0.0, 4.5, 4.5, 0, 0, "1101111111"},
        {"K code 101 at 0.1 degrees: 40 m", "K", 0, 0.1, 101, nullptr, false, 0.0, 4.5, 4.5, 0, 0, "1111111111"},
        // Q3: spread 30, or a row's when it gives one for threshold 0 or
        // less; indoor to controller 15 m on R410A, else the row's or the record's 20.
        {"Q3 spread 30, both units 15 m from the controller", "Q3", 3, 35.0, 61, nullptr, false, 15.0, 30.0, 0.0, 15.0, 0, "1111111111"},
        {"Q3 spread 30.1, no controller height within 15 m of both", "Q3", 3, 35.0, 61, nullptr, false, 15.0, 30.1, 0.0, 15.05, 0, "0110111111"},
        {"Q3 the lowest unit 15.1 m below the controller", "Q3", 3, 35.0, 61, nullptr, false, 15.0, 15.0, -0.1, 15.0, 0, "1110111111"},
        {"Q3 row spread 0: the record's 30", "Q3", 3, 35.0, 61, "high,TAVK-P200,0,0,0,0\n", false, 15.0, 30.0, 0.0, 15.0, 0, "1111111111"},
        {"Q3 row spread 20", "Q3", 3, 35.0, 61, "high,TAVK-P200,0,20,0,0\n", false, 10.0, 20.0, 0.0, 10.0, 0, "1111111111"},
        {"Q3 row spread 20, 20.5 m", "Q3", 3, 35.0, 61, "high,TAVK-P200,0,20,0,0\n", false, 10.0, 20.5, 0.0, 10.25, 0, "0111111111"},
        {"Q3 row of threshold 1: the record's 30", "Q3", 3, 35.0, 61, "high,TAVK-P200,1,20,0,0\n", false, 10.0, 20.5, 0.0, 10.25, 0, "1111111111"},
        {"Q3 older refrigerant, row controller 0: the record's 20", "Q3", 0, 35.0, 61, "high,TAVK-P200,0,0,0,0\n", false, 0.0, 16.0, 16.0, 0.0, 0, "1111111111"},
        {"Q3 older refrigerant, row controller 12", "Q3", 0, 35.0, 61, "high,TAVK-P200,0,0,12,0\n", false, 0.0, 12.0, 12.0, 0.0, 0, "1111111111"},
        {"Q3 older refrigerant, row controller 12, 13 m", "Q3", 0, 35.0, 61, "high,TAVK-P200,0,0,12,0\n", false, 0.0, 13.0, 13.0, 0.0, 0, "1110111111"},
        // Packaged series: the outdoor unit up to 50 m above; TU behind a
        // joint keeps the spread of 30.
        {"GUHU outdoor 50 m above", "GUHU", 3, 35.0, 61, nullptr, false, 50.0, 0.0, 0.0, 0, 0, "1111111111"},
        {"TU behind a joint, spread 30", "TU", 3, 35.0, 61, nullptr, true, 30.0, 30.0, 0.0, 0, 0, "1111111111"},
        {"TU behind a joint, spread 30.1", "TU", 3, 35.0, 61, nullptr, true, 30.1, 30.1, 0.0, 0, 0, "0111111111"},
        // DLV without boxes: the spread is held to the down limit 40 when
        // the outdoor unit is not above any unit, else to the up limit 50.
        {"DLV outdoor 50 m above the lowest", "DLV", 3, 35.0, 61, nullptr, false, 50.0, 50.0, 0.0, 0, 0, "1111111111"},
        {"DLV outdoor 50.1 m above the lowest", "DLV", 3, 35.0, 61, nullptr, false, 50.1, 50.1, 0.0, 0, 0, "0011111111"},
        {"DLV a unit 40 m above the outdoor unit", "DLV", 3, 35.0, 61, nullptr, false, 0.0, 40.0, 0.0, 0, 0, "1111111111"},
        {"DLV a unit 45 m above the outdoor unit at the lowest", "DLV", 3, 35.0, 61, nullptr, false, 0.0, 45.0, 0.0, 0, 0, "0101111111"},
        // LH: 15 m either way from 10 degrees down, else the record's limits.
        {"LH at 10 degrees, outdoor 15 m above", "LH", 3, 10.0, 61, nullptr, false, 15.0, 0.0, 0.0, 0, 0, "1111111111"},
        {"LH at 10 degrees, outdoor 20 m above", "LH", 3, 10.0, 61, nullptr, false, 20.0, 0.0, 0.0, 0, 0, "1011111111"},
        {"LH at 10.1 degrees, outdoor 20 m above", "LH", 3, 10.1, 61, nullptr, false, 20.0, 0.0, 0.0, 0, 0, "1111111111"},
        {"LH in the cold, a unit 15 m above", "LH", 3, 5.0, 61, nullptr, false, 0.0, 15.0, 15.0, 0, 0, "1111111111"},
        {"LH in the cold, a unit 15.1 m above", "LH", 3, 5.0, 61, nullptr, false, 0.0, 15.1, 15.1, 0, 0, "1101111111"},
        // N without a series-mix row: the general limits, a row's spread when it gives one.
        {"N spread 30", "N", 3, 35.0, 61, nullptr, false, 15.0, 30.0, 0.0, 0, 0, "1111111111"},
        {"N spread 30.1", "N", 3, 35.0, 61, nullptr, false, 15.0, 30.1, 0.0, 0, 0, "0111111111"},
        {"N row spread 0: the record's 30", "N", 3, 35.0, 61, "high,TAVK-P200,0,0,0,0\n", false, 15.0, 30.0, 0.0, 0, 0, "1111111111"},
    };
    for (const auto& c : cases) {
        tree.m_system.m_type = QString::fromLatin1(c.type);
        tree.m_project.m_property.m_refrigerant = c.refrigerant;
        tree.m_project.m_design.m_coolOutdoorDb = c.cool;
        spec->m_outdoorCode = c.outdoorCode;
        m_app.m_restrictPipeTable = CRestrictPipeTable();
        if (c.heightRow)
            m_app.m_restrictPipeTable.Parse(CrLf(c.heightRow));
        od->m_kids.clear();
        if (c.jointFirst)
            tree.Add(od, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("J")));
        EXPECT_EQ(Run(c.o, c.hi, c.lo, c.c1, c.c2).second, c.flags) << c.what;
    }
}

TEST_F(ReportsHeight, DlvBranchBoxHeightsHoldAtTheirLimits)
{
    // Boxes behind a joint: outdoor unit to either box 30 m, each box to
    // the highest and the lowest unit 15 m.
    tree.m_system.m_type = QStringLiteral("DLV");
    spec->m_dlvFlag = 1;
    spec->m_values44[1] = 30.0;
    spec->m_values44[2] = 15.0;
    tree.Add(od, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("J")));
    const struct {
        double o, hi, lo, c1, c2;
        const char* flags;
    } cases[] = {
        {30.0, 15.0, 0.0, 15.0, 0.0, "1111111111"}, // second box 30 m down; lowest to box 1, highest to box 2 15 m
        {30.0, 15.0, 0.0, 0.0, 15.0, "1111111111"}, // first box 30 m down; highest to box 1, lowest to box 2 15 m
        {30.1, 15.0, 0.0, 15.0, 0.0, "1111101111"},
        {30.0, 15.0, -0.1, 15.0, 0.0, "1111110111"},
        {30.0, 15.1, 0.0, 0.0, 15.0, "1111110111"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.o, c.hi, c.lo, c.c1, c.c2).second, c.flags) << c.o << " " << c.hi << " " << c.lo << " " << c.c1 << " " << c.c2;
}
