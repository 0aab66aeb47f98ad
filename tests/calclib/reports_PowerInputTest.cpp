// The outdoor unit's actual power input and the result word.
#include "reports_Support.h"

using namespace reports_test;

namespace {
class ReportsPowerInput : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        spec = tree.OutdoorSpec(QStringLiteral("TAVK-P200-BS"));
        spec->m_capacity = 200;
        spec->m_values12[4] = 5.0; // rated cooling input
        spec->m_values12[5] = 6.0; // rated heating input
        od = tree.Outdoor(spec);
        CFakeDevice* joint = tree.Add(od, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("J")));
        unit = tree.IndoorSpec(QStringLiteral("U100"), 100);
        unit->m_ratedValues[0] = 10.0;
        unit->m_ratedValues[2] = 11.0;
        tree.Indoor(joint, unit, 9.52, 15.88, 5.0);
        tree.Indoor(joint, unit, 9.52, 15.88, 5.0);
    }
    CTestTree tree;
    COutDoorSpec* spec = nullptr;
    CFakeOutdoor* od = nullptr;
    CInDoorSpec* unit = nullptr;
};
} // namespace

TEST_F(ReportsPowerInput, PackagedSeriesAnswerThreeAndLeaveTheInputs)
{
    for (const char* type : {"GUHU", "TU", "DLV"}) {
        tree.m_system.m_type = QLatin1String(type);
        double c = -7.0, h = -8.0;
        EXPECT_EQ(CSystemReport(od).GetActualPowerInput(&c, &h), 3) << type;
        EXPECT_EQ(c, -7.0);
        EXPECT_EQ(h, -8.0);
    }
}

TEST_F(ReportsPowerInput, MissingFactorsFallBackToRatedWithBits)
{
    double c = 0.0, h = 0.0;
    EXPECT_EQ(CSystemReport(od).GetActualPowerInput(&c, &h), 3);
    EXPECT_EQ(c, 5.0);
    EXPECT_EQ(h, 6.0);
    // A cooling-only unit never reports a missing heating factor.
    spec->m_coolingOnly = 1;
    EXPECT_EQ(CSystemReport(od).GetActualPowerInput(&c, &h), 1);
}

TEST_F(ReportsPowerInput, FactorsOfTheKeyWithoutSaltProtectionSuffix)
{
    // Flat factors at the design point: capacity 1.0, input 0.9, under the name without "-BS".
    m_app.m_capacityTempFactorTable.ParseCool("h\r\n0,TAVK-P200,0,19,35,1.0,0\r\n");
    m_app.m_capacityTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,1.0,0\r\n");
    m_app.m_inputTempFactorTable.ParseCool("h\r\n0,TAVK-P200,0,19,35,0.9,0\r\n");
    m_app.m_inputTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,0.8,0\r\n");
    double c = 0.0, h = 0.0;
    EXPECT_EQ(CSystemReport(od).GetActualPowerInput(&c, &h), 0);
    // Connected index equal to the outdoor index: rated input times the unit sums' ratio.
    EXPECT_NEAR(c, 5.0 * 0.9, 1e-9);
    EXPECT_NEAR(h, 6.0 * 0.8, 1e-9);
}
