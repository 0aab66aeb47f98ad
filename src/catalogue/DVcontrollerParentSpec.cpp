/*
 * Fills a main controller record through the column reader it shares with sub controllers.
 */
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DVcontrollerSlaveSpec.h"

CDVcontrollerParentSpec::CDVcontrollerParentSpec(const CCsvRow& r)
    : CDeviceSpec(r)
{
    ReadBranchControllerColumns(r, *this);
    m_outdoorAirLayout = r.Int(38);
}
