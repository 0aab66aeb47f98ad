// Painting the LAN connection tree of 62 items (a PC, a 16-port hub, three
// 16-port hubs, controllers, expansion controllers and JACE units) and the
// EC assignment rows of 20 entries with their expansion controllers and
// adapters, on the shipped catalogue; the aim is under 16 ms each. The
// first paint (pictures not yet loaded) is measured beside the warm one.
// Beside them, the steps of a switch from the main view to the LAN view on
// a project of 6,396 units, and a build cancelled on it.
#include <cstdlib>
#include <functional>
#include <string>
#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include <memory>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "control/SystemController.h"
#include "controlviews/EcAssignmentLayout.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "document/ControlModelPreparation.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "services/GraphicsContext.h"
#include "PipedProject.h"
#include "SilentView.h"

namespace {

struct Scene {
    Scene()
    {
        static CQuorPipingApp* app = [] {
            auto* a = new CQuorPipingApp;
            LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
            return a;
        }();
        (void)app;
        const char* models[] = {"DE-200A", "KAX-YG50ECA", "DE-50", "RE-50", "DI-150R"};
        for (int i = 0; i < 30; ++i) {
            systems.push_back(std::make_unique<CProject>());
            systems.back()->m_name = QStringLiteral("Building %1").arg(i + 1);
            auto c = std::make_unique<CSystemController>();
            c->m_strModel = QLatin1String(models[i % 5]);
            c->m_strSymbol = QStringLiteral("SC-%1").arg(i + 1);
            c->m_nIPAddress = 0xC0A80100u + std::uint32_t(i + 1);
            controllers.push_back(systems.back()->AppendSystemController(std::move(c)));
        }
        for (int i = 0; i < 20; ++i) {
            entries.push_back(std::make_unique<CEcController>());
            CEcController* e = entries.back().get();
            e->SetModel(QLatin1String(i % 2 ? "DI-150R" : "DE-200A"));
            e->SetName(QStringLiteral("Unit %1").arg(i + 1));
            e->SetSymbol(QStringLiteral("EC-%1").arg(i + 1));
            e->SetIpAddress(0xC0A80200u + std::uint32_t(i));
            e->AddSystemController(controllers[size_t(i)]);
            if (i % 3 == 0)
                e->AddSystemController(controllers[size_t(20 + i / 3)]);
            if (i % 2) {
                auto a = std::make_unique<CSystemController>();
                a->m_strModel = QStringLiteral("ZI-50VIR");
                a->m_strName = QStringLiteral("RZ %1").arg(i);
                e->SetAdapter(std::move(a));
            }
            list.push_back(e);
        }
        // A PC, its 16-port hub and three 16-port hubs below: 62 items.
        CHubItem* pc = tree.GetRoot();
        pc->SetKind(kHubPc, nullptr, nullptr);
        pc->SetName(QStringLiteral("Office"));
        CHubItem* main = pc->GetChild(0);
        main->SetKind(kHubHub16, nullptr, nullptr);
        int n = 0;
        for (int h = 0; h < 3; ++h) {
            CHubItem* hub = main->GetChild(h);
            hub->SetKind(kHubHub16, nullptr, nullptr);
            for (int s = 0; s < hub->GetSlotCount(); ++s, ++n) {
                CHubItem* slot = hub->GetChild(s);
                if (n % 3 == 0)
                    slot->SetKind(kHubSystemController, controllers[size_t(n % 30)], nullptr);
                else if (n % 3 == 1)
                    slot->SetKind(kHubEcController, nullptr, list[size_t(n % 20)]);
                else if (n % 9 == 2)
                    slot->SetKind(kHubJace, nullptr, nullptr);
            }
        }
        std::vector<CHubItem*> items;
        tree.CollectItems(items);
        itemCount = int(items.size());
    }
    std::vector<std::unique_ptr<CProject>> systems;
    std::vector<CSystemController*> controllers;
    std::vector<std::unique_ptr<CEcController>> entries;
    std::vector<CEcController*> list;
    CHubSkeleton tree;
    int itemCount = 0;
};

// Whether anything but white was drawn: the check that a drawing ran.
bool DrewSomething(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
                return true;
    }
    return false;
}

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_DrawLanTree(benchmark::State& state)
{
    Scene& s = TheScene();
    QImage image(900, 3000, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&image);
        s.tree.Draw(&painter, 0);
        benchmark::DoNotOptimize(s.tree.m_extent);
    }
    state.counters["items"] = s.itemCount;
    if (!DrewSomething(image))
        state.SkipWithError("nothing was drawn");
}
BENCHMARK(BM_DrawLanTree)->Name("BM_DrawLanTree/warm")->Unit(benchmark::kMillisecond);

