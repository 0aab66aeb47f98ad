/*
 * Lays out a branch controller's ports, fills them with indoor units and joins neighbouring ports
 * for units too large for one. Child i and pipe i describe the same port, so each swap, placement
 * or replacement updates both. AutoPipe drives the automatic path: it places units from low ports
 * to high, passes the remainder to a further controller or joint on the extra last branch, then
 * caps what is free. TakeChildrenFrom is the other path: it moves branches over from a replaced
 * controller, then rebuilds joint pipes from flags on the pipes.
 */
#include "model/DVControllerMasterDevice.h"

#include <algorithm>
#include "catalogue/DeviceSpec.h"
#include "framework/SalesRegion.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/DeviceFilter.h"
#include "model/DeviceVisitor2.h"
#include "model/DVControllerAttribute.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/JointDevice.h"
#include "model/ModelServices.h"
#include "model/PipeJoint4Device.h"
#include "model/PipeJointDevice.h"
#include "model/PlacementHelpers.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

namespace ds = model_services;

QUOR_IMPLEMENT_SERIAL(CDVControllerMasterDevice, CParentDevice, 1)

namespace {
bool IsControllerType(int t)
{
    return t == kDeviceTypeMainController || t == kDeviceTypeSubController || t == kDeviceTypeSingleController;
}

// Gives the first indoor unit in depth order, or null when the branch has none.
CDevice* FirstIndoorBelow(CDevice* device)
{
    CDeviceDepthPriIterator walk(device);
    CDeviceFilter indoor(kDeviceTypeIndoor, &walk);
    return indoor.Next();
}

// Gives the joint pipe to the unit, or to every indoor unit below a fitting.
void HandJointTo(CDevice* device, CPipeJointDevice* joint, bool everyUnit)
{
    if (!device)
        return;
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        device->SetTwoPortJoint(joint);
        return;
    }
    // For a fitting the units below are walked in depth order; with everyUnit false the first one
    // alone gets the joint.
    CDeviceDepthPriIterator walk(device);
    CDeviceFilter indoor(kDeviceTypeIndoor, &walk);
    while (CDevice* d = indoor.Next()) {
        d->SetTwoPortJoint(joint);
        if (!everyUnit)
            return;
    }
}
} // namespace

// Just the value 1 selects the UL code; the -1 that callers pass without a system counts as not
// UL. A missing unit has code 0 and so needs one port.
int IndoorCapacityCodeOf(CDevice* unit, int ulFlag)
{
    return unit ? ds::IndoorCapacityCode(unit->GetSpec(), ulFlag == 1) : 0;
}

CDVControllerMasterDevice::CDVControllerMasterDevice() = default;

CDVControllerMasterDevice::CDVControllerMasterDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount, int build)
    : CParentDevice(system, parent, itemKind, rect, portCount)
{
    m_pAttribute = std::make_unique<CDVControllerAttribute>();
    m_pAttribute->SetItemKind(itemKind);
    // With build 0 no branches are made, and the object has its attribute but no ports yet.
    if (build) {
        // The width comes first, because the slots are placed relative to the right edge of
        // m_rect.
        SetWidth(110);
        CDVControllerMasterDevice::CreateInitialBranches();
    }
}

CDVControllerMasterDevice::~CDVControllerMasterDevice() = default;

// Null when the attribute is missing or of another class.
CDVControllerAttribute* CDVControllerMasterDevice::ControllerAttribute() const
{
    return dynamic_cast<CDVControllerAttribute*>(m_pAttribute.get());
}

CDevice* CDVControllerMasterDevice::Clone(CSystem* system, CDevice* parent)
{
    return CloneInto(system, parent, new CDVControllerMasterDevice);
}

int CDVControllerMasterDevice::GetDeviceType() const { return kDeviceTypeMainController; }
const char* CDVControllerMasterDevice::GetTypeName() const { return "DVController (Main)"; }
int CDVControllerMasterDevice::CanDrag() { return 0; }
int CDVControllerMasterDevice::GetTailPortSpan() { return 1; }

