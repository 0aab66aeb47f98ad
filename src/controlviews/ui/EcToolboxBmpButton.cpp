#include "controlviews/ui/EcToolboxBmpButton.h"

#include <QMouseEvent>
#include "controlviews/ui/EcPlaceView.h"
#include "controlviews/ui/ToolboxPictures.h"

CEcToolboxBmpButton::CEcToolboxBmpButton(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
}

void CEcToolboxBmpButton::SetBitmap(int bitmapId)
{
    m_bitmap = bitmapId;
    SetPictureButton(this, bitmapId);
}

void CEcToolboxBmpButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_pView) {
        // The view takes the mouse: the release ends the drag there, not here.
        setDown(false);
        m_pView->BeginDrag(m_nKind, nullptr);
    }
}
