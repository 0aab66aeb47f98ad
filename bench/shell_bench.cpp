// The application shell's speed on the reference data: loading the
// catalogue and the library tables then building the main window on a new
// project and painting it into an image (not the program's start, which
// bench/start_ratio.py times from the process's launch to the first paint
// on an X server), rebuilding the system list while moving through 20
// control systems of 20 systems, and painting a 50-unit system in the
// diagram view. Each with its cold figure: the first run in a fresh process.
#include <cstdlib>
#include <memory>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/ui/ApplicationShell.h"
#include "app/ui/MainFrame.h"
#include "services/QuorPipingApp.h"
#include "calclib/interface/CorvalisApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/StringTable.h"
#include "catalogue/ItemKind.h"
#include "support/HangDevice.h"
#include "systems/System.h"
#include "views/ui/MouseUI.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"
#include "DiagramScene.h"
#include "PipedProject.h"
#include "GuiBenchMain.h"

namespace {

using tess_bench::LoadReferenceCatalogue;

// Whether anything but one colour was painted: the check that a paint ran.
bool Painted(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

bool LoadDataAndPaintMainWindow()
{
    CQuorPipingApp app;
    LoadReferenceCatalogue(app);
    CCorvalisApp tables;
    tables.InitInstance();
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    CApplicationShell shell(&doc);
    shell.InitialUpdate();
    shell.Frame()->resize(1024, 720);
    shell.Frame()->show();
    const bool painted = Painted(shell.Frame()->grab().toImage());
    shell.Frame()->hide();
    return painted;
}

void BM_LoadDataAndPaintMainWindow(benchmark::State& state)
{
    CScriptedUi ui;
    for (auto _ : state) {
        if (!LoadDataAndPaintMainWindow()) {
            state.SkipWithError("the main window was not painted");
            return;
        }
    }
}
BENCHMARK(BM_LoadDataAndPaintMainWindow)->Unit(benchmark::kMillisecond);
TESS_COLD_CASE("BM_LoadDataAndPaintMainWindow", [] {
    static CScriptedUi ui;
    return std::function<void()>([] {
        if (!LoadDataAndPaintMainWindow())
            std::_Exit(3); // the parent fails the case
    });
});

// Every system has its outdoor unit and indoor units with models (a K system
// two on a joint, a Q3 system four on a single branch controller), a design
// Check System passes, and no dialog opens: a modal one would wait for a user.
void BM_RebuildSystemList(benchmark::State& state)
{
    CScriptedUi ui;
    ui.SetDefaultAnswer(kIdCancel);
    CQuorPipingApp app;
    LoadReferenceCatalogue(app);
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    app.SetActiveProjectDoc(&doc);
    for (int c = 0; c < 20; ++c) {
        CProject* p = c == 0 ? doc.GetCurrentProject() : doc.AppendProject(std::make_unique<CProject>());
        const bool q3 = c % 2 != 0;
        while (p->GetAllSystemCount() < 20)
            p->AddSystemOfType(q3 ? QStringLiteral("Q3") : QStringLiteral("K"));
        for (int i = 0; i < p->GetAllSystemCount(); ++i) {
            CSystem* s = p->m_systems[size_t(i)].get();
            // As after the series selection and the outdoor unit dialog of a new system.
            s->SetSeriesConfirmed(1);
            s->SetAutoSelectRequest(0);
            const bool k = s->GetTypeName().compare(QLatin1String("K"), Qt::CaseInsensitive) == 0;
            s->GetRoot()->SetModel(QString::fromLatin1(k ? "TAVK-P200YHM-A" : "TAVQ-P200YGM-A"));
            CDevice* branch = k ? HangDevice(s->GetRoot(), 0, tess_bench::kJoint, QString::fromLatin1(tess_bench::kJointModel))
                                : HangDevice(s->GetRoot(), 0, kItemKindDvSingle, QStringLiteral("BQD-P4V-GA"));
            // Units of code 63 on a joint, of 32 on each port of a controller:
            // 126 or 128, within what a 200 takes.
            if (k) {
                HangDevice(branch, 0, tess_bench::kIndoor, QStringLiteral("ROLA-P63DGQ-N"));
                HangDevice(branch, 1, tess_bench::kIndoor, QStringLiteral("ROLA-P63DGQ-N"));
            } else {
                for (int port = 0; port < 4; ++port)
                    HangDevice(branch, port, tess_bench::kIndoor, QStringLiteral("ROLA-P32DGQ-N"));
            }
            s->Relayout();
        }
        p->SetCurrentSystem(0);
    }
    doc.ClearChangeFlags(kHintChanged);
    CApplicationShell shell(&doc);
    shell.InitialUpdate();
    if (const std::string refusal = tess_bench::CheckEveryControlSystem(doc, shell.Frame()->PipingView());
        !refusal.empty()) {
        state.SkipWithError(refusal.c_str());
        app.SetActiveProjectDoc(nullptr);
        return;
    }
    // Were the outdoor unit dialog asked for all the same, it would wait
    // for a user: the benchmark reports it instead.
    int outdoorDialogs = 0;
    shell.Frame()->PipingView()->GetHooks().openOutdoorDetail = [&outdoorDialogs](CSystem*) {
        ++outdoorDialogs;
        return 1;
    };
    shell.Frame()->resize(1024, 720);
    shell.Frame()->show();
    int next = 1;
    for (auto _ : state) {
        doc.SelectControlSystem(next);
        // The list shows the chosen control system's 20 systems.
        if (doc.GetCurrentProject() != doc.GetProject(next) || shell.Frame()->ProjectView()->count() != 20) {
            state.SkipWithError("the system list was not rebuilt");
            break;
        }
        next = (next + 1) % 20;
    }
    if (!ui.dialogsRun.empty() || outdoorDialogs > 0 || !ui.messages.empty())
        state.SkipWithError("a dialog or a message box was opened");
    app.SetActiveProjectDoc(nullptr);
}
BENCHMARK(BM_RebuildSystemList)->Unit(benchmark::kMillisecond);

// The diagram is drawn into an image, so that only the view's own drawing
// is timed.
struct PaintScene : tess_bench::DiagramScene {
    QImage image;
    PaintScene() : DiagramScene(50, false)
    {
        view = std::make_unique<CPipingViewWidget>(&doc);
        view->resize(1200, 900);
        doc.m_layoutDirty = 1;
        image = QImage(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    void Paint() { view->viewport()->render(&image); }
};

void BM_Paint50UnitSystem(benchmark::State& state)
{
    PaintScene s;
    const std::string refusal = s.Refusal();
    if (!refusal.empty()) {
        state.SkipWithError(("Check System refuses the design: " + refusal).c_str());
        return;
    }
    s.image.fill(Qt::white);
    for (auto _ : state)
        s.Paint();
    state.counters["units"] = s.system->CountIndoorUnits();
    if (!Painted(s.image))
        state.SkipWithError("the system was not painted");
}
BENCHMARK(BM_Paint50UnitSystem)->Unit(benchmark::kMillisecond);
// The first paint in a fresh process: fonts, pictures and label sizes new.
TESS_COLD_CASE("BM_Paint50UnitSystem", [] {
    PaintScene* s = new PaintScene;
    s->image.fill(Qt::white);
    return std::function<void()>([s] {
        s->Paint();
        if (!Painted(s->image))
            std::_Exit(3);
    });
});

// A large project as a user has it: 6,396 units (533 systems of 12, four to
// a control system) written by the program, opened from its file in the
// main window, its first system shown and the project saved. Then what a
// user does in one system: a click on another system in the list, a
// removal of a unit in the diagram, and its Undo, each with the events it
// posts (the title's unsaved mark among them) done. Each checks the mark:
// a click leaves the project unmarked, a removal marks it, its Undo brings
// back the saved bytes and so the unmarked title.
constexpr int kLargeUnits = 6396;

struct LargeProjectScene {
    CScriptedUi ui;
    CQuorPipingApp app;
    std::unique_ptr<CCorvalisApp> tables;
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    std::unique_ptr<CApplicationShell> shell;
    QTemporaryDir dir;
    std::string failure;

    LargeProjectScene()
    {
        // The removal's question answered Yes; no other message is expected.
        ui.SetDefaultAnswer(kIdYes);
        LoadReferenceCatalogue(app);
        tables = std::make_unique<CCorvalisApp>();
        tables->InitInstance();
        doc.OnNewDocument();
        app.SetActiveProjectDoc(&doc);
        // The new document's own system goes: the file holds the 533.
        doc.RemoveCurrentSystem();
        tess_bench::FillPipedProject(doc, kLargeUnits, tess_bench::kCheckedUnitsEach, tess_bench::kCheckedSystemsEach);
        const QString path = dir.filePath(QStringLiteral("large.vdz"));
        if (!doc.OnSaveDocument(path)) {
            failure = "the project was not written";
            return;
        }
        app.StartMode = kStartOpenProject;
        shell = std::make_unique<CApplicationShell>(&doc);
        shell->InitialUpdate();
        shell->Frame()->PipingView()->GetHooks().openOutdoorDetail = [this](CSystem*) {
            failure = "the outdoor unit's dialog was asked for";
            return 1;
        };
        shell->Frame()->resize(1600, 1000);
        shell->Frame()->show();
        if (!shell->OpenDocumentFile(path) || tess_bench::CountPipedUnits(doc) != kLargeUnits) {
            failure = "the project was not opened";
            return;
        }
        ClickSystem(1);
        ClickSystem(0);
        if (!doc.DoSave(path, 1))
            failure = "the project was not saved";
        Settle();
        if (failure.empty() && shell->Frame()->isWindowModified())
            failure = "the title is marked after a save";
    }
    ~LargeProjectScene()
    {
        shell.reset();
        app.SetActiveProjectDoc(nullptr);
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    CSystem* Current() const { return doc.GetCurrentProject()->GetCurrentSystem(); }
    // A click on the row of the list, as the mouse selects it.
    void ClickSystem(int row)
    {
        shell->Frame()->ProjectView()->setCurrentRow(row);
        Settle();
    }
    // Remove Component on the last unit of the current system, answered Yes.
    void RemoveUnit()
    {
        CSystem* s = Current();
        CPipingViewWidget* view = shell->Frame()->PipingView();
        view->MouseUI()->Select(s->GetIndoorBoxUnit(s->GetIndoorBoxCount() - 1));
        view->OnCmdMsg(20081);
        Settle();
    }
    void Undo()
    {
        shell->Frame()->PipingView()->OnCmdMsg(20125);
        Settle();
    }
    bool Marked() const { return shell->Frame()->isWindowModified(); }
    // What went wrong: a failure of the scene, a message, or a wrong mark.
    std::string Check(bool marked)
    {
        if (!failure.empty())
            return failure;
        for (const auto& m : ui.messages)
            if (m.text != LoadQuorString(182))
                return "a message was shown: " + m.text.toStdString();
        if (Marked() != marked)
            return marked ? "the title is not marked after an edit" : "the title is marked with nothing to save";
        return {};
    }
};

void BM_LargeProjectSystemClick(benchmark::State& state)
{
    LargeProjectScene s;
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % tess_bench::kCheckedSystemsEach;
        s.ClickSystem(row);
        if (s.Current() != s.doc.GetCurrentProject()->GetSystem(row)) {
            state.SkipWithError("the system was not shown");
            return;
        }
    }
    if (const std::string wrong = s.Check(false); !wrong.empty())
        state.SkipWithError(wrong.c_str());
}
BENCHMARK(BM_LargeProjectSystemClick)->Unit(benchmark::kMillisecond);

// The removal timed, its Undo outside the time; and the other way round.
void LargeProjectRemovalAndUndo(benchmark::State& state, bool timeUndo)
{
    LargeProjectScene s;
    const int units = s.Current() ? s.Current()->CountIndoorUnits() : 0;
    std::string wrong;
    for (auto _ : state) {
        if (timeUndo)
            state.PauseTiming();
        s.RemoveUnit();
        if (!timeUndo)
            state.PauseTiming();
        if (s.Current()->CountIndoorUnits() != units - 1) {
            state.SkipWithError("the unit was not removed");
            return;
        }
        if (wrong.empty())
            wrong = s.Check(true);
        if (timeUndo)
            state.ResumeTiming();
        s.Undo();
        if (timeUndo)
            state.PauseTiming();
        if (s.Current()->CountIndoorUnits() != units) {
            state.SkipWithError("the undo did not put the unit back");
            return;
        }
        if (wrong.empty())
            wrong = s.Check(false);
        state.ResumeTiming();
    }
    if (!wrong.empty())
        state.SkipWithError(wrong.c_str());
}

void BM_LargeProjectRemoval(benchmark::State& state)
{
    LargeProjectRemovalAndUndo(state, false);
}
BENCHMARK(BM_LargeProjectRemoval)->Unit(benchmark::kMillisecond);

void BM_LargeProjectUndo(benchmark::State& state)
{
    LargeProjectRemovalAndUndo(state, true);
}
BENCHMARK(BM_LargeProjectUndo)->Unit(benchmark::kMillisecond);

} // namespace

TESS_GUI_BENCHMARK_MAIN()
