// The additional refrigerant charge per system kind.
#include "reports_Support.h"
#include "model/DeviceTotalStatus.h"

using namespace reports_test;

namespace {
class ReportsCharge : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        odSpec = tree.OutdoorSpec(QStringLiteral("TAVK-P200"));
        odSpec->m_capacity = 200;
        od = tree.Outdoor(odSpec);
        od->Attr()->m_dLiquidSize = 9.52;
        od->Attr()->m_dGasSize = 22.2;
        od->Attr()->m_dPipeLength = 100.0;
        joint = tree.Add(od, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("J")));
        unit = tree.IndoorSpec(QStringLiteral("RONE-P56"), 56);
        tree.Indoor(joint, unit, 6.35, 12.7, 100.0);
        tree.Indoor(joint, unit, 6.35, 12.7, 162.5);
    }
    void Tables(const char* extra)
    {
        // 9.52: 100 m x 0.06 = 6.0 kg; 6.35: 262.5 m x 0.024 = 6.3 kg.
        m_app.m_refrigerantChargeTable.Parse(
            CrLf((std::string("outdoor,TAVK-P200,10.0\npipefactor,3,K,0,9.52,0.06\npipefactor,3,K,0,6.35,0.024\n"
                              "pipefactor,3,N,0,9.52,0.06\npipefactor,3,N,0,6.35,0.024\n") +
                  extra)
                     .c_str()));
    }
    CTestTree tree;
    COutDoorSpec* odSpec = nullptr;
    CFakeOutdoor* od = nullptr;
    CFakeDevice* joint = nullptr;
    CInDoorSpec* unit = nullptr;
};
} // namespace

TEST_F(ReportsCharge, VrfChargeRoundsUpToTenthsAndKeepsTheMaximum)
{
    const struct {
        const char* extra;
        double charge;
        double total;
    } cases[] = {
        {"", 12.3, 22.3},                                  // exactly a tenth stays
        {"ou2dvm,TAVK-P200,0.01\n", 12.4, 22.4},           // 12.31 goes up
        {"ou2dvm,TAVK-P200,4.7\nmax,3,K,0,0,200,25.0\n", 15.0, 25.0}, // 17.0 capped to 25 - 10
        // The maximum is keyed by the system type, as the shipped rows are:
        // a row naming the outdoor model is no maximum of this system.
        {"ou2dvm,TAVK-P200,4.7\nmax,3,TAVK-P200,0,0,200,25.0\n", 17.0, 27.0},
    };
    for (const auto& c : cases) {
        m_app.m_refrigerantChargeTable = CRefrigerantChargeTable();
        Tables(c.extra);
        double total = 0.0;
        CSystemReport r(od);
        EXPECT_NEAR(r.GetRefrigerantCharge(&total), c.charge, 1e-9) << c.extra;
        EXPECT_NEAR(total, c.total, 1e-9) << c.extra;
    }
}

TEST_F(ReportsCharge, WaterSourceUnitsFrom500AddTwoKilograms)
{
    // 12.3 kg of pipe (as above); a water-source outdoor unit of 500 or more adds 2.0.
    tree.m_system.m_type = QStringLiteral("WK");
    m_app.m_refrigerantChargeTable.Parse(CrLf("pipefactor,3,WK,0,9.52,0.06\npipefactor,3,WK,0,6.35,0.024\n"));
    for (const auto& [capacity, charge] : {std::pair{499, 12.3}, std::pair{500, 14.3}}) {
        odSpec->m_capacity = capacity;
        double total = 0.0;
        CSystemReport r(od);
        EXPECT_NEAR(r.GetRefrigerantCharge(&total), charge, 1e-9) << capacity;
    }
}

TEST_F(ReportsCharge, NoFactoryChargeGivesTotalMinusOne)
{
    m_app.m_refrigerantChargeTable.Parse(CrLf("pipefactor,3,K,0,9.52,0.06\n"));
    double total = 0.0;
    CSystemReport r(od);
    EXPECT_NEAR(r.GetRefrigerantCharge(&total), 6.0, 1e-9);
    EXPECT_EQ(total, -1.0);
}

TEST_F(ReportsCharge, NSeriesAllowanceIsSubtracted)
{
    tree.m_system.m_type = QStringLiteral("N");
    odSpec->m_outdoorCode = 76;
    const struct {
        const char* extra;
        double charge;
    } cases[] = {{"nseries,3,200,12.3\n", 0.0}, {"nseries,3,200,12.3\nou2dvm,TAVK-P200,0.5\n", 0.5}};
    for (const auto& c : cases) {
        m_app.m_refrigerantChargeTable = CRefrigerantChargeTable();
        Tables(c.extra);
        double total = 0.0;
        CSystemReport r(od);
        EXPECT_NEAR(r.GetRefrigerantCharge(&total), c.charge, 1e-9) << c.extra;
    }
}

