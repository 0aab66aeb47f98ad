#pragma once
#include "GuiExport.h"

class CMainFrame;
class CQuorProjectDoc;

// The main frame's commands of the control view: Check System (20169),
// Power supply unit (20263), and the address and export commands of the
// arrangement view (20210, 20160, 20188, 20190, 20186), posted to the view
// when it holds the pane while another view has the focus.
QUORGUI_API void RegisterControlViewCommands(CMainFrame& frame, CQuorProjectDoc* doc);
// Whether the power supply unit may be set for the control system.
QUORGUI_API bool IsPowerSupplyCommandEnabled(CQuorProjectDoc* doc);
