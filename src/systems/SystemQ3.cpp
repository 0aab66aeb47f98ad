/*
 * Keeps a device tree in which large loads hang on two or four joined controller ports. Replace,
 * move and remove first read capacity indices and joint pipes from the tree as it stands, then let
 * CSystem change the tree, and afterwards make, rehang or release the joined connection. That
 * order matters, because the base call changes the parents and sums on which the decision rests.
 * The UL flag and the refrigerant code pick the capacity limits. Controllers are rebuilt in place
 * through the same replace path, and the outdoor model can be lowered to a catalogue record below
 * 400.
 */
#include "systems/SystemQ3.h"
#include <algorithm>
#include <vector>
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "framework/SalesRegion.h"
#include "model/DVControllerMasterDevice.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/DeviceFilter.h"
#include "model/DevicePathToRootIterator.h"
#include "model/JointDevice.h"
#include "model/ModelServices.h"
#include "model/ParentDevice.h"
#include "model/PipeDevice.h"
#include "model/PipeJointDevice.h"
#include "systems/RulesQ3.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

QUOR_IMPLEMENT_SERIAL(CSystemQ3, CSystem, CSystem::kSchema)

namespace {

constexpr int kControllerMask = kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController;

// Device types are bits, so the first test alone would also accept a value that mixes a controller
// bit with others. The second test rejects such a mix; a type of 0 fails the first.
bool IsController(int type)
{
    return (type & kControllerMask) != 0 && (type & ~kControllerMask) == 0;
}

bool IsJointPipe(const CDevice* d)
{
    const int type = TypeOf(d);
    return type == kDeviceTypePipeJoint || type == kDeviceTypePipeJoint4;
}

// The nearest main, sub or single controller above the device.
CDVControllerMasterDevice* ControllerAbove(CDevice* device)
{
    if (!device)
        return nullptr;
    CDevicePathToRootIterator up(device);
    CDeviceFilter controllers(kControllerMask, &up);
    return static_cast<CDVControllerMasterDevice*>(controllers.Next());
}

// Sum of the capacity codes of the indoor units below a device, in the system's column.
int SumCodes(CDevice* device, int ulFlag)
{
    if (!device)
        return 0;
    // An indoor unit answers for itself; the walk below serves joints and other holders of units.
    // A subtree without indoor units gives 0.
    if (TypeOf(device) == kDeviceTypeIndoor)
        return IndoorCodeOfUnit(device, ulFlag);
    int sum = 0;
    CDeviceDepthPriIterator walk(device);
    CDeviceFilter units(kDeviceTypeIndoor, &walk);
    for (CDevice* d = units.Next(); d; d = units.Next())
        sum += IndoorCodeOfUnit(d, ulFlag);
    return sum;
}

// InsertAbove and ReplaceDevice ask this to decide whether a new joint's branches have to shift
// right before the joint goes in. A device without a parent or with a port flag of 0 does not
// qualify.
bool BelowSubConnectionOfMain(CDevice* device)
{
    return device && device->GetParent() && device->GetPortFlag() && device->HasAncestorOfType(kDeviceTypeMainController);
}

} // namespace

CSystemQ3::CSystemQ3() = default;
CSystemQ3::~CSystemQ3() = default;

// The defaulted constructor does none of this itself, so a new object needs this call before it is
// filled; CloneAs makes it before copying.
void CSystemQ3::InitRoot()
{
    CreateRoot();
    m_rules = std::make_unique<CRulesQ3>(this);
}

// The name is also the series key for the catalogue search in ReduceOutdoorForSingleController, so
// a different spelling would find other outdoor records or none.
QString CSystemQ3::GetTypeName() const
{
    return QStringLiteral("Q3");
}

int CSystemQ3::GetTypeCode() const
{
    return kSystemQ3;
}

