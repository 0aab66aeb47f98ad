// The height check: ten flags against the limits of the outdoor model.
#include "reports_Support.h"

#include "calclib/engines/HeightLimitation.h"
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
