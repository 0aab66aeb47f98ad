#pragma once
#include <QCursor>
#include <QPixmap>
#include "GuiExport.h"

class QToolButton;

// The pictures and cursors of the EC and LAN views and their toolboxes.
//
//   QPixmap ToolboxPicture(int id)    the picture of the id (null when none)
//   void SetPictureButton(QToolButton*, int id)
//     the picture as the button's face, the button sized to it
//   QCursor DragCursor(int id, bool allowed)
//     the view cursor of the id (its own resource namespace, apart from the
//     pictures); without one the system's drop or no-drop cursor
//   QCursor ItemKindDragCursor(int itemKind, bool allowed)
//     the drag cursor of a catalogue item kind, as the diagram drags use
QUORGUI_API QPixmap ToolboxPicture(int id);
QUORGUI_API void SetPictureButton(QToolButton* button, int id);
QUORGUI_API QCursor DragCursor(int id, bool allowed);
QUORGUI_API QCursor ItemKindDragCursor(int itemKind, bool allowed);