// CloneAs runs InitRoot on the copy before CopyInto, so the copy gets its own root and a rules
// object bound to itself, not to this system.
std::unique_ptr<CSystem> CSystemQ3::Clone() const
{
    return CloneAs<CSystemQ3>();
}

// Returns 1 when s, the capacity of the branch with the unit in it, lies above low and at or below
// high. Low is exclusive: with refrigerant code 0 outside UL, a sum of 80 gives 0, 81 to 160 gives
// 1, and 161 gives 0 again. The method reads the tree without editing it, so callers must ask
// before they change anything.
int CSystemQ3::NeedsTwoPorts(CDevice* place, CDevice* unit, int countFromPlace, int samePort)
{
    if (!place || !unit)
        return 0;
    const int code = RefrigerantCode(*this);
    if (code != 3 && code != 0)
        return 0;
    // With code 3, a water box as the root's first child rules out two joined ports for the whole
    // system.
    if (code == 3 && TypeOf(FirstChild(GetRoot())) == kDeviceTypeWaterBox)
        return 0;
    const int parentType = TypeOf(place->GetParent());
    if (!IsController(parentType) && parentType != kDeviceTypeJoint)
        return 0;
    const int unitType = TypeOf(unit);
    if (unitType != kDeviceTypeIndoor && unitType != kDeviceTypeJoint)
        return 0;
    const bool isUl = m_ulFlag == 1;
    // The share of a unit already at the place is taken off again below: replacing a 36 by a 96 on
    // an otherwise empty branch has to count 96, not 132. Anything other than an indoor unit
    // contributes 0 here.
    const int placeCode = TypeOf(place) == kDeviceTypeIndoor ? IndoorCodeOfUnit(place, m_ulFlag) : 0;
    int low = 0, high = 0, s = 0;
    if (code == 3) {
        const int r = PortReference(*this, place, true, true);
        // Outside UL, a port reference of 0 lifts the lower limit to 140. So does a move
        // (countFromPlace set) of a unit without joined ports to a place directly on a controller.
        // Otherwise 80 applies, so a sum of 112 asks for two ports in that last case but not in
        // the first two.
        if (isUl)
            low = 54;
        else if (r == 0)
            low = 140;
        else if (countFromPlace && !unit->HasTwoPortConnection() && IsController(parentType))
            low = 140;
        else
            low = 80;
        high = isUl ? 96 : 250;
        if (unitType == kDeviceTypeIndoor) {
            s = GetBranchCapacityIndex(place) + IndoorCodeOfUnit(unit, m_ulFlag) - placeCode;
        } else {
            const int j = SumCodes(unit, m_ulFlag);
            s = GetBranchCapacityIndex(place) + j;
            // A joint that already hangs under the same joint as the place is taken as part of the
            // place's index. Without this step its units would count twice.
            if (unit->GetParent() && TypeOf(unit->GetParent()) == kDeviceTypeJoint && unit->GetParent() == place->GetParent())
                s -= j;
        }
    } else {
        low = isUl ? 32 : 80;
        high = isUl ? 65 : 160;
        if (unitType == kDeviceTypeIndoor) {
            // With code 0 the branch is measured from the place on a move and from the unit on a
            // replacement. The difference between the two units is added when the measured device
            // does not sit directly on a controller, unless the caller set samePort and both share
            // one controller port.
            CDevice* b = countFromPlace ? place : unit;
            s = GetBranchCapacityIndex(b);
            const bool samePortCase = samePort && unit->IsOnSameControllerPort(place);
            if (!samePortCase && !IsController(TypeOf(b->GetParent())))
                s += IndoorCodeOfUnit(unit, m_ulFlag) - placeCode;
        } else {
            s = GetBranchCapacityIndex(place) + SumCodes(unit, m_ulFlag);
        }
    }
    return low < s && s <= high ? 1 : 0;
}

