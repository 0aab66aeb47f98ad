// The outdoor unit's actual power input and the result word.
#include <cmath>

#include "calclib/interface/Corvalis.h"
#include "model/IndoorDevice.h"
#include "reports_Support.h"
#include "WetBulbOfHumidity.h"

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

TEST_F(ReportsPowerInput, RegularRulesTestTheFactorsAtTheSecondSetOfIndoorConditions)
{
    // The displayed indoor conditions (22 WB, 24 DB) have rows everywhere; the rows at the second set
    // (19 WB, 20 DB) decide whether a side falls back to its rated input (a factor of 0 = no row).
    // With every row present the sums are worked at 22 / 24: cooling 2 x 10 x 1.0 with input 0.6 gives
    // 0.6, heating 2 x 11 x 1.0 with input 0.4 gives 0.4; the outdoor index equals the connected one,
    // so the rated inputs 5 / 6 are scaled: 3.0 / 2.4.
    tree.m_project.m_design.m_coolIndoorWb = 22.0;
    tree.m_project.m_design.m_heatIndoorDb = 24.0;
    struct Case {
        const char *capCool19, *inCool19, *inHeat20;
        int result;
        double cooling, heating;
    } cases[] = {
        {"1.0", "0.9", "0.8", 0, 5.0 * 0.6, 6.0 * 0.4}, // every row present
        {"1.0", "0", "0", 3, 5.0, 6.0},                 // no input rows at the second set
        {"0", "0.9", "0.8", 1, 5.0, 6.0 * 0.4},         // no cooling capacity row at the second set
    };
    for (const Case& k : cases) {
        m_app.m_capacityTempFactorTable = CCapacityTempFactorTable();
        m_app.m_inputTempFactorTable = CInputTempFactorTable();
        m_app.m_capacityTempFactorTable.ParseCool(
            QByteArray("h\r\n0,TAVK-P200,0,19,35,") + k.capCool19 + ",0\r\n0,TAVK-P200,0,22,35,1.0,0\r\n");
        m_app.m_capacityTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,1.0,0\r\n0,TAVK-P200,0,24,6,1.0,0\r\n");
        m_app.m_inputTempFactorTable.ParseCool(
            QByteArray("h\r\n0,TAVK-P200,0,19,35,") + k.inCool19 + ",0\r\n0,TAVK-P200,0,22,35,0.6,0\r\n");
        m_app.m_inputTempFactorTable.ParseHeat(
            QByteArray("h\r\n0,TAVK-P200,0,20,6,") + k.inHeat20 + ",0\r\n0,TAVK-P200,0,24,6,0.4,0\r\n");
        double c = 0.0, h = 0.0;
        EXPECT_EQ(CSystemReport(od).GetActualPowerInput(&c, &h), k.result) << k.capCool19 << k.inCool19;
        EXPECT_NEAR(c, k.cooling, 1e-9) << k.capCool19 << k.inCool19;
        EXPECT_NEAR(h, k.heating, 1e-9) << k.capCool19 << k.inCool19;
    }
}

TEST_F(ReportsPowerInput, OverConnectedSystemTakesTheIndoorInputFactorOrFallsBackToRated)
{
    // Flat temperature factors: capacity 1.0, input 0.9 / 0.8 (see above). The outdoor index 150 is below
    // the connected 2 x 100, so the input comes from the over-connection table: a row relative to the
    // rated input (flag 1) of 1.2 / 1.1 gives 5 x 1.2 x 0.9 = 5.4 and 6 x 1.1 x 0.8 = 5.28; no row for
    // the model (factor 0) falls back to the rated inputs with both bits.
    m_app.m_capacityTempFactorTable.ParseCool("h\r\n0,TAVK-P200,0,19,35,1.0,0\r\n");
    m_app.m_capacityTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,1.0,0\r\n");
    m_app.m_inputTempFactorTable.ParseCool("h\r\n0,TAVK-P200,0,19,35,0.9,0\r\n");
    m_app.m_inputTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,0.8,0\r\n");
    spec->m_capacity = 150;
    struct Case {
        const char* model; // the model the over-connection rows are for
        int result;
        double cooling, heating;
    } cases[] = {
        {"TAVK-P200", 0, 5.0 * 1.2 * 0.9, 6.0 * 1.1 * 0.8},
        {"TAVK-P250", 3, 5.0, 6.0},
    };
    for (const Case& k : cases) {
        m_app.m_indoorInputFactorTable = CIndoorInputFactorTable();
        m_app.m_indoorInputFactorTable.ParseCool(QByteArray("h\r\n") + k.model + ",0,0,1000,0,0,1.2,1\r\n");
        m_app.m_indoorInputFactorTable.ParseHeat(QByteArray("h\r\n") + k.model + ",0,0,1000,0,0,1.1,1\r\n");
        double c = 0.0, h = 0.0;
        EXPECT_EQ(CSystemReport(od).GetActualPowerInput(&c, &h), k.result) << k.model;
        EXPECT_NEAR(c, k.cooling, 1e-9) << k.model;
        EXPECT_NEAR(h, k.heating, 1e-9) << k.model;
    }
}

