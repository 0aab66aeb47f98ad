#pragma once
#include "GuiExport.h"

class CCmdTarget;
class CQuorProjectDoc;
class IFrameModes;
class QWidget;

// Registers dialogs 229, 276 and 396 under their ids.
QUORGUI_API void RegisterAutocadDialogs();
// The frame's AutoCAD commands: Output to AutoCAD, Option AutoCAD and
// Print TW Adapter diagram, with their update rules.
QUORGUI_API void RegisterAutoCadCommands(CCmdTarget& frame, CQuorProjectDoc* document, IFrameModes* const* modes);
