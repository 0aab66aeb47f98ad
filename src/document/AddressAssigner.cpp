/*
 * Fills in the missing bus addresses of a project and hands the result to CAcAddressValidator.
 * SetAddresses gathers the systems once, enters the addresses already set in the shared pools, and
 * then runs the passes of AssignAll. The indoor side goes first, because outdoor units,
 * controllers and remote controllers derive their numbers from the lowest indoor address they
 * belong to. Most derived numbers go through Take, which keeps the wanted number when the project
 * does not hold it yet and otherwise asks a pool. Refrigerant addresses use no pool and are
 * counted afresh in each group.
 */
#include "document/AddressAssigner.h"

#include <algorithm>
#include <tuple>
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/ModuleCodes.h"
#include "catalogue/SystemControllerSpec.h"
#include "document/AcAddressValidator.h"
#include "control/AddressManager.h"
#include "control/Aerwyn.h"
#include "control/ControllerKinds.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/Project.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceTypeCode.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

using namespace control_network;

namespace {

// An item must be reserved and allocated in the same pool, or the pool could offer a number that
// is already held.
constexpr int kPoolIndoor = CAddressManager::kIndoor;
constexpr int kPoolOutdoor = CAddressManager::kOutdoor;
constexpr int kPoolMainRemote = CAddressManager::kMainRemote;
constexpr int kPoolSubRemote = CAddressManager::kSubRemote;
constexpr int kPoolController = CAddressManager::kSystemController;
constexpr int kRc8 = 115;

// A null controller or a model the catalogue does not know gives -1, which equals none of the
// kinds compared below.
int SystemControllerKind(const CSystemController* c)
{
    const CGeneralSpec* spec = c ? GetGeneralSpecCatalogue()->FindSystemControllerSpec(c->GetModelName()) : nullptr;
    return spec ? spec->GetItemKind() : -1;
}

bool IsGroupControllerModel(const CSystemController* c)
{
    return c && c->GetModelName().compare(QLatin1String("KAX-SC30GRA"), Qt::CaseInsensitive) == 0;
}

// Tells whether AssignOutdoorUnits gives a second address. The code alone decides, except for 28,
// which also needs two addresses: 28 with a count of 1 is refused, 13 with a count of 1 is
// accepted.
bool InSecondAddressList(int code, int count)
{
    static constexpr int kCodes[] = {13,  22,  52,  53,  62,  63,  79,  84,  85,  132, 133, 137, 139, 142, 143, 147, 179,
                                     184, 185, 187, 188, 192, 193, 232, 233, 279, 281, 302, 303, 305, 306, 315};
    if (code == 28)
        return count >= 2;
    return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// Reserves every set address of an item, but only when its first is set.
template <class Getter>
void ReserveWhenFirstSet(CAddressManager* pools, int pool, int count, Getter address)
{
    // The count is tested first, so an item without addresses is not asked for its address 0. The
    // list {-1, 5} reserves nothing, {4, -1, 6} reserves 4 and 6.
    if (count <= 0 || address(0) == -1)
        return;
    for (int i = 0; i < count; ++i)
        if (address(i) != -1)
            pools->ReserveAddress(pool, address(i));
}

template <class Item>
bool HasAddress(const Item* item, int n)
{
    // Compares the counted entries alone. Unset entries hold -1, so callers must not pass a
    // negative n.
    const int count = item->GetAddressCount();
    for (int i = 0; i < count; ++i)
        if (item->GetAddress(i) == n)
            return true;
    return false;
}

bool DeviceHasAddress(CDevice* d, int n)
{
    if (!d)
        return false;
    const int count = AddressCountOf(d);
    for (int i = 0; i < count; ++i)
        if (d->GetAddress(i) == n)
            return true;
    return false;
}

// Every entry of the item's list, and any the list holds beyond its count.
template <class Item>
void ClearItemAddresses(Item* item)
{
    const int n = std::max(item->GetAddressCount(), item->m_addresses.GetSize());
    for (int i = 0; i < n; ++i)
        item->SetAddress(i, -1);
}

bool IsConnected(const CIndoorDevice* unit) { return unit && unit->IsPlaced(); }

// The three group classes the unit passes visit in turn.
int GroupClass(const CGroup* g)
{
    // The first test that holds decides, so a group that meets both conditions is class 0.
    if (g->HasRC1RC4RC5RemoteController())
        return 0;
    return g->HasFlaggedRemoteController() ? 1 : 2;
}

} // namespace

// --- free functions ---------------------------------------------------------

bool CompareGroupsForAddressing(const CGroup* a, const CGroup* b)
{
    // Tuples compare from left to right: groups with members come before empty ones, then groups
    // on the Q-BUS before those off it, then the lower indoor number. So (0,0,7) sorts before
    // (0,1,2), and that before (1,0,1).
    auto key = [](const CGroup* g) {
        return std::make_tuple(g->MemberCount() != 0 ? 0 : 1, g->IsOffQBus() ? 1 : 0, g->GetMinIndoorNumber());
    };
    return key(a) < key(b);
}

int GetMinIndoorAddressBelow(CDevice* device) { return MinIndoorAddressBelow(device); }

int GetGroupAddressBase(const CGroup* group)
{
    // The lowest address above 0 among the connected units of the group, or -1 when there is none.
    // Units with the addresses {0, 12} and {9} give 9.
    if (!group)
        return -1;
    int lowest = -1;
    for (const auto& entry : group->m_units) {
        CIndoorDevice* unit = entry ? entry->m_pIndoor : nullptr;
        if (!IsConnected(unit))
            continue;
        CDevice* holder = unit;
        CSystem* s = unit->GetSystem();
        // In such a system the outdoor unit holds the bus address, so it is read in place of the
        // indoor unit.
        if (s && s->IsTypeName("TU") && IsVuvOutdoor(s))
            holder = s->GetRoot();
        for (int a : AddressesOf(holder))
            if (a > 0 && (lowest < 0 || a < lowest))
                lowest = a;
    }
    return lowest;
}

int GetAerwynAddressBase(const std::vector<CGroup*>& groups, const CRemoteController* controller,
                         const CProject* project)
{
    // Links controller and ventilation unit by way of the group: the group must carry the name
    // stored in the unit and hold this very controller object. The result can be -1 even after a
    // match, when the unit has no address yet, so the ventilation units must be numbered before
    // this is asked.
    if (!controller || !project)
        return -1;
    for (const CAerwyn* a : project->m_aerwyns) {
        // An empty name would match a group that has no name either.
        if (a->m_strGroupName.isEmpty())
            continue;
        for (const CGroup* g : groups) {
            if (g->GetName() != a->m_strGroupName)
                continue;
            const auto& rcs = g->m_remoteControllers;
            if (std::any_of(rcs.begin(), rcs.end(), [controller](const auto& rc) { return rc.get() == controller; }))
                return a->GetAddress(0);
        }
    }
    return -1;
}

// --- AddressAssigner ----------------------------------------------------------

AddressAssigner::AddressAssigner() : m_pools(GetAddressManager()) {}
AddressAssigner::~AddressAssigner() = default;

const std::vector<CNetworkSystem>& AddressAssigner::Systems(CProject* project)
{
    // Outside a run the list is gathered again on each call, which overwrites what an earlier
    // reference showed. The passes loop over this reference while Take calls IsAddressUsed, which
    // asks for it again. With m_running set the list stays as it is; without it the loop would run
    // over a list being replaced.
    if (!m_running)
        m_systems = Collect(project);
    return m_systems;
}

int AddressAssigner::GetErrors(CErrorCodeList& out) const
{
    // Adds to what the caller already has in out. The result is the size of that whole list, not
    // the number of codes added here.
    for (int code : m_errors)
        AddUniqueErrorCode(out, code);
    return int(out.size());
}

void AddressAssigner::SortGroups(CControlList<CGroup>& groups)
{
    // The order inside a group counts as well, because the unit passes and the refrigerant pass
    // serve members in list order. The stable sort leaves groups with equal keys in their present
    // order.
    for (CGroup* g : groups)
        g->SortUnitsByNumber();
    groups.stable_sort(CompareGroupsForAddressing);
}

int AddressAssigner::SetAddresses(CProject* project, int skipDuplicateCheck)
{
    // Returns 1 when there is nothing to do or the checks pass, and 0 when a check fails, with the
    // codes then in m_errors. A failed check does not take back the addresses given.
    if (!project)
        return 1;
    CAddressCountCache counts;
    m_systems = Collect(project);
    // Fixes the gathered list for the passes. It must be reset on each way out, so that later
    // calls gather the systems afresh.
    m_running = true;
    // Has to come before AssignAll, which would otherwise draw from pools that do not know the
    // numbers already in the project.
    ReserveExistingAddresses(project);
    // With this flag set, the groups are sorted and numbered and the pools filled, but no address
    // is assigned or checked.
    if (project->m_aerwynWithoutQBus) {
        m_running = false;
        return 1;
    }
    AssignAll(project);
    m_running = false;
    CAcAddressValidator validator;
    validator.m_skipDuplicateCheck = skipDuplicateCheck ? 1 : 0;
    // The pending mark goes away only after a passed check; a failed one leaves it as it was.
    if (validator.Validate(project)) {
        project->m_addressesPending = 0;
        return 1;
    }
    for (int code : validator.m_errors)
        AddUniqueErrorCode(m_errors, code);
    return 0;
}

void AddressAssigner::ReserveExistingAddresses(CProject* project)
{
    // The order of steps matters here. Indoor units are numbered first because the group sort
    // compares their numbers, and groups are numbered after the sort because the controller
    // addresses build on that position.
    const std::vector<CNetworkSystem>& systems = Systems(project);
    NumberIndoorUnits(systems);
    for (const CNetworkSystem& s : systems)
        if (s.IsQ3Family()) {
            // The count starts again at 0 in each system and follows the order of its sub
            // controllers.
            int subType = 0;
            for (CDevice* sub : s.subControllers)
                sub->SetSubType(subType++);
        }
    SortGroups(project->m_groups);
    // AssignSystemControllers adds this number to 200, so the first group after the sort leads to
    // address 201.
    int number = 1;
    for (CGroup* g : project->m_groups)
        g->m_nNumber = number++;
    // Empties the pools before they are filled from the project, so that numbers from an earlier
    // run do not linger.
    m_pools->ResetPools();

    auto deviceReserve = [this](CDevice* d, int pool) {
        if (d)
            ReserveWhenFirstSet(m_pools, pool, AddressCountOf(d), [d](int i) { return d->GetAddress(i); });
    };
    // Unlike deviceReserve, this takes in the set entries even when the first one is unset.
    auto eachSet = [this](int pool, const std::vector<int>& addresses) {
        for (int a : addresses)
            if (a != -1)
                m_pools->ReserveAddress(pool, a);
    };
    for (const CNetworkSystem& s : systems) {
        // The outdoor unit of a TU system can get its address in AssignIndoorUnits from the indoor
        // pool, so it is reserved there too.
        deviceReserve(s.outdoor, s.Is("TU") ? kPoolIndoor : kPoolOutdoor);
        for (CDevice* c : s.controllers)
            deviceReserve(c, kPoolOutdoor);
        for (CIndoorDevice* u : s.indoorUnits)
            eachSet(kPoolIndoor, AddressesOf(u));
        if (s.Is("N"))
            for (CDevice* b : s.branchBoxes)
                deviceReserve(b, kPoolIndoor);
    }
    for (const CAerwyn* a : project->m_aerwyns)
        for (int i = 0; i < a->GetAddressCount(); ++i)
            if (a->GetAddress(i) != -1)
                m_pools->ReserveAddress(kPoolIndoor, a->GetAddress(i));
    for (const CGroup* g : project->m_groups) {
        if (!IsActiveGroup(project, g))
            continue;
        for (size_t i = 0; i < g->m_remoteControllers.size(); ++i) {
            const int a = g->m_remoteControllers[i]->GetAddress(0);
            // The first remote controller of a group is its main one; those after it count as subs
            // and have their own pool.
            if (a != -1)
                m_pools->ReserveAddress(i == 0 ? kPoolMainRemote : kPoolSubRemote, a);
        }
        for (const auto& v : g->m_vxcs) {
            const CVXC* x = v.get();
            ReserveWhenFirstSet(m_pools, kPoolController, x->GetAddressCount(), [x](int i) { return x->GetAddress(i); });
        }
    }
    auto controllerReserve = [this](const CSystemController* c) {
        if (c)
            ReserveWhenFirstSet(m_pools, kPoolController, c->GetAddressCount(), [c](int i) { return c->GetAddress(i); });
    };
    for (const CSystemController* c : project->m_systemControllers)
        controllerReserve(c);
    controllerReserve(project->GetOwnController());
    for (const CDCMC* d : project->m_dcmcs)
        if (d->GetAddress(0) != -1)
            m_pools->ReserveAddress(kPoolIndoor, d->GetAddress(0));
}

int AddressAssigner::IsAddressUsed(CProject* project, int n)
{
    // Unset entries hold -1, so a negative number would match them and look used.
    if (n < 0 || !project)
        return 0;
    // Looks at the items themselves and not at a pool, so a number counts as used even when its
    // holder belongs to another pool: an outdoor unit at 103 keeps a remote controller from taking
    // 103.
    for (const CNetworkSystem& s : Systems(project)) {
        if (DeviceHasAddress(s.outdoor, n))
            return 1;
        // The second address of these codes can lie beyond the counted ones, where
        // DeviceHasAddress does not look.
        if (s.outdoor && HasFixedSecondAddress(s.outdoorCode) && s.outdoor->GetAddress(1) == n)
            return 1;
        for (CDevice* c : s.controllers)
            if (DeviceHasAddress(c, n))
                return 1;
        for (CIndoorDevice* u : s.indoorUnits)
            if (DeviceHasAddress(u, n))
                return 1;
    }
    for (const CAerwyn* a : project->m_aerwyns)
        if (HasAddress(a, n))
            return 1;
    for (const CSystemController* c : project->m_systemControllers)
        if (HasAddress(c, n))
            return 1;
    if (const CSystemController* own = project->GetOwnController(); own && HasAddress(own, n))
        return 1;
    for (const CGroup* g : project->m_groups) {
        // Remote controllers and VXC items of inactive groups do not block a number, just as they
        // are not reserved.
        if (!IsActiveGroup(project, g))
            continue;
        for (const auto& rc : g->m_remoteControllers)
            if (HasAddress(rc.get(), n))
                return 1;
        for (const auto& v : g->m_vxcs)
            if (HasAddress(v.get(), n))
                return 1;
    }
    return 0;
}

int AddressAssigner::Take(CProject* project, int c, int pool)
{
    // Returns c itself when it is free, else what the pool hands out; either way the number is
    // reserved. The caller must store it in the item before the next Take, because IsAddressUsed
    // reads the items and not the pool.
    int n = c;
    if (IsAddressUsed(project, c))
        m_pools->AllocateAddress(pool, &n);
    m_pools->ReserveAddress(pool, n);
    return n;
}

void AddressAssigner::AssignAll(CProject* project)
{
    // The passes build on one another: outdoor units need the indoor addresses, the remaining
    // controllers need the last outdoor address, and remote controllers need the addresses of
    // units and ventilation units.
    AssignIndoorUnits(project);
    // Ventilation units.
    for (CAerwyn* a : project->m_aerwyns) {
        // A ventilation unit without a group name that shares a group entry with a unit of a TU
        // system carries no address of its own. Numbers it had are cleared, including list entries
        // beyond its count.
        bool tiedToTu = false;
        if (a->m_strGroupName.isEmpty())
            for (const CGroup* g : project->m_groups)
                for (const auto& entry : g->m_units)
                    if (entry && entry->m_pAerwyn == a && entry->m_pIndoor && entry->m_pIndoor->GetSystem()
                        && entry->m_pIndoor->GetSystem()->IsTypeName("TU"))
                        tiedToTu = true;
        const int count = a->GetAddressCount();
        if (tiedToTu) {
            for (int i = 0; i < std::max(count, a->m_addresses.GetSize()); ++i)
                a->SetAddress(i, -1);
            continue;
        }
        for (int i = 0; i < count; ++i) {
            if (a->GetAddress(i) != -1)
                continue;
            // Just the first address comes from the pool; a later one is its predecessor plus 1. A
            // first address of 12 makes the unset second one 13.
            int n = 0;
            if (i == 0)
                m_pools->AllocateAddress(kPoolIndoor, &n);
            else
                n = a->GetAddress(i - 1) + 1;
            a->SetAddress(i, n);
            m_pools->ReserveAddress(kPoolIndoor, n);
        }
    }
    // PI/AI/DIDO controllers: the first address only.
    for (CDCMC* d : project->m_dcmcs) {
        if (d->GetAddressCount() <= 0 || d->GetAddress(0) != -1)
            continue;
        int n = 0;
        m_pools->AllocateAddress(kPoolIndoor, &n);
        d->SetAddress(0, n);
        m_pools->ReserveAddress(kPoolIndoor, n);
    }
    AssignOutdoorUnits(project);
    AssignControllers(project);
    AssignRemoteControllers(project);
    AssignSystemControllers(project);
    AssignRefrigerantAddresses(project);
}

void AddressAssigner::AssignUnitAddresses(CDevice* unit, bool closeControl)
{
    // The pool supplies the first address and the unset ones after it count on from there: three
    // unset entries and a 5 from the pool become 5, 6 and 7. A first address already set serves as
    // the start instead.
    const int count = AddressCountOf(unit);
    std::vector<int> setAside;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        const int current = unit->GetAddress(i);
        if (i == 0) {
            if (current != -1) {
                last = current;
                continue;
            }
            int n = 0;
            m_pools->AllocateAddress(kPoolIndoor, &n);
            // Close-control units take odd numbers only.
            while (closeControl && n % 2 == 0) {
                // A refused even number is kept until the unit is done and then released for
                // others. If the pool offers 4 and the next run starts at 5, the unit takes 5 and
                // 4 goes back at the end.
                setAside.push_back(n);
                m_pools->AllocateAddressRun(kPoolIndoor, &n, count);
            }
            unit->SetAddress(0, n);
            m_pools->ReserveAddress(kPoolIndoor, n);
            last = n;
            continue;
        }
        if (current != -1)
            continue;
        ++last;
        unit->SetAddress(i, last);
        m_pools->ClaimAddress(kPoolIndoor, last);
    }
    for (int n : setAside)
        m_pools->ReleaseAddress(kPoolIndoor, n);
}

