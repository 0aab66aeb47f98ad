#include <QPainter>
#include "model/Device.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"

void CSystem::DrawTo(QPainter& painter, const CRect& rect, const CPoint& offset)
{
    if (!m_root)
        return;
    // Devices keep diagram coordinates; a scrolled view shows them moved by
    // its offset, as its hit tests and selection frames take them.
    painter.save();
    painter.translate(-offset.x, -offset.y);
    CRect shown = rect;
    shown.OffsetRect(offset.x, offset.y);
    CRect area;
    area.UnionRect(shown, m_extent);
    painter.fillRect(area.ToQRect(), Qt::white);
    CGraphicsContext gc(&painter);
    gc.CreateFonts();
    gc.SetClipSteady(true);
    const CPortFlagScope portFlags;
    m_root->Draw(gc);
    if (m_showDescriptionBox) {
        m_descriptionBox.SetRect(shown);
        m_descriptionBox.SetView(m_pView);
        m_descriptionBox.DrawLegendBitmap(gc, *this);
    }
    painter.restore();
}
