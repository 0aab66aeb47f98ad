#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include <gtest/gtest.h>

#include "calclib/engines/EngineModel.h"
#include "calclib/interface/CorvalisLists.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/SeriesMixedSpec.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "catalogue/SetsubiVuvSpec.h"
#include "framework/SettingsStore.h"
#include "model/IndoorDevice.h"
#include "support/CapacityFigures.h"
#include "engines_TestTree.h"
#include "WetBulbOfHumidity.h"
#include "systems/DeviceErr.h"

using namespace enginetest;

namespace {

TEST(EnginesFormulas, CorrectionCurvesAtTheirStatedPoints)
{
    struct Case {
        const char* name;
        double value;
        double expected;
    } cases[] = {
        {"multi cool 35/19", DlvMultiCoolTempFactor(35.0, 19.0), (1.4379 - 0.462) + 0.05 * 0.5},
        {"multi cool at 18 outdoor", DlvMultiCoolTempFactor(18.0, 19.0), 0.975 + 0.025},
        {"multi cool cut at 46", DlvMultiCoolTempFactor(50.0, 19.0), DlvMultiCoolTempFactor(46.0, 19.0)},
        {"tenzaro heat pipe at 5 m held at 1", TenzaroHeatPipeFactor(5.0), 1.0},
        {"tenzaro heat pipe at 50 m", TenzaroHeatPipeFactor(50.0), 1.0041 - 0.03},
        {"multi heat pipe never above 1", DlvMultiHeatPipeFactor(0.0, false), 1.0},
        {"multi cool pipe, unknown code", DlvMultiCoolPipeFactor(99, 10.0, false), 0.0},
        {"multi cool pipe, american 24", DlvMultiCoolPipeFactor(24, 10.0, true), 1.0158 - 0.021},
        {"tenzaro cool temp at 16 wb", TenzaroCoolTempFactor(35.0, 16.0), 1.0575 - 0.042 - 0.1225},
        {"tenzaro heat temp at 20 db", TenzaroHeatTempFactor(7.0, 20.0), 0.84 + 0.0265 * 7 - 0.0049},
        // The heating curves change at their stated outdoor temperatures; at
        // 20 indoor each is its 20-degree line.
        {"multi heat at 4.5 outdoor: the lower line", DlvMultiHeatTempFactor(4.5, 20.0), 0.0124 * 4.5 + 0.7141},
        {"multi heat at 4.6 outdoor: the upper line", DlvMultiHeatTempFactor(4.6, 20.0), 0.0252 * 4.6 + 0.8514},
        {"tenzaro heat at 0 outdoor", TenzaroHeatTempFactor(0.0, 20.0), 0.7392},
        {"tenzaro heat at 5 outdoor", TenzaroHeatTempFactor(5.0, 20.0),
         0.7395 + 0.0525 * 5 - 0.0479 * 25 + 0.0204 * 125 - 0.0022 * 625},
        {"tenzaro heat at 5.1 outdoor", TenzaroHeatTempFactor(5.1, 20.0), 0.84 + 0.0265 * 5.1 - 0.0001 * 5.1 * 5.1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-9) << c.name;
}

TEST(EnginesPipes, NextPipeDiameterSteps)
{
    const double cases[][2] = {{6.35, 9.52}, {9.524, 12.7}, {12.7, 15.88}, {15.88, 19.05},
                               {19.05, 22.2}, {22.2, 0.0},  {28.58, 0.0},  {0.0, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(NextPipeDiameter(c[0]), c[1]) << c[0];
}

TEST(EnginesSensibleHeat, RealCoilGivesAFactorBelowOne)
{
    const double shf = CalculateSensibleHeatFactor(27.0, 19.0, 0.1, 5.6, 16.0);
    EXPECT_GT(shf, 0.5);
    EXPECT_LT(shf, 1.0);
    // More air for the same load leaves a larger sensible part.
    EXPECT_GT(CalculateSensibleHeatFactor(27.0, 19.0, 0.1, 5.6, 30.0), shf);
}

TEST(EnginesSensibleHeat, ExactValuesOfTheIteration)
{
    // Worked out by hand from the air-state relations: eight halvings of the
    // specific-volume estimate from 0.83 each, then the sensible share of the
    // last pass (not cut; a large air flow gives more than 1).
    const struct {
        double db, wb, bf, q, v, shf;
    } cases[] = {
        {27.0, 19.0, 0.1, 5.6, 16.0, 0.780806805945706},
        {35.0, 24.0, 0.15, 20.0, 50.0, 0.766376900516109},
        {24.0, 17.0, 0.2, 2.8, 8.0, 0.725977471646903},
        {27.0, 19.0, 0.1, 5.6, 30.0, 1.124276736276438},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CalculateSensibleHeatFactor(c.db, c.wb, c.bf, c.q, c.v), c.shf, 1e-12) << c.db << "/" << c.wb;
}

TEST(EnginesSensibleHeat, DegenerateInputsFallBackInsteadOfDividingByZero)
{
    const double nan = std::nan("");
    const double cases[][5] = {
        {27.0, 67.9, 0.1, 5.6, 16.0}, // saturation denominator
        {27.0, 19.0, 1.0, 5.6, 16.0}, // bypass of everything
        {27.0, 19.0, 0.1, 5.6, 0.0},  // no air
        {27.0, 19.0, 0.1, 0.0, 16.0}, // no load
        {nan, 19.0, 0.1, 5.6, 16.0},
    };
    for (const auto& c : cases) {
        const double shf = CalculateSensibleHeatFactor(c[0], c[1], c[2], c[3], c[4]);
        EXPECT_TRUE(std::isfinite(shf));
        EXPECT_DOUBLE_EQ(shf, 1.0);
    }
    // An absurd load ends after a bounded number of passes with a finite answer.
    EXPECT_TRUE(std::isfinite(CalculateSensibleHeatFactor(27.0, 19.0, 0.1, 1e9, 0.001)));
}

// outdoor -(main 10 m, 2 bends)- joint -(5 m)- unit 56 (10 m, 2 bends)
//                                      \- unit 71 (20 m)
struct JointTree {
    TablesScope tables;
    std::unique_ptr<COutDoorSpec> outdoorSpec = OutdoorRecord("TAVK-P400YHM-A", 400);
    std::unique_ptr<CBranchSpec> jointSpec = BranchRecord("BQJ-Y102S-G2", 2, 1);
    std::unique_ptr<CInDoorSpec> unit56 = IndoorRecord("ROLA-P56", 56);
    std::unique_ptr<CInDoorSpec> unit71 = IndoorRecord("ROLA-P71", 71);
    CSetsubiVuvSpec circuits{CCsvRow(std::string_view())}; // given to the outdoor unit on demand
    Tree tree{"K", outdoorSpec.get()};
    TestDevice* joint = nullptr;
    TestDevice* a = nullptr;
    TestDevice* b = nullptr;

    JointTree()
    {
        tree.OutdoorAttr()->m_dPipeLength = 10.0;
        tree.OutdoorAttr()->m_nBends = 2;
        joint = tree.Add(tree.Outdoor(), kDeviceTypeJoint, jointSpec.get(), 5.0);
        a = tree.Add(joint, kDeviceTypeIndoor, unit56.get(), 10.0, 2);
        b = tree.Add(joint, kDeviceTypeIndoor, unit71.get(), 20.0);
    }
};

TEST(EnginesSurvey, TotalsPathsAndFirstBranch)
{
    JointTree t;
    CCalcEngine engine(t.tree.Outdoor());
    engine.FindFirstBranch(t.tree.Outdoor());
    engine.CheckDeviceKinds(t.tree.Outdoor());
    engine.ComputeFurthestLengths();

    EXPECT_EQ(engine.m_firstBranch, t.joint);
    // The joint hangs on the outdoor unit: its own length is the main pipe's.
    EXPECT_DOUBLE_EQ(engine.m_totalPipeLength, 10.0 + 10.0 + 20.0);
    EXPECT_EQ(engine.m_indoorCount, 2);
    EXPECT_EQ(engine.m_totalIndoorCode, 127);
    EXPECT_EQ(engine.m_minIndoorCode, 56);
    EXPECT_EQ(engine.m_maxIndoorCode, 71);
    ASSERT_EQ(engine.m_pathList.size(), 2u);
    EXPECT_DOUBLE_EQ(engine.m_pathList[0].actual, 10.0);
    EXPECT_DOUBLE_EQ(engine.m_pathList[0].equivalent, 11.0);
    EXPECT_EQ(engine.m_pathList[0].end, t.a);
    EXPECT_DOUBLE_EQ(engine.m_furthestActual, 20.0);
    EXPECT_DOUBLE_EQ(engine.m_furthestEquivalent, 20.0);
}

// A path's length adds the pipes from its end upwards, as it always did:
// sums of decimal lengths depend on the order of addition, and the furthest
// units are found by comparing the sums for equality. Lengths in whole
// 1024ths of a metre add exactly in any order.
TEST(EnginesSurvey, PathLengthsAddFromTheEndUpwards)
{
    TablesScope tables;
    auto outdoor = OutdoorRecord("TAVK-P400YHM-A", 400);
    auto jointSpec = BranchRecord("BQJ-Y102S-G2", 2, 1);
    auto unit = IndoorRecord("ROLA-P56", 56);
    Tree tree("K", outdoor.get());
    TestDevice* first = tree.Add(tree.Outdoor(), kDeviceTypeJoint, jointSpec.get(), 10.0);
    TestDevice* j2 = tree.Add(first, kDeviceTypeJoint, jointSpec.get(), 0.3);
    TestDevice* j3 = tree.Add(j2, kDeviceTypeJoint, jointSpec.get(), 0.2, 1);
    TestDevice* a = tree.Add(j3, kDeviceTypeIndoor, unit.get(), 0.1, 2);
    TestDevice* b = tree.Add(j3, kDeviceTypeIndoor, unit.get(), 0.25);
    TestDevice* j4 = tree.Add(first, kDeviceTypeJoint, jointSpec.get(), 2.5, 3);
    TestDevice* c = tree.Add(j4, kDeviceTypeIndoor, unit.get(), 4.0);
    TestDevice* d = tree.Add(j4, kDeviceTypeIndoor, unit.get(), 0.125, 1);
    CCalcEngine engine(tree.Outdoor());
    engine.FindFirstBranch(tree.Outdoor());
    engine.CheckDeviceKinds(tree.Outdoor());
    ASSERT_EQ(engine.m_firstBranch, first);

    const volatile double x = 0.1, y = 0.2, z = 0.3;
    ASSERT_NE(x + y + z, z + y + x); // the case is one where the order shows
    struct Case {
        TestDevice* end;
        double actual;
        double bends;
    };
    const Case cases[] = {
        {a, 0.1 + 0.2 + 0.3, 3},
        {b, 0.25 + 0.2 + 0.3, 1},
        {c, 4.0 + 2.5, 3},
        {d, 0.125 + 2.5, 4},
    };
    ASSERT_EQ(engine.m_pathList.size(), std::size(cases));
    for (const Case& k : cases) {
        const auto rec = std::find_if(engine.m_pathList.begin(), engine.m_pathList.end(),
                                      [&](const PathRecord& r) { return r.end == k.end; });
        ASSERT_NE(rec, engine.m_pathList.end());
        EXPECT_EQ(rec->actual, k.actual);
        EXPECT_EQ(rec->bends, k.bends);
    }
}

TEST(EnginesSurvey, EmptyTreeAndUnitDirectlyOnOutdoor)
{
    TablesScope tables;
    auto spec = OutdoorRecord("TAVK-P200YHM-A", 200);
    Tree empty("K", spec.get());
    CCalcEngine e1(empty.Outdoor());
    e1.FindFirstBranch(empty.Outdoor());
    e1.CheckDeviceKinds(empty.Outdoor());
    EXPECT_EQ(e1.m_firstBranch, nullptr);
    EXPECT_TRUE(e1.m_pathList.empty());
    EXPECT_EQ(e1.m_indoorCount, 0);

    auto unit = IndoorRecord("ROLA-P56", 56);
    Tree single("K", spec.get());
    TestDevice* u = single.Add(single.Outdoor(), kDeviceTypeIndoor, unit.get(), 15.0);
    CCalcEngine e2(single.Outdoor());
    e2.FindFirstBranch(single.Outdoor());
    e2.CheckDeviceKinds(single.Outdoor());
    EXPECT_EQ(e2.m_firstBranch, u);
    ASSERT_EQ(e2.m_pathList.size(), 1u);
    EXPECT_DOUBLE_EQ(e2.m_pathList[0].actual, 0.0);
}

TEST(EnginesSurvey, UnitWithoutRecordIsSkipped)
{
    JointTree t;
    t.a->m_spec = nullptr;
    CCalcEngine engine(t.tree.Outdoor());
    engine.FindFirstBranch(t.tree.Outdoor());
    engine.CheckDeviceKinds(t.tree.Outdoor());
    EXPECT_EQ(engine.m_indoorCount, 1);
    EXPECT_EQ(engine.m_totalIndoorCode, 71);
    EXPECT_EQ(engine.m_pathList.size(), 2u); // still a path end
}

TEST(EnginesSurvey, HeaderCapacityLimits)
{
    struct Case {
        const char* series;
        int refrigerant;
        int branches;
        std::vector<int> codes;
        bool overflow;
    } cases[] = {
        {"K", 3, 10, {250, 200, 200}, false},      // 650 passes
        {"K", 3, 10, {250, 200, 201}, true},       // 651
        {"K", 3, 10, {250, 250}, true},            // two large units
        {"K", 3, 4, {100, 100}, false},
        {"K", 3, 4, {100, 101}, true},
        {"K", 0, 4, {200}, true},                  // any large unit on refrigerant 0
        {"K", 0, 4, {199}, false},                 // 199 is not large there
        {"K", 3, 10, {249, 249}, false},           // nor 249 on refrigerant 3
        {"K", 0, 4, {100, 100, 100}, false},
        {"N", 3, 4, {250, 250}, false},            // never limited
        {"ZV", 0, 4, {200, 200}, false},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVK-P800YHM-A", 800);
        auto header = BranchRecord("BQJ-HA", c.branches, 1);
        Tree tree(c.series, spec.get());
        tree.m_project.m_property.m_refrigerant = c.refrigerant;
        TestDevice* h = tree.Add(tree.Outdoor(), kDeviceTypeHeader, header.get());
        std::vector<std::unique_ptr<CInDoorSpec>> units;
        for (int code : c.codes) {
            units.push_back(IndoorRecord("U", code));
            tree.Add(h, kDeviceTypeIndoor, units.back().get(), 5.0);
        }
        CCalcEngine engine(tree.Outdoor());
        engine.CheckHeaders(tree.Outdoor());
        EXPECT_EQ(engine.m_headerOverflow != 0, c.overflow) << c.series << " " << c.branches << " " << c.codes.size();
    }
}

TEST(EnginesSurvey, NinthUnitIsNotCollected)
{
    TablesScope tables;
    auto spec = OutdoorRecord("DLV", 140);
    Tree tree("DLV", spec.get());
    std::vector<std::unique_ptr<CInDoorSpec>> units;
    for (int i = 0; i < 9; ++i) {
        units.push_back(IndoorRecord("U", 20 + i));
        tree.Add(tree.Outdoor(), kDeviceTypeIndoor, units.back().get(), 5.0);
    }
    CCalcEngine engine(tree.Outdoor());
    int codes[8] = {};
    int count = 0;
    engine.CollectIndoorCodes(tree.Outdoor(), codes, count);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(codes[7], 27);
}

std::array<BYTE, 64> AllOnes()
{
    std::array<BYTE, 64> flags;
    flags.fill(1);
    return flags;
}

// The system check's flags with one series-mix row in force.
std::array<BYTE, 64> CheckedWithMixRow(TestDevice* outdoor, const char* row)
{
    CSeriesMixedSpecList mix;
    mix.Add(std::make_unique<CSeriesMixedSpec>(CCsvRow(std::string_view(row))));
    auto flags = AllOnes();
    CCalcEngine engine(outdoor, &mix);
    engine.CheckSystem(flags.data());
    return flags;
}

TEST(EnginesCheckSystem, CapOnJointFailsCapOnHeaderPasses)
{
    for (int parentType : {kDeviceTypeJoint, kDeviceTypeHeader}) {
        JointTree t;
        auto header = BranchRecord("H", 4, 1);
        TestDevice* parent = t.tree.Add(t.joint, parentType, parentType == kDeviceTypeHeader ? header.get() : t.jointSpec.get(), 3.0);
        t.tree.Add(parent, kDeviceTypeIndoor, t.unit56.get(), 3.0);
        t.tree.Add(parent, kDeviceTypeCap, nullptr, 1.0);
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[17], parentType == kDeviceTypeJoint ? 0 : 1) << parentType;
    }
}

TEST(EnginesCheckSystem, LengthAndCountLimits)
{
    struct Case {
        double totalLimit;
        int minCount;
        int minTotal;
        int byte0, byte4, byte5;
    } cases[] = {
        {40.0, 1, 0, 1, 1, 1},   // total 40 m at the limit passes
        {39.99, 1, 0, 0, 1, 1},  // just above fails
        {1000.0, 3, 0, 1, 0, 1}, // two units below the minimum of three
        {1000.0, 1, 128, 1, 1, 0},
    };
    for (const Case& c : cases) {
        JointTree t;
        t.outdoorSpec->m_ratedValues[0] = c.totalLimit;
        t.outdoorSpec->m_minIndoorCount = c.minCount;
        t.outdoorSpec->m_minRequiredCapacity = c.minTotal;
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        const int result = engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[0], c.byte0) << c.totalLimit;
        EXPECT_EQ(flags[4], c.byte4) << c.minCount;
        EXPECT_EQ(flags[5], c.byte5) << c.minTotal;
        EXPECT_EQ(result, (c.byte0 && c.byte4 && c.byte5) ? 0 : 1);
        // Bytes no routine of the library clears stay as the caller set them.
        for (int never : {18, 19, 21, 30, 34, 55, 57, 60})
            EXPECT_EQ(flags[never], 1) << never;
    }
}

TEST(EnginesCheckSystem, WithoutOutdoorRecordNothingIsChecked)
{
    JointTree t;
    t.tree.Outdoor()->m_spec = nullptr;
    auto flags = AllOnes();
    flags[3] = 7;
    CCalcEngine engine(t.tree.Outdoor());
    EXPECT_EQ(engine.CheckSystem(flags.data()), 0);
    EXPECT_EQ(flags[3], 7);
}

TEST(EnginesCheckSystem, DlvCombinationWithoutRowFails)
{
    TablesScope tables;
    auto spec = OutdoorRecord("TAVD-P140", 140);
    Tree withUnit("DLV", spec.get());
    auto unit = IndoorRecord("RAKA-P25", 25);
    withUnit.Add(withUnit.Outdoor(), kDeviceTypeIndoor, unit.get(), 5.0);
    auto flags = AllOnes();
    CCalcEngine engine(withUnit.Outdoor());
    EXPECT_EQ(engine.CheckSystem(flags.data()), 1);
    EXPECT_EQ(flags[25], 0);

    Tree empty("DLV", spec.get());
    auto none = AllOnes();
    CCalcEngine engine2(empty.Outdoor());
    engine2.CheckSystem(none.data());
    EXPECT_EQ(none[25], 1);
}

TEST(EnginesDesignTemperatures, CoolingOutdoorCutToOneDecimal)
{
    struct Case {
        double coolOutdoorDb;
        bool freshAir;
        int byte14;
    } cases[] = {
        {43.04, false, 1}, // cut to 43.0, at the bound
        {43.1, false, 0},
        {20.9, true, 0},   // fresh-air units need 21..43 whatever the record says
        {21.0, true, 1},
    };
    for (const Case& c : cases) {
        JointTree t;
        t.outdoorSpec->m_values59[2] = 43.0;
        t.outdoorSpec->m_freshAirIntake = 1;
        if (c.freshAir)
            t.unit56->m_freshAirIntake = QStringLiteral("TRUE");
        t.tree.m_project.m_design.m_coolOutdoorDb = c.coolOutdoorDb;
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[14], c.byte14) << c.coolOutdoorDb << " fresh " << c.freshAir;
    }
}

TEST(EnginesPipes, LongBranchPipesGrowOneStepAndTheLargestKeepsItsSize)
{
    JointTree t;
    t.a->m_pAttribute->m_dPipeLength = 50.0; // 50 m + 2 bends after the first branch, above 40 m
    t.a->m_pAttribute->m_dLiquidSize = 9.52;
    t.b->m_pAttribute->m_dPipeLength = 45.0;
    t.b->m_pAttribute->m_dLiquidSize = 22.2;
    CCalcEngine engine(t.tree.Outdoor());
    engine.FindFirstBranch(t.tree.Outdoor());
    engine.EnlargeLongBranchPipes(engine.m_firstBranch);
    EXPECT_DOUBLE_EQ(t.a->m_pAttribute->m_dLiquidSize, 12.7);
    EXPECT_DOUBLE_EQ(t.b->m_pAttribute->m_dLiquidSize, 22.2);
}

TEST(EnginesBranchControllers, MissingSubPortChildIsNoMatch)
{
    TablesScope tables;
    auto spec = OutdoorRecord("TAVQ-P400YGM-A", 400);
    auto main = std::make_unique<CDVcontrollerParentSpec>(CCsvRow(std::string_view()));
    main->m_text5 = QStringLiteral("8"); // subs would hang at port 8, which this controller lacks
    auto unit = IndoorRecord("ROLA-P56", 56);
    Tree tree("Q3", spec.get());
    TestDevice* bc = tree.Add(tree.Outdoor(), kDeviceTypeMainController, main.get());
    tree.Add(bc, kDeviceTypeIndoor, unit.get(), 5.0);
    auto flags = AllOnes();
    CCalcEngine engine(tree.Outdoor());
    engine.CheckSystem(flags.data());
    EXPECT_EQ(flags[42], 1);
}

TEST(EnginesAutoSelect, MarksSizesAndReturn)
{
    JointTree t;
    t.b->m_pAttribute->m_dPipeLength = 10.0; // both ends now 10 m; a has the bends
    auto flags = AllOnes();
    CDeviceErrList marks;
    CRevision revision;
    CCalcEngine engine(t.tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
    engine.AutoSelect();

    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->m_device, t.a);
    EXPECT_EQ(marks[0]->m_code, CDeviceErr::kFurthestBoth);
    EXPECT_EQ(marks[1]->m_device, t.b);
    EXPECT_EQ(marks[1]->m_code, CDeviceErr::kFurthestActual);
    // Indoor units take their record's diameters, the outdoor unit its own.
    EXPECT_DOUBLE_EQ(t.a->m_pAttribute->m_dLiquidSize, 9.52);
    EXPECT_DOUBLE_EQ(t.tree.OutdoorAttr()->m_dLiquidSize, 12.7);
    EXPECT_DOUBLE_EQ(t.tree.OutdoorAttr()->m_dGasSize, 25.4);
    // The summary: count, pipe length and codes.
    EXPECT_EQ(t.tree.m_system.GetTotals().m_nIndoorCount, 2);
    EXPECT_EQ(t.tree.m_system.GetTotals().m_nCapacityCodeSum, 127);
}

TEST(EnginesAutoSelect, EmptySlotStartReturnsZeroAndPipeStartIsInvalid)
{
    JointTree t;
    TestDevice* slot = t.tree.Add(t.joint, kDeviceTypeEmpty, nullptr, 1.0);
    t.outdoorSpec->m_ratedValues[0] = 1.0; // every length now fails
    auto flags = AllOnes();
    CDeviceErrList marks;
    CRevision revision;
    CCalcEngine engine(t.tree.Outdoor(), slot, flags.data(), &marks, &revision);
    EXPECT_EQ(engine.AutoSelect(), 0);
    EXPECT_EQ(flags[0], 0);

    TestDevice* pipe = t.tree.Add(t.joint, kDeviceTypePipe, nullptr);
    CCalcEngine onPipe(t.tree.Outdoor(), pipe, flags.data(), &marks, &revision);
    EXPECT_EQ(onPipe.AutoSelect(), 1);
}

// One number setting for one test; removed again afterwards.
class SettingScope {
public:
    SettingScope(const char* name, int value) : m_name(QString::fromLatin1(name))
    {
        CSettingsStore::Instance().WriteDword(QString::fromLatin1(CSettingsStore::kUserKey), m_name, value);
    }
    ~SettingScope() { CSettingsStore::Instance().Remove(QString::fromLatin1(CSettingsStore::kUserKey), m_name); }

private:
    QString m_name;
};

TEST(EnginesSeriesRules, FixedTotalLimitSpecialUnitsAndCapacitySetting)
{
    struct Case {
        const char* what;
        int byte;
        BYTE expected;
    };
    // A multi-distribution pipe first on "TAVN-71VM": 100 m in all, whatever the record says.
    for (const auto& c : {Case{"100 m", 0, 1}, Case{"100.01 m", 0, 0}}) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVN-71VM", 71);
        auto mdp = BranchRecord("MDP", 4, 1);
        auto unit = IndoorRecord("ROLA-P36", 36);
        Tree tree("N", spec.get());
        TestDevice* root = tree.Add(tree.Outdoor(), kDeviceTypeRootBranch, mdp.get(), 7.0);
        tree.Add(root, kDeviceTypeIndoor, unit.get(), 60.0);
        tree.Add(root, kDeviceTypeIndoor, unit.get(), std::string_view(c.what) == "100 m" ? 40.0 : 40.01);
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[c.byte], c.expected) << c.what;
    }
    // A unit of item kind 145 and code 71 or more fails the furthest length from 150 m on.
    for (const auto& c : {Case{"149.99 m", 6, 1}, Case{"150 m", 6, 0}}) {
        JointTree t;
        t.b->m_pAttribute->m_nItemKind = 145;
        t.b->m_pAttribute->m_dPipeLength = std::string_view(c.what) == "150 m" ? 140.0 : 139.99;
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[c.byte], c.expected) << c.what;
    }
    // With "maxcapacity" 2 the outdoor capacity code itself is the connectable limit.
    for (int setting : {0, 2}) {
        SettingScope scope("maxcapacity", setting);
        JointTree t;
        t.outdoorSpec->m_capacity = 120; // below the indoor total of 127
        t.outdoorSpec->m_value25 = 200;  // the record's largest total
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[5], setting == 2 ? 0 : 1) << setting;
        EXPECT_EQ(engine.m_capacityLimit, setting == 2 ? 120 : 200) << setting;
    }
}