namespace {
// Flat tables around the design point: capacity temperature 1.0, piping
// 0.9 / 0.8, K 1.0, input temperature 0.9 / 0.8.
class ReportsActualCapacity : public ReportsPowerInput {
protected:
    void SetUp() override
    {
        ReportsPowerInput::SetUp();
        m_app.m_capacityTempFactorTable.ParseCool("h\r\n0,TAVK-P200,0,19,35,1.0,0\r\n");
        m_app.m_capacityTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,1.0,0\r\n");
        m_app.m_inputTempFactorTable.ParseCool("h\r\n0,TAVK-P200,0,19,35,0.9,0\r\n");
        m_app.m_inputTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,0.8,0\r\n");
        m_app.m_pipeFactorTable.ParseCool("h\r\nref,TAVK-P200,0,200,0,1000,0,0,0.9,0\r\n");
        m_app.m_pipeFactorTable.ParseHeat("h\r\nref,TAVK-P200,0,200,0,1000,0,0,0.8,0\r\n");
        m_app.m_kFactorTable.Parse("h\r\nTAVK-P200,0,-20,1.0\r\nTAVK-P200,0,20,1.0\r\n");
    }
    // Sizes the pipes as the export does, then corrects.
    void Run(CSystemReport& r)
    {
        r.CollectDevices(od);
        r.SizePipes(od, 1);
        EXPECT_EQ(r.CalcActualCapacity(od), 0);
    }
};
} // namespace

TEST_F(ReportsActualCapacity, InputFollowsTheConnectedShareOfTheCorrectedCapacity)
{
    // Indoor sums at 19 WB / 20 DB: cooling 2 x 10 kW, heating 2 x 11 kW.
    struct Case {
        double coolKw, heatKw; // rated outdoor capacities
        double cooling, heating;
    } cases[] = {
        {40.0 / 0.9, 44.0 / 0.8, 5.0 * 0.9 * 0.5, 6.0 * 0.8 * 0.5}, // half the corrected capacity connected
        {20.0 / 0.9, 22.0 / 0.8, 5.0 * 0.9, 6.0 * 0.8},             // exactly all of it
        {10.0, 10.0, 5.0 * 0.9, 6.0 * 0.8},                         // overloaded: full input
    };
    for (const Case& c : cases) {
        spec->m_values12[0] = c.coolKw;
        spec->m_values12[1] = c.heatKw;
        CSystemReport r(od);
        Run(r);
        EXPECT_TRUE(r.m_actualCapacityValid);
        EXPECT_NEAR(r.m_coolingInput, c.cooling, 1e-9) << c.coolKw;
        EXPECT_NEAR(r.m_heatingInput, c.heating, 1e-9) << c.heatKw;
    }
}

