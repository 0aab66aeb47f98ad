#include "model/OutdoorDeviceTidraNImpl.h"

#include "framework/Archive.h"
#include "model/DeviceFactory.h"
#include "model/ModelServices.h"
#include "model/OutdoorAttribute.h"
#include "model/PipeDevice.h"
#include "model/PlacementHelpers.h"
#include "model/RootBranchEmptyDevice.h"
#include "model/DeviceSystem.h"

QUOR_IMPLEMENT_SERIAL(COutDoorDeviceTidraNImpl, COutDoorDevice, 1)

COutDoorDeviceTidraNImpl::COutDoorDeviceTidraNImpl()
{
    CreateAttachedPart();
}

COutDoorDeviceTidraNImpl::COutDoorDeviceTidraNImpl(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount)
    : COutDoorDevice(system, parent, itemKind, rect, branchCount)
{
    CreateAttachedPart();
}

COutDoorDeviceTidraNImpl::~COutDoorDeviceTidraNImpl()
{
    m_pAttachedPart.reset();
}

void COutDoorDeviceTidraNImpl::CreateAttachedPart()
{
    m_pAttachedPart.reset(NewRootBranchEmptyDevice(m_pSystem, this, 0x2000, CRect(55, 30, 65, 65)));
    // The place serves the older refrigerant's pipe: the project's own
    // refrigerant decides, never the user's last new project's.
    if (m_pAttachedPart && model_services::CatalogueRefrigerant() == 3)
        m_pAttachedPart->SetActive(0);
}

void COutDoorDeviceTidraNImpl::HideAttachedPart()
{
    if (m_pAttachedPart)
        m_pAttachedPart->SetActive(0);
}

void COutDoorDeviceTidraNImpl::ShowAttachedPart()
{
    if (m_pAttachedPart)
        m_pAttachedPart->SetActive(1);
}

void COutDoorDeviceTidraNImpl::AttachMultiDistribution(CDevice* device)
{
    if (m_pAttribute)
        m_pAttribute->SetItemKind(43);
    HideAttachedPart();
    if (PipeCount() > 0)
        PipeAt(0)->m_bDotted = 1;
    ReplaceChild(0, device);
}

CDevice* COutDoorDeviceTidraNImpl::DetachMultiDistribution(int show)
{
    for (int i = 0; i < PipeCount(); ++i)
        PipeAt(i)->m_bDotted = 0;
    if (m_pAttribute)
        m_pAttribute->m_nItemKind = 40;
    if (show)
        ShowAttachedPart();
    return nullptr;
}

int COutDoorDeviceTidraNImpl::HitTest(const CRect& rect, CDevice** hit)
{
    if (m_pAttachedPart && m_pAttachedPart->HitTest(rect, hit))
        return 1;
    return COutDoorDevice::HitTest(rect, hit);
}

void COutDoorDeviceTidraNImpl::SetSystem(CSystem* system)
{
    COutDoorDevice::SetSystem(system);
    if (m_pAttachedPart)
        m_pAttachedPart->SetSystem(system);
}

void COutDoorDeviceTidraNImpl::DrawSelf(CGraphicsContext& gc)
{
    COutDoorDevice::DrawSelf(gc);
    if (m_pAttachedPart)
        m_pAttachedPart->Draw(gc);
}

CDevice* COutDoorDeviceTidraNImpl::Clone(CSystem* system, CDevice* /*parent*/)
{
    std::unique_ptr<COutDoorDeviceTidraNImpl> copy(new COutDoorDeviceTidraNImpl);
    CloneBranchesInto(copy.get(), system, false);
    if (copy->m_pAttachedPart && m_pAttachedPart) {
        copy->m_pAttachedPart->SetActive(m_pAttachedPart->IsActive() ? 1 : 0);
        copy->m_pAttachedPart->SetSystem(system);
    }
    return copy.release();
}

void COutDoorDeviceTidraNImpl::Serialize(CArchive& ar)
{
    ar.GetObjectSchema(); // one schema so far; taken so that no nested record sees it
    CDevice::Serialize(ar);
    if (ar.IsStoring()) {
        WriteBranches(ar);
        for (int i = 0; i < m_nBranchCount; ++i)
            ar.WriteObject(i < PipeCount() ? PipeAt(i) : nullptr);
        ar.WriteObject(m_pAttachedPart.get());
        return;
    }
    if (auto* oa = OutdoorAttribute())
        oa->m_pSystem = m_pSystem;
    ReadBranchesOrDropNewUnits([&] {
        ReadBranches(ar, true);
        m_pAttachedPart.reset();
        std::unique_ptr<CRootBranchEmptyDevice> part = ar.ReadOwned<CRootBranchEmptyDevice>();
        if (part) {
            if (part->GetDeviceType() != kDeviceTypeRootBranchEmpty)
                ar.Fail(CArchiveException::badClass);
            part->SetParent(this);
            m_pAttachedPart = std::move(part);
        }
    });
}
