/*
 * Implements the "N" series, whose root can carry a multi-distribution pipe. Replacing and
 * removing devices pass through here so that the root's attached parts stay in step with its
 * children; other edits go on to CSystem.
 */
#include "systems/SystemNN.h"
#include "model/OutdoorDeviceTidraNImpl.h"
#include "systems/RulesN.h"
#include "systems/SystemInternal.h"

using namespace system_detail;

QUOR_IMPLEMENT_SERIAL(CSystemNN, CSystem, CSystem::kSchema)

namespace {
COutDoorDeviceTidraNImpl* TidraRoot(CDevice* root)
{
    // Null when the root is missing or of another class, so callers test the result before using
    // it.
    return dynamic_cast<COutDoorDeviceTidraNImpl*>(root);
}
} // namespace

CSystemNN::CSystemNN()
{
    m_rules = std::make_unique<CRulesN>(this);
}

CSystemNN::~CSystemNN() = default;

QString CSystemNN::GetTypeName() const
{
    return QStringLiteral("N");
}

int CSystemNN::GetTypeCode() const
{
    return kSystemN;
}

std::unique_ptr<CSystem> CSystemNN::Clone() const
{
    auto copy = std::make_unique<CSystemNN>();
    copy->InitRoot();
    CopyInto(*copy);
    return copy;
}

void CSystemNN::CreateRoot()
{
    MakeRoot(42);
}

int CSystemNN::HasSingleDistributionPipe() const
{
    CDevice* root = GetRoot();
    return ChildCount(root) == 1 && TypeOf(FirstChild(root)) == kDeviceTypeRootBranch ? 1 : 0;
}

int CSystemNN::IsSingleBranch() const
{
    CDevice* root = GetRoot();
    if (ChildCount(root) != 1)
        return 0;
    const int type = TypeOf(FirstChild(root));
    return type == kDeviceTypeIndoor || type == kDeviceTypeJoint || type == kDeviceTypeHeader ? 1 : 0;
}

CDevice* CSystemNN::ReplaceDevice(CDevice* newDevice, CDevice* oldDevice, int relayout, int portFlag)
{
    COutDoorDeviceTidraNImpl* root = TidraRoot(GetRoot());
    // A root branch is attached to the root itself and bypasses the base replacement; oldDevice
    // and the flags play no part, and the caller gets null.
    if (TypeOf(newDevice) == kDeviceTypeRootBranch) {
        if (root)
            root->AttachMultiDistribution(newDevice);
        Relayout();
        return nullptr;
    }
    CDevice* result = CSystem::ReplaceDevice(newDevice, oldDevice, relayout, portFlag);
    // The attached part is hidden only when the new device hangs directly on the root and the
    // refrigerant code is 0.
    if (result && root && result->GetParent() == root && RefrigerantCode(*this) == 0)
        root->HideAttachedPart();
    return result;
}

CDevice* CSystemNN::RemoveDevice(CDevice* device, int recalculate, int keepSlot, int forceSlot)
{
    COutDoorDeviceTidraNImpl* root = TidraRoot(GetRoot());
    if (TypeOf(device) == kDeviceTypeRootBranch) {
        CDevice* result = CSystem::RemoveDevice(device, recalculate, keepSlot, forceSlot);
        // The root is told 1 when the base removal left an empty place, else 0.
        if (root)
            root->DetachMultiDistribution(TypeOf(result) == kDeviceTypeEmpty ? 1 : 0);
        return nullptr;
    }
    // The parent has to be read before the removal, after which the device may no longer be
    // attached or exist.
    const bool onOutdoor = device && device->GetParent() && device->GetParent() == GetRoot();
    CDevice* result = CSystem::RemoveDevice(device, recalculate, keepSlot, forceSlot);
    // Counterpart of the hiding in ReplaceDevice: the part is shown again once a place directly on
    // the root is empty.
    if (TypeOf(result) == kDeviceTypeEmpty && onOutdoor && root && RefrigerantCode(*this) == 0)
        root->ShowAttachedPart();
    return result;
}
