// Opening and saving a large project on the shipped catalogue: 20
// centralized-control systems of 20 systems with 16 indoor units each, piped
// on trees of joints with a model on every device (6,400 units), with full
// control lists (per control system 16 groups of two remote controllers
// and a VXC item each, 3 system controllers, 4 ventilation units, 4
// PI/AI/DIDO controllers), 20 expansion controllers, a LAN tree of 60 items
// and 20 rooms of 4 units. The aim is each under 200 ms. Every save and
// open is checked: the file is written, and read back whole. The open runs
// once more with the unlock record a user of the automatic indoor selection
// has stored (record:1).
#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include "PipedProject.h"
#include "UnlockedSelection.h"
#include <memory>
#include <optional>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "document/ControlModelPreparation.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "document/Room.h"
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
constexpr int kGroupsEach = 16;
constexpr int kEntries = 20;
constexpr int kRooms = 20;

template <class T>
std::unique_ptr<T> Item(const char* model)
{
    auto item = std::make_unique<T>();
    item->m_strModel = QLatin1String(model);
    item->m_addresses.Add(1);
    return item;
}

// The control lists of one control system, its units spread over the groups.
void AddControlLists(CProject* project)
{
    for (int i = 0; i < 3; ++i)
        project->AppendSystemController(Item<CSystemController>(i == 2 ? "KAX-YG50ECA" : "DE-200"));
    for (int i = 0; i < 4; ++i)
        project->AppendAerwyn(Item<CAerwyn>("AWX-250RX-E"));
    for (int i = 0; i < 4; ++i)
        project->AppendDcmc(Item<CDCMC>("KAX-PI10A"));
    for (int i = 0; i < kGroupsEach; ++i) {
        auto group = std::make_unique<CGroup>();
        group->SetName(QStringLiteral("Group %1").arg(i + 1));
        group->m_nNumber = i + 1;
        group->AddRemoteController(Item<CRemoteController>("KIR-E30MAA"));
        group->AddRemoteController(Item<CRemoteController>("KIR-E30MAA"));
        group->AddVXC(Item<CVXC>("KAX-VX10A"));
        group->AddSystemController(project->m_systemControllers[0]);
        group->AddAerwyn(project->m_aerwyns[size_t(i % 4)]);
        project->AppendGroup(std::move(group));
    }
    int n = 0;
    for (const auto& system : project->m_systems)
        for (const auto& unit : system->GetIndoorBox())
            project->m_groups[size_t(n++ % kGroupsEach)]->AddIndoorUnit(unit.get());
}

// A root hub of 24 ports, two 16-port hubs and a 5-port hub below it: 60
// items, the controllers and entries placed in their slots.
void BuildLanTree(CQuorProjectDoc& doc)
{
    CHubItem* root = doc.GetLanTree().GetRoot();
    root->SetKind(kHubHub24, nullptr, nullptr);
    root->GetChild(0)->SetKind(kHubHub16, nullptr, nullptr);
    root->GetChild(1)->SetKind(kHubHub16, nullptr, nullptr);
    root->GetChild(2)->SetKind(kHubHub5, nullptr, nullptr);
    root->GetChild(3)->SetKind(kHubPc, nullptr, nullptr);
    for (int c = 0; c < kControlSystems; ++c) {
        CHubItem* hub = root->GetChild(c / 15);
        hub->GetChild(c % 15)->SetKind(kHubSystemController, doc.GetProject(c)->m_systemControllers[0], nullptr);
    }
    for (int e = 0; e < kEntries && 4 + e < 24; ++e)
        root->GetChild(4 + e)->SetKind(kHubEcController, nullptr, doc.GetEcController(e));
}

struct World {
    QTemporaryDir dir;
    CScriptedUi ui;
    std::unique_ptr<CQuorPipingApp> app = std::make_unique<CQuorPipingApp>();
    std::unique_ptr<CQuorProjectDoc> doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    QByteArray saved;
    int units = 0;

