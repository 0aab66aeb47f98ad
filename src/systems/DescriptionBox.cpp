#include "systems/DescriptionBox.h"
#include <QImage>
#include "views/GraphicsContext.h"

namespace {
constexpr int kDefaultLegend = 165;
} // namespace

void CDescriptionBox::DrawLegendBitmap(CGraphicsContext& gc, const CSystem&) const
{
    // The legend of the capacity display modes arrives with the diagram view;
    // until then the default legend stands for all of them.
    const QImage legend(BitmapResourcePath(kDefaultLegend));
    if (legend.isNull())
        return;
    CRect r = m_rect;
    r.OffsetRect(-2, 2);
    r.left = r.right - legend.width() - 6;
    r.bottom = r.top + legend.height() + 2;
    gc.DrawBitmap(CPoint(r.left, r.top), kDefaultLegend);
}
