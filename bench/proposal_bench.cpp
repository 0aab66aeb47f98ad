// Writing "temp.csv" with its pictures for projects of control systems of
// 10 systems of 16 indoor units each, with their control equipment, on the
// shipped catalogue and tables: 4 control systems (640 units), and 10 and 40
// (1,600 and 6,400 units) to show how the time grows with the project. The
// first export of a fresh process (library tables loaded on first use) is
// measured beside the warm ones.
#include <functional>
#include <benchmark/benchmark.h>

#include "ColdRun.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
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

void Export(benchmark::State& state)
{
    Setup();
    QTemporaryDir suite;
    QuorPaths::SetSuiteDir(suite.path());
    Project project(int(state.range(0)));
    for (auto _ : state) {
        CProposalCSVGenerator g;
        benchmark::DoNotOptimize(g.WriteProposalFile(project.doc.get()));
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
        return std::function<void()>([project] {
            CProposalCSVGenerator g;
            benchmark::DoNotOptimize(g.WriteProposalFile(project->doc.get()));
        });
    };
}

} // namespace

TESS_COLD_CASE("ProposalFile", Cold(4));
TESS_COLD_CASE("ProposalFile/1600units", Cold(10));
TESS_COLD_CASE("ProposalFile/6400units", Cold(40));
BENCHMARK(Export)->Name("ProposalFile/warm")->Arg(4)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    QTemporaryDir home;
    CSettingsStore::Instance().UseFiles(home.filePath(QStringLiteral("user.ini")),
                                        home.filePath(QStringLiteral("machine.ini")));
    TESS_BENCHMARK_RUN(argc, argv);
}
