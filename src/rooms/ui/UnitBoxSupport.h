#pragma once
#include <algorithm>
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include "app/QuorPipingApp.h"
#include "app/WindowPlacement.h"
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
    CWindowPlacement wp;
    const QRect g = box->geometry();
    wp.normalPosition = CRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
    wp.showCmd = 1;
    (app->*set)(wp);
}

// An empty stored rectangle is ignored; a small one grows to the least size.
// False when nothing was applied.
inline bool RestorePlacement(QWidget* box, int (CQuorPipingApp::*get)(CWindowPlacement*) const, QSize least)
{
    CQuorPipingApp* app = QuorApp();
    CWindowPlacement wp;
    if (!app || !(app->*get)(&wp))
        return false;
    const CRect r = wp.normalPosition;
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return false;
    box->setGeometry(QRect(QPoint(r.left, r.top), QSize(std::max(least.width(), r.right - r.left),
                                                        std::max(least.height(), r.bottom - r.top))));
    return true;
}

// A box without a stored placement stands inside the diagram's bottom edge,
// right of the palette and left of the check-box panel: the Indoor Unit box
// (slot 0) and the room box (slot 1) side by side where both fit there, else
// one above the other at their least height; a gap too narrow for one box
// gets them side by side across the diagram's width. A new diagram grows
// from the top left, so it stays clear.
inline void PlaceAlongDiagramBottom(QWidget* box, const CPipingViewWidget* view, int slot)
{
    if (!view)
        return;
    constexpr int kGap = 5;
    const QPoint origin = view->mapToGlobal(QPoint(0, 0));
    int left = kGap;
    if (const CToolBox* palette = view->ToolBox())
        left = std::max(left, palette->frameGeometry().right() + 1 - origin.x() + kGap);
    // The window frame around the box, when it has one yet.
    const QSize frame = box->frameGeometry().size() - box->geometry().size();
    const int least = box->minimumWidth() + frame.width();
    int right = view->width();
    bool stacked = false;
    if (const QWidget* panel = view->CheckBoxPanel(); panel && panel->isVisible()) {
        const int panelLeft = panel->frameGeometry().left() - origin.x();
        const int gap = panelLeft - left - kGap;
        if (gap >= 2 * least + kGap || gap >= least) {
            right = panelLeft;
            stacked = gap < 2 * least + kGap;
        }
    }
    QPoint at;
    if (stacked) {
        box->resize(std::min(box->width(), right - left - kGap - frame.width()), box->minimumHeight());
        const QSize size = box->frameGeometry().size();
        at = QPoint(left, view->height() - (slot + 1) * (size.height() + kGap));
    } else {
        const int room = (right - left - 2 * kGap) / 2 - frame.width();
        box->resize(std::max(box->minimumWidth(), std::min(box->width(), room)), box->height());
        const QSize size = box->frameGeometry().size();
        at = QPoint(left + slot * (size.width() + kGap), view->height() - size.height() - kGap);
    }
    box->move(CWindowPlacement::KeepOnScreen(origin + at, box->frameGeometry().size(),
                                             CWindowPlacement::AvailableScreenAreas())
                  .topLeft());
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