TEST(EnginesBranchBoxRules, FurthestTotalStaysInMetresInTheAmericanVariant)
{
    // outdoor -(main 20 m)- branch box -(10 m)- unit, N series on branch boxes.
    TablesScope tables;
    AreaScope area("USA (UL)");
    auto spec = OutdoorRecord("TAVN-P140VHMU", 140);
    spec->m_dlvFlag = 2;
    auto box = BranchRecord("BOX", 3, 1);
    auto unit = IndoorRecord("ROKA-P56", 56);
    Tree tree("N", spec.get());
    tree.m_system.m_ul = 1;
    tree.m_system.GetTotals().m_nBranchBoxes = 1;
    tree.OutdoorAttr()->m_dPipeLength = 20.0;
    TestDevice* b = tree.Add(tree.Outdoor(), kDeviceTypeBranchBox, box.get());
    tree.Add(b, kDeviceTypeIndoor, unit.get(), 10.0);

    CSeriesMixedSpecList mix;
    auto row = std::make_unique<CSeriesMixedSpec>(CCsvRow(std::string_view("TAVN-P140VHMU,1,8")));
    std::fill(std::begin(row->m_decimals), std::end(row->m_decimals), 1000.0);
    mix.Add(std::move(row));

    auto flags = AllOnes();
    CCalcEngine engine(tree.Outdoor(), &mix);
    engine.CheckSystem(flags.data());
    ASSERT_EQ(engine.m_american, 1);
    EXPECT_DOUBLE_EQ(engine.m_furthestActualTotal, 30.0);
    EXPECT_EQ(flags[6], 1);
}

TEST(EnginesBranchBoxRules, SummaryTakesTheSeriesMixRowOfTheBoxCount)
{
    // N on branch boxes: the summary's branch count, allowed length, combined
    // limit and distribution limit come from the row keyed by the number of
    // boxes; other series keep the record's total limit and no branch values.
    // The checks follow the same row: 190 m main + 10 m = 200 m of pipe is
    // past the one-box row's 150 m (byte 0 cleared), within 240 m and the
    // record's 300 m; without a row the box rules check no total.
    struct Case {
        const char* series;
        int connectionMode, boxes;
        double branches, allowed, combined, distribution;
        BYTE totalOk;
    } cases[] = {
        {"N", 2, 1, 4.0 + 4.0, 150.0, 95.0 + 55.0, 3.0, 0},
        {"N", 2, 2, 7.0 + 7.0, 240.0, 115.0 + 125.0, 5.0, 1},
        {"N", 2, 3, 0.0, 300.0, 0.0, 0.0, 1},  // no row for three boxes
        {"N", 2, 0, 0.0, 300.0, 0.0, 0.0, 1},  // no box: the row keyed 0 is never read
        {"N", 0, 1, 0.0, 300.0, 0.0, 0.0, 1},  // not connected through boxes
        {"K", 2, 1, 0.0, 300.0, 0.0, 0.0, 1},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVN-P140VHM", 140);
        spec->m_dlvFlag = c.connectionMode;
        spec->m_ratedValues[0] = 300.0;
        auto box = BranchRecord("BOX", 3, 1);
        auto unit = IndoorRecord("ROKA-P56", 56);
        Tree tree(c.series, spec.get());
        tree.m_system.GetTotals().m_nBranchBoxes = c.boxes;
        tree.OutdoorAttr()->m_dPipeLength = 190.0;
        TestDevice* b = tree.Add(tree.Outdoor(), kDeviceTypeBranchBox, box.get());
        tree.Add(b, kDeviceTypeIndoor, unit.get(), 10.0);

        CSeriesMixedSpecList mix;
        const char* rows[] = {
            "TAVN-P140VHM,0,9,70,182,6,50,40,15,15,12,111,33,44,85,85,55,25,55,15",
            "TAVN-P140VHM,1,4,70,182,3,50,40,15,15,12,150,95,55,85,85,55,25,55,15",
            "TAVN-P140VHM,2,7,70,182,5,50,40,15,15,12,240,115,125,85,85,55,25,55,15",
        };
        for (const char* r : rows)
            mix.Add(std::make_unique<CSeriesMixedSpec>(CCsvRow(std::string_view(r))));

        auto flags = AllOnes();
        CDeviceErrList marks;
        CRevision revision;
        CCalcEngine engine(tree.Outdoor(), nullptr, flags.data(), &marks, &revision, &mix);
        engine.AutoSelect();
        const CDeviceTotalStatus& t = tree.m_system.GetTotals();
        const std::string trace = std::string(c.series) + " mode " + std::to_string(c.connectionMode) + " boxes " +
                                  std::to_string(c.boxes);
        EXPECT_DOUBLE_EQ(t.m_dBranchCount, c.branches) << trace;
        EXPECT_DOUBLE_EQ(t.m_dAllowedPipeLength, c.allowed) << trace;
        EXPECT_DOUBLE_EQ(t.m_dCombinedLengthLimit, c.combined) << trace;
        EXPECT_DOUBLE_EQ(t.m_dDistributionLimit, c.distribution) << trace;
        EXPECT_DOUBLE_EQ(t.m_dConnectionRatio, 56.0 / 140.0) << trace;
        EXPECT_EQ(flags[0], c.totalOk) << trace;
    }
}

TEST(EnginesBranchBoxRules, EachLimitOfTheSeriesMixRowHoldsAtItsValueAndFailsPastIt)
{
    // outdoor -(main M, 5 bends)- branch box - unit A (a m, b bends)
    //                                        \ unit B (c m)
    // Limits of the row: total 100, box-to-unit total 60, longest box to
    // outdoor 20, furthest via a box 45, longest box to unit 30, bends 15.
    // Measured: total M + a + c; box-to-unit total a + c; box to outdoor M;
    // furthest via the box M + max(a, c); longest box to unit max(a, c);
    // bends 5 + b. Lengths are typed to a tenth: one past is 0.1 more.
    struct Case {
        const char* what;
        double main, a, c;
        int bends;
        int byte;
        BYTE expected;
        int underBoxes = 2, direct = 0; // the system's unit counts
    } cases[] = {
        {"total 10 + 20 + 70 = 100", 10.0, 20.0, 70.0, 3, 0, 1},
        {"total 100.1", 10.0, 20.0, 70.1, 3, 0, 0},
        {"box to units 20 + 40 = 60", 10.0, 20.0, 40.0, 3, 28, 1},
        {"box to units 60.1", 10.0, 20.0, 40.1, 3, 28, 0},
        {"box to outdoor 20", 20.0, 20.0, 15.0, 3, 26, 1},
        {"box to outdoor 20.1", 20.1, 20.0, 15.0, 3, 26, 0},
        {"via the box 25 + 20 = 45", 25.0, 20.0, 15.0, 3, 6, 1},
        {"via the box 25.1 + 20", 25.1, 20.0, 15.0, 3, 6, 0},
        {"via the box 15 + 30 = 45", 15.0, 30.0, 15.0, 3, 6, 1},
        {"via the box 15 + 30.1", 15.0, 30.1, 15.0, 3, 6, 0},
        {"box to unit 30", 10.0, 30.0, 15.0, 3, 29, 1},
        {"box to unit 30.1", 10.0, 30.1, 15.0, 3, 29, 0},
        {"bends 5 + 10 = 15", 10.0, 20.0, 15.0, 10, 61, 1},
        {"bends 16", 10.0, 20.0, 15.0, 11, 61, 0},
        // The row's most units (8) against the units under the boxes and
        // those not under a box, each on its own.
        {"8 units under boxes", 10.0, 20.0, 15.0, 3, 4, 1, 8, 0},
        {"9 units under boxes", 10.0, 20.0, 15.0, 3, 4, 0, 9, 0},
        {"8 units not under a box", 10.0, 20.0, 15.0, 3, 4, 1, 2, 8},
        {"9 units not under a box", 10.0, 20.0, 15.0, 3, 4, 0, 2, 9},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVN-P140VHM", 140);
        spec->m_dlvFlag = 2;
        auto box = BranchRecord("BOX", 3, 1);
        auto unit = IndoorRecord("ROKA-P56", 56);
        Tree tree("N", spec.get());
        tree.m_system.GetTotals().m_nBranchBoxes = 1;
        tree.m_system.GetTotals().m_nUnitsUnderBranchBoxes = c.underBoxes;
        tree.m_system.GetTotals().m_nUnitsNotUnderBranchBoxes = c.direct;
        tree.OutdoorAttr()->m_dPipeLength = c.main;
        tree.OutdoorAttr()->m_nBends = 5;
        TestDevice* b = tree.Add(tree.Outdoor(), kDeviceTypeBranchBox, box.get());
        tree.Add(b, kDeviceTypeIndoor, unit.get(), c.a, c.bends);
        tree.Add(b, kDeviceTypeIndoor, unit.get(), c.c);

        // Columns 11 to 19: total, box-to-unit total, feeding total,
        // furthest, via a box, not via a box, box to unit, box to outdoor, bends.
        EXPECT_EQ(CheckedWithMixRow(tree.Outdoor(), "TAVN-P140VHM,1,8,0,0,0,0,0,0,0,0,100,60,500,500,45,500,30,20,15")[size_t(c.byte)], c.expected)
            << c.what;
    }
}

TEST(EnginesBranchBoxRules, FeedingAndFurthestLimitsOfTheRowHoldAtTheirValue)
{
    // outdoor -(main M)- joint - branch box (j m) - unit (5 m)
    //                          \ unit directly on the joint (x m)
    // The joint's own pipe is the main pipe. Measured: feeding pipes to the
    // boxes j; the box's run past the main pipe j; the furthest unit not
    // via a box x, with the main pipe M + x. Row limits: feeding 25,
    // furthest 40, not via a box 50; the rest out of the way.
    struct Case {
        const char* what;
        double main, j, x;
        int byte;
        BYTE expected;
    } cases[] = {
        {"feeding 25", 5.0, 25.0, 5.0, 26, 1},
        {"feeding 25.1", 5.0, 25.1, 5.0, 26, 0},
        {"not via a box 40", 5.0, 5.0, 40.0, 6, 1},
        {"not via a box 40.1", 5.0, 5.0, 40.1, 6, 0},
        {"box 40 past the main pipe", 5.0, 40.0, 5.0, 6, 1},
        {"box 40.1 past the main pipe", 5.0, 40.1, 5.0, 6, 0},
        {"main and not via a box 15 + 35 = 50", 15.0, 5.0, 35.0, 6, 1},
        {"main and not via a box 15 + 35.1", 15.0, 5.0, 35.1, 6, 0},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVN-P140VHM", 140);
        spec->m_dlvFlag = 2;
        auto joint = BranchRecord("J", 2, 1);
        auto box = BranchRecord("BOX", 3, 1);
        auto unit = IndoorRecord("ROKA-P56", 56);
        Tree tree("N", spec.get());
        tree.m_system.GetTotals().m_nBranchBoxes = 1;
        tree.OutdoorAttr()->m_dPipeLength = c.main;
        TestDevice* j = tree.Add(tree.Outdoor(), kDeviceTypeJoint, joint.get());
        TestDevice* b = tree.Add(j, kDeviceTypeBranchBox, box.get(), c.j);
        tree.Add(b, kDeviceTypeIndoor, unit.get(), 5.0);
        tree.Add(j, kDeviceTypeIndoor, unit.get(), c.x);

        EXPECT_EQ(CheckedWithMixRow(tree.Outdoor(), "TAVN-P140VHM,1,8,0,0,0,0,0,0,0,0,500,500,25,40,500,50,500,500,500")[size_t(c.byte)], c.expected)
            << c.what;
    }
}

