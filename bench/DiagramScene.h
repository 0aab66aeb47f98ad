#pragma once
// A K system on the shipped catalogue and tables with a model on every unit,
// shown in the piping view: the scene the diagram benchmarks edit and paint.
// Systems are drawn as a chain of joints or as a balanced tree of joints.
// Each is a design the program accepts: an outdoor unit that takes the units'
// number (a K outdoor unit takes at most 50) and their total capacity, so
// that Check System passes it (`Refusal`).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include <QApplication>
#include <QEvent>
#include "services/QuorPipingApp.h"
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
inline const char* const kJointModel = "BQJ-Y102S-G2";
// The scene's units: capacity codes 25 and 32, so that 50 of them stay
// within what one outdoor unit takes.
inline const char* const kSceneUnitA = "ROLA-P25DGQ-N";
inline const char* const kSceneUnitB = "ROLA-P32DGQ-N";

// The K outdoor unit for count units of code 25: the smallest whose
// capacity code covers them (the catalogue's K units go from 200 to 1350 by 50).
inline QString SceneOutdoor(int count)
{
    const int code = std::max(200, (25 * count + 49) / 50 * 50);
    return QStringLiteral("TAVK-P%1YHM-A").arg(code);
}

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
        system->GetRoot()->SetModel(SceneOutdoor(count));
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
        CDevice* d = HangDevice(parent, i, kIndoor, QString::fromLatin1(kSceneUnitA));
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

    // Empty when the program's Check System (the code its menu command runs
    // over the current control system) passes the design, else its message.
    std::string Refusal()
    {
        QString text;
        if (doc.CheckControlSystem(text, -1) != 0)
            return text.isEmpty() ? std::string("refused") : text.toStdString();
        return {};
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
