/*
 * Carries out edits of a system's device tree: inserting, replacing, moving, copying and removing
 * devices, plus the joint pipes of units that take several ports. An edit first checks the depth
 * limit where the tree could grow, then finds the branch index, swaps the array entry, rehangs the
 * pipe and disposes of the old device, usually ending in a relayout. Indoor units belong to the
 * system's indoor box even while they hang in the tree, so copies must be adopted by the box and
 * deletions must go through it. Any other device is freed with a plain delete. Addresses and
 * groups of copied units are reset along the way, so that a copy does not share them by accident.
 */
#include "systems/System.h"
#include "catalogue/DeviceSpec.h"
#include "model/BranchBoxDevice.h"
#include "model/DVControllerMasterDevice.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/DeviceFilter.h"
#include "model/DevicePathToRootIterator.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "model/ModelServices.h"
#include "model/ParentDevice.h"
#include "catalogue/SeriesPredicates.h"
#include "model/PipeDevice.h"
#include "model/PipeJointDevice.h"
#include "model/DeviceGroup.h"
#include "model/SystemProject.h"
#include "systems/QuorPipingView.h"
#include "systems/SystemInternal.h"
#include "systems/SystemQ3.h"
#include "catalogue/OutDoorSpec.h"
#include "systems/UnitEditing.h"
#include <algorithm>
#include "framework/StringTable.h"
#include "framework/UiHooks.h"

using namespace system_detail;

namespace {

// Devices of these types are not spliced out on removal: RemoveDevice leaves an empty slot for
// them even when exactly one branch is used.
bool IsControllerOrWaterBox(int type)
{
    return type == kDeviceTypeMainController || type == kDeviceTypeSubController || type == kDeviceTypeSingleController
        || type == kDeviceTypeWaterBox || type == kDeviceTypeHybridController;
}

// Puts a device into a branch without disposing of what was there.
void PutAt(CDevice* parent, int i, CDevice* device)
{
    (*parent->GetChildren())[size_t(i)] = device;
    device->SetParent(parent);
}

// The device's address count and the stored list may differ in length, so the longer one is
// cleared: a count of 1 with 3 stored entries clears indexes 0 to 2. The value -1 stands for no
// address.
void ClearAddresses(CDevice* device)
{
    const int n = std::max(device->GetAddressCount(), device->Attribute() ? int(device->Attribute()->m_addresses.GetSize()) : 0);
    for (int i = 0; i < n; ++i)
        device->SetAddress(i, -1);
}

void ClearUnitAddresses(CDevice* unit)
{
    ClearAddresses(unit);
    unit->SetSequenceNumber(-1);
}

} // namespace

// Hangs the pipe of branch i on the device now there; the outdoor unit's own
// pipes stay, except in a "DLV" system whose outdoor record has flag 0.
static void RehangBranch(CSystem& system, CDevice* parent, int i, CDevice* device)
{
    if (parent->GetParent()) {
        parent->AttachPipeToJoint(i, device);
    } else if (system.IsTypeName("DLV") && RootDlvFlag(system) == 0 && RootOutdoorSpec(system)) {
        parent->AttachPipeToJoint(i, device);
    }
}

// The joint is attached before the branch pipe. Below the root the joint step is skipped, since
// the root has no parent.
static void RehangWithTwoPortJoint(CSystem& system, CDevice* parent, int i, CDevice* device)
{
    if (parent->GetParent() && device->HasTwoPortConnection())
        if (CPipeJointDevice* joint = device->GetTwoPortJoint())
            joint->AttachToJoint(device);
    RehangBranch(system, parent, i, device);
}

