#pragma once
#include "model/ChildDevice.h"

// The placeholder of a free branch; inactive when a multi-port unit took its port.
class QUORENGINE_API CEmptyDevice : public CChildDevice {
    QUOR_DECLARE_SERIAL(CEmptyDevice)
public:
    CEmptyDevice();
    CEmptyDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect);
    ~CEmptyDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    void Draw(CGraphicsContext& gc) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    int CanInsertComponent() override;
    int CanRemove() override;
    int HasDetail() override;
    int CanDrag() override;
};
