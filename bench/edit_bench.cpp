// What a user waits for after each edit of a diagram, on the shipped
// catalogue and tables with a model on every unit: the edit itself, the
// recalculation, the check-box panel's refresh and the repaint of the view.
// Systems of 10 to 800 indoor units, drawn as a chain of joints and as a
// balanced tree of joints, show how the cost grows.
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "model/Device.h"
#include "model/ParentDevice.h"
#include "support/HangDevice.h"
#include "systems/System.h"
#include "views/ui/PipingViewWidget.h"

namespace {

constexpr int kJoint = 7;
constexpr int kIndoor = 12;
const char* const kOutdoor = "TAVK-P400YHM-A";
const char* const kJointModel = "BQJ-Y102S-G2";
const char* const kUnitA = "ROLA-P40DGQ-N";
const char* const kUnitB = "ROLA-P50DGQ-N";

struct Scene {
    CScriptedUi ui;
    CQuorPipingApp app;
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    CSystem* system = nullptr;
    std::vector<CDevice*> units;
    std::unique_ptr<CPipingViewWidget> view;

    Scene(int count, bool tree)
    {
        LoadCatalogue(app.CatalogueSet(), QuorPaths::ProgramDir());
        doc.OnNewDocument();
        app.SetActiveProjectDoc(&doc);
        CProject* p = doc.GetCurrentProject();
        system = p->AddSystemOfType(QStringLiteral("K"));
        p->SetCurrentSystem(p->GetAllSystemCount() - 1);
        system->GetRoot()->SetModel(QString::fromLatin1(kOutdoor));
        if (tree)
            Grow(system->GetRoot(), 0, count);
        else
            Chain(count);
        system->Relayout();
        system->Recalculate(nullptr, 0);
        view = std::make_unique<CPipingViewWidget>(&doc);
        view->resize(1200, 900);
        view->show();
        QApplication::processEvents();
    }
    ~Scene()
    {
        view.reset();
        app.SetActiveProjectDoc(nullptr);
    }

    CDevice* Unit(CDevice* parent, int i)
    {
        CDevice* d = HangDevice(parent, i, kIndoor, QString::fromLatin1(kUnitA));
        units.push_back(d);
        return d;
    }
    void Chain(int count)
    {
        CDevice* joint = HangDevice(system->GetRoot(), 0, kJoint, QString::fromLatin1(kJointModel));
        for (int i = 0; i < count - 2; ++i) {
            Unit(joint, 0);
            joint = HangDevice(joint, 1, kJoint, QString::fromLatin1(kJointModel));
        }
        Unit(joint, 0);
        Unit(joint, 1);
    }
    // count units below slot i of parent, halved at each joint.
    void Grow(CDevice* parent, int i, int count)
    {
        if (count == 1) {
            Unit(parent, i);
            return;
        }
        CDevice* joint = HangDevice(parent, i, kJoint, QString::fromLatin1(kJointModel));
        Grow(joint, 0, count / 2);
        Grow(joint, 1, count - count / 2);
    }

    // The end of every edit: the view's refresh and the repaint it asks for.
    void Show()
    {
        view->RefreshAfterEdit(0);
        view->viewport()->repaint();
    }
};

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

void BM_Edits(benchmark::State& state)
{
    Scene s(int(state.range(0)), state.range(1) != 0);
    bool flip = false;
    for (auto _ : state) {
        EditModel(s, flip);
        RemoveAndDrop(s);
        Swap(s);
    }
    state.counters["units"] = s.system->CountIndoorUnits();
}
BENCHMARK(BM_Edits)
    ->ArgNames({"units", "tree"})
    ->ArgsProduct({{10, 50, 200, 800}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_DialogOk(benchmark::State& state)
{
    Scene s(int(state.range(0)), state.range(1) != 0);
    bool flip = false;
    for (auto _ : state)
        EditModel(s, flip);
}
BENCHMARK(BM_DialogOk)->ArgNames({"units", "tree"})->ArgsProduct({{50, 800}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_Paint(benchmark::State& state)
{
    Scene s(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        s.view->viewport()->repaint();
}
BENCHMARK(BM_Paint)->ArgNames({"units", "tree"})->ArgsProduct({{50, 800}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
