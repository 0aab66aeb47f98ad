/*
 * Copies one series-mix row into its members, the fourteen decimals starting at column 6.
 */
#include "catalogue/SeriesMixedSpec.h"
#include "catalogue/CsvRow.h"

CSeriesMixedSpec::CSeriesMixedSpec(const CCsvRow& r)
    : m_modelName(r.Text(0))
    , m_kind(r.Int(1))
    , m_value(r.Int(2))
    , m_firstBound(r.Int(4))
    , m_secondBound(r.Int(3))
    , m_extra(r.Int(5))
{
    r.Reals(6, m_decimals);
}
