#pragma once
#include "model/DeviceAttribute.h"

// Attribute of a header: the common members in the header's stored order.
class QUORENGINE_API CHeaderAttribute : public CDeviceAttribute {
    QUOR_DECLARE_SERIAL(CHeaderAttribute)
public:
    static constexpr UINT kSchema = 4;
    CHeaderAttribute() = default;
    ~CHeaderAttribute() override;
    void Serialize(CArchive& ar) override;
    CDeviceAttribute* Clone() const override;
};
