/*
 * Checks how a parent device keeps its children, its pipes and the joint pipes shared between
 * ports in step while the tree is built, laid out, numbered, cloned, saved, read or taken over by
 * another controller. Small trees are put together with the helpers Joint, Unit and Place. A dying
 * parent leaves its indoor units alone unless m_bDeleteUnits is set, and these units sit in no
 * box, so trees that hold them get the flag before they go. Tests that save records first set the
 * project file version on the application and put it back at the end. The totals and integer-array
 * helpers are checked as plain arithmetic.
 */
#include <gtest/gtest.h>
#include "BaseTreeBuilder.h"
#include "model/DVControllerMasterDevice.h"
#include "model/DVControllerSingleDevice.h"
#include "model/WDVDevice.h"
#include "model/PipeJointDevice.h"
#include "framework/Exceptions.h"
#include "model/CapDevice.h"
#include "model/DeviceFactory.h"
#include "model/DeviceTotalStatus.h"
#include "model/EmptyDevice.h"
#include "model/HeaderDevice.h"
#include "model/IndoorAttribute.h"
#include "framework/Archive.h"

using namespace basetest;

TEST(ParentDevice, InitialBranchesPairSlotsAndPipes)
{
    AppScope app;
    std::unique_ptr<CJointDevice> j(Joint());
    ASSERT_EQ(j->ChildCount(), 2);
    ASSERT_EQ(j->PipeCount(), 2);
    EXPECT_EQ(j->GetBranchCount(), 2);
    // R = 24, B = 24.
    EXPECT_EQ(j->ChildAt(0)->Rect(), CRect(24 + 79, 24 + 12, 24 + 151, 24 + 28));
    // The second slot has the same size and lies 40 lower: 52 - 12 = 40.
    EXPECT_EQ(j->ChildAt(1)->Rect(), CRect(24 + 79, 24 + 52, 24 + 151, 24 + 68));
    // A pipe goes down first and then across. The first one turns at y = 44, the middle of its
    // slot, which spans 36 to 52. The second goes down at x = 11 instead of 17, so the two
    // vertical parts do not cover each other.
    EXPECT_EQ(j->PipeAt(0)->m_seg1, C2Point(17, 24, 17, 44));
    EXPECT_EQ(j->PipeAt(0)->m_seg2, C2Point(17, 44, 104, 44));
    EXPECT_EQ(j->PipeAt(1)->m_seg1, C2Point(11, 24, 11, 104));
    EXPECT_EQ(j->PipeAt(1)->GetFedDevice(), j->ChildAt(1));
    // The valid indexes are 0 and 1. One past the end and a negative index both throw instead of
    // giving null.
    EXPECT_THROW(j->ChildAt(2), CInvalidArgException);
    EXPECT_THROW(j->PipeAt(-1), CInvalidArgException);
}

TEST(ParentDevice, CountUsedBranches)
{
    AppScope app;
    std::unique_ptr<CJointDevice> j(Joint());
    Place(j.get(), 1, new CCapDevice(nullptr, j.get(), 23, CRect(0, 0, 12, 12)));
    // Branch 0 is an empty slot and branch 1 a cap; neither counts as used.
    EXPECT_EQ(j->CountUsedBranches(), 0);

    auto h = std::make_unique<CHeaderDevice>(nullptr, nullptr, 8, CRect(0, 0, 20, 20), 4);
    Place(h.get(), 0, Unit());
    Place(h.get(), 1, Joint(h.get()));
    // A joint counts as a used branch even with nothing on it, but adds no indoor unit: two
    // branches used, one unit.
    EXPECT_EQ(h->CountUsedBranches(), 2);
    EXPECT_EQ(h->CountIndoorUnits(), 1);
    // No box owns the unit, so the header has to delete it.
    h->m_bDeleteUnits = 1;
}