void CDVControllerMasterDevice::Accept(CDeviceVisitor2& visitor)
{
    // Enter and leave enclose the children, so a visitor can tell what lies below this controller.
    visitor.EnterMainController(this);
    AcceptChildren(visitor);
    visitor.LeaveMainController(this);
}

// --- ports -------------------------------------------------------------------------

void CDVControllerMasterDevice::CreatePortBranches()
{
    EnsureArrays();
    const int ports = m_nBranchCount;
    for (int k = 0; k < ports; ++k) {
        // With left 0, right 110, bottom 50 and 16 ports, slots start at x 189. Port 0 has its
        // centre at y 70 and its pipe at x 97; port 15 has y 670 and x 7. Lower slots are fed from
        // further left, so the pipes do not cross.
        const int left = m_rect.right + 79;
        const int centre = m_rect.bottom + 20 + 40 * k;
        std::unique_ptr<CDevice> slot(NewEmptyDevice(m_pSystem, this, 0, CRect(left, centre - 8, left + 72, centre + 8)));
        auto pipe = std::make_unique<CPipeDevice>(m_pSystem, this, slot.get(), 0);
        const int x = m_rect.left + 6 * ports + 1 - 6 * k;
        pipe->m_seg1.Set(x, m_rect.bottom, x, centre);
        pipe->m_seg2.Set(x, centre, left, centre);
        // The child list takes a raw pointer and the pipe list an owning one; both grow together,
        // which keeps their indexes equal.
        m_pChildren->push_back(slot.release());
        m_pPipes->push_back(std::move(pipe));
    }
}

void CDVControllerMasterDevice::CreateInitialBranches()
{
    // The ordinary ports come first, so that the extra branch gets the index equal to their
    // number. AutoPipe relies on this when it takes ChildAt(ports) for what did not fit.
    CreatePortBranches();
    const int ports = m_nBranchCount;
    const int left = m_rect.right + 79;
    // For 16 ports and bottom 50 this is y 730, 60 below the last ordinary port instead of the
    // usual 40.
    const int centre = m_rect.bottom + 40 * ports + 40;
    std::unique_ptr<CDevice> slot(NewEmptyDevice(m_pSystem, this, 0, CRect(left, centre - 8, left + 72, centre + 8)));
    auto pipe = std::make_unique<CPipeDevice>(m_pSystem, this, slot.get(), 1);
    const int x = m_rect.left + 2;
    pipe->m_seg1.Set(x, m_rect.bottom, x, centre);
    pipe->m_seg2.Set(x, centre, left, centre);
    m_pChildren->push_back(slot.release());
    m_pPipes->push_back(std::move(pipe));
    // From here on the count includes the extra branch, so it is one more than the ports passed to
    // the constructor.
    m_nBranchCount = ports + 1;
}

// The catalogue record gives the number of ports that take units; the fallback serves a controller
// without a record.
int CDVControllerMasterDevice::RecordPortCount(int fallback)
{
    CDeviceSpec* spec = GetSpec();
    return spec ? ds::ControllerPortCount(spec) : fallback;
}

int CDVControllerMasterDevice::RestrictedFlag(CDevice* outdoor)
{
    if (!outdoor || outdoor->GetDeviceType() != kDeviceTypeOutdoor || !m_pSystem)
        return 0;
    CDeviceSpec* spec = outdoor->GetSpec();
    // No outdoor model is chosen yet: the one that would suit the summed capacity codes of the
    // selected indoor units is looked up and judged instead.
    if (!spec) {
        const bool ul = DeviceSystem()->GetUlFlag() == 1;
        int sum = 0;
        for (int i = 0; i < DeviceSystem()->GetIndoorBoxCount(); ++i) {
            CIndoorDevice* u = DeviceSystem()->GetIndoorBoxUnit(i);
            if (u && u->m_nBoxSelection != 0 && u->GetSpec())
                sum += ds::IndoorCapacityCode(u->GetSpec(), ul);
        }
        spec = ds::FindSpecOfKindAndSeries(ds::SelectOutdoorModel(m_pSystem, sum), DeviceSystem()->GetTypeName(), 1);
    }
    // Without any record the answer is 0, not restricted.
    return (spec && ds::IsRestrictedCode(ds::OutdoorCode(spec))) ? 1 : 0;
}

