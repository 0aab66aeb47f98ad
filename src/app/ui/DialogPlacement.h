#pragma once
#include "GuiExport.h"

class QDialog;

// Where every dialog of the program appears, applied as it is shown (the
// application object calls this after each dialog's show event, telling
// whether the dialog was moved to a place of its own before):
// - it is cut to the available area of its screen (never below the size its
//   layout needs), so its buttons stay reachable on a small screen;
// - shown the first time without a place of its own, it is centred on its
//   parent's window, or on the main window when it has no parent;
// - a dialog that placed itself (a stored placement) keeps its place, moved
//   only as far as needed to lie on the screen.
QUORGUI_API void PlaceDialogOnScreen(QDialog* dialog, bool placedItself);
