/*
 * Specialises the base system for the DLV series, mainly by keeping two-port connections on branch
 * boxes intact while the tree is edited. Replacing and removing both leave the tree change to
 * CSystem with its layout or recalculation switched off, then repair the joint pipes, and only
 * then lay out once. The network flag decides which of two type codes is reported.
 */
#include "systems/SystemDLV.h"
#include "model/DevicePathToRootIterator.h"
#include "model/DeviceFilter.h"
#include "model/BranchBoxDevice.h"
#include "model/PipeJointDevice.h"
#include "systems/RulesDLV.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

QUOR_IMPLEMENT_SERIAL(CSystemDLV, CSystem, CSystem::kSchema)

CSystemDLV::CSystemDLV()
{
    m_rules = std::make_unique<CRulesDLV>(this);
}

CSystemDLV::~CSystemDLV() = default;

QString CSystemDLV::GetTypeName() const
{
    return QStringLiteral("DLV");
}

int CSystemDLV::GetTypeCode() const
{
    // Only 0 selects the no-network code: the initial -1 gives 5, just as 1 does, and 0 gives 6.
    return m_networkFlag != 0 ? kSystemDlvNet : kSystemDlvNoNet;
}

std::unique_ptr<CSystem> CSystemDLV::Clone() const
{
    auto copy = std::make_unique<CSystemDLV>();
    copy->InitRoot();
    CopyInto(*copy);
    // Set last, so the copy reports the same type code as its source.
    copy->m_networkFlag = m_networkFlag;
    return copy;
}

void CSystemDLV::CreateRoot()
{
    MakeRoot(67);
}

int CSystemDLV::NeedsTwoPorts(CDevice* place, CDevice* unit, int, int)
{
    if (!place || TypeOf(place->GetParent()) != kDeviceTypeBranchBox || TypeOf(unit) != kDeviceTypeIndoor)
        return 0;
    // The limit is inclusive: code 100 takes two ports, 99 one.
    return MetricCode(unit->GetSpec()) >= 100 ? 1 : 0;
}

CDevice* CSystemDLV::ReplaceDevice(CDevice* newDevice, CDevice* oldDevice, int relayout, int portFlag)
{
    if (RefusesReplace(newDevice, oldDevice))
        return nullptr;
    // Must be asked before the base call, while the old device still has its parent.
    const int two = NeedsTwoPorts(oldDevice, newDevice, 0, portFlag == 0 ? 1 : 0);
    CPipeJointDevice* joint = nullptr;
    // At most one of joint and stale is set, depending on the new unit's need.
    if (!two && oldDevice)
        joint = oldDevice->GetTwoPortJoint();
    // The old unit's joint pipe goes before the new unit joins the ports anew.
    CPipeJointDevice* stale = two && oldDevice ? oldDevice->TwoPortJointMember() : nullptr;
    CDevice* result = CSystem::ReplaceDevice(newDevice, oldDevice, 0, 0);
    if (stale && result)
        RehangJointPipe(*this, stale, result, oldDevice);
    if (two && result) {
        CDevicePathToRootIterator up(result);
        CDeviceFilter boxes(kDeviceTypeBranchBox, &up);
        if (CDevice* box = boxes.Next())
            static_cast<CBranchBoxDevice*>(box)->MakeTwoPortConnection(result);
    }
    if (joint && result)
        RehangJointPipe(*this, joint, result, oldDevice);
    if (relayout)
        Relayout();
    return result;
}

CDevice* CSystemDLV::RemoveDevice(CDevice* device, int recalculate, int keepSlot, int forceSlot)
{
    CDevice* result = nullptr;
    const int type = TypeOf(device);
    if (type == kDeviceTypePipeJoint || type == kDeviceTypePipeJoint4) {
        DeleteJointPipe(*this, static_cast<CPipeJointDevice*>(device));
    } else if (device) {
        CPipeJointDevice* joint = device->TwoPortJointMember();
        if (joint)
            device->SetTwoPortJoint(nullptr);
        // The joint link is already cleared here; the pipe is hung on whatever device the base
        // call returns.
        result = CSystem::RemoveDevice(device, 0, keepSlot, forceSlot);
        if (joint && result)
            RehangJointPipe(*this, joint, result, device);
    }
    if (recalculate) {
        Relayout();
        Recalculate(result, 1);
    }
    return result;
}
