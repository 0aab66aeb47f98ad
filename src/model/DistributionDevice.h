/*
 * Declares a branching parent device that copies itself, takes its attribute, admits visitors,
 * pipes indoor units from an index passed by reference and draws itself, all through overrides of
 * its base class; it adds one virtual of its own.
 */
#pragma once
#include "model/ParentDevice.h"

class CPipeJointDevice;

// A distribution pipe with 2, 3 or 4 outlets; takes part in automatic piping.
class QUORENGINE_API CDistributionDevice : public CParentDevice {
    QUOR_DECLARE_SERIAL(CDistributionDevice)
public:
    CDistributionDevice();
    CDistributionDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount);
    ~CDistributionDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    void SetAttribute(CDeviceAttribute* attribute) override;
    void Accept(CDeviceVisitor2& visitor) override;
    void AutoPipe(CIndoorBox& units, int& index) override;
    void DrawSelf(CGraphicsContext& gc) override;
    virtual CPipeJointDevice* FindTwoPortJoint();                       // 73
};
