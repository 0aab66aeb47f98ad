#pragma once
#include <QStringList>
#include "GuiExport.h"

class CApplicationShell;
class CLibraryTableLoad;

// The program: start-up, the main window and the event loop. main() calls
// it and returns its result.
QUORGUI_API int RunTessarine(int argc, char** argv);

// Loads the language table of a UiLanguage row over English: the row's
// library name with the extension ".tsv", by absolute path in the folder. A
// missing, empty or unreadable table leaves English; false then.
QUORGUI_API bool LoadUiLanguageTable(int languageIndex, const QString& programFolder);

// The start once the shell exists, while the library's tables load: runs
// the shell's start (a project named is opened, unless fileOpened says the
// document holds it already) and joins the load before the main window
// shows, or after the first paint of the task selection.
QUORGUI_API bool StartWithTables(CApplicationShell& shell, CLibraryTableLoad& tables, const QStringList& arguments,
                                 bool fileOpened = false);

// The end of a copy started while another runs: without a file named it
// ends at once and quietly (0); with one it tells the user that the program
// runs already and the file was not opened, and ends with 1, since what the
// user asked for was not done.
QUORGUI_API int EndSecondCopy(const QStringList& arguments);
