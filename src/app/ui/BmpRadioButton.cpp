#include "app/ui/BmpRadioButton.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>

#include "systems/QuorPipingView.h"
#include "services/GraphicsContext.h"

CBmpRadioButton::CBmpRadioButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setAutoExclusive(true);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
}

void CBmpRadioButton::LoadBitmaps(const QPixmap& up, const QPixmap& down, const QPixmap& focus,
                                  const QPixmap& disabled)
{
    m_up = up;
    m_down = down;
    m_focus = focus;
    m_disabled = disabled;
    updateGeometry();
    update();
}

bool CBmpRadioButton::LoadBitmaps(int upId, int downId, int focusId, int disabledId)
{
    // Read as the PNG files they are, and kept as a loaded file would be.
    auto load = [](int id) {
        QPixmap pixmap;
        if (id <= 0)
            return pixmap;
        const QString key = QStringLiteral("quor_bitmap_%1").arg(id);
        if (!QPixmapCache::find(key, &pixmap)) {
            // The start may have read it ahead on a worker.
            pixmap = QPixmap::fromImage(CGraphicsContext::ResourcePicture(BitmapResourcePath(id)));
            if (!pixmap.isNull())
                QPixmapCache::insert(key, pixmap);
        }
        return pixmap;
    };
    LoadBitmaps(load(upId), load(downId), load(focusId), load(disabledId));
    return !m_up.isNull();
}

void CBmpRadioButton::SizeToContent()
{
    if (!m_up.isNull())
        setFixedSize(m_up.deviceIndependentSize().toSize());
}

QSize CBmpRadioButton::sizeHint() const
{
    return m_up.isNull() ? QToolButton::sizeHint() : m_up.deviceIndependentSize().toSize();
}

void CBmpRadioButton::StartDrag()
{
    if (!m_view)
        return;
    m_view->BeginExternalDrag(m_index, 0);
    // The view takes the mouse for the drag, so no release may come back
    // here: the pressed button becomes the chosen one of its group at once.
    setDown(false);
    setChecked(true);
}

void CBmpRadioButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_lastPress = event->timestamp();
        StartDrag();
    }
}

void CBmpRadioButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click presses the button again, once:
    // where the platform delivered it as a press as well, that press did.
    if (event->button() == Qt::LeftButton && event->timestamp() == m_lastPress && m_lastPress != 0) {
        event->accept();
        return;
    }
    mousePressEvent(event);
}

void CBmpRadioButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // Only a press shows the down picture: the chosen button of the column
    // is the one a drag came from, not one held down.
    const bool pressed = isDown();
    QPixmap pic;
    if (!isEnabled())
        pic = !m_disabled.isNull() ? m_disabled : QIcon(m_up).pixmap(m_up.deviceIndependentSize().toSize(), QIcon::Disabled);
    else if (pressed && !m_down.isNull())
        pic = m_down;
    else if (hasFocus() && !m_focus.isNull())
        pic = m_focus;
    else
        pic = m_up;

    if (pic.isNull()) {
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        style()->drawComplexControl(QStyle::CC_ToolButton, &opt, &p, this);
        return;
    }
    // Without a down picture the up picture sinks by a pixel in a shaded frame.
    const bool drawnDown = pressed && m_down.isNull() && isEnabled();
    p.drawPixmap(drawnDown ? r.topLeft() + QPoint(1, 1) : r.topLeft(), pic);
    if (drawnDown) {
        p.fillRect(r, QColor(0, 0, 0, 40));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (hasFocus() && m_focus.isNull()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(r.adjusted(1, 1, -2, -2));
    }
}