// Returns 1 for an indoor unit with a metric code from 161 to 320 whose place sits directly on a
// controller; refrigerant code 3 is excluded. The range begins where NeedsTwoPorts ends outside
// UL, at 160. The place must be on the controller itself because the four-port connection is made
// by the unit's direct parent.
int CSystemQ3::IsIndoorTooLargeForPort(CDevice* place, CDevice* unit)
{
    if (RefrigerantCode(*this) == 3 || !place || TypeOf(unit) != kDeviceTypeIndoor)
        return 0;
    if (!IsController(TypeOf(place->GetParent())))
        return 0;
    const int code = MetricCode(unit->GetSpec());
    return code >= 161 && code <= 320 ? 1 : 0;
}

void CSystemQ3::InsertAbove(CDevice* newDevice, CDevice* existing)
{
    if (RefusesInsertAbove(newDevice, existing))
        return;
    // This comes before the base insert because the test reads the parent and port flag of the
    // existing device, which the insert changes.
    if (TypeOf(newDevice) == kDeviceTypeJoint && BelowSubConnectionOfMain(existing))
        static_cast<CJointDevice*>(newDevice)->ShiftBranchesRight();
    CSystem::InsertAbove(newDevice, existing);
}

// Puts newDevice where oldDevice is and settles the joined ports around the base replacement. At
// most one of two and four is set, since four is asked for when two is 0. The return value need
// not be newDevice: a surviving owner of the old joint is returned instead, and a refused
// replacement gives null.
CDevice* CSystemQ3::ReplaceDevice(CDevice* newDevice, CDevice* oldDevice, int relayout, int portFlag)
{
    if (RefusesReplace(newDevice, oldDevice))
        return nullptr;
    // Both answers are needed while oldDevice is still in the tree, because they read its parent
    // and its branch capacity. A portFlag of 0 is passed on as samePort 1.
    const int two = NeedsTwoPorts(oldDevice, newDevice, 0, portFlag == 0 ? 1 : 0);
    const int four = two ? 0 : IsIndoorTooLargeForPort(oldDevice, newDevice);
    CPipeJointDevice* joint = nullptr;
    bool findHolder = false;
    // The new device needs no joined ports but the old one may have had them, so the old joint
    // pipe is remembered for rehanging. A link on the old device itself is preferred; failing
    // that, the pipe is searched for and its owner has to be looked up as well.
    if (!two && !four && oldDevice) {
        if (oldDevice->TwoPortJointMember()) {
            joint = oldDevice->TwoPortJointMember();
        } else if (oldDevice->HasTwoPortConnection()) {
            joint = FindTwoPortJointPipe(oldDevice);
            findHolder = true;
        }
    }
    // The joint pipe of an old unit on joined ports goes before the new unit
    // joins its own: a second one laid over the same pipes would leave them
    // remembering the first.
    CPipeJointDevice* stale = (two || four) && oldDevice ? oldDevice->TwoPortJointMember() : nullptr;
    if (TypeOf(newDevice) == kDeviceTypeJoint && BelowSubConnectionOfMain(oldDevice))
        static_cast<CJointDevice*>(newDevice)->ShiftBranchesRight();
    CDevice* holder = findHolder ? FindTwoPortJointOwner(oldDevice) : nullptr;
    // A holder found below the old device is deleted with it; the result is
    // then the new device.
    if (holder && (holder == oldDevice || holder->IsDescendantOf(oldDevice)))
        holder = nullptr;
    // The base is told not to lay out yet. Relayout runs at the end, when the joint pipes are
    // settled, so the drawing reflects the final connections.
    CDevice* result = CSystem::ReplaceDevice(newDevice, oldDevice, 0, 0);
    if (holder) {
        holder->SetTwoPortJoint(nullptr);
        result = holder;
    }
    if (stale)
        RehangJointPipe(*this, stale, result, oldDevice);
    // A unit on two ports may sit below a joint, so its controller is searched for upwards. Four
    // ports require the controller as direct parent, which is also what makes the cast below
    // valid.
    if (two) {
        if (CDVControllerMasterDevice* controller = ControllerAbove(result))
            controller->MakeTwoPortConnection(result);
    } else if (four && result && IsController(TypeOf(result->GetParent()))) {
        static_cast<CDVControllerMasterDevice*>(result->GetParent())->MakeFourPortConnection(result);
    }
    if (joint)
        RehangJointPipe(*this, joint, result, oldDevice);
    if (relayout)
        Relayout();
    return result;
}

