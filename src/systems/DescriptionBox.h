#pragma once
#include "EngineExport.h"
#include "framework/Geometry.h"

class CGraphicsContext;
class CSystem;
class CQuorPipingView;

// The legend box at the top right of a piping diagram.
class QUORENGINE_API CDescriptionBox {
public:
    void SetView(CQuorPipingView* view) { m_pView = view; }
    CQuorPipingView* GetView() const { return m_pView; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& GetRect() const { return m_rect; }
    // The legend of the view's current system: its series family, its
    // capacity label mode and the capacity-correction setting; the default
    // legend without a view or a current system.
    int GetLegendBitmapId() const;
    // Draws the legend bitmap of the series family and capacity mode at the box's top right.
    void DrawLegendBitmap(CGraphicsContext& gc, const CSystem& system) const;

private:
    CQuorPipingView* m_pView = nullptr;
    CRect m_rect;
};
