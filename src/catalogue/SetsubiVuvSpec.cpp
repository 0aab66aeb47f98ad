/*
 * Copies one catalogue row into the record's fields at construction, and resolves the first paired
 * outdoor name to its own record only when asked.
 */
#include "catalogue/SetsubiVuvSpec.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/CsvRow.h"

CSetsubiVuvSpec::CSetsubiVuvSpec(const CCsvRow& r)
    : CDeviceSpec(r)
{
    m_sortCode = r.Int(8);
    m_pairedCount = r.Int(9);
    r.Texts(10, m_pairedOutdoors);
    m_secondCount = r.Int(15);
    r.Texts(16, m_secondNames);
    m_circuitCount = r.Int(21);
    r.Ints(22, m_areaFlags);
    m_released = r.Int(40);
}

int CSetsubiVuvSpec::IsPairedWithWaterCooled() const
{
    // Only entry 0 counts; a name without an outdoor record gives 0.
    const CDeviceSpec* outdoor = FindDeviceSpecOfKind(m_pairedOutdoors[0], kSpecOutdoor);
    return outdoor && outdoor->m_series.compare(QLatin1String("WK"), Qt::CaseInsensitive) == 0 ? 1 : 0;
}
