#pragma once
#include "model/DeviceAttribute.h"

// Attribute of a distribution pipe: the common members in its stored order.
class QUORENGINE_API CDistributionAttribute : public CDeviceAttribute {
    QUOR_DECLARE_SERIAL(CDistributionAttribute)
public:
    static constexpr UINT kSchema = 2;
    CDistributionAttribute() = default;
    ~CDistributionAttribute() override;
    void Serialize(CArchive& ar) override;
    CDeviceAttribute* Clone() const override;
};