void AddressAssigner::AssignSeriesNUnitAddresses(CDevice* box)
{
    // The box leads and its children follow: entry i of the box is copied to the child at position
    // i, replacing what the child had. A box with {10, -1} becomes {10, 11}, and its second child
    // gets 11. This is called for each unit below the box; after the first call the box has no
    // unset entry, so later calls hand out the same numbers again.
    const int count = AddressCountOf(box);
    CDeviceArray* children = box->HasChildren() ? box->GetChildren() : nullptr;
    for (int i = 0; i < count; ++i) {
        const int current = box->GetAddress(i);
        if (current == -1) {
            int n = 0;
            if (i == 0) {
                m_pools->AllocateAddress(kPoolIndoor, &n);
                box->SetAddress(0, n);
                m_pools->ReserveAddress(kPoolIndoor, n);
            } else {
                n = box->GetAddress(i - 1) + 1;
                box->SetAddress(i, n);
                m_pools->ClaimAddress(kPoolIndoor, n);
            }
        } else if (i > 0) {
            m_pools->ReserveAddress(kPoolIndoor, current);
        }
        CDevice* child = children && i < int(children->size()) ? (*children)[size_t(i)] : nullptr;
        // Positions are not closed up. Where the child is missing or not an indoor unit, the
        // address stays with the box alone.
        if (child && child->GetDeviceType() == kDeviceTypeIndoor) {
            child->SetAddress(0, box->GetAddress(i));
            m_pools->ClaimAddress(kPoolIndoor, box->GetAddress(i));
        }
    }
}

