/*
 * Builds the device object that belongs to an item kind and answers questions about the device
 * tree below or above a given device. The tree functions sum the capacity codes of indoor units,
 * carry addresses from one tree to a copy, and find the unit that holds a two-port joint. Most of
 * them lay a type filter over a pre-order walk, which leaves out the device it starts from, so the
 * start device is handled separately where it matters. The walks rely on the tree keeping its
 * shape while they run.
 */
#include "model/DeviceFactory.h"

#include <QFileInfo>
#include "model/BranchBoxDevice.h"
#include "model/CapDevice.h"
#include "model/DVControllerMasterDevice.h"
#include "model/DVControllerSingleDevice.h"
#include "model/DVControllerSlaveDevice.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DevicePathToRootIterator.h"
#include "model/DistributionDevice.h"
#include "model/EmptyDevice.h"
#include "model/HDVDevice.h"
#include "model/HeaderDevice.h"
#include "model/IndoorDevice.h"
#include "catalogue/ItemKind.h"
#include "model/JointDevice.h"
#include "model/ModelServices.h"
#include "model/OutdoorDevice.h"
#include "model/OutdoorDeviceTidraNImpl.h"
#include "model/PipeJointDevice.h"
#include "model/RootBranchDevice.h"
#include "model/RootBranchEmptyDevice.h"
#include "model/WDVDevice.h"
#include "model/DeviceSystem.h"

namespace svc = model_services;

namespace {
// A branch count from the catalogue, kept within what a diagram can hold.
int Bounded(int n)
{
    // 256 is still accepted; 257 or -1 becomes 0, so the device is built with no branches rather
    // than with an absurd number.
    return (n < 0 || n > 256) ? 0 : n;
}
} // namespace

CDevice* NewEmptyDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect)
{
    return new CEmptyDevice(system, parent, itemKind, rect);
}

CDevice* NewRootBranchEmptyDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect)
{
    return new CRootBranchEmptyDevice(system, parent, itemKind, rect);
}

// The model matters only for the kinds whose port or branch count comes from the catalogue; the
// others ignore it. A kind without a class here gives null, so callers must test the result.
CDevice* CreateDevice(CSystem* system, CDevice* parent, int kind, const CRect& rect, const QString& model)
{
    switch (kind) {
    case 0:
        return NewEmptyDevice(system, parent, kind, rect);
    case 1: case 46: case 55: case 57: case 67:
        return new COutDoorDevice(system, parent, kind, rect, 1);
    case 42:
        return new COutDoorDeviceTidraNImpl(system, parent, kind, rect, 1);
    case 7:
        return new CJointDevice(system, parent, kind, rect, 2);
    case 8: case 9: case 10: case 11: {
        // Indexed by kind - 8, so the table and the case labels must stay in step: kind 10 takes
        // index 2 and gets 8 branches.
        static const int branches[] = {4, 7, 8, 10};
        return new CHeaderDevice(system, parent, kind, rect, branches[kind - 8]);
    }
    case 23:
        return new CCapDevice(system, parent, kind, rect);
    case 24:
        return new CDVControllerMasterDevice(system, parent, kind, rect, Bounded(svc::ControllerPortCount(svc::FindSpec(model))), 1);
    case 25:
        return new CDVControllerSingleDevice(system, parent, kind, rect, Bounded(svc::ControllerPortCount(svc::FindSpec(model))));
    case 26:
        return new CDVControllerSlaveDevice(system, parent, kind, rect, Bounded(svc::ControllerPortCount(svc::FindSpec(model))));
    case 44:
        // The caller's rectangle is not used; this device is always created at a fixed place and
        // size.
        return new CRootBranchDevice(system, parent, kind, CRect(221, 75, 293, 91));
    case 48:
        return new CBranchBoxDevice(system, parent, kind, rect, Bounded(svc::BranchBoxBranchCount(svc::FindSpec(model))));
    case 49: case 50: case 51:
        // The last argument follows from the kind: 49 gives 2, 50 gives 3 and 51 gives 4.
        return new CDistributionDevice(system, parent, kind, rect, kind - 47);
    case 89:
        return new CWDVDevice(system, parent, kind, rect, Bounded(svc::ControllerPortCount(svc::FindSpec(model))));
    case 129:
        return new CHDVDevice(system, parent, kind, rect, Bounded(svc::ControllerPortCount(svc::FindSpec(model))));
    default:
        break;
    }
    if ((kind >= 12 && kind <= 22) || kind == 52 || kind == 53 || kind == 54 || kind == 77 || kind == 78 || kind == 81
        || kind == 88 || kind == 90 || kind == 91 || kind == 104 || kind == 145 || kind == 217)
        return new CIndoorDevice(system, parent, kind, rect);
    return nullptr;
}

