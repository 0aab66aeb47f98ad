#include "controlviews/ui/HubBmpButton.h"

#include <QMouseEvent>
#include "controlviews/ui/HubView.h"
#include "controlviews/ui/ToolboxPictures.h"

CHubBmpButton::CHubBmpButton(QWidget* parent) : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void CHubBmpButton::SetBitmap(int bitmapId)
{
    SetPictureButton(this, bitmapId);
}

void CHubBmpButton::mousePressEvent(QMouseEvent* event)
{
    QToolButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && m_pView) {
        // The view takes the mouse: the release ends the drag there, not here.
        setDown(false);
        m_pView->StartDrag(m_nKind, nullptr, nullptr);
    }
}
