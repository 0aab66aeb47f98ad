#include <QPainter>
#include "model/Device.h"
#include "systems/System.h"
#include "views/GraphicsContext.h"

void CSystem::DrawTo(QPainter& painter, const CRect& rect, const CPoint& offset)
{
    if (!m_root)
        return;
    CRect area;
    area.UnionRect(rect, m_extent);
    painter.fillRect(area.ToQRect(), Qt::white);
    CGraphicsContext gc(&painter);
    gc.CreateFonts();
    m_root->Draw(gc);
    if (m_showDescriptionBox) {
        CRect box = rect;
        box.OffsetRect(offset.x, offset.y);
        m_descriptionBox.SetRect(box);
        m_descriptionBox.SetView(m_pView);
        m_descriptionBox.DrawLegendBitmap(gc, *this);
    }
}
