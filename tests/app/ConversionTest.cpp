#include <gtest/gtest.h>

#include "services/UnitConversion.h"
#include "support/CapacityFigures.h"

namespace {
struct Case {
    double (*convert)(double, int);
    const char* what;
    double value;
    int code;
    double expected;
};

// Each factor is applied in the order of the tables, so results are exact to the bit.
const Case kCases[] = {
    {ConvertCapacityUnit, "kW->kcal/h", 1.0, 0, 860.0},
    {ConvertCapacityUnit, "kW->BTU/h", 2.5, 1, 2.5 * 3412.0 * 0.1 * 10.0},
    {ConvertCapacityUnit, "kcal/h->kW", 860.0, 2, 860.0 * 0.0011627906976744186},
    {ConvertCapacityUnit, "BTU/h->kW", 3412.0, 3, 3412.0 * 0.00029308323563892143},
    {ConvertCapacityUnit, "no such code", 1.0, 4, -1.0},
    {ConvertCapacityUnit, "negative code", 1.0, -1, -1.0},
    {ConvertMassUnit, "kg->oz", 1.0, 4, 35.27396194958041},
    {ConvertMassUnit, "kg->lb", 1.0, 5, 2.2046226218487757},
    {ConvertMassUnit, "oz->kg", 1.0, 6, 0.028349523125},
    {ConvertMassUnit, "lb->kg", 1.0, 7, 0.45359237},
    {ConvertMassUnit, "capacity code", 1.0, 3, -1.0},
    {ConvertMassUnit, "past the end", 1.0, 8, -1.0},
    {ConvertFlowUnit, "m3/h->L/min", 1.0, 0, 16.666666666666668},
    {ConvertFlowUnit, "m3/h->cfm", 2.0, 1, 2.0 * 0.5885},
    {ConvertFlowUnit, "cfm->m3/h", 2.0, 2, 2.0 * 1.699235344095157},
    {ConvertFlowUnit, "L/min->m3/h", 50.0, 3, 50.0 * 0.06},
    {ConvertFlowUnit, "cfm->L/min", 3.0, 4, 3.0 * 1.699235344095157 * 16.666666666666668},
    {ConvertFlowUnit, "L/min->cfm", 3.0, 5, 3.0 * 0.06 * 0.5885},
    {ConvertFlowUnit, "m3/h->G/h", 1.5, 6, 1.5 * 1000.0 * 0.2642},
    {ConvertFlowUnit, "G/h->m3/h", 264.2, 7, 264.2 * 3.785011355034065 * 0.001},
    {ConvertFlowUnit, "m3/h->G/min", 1.0, 8, 4.4033465433729635},
    {ConvertFlowUnit, "G/min->m3/h", 10.0, 9, 10.0 * 0.2271},
    {ConvertFlowUnit, "no such code", 1.0, 10, -1.0},
};
} // namespace

TEST(UnitConversionTest, EveryCodeAppliesItsFactorsInOrder)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.convert(c.value, c.code), c.expected);
    }
    // 860 kcal/h is one kW within double precision.
    EXPECT_NEAR(ConvertCapacityUnit(860.0, 2), 1.0, 1e-15);
    // There and back again lands within rounding of the start.
    EXPECT_NEAR(ConvertFlowUnit(ConvertFlowUnit(7.0, 6), 7), 7.0, 1e-12);
    EXPECT_NEAR(ConvertMassUnit(ConvertMassUnit(12.3, 5), 7), 12.3, 1e-12);
}

// The capacity codes of the unit settings land on the figures worked out
// by hand, a figure given whole coming back whole to the bit.
TEST(UnitConversionTest, EveryCapacityCodeLandsOnTheFigureWorkedOutByHand)
{
    using capacity_figures::IsWhole;
    for (const capacity_figures::Figure& f : capacity_figures::kFigures) {
        SCOPED_TRACE(f.what);
        const double fromBtu = ConvertCapacityUnit(f.btuh, kCapBtuToKw);
        const double fromKcal = ConvertCapacityUnit(f.kcalh, kCapKcalToKw);
        EXPECT_DOUBLE_EQ(fromBtu, f.kw);
        EXPECT_DOUBLE_EQ(fromKcal, f.kw);
        EXPECT_DOUBLE_EQ(ConvertCapacityUnit(f.kw, kCapKwToBtu), f.btuh);
        EXPECT_DOUBLE_EQ(ConvertCapacityUnit(f.kw, kCapKwToKcal), f.kcalh);
        if (IsWhole(f.btuh)) {
            EXPECT_EQ(ConvertCapacityUnit(fromBtu, kCapKwToBtu), f.btuh);
        }
        if (IsWhole(f.kcalh)) {
            EXPECT_EQ(ConvertCapacityUnit(fromKcal, kCapKwToKcal), f.kcalh);
        }
    }
}

TEST(UnitConversionTest, WaterFlowSettingSelectsItsPairOfCodes)
{
    const struct {
        int setting;
        bool converts;
        int from;
        int to;
    } kCases[] = {{0, false, -7, -7}, {1, true, 0, 3}, {2, true, 1, 2}, {3, true, 6, 7}, {4, true, 8, 9}, {5, false, -7, -7}, {-1, false, -7, -7}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.setting);
        int from = -7, to = -7;
        EXPECT_EQ(WaterFlowCodes(c.setting, &from, &to), c.converts);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

TEST(UnitConversionTest, RoundHalfUpLooksAtTheFirstDigitOfTheFraction)
{
    const struct {
        double value;
        int decimals;
        double expected;
    } kCases[] = {
        {2.25, 1, 2.3},
        {2.24, 1, 2.2},
        {7.5, 0, 8.0},
        {7.49, 0, 7.0},
        {-2.25, 1, -2.2}, // negative values never round away from zero
        {-7.5, 0, -7.0},
        {-7.6, 0, -7.0},
        {2.675, 2, 2.67}, // stored as 2.67499999...: rounds down
        {-2.675, 2, -2.67},
        {1.115, 2, 1.11}, // stored as 1.11499999...: rounds down
        {1.135, 2, 1.14}, // stored as 1.13500000...01: rounds up
        {0.295, 2, 0.29}, // the double product is 29.5, the stored value below
        {2.9999999999999996, 0, 3.0}, // a fraction of .99999...
        {1.005, 2, 1.0},
        {123.456, -2, 123.0}, // no decimals below zero: scale 1
        {0.0, 3, 0.0},
        {9.75, 1, 9.8}, // exact in binary
        {9.96, 1, 10.0},
        {9.95, 1, 9.9}, // stored as 9.9499999...
        {12345.5, 0, 12346.0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.decimals);
        EXPECT_DOUBLE_EQ(RoundHalfUp(c.value, c.decimals), c.expected);
    }
}
