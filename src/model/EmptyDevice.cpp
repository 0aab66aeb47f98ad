/*
 * Stands in for a device on a free branch: it holds a null attribute, draws a dotted frame while
 * active, and answers 0 to inserting, removing, detail and dragging.
 */
#include "model/EmptyDevice.h"

#include "model/NullAttribute.h"
#include "services/GraphicsContext.h"

QUOR_IMPLEMENT_SERIAL(CEmptyDevice, CDevice, 1)

CEmptyDevice::CEmptyDevice() = default;

CEmptyDevice::CEmptyDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect)
    : CChildDevice(system, parent, itemKind, rect)
{
    SetWidth(72);
    m_pAttribute = std::make_unique<CNullAttribute>();
    m_pAttribute->SetItemKind(0);
}

CEmptyDevice::~CEmptyDevice() = default;

CDevice* CEmptyDevice::Clone(CSystem* system, CDevice* parent)
{
    auto* e = new CEmptyDevice(system, parent, m_pAttribute ? m_pAttribute->GetItemKind() : 0, m_rect);
    // The constructor stores item kind 0 whatever it is given, so the source's kind is set again
    // here.
    if (m_pAttribute)
        e->m_pAttribute->SetItemKind(m_pAttribute->GetItemKind());
    // Assigned after construction because the constructor's SetWidth(72) may have changed the
    // rectangle that was passed in.
    e->m_rect = m_rect;
    e->m_bSelected = m_bSelected;
    e->m_bActive = m_bActive;
    return e;
}

void CEmptyDevice::Draw(CGraphicsContext& gc)
{
    if (!m_bActive)
        return;
    // The extra branch of a main controller (its sub-controller connection) is red.
    const bool subConnection = m_pParent && GetPortFlag() && HasAncestorOfType(kDeviceTypeMainController);
    gc.DrawDottedFrame(m_rect, 1, subConnection ? 255 : 0);
}

int CEmptyDevice::GetDeviceType() const { return kDeviceTypeEmpty; }
const char* CEmptyDevice::GetTypeName() const { return "Empty"; }
int CEmptyDevice::CanInsertComponent() { return 0; }
int CEmptyDevice::CanRemove() { return 0; }
int CEmptyDevice::HasDetail() { return 0; }
int CEmptyDevice::CanDrag() { return 0; }
