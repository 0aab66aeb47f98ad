// The application shell's speed on the reference data: loading the
// catalogue and the library tables then building the main window on a new
// project and painting it into an image (not the program's start, which
// bench/start_ratio.py times from the process's launch to the first paint
// on an X server), rebuilding the system list while moving through 20
// control systems of 20 systems, and painting a 50-unit system in the
// diagram view. Each with its cold figure: the first run in a fresh process.
#include <cstdlib>
#include <memory>
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "app/ui/ApplicationShell.h"
#include "app/ui/MainFrame.h"
#include "services/QuorPipingApp.h"
#include "calclib/interface/CorvalisApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "catalogue/ItemKind.h"
#include "support/HangDevice.h"
#include "systems/System.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"
#include "DiagramScene.h"
#include "PipedProject.h"
#include "GuiBenchMain.h"

namespace {

using tess_bench::LoadReferenceCatalogue;

// Whether anything but one colour was painted: the check that a paint ran.
bool Painted(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

bool LoadDataAndPaintMainWindow()
{
    CQuorPipingApp app;
    LoadReferenceCatalogue(app);
    CCorvalisApp tables;
    tables.InitInstance();
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    CApplicationShell shell(&doc);
    shell.InitialUpdate();
    shell.Frame()->resize(1024, 720);
    shell.Frame()->show();
    const bool painted = Painted(shell.Frame()->grab().toImage());
    shell.Frame()->hide();
    return painted;
}

void BM_LoadDataAndPaintMainWindow(benchmark::State& state)
{
    CScriptedUi ui;
    for (auto _ : state) {
        if (!LoadDataAndPaintMainWindow()) {
            state.SkipWithError("the main window was not painted");
            return;
        }
    }
}
BENCHMARK(BM_LoadDataAndPaintMainWindow)->Unit(benchmark::kMillisecond);
TESS_COLD_CASE("BM_LoadDataAndPaintMainWindow", [] {
    static CScriptedUi ui;
    return std::function<void()>([] {
        if (!LoadDataAndPaintMainWindow())
            std::_Exit(3); // the parent fails the case
    });
});

// Every system has its outdoor unit and indoor units with models (a K system
// two on a joint, a Q3 system four on a single branch controller), a design
// Check System passes, and no dialog opens: a modal one would wait for a user.
void BM_RebuildSystemList(benchmark::State& state)
{
    CScriptedUi ui;
    ui.SetDefaultAnswer(kIdCancel);
    CQuorPipingApp app;
    LoadReferenceCatalogue(app);
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    app.SetActiveProjectDoc(&doc);
    for (int c = 0; c < 20; ++c) {
        CProject* p = c == 0 ? doc.GetCurrentProject() : doc.AppendProject(std::make_unique<CProject>());
        const bool q3 = c % 2 != 0;
        while (p->GetAllSystemCount() < 20)
            p->AddSystemOfType(q3 ? QStringLiteral("Q3") : QStringLiteral("K"));
        for (int i = 0; i < p->GetAllSystemCount(); ++i) {
            CSystem* s = p->m_systems[size_t(i)].get();
            // As after the series selection and the outdoor unit dialog of a new system.
            s->SetSeriesConfirmed(1);
            s->SetAutoSelectRequest(0);
            const bool k = s->GetTypeName().compare(QLatin1String("K"), Qt::CaseInsensitive) == 0;
            s->GetRoot()->SetModel(QString::fromLatin1(k ? "TAVK-P200YHM-A" : "TAVQ-P200YGM-A"));
            CDevice* branch = k ? HangDevice(s->GetRoot(), 0, tess_bench::kJoint, QString::fromLatin1(tess_bench::kJointModel))
                                : HangDevice(s->GetRoot(), 0, kItemKindDvSingle, QStringLiteral("BQD-P4V-GA"));
            // Units of code 63 on a joint, of 32 on each port of a controller:
            // 126 or 128, within what a 200 takes.
            if (k) {
                HangDevice(branch, 0, tess_bench::kIndoor, QStringLiteral("ROLA-P63DGQ-N"));
                HangDevice(branch, 1, tess_bench::kIndoor, QStringLiteral("ROLA-P63DGQ-N"));
            } else {
                for (int port = 0; port < 4; ++port)
                    HangDevice(branch, port, tess_bench::kIndoor, QStringLiteral("ROLA-P32DGQ-N"));
            }
            s->Relayout();
        }
        p->SetCurrentSystem(0);
    }
    doc.ClearChangeFlags(kHintChanged);
    CApplicationShell shell(&doc);
    shell.InitialUpdate();
    if (const std::string refusal = tess_bench::CheckEveryControlSystem(doc, shell.Frame()->PipingView());
        !refusal.empty()) {
        state.SkipWithError(refusal.c_str());
        app.SetActiveProjectDoc(nullptr);
        return;
    }
    // Were the outdoor unit dialog asked for all the same, it would wait
    // for a user: the benchmark reports it instead.
    int outdoorDialogs = 0;
    shell.Frame()->PipingView()->GetHooks().openOutdoorDetail = [&outdoorDialogs](CSystem*) {
        ++outdoorDialogs;
        return 1;
    };
    shell.Frame()->resize(1024, 720);
    shell.Frame()->show();
    int next = 1;
    for (auto _ : state) {
        doc.SelectControlSystem(next);
        // The list shows the chosen control system's 20 systems.
        if (doc.GetCurrentProject() != doc.GetProject(next) || shell.Frame()->ProjectView()->count() != 20) {
            state.SkipWithError("the system list was not rebuilt");
            break;
        }
        next = (next + 1) % 20;
    }
    if (!ui.dialogsRun.empty() || outdoorDialogs > 0 || !ui.messages.empty())
        state.SkipWithError("a dialog or a message box was opened");
    app.SetActiveProjectDoc(nullptr);
}
BENCHMARK(BM_RebuildSystemList)->Unit(benchmark::kMillisecond);

// The diagram is drawn into an image, so that only the view's own drawing
// is timed.
struct PaintScene : tess_bench::DiagramScene {
    QImage image;
    PaintScene() : DiagramScene(50, false)
    {
        view = std::make_unique<CPipingViewWidget>(&doc);
        view->resize(1200, 900);
        doc.m_layoutDirty = 1;
        image = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void Paint() { view->viewport()->render(&image); }
};

void BM_Paint50UnitSystem(benchmark::State& state)
{
    PaintScene s;
    const std::string refusal = s.Refusal();
    if (!refusal.empty()) {
        state.SkipWithError(("Check System refuses the design: " + refusal).c_str());
        return;
    }
    s.image.fill(Qt::white);
    for (auto _ : state)
        s.Paint();
    state.counters["units"] = s.system->CountIndoorUnits();
    if (!Painted(s.image))
        state.SkipWithError("the system was not painted");
}
BENCHMARK(BM_Paint50UnitSystem)->Unit(benchmark::kMillisecond);
// The first paint in a fresh process: fonts, pictures and label sizes new.
TESS_COLD_CASE("BM_Paint50UnitSystem", [] {
    PaintScene* s = new PaintScene;
    s->image.fill(Qt::white);
    return std::function<void()>([s] {
        s->Paint();
        if (!Painted(s->image))
            std::_Exit(3);
    });
});

} // namespace

TESS_GUI_BENCHMARK_MAIN()
