#include "systems/DescriptionBox.h"
#include <QImage>
#include "app/QuorPipingApp.h"
#include "catalogue/SeriesPredicates.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"
#include "views/GraphicsContext.h"

namespace {
constexpr int kDefaultLegend = 165;
} // namespace

int CDescriptionBox::GetLegendBitmapId() const
{
    CQuorProjectDoc* doc = m_pView ? m_pView->GetDocument() : nullptr;
    CProject* project = doc ? doc->GetCurrentProject() : nullptr;
    const CSystem* system = project ? project->GetCurrentSystem() : nullptr;
    if (!system)
        return kDefaultLegend;
    int corrected = 0;
    if (CQuorPipingApp* app = QuorApp())
        app->GetCapacityCorrect(&corrected);
    const bool heatRecovery = IsQ3FamilySeries(system->GetTypeName()) != 0;
    // Label flags in the order cooling, heating, cooling/heating; no capacity
    // label shows the cooling legend.
    int mode = 0;
    if (system->GetShowCapacityCooling())
        mode = 0;
    else if (system->GetShowCapacityHeating())
        mode = 1;
    else if (system->GetShowCapacityBoth())
        mode = 2;
    static const int plain[2][3] = {{165, 167, 166}, {245, 244, 246}};
    static const int correctedIds[2][3] = {{343, 345, 347}, {344, 346, 348}};
    return (corrected ? correctedIds : plain)[heatRecovery ? 1 : 0][mode];
}

void CDescriptionBox::DrawLegendBitmap(CGraphicsContext& gc, const CSystem&) const
{
    const int id = GetLegendBitmapId();
    const QImage legend(BitmapResourcePath(id));
    if (legend.isNull())
        return;
    CRect r = m_rect;
    r.OffsetRect(-2, 2);
    r.left = r.right - legend.width() - 6;
    r.bottom = r.top + legend.height() + 2;
    gc.DrawBitmap(CPoint(r.left, r.top), id);
}
