/*
 * Decides what may be placed in a DLV tree, from the type of the place, its parent and the outdoor
 * flag. With root flag 1, connections follow the chain outdoor unit, optional joint, branch box,
 * indoor unit; with another flag, indoor units and caps go right under the outdoor unit.
 * CanInsertItem judges by item kind before a record is known, CanConnect by the record or an
 * existing unit.
 */
#include "systems/RulesDLV.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "framework/StringTable.h"
#include "model/Device.h"
#include "systems/System.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

namespace {
bool IsIndoorKind(int kind)
{
    return (kind >= 12 && kind <= 22) || (kind >= 52 && kind <= 54);
}

// The DLV outdoor flag of a device's record; a device without one counts as 0.
int DlvFlagOf(CDevice* outdoor)
{
    CDeviceSpec* spec = outdoor ? outdoor->GetSpec() : nullptr;
    // The record kind must be tested before the cast, because static_cast does not verify it.
    return spec && spec->GetSpecKind() == kSpecOutdoor ? static_cast<COutDoorSpec*>(spec)->m_dlvFlag : 0;
}
} // namespace

int CRulesDLV::CanInsertItem(int kind, CDevice* place, QString&, int flags)
{
    if (TypeOf(place) == kDeviceTypeJoint)
        return 0;
    CDevice* parent = place ? place->GetParent() : nullptr;
    const int parentType = TypeOf(parent);
    const bool control = (flags & kRulesControlKey) != 0;
    bool jointStep = kind == 7;
    bool boxStep = kind == 48;
    // Right under an outdoor unit with flag 1 only kinds 7 and 48 get further, and 48 only without
    // the Control key.
    if (parentType == kDeviceTypeOutdoor && DlvFlagOf(parent) == 1) {
        if (kind != 7 && kind != 48)
            return 0;
        if (kind == 48 && control)
            return 0;
    }
    if (boxStep && parent && parentType != kDeviceTypeOutdoor && parentType != kDeviceTypeJoint)
        return 0;
    if (jointStep) {
        if (parent && parentType != kDeviceTypeOutdoor)
            return 0;
        // Kind 7 may go onto an existing branch box only while Control is held.
        if (TypeOf(place) == kDeviceTypeBranchBox && !control)
            return 0;
    }
    if (RootDlvFlag(*m_pSystem) == 0 && (kind == 7 || kind == 48))
        return 0;
    if (IsIndoorKind(kind))
        return parentType == kDeviceTypeJoint ? 0 : 1;
    return 1;
}

int CRulesDLV::CanConnect(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int)
{
    if (!record)
        return 1;
    const int unitType = TypeOf(unit);
    const int specKind = record->GetSpecKind();
    CDevice* parent = place ? place->GetParent() : nullptr;
    const int parentType = TypeOf(parent);
    const int rootFlag = RootDlvFlag(*m_pSystem);

    // An existing unit decides by its own type; the record's kind counts only when there is no
    // unit. A cap is therefore recognised only as a unit.
    const bool isBox = unit ? unitType == kDeviceTypeBranchBox : specKind == kSpecBranchBox;
    const bool isCap = unit && unitType == kDeviceTypeCap;
    const bool isJoint = unit ? unitType == kDeviceTypeJoint : specKind == kSpecBranch;
    const bool isIndoor = unit ? unitType == kDeviceTypeIndoor : specKind == kSpecIndoor;

    if (isBox) {
        // A box needs an empty place, so it cannot replace something already there.
        return rootFlag == 1 && parent && (parentType == kDeviceTypeJoint || parentType == kDeviceTypeOutdoor)
                && TypeOf(place) == kDeviceTypeEmpty
            ? 1 : 0;
    }
    if (isCap) {
        if (rootFlag == 1)
            return parentType == kDeviceTypeBranchBox ? 1 : 0;
        return parentType == kDeviceTypeOutdoor ? 1 : 0;
    }
    if (isJoint)
        return parentType == kDeviceTypeOutdoor && DlvFlagOf(parent) == 1 ? 1 : 0;
    if (isIndoor) {
        if (!parent)
            return 0;
        if (rootFlag != 1)
            return parentType == kDeviceTypeOutdoor ? 1 : 0;
        if (parentType != kDeviceTypeBranchBox)
            return 0;
        const int fresh = MetricCode(record);
        if (TypeOf(place) == kDeviceTypeIndoor) {
            const int old = MetricCode(place->GetSpec());
            // Replacing a unit by one on the same side of 100 needs no port test: 50 by 71 passes
            // at once, while 50 by 112 goes on to the test below.
            if ((old >= 100) == (fresh >= 100))
                return 1;
        }
        // Only a code of 100 or more depends on the neighbouring ports, and this is the one
        // refusal that sets a message.
        if (fresh < 100 || place->CheckAdjacentPorts())
            return 1;
        message = LoadQuorString(775);
        return 0;
    }
    return 0;
}
