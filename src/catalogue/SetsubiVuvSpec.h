#pragma once
#include "catalogue/DeviceSpec.h"

// Catalogue record of a packaged close-control (LH) or large floor-standing
// (LF) unit ("setsubipac" rows, columns 8 to 40). Three virtual operations
// follow the base's 26 (slots 26 to 28). Not final: the library must call
// them through the table, never directly. Deleted through CDeviceSpecDeleter.
class QUORENGINE_API CSetsubiVuvSpec : public CDeviceSpec {
public:
    explicit CSetsubiVuvSpec(const CCsvRow& row);

    int GetSpecKind() const override { return kSpecPackaged; }
    QUOR_DEVICE_SPEC_AREA_OPERATIONS(m_areaFlags)

    // Name index (0 to 4) of the paired outdoor list; empty past the list or outside 0 to 4.
    virtual QString GetFirstListName(int index) const
    {
        return index >= 0 && index < 5 && index < m_pairedCount ? m_pairedOutdoors[index] : QString();
    }
    virtual QString GetSecondListName(int index) const
    {
        return index >= 0 && index < 5 && index < m_secondCount ? m_secondNames[index] : QString();
    }
    // 1 when the first paired outdoor model is an outdoor record of series "WK".
    virtual int IsPairedWithWaterCooled() const;

    int m_sortCode = 0;          // 8
    int m_pairedCount = 0;       // 9
    QString m_pairedOutdoors[5]; // 10-14
    int m_secondCount = 0;       // 15
    QString m_secondNames[5];    // 16-20
    int m_circuitCount = 0;      // 21: refrigerant circuits
    int m_areaFlags[18] = {};    // 22-39
    int m_released = 0;          // 40
};
