// The load and model information file ("temp2.csv") of 4 control systems
// with 200 rooms, and the schedule ("temp3.csv") of the same project, on the
// shipped catalogue and tables with a view attached, so that every system
// is recalculated as in the program. The first export of a fresh process
// (library tables read on first use) is measured beside the warm ones.
#include <benchmark/benchmark.h>

#include "ColdRun.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
#include "reports/ProposalCSVGenerator.h"
#include "rooms/Room.h"
#include "support/HangDevice.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"

namespace {

constexpr int kJoint = 7;
constexpr int kIndoor = 17;

// A view that only lets the recalculation run.
class QuietView : public CQuorPipingView {
public:
    explicit QuietView(CQuorProjectDoc* doc) : m_doc(doc) {}
    void RefreshAfterEdit(int) override {}
    void EndExternalDrag() override {}
    void IgnoreNextSystemListDrag() override {}
    CQuorProjectDoc* GetDocument() const override { return m_doc; }
    void SetScrollSizes(const CSize&) override {}
    void SetSystemData(CDeviceTotalStatus*, CRevision*, CDesignCondition*) override {}

private:
    CQuorProjectDoc* m_doc;
};

// 4 control systems of 10 systems of 5 units; each unit in a room of its own.
struct Project {
    std::unique_ptr<CQuorProjectDoc> doc;
    std::unique_ptr<QuietView> view;

    Project()
    {
        doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        view = std::make_unique<QuietView>(doc.get());
        int room = 0;
        for (int c = 0; c < 4; ++c) {
            if (c > 0)
                doc->AddControlSystem(QStringLiteral("CC %1").arg(c + 1));
            CProject* p = doc->GetCurrentProject();
            for (int s = 0; s < 10; ++s) {
                CSystem* system = p->AddSystemOfType(QStringLiteral("K"));
                system->SetName(QStringLiteral("S%1-%2").arg(c + 1).arg(s + 1));
                system->GetRoot()->SetModel(QStringLiteral("TAVK-P200YHM-A"));
                CDevice* at = system->GetRoot();
                int port = 0;
                for (int u = 0; u < 5; ++u, ++room) {
                    CDevice* parent = at;
                    if (u < 4) {
                        parent = HangDevice(at, port, kJoint, QString());
                        at = parent;
                        port = 1;
                    }
                    CDevice* unit = HangDevice(parent, u < 4 ? 0 : port, kIndoor, QStringLiteral("ROLA-P20DGQ-N"));
                    const QString name = QStringLiteral("Room %1").arg(room + 1);
                    static_cast<CIndoorAttribute*>(unit->Attribute())->SetDescription(name);
                    auto r = std::make_unique<CRoom>();
                    r->m_strName = name;
                    r->m_dCoolingTotal = 2.0;
                    r->m_dCoolingSensible = 1.5;
                    r->m_dHeating = 2.2;
                    doc->AppendRoom(std::move(r));
                }
                system->AttachView(view.get());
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

void LoadFile(benchmark::State& state)
{
    Setup();
    QTemporaryDir suite;
    QuorPaths::SetSuiteDir(suite.path());
    Project project;
    for (auto _ : state) {
        CProposalCSVGenerator g;
        benchmark::DoNotOptimize(g.WriteLoadInfoFile(project.doc.get()));
    }
}

void ScheduleFile(benchmark::State& state)
{
    Setup();
    QTemporaryDir suite;
    QuorPaths::SetSuiteDir(suite.path());
    Project project;
    for (auto _ : state) {
        CProposalCSVGenerator g;
        benchmark::DoNotOptimize(g.WriteScheduleFile(project.doc.get()));
    }
}

} // namespace

// The first file of a fresh process: the library reads its tables inside it.
TESS_COLD_CASE("LoadFile", [] {
    Setup();
    static QTemporaryDir suite;
    QuorPaths::SetSuiteDir(suite.path());
    auto* project = new Project;
    return [project] {
        CProposalCSVGenerator g;
        benchmark::DoNotOptimize(g.WriteLoadInfoFile(project->doc.get()));
    };
});
BENCHMARK(LoadFile)->Name("LoadFile/warm")->Unit(benchmark::kMillisecond);
BENCHMARK(ScheduleFile)->Name("ScheduleFile/warm")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    QTemporaryDir home;
    CSettingsStore::Instance().UseFiles(home.filePath(QStringLiteral("user.ini")),
                                        home.filePath(QStringLiteral("machine.ini")));
    TESS_BENCHMARK_RUN(argc, argv);
}
