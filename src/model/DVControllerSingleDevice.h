#pragma once
#include "model/DVControllerMasterDevice.h"

// The single branch controller: ports only.
class QUORENGINE_API CDVControllerSingleDevice : public CDVControllerMasterDevice {
    QUOR_DECLARE_SERIAL(CDVControllerSingleDevice)
public:
    CDVControllerSingleDevice();
    CDVControllerSingleDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount);
    ~CDVControllerSingleDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    void TakeChildrenFrom(CDevice* source) override;
    int GetTailPortSpan() override;
    void AutoPipe(CIndoorBox& units, int& index) override;
    void CreateInitialBranches() override;
};
