// The system picture of a 64-unit K system of the shipped catalogue written
// as a 24-bit BMP, as Export Image and the proposal file's pictures do it.
// The first picture of a fresh process is measured beside the warm ones.
#include <cstdlib>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

#include "ColdRun.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
#include "reports/SystemExport.h"
#include "support/HangDevice.h"
#include "systems/System.h"

namespace {

constexpr int kJoint = 7;
constexpr int kIndoor = 17;

struct Project {
    std::unique_ptr<CQuorProjectDoc> doc;
    CSystem* system = nullptr;

    Project()
    {
        doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        system = doc->GetCurrentProject()->AddSystemOfType(QStringLiteral("K"));
        system->GetRoot()->SetModel(QStringLiteral("TAVK-P400YHM-A"));
        // Four branches of 16 units, each on a chain of joints.
        CDevice* top = system->GetRoot();
        int topPort = 0;
        for (int b = 0; b < 4; ++b) {
            CDevice* branch = b < 3 ? HangDevice(top, topPort, kJoint, QString()) : top;
            CDevice* at = branch;
            int port = b < 3 ? 0 : topPort;
            for (int u = 0; u < 16; ++u) {
                CDevice* parent = at;
                if (u < 15) {
                    parent = HangDevice(at, port, kJoint, QString());
                    at = parent;
                    port = 1;
                }
                HangDevice(parent, u < 15 ? 0 : port, kIndoor, QStringLiteral("ROLA-P20DGQ-N"));
            }
            if (b < 3) {
                top = branch;
                topPort = 1;
            }
        }
        system->Relayout();
    }
};

void Picture(benchmark::State& state)
{
    static CQuorPipingApp* app = [] {
        auto* a = new CQuorPipingApp;
        LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    (void)app;
    QTemporaryDir dir;
    Project project;
    const QString path = dir.filePath(QStringLiteral("System1.bmp"));
    for (auto _ : state) {
        QFile::remove(path);
        if (!CSystemExport::RenderToImageFile(*project.system, path) || QFileInfo(path).size() == 0) {
            state.SkipWithError("no picture was written");
            return;
        }
    }
    state.counters["units"] = project.system->CountIndoorUnits();
}

} // namespace

// The first picture of a fresh process: fonts and symbols load inside it.
TESS_COLD_CASE("SystemPicture64", [] {
    static CQuorPipingApp* app = new CQuorPipingApp;
    LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
    (void)app;
    static QTemporaryDir dir;
    auto* project = new Project;
    const QString path = dir.filePath(QStringLiteral("System1.bmp"));
    return [=] {
        if (!CSystemExport::RenderToImageFile(*project->system, path) || QFileInfo(path).size() == 0)
            std::_Exit(3); // the parent fails the case
    };
});
BENCHMARK(Picture)->Name("SystemPicture64/warm")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qt(argc, argv);
    QTemporaryDir home;
    CSettingsStore::Instance().UseFiles(home.filePath(QStringLiteral("user.ini")),
                                        home.filePath(QStringLiteral("machine.ini")));
    TESS_BENCHMARK_RUN(argc, argv);
}
