// Export Proposal File as the user meets it: "temp.csv" with its pictures,
// then the workbook laid out from it (the step that hands the workbook to
// the desktop is answered by a scripted user interface), for projects of
// control systems of 10 systems of 16 indoor units each (4, 10 and 40: 640,
// 1,600 and 6,400 units, to show how the time grows), with their control
// equipment, on the shipped catalogue and tables. The first export of a
// fresh process (library tables loaded on first use) is measured beside the
// warm ones. Each export is checked: the data file and the workbook exist.
#include <cstdlib>
#include <functional>
#include <benchmark/benchmark.h>

#include "ColdRun.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "reports/ProposalCSVGenerator.h"
#include "support/HangDevice.h"
#include "systems/System.h"

namespace {

constexpr int kJoint = 7;
constexpr int kIndoor = 17;

struct Project {
    std::unique_ptr<CQuorProjectDoc> doc;

    explicit Project(int controlSystems = 4)
    {
        doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        for (int c = 0; c < controlSystems; ++c) {
            if (c > 0)
                doc->AddControlSystem(QStringLiteral("CC %1").arg(c + 1));
            CProject* p = doc->GetCurrentProject();
            auto central = std::make_unique<CSystemController>();
            central->m_strModel = QStringLiteral("R-50E");
            central->SetAddress(0, 201);
            p->AppendSystemController(std::move(central));
            for (int s = 0; s < 10; ++s) {
                CSystem* system = p->AddSystemOfType(QStringLiteral("K"));
                system->SetName(QStringLiteral("S%1-%2").arg(c + 1).arg(s + 1));
                system->GetRoot()->SetModel(QStringLiteral("TAVK-P400YHM-A"));
                CDevice* at = system->GetRoot();
                int port = 0;
                auto group = std::make_unique<CGroup>();
                group->SetName(QStringLiteral("G%1-%2").arg(c + 1).arg(s + 1));
                for (int u = 0; u < 16; ++u) {
                    CDevice* unitParent = at;
                    if (u < 15) {
                        CDevice* joint = HangDevice(at, port, kJoint, QString());
                        unitParent = joint;
                        at = joint;
                        port = 1;
                    }
                    CDevice* unit = HangDevice(unitParent, u < 15 ? 0 : port, kIndoor, QStringLiteral("ROLA-P20DGQ-N"));
                    unit->SetAddress(0, s * 16 + u + 1);
                    group->AddIndoorUnit(unit);
                }
                auto rc = std::make_unique<CRemoteController>();
                rc->SetModel(QStringLiteral("KIR-E30MAA"));
                group->AddRemoteController(std::move(rc));
                p->AppendGroup(std::move(group));
            }
        }
    }
};

void Setup()
{
    static CQuorPipingApp* app = [] {
        auto* a = new CQuorPipingApp;
        LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    (void)app;
}

// The whole export; false unless the data file and the workbook were written.
bool ExportOnce(CQuorProjectDoc* doc, CScriptedUi& ui)
{
    const QString data = QDir(QuorPaths::SuiteDir()).filePath(QStringLiteral("work/temp.csv"));
    QFile::remove(data);
    ui.filesOpened.clear();
    CProposalCSVGenerator g;
    if (!g.WriteProposalFile(doc) || !g.OpenProposalTemplate())
        return false;
    return QFileInfo(data).size() > 0 && ui.filesOpened.size() == 1 && QFileInfo(ui.filesOpened[0]).size() > 0;
}

void Export(benchmark::State& state)
{
    Setup();
    QTemporaryDir suite;
    QuorPaths::SetSuiteDir(suite.path());
    Project project(int(state.range(0)));
    CScriptedUi ui;
    for (auto _ : state) {
        if (!ExportOnce(project.doc.get(), ui)) {
            state.SkipWithError("the export wrote no data file or no workbook");
            return;
        }
    }
    state.counters["units"] = double(state.range(0)) * 160;
}

// The first export of a fresh process: library tables and fonts load inside it.
std::function<std::function<void()>()> Cold(int controlSystems)
{
    return [controlSystems] {
        Setup();
        static QTemporaryDir suite;
        QuorPaths::SetSuiteDir(suite.path());
        auto* project = new Project(controlSystems);
        auto* ui = new CScriptedUi;
        return std::function<void()>([project, ui] {
            if (!ExportOnce(project->doc.get(), *ui))
                std::_Exit(3); // the parent fails the case
        });
    };
}

} // namespace

TESS_COLD_CASE("ProposalFile", Cold(4));
TESS_COLD_CASE("ProposalFile/1600units", Cold(10));
TESS_COLD_CASE("ProposalFile/6400units", Cold(40));
BENCHMARK(Export)->Name("ProposalFile/warm")->Arg(4)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

TESS_BENCHMARK_MAIN()