TEST_F(ReportsActualCapacity, InvalidFactorsLeaveTheInputsAtZero)
{
    // Outdoor 30 / 30 kW. With every row: cooling capacity 30 x 0.9 = 27 carries 20, input
    // 5 x 0.9 x 20 / 27; heating 30 x 0.8 x 1.0 = 24 carries 22, input 6 x 0.8 x 22 / 24 = 4.4.
    // A row missing (factor 0) for the cooling temperature, the cooling piping or K leaves both at zero.
    spec->m_values12[0] = 30.0;
    spec->m_values12[1] = 30.0;
    enum Missing { kNone, kCoolTemp, kCoolPipe, kK };
    struct Case {
        Missing missing;
        bool valid;
        double cooling, heating;
    } cases[] = {
        {kNone, true, 5.0 * 0.9 * 20.0 / 27.0, 4.4},
        {kCoolTemp, false, 0.0, 0.0},
        {kCoolPipe, false, 0.0, 0.0},
        {kK, false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        m_app.m_capacityTempFactorTable = CCapacityTempFactorTable();
        m_app.m_capacityTempFactorTable.ParseCool(c.missing == kCoolTemp ? "h\r\n0,TAVK-P250,0,19,35,1.0,0\r\n"
                                                                         : "h\r\n0,TAVK-P200,0,19,35,1.0,0\r\n");
        m_app.m_capacityTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,1.0,0\r\n");
        m_app.m_pipeFactorTable = CPipeFactorTable();
        m_app.m_pipeFactorTable.ParseCool(c.missing == kCoolPipe ? "h\r\nref,TAVK-P250,0,200,0,1000,0,0,0.9,0\r\n"
                                                                 : "h\r\nref,TAVK-P200,0,200,0,1000,0,0,0.9,0\r\n");
        m_app.m_pipeFactorTable.ParseHeat("h\r\nref,TAVK-P200,0,200,0,1000,0,0,0.8,0\r\n");
        m_app.m_kFactorTable = CKFactorTable();
        m_app.m_kFactorTable.Parse(c.missing == kK ? "h\r\nTAVK-P200,0,-20,0\r\nTAVK-P200,0,20,0\r\n"
                                                   : "h\r\nTAVK-P200,0,-20,1.0\r\nTAVK-P200,0,20,1.0\r\n");
        CSystemReport r(od);
        r.CollectDevices(od);
        r.SizePipes(od, 1);
        EXPECT_EQ(r.CalcActualCapacity(od), 0);
        EXPECT_EQ(r.m_actualCapacityValid, c.valid) << c.missing;
        EXPECT_NEAR(r.m_coolingInput, c.cooling, 1e-9) << c.missing;
        EXPECT_NEAR(r.m_heatingInput, c.heating, 1e-9) << c.missing;
    }
}

TEST_F(ReportsActualCapacity, WaterFlowModesScaleTheWaterSourceInputs)
{
    tree.m_system.m_type = QStringLiteral("WK");
    spec->m_values131[2] = 1.0; // water-flow-mode capable
    spec->m_values12[0] = 1.0;  // small rated capacities: always overloaded, full input
    spec->m_values12[1] = 1.0;
    od->Attr()->m_dWaterFlow = 5.0;
    for (const char* section : {"wtemp", "wvolume", "air"}) {
        const QByteArray row = QByteArray(section) + ",TAVK-P200,0,0,100,0,0,1,0\r\n";
        for (auto* t : {static_cast<CCorrectionTable*>(&m_app.m_capacityCorrectionTable),
                        static_cast<CCorrectionTable*>(&m_app.m_inputCorrectionTable)}) {
            t->ParseCool(QByteArray("h\r\n") + row);
            t->ParseHeat(QByteArray("h\r\n") + row);
        }
    }
    const double modes[][2] = {{1.0, 1.0}, {1.02, 0.99}, {1.05, 0.97}, {1.005, 0.995}, {1.0, 1.0}};
    for (int mode = 0; mode <= 4; ++mode) {
        od->Attr()->m_nBrine = mode;
        CSystemReport r(od);
        Run(r);
        ASSERT_TRUE(r.m_actualCapacityValid) << mode;
        EXPECT_NEAR(r.m_coolingInput, 5.0 * modes[mode][0], 1e-9) << mode;
        EXPECT_NEAR(r.m_heatingInput, 6.0 * modes[mode][1], 1e-9) << mode;
    }
}

TEST_F(ReportsPowerInput, PumpStepsScaleTheRegularWaterSourceInputs)
{
    // Flat input factors of 1 and an indoor total equal to the outdoor
    // code (200): the inputs are the rated 5 and 6 kW times the pump step's
    // input factors.
    tree.m_system.m_type = QStringLiteral("WK");
    spec->m_values131[2] = 1.0; // water-flow-mode capable
    od->Attr()->m_dWaterFlow = 5.0;
    for (const char* section : {"wtemp", "wvolume", "air"}) {
        const QByteArray row = QByteArray("h\r\n") + section + ",TAVK-P200,0,0,100,0,0,1,0\r\n";
        m_app.m_inputCorrectionTable.ParseCool(row);
        m_app.m_inputCorrectionTable.ParseHeat(row);
    }
    const double steps[][2] = {{1.0, 1.0}, {1.02, 0.99}, {1.05, 0.97}, {1.005, 0.995}, {1.0, 1.0}};
    for (int step = 0; step <= 4; ++step) {
        od->Attr()->m_nBrine = step;
        double c = 0.0, h = 0.0;
        EXPECT_EQ(CSystemReport(od).GetActualPowerInput(&c, &h), 0) << step;
        EXPECT_NEAR(c, 5.0 * steps[step][0], 1e-9) << step;
        EXPECT_NEAR(h, 6.0 * steps[step][1], 1e-9) << step;
    }
}

TEST_F(ReportsPowerInput, DoasUnitsSetTheSumsWhateverWasInThem)
{
    tree.m_system.m_type = QStringLiteral("DOA");
    m_app.m_doasTable.Parse("tmpincl,TAVK-P200-BS,0,0,-50,100,0,0,0.7\r\ntmpinht,TAVK-P200-BS,0,0,-50,100,0,0,0\r\n");
    double w[12];
    for (double& v : w)
        v = 9.0;
    int flags = 0;
    CSystemReport(od).CalcUnitValues(od, w, &flags);
    EXPECT_EQ(w[8], 1.0);
    EXPECT_EQ(w[9], 1.0);
    EXPECT_NEAR(w[10], 0.7, 1e-9);
    EXPECT_EQ(w[11], 0.0);
    EXPECT_EQ(flags, 2); // the heating factor of 0 fails, cooling-only or not
}

TEST_F(ReportsPowerInput, OrdinaryUnitWithoutAFactorRowSetsTheBitOfItsSide)
{
    // Two units of 10 kW cooling: with a capacity row of 1.0 and input 0.9 the sums are 20 and 18.
    // A side without a row (factor 0) sets its bit; a missing heating row counts only with heating.
    struct Case {
        const char* capCoolModel; // the model the cooling capacity row is for
        bool heatRows;
        int coolingOnly;
        int flags;
        double capSum, inSum;
    } cases[] = {
        {"TAVK-P200", false, 0, 2, 20.0, 18.0},
        {"TAVK-P200", false, 1, 0, 20.0, 18.0},
        {"TAVK-P200", true, 0, 0, 20.0, 18.0},
        {"TAVK-P250", true, 0, 1, 0.0, 0.0},
    };
    for (const Case& k : cases) {
        m_app.m_capacityTempFactorTable = CCapacityTempFactorTable();
        m_app.m_inputTempFactorTable = CInputTempFactorTable();
        m_app.m_capacityTempFactorTable.ParseCool(QByteArray("h\r\n0,") + k.capCoolModel + ",0,19,35,1.0,0\r\n");
        m_app.m_inputTempFactorTable.ParseCool("h\r\n0,TAVK-P200,0,19,35,0.9,0\r\n");
        if (k.heatRows) {
            m_app.m_capacityTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,1.0,0\r\n");
            m_app.m_inputTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,0.8,0\r\n");
        }
        spec->m_coolingOnly = k.coolingOnly;
        double w[12] = {};
        int flags = 0;
        CSystemReport(od).CalcUnitValues(od, w, &flags);
        EXPECT_EQ(flags, k.flags) << k.capCoolModel << k.heatRows << k.coolingOnly;
        EXPECT_NEAR(w[8], k.capSum, 1e-9) << k.capCoolModel;
        EXPECT_NEAR(w[10], k.inSum, 1e-9) << k.capCoolModel;
    }
}

using calclibtest::WetBulbOfHumidity;

TEST_F(ReportsPowerInput, AllFreshUnitsTakeTheirOwnOutdoorAirWithinTheHumidityRange)
{
    unit->m_freshAirIntake = QStringLiteral("TRUE");
    tree.m_project.m_design.m_perUnitTemperatures = 1;
    struct Case {
        int coolRh, heatRh;
        int flags;
    } cases[] = {{30, 30, 0}, {80, 90, 0}, {29, 29, 3}, {81, 91, 3}, {50, 91, 2}};
    for (const Case& c : cases) {
        const double coolWb = WetBulbOfHumidity(35.0, c.coolRh), heatWb = WetBulbOfHumidity(7.0, c.heatRh);
        ASSERT_FALSE(std::isnan(coolWb) || std::isnan(heatWb)) << c.coolRh << "/" << c.heatRh;
        for (CDevice* d : *od->m_kids[0]->GetChildren()) {
            CIndoorAttribute* a = CTestTree::IndoorAttr(d);
            a->m_dOutdoorCoolingDryBulb = 35.0;
            a->m_dOutdoorCoolingWetBulb = coolWb;
            a->m_dOutdoorHeatingDryBulb = 7.0;
            a->m_dOutdoorHeatingWetBulb = heatWb;
        }
        double w[12] = {};
        w[1] = w[3] = 7.0; // the caller's factors
        int flags = 0;
        CSystemReport(od).CalcUnitValues(od, w, &flags);
        EXPECT_EQ(flags, c.flags) << c.coolRh << "/" << c.heatRh;
        EXPECT_EQ(w[1], c.flags & 1 ? 7.0 : m_app.m_capacityTempFactorTable.GetAllFreshCoolFactor(35.0, coolWb));
        EXPECT_EQ(w[3], c.flags & 2 ? 7.0 : CalcAllFreshHeatFactor(7.0, heatWb));
    }
}

namespace {
// An indoor unit of the system's box that answers its record from the test.
class CBoxUnit : public CIndoorDevice {
public:
    CBoxUnit(CSystem* system, CDevice* parent, CDeviceSpec* spec) : CIndoorDevice(system, parent, 77, CRect()), m_spec(spec)
    {
        m_pAttribute->m_strModelName = spec->GetModelName();
    }
    CDeviceSpec* GetSpec() override { return m_spec; }
    CDeviceSpec* m_spec;
};
} // namespace

TEST_F(ReportsPowerInput, CapacityRatioFactorOfOnePortLoads)
{
    // outdoor - main controller - port device (joint) - units
    tree.m_system.m_type = QStringLiteral("Q3");
    spec->m_outdoorCode = 136;
    od->m_kids.clear();
    CFakeDevice* main = tree.Add(od, kDeviceTypeMainController, tree.ControllerSpec(QStringLiteral("BQD-P")));
    CInDoorSpec* u50 = tree.IndoorSpec(QStringLiteral("U50"), 50);
    CInDoorSpec* u80 = tree.IndoorSpec(QStringLiteral("U80"), 80);
    CFakeDevice* small = tree.Indoor(main, unit, 9.52, 15.88, 5.0);      // 100 on its port
    CFakeDevice* joint = tree.Add(main, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("J")));
    CFakeDevice* pairA = tree.Indoor(joint, u50, 6.35, 12.7, 3.0);     // 50 + 80 = 130 on one port
    tree.Indoor(joint, u80, 9.52, 15.88, 3.0);
    CFakeDevice* big = tree.Indoor(tree.Add(main, kDeviceTypeJoint, nullptr), unit, 9.52, 15.88, 3.0);
    tree.Indoor(big->m_pParent, unit, 9.52, 15.88, 3.0);              // 200 on one port

    CSystemReport r(od);
    EXPECT_EQ(r.GetCapacityRatioFactor(small), 0.97);
    EXPECT_EQ(r.GetCapacityRatioFactor(pairA), 0.97);
    EXPECT_EQ(r.GetCapacityRatioFactor(big), 1.0);
    // The system's smallest factor: the first placed unit below 1.0, past units at 1.0. A unit
    // off any controller is at 1.0; one on the 130 port (under the joint of pairA) at 0.97.
    auto offController = std::make_unique<CBoxUnit>(&tree.m_system, od, unit);
    auto onPort = std::make_unique<CBoxUnit>(&tree.m_system, joint, u50);
    CTestTree::IndoorAttr(offController.get())->m_bPlaced = 1;
    CTestTree::IndoorAttr(onPort.get())->m_bPlaced = 1;
    EXPECT_EQ(r.GetCapacityRatioFactor(offController.get()), 1.0);
    EXPECT_EQ(r.GetCapacityRatioFactor(onPort.get()), 0.97);
    tree.m_system.GetIndoorBox().push_back(std::move(offController));
    EXPECT_EQ(CSystemReport(od).GetMinCapacityRatioFactor(), 1.0);
    tree.m_system.GetIndoorBox().push_back(std::move(onPort));
    EXPECT_EQ(CSystemReport(od).GetMinCapacityRatioFactor(), 0.97);
    // Other series, another refrigerant, a water connection box: no factor.
    tree.m_system.m_type = QStringLiteral("K");
    EXPECT_EQ(CSystemReport(od).GetCapacityRatioFactor(small), 1.0);
    tree.m_system.m_type = QStringLiteral("ZVQ3");
    EXPECT_EQ(CSystemReport(od).GetCapacityRatioFactor(small), 0.97);
    tree.m_project.m_property.m_refrigerant = 2;
    EXPECT_EQ(CSystemReport(od).GetCapacityRatioFactor(small), 1.0);
    tree.m_project.m_property.m_refrigerant = CProjectProperty::kRefrigerantCurrent;
    // Outside the listed codes only an HA controller weighs its ports.
    spec->m_outdoorCode = 61;
    EXPECT_EQ(CSystemReport(od).GetCapacityRatioFactor(small), 1.0);
}

