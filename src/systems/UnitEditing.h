#pragma once
#include "EngineExport.h"

class CDevice;
class CDeviceAttribute;
class CSystem;

// Where the pipe into a device is recorded when not on the device itself:
// below the outdoor unit on the outdoor unit (the main pipe), except in a
// DLV system whose outdoor unit connects its units directly; else null.
QUORENGINE_API CDeviceAttribute* MainPipeAttribute(const CSystem& system, const CDevice* device);

// After an indoor unit took another model in place: joins or frees its
// neighbouring ports as the new model needs.
QUORENGINE_API void ReviewPortConnection(CSystem& system, CDevice* unit);

// The pipe sizes a dialog chose (mm, 0 for automatic) onto the attribute
// holding the pipe: a chosen size with its flag set, an automatic one only
// clears the flag and leaves the last size in place.
QUORENGINE_API void WriteChosenPipeSizes(CDeviceAttribute* holder, double liquid, double gas);
// What a dialog shows of them: the chosen size, 0 (automatic) without a choice.
QUORENGINE_API double ChosenLiquidSize(const CDeviceAttribute& holder);
QUORENGINE_API double ChosenGasSize(const CDeviceAttribute& holder);

// A single branch controller just placed in a heat-recovery system whose
// outdoor unit is of capacity class 400 or more: the outdoor unit is chosen
// again by capacity, as such a controller cannot serve it.
QUORENGINE_API void ReselectOutdoorForSingleController(CSystem& system, CDevice* controller);
