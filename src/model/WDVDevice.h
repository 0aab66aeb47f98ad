/*
 * Declares a device that differs from its controller master base through overridden virtual
 * methods and declares no data member of its own, so what a clone or a takeover of children must
 * carry lies in the base.
 */
#pragma once
#include "model/DVControllerMasterDevice.h"

// The water system connection box: a port row without automatic placement.
class QUORENGINE_API CWDVDevice : public CDVControllerMasterDevice {
    QUOR_DECLARE_SERIAL(CWDVDevice)
public:
    CWDVDevice();
    CWDVDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount);
    ~CWDVDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    void TakeChildrenFrom(CDevice* source) override;
    int GetTailPortSpan() override;
    void AutoPipe(CIndoorBox& units, int& index) override;
    void CreateInitialBranches() override;
};
