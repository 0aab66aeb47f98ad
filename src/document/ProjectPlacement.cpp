// The checks the arrangement view runs before it changes the control network.
#include "document/Project.h"

#include <algorithm>
#include "control/AcValidator.h"
#include "catalogue/GeneralSpec.h"
#include "catalogue/SizUsableRCMap.h"
#include "services/QuorPipingApp.h"
#include "control/Aerwyn.h"
#include "control/VXC.h"
#include "document/ControlCheckCodes.h"
#include "document/ControlRuleSupport.h"
#include "model/DeviceAttribute.h"

using namespace control_rules;

namespace {
// Tests a planned change of the control network against limits on counts and on combinations,
// leaving the project as it is. Most checks receive the candidate before it is part of the
// project; where they take a flag named adding, a non-zero value counts the candidate in. They
// append codes to the caller's list and return the sum of what AddUniqueErrorCode gave, so one
// list can pass through several checks. The placement count for VXCs differs: it returns a number
// of faults and leaves the list alone.
bool IsCentralRecordKind(int kind)
{
    return kind == 32 || kind == 33 || kind == 79 || kind == 82 || kind == 105 || kind == 130 || kind == 218 ||
           kind == 219;
}

bool IsInterlockedWith(const std::unique_ptr<CILMap>& e, const CAerwyn* aerwyn)
{
    // Compares ids, not pointers, so another object with the same id matches too. A null entry, a
    // member without an interlock or a null argument gives false.
    return e && e->m_pAerwyn && aerwyn && e->m_pAerwyn->HasSameId(*aerwyn);
}

bool IsTu(const CIndoorDevice* unit) { return unit && unit->GetSystem() && unit->GetSystem()->IsTypeName("TU"); }
} // namespace

int CProject::CountGroupUnitsForController(const CGroup* group) const
{
    if (IsAerwynGroup(group))
        return CountAerwynsOfGroup(group);
    // Starts from the connected addresses and takes off all but one for a TU system: 6 addresses
    // with a TU system of 4 indoor units give 6 - 3 = 3. The amount taken off is the unit count of
    // the whole system, so tuSystems must stop a second member of that system from taking it off
    // again.
    int units = group->GetConnectedAddressCount();
    // A TU system's units count as one.
    std::vector<const CSystem*> tuSystems;
    for (const auto& e : group->m_units) {
        const CIndoorDevice* unit = PlacedUnit(e);
        if (!IsTu(unit) || std::find(tuSystems.begin(), tuSystems.end(), unit->GetSystem()) != tuSystems.end())
            continue;
        tuSystems.push_back(unit->GetSystem());
        units -= unit->GetSystem()->CountIndoorUnits() - 1;
    }
    return units;
}

// The arrangement view always passes a non-zero flag; no rule is left for
// the other case either.
int CProject::ValidateControllerTargets(const CSystemController* /*controller*/, int /*flag*/,
                                        std::vector<int>& /*codes*/) const
{
    return 0;
}

int CProject::ValidateAerwynInterlockTargets(const CAerwyn* aerwyn, int adding, std::vector<int>& codes) const
{
    if (!aerwyn || aerwyn->HasGroupName())
        return 0;
    // A non-zero adding stands for the interlock about to be made, so the code can only be
    // reported when adding is 0 and no placed member of any group is interlocked with this one.
    int count = adding ? 1 : 0;
    for (const CGroup* g : m_groups)
        for (const auto& e : g->m_units)
            if (PlacedUnit(e) && IsInterlockedWith(e, aerwyn))
                ++count;
    return count == 0 ? AddUniqueErrorCode(codes, int(kCheckAerwynWithoutInterlock)) : 0;
}

int CProject::ValidateOwnController(const CSystemController* /*candidate*/, int adding, std::vector<int>& codes) const
{
    // The interface is one per centralized-control system, whatever its model.
    return m_ownController && adding ? AddUniqueErrorCode(codes, int(kCheckOneInterface)) : 0;
}

