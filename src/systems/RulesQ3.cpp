/*
 * Decides whether a record or a moved unit may go to a place in the device tree, and whether a
 * controller or outdoor model may be exchanged. CanConnect picks a rule set by the number leading
 * the record's refrigerant text, and what passes it must also pass CheckSubControllerCapacity. The
 * rules weigh capacity sums against limits that come in two scales, one for a system whose UL flag
 * is 1 and one for the rest. A result of 1 allows and 0 refuses; the message is filled only where
 * Refuse is called, so some refusals leave it as it was.
 */
#include "systems/RulesQ3.h"
#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "framework/StringTable.h"
#include "model/Device.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

namespace {

constexpr int kMsgCapacity = 269;
constexpr int kMsgJointCapacity = 270;
constexpr int kMsgTwoPorts = 271;
constexpr int kMsgSubController = 523;

bool IsController(int type)
{
    return type == kDeviceTypeMainController || type == kDeviceTypeSubController || type == kDeviceTypeSingleController;
}

// Gives back 0 so that a rule can set the message and refuse in one return expression.
int Refuse(QString& message, UINT id)
{
    message = LoadQuorString(id);
    return 0;
}

// The type test has to come first, as the cast is valid only for an indoor unit.
bool IsPlacedWithoutTwoPorts(CDevice* unit)
{
    return TypeOf(unit) == kDeviceTypeIndoor && static_cast<CIndoorDevice*>(unit)->IsPlaced()
        && !unit->HasTwoPortConnection();
}

// The child of an ancestor through which the device hangs on it; null when it does not.
CDevice* ChildOnWayTo(CDevice* device, CDevice* ancestor)
{
    // Starts at the device itself, so a direct child of the ancestor is its own answer.
    for (CDevice* d = device; d; d = d->GetParent())
        if (d->GetParent() == ancestor)
            return d;
    return nullptr;
}

} // namespace

// Holds when Shift is down and place and unit lie under one joint: as siblings, or with one of
// them a level deeper than the other. The joint rules then skip their capacity sums. Without a
// unit there is no shortcut.
bool CRulesQ3::ShiftShortcut(CDevice* place, CDevice* unit, int flags) const
{
    if (!(flags & kRulesShiftKey) || !place || !unit)
        return false;
    CDevice* pp = place->GetParent();
    CDevice* up = unit->GetParent();
    if (pp && pp == up && TypeOf(pp) == kDeviceTypeJoint)
        return true;
    if (pp && TypeOf(pp) == kDeviceTypeJoint && up && up->GetParent() == pp)
        return true;
    if (up && TypeOf(up) == kDeviceTypeJoint && pp && pp->GetParent() == up)
        return true;
    return false;
}

// Counts a run of neighbouring ports, j, that begins with those the place already holds, and
// succeeds at four. For example, a place at index 2 of 5 without a two-port joint starts at 1;
// empty slots 3 and 4 make it 3, and empty slot 1 makes it 4.
int CRulesQ3::HasFourFreePorts(CDevice* place)
{
    CDevice* parent = place ? place->GetParent() : nullptr;
    if (!parent)
        return 0;
    const int n = ChildCount(parent);
    const int i = IndexByIdentity(parent, place);
    if (i < 0)
        return 0;
    const bool sub = TypeOf(parent) == kDeviceTypeSubController;
    int j = place->GetTwoPortJoint() ? 2 : 1;
    // With a two-port joint j starts at 2, so the search begins past the neighbour that the place
    // already uses.
    for (int k = i + j; k < n; ++k) {
        CDevice* c = ChildAt(parent, k);
        // The run must be unbroken, so the first slot in use ends it. Outside a sub-controller, a
        // slot with a port flag ends it too.
        if (!c->IsActiveEmptySlot() || (!sub && c->GetPortFlag() != 0))
            break;
        if (++j >= 4)
            return 1;
    }
    for (int k = i - 1; k >= 0; --k) {
        if (!ChildAt(parent, k)->IsActiveEmptySlot())
            break;
        if (++j >= 4)
            return 1;
    }
    return 0;
}

