#pragma once
#include <cstdint>
#include "model/DVControllerMasterDevice.h"

// The sub branch controller, fed from a main's sub-controller connection or a joint.
class QUORENGINE_API CDVControllerSlaveDevice : public CDVControllerMasterDevice {
    QUOR_DECLARE_SERIAL(CDVControllerSlaveDevice)
public:
    CDVControllerSlaveDevice();
    CDVControllerSlaveDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount);
    ~CDVControllerSlaveDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    int CanDrag() override;
    void TakeChildrenFrom(CDevice* source) override;
    int GetTailPortSpan() override;
    void Accept(CDeviceVisitor2& visitor) override;
    int GetSubType() override;
    void SetSubType(int value) override;
    void AutoPipe(CIndoorBox& units, int& index) override;
    void CreateInitialBranches() override;

    std::int32_t m_nSubNumber = -1;
};