int CProject::ValidateCentralControllerCount(const CGeneralSpec* candidate, int adding, std::vector<int>& codes) const
{
    // -1 stands for no candidate and matches none of the kinds tested below.
    const int candidateKind = candidate ? candidate->GetItemKind() : -1;
    int central = 0, centralNotDe24z = 0, kind92 = 0;
    for (const CSystemController* c : m_systemControllers) {
        const int kind = c->GetItemKind();
        if (IsCentralRecordKind(kind)) {
            ++central;
            if (c->m_strModel != QLatin1String("DE-24Z"))
                ++centralNotDe24z;
        }
        if (kind == 92)
            ++kind92;
    }
    if (adding && IsCentralRecordKind(candidateKind))
        ++central;
    if (adding && candidateKind == 92)
        ++kind92;
    int added = 0;
    // The candidate is already in the total, so one central controller in the project plus a
    // central candidate gives 2 and is reported.
    if (central > 1)
        added += AddUniqueErrorCode(codes, int(kCheckOneR50e));
    if (kind92 > 0) {
        // Beside kind 92 a single central controller is already too many, unless its model is
        // DE-24Z. This counter covers the project's controllers only; a candidate of kind 219 is
        // caught by its own test below, whatever adding says.
        if (centralNotDe24z > 0)
            added += AddUniqueErrorCode(codes, int(kCheckOneR50e));
        if (candidateKind == 219)
            added += AddUniqueErrorCode(codes, int(kCheckCentralBesideKind92));
    }
    return added;
}

int CProject::ValidateAerwynInterlock(const CAerwyn* aerwyn, const CGroup* group, const CIndoorDevice* unit, int adding,
                                      std::vector<int>& codes) const
{
    if (!aerwyn || !group)
        return 0;
    int added = 0;
    // A unit can be interlocked with one CAerwyn only. Meeting the same id again is no conflict,
    // so repeating an existing interlock passes here.
    for (const auto& e : group->m_units)
        if (e->m_pIndoor && unit && e->m_pIndoor->HasSameId(unit) && e->m_pAerwyn && !e->m_pAerwyn->HasSameId(*aerwyn))
            added += AddUniqueErrorCode(codes, int(kCheckOneAerwynPerIndoor));
    // One that has a group name gets only the pairing test above; the interlock limits below do
    // not apply to it.
    if (aerwyn->HasGroupName())
        return added;

    // Re-interlocking a unit already interlocked adds nothing: meeting it ends the count.
    auto count = [&](bool placedOnly, bool& tu) {
        int n = adding ? 1 : 0;
        // Set afresh in each call, so a TU unit met in the first count does not carry over into
        // the second.
        tu = IsTu(unit);
        for (const CGroup* g : m_groups)
            for (const auto& e : g->m_units) {
                if (!e->m_pIndoor || (placedOnly && !e->m_pIndoor->IsPlaced()) || !IsInterlockedWith(e, aerwyn))
                    continue;
                // -1 lies below both limits, so neither the test for 16 nor the test for 1 can
                // report when the unit is already among those counted.
                if (unit && e->m_pIndoor->HasSameId(unit))
                    return -1;
                ++n;
                tu = tu || IsTu(e->m_pIndoor);
            }
        return n;
    };
    bool tu = false;
    // This count takes placed units only. With 15 interlocked, adding one gives 16 and passes;
    // with 16 it gives 17 and is reported.
    if (count(true, tu) > 16)
        added += AddUniqueErrorCode(codes, int(kCheckAerwynSixteenIndoors));
    // Counts members that are not placed as well. As soon as the new unit or a counted one belongs
    // to a TU system, the limit is a single unit: one interlocked TU unit plus a new unit gives 2
    // and is reported.
    const int all = count(false, tu);
    if (all > 1 && tu)
        added += AddUniqueErrorCode(codes, int(kCheckTidraInterlock));
    return added;
}

