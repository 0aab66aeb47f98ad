#pragma once
// A piping view that shows nothing. A system recalculates only while it has
// a view, as every system of the program does: benchmarks of what a
// recalculation costs attach one.
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"

namespace tess_bench {

class SilentView : public CQuorPipingView {
public:
    void RefreshAfterEdit(int) override {}
    void EndExternalDrag() override {}
    void IgnoreNextSystemListDrag() override {}
    CQuorProjectDoc* GetDocument() const override { return nullptr; }
    void SetScrollSizes(const CSize&) override {}
    void SetSystemData(CDeviceTotalStatus*, CRevision*, CDesignCondition*) override {}
};

// The cooling capacity the last recalculation gave the outdoor unit (0
// before any): the check that a recalculation ran.
inline double OutdoorCooling(CSystem* s)
{
    CDevice* root = s ? s->GetRoot() : nullptr;
    return root && root->Attribute() ? root->Attribute()->m_dCoolingCapacity : 0.0;
}

} // namespace tess_bench
