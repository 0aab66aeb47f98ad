#pragma once
#include "GuiExport.h"

// Registers the room input's dialogs under their ids (197 and 425, the two "Indoor Unit Input Dialog"s).
QUORGUI_API void RegisterRoomsDialogs();