// The box owns every indoor unit below a freshly copied subtree.
static void AdoptUnits(CSystem& system, CDevice* subtree)
{
    if (!subtree)
        return;
    // The check for a unit already in the box prevents two owning pointers to the same unit, which
    // would delete it twice.
    auto adopt = [&system](CDevice* d) {
        if (system.FindInIndoorBox(d) < 0)
            system.AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(static_cast<CIndoorDevice*>(d)));
    };
    if (TypeOf(subtree) == kDeviceTypeIndoor) {
        adopt(subtree);
        return;
    }
    CDeviceDepthPriIterator walk(subtree);
    CDeviceFilter units(kDeviceTypeIndoor, &walk);
    for (CDevice* d = units.Next(); d; d = units.Next())
        adopt(d);
}

// Deletes a device of the tree; a unit of the box leaves the box first.
static void DeleteDevice(CSystem& system, CDevice* device)
{
    // The returned owner is destroyed on leaving this block and takes the unit with it, so the
    // plain delete below must not run as well.
    if (std::unique_ptr<CIndoorDevice> owned = system.DetachFromIndoorBox(device))
        return;
    delete device;
}

// Counts levels including the device itself: null gives 0, a lone unit 1, a header with two units
// 2. A device listed as its own child is skipped, which would otherwise recurse without end.
int CSystem::TreeHeight(CDevice* device)
{
    if (!device)
        return 0;
    int below = 0;
    if (device->HasChildren())
        if (CDeviceArray* children = device->GetChildren())
            for (CDevice* c : *children)
                if (c != device)
                    below = std::max(below, TreeHeight(c));
    return below + 1;
}

// Adds the levels from the parent up to the root to the height of the new subtree. A controller
// directly below the root is level 2, so a subtree of height 2 under it needs 4 levels. A refusal
// also shows a warning, so callers need no message of their own.
int CSystem::FitsBelow(const CDevice* parent, int height) const
{
    int level = 0;
    for (const CDevice* d = parent; d; d = d->GetParent())
        ++level;
    if (level + height <= kMaxTreeLevels)
        return 1;
    QuorMessageBox(LoadQuorString(40040), kMbOk | kMbIconWarning);
    return 0;
}

namespace {
// A refused edit disposes of the new device it was given, unless a box holds it.
void DisposeRefused(CSystem& system, CDevice* device)
{
    if (device && system.FindInIndoorBox(device) < 0)
        delete device;
}
} // namespace

// A return of 1 means the new device may already be deleted, so the caller must not touch it
// again. The existing subtree sinks one level: with height 2 below a new device of height 1, the
// check is for 3.
int CSystem::RefusesInsertAbove(CDevice* newDevice, CDevice* existing)
{
    CDevice* parent = existing ? existing->GetParent() : nullptr;
    if (!parent || !newDevice)
        return 0;
    if (FitsBelow(parent, std::max(TreeHeight(newDevice), 1 + TreeHeight(existing))))
        return 0;
    DisposeRefused(*this, newDevice);
    return 1;
}

// The old subtree's height counts only when both devices have children, because only then does
// ReplaceDevice hand the old branches over. As with an insertion, a refusal may delete the new
// device.
int CSystem::RefusesReplace(CDevice* newDevice, CDevice* oldDevice)
{
    CDevice* parent = oldDevice ? oldDevice->GetParent() : nullptr;
    if (!parent || !newDevice)
        return 0;
    const int kept = newDevice->HasChildren() && oldDevice->HasChildren() ? TreeHeight(oldDevice) : 0;
    if (FitsBelow(parent, std::max(TreeHeight(newDevice), kept)))
        return 0;
    DisposeRefused(*this, newDevice);
    return 1;
}

// The new device takes the branch of the existing one, which becomes its child 0; the new device
// must therefore have a branch 0 to give.
void CSystem::InsertAbove(CDevice* newDevice, CDevice* existing)
{
    CDevice* parent = existing ? existing->GetParent() : nullptr;
    if (!parent || !newDevice)
        return;
    if (RefusesInsertAbove(newDevice, existing))
        return;
    const int i = FindByReplaceMark(parent, existing);
    if (i < 0) {
        Relayout();
        return;
    }
    // This overwrites the entry without deleting the existing device, which is still needed for
    // the next step.
    PutAt(parent, i, newDevice);
    newDevice->ReplaceChild(0, existing);
    existing->SetParent(newDevice);
    newDevice->AttachPipeToJoint(0, existing);
    RehangWithTwoPortJoint(*this, parent, i, newDevice);
    Relayout();
}

