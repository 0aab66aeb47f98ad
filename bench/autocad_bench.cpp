// The AutoCAD script of a drawing page of 10 heat-pump systems with 16
// indoor units each (one group per unit), a page of 4 heat-recovery systems
// of 32 units on a main and two sub branch controllers, and the LAN sheet of a tree of
// 507 items (a 24-port hub, 23 hubs below it, 21 JACE units on each), on
// the shipped catalogue. Aims: the page under 20 ms beside the
// recalculations of its systems, which the page runs first and which are
// timed alone; the heat-recovery drawers under 10 ms beside theirs; the LAN
// sheet under 10 ms.
#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include "SilentView.h"
#include <cstdlib>
#include <functional>
#include <memory>

#include <QGuiApplication>

#include "services/QuorPipingApp.h"
#include "autocad/AcDrawingPages.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "autocad/AcScrHubGenerator.h"
#include "autocad/AcScrQ3Drawer.h"
#include "autocad/DVControllerArray.h"
#include "catalogue/CatalogueLoader.h"
#include "control/Group.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "support/HangDevice.h"

namespace {

CQuorPipingApp* App()
{
    static CQuorPipingApp* app = [] {
        auto* a = new CQuorPipingApp;
        LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    return app;
}

// The script lines of the page's systems, as Output to AutoCAD writes them.
std::size_t WritePage(CProject* p, CAcDrawingPages& pages, int units)
{
    p->SetPageSubset(&pages);
    CAcScrGeneratorImpl g(512, p->GetSystemCount(), units, 0);
    p->Accept(g, 0);
    p->ClearPageSubset();
    return std::size_t(g.GetCommandLines().size());
}

struct Page {
    Page()
    {
        App();
        doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        App()->SetActiveProjectDoc(doc.get());
        CProject& p = *doc->GetCurrentProject();
        for (int s = 0; s < 10; ++s) {
            CSystem* system = p.AddSystemOfType(QStringLiteral("K"));
            system->GetRoot()->SetModel(QStringLiteral("TAVK-P450YHM-A"));
            system->SetNetworkFlag(1);
            system->AttachView(&view);
            CDevice* at = system->GetRoot();
            int port = 0;
            for (int u = 0; u < 16; ++u) {
                CDevice* parent = at;
                if (u < 15) {
                    at = HangDevice(parent, port, 7, QStringLiteral("BQJ-Y102S-G2"));
                    parent = at;
                }
                CDevice* unit = HangDevice(parent, u < 15 ? 0 : port, 17, QStringLiteral("ROLA-P25DGQ-N"));
                port = 1;
                auto g = std::make_unique<CGroup>();
                g->SetName(QStringLiteral("G%1").arg(s * 16 + u + 1));
                g->m_nNumber = s * 16 + u + 1;
                g->AddIndoorUnit(unit);
                p.AppendGroup(std::move(g));
            }
        }
        pages.AddPageEnd(10);
    }
    // Before the document, whose systems point at it.
    tess_bench::SilentView view;
    std::unique_ptr<CQuorProjectDoc> doc;
    CAcDrawingPages pages;
};

void BM_DrawingPageOf160Units(benchmark::State& state)
{
    Page page;
    CProject* p = page.doc->GetCurrentProject();
    CScriptedUi ui;
    for (auto _ : state) {
        if (WritePage(p, page.pages, 160) == 0) {
            state.SkipWithError("the page has no lines");
            return;
        }
    }
}
BENCHMARK(BM_DrawingPageOf160Units)->Name("BM_DrawingPageOf160Units/warm")->Unit(benchmark::kMillisecond);

// The page of a fresh process; the catalogue and the systems are made
// outside the time.
template <class P>
std::function<void()> ColdPage(int units)
{
    auto* page = new P;
    return [page, units] {
        CScriptedUi ui;
        if (WritePage(page->doc->GetCurrentProject(), page->pages, units) == 0)
            std::_Exit(3); // the parent fails the case
    };
}
TESS_COLD_CASE("BM_DrawingPageOf160Units", [] { return ColdPage<Page>(160); });

// What the page spends on recalculating its systems.
void BM_RecalculationsOfThePage(benchmark::State& state)
{
    Page page;
    CProject* p = page.doc->GetCurrentProject();
    CScriptedUi ui;
    for (auto _ : state)
        for (int i = 0; i < p->GetSystemCount(); ++i)
            p->GetSystem(i)->Recalculate(nullptr, 0);
    for (int i = 0; i < p->GetSystemCount(); ++i)
        if (!(tess_bench::OutdoorCooling(p->GetSystem(i)) > 0))
            state.SkipWithError("a system was not recalculated");
}
BENCHMARK(BM_RecalculationsOfThePage)->Unit(benchmark::kMillisecond);

// Four heat-recovery systems: 10 units on the main controller, 11 on each
// of two sub controllers that share a joint on its last port.
struct HeatRecoveryPage {
    HeatRecoveryPage()
    {
        App();
        doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        App()->SetActiveProjectDoc(doc.get());
        CProject& p = *doc->GetCurrentProject();
        int number = 0;
        auto unit = [&](CDevice* parent, int port) {
            CDevice* u = HangDevice(parent, port, 17, QStringLiteral("ROLA-P25DGQ-N"));
            auto g = std::make_unique<CGroup>();
            ++number;
            g->SetName(QStringLiteral("G%1").arg(number));
            g->m_nNumber = number;
            g->AddIndoorUnit(u);
            p.AppendGroup(std::move(g));
        };
        for (int s = 0; s < 4; ++s) {
            CSystem* system = p.AddSystemOfType(QStringLiteral("Q3"));
            system->GetRoot()->SetModel(QStringLiteral("TAVQ-P500YGM-A"));
            system->SetNetworkFlag(1);
            system->AttachView(&view);
            CDevice* main = HangDevice(system->GetRoot(), 0, 24, QStringLiteral("BQD-P16V-GB1"));
            for (int port = 0; port < 10; ++port)
                unit(main, port);
            const int last = int(main->GetChildren()->size()) - 1;
            CDevice* joint = HangDevice(main, last, 7, QStringLiteral("BQJ-K102S-G2"));
            for (int k = 0; k < 2; ++k) {
                CDevice* sub = HangDevice(joint, k, 26, QStringLiteral("BQD-P16V-HA"));
                for (int port = 0; port < 11; ++port)
                    unit(sub, port);
            }
        }
        pages.AddPageEnd(4);
    }
    // Before the document, whose systems point at it.
    tess_bench::SilentView view;
    std::unique_ptr<CQuorProjectDoc> doc;
    CAcDrawingPages pages;
};

void BM_HeatRecoveryPageOf128Units(benchmark::State& state)
{
    HeatRecoveryPage page;
    CProject* p = page.doc->GetCurrentProject();
    CScriptedUi ui;
    for (auto _ : state) {
        if (WritePage(p, page.pages, 128) == 0) {
            state.SkipWithError("the page has no lines");
            return;
        }
    }
}
BENCHMARK(BM_HeatRecoveryPageOf128Units)->Name("BM_HeatRecoveryPageOf128Units/warm")->Unit(benchmark::kMillisecond);
TESS_COLD_CASE("BM_HeatRecoveryPageOf128Units", [] { return ColdPage<HeatRecoveryPage>(128); });

// The drawers alone on the same systems: what they add to the page.
void BM_HeatRecoveryDrawersOf128Units(benchmark::State& state)
{
    HeatRecoveryPage page;
    CProject* p = page.doc->GetCurrentProject();
    CScriptedUi ui;
    std::size_t lines = 0;
    for (auto _ : state) {
        CAcScrGeneratorImpl g(512, p->GetSystemCount(), 128, 0);
        g.InitLayout();
        for (int i = 0; i < p->GetSystemCount(); ++i) {
            g.systemOriginX.push_back(60 + 500.0 * i);
            g.connectionX.push_back(90 + 500.0 * i);
            g.portTables[i] = std::make_unique<CDVControllerArray>();
            CQ3Parser().Parse(p->GetSystem(i), *g.portTables[i]);
        }
        for (int i = 0; i < p->GetSystemCount(); ++i) {
            g.systemIndex = i;
            CAcScrBIGQ3Drawer drawer(&g);
            drawer.Draw(p->GetSystem(i));
        }
        lines = std::size_t(g.GetCommandLines().size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
    // Every unit is drawn: a line for each at the least.
    if (lines < 128)
        state.SkipWithError("the systems were not drawn");
}
BENCHMARK(BM_HeatRecoveryDrawersOf128Units)->Unit(benchmark::kMillisecond);

void BM_RecalculationsOfTheHeatRecoveryPage(benchmark::State& state)
{
    HeatRecoveryPage page;
    CProject* p = page.doc->GetCurrentProject();
    CScriptedUi ui;
    for (auto _ : state)
        for (int i = 0; i < p->GetSystemCount(); ++i)
            p->GetSystem(i)->Recalculate(nullptr, 0);
    for (int i = 0; i < p->GetSystemCount(); ++i)
        if (!(tess_bench::OutdoorCooling(p->GetSystem(i)) > 0))
            state.SkipWithError("a system was not recalculated");
}
BENCHMARK(BM_RecalculationsOfTheHeatRecoveryPage)->Unit(benchmark::kMillisecond);

void BM_LanSheetOf507Items(benchmark::State& state)
{
    App();
    CHubSkeleton tree;
    tree.m_root = std::make_unique<CHubItem>(kHubHub24, nullptr, &tree);
    CHubItem* root = tree.m_root.get();
    for (int h = 0; h < 23; ++h) {
        root->m_children.push_back(std::make_unique<CHubItem>(kHubHub24, root, &tree));
        CHubItem* hub = root->m_children.back().get();
        hub->m_strSymbol = QStringLiteral("H%1").arg(h + 1);
        hub->m_strName = QStringLiteral("Floor %1").arg(h + 1);
        for (int j = 0; j < 21; ++j) {
            hub->m_children.push_back(std::make_unique<CHubItem>(kHubJace, hub, &tree));
            CHubItem* jace = hub->m_children.back().get();
            jace->m_strSymbol = QStringLiteral("J%1").arg(j + 1);
            jace->m_strName = QStringLiteral("Jace");
            jace->m_nIpAddress = 0x0A000000u + std::uint32_t(h * 256 + j + 1);
        }
    }
    std::size_t lines = 0;
    for (auto _ : state) {
        CAcScrHubGenerator g(&tree, 512);
        g.Generate();
        benchmark::DoNotOptimize(lines = std::size_t(g.GetCommandLines().size()));
    }
    state.counters["lines"] = double(lines);
    // Every item is drawn: a line for each at the least.
    if (lines < 507)
        state.SkipWithError("the tree was not drawn");
}
BENCHMARK(BM_LanSheetOf507Items)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication qapp(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
