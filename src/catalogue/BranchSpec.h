#pragma once
#include "catalogue/DeviceSpec.h"

// Catalogue record of a refrigerant joint or header ("branch" rows, columns 8 to 30).
class QUORENGINE_API CBranchSpec final : public CDeviceSpec {
public:
    explicit CBranchSpec(const CCsvRow& row);

    int GetSpecKind() const override { return kSpecBranch; }
    QUOR_DEVICE_SPEC_AREA_OPERATIONS(m_areaFlags)

    int m_jointValue1 = 0;     // 8
    int m_jointValue2 = 0;     // 9
    int m_branchCount = 0;     // 10: branches of the joint or header; sort key
    int m_jointValue3 = 0;     // 11
    int m_jointValue4 = 0;     // 12
    int m_areaFlags[18] = {};  // 13-30
};
