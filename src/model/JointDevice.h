#pragma once
#include "model/ParentDevice.h"

class CPipeJointDevice;

// A joint: splits one pipe into two branches. Automatic piping runs through a
// chain of joints (heat-pump family) or forks into two sub controllers.
class QUORENGINE_API CJointDevice : public CParentDevice {
    QUOR_DECLARE_SERIAL(CJointDevice)
public:
    CJointDevice();
    CJointDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount);
    ~CJointDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    void SetAttribute(CDeviceAttribute* attribute) override;
    void Accept(CDeviceVisitor2& visitor) override;
    CPipeJointDevice* GetTwoPortJoint() override;
    void AutoPipe(CIndoorBox& units, int& index) override;
    // Whether its automatic piping is the heat-pump family's two-way fill
    // (a unit on the first branch, the rest on the second).
    bool PipesTwoWayK() const;
    void DrawSelf(CGraphicsContext& gc) override;

    void ShiftBranchesRight();
    QString GetJointKitModels();
};

// Joint, header and distribution pipe take a given attribute when they have
// none; otherwise they take over its values into the one they keep (their
// item kind stays) and delete it.
QUORENGINE_API void SetBranchAttribute(std::unique_ptr<CDeviceAttribute>& kept, CDeviceAttribute* given);
// The joint pipe of the first indoor unit below the device that holds one.
QUORENGINE_API CPipeJointDevice* FirstIndoorTwoPortJoint(CDevice* device);
