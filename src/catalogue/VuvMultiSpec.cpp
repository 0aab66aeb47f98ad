/*
 * Keeps one row's capacity codes and tests single codes or whole combinations against them.
 */
#include "catalogue/VuvMultiSpec.h"
#include "catalogue/CsvRow.h"

CVuvMultiSpec::CVuvMultiSpec(const CCsvRow& r)
    : m_outdoorModel(r.Text(1))
    , m_code(r.Int(2))
{
    r.Ints(3, m_capacities);
}

int CVuvMultiSpec::HasCapacity(int value) const
{
    // Without this, a 0 entry in the row would count as a match.
    if (value == 0)
        return 0;
    for (int c : m_capacities)
        if (c == value)
            return 1;
    return 0;
}

int CVuvMultiSpec::MatchesCombination(const int* values, int count) const
{
    if (!values || count < 2 || count > 4)
        return 0;
    // Codes beyond count are not compared, and order matters.
    for (int i = 0; i < count; ++i)
        if (m_capacities[i] != values[i])
            return 0;
    return 1;
}