TEST(EnginesAutoSelect, SummaryWithoutAnOutdoorModel)
{
    // Without a record the furthest values all take the furthest actual
    // length and no ratio is known (negative); a ratio left from an earlier
    // model goes.
    TablesScope tables;
    auto joint = BranchRecord("J", 2, 1);
    auto unit = IndoorRecord("ROKA-P56", 56);
    Tree tree("K", nullptr);
    tree.OutdoorAttr()->m_dPipeLength = 10.0;
    TestDevice* j = tree.Add(tree.Outdoor(), kDeviceTypeJoint, joint.get());
    tree.Add(j, kDeviceTypeIndoor, unit.get(), 7.0, 4);
    tree.Add(j, kDeviceTypeIndoor, unit.get(), 3.0);
    CDeviceTotalStatus& t = tree.m_system.GetTotals();
    t.m_dConnectionRatio = 0.5;
    auto flags = AllOnes();
    CDeviceErrList marks;
    CRevision revision;
    CCalcEngine engine(tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
    engine.AutoSelect();
    EXPECT_EQ(t.m_nIndoorCount, 2);
    EXPECT_EQ(t.m_nCapacityCodeSum, 112);
    EXPECT_DOUBLE_EQ(t.m_dFurthestActual, 7.0);
    EXPECT_DOUBLE_EQ(t.m_dFurthestEquivalent, 7.0);
    EXPECT_DOUBLE_EQ(t.m_dFurthestActualTotal, 7.0);
    EXPECT_DOUBLE_EQ(t.m_dFurthestEquivalentTotal, 7.0);
    EXPECT_DOUBLE_EQ(t.m_dConnectionRatio, -1.0);
}

TEST(EnginesMultiSplitRules, BendsCurrentAndFloorStandingMix)
{
    struct Case {
        const char* series;
        int mainBends;
        double currents[2];
        const char* types[2];
        int byte;
        BYTE expected;
        int maxBranches = 2; // of the record; the distribution pipe has 2
    } cases[] = {
        {"GUHU", 10, {0.5, 0.5}, {"Wall mounted type", "Wall mounted type"}, 24, 1},
        {"GUHU", 11, {0.5, 0.5}, {"Wall mounted type", "Wall mounted type"}, 24, 0},
        {"DLV", 0, {1.5, 1.5}, {"Wall mounted type", "Wall mounted type"}, 52, 1}, // 3.0 A at the limit
        {"DLV", 0, {1.5, 1.51}, {"Wall mounted type", "Wall mounted type"}, 52, 0},
        {"TU", 0, {0.5, 0.5}, {"Floor standing type", "Floor standing type"}, 25, 1},
        {"TU", 0, {0.5, 0.5}, {"Floor standing type", "Wall mounted type"}, 25, 0},
        // A distribution pipe of 2 branches against the record's largest.
        {"TU", 0, {0.5, 0.5}, {"Floor standing type", "Floor standing type"}, 31, 1, 2},
        {"TU", 0, {0.5, 0.5}, {"Floor standing type", "Floor standing type"}, 31, 0, 1},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("PKG", 140);
        spec->m_maxDistributionBranches = c.maxBranches;
        auto distribution = BranchRecord("DIST", 2, 1);
        Tree tree(c.series, spec.get());
        tree.OutdoorAttr()->m_nBends = c.mainBends;
        // TU units share a distribution pipe; the others hang on the outdoor unit.
        TestDevice* parent = std::string_view(c.series) == "TU"
                                 ? tree.Add(tree.Outdoor(), kDeviceTypeDistribution, distribution.get())
                                 : tree.Outdoor();
        std::vector<std::unique_ptr<CInDoorSpec>> units;
        for (int i = 0; i < 2; ++i) {
            units.push_back(IndoorRecord("U", 25));
            units.back()->m_values18[0] = c.currents[i];
            units.back()->m_typeName = QString::fromLatin1(c.types[i]);
            tree.Add(parent, kDeviceTypeIndoor, units.back().get(), 5.0);
        }
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[c.byte], c.expected) << c.series << " byte " << c.byte << ", at most " << c.maxBranches;
    }
}

TEST(EnginesMultiSplitRules, LimitsOfTheRecordHoldAtTheirValueAndFailPastThem)
{
    // Units on the outdoor unit, 0.5 m a bend. GUHU: the total is the main
    // pipe with its bends (the units' pipes hang on the outdoor unit); DLV
    // multi connection: each unit's own pipe, its furthest equivalent the
    // unit's pipe with its bends. Lengths are typed to a tenth.
    struct Case {
        const char* what;
        const char* series;
        double main;
        int mainBends;
        double unit;
        int unitBends;
        int units, maxUnits;
        int byte;
        BYTE expected;
    } cases[] = {
        {"GUHU total 29 + 2 bends = 30", "GUHU", 29.0, 2, 5.0, 0, 1, 4, 0, 1},
        {"GUHU total 30.1", "GUHU", 29.1, 2, 5.0, 0, 1, 4, 0, 0},
        {"GUHU two units, two allowed", "GUHU", 5.0, 0, 5.0, 0, 2, 2, 4, 1},
        {"GUHU two units, one allowed", "GUHU", 5.0, 0, 5.0, 0, 2, 1, 4, 0},
        {"DLV total 2 x 15 = 30", "DLV", 0.0, 0, 15.0, 0, 2, 4, 0, 1},
        {"DLV total 2 x 15.1", "DLV", 0.0, 0, 15.1, 0, 2, 4, 0, 0},
        {"DLV furthest 24 + 2 bends = 25", "DLV", 0.0, 0, 24.0, 2, 1, 4, 7, 1},
        {"DLV furthest 25.1", "DLV", 0.0, 0, 24.1, 2, 1, 4, 7, 0},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("PKG", 140);
        spec->m_ratedValues[0] = 30.0; // total
        spec->m_ratedValues[2] = 25.0; // furthest equivalent
        spec->m_maxIndoorCount = c.maxUnits;
        auto unit = IndoorRecord("U", 25);
        Tree tree(c.series, spec.get());
        tree.OutdoorAttr()->m_dPipeLength = c.main;
        tree.OutdoorAttr()->m_nBends = c.mainBends;
        for (int i = 0; i < c.units; ++i)
            tree.Add(tree.Outdoor(), kDeviceTypeIndoor, unit.get(), c.unit, c.unitBends);
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[c.byte], c.expected) << c.what;
    }
}

TEST(EnginesPipes, FloorStandingMainLiquidGrowsFrom90Metres)
{
    for (const auto& [length, liquid] : {std::pair{89.9, 9.52}, std::pair{90.0, 12.7}}) {
        TablesScope tables;
        auto spec = OutdoorRecord("ROFV-P250VM-E", 250);
        Tree tree("LF", spec.get());
        tree.OutdoorAttr()->m_dPipeLength = length;
        CCalcEngine engine(tree.Outdoor());
        engine.SizeMainPipes(tree.Outdoor(), 3);
        EXPECT_DOUBLE_EQ(tree.OutdoorAttr()->m_dLiquidSize, liquid) << length;
    }
}

// N on outdoor code 80: a unit of 175 to 225 with a furthest equivalent run
// over 60 m takes a 12.7 main liquid pipe in place of the record's 9.52.
TEST(EnginesPipes, NLiquidGrowsOnCode80Past60Metres)
{
    struct Case {
        int capacity, outdoorCode;
        double furthest, expectedLiquid;
    } cases[] = {
        {174, 80, 60.1, 9.52}, {175, 80, 60.1, 12.7}, {225, 80, 60.1, 12.7}, {226, 80, 60.1, 9.52},
        {200, 80, 60.0, 9.52}, {200, 81, 60.1, 9.52},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVN-P", c.capacity);
        spec->m_outdoorCode = c.outdoorCode;
        spec->m_liquid1 = 9.52;
        spec->m_gas1 = 19.05;
        Tree tree("N", spec.get());
        CCalcEngine engine(tree.Outdoor());
        engine.m_furthestEquivalentTotal = c.furthest;
        engine.SizeMainPipes(tree.Outdoor(), 3);
        EXPECT_DOUBLE_EQ(tree.OutdoorAttr()->m_dLiquidSize, c.expectedLiquid)
            << c.capacity << " on code " << c.outdoorCode << ", " << c.furthest << " m";
    }
}

// Two-circuit outdoor units (their circuit record says 2): the second
// circuit takes the record's second sizes; on LH its liquid, and the main
// liquid, grow to 12.7 from 90 m, except on a 500 unit of one circuit.
TEST(EnginesPipes, SecondCircuitSizesByTheCircuitRecord)
{
    struct Case {
        const char* series;
        int capacity, circuits;
        double main, circuit;
        double liquid, circuitLiquid, circuitGas;
    } cases[] = {
        {"LF", 400, 1, 10.0, 10.0, 15.88, 0.0, 0.0},
        {"LF", 400, 2, 10.0, 10.0, 15.88, 9.52, 22.2},
        {"LH", 400, 2, 10.0, 89.9, 9.52, 9.52, 22.2},
        {"LH", 400, 2, 90.0, 90.0, 12.7, 12.7, 22.2},
        {"LH", 500, 2, 10.0, 10.0, 9.52, 9.52, 22.2},
        {"LH", 500, 1, 10.0, 10.0, 15.88, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("ROFV-P", c.capacity);
        spec->m_liquid1 = 15.88;
        spec->m_gas1 = 28.58;
        spec->m_liquid2 = 9.52;
        spec->m_gas2 = 22.2;
        CSetsubiVuvSpec vuv{CCsvRow(std::string_view())};
        vuv.m_circuitCount = c.circuits;
        Tree tree(c.series, spec.get());
        tree.Outdoor()->m_vuv = &vuv;
        tree.OutdoorAttr()->m_dPipeLength = c.main;
        tree.OutdoorAttr()->m_dCircuitLength = c.circuit;
        CCalcEngine engine(tree.Outdoor());
        engine.SizeMainPipes(tree.Outdoor(), 3);
        const std::string trace = std::string(c.series) + " " + std::to_string(c.capacity) + ", " +
                                  std::to_string(c.circuits) + " circuits, " + std::to_string(c.circuit) + " m";
        EXPECT_DOUBLE_EQ(tree.OutdoorAttr()->m_dLiquidSize, c.liquid) << trace;
        EXPECT_DOUBLE_EQ(tree.OutdoorAttr()->m_dCircuitLiquidSize, c.circuitLiquid) << trace;
        EXPECT_DOUBLE_EQ(tree.OutdoorAttr()->m_dCircuitGasSize, c.circuitGas) << trace;
    }
}

TEST(EnginesPipes, MainPipeAlternativesBySetting)
{
    struct Case {
        const char* series;
        int capacity;
        double gas, alternative;
        const char* setting;
        double liquid, expectedLiquid, expectedGas;
    } cases[] = {
        {"K", 400, 31.75, 34.93, "pipesizeselect2", 12.7, 12.7, 34.93},
        {"K", 400, 31.75, 38.1, "pipesizeselect2", 12.7, 12.7, 31.75}, // no such pair
        {"K", 400, 31.75, 34.93, "pipesizeselect3", 12.7, 12.7, 31.75},
        {"Q3", 550, 28.58, 0.0, "pipesizeq3hi", 22.2, 25.4, 28.58},
        {"Q3", 549, 28.58, 0.0, "pipesizeq3hi", 22.2, 22.2, 28.58},
        {"Q3", 650, 28.58, 0.0, "pipesizeq3lo", 22.2, 22.2, 31.75},
        {"K", 600, 28.58, 0.0, "pipesizeq3hi", 22.2, 22.2, 28.58},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        SettingScope scope(c.setting, 1);
        auto spec = OutdoorRecord("TAVQ-P", c.capacity);
        spec->m_liquid1 = c.liquid;
        spec->m_gas1 = c.gas;
        spec->m_values59[0] = c.alternative;
        Tree tree(c.series, spec.get());
        tree.m_project.m_property.m_refrigerant = 3;
        CCalcEngine engine(tree.Outdoor());
        engine.SizeMainPipes(tree.Outdoor(), 3);
        EXPECT_DOUBLE_EQ(tree.OutdoorAttr()->m_dLiquidSize, c.expectedLiquid) << c.series << c.capacity << c.setting;
        EXPECT_DOUBLE_EQ(tree.OutdoorAttr()->m_dGasSize, c.expectedGas) << c.series << c.capacity << c.setting;
    }
}

TEST(EnginesPipes, JointOfTwoBranchBoxesAndNoLargerJointThanTheFirst)
{
    // outdoor - first joint - joint - two branch boxes (N): the joint takes the branch-box joint
    // model, unless its record ranks above the first joint's, which then lends its model.
    for (int rank : {1, 3}) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVN-P140", 140);
        auto firstSpec = BranchRecord("FIRST", 2, 2);
        auto jointSpec = BranchRecord("SECOND", 2, rank);
        auto boxSpec = BranchRecord("BOX", 3, 1);
        Tree tree("N", spec.get());
        TestDevice* first = tree.Add(tree.Outdoor(), kDeviceTypeJoint, firstSpec.get());
        TestDevice* joint = tree.Add(first, kDeviceTypeJoint, jointSpec.get(), 2.0);
        tree.Add(joint, kDeviceTypeBranchBox, boxSpec.get(), 2.0);
        tree.Add(joint, kDeviceTypeBranchBox, boxSpec.get(), 2.0);
        tree.Add(first, kDeviceTypeCap, nullptr, 1.0);
        CCalcEngine engine(tree.Outdoor());
        engine.FindFirstBranch(tree.Outdoor());
        engine.SelectJoints(first);
        ASSERT_FALSE(joint->m_modelsSet.empty()) << rank;
        EXPECT_EQ(joint->m_modelsSet.front(), QLatin1String("QRDD-50AR-E")) << rank;
        EXPECT_EQ(joint->m_modelsSet.back(), QLatin1String(rank == 1 ? "QRDD-50AR-E" : "FIRST")) << rank;
        EXPECT_TRUE(first->m_modelsSet.empty());
    }
}