int CProject::ValidateUnitCount(const CObject* /*item*/, int adding, std::vector<int>& codes) const
{
    // Project-wide total of CAerwyns and placed group units. 10 and 40 give 50, which passes;
    // adding one more makes 51.
    int total = int(m_aerwyns.size()) + (adding ? 1 : 0);
    for (const CGroup* g : m_groups) {
        // Kept per group: a TU system counts once in a group however many of its units are there,
        // but once again in another group that holds units of it.
        std::vector<const CSystem*> tuSystems;
        for (const auto& e : g->m_units) {
            const CIndoorDevice* unit = PlacedUnit(e);
            if (!unit)
                continue;
            if (IsTu(unit)) {
                if (std::find(tuSystems.begin(), tuSystems.end(), unit->GetSystem()) != tuSystems.end())
                    continue;
                tuSystems.push_back(unit->GetSystem());
            }
            ++total;
        }
    }
    return total > 50 ? AddUniqueErrorCode(codes, int(kCheckFiftyUnitsAndAerwyns)) : 0;
}

int CProject::ValidateSystemControllerTargets(const CSystemController* controller, const CGroup* newGroup, int /*unused*/,
                                              std::vector<int>& codes) const
{
    if (!controller)
        return 0;
    int groups = 0, units = 0, vxcs = 0;
    // A new group that has no connected units and is no Aerwyn group switches the existing groups
    // off, so the limits below then see that group alone.
    const bool countExisting = !newGroup || newGroup->GetConnectedUnitCount() > 0 || IsAerwynGroup(newGroup);
    if (countExisting)
        for (const CGroup* g : m_groups) {
            // The new group is left out here because it is added after the loop; otherwise a group
            // that already lists the controller would count twice.
            if (g == newGroup || !ListsController(g, controller))
                continue;
            ++groups;
            units += CountGroupUnitsForController(g);
            vxcs += int(g->m_vxcs.size());
        }
    if (newGroup) {
        ++groups;
        units += CountGroupUnitsForController(newGroup);
    }
    int added = 0;
    const CSystemControllerSpec* spec = controller->FindSpec();
    // The capacity limits come from the catalogue record. Without one they are skipped, and only
    // the test on the number of controllers in the group remains.
    if (spec) {
        if (groups > control_columns::MaxGroups(*spec))
            added += AddUniqueErrorCode(codes, int(kCheckTooManyControlledGroups));
        // Units already taken by PI controllers reduce the room: a maximum of 64 with 10 such
        // units leaves 54.
        if (units > control_columns::MaxUnits(*spec) - CountPiControllerUnits())
            added += AddUniqueErrorCode(codes, int(kCheckTooManyControlledUnits));
        const int kind = spec->GetItemKind();
        // For these kinds the VXCs of the existing groups count along with the units, so 66 units
        // and 5 VXCs give 71 and are reported.
        if ((kind == 130 || kind == 218 || kind == 219) && units + vxcs > 70)
            added += AddUniqueErrorCode(codes, int(kCheckSeventyUnits));
    }
    if (newGroup) {
        if (spec && IsAerwynGroup(newGroup) && !control_columns::CanControlVentilationGroup(*spec))
            added += AddUniqueErrorCode(codes, int(kCheckAerwynGroupNoGroupRemote));
        // A controller the group already lists adds nothing to its number, so only one that is new
        // to the group is refused, once three are there.
        if (newGroup->m_systemControllers.size() > 2 && !ListsController(newGroup, controller))
            added += AddUniqueErrorCode(codes, int(kCheckThreeSystemControllersPerGroup));
    }
    return added;
}

