#pragma once
#include "EngineExport.h"

// Item kinds 32, 33, 79, 82, 105, 130, 218 and 219: the centralized
// controllers that take address 000 and that the proposal counts for a
// control system's I/O adapters and DIDO channels.
QUORENGINE_API bool IsCentralizedControllerKind(int itemKind);
