#include <gtest/gtest.h>

#include "framework/CapacityUnits.h"
#include "support/CapacityFigures.h"

// Every whole figure kept as kW shows as itself again: 14300 BTU/h x 1/3412 x
// 3412 is 14299.999999999998 in binary, which a cut to tens took for 14290.
TEST(CapacityUnits, WholeFiguresKeptAsKilowattsComeBackWhole)
{
    for (int figure = 0; figure <= 1000000; ++figure) {
        ASSERT_EQ(KwToBtuH(figure * kBtuHToKw), double(figure)) << figure << " BTU/h";
        ASSERT_EQ(KwToKcalH(figure * kKcalHToKw), double(figure)) << figure << " kcal/h";
    }
}

// The products below are exact in binary (a kW of 1 +- 2^-n times 3412 or
// 860 needs fewer than 53 bits), so each lies where the case says: within a
// millionth of the whole number, or just past it.
TEST(CapacityUnits, OnlyAFigureWithinAMillionthOfAWholeNumberIsTakenToIt)
{
    const double e30 = 1.0 / (1 << 30), e29 = 1.0 / (1 << 29);
    const double e32 = e30 / 4, e31 = e30 / 2;
    struct Case {
        const char* what;
        double (*convert)(double);
        double kw;
        double shown;
    };
    const Case cases[] = {
        {"BTU/h 7.9e-7 over", KwToBtuH, 1.0 + e32, 3412.0},
        {"BTU/h 7.9e-7 under", KwToBtuH, 1.0 - e32, 3412.0},
        {"BTU/h 1.6e-6 over", KwToBtuH, 1.0 + e31, 3412.0 + 3412.0 * e31},
        {"BTU/h 1.6e-6 under", KwToBtuH, 1.0 - e31, 3412.0 - 3412.0 * e31},
        {"kcal/h 8.0e-7 over", KwToKcalH, 1.0 + e30, 860.0},
        {"kcal/h 8.0e-7 under", KwToKcalH, 1.0 - e30, 860.0},
        {"kcal/h 1.6e-6 over", KwToKcalH, 1.0 + e29, 860.0 + 860.0 * e29},
        {"kcal/h 1.6e-6 under", KwToKcalH, 1.0 - e29, 860.0 - 860.0 * e29},
        // A figure worked from kW keeps its fraction: 3.6181 kW.
        {"BTU/h fraction", KwToBtuH, 3.6181, 3.6181 * 3412.0},
        {"kcal/h fraction", KwToKcalH, 3.6181, 3.6181 * 860.0},
        {"BTU/h negative", KwToBtuH, -(1.0 + e32), -3412.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.convert(c.kw), c.shown);
    }
}

// Every way between the units lands on the figure worked out by hand; one
// given whole comes back whole, to the bit (14300 BTU/h, never
// 14299.999999999998). The library's way between kW and the unit it works
// in takes BTU/h in the American form and passes kW as it is.
TEST(CapacityUnits, EveryWayBetweenTheUnitsLandsOnTheFigureWorkedOutByHand)
{
    using capacity_figures::IsWhole;
    for (const capacity_figures::Figure& f : capacity_figures::kFigures) {
        SCOPED_TRACE(f.what);
        const double fromBtu = BtuHToKw(f.btuh);
        const double fromKcal = KcalHToKw(f.kcalh);
        EXPECT_DOUBLE_EQ(fromBtu, f.kw);
        EXPECT_DOUBLE_EQ(fromKcal, f.kw);
        EXPECT_DOUBLE_EQ(KwToBtuH(f.kw), f.btuh);
        EXPECT_DOUBLE_EQ(KwToKcalH(f.kw), f.kcalh);
        if (IsWhole(f.btuh)) {
            EXPECT_EQ(KwToBtuH(fromBtu), f.btuh);
        } else {
            EXPECT_DOUBLE_EQ(KwToBtuH(fromBtu), f.btuh);
        }
        if (IsWhole(f.kcalh)) {
            EXPECT_EQ(KwToKcalH(fromKcal), f.kcalh);
        } else {
            EXPECT_DOUBLE_EQ(KwToKcalH(fromKcal), f.kcalh);
        }
        EXPECT_DOUBLE_EQ(RatedToKw(f.btuh, true), f.kw);
        EXPECT_DOUBLE_EQ(KwToRated(f.kw, true), f.btuh);
        EXPECT_EQ(RatedToKw(f.kw, false), f.kw);
        EXPECT_EQ(KwToRated(f.kw, false), f.kw);
    }
}