void AddressAssigner::AssignIndoorUnits(CProject* project)
{
    const auto& groups = project->m_groups;
    for (const CNetworkSystem& s : Systems(project)) {
        // Units of this system in the group classes' order, members in order.
        auto visit = [&](auto accept, auto assign) {
            // Groups of class 0 are served first throughout the system, then class 1, then class
            // 2; the sorted group order applies within a class. Units of other systems in the same
            // group are passed over and wait for their own system's turn.
            for (int cls = 0; cls < 3; ++cls)
                for (CGroup* g : groups) {
                    if (GroupClass(g) != cls)
                        continue;
                    for (const auto& entry : g->m_units) {
                        CIndoorDevice* unit = entry ? entry->m_pIndoor : nullptr;
                        if (IsConnected(unit) && unit->GetSystem() == s.system && accept(unit))
                            assign(unit);
                    }
                }
        };
        if (s.IsQ3Family()) {
            auto assign = [this](CIndoorDevice* u) { AssignUnitAddresses(u, false); };
            // Three full rounds over the classes: units under the main controller draw their
            // numbers before those under sub controllers of type 0, and these before type 1.
            visit([](CIndoorDevice* u) { return u->IsUnderMainController() != 0; }, assign);
            visit([](CIndoorDevice* u) { return u->IsUnderSubControllerType0() != 0; }, assign);
            visit([](CIndoorDevice* u) { return u->IsUnderSubControllerType1() != 0; }, assign);
        } else if (s.Is("K") || s.Is("WK") || s.Is("ZV") || s.Is("N") || s.Is("LH") || s.Is("LF") || s.Is("DOA")) {
            const bool closeControl = s.Is("LH");
            // On such a line, units below a branch box are numbered by way of the box, so that box
            // and unit hold the same address.
            const bool boxes = s.Is("N") && s.lineValue == 2;
            visit([](CIndoorDevice*) { return true; },
                  [&](CIndoorDevice* u) {
                      CDevice* parent = u->GetParent();
                      if (boxes && parent && parent->GetDeviceType() == kDeviceTypeBranchBox)
                          AssignSeriesNUnitAddresses(parent);
                      else
                          AssignUnitAddresses(u, closeControl);
                  });
        } else if (s.Is("TU")) {
            // These systems take one holder of addresses and get none unless network is 1.
            if (s.network != 1 || !s.outdoor)
                continue;
            // Here the first child of the outdoor unit holds the addresses, provided it is an
            // indoor unit; otherwise the outdoor unit itself does.
            if (s.IsRac()) {
                CDeviceArray* children = s.outdoor->HasChildren() ? s.outdoor->GetChildren() : nullptr;
                CDevice* first = children && !children->empty() ? children->front() : nullptr;
                if (first && first->GetDeviceType() == kDeviceTypeIndoor)
                    AssignUnitAddresses(first, false);
            } else {
                AssignUnitAddresses(s.outdoor, false);
            }
        } else if (s.network == 1) {
            // The remaining types go by plain group order, without the rounds over the classes.
            for (CGroup* g : groups)
                for (const auto& entry : g->m_units) {
                    CIndoorDevice* unit = entry ? entry->m_pIndoor : nullptr;
                    if (IsConnected(unit) && unit->GetSystem() == s.system)
                        AssignUnitAddresses(unit, false);
                }
        }
    }
}

