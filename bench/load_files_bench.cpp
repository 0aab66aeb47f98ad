// C/H load and model information as the user meets it: the data file
// ("temp2.csv") of 4 control systems with 200 rooms, then the workbook laid
// out from it (the step that hands it to the desktop is answered by a
// scripted user interface); and the schedule ("temp3.csv") of the same
// project. On the shipped catalogue and tables with a view attached, so
// that every system is recalculated as in the program. The first export of
// a fresh process (library tables read on first use) is measured beside
// the warm ones. Each export is checked: its files exist.
#include <cstdlib>
#include <benchmark/benchmark.h>

#include "ShippedCatalogue.h"
#include "ColdRun.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "reports/ProposalCSVGenerator.h"
#include "document/Room.h"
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

QString WorkFile(const char* name)
{
    return QDir(QuorPaths::SuiteDir()).filePath(QStringLiteral("work/") + QLatin1String(name));
}

// The data file and its workbook; false unless both were written.
bool LoadFileOnce(CQuorProjectDoc* doc, CScriptedUi& ui)
{
    QFile::remove(WorkFile("temp2.csv"));
    ui.filesOpened.clear();
    CProposalCSVGenerator g;
    if (!g.WriteLoadInfoFile(doc) || !g.OpenLoadInfoTemplate())
        return false;
    return QFileInfo(WorkFile("temp2.csv")).size() > 0 && ui.filesOpened.size() == 1
           && QFileInfo(ui.filesOpened[0]).size() > 0;
}

void LoadFile(benchmark::State& state)
{
    SetupShippedCatalogue();
    QTemporaryDir suite;
    QuorPaths::SetSuiteDir(suite.path());
    Project project;
    CScriptedUi ui;
    for (auto _ : state) {
        if (!LoadFileOnce(project.doc.get(), ui)) {
            state.SkipWithError("no data file or no workbook was written");
            return;
        }
    }
}

void ScheduleFile(benchmark::State& state)
{
    SetupShippedCatalogue();
    QTemporaryDir suite;
    QuorPaths::SetSuiteDir(suite.path());
    Project project;
    CScriptedUi ui;
    for (auto _ : state) {
        QFile::remove(WorkFile("temp3.csv"));
        CProposalCSVGenerator g;
        if (!g.WriteScheduleFile(project.doc.get()) || QFileInfo(WorkFile("temp3.csv")).size() == 0) {
            state.SkipWithError("no schedule was written");
            return;
        }
    }
}

} // namespace

// The first file of a fresh process: the library reads its tables inside it.
TESS_COLD_CASE("LoadFile", ([] {
    SetupShippedCatalogue();
    static QTemporaryDir suite;
    QuorPaths::SetSuiteDir(suite.path());
    auto* project = new Project;
    auto* ui = new CScriptedUi;
    return [project, ui] {
        if (!LoadFileOnce(project->doc.get(), *ui))
            std::_Exit(3); // the parent fails the case
    };
}));
BENCHMARK(LoadFile)->Name("LoadFile/warm")->Unit(benchmark::kMillisecond);
BENCHMARK(ScheduleFile)->Name("ScheduleFile/warm")->Unit(benchmark::kMillisecond);

TESS_BENCHMARK_MAIN()
