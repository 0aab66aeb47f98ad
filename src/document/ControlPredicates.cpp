/*
 * Answers questions about groups, ventilation units, system controllers and indoor units without
 * changing the project. Ventilation units are tied to groups by name, and system controllers to
 * refrigerant systems through the lowest-numbered unit of their group, so unit numbers must be
 * current before those questions are asked. The tree searches share one child look-up that gives
 * an empty list for a missing or childless device. The last functions build on each other, from a
 * model name to a device, a group and finally a mixed group.
 */
#include "document/ControlPredicates.h"


#include "control/AcUniqueGroup.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "catalogue/InDoorSpec.h"
#include "control/ILMap.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {
bool IsKaKind(int kind) { return kind == 34 || kind == 37 || kind == 38 || kind == 93 || kind == 115 || kind == 118; }
bool IsKeKind(int kind) { return kind == 35 || kind == 36 || kind == 39 || kind == 190; }
// A narrower set than IsKaKind, used for pairs: 93, 115 and 118 count as KA only when alone.
bool IsWiredKaKind(int kind) { return kind == 34 || kind == 37 || kind == 38; }
} // namespace

// Two controllers are KA only when both are of the wired kinds; every other pair is KE, whatever
// its kinds. So 93 alone gives KA, but 34 with 93 gives KE. An empty list or more than two
// controllers gives none.
int GetGroupRemoteControllerClass(const CGroup* group)
{
    if (!group)
        return kRemoteClassNone;
    const CRemoteControllerList& rcs = group->m_remoteControllers;
    if (rcs.size() == 1) {
        const int kind = rcs[0] ? rcs[0]->GetItemKind() : -1;
        if (IsKaKind(kind))
            return kRemoteClassKA;
        return IsKeKind(kind) ? kRemoteClassKE : kRemoteClassNone;
    }
    if (rcs.size() == 2) {
        const int a = rcs[0] ? rcs[0]->GetItemKind() : -1;
        const int b = rcs[1] ? rcs[1]->GetItemKind() : -1;
        return IsWiredKaKind(a) && IsWiredKaKind(b) ? kRemoteClassKA : kRemoteClassKE;
    }
    return kRemoteClassNone;
}

CGroup* FindAerwynGroup(const CProject* project, const CAerwyn* aerwyn)
{
    // An interlocked unit (empty group text) names no group, as the control
    // system's own look-ups say.
    if (!project || !aerwyn || aerwyn->m_strGroupName.isEmpty())
        return nullptr;
    // The match is exact, case included, and the first group of that name wins.
    for (CGroup* g : project->m_groups)
        if (g && g->GetName() == aerwyn->m_strGroupName)
            return g;
    return nullptr;
}

int GetAerwynGroupNumber(const CProject* project, const CAerwyn* aerwyn)
{
    const CGroup* g = FindAerwynGroup(project, aerwyn);
    return g ? g->m_nNumber : -1;
}

// Records the group in the caller's list and returns its controllers, so that several ventilation
// units naming one group yield them once. Null means either that no group applies or that it was
// already taken. The result points into the group itself and is valid only while the group lives.
const CRemoteControllerList* AddAerwynGroupOnce(const CProject* project, const CAerwyn* aerwyn, CAcUniqueGroup& groups)
{
    if (!project || !aerwyn || aerwyn->m_strGroupName.isEmpty())
        return nullptr;
    // With this project flag set, only units whose m_nMain is not 0 bring in their group.
    if (project->m_aerwynWithoutQBus && aerwyn->m_nMain == 0)
        return nullptr;
    for (CGroup* g : project->m_groups) {
        // A group already taken is stepped over rather than ending the search, so a second group
        // of the same name can be found by a later call.
        if (!g || g->GetName() != aerwyn->m_strGroupName || groups.Contains(g))
            continue;
        groups.push_back(g);
        return &g->m_remoteControllers;
    }
    return nullptr;
}

namespace {
const CDeviceArray& ChildrenOf(CDevice* d)
{
    // One shared empty list lets callers loop over the result without a null check.
    static const CDeviceArray none;
    CDeviceArray* c = d && d->HasChildren() ? d->GetChildren() : nullptr;
    return c ? *c : none;
}
} // namespace

// Goes depth first and never returns the device itself. A unit behind the first child comes before
// a unit that is the second child.
CIndoorDevice* FindFirstIndoorUnit(CDevice* device)
{
    for (CDevice* c : ChildrenOf(device)) {
        if (!c)
            continue;
        if (c->GetDeviceType() == kDeviceTypeIndoor)
            return static_cast<CIndoorDevice*>(c);
        if (CIndoorDevice* u = FindFirstIndoorUnit(c))
            return u;
    }
    return nullptr;
}

CGroup* FindGroupOfSystemController(const CProject* project, const CSystemController* controller)
{
    for (int i = 0, n = project ? project->GetGroupCount() : 0; i < n; ++i) {
        CGroup* g = project->GetGroup(i);
        // Groups with neither a connected unit nor a ventilation unit are passed over, even when
        // they hold the controller.
        if (g->GetConnectedUnitCount() == 0 && !project->IsAerwynGroup(g))
            continue;
        if (CAcUniqueGroup::Contains(g->m_systemControllers, controller))
            return g;
    }
    return nullptr;
}