void AddressAssigner::AssignOutdoorUnits(CProject* project)
{
    for (const CNetworkSystem& s : Systems(project)) {
        CDevice* od = s.outdoor;
        // TU systems were dealt with in AssignIndoorUnits; the other two types get no outdoor
        // address here.
        if (!od || s.Is("TU") || s.Is("DLV") || s.Is("GUHU"))
            continue;
        if (od->GetAddress(0) == -1) {
            // Without an addressed indoor unit below there is no base: the
            // address stays unset rather than take a number the rules refuse.
            const int base = MinIndoorAddressBelow(od);
            if (base < 0)
                continue;
            // The wanted address is the lowest indoor address plus 50: units from 3 upward give
            // 53, and a second address then wants 54.
            od->SetAddress(0, Take(project, base + 50, kPoolOutdoor));
        }
        const int first = od->GetAddress(0);
        if (first < 0)
            continue;
        if (InSecondAddressList(s.outdoorCode, AddressCountOf(od)) && od->GetAddress(1) == -1) {
            // This code needs the two numbers next to each other, so the second is set without
            // asking Take, which might move it elsewhere.
            if (s.outdoorCode == 53) {
                od->SetAddress(1, first + 1);
                m_pools->ReserveAddress(kPoolOutdoor, first + 1);
            } else {
                od->SetAddress(1, Take(project, first + 1, kPoolOutdoor));
            }
        }
        // The third address counts on from the second, so it is left unset when there is no second
        // one. After 53 and 54 it wants 55.
        if (IsThreeModuleOutdoorCode(s.outdoorCode) && od->GetAddress(2) == -1 && od->GetAddress(1) >= 0)
            od->SetAddress(2, Take(project, od->GetAddress(1) + 1, kPoolOutdoor));
    }
}

