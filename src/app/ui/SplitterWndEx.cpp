/*
 * A splitter whose handles refuse the mouse, so dragging cannot resize its panes. HideColumn
 * stores the first pane's size and ShowColumn divides the space by it again; m_hidden pairs the
 * two, so a repeated call changes nothing.
 */
#include "app/ui/SplitterWndEx.h"

#include <QMouseEvent>

namespace {
// A bar that only separates: no drag, no sizing cursor.
class CFixedSplitterHandle : public QSplitterHandle {
public:
    CFixedSplitterHandle(Qt::Orientation o, QSplitter* parent) : QSplitterHandle(o, parent)
    {
        setCursor(Qt::ArrowCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { e->ignore(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->ignore(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->ignore(); }
};
} // namespace

CSplitterWndEx::CSplitterWndEx(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    setChildrenCollapsible(false);
}

void CSplitterWndEx::showEvent(QShowEvent* event)
{
    // The first column keeps its width when the window is resized.
    if (count() >= 2) {
        // Stretch factors belong to widgets already added, so the constructor is too early for
        // them.
        setStretchFactor(0, 0);
        setStretchFactor(1, 1);
    }
    QSplitter::showEvent(event);
}

QSplitterHandle* CSplitterWndEx::createHandle()
{
    return new CFixedSplitterHandle(orientation(), this);
}

void CSplitterWndEx::HideColumn()
{
    if (m_hidden || count() < 2)
        return;
    // Read before the hide, which gives the first pane all the room.
    m_width0 = sizes().value(0);
    widget(1)->hide();
    m_hidden = 1;
    refresh();
}

int CSplitterWndEx::ShowColumn()
{
    if (!m_hidden)
        return 0;
    widget(1)->show();
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    const int total = orientation() == Qt::Horizontal ? contentsRect().width() : contentsRect().height();
    // With a total of 600, a remembered 200 and a handle of 5, the panes get 200 and 395.
    setSizes({m_width0, qMax(0, total - m_width0 - handleWidth())});
    m_hidden = 0;
    refresh();
    return 1;
}
