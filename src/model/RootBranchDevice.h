/*
 * Declares a parent device whose constructor always asks for five branches and which refuses
 * insertion, change and dragging.
 */
#pragma once
#include "model/ParentDevice.h"

// The five-branch multi-distribution pipe of the "N" series, at a fixed place.
class QUORENGINE_API CRootBranchDevice : public CParentDevice {
    QUOR_DECLARE_SERIAL(CRootBranchDevice)
public:
    // An area 72 wide and 16 high. The constructor does not apply it by itself: it uses the
    // rectangle its caller passes.
    static constexpr CRect kFixedRect{221, 75, 293, 91};

    CRootBranchDevice();
    CRootBranchDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect);
    ~CRootBranchDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    int CanInsertComponent() override;
    int CanChange() override;
    int CanDrag() override;
    void Accept(CDeviceVisitor2& visitor) override;
    int HitTestSelf(const CRect& rect) override;
    void DrawSelf(CGraphicsContext& gc) override;
};
