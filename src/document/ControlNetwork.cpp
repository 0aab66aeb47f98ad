/*
 * Gathers the devices of each refrigerant system into flat lists and answers address questions
 * about single devices. Collect walks each tree once, and numbering then runs over its result.
 * Address reads go through AddressCountOf, which uses a shared map while a CAddressCountCache
 * lives and asks the device directly otherwise. Look-ups on missing devices or records give
 * neutral values, such as 0, -1 or an empty text, so callers need no checks of their own.
 */
#include "document/ControlNetwork.h"

#include <unordered_map>
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "control/Group.h"
#include "document/Project.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

bool CNetworkSystem::IsQ3Family() const { return IsQ3FamilySeries(type) != 0; }

namespace control_network {

namespace {
// The innermost living cache, or null when counts are not being remembered.
CAddressCountCache* g_countCache = nullptr;
std::unordered_map<CDevice*, int>& CountMap()
{
    static std::unordered_map<CDevice*, int> counts;
    return counts;
}
} // namespace

// Caches may nest: an inner one goes on using the counts already found, and only the outermost
// clears the map, at its start and its end. They must end in reverse order of creation, as scoped
// locals do.
CAddressCountCache::CAddressCountCache() : m_outer(g_countCache)
{
    if (!m_outer)
        CountMap().clear();
    g_countCache = this;
}

CAddressCountCache::~CAddressCountCache()
{
    g_countCache = m_outer;
    if (!m_outer)
        CountMap().clear();
}

int AddressCountOf(CDevice* device)
{
    if (!device)
        return 0;
    if (!g_countCache)
        return device->GetAddressCount();
    // The entry is created first and filled only when new, so a count of 0 is remembered too and
    // not looked up again.
    auto [it, fresh] = CountMap().try_emplace(device, 0);
    if (fresh)
        it->second = device->GetAddressCount();
    return it->second;
}

std::vector<CNetworkSystem> Collect(const CProject* project)
{
    std::vector<CNetworkSystem> out;
    if (!project)
        return out;
    const int n = project->GetSystemCount();
    out.reserve(size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        CSystem* s = project->GetSystem(i);
        // A null system is skipped, so positions in the result can differ from the project's own
        // indexes.
        if (!s)
            continue;
        CNetworkSystem ns;
        ns.system = s;
        ns.outdoor = s->GetRoot();
        ns.type = s->GetTypeName();
        ns.network = s->GetNetworkFlag();
        // Without an outdoor record the class text stays empty and the codes stay 0, so IsVuv and
        // IsRac are false. A system without an outdoor unit is still listed, with empty device
        // lists.
        if (auto* spec = ns.outdoor ? dynamic_cast<COutDoorSpec*>(ns.outdoor->GetSpec()) : nullptr) {
            ns.classText = spec->m_texts76[2];
            ns.outdoorCode = spec->m_outdoorCode;
            ns.lineValue = spec->m_dlvFlag; // the connection mode
        }
        if (ns.outdoor) {
            CDeviceDepthPriIterator walk(ns.outdoor);
            for (CDevice* d = walk.Next(); d; d = walk.Next()) {
                const int type = d->GetDeviceType();
                if (type == kDeviceTypeIndoor)
                    ns.indoorUnits.push_back(static_cast<CIndoorDevice*>(d));
                else if (type == kDeviceTypeBranchBox)
                    ns.branchBoxes.push_back(d);
                else if (type & kMaskControllers) {
                    // A sub controller lands in both lists, so code that goes through both meets
                    // it twice.
                    ns.controllers.push_back(d);
                    if (type == kDeviceTypeSubController)
                        ns.subControllers.push_back(d);
                }
            }
        }
        out.push_back(std::move(ns));
    }
    return out;
}

void NumberIndoorUnits(const std::vector<CNetworkSystem>& systems)
{
    // The counter runs on across systems: after a first system with three units (0 to 2), the next
    // one starts at 3.
    int counter = 0;
    for (const CNetworkSystem& s : systems)
        for (CIndoorDevice* u : s.indoorUnits)
            u->SetSequenceNumber(counter++);
}

std::vector<int> AddressesOf(CDevice* device)
{
    std::vector<int> out;
    if (!device)
        return out;
    const int n = AddressCountOf(device);
    // A negative count must not reach the conversion to size_t, where it would become a huge
    // reservation.
    out.reserve(size_t(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i)
        out.push_back(device->GetAddress(i));
    return out;
}

int MinIndoorAddressBelow(CDevice* device)
{
    if (!device)
        return -1;
    int lowest = -1;
    CDeviceDepthPriIterator walk(device);
    for (CDevice* d = walk.Next(); d; d = walk.Next()) {
        if (d->GetDeviceType() != kDeviceTypeIndoor)
            continue;
        // Entries of 0 or below are passed over as unset: -1, 0, 7 and 3 give 3.
        for (int a : AddressesOf(d))
            if (a > 0 && (lowest < 0 || a < lowest))
                lowest = a;
    }
    return lowest;
}

bool IsActiveGroup(const CProject* project, const CGroup* group)
{
    if (!group)
        return false;
    return group->GetConnectedUnitCount() > 0 || (project && project->IsAerwynGroup(group));
}

bool HasFixedSecondAddress(int outdoorCode)
{
    return outdoorCode == 13 || outdoorCode == 22 || outdoorCode == 52 || outdoorCode == 53;
}

namespace {
// Reads the same record field as Collect, for callers that hold only a system. A missing root or
// record gives an empty text, which matches neither class.
QString ClassTextOf(const CSystem* system)
{
    CDevice* root = system ? system->GetRoot() : nullptr;
    auto* spec = root ? dynamic_cast<COutDoorSpec*>(root->GetSpec()) : nullptr;
    return spec ? spec->m_texts76[2] : QString();
}
} // namespace

bool IsVuvOutdoor(const CSystem* system)
{
    return ClassTextOf(system).compare(QLatin1String("VUV"), Qt::CaseInsensitive) == 0;
}

bool IsRacOutdoor(const CSystem* system)
{
    return ClassTextOf(system).compare(QLatin1String("RAC"), Qt::CaseInsensitive) == 0;
}

int RefrigerantAddressOf(CDevice* device)
{
    // A device without an attribute record reads as -1, the same as an address not set; the setter
    // below ignores such a device.
    CDeviceAttribute* a = device ? device->Attribute() : nullptr;
    return a ? a->m_nOutdoorNumber : -1;
}

void SetRefrigerantAddress(CDevice* device, int value)
{
    if (CDeviceAttribute* a = device ? device->Attribute() : nullptr)
        a->m_nOutdoorNumber = value;
}

} // namespace control_network
