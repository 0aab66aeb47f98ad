/*
 * Turns a drag into a new bar position through three mouse events that share m_dragging, m_x, m_y
 * and m_start. The press seeds the position from the bar's geometry, a move changes only the
 * coordinate on the bar's axis, and the release makes it the new geometry. The bar stays put
 * meanwhile; an overlay on the parent paints the position, read back through TrackerPosition.
 * CreateBar has to precede SetDragRange because it resets both limits.
 */
#include "app/ui/SplitterControl.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// The two tracker lines, drawn over the parent's other children. It lets
// the mouse through and draws nothing else.
class CSplitterTracker : public QWidget {
public:
    CSplitterTracker(QWidget* parent, const CSplitterControl* bar) : QWidget(parent), m_bar(bar)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // Covering the parent from its origin makes overlay and parent coordinates the same, so
        // the bar's geometry is used unconverted.
        setGeometry(parent->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The complement of the light grey the bar's lines are known by, so
        // they show on the usual light dialog background.
        p.setPen(QColor(55, 55, 55));
        const QRect bar = m_bar->geometry();
        const int at = m_bar->TrackerPosition();
        if (m_bar->GetOrientation() == CSplitterControl::kVertical) {
            p.drawLine(at - 1, bar.top(), at - 1, bar.bottom());
            p.drawLine(at + 1, bar.top(), at + 1, bar.bottom());
        } else {
            p.drawLine(bar.left(), at - 1, bar.right(), at - 1);
            p.drawLine(bar.left(), at + 1, bar.right(), at + 1);
        }
    }

private:
    const CSplitterControl* m_bar;
};
} // namespace

CSplitterControl::CSplitterControl(QWidget* parent) : QWidget(parent) {}

CSplitterControl::~CSplitterControl()
{
    // The tracker is the parent's child, not the bar's, and would be left with a dangling m_bar.
    HideTracker();
}

void CSplitterControl::CreateBar(const QRect& rect, QWidget* parent, int id)
{
    if (parent && parent != parentWidget())
        setParent(parent);
    m_id = id;
    QRect r = rect;
    // A square counts as horizontal: 40 by 40 becomes 40 by 5.
    if (r.width() < r.height()) {
        m_orientation = kVertical;
        r.setWidth(kThickness);
        setCursor(Qt::SizeHorCursor);
    } else {
        m_orientation = kHorizontal;
        r.setHeight(kThickness);
        setCursor(Qt::SizeVerCursor);
    }
    setGeometry(r);
    // Centre reads the geometry just set. With both limits equal, a drag ends at distance 0.
    m_min = m_max = Centre();
    show();
}

void CSplitterControl::SetDragRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
}

int CSplitterControl::Centre() const
{
    const QRect r = geometry();
    return m_orientation == kVertical ? r.left() + r.width() / 2 : r.top() + r.height() / 2;
}

void CSplitterControl::ShowTracker()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    if (!m_tracker)
        m_tracker = new CSplitterTracker(parent, this);
    m_tracker->setGeometry(parent->rect());
    m_tracker->raise();
    m_tracker->show();
    m_tracker->update();
}

void CSplitterControl::HideTracker()
{
    // The QPointer turns null here, so a second call does nothing and the next press makes a new
    // tracker.
    delete m_tracker.data();
}

void CSplitterControl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = 1;
    const QRect r = geometry();
    m_x = r.left() + r.width() / 2;
    m_y = r.top() + r.height() / 2;
    m_start = Centre();
    ShowTracker();
}

void CSplitterControl::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !parentWidget())
        return;
    // The centre goes to the cursor, wherever the bar was gripped; with limits 50 and 300, a
    // cursor at 320 gives 300.
    const QPoint at = mapToParent(event->position().toPoint());
    // A range set upside down holds the bar at its minimum.
    auto clamp = [this](int v) { return qMax(m_min, qMin(v, m_max)); };
    if (m_orientation == kVertical)
        m_x = clamp(at.x());
    else
        m_y = clamp(at.y());
    if (m_tracker)
        m_tracker->update();
}

void CSplitterControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    HideTracker();
    m_dragging = 0;
    const int at = TrackerPosition();
    QRect r = geometry();
    if (m_orientation == kVertical)
        r.moveLeft(at - r.width() / 2);
    else
        r.moveTop(at - r.height() / 2);
    // The bar is in place and m_dragging cleared before receivers run. A bar at left 100 has its
    // centre at 102; released at 150 it goes to left 148 and sends 48.
    setGeometry(r);
    emit Notify(m_id, kNotifyMoved, at - m_start);
}

void CSplitterControl::paintEvent(QPaintEvent*) {}

// The opposite edge stays, so a positive delta widens the control at either edge. After a bar
// moved by 48, its left neighbour takes kRightEdge with 48, its right one kLeftEdge with -48.
void CSplitterControl::StretchWidth(QWidget* control, int delta, int mode)
{
    if (!control || !control->parentWidget())
        return;
    QRect r = control->geometry();
    if (mode == kRightEdge)
        r.setRight(r.right() + delta);
    else if (mode == kLeftEdge)
        r.setLeft(r.left() - delta);
    else
        return;
    control->setGeometry(r);
    control->update();
}

// A width mode leaves the control untouched.
void CSplitterControl::StretchHeight(QWidget* control, int delta, int mode)
{
    if (!control || !control->parentWidget())
        return;
    QRect r = control->geometry();
    if (mode == kBottomEdge)
        r.setBottom(r.bottom() + delta);
    else if (mode == kTopEdge)
        r.setTop(r.top() - delta);
    else
        return;
    control->setGeometry(r);
    control->update();
}
