/*
 * Keeps the totals of a system as a record that can be copied, cleared and added to another. Reset
 * clears the running sums before a new count and Add merges one record's sums into this one, while
 * the limits and outdoor fields stay as they were. Copying is written out member by member, so a
 * new member has to be entered in CopyFrom by hand or copies will lack it.
 */
#include "model/DeviceTotalStatus.h"

CDeviceTotalStatus::CDeviceTotalStatus() = default;

CDeviceTotalStatus::CDeviceTotalStatus(const CDeviceTotalStatus& other) : CObject()
{
    // The system pointer of the new record stays null, its member default, until the holder sets
    // it.
    CopyFrom(other);
}

CDeviceTotalStatus& CDeviceTotalStatus::operator=(const CDeviceTotalStatus& other)
{
    if (&other != this)
        CopyFrom(other);
    return *this;
}

CDeviceTotalStatus::~CDeviceTotalStatus() = default;

// Everything but the owning system, which belongs to the record's holder.
void CDeviceTotalStatus::CopyFrom(const CDeviceTotalStatus& o)
{
    m_pView = o.m_pView;
    m_nIndoorCount = o.m_nIndoorCount;
    m_nMostIndoorUnits = o.m_nMostIndoorUnits;
    m_nFewestIndoorUnits = o.m_nFewestIndoorUnits;
    m_dPipeLengthSum = o.m_dPipeLengthSum;
    m_dOutdoorField19 = o.m_dOutdoorField19;
    for (int i = 0; i < 4; ++i)
        m_dSpare[i] = o.m_dSpare[i];
    m_dOutdoorField20 = o.m_dOutdoorField20;
    m_dOutdoorField21 = o.m_dOutdoorField21;
    m_dOutdoorField22 = o.m_dOutdoorField22;
    m_dOutdoorField23 = o.m_dOutdoorField23;
    m_nCapacityCodeSum = o.m_nCapacityCodeSum;
    m_nOutdoorField18 = o.m_nOutdoorField18;
    m_nSmallestRequired = o.m_nSmallestRequired;
    m_dReference = o.m_dReference;
    m_dSensibleSum = o.m_dSensibleSum;
    m_dCoolingSum = o.m_dCoolingSum;
    m_dHeatingSum = o.m_dHeatingSum;
    m_nBranchBoxes = o.m_nBranchBoxes;
    m_nUnitsUnderBranchBoxes = o.m_nUnitsUnderBranchBoxes;
    m_nUnitsNotUnderBranchBoxes = o.m_nUnitsNotUnderBranchBoxes;
    m_redrawRect = o.m_redrawRect;
    m_dFurthestActual = o.m_dFurthestActual;
    m_dFurthestEquivalent = o.m_dFurthestEquivalent;
    m_dFurthestActualTotal = o.m_dFurthestActualTotal;
    m_dFurthestEquivalentTotal = o.m_dFurthestEquivalentTotal;
    m_dConnectionRatio = o.m_dConnectionRatio;
    m_dAllowedPipeLength = o.m_dAllowedPipeLength;
    m_dCapacityLimit = o.m_dCapacityLimit;
    m_dDistributionLimit = o.m_dDistributionLimit;
    m_dBranchCount = o.m_dBranchCount;
    m_dCombinedLengthLimit = o.m_dCombinedLengthLimit;
}

CRect* CDeviceTotalStatus::GetRedrawRect()
{
    return &m_redrawRect;
}

void CDeviceTotalStatus::Reset()
{
    m_nIndoorCount = 0;
    m_dPipeLengthSum = 0;
    m_nCapacityCodeSum = 0;
    m_dSensibleSum = 0;
    m_dCoolingSum = 0;
    m_dHeatingSum = 0;
    m_nBranchBoxes = 0;
    m_nUnitsUnderBranchBoxes = 0;
    m_nUnitsNotUnderBranchBoxes = 0;
    // The reference goes back to -1, the value a new record starts with, and not to zero like the
    // sums.
    m_dReference = -1.0;
}

void CDeviceTotalStatus::Add(const CDeviceTotalStatus& o)
{
    // Sums and counts simply add up: 3 units with a code sum of 40 and 2 units with 25 give 5 and
    // 65. The reference, the redraw rectangle and the most and fewest unit limits are not sums and
    // stay this record's own.
    m_nIndoorCount += o.m_nIndoorCount;
    m_dPipeLengthSum += o.m_dPipeLengthSum;
    for (int i = 0; i < 4; ++i)
        m_dSpare[i] += o.m_dSpare[i];
    m_nCapacityCodeSum += o.m_nCapacityCodeSum;
    m_dSensibleSum += o.m_dSensibleSum;
    m_dCoolingSum += o.m_dCoolingSum;
    m_dHeatingSum += o.m_dHeatingSum;
    m_nBranchBoxes += o.m_nBranchBoxes;
    m_nUnitsUnderBranchBoxes += o.m_nUnitsUnderBranchBoxes;
    m_nUnitsNotUnderBranchBoxes += o.m_nUnitsNotUnderBranchBoxes;
}
