/*
 * Fills a branch box record from one row; 12 reals from column 34 end at column 45, the last one.
 */
#include "catalogue/BranchBoxSpec.h"
#include "catalogue/CsvRow.h"

CBranchBoxSpec::CBranchBoxSpec(const CCsvRow& r)
    : CDeviceSpec(r)
{
    m_branchCount = r.Int(8);
    m_nameText = r.Text(9);
    r.Texts(10, m_texts10);
    r.Ints(13, m_areaFlags);
    m_released = r.Int(31);
    m_branchBoxFlag = r.Int(32);
    m_addressCount = r.Int(33);
    r.Reals(34, m_values34);
}
