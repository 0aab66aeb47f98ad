#pragma once
#include <QString>
#include "EngineExport.h"
#include "framework/Geometry.h"

class CSystem;
class CDevice;
class CPipeJointDevice;

// A new device of the class the item kind selects, with its attribute and
// initial branches, or null for a kind the factory does not make. The model
// name only fixes the branch count; the caller sets the model afterwards.
QUORENGINE_API CDevice* CreateDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, const QString& model);

// Makers the parents use directly.
QUORENGINE_API CDevice* NewEmptyDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect);
QUORENGINE_API CDevice* NewRootBranchEmptyDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect);

// Capacity codes of indoor units.
QUORENGINE_API void AddIndoorCapacityCodes(CDevice* device, int& sum);
QUORENGINE_API int SumIndoorCapacityIndex(CDevice* device);
QUORENGINE_API int GetBranchCapacityIndex(CDevice* device);

// Network addresses between a tree and its copy.
QUORENGINE_API void CopyIndoorAddresses(CDevice* source, CDevice* target);
QUORENGINE_API void CopyDeviceAddresses(CDevice* device, CDevice* copy);

// The two-port joint pipe of a branch and the device that holds it.
QUORENGINE_API CPipeJointDevice* FindTwoPortJointPipe(CDevice* device);
QUORENGINE_API CDevice* FindTwoPortJointOwner(CDevice* device);

QUORENGINE_API int DirectoryExists(const QString& path);
