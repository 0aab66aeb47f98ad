/*
 * Implements a parent device with five branches that draws itself as a bitmap plus its pipes. Its
 * constructor sets up a null attribute carrying the item kind and a fixed model name, then creates
 * the branches. Users cannot insert into, change or drag it.
 */
#include "model/RootBranchDevice.h"

#include "model/DeviceVisitor2.h"
#include "catalogue/ItemKind.h"
#include "model/NullAttribute.h"
#include "model/PipeDevice.h"
#include "services/GraphicsContext.h"

QUOR_IMPLEMENT_SERIAL(CRootBranchDevice, CParentDevice, 1)

CRootBranchDevice::CRootBranchDevice() = default;

CRootBranchDevice::CRootBranchDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect)
    : CParentDevice(system, parent, itemKind, rect, 5)
{
    m_pAttribute = std::make_unique<CNullAttribute>();
    m_pAttribute->SetItemKind(itemKind);
    m_pAttribute->SetModelName(QStringLiteral("BQJ-N65"));
    CreateInitialBranches();
}

CRootBranchDevice::~CRootBranchDevice() = default;

CDevice* CRootBranchDevice::Clone(CSystem* system, CDevice* parent)
{
    return CloneInto(system, parent, new CRootBranchDevice);
}

int CRootBranchDevice::GetDeviceType() const { return kDeviceTypeRootBranch; }
const char* CRootBranchDevice::GetTypeName() const { return "Multi-distribution pipe"; }
int CRootBranchDevice::CanInsertComponent() { return 0; }
int CRootBranchDevice::CanChange() { return 0; }
int CRootBranchDevice::CanDrag() { return 0; }

void CRootBranchDevice::Accept(CDeviceVisitor2& visitor)
{
    // The children are visited between the enter and leave calls, so a visitor can tell what lies
    // below this device.
    visitor.EnterMultiDistribution(this);
    AcceptChildren(visitor);
    visitor.LeaveMultiDistribution(this);
}

int CRootBranchDevice::HitTestSelf(const CRect& rect)
{
    CRect common;
    // Only the return value matters; the common area is discarded.
    return common.IntersectRect(m_rect, rect) ? 1 : 0;
}

void CRootBranchDevice::DrawSelf(CGraphicsContext& gc)
{
    // The bitmap is looked up by the attribute's item kind, so without an attribute only the pipes
    // are drawn.
    if (m_pAttribute)
        gc.DrawDeviceBitmap(m_rect, LookupItemBitmapId(m_pAttribute->GetItemKind(), 0));
    if (m_pPipes)
        for (auto& p : *m_pPipes)
            p->Draw(gc);
}