void AddressAssigner::AssignControllers(CProject* project)
{
    for (const CNetworkSystem& s : Systems(project)) {
        if (!s.IsQ3Family())
            continue;
        // Sub controllers go by the units below them, as outdoor units do: a lowest unit address
        // of 8 asks for 58. They are finished in all systems before the second loop hands out the
        // other controller addresses.
        for (CDevice* sub : s.subControllers) {
            if (sub->GetAddress(0) != -1)
                continue;
            const int base = MinIndoorAddressBelow(sub);
            if (base >= 0)
                sub->SetAddress(0, Take(project, base + 50, kPoolOutdoor));
        }
    }
    for (const CNetworkSystem& s : Systems(project)) {
        if ((!s.IsQ3Family() && !s.Is("DOA")) || !s.outdoor)
            continue;
        const int count = AddressCountOf(s.outdoor);
        // The last counted address of the outdoor unit is the base, so a unit with 53 and 54 leads
        // to 55. A second controller of the same system wants 55 too, finds it used in Take, and
        // gets a number from the pool.
        const int last = count > 0 ? s.outdoor->GetAddress(count - 1) : -1;
        for (CDevice* c : s.controllers) {
            if (c->GetDeviceType() == kDeviceTypeSubController || c->GetAddress(0) != -1)
                continue;
            // An outdoor unit without an address gives no base either.
            if (last <= 0)
                continue;
            int n = last + 1;
            // Numbers above 100 are not asked for here; a last address of 100 sends the search to
            // the pool.
            if (n > 100)
                m_pools->AllocateAddress(kPoolOutdoor, &n);
            c->SetAddress(0, Take(project, n, kPoolOutdoor));
        }
    }
}

