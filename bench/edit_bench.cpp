// What a user waits for after each edit of a diagram, on the shipped
// catalogue and tables with a model on every unit: the edit itself, the
// recalculation, the check-box panel's refresh and the repaint of the view.
// Systems of 10 and of 50 indoor units (the most one outdoor unit takes),
// drawn as a chain of joints and as a balanced tree of joints. Each system
// is one Check System passes, before the first edit and after the last; a
// larger one would time edits of a design the program refuses. Every edit
// is checked: a refused one fails the benchmark instead of timing nothing.
// Each runs without and with the unlock record a user of the automatic
// indoor selection has stored (record:1), which every unit's check reads.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include "DiagramScene.h"
#include "UnlockedSelection.h"
#include "app/ui/ApplicationShell.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ModalSeam.h"
#include <QDialog>
#include "model/DeviceAttribute.h"

namespace {

using namespace tess_bench;
using Scene = DiagramScene;

Scene* NewScene(int count, bool tree)
{
    auto* s = new Scene(count, tree);
    s->ShowView();
    return s;
}

// Fails the benchmark when Check System refuses the scene's design; true
// when it passes.
bool Accepted(benchmark::State& state, Scene& s, const char* when)
{
    const std::string refusal = s.Refusal();
    // What the check's recalculation posted is done before any timing.
    Scene::Settle();
    if (refusal.empty())
        return true;
    state.SkipWithError((std::string("Check System refuses the design ") + when + ": " + refusal).c_str());
    return false;
}

// A dialog's OK on one unit: another model, recalculated and shown.
bool EditModel(Scene& s, bool& flip)
{
    CDevice* unit = s.units.back();
    flip = !flip;
    const QString model = QString::fromLatin1(flip ? kSceneUnitB : kSceneUnitA);
    unit->SetModel(model);
    s.system->Recalculate(unit, 0);
    s.Show();
    return unit->Attribute() && unit->Attribute()->GetModelName() == model;
}

// A removal then a drop of a unit on the slot it leaves.
bool RemoveAndDrop(Scene& s)
{
    CDevice* unit = s.units.back();
    CDevice* parent = unit->GetParent();
    auto* p = static_cast<CParentDevice*>(parent);
    int slot = 0;
    while (slot < p->ChildCount() && p->ChildAt(slot) != unit)
        ++slot;
    if (!s.system->RemoveDevice(unit, 0, 1, 0) || s.system->CountIndoorUnits() != int(s.units.size()) - 1)
        return false;
    s.units.pop_back();
    s.system->Relayout();
    s.system->Recalculate(nullptr, 0);
    s.Show();
    CDevice* dropped = s.Unit(parent, slot);
    s.system->Relayout();
    s.system->Recalculate(dropped, 0);
    s.Show();
    return dropped->GetParent() == parent && s.system->CountIndoorUnits() == int(s.units.size());
}

// A move: two units change places.
bool Swap(Scene& s)
{
    CDevice* front = s.units.front();
    CDevice* back = s.units.back();
    CDevice* frontParent = front->GetParent();
    CDevice* backParent = back->GetParent();
    if (!s.system->MoveDevice(front, back, 1, 1) || front->GetParent() != backParent
        || back->GetParent() != frontParent)
        return false;
    std::swap(s.units.front(), s.units.back());
    s.system->Recalculate(s.units.back(), 0);
    s.Show();
    return true;
}

// False when the program refused an edit or did not make it.
bool EditRound(Scene& s, bool& flip)
{
    return EditModel(s, flip) && RemoveAndDrop(s) && Swap(s);
}

// The record of range(2), stored before the scene is built as a user has it
// before opening a project; false (the benchmark failed) when it was asked
// for and not stored.
bool RecordAsAsked(benchmark::State& state, std::optional<UnlockedSelection>& record)
{
    if (state.range(2) == 0)
        return true;
    record.emplace();
    if (record->Stored())
        return true;
    state.SkipWithError("the unlock record was not stored");
    return false;
}

void BM_Edits(benchmark::State& state)
{
    std::optional<UnlockedSelection> record;
    if (!RecordAsAsked(state, record))
        return;
    std::unique_ptr<Scene> s(NewScene(int(state.range(0)), state.range(1) != 0));
    if (!Accepted(state, *s, "before the edits"))
        return;
    bool flip = false;
    Scene::PaintCounter* counter = s->CountPaints();
    for (auto _ : state) {
        if (!EditRound(*s, flip)) {
            state.SkipWithError("an edit was refused or not made");
            return;
        }
    }
    state.counters["units"] = s->system->CountIndoorUnits();
    // Four edits, each painted once.
    if (counter->paints != 4 * int(state.iterations()))
        state.SkipWithError("not one paint per edit");
    else if (!s->ui.messages.empty())
        state.SkipWithError(("a message was shown: " + s->ui.messages.front().text.toStdString()).c_str());
    else
        Accepted(state, *s, "after the edits");
}
BENCHMARK(BM_Edits)
    ->ArgNames({"units", "tree", "record"})
    ->ArgsProduct({{10, 50}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// What Remove adds for its undo (the snapshot of the system taken before
// the removal), and a removal undone: snapshot, removal and Undo, which puts
// the system back, so each round starts from the same design.
void BM_UndoSnapshot(benchmark::State& state)
{
    std::unique_ptr<Scene> s(new Scene(int(state.range(0)), state.range(1) != 0));
    if (!Accepted(state, *s, "before the snapshots"))
        return;
    for (auto _ : state)
        s->doc.SaveUndoSnapshot();
    if (!s->doc.CanUndo())
        state.SkipWithError("no snapshot was taken");
}
BENCHMARK(BM_UndoSnapshot)
    ->ArgNames({"units", "tree"})
    ->ArgsProduct({{10, 50}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_RemovalUndone(benchmark::State& state)
{
    const int count = int(state.range(0));
    std::unique_ptr<Scene> s(new Scene(count, state.range(1) != 0));
    if (!Accepted(state, *s, "before the removals"))
        return;
    CProject* project = s->doc.GetCurrentProject();
    for (auto _ : state) {
        CSystem* system = project->GetCurrentSystem();
        s->doc.SaveUndoSnapshot();
        if (!system->RemoveDevice(system->GetIndoorBoxUnit(count - 1), 0, 1, 0) || system->CountIndoorUnits() != count - 1) {
            state.SkipWithError("the removal was refused or not made");
            return;
        }
        s->doc.Undo();
        if (project->GetCurrentSystem()->CountIndoorUnits() != count) {
            state.SkipWithError("the undo did not put the unit back");
            return;
        }
    }
    s->system = project->GetCurrentSystem();
    Accepted(state, *s, "after the removals");
}
BENCHMARK(BM_RemovalUndone)
    ->ArgNames({"units", "tree"})
    ->ArgsProduct({{10, 50}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The same edits in the program's main window, 1600 x 1000: the diagram
// beside the tool bars, the system list, the palette, the check-box panel
// and the unit box, as a user has them. Offscreen by default; with
// QT_QPA_PLATFORM=xcb on the X server of DISPLAY (each paint then goes to
// the server as on a desktop).
struct WindowScene : Scene {
    std::unique_ptr<CApplicationShell> shell;
    int outdoorDialogs = 0;

    WindowScene(int count, bool tree) : Scene(count, tree)
    {
        // As after the series selection and the outdoor unit dialog: no
        // dialog opens, a modal one would wait for a user.
        ui.SetDefaultAnswer(kIdCancel);
        // A window of the GUI's own would wait for a user: it is noted and
        // cancelled instead, and the benchmark fails.
        CModalSeam::SetHandler([this](QDialog*) {
            ++outdoorDialogs;
            return int(QDialog::Rejected);
        });
        system->SetSeriesConfirmed(1);
        system->SetAutoSelectRequest(0);
        doc.ClearChangeFlags(kHintChanged);
        shell = std::make_unique<CApplicationShell>(&doc);
        shell->InitialUpdate();
        shell->Frame()->PipingView()->GetHooks().openOutdoorDetail = [this](CSystem*) {
            ++outdoorDialogs;
            return 1;
        };
        shell->Frame()->resize(1600, 1000);
        shell->Frame()->show();
        active = shell->Frame()->PipingView();
        // The system as a user finds it shown, through the program's own
        // selection of a system (as after opening a project or a click in
        // the system list): calculated, with its figures in the labels and
        // the check-box panel, and the scroll bars its extent needs. The
        // scene's layout and calculation above ran before there was a view:
        // without this the first timed edit was the system's first
        // calculation, the panel's first fill and the scroll bars' first
        // showing, with the whole view and its scroll bars repainted.
        Settle();
        doc.SelectSystem(0, 1);
        Settle();
        WaitShownAndIdle();
    }
    ~WindowScene()
    {
        shell.reset();
        CModalSeam::ClearHandler();
    }
    // Waits until the window is on the screen and nothing paints any more:
    // on an X server the window system maps, frames and exposes a new window
    // in its own time (later still right after another program's window has
    // gone), and an expose that came during the edits would be a paint no
    // edit made.
    void WaitShownAndIdle()
    {
        constexpr int kQuietMs = 250;  // no paint and no expose for this long
        constexpr int kGiveUpMs = 10000;
        struct Painted : QObject {
            int events = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint || e->type() == QEvent::Expose || e->type() == QEvent::UpdateRequest)
                    ++events;
                return false;
            }
        } painted;
        qApp->installEventFilter(&painted);
        QElapsedTimer total;
        total.start();
        QElapsedTimer quiet;
        quiet.start();
        int seen = -1;
        QWindow* window = shell->Frame()->windowHandle();
        while (total.elapsed() < kGiveUpMs) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QApplication::sendPostedEvents();
            QThread::msleep(2);
            if (painted.events != seen || !window || !window->isExposed()) {
                seen = painted.events;
                quiet.restart();
            } else if (quiet.elapsed() >= kQuietMs) {
                break;
            }
        }
        qApp->removeEventFilter(&painted);
    }
    // No dialog and no message box: either would wait for a user.
    bool Quiet() const { return outdoorDialogs == 0 && ui.dialogsRun.empty() && ui.messages.empty(); }
};

void BM_EditsInTheWindow(benchmark::State& state)
{
    std::optional<UnlockedSelection> record;
    if (!RecordAsAsked(state, record))
        return;
    WindowScene s(int(state.range(0)), state.range(1) != 0);
    if (!Accepted(state, s, "before the edits"))
        return;
    bool flip = false;
    Scene::PaintCounter* counter = s.CountPaints();
    for (auto _ : state) {
        if (!EditRound(s, flip)) {
            state.SkipWithError("an edit was refused or not made");
            return;
        }
    }
    state.counters["units"] = s.system->CountIndoorUnits();
    if (counter->paints != 4 * int(state.iterations()))
        state.SkipWithError("not one paint per edit");
    if (!s.Quiet())
        state.SkipWithError("a dialog or a message box was opened");
    else
        Accepted(state, s, "after the edits");
}
BENCHMARK(BM_EditsInTheWindow)
    ->ArgNames({"units", "tree", "record"})
    ->ArgsProduct({{50}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_DialogOk(benchmark::State& state)
{
    std::unique_ptr<Scene> s(NewScene(int(state.range(0)), state.range(1) != 0));
    if (!Accepted(state, *s, "before the edits"))
        return;
    bool flip = false;
    for (auto _ : state) {
        if (!EditModel(*s, flip)) {
            state.SkipWithError("the model was not changed");
            return;
        }
    }
    if (!s->ui.messages.empty())
        state.SkipWithError(("a message was shown: " + s->ui.messages.front().text.toStdString()).c_str());
}
BENCHMARK(BM_DialogOk)
    ->ArgNames({"units", "tree"})
    ->Args({50, 0})
    ->Args({50, 1})
    ->Unit(benchmark::kMillisecond);

// Repaints of the whole view, or of a part of it exposed again; each must
// be one paint.
void PaintRounds(benchmark::State& state, const QRect& area)
{
    std::unique_ptr<Scene> s(NewScene(int(state.range(0)), state.range(1) != 0));
    if (!Accepted(state, *s, "before the paints"))
        return;
    Scene::PaintCounter* counter = s->CountPaints();
    for (auto _ : state) {
        if (area.isNull())
            s->view->viewport()->repaint();
        else
            s->view->viewport()->repaint(area);
    }
    if (counter->paints != int(state.iterations()))
        state.SkipWithError("not one paint per repaint");
}

void PaintSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"units", "tree"})->Args({50, 0})->Args({50, 1})->Unit(benchmark::kMillisecond);
}

void BM_Paint(benchmark::State& state)
{
    PaintRounds(state, QRect());
}
BENCHMARK(BM_Paint)->Apply(PaintSizes);

// A small part of the view exposed again (a tooltip or a dialog moved off
// it): 300 x 200 pixels in the middle of the 1200 x 900 view.
void BM_PaintRect(benchmark::State& state)
{
    PaintRounds(state, QRect(450, 350, 300, 200));
}
BENCHMARK(BM_PaintRect)->Apply(PaintSizes);

// The first round of edits in a fresh process: nothing measured or laid
// out before, as after opening a project. The scene (catalogue, tables,
// first paint) is built outside the time.
// A cold child stores the record in a settings file of its own: it ends
// without its clean-up.
void ColdRecord(bool record)
{
    if (!record)
        return;
    static UnlockedSelection stored(true);
    if (!stored.Stored()) {
        std::fputs("the unlock record was not stored\n", stderr);
        std::_Exit(3);
    }
}

std::function<void()> ColdEdits(int count, bool tree, bool record)
{
    ColdRecord(record);
    Scene* s = NewScene(count, tree);
    if (!s->Refusal().empty()) {
        std::fprintf(stderr, "Check System refuses the design: %s\n", s->Refusal().c_str());
        std::_Exit(3);
    }
    return [s] {
        bool flip = false;
        if (!EditRound(*s, flip) || !s->ui.messages.empty()) {
            std::fputs("an edit was refused or not made\n", stderr);
            std::_Exit(3); // the parent fails the case
        }
    };
}
std::function<void()> ColdEditsInTheWindow(int count, bool tree, bool record)
{
    ColdRecord(record);
    auto* s = new WindowScene(count, tree);
    if (!s->Refusal().empty()) {
        std::fprintf(stderr, "Check System refuses the design: %s\n", s->Refusal().c_str());
        std::_Exit(3);
    }
    return [s] {
        bool flip = false;
        if (!EditRound(*s, flip) || !s->Quiet()) {
            std::fputs("an edit was refused or not made, or a dialog opened\n", stderr);
            std::_Exit(3);
        }
    };
}
TESS_COLD_CASE("BM_EditsInTheWindow/units:50/tree:0/record:0", [] { return ColdEditsInTheWindow(50, false, false); });
TESS_COLD_CASE("BM_EditsInTheWindow/units:50/tree:1/record:0", [] { return ColdEditsInTheWindow(50, true, false); });
TESS_COLD_CASE("BM_EditsInTheWindow/units:50/tree:0/record:1", [] { return ColdEditsInTheWindow(50, false, true); });
TESS_COLD_CASE("BM_EditsInTheWindow/units:50/tree:1/record:1", [] { return ColdEditsInTheWindow(50, true, true); });
TESS_COLD_CASE("BM_Edits/units:50/tree:0/record:0", [] { return ColdEdits(50, false, false); });
TESS_COLD_CASE("BM_Edits/units:50/tree:1/record:0", [] { return ColdEdits(50, true, false); });
TESS_COLD_CASE("BM_Edits/units:50/tree:0/record:1", [] { return ColdEdits(50, false, true); });
TESS_COLD_CASE("BM_Edits/units:50/tree:1/record:1", [] { return ColdEdits(50, true, true); });

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