// The group's lowest-numbered networked unit decides: if units 4 and 7 sit in different systems,
// the controller belongs to the system of unit 4. The first group that yields such a unit with a
// system settles the answer, and later groups are not looked at.
int IsSystemControllerOfSystem(const CAcUniqueGroup& groups, const CSystemController* controller, CDevice* device)
{
    const CSystem* system = device ? device->GetSystem() : nullptr;
    for (const CGroup* g : groups) {
        for (const CSystemController* c : g->m_systemControllers) {
            if (c != controller)
                continue;
            const int lowest = g->GetMinNumberOfNetworkedUnits();
            for (const auto& e : g->m_units) {
                CIndoorDevice* u = e ? e->m_pIndoor : nullptr;
                if (u && u->GetSequenceNumber() == lowest) {
                    if (u->GetSystem())
                        return u->GetSystem() == system ? 1 : 0;
                    // Leaves only the loop over units: this unit has no system, so the search goes
                    // on with the next controller entry or group.
                    break;
                }
            }
        }
    }
    return 0;
}

int IsSystemControllerOfSystem(const CProject* project, const CSystemController* controller, CDevice* device)
{
    if (!project)
        return 0;
    CAcUniqueGroup groups;
    for (CGroup* g : project->m_groups)
        groups.push_back(g);
    return IsSystemControllerOfSystem(groups, controller, device);
}

int SumCapacityIndex(CDevice* device)
{
    if (!device)
        return 0;
    const int type = device->GetDeviceType();
    if (type == kDeviceTypeIndoor) {
        const auto* spec = dynamic_cast<const CInDoorSpec*>(device->GetSpec());
        if (!spec)
            return 0;
        // The record's m_ulFlag selects which of the unit's capacity codes is read.
        return spec->GetCapacityCode(spec->m_ulFlag.toInt() == 1);
    }
    const CDeviceArray& ch = ChildrenOf(device);
    // A joint that leads straight to a sub controller counts as 0. The test looks only at the
    // device asked about, not at joints met further down.
    if (type == kDeviceTypeJoint && !ch.empty() && ch.front() && ch.front()->GetDeviceType() == kDeviceTypeSubController)
        return 0;
    int sum = 0;
    for (CDevice* c : ch) {
        if (!c)
            continue;
        if (c->GetDeviceType() == kDeviceTypeIndoor)
            sum += SumCapacityIndex(c);
        else
            sum += [&] {
                // Every indoor unit below, whatever joints stand between.
                int below = 0;
                // An explicit stack replaces recursion here, and the order of visits does not
                // affect the sum. A joint holding a unit of code 20 and a further joint with two
                // units of 30 gives 80.
                std::vector<CDevice*> stack{c};
                while (!stack.empty()) {
                    CDevice* d = stack.back();
                    stack.pop_back();
                    for (CDevice* x : ChildrenOf(d)) {
                        if (!x)
                            continue;
                        if (x->GetDeviceType() == kDeviceTypeIndoor)
                            below += SumCapacityIndex(x);
                        else
                            stack.push_back(x);
                    }
                }
                return below;
            }();
    }
    return sum;
}

int IsBuiltInWaModel(const QString& model)
{
    // Both parts are needed, the prefix and one of the listed series texts. Each may stand
    // anywhere in the name, and case counts.
    if (!model.contains(QLatin1String("ROKA-")))
        return 0;
    for (const char* s : {"NHMU-E", "NKMU-E", "NHMU-E2", "NKMU-E2", "NBMU-E", "DGQ-N", "DYQ-N", "DXQ-N"})
        if (model.contains(QLatin1String(s)))
            return 1;
    return 0;
}

int IsBuiltInWaDevice(CDevice* device)
{
    CDeviceSpec* spec = device ? device->GetSpec() : nullptr;
    return IsBuiltInWaModel(spec ? spec->GetModelName() : QString());
}

int IsBuiltInWaGroup(const CGroup* group)
{
    return group ? IsBuiltInWaDevice(group->GetFirstIndoorUnit()) : 0;
}

// Applies only when the group's first unit is a built-in WA model and its first controller, and
// the second if there is one, is of kind 38. A third controller is not examined.
CIndoorDevice* FindNonWaUnitOfWaGroup(const CGroup* group)
{
    if (!IsBuiltInWaGroup(group))
        return nullptr;
    const CRemoteControllerList& rcs = group->m_remoteControllers;
    if (rcs.empty() || !rcs[0] || rcs[0]->GetItemKind() != 38)
        return nullptr;
    if (rcs.size() >= 2 && (!rcs[1] || rcs[1]->GetItemKind() != 38))
        return nullptr;
    const int lowest = group->GetMinIndoorNumber();
    for (const auto& e : group->m_units) {
        CIndoorDevice* u = e ? e->m_pIndoor : nullptr;
        // The lowest-numbered unit is left out, as are units not placed; the first remaining unit
        // of another model is returned.
        if (u && u->IsPlaced() && u->GetSequenceNumber() != lowest && !IsBuiltInWaDevice(u))
            return u;
    }
    return nullptr;
}

int HasNonWaUnitOfWaGroup(const CGroup* group)
{
    return FindNonWaUnitOfWaGroup(group) ? 1 : 0;
}
