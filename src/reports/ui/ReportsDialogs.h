#pragma once
#include "GuiExport.h"

// Registers the dialogs of the reports that the engine opens by id.
QUORGUI_API void RegisterReportsDialogs();