TEST(EnginesMultiSplit, PipeFactorsOfThePackagedSeries)
{
    struct Case {
        const char* series;
        const char* model;
        int capacity;
        double main;
        double pipeCool, pipeHeat;
    } cases[] = {
        {"GUHU", "GUHU-P", 71, 5.0, 1.0, 1.0},
        {"GUHU", "GUHU-P", 71, 55.0, 0.5, 5.153e-8 * 55 * 55 - 0.0006059 * 55 + 1.003},
        {"TU", "TAZL-P250", 250, 100.0, 0.80123, 5.153e-8 * 1e4 - 0.06059 + 1.003},
        {"TU", "TAZL-RP250YHM-A", 250, 7.5, 1.0, 1.0},
        {"TU", "TAZL-RP250YHM-A", 250, 20.0, 2.37e-6 * 400 - 0.0374 + 1.02, 1.24e-6 * 400 - 0.01418 + 1.01},
        // Each curve starts past its length: 5 m (code 250's curve), 10 m
        // for the heating curve of TAZL-RP250YHM-A.
        {"TU", "TAZL-P250", 250, 5.0, 1.0, 1.0},
        {"TU", "TAZL-P250", 250, 5.1, 8.983e-6 * 5.1 * 5.1 - 0.003026 * 5.1 + 1.014,
         5.153e-8 * 5.1 * 5.1 - 0.0006059 * 5.1 + 1.003},
        {"TU", "TAZL-RP250YHM-A", 250, 10.0, 2.37e-6 * 100 - 0.0187 + 1.02, 1.0},
        {"TU", "TAZL-RP250YHM-A", 250, 10.1, 2.37e-6 * 10.1 * 10.1 - 0.00187 * 10.1 + 1.02,
         1.24e-6 * 10.1 * 10.1 - 0.000709 * 10.1 + 1.01},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        AreaScope area("Europe");
        tables.AddRatingRowInEveryRegion("U,GUHU-P,7.1,8.0,0.7");
        auto spec = OutdoorRecord(c.model, c.capacity);
        auto unit = IndoorRecord("U", 71);
        auto distribution = BranchRecord("DIST", 2, 1);
        Tree tree(c.series, spec.get());
        tree.OutdoorAttr()->m_dPipeLength = c.main;
        // GUHU units hang on the outdoor unit, TU units on a distribution pipe.
        TestDevice* parent = std::string_view(c.series) == "TU"
                                 ? tree.Add(tree.Outdoor(), kDeviceTypeDistribution, distribution.get())
                                 : tree.Outdoor();
        tree.Add(parent, kDeviceTypeIndoor, unit.get());
        auto flags = AllOnes();
        CDeviceErrList marks;
        CRevision revision;
        CCalcEngine engine(tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
        engine.FindFirstBranch(tree.Outdoor());
        engine.CheckDeviceKinds(tree.Outdoor());
        engine.ComputeFurthestLengths();
        ASSERT_TRUE(engine.CalcMultiSplitTempCorrection()) << c.model << " " << c.main;
        EXPECT_NEAR(revision.m_stored[4], c.pipeCool, 1e-9) << c.model << " " << c.main;
        EXPECT_NEAR(revision.m_stored[5], c.pipeHeat, 1e-9) << c.model << " " << c.main;
    }
}

TEST(EnginesUnitRoutines, PortRatioComboFactorAndBooster)
{
    TablesScope tables;
    AreaScope area("Europe");
    tables.AddRatingRowInEveryRegion("ROLA-P100,TAVQ-P,11.2,12.5,0.8");
    auto spec = OutdoorRecord("TAVQ-P", 400);
    spec->m_outdoorCode = 136;
    auto controller = BranchRecord("CMB", 8, 1);
    auto unit = IndoorRecord("ROLA-P100", 100);
    Tree tree("Q3", spec.get());
    TestDevice* main = tree.Add(tree.Outdoor(), kDeviceTypeMainController, controller.get());
    TestDevice* onePort = tree.Add(main, kDeviceTypeIndoor, unit.get(), 5.0);
    TestDevice* twoPort = tree.Add(main, kDeviceTypeIndoor, unit.get(), 5.0);
    twoPort->m_twoPort = 1;
    CCalcEngine engine(tree.Outdoor());
    // A 100-class unit alone on a port: 0.97 through one port, 1 through two.
    EXPECT_DOUBLE_EQ(engine.GetCapacityRatioFactor(onePort), 0.97);
    EXPECT_DOUBLE_EQ(engine.GetCapacityRatioFactor(twoPort), 1.0);

    // The combination factor follows the indoor dry bulb: 0.8 at 27 DB / 19 WB, 0.84 at 28 DB.
    EXPECT_NEAR(engine.GetRatedComboFactor(onePort), 0.8, 1e-12);
    tree.m_project.m_design.m_coolIndoorDb = 28.0;
    EXPECT_NEAR(engine.GetRatedComboFactor(onePort), 0.84, 1e-12);

    // A booster heats with 10.02 kW whatever its water temperatures, and never cools.
    auto booster = IndoorRecord("ROWA-B", 100);
    TestDevice* b = tree.Add(main, kDeviceTypeIndoor, booster.get(), 5.0);
    auto* ba = static_cast<CIndoorAttribute*>(b->m_pAttribute.get());
    ba->m_nItemKind = 78;
    ba->m_dHeatingInletWater = 70.0;
    double cooling = 0.0, heating = 0.0;
    engine.CorrectUnitCapacities(cooling, b, heating);
    EXPECT_DOUBLE_EQ(ba->m_dHeatingCapacity, 10.02);
    EXPECT_DOUBLE_EQ(ba->m_dCoolingCapacity, 0.0);
    EXPECT_DOUBLE_EQ(heating, 10.02);
}

TEST(EnginesAutoSelect, UncorrectedUnitsCarryRatedCapacitiesAndTheirMarks)
{
    // Without factor tables the correction fails: with "capacitycorrect" 0 the outdoor unit, the joint
    // and the units are marked; with 1 nothing is marked. Either way the units carry their rated values.
    for (int setting : {0, 1}) {
        SettingScope scope("capacitycorrect", setting);
        JointTree t;
        auto flags = AllOnes();
        CDeviceErrList marks;
        CRevision revision;
        CCalcEngine engine(t.tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
        engine.AutoSelect();
        const DWORD mark = setting == 0 ? 1 : 0;
        EXPECT_EQ(t.tree.Outdoor()->m_dwCalcFlags & 1, mark) << setting;
        EXPECT_EQ(t.joint->m_dwCalcFlags & 1, mark) << setting;
        EXPECT_EQ(t.a->m_dwCalcFlags & 1, mark) << setting;
        EXPECT_DOUBLE_EQ(t.a->m_pAttribute->m_dCoolingCapacity, 56 * 0.112) << setting;
        EXPECT_DOUBLE_EQ(t.a->m_pAttribute->m_dHeatingCapacity, 56 * 0.125) << setting;
        EXPECT_DOUBLE_EQ(t.tree.OutdoorAttr()->m_dCoolingCapacity, 400 * 0.112) << setting;
        // The connection ratio in the summary: 127 of 400.
        EXPECT_DOUBLE_EQ(t.tree.m_system.GetTotals().m_dConnectionRatio, 127.0 / 400.0) << setting;
        EXPECT_DOUBLE_EQ(t.tree.m_system.GetTotals().m_dReference, -1.0) << setting;
    }
}

TEST(EnginesDesignTemperatures, FreshAirRangeCoolingOnlyWaterAndCloseControlHumidity)
{
    struct Case {
        const char* what;
        const char* series;
        bool freshAir;
        int coolingOnly;
        double coolOutdoorDb, heatIndoorDb, coolInletWater;
        int indoorRh;
        int byte;
        BYTE expected;
    } cases[] = {
        {"fresh air at 21.0", "K", true, 0, 21.0, 20.0, 30.0, 47, 14, 1},
        {"fresh air at 20.9", "K", true, 0, 20.9, 20.0, 30.0, 47, 14, 0},
        {"no fresh air at 20.9", "K", false, 0, 20.9, 20.0, 30.0, 47, 14, 1},
        {"heating skipped when cooling only", "WK", false, 1, 35.0, 30.0, 30.0, 47, 14, 1},
        {"heating tested otherwise", "WK", false, 0, 35.0, 30.0, 30.0, 47, 14, 0},
        {"water tested when cooling only", "WK", false, 1, 35.0, 20.0, 46.0, 47, 14, 0},
        {"humidity 30", "LH", false, 0, 35.0, 20.0, 30.0, 30, 47, 1},
        {"humidity 80", "LH", false, 0, 35.0, 20.0, 30.0, 80, 47, 1},
        {"humidity 29", "LH", false, 0, 35.0, 20.0, 30.0, 29, 47, 0},
        {"humidity 81", "LH", false, 0, 35.0, 20.0, 30.0, 81, 47, 0},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("OD-P200", 200);
        spec->m_coolingOnly = c.coolingOnly;
        spec->m_values68[0] = 10.0; spec->m_values68[1] = 45.0; // cooling water
        spec->m_values68[2] = 10.0; spec->m_values68[3] = 45.0; // heating water
        auto unit = IndoorRecord("U", 56);
        if (c.freshAir)
            unit->m_freshAirIntake = QStringLiteral("TRUE");
        Tree tree(c.series, spec.get());
        CDesignCondition& d = tree.m_project.m_design;
        d.m_coolOutdoorDb = c.coolOutdoorDb;
        d.m_heatIndoorDb = c.heatIndoorDb;
        d.m_coolInletWater = c.coolInletWater;
        d.m_coolIndoorRh = c.indoorRh;
        tree.Add(tree.Outdoor(), kDeviceTypeIndoor, unit.get(), 5.0);
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[c.byte], c.expected) << c.what;
    }
}

TEST(EnginesDesignTemperatures, CloseControlHumidityOfEachUnitUnderPerUnitDesign)
{
    // Each unit's own air under per-unit design: 30 % to 80 % pass, 29 % and
    // 81 % fail the humidity byte; the wet bulbs stay within the record's range.
    const struct {
        int rh;
        BYTE expected;
    } cases[] = {{29, 0}, {30, 1}, {80, 1}, {81, 0}};
    for (const auto& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("QDHN-P250", 250);
        spec->m_values59[5] = 5.0; // cooling indoor wet bulb 5 to 30
        spec->m_values59[6] = 30.0;
        auto unit = IndoorRecord("U", 56);
        Tree tree("LH", spec.get());
        tree.m_project.m_design.m_perUnitTemperatures = 1;
        tree.OutdoorAttr()->m_dCoolingDryBulb = 35.0;
        tree.OutdoorAttr()->m_dHeatingWetBulb = 6.0;
        TestDevice* u = tree.Add(tree.Outdoor(), kDeviceTypeIndoor, unit.get(), 5.0);
        auto* ia = static_cast<CIndoorAttribute*>(u->m_pAttribute.get());
        ia->m_dIndoorCoolingDryBulb = 27.0;
        ia->m_dIndoorCoolingWetBulb = calclibtest::WetBulbOfHumidity(27.0, c.rh);
        ia->m_dIndoorHeatingDryBulb = 20.0;
        ASSERT_FALSE(std::isnan(ia->m_dIndoorCoolingWetBulb)) << c.rh;
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[47], c.expected) << c.rh << " %";
        EXPECT_EQ(flags[14], 1) << c.rh << " %";
    }
}

TEST(EnginesCapacityCorrection, SwitchedOffNeverCorrectedAndConnectionFactors)
{
    auto run = [](JointTree& t, CRevision& revision) {
        auto flags = AllOnes();
        CDeviceErrList marks;
        CCalcEngine engine(t.tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
        engine.FindFirstBranch(t.tree.Outdoor());
        engine.CheckDeviceKinds(t.tree.Outdoor());
        engine.ComputeFurthestLengths();
        CapacityResult result;
        return engine.CalcActualCapacity(result);
    };
    {
        // Switched off: neutral factors in all eleven fields, and valid.
        SettingScope scope("capacitycorrect", 1);
        JointTree t;
        CRevision revision;
        EXPECT_TRUE(run(t, revision));
        for (double v : revision.m_stored)
            EXPECT_EQ(v, 1.0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(revision.m_working[i], 1.0) << i;
    }
    {
        // Floor-standing systems are never corrected.
        JointTree t;
        t.tree.m_system.m_type = QStringLiteral("LF");
        CRevision revision;
        EXPECT_FALSE(run(t, revision));
        EXPECT_EQ(revision.m_stored[0], 1.0);
    }
    // The connection factors are looked up only when the indoor total (127) exceeds the outdoor code;
    // a cooling-only unit has none for heating.
    const struct {
        int outdoorCode;
        int coolingOnly;
        double cool, heat;
    } cases[] = {{127, 0, 1.0, 1.0}, {127, 1, 1.0, 0.0}, {126, 0, 0.0, 0.0}};
    for (const auto& c : cases) {
        JointTree t;
        t.outdoorSpec->m_capacity = c.outdoorCode;
        t.outdoorSpec->m_coolingOnly = c.coolingOnly;
        CRevision revision;
        run(t, revision);
        EXPECT_EQ(revision.m_stored[0], c.cool) << c.outdoorCode << " " << c.coolingOnly;
        EXPECT_EQ(revision.m_stored[1], c.heat) << c.outdoorCode << " " << c.coolingOnly;
    }
}

TEST(EnginesUnitCapacities, FreshAirUnitsOfWaterSourceSystems)
{
    // An all-fresh unit on a water-source system: with correct-presence its own capacity is shared
    // out like every other unit's; without, it keeps its rated values. Its sensible capacity stays rated.
    // A unit without sensible data (both values 0) is not worked at all: it keeps its rated
    // 11.2 / 12.5 / 8.0 whatever the setting, and is marked.
    struct Case {
        int presence;
        bool sensibleData;
        double cooling, heating;
    } cases[] = {{0, true, 11.2, 12.5}, {1, true, 5.6, 6.25}, {0, false, 11.2, 12.5}, {1, false, 11.2, 12.5}};
    for (const Case& c : cases) {
        SettingScope scope("correctpresence", c.presence);
        TablesScope tables;
        auto spec = OutdoorRecord("TAVW-P100", 100);
        auto fresh = IndoorRecord("FRESH", 100);
        fresh->m_freshAirIntake = QStringLiteral("TRUE");
        if (!c.sensibleData)
            fresh->m_values73[0] = fresh->m_values73[1] = 0.0;
        Tree tree("WK", spec.get());
        tree.OutdoorAttr()->m_dCoolingCapacity = 5.6;
        tree.OutdoorAttr()->m_dHeatingCapacity = 6.25;
        TestDevice* unit = tree.Add(tree.Outdoor(), kDeviceTypeIndoor, fresh.get(), 5.0);
        CCalcEngine engine(tree.Outdoor());
        CapacityResult result;
        result.freshCool = result.freshHeat = 1.0;
        result.sumCool = 11.2;
        result.sumHeat = 12.5;
        engine.CalcUnitCapacities(tree.Outdoor(), result, true);
        const CDeviceAttribute* a = unit->m_pAttribute.get();
        EXPECT_NEAR(a->m_dCoolingCapacity, c.cooling, 1e-9) << c.presence << c.sensibleData;
        EXPECT_NEAR(a->m_dHeatingCapacity, c.heating, 1e-9) << c.presence << c.sensibleData;
        EXPECT_NEAR(a->m_dSensibleCapacity, 8.0, 1e-9) << c.presence << c.sensibleData;
        EXPECT_EQ(unit->m_dwCalcFlags & 1, 1u) << c.presence << c.sensibleData;
    }
}

} // namespace

TEST(EnginesPipes, LongBranchStepAtTheLimitAfterTheFirstBranch)
{
    // The record allows 40 m after the first branch, 0.5 m per bend: only a
    // longer equivalent run takes the next liquid size. In the American
    // variant the run is compared in feet cut to two decimals against 40.
    struct Case {
        bool american;
        double length;
        int bends;
        double liquid;
    } cases[] = {
        {false, 40.0, 0, 9.52},
        {false, 40.01, 0, 12.7},
        {false, 39.0, 2, 9.52},   // 39 + 2 x 0.5 = 40
        {false, 39.0, 3, 12.7},   // 40.5
        {true, 12.195, 0, 9.52},  // 40.0098 ft, cut to 40.00
        {true, 12.196, 0, 12.7},  // 40.0131 ft, cut to 40.01
    };
    for (const Case& c : cases) {
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        JointTree t;
        t.tree.m_system.m_ul = c.american ? 1 : 0;
        t.a->m_pAttribute->m_dPipeLength = c.length;
        t.a->m_pAttribute->m_nBends = c.bends;
        t.a->m_pAttribute->m_dLiquidSize = 9.52;
        CCalcEngine engine(t.tree.Outdoor());
        engine.UpdateAmericanRegionFlag();
        ASSERT_EQ(engine.m_american, c.american ? 1 : 0);
        engine.FindFirstBranch(t.tree.Outdoor());
        engine.EnlargeLongBranchPipes(engine.m_firstBranch);
        EXPECT_DOUBLE_EQ(t.a->m_pAttribute->m_dLiquidSize, c.liquid) << c.length << " m, " << c.bends << " bends";
    }
}

namespace {
// A heat-recovery system whose first branch is a main branch controller;
// the subs hang at its port 0 (through a joint when there are two), each
// sub with one unit of the given code on its port (on a joint when asked).
struct ControllerTree {
    TablesScope tables;
    std::unique_ptr<COutDoorSpec> spec;
    std::unique_ptr<CDVcontrollerParentSpec> mainSpec = std::make_unique<CDVcontrollerParentSpec>(CCsvRow(std::string_view()));
    std::unique_ptr<CDVcontrollerSlaveSpec> subSpec = std::make_unique<CDVcontrollerSlaveSpec>(CCsvRow(std::string_view()));
    std::unique_ptr<CBranchSpec> jointSpec = BranchRecord("J", 2, 1);
    std::vector<std::unique_ptr<CInDoorSpec>> units;
    std::unique_ptr<Tree> tree;
    TestDevice* main = nullptr;

    ControllerTree(bool american, bool ha, int outdoorCode, int metric, int imperial)
    {
        spec = OutdoorRecord("TAVQ-P", metric);
        spec->m_outdoorCode = outdoorCode;
        spec->m_capacityUl = imperial;
        spec->m_value25 = 5000; // no capacity limit in the way
        spec->m_maxIndoorCode = 5000;
        mainSpec->m_text5 = QStringLiteral("0");
        if (ha) {
            mainSpec->m_outputTexts[2] = QStringLiteral("HA");
            subSpec->m_outputTexts[2] = QStringLiteral("HA");
        }
        tree = std::make_unique<Tree>("Q3", spec.get());
        tree->m_system.m_ul = american ? 1 : 0;
        main = tree->Add(tree->Outdoor(), kDeviceTypeMainController, mainSpec.get());
    }
    // A sub controller at the main's sub port; the second one makes it a joint.
    void Subs(const std::vector<int>& codes, bool unitOnJoint = false)
    {
        TestDevice* at = main;
        if (codes.size() > 1)
            at = tree->Add(main, kDeviceTypeJoint, jointSpec.get());
        for (int code : codes) {
            TestDevice* sub = tree->Add(at, kDeviceTypeSubController, subSpec.get());
            TestDevice* port = unitOnJoint ? tree->Add(sub, kDeviceTypeJoint, jointSpec.get()) : sub;
            units.push_back(IndoorRecord("ROLA-P", code));
            units.back()->m_capacityCodeUl = code; // the same number in either code system
            tree->Add(port, kDeviceTypeIndoor, units.back().get(), 5.0);
        }
    }
    std::array<BYTE, 64> Check()
    {
        auto flags = AllOnes();
        CCalcEngine engine(tree->Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(engine.m_american, tree->m_system.m_ul);
        return flags;
    }
};
} // namespace

TEST(EnginesSeriesRules, BranchControllerLimitsInBothCodeSystems)
{
    // Sub controllers: one sub above 350 (126 imperial) fails with an HA
    // controller; all subs above 450 (168) with HA, 350 (126) without.
    struct SubCase {
        bool american, ha;
        std::vector<int> subs;
        BYTE byte42;
    } subCases[] = {
        {false, false, {350}, 1},      {false, false, {351}, 0},
        {false, false, {175, 175}, 1}, {false, false, {175, 176}, 0},
        {false, true, {350}, 1},       {false, true, {351}, 0},
        {false, true, {225, 225}, 1},  {false, true, {225, 226}, 0},
        {true, false, {126}, 1},       {true, false, {127}, 0},
        {true, false, {63, 63}, 1},    {true, false, {63, 64}, 0},
        {true, true, {126}, 1},        {true, true, {127}, 0},
        {true, true, {84, 84}, 1},     {true, true, {84, 85}, 0},
    };
    for (const SubCase& c : subCases) {
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        ControllerTree t(c.american, c.ha, 61, 400, 144);
        t.Subs(c.subs);
        int sum = 0;
        for (int s : c.subs)
            sum += s;
        EXPECT_EQ(t.Check()[42], c.byte42) << (c.american ? "imperial" : "metric") << (c.ha ? " HA " : " ")
                                           << c.subs.size() << " subs, " << sum;
    }

    // A joint on a controller port carries at most 80 (54 imperial).
    struct PortCase {
        bool american;
        int code;
        BYTE byte62;
    } portCases[] = {{false, 80, 1}, {false, 81, 0}, {true, 54, 1}, {true, 55, 0}};
    for (const PortCase& c : portCases) {
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        ControllerTree t(c.american, false, 61, 400, 144);
        t.Subs({c.code}, true);
        EXPECT_EQ(t.Check()[62], c.byte62) << (c.american ? "imperial " : "metric ") << c.code;
    }

    // Two units on one sub controller, the first on a two-port connection:
    // a controller mixing one- and two-port units of 81 to 140 (metric codes
    // only) fails byte 49; 80 and 141 lie outside the band, and one kind alone
    // passes.
    struct ChoiceCase {
        bool american;
        int twoPortCode, onePortCode;
        bool secondTwoPort;
        BYTE byte49;
    } choiceCases[] = {
        {false, 81, 81, false, 0},  {false, 80, 81, false, 1},   {false, 81, 80, false, 1},
        {false, 140, 140, false, 0}, {false, 141, 140, false, 1}, {false, 140, 141, false, 1},
        {false, 100, 100, true, 1}, {true, 100, 100, false, 1},
    };
    for (const ChoiceCase& c : choiceCases) {
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        ControllerTree t(c.american, false, 61, 400, 144);
        TestDevice* sub = t.tree->Add(t.main, kDeviceTypeSubController, t.subSpec.get());
        for (int code : {c.twoPortCode, c.onePortCode}) {
            t.units.push_back(IndoorRecord("ROLA-P", code));
            t.units.back()->m_capacityCodeUl = code;
            t.tree->Add(sub, kDeviceTypeIndoor, t.units.back().get(), 5.0);
        }
        static_cast<TestDevice*>(sub->m_children[0])->m_twoPort = 1;
        static_cast<TestDevice*>(sub->m_children[1])->m_twoPort = c.secondTwoPort ? 1 : 0;
        EXPECT_EQ(t.Check()[49], c.byte49) << (c.american ? "imperial " : "metric ") << c.twoPortCode << " two-port, "
                                           << c.onePortCode << (c.secondTwoPort ? " two-port" : " one-port");
    }
    // A controller of one-port units only passes.
    {
        AreaScope area("Europe");
        ControllerTree t(false, false, 61, 400, 144);
        t.Subs({100});
        EXPECT_EQ(t.Check()[49], 1);
    }

    // The restricted outdoor codes without an HA controller: from 700 (264
    // imperial) on, byte 41 fails.
    // The restricted codes run 136 to 139; 140 is not one of them.
    struct OutdoorCase {
        bool american;
        int metric, imperial;
        BYTE byte41;
        int outdoorCode = 136;
    } outdoorCases[] = {
        {false, 699, 999, 1}, {false, 700, 0, 0}, {true, 999, 263, 1}, {true, 0, 264, 0},
        {false, 700, 0, 0, 139}, {false, 700, 0, 1, 140},
    };
    for (const OutdoorCase& c : outdoorCases) {
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        ControllerTree t(c.american, false, c.outdoorCode, c.metric, c.imperial);
        t.Subs({50});
        EXPECT_EQ(t.Check()[41], c.byte41) << c.metric << "/" << c.imperial;
    }

    // An HA controller first on a restricted code is refused up to 650.
    for (const auto& [metric, byte40] : {std::pair{650, 0}, std::pair{651, 1}}) {
        AreaScope area("Europe");
        ControllerTree t(false, true, 136, metric, 0);
        t.Subs({50});
        EXPECT_EQ(t.Check()[40], byte40) << metric;
    }
}

TEST(EnginesSeriesRules, OneUnitOfTheAutoSelectionAgainstTheRecordRange)
{
    // Judging one unit by its code (the auto selection's start), the
    // record's smallest and largest code (10 and 250) belong to the range.
    for (const auto& [code, expected] : {std::pair{10, 1}, std::pair{9, 0}, std::pair{250, 1}, std::pair{251, 0}}) {
        JointTree t;
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        engine.CheckSystem(flags.data());
        ASSERT_EQ(flags[3], 1);
        engine.CheckSeriesRules(1, code, 0.0, 0.0);
        EXPECT_EQ(flags[3], expected) << code;
    }
}

TEST(EnginesSeriesRules, LengthLimitsInMetresAndInFeetCutToTwoDecimals)
{
    // JointTree: total pipe length 10 + 10 + last = 20 + last metres; the
    // furthest run from the outdoor unit 10 + last. In the American variant
    // the record's (whole) limits are feet and a length counts as
    // floor(m x 328.084) / 100 ft: 39.93 m is 131.0039 ft, cut 131.00;
    // 39.9318 m is 131.0098, still 131.00; 39.9319 m is 131.0102, 131.01.
    struct Case {
        bool american;
        int byte; // 0 total length, 6 furthest actual
        double lastPipe;
        int limit;
        BYTE expected;
    } cases[] = {
        {false, 0, 20.0, 40, 1},     {false, 0, 20.01, 40, 0},
        {true, 0, 19.93, 131, 1},    {true, 0, 19.9318, 131, 1}, {true, 0, 19.9319, 131, 0},
        {false, 6, 20.0, 30, 1},     {false, 6, 20.01, 30, 0},
        {true, 6, 19.8733, 98, 1},   {true, 6, 19.8735, 98, 0}, // 29.8733 m: 98.0095 ft; 29.8735 m: 98.0102 ft
    };
    for (const Case& c : cases) {
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        JointTree t;
        t.tree.m_system.m_ul = c.american ? 1 : 0;
        t.b->m_pAttribute->m_dPipeLength = c.lastPipe;
        if (c.byte == 0)
            t.outdoorSpec->m_ratedValues[0] = c.limit;
        else
            t.outdoorSpec->m_ratedValues[1] = c.limit;
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        engine.CheckSystem(flags.data());
        ASSERT_EQ(engine.m_american, c.american ? 1 : 0);
        EXPECT_EQ(flags[c.byte], c.expected) << (c.american ? "feet " : "metres ") << "byte " << c.byte << " "
                                             << c.lastPipe << " against " << c.limit;
    }
}

TEST(EnginesBranchBoxRules, AFeetLengthAtADecimalLimitPasses)
{
    // The series-mix rows carry decimal limits. 39.6682 m is 130.1400 ft,
    // cut 130.14, which must compare equal to a row limit of 130.14, not one
    // step of the last binary digit above it (13014 x 0.01 is).
    for (double limit : {130.14, 130.13}) {
        TablesScope tables;
        AreaScope area("USA (UL)");
        auto spec = OutdoorRecord("TAVN-P140VHMU", 140);
        spec->m_dlvFlag = 2;
        auto box = BranchRecord("BOX", 3, 1);
        auto unit = IndoorRecord("ROKA-P56", 56);
        Tree tree("N", spec.get());
        tree.m_system.m_ul = 1;
        tree.m_system.GetTotals().m_nBranchBoxes = 1;
        tree.OutdoorAttr()->m_dPipeLength = 30.0;
        TestDevice* b = tree.Add(tree.Outdoor(), kDeviceTypeBranchBox, box.get());
        tree.Add(b, kDeviceTypeIndoor, unit.get(), 9.6682);

        CSeriesMixedSpecList mix;
        auto row = std::make_unique<CSeriesMixedSpec>(CCsvRow(std::string_view("TAVN-P140VHMU,1,8")));
        std::fill(std::begin(row->m_decimals), std::end(row->m_decimals), 1000.0);
        row->m_decimals[5] = limit; // total pipe length
        mix.Add(std::move(row));

        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor(), &mix);
        engine.CheckSystem(flags.data());
        ASSERT_DOUBLE_EQ(engine.m_totalPipeLength, 39.6682);
        EXPECT_EQ(flags[0], limit == 130.14 ? 1 : 0) << limit;
    }
}

TEST(EnginesSeriesRules, IndoorCodeRangeInMetricAndImperialCodes)
{
    // JointTree: units of metric codes 56 and 71, imperial 18 and 23. The
    // record's smallest and largest connectable code is compared with the
    // codes of the variant in force; both ends belong to the range.
    struct Case {
        bool american;
        int smallest, largest;
        BYTE byte3;
    } cases[] = {
        {false, 56, 71, 1}, {false, 56, 70, 0}, {false, 57, 71, 0},
        {true, 18, 23, 1},  {true, 18, 22, 0},  {true, 19, 23, 0},
    };
    for (const Case& c : cases) {
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        JointTree t;
        t.tree.m_system.m_ul = c.american ? 1 : 0;
        t.outdoorSpec->m_minIndoorCode = c.smallest;
        t.outdoorSpec->m_maxIndoorCode = c.largest;
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        engine.CheckSystem(flags.data());
        ASSERT_EQ(engine.m_american, c.american ? 1 : 0);
        EXPECT_EQ(flags[3], c.byte3) << (c.american ? "imperial " : "metric ") << c.smallest << ".." << c.largest;
    }
}

TEST(EnginesDesignTemperatures, IndoorWetBulbInCelsiusAndInFahrenheit)
{
    // A design cooling indoor wet bulb of 20 degrees Celsius is 68 F; in the
    // American variant the record's range is Fahrenheit. Ends included.
    struct Case {
        bool american;
        double low, high;
        BYTE byte14;
    } cases[] = {
        {false, 15.0, 20.0, 1}, {false, 15.0, 19.9, 0}, {false, 20.0, 24.0, 1}, {false, 20.1, 24.0, 0},
        {true, 59.0, 68.0, 1},  {true, 59.0, 67.9, 0},  {true, 68.0, 75.0, 1},  {true, 68.1, 75.0, 0},
    };
    for (const Case& c : cases) {
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        JointTree t;
        t.tree.m_system.m_ul = c.american ? 1 : 0;
        t.tree.m_project.m_design.m_coolIndoorWb = 20.0;
        // Every other range wide open in either unit.
        t.outdoorSpec->m_values59[1] = -100.0; t.outdoorSpec->m_values59[2] = 200.0;
        t.outdoorSpec->m_values59[3] = -100.0; t.outdoorSpec->m_values59[4] = 200.0;
        t.outdoorSpec->m_values59[7] = -100.0; t.outdoorSpec->m_values59[8] = 200.0;
        t.outdoorSpec->m_values59[5] = c.low;
        t.outdoorSpec->m_values59[6] = c.high;
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        engine.CheckSystem(flags.data());
        ASSERT_EQ(engine.m_american, c.american ? 1 : 0);
        EXPECT_EQ(flags[14], c.byte14) << (c.american ? "F " : "C ") << c.low << ".." << c.high;
    }
}

TEST(EnginesBranchBoxRules, PercentCapacityLimitInMetricAndImperialCodes)
{
    // N on a branch box with "maxcapacity" 1 and a 130 % limit: 1.3 x 140 =
    // 182 metric; 1.3 x 54 = 70.2, cut to 70 imperial. The connected total
    // may reach the limit.
    // A record without a percentage (0) keeps its largest total, 1.3 x 140.
    struct Case {
        bool american;
        int total;
        BYTE byte5;
        int limit;
        int percent = 130;
    } cases[] = {{false, 182, 1, 182}, {false, 183, 0, 182}, {true, 70, 1, 70}, {true, 71, 0, 70},
                 {false, 182, 1, 182, 0}, {false, 183, 0, 182, 0}};
    SettingScope maxCapacity("maxcapacity", 1);
    for (const Case& c : cases) {
        TablesScope tables;
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        auto spec = OutdoorRecord("TAVN-P140VHM", 140);
        spec->m_capacityUl = 54;
        spec->m_dlvFlag = 2;
        spec->m_values32[5] = c.percent;
        auto box = BranchRecord("BOX", 3, 1);
        auto unit = IndoorRecord("ROKA-P", c.total);
        unit->m_capacityCodeUl = c.total;
        Tree tree("N", spec.get());
        tree.m_system.m_ul = c.american ? 1 : 0;
        tree.m_system.GetTotals().m_nBranchBoxes = 1;
        TestDevice* b = tree.Add(tree.Outdoor(), kDeviceTypeBranchBox, box.get());
        tree.Add(b, kDeviceTypeIndoor, unit.get(), 5.0);

        CSeriesMixedSpecList mix;
        auto row = std::make_unique<CSeriesMixedSpec>(CCsvRow(std::string_view("TAVN-P140VHM,1,8")));
        std::fill(std::begin(row->m_decimals), std::end(row->m_decimals), 1000.0);
        mix.Add(std::move(row));

        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor(), &mix);
        engine.CheckSystem(flags.data());
        ASSERT_EQ(engine.m_american, c.american ? 1 : 0);
        EXPECT_EQ(engine.m_capacityLimit, c.limit) << c.total;
        EXPECT_EQ(flags[5], c.byte5) << (c.american ? "imperial " : "metric ") << c.total;
    }
}

