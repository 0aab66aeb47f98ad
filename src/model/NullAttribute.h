#pragma once
#include "model/DeviceAttribute.h"

// The plain common record: caps, empty slots and multi-distribution pipes.
class QUORENGINE_API CNullAttribute : public CDeviceAttribute {
    QUOR_DECLARE_SERIAL(CNullAttribute)
public:
    CNullAttribute() = default;
    ~CNullAttribute() override;
    void Serialize(CArchive& ar) override;
    CDeviceAttribute* Clone() const override;
};