// Adds to the caller's sum without resetting it, so the caller must start it at a known value. The
// recursion ends at an indoor unit, and one without a catalogue row or record values adds nothing.
void AddIndoorCapacityCodes(CDevice* device, int& sum)
{
    if (!device)
        return;
    if (device->GetDeviceType() == kDeviceTypeIndoor) {
        int code = 0;
        double c = 0, s = 0, h = 0;
        if (CDeviceSpec* spec = device->LookupSpec(); spec && svc::IndoorRecordValues(spec, &code, &c, &s, &h))
            sum += code;
        return;
    }
    if (device->HasChildren())
        if (CDeviceArray* children = device->GetChildren())
            for (CDevice* child : *children)
                AddIndoorCapacityCodes(child, sum);
}

namespace {
int UnitCode(CDevice* unit)
{
    // The system pointer is tested first because a device may stand outside any system; it then
    // counts as not UL.
    const bool ul = unit->GetSystem() && unit->DeviceSystem()->GetUlFlag() == 1;
    return svc::IndoorCapacityCode(unit->LookupSpec(), ul);
}
} // namespace

int SumIndoorCapacityIndex(CDevice* device)
{
    if (!device)
        return 0;
    // The walk below would never return the start device, so an indoor unit passed in has to be
    // answered here.
    if (device->GetDeviceType() == kDeviceTypeIndoor)
        return UnitCode(device);
    int sum = 0;
    CDeviceDepthPriIterator walk(device);
    // The filter draws from the walk through a pointer, so the walk is declared first and outlives
    // it.
    CDeviceFilter filter(kDeviceTypeIndoor, &walk);
    while (CDevice* d = filter.Next())
        sum += UnitCode(d);
    return sum;
}

// Sums the whole branch the device belongs to, not just what lies below it. For a unit under joint
// B, under joint A, under a controller, the climb ends with A as the start, and everything below A
// is counted.
int GetBranchCapacityIndex(CDevice* device)
{
    if (!device)
        return 0;
    CDevice* start = device;
    CDevice* parent = device->GetParent();
    const int pt = parent ? parent->GetDeviceType() : 0;
    // Directly under a controller the device is itself the top of its branch, and no climb is
    // needed. An abstract parent is ruled out before the mask test, so its type bits cannot pass
    // it off as a controller.
    if (!(parent && pt != kDeviceTypeAbstract && (pt & kMaskControllers))) {
        CDevicePathToRootIterator path(device);
        CDeviceFilter filter(int(kMaskControllers) | int(kDeviceTypeJoint), &path);
        while (CDevice* d = filter.Next()) {
            if (d->GetDeviceType() != kDeviceTypeJoint)
                break;
            // Overwritten at each joint on the way up, so the topmost one before the controller
            // remains.
            start = d;
        }
    }
    return SumIndoorCapacityIndex(start);
}

// Units are paired by position in the two walks, the first with the first and so on, so both trees
// need the same order of indoor units. Copying stops when either side runs out.
void CopyIndoorAddresses(CDevice* source, CDevice* target)
{
    if (!source || !target)
        return;
    CDeviceDepthPriIterator sw(source), tw(target);
    CDeviceFilter sf(kDeviceTypeIndoor, &sw), tf(kDeviceTypeIndoor, &tw);
    for (;;) {
        CDevice* s = sf.Next();
        if (!s)
            return;
        CDevice* t = tf.Next();
        if (!t)
            return;
        const int count = s->GetAddressCount();
        // Only addresses above 0 are carried over; where the source has 0 or -1, the target keeps
        // what it had.
        for (int i = 0; i < count; ++i)
            if (const int a = s->GetAddress(i); a > 0)
                t->SetAddress(i, a);
    }
}

