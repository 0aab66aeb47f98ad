/*
 * Implements a parent device whose neighbouring ports can be joined in pairs to feed one unit.
 * Child i and pipe i belong to the same port, and both methods that join ports rely on this. A
 * joined pair has one child active and the other inactive, with both pipes attached to a shared
 * joint pipe. MakeTwoPortConnection builds such a pair for a unit in place, and TakeChildrenFrom
 * builds it again from pipe flags after another box's children were taken over.
 */
#include "model/BranchBoxDevice.h"

#include "model/BranchBoxAttribute.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DeviceVisitor2.h"
#include "catalogue/ItemKind.h"
#include "model/PipeJointDevice.h"
#include "model/DeviceSystem.h"
#include "services/GraphicsContext.h"

QUOR_IMPLEMENT_SERIAL(CBranchBoxDevice, CParentDevice, 1)

CBranchBoxDevice::CBranchBoxDevice() = default;

CBranchBoxDevice::CBranchBoxDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int branchCount)
    : CParentDevice(system, parent, itemKind, rect, branchCount)
{
    StartBranches(std::make_unique<CBranchBoxAttribute>(), itemKind);
}

CBranchBoxDevice::~CBranchBoxDevice() = default;

CDevice* CBranchBoxDevice::Clone(CSystem* system, CDevice* parent) { return CloneInto(system, parent, new CBranchBoxDevice); }
int CBranchBoxDevice::GetDeviceType() const { return kDeviceTypeBranchBox; }
const char* CBranchBoxDevice::GetTypeName() const { return "BranchBoxDevice"; }

void CBranchBoxDevice::Accept(CDeviceVisitor2& visitor) { AcceptChildren(visitor); }

void CBranchBoxDevice::DrawSelf(CGraphicsContext& gc)
{
    DrawPictureAndPipes(gc);
    DrawNameLabel(gc);
    if (m_pSystem && DeviceSystem()->IsTypeName("N")) {
        DrawAddressLabel(gc);
        DrawCoolingLabel(gc);
        DrawHeatingLabel(gc);
        DrawCoolingHeatingLabel(gc);
    }
}

int CBranchBoxDevice::MakeTwoPortConnection(CDevice* unit)
{
    if (!unit)
        return 0;
    // The nearest branch box above the unit must be this one; a unit that belongs to another box
    // is left alone.
    CDevice* box = unit->GetParent();
    while (box && box->GetDeviceType() != kDeviceTypeBranchBox)
        box = box->GetParent();
    if (box != this)
        return 0;
    const int p = IndexOfChild(unit);
    if (p < 0 || p >= PipeCount())
        return 0;
    // A unit that already has its joint pipe answers 1 without change, so asking twice does no
    // harm.
    for (int i = 0; i < PipeCount(); ++i) {
        CPipeJointDevice* j = PipeAt(i)->m_pJoint;
        if (j && j->GetDeviceType() == kDeviceTypePipeJoint && j->GetFedDevice() == unit)
            return 1;
    }
    const int last = ChildCount() - 1;
    auto free = [&](int k) { return k >= 0 && k <= last && ChildAt(k)->IsActiveEmptySlot(); };
    int q = -1;
    // The end ports have one neighbour each; between them the right one is preferred. An end
    // port's choice is not tested for being free until the check below.
    if (p == 0)
        q = 1;
    else if (p == last)
        q = p - 1;
    else if (free(p + 1))
        q = p + 1;
    else if (free(p - 1))
        q = p - 1;
    if (q < 0 || !free(q))
        return 0; // no free neighbour: the tree stays as it is
    // The unit has to stand on the lower port of the pair. With the unit on port 2, port 3 taken
    // and port 1 free, unit and slot change places, and then ports 1 and 2 are joined with the
    // unit on 1.
    if (q < p) {
        CDevice* slot = ChildAt(q);
        const CRect ru = unit->Rect();
        const CRect rs = slot->Rect();
        (*m_pChildren)[size_t(p)] = slot;
        (*m_pChildren)[size_t(q)] = unit;
        AttachPipeToJoint(p, slot);
        AttachPipeToJoint(q, unit);
        // Both rectangles were read beforehand, so the unit moves by the distance between the two
        // corners and the slot gets the unit's old place.
        unit->Offset(rs.left - ru.left, rs.top - ru.top);
        slot->SetRect(ru.left, ru.top, ru.right, ru.bottom);
    }
    const int lo = std::min(p, q);
    const int hi = std::max(p, q);
    // The slot stays in the list but inactive, which keeps child and pipe indexes aligned and
    // stops it from counting as free.
    ChildAt(hi)->SetActive(0);
    CPipeDevice* freed = PipeAt(hi);
    auto* joint = new CPipeJointDevice(m_pSystem, freed, PipeAt(lo), unit);
    joint->PlaceOn(freed);
    freed->AttachToJoint(joint);
    PipeAt(lo)->AttachToJoint(joint);
    if (unit->GetDeviceType() == kDeviceTypeIndoor) {
        unit->SetTwoPortJoint(joint);
    } else {
        // Below a fitting, the first indoor unit in depth order carries the reference to the
        // joint.
        CDeviceDepthPriIterator walk(unit);
        CDeviceFilter indoor(kDeviceTypeIndoor, &walk);
        if (CDevice* first = indoor.Next())
            first->SetTwoPortJoint(joint);
    }
    return 1;
}

void CBranchBoxDevice::TakeChildrenFrom(CDevice* source)
{
    // The children and pipes must be in place first, since the loop below reads the two-port flags
    // of this box's own pipes.
    CParentDevice::TakeChildrenFrom(source);
    if (!source || source->GetDeviceType() != kDeviceTypeBranchBox || !source->GetChildren())
        return;
    CDeviceArray& theirs = *source->GetChildren();
    const int otherCount = int(theirs.size());
    const int last = ChildCount() - 1;
    // Stops before the last child, so j + 1 is a valid child; the pipe count is tested separately.
    for (int j = 0; j < last && j < otherCount;) {
        CPipeDevice* pipe = PipeAt(j);
        if (!pipe->m_bTwoPort || j + 1 >= PipeCount()) {
            ++j;
            continue;
        }
        CPipeDevice* next = PipeAt(j + 1);
        auto* joint = new CPipeJointDevice(m_pSystem, next, pipe, ChildAt(j));
        joint->PlaceOn(next);
        const bool activeJ = theirs[size_t(j)]->IsActive();
        // Activity is read from the source box, whose list may be shorter, hence the range test.
        const bool activeNext = j + 1 < otherCount && theirs[size_t(j + 1)]->IsActive();
        if (activeJ) {
            ChildAt(j)->SetTwoPortJoint(joint);
            ChildAt(j + 1)->SetActive(0);
        } else if (activeNext) {
            ChildAt(j)->SetTwoPortJoint(joint);
            ChildAt(j)->SetActive(0);
        }
        // The flags are used up here, and j then skips the partner, so that a pair gets one joint
        // and not a second one from its other port.
        pipe->m_bTwoPort = 0;
        next->m_bTwoPort = 0;
        pipe->AttachToJoint(joint);
        next->AttachToJoint(joint);
        j += 2;
    }
}
