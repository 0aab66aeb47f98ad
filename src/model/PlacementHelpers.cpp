/*
 * Places units from the box onto device branches and forks branches into new devices. The
 * functions share one index into the box: NextMarkedUnit moves it to a marked unit, and whoever
 * places that unit must step past it. ReplaceBranch is the common step that swaps a branch's
 * occupant and reconnects its pipe. AutoPipeTwoBranches picks the scheme by system family, filling
 * the branches itself for the K family and returning candidate specs for the Q3 family.
 */
#include "model/PlacementHelpers.h"

#include "catalogue/DeviceSpec.h"
#include "framework/Archive.h"
#include "framework/SalesRegion.h"
#include "model/IndoorAttribute.h"
#include "model/DeviceFactory.h"
#include "model/IndoorDevice.h"
#include "model/JointDevice.h"
#include "catalogue/ItemKind.h"
#include "model/ModelServices.h"
#include "model/ParentDevice.h"
#include "model/PipeDevice.h"
#include "model/DeviceSystem.h"

#include <algorithm>

namespace placement {

void PlaceUnit(CIndoorDevice* unit, CDevice* parent, const CRect& rect)
{
    unit->SetRect(rect.left, rect.top, rect.right, rect.bottom);
    unit->SetParent(parent);
    // A unit without an attribute is still placed, just not flagged.
    if (CIndoorAttribute* a = unit->IndoorAttribute())
        a->SetPlaced(1);
    if (!unit->GetSystem() && parent)
        unit->SetSystem(parent->GetSystem());
}

CDevice* ReadChildDevice(CArchive& ar, CDevice* parent)
{
    bool isNew = false;
    CObject* obj = ar.ReadObjectOrShared(CDevice::StaticRuntimeClass(), &isNew);
    if (!obj)
        ar.Fail(CArchiveException::badClass);
    auto* device = static_cast<CDevice*>(obj);
    // An object already read earlier in the archive comes back as shared rather than new. Giving
    // it a second parent would put one device in two places in the tree, hence the checks.
    if (!isNew) {
        // Only a placed unit may appear twice, and only under one parent.
        if (device->GetDeviceType() != kDeviceTypeIndoor || device->GetParent())
            ar.Fail(CArchiveException::badIndex);
    }
    device->SetParent(parent);
    return device;
}

CIndoorDevice* NextMarkedUnit(CIndoorBox& units, int& index)
{
    if (index < 0)
        index = 0;
    // The index stops on the unit that is returned, not after it, so calling again without
    // advancing yields the same unit.
    while (index < int(units.size()) && units[size_t(index)]->m_nBoxSelection != 1)
        ++index;
    return index < int(units.size()) ? units[size_t(index)].get() : nullptr;
}

void ReplaceBranch(CParentDevice* parent, int branch, CDevice* device)
{
    // Fetched before the slot is overwritten, because the old occupant is still needed for
    // disposal at the end. The branch must exist in both the children and the pipes.
    CDevice* old = parent->ChildAt(branch);
    (*parent->m_pChildren)[size_t(branch)] = device;
    parent->PipeAt(branch)->AttachToJoint(device);
    parent->DisposeDevice(old);
}

namespace {
CDevice* MakeNamedDevice(CParentDevice* parent, int itemKind, const CRect& rect, const QString& createModel,
                         const QString& model)
{
    // Holds the new device until it is fully named, so an exception in between does not leak it.
    std::unique_ptr<CDevice> made(CreateDevice(parent->GetSystem(), parent, itemKind, rect, createModel));
    if (made) {
        made->GetAttribute()->SetModelName(model);
        made->SetModel(model);
    }
    return made.release();
}

void PlaceAndPipeOn(CParentDevice* parent, int branch, CDevice* device, CIndoorBox& units, int& index)
{
    if (!device)
        return;
    ReplaceBranch(parent, branch, device);
    device->AutoPipe(units, index);
}
} // namespace

void ForkBranch(CParentDevice* parent, int branch, int itemKind, const CRect& rect, const QString& model,
                CIndoorBox& units, int& index)
{
    PlaceAndPipeOn(parent, branch, MakeNamedDevice(parent, itemKind, rect, model, model), units, index);
}

std::optional<SubControllerFork> AutoPipeTwoBranches(CParentDevice* parent, CIndoorBox& units, int& index)
{
    namespace ds = model_services;
    if (parent->ChildCount() < 2 || parent->PipeCount() < 2)
        return std::nullopt;
    SubControllerFork fork;
    fork.first = parent->ChildAt(0)->Rect();
    fork.second = parent->ChildAt(1)->Rect();
    const CDeviceSystem* system = parent->DeviceSystem();
    const QString t = system ? system->GetTypeName() : QString();
    if (ds::IsKFamily(t)) {
        AutoPipeTwoWayK(parent, units, index, fork.first, fork.second);
        return std::nullopt;
    }
    if (!ds::IsQ3Family(t))
        return std::nullopt;
    const int ulFlag = system ? system->GetUlFlag() : -1;
    const bool mixed = RegionHasUlChoice(ReadSalesRegion());
    fork.all = ds::SpecsOfSeries(QStringLiteral("Q3"), 0x10);
    // In a region with a UL choice, a spec whose UL number differs from the system's flag stays in
    // the full list but does not qualify; elsewhere the item kind alone decides.
    for (CDeviceSpec* s : fork.all)
        if (ds::SpecItemKind(s) == kItemKindDvSub && (!mixed || ds::SpecUlNumber(s) == ulFlag))
            fork.qualifying.push_back(s);
    return fork;
}

void AutoPipeTwoWayK(CParentDevice* parent, CIndoorBox& units, int& index, const CRect& r0, const CRect& r1)
{
    // The chain of joints is walked in a loop, not by each joint calling the
    // next: a box of any size never deepens the stack. The chain ends where
    // the tree reaches the levels the project file can nest; the units left
    // wait in the box.
    std::vector<int> markedFrom(units.size() + 1, 0);
    // Filled from the back, so each entry counts the marked units from that position to the end.
    // Selections 1, 0, 1, 1 give 3, 2, 2, 1, 0, and the extra last entry covers an index at the
    // end of the box.
    for (size_t i = units.size(); i-- > 0;)
        markedFrom[i] = markedFrom[i + 1] + (units[i]->m_nBoxSelection != 0 ? 1 : 0);
    int level = 0;
    // The parent itself counts, so a device without a parent is at level 1.
    for (const CDevice* d = parent; d; d = d->GetParent())
        ++level;
    CParentDevice* at = parent;
    CRect first = r0;
    CRect second = r1;
    // Captures the current device by reference, so the same lambda serves each joint as the chain
    // moves down. The index advances only after a unit has been placed.
    auto place = [&](int branch, const CRect& r) {
        CIndoorDevice* unit = NextMarkedUnit(units, index);
        if (!unit)
            return false;
        PlaceUnit(unit, at, r);
        ReplaceBranch(at, branch, unit);
        ++index;
        return true;
    };
    // With three marked units, the first goes on branch 0 and a joint on branch 1, as two are
    // left; the second goes on the joint's branch 0, and the third, now the only one left, on its
    // branch 1.
    for (;;) {
        if (!place(0, first))
            return;
        const int left = markedFrom[size_t(std::clamp(index, 0, int(units.size())))];
        if (left == 0)
            return;
        // A joint here holds its units two levels below this device.
        if (left == 1 || level + 2 > CDeviceSystem::kMaxTreeLevels) {
            place(1, second);
            return;
        }
        const CDeviceSystem* system = at->DeviceSystem();
        const QString model = model_services::FirstModelOfItemKind(system ? system->GetTypeName() : QString(),
                                                                   kItemKindJoint);
        CDevice* joint = MakeNamedDevice(at, kItemKindJoint, second, QString(), model);
        if (!joint)
            return;
        ReplaceBranch(at, 1, joint);
        auto* next = dynamic_cast<CJointDevice*>(joint);
        // A joint that does not follow the two-way K scheme pipes the remaining units by its own
        // rules, and the chain ends here.
        if (!next || !next->PipesTwoWayK()) {
            joint->AutoPipe(units, index);
            return;
        }
        at = next;
        // Both rectangles are read now, while the joint's initial children are still in place; the
        // next round replaces them.
        first = next->ChildAt(0)->Rect();
        second = next->ChildAt(1)->Rect();
        ++level;
    }
}

} // namespace placement
