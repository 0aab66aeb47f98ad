#pragma once
#include "model/Device.h"

// Base of the leaves: indoor units, empty slots, caps, pipes and joint pipes.
class QUORENGINE_API CChildDevice : public CDevice {
    QUOR_DECLARE_SERIAL(CChildDevice)
public:
    CChildDevice();
    CChildDevice(CSystem* system, CDevice* parent);
    CChildDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect);
    ~CChildDevice() override;

    int CanInsertComponent() override;
};