void AddressAssigner::AssignRemoteControllers(CProject* project)
{
    const std::vector<CGroup*>& groups = project->m_groups.List();
    for (CGroup* g : groups) {
        auto& rcs = g->m_remoteControllers;
        if (rcs.empty())
            continue;
        CRemoteController* main = rcs[0].get();
        // A ventilation unit's remote controller goes by the address of that unit, others by the
        // lowest address in the group.
        const int base = main->IsAerwynRemoteController() ? GetAerwynAddressBase(groups, main, project)
                                                          : GetGroupAddressBase(g);
        // Only KE controllers are given an address. A base of 3 asks for 103 here, and the sub
        // then wants 153 whether it counts 50 from the main or 150 from the base.
        if (main->IsKE() && main->GetAddress(0) == -1 && base > 0)
            main->SetAddress(0, Take(project, base + 100, kPoolMainRemote));
        if (rcs.size() < 2)
            continue;
        CRemoteController* sub = rcs[1].get();
        if (!sub->IsKE() || sub->GetAddress(0) != -1)
            continue;
        // The sub follows the main; a main without an address leaves the
        // group's base to go by.
        const int mainAddress = main->GetAddress(0);
        if (mainAddress > 0)
            sub->SetAddress(0, Take(project, mainAddress + 50, kPoolSubRemote));
        else if (base > 0)
            sub->SetAddress(0, Take(project, base + 150, kPoolSubRemote));
    }
}

