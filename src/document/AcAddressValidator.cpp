/*
 * Checks the network addresses of a project and stops at the first broken rule, recording its
 * error code. Validate takes one snapshot of the systems, then runs count, order, range, duplicate
 * and refrigerant checks in a fixed sequence. While m_running is set, the checks share that
 * snapshot through Systems; called on their own, they collect it afresh. Most checks treat an
 * address of 0 or less as not set and let it pass. ForEachAddressHolder is the common walk behind
 * the duplicate check and FindAddressTakenBesides.
 */
#include "document/AcAddressValidator.h"

#include <algorithm>
#include <set>
#include "control/AcUniqueSRc.h"
#include "document/ControlPredicates.h"
#include "document/AddressAssigner.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/Project.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

using namespace control_network;

namespace {

constexpr int kRc8 = 115;

bool IsGroupControllerModel(const CSystemController* c)
{
    return c && c->GetModelName().compare(QLatin1String("KAX-SC30GRA"), Qt::CaseInsensitive) == 0;
}

template <class Item>
std::vector<int> ItemAddresses(const Item* item)
{
    std::vector<int> out;
    if (!item)
        return out;
    const int n = item->GetAddressCount();
    for (int i = 0; i < n; ++i)
        out.push_back(item->GetAddress(i));
    return out;
}

// Zero and negative values count as not set.
bool AnyAbove0(const std::vector<int>& addresses)
{
    return std::any_of(addresses.begin(), addresses.end(), [](int a) { return a > 0; });
}

// N units on a branch box carry the box's address: they are not counted twice.
bool IsBranchBoxUnitOfN(const CNetworkSystem& s, CIndoorDevice* unit)
{
    return s.Is("N") && unit->GetParent() && unit->GetParent()->GetDeviceType() == kDeviceTypeBranchBox;
}

// The first three DV controllers of a system in depth-first order.
std::vector<CDevice*> FirstThreeControllers(const CNetworkSystem& s)
{
    std::vector<CDevice*> c(s.controllers.begin(), s.controllers.begin() + std::min<size_t>(3, s.controllers.size()));
    return c;
}

// The order rule between two controllers: the units below `later` must not
// lie below the units `earlier` reaches before its first sub controller.
bool InOrder(CDevice* earlier, CDevice* later)
{
    const int lowest = CAcAddressValidator::GetMinIndoorAddressUnder(later);
    // With no address below the later controller there is nothing to compare. Otherwise, if the
    // earlier one reaches addresses up to 4, a lowest of 5 passes and 3 fails; equal values pass
    // here.
    if (lowest < 0)
        return true;
    return lowest >= CAcAddressValidator::GetMaxIndoorAddressBefore(earlier);
}

} // namespace

CAcAddressValidator::CAcAddressValidator() = default;
CAcAddressValidator::~CAcAddressValidator() = default;

// The returned reference points at m_systems, so outside Validate the next call replaces what it
// refers to.
const std::vector<CNetworkSystem>& CAcAddressValidator::Systems(CProject* project)
{
    if (!m_running)
        m_systems = Collect(project);
    return m_systems;
}

// Returns 1 when all rules hold or there is no project, and 0 after recording a single code. Later
// checks do not run after a failure, so m_errors gains at most one code per call.
int CAcAddressValidator::Validate(CProject* project)
{
    if (!project)
        return 1;
    CAddressCountCache counts;
    m_systems = Collect(project);
    m_running = true;
    NumberIndoorUnits(m_systems);
    struct Step {
        int (CAcAddressValidator::*check)(CProject*);
        int code;
    };
    auto fail = [this](int code) {
        AddUniqueErrorCode(m_errors, code);
        // Each failing exit goes through here so that the snapshot is released; with the flag left
        // set, later calls would go on using old systems.
        m_running = false;
        return 0;
    };
    if (!CheckUnitCount(project))
        return fail(kUnitCount);
    if (!CheckOutdoorAndDVCount(project))
        return fail(kOutdoorAndDVCount);
    // Must be known before the steps run, because the three order checks pass at once when no
    // address is set.
    m_allUnset = AreAllAddressesUnset(project);
    // The sequence decides which code is reported when several rules are broken. Two steps share
    // kAddressRule, so that code alone does not tell which of them failed.
    static constexpr Step kSteps[] = {
        {&CAcAddressValidator::CheckMainBeforeSubDV, kMainBeforeSubDV},
        {&CAcAddressValidator::CheckSubDVOrder, kSubDVOrder},
        {&CAcAddressValidator::CheckKABeforeKE, kKABeforeKE},
        {&CAcAddressValidator::CheckRemoteControllerAddresses, kAddressRule},
        {&CAcAddressValidator::CheckGroupSystemControllers, kGroupController},
        {&CAcAddressValidator::CheckSubDVAddresses, kAddressRule},
        {&CAcAddressValidator::CheckAddressRanges, kAddressRange},
    };
    for (const Step& step : kSteps)
        if (!(this->*step.check)(project))
            return fail(step.code);
    if (m_skipDuplicateCheck)
        m_skipDuplicateCheck = 0;
    else if (!CheckDuplicateAddresses(project))
        return fail(kDuplicate);
    if (!CheckRefrigerantAddresses(project))
        return fail(kRefrigerantAddress);
    if (!CheckCloseControlOddAddresses(project))
        return fail(kCloseControlOdd);
    m_running = false;
    return 1;
}