TEST(ParentDevice, LayoutSkipsInactiveChildren)
{
    AppScope app;
    auto h = std::make_unique<CHeaderDevice>(nullptr, nullptr, 8, CRect(0, 0, 20, 20), 4);
    // Of the four children, 1 and 2 are switched off, which leaves a gap between 0 and 3.
    for (int i = 0; i < 3; ++i)
        h->ChildAt(i)->SetActive(i == 0);
    const CRect before1 = h->ChildAt(1)->Rect();
    CRect extent, last;
    h->AddToExtent(&last, &extent);
    EXPECT_EQ(h->ChildAt(1)->Rect(), before1); // neither moved nor measured
    const CRect first = h->ChildAt(0)->Rect();
    // Child 3 moves up to the place right after child 0, as if the two inactive ones did not
    // exist. Its pipe runs 8 below its top, 32 + 8 = 40, the middle of a slot 16 high.
    EXPECT_EQ(h->ChildAt(3)->Rect().top, first.bottom + 32);
    EXPECT_EQ(h->PipeAt(3)->m_seg2.y1, first.bottom + 40);
    // The first argument returns the rectangle of the last child laid out.
    EXPECT_EQ(last, h->ChildAt(3)->Rect());
}

TEST(ParentDevice, DeletionKeepsUnitsUnlessAskedToDeleteThem)
{
    AppScope app;
    // Owned here and not by the joint. If the joint deleted it at the end of the inner block, this
    // pointer would delete it a second time.
    std::unique_ptr<CIndoorDevice> kept(Unit());
    {
        std::unique_ptr<CJointDevice> j(Joint());
        Place(j.get(), 0, kept.get());
        static_cast<CIndoorAttribute*>(kept->Attribute())->SetPlaced(1);
    }
    // The dying parent also undoes its links: the unit is no longer placed and keeps no pointer to
    // the parent.
    EXPECT_EQ(static_cast<CIndoorAttribute*>(kept->Attribute())->IsPlaced(), 0);
    EXPECT_EQ(kept->GetParent(), nullptr);
    EXPECT_EQ(kept->TwoPortJointMember(), nullptr);
}

TEST(ParentDevice, BranchNumbers)
{
    AppScope app;
    // joint (under an outdoor-like parent) -> [joint, unit]
    std::unique_ptr<CJointDevice> top(Joint());
    auto* inner = static_cast<CJointDevice*>(Place(top.get(), 0, Joint(top.get())));
    Place(top.get(), 1, Unit());
    inner->StartBranchNumber(); // no parent above top: nothing happens for top itself
    // Wipes whatever the call before it left, so the numbering below starts from known values.
    top->ClearBranchNumbers();
    top->m_branchPath = {1};
    top->m_nBranchCounter = 1;
    // Numbering goes downwards from the path and counter of the device it is called on. With {1}
    // and 1 at the top, the inner joint gets the parent's path plus one entry, {1, 0}, and counter
    // 2.
    top->NumberBranches();
    EXPECT_EQ(inner->m_branchPath, (CIntArray{1, 0}));
    EXPECT_EQ(inner->GetBranchCounter(), 2);
    // Clearing reaches down the tree as well: the call is made on the top and checked on the inner
    // joint.
    top->ClearBranchNumbers();
    EXPECT_TRUE(inner->m_branchPath.empty());
    EXPECT_EQ(inner->GetBranchCounter(), 0);
    top->m_bDeleteUnits = 1;
}

TEST(ParentDevice, IntArrayHelpers)
{
    CIntArray target{9, 9, 9, 9, 9};
    // Returns the number of values copied and overwrites only the front. The target keeps its
    // length of five and its last three values.
    EXPECT_EQ(CopyIntArray(target, CIntArray{1, 2}), 2);
    EXPECT_EQ(target, (CIntArray{1, 2, 9, 9, 9}));
    // Positions count from 1, so position 2 is target[1], which goes from 2 to 3.
    EXPECT_EQ(IncrementIntArrayAt(target, 2), 1);
    EXPECT_EQ(target[1], 3);
    // With five elements the valid positions are 1 to 5, so 0 and 6 lie just outside.
    EXPECT_THROW(IncrementIntArrayAt(target, 0), CInvalidArgException);
    EXPECT_THROW(IncrementIntArrayAt(target, 6), CInvalidArgException);
}

