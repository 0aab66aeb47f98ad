#pragma once
#include <cstdint>
#include "EngineExport.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

class CSystem;
class CQuorPipingView;

// Totals of one refrigerant system, recomputed by every relayout and
// recalculation and never stored. Member order is shared with the library.
class QUORENGINE_API CDeviceTotalStatus : public CObject {
public:
    CDeviceTotalStatus();
    CDeviceTotalStatus(const CDeviceTotalStatus& other);
    CDeviceTotalStatus& operator=(const CDeviceTotalStatus& other);
    ~CDeviceTotalStatus() override;

    // (runtime class, destructor and Serialize come first; Serialize is unused)
    virtual CRect* GetRedrawRect();
    virtual void Reset();

    void Add(const CDeviceTotalStatus& other);

    CQuorPipingView* m_pView = nullptr;
    std::int32_t m_nIndoorCount = 0;
    std::int32_t m_nMostIndoorUnits = 0;       // outdoor field 15
    std::int32_t m_nFewestIndoorUnits = 0;     // outdoor field 14
    double m_dPipeLengthSum = 0;
    double m_dOutdoorField19 = 0;
    double m_dSpare[4] = {0, 0, 0, 0};
    double m_dOutdoorField20 = 0;
    double m_dOutdoorField21 = 0;              // field 20 in GUHU, TU and DLV systems
    double m_dOutdoorField22 = 0;
    double m_dOutdoorField23 = 0;
    std::int32_t m_nCapacityCodeSum = 0;
    std::int32_t m_nOutdoorField18 = 0;
    std::int32_t m_nSmallestRequired = 0;      // outdoor field 16
    double m_dReference = -1.0;
    double m_dSensibleSum = 0;
    double m_dCoolingSum = 0;
    double m_dHeatingSum = 0;
    std::int32_t m_nBranchBoxes = 0;
    std::int32_t m_nUnitsUnderBranchBoxes = 0;
    std::int32_t m_nUnitsNotUnderBranchBoxes = 0;
    CRect m_redrawRect;
    CSystem* m_pSystem = nullptr;

    // The library's system summary, written at the end of every auto
    // selection. Reset and Add leave them, so a relayout keeps the last summary. The
    // check panel shows the runs from the outdoor unit as "Furthest" and
    // those from the first branch as "After first branch".
    double m_dFurthestActual = 0;              // from the first branch
    double m_dFurthestEquivalent = 0;
    double m_dFurthestActualTotal = 0;         // from the outdoor unit
    double m_dFurthestEquivalentTotal = 0;
    double m_dConnectionRatio = -1.0;          // total indoor code / outdoor code; negative: no outdoor model
    double m_dAllowedPipeLength = 0;
    double m_dCapacityLimit = 0;
    double m_dDistributionLimit = 0;
    double m_dBranchCount = 0;                 // N systems on branch boxes
    double m_dCombinedLengthLimit = 0;         // N systems on branch boxes

private:
    void CopyFrom(const CDeviceTotalStatus& other);
};
