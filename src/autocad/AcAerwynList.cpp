/*
 * Builds a list that ties each unit to one device and one system index, in two passes. The first
 * walks every system's device tree and records the unit interlocked with each indoor device; the
 * second goes through the groups for units still unlisted. AddRecord drops null and repeated
 * units, so the first pass takes precedence. The queries scan the records in the order they were
 * added.
 */
#include "autocad/AcAerwynList.h"

#include <functional>
#include "document/AllSystemsInView.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

QString CAcAerwyn::GetDescription() const
{
    return m_unit ? m_unit->GetDescription() : QString();
}

// Depth first, a device before its children; this order becomes the order of the records within a
// system.
static void CollectIndoor(CDevice* d, const std::function<void(CDevice*)>& f)
{
    if (!d)
        return;
    if (d->GetDeviceType() == kDeviceTypeIndoor)
        f(d);
    if (d->HasChildren())
        if (CDeviceArray* c = d->GetChildren())
            for (CDevice* x : *c)
                CollectIndoor(x, f);
}

void CAcAerwynList::Fill(CProject* project)
{
    CAllSystemsInView all(project);
    for (int i = 0, n = project->GetSystemCount(); i < n; ++i) {
        CSystem* s = project->GetSystem(i);
        CollectIndoor(s->GetRoot(), [&](CDevice* unit) {
            // A device without an interlocked unit yields null here, which AddRecord drops.
            if (CGroup* g = unit->GetGroup())
                AddRecord(i, FindInterlockedUnit(g, unit), unit);
        });
    }
    for (int gi = 0, gn = project->GetGroupCount(); gi < gn; ++gi) {
        CGroup* g = project->GetGroup(gi);
        for (CAerwyn* a : g->m_aerwyns) {
            // Only units with connection 0 are taken from the groups.
            if (!a || a->m_nConnection != 0 || Contains(a))
                continue;
            CDevice* device = FirstPlacedMember(g);
            if (!device || !device->GetSystem())
                continue;
            CSystem* s = device->GetSystem();
            // The index comes from the system's own project; a system without one gives -1 and no
            // record.
            const int k = s->GetProject() ? s->GetProject()->IndexOfSystem(s) : -1;
            if (k >= 0)
                AddRecord(k, a, device);
        }
    }
}

// A unit met again keeps the device and system of its first record.
void CAcAerwynList::AddRecord(int systemIndex, CAerwyn* unit, CDevice* device)
{
    if (!unit || Contains(unit))
        return;
    m_records.push_back(std::make_unique<CAcAerwyn>(unit, device, systemIndex));
}

int CAcAerwynList::Contains(const CAerwyn* unit) const
{
    for (const auto& r : m_records)
        if (r->m_unit == unit)
            return 1;
    return 0;
}

int CAcAerwynList::CountOfSystem(int systemIndex) const
{
    int n = 0;
    for (const auto& r : m_records)
        n += r->m_systemIndex == systemIndex;
    return n;
}

CAcAerwyn* CAcAerwynList::GetNthOfSystem(int systemIndex, int n) const
{
    // n counts from 0 and drops only on records of the asked system. With systems 0, 1, 1 and a
    // call for system 1, n 1, the second record lowers n to 0 and the third is returned.
    for (const auto& r : m_records)
        if (r->m_systemIndex == systemIndex && n-- == 0)
            return r.get();
    return nullptr;
}

int CAcAerwynList::IsInterlockedIndoor(CDevice* device) const
{
    if (!device || device->GetDeviceType() != kDeviceTypeIndoor)
        return 0;
    // A unit that has a group name does not count as an interlock.
    for (const auto& r : m_records)
        if (r->m_device == device && r->m_unit && !r->m_unit->HasGroupName())
            return 1;
    return 0;
}

CAerwyn* CAcAerwynList::FindInterlockedUnit(const CGroup* group, const CDevice* indoor)
{
    CAerwyn* found = nullptr;
    if (group)
        for (const auto& e : group->m_units)
            if (e && e->m_pIndoor == indoor && e->m_pAerwyn)
                found = e->m_pAerwyn;
    return found;
}

static bool IsPackagedType(const CSystem* s)
{
    const QString t = s->GetTypeName();
    return t == QLatin1String("GUHU") || t == QLatin1String("TU") || t == QLatin1String("DLV");
}

CDevice* CAcAerwynList::FirstPlacedMember(const CGroup* group)
{
    if (!group || group->m_units.empty())
        return nullptr;
    for (const auto& e : group->m_units) {
        CIndoorDevice* u = e ? e->m_pIndoor : nullptr;
        if (u && u->IsPlaced() && u->GetSystem() && !IsPackagedType(u->GetSystem()))
            return u;
    }
    // With no member that qualifies, the last entry's device serves, even unplaced or of a
    // packaged type. It can be null or without a system, which Fill checks.
    return group->m_units.back() ? group->m_units.back()->m_pIndoor : nullptr;
}
