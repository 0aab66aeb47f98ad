/*
 * Feeds Qt's application-wide tooltip from one remembered text and rectangle, counting a show only
 * when no tip with text was already visible.
 */
#include "views/ui/PipingToolTipCtrl.h"

#include <QToolTip>
#include <QWidget>

void CPipingToolTipCtrl::ShowTip(QWidget* window, const QRect& rect, const QString& text)
{
    // The first window stays the owner; QPointer turns null when it is destroyed, and the next
    // call adopts another.
    if (!m_owner)
        m_owner = window;
    if (!m_hasTool) {
        m_hasTool = true;
        m_text = text;
        m_rect = rect;
    } else {
        if (rect != m_rect)
            m_rect = rect;
        if (text != m_text)
            m_text = text;
    }
    if (QToolTip::isVisible() && !m_text.isEmpty()) {
        if (QToolTip::text() != m_text && m_owner)
            QToolTip::showText(m_owner->mapToGlobal(m_rect.topLeft()), m_text, m_owner);
        return;
    }
    if (!m_owner || m_text.isEmpty())
        return;
    ++m_shows;
    QToolTip::showText(m_owner->mapToGlobal(m_rect.topLeft()), m_text, m_owner);
}

void CPipingToolTipCtrl::RelayButtonDown()
{
    QToolTip::hideText();
}
