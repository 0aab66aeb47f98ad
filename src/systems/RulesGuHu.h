#pragma once
#include "systems/Rules.h"

// Packaged single and multi split: only indoor units right under the outdoor unit.
class QUORENGINE_API CRulesGuHu : public CRules {
public:
    using CRules::CRules;
    int CanInsertItem(int itemKind, CDevice* place, QString& message, int flags) override;
    int CanConnect(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags) override;
};
