/*
 * Declares a branching parent device that supplies its own copy, attribute, visitor and drawing
 * code, and leaves the rest, automatic piping included, to its base class.
 */
#pragma once
#include "model/ParentDevice.h"

// A header: splits one pipe into 4, 7, 8 or 10 branches.
class QUORENGINE_API CHeaderDevice : public CParentDevice {
    QUOR_DECLARE_SERIAL(CHeaderDevice)
public:
    CHeaderDevice();
    CHeaderDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount);
    ~CHeaderDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    void SetAttribute(CDeviceAttribute* attribute) override;
    void Accept(CDeviceVisitor2& visitor) override;
    void DrawSelf(CGraphicsContext& gc) override;
};
