#pragma once
#include "model/ParentDevice.h"

// A branch box: ports for the small heat-pump and residential series; a large
// unit joins two neighbouring ports with a joint pipe.
class QUORENGINE_API CBranchBoxDevice : public CParentDevice {
    QUOR_DECLARE_SERIAL(CBranchBoxDevice)
public:
    CBranchBoxDevice();
    CBranchBoxDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount);
    ~CBranchBoxDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;
    int GetDeviceType() const override;
    const char* GetTypeName() const override;
    void TakeChildrenFrom(CDevice* source) override;
    void Accept(CDeviceVisitor2& visitor) override;
    void DrawSelf(CGraphicsContext& gc) override;
    // 1 when it joined the ports, 0 when it left the tree unchanged.
    virtual int MakeTwoPortConnection(CDevice* unit);                  // 73
};