TEST(EnginesBranchBoxRules, RunsFromTheOutdoorUnitWithAndWithoutARow)
{
    // outdoor -(20 m, 2 bends)- box -(10 m, 1 bend)- unit, 0.5 m per bend:
    // 30 m actual and 20 + 1 + 10 + 0.5 = 31.5 m equivalent from the outdoor
    // unit, which the piping factor of the capacity correction is sized by.
    for (bool withRow : {true, false}) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVN-P140VHM", 140);
        spec->m_dlvFlag = 2;
        auto box = BranchRecord("BOX", 3, 1);
        auto unit = IndoorRecord("ROKA-P56", 56);
        Tree tree("N", spec.get());
        tree.m_system.GetTotals().m_nBranchBoxes = 1;
        tree.OutdoorAttr()->m_dPipeLength = 20.0;
        tree.OutdoorAttr()->m_nBends = 2;
        TestDevice* b = tree.Add(tree.Outdoor(), kDeviceTypeBranchBox, box.get());
        tree.Add(b, kDeviceTypeIndoor, unit.get(), 10.0, 1);

        CSeriesMixedSpecList mix;
        if (withRow) {
            auto row = std::make_unique<CSeriesMixedSpec>(CCsvRow(std::string_view("TAVN-P140VHM,1,8")));
            std::fill(std::begin(row->m_decimals), std::end(row->m_decimals), 1000.0);
            mix.Add(std::move(row));
        }
        auto flags = AllOnes();
        CDeviceErrList marks;
        CRevision revision;
        CCalcEngine engine(tree.Outdoor(), nullptr, flags.data(), &marks, &revision, &mix);
        engine.AutoSelect();
        EXPECT_DOUBLE_EQ(engine.m_furthestActualTotal, 30.0) << withRow;
        EXPECT_DOUBLE_EQ(engine.m_furthestEquivalentTotal, 31.5) << withRow;
        EXPECT_DOUBLE_EQ(tree.m_system.GetTotals().m_dFurthestEquivalentTotal, 31.5) << withRow;
    }
}

TEST(EnginesSeriesRules, HeaderAtFirstBranchOfALargeOutdoorUnit)
{
    // A header whose largest outdoor code lies below the outdoor unit's
    // metric code puts that code (its imperial one in the American variant)
    // into bytes 36 to 39, little-endian; at the outdoor code nothing. A
    // header without a largest code (0) limits nothing, whatever its
    // imperial code (168) says.
    struct Case {
        bool american;
        int largest;
        int number;
    } cases[] = {{false, 450, 450}, {true, 450, 168}, {false, 499, 499}, {false, 500, 0}, {true, 500, 0},
                 {true, 1, 168}, {true, 0, 0}};
    for (const Case& c : cases) {
        TablesScope tables;
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        auto spec = OutdoorRecord("TAVK-P500YHM-A", 500);
        auto header = BranchRecord("BQJ-HA8-G2", 8, 1);
        header->m_jointValue3 = c.largest;
        header->m_jointValue4 = 168;
        auto unit = IndoorRecord("ROLA-P56", 56);
        Tree tree("K", spec.get());
        tree.m_system.m_ul = c.american ? 1 : 0;
        TestDevice* h = tree.Add(tree.Outdoor(), kDeviceTypeHeader, header.get());
        tree.Add(h, kDeviceTypeIndoor, unit.get(), 5.0);
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        ASSERT_EQ(engine.m_american, c.american ? 1 : 0);
        int number = 0;
        std::memcpy(&number, flags.data() + 36, 4);
        EXPECT_EQ(number, c.number) << c.largest << (c.american ? " imperial" : " metric");
        EXPECT_EQ(flags[36], c.number & 0xFF);
        EXPECT_EQ(flags[37], (c.number >> 8) & 0xFF);
    }
}

TEST(EnginesAutoSelect, SummaryBehindAMultiDistributionPipe)
{
    // A multi-distribution pipe first: the distribution-pipe limit is the
    // record's largest distribution code; "TAVN-71VM" allows 100 m in all
    // (328.084 ft in the American variant), other models their own total.
    struct Case {
        const char* model;
        bool american;
        double allowed;
    } cases[] = {{"TAVN-71VM", false, 100.0}, {"TAVN-71VM", true, 328.084}, {"TAVN-P100VHM", false, 300.0}};
    for (const Case& c : cases) {
        TablesScope tables;
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        auto spec = OutdoorRecord(c.model, 71);
        spec->m_ratedValues[0] = 300.0;
        spec->m_maxDistributionBranches = 3;
        auto unit = IndoorRecord("ROKA-P25", 25);
        Tree tree("N", spec.get());
        tree.m_system.m_ul = c.american ? 1 : 0;
        TestDevice* mdp = tree.Add(tree.Outdoor(), kDeviceTypeRootBranch, nullptr);
        tree.Add(mdp, kDeviceTypeIndoor, unit.get(), 5.0);
        auto flags = AllOnes();
        CDeviceErrList marks;
        CRevision revision;
        CCalcEngine engine(tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
        engine.AutoSelect();
        const CDeviceTotalStatus& t = tree.m_system.GetTotals();
        EXPECT_DOUBLE_EQ(t.m_dAllowedPipeLength, c.allowed) << c.model << " " << c.american;
        EXPECT_DOUBLE_EQ(t.m_dDistributionLimit, 3.0) << c.model;
    }
}

TEST(EnginesSeriesRules, ModulePipesAreJudgedByTheirActualLimit)
{
    // The catalogue's one limit between the modules (10 m, as TAVK-P950YHM-A's
    // column 35) is the actual-length limit; there is no equivalent limit, so
    // byte 1 never fails and bends do not count. A unit of 2 modules has pipe
    // 1, of 3 modules pipes 1 and 2; outdoor code 63 sums all four pipes.
    struct Case {
        const char* what;
        int outdoorCode;
        int modules;
        std::array<double, 4> length;
        std::array<int, 4> bends;
        int byte2;
    } cases[] = {
        {"the second of three modules 10.5 m away", 61, 3, {5, 10.5, 0, 0}, {}, 0},
        {"the second of three modules 10 m away", 61, 3, {5, 10, 0, 0}, {}, 1},
        {"the first of two modules 10.01 m away", 61, 2, {10.01, 0, 0, 0}, {}, 0},
        {"the first of two modules 10 m away", 61, 2, {10, 0, 0, 0}, {}, 1},
        {"9 m and 3 bends: 9 + 3 x 0.5 = 10.5 m equivalent", 61, 2, {9, 0, 0, 0}, {3, 0, 0, 0}, 1},
        {"a second pipe that two modules do not have", 61, 2, {5, 11, 0, 0}, {}, 1},
        {"code 63 sums: 4 + 3 + 3.5 = 10.5 m", 63, 3, {4, 3, 3.5, 0}, {}, 0},
        {"code 63 sums: 4 + 3 + 3 = 10 m, 6 bends", 63, 3, {4, 3, 3, 0}, {2, 2, 2, 0}, 1},
    };
    for (const Case& c : cases) {
        JointTree t;
        t.outdoorSpec->m_outdoorCode = c.outdoorCode;
        t.outdoorSpec->m_value39 = c.modules;
        t.outdoorSpec->m_values32[3] = 10;
        COutDoorAttribute* a = t.tree.OutdoorAttr();
        a->m_dPipeLength1 = c.length[0];
        a->m_dPipeLength2 = c.length[1];
        a->m_dPipeLength3 = c.length[2];
        a->m_dPipeLength4 = c.length[3];
        a->m_nPipeBends1 = c.bends[0];
        a->m_nPipeBends2 = c.bends[1];
        a->m_nPipeBends3 = c.bends[2];
        a->m_nPipeBends4 = c.bends[3];
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        const int result = engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[1], 1) << c.what;
        EXPECT_EQ(flags[2], c.byte2) << c.what;
        EXPECT_EQ(result, c.byte2 ? 0 : 1) << c.what;
    }
}

static void AsQ3(JointTree& t) { t.tree.m_system.m_type = QStringLiteral("Q3"); }

// Placed units of the given item kinds in the system's box, off the pipes:
// the air-to-water rules count the system's placed units, two here.
static void PlaceUnits(JointTree& t, std::initializer_list<int> kinds, int hexCode, int boosterCode)
{
    for (int kind : kinds) {
        auto u = std::make_unique<CIndoorDevice>(&t.tree.m_system, nullptr, kind, CRect());
        auto* a = static_cast<CIndoorAttribute*>(u->m_pAttribute.get());
        a->m_bPlaced = 1;
        a->m_nItemKind = kind;
        t.tree.m_system.GetIndoorBox().push_back(std::move(u));
    }
    t.outdoorSpec->m_airToWaterHex = hexCode;
    t.outdoorSpec->m_airToWaterBooster = boosterCode;
}

