#pragma once
// Piped systems on the shipped catalogue, as a user's project holds them:
// K systems of 16 indoor units on a balanced tree of joints, a model on
// every device, laid out. The document and start benchmarks open and save
// projects of these.
#include <string>
#include <QString>
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "support/HangDevice.h"
#include "SilentView.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"

namespace tess_bench {

constexpr int kPipedUnitsEach = 16;
constexpr int kPipedSystemsEach = 20;

// count units below branch i of parent, halved at each joint.
inline void GrowPipedTree(CDevice* parent, int i, int count)
{
    if (count == 1) {
        HangDevice(parent, i, 12, QStringLiteral("ROLA-P40DGQ-N"));
        return;
    }
    CDevice* joint = HangDevice(parent, i, 7, QStringLiteral("BQJ-Y102S-G2"));
    GrowPipedTree(joint, 0, count / 2);
    GrowPipedTree(joint, 1, count - count / 2);
}

// Adds a piped system of unitsEach units to the control system.
inline CSystem* AddPipedSystem(CProject* project, const QString& name, int unitsEach = kPipedUnitsEach)
{
    CSystem* system = project->AddSystemOfType(QStringLiteral("K"));
    system->SetName(name);
    // As the program saves a system whose series was chosen: a file of
    // unconfirmed systems would ask for each one's series when opened.
    system->SetSeriesConfirmed(1);
    system->GetRoot()->SetModel(QStringLiteral("TAVK-P400YHM-A"));
    // Its outdoor unit chosen, as after the outdoor unit's dialog: shown,
    // the system would otherwise ask for it.
    system->SetAutoSelectRequest(0);
    GrowPipedTree(system->GetRoot(), 0, unitsEach);
    // Laid out and calculated as the program's view leaves a system it
    // shows: a user's saved project holds the figures of the calculation,
    // and showing a system must find nothing to change.
    SilentView view;
    system->AttachView(&view);
    system->LoadOutdoorTotals();
    system->Recalculate(nullptr, 0);
    system->Relayout();
    system->Recalculate(nullptr, 0);
    system->AttachView(nullptr);
    return system;
}

// Fills an empty document with units / unitsEach piped systems, systemsEach
// to a control system (the first control system is the document's own).
inline void FillPipedProject(CQuorProjectDoc& doc, int units, int unitsEach = kPipedUnitsEach,
                             int systemsEach = kPipedSystemsEach)
{
    const int systems = units / unitsEach;
    for (int s = 0; s < systems; ++s) {
        if (s > 0 && s % systemsEach == 0)
            doc.AddControlSystem(QStringLiteral("Block %1").arg(s / systemsEach + 1));
        AddPipedSystem(doc.GetCurrentProject(), QStringLiteral("S%1").arg(s + 1), unitsEach);
    }
}

// Check System over every control system, as its menu command runs it: empty
// when the project passes, else the refusal. A system recalculates only while
// it has a view: one without gets the given view.
inline std::string CheckEveryControlSystem(CQuorProjectDoc& doc, CQuorPipingView* view)
{
    for (int i = 0; i < doc.GetProjectCount(); ++i) {
        for (const auto& s : doc.GetProject(i)->m_systems)
            if (!s->GetView())
                s->AttachView(view);
        QString text;
        if (doc.CheckControlSystem(text, i) != 0)
            return "Check System refuses the project: " + text.toStdString();
    }
    return {};
}

// A project the export's check passes: systems of 12 units, whose indoor
// capacity the outdoor unit covers, four to a control system (48 units; a
// control system takes at most 50).
constexpr int kCheckedUnitsEach = 12;
constexpr int kCheckedSystemsEach = 4;

// Counts the placed indoor units of every system of the document.
inline int CountPipedUnits(CQuorProjectDoc& doc)
{
    int n = 0;
    for (const auto& p : doc.m_projects)
        for (const auto& s : p->m_systems)
            n += s->CountIndoorUnits();
    return n;
}

} // namespace tess_bench
