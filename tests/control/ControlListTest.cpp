// The owned pointer list behind every control list.
#include <gtest/gtest.h>
#include <memory>

#include "control/ControlList.h"

// A list read from a file grows one item at a time: its storage must grow
// geometrically, or reading 20,000 groups copies the list 20,000 times.
TEST(ControlList, AppendingGrowsTheStorageGeometrically)
{
    CControlList<int> list;
    int moves = 0;
    const int* const* before = nullptr;
    for (int i = 0; i < 20000; ++i) {
        list.push_back(std::make_unique<int>(i));
        if (list.List().data() != before) {
            ++moves;
            before = list.List().data();
        }
    }
    EXPECT_LE(moves, 20);
    ASSERT_EQ(list.size(), 20000u);
    EXPECT_EQ(*list[19999], 19999);
    for (int i = 0; i < 100; ++i)
        list.insert(0, std::make_unique<int>(-i));
    EXPECT_EQ(*list[0], -99);
    EXPECT_EQ(list.size(), 20100u);
}