namespace {

// The controller itself, or null for a parent of any other type, so callers can test and cast in
// one step.
CDVControllerMasterDevice* PortController(CDevice* parent)
{
    const int type = TypeOf(parent);
    const bool controller = type == kDeviceTypeMainController || type == kDeviceTypeSubController
                            || type == kDeviceTypeSingleController;
    return controller ? static_cast<CDVControllerMasterDevice*>(parent) : nullptr;
}

} // namespace

// Gives the attribute of the outdoor unit when the device hangs directly below it, and null
// otherwise. The attribute stays the parent's property; in a "DLV" system it is given only with
// outdoor flag 1.
CDeviceAttribute* MainPipeAttribute(const CSystem& system, const CDevice* device)
{
    CDevice* parent = device ? device->GetParent() : nullptr;
    if (!parent || parent == device || !(parent->GetDeviceType() & kDeviceTypeOutdoor))
        return nullptr;
    // A unit connected directly keeps its own pipe: the calculation reads it there.
    if (system.IsTypeName("DLV") && system.GetDlvOutdoorFlag() != 1)
        return nullptr;
    return parent->GetAttribute();
}

// Zero means no choice: it clears the flag but leaves the stored size alone. Liquid 9.5 with gas
// 0.0 stores 9.5 as given, while the old gas size stays in its field and ChosenGasSize returns
// 0.0.
void WriteChosenPipeSizes(CDeviceAttribute* holder, double liquid, double gas)
{
    if (!holder)
        return;
    holder->m_bLiquidSizeGiven = liquid != 0.0 ? 1 : 0;
    if (liquid != 0.0)
        holder->m_dLiquidSize = liquid;
    holder->m_bGasSizeGiven = gas != 0.0 ? 1 : 0;
    if (gas != 0.0)
        holder->m_dGasSize = gas;
}

// The flag decides, not the field, which may still hold a size from an earlier choice.
double ChosenLiquidSize(const CDeviceAttribute& holder)
{
    return holder.m_bLiquidSizeGiven ? holder.m_dLiquidSize : 0.0;
}

double ChosenGasSize(const CDeviceAttribute& holder)
{
    return holder.m_bGasSizeGiven ? holder.m_dGasSize : 0.0;
}

// Acts only for a single controller in a system of the Q3 family whose outdoor record has a
// capacity of 400 or more; 399 changes nothing.
void ReselectOutdoorForSingleController(CSystem& system, CDevice* controller)
{
    if (!IsQ3FamilySeries(system.GetTypeName()) || TypeOf(controller) != kDeviceTypeSingleController)
        return;
    const COutDoorSpec* outdoor = RootOutdoorSpec(system);
    if (outdoor && outdoor->m_capacity >= 400)
        if (auto* q3 = dynamic_cast<CSystemQ3*>(&system))
            q3->ReduceOutdoorForSingleController();
}

