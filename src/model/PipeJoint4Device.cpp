/*
 * Joins four pipes into one line to a single end device, adding a third and fourth link to the two
 * the base class keeps. PipeLink presents all four by index, which lets code such as the pipe's
 * drawing walk them alike. The line's position is derived from the four pipes at each draw, and
 * the destructor gives the pipes that still hang here their own devices back.
 */
#include "model/PipeJoint4Device.h"

#include "framework/Archive.h"
#include "services/GraphicsContext.h"

QUOR_IMPLEMENT_SERIAL(CPipeJoint4Device, CPipeJointDevice, 3)

namespace {
constexpr int kJointPipe4Bitmap = 247;
}

CPipeJoint4Device::CPipeJoint4Device() = default;

// Only stores the third and fourth links; the pipes themselves are not changed here.
CPipeJoint4Device::CPipeJoint4Device(CSystem* system, CPipeDevice* p1, CPipeDevice* p2, CPipeDevice* p3, CPipeDevice* p4, CDevice* fed)
    : CPipeJointDevice(system, p1, p2, fed), m_pThird(p3), m_pFourth(p4)
{
}

CPipeJoint4Device::~CPipeJoint4Device()
{
    // Set once the pipes have been let go; they may no longer exist, so none may be touched.
    if (m_bForgotten)
        return;
    // The third and fourth pipes first; the two-way part follows in the base.
    if (m_pThird && m_pFourth) {
        // A pipe that has moved to another joint pipe keeps that link.
        if (m_pThird->m_pJoint == this)
            m_pThird->DetachJoint();
        if (m_pFourth->m_pJoint == this)
            m_pFourth->DetachJoint();
    }
    for (int i = 0; i < 2; ++i) {
        CPipeDevice* p = PipeLink(i);
        if (p && p->m_pJoint == this)
            p->DetachJoint();
    }
    m_bForgotten = true; // the base destructor has nothing left to do
}

CPipeDevice* CPipeJoint4Device::PipeLink(int i) const
{
    if (i == 2)
        return m_pThird;
    if (i == 3)
        return m_pFourth;
    return CPipeJointDevice::PipeLink(i);
}

void CPipeJoint4Device::SetPipes(CPipeDevice* p1, CPipeDevice* p2, CPipeDevice* p3, CPipeDevice* p4)
{
    CPipeJointDevice::SetPipes(p1, p2);
    m_pThird = p3;
    m_pFourth = p4;
}

// Takes position and selection from an existing pipe; the caller receives a new object.
CPipeJoint4Device* CPipeJoint4Device::CreateFromPipe(CPipeDevice* pipe, CSystem* system, CPipeDevice* p1, CPipeDevice* p2, CPipeDevice* p3, CPipeDevice* p4, CDevice* fed)
{
    auto* j = new CPipeJoint4Device(system, p1, p2, p3, p4, fed);
    j->m_seg1 = pipe->m_seg1;
    j->m_seg2 = pipe->m_seg2;
    j->m_bSelected = pipe->m_bSelected;
    return j;
}

// The copy starts without pipes, so ComputeGeometry does nothing until SetPipes has given it all
// four.
CDevice* CPipeJoint4Device::Clone(CSystem* system, CDevice* parent)
{
    return FinishClone(new CPipeJoint4Device(system, nullptr, nullptr, nullptr, nullptr, m_pFed), parent);
}

void CPipeJoint4Device::ComputeGeometry()
{
    CPipeDevice* first = FirstPipe();
    if (!first || !m_pSecond || !m_pThird || !m_pFourth)
        return;
    // The line starts at the mean of the four pipe positions: 100, 120, 140 and 160 give 130.
    const int x = (first->m_seg1.x1 + m_pSecond->m_seg1.x1 + m_pThird->m_seg1.x1 + m_pFourth->m_seg1.x1) / 4;
    const int y = m_pFed ? m_pFed->Rect().top + 8 : 0;
    // Runs from 3 above the bottom of the picture to 8 below the top of the fed device, then level
    // to where the first pipe ends.
    m_seg1.Set(x, m_rect.bottom - 3, x, y);
    m_seg2.Set(x, y, first->m_seg2.x2, y);
    m_connectRect = CRect(m_seg2.x1, y - 1, m_seg2.x2, y + 1);
}

void CPipeJoint4Device::Draw(CGraphicsContext& gc)
{
    gc.DrawDeviceBitmap(m_rect, kJointPipe4Bitmap);
    // Must precede the lines and labels, which use the segments it sets.
    ComputeGeometry();
    gc.DrawLine(m_seg1);
    gc.DrawLine(m_seg2);
    DrawLabels(gc, m_seg2.Start(), m_seg2.End());
}

int CPipeJoint4Device::GetDeviceType() const { return kDeviceTypePipeJoint4; }
const char* CPipeJoint4Device::GetTypeName() const { return "Joint pipe 4"; }

void CPipeJoint4Device::ReplaceEndDevice(CDevice* device)
{
    // Searched from the fourth pipe back to the first; only the first active remembered device
    // found is replaced, and with none active nothing changes.
    CPipeDevice* order[] = {m_pFourth, m_pThird, m_pSecond, FirstPipe()};
    for (CPipeDevice* p : order)
        if (p && p->m_pRemembered && p->m_pRemembered->IsActive()) {
            p->m_pRemembered = device;
            return;
        }
}
