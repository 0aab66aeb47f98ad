#pragma once
#include "EngineExport.h"
#include "control/RemoteController.h"

class CAcUniqueGroup;
class CAerwyn;
class CGroup;
class CProject;

// Questions about the control model that the drawing code and the address
// rules ask again and again. None keeps state between calls.

// The remote-controller class of a group: 1 the KE family, 2 the KA family,
// 0 for neither (no remote controller, or more than two).
enum : int { kRemoteClassNone = 0, kRemoteClassKE = 1, kRemoteClassKA = 2 };
QUORENGINE_API int GetGroupRemoteControllerClass(const CGroup* group);

// The first group of the control system whose name equals the unit's group
// text (with case); null when there is none or the text is empty (an
// interlocked unit names no group). Changes nothing.
QUORENGINE_API CGroup* FindAerwynGroup(const CProject* project, const CAerwyn* aerwyn);
// The number of that group; -1 when there is none.
QUORENGINE_API int GetAerwynGroupNumber(const CProject* project, const CAerwyn* aerwyn);
// Appends the group the unit names to the list unless it is there already
// (or, in a ventilation-only control system, the unit is not the main one)
// and returns its remote controllers; null when nothing was appended.
QUORENGINE_API const CRemoteControllerList* AddAerwynGroupOnce(const CProject* project, const CAerwyn* aerwyn,
                                                               CAcUniqueGroup& groups);
