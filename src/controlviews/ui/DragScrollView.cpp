/*
 * Carries the scrolling, timers, drag cursor and picture commands for views that derive from it. A
 * mouse move during a drag updates the cursor and starts or stops the auto-scroll timer, whose
 * ticks move the scroll bars. The derived view sets m_dragging, supplies the cursor and the
 * picture, and decides what a held press does. Menu choices go out through OnCmdMsg.
 */
#include "controlviews/ui/DragScrollView.h"

#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include "controlviews/ui/PictureExport.h"
#include "controlviews/ui/ToolboxPictures.h"
#include "document/ProjectDoc.h"
#include "framework/UiHooks.h"
#include "views/ui/ScrollAreaSupport.h"

namespace {
enum : UINT { kCheckCompleted = 3000, kNothingToExport = 99267 };
} // namespace

CDragScrollView::CDragScrollView(CQuorProjectDoc* doc, QWidget* parent) : QAbstractScrollArea(parent), m_doc(doc)
{
    // With tracking on, moves arrive without a pressed button too, which lets mouseMoveEvent put
    // the arrow back after a drag.
    viewport()->setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// --- scrolling ---

bool CDragScrollView::OverToolbox(QPoint client) const
{
    const QWidget* box = FloatingToolbox();
    // frameGeometry of a top-level window is in screen coordinates and includes its title bar, so
    // the point is mapped to the screen first.
    return box && box->isVisible() && box->frameGeometry().contains(viewport()->mapToGlobal(client));
}

CPoint CDragScrollView::ToView(QPoint c) const
{
    // A client point (10, 20) with the bars at 100 and 50 is (110, 70) in the view.
    return CPoint(c.x() + horizontalScrollBar()->value(), c.y() + verticalScrollBar()->value());
}

void CDragScrollView::SetScrollSize(int width, int height)
{
    m_total = QSize(std::max(0, width), std::max(0, height));
    UpdateScrollBars();
}

void CDragScrollView::UpdateScrollBars()
{
    SetScrollRanges(this, m_total);
}

void CDragScrollView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CDragScrollView::scrollContentsBy(int, int)
{
    // The whole viewport is repainted instead of being shifted by the distance scrolled.
    viewport()->update();
}

void CDragScrollView::keyPressEvent(QKeyEvent* event)
{
    HandleScrollKey(this, event);
}

// --- timers, drag cursor and auto-scroll ---

void CDragScrollView::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_holdTimer.timerId())
        OnTimerTick(kHoldTimer);
    else if (event->timerId() == m_scrollTimer.timerId())
        OnTimerTick(kScrollTimer);
    else
        QAbstractScrollArea::timerEvent(event);
}

void CDragScrollView::OnTimerTick(int id)
{
    if (id == kHoldTimer) {
        // A QBasicTimer repeats, so it is stopped before OnHold; one press gives one hold.
        m_holdTimer.stop();
        OnHold();
    } else if (id == kScrollTimer) {
        // Uses the last known pointer position, so scrolling goes on while the mouse rests near
        // the edge and sends no moves.
        const QPoint step = AutoScrollStep(this, m_lastClient);
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + step.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() + step.y());
    }
}

void CDragScrollView::SetDragCursor(int id, bool allowed)
{
    m_cursorId = id;
    if (id)
        viewport()->setCursor(DragCursor(id, allowed));
    else
        viewport()->unsetCursor();
}

void CDragScrollView::mouseMoveEvent(QMouseEvent* event)
{
    m_lastClient = event->position().toPoint();
    if (!m_dragging) {
        SetDragCursor(0, false);
        return;
    }
    ShowDragCursorAt(m_lastClient);
    UpdateAutoScroll();
}

void CDragScrollView::UpdateAutoScroll()
{
    if (!AutoScrollStep(this, m_lastClient).isNull()) {
        // Started only when not yet running: a restart on each move would keep putting off the 50
        // ms tick while the mouse moves.
        if (!m_autoScroll)
            m_scrollTimer.start(50, this);
        m_autoScroll = true;
    } else {
        StopAutoScroll();
    }
}

void CDragScrollView::StopAutoScroll()
{
    m_scrollTimer.stop();
    m_autoScroll = false;
}

// --- menu and commands ---

CMenuNode CDragScrollView::ComponentPopupOf(int menuId)
{
    const CMenuNode bar = CMenuNode::Load(menuId);
    const CMenuNode* popup = bar.At(kComponentPopup);
    // Returns a copy, since the loaded menu bar ends with this function.
    return popup ? *popup : CMenuNode();
}

void CDragScrollView::RunPopup(const CMenuNode& node, QPoint global)
{
    QMenu menu(this);
    node.FillMenu(&menu, nullptr);
    if (QAction* chosen = menu.exec(global)) {
        bool ok = false;
        const int id = chosen->data().toInt(&ok);
        // An entry without a positive number as its data runs nothing, and neither does a
        // dismissed menu.
        if (ok && id > 0)
            OnCmdMsg(id);
    }
}

void CDragScrollView::MarkModified()
{
    if (m_doc)
        m_doc->MarkEdited();
}

void CDragScrollView::OnCheckSystem()
{
    if (m_doc && ValidateDocument())
        QuorMessageBoxId(kCheckCompleted, kMbOk | kMbIconInformation);
}

void CDragScrollView::OnExportImage()
{
    if (!m_doc)
        return;
    // The result is not used here: a failed check does not stop the export, while an empty picture
    // does. OnCopy works the same way.
    ValidateDocument();
    if (!HasPicture()) {
        QuorMessageBoxId(kNothingToExport, kMbOk | kMbIconInformation);
        return;
    }
    // The picture is handed over as a function, so it is not made at this point.
    ExportPicture(window(), [this] { return CreatePicture(); });
}

void CDragScrollView::OnCopy()
{
    if (!m_doc)
        return;
    ValidateDocument();
    if (!HasPicture()) {
        QuorMessageBoxId(kNothingToExport, kMbOk | kMbIconInformation);
        return;
    }
    CopyPicture(CreatePicture());
}