    World()
    {
        app->SetActiveProjectDoc(doc.get());
        LoadCatalogue(app->CatalogueSet(), QuorPaths::ProgramDir());
        doc->m_projects.clear();
        doc->m_currentProject = nullptr;
        for (int c = 0; c < kControlSystems; ++c) {
            doc->AddControlSystem(QStringLiteral("Block %1").arg(c + 1));
            CProject* project = doc->GetCurrentProject();
            for (int s = 0; s < kSystemsEach; ++s)
                tess_bench::AddPipedSystem(project, QStringLiteral("S%1-%2").arg(c + 1).arg(s + 1));
            AddControlLists(project);
        }
        units = tess_bench::CountPipedUnits(*doc);
        for (int e = 0; e < kEntries; ++e) {
            CEcController* entry = doc->AddEcController();
            entry->AddSystemController(doc->GetProject(e % kControlSystems)->m_systemControllers[2]);
        }
        BuildLanTree(*doc);
        for (int r = 0; r < kRooms; ++r) {
            auto room = std::make_unique<CRoom>();
            room->m_strName = QStringLiteral("Room %1").arg(r + 1);
            for (int u = 0; u < 4; ++u) {
                auto* d = static_cast<CIndoorDevice*>(
                    CreateDevice(nullptr, nullptr, 17, CRect(0, 0, 72, 16), QStringLiteral("ROLA-P40DGQ-N")));
                d->SetModel(QStringLiteral("ROLA-P40DGQ-N"));
                room->AddIndoorUnit(std::unique_ptr<CIndoorDevice>(d));
            }
            doc->AppendRoom(std::move(room));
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
        QFile::remove(path);
        if (!w.doc->OnSaveDocument(path) || QFileInfo(path).size() != w.saved.size()) {
            state.SkipWithError("save failed");
            return;
        }
    }
    state.counters["bytes"] = double(w.saved.size());
    state.counters["units"] = w.units;
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond);

void BM_OpenProject(benchmark::State& state)
{
    World& w = TheWorld();
    const QString path = w.dir.filePath(QStringLiteral("open.vdz"));
    std::optional<tess_bench::UnlockedSelection> record;
    if (state.range(0) != 0 && !record.emplace().Stored()) {
        state.SkipWithError("the unlock record was not stored");
        return;
    }
    if (!w.doc->OnSaveDocument(path)) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        if (!w.doc->OnOpenDocument(path) || tess_bench::CountPipedUnits(*w.doc) != w.units) {
            state.SkipWithError("open failed or lost units");
            return;
        }
    }
    state.counters["units"] = w.units;
}
BENCHMARK(BM_OpenProject)->ArgName("record")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening one control system of 20,000 groups: the group list grows while
// it is read, and must stay linear; the aim is under 50 ms.
void BM_OpenManyGroups(benchmark::State& state)
{
    World& w = TheWorld();
    const QString path = w.dir.filePath(QStringLiteral("groups.vdz"));
    auto doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    w.app->SetActiveProjectDoc(doc.get());
    CProject* project = doc->GetCurrentProject();
    for (int i = 0; i < 20000; ++i) {
        auto group = std::make_unique<CGroup>();
        group->SetName(QStringLiteral("Group %1").arg(i + 1));
        group->m_nNumber = i + 1;
        project->AppendGroup(std::move(group));
    }
    if (!doc->OnSaveDocument(path))
        state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!doc->OnOpenDocument(path) || doc->GetCurrentProject()->GetGroupCount() != 20000) {
            state.SkipWithError("open failed or lost groups");
            break;
        }
    }
    w.app->SetActiveProjectDoc(w.doc.get());
}
BENCHMARK(BM_OpenManyGroups)->Unit(benchmark::kMillisecond);

// The control model preparation before a control view opens, over the 20
// control systems; the aim is under 5 ms.
void BM_PrepareControlModel(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(PrepareControlModel(w.doc.get()));
}
BENCHMARK(BM_PrepareControlModel)->Unit(benchmark::kMillisecond);

// The network check and the group composition of the 20 control systems,
// without recalculation; the aim is under 10 ms together.
void BM_ValidateControlNetwork(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state)
        for (const auto& p : w.doc->m_projects) {
            std::vector<int> codes;
            benchmark::DoNotOptimize(p->ValidateControlNetwork(codes));
            benchmark::DoNotOptimize(p->CheckGroupComposition());
        }
}
BENCHMARK(BM_ValidateControlNetwork)->Unit(benchmark::kMillisecond);
} // namespace

// Devices measure their labels: the GUI application object gives them fonts.
TESS_BENCHMARK_MAIN()
