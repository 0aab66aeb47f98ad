/*
 * Provides the null-tolerant lookups and edit helpers that the system classes build on. Child
 * access goes through ChildCount and ChildAt, record access checks the spec kind before it casts,
 * and capacity codes come from IndoorCode. PortReference combines the root's record, the catalogue
 * and the nearest controller into one flag. The two joint-pipe helpers end in deletion, so a
 * caller must not use the joint after them.
 */
#include "systems/SystemInternal.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueAvailability.h"
#include "catalogue/DeviceSpec.h"
#include "model/SystemProject.h"
#include "systems/System.h"

namespace system_detail {

CDeviceSpecCatalogue* Catalogue()
{
    CQuorPipingApp* app = QuorApp();
    return app ? app->GetDeviceSpecCatalogue() : nullptr;
}

// Reading stops at the first character that is not a digit: " -12A" gives -12, "A12" gives 0 and
// an empty text gives 0.
int LeadingInt(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    long long v = 0;
    for (; i < t.size() && t[i].isDigit() && v < 1000000000LL; ++i)
        v = v * 10 + t[i].digitValue();
    return int(negative ? -v : v);
}

int UlNumber(const CDeviceSpec* spec)
{
    return spec ? LeadingInt(spec->m_ulFlag) : 0;
}

int TypeOf(const CDevice* device)
{
    return device ? device->GetDeviceType() : 0;
}

int ChildCount(CDevice* parent)
{
    if (!parent || !parent->HasChildren())
        return 0;
    const CDeviceArray* children = parent->GetChildren();
    return children ? int(children->size()) : 0;
}

CDevice* ChildAt(CDevice* parent, int i)
{
    // ChildCount is 0 for a null or childless parent, so this range test also covers those cases
    // and the access below needs no check of its own.
    if (i < 0 || i >= ChildCount(parent))
        return nullptr;
    return (*parent->GetChildren())[size_t(i)];
}

CDevice* FirstChild(CDevice* parent)
{
    return ChildAt(parent, 0);
}

int FindByReplaceMark(CDevice* parent, CDevice* device)
{
    if (!parent || !device)
        return -1;
    // The device is marked and the first marked child is taken as the match. The marks of the
    // children must be 0 beforehand, since a leftover mark on an earlier child would be found
    // instead.
    device->m_nReplaceMark = 1;
    const int n = ChildCount(parent);
    int found = -1;
    for (int i = 0; i < n; ++i) {
        CDevice* child = ChildAt(parent, i);
        if (child && child->m_nReplaceMark) {
            child->m_nReplaceMark = 0;
            found = i;
            break;
        }
    }
    // Cleared here too, because a device that is not among the children would otherwise keep its
    // mark and mislead the next search.
    device->m_nReplaceMark = 0;
    return found;
}

int IndexByIdentity(CDevice* parent, CDevice* device)
{
    const int n = ChildCount(parent);
    for (int i = 0; i < n; ++i)
        if (ChildAt(parent, i) == device)
            return i;
    return -1;
}

int RefrigerantCode(const CSystem& system)
{
    const CSystemProject* project = CSystemProject::Of(system.GetProject());
    return project ? project->ProjectRefrigerant() : 3;
}


} // namespace system_detail

#include "catalogue/DVcontrollerParentSpec.h"
#include "catalogue/DVcontrollerSlaveSpec.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFactory.h"
#include "model/IndoorDevice.h"
#include "model/PipeJointDevice.h"

