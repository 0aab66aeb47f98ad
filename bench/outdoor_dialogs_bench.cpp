// The outdoor unit dialog on the reference catalogue: opening it for a K and
// a WQ3 system (list, voltage, panel, rows), and a voltage change that
// rebuilds the list. Goals: under 100 ms to open, under 10 ms to rebuild.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include "ColdRun.h"

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "dialogs/ui/OutDoorUnitDlg.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "model/Device.h"
#include "model/OutdoorAttribute.h"
#include "systems/System.h"

namespace {

// The application, document and scripted user interface that a dialog needs around it. The members
// exist before the constructor body runs, so the document is already active when the catalogue is
// loaded into the application's set.
struct World {
    std::unique_ptr<CQuorPipingApp> app = std::make_unique<CQuorPipingApp>();
    std::unique_ptr<CQuorProjectDoc> doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    CScriptedUi ui;
    World()
    {
        app->SetActiveProjectDoc(doc.get());
        LoadCatalogue(app->CatalogueSet(), QuorPaths::ProgramDir());
    }
    // Adds a system to the current project on each call. The project keeps it, so the returned
    // pointer is good only while this World lives.
    CSystem* System(const char* type, int ul)
    {
        CSystem* s = doc->GetCurrentProject()->AddSystemOfType(QString::fromLatin1(type));
        s->SetUlFlag(ul);
        return s;
    }
};

void SetUserString(const char* name, const char* value)
{
    CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name),
                                           QString::fromLatin1(value));
}

// On false the benchmark is already marked as skipped, and the caller must return without entering
// its timing loop. Only the presence of this one file is tested, not its content.
bool HaveCatalogue(benchmark::State& state)
{
    if (QFile::exists(QuorPaths::ProgramDir() + QStringLiteral("/ENC_csvdata.csv")))
        return true;
    state.SkipWithError("no reference catalogue beside the program");
    return false;
}

// Times the dialog's whole life: construction, setup, OnInitDialog and destruction all lie inside
// the loop. The World, the system and the attribute are made once outside it and shared by all
// passes.
void OpenDialog(benchmark::State& state, const char* series, const char* model)
{
    if (!HaveCatalogue(state))
        return;
    // Written before the World is built, so the area is in place when the catalogue loads and the
    // dialog opens.
    SetUserString("Area", "Europe");
    World w;
    CSystem* s = w.System(series, 0);
    COutDoorAttribute a;
    a.SetModelName(QString::fromLatin1(model));
    for (auto _ : state) {
        COutDoorUnitDlg dlg;
        // System, attribute and flag are handed over before OnInitDialog, which fills the list
        // from what the dialog holds by then.
        dlg.m_pSystem = s;
        dlg.SetAttribute(&a);
        dlg.m_nDesignConditionFlag = 1;
        dlg.OnInitDialog();
        // Overwritten on each pass, so the report shows the length of the last list.
        state.counters["entries"] = double(dlg.List().entries.size());
        if (dlg.List().entries.empty()) {
            state.SkipWithError("the dialog listed no outdoor unit");
            return;
        }
    }
}
} // namespace

static void BM_OutdoorDialogOpenK(benchmark::State& state) { OpenDialog(state, "K", "TAVK-P200YHM-A"); }
BENCHMARK(BM_OutdoorDialogOpenK)->Unit(benchmark::kMillisecond);

static void BM_OutdoorDialogOpenWq3(benchmark::State& state) { OpenDialog(state, "WQ3", "TAWQ-P600YLM-A"); }
BENCHMARK(BM_OutdoorDialogOpenWq3)->Unit(benchmark::kMillisecond);

static void BM_OutdoorDialogVoltageRebuild(benchmark::State& state)
{
    if (!HaveCatalogue(state))
        return;
    SetUserString("Area", "USA (UL)");
    World w;
    // The frequency is set in both the catalogue and the project's property, so that the two agree
    // on 60 before the dialog opens.
    w.app->GetDeviceSpecCatalogue()->SetFrequency(60);
    w.doc->GetCurrentProject()->GetProjectProperty()->m_refrigerant = 3;
    w.doc->GetCurrentProject()->GetProjectProperty()->m_frequency = 60;
    CSystem* s = w.System("K", 1);
    COutDoorAttribute a;
    a.SetModelName(QStringLiteral("TAVK-P072THMU-A"));
    COutDoorUnitDlg dlg;
    dlg.m_pSystem = s;
    dlg.SetAttribute(&a);
    dlg.OnInitDialog();
    // Mode 0 means there is no voltage to choose, so clicking would measure nothing useful.
    if (dlg.VoltageMode() == 0) {
        state.SkipWithError("no voltage choice");
        return;
    }
    int choice = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1 and so on, so no click repeats the one before it and each asks for a
        // real change.
        choice = 1 - choice;
        dlg.OnVoltageClicked(choice);
        if (dlg.List().entries.empty()) {
            state.SkipWithError("the rebuild listed no outdoor unit");
            return;
        }
    }
    state.counters["entries"] = double(dlg.List().entries.size());
}
BENCHMARK(BM_OutdoorDialogVoltageRebuild)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Settings of its own, never the user's.
    QTemporaryDir settings;
    // Both variables must be set before the QApplication is built and any benchmark writes its
    // area. The temporary directory outlives the run and is removed when main returns.
    qputenv("TESSARINE_SETTINGS_FILE", settings.filePath(QStringLiteral("user.ini")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
