/*
 * Declares a childless placeholder device that marks an attachment place. It holds no state of its
 * own, and its overrides mostly answer fixed values that keep users from editing, removing or
 * dragging it.
 */
#pragma once
#include "model/ChildDevice.h"

// The place beside an "N" outdoor unit where a multi-distribution pipe attaches.
class QUORENGINE_API CRootBranchEmptyDevice : public CChildDevice {
    QUOR_DECLARE_SERIAL(CRootBranchEmptyDevice)
public:
    CRootBranchEmptyDevice();
    CRootBranchEmptyDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect);
    ~CRootBranchEmptyDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    void Draw(CGraphicsContext& gc) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    int CanInsertComponent() override;
    int CanRemove() override;
    int HasDetail() override;
    int CanDrag() override;
};
