#pragma once
#include "systems/Rules.h"

// The small heat-pump line, with or without branch boxes and mixed indoor series.
class QUORENGINE_API CRulesN : public CRules {
public:
    using CRules::CRules;
    int CanInsertItem(int itemKind, CDevice* place, QString& message, int flags) override;
    int CanConnect(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags) override;
    int CheckBranchBoxMix(CDevice* place);
    int CheckOutdoorMix(CDevice* place);

private:
    QString MixModel() const;
};