TEST_F(ReportsCharge, TuRulesByModelLengthAndMainPipe)
{
    tree.m_system.m_type = QStringLiteral("TU");
    joint->m_kids.clear();
    od->m_kids.clear();
    tree.Indoor(od, unit, 9.52, 15.88, 0.0);
    odSpec->m_modelName = QStringLiteral("TAZL-ZRP100VKA");
    const struct {
        double length;
        double charge;
    } cases[] = {{70.0, 0.0}, {72.0, 2.4}, {75.0, 2.4}, {76.0, 3.6}, {120.0, 7.2}};
    for (const auto& c : cases) {
        od->Attr()->m_dPipeLength = c.length;
        double total = 0.0;
        CSystemReport r(od);
        EXPECT_NEAR(r.GetRefrigerantCharge(&total), c.charge, 1e-9) << c.length;
    }
}

TEST_F(ReportsCharge, TuShortMainPipeOfTheLargeUnitGetsAtLeastTheFloor)
{
    tree.m_system.m_type = QStringLiteral("TU");
    odSpec->m_capacity = 250;
    odSpec->m_modelName = QStringLiteral("TAZL-RP250YKA");
    od->m_kids.clear();
    CFakeDevice* dist = tree.Add(od, kDeviceTypeDistribution, tree.BranchSpec(QStringLiteral("DIS-2")));
    tree.Indoor(dist, unit, 6.35, 12.7, 40.0);
    tree.Indoor(dist, unit, 6.35, 12.7, 40.0);
    od->Attr()->m_dLiquidSize = 12.7;
    od->Attr()->m_dPipeLength = 5.0;
    double total = 0.0;
    CSystemReport r(od);
    EXPECT_NEAR(r.GetRefrigerantCharge(&total), 4.8, 1e-9);
}

TEST_F(ReportsCharge, FloorStandingBaseByCapacity)
{
    tree.m_system.m_type = QStringLiteral("LF");
    const struct {
        int capacity;
        double charge;
    } cases[] = {{250, 3.0}, {600, 5.0}, {900, 8.0}, {450, 0.0}};
    for (const auto& c : cases) {
        odSpec->m_capacity = c.capacity;
        double total = 0.0;
        CSystemReport r(od);
        EXPECT_NEAR(r.GetRefrigerantCharge(&total), c.charge, 1e-9) << c.capacity;
    }
}

TEST_F(ReportsCharge, ModuleExtraFirstMatchDecides)
{
    odSpec->m_outdoorCode = 186;
    const struct {
        int modules;
        const char* names[3];
        const char* model;
        double extra;
    } cases[] = {
        {0, {"", "", ""}, "TAVK-EP250EP300", 2.0},
        {2, {"TAVK-EP300", "TAVK-EP250", "-"}, "X", 10.0},
        {3, {"TAVK-EP450", "", "TAVK-EP100"}, "X", 16.0}, // an empty name keeps the previous one
    };
    for (const auto& c : cases) {
        odSpec->m_value39 = c.modules;
        odSpec->m_modelName = QLatin1String(c.model);
        for (int i = 0; i < 3; ++i)
            odSpec->m_outputTexts[i] = QLatin1String(c.names[i]);
        CSystemReport r(od);
        EXPECT_DOUBLE_EQ(r.CalcModuleChargeExtra(), c.extra) << c.model;
    }
    // Only outdoor codes 186 to 188 take it: a single EP250 unit adds 2 kg.
    odSpec->m_value39 = 0;
    odSpec->m_modelName = QStringLiteral("TAVK-EP250");
    for (const auto& [code, extra] :
         {std::pair{185, 0.0}, std::pair{186, 2.0}, std::pair{188, 2.0}, std::pair{189, 0.0}}) {
        odSpec->m_outdoorCode = code;
        CSystemReport r(od);
        EXPECT_DOUBLE_EQ(r.CalcModuleChargeExtra(), extra) << "outdoor code " << code;
    }
}