// Adds up the addresses taken by indoor units, ventilation units and DCMCs; 50 passes and 51
// fails. A TU system counts as one when on the network and as none otherwise, however many units
// it has. GUHU and DLV units count only on the network.
int CAcAddressValidator::CheckUnitCount(CProject* project)
{
    int sum = 0;
    for (const CNetworkSystem& s : Systems(project)) {
        if (s.Is("TU")) {
            sum += s.network == 1 ? 1 : 0;
            continue;
        }
        if ((s.Is("GUHU") || s.Is("DLV")) && s.network != 1)
            continue;
        for (CIndoorDevice* u : s.indoorUnits)
            sum += AddressCountOf(u);
    }
    for (const CAerwyn* a : project->m_aerwyns)
        sum += a->GetAddressCount();
    for (const CDCMC* d : project->m_dcmcs)
        sum += d->GetAddressCount();
    return sum <= 50 ? 1 : 0;
}

int CAcAddressValidator::CheckOutdoorAndDVCount(CProject* project)
{
    int sum = 0;
    for (const CNetworkSystem& s : Systems(project)) {
        // The outdoor unit of a packaged system is left out, but controllers count for every
        // system.
        if (!s.IsPackaged() && s.outdoor)
            sum += AddressCountOf(s.outdoor);
        for (CDevice* c : s.controllers)
            sum += AddressCountOf(c);
    }
    return sum <= 50 ? 1 : 0;
}

// Returns 1 only if no address above 0 is found; one set address is enough to switch the order
// checks on.
int CAcAddressValidator::AreAllAddressesUnset(CProject* project)
{
    for (const CNetworkSystem& s : Systems(project)) {
        if (AnyAbove0(AddressesOf(s.outdoor)))
            return 0;
        for (CDevice* c : s.controllers)
            if (AnyAbove0(AddressesOf(c)))
                return 0;
        for (CDevice* b : s.branchBoxes)
            if (AnyAbove0(AddressesOf(b)))
                return 0;
        for (CIndoorDevice* u : s.indoorUnits)
            if (!IsBranchBoxUnitOfN(s, u) && AnyAbove0(AddressesOf(u)))
                return 0;
    }
    for (const CAerwyn* a : project->m_aerwyns)
        if (AnyAbove0(ItemAddresses(a)))
            return 0;
    for (const CGroup* g : project->m_groups) {
        if (!IsActiveGroup(project, g))
            continue;
        // Only the first two remote controllers of a group are looked at, here as in the other
        // checks.
        for (size_t i = 0; i < std::min<size_t>(2, g->m_remoteControllers.size()); ++i)
            if (g->m_remoteControllers[i]->GetAddress(0) > 0)
                return 0;
        for (const CSystemController* c : g->m_systemControllers)
            if (AnyAbove0(ItemAddresses(c)))
                return 0;
        for (const auto& v : g->m_vxcs)
            if (AnyAbove0(ItemAddresses(v.get())))
                return 0;
    }
    for (const CDCMC* d : project->m_dcmcs)
        if (AnyAbove0(ItemAddresses(d)))
            return 0;
    return 1;
}

int CAcAddressValidator::GetMinIndoorAddressUnder(CDevice* device) { return MinIndoorAddressBelow(device); }

// Highest indoor address met in depth-first order before the first sub controller, or -1 if there
// is none. InOrder passes on -1, since any lowest address it compares is at least 0.
int CAcAddressValidator::GetMaxIndoorAddressBefore(CDevice* device)
{
    if (!device)
        return -1;
    int highest = -1;
    CDeviceDepthPriIterator walk(device);
    for (CDevice* d = walk.Next(); d; d = walk.Next()) {
        const int type = d->GetDeviceType();
        if (type == kDeviceTypeSubController)
            break;
        if (type == kDeviceTypeIndoor)
            for (int a : AddressesOf(d))
                highest = std::max(highest, a);
    }
    return highest;
}