// Brings the joint pipe of a placed unit in line with its present size. There are three starting
// points: a four-port joint, a two-port joint or none. A joint that still fits is kept; one that
// no longer fits is removed before a different one is made, and none is made if a single port will
// do.
void ReviewPortConnection(CSystem& system, CDevice* unit)
{
    if (TypeOf(unit) != kDeviceTypeIndoor || !unit->GetParent())
        return;
    const CDeviceSpec* record = unit->GetSpec();
    // The flag selects both the code that is read and the limits it is held against: 32 and 65
    // with it, 80 and 160 without.
    const bool ul = record && record->m_ulFlag == QLatin1String("1");
    const int code = ul ? IndoorCode(record, 1) : MetricCode(record);
    const bool r22 = RefrigerantCode(system) == 0;
    CPipeJointDevice* joint = unit->TwoPortJointMember();
    if (!joint && unit->HasTwoPortConnection())
        joint = FindTwoPortJointPipe(unit);
    CDevice* parent = unit->GetParent();
    // With a metric code of 100 and refrigerant code 0, a unit no longer too large for a port
    // loses the four-port joint and gets a two-port one, as 100 is above 80.
    if (joint && TypeOf(joint) == kDeviceTypePipeJoint4) {
        if (system.IsIndoorTooLargeForPort(unit, unit))
            return;
        RehangJointPipe(system, joint, unit, nullptr);
        // Too small for four ports, but still more than one takes.
        if (r22 && code > (ul ? 32 : 80))
            if (CDVControllerMasterDevice* controller = PortController(parent))
                controller->MakeTwoPortConnection(unit);
        return;
    }
    // A two-port joint stays while two ports are needed. Otherwise it goes, and with refrigerant
    // code 0 a metric code of 200, being above 160, leads to four ports instead.
    if (joint) {
        if (system.NeedsTwoPorts(unit, unit, 0, 1))
            return;
        RehangJointPipe(system, joint, unit, nullptr);
        if (r22 && code > (ul ? 65 : 160))
            if (CDVControllerMasterDevice* controller = PortController(parent))
                controller->MakeFourPortConnection(unit);
        return;
    }
    if (system.NeedsTwoPorts(unit, unit, 0, 1)) {
        if (TypeOf(parent) == kDeviceTypeBranchBox && system.IsTypeName("DLV")) {
            static_cast<CBranchBoxDevice*>(parent)->MakeTwoPortConnection(unit);
            return;
        }
        // The nearest controller on the way to the root makes the connection, which need not be
        // the unit's direct parent.
        CDevicePathToRootIterator up(unit);
        CDeviceFilter controllers(kDeviceTypeMainController | kDeviceTypeSubController | kDeviceTypeSingleController, &up);
        if (CDevice* controller = controllers.Next())
            static_cast<CDVControllerMasterDevice*>(controller)->MakeTwoPortConnection(unit);
    } else if (system.IsIndoorTooLargeForPort(unit, unit)) {
        if (CDVControllerMasterDevice* controller = PortController(parent))
            controller->MakeFourPortConnection(unit);
    }
}

// Returns null when there is no parent or the depth check refuses; after a refusal the new device
// may be gone.
CDevice* CSystem::ReplaceDevice(CDevice* newDevice, CDevice* oldDevice, int relayout, int)
{
    m_commandTarget = nullptr;
    CDevice* parent = oldDevice ? oldDevice->GetParent() : nullptr;
    if (!parent || !newDevice)
        return nullptr;
    if (RefusesReplace(newDevice, oldDevice))
        return nullptr;
    const int i = FindByReplaceMark(parent, oldDevice);
    if (i < 0) {
        if (relayout)
            Relayout();
        return newDevice;
    }
    RehangBranch(*this, parent, i, newDevice);
    // Branches must change hands while the old device still exists, hence before any deletion
    // below.
    if (newDevice->HasChildren() && oldDevice->HasChildren())
        newDevice->TakeOverBranchesOf(oldDevice);
    PutAt(parent, i, newDevice);
    // Exactly one of two ways frees the old device: a unit of the box dies with the detached
    // owner, anything else through delete.
    std::unique_ptr<CIndoorDevice> owned = DetachFromIndoorBox(oldDevice);
    oldDevice->m_bDeleteUnits = 1;
    if (!owned)
        delete oldDevice;
    owned.reset();
    if (relayout)
        Relayout();
    return newDevice;
}

