/*
 * Declares the "N" system. Besides identity, cloning and root creation it overrides ReplaceDevice
 * and RemoveDevice to keep the root's attached parts in step, and two queries that classify the
 * root's single child by its device type.
 */
#pragma once
#include "systems/System.h"

// The small heat-pump line, with its multi-distribution pipe and branch boxes.
class QUORENGINE_API CSystemNN : public CSystem {
    QUOR_DECLARE_SERIAL(CSystemNN)
public:
    CSystemNN();
    ~CSystemNN() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    CDevice* ReplaceDevice(CDevice* newDevice, CDevice* oldDevice, int relayout, int portFlag) override;
    CDevice* RemoveDevice(CDevice* device, int recalculate, int keepSlot, int forceSlot) override;
    std::unique_ptr<CSystem> Clone() const override;
    int HasSingleDistributionPipe() const override;
    int IsSingleBranch() const override;
    void CreateRoot() override;
};
