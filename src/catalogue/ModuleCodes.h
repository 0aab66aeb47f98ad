#pragma once
#include "EngineExport.h"

// The outdoor codes of units combined from three modules: such a unit takes
// a third address and has a third and a fourth pipe pair.
QUORENGINE_API int IsThreeModuleOutdoorCode(int outdoorCode);
