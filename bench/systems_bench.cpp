/*
 * Builds two 50-unit piping systems in memory and times the recalculation of each. Catalogue()
 * writes a small device catalogue as CSV text, Scene parses it and then makes a document, and each
 * benchmark hangs devices by model name under the root of a new system. RunRecalculate() lays that
 * system out and times Recalculate() alone. A model name used in a benchmark has to match one
 * written in the catalogue text.
 */
#include <QGuiApplication>
// Recalculation of two 50-unit systems built from real devices: a
// heat-recovery system whose main branch controller feeds three sub
// controllers, and a heat-pump system on a chain of joints.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include "SilentView.h"

#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/ScriptedUi.h"
#include "model/DeviceFactory.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/ParentDevice.h"
#include "model/PipeDevice.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"
#include "support/HangDevice.h"

namespace {

// Joins cells, given as column index and text, into one CSV line of exactly width columns; columns
// not given stay blank. Row(4, {{1, "a"}}) gives ",a,," and a line end. An index must lie in 0 to
// width - 1, as nothing checks it, and a repeated index keeps the last text.
std::string Row(int width, std::vector<std::pair<int, std::string>> cells)
{
    std::vector<std::string> c(static_cast<size_t>(width));
    for (auto& [i, v] : cells)
        c[size_t(i)] = v;
    std::string line;
    for (int i = 0; i < width; ++i)
        line += (i ? "," : "") + c[size_t(i)];
    return line + "\r\n";
}

std::string Catalogue()
{
    // Fills columns 0 to 7, the ones the header line names; the callers add their further columns
    // by bare index.
    auto common = [](const char* series, const char* key, const char* type, const char* model, const char* item) {
        return std::vector<std::pair<int, std::string>>{{0, series}, {1, key}, {2, type}, {3, model}, {4, item},
                                                        {5, "50"}, {6, "3"}, {7, "0"}};
    };
    std::string text = "series,key,type,model,item,hz,refrigerant,ul\r\n";
    for (const char* series : {"Q3", "K"}) {
        auto o = common(series, "outdoor", "Outdoor", series[0] == 'Q' ? "TAVQ-P800" : "TAVK-P800", "ITEM_ODU1");
        for (auto cell : std::vector<std::pair<int, std::string>>{{8, "50"}, {10, "800"}, {11, "270"}, {21, "500"},
                                                                  {22, "1"}, {23, "64"}, {110, "1"}, {117, "1"}})
            o.push_back(cell);
        text += Row(137, o);
    }
    // The unit and the joint leave the series blank and hang in both systems; the two controllers
    // below carry Q3 and hang only in the Q3 system.
    auto unit = common("", "indoor", "Wall mounted type", "ROLA-P40", "ITEM_IDU1");
    unit.push_back({8, "40"});
    unit.push_back({9, "15"});
    unit.push_back({66, "1"});
    text += Row(78, unit);
    auto joint = common("", "branch", "Joint", "TAV-J2", "ITEM_JOINT");
    joint.push_back({10, "2"});
    text += Row(31, joint);
    auto main = common("Q3", "dvparent", "Main", "TAV-M16", "ITEM_DVMASTER");
    for (auto cell : std::vector<std::pair<int, std::string>>{{8, "16"}, {11, "1"}, {37, "1"}})
        main.push_back(cell);
    text += Row(39, main);
    auto sub = common("Q3", "dvslave", "Sub", "TAV-S12", "ITEM_DVSLAVE");
    for (auto cell : std::vector<std::pair<int, std::string>>{{8, "12"}, {11, "1"}, {37, "1"}})
        sub.push_back(cell);
    text += Row(38, sub);
    return text;
}

using tess_bench::SilentView;


// Members are built in this order, so the application exists before the constructor fills its
// catalogue and makes the document.
struct Scene {
    CScriptedUi ui;
    std::unique_ptr<CQuorPipingApp> app = std::make_unique<CQuorPipingApp>();
    std::unique_ptr<CQuorProjectDoc> doc;
    SilentView view;