// Compares the first controller with the second and the third; CheckSubDVOrder then compares those
// two with each other. Systems with fewer than two controllers pass.
int CAcAddressValidator::CheckMainBeforeSubDV(CProject* project)
{
    if (m_allUnset)
        return 1;
    for (const CNetworkSystem& s : Systems(project)) {
        const std::vector<CDevice*> c = FirstThreeControllers(s);
        if (c.size() >= 2 && !InOrder(c[0], c[1]))
            return 0;
        if (c.size() >= 3 && !InOrder(c[0], c[2]))
            return 0;
    }
    return 1;
}

int CAcAddressValidator::CheckSubDVOrder(CProject* project)
{
    if (m_allUnset)
        return 1;
    for (const CNetworkSystem& s : Systems(project)) {
        const std::vector<CDevice*> c = FirstThreeControllers(s);
        if (c.size() >= 3 && !InOrder(c[1], c[2]))
            return 0;
    }
    return 1;
}

int CAcAddressValidator::CheckKABeforeKE(CProject* project)
{
    if (m_allUnset)
        return 1;
    for (const CNetworkSystem& s : Systems(project)) {
        if (s.IsPackaged())
            continue;
        int lowestKE = -1;
        int highestKA = -1;
        bool anyKA = false;
        // Finds the lowest KE and the highest KA address of one system; the rule fails when the KA
        // one is greater. With KA at 1 and 5 and KE at 4 and 8, 5 is above 4 and the check fails.
        // Units of inactive groups are ignored.
        for (CIndoorDevice* u : s.indoorUnits) {
            const CGroup* g = u->GetGroup();
            if (!IsActiveGroup(project, g))
                continue;
            const int address = u->GetAddress(0);
            const int cls = GetGroupRemoteControllerClass(g);
            // Unset KE addresses are left out, since a 0 would become the lowest and hide the real
            // one.
            if (cls == kRemoteClassKE && address > 0 && (lowestKE < 0 || address < lowestKE))
                lowestKE = address;
            if (cls == kRemoteClassKA && (!anyKA || address > highestKA)) {
                highestKA = address;
                anyKA = true;
            }
        }
        if (anyKA && lowestKE > 0 && highestKA > lowestKE)
            return 0;
    }
    return 1;
}

int CAcAddressValidator::CheckRemoteControllerAddresses(CProject* project)
{
    for (const CGroup* g : project->m_groups) {
        if (!IsActiveGroup(project, g) || g->m_remoteControllers.empty())
            continue;
        const CRemoteController* main = g->m_remoteControllers[0].get();
        // The base comes from the ventilation side or from the group, depending on the main
        // controller. The main one must then have base + 100 and the second base + 150: base 5
        // gives 105 and 155.
        const int base = main->IsAerwynRemoteController()
                             ? GetAerwynAddressBase(project->m_groups.List(), main, project)
                             : GetGroupAddressBase(g);
        const int mainAddress = main->GetAddress(0);
        const int subAddress = g->m_remoteControllers.size() > 1 ? g->m_remoteControllers[1]->GetAddress(0) : -1;
        if (base <= 0) {
            // Without a base no address can be right.
            if (mainAddress > 0 || subAddress > 0)
                return 0;
            continue;
        }
        if (mainAddress > 0 && mainAddress != base + 100)
            return 0;
        if (subAddress > 0 && subAddress != base + 150)
            return 0;
    }
    return 1;
}

int CAcAddressValidator::CheckGroupSystemControllers(CProject* project)
{
    CAcUniqueSRc seen;
    for (const CGroup* g : project->m_groups) {
        if (!IsActiveGroup(project, g))
            continue;
        for (CSystemController* c : g->m_systemControllers) {
            // A controller listed in several groups is checked once, against the first active
            // group that holds it.
            if (!IsGroupControllerModel(c) || seen.Contains(c))
                continue;
            seen.push_back(c);
            const int address = c->GetAddress(0);
            // Group 3 expects 203; an address not yet set passes.
            if (address > 0 && address != g->m_nNumber + 200)
                return 0;
        }
    }
    return 1;
}

int CAcAddressValidator::CheckSubDVAddresses(CProject* project)
{
    for (const CNetworkSystem& s : Systems(project)) {
        if (!s.IsQ3Family())
            continue;
        for (CDevice* sub : s.subControllers) {
            const int address = sub->GetAddress(0);
            if (address <= 0)
                continue;
            const int lowest = MinIndoorAddressBelow(sub);
            // The sub controller must sit 50 above the lowest indoor address below it: units
            // starting at 7 require 57. An address set with no addressed unit below it fails as
            // well.
            if (lowest < 0 || address != lowest + 50)
                return 0;
        }
    }
    return 1;
}