void CDVControllerMasterDevice::PortLimits(int restricted, int* l1, int* l2)
{
    const bool ul = m_pSystem && DeviceSystem()->GetUlFlag() == 1;
    // l1 is the largest code for one port and l2 the largest for two. With refrigerant code 3 an
    // l2 of 0 switches the four-port case off, so anything above l1 takes two ports.
    if (ds::ProjectRefrigerantCode(m_pSystem) == 3) {
        *l1 = ul ? 54 : (restricted ? 80 : 140);
        *l2 = 0;
    } else {
        *l1 = ul ? 32 : 80;
        *l2 = ul ? 65 : 160;
    }
}

int CDVControllerMasterDevice::PortNeed(CDevice* unit, int l1, int l2)
{
    const int code = IndoorCapacityCodeOf(unit, m_pSystem ? DeviceSystem()->GetUlFlag() : -1);
    // With limits 80 and 160, a code of 80 needs one port, 100 needs two and 170 needs four. Each
    // limit itself still belongs to the smaller number.
    if (l2 > 0 && code > l2)
        return 4;
    return code > l1 ? 2 : 1;
}

// --- multi-port connections ----------------------------------------------------------

void CDVControllerMasterDevice::SwapPorts(int p, int q)
{
    CDevice* a = ChildAt(p);
    CDevice* b = ChildAt(q);
    // Both rectangles are read before either device moves. The first port must hold the unit and
    // the second the empty slot: the unit is shifted by the distance between the corners, while
    // the slot takes over the unit's old rectangle.
    const CRect ra = a->Rect();
    const CRect rb = b->Rect();
    (*m_pChildren)[size_t(p)] = b;
    (*m_pChildren)[size_t(q)] = a;
    // The pipes stay at their ports and are pointed at the devices that now stand there.
    AttachPipeToJoint(p, b);
    AttachPipeToJoint(q, a);
    a->Offset(rb.left - ra.left, rb.top - ra.top);
    b->SetRect(ra.left, ra.top, ra.right, ra.bottom);
}

int CDVControllerMasterDevice::MakeTwoPortConnection(CDevice* unit)
{
    if (!unit)
        return 0;
    CDevice* t = unit;
    CDevice* w = nullptr;
    // Climbs to the nearest controller and remembers the highest joint passed on the way. That
    // joint, not the unit, occupies the port when the unit hangs below a fitting.
    for (CDevice* d = unit->GetParent(); d; d = d->GetParent()) {
        if (IsControllerType(d->GetDeviceType())) {
            w = d;
            break;
        }
        if (d->GetDeviceType() == kDeviceTypeJoint)
            t = d;
    }
    // A unit below another controller, such as a sub controller on this one's last branch, has to
    // be joined there.
    if (w != this)
        return 0;
    const int p = IndexOfChild(t);
    if (p < 0 || p >= PipeCount())
        return 0;
    // Ports joined earlier for the same branch answer 1, so the call can be repeated without
    // adding a second joint.
    for (int i = 0; i < PipeCount(); ++i) {
        CPipeJointDevice* j = PipeAt(i)->m_pJoint;
        if (j && j->GetDeviceType() == kDeviceTypePipeJoint && j->GetFedDevice() == t)
            return 1;
    }
    const int last = ChildCount() - 1;
    // flagClear also demands a port flag of 0, which lets the search below leave flagged ports for
    // last.
    auto freeSlot = [&](int k, bool flagClear) {
        if (k < 0 || k > last)
            return false;
        CDevice* c = ChildAt(k);
        return c->IsActiveEmptySlot() && (!flagClear || c->GetPortFlag() == 0);
    };
    // Between the ends the order is right, then left among unflagged slots, then right and left
    // again among all. At an end there is one candidate, tested only by the check that follows.
    int q = -1;
    if (p == 0)
        q = 1;
    else if (p == last)
        q = p - 1;
    else if (freeSlot(p + 1, true))
        q = p + 1;
    else if (freeSlot(p - 1, true))
        q = p - 1;
    else if (freeSlot(p + 1, false))
        q = p + 1;
    else if (freeSlot(p - 1, false))
        q = p - 1;
    // Last exit before anything changes; a 0 from this method means the tree is as it was.
    if (q < 0 || !freeSlot(q, false))
        return 0;
    // Puts the branch on the lower port. From port 5 with port 4 free, the branch moves to 4, the
    // slot to 5, and ports 4 and 5 are joined.
    if (q < p)
        SwapPorts(p, q);
    const int lo = std::min(p, q);
    const int hi = std::max(p, q);
    // An inactive slot keeps its place in the list but is no longer found free, neither by a later
    // connection nor by CapFreePorts.
    ChildAt(hi)->SetActive(0);
    CPipeDevice* freed = PipeAt(hi);
    // The joint feeds t, the device on the port, while the reference to it is stored on an indoor
    // unit below.
    auto* joint = new CPipeJointDevice(m_pSystem, freed, PipeAt(lo), t);
    joint->PlaceOn(freed);
    freed->AttachToJoint(joint);
    PipeAt(lo)->AttachToJoint(joint);
    if (unit->GetDeviceType() == kDeviceTypeIndoor)
        unit->SetTwoPortJoint(joint);
    else if (CDevice* first = FirstIndoorBelow(unit))
        first->SetTwoPortJoint(joint);
    return 1;
}