void AddressAssigner::AssignSystemControllers(CProject* project)
{
    // Group controllers.
    for (CGroup* g : project->m_groups)
        for (CSystemController* c : g->m_systemControllers) {
            if (!IsGroupControllerModel(c))
                continue;
            // A controller with two unset addresses in group 1 asks for 201 and 202.
            for (int i = 0; i < c->GetAddressCount(); ++i)
                if (c->GetAddress(i) == -1)
                    c->SetAddress(i, Take(project, g->m_nNumber + 200 + i, kPoolController));
        }
    // The control system's list.
    bool anyCentral = false;
    // Found out before addresses are given, because a centralized controller later in the list
    // must still keep an earlier one of kind 92 or 116 from taking 0.
    for (const CSystemController* c : project->m_systemControllers)
        anyCentral = anyCentral || IsCentralizedControllerKind(SystemControllerKind(c));
    bool zeroedOne = false;
    for (CSystemController* c : project->m_systemControllers) {
        const int kind = SystemControllerKind(c);
        const int count = c->GetAddressCount();
        bool zero = IsCentralizedControllerKind(kind);
        // Without a centralized controller, the first of these kinds takes 0 in its place; further
        // ones are numbered from 201 like the rest.
        if (!zero && (kind == 92 || kind == 116) && !anyCentral && !zeroedOne) {
            zero = true;
            zeroedOne = true;
        }
        if (zero) {
            // Overwrites addresses that were set before, unlike the loop for the other kinds
            // below.
            for (int i = 0; i < count; ++i)
                c->SetAddress(i, 0);
            continue;
        }
        for (int i = 0; i < count; ++i)
            if (c->GetAddress(i) == -1)
                c->SetAddress(i, Take(project, 201 + i, kPoolController));
    }
    // The own controller.
    if (CSystemController* own = project->GetOwnController()) {
        const int count = own->GetAddressCount();
        int start = 201;
        // Kind 84 prefers the run from 247, other kinds the run from 0; a run that is not free
        // leaves 201 as the start. With two addresses that means 247 and 248, or 0 and 1.
        if (SystemControllerKind(own) == 84) {
            if (m_pools->IsAddressRunFree(kPoolController, 247, count))
                start = 247;
        } else if (m_pools->IsAddressRunFree(kPoolController, 0, count)) {
            start = 0;
        }
        for (int i = 0; i < count; ++i) {
            if (own->GetAddress(i) != -1)
                continue;
            // Take is still needed after the run test, because the zeros set above were not
            // reserved in the pool. When it answers with another number, the next address counts
            // on from that one.
            const int n = Take(project, start, kPoolController);
            own->SetAddress(i, n);
            start = n + 1;
        }
    }
    // VXC items.
    for (CGroup* g : project->m_groups)
        for (const auto& v : g->m_vxcs)
            for (int i = 0; i < v->GetAddressCount(); ++i)
                if (v->GetAddress(i) == -1)
                    v->SetAddress(i, Take(project, g->m_nNumber + 200 + i, kPoolController));
}

