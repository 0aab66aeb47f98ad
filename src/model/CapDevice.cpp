/*
 * Implements a leaf that closes a branch and has no details to show. Its attribute is a
 * CNullAttribute that carries just the item kind, and insertion is refused directly below a root
 * branch before the common leaf rules are asked.
 */
#include "model/CapDevice.h"

#include "model/NullAttribute.h"

QUOR_IMPLEMENT_SERIAL(CCapDevice, CDevice, 1)

CCapDevice::CCapDevice() = default;

CCapDevice::CCapDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect)
    : CChildDevice(system, parent, itemKind, rect)
{
    m_pAttribute = std::make_unique<CNullAttribute>();
    m_pAttribute->SetItemKind(23);
}

CCapDevice::~CCapDevice() = default;

CDevice* CCapDevice::Clone(CSystem* system, CDevice* parent)
{
    // A copied cap starts active, whatever the source was.
    auto* c = new CCapDevice(system, parent, 23, m_rect);
    // The constructor has set kind 23; a source with another kind passes its own on.
    if (m_pAttribute)
        c->m_pAttribute->SetItemKind(m_pAttribute->GetItemKind());
    // Selection is copied by hand, because the clone is built afresh and not from the source's
    // fields.
    c->m_bSelected = m_bSelected;
    return c;
}

int CCapDevice::GetDeviceType() const { return kDeviceTypeCap; }
const char* CCapDevice::GetTypeName() const { return "CapDevice"; }

int CCapDevice::CanInsertComponent()
{
    if (m_pParent && m_pParent->GetDeviceType() == kDeviceTypeRootBranch)
        return 0;
    return CChildDevice::CanInsertComponent();
}

int CCapDevice::HasDetail() { return 0; }
