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
        {10.0, 12.1, 0.0, 5.0, 10.0, "0111111111"},  // spread
        {10.0, 6.0, 0.5, 5.0, 10.1, "1111111110"},   // box to box
        {10.0, 6.0, 0.0, 5.0, -4.1, "1111110110"},   // box to box, and the second box to the highest unit
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.o, c.hi, c.lo, c.c1, c.c2).second, c.flags) << c.o << " " << c.hi << " " << c.c2;
}