// LH of the given circuit count whose second circuit runs 20 m (the main
// pipe 10 m), against a furthest actual limit of 39 m.
template <int kCircuits>
void LhSecondCircuit20(JointTree& t)
{
    t.tree.m_system.m_type = QStringLiteral("LH");
    t.circuits.m_circuitCount = kCircuits;
    t.tree.Outdoor()->m_vuv = &t.circuits;
    t.tree.OutdoorAttr()->m_dCircuitLength = 20.0;
    t.outdoorSpec->m_ratedValues[1] = 39;
}

// A WQ3 system of outdoor line 121 (record's largest total 100, 40
// imperial) with the heating inlet water given in tenths of a degree.
template <bool kImperial, int kInletTenths>
void Wq3Line121Inlet(JointTree& t)
{
    t.tree.m_system.m_type = QStringLiteral("WQ3");
    t.outdoorSpec->m_outdoorCode = 121;
    if constexpr (kImperial) {
        t.outdoorSpec->m_capacityUl = 33;
        t.outdoorSpec->m_value25 = 40;
    } else {
        t.outdoorSpec->m_capacity = 100;
        t.outdoorSpec->m_value25 = 100;
    }
    t.tree.m_project.m_design.m_heatInletWater = kInletTenths / 10.0;
}

// Each limit of the series rules at its value and one step past it.
// JointTree: main 10 m with 2 bends of 0.5 m, units 56 (10 m, 2 bends) and
// 71 (20 m) on the joint: total 10 + 10 + 20 = 40 m; furthest run 10 + 20 =
// 30 m actual, 11 + 20 = 31 m equivalent; after the first branch 20 m both.
TEST(EnginesSeriesRules, EachLimitHoldsAtItsValueAndFailsPastIt)
{
    using SetUp = void (*)(JointTree&);
    struct Case {
        const char* what;
        bool american;
        int byte;
        BYTE expected;
        SetUp setUp;
    };
    const Case cases[] = {
        // Q3 on R410A: the pipe table's total, else the record's (metres).
        {"Q3 R410A, 40 m against 40", false, 0, 1, [](JointTree& t) { AsQ3(t); t.outdoorSpec->m_ratedValues[0] = 40; }},
        {"Q3 R410A, 40 m against 39", false, 0, 0, [](JointTree& t) { AsQ3(t); t.outdoorSpec->m_ratedValues[0] = 39; }},
        {"Q3 older refrigerant, 40 m against 40", false, 0, 1,
         [](JointTree& t) {
             AsQ3(t);
             t.tree.m_project.m_property.m_refrigerant = 0;
             t.outdoorSpec->m_ratedValues[0] = 40;
         }},
        {"Q3 older refrigerant, 40 m against 39", false, 0, 0,
         [](JointTree& t) {
             AsQ3(t);
             t.tree.m_project.m_property.m_refrigerant = 0;
             t.outdoorSpec->m_ratedValues[0] = 39;
         }},
        // A total limit the record does not give (0) is not checked.
        {"K, no total limit", false, 0, 1, [](JointTree& t) { t.outdoorSpec->m_ratedValues[0] = 0; }},
        {"K, total limit 1 m", false, 0, 0, [](JointTree& t) { t.outdoorSpec->m_ratedValues[0] = 1; }},
        // N without branch boxes counts its units like every series.
        {"N, 2 units, at most 2", false, 4, 1,
         [](JointTree& t) {
             t.tree.m_system.m_type = QStringLiteral("N");
             t.outdoorSpec->m_maxIndoorCount = 2;
         }},
        {"N, 2 units, at most 1", false, 4, 0,
         [](JointTree& t) {
             t.tree.m_system.m_type = QStringLiteral("N");
             t.outdoorSpec->m_maxIndoorCount = 1;
         }},
        {"no unit: no unit size to judge", false, 3, 1, [](JointTree& t) { t.joint->m_children.clear(); }},
        // Furthest equivalent 31 m; after the first branch 20 m equivalent (0: not checked).
        {"furthest equivalent 31 against 31", false, 7, 1, [](JointTree& t) { t.outdoorSpec->m_ratedValues[2] = 31; }},
        {"furthest equivalent 31 against 30", false, 7, 0, [](JointTree& t) { t.outdoorSpec->m_ratedValues[2] = 30; }},
        {"after the first branch 20 against 20", false, 9, 1, [](JointTree& t) { t.outdoorSpec->m_values32[2] = 20; }},
        {"after the first branch 20 against 19", false, 9, 0, [](JointTree& t) { t.outdoorSpec->m_values32[2] = 19; }},
        {"after the first branch, no equivalent limit", false, 9, 1,
         [](JointTree& t) {
             t.outdoorSpec->m_values32[2] = 0;
         }},
        // Fresh-air units: 1.1 x 116 = 127.6, cut to 127, from -5 degrees
        // heating outdoor up; below it the outdoor code 116 itself.
        {"fresh air at -5 degrees, 127 against 127", false, 5, 1,
         [](JointTree& t) {
             t.unit71->m_freshAirIntake = QStringLiteral("TRUE");
             t.outdoorSpec->m_capacity = 116;
             t.tree.m_project.m_design.m_heatOutdoorDb = -5.0;
         }},
        {"fresh air at -5.1 degrees, 127 against 116", false, 5, 0,
         [](JointTree& t) {
             t.unit71->m_freshAirIntake = QStringLiteral("TRUE");
             t.outdoorSpec->m_capacity = 116;
             t.tree.m_project.m_design.m_heatOutdoorDb = -5.1;
         }},
        // WQ3 of outdoor code 121 with inlet water below 15 C (59 F): 1.3 x
        // the outdoor code (130; 1.3 x 33 = 42.9, cut 42 imperial) in place
        // of the record's largest total (100; 40 imperial). Total 127 (41).
        {"WQ3 inlet 14.9 C", false, 5, 1, &Wq3Line121Inlet<false, 149>},
        {"WQ3 inlet 15 C", false, 5, 0, &Wq3Line121Inlet<false, 150>},
        {"WQ3 inlet 14.9 C = 58.82 F", true, 5, 1, &Wq3Line121Inlet<true, 149>},
        {"WQ3 inlet 15 C = 59 F", true, 5, 0, &Wq3Line121Inlet<true, 150>},
        // The 150 m rule counts only from a unit of item kind 145.
        {"no kind 145, main pipe 150 m", false, 6, 1,
         [](JointTree& t) {
             t.outdoorSpec->m_ratedValues[1] = 1000;
             t.tree.OutdoorAttr()->m_dPipeLength = 150.0;
         }},
        {"no kind 145, modules 150 m apart", false, 6, 1,
         [](JointTree& t) {
             t.outdoorSpec->m_ratedValues[1] = 1000;
             t.outdoorSpec->m_value39 = 2;
             t.tree.OutdoorAttr()->m_dPipeLength1 = 150.0;
         }},
        // A limit row of the pipe table (threshold 0): furthest 30 m actual,
        // 31 m equivalent; outdoor unit to the controller 10 m actual, 11 m
        // equivalent (Q3).
        {"row: furthest 30 against 30", false, 6, 1,
         [](JointTree& t) {
             t.tables.m_app.m_restrictPipeTable.Parse("limit,TAVK-P400YHM-A,0,30,1000,1000\r\n");
         }},
        {"row: furthest 30 against 29.99", false, 6, 0,
         [](JointTree& t) {
             t.tables.m_app.m_restrictPipeTable.Parse("limit,TAVK-P400YHM-A,0,29.99,1000,1000\r\n");
         }},
        {"row: furthest equivalent 31 against 31", false, 7, 1,
         [](JointTree& t) {
             t.tables.m_app.m_restrictPipeTable.Parse("limit,TAVK-P400YHM-A,0,1000,31,1000\r\n");
         }},
        {"row: furthest equivalent 31 against 30.99", false, 7, 0,
         [](JointTree& t) {
             t.tables.m_app.m_restrictPipeTable.Parse("limit,TAVK-P400YHM-A,0,1000,30.99,1000\r\n");
         }},
        {"row: to the controller 10 against 10", false, 12, 1,
         [](JointTree& t) {
             AsQ3(t);
             t.tables.m_app.m_restrictPipeTable.Parse("limit,TAVK-P400YHM-A,0,1000,1000,10\r\n");
         }},
        {"row: to the controller 10 against 9.99", false, 12, 0,
         [](JointTree& t) {
             AsQ3(t);
             t.tables.m_app.m_restrictPipeTable.Parse("limit,TAVK-P400YHM-A,0,1000,1000,9.99\r\n");
         }},
        {"row: to the controller 11 equivalent against 11", false, 13, 1,
         [](JointTree& t) {
             AsQ3(t);
             t.tables.m_app.m_restrictPipeTable.Parse("limit,TAVK-P400YHM-A,0,1000,1000,11\r\n");
         }},
        {"row: to the controller 11 equivalent against 10.99", false, 13, 0,
         [](JointTree& t) {
             AsQ3(t);
             t.tables.m_app.m_restrictPipeTable.Parse("limit,TAVK-P400YHM-A,0,1000,1000,10.99\r\n");
         }},
        // Without a row: the record's limit, on R410A through the pipe table's fallback.
        {"R410A to the controller 10 against 10", false, 12, 1,
         [](JointTree& t) {
             AsQ3(t);
             t.outdoorSpec->m_values32[4] = 10;
         }},
        {"R410A to the controller 10 against 9", false, 12, 0,
         [](JointTree& t) {
             AsQ3(t);
             t.outdoorSpec->m_values32[4] = 9;
         }},
        {"R410A to the controller 11 equivalent against 11", false, 13, 1,
         [](JointTree& t) {
             AsQ3(t);
             t.outdoorSpec->m_values32[4] = 11;
         }},
        {"R410A to the controller 11 equivalent against 10", false, 13, 0,
         [](JointTree& t) {
             AsQ3(t);
             t.outdoorSpec->m_values32[4] = 10;
         }},
        {"older refrigerant to the controller 10 against 10", false, 12, 1,
         [](JointTree& t) {
             AsQ3(t);
             t.tree.m_project.m_property.m_refrigerant = 0;
             t.outdoorSpec->m_values32[4] = 10;
         }},
        {"older refrigerant to the controller 10 against 9", false, 12, 0,
         [](JointTree& t) {
             AsQ3(t);
             t.tree.m_project.m_property.m_refrigerant = 0;
             t.outdoorSpec->m_values32[4] = 9;
         }},
        // A single controller first on R410A takes an outdoor unit up to 350.
        {"single controller, outdoor 350", false, 16, 1,
         [](JointTree& t) {
             AsQ3(t);
             t.joint->m_type = kDeviceTypeSingleController;
             t.outdoorSpec->m_capacity = 350;
         }},
        {"single controller, outdoor 351", false, 16, 0,
         [](JointTree& t) {
             AsQ3(t);
             t.joint->m_type = kDeviceTypeSingleController;
             t.outdoorSpec->m_capacity = 351;
         }},
        // The two fresh-air models alone: their design heating down to -5 degrees.
        {"fresh-air model at -5 degrees", false, 14, 1,
         [](JointTree& t) {
             t.outdoorSpec->m_modelName = QStringLiteral("TAVN-P125VHM");
             t.joint->m_children.pop_back();
             t.unit56->m_capacityCode = 140;
             t.unit56->m_freshAirIntake = QStringLiteral("TRUE");
             t.tree.m_project.m_design.m_heatOutdoorDb = -5.0;
         }},
        // The small unit on outdoor codes 301 to 303: cooling up to 49 degrees (the record's range 50).
        {"small unit at 49 degrees", false, 14, 1,
         [](JointTree& t) {
             t.unit56->m_modelName = QStringLiteral("RONE-P20VMA2-E");
             t.outdoorSpec->m_outdoorCode = 301;
             t.outdoorSpec->m_values59[2] = 50.0;
             t.tree.m_project.m_design.m_coolOutdoorDb = 49.0;
         }},
        {"small unit at 49.1 degrees", false, 14, 0,
         [](JointTree& t) {
             t.unit56->m_modelName = QStringLiteral("RONE-P20VMA2-E");
             t.outdoorSpec->m_outdoorCode = 301;
             t.outdoorSpec->m_values59[2] = 50.0;
             t.tree.m_project.m_design.m_coolOutdoorDb = 49.1;
         }},
        {"fresh-air model at -5.1 degrees", false, 14, 0,
         [](JointTree& t) {
             t.outdoorSpec->m_modelName = QStringLiteral("TAVN-P125VHM");
             t.joint->m_children.pop_back();
             t.unit56->m_capacityCode = 140;
             t.unit56->m_freshAirIntake = QStringLiteral("TRUE");
             t.tree.m_project.m_design.m_heatOutdoorDb = -5.1;
         }},
        // Air-to-water units, item kind 77 heat exchanger, 78 booster (12 an
        // ordinary unit). Record codes 1 and 3 allow the kind, only 1 a
        // system of that kind alone. A kind that is absent is never judged.
        {"booster beside an ordinary unit, none allowed: exchanger byte", false, 43, 1,
         [](JointTree& t) { PlaceUnits(t, {78, 12}, 0, 0); }},
        {"booster beside an ordinary unit, none allowed: booster byte", false, 44, 0,
         [](JointTree& t) { PlaceUnits(t, {78, 12}, 0, 0); }},
        {"exchanger beside an ordinary unit, none allowed: booster byte", false, 44, 1,
         [](JointTree& t) { PlaceUnits(t, {77, 12}, 0, 0); }},
        {"boosters alone on codes 3: exchanger byte", false, 43, 1,
         [](JointTree& t) { PlaceUnits(t, {78, 78}, 3, 3); }},
        {"boosters alone on codes 3: booster byte", false, 44, 0,
         [](JointTree& t) { PlaceUnits(t, {78, 78}, 3, 3); }},
        {"exchangers alone on codes 3: booster byte", false, 44, 1,
         [](JointTree& t) { PlaceUnits(t, {77, 77}, 3, 3); }},
        // A second circuit longer than the main pipe counts in its place:
        // 20 + 20 = 40 m furthest; with one circuit 10 + 20 = 30 m.
        {"LH two circuits, furthest 40 against 39", false, 6, 0, &LhSecondCircuit20<2>},
        {"LH one circuit, furthest 30 against 39", false, 6, 1, &LhSecondCircuit20<1>},
        // The air-to-water units' codes against the outdoor code: the 71
        // unit as a heat exchanger unit against outdoor 71 and 70.
        {"air-to-water 71 on outdoor 71", false, 46, 1,
         [](JointTree& t) {
             t.unit71->m_typeName = QStringLiteral("Air to water Hex. unit");
             t.outdoorSpec->m_capacity = 71;
         }},
        {"air-to-water 71 on outdoor 70", false, 46, 0,
         [](JointTree& t) {
             t.unit71->m_typeName = QStringLiteral("Air to water Hex. unit");
             t.outdoorSpec->m_capacity = 70;
         }},
    };
    for (const Case& c : cases) {
        AreaScope area(c.american ? "USA (UL)" : "Europe");
        JointTree t;
        t.tree.m_system.m_ul = c.american ? 1 : 0;
        c.setUp(t);
        auto flags = AllOnes();
        CCalcEngine engine(t.tree.Outdoor());
        engine.CheckSystem(flags.data());
        ASSERT_EQ(engine.m_american, c.american ? 1 : 0) << c.what;
        EXPECT_EQ(flags[c.byte], c.expected) << c.what << ", byte " << c.byte;
    }
}

TEST(EnginesSeriesRules, LargeUnitOnAnEightBranchHeaderOfTheOlderRefrigerant)
{
    // N systems on refrigerant code 0: a unit whose metric code is greater
    // than 99 may not hang directly on an 8-branch header or a
    // multi-distribution pipe (byte 20).
    struct Case {
        const char* what;
        const char* series;
        int refrigerant;
        int hub;
        int branches;
        int code;
        bool belowAJoint;
        int byte20;
    } cases[] = {
        {"code 99 on an 8-branch header", "N", 0, kDeviceTypeHeader, 8, 99, false, 1},
        {"code 100 on an 8-branch header", "N", 0, kDeviceTypeHeader, 8, 100, false, 0},
        {"code 100 on a 4-branch header", "N", 0, kDeviceTypeHeader, 4, 100, false, 1},
        {"code 100 on a multi-distribution pipe", "N", 0, kDeviceTypeRootBranch, 8, 100, false, 0},
        {"code 100 on a joint below the header", "N", 0, kDeviceTypeHeader, 8, 100, true, 1},
        {"code 100 on refrigerant code 3", "N", 3, kDeviceTypeHeader, 8, 100, false, 1},
        {"code 100 in a K system", "K", 0, kDeviceTypeHeader, 8, 100, false, 1},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVN-P400YHM", 400);
        auto header = BranchRecord("BQJ-H8", c.branches, 1);
        auto joint = BranchRecord("BQJ-J", 2, 1);
        auto small = IndoorRecord("ROLA-P50", 50);
        auto unit = IndoorRecord("ROLA-PX", c.code);
        Tree tree(c.series, spec.get());
        tree.m_project.m_property.m_refrigerant = c.refrigerant;
        TestDevice* hub = tree.Add(tree.Outdoor(), c.hub, header.get());
        tree.Add(hub, kDeviceTypeIndoor, small.get(), 5.0);
        TestDevice* at = c.belowAJoint ? tree.Add(hub, kDeviceTypeJoint, joint.get(), 5.0) : hub;
        tree.Add(at, kDeviceTypeIndoor, unit.get(), 5.0);
        if (c.belowAJoint)
            tree.Add(at, kDeviceTypeIndoor, small.get(), 5.0);
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[20], c.byte20) << c.what;
    }
}

TEST(EnginesCapacityCorrection, FreshAirHeatingFactorTakesDryBulbThenWetBulb)
{
    // All-fresh heating factor (a, b) = (dry bulb, wet bulb): a > -5 gives
    // 1 - 0.0232 a, else 0.02453 b + 0.0002149 b^2 + 1.172.
    //   7 / 6 degrees:   1 - 0.0232 x 7 = 0.8376 (wet bulb first: 0.8608);
    //  -6 / -7 degrees:  -0.17171 + 0.0105301 + 1.172 = 1.0108201
    //                    (wet bulb first: 1.0325564).
    // The one all-fresh unit (code 50, rated heating 6.25 kW) heats with it.
    struct Case {
        double dryBulb, wetBulb, factor;
    } cases[] = {{7.0, 6.0, 0.8376}, {-6.0, -7.0, 1.0108201}};
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVK-P200YHM-A", 200);
        auto joint = BranchRecord("BQJ-J", 2, 1);
        auto fresh = IndoorRecord("ROFA-P50", 50);
        fresh->m_freshAirIntake = QStringLiteral("TRUE");
        Tree tree("K", spec.get());
        tree.m_project.m_design.m_heatOutdoorDb = c.dryBulb;
        tree.m_project.m_design.m_heatOutdoorWb = c.wetBulb;
        tree.m_project.m_design.m_heatOutdoorRh = 80;
        TestDevice* j = tree.Add(tree.Outdoor(), kDeviceTypeJoint, joint.get());
        tree.Add(j, kDeviceTypeIndoor, fresh.get(), 5.0);
        auto flags = AllOnes();
        CDeviceErrList marks;
        CRevision revision;
        CCalcEngine engine(tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
        engine.FindFirstBranch(tree.Outdoor());
        engine.CheckDeviceKinds(tree.Outdoor());
        engine.ComputeFurthestLengths();
        CapacityResult result;
        engine.CalcActualCapacity(result);
        EXPECT_NEAR(result.freshHeat, c.factor, 1e-12) << c.dryBulb;
        EXPECT_NEAR(result.sumHeat, 6.25 * c.factor, 1e-12) << c.dryBulb;
    }
}

