#pragma once
#include "model/DeviceAttribute.h"

// Attribute of a joint: the common members in the joint's stored order.
class QUORENGINE_API CJointAttribute : public CDeviceAttribute {
    QUOR_DECLARE_SERIAL(CJointAttribute)
public:
    static constexpr UINT kSchema = 3;
    CJointAttribute() = default;
    ~CJointAttribute() override;
    void Serialize(CArchive& ar) override;
    CDeviceAttribute* Clone() const override;

    // The fields a joint-family clone carries over.
    static void CopyJointFields(const CDeviceAttribute& source, CDeviceAttribute& target);
    // Resolves an unknown item kind of a named model by trying the catalogue's
    // refrigerant selections 0 and 3, then the frequency selection 50.
    static void ResolveKindThroughSelections(CDeviceAttribute& attribute);
};
