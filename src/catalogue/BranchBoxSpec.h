#pragma once
#include "catalogue/DeviceSpec.h"

// Catalogue record of a branch box ("branchbox" rows, columns 8 to 45).
class QUORENGINE_API CBranchBoxSpec final : public CDeviceSpec {
public:
    explicit CBranchBoxSpec(const CCsvRow& row);

    int GetSpecKind() const override { return kSpecBranchBox; }
    int GetAddressCount() const override { return m_addressCount; }
    QString GetNameText() const override { return m_nameText; }
    QUOR_DEVICE_SPEC_AREA_OPERATIONS(m_areaFlags)

    int m_branchCount = 0;      // 8: ports of the box; sort key
    QString m_nameText;         // 9
    QString m_texts10[3];       // 10-12
    int m_areaFlags[18] = {};   // 13-30
    int m_released = 0;         // 31
    int m_branchBoxFlag = 0;    // 32
    int m_addressCount = 0;     // 33
    double m_values34[12] = {}; // 34-45
};
