#pragma once
#include <algorithm>
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include "app/QuorPipingApp.h"
#include "app/WindowPlacement.h"
#include "app/ui/DialogPlacement.h"
#include "rooms/UnitBoxLayout.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"
#include "views/ui/CheckBoxDlg.h"

// What the two unit boxes beside the diagram share: the list's drag start,
// the stored placement and the watcher of the main window.
namespace unitbox {

// Starts beginDrag(row) once the left button pressed on a row has moved
// the drag distance; true when it did, so the list does not also react.
template <class BeginDrag>
bool FilterListDrag(QListWidget* list, QEvent* event, QPoint* pressPos, int* pressRow, BeginDrag beginDrag)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        QListWidgetItem* item = list->itemAt(e->position().toPoint());
        *pressRow = e->button() == Qt::LeftButton && item ? list->row(item) : -1;
        *pressPos = e->position().toPoint();
    } else if (event->type() == QEvent::MouseMove && *pressRow >= 0) {
        auto* e = static_cast<QMouseEvent*>(event);
        if ((e->buttons() & Qt::LeftButton)
            && (e->position().toPoint() - *pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            const int row = *pressRow;
            *pressRow = -1;
            beginDrag(row);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        *pressRow = -1;
    }
    return false;
}

inline void StorePlacement(const QWidget* box, int (CQuorPipingApp::*set)(const CWindowPlacement&))
{
    CQuorPipingApp* app = QuorApp();
    if (!app)
        return;
    (app->*set)(PlacementOfWindow(box));
}

// An empty or damaged stored rectangle is ignored; a small one grows to the
// box's least size. False when nothing was applied.
inline bool RestorePlacement(QWidget* box, int (CQuorPipingApp::*get)(CWindowPlacement*) const)
{
    CQuorPipingApp* app = QuorApp();
    CWindowPlacement wp;
    return app && (app->*get)(&wp) && ApplyPlacementToWindow(box, wp);
}

// A box without a stored placement stands inside the diagram, clear of the
// palette and the check-box panel wherever they float (ArrangeUnitBoxes:
// along the bottom edge where it has room, side by side or stacked), and
// never past the frame's edges. A new diagram grows from the top left, so
// the bottom stays clear longest.
inline void PlaceAlongDiagramBottom(QWidget* box, const CPipingViewWidget* view, int slot)
{
    if (!view)
        return;
    constexpr int kGap = 5;
    const QRect diagram(view->mapToGlobal(QPoint(0, 0)), view->size());
    QList<QRect> covered;
    if (const CToolBox* palette = view->ToolBox(); palette && palette->isVisible())
        covered.append(WindowFrameRect(palette));
    if (const QWidget* panel = view->CheckBoxPanel(); panel && panel->isVisible())
        covered.append(WindowFrameRect(panel));
    // The window frame around the box, as it will be once framed: sized
    // without it, stacked boxes overlap by a title bar.
    const QSize frame = WindowFrameRect(box).size() - box->geometry().size();
    const QRect at = ArrangeUnitBoxes(diagram, covered, box->size() + frame, box->minimumSize() + frame, kGap)
                         [size_t(slot)];
    box->resize(at.size() - frame);
    QRect outer(at.topLeft(), box->size() + frame);
    // Inside the frame's window as well, where the diagram was too small.
    const QRect window = view->window()->geometry();
    outer.moveLeft(std::max(window.left(), std::min(outer.left(), window.left() + window.width() - outer.width())));
    outer.moveTop(std::max(window.top(), std::min(outer.top(), window.top() + window.height() - outer.height())));
    MoveWindowFrameTo(box, outer.topLeft());
}

// Stores the box's placement when the frame closes and applies the stored
// one when the frame first shows, where the box is shown as well.
template <class Box>
class CFrameWatcher : public QObject {
public:
    CFrameWatcher(Box* box, QObject* parent) : QObject(parent), m_box(box) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close) {
            m_box->StorePlacement();
        } else if (event->type() == QEvent::Show && m_first) {
            m_first = false;
            if (!m_box->RestorePlacement())
                m_box->PlaceByDefault();
            // Shown at the first show, empty or not, as the View flag starts set.
            m_box->SetShown(true);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Box* m_box;
    bool m_first = true;
};

} // namespace unitbox
