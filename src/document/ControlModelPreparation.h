#pragma once
#include <QString>
#include "EngineExport.h"

class CProject;
class CQuorProjectDoc;

// Brings the control model of every centralized-control system of the active
// document up to date with the piping diagrams before a control view shows
// it: unit numbers, addressing order, and the remote controllers that come
// with packaged lead units. Does not mark the document modified; 1 always.
QUORENGINE_API int PrepareControlModel();
QUORENGINE_API int PrepareControlModel(CQuorProjectDoc* document);
// One control system, with the configured sales-area name.
QUORENGINE_API void PrepareControlSystem(CProject* project, const QString& area);