int CAcAddressValidator::CheckAddressRanges(CProject* project)
{
    // Each rule names the addresses that fail; 0 or less always passes.
    auto outside = [](const std::vector<int>& addresses, auto fails) {
        return std::any_of(addresses.begin(), addresses.end(), [&](int a) { return a > 0 && fails(a); });
    };
    // Indoor addresses run from 1 to 50 and outdoor ones from 51 to 100. Further down, main remote
    // controllers have 101 to 150, second ones 151 to 200, and system controllers and VXC items
    // 201 to 250.
    auto indoorRange = [](int a) { return a >= 51; };
    auto outdoorRange = [](int a) { return a <= 50 || a >= 101; };
    for (const CNetworkSystem& s : Systems(project)) {
        if (!s.IsPackaged()) {
            if (outside(AddressesOf(s.outdoor), outdoorRange))
                return 0;
        } else if (s.Is("TU") && s.network == 1 && s.IsVuv()) {
            if (outside(AddressesOf(s.outdoor), indoorRange))
                return 0;
        }
        for (CDevice* c : s.controllers)
            if (outside(AddressesOf(c), outdoorRange))
                return 0;
        // Units of packaged systems are checked only for these types and only on the network;
        // those of the other systems always are.
        const bool indoorChecked = !s.IsPackaged() || ((s.Is("GUHU") || s.Is("DLV")) && s.network == 1)
                                   || (s.Is("TU") && s.network == 1 && s.IsRac());
        if (indoorChecked)
            for (CIndoorDevice* u : s.indoorUnits)
                if (outside(AddressesOf(u), indoorRange))
                    return 0;
    }
    for (const CAerwyn* a : project->m_aerwyns)
        if (outside(ItemAddresses(a), indoorRange))
            return 0;
    for (const CGroup* g : project->m_groups) {
        if (!IsActiveGroup(project, g))
            continue;
        const auto& rcs = g->m_remoteControllers;
        if (!rcs.empty() && outside({rcs[0]->GetAddress(0)}, [](int a) { return a <= 100 || a >= 151; }))
            return 0;
        if (rcs.size() > 1 && outside({rcs[1]->GetAddress(0)}, [](int a) { return a <= 150 || a >= 201; }))
            return 0;
        auto controllerRange = [](int a) { return a <= 200 || a >= 251; };
        for (const CSystemController* c : g->m_systemControllers)
            if (outside(ItemAddresses(c), controllerRange))
                return 0;
        for (const auto& v : g->m_vxcs)
            if (outside(ItemAddresses(v.get()), controllerRange))
                return 0;
    }
    for (const CDCMC* d : project->m_dcmcs)
        if (outside(ItemAddresses(d), indoorRange))
            return 0;
    return 1;
}

// Calls visit with each holder, its addresses and the lowest value that counts as taken. That
// value is 0 for VXC items and system controllers, so two of them at 0 clash, and 1 for the rest,
// where 0 means not set. The walk ends with false as soon as visit returns false.
bool CAcAddressValidator::ForEachAddressHolder(CProject* project, const HolderVisit& visit)
{
    // All outdoor units come before anything else, which settles which clash is found first.
    for (const CNetworkSystem& s : Systems(project))
        if (!visit(s.outdoor, AddressesOf(s.outdoor), 1))
            return false;
    for (const CNetworkSystem& s : Systems(project)) {
        for (CDevice* c : s.controllers)
            if (!visit(c, AddressesOf(c), 1))
                return false;
        for (CDevice* b : s.branchBoxes)
            if (!visit(b, AddressesOf(b), 1))
                return false;
        for (CIndoorDevice* u : s.indoorUnits)
            if (!IsBranchBoxUnitOfN(s, u) && !visit(u, AddressesOf(u), 1))
                return false;
    }
    for (const CAerwyn* a : project->m_aerwyns)
        if (!visit(a, ItemAddresses(a), 1))
            return false;
    for (const CGroup* g : project->m_groups) {
        if (!IsActiveGroup(project, g))
            continue;
        for (size_t i = 0; i < std::min<size_t>(2, g->m_remoteControllers.size()); ++i)
            if (!visit(g->m_remoteControllers[i].get(), {g->m_remoteControllers[i]->GetAddress(0)}, 1))
                return false;
        for (const auto& v : g->m_vxcs)
            if (!visit(v.get(), ItemAddresses(v.get()), 0))
                return false;
    }
    // Taken from the project's list, not from the groups: a controller listed in two groups would
    // otherwise be visited twice and clash with itself.
    for (const CSystemController* c : project->m_systemControllers)
        if (!visit(c, ItemAddresses(c), 0))
            return false;
    for (const CDCMC* d : project->m_dcmcs)
        if (!visit(d, ItemAddresses(d), 1))
            return false;
    if (const CSystemController* own = project->GetOwnController())
        if (!visit(own, ItemAddresses(own), 1))
            return false;
    return true;
}