TEST_F(ReportsPowerInput, HeatExchangerBehindTheWaterBoxAddsNoCooling)
{
    od->m_kids.clear();
    CFakeDevice* box = tree.Add(od, kDeviceTypeWaterBox, nullptr);
    CInDoorSpec* hex = tree.IndoorSpec(QStringLiteral("HEX"), 100, QStringLiteral("Air to water Hex. unit"));
    hex->m_ratedValues[0] = 10.0;
    hex->m_ratedValues[2] = 12.0;
    CFakeDevice* front = tree.Indoor(box, hex, 9.52, 15.88, 5.0);
    CFakeDevice* behind = tree.Indoor(box, hex, 9.52, 15.88, 5.0);
    for (CFakeDevice* d : {front, behind}) {
        CIndoorAttribute* a = CTestTree::IndoorAttr(d);
        a->m_nItemKind = 77;
        a->m_dCoolingInletWater = 23.0; // (23 - 10) / 13 = 1
        a->m_dHeatingInletWater = 30.0; // (45 - 30) / 15 = 1
    }
    m_app.m_capacityCorrectionTable.ParseCool("h\r\nwvolume,HEX,0,-100,100,0,0,1,0\r\n");
    m_app.m_capacityCorrectionTable.ParseHeat("h\r\nwvolume,HEX,0,-100,100,0,0,1,0\r\n");
    CSystemReport r(od);
    EXPECT_FALSE(r.IsBehindWaterConnectionBox(front));
    EXPECT_TRUE(r.IsBehindWaterConnectionBox(behind));
    double cool = 0.0, heat = 0.0;
    r.CorrectUnitCapacities(od, cool, heat);
    EXPECT_NEAR(cool, 10.0, 1e-9);
    EXPECT_NEAR(heat, 24.0, 1e-9);
    EXPECT_TRUE(r.HasAtwUnitBelow(od));
}

