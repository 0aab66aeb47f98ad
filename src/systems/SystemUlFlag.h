#pragma once
#include "EngineExport.h"

class CSystem;

// The UL flag a system's units give, and what an unset flag (-1) becomes.
// One rule for a system read from a file, one written to it and one built
// from the indoor list, so that a system keeps the UL choice of its units.

// The flag of the first unit of the box with a model; -1 when none has one.
QUORENGINE_API int UlFlagOfBox(const CSystem& system);
// The flag of the model at the root, else of the first controller below it;
// -1 when neither has a model.
QUORENGINE_API int UlFlagOfTree(const CSystem& system);
// The box's flag, else the tree's; -1 when no unit has a model yet.
QUORENGINE_API int UlFlagOfUnits(const CSystem& system);
// The box's flag, else 1 where the region sells UL systems only, else the
// tree's, else 0.
QUORENGINE_API int SettledUlFlag(const CSystem& system);
