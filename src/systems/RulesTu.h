#pragma once
#include "systems/Rules.h"

// Packaged twin, triple and quadruple units on distribution pipes.
class QUORENGINE_API CRulesTu : public CRules {
public:
    using CRules::CRules;
    int CanInsertItem(int itemKind, CDevice* place, QString& message, int flags) override;
    int CanConnect(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags) override;
};