TEST(ParentDevice, TotalsResetKeepsOutdoorValues)
{
    CDeviceTotalStatus t;
    t.m_nMostIndoorUnits = 16;
    t.m_dOutdoorField20 = 2.5;
    t.m_nIndoorCount = 4;
    t.m_dReference = 3;
    // Reset clears the sums but leaves the outdoor values alone, and sets the reference to -1, not
    // to 0.
    t.Reset();
    EXPECT_EQ(t.m_nMostIndoorUnits, 16);
    EXPECT_EQ(t.m_dOutdoorField20, 2.5);
    EXPECT_EQ(t.m_nIndoorCount, 0);
    EXPECT_EQ(t.m_dReference, -1.0);
    CDeviceTotalStatus u;
    u.m_nIndoorCount = 2;
    u.m_dSpare[1] = 1.5;
    // Added twice to show that Add accumulates: 0 + 2 + 2 = 4 and 0 + 1.5 + 1.5 = 3.0.
    t.Add(u);
    t.Add(u);
    EXPECT_EQ(t.m_nIndoorCount, 4);
    EXPECT_EQ(t.m_dSpare[1], 3.0);
}

TEST(ParentDevice, TotalsKeepTheLibrarysSummaryThroughResetAddAndCopy)
{
    using M = double CDeviceTotalStatus::*;
    // Pointers to members let one loop treat the ten fields alike. A field missing from this list
    // is not checked.
    const M members[] = {&CDeviceTotalStatus::m_dFurthestActual,      &CDeviceTotalStatus::m_dFurthestEquivalent,
                         &CDeviceTotalStatus::m_dFurthestActualTotal, &CDeviceTotalStatus::m_dFurthestEquivalentTotal,
                         &CDeviceTotalStatus::m_dConnectionRatio,     &CDeviceTotalStatus::m_dAllowedPipeLength,
                         &CDeviceTotalStatus::m_dCapacityLimit,       &CDeviceTotalStatus::m_dDistributionLimit,
                         &CDeviceTotalStatus::m_dBranchCount,         &CDeviceTotalStatus::m_dCombinedLengthLimit};
    CDeviceTotalStatus t, other;
    EXPECT_EQ(t.m_dConnectionRatio, -1.0); // unknown until the library writes it
    for (size_t i = 0; i < std::size(members); ++i) {
        // Each field gets its own value, 10 to 19, so two fields swapped in a copy would show. The
        // other object holds 1.0, so a field that Add summed by mistake would be off by one.
        t.*members[i] = 10.0 + double(i);
        other.*members[i] = 1.0;
    }
    t.Reset();
    t.Add(other);
    const CDeviceTotalStatus copy(t);
    CDeviceTotalStatus assigned;
    // Assignment is tested apart from the copy constructor, since each could leave out a field by
    // itself.
    assigned = t;
    for (size_t i = 0; i < std::size(members); ++i) {
        EXPECT_EQ(t.*members[i], 10.0 + double(i)) << i;
        EXPECT_EQ(copy.*members[i], 10.0 + double(i)) << i;
        EXPECT_EQ(assigned.*members[i], 10.0 + double(i)) << i;
    }
}

TEST(ParentDevice, CloneKeepsAJointPipeSharedAndPointsItIntoTheCopy)
{
    AppScope app;
    auto controller = std::make_unique<CDVControllerSingleDevice>(nullptr, nullptr, 25, CRect(10, 10, 24, 24), 4);
    controller->m_bDeleteUnits = 1; // no box owns the units
    CIndoorDevice* unit = Unit("A");
    Place(controller.get(), 1, unit);
    // The unit has to be placed before it can be connected. From port 1 it also takes port 2, and
    // both pipes then share one joint pipe.
    ASSERT_EQ(controller->MakeTwoPortConnection(unit), 1);
    CPipeJointDevice* source = unit->GetTwoPortJoint();
    ASSERT_NE(source, nullptr);

    std::unique_ptr<CDevice> copy(controller->Clone(nullptr, nullptr));
    // The copy has a unit of its own that no box owns either, so it needs the flag as well.
    copy->m_bDeleteUnits = 1;
    auto* c = dynamic_cast<CParentDevice*>(copy.get());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->ChildCount(), 4);
    ASSERT_EQ(c->PipeCount(), 4);
    CDevice* copiedUnit = c->ChildAt(1);
    ASSERT_EQ(copiedUnit->GetDeviceType(), kDeviceTypeIndoor);
    EXPECT_NE(copiedUnit, unit);
    // A joint pipe is reached both from the unit and from the controller's pipes. A clone must
    // make one new object and point both sides at it, or the copy would lead back into the source
    // tree.
    CPipeJointDevice* joint = copiedUnit->GetTwoPortJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_NE(joint, source);
    // One joint pipe for both pipes of the pair, leading to the copied unit.
    EXPECT_EQ(c->PipeAt(1)->m_pJoint, joint);
    EXPECT_EQ(c->PipeAt(2)->m_pJoint, joint);
    EXPECT_EQ(joint->GetFedDevice(), copiedUnit);
    // The unit on port 1 occupies this port too, so its slot stays in the list but is inactive.
    EXPECT_FALSE(c->ChildAt(2)->IsActive());
    EXPECT_EQ(c->PipeAt(0)->GetFedDevice(), c->ChildAt(0));
    // The source keeps its own joint pipe after the copy goes.
    copy.reset();
    // Destroying the copy must not clear links in the source.
    EXPECT_EQ(controller->PipeAt(1)->m_pJoint, source);
    EXPECT_EQ(unit->GetTwoPortJoint(), source);
}

