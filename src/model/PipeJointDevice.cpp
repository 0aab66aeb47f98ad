/*
 * Implements a pipe that merges two port pipes into one line leading to the fed device. The first
 * pipe is the joint's parent in the device tree and the second is a plain pointer, so both must be
 * set before any geometry can be computed. Drawing and hit testing recompute the segments from
 * those pipes and the fed device each time. On teardown the joint either detaches its pipes or,
 * after ForgetPipes, leaves them alone.
 */
#include "model/PipeJointDevice.h"

#include "framework/Archive.h"
#include "services/GraphicsContext.h"

QUOR_IMPLEMENT_SERIAL(CPipeJointDevice, CPipeDevice, 3)

namespace {
constexpr int kJointPipeBitmap = 185;
}

CPipeJointDevice::CPipeJointDevice() = default;

CPipeJointDevice::CPipeJointDevice(CSystem* system, CPipeDevice* first, CPipeDevice* second, CDevice* fed)
    : CPipeDevice(system, first, fed, 0), m_pSecond(second)
{
}

CPipeJointDevice::~CPipeJointDevice()
{
    // ForgetPipes has already cut the links, so the pipe pointers must not be followed again here.
    if (m_bForgotten)
        return;
    // Deleted while the tree lives: the pipes lead to their own branches again.
    for (int i = 0; i < PipeLinkCount(); ++i) {
        CPipeDevice* p = PipeLink(i);
        // A pipe that has since been attached to another joint keeps that link.
        if (p && p->m_pJoint == this)
            p->DetachJoint();
    }
}

void CPipeJointDevice::ForgetPipes()
{
    ForgetPortFlags();
    for (int i = 0; i < PipeLinkCount(); ++i) {
        CPipeDevice* p = PipeLink(i);
        if (p && p->m_pJoint == this) {
            p->m_pJoint = nullptr;
            // The remembered device must be copied back before its pointer is cleared; in the
            // other order the pipe would feed null.
            p->m_pFed = p->m_pRemembered;
            p->m_pRemembered = nullptr;
            p->m_bTwoPort = 0;
            p->m_bFourPort = 0;
        }
    }
    m_bForgotten = true;
}

void CPipeJointDevice::PlaceOn(const CPipeDevice* pipe)
{
    const CPoint start = pipe->m_seg1.Start();
    // A pipe starting at (100, 50) gives the rectangle 98, 52 to 109, 62.
    SetRect(start.x - 2, start.y + 2, start.x + 9, start.y + 12);
}

CPipeDevice* CPipeJointDevice::FirstPipe() const
{
    CDevice* parent = GetParent();
    // The type check guards the static cast: a joint with no parent, or under some other device,
    // has no first pipe.
    if (parent && (parent->GetDeviceType() == kDeviceTypePipe))
        return static_cast<CPipeDevice*>(parent);
    return nullptr;
}

CPipeDevice* CPipeJointDevice::PipeLink(int i) const
{
    if (i == 0)
        return FirstPipe();
    if (i == 1)
        return m_pSecond;
    return nullptr;
}

void CPipeJointDevice::SetPipes(CPipeDevice* first, CPipeDevice* second)
{
    // Setting the parent is what sets the first pipe, since FirstPipe reads it from there.
    SetParent(first);
    m_pSecond = second;
}

CPipeJointDevice* CPipeJointDevice::CreateFromPipe(CPipeDevice* pipe, CSystem* system, CPipeDevice* first, CPipeDevice* second, CDevice* fed)
{
    auto* j = new CPipeJointDevice(system, first, second, fed);
    j->m_seg1 = pipe->m_seg1;
    j->m_seg2 = pipe->m_seg2;
    j->m_bSelected = pipe->m_bSelected;
    return j;
}

CDevice* CPipeJointDevice::Clone(CSystem* system, CDevice* parent)
{
    // The clone has no second pipe until SetPipes is called, and it still points at the original's
    // fed device.
    return FinishClone(new CPipeJointDevice(system, nullptr, nullptr, m_pFed), parent);
}

