#pragma once
#include "model/DeviceAttribute.h"

// Attribute of a branch box: the common members in the branch box's stored order.
class QUORENGINE_API CBranchBoxAttribute : public CDeviceAttribute {
    QUOR_DECLARE_SERIAL(CBranchBoxAttribute)
public:
    static constexpr UINT kSchema = 3;
    CBranchBoxAttribute() = default;
    ~CBranchBoxAttribute() override;
    void Serialize(CArchive& ar) override;
    CDeviceAttribute* Clone() const override;
};
