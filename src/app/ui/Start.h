#pragma once
#include "GuiExport.h"

class QString;

// The program: start-up, the main window and the event loop. main() calls
// it and returns its result.
QUORGUI_API int RunTessarine(int argc, char** argv);

// Loads the language table of a UiLanguage row over English: the row's
// library name with the extension ".tsv", by absolute path in the folder. A
// missing, empty or unreadable table leaves English; false then.
QUORGUI_API bool LoadUiLanguageTable(int languageIndex, const QString& programFolder);
