/*
 * Gives a header its attribute and starting branches, draws its picture, pipes and labels, and
 * takes visitors round its children.
 */
#include "model/HeaderDevice.h"

#include "model/DeviceVisitor2.h"
#include "model/HeaderAttribute.h"
#include "catalogue/ItemKind.h"
#include "model/JointDevice.h"
#include "model/PipeDevice.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

QUOR_IMPLEMENT_SERIAL(CHeaderDevice, CParentDevice, 1)

CHeaderDevice::CHeaderDevice() = default;

CHeaderDevice::CHeaderDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount)
    : CParentDevice(system, parent, itemKind, rect, branchCount)
{
    StartBranches(std::make_unique<CHeaderAttribute>(), itemKind);
}

CHeaderDevice::~CHeaderDevice() = default;

CDevice* CHeaderDevice::Clone(CSystem* system, CDevice* parent) { return CloneInto(system, parent, new CHeaderDevice); }
int CHeaderDevice::GetDeviceType() const { return kDeviceTypeHeader; }
const char* CHeaderDevice::GetTypeName() const { return "HeaderDevice"; }

void CHeaderDevice::SetAttribute(CDeviceAttribute* attribute) { SetBranchAttribute(m_pAttribute, attribute); }

// The children are visited between Enter and Leave, so a visitor can keep state for the header
// while it is inside.
void CHeaderDevice::Accept(CDeviceVisitor2& visitor)
{
    visitor.EnterHeader(this);
    AcceptChildren(visitor);
    visitor.LeaveHeader(this);
}

void CHeaderDevice::DrawSelf(CGraphicsContext& gc)
{
    DrawPictureAndPipes(gc);
    // The null test must come first, as the type name is asked of the system; without a system the
    // name label is drawn, and only a ZV system leaves it out.
    if (!m_pSystem || !DeviceSystem()->IsTypeName("ZV"))
        DrawNameLabel(gc);
    DrawCoolingLabel(gc);
    DrawHeatingLabel(gc);
    DrawCoolingHeatingLabel(gc);
    DrawAddressLabel(gc);
}