// With swap, source and target trade places and the source is returned. Without it, the source
// stays where it is and a copy replaces the target, which is deleted. Null means nothing was
// moved.
CDevice* CSystem::MoveDevice(CDevice* source, CDevice* target, int swap, int relayout)
{
    m_commandTarget = nullptr;
    CDevice* targetParent = target ? target->GetParent() : nullptr;
    if (!targetParent || !source)
        return nullptr;
    const int sourceType = TypeOf(source);
    // Swapping a header or joint with a device below it would make it a child of its own branch
    // and close the tree into a loop.
    if (swap && (sourceType == kDeviceTypeHeader || sourceType == kDeviceTypeJoint) && target->IsDescendantOf(source))
        return nullptr;
    // A swap moves both subtrees, so each has to fit under the other's parent; a copy only has to
    // fit at the target.
    if (!FitsBelow(targetParent, TreeHeight(source)) || (swap && !FitsBelow(source->GetParent(), TreeHeight(target))))
        return nullptr;
    const int i = FindByReplaceMark(targetParent, target);
    CDevice* result = nullptr;
    if (i >= 0 && swap) {
        CDevice* sourceParent = source->GetParent();
        const int j = IndexByIdentity(sourceParent, source);
        if (j >= 0) {
            // Both rectangles are read before either device moves, as the offsets are opposite:
            // with left edges 100 and 300, the source moves by 200 and the target by -200.
            const CRect s = source->Rect();
            const CRect t = target->Rect();
            PutAt(sourceParent, j, target);
            RehangBranch(*this, sourceParent, j, target);
            source->Offset(t.left - s.left, t.top - s.top);
            target->Offset(s.left - t.left, s.top - t.top);
            PutAt(targetParent, i, source);
            RehangBranch(*this, targetParent, i, source);
            result = source;
        }
    } else if (i >= 0) {
        CDevice* copy = source->Clone(this, targetParent);
        if (copy) {
            AdoptUnits(*this, copy);
            const int type = TypeOf(copy);
            if (type == kDeviceTypeIndoor) {
                ClearUnitAddresses(copy);
                // In "N" systems the grouping needs the target's group, so it happens before the
                // target is deleted further down.
                if (IsTypeName("N")
                    && (TypeOf(targetParent) == kDeviceTypeBranchBox || TypeOf(source->GetParent()) == kDeviceTypeBranchBox)) {
                    copy->SetParent(targetParent);
                    GroupWith(copy, target);
                }
            } else if (type == kDeviceTypeBranchBox) {
                // Clearing comes first, so the renumbering reads -1 at the ports and passes it to
                // the units in the box instead of claiming the source's addresses again.
                ClearAddresses(copy);
                RenumberBranchBoxAddresses(CSystemProject::Addresses(), copy);
                if (IsTypeName("N")) {
                    for (int k = 0, n = ChildCount(copy); k < n; ++k)
                        if (TypeOf(ChildAt(copy, k)) == kDeviceTypeIndoor)
                            PutInNewGroup(ChildAt(copy, k));
                }
            } else if (type == kDeviceTypeJoint || type == kDeviceTypeHeader || type == kDeviceTypeSubController) {
                if (type == kDeviceTypeSubController)
                    copy->SetAddress(0, -1);
                // Every unit below the copy loses its addresses and sequence number, since the
                // source keeps its own.
                CDeviceDepthPriIterator walk(copy);
                CDeviceFilter units(kDeviceTypeIndoor, &walk);
                for (CDevice* d = units.Next(); d; d = units.Next())
                    ClearUnitAddresses(d);
            }
            // The copy's top left corner is aligned with the target's. The target goes last,
            // because its rectangle and place are needed until then.
            const CRect t = target->Rect();
            const CRect c = copy->Rect();
            copy->Offset(t.left - c.left, t.top - c.top);
            PutAt(targetParent, i, copy);
            RehangBranch(*this, targetParent, i, copy);
            DeleteDevice(*this, target);
            result = copy;
        }
    }
    if (relayout)
        Relayout();
    return result;
}

