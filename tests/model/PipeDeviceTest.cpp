/*
 * Checks how pipes are stored, formatted, laid out and joined. The record tests compare written
 * bytes with a hand-built sequence and read older schemas back, while the joint tests follow one
 * relation from several sides: two pipes that share a joint pipe lead to it instead of to their
 * own branches, and get those branches back when it goes. The last two tests let a controller
 * build such joints itself and move the unit to the lowest port of its block. Many objects are
 * linked by raw pointers, so the order in which they are declared and released matters.
 */
#include <gtest/gtest.h>

#include "ByteRecord.h"
#include "framework/Archive.h"
#include "model/DVControllerSingleDevice.h"
#include "model/EmptyDevice.h"
#include "model/IndoorDevice.h"
#include "model/PipeJoint4Device.h"
#include "model/PipeJointDevice.h"

namespace {
// The device record that precedes a pipe's own fields: null attribute,
// replace mark, rectangle, active flag, two-port flag.
ByteRecord DeviceHead(const CRect& r)
{
    ByteRecord b;
    // 30 bytes in all: a 16-bit zero and seven 32-bit values.
    b.U16(0).I32(0).I32(r.left).I32(r.top).I32(r.right).I32(r.bottom).I32(1).I32(0);
    return b;
}
} // namespace

TEST(PipeDevice, RecordOfCurrentSchemaByteForByte)
{
    CEmptyDevice slot(nullptr, nullptr, 0, CRect(100, 10, 172, 26));
    CPipeDevice pipe(nullptr, nullptr, &slot, 1);
    pipe.m_seg1.Set(5, 0, 5, 18);
    pipe.m_seg2.Set(5, 18, 100, 18);
    pipe.m_bDotted = 1;
    CArchive ar;
    pipe.Serialize(ar);
    // The expected head takes the pipe's own rectangle, so this test fixes where it is stored, not
    // its size.
    const CRect r = pipe.Rect();
    ByteRecord expected = DeviceHead(r);
    // Three flag values come first, then m_seg1 and m_seg2, each as x1, y1, x2, y2.
    expected.I32(1).I32(0).I32(1).I32(5).I32(0).I32(5).I32(18).I32(5).I32(18).I32(100).I32(18);
    EXPECT_EQ(ar.Data().toHex(), expected.Bytes().toHex());
}

TEST(PipeDevice, OlderSchemasAndTheHangingFlags)
{
    // Schema 1: two-port flag and port flag, then the segments.
    ByteRecord v1 = DeviceHead(CRect(0, 0, 1, 1));
    // The coordinates run from 1 to 8, so a swapped or skipped field shows up: m_seg1 takes 1 to
    // 4, m_seg2 5 to 8.
    v1.I32(1).I32(1).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8);
    CArchive a1(v1.Bytes());
    // The schema picks the layout to read, so it has to be set before Serialize.
    a1.SetObjectSchema(1);
    CPipeDevice p1;
    p1.Serialize(a1);
    EXPECT_EQ(a1.BytesLeft(), 0);
    // The head stores 0 for its two-port flag; the 1 comes from the pipe's own field after it.
    EXPECT_EQ(p1.m_bTwoPort, 1);
    EXPECT_EQ(p1.m_bFourPort, 0);
    EXPECT_EQ(p1.m_nPortFlag, 1);
    EXPECT_EQ(p1.m_seg2, C2Point(5, 6, 7, 8));
    EXPECT_EQ(p1.m_pJoint, nullptr); // the parent links joint pipes, never the pipe

    // Schema 2 without the dotted flag; a hanging pipe carries both joint flags.
    ByteRecord v2 = DeviceHead(CRect(0, 0, 1, 1));
    // Four flags stand before the eight coordinates here, against two in schema 1.
    v2.I32(1).I32(0).I32(0).I32(1).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8);
    CArchive a2(v2.Bytes());
    a2.SetObjectSchema(2);
    CPipeDevice p2;
    p2.Serialize(a2);
    EXPECT_EQ(a2.BytesLeft(), 0);
    EXPECT_EQ(p2.m_bTwoPort, 0);
    EXPECT_EQ(p2.m_bFourPort, 1);
    EXPECT_EQ(p2.m_bDotted, 0);
}

