// The indoor unit dialog's speed on the reference catalogue: opening it
// (construction, lists and layout) for a new unit of a K system and for one
// below a branch box of a DLV system, and refilling the model list as a size
// radio changes. Goals: under 100 ms to open, under 5 ms to refill.
#include <memory>
#include <QApplication>
#include <benchmark/benchmark.h>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "dialogs/ui/InDoorUnitDlg.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "support/HangDevice.h"
#include "systems/System.h"
#include "GuiBenchMain.h"

namespace {

enum : int { kCassetteKind = 12, kConcealedKind = 15, kBranchBoxKind = 48 };

// One application with the reference catalogue and a document for all runs.
struct Reference {
    Reference()
    {
        LoadCatalogue(app.CatalogueSet(), QuorPaths::ProgramDir());
        doc.OnNewDocument();
        app.SetActiveProjectDoc(&doc);
    }
    ~Reference() { app.SetActiveProjectDoc(nullptr); }
    CSystem* System(const char* type, const char* outdoor)
    {
        CSystem* s = doc.GetCurrentProject()->AddSystemOfType(QString::fromLatin1(type));
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        return s;
    }
    CScriptedUi ui;
    CQuorPipingApp app;
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
};

Reference& Ref()
{
    static Reference r;
    return r;
}

void Open(CSystem* s, int kind, CDevice* target, int* models)
{
    CInDoorUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.SetNewUnitEx(s->GetTypeName(), kind, target);
    dlg.DesignConditionMode = 1;
    dlg.OnInitDialog();
    *models = int(dlg.ModelTexts().size());
}

void BM_OpenIndoorDialogK(benchmark::State& state)
{
    CSystem* s = Ref().System("K", "TAVK-P250YHM-A");
    int models = 0;
    for (auto _ : state)
        Open(s, kCassetteKind, nullptr, &models);
    state.counters["models"] = models;
    if (models == 0)
        state.SkipWithError("the dialog offered no model");
}
BENCHMARK(BM_OpenIndoorDialogK)->Unit(benchmark::kMillisecond);

void BM_OpenIndoorDialogDlvBranchBox(benchmark::State& state)
{
    CSystem* s = Ref().System("DLV", "TAVM-P50VHA");
    s->SetNetworkFlag(0);
    CDevice* box = HangDevice(s->GetRoot(), 0, kBranchBoxKind, QStringLiteral("KAX-MK50"));
    CDevice* place = (*box->GetChildren())[0];
    int models = 0;
    for (auto _ : state)
        Open(s, kConcealedKind, place, &models);
    state.counters["models"] = models;
    if (models == 0)
        state.SkipWithError("the dialog offered no model");
}
BENCHMARK(BM_OpenIndoorDialogDlvBranchBox)->Unit(benchmark::kMillisecond);

void BM_RefillModelListOnSizeRadio(benchmark::State& state)
{
    CSystem* s = Ref().System("K", "TAVK-P250YHM-A");
    CInDoorUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.SetNewUnit(s->GetTypeName(), kConcealedKind);
    dlg.OnInitDialog();
    int radio = 0;
    for (auto _ : state) {
        dlg.m_nStaticPressureRadio = radio;
        benchmark::DoNotOptimize(dlg.FillModelList(true));
        radio = (radio + 1) % 3;
    }
    state.counters["models"] = double(dlg.ModelTexts().size());
    if (dlg.ModelTexts().empty())
        state.SkipWithError("the list offered no model");
}
BENCHMARK(BM_RefillModelListOnSizeRadio)->Unit(benchmark::kMicrosecond);

} // namespace

TESS_GUI_BENCHMARK_MAIN()
