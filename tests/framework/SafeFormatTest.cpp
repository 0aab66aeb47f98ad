/*
 * Checks printf-style formatting that takes its arguments as typed values, so a format that does
 * not fit them still gives a defined text. FormatPrintf does the formatting, and SameConversions
 * tells whether two formats take the same arguments. FormatQuorString joins them with the string
 * table: it looks a text up by id and uses the translation only if its conversions match the
 * English ones. The string table is one shared instance, so a test that loads a language must
 * reset it.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "framework/SafeFormat.h"
#include "framework/StringTable.h"

TEST(SafeFormat, PrintfConversionsAsTheCLibraryWritesThem)
{
    // args only refers to its values; they live as long as the cases array, so a Case must not be
    // copied out of it.
    struct Case {
        const char* format;
        QString expected;
        std::initializer_list<CFormatArg> args;
    };
    // A star takes its number from the arguments first: {5, 42, 2, 1.5} is width 5 for 42, then
    // precision 2 for 1.5. %n and %p stay as text, so no argument is ever used as an address.
    const Case cases[] = {
        {"Range Error  Min=%.1f Max=%.1f", QStringLiteral("Range Error  Min=59.0 Max=95.0"), {59.0, 95.0}},
        {"%d units, %s", QStringLiteral("12 units, A1"), {12, "A1"}},
        {"%5.2f|%-4d|%04d|%+d", QStringLiteral(" 3.14|7   |0042|+5"), {3.14159, 7, 42, 5}},
        {"%x %X %o %u", QStringLiteral("ff FF 17 9"), {255, 255, 15, 9}},
        {"%ld %lu %I64d %lf", QStringLiteral("1 2 3 4.500000"), {1, 2, 3, 4.5}},
        {"%-6s|%6s|%.2s", QStringLiteral("ab    |    cd|ef"), {"ab", "cd", "efgh"}},
        {"%*d|%.*f", QStringLiteral("   42|1.50"), {5, 42, 2, 1.5}},
        {"100%% %c", QStringLiteral("100% Z"), {int('Z')}},
        {"%.0f", QStringLiteral("-2"), {-2.4}},
        // A missing argument is 0 or empty, an extra one is ignored, a
        // string for a number converts, an unknown conversion stays.
        {"%s and %d and %.1f", QStringLiteral(" and 0 and 0.0"), {}},
        {"%d", QStringLiteral("7"), {7, 8}},
        {"%d %.1f", QStringLiteral("12 2.5"), {"12", "2.5"}},
        {"%y %", QStringLiteral("%y %"), {1}},
        {"%n%p", QStringLiteral("%n%p"), {1, 2}},
        // Width and precision are held to 200.
        {"%999999d", QString(199, QLatin1Char(' ')) + QLatin1Char('1'), {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(FormatPrintf(QString::fromLatin1(c.format), c.args), c.expected);
    }
}

TEST(SafeFormat, SameConversionsComparesArgumentKinds)
{
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // Order, count and kind must agree; width, precision and the text around them need not. %%
    // takes no argument, while a star takes one more, so "%*d" differs from "%d".
    const Case cases[] = {
        {"Min=%.1f Max=%.1f", "Mín=%.2f Máx=%.1f", true},
        {"%d of %s", "%i de %s", true},
        {"%d of %s", "%s de %d", false},
        {"%s", "%s %s", false},
        {"%s", "no conversion", false},
        {"%f", "%e", true},
        {"100%%", "100 %%", true},
        {"%d", "%n", false},
        {"%*d", "%d", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameConversions(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " / " << c.b;
}

TEST(SafeFormat, TranslationWithOtherConversionsFallsBackToEnglish)
{
    // 359 "Range Error  Min=%.1f Max=%.1f" in English.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("xx.tsv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("359\tBereich %.1f bis %.1f\n");
    f.write("360\tnever shown\n");
    f.write("153\tDatei %s %s nicht lesbar %s\n");
    // Closing writes out the buffered lines before LoadLanguage opens the same path.
    f.close();
    ASSERT_TRUE(CStringTable::Instance().LoadLanguage(path));
    EXPECT_EQ(FormatQuorString(359, {59.0, 95.0}), QStringLiteral("Bereich 59.0 bis 95.0"));
    // An extra %s in the translation: the English text, formatted.
    EXPECT_EQ(FormatQuorString(153, {QStringLiteral("a.vdz")}), QStringLiteral("The selected file is not VDZ file."));
    // Without this the translated texts would stay loaded for the tests that follow.
    CStringTable::Instance().ResetToEnglish();
    EXPECT_EQ(FormatQuorString(359, {59.0, 95.0}), QStringLiteral("Range Error  Min=59.0 Max=95.0"));
    // An id only a language file has is formatted as it stands.
    EXPECT_TRUE(FormatQuorString(987654, {1}).isEmpty());
}
