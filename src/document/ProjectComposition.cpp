// How the indoor units of a control system are grouped and counted.
#include "document/Project.h"

#include <algorithm>
#include "catalogue/SeriesPredicates.h"
#include "control/Aerwyn.h"
#include "document/ControlRuleSupport.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DeviceTypeCode.h"

using namespace control_rules;

namespace {
// String ids that CheckGroupComposition returns to its caller. 0 is reserved for "all rules
// passed", so no id here may be 0.
constexpr int kMsgTooManyUnits = 210;
constexpr int kMsgGroupTooLarge = 333;
constexpr int kMsgOaProcessingMix = 329;
constexpr int kMsgAirToWaterMix = 550;
constexpr int kMsgConnectionKitMix = 795;
constexpr int kMsgLfdMix = 563;
constexpr int kMsgFloorStandingMix = 661;
constexpr int kMsgDoasMix = 687;
constexpr int kMsgHybridMix = 773;
constexpr int kMsgSeriesMix = 419;
constexpr int kMsgCloseControlGroup = 565;
constexpr int kMsgQBusMix = 452;
constexpr int kMsgTuGroup = 472;
constexpr int kMsgHvnBranch = 772;
constexpr int kMsgBranchBoxGroup = 902;

// Sorts a unit into a class from 1 to 5. The numbers carry no order, but UnitClassMessage switches
// on them, so a new class needs a case there too. Item kind 22 is tested first and wins over the
// record kind; a unit matching nothing listed lands in class 2.
int UnitClass(CIndoorDevice* unit)
{
    if (unit->Attribute() && unit->Attribute()->GetItemKind() == 22)
        return 1;
    switch (IndoorRecordKind(unit)) {
    case 77: return 3;
    case 78: return 4;
    case 145:
    case 217: return 5;
    default: return 2;
    }
}

// 0 for no class.
int SystemClass(const CSystem* s)
{
    if (!s)
        return 0;
    if (s->IsTypeName("LH"))
        return 1;
    if (s->IsTypeName("LF"))
        return 2;
    if (s->IsTypeName("DOA"))
        return 5;
    if (s->IsTypeName("HVN"))
        return 6;
    // Reached only after the four type names above have been ruled out, so those systems keep
    // their own class even if a family test would also accept them.
    if (IsKFamilySeries(s->GetTypeName()) || s->IsGuHuTuOrDlv())
        return 3;
    return IsQ3FamilySeries(s->GetTypeName()) ? 4 : 0;
}

// A missing system, or one outside the GU/HU/TU/DLV test, counts as state 1. Its units can
// therefore share a group with units whose network flag is 1, but not with units whose flag is 0.
int QBusState(const CSystem* s)
{
    return !s || !s->IsGuHuTuOrDlv() ? 1 : s->GetNetworkFlag();
}

// The newcomer's class picks the message, so order matters: class 3 after class 1 gives 550, while
// class 1 after class 3 gives 329. Classes 3 and 4 also clash with each other.
int UnitClassMessage(int newcomer, int first)
{
    if (newcomer == first)
        return 0;
    switch (newcomer) {
    case 1: return kMsgOaProcessingMix;
    case 3:
    case 4: return kMsgAirToWaterMix;
    case 5: return kMsgConnectionKitMix;
    // Class 2 has no message of its own, so the other class decides: 2 after 1 gives 329, the same
    // as 1 after 2.
    default: // 2
        if (first == 3 || first == 4)
            return kMsgAirToWaterMix;
        return first == 1 ? kMsgOaProcessingMix : kMsgConnectionKitMix;
    }
}

int SystemClassMessage(int newcomer, int first)
{
    // Class 0 means the system is in no class, so it conflicts with nothing.
    if (newcomer == 0 || first == 0 || newcomer == first)
        return 0;
    switch (newcomer) {
    case 1: return kMsgLfdMix;
    case 2: return kMsgFloorStandingMix;
    case 5: return kMsgDoasMix;
    case 6: return kMsgHybridMix;
    default: return kMsgSeriesMix;
    }
}

// Points into the group's own name, so the result must not outlive the group. Null when the unit
// or its group is missing.
const QString* GroupNameOf(CDevice* unit)
{
    const CGroup* g = unit ? unit->GetGroup() : nullptr;
    return g ? &g->GetName() : nullptr;
}
} // namespace

