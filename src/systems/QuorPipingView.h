#pragma once
#include "EngineExport.h"
#include "framework/Geometry.h"

class CDesignCondition;
class CDeviceTotalStatus;
class CQuorProjectDoc;
class CRevision;

// The piping diagram view as the engine sees it: the operations a system
// calls on the view that shows it. The GUI's view widget implements this
// interface, so the engine never sees a widget.
class QUORENGINE_API CQuorPipingView {
public:
    virtual ~CQuorPipingView();
    // Marks the document modified (the flag goes to its modification handling),
    // prunes empty groups, refreshes the unit boxes and panels, repaints.
    virtual void RefreshAfterEdit(int flag) = 0;
    // Releases the mouse, clears the drag state, stops the drag timer.
    virtual void EndExternalDrag() = 0;
    // Tells the system list to ignore its next drag start.
    virtual void IgnoreNextSystemListDrag() = 0;
    virtual CQuorProjectDoc* GetDocument() const = 0;
    // Scroll sizes in diagram units, with the default page and line sizes.
    virtual void SetScrollSizes(const CSize& total) = 0;
    // Pointers the view keeps to what it draws beside the diagram.
    virtual void SetSystemData(CDeviceTotalStatus* totals, CRevision* revision, CDesignCondition* condition) = 0;
    // Starts dragging an item (its kind, and where the drag began: 0 the
    // palette or a unit box, 1 the diagram) into the diagram. A view that
    // takes no drops ignores it.
    virtual void BeginExternalDrag(int kind, int origin);
    // The visible part of the diagram, in diagram pixels from the view's
    // top left; empty for a view that shows nothing.
    virtual CRect GetClientRect() const;
};
