// Opening and saving a large project: 20 centralized-control systems of 20
// systems with 16 indoor units each. The aim is each under 200 ms.
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "app/engine/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/Archive.h"
#include "framework/ScriptedUi.h"
#include "model/DeviceFactory.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {
constexpr int kControlSystems = 20;
constexpr int kSystemsEach = 20;
constexpr int kUnitsEach = 16;

std::string Catalogue()
{
    std::string text = "series,key,type,model,item,hz,refrigerant,ul\r\n";
    std::string row = "K,indoor,Wall mounted type,RONE-P56,ITEM_IDU6,50,3,0,56,21";
    for (int i = 10; i < 78; ++i)
        row += i == 66 ? ",1" : ",";
    return text + row + "\r\n";
}

struct World {
    QTemporaryDir dir;
    CScriptedUi ui;
    std::unique_ptr<CQuorPipingApp> app = std::make_unique<CQuorPipingApp>();
    std::unique_ptr<CQuorProjectDoc> doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    QByteArray saved;

    World()
    {
        app->SetActiveProjectDoc(doc.get());
        const std::string catalogue = Catalogue();
        ParseDeviceCatalogueText(std::string_view(catalogue), app->CatalogueSet());
        doc->m_projects.clear();
        doc->m_currentProject = nullptr;
        for (int c = 0; c < kControlSystems; ++c) {
            doc->AddControlSystem(QStringLiteral("Block %1").arg(c + 1));
            CProject* project = doc->GetCurrentProject();
            for (int s = 0; s < kSystemsEach; ++s) {
                CSystem* system = project->AddSystemOfType(QStringLiteral("K"));
                for (int u = 0; u < kUnitsEach; ++u) {
                    auto* d = static_cast<CIndoorDevice*>(
                        CreateDevice(system, nullptr, 17, CRect(0, 0, 72, 16), QStringLiteral("RONE-P56")));
                    d->SetModel(QStringLiteral("RONE-P56"));
                    system->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(d));
                }
            }
        }
        CArchive ar;
        doc->Serialize(ar);
        saved = ar.Data();
    }
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_SaveProject(benchmark::State& state)
{
    World& w = TheWorld();
    const QString path = w.dir.filePath(QStringLiteral("large.vdz"));
    for (auto _ : state) {
        if (!w.doc->OnSaveDocument(path))
            state.SkipWithError("save failed");
    }
    state.counters["bytes"] = double(w.saved.size());
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state)
{
    World& w = TheWorld();
    const QString path = w.dir.filePath(QStringLiteral("open.vdz"));
    w.doc->OnSaveDocument(path);
    for (auto _ : state) {
        if (!w.doc->OnOpenDocument(path))
            state.SkipWithError("open failed");
    }
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
