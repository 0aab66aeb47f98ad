/*
 * Fills a sub controller record: shared columns first, then its flag.
 */
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/CsvRow.h"

CDVcontrollerSlaveSpec::CDVcontrollerSlaveSpec(const CCsvRow& r)
    : CDeviceSpec(r)
{
    ReadBranchControllerColumns(r, *this);
    m_outdoorRestriction = r.Int(38);
}