namespace {
// The record of a controller whose unit on port 0 takes ports 0 and 1 and
// whose joint on port 2 holds two units, the first of them on two ports too.
std::unique_ptr<CDVControllerSingleDevice> TwoPortController()
{
    // Six ports are filled as follows: A takes 0 and 1, the joint sits on 2, and 4 and 5 stay
    // free.
    auto c = std::make_unique<CDVControllerSingleDevice>(nullptr, nullptr, 25, CRect(10, 10, 24, 24), 6);
    CIndoorDevice* a = Unit("A");
    Place(c.get(), 0, a);
    EXPECT_EQ(c->MakeTwoPortConnection(a), 1);
    auto* joint = static_cast<CJointDevice*>(Place(c.get(), 2, Joint(c.get())));
    CIndoorDevice* b = Unit("B");
    Place(joint, 0, b);
    Place(joint, 1, Unit("C"));
    // B sits below the joint, so the connection uses the joint's port 2 and the next one, 3. The
    // caller has to set m_bDeleteUnits before the controller goes, as no box owns A, B or C.
    EXPECT_EQ(c->MakeTwoPortConnection(b), 1);
    return c;
}

// Reads one parent device and requires that no byte remains. The project file version has to be
// set on the application beforehand.
std::unique_ptr<CParentDevice> ReadBack(const QByteArray& bytes)
{
    CArchive in(bytes);
    std::unique_ptr<CParentDevice> back = in.ReadOwned<CParentDevice>();
    EXPECT_EQ(in.BytesLeft(), 0);
    in.CheckAllOwned();
    return back;
}
} // namespace