TEST(EnginesCapacityCorrection, PackagedCoolingOnlyUnitKeepsNeutralConnectionFactors)
{
    // Close-control (LH) and floor-standing (LF) systems keep 1.0 for both
    // connection factors, a cooling-only unit too; a cooling-only K unit has
    // 0.0 for heating.
    struct Case {
        const char* series;
        double heat;
    } cases[] = {{"LH", 1.0}, {"LF", 1.0}, {"K", 0.0}};
    for (const Case& c : cases) {
        JointTree t;
        t.tree.m_system.m_type = QString::fromLatin1(c.series);
        t.outdoorSpec->m_coolingOnly = 1;
        auto flags = AllOnes();
        CDeviceErrList marks;
        CRevision revision;
        CCalcEngine engine(t.tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
        engine.FindFirstBranch(t.tree.Outdoor());
        engine.CheckDeviceKinds(t.tree.Outdoor());
        engine.ComputeFurthestLengths();
        CapacityResult result;
        engine.CalcActualCapacity(result);
        EXPECT_EQ(revision.m_stored[0], 1.0) << c.series;
        EXPECT_EQ(revision.m_stored[1], c.heat) << c.series;
    }
}

namespace {
// An indoor unit of the system's box: the correct-presence scaling goes
// over the box's placed units.
class BoxUnit : public CIndoorDevice {
public:
    BoxUnit(CSystem* system, CDevice* parent, CDeviceSpec* spec) : CIndoorDevice(system, parent, 12, CRect()), m_spec(spec)
    {
        m_pAttribute->m_strModelName = spec->m_modelName;
    }
    CDeviceSpec* GetSpec() override { return m_spec; }
    CDeviceSpec* m_spec;
};
} // namespace

namespace {
// Tables that give the joint tree's 400 unit real factors: connection 0.95 /
// 0.9 as ratios (flag 1; the indoor total 56 + 71 = 127 exceeds the unit's
// code when it is set to 100), piping 0.9 / 0.8 over the whole length, K 0.85
// at every outdoor temperature, temperature 1.0 at the design air (19 WB /
// 35 DB, 20 DB / 6 WB). The table named by omit is left empty.
void FillFactorTables(CCorvalisApp& app, const char* omit)
{
    auto fill = [omit](const char* name) { return !omit || std::strcmp(omit, name) != 0; };
    if (fill("connection cool"))
        app.m_indoorCapacityFactorTable.ParseCool("h\r\n0,TAVK-P400YHM-A,0,100,0.95,1\r\n"
                                                  "0,TAVK-P400YHM-A,0,200,0.95,1\r\n");
    if (fill("connection heat"))
        app.m_indoorCapacityFactorTable.ParseHeat("h\r\n0,TAVK-P400YHM-A,0,100,0.9,1\r\n"
                                                  "0,TAVK-P400YHM-A,0,200,0.9,1\r\n");
    if (fill("temperature cool"))
        app.m_capacityTempFactorTable.ParseCool("h\r\n0,TAVK-P400YHM-A,0,19,35,1.0,0\r\n");
    if (fill("temperature heat"))
        app.m_capacityTempFactorTable.ParseHeat("h\r\n0,TAVK-P400YHM-A,0,20,6,1.0,0\r\n");
    if (fill("piping cool"))
        app.m_pipeFactorTable.ParseCool("h\r\nref,TAVK-P400YHM-A,0,100,0,1000,0,0,0.9,0\r\n"
                                        "ref,TAVK-P400YHM-A,0,200,0,1000,0,0,0.9,0\r\n");
    if (fill("piping heat"))
        app.m_pipeFactorTable.ParseHeat("h\r\nref,TAVK-P400YHM-A,0,100,0,1000,0,0,0.8,0\r\n"
                                        "ref,TAVK-P400YHM-A,0,200,0,1000,0,0,0.8,0\r\n");
    if (fill("K"))
        app.m_kFactorTable.Parse("h\r\nTAVK-P400YHM-A,0,-20,0.85\r\nTAVK-P400YHM-A,0,20,0.85\r\n");
    // Water-source rows (air, water temperature, water volume), flat 1.0.
    const char* water = "h\r\nair,TAVK-P400YHM-A,0,-100,100,0,0,1,0\r\n"
                        "wtemp,TAVK-P400YHM-A,0,-100,100,0,0,1,0\r\n"
                        "wvolume,TAVK-P400YHM-A,0,-100,100,0,0,1,0\r\n";
    if (fill("water cool"))
        app.m_capacityCorrectionTable.ParseCool(water);
    if (fill("water heat"))
        app.m_capacityCorrectionTable.ParseHeat(water);
}

bool CorrectJointTree(JointTree& t, CRevision& revision)
{
    auto flags = AllOnes();
    CDeviceErrList marks;
    CCalcEngine engine(t.tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
    // The design mode as the engine's entries read it.
    engine.m_individualDesign = t.tree.m_project.m_design.m_perUnitTemperatures == 1 ? 1 : 0;
    engine.FindFirstBranch(t.tree.Outdoor());
    engine.CheckDeviceKinds(t.tree.Outdoor());
    engine.ComputeFurthestLengths();
    CapacityResult result;
    return engine.CalcActualCapacity(result);
}
} // namespace

TEST(EnginesCapacityCorrection, FloorStandingSystemKeepsNeutralFactorsWhereTheTablesGiveOthers)
{
    // With the factor tables filled a K system takes their factors and is
    // corrected; a floor-standing (LF) system keeps 1.0 in every field and is
    // reported uncorrected.
    struct Case {
        const char* series;
        bool corrected;
        double connCool, connHeat, pipeCool, pipeHeat, k;
    } cases[] = {{"K", true, 0.95, 0.9, 0.9, 0.8, 0.85}, {"LF", false, 1.0, 1.0, 1.0, 1.0, 1.0}};
    for (const Case& c : cases) {
        JointTree t;
        t.tree.m_system.m_type = QString::fromLatin1(c.series);
        t.outdoorSpec->m_capacity = 100;
        FillFactorTables(t.tables.m_app, nullptr);
        CRevision revision;
        EXPECT_EQ(CorrectJointTree(t, revision), c.corrected) << c.series;
        EXPECT_NEAR(revision.m_stored[0], c.connCool, 1e-12) << c.series;
        EXPECT_NEAR(revision.m_stored[1], c.connHeat, 1e-12) << c.series;
        EXPECT_NEAR(revision.m_stored[2], 1.0, 1e-12) << c.series;
        EXPECT_NEAR(revision.m_stored[3], 1.0, 1e-12) << c.series;
        EXPECT_NEAR(revision.m_stored[4], c.pipeCool, 1e-12) << c.series;
        EXPECT_NEAR(revision.m_stored[5], c.pipeHeat, 1e-12) << c.series;
        EXPECT_NEAR(revision.m_stored[6], c.k, 1e-12) << c.series;
    }
}

TEST(EnginesCapacityCorrection, AMissingFactorRowLeavesTheSystemUncorrected)
{
    // A table without a row for the unit answers 0: the system is then not
    // corrected, whichever factor is missing (a factor of 0 is no factor).
    // A water-source (WK) system reads the water rows in place of the
    // temperature and K rows; with an air-to-water unit on it, the unit's
    // own water temperature row, whose absence leaves the factor at 1.0.
    // The mixed air-to-water outdoor capacity takes no connection factor
    // (1.0 always), so it is worked without those rows.
    const struct {
        const char* series;
        const char* omit;
        bool corrected, mixedCorrected;
    } cases[] = {{"K", nullptr, true, true},
                 {"K", "connection cool", false, true},
                 {"K", "connection heat", false, true},
                 {"K", "piping cool", false, false},
                 {"K", "piping heat", false, false},
                 {"K", "K", false, false},
                 {"K", "temperature cool", false, false},
                 {"K", "temperature heat", false, false},
                 {"WK", nullptr, true, true},
                 {"WK", "K", true, true},
                 {"WK", "water cool", false, false},
                 {"WK", "water heat", false, false},
                 {"WK atw", nullptr, true, true},
                 {"WK atw", "rowa", true, true}};
    for (const auto& c : cases) {
        const QString label = QString::fromLatin1(c.series) + u' ' + QLatin1String(c.omit ? c.omit : "all rows");
        const bool atw = std::strcmp(c.series, "WK atw") == 0;
        JointTree t;
        t.tree.m_system.m_type = atw ? QStringLiteral("WK") : QString::fromLatin1(c.series);
        t.outdoorSpec->m_capacity = 100;
        FillFactorTables(t.tables.m_app, c.omit);
        if (atw) {
            // The 56 unit is an air-to-water heat exchanger: its own water
            // temperature row (0.9) replaces the outdoor one; without that
            // row the outdoor water temperature factor stays neutral (1.0).
            // The correction averages the placed units of the system's box.
            static_cast<CIndoorAttribute*>(t.a->m_pAttribute.get())->m_nItemKind = 77;
            auto placed = std::make_unique<BoxUnit>(&t.tree.m_system, t.joint, t.unit56.get());
            static_cast<CIndoorAttribute*>(placed->m_pAttribute.get())->m_nItemKind = 77;
            static_cast<CIndoorAttribute*>(placed->m_pAttribute.get())->m_bPlaced = 1;
            t.tree.m_system.GetIndoorBox().push_back(std::move(placed));
            if (!c.omit || std::strcmp(c.omit, "rowa") != 0) {
                t.tables.m_app.m_capacityCorrectionTable.ParseCool(
                    "h\r\nwtemprowa,ROLA-P56TAVK-P400YHM-A,0,0,-100,100,0,0,0.9,0\r\n");
                t.tables.m_app.m_capacityCorrectionTable.ParseHeat(
                    "h\r\nwtemprowa,ROLA-P56TAVK-P400YHM-A,0,0,-100,100,0,0,0.9,0\r\n");
            }
        }
        CRevision revision;
        EXPECT_EQ(CorrectJointTree(t, revision), c.corrected) << qPrintable(label);
        if (atw) {
            EXPECT_NEAR(revision.m_working[0], c.omit ? 1.0 : 0.9, 1e-12) << qPrintable(label);
        }
        auto flags = AllOnes();
        CDeviceErrList marks;
        CCalcEngine engine(t.tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
        engine.FindFirstBranch(t.tree.Outdoor());
        engine.CheckDeviceKinds(t.tree.Outdoor());
        engine.ComputeFurthestLengths();
        EXPECT_EQ(engine.CalcCoolHeatCapacity(t.tree.Outdoor()), c.mixedCorrected) << qPrintable(label);
        t.tree.m_system.GetIndoorBox().clear();
    }
}

TEST(EnginesCapacityCorrection, MixedAirToWaterSystemInEachCapacityUnitAndDesignMode)
{
    // A K system of a booster (kind 78) and an ordinary 71 unit, the outdoor
    // unit rated 5.0 / 10.0 kW so that it, not the units, limits the system:
    //   outdoor cooling 0.9 (piping) x 5.0 = 4.5 kW,
    //   heating 0.85 (K) x 0.8 (piping) x 10.0 = 6.8 kW.
    //   71 unit (7.952 / 8.875 kW rated) at the displayed 19 WB / 20 DB:
    //   cooling 7.952 x (19 - 10) / 9 = 7.952, heating 8.875 x (45 - 20) x
    //   0.04 = 8.875; per unit at its own 22 WB / 15 DB (a cooling dry bulb
    //   of 27 beside them): 7.952 x 12 / 9 = 10.602667, 8.875 x 30 x 0.04 = 10.65.
    //   Booster: heating 10.02 kW (34188.24 BTU/h), no cooling.
    // In BTU/h the records' BTU columns hold the same figures and every
    // result comes back in kW.
    constexpr double kBtuToKw = 0.00029308323563892143;
    for (int btu : {0, 1}) {
        for (int perUnit : {0, 1}) {
            SCOPED_TRACE(std::string(btu ? "BTU/h" : "kW") + (perUnit ? ", per unit" : ", design"));
            SettingScope unit("unit_btu", btu);
            JointTree t;
            t.outdoorSpec->m_capacity = 100;
            t.outdoorSpec->m_values12[0] = 5.0;
            t.outdoorSpec->m_values12[1] = 10.0;
            t.outdoorSpec->m_values12[2] = 5.0 / kBtuToKw;
            t.outdoorSpec->m_values12[3] = 10.0 / kBtuToKw;
            t.unit71->m_values13[0] = t.unit71->m_ratedValues[0] / kBtuToKw;
            t.unit71->m_values13[2] = t.unit71->m_ratedValues[2] / kBtuToKw;
            FillFactorTables(t.tables.m_app, nullptr);
            t.tree.m_project.m_design.m_perUnitTemperatures = perUnit;
            t.tree.OutdoorAttr()->m_dCoolingDryBulb = 35.0;
            t.tree.OutdoorAttr()->m_dHeatingWetBulb = 6.0;
            auto* booster = static_cast<CIndoorAttribute*>(t.a->m_pAttribute.get());
            booster->m_nItemKind = 78;
            auto* own = static_cast<CIndoorAttribute*>(t.b->m_pAttribute.get());
            own->m_dIndoorCoolingDryBulb = 27.0;
            own->m_dIndoorCoolingWetBulb = 22.0;
            own->m_dIndoorHeatingDryBulb = 15.0;
            for (auto [spec, kind] : {std::pair{t.unit56.get(), 78}, std::pair{t.unit71.get(), 0}}) {
                auto placed = std::make_unique<BoxUnit>(&t.tree.m_system, t.joint, spec);
                static_cast<CIndoorAttribute*>(placed->m_pAttribute.get())->m_nItemKind = kind;
                static_cast<CIndoorAttribute*>(placed->m_pAttribute.get())->m_bPlaced = 1;
                t.tree.m_system.GetIndoorBox().push_back(std::move(placed));
            }
            CRevision revision;
            EXPECT_TRUE(CorrectJointTree(t, revision));
            EXPECT_NEAR(t.tree.OutdoorAttr()->m_dCoolingCapacity, 4.5, 1e-6);
            EXPECT_NEAR(t.tree.OutdoorAttr()->m_dHeatingCapacity, 6.8, 1e-6);
            EXPECT_NEAR(own->m_dCoolingCapacity, perUnit ? 10.602667 : 7.952, 1e-6);
            EXPECT_NEAR(own->m_dHeatingCapacity, perUnit ? 10.65 : 8.875, 1e-6);
            EXPECT_NEAR(booster->m_dHeatingCapacity, 10.02, 1e-3);
            t.tree.m_system.GetIndoorBox().clear();
        }
    }
}

TEST(EnginesUnitRoutines, UnitWithoutARatingRowHasNoComboFactorWhateverTheAir)
{
    // Without a rating row the factor is 0; the indoor air only moves a
    // factor that exists (at 30 DB a row's value would gain 3 * 0.04).
    TablesScope tables;
    auto spec = OutdoorRecord("DLV-P", 140);
    auto unit = IndoorRecord("ROLA-P99", 100);
    Tree tree("DLV", spec.get());
    TestDevice* u = tree.Add(tree.Outdoor(), kDeviceTypeIndoor, unit.get(), 5.0);
    tree.m_project.m_design.m_coolIndoorDb = 30.0;
    CCalcEngine engine(tree.Outdoor());
    EXPECT_EQ(engine.GetRatedComboFactor(u), 0.0);
}

TEST(EnginesSurvey, FurthestRunOfTheSpecialKindsCountsUnitsFromCode70)
{
    // Units of kind 145 or 217 of code 70 and up give the furthest run of the
    // special kinds; a unit of code 69 does not.
    const struct {
        int kind, code;
        double expected;
    } cases[] = {{145, 70, 20.0}, {145, 69, 0.0}, {217, 70, 20.0}, {217, 69, 0.0}, {144, 70, 0.0}};
    for (const auto& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVK-P400YHM-A", 400);
        auto jointSpec = BranchRecord("J", 2, 1);
        auto unit = IndoorRecord("U", c.code);
        auto plain = IndoorRecord("P", 56);
        Tree tree("K", spec.get());
        // outdoor -(5 m)- joint -(20 m)- the unit, -(30 m)- a plain unit
        TestDevice* joint = tree.Add(tree.Outdoor(), kDeviceTypeJoint, jointSpec.get(), 5.0);
        TestDevice* u = tree.Add(joint, kDeviceTypeIndoor, unit.get(), 20.0);
        tree.Add(joint, kDeviceTypeIndoor, plain.get(), 30.0);
        static_cast<CIndoorAttribute*>(u->m_pAttribute.get())->m_nItemKind = c.kind;
        CCalcEngine engine(tree.Outdoor());
        engine.FindFirstBranch(tree.Outdoor());
        engine.CheckDeviceKinds(tree.Outdoor());
        engine.ComputeFurthestLengths();
        EXPECT_DOUBLE_EQ(engine.m_furthestSpecialKind, c.expected) << c.kind << " " << c.code;
    }
}

TEST(EnginesDesignTemperatures, SmallUnitOnTheYkaLineNeedsTenDegreesAndAtMost49)
{
    // With a RONE-P20VMA2-E placed, a TAVC-P..YKA unit fails when its record
    // lets it cool below 10 degrees outdoors or the design asks more than 49;
    // both limits themselves pass. Without that unit only the record counts.
    struct Case {
        bool small;
        double recordMin, outdoorDb;
        BYTE expected;
    } cases[] = {{true, 10.0, 49.0, 1}, {true, 10.0, 49.1, 0}, {true, 9.9, 35.0, 0}, {false, 9.9, 49.1, 1}};
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVC-P200YKA", 200);
        spec->m_values59[1] = c.recordMin;
        spec->m_values59[2] = 52.0;
        auto unit = IndoorRecord(c.small ? "RONE-P20VMA2-E" : "RONE-P25VMA2-E", 20);
        Tree tree("K", spec.get());
        tree.m_project.m_design.m_coolOutdoorDb = c.outdoorDb;
        tree.Add(tree.Outdoor(), kDeviceTypeIndoor, unit.get(), 5.0);
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[14], c.expected) << c.small << " " << c.recordMin << " " << c.outdoorDb;
    }
}

TEST(EnginesDesignTemperatures, SingleFreshAirUnitOfCode140HeatsDownToMinus5)
{
    // Per-unit design: a single all-fresh unit of code 140 on a TAVN-P125VHM
    // takes outdoor air for heating down to -5 degrees, not below; other
    // all-fresh units go down to -10.
    struct Case {
        const char* outdoor;
        double heatingDb;
        BYTE expected;
    } cases[] = {{"TAVN-P125VHM", -5.0, 1}, {"TAVN-P125VHM", -5.1, 0}, {"TAVN-P140VHM", -5.1, 1}};
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord(c.outdoor, 140);
        auto unit = IndoorRecord("ROFA-P140", 140);
        unit->m_freshAirIntake = QStringLiteral("TRUE");
        Tree tree("K", spec.get());
        tree.m_project.m_design.m_perUnitTemperatures = 1;
        tree.OutdoorAttr()->m_dCoolingDryBulb = 35.0;
        tree.OutdoorAttr()->m_dHeatingWetBulb = 6.0;
        TestDevice* u = tree.Add(tree.Outdoor(), kDeviceTypeIndoor, unit.get(), 5.0);
        auto* ia = static_cast<CIndoorAttribute*>(u->m_pAttribute.get());
        ia->m_dOutdoorCoolingDryBulb = 30.0;
        ia->m_dOutdoorHeatingDryBulb = c.heatingDb;
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[14], c.expected) << c.outdoor << " " << c.heatingDb;
    }
}