int CDVControllerMasterDevice::MakeMultiPortConnection(CDevice* unit, int total)
{
    // Unlike the two-port case there is no climb through joints: the unit must stand on a port
    // itself.
    const int j = IndexOfChild(unit);
    if (j < 0)
        return 0;
    const int last = ChildCount() - 1;
    const bool sub = GetDeviceType() == kDeviceTypeSubController;
    int right = 0;
    // Free ports to the right are counted first and the left ones only make up the shortage. The
    // last branch is never taken, and a flagged slot ends the count except on a sub controller.
    for (int k = j + 1; k < last && right < total - 1; ++k) {
        CDevice* c = ChildAt(k);
        if (!c->IsActiveEmptySlot() || (c->GetPortFlag() && !sub))
            break;
        ++right;
    }
    int left = 0;
    for (int k = j - 1; k >= 0 && right + left < total - 1; --k) {
        if (!ChildAt(k)->IsActiveEmptySlot())
            break;
        ++left;
    }
    if (right + left < total - 1)
        return 0; // not enough free neighbours: nothing changes
    // The unit moves to the lowest port of the run. For four ports with the unit on 3, port 4 free
    // and 5 taken, right is 1 and left is 2, so the unit goes to port 1 and ports 1 to 4 are
    // joined.
    const int b = j - left;
    if (b != j)
        SwapPorts(j, b);
    for (int k = b + 1; k < b + 4; ++k)
        ChildAt(k)->SetActive(0);
    // The first four ports share one joint pipe, for a total of 4 as well as 6.
    auto* joint = new CPipeJoint4Device(m_pSystem, PipeAt(b), PipeAt(b + 1), PipeAt(b + 2), PipeAt(b + 3), unit);
    joint->PlaceOn(PipeAt(b + 3));
    for (int k = b; k < b + 4; ++k)
        PipeAt(k)->AttachToJoint(joint);
    unit->SetTwoPortJoint(joint);
    // Six ports are four and a pair: ports b + 4 and b + 5 get a joint pipe of their own that
    // feeds the same unit. The unit itself keeps pointing at the four-port joint.
    if (total == 6) {
        ChildAt(b + 4)->SetActive(0);
        ChildAt(b + 5)->SetActive(0);
        auto* pair = new CPipeJointDevice(m_pSystem, PipeAt(b + 5), PipeAt(b + 4), unit);
        pair->PlaceOn(PipeAt(b + 5));
        PipeAt(b + 5)->AttachToJoint(pair);
        PipeAt(b + 4)->AttachToJoint(pair);
    }
    return 1;
}

int CDVControllerMasterDevice::MakeFourPortConnection(CDevice* unit) { return MakeMultiPortConnection(unit, 4); }
int CDVControllerMasterDevice::MakeSixPortConnection(CDevice* unit) { return MakeMultiPortConnection(unit, 6); }

