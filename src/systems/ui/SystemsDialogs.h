#pragma once
#include "GuiExport.h"

// Registers the systems' dialogs under their ids (169 "Height Limitation Check").
QUORGUI_API void RegisterSystemsDialogs();
