#pragma once
#include "model/ChildDevice.h"

// The closing cap that automatic piping puts on branches left free.
class QUORENGINE_API CCapDevice : public CChildDevice {
    QUOR_DECLARE_SERIAL(CCapDevice)
public:
    CCapDevice();
    CCapDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect);
    ~CCapDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    int CanInsertComponent() override;
    int HasDetail() override;
};