namespace system_detail {

COutDoorSpec* RootOutdoorSpec(const CSystem& system)
{
    CDevice* root = system.GetRoot();
    CDeviceSpec* spec = root ? root->GetSpec() : nullptr;
    // The kind must be tested before the static_cast, which checks nothing at run time.
    return spec && spec->GetSpecKind() == kSpecOutdoor ? static_cast<COutDoorSpec*>(spec) : nullptr;
}

int RootDlvFlag(const CSystem& system)
{
    const COutDoorSpec* spec = RootOutdoorSpec(system);
    return spec ? spec->m_dlvFlag : 0;
}

int IndoorCode(const CDeviceSpec* record, int ulFlag)
{
    if (!record || record->GetSpecKind() != kSpecIndoor)
        return 0;
    // Just the value 1 picks the UL column; an unset flag of -1 reads the same column as 0.
    return static_cast<const CInDoorSpec*>(record)->GetCapacityCode(ulFlag == 1);
}

int IndoorCodeOfUnit(CDevice* unit, int ulFlag)
{
    return unit && TypeOf(unit) == kDeviceTypeIndoor ? IndoorCode(unit->GetSpec(), ulFlag) : 0;
}

int MetricCode(const CDeviceSpec* record)
{
    return IndoorCode(record, 0);
}

int SumBelow(CDevice* device)
{
    int sum = 0;
    if (device)
        AddIndoorCapacityCodes(device, sum);
    return sum;
}

int LimitedPortFlag(CDevice* controller)
{
    CDeviceSpec* spec = controller ? controller->GetSpec() : nullptr;
    if (!spec)
        return 0;
    if (spec->GetSpecKind() == kSpecDvSlave)
        return static_cast<CDVcontrollerSlaveSpec*>(spec)->m_limitedPort;
    if (spec->GetSpecKind() == kSpecDvParent)
        return static_cast<CDVcontrollerParentSpec*>(spec)->m_limitedPort;
    return 0;
}

CDevice* NearestController(CDevice* device)
{
    // The search starts at the parent, so a controller passed in does not find itself.
    for (CDevice* d = device ? device->GetParent() : nullptr; d; d = d->GetParent()) {
        const int t = TypeOf(d);
        if (t == kDeviceTypeMainController || t == kDeviceTypeSubController || t == kDeviceTypeSingleController)
            return d;
    }
    return nullptr;
}

// Tries the sources in order and returns 1 at the first that restricts the ports. The catalogue is
// asked only when the root has no outdoor record; a root with an unrestricted code goes straight
// on to the controller. With lookAtControllers false the result is then 0, otherwise the flag of
// the nearest controller's record.
int PortReference(const CSystem& system, CDevice* device, bool lookAtControllers, bool byTypeName)
{
    if (const COutDoorSpec* root = RootOutdoorSpec(system)) {
        if (IsRestrictedOutdoorCode(root->m_outdoorCode))
            return 1;
    } else if (const CDeviceSpecCatalogue* catalogue = Catalogue()) {
        const int ul = system.GetUlFlag();
        if (byTypeName ? ::IsAvailableQ3FamilyModel(*catalogue, system.GetTypeName(), ul) != 0
                       : (::IsAvailableQ3FamilyModel(*catalogue, QStringLiteral("Q3"), ul) != 0
                          || ::IsAvailableQ3FamilyModel(*catalogue, QStringLiteral("WQ3"), ul) != 0))
            return 1;
    }
    if (!lookAtControllers)
        return 0;
    return LimitedPortFlag(NearestController(device));
}

void DeleteJointPipe(CSystem& system, CPipeJointDevice* joint)
{
    if (!joint)
        return;
    // Clears the pointer only where it names this joint, so devices with another two-port joint
    // keep theirs.
    auto forget = [joint](CDevice* d) {
        if (d && d->TwoPortJointMember() == joint)
            d->SetTwoPortJoint(nullptr);
    };
    if (CDevice* root = system.GetRoot()) {
        forget(root);
        CDeviceDepthPriIterator walk(root);
        for (CDevice* d = walk.Next(); d; d = walk.Next())
            forget(d);
    }
    // Indoor box units need not be placed in the tree, so the walk above can miss some that still
    // point at the joint.
    for (int i = 0; i < system.GetIndoorBoxCount(); ++i)
        forget(system.GetIndoorBoxUnit(i));
    // Deletion comes last, after the pointers to the joint have been cleared.
    delete joint;
}

// If the joint or the device is null, nothing is changed or deleted.
void RehangJointPipe(CSystem& system, CPipeJointDevice* joint, CDevice* device, const CDevice* gone)
{
    if (!joint || !device)
        return;
    // The pipes are reached through the joint's links, so they must be updated while the joint
    // still exists.
    if (gone) {
        for (int i = 0; i < joint->PipeLinkCount(); ++i) {
            CPipeDevice* pipe = joint->PipeLink(i);
            if (pipe && pipe->GetRememberedDevice() == gone)
                pipe->SetRememberedDevice(device);
        }
    }
    joint->ReplaceEndDevice(device);
    DeleteJointPipe(system, joint);
}

} // namespace system_detail