TEST(ParentDevice, RecordLinksTheJointPipesAgain)
{
    AppScope app;
    app->ProjectFileMajorVersion = 7;
    app->ProjectFileSubVersion = 5;
    std::unique_ptr<CDVControllerSingleDevice> c = TwoPortController();
    CArchive out;
    out.WriteObject(c.get());

    // Stored joint pipes (j = 2): the unit on port 0 and the flagged unit below the joint.
    std::unique_ptr<CParentDevice> back = ReadBack(out.Data());
    ASSERT_EQ(back->ChildCount(), 6);
    CDevice* a = back->ChildAt(0);
    auto* joint = static_cast<CParentDevice*>(back->ChildAt(2));
    // TwoPortJointMember gives the pipe the device itself holds, here the one that pipes 0 and 1
    // share.
    CPipeJointDevice* first = a->TwoPortJointMember();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(back->PipeAt(0)->m_pJoint, first);
    EXPECT_EQ(back->PipeAt(1)->m_pJoint, first);
    EXPECT_EQ(first->GetFedDevice(), a);
    EXPECT_EQ(first->Rect(), c->ChildAt(0)->TwoPortJointMember()->Rect());
    CPipeJointDevice* second = joint->ChildAt(0)->TwoPortJointMember();
    ASSERT_NE(second, nullptr);
    // The second joint pipe serves ports 2 and 3 but is held by B, the unit below the joint that
    // was connected. C holds none.
    EXPECT_EQ(back->PipeAt(2)->m_pJoint, second);
    EXPECT_EQ(back->PipeAt(3)->m_pJoint, second);
    EXPECT_EQ(joint->ChildAt(1)->TwoPortJointMember(), nullptr);
    EXPECT_EQ(back->PipeAt(4)->m_pJoint, nullptr);
    // Needed before back is assigned again below, because that assignment destroys this tree and
    // its units.
    back->m_bDeleteUnits = 1;

    // The same record with no stored joint pipes (j = 0): they are made from
    // the pipes' flags, and every unit below the joint takes the second.
    QByteArray bytes = out.Data();
    // The pattern is 2 + 2 + 2 + 16 = 22 bytes: the tag, two further bytes, the name length 16 and
    // the name. The length is passed because the text contains zero bytes, and the literal is
    // split because the C of the name would otherwise be read as part of the hex escape.
    const qsizetype tag = bytes.lastIndexOf(QByteArray("\xff\xff\x03\x00\x10\x00" "CPipeJointDevice", 22));
    // The four-byte count stands right before the tag, so there must be room to cut it off as
    // well.
    ASSERT_GT(tag, 4);
    // Cuts the count of 2 and the joint pipes after it, then appends a count of 0. This works
    // because the joint pipes are the last thing in the record.
    bytes.truncate(tag - 4);
    bytes.append(QByteArray(4, '\0'));
    back = ReadBack(bytes);
    // The earlier pointers belonged to the tree that was just replaced, so they are fetched again.
    a = back->ChildAt(0);
    joint = static_cast<CParentDevice*>(back->ChildAt(2));
    first = a->TwoPortJointMember();
    ASSERT_NE(first, nullptr);
    const CPoint start = back->PipeAt(1)->m_seg1.Start();
    // With no stored rectangle, the place is worked out from the start of the pair's second pipe:
    // 11 wide, 10 high, beginning 2 to the left and 2 below.
    EXPECT_EQ(first->Rect(), CRect(start.x - 2, start.y + 2, start.x + 9, start.y + 12));
    EXPECT_EQ(back->PipeAt(0)->m_pJoint, first);
    second = joint->ChildAt(0)->TwoPortJointMember();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(joint->ChildAt(1)->TwoPortJointMember(), second);
    EXPECT_EQ(back->PipeAt(3)->m_pJoint, second);
    back->m_bDeleteUnits = 1;
    c->m_bDeleteUnits = 1;
    // Puts the version numbers back for whatever test runs next.
    app->ProjectFileMajorVersion = 2;
    app->ProjectFileSubVersion = 0;
}

