#pragma once
#include "EngineExport.h"
#include "services/WindowPlacement.h"

// Stored places of tool windows kept beside the application's own settings:
// the 44-byte record under the user's key, 1 when read or written. The
// control view's Description Box ("descriptionboxwinplace").
QUORENGINE_API int GetDescriptionBoxPlacement(CWindowPlacement* out);
QUORENGINE_API int SetDescriptionBoxPlacement(const CWindowPlacement& placement);