TEST_F(ReportsPowerInput, AirToWaterAndMixedSystemsWithoutFactorsSetTheirBits)
{
    // Two heat exchangers and no factor rows: rated inputs and both bits, not 0 kW as success.
    od->m_kids.clear();
    CFakeDevice* joint = tree.Add(od, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("J")));
    CInDoorSpec* hex = tree.IndoorSpec(QStringLiteral("HEX"), 100, QStringLiteral("Air to water Hex. unit"));
    for (int i = 0; i < 2; ++i) {
        auto unit = std::make_unique<CBoxUnit>(&tree.m_system, joint, hex);
        CIndoorAttribute* a = CTestTree::IndoorAttr(unit.get());
        a->m_bPlaced = 1;
        a->m_dCoolingInletWater = 7.0;
        a->m_dHeatingInletWater = 35.0;
        joint->m_kids.push_back(unit.get());
        tree.m_system.GetIndoorBox().push_back(std::move(unit));
    }
    for (const char* type : {"K", "WK"}) {
        tree.m_system.m_type = QLatin1String(type);
        double c = 0.0, h = 0.0;
        EXPECT_EQ(CSystemReport(od).GetActualPowerInput(&c, &h), 3) << type;
        EXPECT_EQ(c, 5.0) << type;
        EXPECT_EQ(h, 6.0) << type;
    }
    // With an ordinary unit beside them the system is mixed: its correction fails without factor
    // rows, the inputs stay 0 and both bits say so.
    CIndoorAttribute* ordinary = CTestTree::IndoorAttr(tree.m_system.GetIndoorBox().back().get());
    ordinary->m_nItemKind = 12;
    tree.m_system.m_type = QStringLiteral("K");
    double c = -1.0, h = -1.0;
    EXPECT_EQ(CSystemReport(od).GetActualPowerInput(&c, &h), 3);
    EXPECT_EQ(c, 0.0);
    EXPECT_EQ(h, 0.0);
}

