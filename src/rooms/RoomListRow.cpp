/*
 * Fills in a room's raised loads and its units' summed capacities, each value kept in kW and BTU/h
 * side by side.
 */
#include "rooms/RoomListRow.h"

#include "services/UnitConversion.h"

void CRoomListRow::Raise(double safetyFactor, bool btuUnit)
{
    for (int i = 0; i < 3; ++i) {
        if (btuUnit) {
            // A factor of 10 makes a load of 5000 into 5000 * 110 * 0.01 = 5500.
            m_dRaisedBtu[i] = m_dLoadBtu[i] * (safetyFactor + 100) * 0.01;
            m_dRaised[i] = ConvertCapacityUnit(m_dRaisedBtu[i], 3);
        } else {
            m_dRaised[i] = m_dLoad[i] * (safetyFactor + 100) * 0.01;
            m_dRaisedBtu[i] = ConvertCapacityUnit(m_dRaised[i], 1);
        }
    }
}

void CRoomListRow::SumTotals()
{
    // Whoever changes m_units must set the flag again, or the old sums stay.
    if (!m_bTotalsStale)
        return;
    for (int i = 0; i < 3; ++i) {
        m_dSelected[i] = 0;
        m_dSelectedBtu[i] = 0;
        for (const CRoomListIndoorRow& unit : m_units) {
            m_dSelected[i] += unit.m_dCapacity[i];
            m_dSelectedBtu[i] += unit.m_dCapacityBtu[i];
        }
    }
    m_bTotalsStale = false;
}
