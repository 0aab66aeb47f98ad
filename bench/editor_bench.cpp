// The diagram editor's speed on the reference data: painting a 50-unit
// heat-recovery system through the view (selection frame included), one
// drag feedback step (hit test, drop rules, cursor) of a unit from the
// indoor-unit box over a free place, and the refresh after an edit. Each
// case checks afterwards that its work was done: what was painted, the
// allowing cursor and then the drop that places the unit, the document
// marked modified and every refresh painted.
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QEvent>
#include <benchmark/benchmark.h>
#include "ColdRun.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "model/ParentDevice.h"
#include "support/HangDevice.h"
#include "systems/System.h"
#include "views/ui/MouseUI.h"
#include "views/ui/PipingViewWidget.h"

namespace {

// A heat-recovery system of 50 units on a chain of joints. With a free
// place, the last unit waits in the system's indoor-unit box instead and
// its place on the last joint stays empty.
struct Fixture {
    CScriptedUi ui;
    CQuorPipingApp app;
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    CSystem* system = nullptr;
    CDevice* lastUnit = nullptr;
    CDevice* lastJoint = nullptr;
    CIndoorDevice* waiting = nullptr;

    explicit Fixture(bool freePlace = false)
    {
        LoadCatalogue(app.CatalogueSet(), QuorPaths::ProgramDir());
        doc.OnNewDocument();
        app.SetActiveProjectDoc(&doc);
        CProject* p = doc.GetCurrentProject();
        system = p->AddSystemOfType(QStringLiteral("Q3"));
        p->SetCurrentSystem(p->GetAllSystemCount() - 1);
        // A main controller with a chain of joints on its first port.
        CDevice* controller = HangDevice(system->GetRoot(), 0, 24, QString());
        CDevice* joint = HangDevice(controller, 0, 7, QString());
        for (int i = 0; i < 48; ++i) {
            HangDevice(joint, 0, 17, QString());
            joint = HangDevice(joint, 1, 7, QString());
        }
        lastUnit = HangDevice(joint, 0, 17, QString());
        lastJoint = joint;
        if (freePlace) {
            waiting = static_cast<CIndoorDevice*>(CreateDevice(system, nullptr, 17, CRect(), QString()));
            system->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(waiting));
        } else {
            lastUnit = HangDevice(joint, 1, 17, QString());
        }
        system->Relayout();
        system->Recalculate(nullptr, 0);
    }
    ~Fixture() { app.SetActiveProjectDoc(nullptr); }
};

// Whether anything but the white ground was painted.
bool Painted(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void BM_PaintHeatRecovery50Units(benchmark::State& state)
{
    Fixture f;
    CPipingViewWidget view(&f.doc);
    view.resize(1200, 900);
    f.doc.m_layoutDirty = 1;
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&image);
    view.MouseUI()->Select(f.lastUnit);
    image.fill(Qt::white);
    for (auto _ : state)
        view.viewport()->render(&image);
    state.counters["units"] = f.system->CountIndoorUnits();
    if (f.system->CountIndoorUnits() != 50)
        state.SkipWithError("the system does not hold its fifty units");
    else if (view.MouseUI()->GetCurrent() != f.lastUnit)
        state.SkipWithError("the last unit is not the selected one");
    else if (!Painted(image))
        state.SkipWithError("nothing was painted");
}
BENCHMARK(BM_PaintHeatRecovery50Units)->Unit(benchmark::kMillisecond);

// The picture of a cursor, to compare one set with the one expected.
QImage CursorPicture(const QCursor& cursor)
{
    return cursor.shape() == Qt::BitmapCursor ? cursor.pixmap().toImage() : QImage();
}

void BM_DragFeedbackStep(benchmark::State& state)
{
    Fixture f(true);
    CPipingViewWidget view(&f.doc);
    view.resize(1200, 900);
    // The drag the indoor-unit box starts with its waiting unit.
    view.SetBoxUnit(f.waiting);
    view.BeginExternalDrag(17, 0);
    auto* joint = static_cast<CParentDevice*>(f.lastJoint);
    CDevice* place = joint->ChildAt(1);
    const CRect r = place->GetConnectRect();
    const CPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    for (auto _ : state)
        view.MouseUI()->OnDragMove(0, at);
    // The step allowed the drop, showed so, and changed nothing.
    if (place->GetDeviceType() != kDeviceTypeEmpty || f.waiting->IsPlaced() || f.system->CountIndoorUnits() != 49) {
        state.SkipWithError("the feedback changed the diagram");
    } else if (!view.MouseUI()->LastFeedbackAllowed()) {
        state.SkipWithError("the free place refused the waiting unit");
    } else if (CursorPicture(view.viewport()->cursor()) != CursorPicture(view.DragCursor(true))) {
        state.SkipWithError("the cursor does not allow the drop");
    } else {
        // Let go there: the unit is where it was dropped.
        view.MouseUI()->OnDrop(0, at);
        if (joint->ChildAt(1) != f.waiting || !f.waiting->IsPlaced() || f.system->CountIndoorUnits() != 50
            || view.BoxUnit() != nullptr || view.IsExternalDrag())
            state.SkipWithError("the drop did not place the waiting unit on the free place");
    }
    view.EndExternalDrag();
}
BENCHMARK(BM_DragFeedbackStep)->Unit(benchmark::kMicrosecond);

void BM_RefreshAfterEdit(benchmark::State& state)
{
    Fixture f;
    CPipingViewWidget view(&f.doc);
    view.resize(1200, 900);
    view.show();
    QApplication::processEvents();
    PaintCounter counter;
    view.viewport()->installEventFilter(&counter);
    f.doc.SetModifiedFlag(0);
    for (auto _ : state) {
        // The refresh schedules the repaint; the event loop paints it.
        view.RefreshAfterEdit(0);
        view.viewport()->repaint();
    }
    view.viewport()->removeEventFilter(&counter);
    if (!f.doc.IsModified())
        state.SkipWithError("the refresh did not mark the edit in the document");
    else if (counter.paints < int(state.iterations()))
        state.SkipWithError("not every refresh was painted");
}
BENCHMARK(BM_RefreshAfterEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TESS_BENCHMARK_RUN(argc, argv);
}