void AddressAssigner::AssignRefrigerantAddresses(CProject* project)
{
    for (CGroup* g : project->m_groups) {
        CSystem* series = nullptr;
        for (const auto& entry : g->m_units)
            if (entry && IsConnected(entry->m_pIndoor)) {
                // The first connected unit of the group decides the type for the whole group; a
                // group without one is skipped.
                series = entry->m_pIndoor->GetSystem();
                break;
            }
        if (!series)
            continue;
        const auto& rcs = g->m_remoteControllers;
        const bool rc8Lead = !rcs.empty() && rcs[0]->GetItemKind() == kRc8;
        // True when the group's members are to be counted from 0 upward. When it is false they are
        // set to 0, unless the leading remote controller is of kind kRc8, in which case no number
        // is given.
        bool automatic = false;
        if (series->IsTypeName("GUHU") || series->IsTypeName("DLV")) {
            automatic = series->GetNetworkFlag() != 1;
        } else if (series->IsTypeName("TU")) {
            if (series->GetNetworkFlag() == 1)
                automatic = rcs.empty() ? g->HasUnitWithRemoteControllerOption() && g->IsValidPackagedQBusGroup()
                                        : !rcs[0]->IsKE();
            else
                automatic = !rc8Lead;
        }
        // Starts empty for each group, so numbers repeat between groups. The first member gets 0,
        // the sixteenth 15, and after that lowestFree answers -1.
        bool taken[16] = {};
        auto lowestFree = [&taken]() {
            for (int i = 0; i < 16; ++i)
                if (!taken[i]) {
                    taken[i] = true;
                    return i;
                }
            return -1;
        };
        std::vector<CDevice*> met;
        for (const auto& entry : g->m_units) {
            CIndoorDevice* unit = entry ? entry->m_pIndoor : nullptr;
            if (!IsConnected(unit) || !unit->GetSystem())
                continue;
            CSystem* s = unit->GetSystem();
            const bool tu = s->IsTypeName("TU");
            if (tu && IsVuvOutdoor(s)) {
                CDevice* od = s->GetRoot();
                SetRefrigerantAddress(unit, -1);
                if (!od)
                    continue;
                // Several units can share one outdoor unit. Its old address is cleared on the
                // first meeting alone, so the number given then survives when the next unit leads
                // here again and is not counted twice.
                if (std::find(met.begin(), met.end(), od) == met.end()) {
                    met.push_back(od);
                    SetRefrigerantAddress(od, -1);
                }
                if (RefrigerantAddressOf(od) >= 0)
                    continue;
                if (automatic) {
                    const int n = lowestFree();
                    // A seventeenth outdoor unit falls back to 0, as its old address is already
                    // cleared.
                    SetRefrigerantAddress(od, n < 0 ? 0 : n);
                } else if (!rc8Lead) {
                    SetRefrigerantAddress(od, 0);
                }
            } else if (tu || s->IsTypeName("GUHU") || s->IsTypeName("DLV")) {
                // Here the indoor unit holds the refrigerant address, so the outdoor unit must not
                // keep one.
                if (tu)
                    SetRefrigerantAddress(s->GetRoot(), -1);
                if (automatic) {
                    const int n = lowestFree();
                    if (n >= 0)
                        SetRefrigerantAddress(unit, n);
                    else if (RefrigerantAddressOf(unit) == -1)
                        SetRefrigerantAddress(unit, 0);
                } else if (!rc8Lead) {
                    SetRefrigerantAddress(unit, 0);
                }
            }
        }
    }
}

void AddressAssigner::ResetAllAddresses(CProject* project)
{
    if (!project)
        return;
    CAddressCountCache counts;
    // The pools are emptied along with the items, or the old numbers would stay blocked for the
    // next allocation.
    m_pools->ResetPools();
    auto clear = [](CDevice* d, int count) {
        // The stored list can be longer than the present count; its surplus entries are cleared as
        // well.
        if (d->Attribute())
            count = std::max(count, d->Attribute()->m_addresses.GetSize());
        for (int i = 0; i < count; ++i)
            d->SetAddress(i, -1);
        SetRefrigerantAddress(d, -1);
    };
    for (const CNetworkSystem& s : Collect(project)) {
        if (s.outdoor) {
            const int count = AddressCountOf(s.outdoor);
            // The fixed second address is cleared even when the count is 1.
            clear(s.outdoor, HasFixedSecondAddress(s.outdoorCode) ? std::max(count, 2) : count);
        }
        auto clearDevice = [&clear](CDevice* d) {
            const int count = AddressCountOf(d);
            // Devices that count no address are left untouched, their refrigerant address
            // included.
            if (count > 0)
                clear(d, count);
        };
        for (CDevice* c : s.controllers)
            clearDevice(c);
        for (CDevice* b : s.branchBoxes)
            clearDevice(b);
        for (CIndoorDevice* u : s.indoorUnits)
            clearDevice(u);
    }
    for (CAerwyn* a : project->m_aerwyns)
        ClearItemAddresses(a);
    for (CGroup* g : project->m_groups) {
        for (const auto& rc : g->m_remoteControllers)
            ClearItemAddresses(rc.get());
        for (CSystemController* c : g->m_systemControllers)
            ClearItemAddresses(c);
        for (const auto& v : g->m_vxcs)
            ClearItemAddresses(v.get());
    }
    if (CSystemController* own = project->GetOwnController())
        own->SetAddress(0, -1);
}
