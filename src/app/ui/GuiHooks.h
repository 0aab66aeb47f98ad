#pragma once
#include "GuiExport.h"

// Installs the real user interface (CQuorGuiUi) for the engine's hooks and
// registers every dialog the engine opens by id (each subsystem's
// Register...Dialogs); the start function calls it once, after the
// application object exists. Calling it again changes nothing.
QUORGUI_API void InstallGuiHooks();
// The application's own dialogs by id: the open and save file dialog, the
// custom message (391) and Unit of Measurement (131).
QUORGUI_API void RegisterAppDialogs();