    Scene()
    {
        ParseDeviceCatalogueText(Catalogue(), app->CatalogueSet());
        doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        app->SetActiveProjectDoc(doc.get());
    }
    ~Scene()
    {
        // Left to the compiler, view would go first, being declared last, while the document's
        // systems are still attached to it. Resetting here ends the document, then the
        // application, with view and ui still alive.
        doc.reset();
        app.reset();
    }
    CSystem* System(const char* type, const char* outdoor)
    {
        CSystem* s = doc->GetCurrentProject()->AddSystemOfType(QString::fromLatin1(type));
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        s->AttachView(&view);
        return s;
    }
    // The item kind has to fit the model: the calls below pair 24 with the main controller, 26
    // with a sub controller, 7 with a joint and 12 with an indoor unit.
    static CDevice* Hang(CDevice* parent, int i, int itemKind, const char* model)
    {
        return HangDevice(parent, i, itemKind, QString::fromLatin1(model));
    }
};

// Range 0: the whole system (nothing changed); 1: after an edit of the last
// unit, which also refreshes the view and recomputes the diagram's extent.
void RunRecalculate(benchmark::State& state, CSystem* s, CDevice* edited)
{
    // Done once before the loop, so the first layout is not part of the measured time.
    s->Relayout();
    CDevice* changed = state.range(0) ? edited : nullptr;
    for (auto _ : state)
        s->Recalculate(changed, 0);
    state.counters["units"] = s->CountIndoorUnits();
    // Written as a negation so that a NaN fails as well as zero; it runs after the loop and costs
    // no measured time.
    if (!(tess_bench::OutdoorCooling(s) > 0))
        state.SkipWithError("the system was not recalculated");
}

void BM_RecalculateHeatRecovery50(benchmark::State& state)
{
    Scene scene;
    CSystem* s = scene.System("Q3", "TAVQ-P800");
    CDevice* main = Scene::Hang(s->GetRoot(), 0, 24, "TAV-M16");
    // 14 units sit directly on the main controller at positions 0 to 13, and the joint takes
    // position 14. With 3 sub controllers of 12 units each that makes 14 + 36 = 50.
    for (int i = 0; i < 14; ++i)
        Scene::Hang(main, i, 12, "ROLA-P40");
    CDevice* j1 = Scene::Hang(main, 14, 7, "TAV-J2");
    CDevice* unit = nullptr;
    CDevice* subs[3];
    subs[0] = Scene::Hang(j1, 0, 26, "TAV-S12");
    CDevice* j2 = Scene::Hang(j1, 1, 7, "TAV-J2");
    subs[1] = Scene::Hang(j2, 0, 26, "TAV-S12");
    subs[2] = Scene::Hang(j2, 1, 26, "TAV-S12");
    // unit is overwritten on each pass and ends as the last unit of the third sub controller, the
    // one reported as edited.
    for (CDevice* sub : subs)
        for (int i = 0; i < 12; ++i)
            unit = Scene::Hang(sub, i, 12, "ROLA-P40");
    RunRecalculate(state, s, unit);
}
BENCHMARK(BM_RecalculateHeatRecovery50)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RecalculateHeatPump50(benchmark::State& state)
{
    Scene scene;
    CSystem* s = scene.System("K", "TAVK-P800");
    CDevice* joint = Scene::Hang(s->GetRoot(), 0, 7, "TAV-J2");
    // Each pass puts one unit on the current joint and moves on to a new joint at its other
    // position. After 48 units the last of 49 joints takes two more, which makes 50.
    for (int i = 0; i < 48; ++i) {
        Scene::Hang(joint, 0, 12, "ROLA-P40");
        joint = Scene::Hang(joint, 1, 7, "TAV-J2");
    }
    Scene::Hang(joint, 0, 12, "ROLA-P40");
    CDevice* unit = Scene::Hang(joint, 1, 12, "ROLA-P40");
    RunRecalculate(state, s, unit);
}
BENCHMARK(BM_RecalculateHeatPump50)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// Devices measure their labels: the GUI application object gives them fonts.
int main(int argc, char** argv)
{
    // Qt reads this variable while the application object is constructed, so it must be set before
    // that; a platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