// Refuses one case only: the unit is or contains an indoor unit of a kind other than 77 and 78,
// the box has at least two children, and the place hangs on the second of them. The refusal sets
// no message.
int CRulesQ3::WaterBoxJointTest(CDevice* place, CDevice* unit, CDevice* box, bool placeIsBoxChild)
{
    if (!unit)
        return 1;
    CDevice* other = nullptr;
    if (TypeOf(unit) == kDeviceTypeIndoor) {
        other = unit;
    } else {
        // The iterator leaves out the device it starts from, which is why a lone indoor unit is
        // taken directly above. One unit of another kind is enough, so the walk stops at the
        // first.
        CDeviceDepthPriIterator walk(unit);
        CDeviceFilter units(kDeviceTypeIndoor, &walk);
        for (CDevice* d = units.Next(); d; d = units.Next()) {
            const int kind = d->Attribute() ? d->Attribute()->GetItemKind() : -1;
            if (kind != 77 && kind != 78) {
                other = d;
                break;
            }
        }
    }
    if (other) {
        const int kind = other->Attribute() ? other->Attribute()->GetItemKind() : -1;
        if (kind == 77 || kind == 78)
            other = nullptr;
    }
    if (!other || ChildCount(box) < 2)
        return 1;
    // A place that is the box's own child is compared directly; a deeper one is traced up to the
    // child it hangs on. A place outside the box yields null and is allowed.
    CDevice* way = placeIsBoxChild ? place : ChildOnWayTo(place, box);
    return way && way == ChildAt(box, 1) ? 0 : 1;
}

bool CRulesQ3::TakesRefrigerantOf(const CDeviceSpec* record)
{
    // A missing record becomes -1, which matches neither code, so it is refused here although
    // CanConnect lets it pass.
    const int code = record ? LeadingInt(record->m_refrigerant.trimmed()) : -1;
    return code == 3 || code == 0;
}

int CRulesQ3::CanConnect(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags)
{
    if (!record)
        return 1;
    if (!TakesRefrigerantOf(record))
        return 0;
    const int allowed = LeadingInt(record->m_refrigerant.trimmed()) == 3
                            ? CanConnectRefrigerant3(place, record, message, unit, flags)
                            : CanConnectRefrigerant0(place, record, message, unit, flags);
    if (!allowed)
        return 0;
    return CheckSubControllerCapacity(place, record, message, unit, flags);
}