namespace {
void CopyOwnAddresses(CDevice* device, CDevice* copy)
{
    const int count = device->GetAddressCount();
    for (int i = 0; i < count; ++i)
        if (const int a = device->GetAddress(i); a > 0)
            copy->SetAddress(i, a);
}
} // namespace

void CopyDeviceAddresses(CDevice* device, CDevice* copy)
{
    if (!device || !copy)
        return;
    const int t = device->GetDeviceType();
    if (t == kDeviceTypeIndoor || t == kDeviceTypeOutdoor) {
        CopyOwnAddresses(device, copy);
        return;
    }
    // These controllers have addresses of their own besides those of the units below them. Other
    // types skip this step and pass on only the indoor units' addresses.
    if (t == kDeviceTypeMainController || t == kDeviceTypeSingleController || t == kDeviceTypeSubController)
        CopyOwnAddresses(device, copy);
    CopyIndoorAddresses(device, copy);
}

namespace {
// The last joint met below the device before the first device of the stop set.
CDevice* BranchJoint(CDevice* device, int filterMask)
{
    // The walk leaves out its start, so a joint passed in is taken as the first candidate here.
    CDevice* joint = device->GetDeviceType() == kDeviceTypeJoint ? device : nullptr;
    constexpr int kStops = kDeviceTypeMainController | kDeviceTypeSingleController | kDeviceTypeSubController
                           | kDeviceTypeWaterBox | kDeviceTypeHybridController | kDeviceTypeBranchBox;
    CDeviceDepthPriIterator walk(device);
    // The mask must let through joints and the stop types alike: a stop type filtered out would
    // not end the search, and joints beyond it would be taken.
    CDeviceFilter filter(filterMask, &walk);
    while (CDevice* d = filter.Next()) {
        const int t = d->GetDeviceType();
        if (t == kDeviceTypeJoint)
            joint = d;
        else if (t & kStops)
            break;
    }
    return joint;
}

// The first indoor unit below the joint that holds a two-port joint; null when
// a sub controller or the end comes first.
CDevice* JointPipeHolderBelow(CDevice* joint)
{
    CDeviceDepthPriIterator walk(joint);
    CDeviceFilter filter(kDeviceTypeIndoor | kDeviceTypeSubController, &walk);
    while (CDevice* d = filter.Next()) {
        if (d->GetDeviceType() == kDeviceTypeSubController)
            return nullptr;
        if (d->TwoPortJointMember())
            return d;
    }
    return nullptr;
}
} // namespace

// Once a joint is found, only the units below it count: if none holds a two-port joint the result
// is null, even if the device has one itself. The device's own member is used only when there is
// no joint.
CPipeJointDevice* FindTwoPortJointPipe(CDevice* device)
{
    if (!device)
        return nullptr;
    if (CDevice* joint = BranchJoint(device, kMaskPortOwnersAndJoint)) {
        CDevice* holder = JointPipeHolderBelow(joint);
        return holder ? holder->TwoPortJointMember() : nullptr;
    }
    return device->TwoPortJointMember();
}

// Returns the unit that holds the joint rather than the joint itself. It searches with its own
// filter mask, so a change to the mask above does not carry over to it.
CDevice* FindTwoPortJointOwner(CDevice* device)
{
    if (!device)
        return nullptr;
    if (CDevice* joint = BranchJoint(device, 0x68386))
        return JointPipeHolderBelow(joint);
    return device->TwoPortJointMember() ? device : nullptr;
}

// A path that names an existing plain file gives 0, as does an empty one.
int DirectoryExists(const QString& path)
{
    return (!path.isEmpty() && QFileInfo(path).isDir()) ? 1 : 0;
}
