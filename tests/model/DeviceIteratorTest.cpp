/*
 * Walks one small device tree with the depth-first and path-to-root iterators and with a filter
 * laid over a walk, comparing the devices returned, in order. Next gives one device per call and
 * null at the end, so a drained iterator is spent and each check starts a new one.
 */
#include <gtest/gtest.h>
#include "BaseTreeBuilder.h"
#include "model/DeviceDepthPriIterator.h"
#include "model/DeviceFilter.h"
#include "model/DevicePathToRootIterator.h"

using namespace basetest;

namespace {
std::vector<CDevice*> Drain(CDeviceIterator& it)
{
    std::vector<CDevice*> out;
    while (CDevice* d = it.Next())
        out.push_back(d);
    return out;
}

// Root joint R with children A (a joint with A1, A2) and B.
struct Tree {
    // Declared first because members are built in order and destroyed in reverse: the app exists
    // before the first device and outlives the root.
    AppScope app;
    std::unique_ptr<CJointDevice> root{Joint()};
    CJointDevice* a = static_cast<CJointDevice*>(Place(root.get(), 0, Joint(root.get())));
    CDevice* b = Place(root.get(), 1, Unit());
    CDevice* a1 = Place(a, 0, Unit());
    CDevice* a2 = Place(a, 1, Unit());
    ~Tree() { root->m_bDeleteUnits = 1; }
};
} // namespace

TEST(DeviceIterator, DepthFirstIsPreOrderInChildOrderWithoutStartOrPipes)
{
    Tree t;
    CDeviceDepthPriIterator it(t.root.get());
    EXPECT_EQ(Drain(it), (std::vector<CDevice*>{t.a, t.a1, t.a2, t.b}));

    CDeviceDepthPriIterator leaf(t.b);
    EXPECT_EQ(leaf.Next(), nullptr);
}

TEST(DeviceIterator, PathToRootGoesFromParentToRoot)
{
    Tree t;
    CDevicePathToRootIterator up(t.a2);
    EXPECT_EQ(Drain(up), (std::vector<CDevice*>{t.a, t.root.get()}));
    CDevicePathToRootIterator fromRoot(t.root.get());
    EXPECT_EQ(fromRoot.Next(), nullptr);
}

TEST(DeviceIterator, FilterPassesOnlyMaskedTypes)
{
    Tree t;
    CDeviceDepthPriIterator walk(t.root.get());
    CDeviceFilter units(kDeviceTypeIndoor, &walk);
    EXPECT_EQ(Drain(units), (std::vector<CDevice*>{t.a1, t.a2, t.b}));

    CDeviceDepthPriIterator walk2(t.root.get());
    // Mask 0 matches no type, so all four devices of the walk are dropped.
    CDeviceFilter none(0, &walk2);
    EXPECT_EQ(none.Next(), nullptr);

    CDeviceDepthPriIterator empty(t.b);
    CDeviceFilter overEmpty(kDeviceTypeIndoor, &empty);
    EXPECT_EQ(overEmpty.Next(), nullptr);
}
