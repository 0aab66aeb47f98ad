#pragma once
#include "systems/SystemQ3.h"

// The heat-recovery line whose outdoor unit draws as kind 95; its ports take one unit each.
class QUORENGINE_API CSystemHOLV : public CSystemQ3 {
    QUOR_DECLARE_SERIAL(CSystemHOLV)
public:
    CSystemHOLV();
    ~CSystemHOLV() override;
    QString GetTypeName() const override;
    int GetTypeCode() const override;
    std::unique_ptr<CSystem> Clone() const override;
    int NeedsTwoPorts(CDevice* place, CDevice* unit, int countFromPlace, int samePort) override;
    int IsIndoorTooLargeForPort(CDevice* place, CDevice* unit) override;
};
