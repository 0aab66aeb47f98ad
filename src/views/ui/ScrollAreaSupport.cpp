/*
 * Works on a scroll area's own bars and viewport and keeps no state between calls. The ranges set
 * from the picture size bound the key scrolling and tell the auto-scroll whether a bar can move.
 * They come from the viewport size at the time of the call, so a resize needs them set again.
 */
#include "views/ui/ScrollAreaSupport.h"

#include <algorithm>
#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QScrollBar>

void SetScrollRanges(QAbstractScrollArea* area, QSize total)
{
    const QSize page = area->viewport()->size();
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    // An 800 pixel viewport over a 1000 pixel picture scrolls 0 to 200; a smaller picture gets the
    // empty range 0 to 0, which AutoScrollStep takes as no bar.
    h->setRange(0, std::max(0, total.width() - page.width()));
    h->setPageStep(std::max(1, page.width()));
    h->setSingleStep(std::max(1, page.width() / 10));
    v->setRange(0, std::max(0, total.height() - page.height()));
    v->setPageStep(std::max(1, page.height()));
    v->setSingleStep(std::max(1, page.height() / 10));
}

void HandleScrollKey(QAbstractScrollArea* area, QKeyEvent* event)
{
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_End: h->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: h->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    default: break; // every other key is ignored
    }
    // Accepted even for a key that scrolled nothing, so it does not go on to the parent widget.
    event->accept();
}

QPoint AutoScrollStep(const QAbstractScrollArea* area, QPoint c)
{
    const QScrollBar* h = area->horizontalScrollBar();
    const QScrollBar* v = area->verticalScrollBar();
    const QRect client = area->viewport()->rect();
    // QRect::bottom() is the last row inside, so a height of 300 gives 300 here and a lower zone
    // of 301 to 320.
    const int bottom = client.bottom() + 1, right = client.right() + 1;
    const bool vShown = v->maximum() > v->minimum();
    const bool hShown = h->maximum() > h->minimum();
    QPoint step;
    if (vShown && v->value() != v->minimum() && c.y() >= -20 && c.y() <= -1)
        step.setY(-40);
    else if (vShown && v->value() != v->maximum() && c.y() >= bottom + 1 && c.y() <= bottom + 20)
        step.setY(40);
    if (hShown && h->value() != h->minimum() && c.x() >= 0 && c.x() <= 3)
        step.setX(-5);
    else if (hShown && h->value() != h->maximum() && c.x() >= right + 1 && c.x() <= right + 20)
        step.setX(5);
    // Only returned, not applied: the caller moves the bars.
    return step;
}

void GrabDragMouse(QAbstractScrollArea* area)
{
    area->viewport()->grabMouse();
}

void ReleaseDragMouse(QAbstractScrollArea* area)
{
    // Leaves a grab that another widget has taken since untouched.
    if (QWidget::mouseGrabber() == area->viewport())
        area->viewport()->releaseMouse();
}