// The first drawing of a fresh process; the scene is built outside the time.
TESS_COLD_CASE("BM_DrawLanTree", [] {
    Scene& s = TheScene();
    return std::function<void()>([&s] {
        QImage image(900, 3000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        s.tree.Draw(&painter, 0);
        painter.end();
        if (!DrewSomething(image))
            std::_Exit(3);
    });
});

void BM_DrawEcRows(benchmark::State& state)
{
    Scene& s = TheScene();
    const CSize size = CEcAssignmentLayout::PictureSize(int(s.list.size()));
    QImage image(size.cx + 200, size.cy, QImage::Format_RGB32);
    image.fill(Qt::white);
    const CEcAssignmentLayout layout(s.list);
    for (auto _ : state) {
        QPainter painter(&image);
        CGraphicsContext gc(&painter);
        benchmark::DoNotOptimize(layout.Draw(&gc, {}, {}, 0));
    }
    if (!DrewSomething(image))
        state.SkipWithError("nothing was drawn");
}
BENCHMARK(BM_DrawEcRows)->Name("BM_DrawEcRows/warm")->Unit(benchmark::kMillisecond);

TESS_COLD_CASE("BM_DrawEcRows", [] {
    Scene& s = TheScene();
    return std::function<void()>([&s] {
        const CSize size = CEcAssignmentLayout::PictureSize(int(s.list.size()));
        QImage image(size.cx + 200, size.cy, QImage::Format_RGB32);
        image.fill(Qt::white);
        const CEcAssignmentLayout layout(s.list);
        QPainter painter(&image);
        CGraphicsContext gc(&painter);
        layout.Draw(&gc, {}, {}, 0);
        painter.end();
        if (!DrewSomething(image))
            std::_Exit(3);
    });
});

// 533 systems of 12 units, four to a control system: a project the design
// check passes, each system with a view, as the program's systems have.
struct LargeProject {
    static constexpr int kUnits = 6396;
    LargeProject()
    {
        TheScene();
        QuorApp()->SetActiveProjectDoc(&doc);
        tess_bench::FillPipedProject(doc, kUnits, tess_bench::kCheckedUnitsEach, tess_bench::kCheckedSystemsEach);
        doc.SetPipingView(&view);
        for (const auto& p : doc.m_projects)
            for (const auto& s : p->m_systems)
                s->AttachView(&view);
    }
    // The switch's steps in the order the LAN view's switch runs them.
    bool Steps()
    {
        return doc.CheckAllControlSystems(0) && PrepareControlModel(&doc) && doc.ValidateAllControlSystems(0) &&
               doc.ValidateExpansionControllers();
    }
    tess_bench::SilentView view;
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
};

LargeProject& TheLargeProject()
{
    static LargeProject project;
    return project;
}

// The switch's steps on the large project: "snapshot" 0 runs them bare; 1
// under the snapshot a switch keeps its project by, the switch happening;
// 2 the same switch refused after its last step (the view not made), so
// that the project is put back as it was.
void BM_SwitchToLanView(benchmark::State& state)
{
    LargeProject& p = TheLargeProject();
    const int mode = int(state.range(0));
    const int units = tess_bench::CountPipedUnits(p.doc);
    for (auto _ : state) {
        bool passed = false;
        if (mode == 0) {
            passed = p.Steps();
        } else {
            CQuorProjectDoc::CTentativeChange change(&p.doc);
            passed = p.Steps();
            if (mode == 1)
                change.Keep();
        }
        if (!passed || tess_bench::CountPipedUnits(p.doc) != units) {
            state.SkipWithError("a step refused the switch or units were lost");
            break;
        }
    }
    state.counters["units"] = units;
}
BENCHMARK(BM_SwitchToLanView)->ArgName("snapshot")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A build cancelled on the large project (a control system added, then the
// user's Cancel): the project kept as its file holds it, then read back in
// place of what was built. False when the project did not come back whole.
bool CancelBuild(LargeProject& p, int controlSystems, int units)
{
    try {
        const CQuorProjectDoc::CBulkBuild build(p.doc);
        p.doc.AddNumberedControlSystem();
        throw CUserException();
    } catch (const CUserException&) {
    }
    return p.doc.GetProjectCount() == controlSystems && tess_bench::CountPipedUnits(p.doc) == units;
}

void BM_CancelledBuild(benchmark::State& state)
{
    LargeProject& p = TheLargeProject();
    const int controlSystems = p.doc.GetProjectCount();
    const int units = tess_bench::CountPipedUnits(p.doc);
    for (auto _ : state)
        if (!CancelBuild(p, controlSystems, units)) {
            state.SkipWithError("the cancelled build did not put the project back");
            break;
        }
    state.counters["units"] = units;
}
BENCHMARK(BM_CancelledBuild)->Name("BM_CancelledBuild/warm")->Unit(benchmark::kMillisecond);

TESS_COLD_CASE("BM_CancelledBuild", [] {
    LargeProject& p = TheLargeProject();
    const int controlSystems = p.doc.GetProjectCount();
    const int units = tess_bench::CountPipedUnits(p.doc);
    return std::function<void()>([&p, controlSystems, units] {
        if (!CancelBuild(p, controlSystems, units))
            std::_Exit(3);
    });
});

// The first switch of a fresh process, kept or refused, on the project as a
// user has it: saved, then opened from its file (the open stores it once to
// know its unsaved mark), each system with the view.
std::function<void()> FirstSwitch(bool kept)
{
    static QTemporaryDir dir;
    LargeProject& p = TheLargeProject();
    const QString path = dir.filePath(QStringLiteral("large.vdz"));
    if (!p.doc.OnSaveDocument(path) || !p.doc.OnOpenDocument(path))
        std::_Exit(3);
    for (const auto& c : p.doc.m_projects)
        for (const auto& s : c->m_systems)
            s->AttachView(&p.view);
    static int units = 0;
    units = tess_bench::CountPipedUnits(p.doc);
    tess_bench::ColdCheck() = [] {
        return tess_bench::CountPipedUnits(TheLargeProject().doc) == units ? std::string()
                                                                         : std::string("units were lost");
    };
    return [kept] {
        LargeProject& project = TheLargeProject();
        CQuorProjectDoc::CTentativeChange change(&project.doc);
        if (!project.Steps())
            std::_Exit(3);
        if (kept)
            change.Keep();
    };
}
TESS_COLD_CASE("BM_SwitchToLanView/snapshot:1", [] { return FirstSwitch(true); });
TESS_COLD_CASE("BM_SwitchToLanView/snapshot:2", [] { return FirstSwitch(false); });

} // namespace

// Texts are measured: the GUI application object gives the fonts.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