// --- automatic placement ---------------------------------------------------------------

void CDVControllerMasterDevice::PlaceUnitOnPort(CIndoorDevice* unit, int port)
{
    // The slot goes last: its rectangle places the unit, and the list and the pipe have to point
    // at the unit before the slot is disposed of.
    CDevice* slot = ChildAt(port);
    placement::PlaceUnit(unit, this, slot->Rect());
    (*m_pChildren)[size_t(port)] = unit;
    PipeAt(port)->AttachToJoint(unit);
    DisposeDevice(slot);
}

int CDVControllerMasterDevice::PlaceUnits(CIndoorBox& units, int& index, int first, int limit, int maxUnits, bool useLimits, int l1, int l2)
{
    int port = first;
    int placed = 0;
    // Never goes beyond the existing branches, even when the record promises more ports.
    const int fit = std::min(limit, ChildCount());
    while (port < fit && placed < maxUnits && index < int(units.size())) {
        if (index < 0)
            index = 0;
        // Units whose selection is not 1 are passed over; index ends on the next one to place.
        while (index < int(units.size()) && units[size_t(index)]->m_nBoxSelection != 1)
            ++index;
        if (index >= int(units.size()))
            break;
        CIndoorDevice* unit = units[size_t(index)].get();
        const int need = useLimits ? PortNeed(unit, l1, l2) : 1;
        // Stops instead of trying a smaller unit further on, which keeps the units in order. With
        // 16 ports and port 15 next, a unit that needs two stays at index for the following
        // controller.
        if (port + need > fit)
            break;
        // The unit must be on its port before its ports are joined, since the connection methods
        // look it up among the children.
        PlaceUnitOnPort(unit, port);
        if (need == 4)
            MakeFourPortConnection(unit);
        else if (need == 2)
            MakeTwoPortConnection(unit);
        // Moves past all ports the unit needs, so after a two-port unit on port 0 the next one
        // goes to port 2.
        port += need;
        ++index;
        ++placed;
    }
    // The first port not used; index tells the caller which unit comes next.
    return port;
}

// Both bounds are included and adjusted to the existing children. A controller without a record
// gets no caps.
void CDVControllerMasterDevice::CapFreePorts(int from, int to)
{
    if (!GetSpec())
        return;
    for (int i = std::max(from, 0); i <= to && i < ChildCount(); ++i) {
        CDevice* slot = ChildAt(i);
        // Slots made inactive by a joint pipe are not free and must keep their place, so they are
        // passed over.
        if (!slot->IsActiveEmptySlot())
            continue;
        std::unique_ptr<CDevice> cap(CreateDevice(m_pSystem, this, kItemKindCap, slot->Rect(), QString()));
        // When no cap could be made, the slot simply stays.
        if (!cap)
            continue;
        (*m_pChildren)[size_t(i)] = cap.get();
        // The list already names the cap here, so ownership passes to the tree before the old slot
        // is disposed of.
        PipeAt(i)->AttachToJoint(cap.release());
        DisposeDevice(slot);
    }
}

