/*
 * Narrows the master controller to a simpler port scheme: it reports a tail port span of 0 and
 * supplies its own automatic piping, initial branches and way of taking over another device's
 * children.
 */
#pragma once
#include "model/DVControllerMasterDevice.h"

// The hybrid-series branch controller: every unit takes one port.
class QUORENGINE_API CHDVDevice : public CDVControllerMasterDevice {
    QUOR_DECLARE_SERIAL(CHDVDevice)
public:
    CHDVDevice();
    CHDVDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount);
    ~CHDVDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    void TakeChildrenFrom(CDevice* source) override;
    int GetTailPortSpan() override;
    void AutoPipe(CIndoorBox& units, int& index) override;
    void CreateInitialBranches() override;
};
