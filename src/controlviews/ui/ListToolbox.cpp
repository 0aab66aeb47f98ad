/*
 * Turns mouse moves over a watched list into drags and keeps the box's position in the
 * application's settings. A derived class hands its list to WatchList; from then on the event
 * filter follows the left button and calls BeginListDrag once the pointer has moved far enough.
 * The position is read before showing and written back by the destructor, through the two member
 * pointers given at construction.
 */
#include "controlviews/ui/ListToolbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QMouseEvent>

#include "services/QuorPipingApp.h"
#include "app/ui/DialogPlacement.h"
#include "services/WindowPlacement.h"

CListToolbox::CListToolbox(QWidget* parent, GetPlacement get, SetPlacement set)
    : CQuorDialog(parent), m_get(get), m_set(set)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);
}

CListToolbox::~CListToolbox()
{
    // Done here because the window and its position are gone once the base destructors have run.
    StorePlacement();
}

void CListToolbox::WatchList(QListWidget* list)
{
    m_list = list;
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(55, 35));
    list->setWordWrap(true);
    list->setSpacing(4);
    // The viewport, not the list widget itself, receives the mouse events of an item view.
    list->viewport()->installEventFilter(this);
}

bool CListToolbox::eventFilter(QObject* watched, QEvent* event)
{
    if (m_list && watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            m_pressed = e->button() == Qt::LeftButton;
            m_pressPos = e->position().toPoint();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressed = false;
        } else if (event->type() == QEvent::MouseMove && m_pressed) {
            auto* e = static_cast<QMouseEvent*>(event);
            if ((e->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
                // Cleared before the call, so that moves arriving during the drag start no second
                // one.
                m_pressed = false;
                BeginListDrag();
                return true;
            }
        }
    }
    return CQuorDialog::eventFilter(watched, event);
}

void CListToolbox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    CQuorDialog::keyPressEvent(event);
}

void CListToolbox::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void CListToolbox::RestorePlacementAndShow()
{
    CWindowPlacement wp;
    // Measured at the size it shows at: before its first show the layout has
    // not yet grown it to its minimum, and a place worked out from the
    // smaller width leaves its right edge past the screen's.
    if (layout())
        layout()->activate();
    // Only the position: the toolbox keeps its own size.
    if ((!QuorApp() || !(QuorApp()->*m_get)(&wp) || !ApplyPlacementToWindow(this, wp, true)) && parentWidget()) {
        // The fallback place: with the parent's right edge at 1000 and a width of 200 the box
        // starts at x = 776.
        const QRect w = parentWidget()->window()->frameGeometry();
        MoveWindowFrameTo(this, QPoint(w.right() - width() - 24, w.top() + 80));
    }
    m_shown = true;
    show();
}

void CListToolbox::StorePlacement()
{
    // A box that was never shown has no place of its own and would overwrite the stored one.
    if (!QuorApp() || !m_shown)
        return;
    (QuorApp()->*m_set)(PlacementOfWindow(this));
}
