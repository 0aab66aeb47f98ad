/*
 * Forwards the systems' calls to the calculation library, turning references into the pointers it
 * takes and adding the series-mix table. AutoSelect and CheckSystem pass null unless the caller
 * asks for the table.
 */
#include "systems/LibraryCalls.h"
#include "calclib/interface/Corvalis.h"
#include "services/QuorPipingApp.h"
#include "catalogue/SeriesMixedSpecList.h"
#include "systems/DeviceErr.h"

namespace library_calls {

namespace {
const CSeriesMixedSpecList* SeriesMix()
{
    const CQuorPipingApp* app = QuorApp();
    return app ? app->GetSeriesMixedSpecList() : nullptr;
}
} // namespace

int AutoSelect(CDevice* root, CDevice* changed, BYTE* record, DeviceMarks& marks, CRevision* revision, bool withSeriesMix)
{
    // The leading :: is needed: without it the name would find this wrapper first.
    return ::AutoSelect(root, changed, record, &marks, revision, withSeriesMix ? SeriesMix() : nullptr);
}

int CheckSystem(CDevice* root, BYTE* record, bool withSeriesMix)
{
    return ::CheckSystem(root, record, withSeriesMix ? SeriesMix() : nullptr);
}

int CheckHeightLimitation(CDevice* root, CHeightCondition* heights, BYTE* record)
{
    // The table is passed without a flag here, and is null when no application exists.
    return ::CheckHeightLimitation(root, heights, record, SeriesMix());
}

void RemoveDeviceErrorInfo(DeviceMarks& marks)
{
    ::RemoveDeviceErrorInfo(&marks);
}

} // namespace library_calls
