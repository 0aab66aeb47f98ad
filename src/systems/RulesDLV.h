#pragma once
#include "systems/Rules.h"

// Small multi systems whose indoor units may hang on branch boxes.
class QUORENGINE_API CRulesDLV : public CRules {
public:
    using CRules::CRules;
    int CanInsertItem(int itemKind, CDevice* place, QString& message, int flags) override;
    int CanConnect(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags) override;
};
