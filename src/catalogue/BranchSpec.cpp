/*
 * Fills a joint or header record from one row; 18 flags from column 13 end at 30.
 */
#include "catalogue/BranchSpec.h"
#include "catalogue/CsvRow.h"

CBranchSpec::CBranchSpec(const CCsvRow& r)
    : CDeviceSpec(r)
{
    m_jointValue1 = r.Int(8);
    m_jointValue2 = r.Int(9);
    m_branchCount = r.Int(10);
    m_jointValue3 = r.Int(11);
    m_jointValue4 = r.Int(12);
    r.Ints(13, m_areaFlags);
}
