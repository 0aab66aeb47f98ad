#include <gtest/gtest.h>

#include "calclib/interface/Corvalis.h"
#include "calclib/interface/WetBulb.h"

TEST(WetBulb, WetBulbToHumidity)
{
    struct Case {
        double dry, wet;
        int humidity, result;
    } cases[] = {{27.0, 19.0, 47, 0}, {35.0, 24.0, 40, 0}, {20.0, 20.0, 100, 0}, {20.0, -2.0, 0, 1}};
    for (const Case& c : cases) {
        double dry = c.dry, wet = c.wet;
        int rh = -99;
        const int result = GetCoolingWetBulb(&dry, &rh, &wet, true, 1);
        if (c.result == 0) {
            EXPECT_EQ(rh, c.humidity) << c.dry << "/" << c.wet;
        }
        EXPECT_EQ(result, c.result) << c.dry << "/" << c.wet;
        EXPECT_EQ(dry, c.dry);
        EXPECT_EQ(wet, c.wet);
    }
    // Wet bulb above dry bulb: rejected before anything is written.
    double dry = 20.0, wet = 25.0;
    int rh = 55;
    EXPECT_EQ(GetCoolingWetBulb(&dry, &rh, &wet, true, 1), 1);
    EXPECT_EQ(rh, 55);
}

TEST(WetBulb, HumidityToWetBulbAndItsRanges)
{
    double dry = 27.0, wet = 0.0;
    int rh = 47;
    EXPECT_EQ(GetCoolingWetBulb(&dry, &rh, &wet, false, 1), 0);
    EXPECT_DOUBLE_EQ(wet, 19.0);
    EXPECT_EQ(rh, 47);

    // A humidity of 0 searches all steps and ends where the ratio reaches 0.
    rh = 0;
    EXPECT_EQ(GetCoolingWetBulb(&dry, &rh, &wet, false, 1), 1);
    EXPECT_NEAR(wet, 9.2, 1e-9);

    // Find a humidity whose wet bulb is 24.1 at 35 dry bulb, then judge it by kind.
    dry = 35.0;
    for (rh = 40; rh <= 100; ++rh) {
        GetCoolingWetBulb(&dry, &rh, &wet, false, 2);
        if (wet >= 24.05)
            break;
    }
    ASSERT_GT(wet, 24.0);
    const double found = wet;
    EXPECT_EQ(GetCoolingWetBulb(&dry, &rh, &wet, false, 1), 1);
    EXPECT_DOUBLE_EQ(wet, found);
    EXPECT_EQ(GetCoolingWetBulb(&dry, &rh, &wet, false, 2), 0);
    EXPECT_EQ(GetCoolingWetBulb(&dry, &rh, &wet, false, 4), 1);
    EXPECT_EQ(GetCoolingWetBulb(&dry, &rh, &wet, false, 0), 1);
    EXPECT_DOUBLE_EQ(wet, found);

    // Below freezing the ice enthalpy applies; the round trip stays close.
    dry = 2.0;
    rh = 50;
    EXPECT_EQ(GetCoolingWetBulb(&dry, &rh, &wet, false, 3), 0);
    EXPECT_LT(wet, 0.0);
    int back = 0;
    GetCoolingWetBulb(&dry, &back, &wet, true, 3);
    EXPECT_NEAR(back, 50, 2);
}

TEST(WetBulb, NullPointersAreRefused)
{
    double d = 27.0;
    int rh = 0;
    EXPECT_EQ(GetCoolingWetBulb(nullptr, &rh, &d, true, 1), 1);
    EXPECT_EQ(GetCoolingWetBulb(&d, nullptr, &d, true, 1), 1);
}

TEST(WetBulb, RoundingOfTheSearchResultAndTheHumidity)
{
    // The examples of the rounding rule: raised to the next hundredth, then
    // half up at the second decimal; toward zero below 0. The digits are
    // those of the double as computed: 19.44 is raised to 19.45, held as
    // 19.4499..., and 9.95 (of 99.5 %) as 9.9499..., so both round down.
    const struct {
        double x, wet;
    } wets[] = {{19.46, 19.5}, {19.43, 19.4}, {19.0117, 19.0}, {-5.957, -5.9}, {19.44, 19.4}, {19.435, 19.4}};
    for (const auto& c : wets)
        EXPECT_NEAR(wetbulb::RoundWetBulb(c.x), c.wet, 1e-12) << c.x;
    // Where the raise decides: a hundredth digit of 4 becomes 5 and rounds
    // up, which plain half-up rounding of x would not do (worked out by hand
    // from the rule: 19.9584... -> 19.96 -> 20.0, against 19.9).
    const struct {
        double x, wet;
    } raised[] = {{19.95849609375, 20.0}, {20.5498046875, 20.6}, {3.9482421875, 4.0}, {15.642578125, 15.7}};
    for (const auto& c : raised)
        EXPECT_NEAR(wetbulb::RoundWetBulb(c.x), c.wet, 1e-12) << c.x;
    // The same through the routine: the searches of these inputs end at the
    // x values above (bisection mids of the search's interval and tolerance).
    const struct {
        double dry;
        int humidity, kind;
        double wet;
    } searched[] = {{35.0, 24, 2, 20.0}, {27.0, 56, 1, 20.6}, {7.0, 61, 3, 4.0}, {27.0, 29, 1, 15.7}};
    for (const auto& c : searched) {
        double dry = c.dry, wet = -99.0;
        int rh = c.humidity;
        EXPECT_EQ(GetCoolingWetBulb(&dry, &rh, &wet, false, c.kind), 0) << c.dry << "/" << c.humidity;
        EXPECT_NEAR(wet, c.wet, 1e-12) << c.dry << "/" << c.humidity;
    }
    const struct {
        double r;
        int rh;
    } humidities[] = {{46.5, 47}, {46.49, 46}, {47.0, 47}, {99.5, 99}, {100.0, 100}, {0.4, 0}, {0.5, 1}};
    for (const auto& c : humidities)
        EXPECT_EQ(wetbulb::RoundHumidity(c.r), c.rh) << c.r;
}

TEST(WetBulb, PlausibleRangesIncludeBothEnds)
{
    const struct {
        int kind;
        double wet;
        bool in;
    } cases[] = {
        {1, 15.0, true},  {1, 14.9, false}, {1, 24.0, true},  {1, 24.1, false},
        {2, 15.5, true},  {2, 15.4, false}, {2, 35.0, true},  {2, 35.1, false},
        {3, -20.0, true}, {3, -20.1, false}, {3, 15.5, true}, {3, 15.6, false},
        {0, 20.0, false}, {4, 20.0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wetbulb::InRange(c.wet, c.kind), c.in) << c.kind << " " << c.wet;
}