// Works in three steps: units on the ordinary ports, the rest on the extra branch, caps on what is
// still free. Index is shared with the devices made here, so each continues where the one before
// it stopped.
void CDVControllerMasterDevice::AutoPipe(CIndoorBox& units, int& index)
{
    const int ports = RecordPortCount(16);
    int l1, l2;
    PortLimits(RestrictedFlag(m_pParent), &l1, &l2);
    PlaceUnits(units, index, 0, ports, ports, true, l1, l2);

    // Adds up the ports the remaining units would need, by the same limits that were used for
    // placing them.
    int need = 0;
    bool anyLeft = false;
    for (int i = std::max(index, 0); i < int(units.size()); ++i) {
        CIndoorDevice* u = units[size_t(i)].get();
        if (u->m_nBoxSelection == 0)
            continue;
        anyLeft = true;
        need += PortNeed(u, l1, l2);
    }
    // ports is also the index of the extra branch; a controller without one leaves the remaining
    // units where they are.
    if (anyLeft && ports < ChildCount()) {
        const QString t = m_pSystem ? DeviceSystem()->GetTypeName() : QString();
        const int ulFlag = m_pSystem ? DeviceSystem()->GetUlFlag() : -1;
        // Where the region lets the user choose, records must match the system's UL flag;
        // elsewhere that flag is not compared.
        const bool mixed = RegionHasUlChoice(ReadSalesRegion());
        const int restricted = RestrictedFlag(m_pParent);
        const auto all = ds::SpecsOfSeries(QStringLiteral("Q3"), 0x10);
        std::vector<CDeviceSpec*> qualifying;
        for (CDeviceSpec* s : all)
            if (ds::SpecItemKind(s) == kItemKindDvSub && ds::SpecAvailableInArea(s) == 1 && (!mixed || ds::SpecUlNumber(s) == ulFlag))
                qualifying.push_back(s);
        int pmax = 0;
        for (CDeviceSpec* s : qualifying)
            if (restricted || ds::ControllerLimitedPort(s) != 1)
                pmax = ds::ControllerPortCount(s);
        CDevice* extra = ChildAt(ports);
        std::unique_ptr<CDevice> made;
        // If the rest fits one sub controller, the first record in list order with enough ports is
        // taken: with counts 4, 8 and 16, a need of 6 picks 8. A need above pmax gets a joint
        // instead, and a pmax of 0 gets nothing.
        if (need <= pmax) {
            CDeviceSpec* pick = nullptr;
            for (CDeviceSpec* s : qualifying)
                if (ds::ControllerPortCount(s) >= need) {
                    pick = s;
                    break;
                }
            if (!pick)
                pick = all.empty() ? nullptr : all.front();
            if (pick) {
                const QString model = pick->GetModelName();
                made.reset(CreateDevice(m_pSystem, this, kItemKindDvSub, extra->Rect(), model));
                if (made) {
                    // The model is set on the attribute and on the device, as both hold one.
                    made->GetAttribute()->SetModelName(model);
                    made->SetModel(model);
                }
            }
        } else if (pmax >= 1) {
            made.reset(CreateDevice(m_pSystem, this, kItemKindJoint, extra->Rect(), QString()));
            if (auto* joint = dynamic_cast<CJointDevice*>(made.get())) {
                joint->ShiftBranchesRight();
                const QString model = ds::FirstModelOfItemKind(t, kItemKindJoint);
                joint->GetAttribute()->SetModelName(model);
                joint->SetModel(model);
            }
        }
        // The device enters the tree before its own AutoPipe runs, so that it has its final parent
        // and place while it lays out its branches.
        if (made) {
            CDevice* raw = made.release();
            placement::ReplaceBranch(this, ports, raw);
            raw->AutoPipe(units, index);
        }
    }
    // The upper bound is included, so the extra branch is capped too when nothing was put on it.
    CapFreePorts(0, ports);
}

// --- taking over a replaced controller ----------------------------------------------------

void CDVControllerMasterDevice::RemoveChildrenOf(CDevice* other)
{
    if (!other || !m_pSystem || !other->GetChildren())
        return;
    // A copy is walked, because removing a device can change the list it is taken from.
    const CDeviceArray snapshot = *other->GetChildren();
    for (CDevice* child : snapshot)
        DeviceSystem()->RemoveDevice(child, 0, 1, 0);
}

