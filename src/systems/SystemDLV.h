#pragma once
#include "systems/System.h"

// Small multi systems; large indoor units take two ports of a branch box.
class QUORENGINE_API CSystemDLV : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemDLV)
public:
    CSystemDLV();
    ~CSystemDLV() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    CDevice* ReplaceDevice(CDevice* newDevice, CDevice* oldDevice, int relayout, int portFlag) override;
    CDevice* RemoveDevice(CDevice* device, int recalculate, int keepSlot, int forceSlot) override;
    std::unique_ptr<CSystem> Clone() const override;
    int NeedsTwoPorts(CDevice* place, CDevice* unit, int countFromPlace, int samePort) override;
    void CreateRoot() override;
};