// Follows the steps of ReplaceDevice with target in the role of the old device. Here NeedsTwoPorts
// measures from the place (countFromPlace is 1), and swap is passed on as its samePort argument.
CDevice* CSystemQ3::MoveDevice(CDevice* moved, CDevice* target, int swap, int relayout)
{
    const int two = NeedsTwoPorts(target, moved, 1, swap);
    const int four = two ? 0 : IsIndoorTooLargeForPort(target, moved);
    CPipeJointDevice* joint = nullptr;
    if (!two && !four && target && target->TwoPortJointMember())
        joint = target->GetTwoPortJoint();
    CPipeJointDevice* stale = (two || four) && target ? target->TwoPortJointMember() : nullptr;
    // In a swap, the joint pipe of a moved unit on joined ports is rehung while the unit is still
    // at its old position, before the base move changes its parent.
    if (moved && swap && moved->HasTwoPortConnection())
        RehangJointPipe(*this, moved->GetTwoPortJoint(), moved, nullptr);
    CDevice* result = CSystem::MoveDevice(moved, target, swap, 0);
    if (stale && result && IsJointPipe(stale))
        RehangJointPipe(*this, stale, result, target);
    if (two) {
        if (CDVControllerMasterDevice* controller = ControllerAbove(result))
            controller->MakeTwoPortConnection(result);
    } else if (four && result && IsController(TypeOf(result->GetParent()))) {
        static_cast<CDVControllerMasterDevice*>(result->GetParent())->MakeFourPortConnection(result);
    }
    if (joint && result && IsJointPipe(joint))
        RehangJointPipe(*this, joint, result, target);
    if (relayout)
        Relayout();
    return result;
}