// The parent of the place selects the rule. Under controllers and joints, a capacity up to low
// needs one port, one above low and up to high needs two adjacent ports, and more is refused.
// Parents without a rule of their own allow everything.
int CRulesQ3::CanConnectRefrigerant3(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags)
{
    const int ul = m_pSystem->GetUlFlag();
    const bool isUl = ul == 1;
    const int kind = record->GetSpecKind();
    CDevice* parent = place ? place->GetParent() : nullptr;
    const int parentType = TypeOf(parent);
    const int placeCode = TypeOf(place) == kDeviceTypeIndoor ? IndoorCodeOfUnit(place, ul) : 0;

    if (IsController(parentType)) {
        const int high = isUl ? 96 : 250;
        if (kind == kSpecIndoor) {
            // A zero reference raises the metric one-port limit from 80 to 140. A placed unit that
            // uses a single port is always measured against 140: a code of 100 then passes at
            // once, while with a reference it would need two ports.
            int r = PortReference(*m_pSystem, place);
            if (IsPlacedWithoutTwoPorts(unit))
                r = 0;
            const int n = IndoorCode(record, ul);
            const int low = isUl ? 54 : (r ? 80 : 140);
            if (n <= low)
                return 1;
            if (TypeOf(place) == kDeviceTypeIndoor && place->GetTwoPortJoint())
                return 1;
            if (n > high)
                return Refuse(message, kMsgJointCapacity);
            return place->CheckAdjacentPorts() ? 1 : Refuse(message, kMsgTwoPorts);
        }
        if (kind == kSpecBranch) {
            if (!unit)
                return 1;
            const int r = PortReference(*m_pSystem, place);
            const int low = isUl ? 54 : (unit->HasTwoPortConnection() && r ? 80 : 140);
            const int s = SumBelow(unit);
            if (s <= low)
                return 1;
            if (s > high)
                return Refuse(message, kMsgJointCapacity);
            return place->CheckAdjacentPorts() ? 1 : Refuse(message, kMsgTwoPorts);
        }
        return 1;
    }

    if (parentType == kDeviceTypeJoint) {
        // Below a water box the joint's capacity is not summed at all; the position under the box
        // alone decides.
        CDevice* first = FirstChild(m_pSystem->GetRoot());
        if (TypeOf(first) == kDeviceTypeWaterBox)
            return WaterBoxJointTest(place, unit, first, false);
        if (ShiftShortcut(place, unit, flags))
            return 1;
        const bool hvn = m_pSystem->GetTypeName() == QLatin1String("HVN");
        const int r = PortReference(*m_pSystem, place, !hvn);
        int low = 0, high = 0;
        if (hvn) {
            // Where low equals high there is no two-port band: any sum above low is also above
            // high and is refused.
            low = high = 80;
        } else if (r) {
            low = high = isUl ? 54 : 80;
        } else {
            low = isUl ? 54 : 140;
            high = isUl ? 96 : 250;
        }
        if (kind == kSpecIndoor) {
            const int n = IndoorCode(record, ul);
            // The unit now at the place is taken out of the sum because the new one replaces it.
            // With a sum of 120, a new code of 90 and an old one of 40, s is 170: above 140 but
            // within 250, so two ports are needed.
            const int s = place->SumCapacityBelowController() + n - placeCode;
            if (s <= low)
                return 1;
            // One large unit is refused even when the sum stays within high: a metric code of 200
            // gives at least 200, which is under 250 but still too much for a joint.
            if (s > high || n >= (isUl ? 72 : 200))
                return Refuse(message, kMsgCapacity);
            if (place->HasTwoPortConnection())
                return 1;
            return place->CheckAdjacentPorts() ? 1 : Refuse(message, kMsgTwoPorts);
        }
        if (kind == kSpecBranch) {
            const int s = SumBelow(parent) + SumBelow(unit);
            if (s <= low)
                return 1;
            if (s > high)
                return Refuse(message, kMsgCapacity);
            if (place->HasTwoPortConnection() || place->CheckAdjacentPorts())
                return 1;
            return Refuse(message, kMsgCapacity);
        }
        return 1;
    }

    if (parentType == kDeviceTypeWaterBox) {
        if (kind != kSpecBranch)
            return 1;
        return WaterBoxJointTest(place, unit, parent, true);
    }

    // The limit here is a flat 80 with no two-port alternative. Indoor records are compared by
    // their metric code even when the UL flag is 1.
    if (parentType == kDeviceTypeHybridController) {
        if (kind == kSpecBranch)
            return !unit || SumBelow(unit) <= 80 ? 1 : Refuse(message, kMsgJointCapacity);
        if (kind == kSpecIndoor)
            return MetricCode(record) > 80 ? Refuse(message, kMsgJointCapacity) : 1;
        return 1;
    }
    return 1;
}