void CDVControllerMasterDevice::RebuildJointPipesFrom(CDevice* other)
{
    // Ports are rebuilt only from another controller; for any other source the flags stay as they
    // are.
    if (!other || !IsControllerType(other->GetDeviceType()))
        return;
    CDeviceArray* theirs = other->GetChildren();
    if (!theirs)
        return;
    const bool ul = m_pSystem && DeviceSystem()->GetUlFlag() == 1;
    // The largest capacity sum that one port may carry. It rises to 140 only for a root whose
    // record is not restricted and a controller that is not limited; a controller without a record
    // counts as not limited.
    int keep = ul ? 54 : 80;
    CDevice* root = m_pSystem ? DeviceSystem()->GetRoot() : nullptr;
    CDeviceSpec* rs = root ? root->GetSpec() : nullptr;
    if (rs && !ds::IsRestrictedCode(ds::OutdoorCode(rs))) {
        CDeviceSpec* own = GetSpec();
        if (!(own && ds::ControllerLimitedPort(own)))
            keep = ul ? 54 : 140;
    }
    const int otherCount = int(theirs->size());
    const int last = ChildCount() - 1;
    // Asks the replaced controller whether its port was in use; ports beyond its list count as
    // inactive.
    auto otherActive = [&](int k) { return k < otherCount && (*theirs)[size_t(k)]->IsActive(); };
    for (int d = 0; d < last && d < otherCount;) {
        CPipeDevice* pipe = PipeAt(d);
        if (pipe->m_bTwoPort && d + 1 < PipeCount()) {
            if (ds::ProjectRefrigerantCode(m_pSystem) == 3 && m_pSystem && ds::IsQ3Family(DeviceSystem()->GetTypeName())
                && (otherActive(d) || otherActive(d + 1))) {
                CDevice* src = otherActive(d) ? (*theirs)[size_t(d)] : (*theirs)[size_t(d + 1)];
                int sum = 0;
                AddIndoorCapacityCodes(src, sum);
                // The new controller may manage with one port. With keep at 140, a sum of 120
                // drops the old pairing and clears its references, while 150 goes on to get a new
                // joint pipe.
                if (sum <= keep) {
                    CDeviceDepthPriIterator walk(ChildAt(d));
                    while (CDevice* x = walk.Next()) {
                        x->SetTwoPortJoint(nullptr);
                        if (CPipeArray* pipes = x->GetPipes())
                            for (auto& p : *pipes)
                                p->m_bTwoPort = 0;
                    }
                    pipe->m_bTwoPort = 0;
                    ChildAt(d)->SetTwoPortJoint(nullptr);
                    d += 2;
                    continue;
                }
            }
            // As in MakeTwoPortConnection, the higher pipe is the one the joint is placed on, and
            // its lower neighbour comes second.
            CPipeDevice* next = PipeAt(d + 1);
            auto* joint = new CPipeJointDevice(m_pSystem, next, pipe, ChildAt(d));
            joint->PlaceOn(next);
            if (otherActive(d)) {
                HandJointTo(ChildAt(d), joint, true);
                ChildAt(d + 1)->SetActive(0);
            } else if (otherActive(d + 1)) {
                HandJointTo(ChildAt(d), joint, true);
                ChildAt(d)->SetActive(0);
            } else {
                // Both ports inactive is the pair that completes a six-port connection. With the
                // unit on port 0 the pair is 4 and 5, and the search to the left passes the
                // inactive ports 3, 2 and 1 and finds port 0.
                ChildAt(d)->SetActive(0);
                ChildAt(d + 1)->SetActive(0);
                for (int k = d - 1; k >= 0; --k)
                    if (ChildAt(k)->IsActive()) {
                        joint->SetFedDevice(ChildAt(k));
                        break;
                    }
            }
            // The flags have done their work once the joint exists; clearing them keeps a later
            // run from building another.
            pipe->m_bTwoPort = 0;
            next->m_bTwoPort = 0;
            pipe->AttachToJoint(joint);
            next->AttachToJoint(joint);
            // Four pipes from d on must exist. The step of 4 then skips the partners, which carry
            // no joint of their own.
            d += 2;
        } else if (pipe->m_bFourPort && d + 3 < PipeCount()) {
            auto* joint = new CPipeJoint4Device(m_pSystem, pipe, PipeAt(d + 1), PipeAt(d + 2), PipeAt(d + 3), ChildAt(d));
            joint->PlaceOn(PipeAt(d + 3));
            if (otherActive(d)) {
                ChildAt(d)->SetTwoPortJoint(joint);
                for (int k = d + 1; k <= d + 3; ++k)
                    ChildAt(k)->SetActive(0);
            }
            for (int k = d; k <= d + 3; ++k) {
                PipeAt(k)->m_bFourPort = 0;
                PipeAt(k)->AttachToJoint(joint);
            }
            d += 4;
        } else {
            ++d;
        }
    }
}

