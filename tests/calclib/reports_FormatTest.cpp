/*
 * Pins down the exact strings and numbers that the report helpers return, including blanks,
 * decimals and empty results. The first tests call free functions, static methods and the kit
 * table directly with literal input. The ReportsObject tests build CSystemReport objects, some
 * without an outdoor unit, and set their fields by hand to choose units and system kind.
 */
#include <limits>
// The small formatting and counting rules the report texts are made of.
#include "reports_Support.h"

using namespace reports_test;

// Fractions below one inch carry a leading blank where the whole inches would stand. Sizes must
// match a listed one: 22.2 gives 7/8, while 22.22 falls through to the same " 0" as no size at
// all.
TEST(ReportsFormat, InchFractionsByHundredthsOfAMillimetre)
{
    const struct {
        double mm;
        const char* text;
    } cases[] = {{6.35, " 1/4"}, {9.52, " 3/8"}, {12.7, " 1/2"},  {15.88, " 5/8"}, {19.05, " 3/4"},
                 {22.2, " 7/8"}, {22.22, " 0"},  {25.4, "1"},     {28.58, "1 1/8"}, {31.75, "1 1/4"},
                 {34.93, "1 3/8"}, {38.1, "1 1/2"}, {41.28, "1 5/8"}, {0.0, " 0"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatInchFraction(c.mm), QLatin1String(c.text)) << c.mm;
}

TEST(ReportsFormat, AdapterOnlyForTheFiveOrderedPairs)
{
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(9.52, 12.7), QLatin1String("DAX-A454JP"));
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(12.7, 9.52), QLatin1String("DAX-A455JP"));
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(12.7, 15.88), QLatin1String("DAX-A456JP"));
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(6.35, 9.52), QLatin1String("KAX-493PI"));
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(9.52, 15.88), QLatin1String("KAX-SG76RJ-E"));
    // The order of the two sizes matters: 12.7 to 15.88 has an adapter above, the reverse has
    // none.
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(15.88, 12.7), QString());
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(9.52, 9.52), QString());
    // Sizes from a file may be anything: far outside an int, or not a number.
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(2.5e182, 9.52), QString());
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(-1e300, std::numeric_limits<double>::infinity()), QString());
    EXPECT_EQ(CSystemReport::GetOptionPartForSize(std::numeric_limits<double>::quiet_NaN(), 12.7), QString());
}

TEST(ReportsFormat, TranslateLooksAtEachCharacterOnce)
{
    // Replacing one character after the other over the whole string would turn the first dot into
    // a comma and then into a semicolon.
    EXPECT_EQ(TranslateChars(QStringLiteral("a.b,c.d"), QStringLiteral(".,"), QStringLiteral(",;")),
              QLatin1String("a,b;c,d"));
    // The second list is shorter: the dot becomes a comma, and the comma, having no counterpart,
    // is dropped.
    EXPECT_EQ(TranslateChars(QStringLiteral("1,5.0,x"), QStringLiteral(".,"), QStringLiteral(",")),
              QLatin1String("15,0x"));
    EXPECT_EQ(TranslateChars(QStringLiteral("abc"), QString(), QString()), QLatin1String("abc"));
}

TEST(ReportsFormat, LengthToFeetRoundsLikeMulDiv)
{
    EXPECT_DOUBLE_EQ(LengthToFeet(10.0, 1), 32.8);
    // 90 m is 295.276 ft, rounded to the nearest tenth; cutting off would give 295.2. With 0 as
    // second argument the length comes back unchanged.
    EXPECT_DOUBLE_EQ(LengthToFeet(90.0, 1), 295.3);
    EXPECT_DOUBLE_EQ(LengthToFeet(10.0, 0), 10.0);
    EXPECT_DOUBLE_EQ(LengthToFeet(0.0, 1), 0.0);
}

