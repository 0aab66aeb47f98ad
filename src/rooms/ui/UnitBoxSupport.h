#pragma once
#include <algorithm>
#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include "app/QuorPipingApp.h"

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
inline void RestorePlacement(QWidget* box, int (CQuorPipingApp::*get)(CWindowPlacement*) const, QSize least)
{
    CQuorPipingApp* app = QuorApp();
    CWindowPlacement wp;
    if (!app || !(app->*get)(&wp))
        return;
    const CRect r = wp.normalPosition;
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return;
    box->setGeometry(QRect(QPoint(r.left, r.top), QSize(std::max(least.width(), r.right - r.left),
                                                        std::max(least.height(), r.bottom - r.top))));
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
            m_box->RestorePlacement();
            m_box->SetShown(true);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Box* m_box;
    bool m_first = true;
};

} // namespace unitbox