// A joint pipe is deleted directly. For other devices the method first works out whether the rest
// of the branch still needs joined ports, then removes the device and rehangs the pipe if it does
// not. Given a joint pipe or null, it returns null.
CDevice* CSystemQ3::RemoveDevice(CDevice* device, int recalculate, int keepSlot, int forceSlot)
{
    CDevice* result = nullptr;
    if (IsJointPipe(device)) {
        DeleteJointPipe(*this, static_cast<CPipeJointDevice*>(device));
    } else if (device) {
        // This becomes the capacity left on the branch: 140 losing a unit of 36 leaves 104.
        // Nothing is subtracted for a device without joined ports that has exactly one used
        // branch.
        int c = GetBranchCapacityIndex(device);
        if (device->HasTwoPortConnection() || device->CountUsedBranches() != 1)
            c -= SumIndoorCapacityIndex(device);
        const bool isUl = m_ulFlag == 1;
        bool released = false;
        if (RefrigerantCode(*this) == 0) {
            // The limit equals the lower bound in NeedsTwoPorts, so a pair is released at sums
            // that would not ask for one: outside UL, a remainder of 80 releases it and 81 keeps
            // it.
            released = device->HasTwoPortConnection() && c <= (isUl ? 32 : 80);
        } else if (device->HasTwoPortConnection()) {
            const int r = PortReference(*this, device, true, true);
            // With a remainder of 104 outside UL, the ports are released at port reference 0,
            // where the limit is 140, and stay joined otherwise, where it is 80.
            const int limit = isUl ? 54 : (r ? 80 : 140);
            if (c <= limit) {
                released = true;
            } else {
                // The connection stays: another unit of the same joint holds its pipe.
                CPipeJointDevice* held = nullptr;
                if (TypeOf(device) == kDeviceTypeIndoor) {
                    held = device->TwoPortJointMember();
                } else {
                    CDeviceDepthPriIterator walk(device);
                    CDeviceFilter units(kDeviceTypeIndoor, &walk);
                    for (CDevice* d = units.Next(); d && !held; d = units.Next())
                        held = d->TwoPortJointMember();
                }
                CDevice* parent = device->GetParent();
                if (held && TypeOf(parent) == kDeviceTypeJoint) {
                    CDeviceDepthPriIterator walk(parent);
                    CDeviceFilter units(kDeviceTypeIndoor, &walk);
                    for (CDevice* d = units.Next(); d; d = units.Next()) {
                        // The first unit found that does not belong to the removed device takes
                        // over the link, otherwise the kept connection would lose its pipe
                        // together with the device. One link is enough, hence the break.
                        const bool other = TypeOf(device) == kDeviceTypeIndoor ? d != device : d->GetParent() != device;
                        if (other) {
                            d->SetTwoPortJoint(held);
                            break;
                        }
                    }
                }
            }
        }
        int had = device->HasTwoPortConnection();
        CPipeJointDevice* joint = nullptr;
        if (released) {
            joint = FindTwoPortJointPipe(device);
            CPipeJointDevice* own = device->TwoPortJointMember();
            // If the search gave no plain pipe joint, the device's own PipeJoint4 pipe is rehung
            // instead.
            if (TypeOf(joint) != kDeviceTypePipeJoint && own && TypeOf(own) == kDeviceTypePipeJoint4)
                joint = own;
            // Read before ResetTwoPortJoints clears the links, because the base removal still has
            // to learn whether the ports were joined.
            had = device->HasTwoPortConnection();
            ResetTwoPortJoints(device);
        }
        result = CSystem::RemoveDevice(device, 0, keepSlot, had);
        if (released && joint)
            RehangJointPipe(*this, joint, result, device);
    }
    // The base removal was called with recalculate 0, so layout and calculation run here, after
    // the joint pipe has found its final place.
    if (recalculate) {
        Relayout();
        Recalculate(result, 1);
    }
    return result;
}

// Clears the joint pipe link of the indoor units that share a port with the device, so that
// siblings do not keep a link to a pipe being released. The pipe itself is not touched, and
// RemoveDevice fetches it beforehand because the links are gone afterwards.
void CSystemQ3::ResetTwoPortJoints(CDevice* device)
{
    if (!device)
        return;
    CDevice* joint = TypeOf(device) == kDeviceTypeJoint ? device : nullptr;
    // A joint higher up overwrites a lower one. For a unit under joint A, under joint B, under a
    // controller, clearing therefore starts at B and reaches the units of both.
    for (CDevice* d = device->GetParent(); d; d = d->GetParent()) {
        const int type = TypeOf(d);
        if (IsController(type) || type == kDeviceTypeWaterBox)
            break;
        if (type == kDeviceTypeJoint)
            joint = d;
    }
    if (!joint) {
        device->SetTwoPortJoint(nullptr);
        return;
    }
    CDeviceDepthPriIterator walk(joint);
    CDeviceFilter units(kDeviceTypeIndoor | kDeviceTypeSubController, &walk);
    for (CDevice* d = units.Next(); d; d = units.Next()) {
        if (TypeOf(d) == kDeviceTypeSubController)
            break;
        d->SetTwoPortJoint(nullptr);
    }
}