// The report's own line for a heat-exchanger unit, rated 10 kW cooling and
// 12 kW heating, water-volume factors 1: cooling 10 x (inlet - 10) / 13,
// heating 12 x (45 - inlet) / 15; past the ends of the water ranges (cooling
// 10, heating 45 degrees) no capacity, never a negative one.
TEST_F(ReportsPowerInput, HeatExchangerCapacityIsNeverBelowZero)
{
    od->m_kids.clear();
    CInDoorSpec* hex = tree.IndoorSpec(QStringLiteral("HEX"), 100, QStringLiteral("Air to water Hex. unit"));
    hex->m_ratedValues[0] = 10.0;
    hex->m_ratedValues[2] = 12.0;
    CIndoorAttribute* a = CTestTree::IndoorAttr(tree.Indoor(od, hex, 9.52, 15.88, 5.0));
    a->m_nItemKind = 77;
    m_app.m_capacityCorrectionTable.ParseCool("h\r\nwvolume,HEX,0,-100,100,0,0,1,0\r\n");
    m_app.m_capacityCorrectionTable.ParseHeat("h\r\nwvolume,HEX,0,-100,100,0,0,1,0\r\n");
    const struct {
        double coolInlet, heatInlet, cooling, heating;
    } cases[] = {
        {10.0, 45.0, 0.0, 0.0},               // the ends where the lines reach zero
        {9.0, 46.0, 0.0, 0.0},                // one past them
        {7.0, 50.0, 0.0, 0.0},                // not -2.31 / -4.0
        {23.0, 30.0, 10.0, 12.0},             // the rating
        {30.0, 15.0, 10.0 * 20.0 / 13.0, 24.0} // the other ends of the ranges
    };
    for (const auto& c : cases) {
        a->m_dCoolingInletWater = c.coolInlet;
        a->m_dHeatingInletWater = c.heatInlet;
        double cool = 0.0, heat = 0.0;
        CSystemReport(od).CorrectUnitCapacities(od, cool, heat);
        EXPECT_NEAR(cool, c.cooling, 1e-12) << c.coolInlet;
        EXPECT_NEAR(heat, c.heating, 1e-12) << c.heatInlet;
    }
}