TEST_F(ReportsCharge, SmallModelExtraOnlyOnItsOutdoorCodes)
{
    // Each placed small unit adds 0.28 kg on outdoor codes 301 to 303 only.
    CInDoorSpec* small = tree.IndoorSpec(QStringLiteral("RONE-P20VMA2-E"), 20);
    tree.Indoor(joint, small, 6.35, 12.7, 5.0);
    for (const auto& [code, extra] :
         {std::pair{300, 0.0}, std::pair{301, 0.28}, std::pair{303, 0.28}, std::pair{304, 0.0}}) {
        odSpec->m_outdoorCode = code;
        CSystemReport r(od);
        EXPECT_DOUBLE_EQ(r.GetSmallModelExtraCharge(od), extra) << "outdoor code " << code;
    }
}

TEST_F(ReportsCharge, LongRunFromTheOutdoorUnitTakesTheModelsOwnPipeRows)
{
    // Outdoor code 280 has rows of its own once the run from the outdoor unit
    // (not from the first branch) exceeds 30.5 m: 100 m of 9.52 at 0.1 kg/m
    // instead of 0.06, the 6.35 runs (no own row) at 0.024: 10.0 + 6.3 kg.
    odSpec->m_outdoorCode = 280;
    const struct {
        double fromOutdoor, fromFirstBranch;
        double charge;
    } cases[] = {
        {30.5, 40.0, 12.3}, // the limit itself is not beyond it
        {30.6, 0.0, 16.3},
    };
    for (const auto& c : cases) {
        m_app.m_refrigerantChargeTable = CRefrigerantChargeTable();
        Tables("pipefactor,3,K,280,9.52,0.1\n");
        CDeviceTotalStatus& totals = tree.m_system.GetTotals();
        totals.m_dFurthestActualTotal = c.fromOutdoor;
        totals.m_dFurthestActual = c.fromFirstBranch;
        double total = 0.0;
        CSystemReport r(od);
        EXPECT_NEAR(r.GetRefrigerantCharge(&total), c.charge, 1e-9) << c.fromOutdoor;
    }
}

// Outdoor code 80 takes its table charge in steps of the units' rated
// cooling total (kW x 100, cut), not of a pipe length: below capacity 175,
// up to 8.00 kW 1.5 kg, up to 16.00 kW 2.5 kg, above 3.0 kg; from 175 on,
// up to 16.00 kW 2.5 kg, up to 25.00 kW 3.0 kg, above 3.5 kg. The liquid
// pipes add 12.3 kg; their 362.5 m would be the top step of either set.
TEST_F(ReportsCharge, CodeEightyStepsByTheRatedCoolingTotal)
{
    const struct {
        int capacity;
        double unitCooling;
        double charge;
    } cases[] = {
        {140, 4.0, 13.8},  // 8.00 kW
        {140, 4.25, 14.8}, // 8.50 kW
        {140, 8.25, 15.3}, // 16.50 kW
        {200, 8.0, 14.8},  // 16.00 kW
        {200, 12.5, 15.3}, // 25.00 kW
        {200, 12.75, 15.8}, // 25.50 kW
    };
    for (const auto& c : cases) {
        m_app.m_refrigerantChargeTable = CRefrigerantChargeTable();
        Tables("");
        odSpec->m_outdoorCode = 80;
        odSpec->m_capacity = c.capacity;
        unit->m_ratedValues[0] = c.unitCooling;
        double total = 0.0;
        CSystemReport r(od);
        EXPECT_NEAR(r.GetRefrigerantCharge(&total), c.charge, 1e-9) << c.capacity << " " << c.unitCooling;
    }
}

TEST_F(ReportsCharge, LargeLiquidPipeOfTheRestrictedLinesPastItsModulePipe)
{
    // 15.88 liquid at 0.1 kg/m. On a restricted line whose module pipe 1 is
    // 15.88 (4 m), the liquid length past those 4 m adds 0.2 kg/m: 10 m give
    // 10 x 0.1 + 6 x 0.2 = 2.2 kg; no 15.88 liquid adds nothing. Elsewhere
    // 10 m give 1 kg.
    Tables("pipefactor,3,K,0,15.88,0.1\n");
    odSpec->m_liquid2 = 15.88;
    od->Attr()->m_dPipeLength1 = 4.0;
    const struct {
        int outdoorCode;
        double liquid, charge;
    } cases[] = {{91, 10.0, 2.2}, {91, 0.0, 0.0}, {61, 10.0, 1.0}};
    for (const auto& c : cases) {
        odSpec->m_outdoorCode = c.outdoorCode;
        CSystemReport r(od);
        r.DetermineSystemKind();
        CPipeSizeRow row;
        row.size = 15.88;
        row.secondLength = c.liquid;
        r.m_pipeSizes = {row};
        EXPECT_NEAR(r.CalcLiquidPipeCharge(), c.charge, 1e-9) << "code " << c.outdoorCode << ", " << c.liquid << " m";
    }
}
