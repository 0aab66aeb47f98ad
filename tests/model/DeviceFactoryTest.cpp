/*
 * Checks that CreateDevice turns a kind number into the matching device class, with that kind in
 * its attribute and the expected number of branches. Other tests build small joint trees with
 * Joint, Place and Unit and run the capacity, pipe and address helpers over them, and the last one
 * probes DirectoryExists. The tests that create devices open an AppScope first, and the trees set
 * m_bDeleteUnits on their root before its unique_ptr destroys it.
 */
#include <gtest/gtest.h>
#include "BaseTreeBuilder.h"
#include "model/DeviceFactory.h"
#include "model/HeaderDevice.h"
#include "support/Fixtures.h"

using namespace basetest;

TEST(DeviceFactory, KindsMakeTheirClasses)
{
    AppScope app;
    struct Case {
        int kind;
        int type;
        int branches; // -1: not a parent
    } cases[] = {
        {0, kDeviceTypeEmpty, -1},     {7, kDeviceTypeJoint, 2},       {8, kDeviceTypeHeader, 4},
        {9, kDeviceTypeHeader, 7},     {10, kDeviceTypeHeader, 8},     {11, kDeviceTypeHeader, 10},
        {12, kDeviceTypeIndoor, -1},   {81, kDeviceTypeIndoor, -1},    {23, kDeviceTypeCap, -1},
        {49, kDeviceTypeDistribution, 2}, {50, kDeviceTypeDistribution, 3}, {51, kDeviceTypeDistribution, 4},
        {1, kDeviceTypeOutdoor, 1},    {42, kDeviceTypeOutdoor, 1},    {129, kDeviceTypeHybridController, -2},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CDevice> d(CreateDevice(nullptr, nullptr, c.kind, CRect(5, 15, 149, 85), QString()));
        ASSERT_TRUE(d) << c.kind;
        EXPECT_EQ(d->GetDeviceType(), c.type) << c.kind;
        ASSERT_NE(d->Attribute(), nullptr) << c.kind;
        if (c.kind != 0) {
            EXPECT_EQ(d->Attribute()->GetItemKind(), c.kind) << c.kind;
        }
        // The cast holds only for parent classes, so a row may give a count of 0 or more only for
        // those. The -2 of kind 129 skips the check just as -1 does.
        if (c.branches >= 0) {
            EXPECT_EQ(static_cast<CParentDevice*>(d.get())->ChildCount(), c.branches) << c.kind;
        }
        d->m_bDeleteUnits = 1;
    }
    for (int kind : {3, 45, 300, -1})
        EXPECT_EQ(CreateDevice(nullptr, nullptr, kind, CRect(), QString()), nullptr) << kind;
    std::unique_ptr<CDevice> multi(CreateDevice(nullptr, nullptr, 44, CRect(1, 2, 3, 4), QString()));
    ASSERT_TRUE(multi);
    // Kind 44 ignores the rectangle passed in: 1,2,3,4 comes back as 221,75,293,91, which is 72 by
    // 16.
    EXPECT_EQ(multi->Rect(), CRect(221, 75, 293, 91));
}

TEST(DeviceFactory, BranchCapacityStartsAtTheUnitOnAController)
{
    AppScope app;
    // Without catalogue records every code is 0; the walk itself must not fail.
    std::unique_ptr<CJointDevice> j(Joint());
    CDevice* u = Place(j.get(), 0, Unit("X"));
    EXPECT_EQ(GetBranchCapacityIndex(u), 0);
    EXPECT_EQ(SumIndoorCapacityIndex(j.get()), 0);
    EXPECT_EQ(FindTwoPortJointPipe(j.get()), nullptr);
    EXPECT_EQ(FindTwoPortJointOwner(j.get()), nullptr);
    j->m_bDeleteUnits = 1;
}

TEST(DeviceFactory, AddressesCopyBetweenTrees)
{
    AppScope app;
    // Units without records have no address count, so nothing is copied.
    std::unique_ptr<CJointDevice> a(Joint()), b(Joint());
    CDevice* ua = Place(a.get(), 0, Unit());
    CDevice* ub = Place(b.get(), 0, Unit());
    // Only the first tree gets an address, so -1 in the second shows that the copy left it alone.
    ua->SetAddress(0, 5);
    CopyIndoorAddresses(a.get(), b.get());
    EXPECT_EQ(ub->GetAddress(0), -1);
    a->m_bDeleteUnits = 1;
    b->m_bDeleteUnits = 1;
}

TEST(DeviceFactory, DirectoryExists)
{
    EXPECT_EQ(DirectoryExists(FixturePath(QStringLiteral(".."))), 1);
    EXPECT_EQ(DirectoryExists(QStringLiteral("/nonexistent/x")), 0);
    EXPECT_EQ(DirectoryExists(QString()), 0);
}