// Either leaves an empty slot in the branch or closes the gap by pulling up the one used child.
// Returns what now stands there, the slot or the copy of that child, and null if the device is not
// found below a parent.
CDevice* CSystem::RemoveDevice(CDevice* device, int recalculate, int keepSlot, int forceSlot)
{
    m_commandTarget = nullptr;
    CDevice* parent = device ? device->GetParent() : nullptr;
    if (!parent)
        return nullptr;
    const int i = FindByReplaceMark(parent, device);
    if (i < 0)
        return nullptr;
    const int type = TypeOf(device);
    CDevice* result = nullptr;
    // The gap is closed only when neither flag asks for a slot, exactly one branch is used and the
    // type is none of those listed.
    const bool slot = forceSlot || keepSlot || device->CountUsedBranches() != 1 || IsControllerOrWaterBox(type)
        || type == kDeviceTypeIndoor || type == kDeviceTypeCap || type == kDeviceTypeBranchBox;
    if (slot) {
        CDevice* empty = CreateDevice(this, parent, 0, device->Rect(), QString());
        PutAt(parent, i, empty);
        RehangBranch(*this, parent, i, empty);
        device->SetTwoPortJoint(nullptr);
        if (type == kDeviceTypeIndoor) {
            // The unit waits in the box again, without its network addresses.
            if (auto* attribute = dynamic_cast<CIndoorAttribute*>(device->Attribute()))
                attribute->SetPlaced(0);
            // The unit is not deleted here, because the box still owns it; it only loses its link
            // to the tree.
            device->m_nReplaceMark = 0;
            device->SetParent(nullptr);
            const int n = device->Attribute() ? int(device->Attribute()->m_addresses.GetSize()) : 0;
            for (int k = 0; k < n; ++k)
                if (device->GetAddress(k) > 0)
                    device->SetAddress(k, -1);
        } else {
            device->m_bDeleteUnits = 0;
            DeleteDevice(*this, device);
        }
        result = empty;
    } else {
        CDevice* used = nullptr;
        for (int k = 0, n = ChildCount(device); k < n && !used; ++k) {
            CDevice* child = ChildAt(device, k);
            const int t = TypeOf(child);
            // Empty slots and caps do not count as a used branch.
            if (t != kDeviceTypeEmpty && t != kDeviceTypeCap)
                used = child;
        }
        // The child is copied rather than moved, so the device can be disposed of together with
        // its original branch. If the copy fails, the tree stays unchanged.
        CDevice* copy = used ? used->Clone(this, parent) : nullptr;
        if (copy) {
            AdoptUnits(*this, copy);
            const CRect v = device->Rect();
            const CRect c = copy->Rect();
            copy->Offset(v.left - c.left, v.top - c.top);
            // The addresses are carried over while the original still exists; here the copy
            // replaces it, so they are not cleared as they are in MoveDevice.
            CopyIndoorAddresses(used, copy);
            PutAt(parent, i, copy);
            RehangWithTwoPortJoint(*this, parent, i, copy);
            device->m_bDeleteUnits = 1;
            DeleteDevice(*this, device);
            result = copy;
        }
    }
    if (recalculate) {
        Relayout();
        Recalculate(result, 1);
    }
    return result;
}

// Does nothing unless automatic piping is on, an outdoor model is present and there is a root. The
// extent is updated after piping and before the recalculation.
void CSystem::AutoPipeAndRecalculate()
{
    if (!m_autoPiping || !HasOutdoorModelInArea() || !m_root)
        return;
    int index = 0;
    m_root->AutoPipe(m_indoorBox, index);
    UpdateExtent();
    Recalculate(nullptr, 1);
}

namespace {

// The current project of the view's document comes first; the system's own project is the
// fallback, for instance when there is no view.
CSystemProject* GroupProject(const CSystem& system)
{
    const CQuorPipingView* view = system.GetView();
    if (CSystemProject* current = CSystemProject::CurrentProjectOf(view ? view->GetDocument() : nullptr))
        return current;
    return CSystemProject::Of(system.GetProject());
}

} // namespace

// The old group is left before a project is looked up, so without a project the unit ends up in no
// group.
void CSystem::PutInNewGroup(CDevice* unit)
{
    if (!unit)
        return;
    if (CGroup* old = unit->GetGroup())
        RemoveUnitFromGroup(*old, unit);
    CSystemProject* project = GroupProject(*this);
    if (!project)
        return;
    AddUnitToGroup(*project->InsertNumberedGroup(), unit);
}

