// The auto selection on two 50-unit systems: a heat-recovery system whose main
// branch controller feeds three sub controllers, and a heat-pump system on a
// chain of joints.
#include <array>

#include <benchmark/benchmark.h>
#include "ColdRun.h"

#include "calclib/engines/CalcEngine.h"
#include "calclib/interface/CorvalisLists.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "calclib/engines_TestTree.h"
#include "systems/DeviceErr.h"

using namespace enginetest;

namespace {

// Owns the catalogue records that the trees borrow as plain pointers through get(). A Records
// object must outlive its Tree, so both benchmarks declare it first: locals are destroyed in
// reverse order.
struct Records {
    std::unique_ptr<COutDoorSpec> outdoor = OutdoorRecord("TAVQ-P800YGM-A", 800);
    std::unique_ptr<CInDoorSpec> unit = IndoorRecord("ROLA-P40", 40);
    std::unique_ptr<CBranchSpec> joint = BranchRecord("BQJ-K102S-G2", 2, 1);
    std::unique_ptr<CDVcontrollerParentSpec> main = std::make_unique<CDVcontrollerParentSpec>(CCsvRow(std::string_view()));
    std::unique_ptr<CDVcontrollerSlaveSpec> sub = std::make_unique<CDVcontrollerSlaveSpec>(CCsvRow(std::string_view()));
    Records()
    {
        outdoor->m_maxIndoorCount = 64;
        main->m_text5 = QStringLiteral("14");
        main->m_outputTexts[2] = QStringLiteral("GA");
        sub->m_outputTexts[2] = QStringLiteral("GA");
    }
};

// Times the engine's construction together with AutoSelect. The tree is built once by the caller,
// so a later pass starts from whatever the previous one left on it.
void RunAutoSelect(benchmark::State& state, Tree& tree)
{
    // The engine gets only the pointer, not the length; 64 matches m_maxIndoorCount of the outdoor
    // record.
    std::array<BYTE, 64> flags{};
    CDeviceErrList marks;
    CRevision revision;
    for (auto _ : state) {
        // The engine holds pointers to flags and marks, so both are reset here to give each pass
        // the same start.
        flags.fill(1);
        marks.clear();
        CCalcEngine engine(tree.Outdoor(), nullptr, flags.data(), &marks, &revision);
        benchmark::DoNotOptimize(engine.AutoSelect());
    }
    // The selection sums the units' capacities on the outdoor unit.
    if (!(tree.OutdoorAttr()->m_dCoolingCapacity > 0))
        state.SkipWithError("nothing was selected");
}

void BM_AutoSelectHeatRecovery50(benchmark::State& state)
{
    TablesScope tables;
    Records r;
    Tree tree("Q3", r.outdoor.get());
    tree.OutdoorAttr()->m_dPipeLength = 30.0;
    TestDevice* main = tree.Add(tree.Outdoor(), kDeviceTypeMainController, r.main.get(), 0.0);
    // Fourteen units hang directly on the main controller, and the three sub controllers below
    // take 12 each: 14 + 36 = 50.
    for (int i = 0; i < 14; ++i)
        tree.Add(main, kDeviceTypeIndoor, r.unit.get(), 5.0 + i, i % 3);
    // j1 carries one sub controller and j2, and j2 carries the other two, so two joints split one
    // branch three ways.
    TestDevice* j1 = tree.Add(main, kDeviceTypeJoint, r.joint.get(), 3.0);
    TestDevice* subs[3];
    subs[0] = tree.Add(j1, kDeviceTypeSubController, r.sub.get(), 10.0);
    TestDevice* j2 = tree.Add(j1, kDeviceTypeJoint, r.joint.get(), 4.0);
    subs[1] = tree.Add(j2, kDeviceTypeSubController, r.sub.get(), 10.0);
    subs[2] = tree.Add(j2, kDeviceTypeSubController, r.sub.get(), 12.0);
    for (TestDevice* sub : subs)
        for (int i = 0; i < 12; ++i)
            tree.Add(sub, kDeviceTypeIndoor, r.unit.get(), 4.0 + i, 1);
    RunAutoSelect(state, tree);
}
BENCHMARK(BM_AutoSelectHeatRecovery50)->Unit(benchmark::kMicrosecond);

void BM_AutoSelectHeatPump50(benchmark::State& state)
{
    TablesScope tables;
    Records r;
    Tree tree("K", r.outdoor.get());
    tree.OutdoorAttr()->m_dPipeLength = 30.0;
    TestDevice* joint = tree.Add(tree.Outdoor(), kDeviceTypeJoint, r.joint.get(), 0.0);
    for (int i = 0; i < 48; ++i) {
        // Each joint takes a unit, then the next joint, which becomes the parent for the following
        // pass.
        tree.Add(joint, kDeviceTypeIndoor, r.unit.get(), 3.0 + i % 7, i % 2);
        joint = tree.Add(joint, kDeviceTypeJoint, r.joint.get(), 2.0);
    }
    // The 49th joint is still bare after the loop; two units end the chain, 48 + 2 = 50.
    tree.Add(joint, kDeviceTypeIndoor, r.unit.get(), 5.0);
    tree.Add(joint, kDeviceTypeIndoor, r.unit.get(), 6.0);
    RunAutoSelect(state, tree);
}
BENCHMARK(BM_AutoSelectHeatPump50)->Unit(benchmark::kMicrosecond);

} // namespace

TESS_BENCHMARK_MAIN()