TEST(ParentDevice, ReplacingAControllerTakesItsBranchesAndJointPipes)
{
    AppScope app;
    // The old controller: a unit on ports 1 and 2, a joint with a unit on port 3.
    auto old = std::make_unique<CDVControllerSingleDevice>(nullptr, nullptr, 25, CRect(10, 10, 24, 24), 6);
    CIndoorDevice* unit = Unit("A");
    Place(old.get(), 1, unit);
    ASSERT_EQ(old->MakeTwoPortConnection(unit), 1);
    auto* joint = static_cast<CJointDevice*>(Place(old.get(), 3, Joint(old.get())));
    Place(joint, 0, Unit("B"));
    Place(joint, 1, Unit("C"));

    auto fresh = std::make_unique<CDVControllerSingleDevice>(nullptr, nullptr, 25, CRect(10, 100, 24, 114), 8);
    // A copy of the value, taken before the takeover, so it can show that the pipe was not
    // replaced by the old controller's.
    const C2Point geometry = fresh->PipeAt(1)->m_seg2;
    // Noted now because the unit gives the rebuilt pipe afterwards. It serves only for comparing
    // addresses.
    const CPipeJointDevice* oldJoint = unit->TwoPortJointMember();
    CDevice* oldJointBranch = old->ChildAt(3);
    fresh->TakeOverBranchesOf(old.get());
    // The old controller had six ports and the new one has eight. The takeover fills the ports
    // that match and does not shrink the new controller to the old size.
    ASSERT_EQ(fresh->ChildCount(), 8);
    ASSERT_EQ(fresh->PipeCount(), 8);
    // The branches come over themselves (a unit keeps its number and group),
    // and the old controller lists them no more.
    CDevice* copied = fresh->ChildAt(1);
    EXPECT_EQ(copied, unit);
    EXPECT_EQ(copied->GetParent(), fresh.get());
    EXPECT_EQ(fresh->ChildAt(3), oldJointBranch);
    // The old controller's entries become null, so a unit or joint never has two parents that
    // could both delete it.
    EXPECT_EQ(old->ChildAt(1), nullptr);
    EXPECT_EQ(old->ChildAt(3), nullptr);
    EXPECT_EQ(copied->Attribute()->GetModelName(), QStringLiteral("A"));
    // The pipes keep this controller's geometry, and the pair is joined again.
    EXPECT_EQ(fresh->PipeAt(1)->m_seg2, geometry);
    CPipeJointDevice* rebuilt = copied->TwoPortJointMember();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, oldJoint);
    EXPECT_EQ(fresh->PipeAt(1)->m_pJoint, rebuilt);
    EXPECT_EQ(fresh->PipeAt(2)->m_pJoint, rebuilt);
    EXPECT_EQ(rebuilt->GetFedDevice(), copied);
    // Port 2 is switched off again, because the rebuilt pair covers ports 1 and 2.
    EXPECT_FALSE(fresh->ChildAt(2)->IsActive());
    EXPECT_EQ(fresh->ChildAt(3)->GetDeviceType(), kDeviceTypeJoint);
    EXPECT_EQ(fresh->ChildAt(3)->CountIndoorUnits(), 2);
    EXPECT_EQ(fresh->PipeAt(3)->GetFedDevice(), fresh->ChildAt(3));
    EXPECT_EQ(fresh->PipeAt(3)->m_pJoint, nullptr);
    // Ports 0, 4 and 5 were empty in the old controller too; 6 and 7 exist only in the new one.
    for (int i : {0, 4, 5, 6, 7})
        EXPECT_TRUE(fresh->ChildAt(i)->IsActiveEmptySlot()) << i;

    // Between a water connection box and a main or single controller nothing is taken.
    auto water = std::make_unique<CWDVDevice>(nullptr, nullptr, 89, CRect(10, 200, 24, 214), 8);
    water->TakeChildrenFrom(old.get());
    auto main = std::make_unique<CDVControllerMasterDevice>(nullptr, nullptr, 24, CRect(10, 300, 24, 314), 8, 1);
    main->TakeChildrenFrom(water.get());
    // The casts give the braced list a single element type; with two different pointer types the
    // loop would not compile.
    for (CParentDevice* p : {static_cast<CParentDevice*>(water.get()), static_cast<CParentDevice*>(main.get())})
        for (int i = 0; i < p->ChildCount(); ++i)
            EXPECT_EQ(p->ChildAt(i)->GetDeviceType(), kDeviceTypeEmpty) << i;
    old->m_bDeleteUnits = 1;
    // The units now hang below the new controller, so this is the flag that gets them deleted.
    fresh->m_bDeleteUnits = 1;
}

