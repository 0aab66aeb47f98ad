/*
 * Judges a place mainly by its parent: distribution pipes go directly under the outdoor unit,
 * indoor units under a pipe or the outdoor unit. Neither rule fills the message, so a refusal is a
 * bare 0.
 */
#include "systems/RulesTu.h"
#include "catalogue/OutDoorSpec.h"
#include "model/Device.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

int CRulesTu::CanInsertItem(int itemKind, CDevice* place, QString&, int)
{
    if (TypeOf(place) == kDeviceTypeDistribution)
        return 0;
    if (itemKind == 49 || itemKind == 50 || itemKind == 51) {
        const int needed = itemKind - 47;   // 2, 3 or 4 outlets
        CDevice* parent = place ? place->GetParent() : nullptr;
        if (!parent || TypeOf(parent) != kDeviceTypeOutdoor)
            return 0;
        CDeviceSpec* spec = parent->GetSpec();
        if (!spec || spec->GetSpecKind() != kSpecOutdoor)
            return 0;
        // A model with a maximum of 3 takes kinds 49 and 50 and refuses 51.
        return static_cast<COutDoorSpec*>(spec)->m_maxDistributionBranches >= needed ? 1 : 0;
    }
    return 1;
}

int CRulesTu::CanConnect(CDevice* place, CDeviceSpec* record, QString&, CDevice* unit, int)
{
    if (!record)
        return 1;
    CDevice* parent = place ? place->GetParent() : nullptr;
    if (!parent)
        return 0;
    const int parentType = TypeOf(parent);
    switch (TypeOf(unit)) {
    case kDeviceTypeIndoor:
        // Directly under the outdoor unit, an indoor unit may not take a place that a distribution
        // pipe holds.
        return parentType == kDeviceTypeDistribution
                || (parentType == kDeviceTypeOutdoor && TypeOf(place) != kDeviceTypeDistribution)
            ? 1 : 0;
    case kDeviceTypeDistribution:
        return parentType == kDeviceTypeOutdoor ? 1 : 0;
    default:
        return 0;
    }
}
