/*
 * Decides whether a component may be inserted at a leaf of the device tree. The system's type name
 * selects a group of rules, and within it the types of the leaf, its parent and its grandparent
 * decide. Tests run from the general to the particular and the first refusal ends them, so their
 * order matters.
 */
#include "model/ChildDevice.h"

#include "model/ModelServices.h"
#include "model/DeviceSystem.h"

namespace svc = model_services;

QUOR_IMPLEMENT_SERIAL(CChildDevice, CDevice, 1)

namespace {
bool IsType(const QString& t, const char* name) { return t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }
} // namespace

CChildDevice::CChildDevice() = default;
CChildDevice::CChildDevice(CSystem* system, CDevice* parent) : CDevice(system, parent) {}
CChildDevice::CChildDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect)
    : CDevice(system, parent, itemKind, rect)
{
}
CChildDevice::~CChildDevice() = default;

int CChildDevice::CanInsertComponent()
{
    if (!m_pParent)
        return 0;
    // Without a system no named group applies, and the last line decides.
    const QString t = m_pSystem ? DeviceSystem()->GetTypeName() : QString();
    const int type = GetDeviceType();
    const int p = m_pParent->GetDeviceType();
    CDevice* grand = m_pParent->GetParent();
    const int gp = grand ? grand->GetDeviceType() : 0;
    // A pipe is never a place to insert; the rules that permit return this value instead of 1.
    const int allowed = type == kDeviceTypePipe ? 0 : 1;

    if (IsType(t, "K") || IsType(t, "WK") || IsType(t, "ZV") || IsType(t, "N")) {
        if (p == kDeviceTypeHeader)
            return 0;
        if (IsType(t, "N") && p == kDeviceTypeBranchBox)
            return 0;
        return allowed;
    }
    if (IsType(t, "Q3") || IsType(t, "WQ3") || IsType(t, "ZVQ3") || IsType(t, "HVN")) {
        if (p == kDeviceTypeHeader)
            return 0;
        CDevice* root = m_pSystem ? DeviceSystem()->GetRoot() : nullptr;
        CDeviceArray* rootChildren = root ? root->GetChildren() : nullptr;
        // With a water box as the root's first child, the position tests below are skipped.
        if (rootChildren && !rootChildren->empty() && (*rootChildren)[0] && (*rootChildren)[0]->GetDeviceType() == kDeviceTypeWaterBox)
            return allowed;
        // Device types are tested as bits, so one AND covers several of them. Parent or
        // grandparent must match; a missing grandparent is 0 and never does.
        constexpr int kHeaderAndControllers = 0x40382;
        if (!(p & kHeaderAndControllers) && !(gp & kHeaderAndControllers))
            return 0;
        // Under a joint that also has another joint as a child, indoor units and caps are refused.
        if (p == kDeviceTypeJoint && (type == kDeviceTypeIndoor || type == kDeviceTypeCap)) {
            if (CDeviceArray* siblings = m_pParent->GetChildren())
                for (CDevice* s : *siblings)
                    if (s && s->GetDeviceType() == kDeviceTypeJoint)
                        return 0;
        }
        // The flagged port of a main controller: a cap on a joint directly below it is refused.
        if (gp == kDeviceTypeMainController && p == kDeviceTypeJoint && type == kDeviceTypeCap && GetPortFlag())
            return 0;
        if (HasTwoPortConnection())
            return 0;
        return allowed;
    }
    if (IsType(t, "GUHU"))
        return 0;
    if (IsType(t, "TU")) {
        if (p != kDeviceTypeOutdoor || type != kDeviceTypeIndoor)
            return 0;
        // An outdoor unit without a record gets the benefit of the doubt; a known one needs at
        // least two distributions.
        CDeviceSpec* spec = m_pParent->LookupSpec();
        return (!spec || svc::OutdoorDistributionCount(spec) >= 2) ? allowed : 0;
    }
    if (IsType(t, "DLV") || IsType(t, "LH") || IsType(t, "LF") || IsType(t, "DOA"))
        return 0;
    return allowed;
}
