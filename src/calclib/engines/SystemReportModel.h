#pragma once
// The report reads the program's objects through the engine's one column map.
#include "calclib/engines/EngineModel.h"

namespace rpt = engine;