TEST(PipeDevice, MetricDiameterTexts)
{
    // At least one decimal is kept and a second only where needed, so 12.7 gets no trailing zero
    // and 0 becomes 0.0.
    EXPECT_EQ(CPipeDevice::FormatDiameter(12.7), QStringLiteral("12.7"));
    EXPECT_EQ(CPipeDevice::FormatDiameter(6.35), QStringLiteral("6.35"));
    EXPECT_EQ(CPipeDevice::FormatDiameter(15.88), QStringLiteral("15.88"));
    EXPECT_EQ(CPipeDevice::FormatDiameter(9.52), QStringLiteral("9.52"));
    EXPECT_EQ(CPipeDevice::FormatDiameter(0), QStringLiteral("0.0"));
    QString three;
    CPipeDevice::FormatThreeSizes(0, 22.2, 0, three);
    EXPECT_EQ(three, QStringLiteral("0.0 / 22.2 / 0.0"));
}

TEST(PipeDevice, HangingOnAJointPipeAndComingOff)
{
    CEmptyDevice a(nullptr, nullptr, 0, CRect(100, 10, 172, 26));
    CEmptyDevice b(nullptr, nullptr, 0, CRect(100, 50, 172, 66));
    // Starts inactive so that the release below can be seen to switch it on again.
    b.SetActive(0);
    // The pipes are declared after the devices they point to, so they are destroyed before them.
    auto first = std::make_unique<CPipeDevice>(nullptr, nullptr, &b, 0);
    auto second = std::make_unique<CPipeDevice>(nullptr, nullptr, &a, 0);
    auto* joint = new CPipeJointDevice(nullptr, first.get(), second.get(), &a);
    first->AttachToJoint(joint);
    second->AttachToJoint(joint);
    EXPECT_EQ(first->GetFedDevice(), joint);
    EXPECT_EQ(first->m_bTwoPort, 1);
    // The joint pipe replaces what the pipe feeds, but the pipe keeps its own branch for the
    // release.
    EXPECT_EQ(second->GetRememberedDevice(), &a);

    delete joint; // the pipes lead to their own branches again
    EXPECT_EQ(first->m_pJoint, nullptr);
    EXPECT_EQ(first->GetFedDevice(), &b);
    EXPECT_TRUE(b.IsActive());
    EXPECT_EQ(second->m_bTwoPort, 0);

    // A pipe that goes first takes the joint pipe with it; its partner is released.
    auto* again = new CPipeJointDevice(nullptr, first.get(), second.get(), &a);
    first->AttachToJoint(again);
    second->AttachToJoint(again);
    // This also frees the joint pipe, so deleting it here as well would free it twice.
    first.reset();
    EXPECT_EQ(second->m_pJoint, nullptr);
    EXPECT_EQ(second->GetFedDevice(), &a);
}

TEST(PipeDevice, JointPipeGeometry)
{
    CIndoorDevice tall(nullptr, nullptr, 12, CRect(100, 40, 172, 70));
    CPipeDevice first(nullptr, nullptr, nullptr, 0);
    CPipeDevice second(nullptr, nullptr, nullptr, 0);
    first.m_seg2.Set(20, 60, 100, 60);
    second.m_seg1.Set(30, 0, 30, 20);
    CPipeJointDevice joint(nullptr, &first, &second, &tall);
    joint.m_rect = CRect(23, 22, 34, 32);
    joint.ComputeGeometry();
    // 70 - 7 = 63, and the run ends at the unit's left edge, 100.
    EXPECT_EQ(joint.m_seg2, C2Point(25, 63, 100, 63)); // 7 above the unit's bottom
    EXPECT_EQ(joint.m_seg1, C2Point(25, 29, 25, 63));
    // The horizontal run widened by one above and below: 63 gives 62 to 64.
    EXPECT_EQ(joint.GetConnectRect(), CRect(25, 62, 100, 64));

    CIndoorDevice flat(nullptr, nullptr, 12, CRect(100, 40, 172, 56));
    CPipeJointDevice low(nullptr, &first, &second, &flat);
    low.ComputeGeometry();
    // 40 + 16 / 2 = 48, where the rule for the tall unit would give 56 - 7 = 49.
    EXPECT_EQ(low.m_seg2.y1, 48); // the middle of a 16-high unit
}

