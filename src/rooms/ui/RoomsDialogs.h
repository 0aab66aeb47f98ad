#pragma once
#include "GuiExport.h"

// Registers the room input's dialogs under their ids (197 "Indoor Unit Input Dialog").
QUORGUI_API void RegisterRoomsDialogs();
