/*
 * Sorts a group's remote controllers into two families by item kind, and ties a ventilation unit
 * to its group by comparing the name stored in the unit with the names of the project's groups.
 * The number look-up builds on the group look-up, while the collecting function runs its own
 * search because it has to pass over groups already gathered.
 */
#include "autocad/ControlPredicates.h"

#include "autocad/AcUniqueGroup.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "document/Project.h"

namespace {
bool IsKaKind(int kind) { return kind == 34 || kind == 37 || kind == 38 || kind == 93 || kind == 115 || kind == 118; }
bool IsKeKind(int kind) { return kind == 35 || kind == 36 || kind == 39 || kind == 190; }
bool IsWiredKaKind(int kind) { return kind == 34 || kind == 37 || kind == 38; }
} // namespace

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
    // Two controllers are judged more strictly than one: both must be among the three kinds of the
    // narrower KA list. Kind 115 alone gives KA, but 34 together with 115 gives KE.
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

const CRemoteControllerList* AddAerwynGroupOnce(const CProject* project, const CAerwyn* aerwyn, CAcUniqueGroup& groups)
{
    if (!project || !aerwyn || aerwyn->m_strGroupName.isEmpty())
        return nullptr;
    if (project->m_aerwynWithoutQBus && aerwyn->m_nMain == 0)
        return nullptr;
    // A listed group does not end the search, so a later group of the same name can still be
    // appended. The returned list is a member of the group and lives only as long as it does.
    for (CGroup* g : project->m_groups) {
        if (!g || g->GetName() != aerwyn->m_strGroupName || groups.Contains(g))
            continue;
        groups.push_back(g);
        return &g->m_remoteControllers;
    }
    return nullptr;
}
