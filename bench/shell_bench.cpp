// The application shell's speed on the reference data: start to the first
// painted main window (catalogue and library tables loaded), rebuilding the
// system list while moving through 20 control systems of 20 systems, and
// painting a 50-unit system in the diagram view.
#include <memory>
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "app/ui/ApplicationShell.h"
#include "app/ui/MainFrame.h"
#include "app/QuorPipingApp.h"
#include "calclib/interface/CorvalisApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "support/HangDevice.h"
#include "systems/System.h"
#include "views/ui/PipingViewWidget.h"
#include "GuiBenchMain.h"

namespace {

// The packaged-unit catalogue is the process's own: it is filled once.
void LoadReferenceCatalogue(CQuorPipingApp& app)
{
    static bool packagedLoaded = false;
    CCatalogueSet set = app.CatalogueSet();
    if (packagedLoaded)
        set.packagedUnits = nullptr;
    packagedLoaded = true;
    LoadCatalogue(set, QuorPaths::ProgramDir());
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    CScriptedUi ui;
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(shell.Frame()->grab());
        shell.Frame()->hide();
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_RebuildSystemList(benchmark::State& state)
{
    CScriptedUi ui;
    CQuorPipingApp app;
    LoadReferenceCatalogue(app);
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    for (int c = 0; c < 20; ++c) {
        CProject* p = c == 0 ? doc.GetCurrentProject() : doc.AppendProject(std::make_unique<CProject>());
        while (p->GetAllSystemCount() < 20)
            p->AddSystemOfType(c % 2 ? QStringLiteral("Q3") : QStringLiteral("K"));
        p->SetCurrentSystem(0);
    }
    CApplicationShell shell(&doc);
    shell.InitialUpdate();
    shell.Frame()->resize(1024, 720);
    shell.Frame()->show();
    int next = 1;
    for (auto _ : state) {
        doc.SelectControlSystem(next);
        next = (next + 1) % 20;
    }
}
BENCHMARK(BM_RebuildSystemList)->Unit(benchmark::kMillisecond);

void BM_Paint50UnitSystem(benchmark::State& state)
{
    CScriptedUi ui;
    CQuorPipingApp app;
    LoadReferenceCatalogue(app);
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    app.SetActiveProjectDoc(&doc);
    CSystem* s = doc.GetCurrentProject()->GetCurrentSystem();
    CDevice* joint = HangDevice(s->GetRoot(), 0, 7, QString());
    for (int i = 0; i < 48; ++i) {
        HangDevice(joint, 0, 12, QString());
        joint = HangDevice(joint, 1, 7, QString());
    }
    HangDevice(joint, 0, 12, QString());
    HangDevice(joint, 1, 12, QString());
    s->Relayout();
    s->Recalculate(nullptr, 0);
    CPipingViewWidget view(&doc);
    view.resize(1200, 900);
    doc.m_layoutDirty = 1;
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        view.viewport()->render(&image);
    state.counters["units"] = s->CountIndoorUnits();
    app.SetActiveProjectDoc(nullptr);
}
BENCHMARK(BM_Paint50UnitSystem)->Unit(benchmark::kMillisecond);

} // namespace

TESS_GUI_BENCHMARK_MAIN()