// Puts a new device with the same model and a clone of the attributes in the place of old, which
// must not be null. Callers have to fetch the new controller from the tree afterwards, as old has
// been replaced.
void CSystemQ3::ReplaceController(CDevice* old)
{
    CDeviceAttribute* attribute = old->Attribute();
    const QString model = attribute ? attribute->GetModelName() : QString();
    CDevice* fresh = CreateDevice(this, old->GetParent(), model_services::ItemKindOfModel(model), old->GetRect(), model);
    if (!fresh)
        return;
    if (attribute)
        fresh->SetAttribute(attribute->Clone());
    fresh->SetModel(model);
    // The same model in the same place keeps where its free places and pipes
    // were drawn: a fresh device lays them out anew, which an open's rebuild
    // wrote into the file until the next edit put them back.
    std::vector<CRect> places;
    // A missing child is stored as an empty rectangle, so that an index in places keeps matching
    // the index of the port.
    for (int i = 0, n = ChildCount(old); i < n; ++i)
        places.push_back(ChildAt(old, i) ? ChildAt(old, i)->Rect() : CRect());
    struct Drawn {
        C2Point seg1, seg2;
        CRect rect;
    };
    std::vector<Drawn> pipes;
    if (auto* parent = dynamic_cast<CParentDevice*>(old))
        for (int i = 0, n = parent->PipeCount(); i < n; ++i)
            pipes.push_back({parent->PipeAt(i)->m_seg1, parent->PipeAt(i)->m_seg2, parent->PipeAt(i)->Rect()});
    if (!ReplaceDevice(fresh, old, 1, 0))
        return;
    // ReplaceDevice was asked for a relayout, so the saved rectangles have to go on after it or
    // they would be overwritten. Occupied places keep their new position, and the smaller count
    // covers a fresh device with a different number of places.
    for (int i = 0, n = std::min(ChildCount(fresh), int(places.size())); i < n; ++i)
        if (CDevice* place = ChildAt(fresh, i); TypeOf(place) == kDeviceTypeEmpty)
            place->SetRect(places[size_t(i)].left, places[size_t(i)].top, places[size_t(i)].right,
                           places[size_t(i)].bottom);
    if (auto* parent = dynamic_cast<CParentDevice*>(fresh))
        for (int i = 0, n = std::min(parent->PipeCount(), int(pipes.size())); i < n; ++i) {
            CPipeDevice* pipe = parent->PipeAt(i);
            const Drawn& drawn = pipes[size_t(i)];
            pipe->m_seg1 = drawn.seg1;
            pipe->m_seg2 = drawn.seg2;
            pipe->SetRect(drawn.rect.left, drawn.rect.top, drawn.rect.right, drawn.rect.bottom);
        }
}

// Replaces the first main or single controller and then the sub controllers below it. Without
// force, those whose LimitedPortFlag is 1 are kept. Systems with refrigerant code 0 are left as
// they are.
void CSystemQ3::RebuildControllers(int force)
{
    if (RefrigerantCode(*this) == 0 || !GetRoot())
        return;
    CDevice* controller = nullptr;
    {
        CDeviceDepthPriIterator walk(GetRoot());
        CDeviceFilter mains(kDeviceTypeMainController | kDeviceTypeSingleController, &walk);
        controller = mains.Next();
    }
    if (!controller)
        return;
    if (force || LimitedPortFlag(controller) != 1) {
        CDevice* parent = controller->GetParent();
        // The parent and index outlast the replacement while the controller pointer does not, so
        // the successor is looked up through them.
        const int index = IndexByIdentity(parent, controller);
        ReplaceController(controller);
        controller = ChildAt(parent, index);
        if (!controller)
            return;
    }
    // The sub controllers are collected before the first is replaced, because a replacement during
    // the walk would change the tree under the iterator.
    std::vector<CDevice*> subs;
    {
        CDeviceDepthPriIterator walk(controller);
        CDeviceFilter filter(kDeviceTypeSubController, &walk);
        for (CDevice* d = filter.Next(); d; d = filter.Next())
            subs.push_back(d);
    }
    for (CDevice* sub : subs)
        if (force || LimitedPortFlag(sub) != 1)
            ReplaceController(sub);
}

