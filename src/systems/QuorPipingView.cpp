/*
 * Gives the view interface its defaults: drags are ignored and the visible area is empty.
 */
#include "systems/QuorPipingView.h"

CQuorPipingView::~CQuorPipingView() = default;

void CQuorPipingView::BeginExternalDrag(int, int) {}

CRect CQuorPipingView::GetClientRect() const
{
    return {};
}