// A DOAS unit's input is read at the outdoor air its capacity is worked at:
// with per-unit design the unit's own outdoor air (30 / 2 degrees), else the
// displayed one (33 / 4), never the outdoor unit's stored 35 / 7. Input rows
// 0.5 + 0.01 x dry bulb (cooling) and 0.8 + 0.02 x dry bulb (heating).
TEST_F(ReportsPowerInput, DoasInputAtTheOutdoorAirOfItsCapacity)
{
    tree.m_system.m_type = QStringLiteral("DOA");
    m_app.m_doasTable.Parse("tmpincl,TAVK-P200-BS,0,0,-50,100,0,0.01,0.5\r\n"
                            "tmpinht,TAVK-P200-BS,0,0,-50,100,0,0.02,0.8\r\n");
    COutDoorAttribute* oa = static_cast<COutDoorAttribute*>(od->GetAttribute());
    oa->m_dCoolingDryBulb = 35.0;
    oa->m_dHeatingDryBulb = 7.0;
    tree.m_project.m_design.m_coolOutdoorDb = 33.0;
    tree.m_project.m_design.m_heatOutdoorDb = 4.0;
    for (CDevice* d : static_cast<CFakeDevice*>(od->m_kids[0])->m_kids) {
        CIndoorAttribute* a = CTestTree::IndoorAttr(d);
        a->m_dOutdoorCoolingDryBulb = 30.0;
        a->m_dOutdoorHeatingDryBulb = 2.0;
    }
    const struct {
        int perUnit;
        double cooling, heating;
    } cases[] = {{1, 0.5 + 0.30, 0.8 + 0.04}, {0, 0.5 + 0.33, 0.8 + 0.08}};
    for (const auto& c : cases) {
        double w[12] = {};
        int flags = 0;
        CSystemReport r(od);
        r.m_perSystemConditions = c.perUnit;
        r.CalcUnitValues(od, w, &flags);
        EXPECT_NEAR(w[10], c.cooling, 1e-12) << c.perUnit;
        EXPECT_NEAR(w[11], c.heating, 1e-12) << c.perUnit;
        EXPECT_EQ(flags, 0);
    }
}