int CProject::ValidateStandAloneAerwyn(const CAerwyn* aerwyn, const CGroup* group, int adding, std::vector<int>& codes) const
{
    // Concerns only a CAerwyn that has a group name and whose m_nConnection is 0; any other passes
    // without a code.
    if (!aerwyn || !group || !aerwyn->HasGroupName() || aerwyn->m_nConnection != 0)
        return 0;
    int added = 0;
    // Groups are told apart by name, so the group passed in need not be the object held in
    // m_groups. Finding the same id under another group name is the conflict.
    for (const CGroup* g : m_groups)
        if (g->GetName() != group->GetName() &&
            std::any_of(g->m_aerwyns.begin(), g->m_aerwyns.end(), [aerwyn](const CAerwyn* x) { return x && x->HasSameId(*aerwyn); }))
            added += AddUniqueErrorCode(codes, int(kCheckStandAloneAerwynOneGroup));
    if (adding)
        if (const CGroup* named = FindGroupByName(group->GetName(), Qt::CaseSensitive); named && named->IsAllPackagedSeries())
            added += AddUniqueErrorCode(codes, int(kCheckStandAloneAerwynOnPackaged));
    return added;
}

int CProject::ValidateGroupRemoteControllers(const CRemoteControllerSpec* candidate, const CGroup* group, int adding,
                                             std::vector<int>& codes) const
{
    if (!candidate || !group)
        return 0;
    int added = 0;
    // Rules do not stop at the first hit, so one candidate can collect several codes, and more
    // than one rule can report the same code.
    auto report = [&](quint32 code) { added += AddUniqueErrorCode(codes, int(code)); };
    const int family = control_columns::Family(*candidate);
    const int kind = candidate->GetItemKind();
    const bool ventilation = IsAerwynGroup(group) != 0;

    if (int(group->m_remoteControllers.size()) + (adding ? 1 : 0) > 2)
        report(kCheckTwoRemoteControllersPerGroup);
    // The candidate joins a group's only controller: the pair the network check sees.
    if (group->m_remoteControllers.size() == 1
        && IsRefusedKir3Pair(group->m_remoteControllers.front()->m_strModel, candidate->GetModelName(),
                             group->GetFirstIndoorUnit()))
        report(kCheckKir30TwoRemotes);
    for (const auto& rc : group->m_remoteControllers)
        if (const CRemoteControllerSpec* spec = rc->FindSpec(); spec && spec->IsOtherFamily(candidate))
            report(kCheckKaWithKe);
    // The two tests mirror each other: an Aerwyn group takes only the ventilation family, and
    // other groups take anything but that family.
    if (ventilation && family != control_columns::kFamilyVentilation)
        report(kCheckAerwynGroupRemoteOnly);
    if (!ventilation && family == control_columns::kFamilyVentilation)
        report(kCheckAerwynRemoteWithOther);

    if (group->IsLeadUnitPackagedSeries()) {
        // Stays true only in the branches where a kind 115 controller already in first place must
        // still be looked for afterwards.
        bool checkedRc8 = true;
        // The order of the branches matters: a standard remote controller in the group refuses the
        // candidate before its kind or family is looked at, and kind 36 is refused before the
        // family tests could let it through.
        if (group->HasStandardRemoteController()) {
            report(kCheckRemoteControllerRule);
            checkedRc8 = false;
        } else if (kind == 36) {
            report(kCheckKaOverSystems);
        } else if (family == control_columns::kFamilyKa) {
            if (!group->IsValidPackagedQBusGroup())
                report(kCheckKaOverSystems);
            CIndoorDevice* lead = group->GetFirstIndoorUnit();
            if (lead) {
                const CInDoorSpec* spec = IndoorSpec(lead);
                // The usability map is asked by system type name, except for a branch box child of
                // an N system, where the series of the unit's own record is the key. A missing map
                // counts as not usable.
                QString key = lead->GetSystem() ? lead->GetSystem()->GetTypeName() : QString();
                if (IsNSystemBranchBoxChild(lead) && spec)
                    key = spec->GetSeries();
                const QString model = lead->Attribute() ? lead->Attribute()->GetModelName() : QString();
                const CSizUsableRCMap* map = QuorApp() ? QuorApp()->GetSizUsableRCMap() : nullptr;
                if (!map || !map->HasUsableOfKind(key, model, kind))
                    report(kCheckControllerOnRacHacDlv);
            }
        } else if (family == control_columns::kFamilyKe) {
            if (group->IsOffQBus())
                report(kCheckKaOverSystems);
        } else if (kind == 115) {
            // Kind 115 must be the first remote controller of its group, and the group itself must
            // accept it.
            if (!group->m_remoteControllers.empty() || !group->CanUseRC8RemoteController())
                report(kCheckHoneywellGroup);
        } else {
            checkedRc8 = false;
        }
        if (checkedRc8 && !group->m_remoteControllers.empty() && group->m_remoteControllers.front()->GetItemKind() == 115)
            report(kCheckHoneywellGroup);
    } else if (kind == 115) {
        // Outside groups with a packaged lead unit, kind 115 is refused without further tests.
        report(kCheckHoneywellGroup);
    }

    if (group->HasForbiddenSeriesMix() && family == control_columns::kFamilyKa)
        report(kCheckKaOverSystems);
    if (IsCloseControlGroup(group) && adding && control_columns::UnitFamily(*candidate) != control_columns::kUnitFamilyCloseControl)
        report(kCheckCloseControlRemote);
    // Judged by the first indoor unit alone: with kind 145 or 217 in front, a group of two or more
    // connected units refuses the Ka family, while a single unit may have it.
    const int firstKind = IndoorRecordKind(group->GetFirstIndoorUnit());
    if (!ventilation && (firstKind == 145 || firstKind == 217) && group->GetConnectedUnitCount() > 1 &&
        family == control_columns::kFamilyKa)
        report(kCheckConnectionKitWithKa);
    if (group->HasOAProcessingUnit() && kind == 38)
        report(kCheckWirelessOaUnit);
    if (!group->CheckWirelessWithFreshAirIntake() && adding && kind == 38)
        report(kCheckWirelessFreshAir);
    return added;
}