TEST(EnginesUnitRoutines, PortLoadFactorAtTheBoundsOfItsBand)
{
    // Two units on one port of a branch controller: 97 % when their codes sum
    // to more than 80 and at most 140 (imperial codes: more than 30, at most 54).
    struct Case {
        bool american;
        int codes[2];
        double factor;
    } cases[] = {
        {false, {40, 40}, 1.0},   {false, {40, 41}, 0.97}, {false, {70, 70}, 0.97}, {false, {70, 71}, 1.0},
        {true, {15, 15}, 1.0},    {true, {15, 16}, 0.97},  {true, {27, 27}, 0.97},  {true, {27, 28}, 1.0},
    };
    for (const Case& c : cases) {
        TablesScope tables;
        std::optional<AreaScope> area;
        if (c.american)
            area.emplace("USA (UL)");
        auto spec = OutdoorRecord("TAVQ-P", 400);
        spec->m_outdoorCode = 136;
        auto controller = BranchRecord("CMB", 8, 1);
        auto joint = BranchRecord("J", 2, 1);
        std::unique_ptr<CInDoorSpec> units[2];
        Tree tree("Q3", spec.get());
        tree.m_system.m_ul = c.american ? 1 : 0;
        TestDevice* main = tree.Add(tree.Outdoor(), kDeviceTypeMainController, controller.get());
        TestDevice* onPort = tree.Add(main, kDeviceTypeJoint, joint.get());
        TestDevice* first = nullptr;
        for (int i = 0; i < 2; ++i) {
            units[i] = IndoorRecord("U", c.codes[i]);
            units[i]->m_capacityCodeUl = c.codes[i];
            TestDevice* u = tree.Add(onPort, kDeviceTypeIndoor, units[i].get(), 5.0);
            first = first ? first : u;
        }
        CCalcEngine engine(tree.Outdoor());
        engine.UpdateAmericanRegionFlag();
        ASSERT_EQ(engine.m_american, c.american ? 1 : 0);
        EXPECT_DOUBLE_EQ(engine.GetCapacityRatioFactor(first), c.factor)
            << (c.american ? "imperial " : "metric ") << c.codes[0] << " + " << c.codes[1];
    }
}

TEST(EnginesUnitRoutines, RestrictedOutdoorLinesAtTheEndsOfTheirRanges)
{
    // The listed lines take the port-load factor on any branch controller;
    // 136 to 139 and 278 to 281 are ranges, each end included.
    const struct {
        int code;
        bool restricted;
    } cases[] = {{135, false}, {136, true}, {139, true}, {140, false},
                 {277, false}, {278, true}, {281, true}, {282, false}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::IsRestrictedOutdoorLine(c.code), c.restricted) << c.code;
}

TEST(EnginesCapacityCorrection, AllFreshFactorsHoldWithinTheirHumidityBands)
{
    // Outdoor air of 30 to 80 % in cooling and 30 to 90 % in heating, each
    // end included, gives all-fresh units their factors; the capacity and
    // both input calculations ask this one rule.
    const struct {
        double rh;
        bool cool, heat;
    } cases[] = {{29, false, false}, {30, true, true}, {80, true, true},
                 {81, false, true},  {90, false, true}, {91, false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(AllFreshCoolHumidityHolds(c.rh), c.cool) << c.rh;
        EXPECT_EQ(AllFreshHeatHumidityHolds(c.rh), c.heat) << c.rh;
    }
}

TEST(EnginesDesignTemperatures, HeatingWaterMinimumOfTheWq3LinesPastTheirConnectionRatio)
{
    // A WQ3 unit of the lines 121 to 123 connected past 130 % of its code 200
    // (a total above 260) heats only from water of 15 degrees; its record
    // allows 10. Water of 12 degrees fails there and passes everywhere else.
    // The design check and the per-unit check ask the same rule.
    struct Case {
        int line;
        int total;
        BYTE expected;
    } cases[] = {{120, 261, 1}, {121, 261, 0}, {123, 261, 0}, {124, 261, 1}, {121, 260, 1}};
    for (const Case& c : cases) {
        for (int perUnit : {0, 1}) {
            TablesScope tables;
            auto spec = OutdoorRecord("TAVW-P200", 200);
            spec->m_outdoorCode = c.line;
            spec->m_values68[0] = 10.0; spec->m_values68[1] = 45.0; // cooling water
            spec->m_values68[2] = 10.0; spec->m_values68[3] = 45.0; // heating water
            auto unit = IndoorRecord("U", c.total);
            Tree tree("WQ3", spec.get());
            tree.m_project.m_design.m_perUnitTemperatures = perUnit;
            tree.m_project.m_design.m_heatInletWater = 12.0;
            tree.OutdoorAttr()->m_dCoolingInletWater = 30.0;
            tree.OutdoorAttr()->m_dHeatingInletWater = 12.0;
            TestDevice* u = tree.Add(tree.Outdoor(), kDeviceTypeIndoor, unit.get(), 5.0);
            auto* ia = static_cast<CIndoorAttribute*>(u->m_pAttribute.get());
            ia->m_dIndoorCoolingWetBulb = 19.0;
            ia->m_dIndoorHeatingDryBulb = 20.0;
            auto flags = AllOnes();
            CCalcEngine engine(tree.Outdoor());
            engine.CheckSystem(flags.data());
            EXPECT_EQ(flags[14], c.expected) << c.line << " " << c.total << (perUnit ? " per unit" : " design");
        }
    }
}

TEST(EnginesCapacityCorrection, CorrectPresenceScalesThePlacedUnitsOnly)
{
    // Two placed 100-class units (11.2 kW cooling, 12.5 kW heating each at
    // 19 WB / 20 DB) on an outdoor unit of 22.4 / 25 kW whose piping gives
    // 0.9 / 0.8: 20.16 kW cooling and 20 kW heating are shared out, 10.08
    // and 10 kW a unit. A unit waiting in the box keeps what it had.
    TablesScope tables;
    SettingScope presence("correctpresence", 1);
    tables.m_app.m_capacityTempFactorTable.ParseCool("h\r\n0,TAVK-P200,0,19,35,1.0,0\r\n");
    tables.m_app.m_capacityTempFactorTable.ParseHeat("h\r\n0,TAVK-P200,0,20,6,1.0,0\r\n");
    tables.m_app.m_pipeFactorTable.ParseCool("h\r\nref,TAVK-P200,0,200,0,1000,0,0,0.9,0\r\n");
    tables.m_app.m_pipeFactorTable.ParseHeat("h\r\nref,TAVK-P200,0,200,0,1000,0,0,0.8,0\r\n");
    tables.m_app.m_kFactorTable.Parse("h\r\nTAVK-P200,0,-20,1.0\r\nTAVK-P200,0,20,1.0\r\n");
    auto spec = OutdoorRecord("TAVK-P200", 200);
    auto joint = BranchRecord("J", 2, 1);
    auto unit = IndoorRecord("ROLA-P100", 100);
    Tree tree("K", spec.get());
    TestDevice* j = tree.Add(tree.Outdoor(), kDeviceTypeJoint, joint.get(), 10.0);
    // The box's units go before the tree that their joint belongs to.
    struct BoxGuard {
        Tree& tree;
        TestDevice* joint;
        ~BoxGuard()
        {
            joint->m_children.clear();
            tree.m_system.GetIndoorBox().clear();
        }
    } guard{tree, j};
    std::vector<CIndoorDevice*> units;
    for (int i = 0; i < 3; ++i) {
        auto u = std::make_unique<BoxUnit>(&tree.m_system, i < 2 ? j : nullptr, unit.get());
        auto* a = static_cast<CIndoorAttribute*>(u->m_pAttribute.get());
        a->m_bPlaced = i < 2 ? 1 : 0;
        a->m_dPipeLength = 5.0;
        if (i < 2)
            j->m_children.push_back(u.get());
        units.push_back(u.get());
        tree.m_system.GetIndoorBox().push_back(std::move(u));
    }
    units[2]->m_pAttribute->m_dCoolingCapacity = 5.6;
    units[2]->m_pAttribute->m_dHeatingCapacity = 6.3;

    CRevision revision;
    auto flags = AllOnes();
    CDeviceErrList marks;
    CCalcEngine engine(tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
    engine.FindFirstBranch(tree.Outdoor());
    engine.CheckDeviceKinds(tree.Outdoor());
    engine.ComputeFurthestLengths();
    ASSERT_TRUE(engine.CalcCoolHeatCapacity(tree.Outdoor()));
    EXPECT_NEAR(tree.OutdoorAttr()->m_dCoolingCapacity, 20.16, 1e-9);
    EXPECT_NEAR(tree.OutdoorAttr()->m_dHeatingCapacity, 20.0, 1e-9);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(units[size_t(i)]->m_pAttribute->m_dCoolingCapacity, 10.08, 1e-9) << i;
        EXPECT_NEAR(units[size_t(i)]->m_pAttribute->m_dHeatingCapacity, 10.0, 1e-9) << i;
    }
    EXPECT_EQ(units[2]->m_pAttribute->m_dCoolingCapacity, 5.6);
    EXPECT_EQ(units[2]->m_pAttribute->m_dHeatingCapacity, 6.3);
}

TEST(EnginesMultiSplit, UnitWithoutARatingRowIsMarked)
{
    // Two GUHU units on the outdoor unit; the rating table has a row for the
    // first only (combination value 0.7). The second gets no sensible share
    // and flag bit 4, as a DLV unit without a row does.
    TablesScope tables;
    AreaScope area("Europe");
    tables.AddRatingRowInEveryRegion("U,GUHU-P,7.1,8.0,0.7");
    auto spec = OutdoorRecord("GUHU-P", 71);
    auto rated = IndoorRecord("U", 71);
    auto unrated = IndoorRecord("V", 35);
    Tree tree("GUHU", spec.get());
    TestDevice* first = tree.Add(tree.Outdoor(), kDeviceTypeIndoor, rated.get());
    TestDevice* second = tree.Add(tree.Outdoor(), kDeviceTypeIndoor, unrated.get());
    auto flags = AllOnes();
    CDeviceErrList marks;
    CRevision revision;
    CCalcEngine engine(tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
    engine.FindFirstBranch(tree.Outdoor());
    engine.CheckDeviceKinds(tree.Outdoor());
    engine.ComputeFurthestLengths();
    ASSERT_TRUE(engine.CalcMultiSplitTempCorrection());
    EXPECT_EQ(first->m_dwCalcFlags & 4, 0u);
    EXPECT_EQ(second->m_dwCalcFlags & 4, 4u);
    EXPECT_EQ(second->m_pAttribute->m_dSensibleCapacity, 0.0);
    EXPECT_GT(first->m_pAttribute->m_dSensibleCapacity, 0.0);
}

TEST(EnginesSeriesRules, HybridUnitToControllerByTheCommonLimitAndBendLength)
{
    // The catalogue has no HVN-only per-bend length and no HVN-only
    // controller limit: an HVN main pipe is judged like a Q3 one, by the
    // record's 0.5 m per bend and its 110 m outdoor-to-controller limit
    // (TAVH-P200YNM-A, columns 38 and 36). Equivalent 100 + 20 x 0.5 = 110
    // passes, 100 + 21 x 0.5 = 110.5 fails byte 13; 110.5 m actual fails 12.
    struct Case {
        double main;
        int bends;
        int byte12, byte13;
    } cases[] = {{100.0, 20, 1, 1}, {100.0, 21, 1, 0}, {110.5, 0, 0, 0}};
    for (const Case& c : cases) {
        TablesScope tables;
        auto spec = OutdoorRecord("TAVH-P200YNM-A", 200);
        spec->m_values32[4] = 110;
        auto joint = BranchRecord("HVJ", 2, 1);
        auto unit = IndoorRecord("RONH-P50", 50);
        Tree tree("HVN", spec.get());
        tree.OutdoorAttr()->m_dPipeLength = c.main;
        tree.OutdoorAttr()->m_nBends = c.bends;
        TestDevice* hub = tree.Add(tree.Outdoor(), kDeviceTypeJoint, joint.get());
        tree.Add(hub, kDeviceTypeIndoor, unit.get(), 5.0);
        tree.Add(hub, kDeviceTypeIndoor, unit.get(), 5.0);
        auto flags = AllOnes();
        CCalcEngine engine(tree.Outdoor());
        engine.CheckSystem(flags.data());
        EXPECT_EQ(flags[12], c.byte12) << c.main << " " << c.bends;
        EXPECT_EQ(flags[13], c.byte13) << c.main << " " << c.bends;
    }
}

// A heat-exchanger unit's capacity on its straight lines, rated 11.2 kW
// cooling and 12.5 kW heating, water-volume factors 1: cooling
// 11.2 x (inlet - 10) / 13, heating 12.5 x (45 - inlet) / 15. The dialog's
// water ranges (cooling 10..30, heating 15..45) end where a line reaches
// zero; a stored value past an end gives no capacity, never a negative one.
TEST(EnginesUnitRoutines, HeatExchangerCapacityIsNeverBelowZero)
{
    TablesScope tables;
    tables.m_app.m_capacityCorrectionTable.ParseCool("h\r\nwvolume,HEX,0,-100,100,0,0,1,0\r\n");
    tables.m_app.m_capacityCorrectionTable.ParseHeat("h\r\nwvolume,HEX,0,-100,100,0,0,1,0\r\n");
    auto spec = OutdoorRecord("TAVK-P", 200);
    auto hex = IndoorRecord("HEX", 100);
    hex->m_ratedValues[0] = 11.2;
    hex->m_ratedValues[2] = 12.5;
    Tree tree("K", spec.get());
    TestDevice* unit = tree.Add(tree.Outdoor(), kDeviceTypeIndoor, hex.get(), 5.0);
    auto* a = static_cast<CIndoorAttribute*>(unit->m_pAttribute.get());
    a->m_nItemKind = 77;
    const struct {
        double coolInlet, heatInlet, cooling, heating;
    } cases[] = {
        {10.0, 45.0, 0.0, 0.0},                      // both ends where the lines reach zero
        {9.0, 46.0, 0.0, 0.0},                       // one past them: none, not -0.86 / -0.83
        {7.0, 50.0, 0.0, 0.0},                       // further: none, not -2.58 / -4.17
        {12.0, 30.0, 11.2 * 2.0 / 13.0, 12.5},       // 1.72 kW; heating at its rating
        {30.0, 15.0, 11.2 * 20.0 / 13.0, 25.0},      // the other ends: 17.23 and 25.0 kW
    };
    CCalcEngine engine(tree.Outdoor());
    for (const auto& c : cases) {
        a->m_dCoolingInletWater = c.coolInlet;
        a->m_dHeatingInletWater = c.heatInlet;
        double cooling = 0.0, heating = 0.0;
        engine.CorrectUnitCapacities(cooling, unit, heating);
        EXPECT_NEAR(a->m_dCoolingCapacity, c.cooling, 1e-12) << c.coolInlet;
        EXPECT_NEAR(a->m_dHeatingCapacity, c.heating, 1e-12) << c.heatInlet;
        EXPECT_NEAR(cooling, c.cooling, 1e-12) << c.coolInlet;
        EXPECT_NEAR(heating, c.heating, 1e-12) << c.heatInlet;
    }
}

// The unit the engine works in picks the record's own column, kW or the
// tables' BTU/h (a record rated 14300 BTU/h says 4.2 kW, not 14300 / 3412),
// and a BTU/h figure taken to kW lands on the figure worked out by hand, so
// that a whole rating shows whole again.
TEST(EnginesCapacityUnits, TheWorkingUnitPicksTheRecordsOwnColumn)
{
    using capacity_figures::Figure;
    using engine::kRatedCool, engine::kRatedSensible, engine::kRatedHeat, engine::Rated, engine::RatedFigure,
        engine::RatedKw;
    const struct {
        const Figure& figure;
        double kwColumn;
    } rows[] = {{capacity_figures::kFigures[0], 4.2}, // the tables rate in whole BTU/h
                {capacity_figures::kFigures[1], 3.5},
                {capacity_figures::kFigures[4], 1.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.figure.what);
        auto indoor = IndoorRecord("I", 50);
        auto outdoor = OutdoorRecord("O", 100);
        for (int f = kRatedCool; f <= kRatedHeat; ++f) {
            indoor->m_ratedValues[f] = row.kwColumn;
            indoor->m_values13[f] = row.figure.btuh;
        }
        outdoor->m_values12[0] = outdoor->m_values12[1] = row.kwColumn;
        outdoor->m_values12[2] = outdoor->m_values12[3] = row.figure.btuh;
        for (RatedFigure f : {kRatedCool, kRatedSensible, kRatedHeat}) {
            SCOPED_TRACE(f);
            EXPECT_EQ(Rated(indoor.get(), f, false), row.kwColumn);
            EXPECT_EQ(Rated(indoor.get(), f, true), row.figure.btuh);
            EXPECT_EQ(RatedKw(indoor.get(), f, false), row.kwColumn);
            EXPECT_DOUBLE_EQ(RatedKw(indoor.get(), f, true), row.figure.kw);
            EXPECT_EQ(KwToBtuH(RatedKw(indoor.get(), f, true)), row.figure.btuh);
            if (f == kRatedSensible)
                continue;
            EXPECT_EQ(Rated(outdoor.get(), f, false), row.kwColumn);
            EXPECT_EQ(Rated(outdoor.get(), f, true), row.figure.btuh);
            EXPECT_DOUBLE_EQ(RatedKw(outdoor.get(), f, true), row.figure.kw);
        }
    }
}
