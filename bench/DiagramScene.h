#pragma once
// A K system on the shipped catalogue and tables with a model on every unit,
// shown in the piping view: the scene the diagram benchmarks edit and paint.
// Systems are drawn as a chain of joints or as a balanced tree of joints.
#include <memory>
#include <vector>
#include <QApplication>
#include <QEvent>
#include "app/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "model/Device.h"
#include "model/ParentDevice.h"
#include "support/HangDevice.h"
#include "systems/System.h"
#include "views/ui/PipingViewWidget.h"

namespace tess_bench {

constexpr int kJoint = 7;
constexpr int kIndoor = 12;
inline const char* const kOutdoor = "TAVK-P400YHM-A";
inline const char* const kJointModel = "BQJ-Y102S-G2";
inline const char* const kUnitA = "ROLA-P40DGQ-N";
inline const char* const kUnitB = "ROLA-P50DGQ-N";

// The packaged-unit catalogue is the process's own: it is filled once.
inline void LoadReferenceCatalogue(CQuorPipingApp& app)
{
    static bool packagedLoaded = false;
    CCatalogueSet set = app.CatalogueSet();
    if (packagedLoaded)
        set.packagedUnits = nullptr;
    packagedLoaded = true;
    LoadCatalogue(set, QuorPaths::ProgramDir());
}

struct DiagramScene {
    CScriptedUi ui;
    CQuorPipingApp app;
    CQuorProjectDoc doc{CQuorProjectDoc::NoCatalogue{}};
    CSystem* system = nullptr;
    std::vector<CDevice*> units;
    std::unique_ptr<CPipingViewWidget> view;
    // The view the edits are shown in: the scene's own, or a main window's.
    CPipingViewWidget* active = nullptr;

    DiagramScene(int count, bool tree)
    {
        LoadReferenceCatalogue(app);
        doc.OnNewDocument();
        app.SetActiveProjectDoc(&doc);
        // The new document's own K system, its only one: a main window's
        // system list selects the first system, and an empty one beside it
        // would be shown (and asked an outdoor unit for) instead.
        CProject* p = doc.GetCurrentProject();
        system = p->GetSystem(0);
        p->SetCurrentSystem(0);
        system->GetRoot()->SetModel(QString::fromLatin1(kOutdoor));
        if (tree)
            Grow(system->GetRoot(), 0, count);
        else
            Chain(count);
        system->Relayout();
        system->Recalculate(nullptr, 0);
    }
    ~DiagramScene()
    {
        view.reset();
        app.SetActiveProjectDoc(nullptr);
    }

    // The view on the screen, its first paint done.
    void ShowView()
    {
        view = std::make_unique<CPipingViewWidget>(&doc);
        view->resize(1200, 900);
        view->show();
        active = view.get();
        Settle();
    }

    // As the event loop leaves a shown view before a user's first input:
    // painted, and what the paint posted (the check-box panel's refresh with
    // the system's data) done.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents();
        }
    }

    CDevice* Unit(CDevice* parent, int i)
    {
        CDevice* d = HangDevice(parent, i, kIndoor, QString::fromLatin1(kUnitA));
        units.push_back(d);
        return d;
    }
    void Chain(int count)
    {
        CDevice* joint = HangDevice(system->GetRoot(), 0, kJoint, QString::fromLatin1(kJointModel));
        for (int i = 0; i < count - 2; ++i) {
            Unit(joint, 0);
            joint = HangDevice(joint, 1, kJoint, QString::fromLatin1(kJointModel));
        }
        Unit(joint, 0);
        Unit(joint, 1);
    }
    // count units below slot i of parent, halved at each joint.
    void Grow(CDevice* parent, int i, int count)
    {
        if (count == 1) {
            Unit(parent, i);
            return;
        }
        CDevice* joint = HangDevice(parent, i, kJoint, QString::fromLatin1(kJointModel));
        Grow(joint, 0, count / 2);
        Grow(joint, 1, count - count / 2);
    }

    // The end of every edit as the event loop runs it: the view's refresh
    // asks for a paint, the posted update request paints once, and the
    // paint queues the one panel refresh, delivered after it.
    void Show()
    {
        active->RefreshAfterEdit(0);
        QApplication::sendPostedEvents();
        QApplication::sendPostedEvents();
    }

    // Counts the view's paints, so that a benchmark can tell that every
    // edit it times was painted, once.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    };
    PaintCounter* CountPaints()
    {
        auto* counter = new PaintCounter;
        counter->setParent(active);
        active->viewport()->installEventFilter(counter);
        return counter;
    }
};

} // namespace tess_bench
