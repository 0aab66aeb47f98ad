/*
 * Fills one connection chart from its catalogue row.
 */
#include "catalogue/VuvMultiChart.h"
#include "catalogue/CsvRow.h"

CVuvMultiChart::CVuvMultiChart(const CCsvRow& r)
    : m_indoorModel(r.Text(1))
{
    // Column 20 becomes index 0 and column 70 index 50.
    for (int i = 0; i < kChartSize; ++i)
        m_allowed[i] = r.Int(20 + i) != 0;
    r.Ints(2, m_areaFlags);
}