// Joins the target's group if the target is an indoor unit that has one; in other cases the unit
// gets a new group, as in PutInNewGroup.
void CSystem::GroupWith(CDevice* unit, CDevice* target)
{
    if (!unit)
        return;
    if (CGroup* old = unit->GetGroup())
        RemoveUnitFromGroup(*old, unit);
    if (TypeOf(target) == kDeviceTypeIndoor && target->GetGroup()) {
        AddUnitToGroup(*target->GetGroup(), unit);
        return;
    }
    CSystemProject* project = GroupProject(*this);
    if (!project)
        return;
    AddUnitToGroup(*project->InsertNumberedGroup(), unit);
}

void CSystem::RenumberBranchBoxAddresses(CAddressManager& manager, CDevice* branchBox)
{
    RenumberDroppedBranchBoxAddresses(manager, branchBox, branchBox);
}

// Passes the port addresses of one box to the units at the same ports of the receiver. With
// addresses 5, 6, 7 and a receiver of two units, these get 5 and 6 and the loop stops at port 2. A
// port with -1 still writes -1 to its unit but claims nothing.
void CSystem::RenumberDroppedBranchBoxAddresses(CAddressManager& manager, CDevice* branchBox, CDevice* receiver)
{
    if (!IsTypeName("N") || !branchBox || !receiver)
        return;
    const int ports = branchBox->GetAddressCount();
    const int children = ChildCount(receiver);
    for (int i = 0; i < ports; ++i) {
        if (receiver != branchBox && i >= children)
            break;
        const int address = branchBox->GetAddress(i);
        // Port 0 is left out of the reservation; its address is claimed only if a unit sits there.
        if (address >= 0 && i != 0)
            CSystemProject::ReserveIndoorAddress(manager, address);
        CDevice* child = ChildAt(receiver, i);
        if (TypeOf(child) == kDeviceTypeIndoor) {
            child->SetAddress(0, address);
            if (address >= 0)
                CSystemProject::ClaimIndoorAddress(manager, address);
        }
    }
}

// --- releasing two-port connections ----------------------------------------------

namespace {

bool IsTwoPortController(const CDevice* d)
{
    const int t = d ? d->GetDeviceType() : 0;
    return t == kDeviceTypeMainController || t == kDeviceTypeSingleController || t == kDeviceTypeSubController;
}

// The main controller's last port leads to the sub controllers, not to a unit.
int LastUnitPort(const CParentDevice* c)
{
    // With 16 children the last unit port is index 14 on a main controller and 15 on the others.
    return c->GetDeviceType() == kDeviceTypeMainController ? c->ChildCount() - 2 : c->ChildCount() - 1;
}

bool PortReleasable(const CSystem* s, CDevice* d)
{
    if (!d || !d->HasTwoPortConnection() || s->GetUlFlag() == 1)
        return false;
    // The range is open at the bottom and closed at the top: 81 and 140 qualify, 80 and 141 do
    // not.
    const int index = GetBranchCapacityIndex(d);
    return index > 80 && index <= 140;
}

} // namespace

// A cheap test of whether a release is worth offering. It does not look at the kind of joint, so
// ReleaseTwoPortConnections, which does, may still release nothing after a 1.
int CSystem::CanReleaseTwoPort(CDevice* controller)
{
    if (!IsTwoPortController(controller) || model_services::ProjectRefrigerantCode(this) != 3
        || !IsQ3FamilySeries(GetTypeName()))
        return 0;
    auto* c = dynamic_cast<CParentDevice*>(controller);
    if (!c)
        return 0;
    for (int i = 0; i <= LastUnitPort(c); ++i)
        if (PortReleasable(this, c->ChildAt(i)))
            return 1;
    return 0;
}