CDevice* CPipeJointDevice::FinishClone(CPipeJointDevice* clone, CDevice* parent) const
{
    clone->SetParent(parent);
    clone->m_seg1 = m_seg1;
    clone->m_seg2 = m_seg2;
    clone->m_bSelected = m_bSelected;
    clone->m_nPortFlag = m_nPortFlag;
    clone->m_bDotted = m_bDotted;
    clone->m_rect = m_rect;
    return clone;
}

void CPipeJointDevice::ComputeGeometry()
{
    CPipeDevice* first = FirstPipe();
    // With a pipe missing, the previous segments and connect rectangle stay as they are.
    if (!first || !m_pSecond)
        return;
    const int x = (first->m_seg2.x1 + m_pSecond->m_seg1.x1) / 2;
    int y = 0;
    if (m_pFed) {
        const CRect fr = m_pFed->Rect();
        // A fed device taller than 16 is met 7 above its bottom edge: top 100 and bottom 140 give
        // y = 133. A lower one is met at mid-height: 100 and 112 give 106.
        y = fr.Height() > 16 ? (2 * fr.bottom - 14) / 2 : (fr.top + fr.bottom) / 2;
    }
    m_seg1.Set(x, m_rect.bottom - 3, x, y);
    m_seg2.Set(x, y, first->m_seg2.x2, y);
    m_connectRect = CRect(m_seg2.x1, y - 1, m_seg2.x2, y + 1);
}

void CPipeJointDevice::Draw(CGraphicsContext& gc)
{
    gc.DrawDeviceBitmap(m_rect, kJointPipeBitmap);
    ComputeGeometry();
    gc.DrawLine(m_seg1);
    gc.DrawLine(m_seg2);
    DrawLabels(gc, m_seg2.Start(), m_seg2.End());
}

int CPipeJointDevice::HitTest(const CRect& rect, CDevice** hit)
{
    if (CDevice::HitTest(rect, hit))
        return 1;
    ComputeGeometry();
    CRect band(m_seg2.x1, m_seg2.y1 - 10, m_seg2.x2, m_seg2.y2 + 10);
    // The horizontal segment can run right to left, which would leave the band's left beyond its
    // right and spoil the intersection.
    band.NormalizeRect();
    CRect common;
    if (!common.IntersectRect(band, rect)) {
        *hit = nullptr;
        return 0;
    }
    *hit = this;
    return 1;
}

int CPipeJointDevice::GetDeviceType() const { return kDeviceTypePipeJoint; }
const char* CPipeJointDevice::GetTypeName() const { return "Joint pipe"; }
void CPipeJointDevice::Offset(int dx, int dy) { CDevice::Offset(dx, dy); }
CRect CPipeJointDevice::GetRect() { return m_rect; }

CRect CPipeJointDevice::GetConnectRect()
{
    ComputeGeometry();
    return m_connectRect;
}

int CPipeJointDevice::CanInsertComponent() { return 0; }
int CPipeJointDevice::CanChange() { return 0; }
int CPipeJointDevice::CanRemove() { return 0; }
CDeviceSpec* CPipeJointDevice::GetSpec() { return nullptr; }

void CPipeJointDevice::ReplaceEndDevice(CDevice* device)
{
    if (!device)
        return;
    if (device->GetParent() && device->GetParent()->GetDeviceType() == kDeviceTypeJoint)
        return;
    CPipeDevice* first = FirstPipe();
    // At most one pipe is updated, the second pipe being tried first; a pipe qualifies only while
    // the device it remembers is active.
    if (m_pSecond && m_pSecond->m_pRemembered && m_pSecond->m_pRemembered->IsActive())
        m_pSecond->m_pRemembered = device;
    else if (first && first->m_pRemembered && first->m_pRemembered->IsActive())
        first->m_pRemembered = device;
}
