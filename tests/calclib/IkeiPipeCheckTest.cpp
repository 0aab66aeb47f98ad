/*
 * Checks how CIkeiPipeCheck turns a chart judgement into a mark, which marks count as failures,
 * and that null arguments leave the sum alone.
 */
#include <gtest/gtest.h>

#include "calclib/interface/IkeiPipeCheck.h"

TEST(IkeiPipeCheck, MarksByJudgement)
{
    // Judgement 2 passes only above the charge: 5 against 5 gives 17, 5.1 gives 16. Judgement 3
    // passes at equality: 30 against 30 gives 8.
    struct Case {
        int judgement;
        double chart, charge, equivalent;
        int mark;
        bool fails;
    } cases[] = {
        {0, 0, 0, 0, 2, false},   {1, 0, 0, 0, 4, false},   {2, 5, 5, 0, 17, true},  {2, 5.1, 5, 0, 16, false},
        {2, -1, 0, 0, 17, true},  {3, 30, 0, 30, 8, false}, {3, 29, 0, 30, 9, true}, {4, 0, 0, 0, 33, true},
        {5, 0, 0, 0, 64, false},  {-1, 0, 0, 0, 0, false},  {6, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const int mark = CIkeiPipeCheck::MarkFor(c.judgement, c.chart, c.charge, c.equivalent);
        EXPECT_EQ(mark, c.mark) << c.judgement << " " << c.chart;
        EXPECT_EQ(CIkeiPipeCheck::MarkFails(mark), c.fails) << c.judgement;
    }
    CIkeiPipeCheck check;
    EXPECT_EQ(check.Check(nullptr), 0);
    int sum = 3;
    EXPECT_FALSE(check.SumIndoorCodes(nullptr, sum));
    EXPECT_EQ(sum, 3);
}