// Children and pipes are shifted in parallel by port index, so both lists must have the same
// length. Returns the number of joints released.
int CSystem::ReleaseTwoPortConnections(CDevice* controller)
{
    auto* c = dynamic_cast<CParentDevice*>(controller);
    if (!c || !IsTwoPortController(controller) || c->ChildCount() != c->PipeCount())
        return 0;
    const int count = c->ChildCount();
    const int last = LastUnitPort(c);
    int released = 0;
    // After a release, port i + 1 holds the device that was at i + 2, so the next pass examines it
    // in its new place.
    for (int i = 0; i < count && i + 1 < c->ChildCount(); ++i) {
        CDevice* d = c->ChildAt(i);
        if (!PortReleasable(this, d))
            continue;
        CPipeJointDevice* joint = FindTwoPortJointPipe(d);
        // Only a joint of this port and the next one is a two-port connection here.
        if (!joint || joint->GetDeviceType() != kDeviceTypePipeJoint)
            continue;
        CPipeDevice* here = c->PipeAt(i);
        CPipeDevice* next = c->PipeAt(i + 1);
        const bool pair = (joint->FirstPipe() == here && joint->SecondPipe() == next)
                          || (joint->FirstPipe() == next && joint->SecondPipe() == here);
        if (!pair)
            continue;
        // The owner drops its pointer before the joint is deleted, so that it does not keep a
        // dangling one.
        if (CDevice* owner = FindTwoPortJointOwner(d))
            owner->SetTwoPortJoint(nullptr);
        // Each pipe leads to its own port's device again (the freed slot comes
        // back); every unit that still names the joint forgets it.
        DeleteJointPipe(*this, joint);
        ++released;
        // The freed port is already the last unit port or lies beyond it, so nothing has to move.
        if (i + 1 >= last)
            continue;
        // The freed port goes to the last unit port; the ports between move
        // one down, each device with its pipe (and any joint pipe on them).
        CDeviceArray& children = *c->GetChildren();
        CPipeArray& pipes = *c->GetPipes();
        // With i = 0 and last = 3, devices A, free, C, D become A, C, D, free. The port after the
        // last unit port of a main controller is not touched.
        std::rotate(children.begin() + (i + 1), children.begin() + (i + 2), children.begin() + (last + 1));
        // Where a pipe leaves the controller belongs to the port, not to the pipe.
        std::vector<std::pair<C2Point, C2Point>> drawn;
        // The segments are saved in port order before the pipes rotate; port k finds its own again
        // at index k - i - 1.
        for (int k = i + 1; k <= last; ++k)
            drawn.emplace_back(c->PipeAt(k)->m_seg1, c->PipeAt(k)->m_seg2);
        std::rotate(pipes.begin() + (i + 1), pipes.begin() + (i + 2), pipes.begin() + (last + 1));
        for (int k = i + 1; k <= last; ++k) {
            CPipeDevice* pipe = c->PipeAt(k);
            // The shift has to be worked out before the segment is overwritten, as it is the
            // distance from the pipe's old start to the port's.
            const int dx = drawn[size_t(k - i - 1)].first.x1 - pipe->m_seg1.x1;
            const int dy = drawn[size_t(k - i - 1)].first.y1 - pipe->m_seg1.y1;
            pipe->m_seg1 = drawn[size_t(k - i - 1)].first;
            pipe->m_seg2 = drawn[size_t(k - i - 1)].second;
            // A joint is shared by two pipes, so it moves with its first pipe only and is not
            // shifted twice.
            if (pipe->m_pJoint && pipe->m_pJoint->FirstPipe() == pipe)
                pipe->m_pJoint->Offset(dx, dy);
        }
        // Pipes with a joint keep that connection; the others are hung on the device that now
        // shares their port.
        for (int k = i + 1; k <= last; ++k)
            if (!c->PipeAt(k)->m_pJoint)
                c->AttachPipeToJoint(k, c->ChildAt(k));
    }
    // One relayout after the loop covers all releases, and none is done if nothing changed.
    if (released)
        Relayout();
    return released;
}
