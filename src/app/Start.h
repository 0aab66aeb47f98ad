#pragma once
#include "GuiExport.h"

// The program: start-up, the main window and the event loop. main() calls
// it and returns its result.
QUORGUI_API int RunTessarine(int argc, char** argv);