// Carries the branch on the flagged port over to this controller. It applies to main controllers
// alone and looks for the first flagged child that is not an empty slot; without one nothing
// changes.
void CDVControllerMasterDevice::TakeSubConnectionFrom(CDevice* other)
{
    if (GetDeviceType() != kDeviceTypeMainController || !other || !other->GetChildren() || !other->GetPipes())
        return;
    CDeviceArray& theirs = *other->GetChildren();
    int found = -1;
    for (int i = 0; i < int(theirs.size()); ++i)
        if (theirs[size_t(i)]->GetDeviceType() != kDeviceTypeEmpty && theirs[size_t(i)]->GetPortFlag()) {
            found = i;
            break;
        }
    if (found < 0 || found >= int(other->GetPipes()->size()))
        return;
    CDevice* source = theirs[size_t(found)];
    CPipeDevice* sourcePipe = (*other->GetPipes())[size_t(found)].get();
    bool taken = false;
    // Each flagged port of this controller is served, so one old connection can end up on several
    // new ports.
    for (int i = 0; i < ChildCount() && i < PipeCount(); ++i) {
        if (!ChildAt(i)->GetPortFlag())
            continue;
        // The first port takes the sub connection itself, as the branches
        // are taken (its units keep their numbers); a further one a copy.
        std::unique_ptr<CDevice> copy;
        if (taken) {
            copy.reset(source->Clone(m_pSystem, this));
            // A clone does not come with the addresses here, so they are copied in a step of their
            // own.
            CopyDeviceAddresses(source, copy.get());
        }
        // The pipe is always a clone, even when the device itself moves; it keeps the old pipe's
        // data but takes the two line segments of the port it replaces, which fit this
        // controller's size.
        std::unique_ptr<CPipeDevice> pipe(static_cast<CPipeDevice*>(sourcePipe->Clone(m_pSystem, this)));
        pipe->m_seg1 = PipeAt(i)->m_seg1;
        pipe->m_seg2 = PipeAt(i)->m_seg2;
        CDevice* old = ChildAt(i);
        CDevice* raw = copy ? copy.release() : source;
        // A moved device still names the old controller as its parent and has to be told of the
        // new one.
        if (raw == source)
            source->SetParent(this);
        taken = true;
        (*m_pChildren)[size_t(i)] = raw;
        pipe->AttachToJoint(raw);
        (*m_pPipes)[size_t(i)] = std::move(pipe);
        // Disposed of last, after both lists have let go of the old child and its pipe.
        DisposeDevice(old);
    }
}

void CDVControllerMasterDevice::TakeChildrenFromController(CDevice* other)
{
    // When a water box is replaced by a main controller, its children are removed first, so they
    // are not carried over as branches.
    if (other && other->GetDeviceType() == kDeviceTypeWaterBox && GetDeviceType() == kDeviceTypeMainController)
        RemoveChildrenOf(other);
    CParentDevice::TakeChildrenFrom(other);
    // Needs the branches already taken over, since it joins this controller's own pipes and
    // children.
    RebuildJointPipesFrom(other);
}

void CDVControllerMasterDevice::TakeChildrenFrom(CDevice* source)
{
    TakeChildrenFromController(source);
    // Comes after the ordinary branches, so what it puts on the flagged ports is not replaced by
    // them.
    TakeSubConnectionFrom(source);
}

void CDVControllerMasterDevice::DrawSelf(CGraphicsContext& gc)
{
    // The bitmap is drawn first and the labels last, so pipes lie over the picture and text over
    // both. A missing attribute asks for kind -1.
    gc.DrawDeviceBitmap(m_rect, LookupItemBitmapId(m_pAttribute ? m_pAttribute->GetItemKind() : -1, 1));
    for (int i = 0; i < PipeCount(); ++i)
        PipeAt(i)->Draw(gc);
    DrawNameLabel(gc);
    DrawCoolingLabel(gc);
    DrawHeatingLabel(gc);
    DrawCoolingHeatingLabel(gc);
    DrawAddressLabel(gc);
}