// The seven checks run in a fixed order and the first failure ends the call, so the order decides
// which message wins when several rules are broken.
int CProject::CheckGroupComposition() const
{
    // 1. Unit count.
    int count = int(m_aerwyns.size());
    // Tested here because the loops below test only after an increment, and there may be no
    // systems. Exactly 50 passes.
    if (count > 50)
        return kMsgTooManyUnits;
    for (const auto& s : m_systems) {
        // The whole system adds one, however many indoor units it has: 48 listed units plus a TU
        // system of four make 49.
        if (s->IsTypeName("TU")) {
            if (++count > 50)
                return kMsgTooManyUnits;
            continue;
        }
        for (const auto& unit : s->GetIndoorBox())
            if (unit->IsPlaced() && ++count > 50)
                return kMsgTooManyUnits;
    }

    // 2. Group size: a TU system counts as one unit.
    for (const CGroup* g : m_groups) {
        int size = g->GetConnectedUnitCount();
        if (!IsAerwynGroup(g)) {
            std::vector<const CSystem*> tu;
            for (const auto& e : g->m_units) {
                const CIndoorDevice* unit = PlacedUnit(e);
                const CSystem* s = unit ? unit->GetSystem() : nullptr;
                // A system already in the list is skipped, so its reduction is applied once
                // although several of its units are in the group.
                if (!s || !s->IsTypeName("TU") || std::find(tu.begin(), tu.end(), s) != tu.end())
                    continue;
                tu.push_back(s);
                // With a connected count of 18 and a TU system of four units, the size becomes 18
                // - 3 = 15 and passes. The subtraction uses the system's full unit count, which
                // presumes the system sits in one group; check 5 tests that.
                size -= s->CountIndoorUnits() - 1;
            }
        }
        if (size > 16)
            return kMsgGroupTooLarge;
    }

    // 3. Group contents.
    for (const CGroup* g : m_groups) {
        if (IsAerwynGroup(g))
            continue;
        bool first = true;
        int unitClass = 0, systemClass = 0, closeControl = 0;
        for (const auto& e : g->m_units) {
            CIndoorDevice* unit = PlacedUnit(e);
            if (!unit)
                continue;
            const int uc = UnitClass(unit);
            const int sc = SystemClass(unit->GetSystem());
            // Counted before the first-unit branch, so the first unit is included. Five such units
            // pass, six fail.
            if (sc == 1)
                ++closeControl;
            // The first placed unit sets the reference classes; each later one is compared with
            // it, not with its neighbour.
            if (first) {
                first = false;
                unitClass = uc;
                systemClass = sc;
                continue;
            }
            if (const int message = UnitClassMessage(uc, unitClass))
                return message;
            if (const int message = SystemClassMessage(sc, systemClass))
                return message;
        }
        if (closeControl > 5)
            return kMsgCloseControlGroup;
    }

    // 4. Q-BUS within a group.
    for (const CGroup* g : m_groups) {
        // -1 marks that no placed unit has been seen yet.
        int state = -1;
        for (const auto& e : g->m_units) {
            const CIndoorDevice* unit = PlacedUnit(e);
            if (!unit)
                continue;
            const int q = QBusState(unit->GetSystem());
            if (state == -1)
                state = q;
            else if (q != state)
                return kMsgQBusMix;
        }
    }

    // 5. TU systems: one group per outdoor unit.
    for (const auto& s : m_systems) {
        if (!s->IsTypeName("TU") || s->GetIndoorBoxCount() <= 1)
            continue;
        // The first non-empty group name among the placed units becomes the reference. The second
        // loop starts over, so an ungrouped unit ahead of the named one still fails; when no unit
        // has a name, all compare equal and pass.
        const QString* name = nullptr;
        for (const auto& unit : s->GetIndoorBox())
            if (unit->IsPlaced())
                if (const QString* n = GroupNameOf(unit.get()); n && !n->isEmpty()) {
                    name = n;
                    break;
                }
        for (const auto& unit : s->GetIndoorBox()) {
            if (!unit->IsPlaced())
                continue;
            const QString* n = GroupNameOf(unit.get());
            const QString mine = n ? *n : QString();
            if (mine != (name ? *name : QString()))
                return kMsgTuGroup;
        }
    }

    // 6. HVN systems: one group per branch of the hybrid controller.
    for (const auto& s : m_systems) {
        CDevice* root = s->GetRoot();
        if (!s->IsTypeName("HVN") || !root)
            continue;
        // The walk passes over pipes: its first device is the first below the outdoor unit.
        CDeviceDepthPriIterator below(root);
        CDevice* hybrid = below.Next();
        if (!hybrid || hybrid->GetDeviceType() != kDeviceTypeHybridController || !hybrid->HasChildren() ||
            !hybrid->GetChildren())
            continue;
        for (CDevice* branch : *hybrid->GetChildren()) {
            if (!branch)
                continue;
            // Starts afresh for each branch, so different branches may use different groups.
            const CGroup* group = nullptr;
            std::vector<CDevice*> units;
            // The walk starts below the branch, so an indoor unit that is itself the branch has to
            // be added by hand.
            if (branch->GetDeviceType() == kDeviceTypeIndoor)
                units.push_back(branch);
            CDeviceDepthPriIterator walk(branch);
            CDeviceFilter filter(kDeviceTypeIndoor, &walk);
            for (CDevice* d = filter.Next(); d; d = filter.Next())
                units.push_back(d);
            for (CDevice* d : units) {
                const CGroup* g = d->GetGroup();
                if (!group) {
                    group = g;
                    continue;
                }
                if (g != group)
                    return kMsgHvnBranch;
            }
        }
    }

    // 7. Branch boxes.
    for (const auto& s : m_systems) {
        QStringList direct, onBranchBox;
        int ok = 1;
        // Only ok decides the result here; the two name lists are dropped.
        s->CheckBranchBoxGroupMixing(s->GetRoot(), direct, onBranchBox, ok);
        if (!ok)
            return kMsgBranchBoxGroup;
    }
    return 0;
}