// Works in bands that depend only on the UL flag, without a port reference. In metric terms a
// controller takes codes up to 80 on one port, up to 160 on two and up to 320 on four, so a code
// of 200 needs HasFourFreePorts.
int CRulesQ3::CanConnectRefrigerant0(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags)
{
    const int ul = m_pSystem->GetUlFlag();
    const bool isUl = ul == 1;
    const int low = isUl ? 32 : 80;
    const int high = isUl ? 65 : 160;
    const int kind = record->GetSpecKind();
    CDevice* parent = place ? place->GetParent() : nullptr;
    const int parentType = TypeOf(parent);
    const bool placeIsIndoor = TypeOf(place) == kDeviceTypeIndoor;
    const int o = placeIsIndoor ? IndoorCodeOfUnit(place, ul) : 0;

    if (IsController(parentType)) {
        if (kind != kSpecIndoor)
            return 1;
        const int n = IndoorCode(record, ul);
        // A new unit that stays within the ports its predecessor's band already needed passes
        // without a search for free ones.
        if (placeIsIndoor) {
            if (o > high && n > high)
                return 1;
            if (o > low && o <= high && n <= high)
                return 1;
        }
        if (n <= low)
            return 1;
        if (n <= high)
            return place->HasTwoPortConnection() || place->CheckAdjacentPorts() ? 1 : Refuse(message, kMsgTwoPorts);
        if (n > 2 * high)
            return Refuse(message, kMsgJointCapacity);
        return HasFourFreePorts(place) ? 1 : Refuse(message, kMsgTwoPorts);
    }

    if (parentType == kDeviceTypeJoint) {
        if (ShiftShortcut(place, unit, flags))
            return 1;
        int s = 0;
        if (kind == kSpecBranch)
            s = SumBelow(parent) + SumBelow(unit);
        else if (kind == kSpecIndoor)
            s = place->SumCapacityBelowController() + IndoorCode(record, ul) - o;
        else
            return 1;
        if (s <= low)
            return 1;
        // Joints have no four-port band, so a sum above high is refused outright.
        if (s > high)
            return Refuse(message, kMsgCapacity);
        if (place->HasTwoPortConnection())
            return 1;
        return place->CheckAdjacentPorts() ? 1 : Refuse(message, kMsgTwoPorts);
    }
    return 1;
}

// Applies only to places with a port flag. The capacity added (a) plus that already present (b),
// less that of the unit being replaced (m), must stay below the limit; reaching it already
// refuses, so 350 is the highest metric sum without a flagged sub-controller.
int CRulesQ3::CheckSubControllerCapacity(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags)
{
    if (!place)
        return 1;
    const int placeFlag = place->GetPortFlag();
    if (unit && (flags & kRulesShiftKey) && placeFlag && unit->GetPortFlag())
        return 1;
    if (!placeFlag)
        return 1;
    const int ul = m_pSystem->GetUlFlag();
    const bool isUl = ul == 1;
    const int b = place->SumCapacityBelowType(kDeviceTypeMainController);
    // A moved unit counts with its whole subtree. Without one, only an indoor record adds
    // capacity.
    const int a = unit ? SumBelow(unit) : (record && record->GetSpecKind() == kSpecIndoor ? IndoorCode(record, ul) : 0);
    const int m = TypeOf(place) == kDeviceTypeIndoor ? IndoorCodeOfUnit(place, ul) : 0;
    const int plainLimit = isUl ? 127 : 351;
    int limit = plainLimit;
    bool second = false;
    // One sub-controller with a nonzero limited-port flag anywhere in the tree raises the overall
    // limit, and the search ends there.
    if (CDevice* root = m_pSystem->GetRoot()) {
        CDeviceDepthPriIterator walk(root);
        CDeviceFilter subs(kDeviceTypeSubController, &walk);
        for (CDevice* d = subs.Next(); d; d = subs.Next()) {
            if (LimitedPortFlag(d) != 0) {
                limit = isUl ? 169 : 451;
                second = true;
                break;
            }
        }
    }
    if (a + b - m >= limit)
        return Refuse(message, kMsgSubController);
    // The higher limit covers the whole; the sub-controller above the place must still keep the
    // plain one. In metric terms, adding 100 to 300 overall gives 400, below 451, but passes only
    // if that sub-controller stays below 351 as well.
    if (second) {
        CDevice* sub = nullptr;
        for (CDevice* d = place->GetParent(); d; d = d->GetParent())
            if (TypeOf(d) == kDeviceTypeSubController) {
                sub = d;
                break;
            }
        const int c = sub ? SumBelow(sub) : 0;
        if (a + c - m >= plainLimit)
            return Refuse(message, kMsgSubController);
    }
    return 1;
}

