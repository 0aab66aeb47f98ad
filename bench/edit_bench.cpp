// What a user waits for after each edit of a diagram, on the shipped
// catalogue and tables with a model on every unit: the edit itself, the
// recalculation, the check-box panel's refresh and the repaint of the view.
// Systems of 10 to 800 indoor units, drawn as a chain of joints and as a
// balanced tree of joints, show how the cost grows.
#include <QApplication>
#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include "DiagramScene.h"

namespace {

using namespace tess_bench;
using Scene = DiagramScene;

Scene* NewScene(int count, bool tree)
{
    auto* s = new Scene(count, tree);
    s->ShowView();
    return s;
}

// A dialog's OK on one unit: another model, recalculated and shown.
void EditModel(Scene& s, bool& flip)
{
    CDevice* unit = s.units.back();
    flip = !flip;
    unit->SetModel(QString::fromLatin1(flip ? kUnitB : kUnitA));
    s.system->Recalculate(unit, 0);
    s.Show();
}

// A removal then a drop of a unit on the slot it leaves.
void RemoveAndDrop(Scene& s)
{
    CDevice* unit = s.units.back();
    CDevice* parent = unit->GetParent();
    auto* p = static_cast<CParentDevice*>(parent);
    int slot = 0;
    while (slot < p->ChildCount() && p->ChildAt(slot) != unit)
        ++slot;
    s.system->RemoveDevice(unit, 0, 1, 0);
    s.units.pop_back();
    s.system->Relayout();
    s.system->Recalculate(nullptr, 0);
    s.Show();
    CDevice* dropped = s.Unit(parent, slot);
    s.system->Relayout();
    s.system->Recalculate(dropped, 0);
    s.Show();
}

// A move: two units change places.
void Swap(Scene& s)
{
    s.system->MoveDevice(s.units.front(), s.units.back(), 1, 1);
    std::swap(s.units.front(), s.units.back());
    s.system->Recalculate(s.units.back(), 0);
    s.Show();
}

void EditRound(Scene& s, bool& flip)
{
    EditModel(s, flip);
    RemoveAndDrop(s);
    Swap(s);
}

void BM_Edits(benchmark::State& state)
{
    std::unique_ptr<Scene> s(NewScene(int(state.range(0)), state.range(1) != 0));
    bool flip = false;
    Scene::PaintCounter* counter = s->CountPaints();
    for (auto _ : state)
        EditRound(*s, flip);
    state.counters["units"] = s->system->CountIndoorUnits();
    // Four edits, each painted once.
    if (counter->paints != 4 * int(state.iterations()))
        state.SkipWithError("not one paint per edit");
}
BENCHMARK(BM_Edits)
    ->ArgNames({"units", "tree"})
    ->ArgsProduct({{10, 50, 200, 800}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_DialogOk(benchmark::State& state)
{
    std::unique_ptr<Scene> s(NewScene(int(state.range(0)), state.range(1) != 0));
    bool flip = false;
    for (auto _ : state)
        EditModel(*s, flip);
}
BENCHMARK(BM_DialogOk)->ArgNames({"units", "tree"})->ArgsProduct({{50, 800}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_Paint(benchmark::State& state)
{
    std::unique_ptr<Scene> s(NewScene(int(state.range(0)), state.range(1) != 0));
    for (auto _ : state)
        s->view->viewport()->repaint();
}
BENCHMARK(BM_Paint)->ArgNames({"units", "tree"})->ArgsProduct({{50, 800}, {0, 1}})->Unit(benchmark::kMillisecond);

// A small part of the view exposed again (a tooltip or a dialog moved off
// it): 300 x 200 pixels in the middle of the 1200 x 900 view.
void BM_PaintRect(benchmark::State& state)
{
    std::unique_ptr<Scene> s(NewScene(int(state.range(0)), state.range(1) != 0));
    for (auto _ : state)
        s->view->viewport()->repaint(QRect(450, 350, 300, 200));
}
BENCHMARK(BM_PaintRect)->ArgNames({"units", "tree"})->ArgsProduct({{50, 800}, {0, 1}})->Unit(benchmark::kMillisecond);

// The first round of edits in a fresh process: nothing measured or laid
// out before, as after opening a project. The scene (catalogue, tables,
// first paint) is built outside the time.
std::function<void()> ColdEdits(int count, bool tree)
{
    Scene* s = NewScene(count, tree);
    return [s] {
        bool flip = false;
        EditRound(*s, flip);
    };
}
TESS_COLD_CASE("BM_Edits/units:50/tree:0", [] { return ColdEdits(50, false); });
TESS_COLD_CASE("BM_Edits/units:50/tree:1", [] { return ColdEdits(50, true); });
TESS_COLD_CASE("BM_Edits/units:800/tree:0", [] { return ColdEdits(800, false); });

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
