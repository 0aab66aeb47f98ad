// The diagram editor's speed on the reference data: painting a 50-unit
// heat-recovery system through the view (selection frame included), one
// drag feedback step (hit test, drop rules, cursor), and the refresh after
// an edit.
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
#include "support/HangDevice.h"
#include "systems/System.h"
#include "views/ui/MouseUI.h"
#include "views/ui/PipingViewWidget.h"

namespace {

struct Fixture {
    CScriptedUi ui;
    CQuorPipingApp app;
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    CSystem* system = nullptr;
    CDevice* lastUnit = nullptr;

    Fixture()
    {
        LoadCatalogue(app.CatalogueSet(), QuorPaths::ProgramDir());
        doc.OnNewDocument();
        app.SetActiveProjectDoc(&doc);
        CProject* p = doc.GetCurrentProject();
        system = p->AddSystemOfType(QStringLiteral("Q3"));
        p->SetCurrentSystem(p->GetAllSystemCount() - 1);
        // A main controller with a chain of joints on its first port.
        CDevice* controller = HangDevice(system->GetRoot(), 0, 24, QString());
        CDevice* joint = HangDevice(controller, 0, 7, QString());
        for (int i = 0; i < 48; ++i) {
            HangDevice(joint, 0, 17, QString());
            joint = HangDevice(joint, 1, 7, QString());
        }
        HangDevice(joint, 0, 17, QString());
        lastUnit = HangDevice(joint, 1, 17, QString());
        system->Relayout();
        system->Recalculate(nullptr, 0);
    }
    ~Fixture() { app.SetActiveProjectDoc(nullptr); }
};

void BM_PaintHeatRecovery50Units(benchmark::State& state)
{
    Fixture f;
    CPipingViewWidget view(&f.doc);
    view.resize(1200, 900);
    f.doc.m_layoutDirty = 1;
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&image);
    view.MouseUI()->Select(f.lastUnit);
    for (auto _ : state)
        view.viewport()->render(&image);
    state.counters["units"] = f.system->CountIndoorUnits();
}
BENCHMARK(BM_PaintHeatRecovery50Units)->Unit(benchmark::kMillisecond);

void BM_DragFeedbackStep(benchmark::State& state)
{
    Fixture f;
    CPipingViewWidget view(&f.doc);
    view.resize(1200, 900);
    view.BeginExternalDrag(17, 0);
    const CRect r = f.lastUnit->GetConnectRect();
    const CPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (auto _ : state)
        view.MouseUI()->OnDragMove(0, at);
    view.EndExternalDrag();
}
BENCHMARK(BM_DragFeedbackStep)->Unit(benchmark::kMicrosecond);

void BM_RefreshAfterEdit(benchmark::State& state)
{
    Fixture f;
    CPipingViewWidget view(&f.doc);
    view.resize(1200, 900);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        // The refresh schedules the repaint; the event loop paints it.
        view.RefreshAfterEdit(0);
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_RefreshAfterEdit)->Unit(benchmark::kMillisecond);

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
