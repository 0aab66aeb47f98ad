// The progress of a long import or export as the user interface sees it.
#include <gtest/gtest.h>

#include "framework/Exceptions.h"
#include "framework/Progress.h"

namespace {

// A step of every line reaches the screen a thousand times at most: each
// thousandth of the work, and the last step.
TEST(Progress, ManySmallStepsReachTheScreenAtEachThousandthAndTheEnd)
{
    struct Case {
        int total;
        std::vector<int> expected;
    };
    std::vector<int> everySecond{1};
    for (int s = 2; s <= 2000; s += 2)
        everySecond.push_back(s);
    const Case cases[] = {
        {3, {1, 2, 3}},
        {1000, [] { std::vector<int> v; for (int s = 1; s <= 1000; ++s) v.push_back(s); return v; }()},
        // 2,000 steps: the first, then one in two (a thousandth is two steps).
        {2000, everySecond},
        // 150,001 steps: a thousandth is 150.001 steps, so a step shows where
        // the count passes 150.001 * k; the last shows too.
        {150001, [] {
             std::vector<int> v{1};
             for (int k = 1; k <= 1000; ++k) {
                 // the least s with s * 1000 / 150001 == k
                 v.push_back(int((150001LL * k + 999) / 1000));
             }
             return v;
         }()},
    };
    for (const Case& c : cases) {
        CScriptedProgress ui;
        {
            CQuorProgress progress(QStringLiteral("Reading..."), c.total);
            for (int s = 1; s <= c.total; ++s)
                progress.Step(s);
        }
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].steps, c.expected) << c.total;
        EXPECT_TRUE(ui.shown[0].ended);
    }
}

// Cancel is seen at the first step shown from the one it was pressed at; a
// cancel meant for another progress of the run leaves this one alone.
TEST(Progress, CancelStopsAtTheFirstShownStepOfItsProgress)
{
    CScriptedProgress ui;
    ui.CancelAt(1001, 1);
    {
        CQuorProgress first(QStringLiteral("Reading..."), 2000);
        for (int s = 1; s <= 2000; ++s)
            first.Step(s);
    }
    int reached = 0;
    try {
        CQuorProgress second(QStringLiteral("Selecting..."), 2000);
        for (int s = 1; s <= 2000; ++s) {
            reached = s;
            second.Step(s);
        }
    } catch (const CUserException&) {
    }
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].steps.back(), 2000);
    EXPECT_EQ(reached, 1002);
    EXPECT_EQ(ui.shown[1].steps.back(), 1002);
    EXPECT_TRUE(ui.shown[1].ended);
}

} // namespace
