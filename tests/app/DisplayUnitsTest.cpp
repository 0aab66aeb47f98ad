/*
 * Reads the unit settings into a CDisplayUnits and checks how that object formats, converts and
 * parses lengths, temperatures, capacities, water flows and pipe sizes. Values go in as metres,
 * Celsius, kW, m3/h and mm; the ToShown and FromShown methods lead to the chosen unit and back.
 * The first test goes through the settings store and so needs the fixture's temporary files, while
 * the others set the public fields of a default object, which starts out metric.
 */
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "services/DisplayUnits.h"
#include "framework/QuorLocale.h"

namespace {

class DisplayUnitsTest : public SettingsFixture {
protected:
    // Writes under the user key that FromSettings() reads. A CDisplayUnits holds plain copies of
    // the settings, so a test has to call FromSettings() again to see what it has written.
    void Set(const char* name, int value)
    {
        CSettingsStore::Instance().WriteDword(QString::fromLatin1(CSettingsStore::kUserKey), QString::fromLatin1(name), value);
    }
};

TEST_F(DisplayUnitsTest, SettingsPickTheUnitsAndMissingOnesAreMetric)
{
    const CDisplayUnits first = CDisplayUnits::FromSettings();
    EXPECT_FALSE(first.feet);
    EXPECT_FALSE(first.inch);
    EXPECT_FALSE(first.fahrenheit); // no "unit_celsius": Celsius
    EXPECT_EQ(first.capacity, CDisplayUnits::kKw);
    EXPECT_EQ(first.waterFlow, CDisplayUnits::kM3h);

    Set("unit_feet", 1);
    Set("unit_inch", 1);
    // This value works the other way round from its neighbours: a stored 0 turns Fahrenheit on,
    // while a missing value, or the 2 written further down, leaves Celsius.
    Set("unit_celsius", 0);
    Set("unit_btu", 1);
    Set("unit_waterflow", 3);
    CDisplayUnits u = CDisplayUnits::FromSettings();
    EXPECT_TRUE(u.feet);
    EXPECT_TRUE(u.inch);
    EXPECT_TRUE(u.fahrenheit);
    EXPECT_EQ(u.capacity, CDisplayUnits::kBtuH);
    EXPECT_EQ(u.waterFlow, CDisplayUnits::kGph);
    EXPECT_EQ(u.LengthUnit(), QStringLiteral("feet"));
    EXPECT_EQ(u.CapacityUnit(), QStringLiteral("BTU/h"));
    EXPECT_EQ(u.WaterFlowUnit(), QStringLiteral("G(us)/h"));

    // kcal/h wins over BTU/h, as on every label; unknown water units are m3/h;
    // a flag is on only at 1.
    Set("unit_cal", 1);
    Set("unit_waterflow", 7);
    Set("unit_feet", 2);
    Set("unit_celsius", 2);
    u = CDisplayUnits::FromSettings();
    // "unit_btu" still holds 1 from above, which makes this a check of precedence and not just of
    // the kcal/h flag.
    EXPECT_EQ(u.capacity, CDisplayUnits::kKcalH);
    EXPECT_EQ(u.waterFlow, CDisplayUnits::kM3h);
    EXPECT_FALSE(u.feet);
    EXPECT_FALSE(u.fahrenheit);
    EXPECT_EQ(u.WaterFlowUnit(), QStringLiteral("m3/h"));
}

TEST(DisplayUnits, LengthsAndTemperatures)
{
    CDisplayUnits metric;
    CDisplayUnits imperial;
    imperial.feet = true;
    imperial.fahrenheit = true;
    struct Case {
        double metres;
        const char* metricText;
        const char* feetText;
    };
    const Case lengths[] = {
        {10.0, "10.0", "32.8"},    // 32.8084
        {0.0, "0.0", "0.0"},
        {99.744, "99.7", "327.2"}, // 327.24...
        {1.24, "1.2", "4.1"},      // 4.068
    };
    for (const Case& c : lengths) {
        EXPECT_EQ(metric.FormatLength(c.metres), QString::fromLatin1(c.metricText));
        EXPECT_EQ(imperial.FormatLength(c.metres), QString::fromLatin1(c.feetText));
    }
    // The conversion itself is not rounded; only the text is. Going back from the shown 32.8 gives
    // 32.8 x 0.3048 = 9.99744 m and not 10, so a length taken from its own text shifts a little.
    EXPECT_DOUBLE_EQ(imperial.LengthToShown(10.0), 32.8084);
    EXPECT_DOUBLE_EQ(imperial.LengthFromShown(32.8), 32.8 * 0.3048);
    EXPECT_DOUBLE_EQ(metric.LengthFromShown(32.8), 32.8);

    struct Temp {
        double celsius;
        const char* fahrenheitText;
    };
    const Temp temps[] = {{27.0, "80.6"}, {-15.0, "5.0"}, {0.0, "32.0"}, {-40.0, "-40.0"}, {35.0, "95.0"}};
    for (const Temp& t : temps) {
        EXPECT_EQ(imperial.FormatTemperature(t.celsius), QString::fromLatin1(t.fahrenheitText));
        EXPECT_EQ(metric.FormatTemperature(t.celsius), QString::asprintf("%.1f", t.celsius));
        EXPECT_NEAR(imperial.TemperatureFromShown(imperial.TemperatureToShown(t.celsius)), t.celsius, 1e-12);
    }
    EXPECT_DOUBLE_EQ(imperial.TemperatureFromShown(95.0), 35.0);
}

TEST(DisplayUnits, CapacitiesWaterFlowAndPipeSizes)
{
    // Pins the separators so that a text such as "19,264" does not depend on the machine's locale.
    // ClearOverride() at the end undoes it for the tests that follow.
    QuorLocale::SetOverride(QStringLiteral("."), QStringLiteral(","), QStringLiteral(","));
    CDisplayUnits u;
    struct Cap {
        CDisplayUnits::Capacity unit;
        double kw;
        const char* text;
    };
    // kW keeps two decimals, while kcal/h and BTU/h are whole numbers with grouped thousands: 22.4
    // x 860 = 19264 and 0.5 x 3412 = 1706.
    const Cap caps[] = {
        {CDisplayUnits::kKw, 22.4, "22.40"},
        {CDisplayUnits::kKw, 2.675, "2.67"}, // half up on the first digit only
        {CDisplayUnits::kKcalH, 22.4, "19,264"},
        {CDisplayUnits::kBtuH, 22.4, "76,429"}, // 22.4 x 3412 = 76428.8
        {CDisplayUnits::kBtuH, 0.5, "1,706"},
    };
    for (const Cap& c : caps) {
        u.capacity = c.unit;
        EXPECT_EQ(u.FormatCapacity(c.kw), QString::fromLatin1(c.text)) << c.kw;
    }
    u.capacity = CDisplayUnits::kKcalH;
    EXPECT_NEAR(u.CapacityFromShown(860.0), 1.0, 1e-12);
    u.capacity = CDisplayUnits::kKw;
    EXPECT_DOUBLE_EQ(u.CapacityFromShown(5.6), 5.6);

    struct Flow {
        CDisplayUnits::WaterFlow unit;
        double m3h;
        const char* text;
        const char* label;
    };
    // The number of decimals goes with the unit: 3 m3/h is 3 x 1000 / 60 = 50 L/min without any,
    // the other units show two.
    const Flow flows[] = {
        {CDisplayUnits::kM3h, 3.0, "3.00", "m3/h"},
        {CDisplayUnits::kLmin, 3.0, "50", "L/min"},
        {CDisplayUnits::kCfm, 2.0, "1.18", "cfm"},      // 2 x 0.5885 = 1.177
        {CDisplayUnits::kGph, 1.0, "264.20", "G(us)/h"},
        {CDisplayUnits::kGpm, 0.2271, "1.00", "G(US)/min"},
    };
    for (const Flow& f : flows) {
        u.waterFlow = f.unit;
        EXPECT_EQ(u.FormatWaterFlow(f.m3h), QString::fromLatin1(f.text));
        EXPECT_EQ(u.WaterFlowUnit(), QString::fromLatin1(f.label));
        EXPECT_NEAR(u.WaterFlowFromShown(u.WaterFlowToShown(f.m3h)), f.m3h, 1e-9);
    }

    struct Pipe {
        double mm;
        const char* mmText;
        const char* inchText;
    };
    // A size below one inch keeps a blank where the whole inches would stand. 25.0 mm matches no
    // inch name and shows " 0".
    const Pipe pipes[] = {
        {9.52, "9.52", " 3/8"}, {12.7, "12.7", " 1/2"}, {15.88, "15.88", " 5/8"}, {22.2, "22.2", " 7/8"},
        {28.58, "28.58", "1 1/8"}, {25.0, "25.0", " 0"},
    };
    CDisplayUnits inch;
    inch.inch = true;
    for (const Pipe& p : pipes) {
        EXPECT_EQ(u.FormatPipeSize(p.mm), QString::fromLatin1(p.mmText));
        EXPECT_EQ(inch.FormatPipeSize(p.mm), QString::fromLatin1(p.inchText));
    }
    // Parsing returns the nominal size that carries the name, 28.58, and not the arithmetic 1.125
    // x 25.4 = 28.575. A text that names no size gives 0.0 in either unit, so callers have to
    // treat 0.0 as no size.
    EXPECT_DOUBLE_EQ(inch.ParsePipeSize(QStringLiteral("1 1/8")), 28.58);
    EXPECT_DOUBLE_EQ(inch.ParsePipeSize(QStringLiteral("2 7/9")), 0.0);
    EXPECT_DOUBLE_EQ(u.ParsePipeSize(QStringLiteral("15.88")), 15.88);
    EXPECT_DOUBLE_EQ(u.ParsePipeSize(QStringLiteral("abc")), 0.0);
    QuorLocale::ClearOverride();
}

} // namespace
