/*
 * Implements a placeholder that shows as a dotted frame while active and draws nothing otherwise.
 * It refuses insertion, removal and dragging, and offers no detail.
 */
#include "model/RootBranchEmptyDevice.h"

#include "model/NullAttribute.h"
#include "services/GraphicsContext.h"

QUOR_IMPLEMENT_SERIAL(CRootBranchEmptyDevice, CDevice, 1)

CRootBranchEmptyDevice::CRootBranchEmptyDevice() = default;

CRootBranchEmptyDevice::CRootBranchEmptyDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect)
    : CChildDevice(system, parent, itemKind, rect)
{
    m_pAttribute = std::make_unique<CNullAttribute>();
    // The attribute gets this fixed kind whatever itemKind the caller passed to the base class;
    // Clone passes the same value for both.
    m_pAttribute->SetItemKind(0x2000);
}

CRootBranchEmptyDevice::~CRootBranchEmptyDevice() = default;

CDevice* CRootBranchEmptyDevice::Clone(CSystem* system, CDevice* parent)
{
    auto* e = new CRootBranchEmptyDevice(system, parent, 0x2000, m_rect);
    // The constructor does not take these two flags, so they are copied by hand; the active one
    // decides whether the clone's frame is drawn.
    e->m_bSelected = m_bSelected;
    e->m_bActive = m_bActive;
    return e;
}

void CRootBranchEmptyDevice::Draw(CGraphicsContext& gc)
{
    if (m_bActive)
        gc.DrawDottedFrame(m_rect, 1, 0);
}

int CRootBranchEmptyDevice::GetDeviceType() const { return kDeviceTypeRootBranchEmpty; }
const char* CRootBranchEmptyDevice::GetTypeName() const { return "Empty RootBranch"; }
int CRootBranchEmptyDevice::CanInsertComponent() { return 0; }
int CRootBranchEmptyDevice::CanRemove() { return 0; }
int CRootBranchEmptyDevice::HasDetail() { return 0; }
int CRootBranchEmptyDevice::CanDrag() { return 0; }