TEST(PipeDevice, TwoPortConnectionOnTheLastPortPairsWithThePortBefore)
{
    CDVControllerSingleDevice controller(nullptr, nullptr, 25, CRect(0, 0, 50, 30), 4);
    ASSERT_EQ(controller.ChildCount(), 4);
    auto unit = std::make_unique<CIndoorDevice>(nullptr, nullptr, 12, CRect(0, 0, 72, 16));
    CDevice* old = controller.ChildAt(3);
    // Copied before the connection, which replaces the device on port 2.
    const CRect slotRect = controller.ChildAt(2)->Rect();
    controller.ReplaceChild(3, unit.get());
    unit->SetParent(&controller);
    // Slot, parent and pipe are each linked by hand, so the unit hangs on port 3 before the
    // connection is asked for.
    controller.PipeAt(3)->SetFedDevice(unit.get());
    (void)old;

    ASSERT_EQ(controller.MakeTwoPortConnection(unit.get()), 1);
    EXPECT_EQ(controller.ChildAt(2), unit.get()); // on the lower port of the pair
    EXPECT_EQ(unit->Rect().TopLeft(), slotRect.TopLeft());
    EXPECT_FALSE(controller.ChildAt(3)->IsActive());
    CPipeJointDevice* joint = unit->TwoPortJointMember();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetFedDevice(), unit.get());
    EXPECT_EQ(controller.PipeAt(2)->m_pJoint, joint);
    EXPECT_EQ(controller.PipeAt(3)->m_pJoint, joint);
    EXPECT_EQ(controller.MakeTwoPortConnection(unit.get()), 1); // already joined: nothing new
    // The unit belongs to a box in a real system; detach it before the controller goes.
    (*controller.GetChildren())[2] = new CEmptyDevice(nullptr, &controller, 0, CRect());
    // The unit is declared after the controller and so destroyed first; by then neither the slot
    // nor the unit's joint link may tie them together.
    unit->SetTwoPortJoint(nullptr);
}

TEST(PipeDevice, FourPortConnectionUsesTheFreePortsToTheLeftWhenTheRightIsShort)
{
    CDVControllerSingleDevice controller(nullptr, nullptr, 25, CRect(0, 0, 50, 30), 6);
    auto unit = std::make_unique<CIndoorDevice>(nullptr, nullptr, 12, CRect(0, 0, 72, 16));
    controller.ReplaceChild(4, unit.get());
    unit->SetParent(&controller);
    controller.PipeAt(4)->SetFedDevice(unit.get());

    // From port 4 only port 5 lies to the right, so the block of four has to grow leftwards.
    ASSERT_EQ(controller.MakeFourPortConnection(unit.get()), 1);
    // Port 5 is the last branch and never counts: ports 1 to 4 form the block.
    EXPECT_EQ(controller.ChildAt(1), unit.get());
    for (int k = 2; k <= 4; ++k)
        EXPECT_FALSE(controller.ChildAt(k)->IsActive()) << k;
    ASSERT_NE(unit->TwoPortJointMember(), nullptr);
    // The four-port joint sits in the same member as a two-port one; its device type tells them
    // apart.
    EXPECT_EQ(unit->TwoPortJointMember()->GetDeviceType(), kDeviceTypePipeJoint4);
    (*controller.GetChildren())[1] = new CEmptyDevice(nullptr, &controller, 0, CRect());
    unit->SetTwoPortJoint(nullptr);
}
