#pragma once
#include <span>
#include "EngineExport.h"
#include "framework/Types.h"

// The menus and tool bars as tables of command ids and string ids. A menu
// row has a depth (0 for the menu bar's popups); id is a command, 0 a popup
// (the rows below it one level deeper are its items) and -1 a separator.
struct SMenuRow {
    int depth;
    int id;
    UINT textId;
};
// A tool-bar row: a command and the string id of its tip; id -1 is a separator.
struct SToolBarRow {
    int id;
    UINT textId;
};

enum : int {
    kMenuMain = 128, kMenuControl = 221, kMenuEcAssignment = 397, kMenuLanConnection = 398,
    kToolBarMain = 128, kToolBarControl = 243, kToolBarEcAssignment = 407, kToolBarLanConnection = 409,
};

// Empty for an unknown id.
QUORENGINE_API std::span<const SMenuRow> MenuRows(int menuId);
QUORENGINE_API std::span<const SToolBarRow> ToolBarRows(int toolBarId);