int CAcAddressValidator::CheckDuplicateAddresses(CProject* project)
{
    // One set serves the whole walk, so a number repeated within a single holder fails too.
    std::set<int> seen;
    // False at the first number already taken.
    return ForEachAddressHolder(project, [&seen](const CObject*, const std::vector<int>& addresses, int lowest) {
        for (int a : addresses)
            if (a >= lowest && !seen.insert(a).second)
                return false;
        return true;
    }) ? 1 : 0;
}

// Returns the first of the given addresses that another holder has, in walk order, or -1 if all
// are free or there is no project. Since 0 can be a real result for VXC items and system
// controllers, callers must compare with -1.
int CAcAddressValidator::FindAddressTakenBesides(CProject* project, const std::vector<int>& addresses,
                                                 const std::function<bool(const CObject*)>& isItself)
{
    int taken = -1;
    if (!project)
        return taken;
    ForEachAddressHolder(project, [&](const CObject* holder, const std::vector<int>& held, int lowest) {
        // Passes over the item whose addresses are being tested, which would otherwise collide
        // with itself. An empty function excludes nobody.
        if (isItself && isItself(holder))
            return true;
        for (int a : held)
            if (a >= lowest && std::find(addresses.begin(), addresses.end(), a) != addresses.end()) {
                taken = a;
                return false;
            }
        return true;
    });
    return taken;
}

int CAcAddressValidator::CheckRefrigerantAddresses(CProject* project)
{
    for (const CGroup* g : project->m_groups) {
        if (!IsActiveGroup(project, g) || g->m_units.empty())
            continue;
        // Groups led by this kind of remote controller are exempt from the rule.
        if (!g->m_remoteControllers.empty() && g->m_remoteControllers[0]->GetItemKind() == kRc8)
            continue;
        if (!g->m_units[0] || !g->m_units[0]->m_pIndoor)
            continue;
        // One slot for each refrigerant address from 0 to 15, started anew for each group, so
        // different groups may use the same numbers.
        CDevice* holder[16] = {};
        int network = 1;
        int noneSet = 1;
        for (const auto& entry : g->m_units) {
            CIndoorDevice* unit = entry ? entry->m_pIndoor : nullptr;
            if (!unit || !unit->IsPlaced() || !unit->GetSystem() || !unit->GetSystem()->IsGuHuTuOrDlv())
                continue;
            CSystem* system = unit->GetSystem();
            network = system->GetNetworkFlag();
            CDevice* subject = unit;
            // The outdoor unit stands in for all units of such a system. They then share one
            // holder, and their common address is not taken for a duplicate.
            if (system->IsTypeName("TU") && IsVuvOutdoor(system))
                subject = system->GetRoot();
            const int address = RefrigerantAddressOf(subject);
            // -1 means not set and passes; anything else outside 0 to 15 fails, on the network or
            // not.
            if (address != -1 && (address < 0 || address > 15))
                return 0;
            if (network != 1 && address >= 0 && address <= 15) {
                // Two different holders with the same address in one group fail; meeting the same
                // holder again does not.
                if (holder[address] && holder[address] != subject)
                    return 0;
                holder[address] = subject;
                noneSet = 0;
            }
        }
        // Off the network, once any address is set, one holder must have 0: addresses 0 and 2
        // pass, 1 and 2 fail. The flag is that of the last unit that got past the filter above.
        if (network == 0 && noneSet == 0 && !holder[0])
            return 0;
    }
    return 1;
}

int CAcAddressValidator::CheckCloseControlOddAddresses(CProject* project)
{
    for (const CNetworkSystem& s : Systems(project)) {
        if (!s.Is("LH"))
            continue;
        for (CIndoorDevice* u : s.indoorUnits) {
            const int address = u->GetAddress(0);
            // Looks at the first address of each unit in LH systems. -1 passes as not set, 1 and 3
            // pass as odd, and 0 fails along with 2 and 4 because it is even.
            if (address != -1 && address % 2 == 0)
                return 0;
        }
    }
    return 1;
}
