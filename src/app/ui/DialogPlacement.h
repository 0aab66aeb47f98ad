#pragma once
#include <QMargins>
#include <QPoint>
#include "GuiExport.h"
#include "services/WindowPlacement.h"

class QDialog;
class QWidget;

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
// Widens a dialog (not a tool window) so that its title bar holds its title
// whole, to no more than widest: called as it is placed, and again for a
// message box each time it sizes itself to its text.
QUORGUI_API void WidenForTitle(QDialog* dialog, int widest);

// Stored placements of the program's own windows (main window, palettes,
// boxes, resizable dialogs): one rule for all, so that a window restored
// from its stored place is where it was left, start after start.
// The window manager's frame around a top-level window: its own once it is
// framed, else the main window's, else none.
QUORGUI_API QMargins WindowFrameMargins(const QWidget* window);
// The window's outer rectangle. Before any window is framed (the first
// start's default places) a usual title bar and border are assumed where a
// window manager frames windows: laid out without them, windows stacked by
// their client areas overlap by a title bar once framed.
QUORGUI_API QRect WindowFrameRect(const QWidget* window);
// The record of the window's normal client area.
QUORGUI_API CWindowPlacement PlacementOfWindow(const QWidget* window, DWORD showCmd = 1);
// Gives the window the client area of a stored record, brought whole (with
// its frame) onto the screen at no less than its minimum size; keepSize
// takes only the position. False, the window untouched, for a damaged
// record or an empty rectangle.
QUORGUI_API bool ApplyPlacementToWindow(QWidget* window, const CWindowPlacement& stored, bool keepSize = false);
// Moves the window so that its frame's top left corner is at the point,
// as little as needed to lie on the screen, by its client area: a window
// not yet framed is otherwise placed by whichever corner the window manager
// guesses.
QUORGUI_API void MoveWindowFrameTo(QWidget* window, QPoint frameTopLeft);
// Brings the window with its frame whole onto the screen, keeping its size.
QUORGUI_API void KeepWindowOnScreen(QWidget* window);

// What the window system tells of frames: the frame around a shown window's
// client area (none before the window manager framed it), and whether a
// window manager frames windows at all. Null asks the window system; a test
// that runs without a window manager puts one in its place.
struct WindowFrameSource {
    QMargins (*frameOf)(const QWidget* window);
    bool framesWindows;
};
QUORGUI_API void SetWindowFrameSource(const WindowFrameSource* source);