// Finds the first usable record of 400 or more and takes a usable one before it. With records 280,
// 335 (restricted) and 400 in that order, an overloaded port leads to 280; without overload 335 is
// taken. If no usable record reaches 400, the last eligible one serves as fallback. The result
// depends on the order in which the catalogue returns the records.
void CSystemQ3::ReduceOutdoorForSingleController()
{
    if (m_autoSelectRequest != 1 || m_openBranch != 0 || !HasOutdoorModelInArea())
        return;
    CDeviceSpecCatalogue* catalogue = Catalogue();
    if (!catalogue || !GetRoot())
        return;
    const std::vector<CDeviceSpec*> records = catalogue->FindSpecsOfSeries(GetTypeName(), kSpecOutdoor);
    if (records.empty())
        return;
    const bool isUl = m_ulFlag == 1;
    bool overload = false;
    if (RefrigerantCode(*this) == 3) {
        CDeviceDepthPriIterator walk(GetRoot());
        CDeviceFilter controllers(kControllerMask, &walk);
        for (CDevice* k = controllers.Next(); k && !overload; k = controllers.Next()) {
            const int n = ChildCount(k);
            for (int i = 0; i < n; ++i) {
                CDevice* port = ChildAt(k, i);
                // Children from the first one with a port flag onwards are not checked; the outer
                // loop then goes on with the next controller.
                if (port->GetPortFlag())
                    break;
                const int s = SumBelow(port);
                // The load is above the lower limit for two ports, yet the port is not joined.
                // Such an overload bars restricted records from the choice below.
                if (s > (isUl ? 54 : 80) && !port->HasTwoPortConnection()) {
                    overload = true;
                    break;
                }
            }
        }
    }
    const QString area = ReadSalesRegion();
    const bool mixed = RegionHasUlChoice(area) != 0;
    auto outdoor = [&](int i) { return static_cast<COutDoorSpec*>(records[size_t(i)]); };
    // Fixed: only records that are available, released and of the system's UL kind take part.
    // An unset flag (-1) is not UL, as in the outdoor selection by capacity.
    auto usable = [&](int i) {
        COutDoorSpec* spec = outdoor(i);
        if (!IsDeviceSpecAvailableInArea(spec) || spec->m_released == 0)
            return false;
        // The UL number matters just in regions that offer the choice; elsewhere records pass
        // whatever their number is.
        if (mixed) {
            const int ul = UlNumber(spec);
            if (m_ulFlag == 1 ? ul == 0 : ul != 0)
                return false;
        }
        return true;
    };
    auto restricted = [&](int i) { return IsRestrictedOutdoorCode(outdoor(i)->m_outdoorCode) != 0; };
    const int count = int(records.size());
    int fallback = -1;
    int choice = -1;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        if (!usable(i))
            continue;
        if (outdoor(i)->m_capacity < 400) {
            if (!overload || !restricted(i))
                fallback = i;
            continue;
        }
        found = true;
        const int k = i;
        if (overload) {
            for (int j = k - 1; j >= 0; --j)
                if (usable(j) && !restricted(j)) {
                    choice = j;
                    break;
                }
        } else {
            for (int j = k - 1; j >= 0; --j)
                if (usable(j)) {
                    choice = j;
                    break;
                }
            if (choice >= 0) {
                const int reference = outdoor(choice)->m_capacity;
                for (int j = choice - 1; j >= 0; --j) {
                    if (!usable(j))
                        continue;
                    if (restricted(j))
                        choice = j;
                    if (outdoor(j)->m_capacity != reference)
                        break;
                }
            }
        }
        // The first usable record of 400 or more settles the search, even when nothing suitable
        // precedes it. In that case fallback is not consulted, because found is set.
        break;
    }
    if (!found)
        choice = fallback;
    // No record below the large ones: the model stays as it is.
    if (choice < 0)
        return;
    GetRoot()->SetModel(outdoor(choice)->GetModelName());
    LoadOutdoorTotals();
    Recalculate(GetRoot(), 1);
}
