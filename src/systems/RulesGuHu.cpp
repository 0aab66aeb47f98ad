/*
 * Judges a place by its parent: right under an outdoor unit just four item kinds may be inserted,
 * and a connection needs an indoor unit there.
 */
#include "systems/RulesGuHu.h"
#include "model/Device.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

int CRulesGuHu::CanInsertItem(int itemKind, CDevice* place, QString&, int)
{
    CDevice* parent = place ? place->GetParent() : nullptr;
    // Elsewhere the kind is not tested and insertion is allowed; CanConnect refuses such places
    // once it has a record.
    if (!parent || TypeOf(parent) != kDeviceTypeOutdoor)
        return 1;
    return itemKind == 12 || itemKind == 17 || itemKind == 52 || itemKind == 53 ? 1 : 0;
}

int CRulesGuHu::CanConnect(CDevice* place, CDeviceSpec* record, QString&, CDevice* unit, int)
{
    if (!record)
        return 1;
    if (TypeOf(unit) != kDeviceTypeIndoor)
        return 0;
    CDevice* parent = place ? place->GetParent() : nullptr;
    return parent && TypeOf(parent) == kDeviceTypeOutdoor && parent->GetSpec() ? 1 : 0;
}
