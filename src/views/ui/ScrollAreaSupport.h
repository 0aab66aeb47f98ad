#pragma once
#include <QPoint>
#include <QSize>
#include "GuiExport.h"

class QAbstractScrollArea;
class QKeyEvent;

// What the diagram views share as scrolling views: the scroll keys, the
// auto-scroll zones of a drag and the drag's hold on the mouse.
//
//   SetScrollRanges(area, total)
//     Scroll bars over a picture of the total size: a page is the viewport,
//     a line a tenth of it.
//   HandleScrollKey(area, event)
//     Page Up/Down a page up/down, Home/End a page left/right, the arrows a
//     line; every other key is ignored. The event is accepted.
//   AutoScrollStep(area, client)
//     The step of one auto-scroll tick for a pointer at the client point:
//     -40/+40 vertically 1 to 20 pixels above or below the client area,
//     -5 in the left 4 pixels, +5 1 to 20 pixels right of it, each only
//     while that scroll bar can still move that way; (0, 0) outside.
//   GrabDragMouse(area) / ReleaseDragMouse(area)
//     A drag started elsewhere (a toolbox) holds the viewport's mouse, so
//     that its moves and release come to the view wherever the pointer is.
QUORGUI_API void SetScrollRanges(QAbstractScrollArea* area, QSize total);
QUORGUI_API void HandleScrollKey(QAbstractScrollArea* area, QKeyEvent* event);
QUORGUI_API QPoint AutoScrollStep(const QAbstractScrollArea* area, QPoint client);
QUORGUI_API void GrabDragMouse(QAbstractScrollArea* area);
QUORGUI_API void ReleaseDragMouse(QAbstractScrollArea* area);