TEST(ParentDevice, CloneHandsTheJointPipeOfAJointBranchToItsUnit)
{
    AppScope app;
    app->ProjectFileMajorVersion = 7;
    app->ProjectFileSubVersion = 5;
    // Port 2 holds a joint whose first unit takes ports 2 and 3: the joint pipe
    // leads to the joint, the unit holds it.
    std::unique_ptr<CDVControllerSingleDevice> c = TwoPortController();
    auto* joint = static_cast<CParentDevice*>(c->ChildAt(2));
    CPipeJointDevice* source = joint->ChildAt(0)->TwoPortJointMember();
    ASSERT_NE(source, nullptr);
    // Two links that may differ: the joint pipe leads to the device on the port, here the joint,
    // while the unit that was connected holds it.
    ASSERT_EQ(source->GetFedDevice(), joint);
    ASSERT_EQ(joint->TwoPortJointMember(), nullptr);

    std::unique_ptr<CDevice> copy(c->Clone(nullptr, nullptr));
    auto* cc = static_cast<CParentDevice*>(copy.get());
    auto* copiedJoint = static_cast<CParentDevice*>(cc->ChildAt(2));
    CPipeJointDevice* copied = cc->PipeAt(2)->m_pJoint;
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, source);
    EXPECT_EQ(copied->GetFedDevice(), copiedJoint);
    // The copy must keep that split: the joint holds nothing and its first unit holds the pipe.
    EXPECT_EQ(copiedJoint->TwoPortJointMember(), nullptr);
    EXPECT_EQ(copiedJoint->ChildAt(0)->TwoPortJointMember(), copied);
    EXPECT_EQ(copiedJoint->ChildAt(1)->TwoPortJointMember(), nullptr);
    // The copy answers as the source does, and keeps the link through the file.
    EXPECT_EQ(FindTwoPortJointPipe(copiedJoint), copied);
    // Unlike TwoPortJointMember, which is null for this joint, GetTwoPortJoint also finds a pipe
    // held by a unit below it.
    EXPECT_EQ(copiedJoint->GetTwoPortJoint(), copied);
    CArchive out;
    out.WriteObject(cc);
    std::unique_ptr<CParentDevice> back = ReadBack(out.Data());
    auto* readJoint = static_cast<CParentDevice*>(back->ChildAt(2));
    ASSERT_NE(readJoint->ChildAt(0)->TwoPortJointMember(), nullptr);
    EXPECT_EQ(readJoint->ChildAt(0)->TwoPortJointMember(), back->PipeAt(2)->m_pJoint);

    // Three separate trees, each with its own units and no box, so each needs the flag.
    back->m_bDeleteUnits = 1;
    cc->m_bDeleteUnits = 1;
    c->m_bDeleteUnits = 1;
    app->ProjectFileMajorVersion = 2;
    app->ProjectFileSubVersion = 0;
}

TEST(ParentDevice, RecordKeepsAUnitOnSixPorts)
{
    AppScope app;
    app->ProjectFileMajorVersion = 7;
    app->ProjectFileSubVersion = 5;
    auto c = std::make_unique<CDVControllerSingleDevice>(nullptr, nullptr, 25, CRect(10, 10, 24, 24), 8);
    CIndoorDevice* unit = Unit(); // no model: the kind stays as it is stored
    Place(c.get(), 0, unit);
    // Six ports are made of two joint pipes: one for the pipes of ports 0 to 3 and a pair for 4
    // and 5.
    ASSERT_EQ(c->MakeSixPortConnection(unit), 1);
    CArchive out;
    out.WriteObject(c.get());

    std::unique_ptr<CParentDevice> back = ReadBack(out.Data());
    ASSERT_EQ(back->ChildCount(), 8);
    CDevice* a = back->ChildAt(0);
    auto* four = a->TwoPortJointMember();
    // The unit itself holds the four-port joint pipe; the pair is reached through the controller's
    // pipes.
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->GetDeviceType(), kDeviceTypePipeJoint4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(back->PipeAt(i)->m_pJoint, four) << i;
    CPipeJointDevice* pair = back->PipeAt(4)->m_pJoint;
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetDeviceType(), kDeviceTypePipeJoint);
    EXPECT_EQ(back->PipeAt(5)->m_pJoint, pair);
    // Going back from port 4, the slots 3, 2 and 1 are inactive, so the pair belongs to the unit
    // on port 0.
    EXPECT_EQ(pair->GetFedDevice(), a); // the nearest active port before the pair
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(back->ChildAt(i)->IsActive()) << i;
    // Port 6 is the first one past the unit and must stay free, with no joint pipe.
    EXPECT_TRUE(back->ChildAt(6)->IsActiveEmptySlot());
    EXPECT_EQ(back->PipeAt(6)->m_pJoint, nullptr);
    // Saving what was read gives the same bytes.
    CArchive again;
    again.WriteObject(back.get());
    // Equal bytes show that reading lost, added and reordered nothing. Hex text makes a failure
    // readable.
    EXPECT_EQ(again.Data().toHex(), out.Data().toHex());
    back->m_bDeleteUnits = 1;
    c->m_bDeleteUnits = 1;
    app->ProjectFileMajorVersion = 2;
    app->ProjectFileSubVersion = 0;
}
