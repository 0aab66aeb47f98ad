// The diagram editor's speed on the reference data: painting a 50-unit
// heat-recovery system through the view (selection frame included), one
// drag feedback step (hit test, drop rules, cursor), and the refresh after
// an edit.
#include <QApplication>
#include <QImage>
#include <QEvent>
#include <benchmark/benchmark.h>
#include "ColdRun.h"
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

// Whether anything but the white ground was painted.
bool Painted(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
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
    image.fill(Qt::white);
    for (auto _ : state)
        view.viewport()->render(&image);
    state.counters["units"] = f.system->CountIndoorUnits();
    if (!Painted(image))
        state.SkipWithError("nothing was painted");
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
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    for (auto _ : state) {
        // The refresh schedules the repaint; the event loop paints it.
        view.RefreshAfterEdit(0);
        view.viewport()->repaint();
    }
    view.viewport()->removeEventFilter(&counter);
    if (counter.paints < int(state.iterations()))
        state.SkipWithError("not every refresh was painted");
}
BENCHMARK(BM_RefreshAfterEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
