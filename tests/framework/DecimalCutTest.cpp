#include <gtest/gtest.h>

#include "framework/DecimalCut.h"

TEST(DecimalCut, ValuesOnAStepStayThere)
{
    struct Case {
        double value;
        int decimals;
        double floor, ceil;
    };
    const Case cases[] = {
        // 1.15 x 100 = 114.99999999999999 and 1.10 x 100 = 110.00000000000001:
        // without the tolerance these become 1.14 and 1.11.
        {1.15, 2, 1.15, 1.15},
        {1.10, 2, 1.10, 1.10},
        {0.29, 2, 0.29, 0.29},
        {1.159, 2, 1.15, 1.16},
        {1.101, 2, 1.10, 1.11},
        {-1.15, 2, -1.15, -1.15},
        {-1.151, 2, -1.16, -1.15},
        {12.3, 1, 12.3, 12.3},
        {12.31, 1, 12.3, 12.4},
        {7.5, 0, 7.0, 8.0},
        {0.0, 2, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        EXPECT_DOUBLE_EQ(FloorToDecimals(c.value, c.decimals), c.floor);
        EXPECT_DOUBLE_EQ(CeilToDecimals(c.value, c.decimals), c.ceil);
    }
    // What the tolerance costs: a value within 1e-9 below a step counts as on it.
    EXPECT_DOUBLE_EQ(FloorToDecimals(1.1499999999, 2), 1.15);
}
