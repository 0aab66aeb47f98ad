#pragma once
#include <QString>
#include "EngineExport.h"
#include "control/RemoteController.h"

class CAcUniqueGroup;
class CAerwyn;
class CDevice;
class CIndoorDevice;
class CSystemController;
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

// The first indoor unit below the device, depth first (not the device
// itself); null when none.
QUORENGINE_API CIndoorDevice* FindFirstIndoorUnit(CDevice* device);
// The first group of the control system that lists the controller, among
// the groups with a connected unit or a ventilation unit naming them.
QUORENGINE_API CGroup* FindGroupOfSystemController(const CProject* project, const CSystemController* controller);
// 1 when, in the first of the groups that lists the controller and has a
// networked lead unit, that unit lies in the device's system.
QUORENGINE_API int IsSystemControllerOfSystem(const CAcUniqueGroup& groups, const CSystemController* controller,
                                              CDevice* device);
// The same over every group of the control system.
QUORENGINE_API int IsSystemControllerOfSystem(const CProject* project, const CSystemController* controller,
                                              CDevice* device);
// The sum of the capacity codes of the indoor units below the device (an
// indoor unit its own; a joint feeding a sub controller 0).
QUORENGINE_API int SumCapacityIndex(CDevice* device);
// Indoor models with a built-in wireless receiver.
QUORENGINE_API int IsBuiltInWaModel(const QString& model);
QUORENGINE_API int IsBuiltInWaDevice(CDevice* device);
QUORENGINE_API int IsBuiltInWaGroup(const CGroup* group);
// A placed member without the receiver in a wireless group whose first unit
// has one; null otherwise.
QUORENGINE_API CIndoorDevice* FindNonWaUnitOfWaGroup(const CGroup* group);
QUORENGINE_API int HasNonWaUnitOfWaGroup(const CGroup* group);