// A nonzero port reference allows the change before the device type is even checked. Otherwise
// both the device and the new record must be controllers, and the ports are examined only if the
// old flag is not 1 and the two flags are not both 0.
int CRulesQ3::CanChangeController(CDevice* controller, CDeviceSpec* newRecord)
{
    if (!controller || !newRecord)
        return 1;
    if (PortReference(*m_pSystem, controller, false))
        return 1;
    const int type = TypeOf(controller);
    if (!IsController(type))
        return 0;
    const int oldFlag = LimitedPortFlag(controller);
    int newFlag = 0;
    // The two record classes each hold their own limited-port field, so the kind must be known
    // before the cast.
    if (newRecord->GetSpecKind() == kSpecDvParent)
        newFlag = static_cast<CDVcontrollerParentSpec*>(newRecord)->m_limitedPort;
    else if (newRecord->GetSpecKind() == kSpecDvSlave)
        newFlag = static_cast<CDVcontrollerSlaveSpec*>(newRecord)->m_limitedPort;
    else
        return 0;
    if (oldFlag == 1 || (oldFlag == 0 && newFlag == 0))
        return 1;
    if (m_pSystem->GetUlFlag() != 1) {
        const int n = ChildCount(controller);
        for (int i = 0; i < n; ++i) {
            CDevice* port = ChildAt(controller, i);
            if (!port->IsActive())
                continue;
            const int s = SumBelow(port);
            // This is the band that CanConnectRefrigerant3 accepts on one port when its limit is
            // 140 but not when it is 80. A port carrying 100 blocks the change, one carrying 80
            // does not.
            if (s > 80 && s <= 140)
                return 0;
        }
    }
    return 1;
}

// Only a change from an unrestricted to a restricted outdoor code is examined, and only in the Q3
// family. An outdoor unit without a system skips the family test and is measured in metric terms.
int CRulesQ3::CanChangeOutdoor(CDevice* outdoor, CDeviceSpec* newRecord)
{
    if (!outdoor || !newRecord)
        return 1;
    CSystem* system = outdoor->GetSystem();
    if (system && !IsQ3FamilySeries(system->GetTypeName()))
        return 1;
    CDeviceSpec* current = outdoor->GetSpec();
    if (!current || current->GetSpecKind() != kSpecOutdoor || newRecord->GetSpecKind() != kSpecOutdoor)
        return 1;
    const bool wasRestricted = IsRestrictedOutdoorCode(static_cast<COutDoorSpec*>(current)->m_outdoorCode) != 0;
    const bool becomesRestricted = IsRestrictedOutdoorCode(static_cast<COutDoorSpec*>(newRecord)->m_outdoorCode) != 0;
    if (wasRestricted || !becomesRestricted)
        return 1;
    const bool isUl = system && system->GetUlFlag() == 1;
    CDeviceDepthPriIterator walk(outdoor);
    // Device types are combined as bits, so one walk finds all three kinds of controller.
    CDeviceFilter controllers(kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController, &walk);
    for (CDevice* k = controllers.Next(); k; k = controllers.Next()) {
        if (LimitedPortFlag(k) == 1)
            continue;
        const bool stopAtSub = TypeOf(k) != kDeviceTypeSubController;
        const int n = ChildCount(k);
        for (int i = 0; i < n; ++i) {
            CDevice* port = ChildAt(k, i);
            // On a main or single controller the ports from the first flagged one onwards are left
            // out; a sub-controller has all its ports examined.
            if (stopAtSub && port->GetPortFlag())
                break;
            const int s = SumBelow(port);
            if (!isUl && s > 80 && s < 140)
                return 0;
        }
    }
    return 1;
}
