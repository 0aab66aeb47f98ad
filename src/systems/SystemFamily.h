#pragma once
#include "EngineExport.h"

class CPackagedUnitCatalogue;
class CSystem;

// The family of a system as the catalogue sees it (see catalogue/SeriesPredicates.h).

// 0 for no system; the ZV family by the system's type name.
QUORENGINE_API int IsZvFamilySystem(const CSystem* system);
// 0 for no system; an "LH" system by the pairing of its packaged unit (in
// the given packaged-unit catalogue, by default the run's), any other by
// its type name.
QUORENGINE_API int IsWaterCooledSystem(const CSystem* system, const CPackagedUnitCatalogue* packaged = nullptr);