int CProject::CountVxcPlacementFaults(const CGeneralSpec* /*candidate*/, const CGroup* group, int /*adding*/,
                                      std::vector<int>& /*codes*/) const
{
    if (!group)
        return 0;
    // One fault for each condition not met, so 0 to 3: the group needs a connected unit, must hold
    // no VXC yet, and must have a controller with one of the item keys below. A null group gives
    // 0.
    int faults = 0;
    if (group->GetConnectedUnitCount() == 0)
        ++faults;
    if (!group->m_vxcs.empty())
        ++faults;
    bool served = false;
    for (const CSystemController* c : group->m_systemControllers)
        if (const CSystemControllerSpec* spec = c ? c->FindSpec() : nullptr)
            for (const char* key : {"ITEM_SC15", "ITEM_SC17", "ITEM_SC18"})
                served = served || spec->GetItemKey().compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
    for (const auto& rc : group->m_remoteControllers)
        if (const CRemoteControllerSpec* spec = rc->FindSpec())
            served = served || spec->GetItemKey().compare(QLatin1String("ITEM_RC10"), Qt::CaseInsensitive) == 0;
    if (!served)
        ++faults;
    return faults;
}

int CProject::ValidateAlwaysOk(const CObject* /*item*/, std::vector<int>& /*codes*/) const
{
    return 0;
}

int CProject::IsCloseControlGroup(const CGroup* group) const
{
    if (!group)
        return 0;
    // Looks up the project's group of the same name and asks that one, not the object passed in. A
    // name the project does not hold gives 0.
    for (const CGroup* g : m_groups)
        if (g->GetName() == group->GetName())
            return g->HasCloseControlUnit() ? 1 : 0;
    return 0;
}