TEST(ReportsFormat, SystemKindTable)
{
    const struct {
        const char* name;
        int kind;
    } cases[] = {{"K", 0},   {"zv", 0},  {"Q3", 1},  {"ZVQ3", 1}, {"N", 2},    {"WK", 3},  {"WQ3", 4},
                 {"GUHU", 5}, {"tu", 6}, {"DLV", 7}, {"LH", 8},   {"LF", 9},   {"DOA", 10}, {"HVN", 11},
                 {"VMK", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(SystemKindOfTypeName(QLatin1String(c.name), false), c.kind) << c.name;
    // The same name gives another kind depending on the second argument; case plays no part.
    EXPECT_EQ(SystemKindOfTypeName(QStringLiteral("hvn"), false), 11);
    EXPECT_EQ(SystemKindOfTypeName(QStringLiteral("hvn"), true), 4);
}

TEST(ReportsFormat, KitTableReadsBackInBucketOrderNewestFirst)
{
    CSystemReportKitTable t;
    // Bucket of a key: h = h * 33 + byte over the key, mod 17.
    EXPECT_EQ(CSystemReportKitTable::BucketOf(QStringLiteral("A")), 65 % 17);
    // 65 * 33 + 66 = 2211, and 2211 mod 17 = 1.
    EXPECT_EQ(CSystemReportKitTable::BucketOf(QStringLiteral("AB")), (65 * 33 + 66) % 17);
    t[QStringLiteral("A")] = 1;  // bucket 14
    t[QStringLiteral("B")] = 2;  // bucket 15
    t[QStringLiteral("R")] = 3;  // 82 % 17 = 14, same bucket as "A", added later
    // Adding to a key that is not there yet starts from zero, so C ends up as 4.
    t[QStringLiteral("C")] += 4; // bucket 16
    QStringList order;
    t.ForEach([&](const QString& k, int v) { order << k + QString::number(v); });
    EXPECT_EQ(order, (QStringList{"R3", "A1", "B2", "C4"}));
    // "A" lies behind "R" in bucket 14, so this removes an entry that is not the first of its
    // bucket.
    EXPECT_TRUE(t.Remove(QStringLiteral("A")));
    EXPECT_EQ(t.Find(QStringLiteral("A")), nullptr);
    EXPECT_EQ(t.Size(), 3);
}

TEST(ReportsFormat, KitTableHashWrapsInUnsigned32Bits)
{
    // A long key overflows 32 bits; bytes above 127 count as negative.
    QString key(40, QLatin1Char('Z'));
    // Unsigned on purpose: its overflow wraps by definition, while that of a signed int is
    // undefined.
    std::uint32_t h = 0;
    for (int i = 0; i < 40; ++i)
        h = h * 33u + 90u;
    EXPECT_EQ(CSystemReportKitTable::BucketOf(key), int(h % 17));
    std::uint32_t g = 0;
    // Going through signed char gives the same result whether or not plain char is signed. The
    // bytes count as -61 and -87, so the hash is 2^32 - 2100 and the bucket 9; as 195 and 169 they
    // would give 8.
    for (unsigned char c : QByteArray("\xc3\xa9"))
        g = g * 33u + std::uint32_t(std::int32_t(static_cast<signed char>(c)));
    EXPECT_EQ(CSystemReportKitTable::BucketOf(QString::fromUtf8("\xc3\xa9")), int(g % 17));
}

class ReportsObject : public ReportsTest {};

// Each case builds a new report after changing the settings, since the flags are checked as the
// constructor leaves them. The USA area counts as American even with a UL flag of 0, Canada only
// with 1 and not with -1, and a report without an outdoor unit does not count at all.
TEST_F(ReportsObject, UnitFlagsAndAmericanFlag)
{
    CTestTree tree;
    CFakeOutdoor* od = tree.Outdoor(tree.OutdoorSpec(QStringLiteral("TAVK-P200")));
    {
        CSystemReport r(od);
        EXPECT_EQ(r.m_kw, 1);
        EXPECT_EQ(r.m_american, 0);
    }
    Set("unit_btu", 1);
    SetArea("usa (ul)");
    tree.m_system.m_ul = 0;
    {
        CSystemReport r(od);
        EXPECT_EQ(r.m_kw, 0);
        EXPECT_EQ(r.m_btu, 1);
        EXPECT_EQ(r.m_american, 1);
        CSystemReport none(nullptr);
        EXPECT_EQ(none.m_american, 0);
    }
    SetArea("Canada");
    tree.m_system.m_ul = -1;
    EXPECT_EQ(CSystemReport(od).m_american, 0);
    tree.m_system.m_ul = 1;
    EXPECT_EQ(CSystemReport(od).m_american, 1);
}

TEST_F(ReportsObject, PipeSizeTextAndCapacityText)
{
    CSystemReport r(nullptr);
    EXPECT_EQ(r.FormatPipeSize(15.88, 0, 1), QLatin1String("15.88"));
    EXPECT_EQ(r.FormatPipeSize(12.7, 0, 1), QLatin1String("12.7"));
    EXPECT_EQ(r.FormatPipeSize(0.0, 0, 1), QString());
    EXPECT_EQ(r.FormatPipeSize(9.52, 1, 1), QLatin1String(" 3/8"));
    // For this kind a last argument of 0 gives the nominal form "20A"; with 1 the size is printed
    // as a number, keeping one decimal.
    r.m_kind = kKindHvn;
    EXPECT_EQ(r.FormatPipeSize(20.0, 0, 0), QLatin1String("20A"));
    EXPECT_EQ(r.FormatPipeSize(20.0, 0, 1), QLatin1String("20.0"));

    EXPECT_EQ(r.FormatCapacity(3.6, true), QLatin1String("3.60"));
    r.m_btu = 1;
    // 3.6 kW is about 12283 BTU/h, cut down to tens. The 12345.6 below shows that it is cut, not
    // rounded, as rounding would give 12350.
    EXPECT_EQ(r.FormatCapacity(3.6, true), QLatin1String("12280.00"));
    EXPECT_EQ(r.FormatCapacity(12000.0, false), QLatin1String("12000.00"));
    EXPECT_EQ(r.FormatCapacity(12345.6, false), QLatin1String("12340.00"));
    // Cleared so that only the kcal flag is set: 3.6 * 860 = 3096, here not cut to tens.
    r.m_btu = 0;
    r.m_kcal = 1;
    EXPECT_EQ(r.FormatCapacity(3.6, true), QLatin1String("3096.00"));
}

TEST_F(ReportsObject, OptionPartsCountIgnoringCase)
{
    CSystemReport r(nullptr);
    r.AddOptionPart(QStringLiteral("KIR-ab"), 0);
    r.AddOptionPart(QStringLiteral("kir-AB"), 1);
    r.AddOptionPart(QStringLiteral("X"), 1);
    // Stops the test if the merge failed, before the entry is read by index. The merged entry
    // keeps the spelling and kind of the first call, and the kind 1 of the second call is ignored.
    ASSERT_EQ(r.m_optionParts.size(), 2u);
    EXPECT_EQ(r.m_optionParts[0].model, QLatin1String("KIR-ab"));
    EXPECT_EQ(r.m_optionParts[0].count, 2);
    EXPECT_EQ(r.m_optionParts[0].kind, 0);
}
