#pragma once
#include "EngineExport.h"
#include <vector>
#include <QString>
#include "framework/Geometry.h"
#include "framework/Types.h"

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

    // The lines the legend writes below its symbols for the legend picture
    // of an id: the label sample (each part with its colour) and the notes.
    // The capacity unit is the one the labels use; with the Q-BUS address
    // labels on the sample shows an address and no capacity notes follow.
    struct Line {
        QString text;
        DWORD color = 0; // a COLORREF
    };
    struct Texts {
        std::vector<Line> sample;
        std::vector<Line> notes;
    };
    static Texts LegendTexts(int legendId, bool addresses);

private:
    CQuorPipingView* m_pView = nullptr;
    CRect m_rect;
};
