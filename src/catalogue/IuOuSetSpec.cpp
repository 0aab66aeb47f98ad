/*
 * Fills a combination record from its row by column position, area flags last.
 */
#include "catalogue/IuOuSetSpec.h"
#include "catalogue/CsvRow.h"

CIuOuSetSpec::CIuOuSetSpec(const CCsvRow& r)
    : m_series(r.Text(0))
    , m_outdoorModel(r.Text(1))
    , m_indoorType(r.Text(2))
    , m_indoorModel(r.Text(3))
    , m_code(r.Int(4))
{
    r.Ints(5, m_areaFlags);
}
