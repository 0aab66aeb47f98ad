#include <gtest/gtest.h>

#include <algorithm>
#include <QStringList>

#include "catalogue/NameCollation.h"

TEST(NameCollation, WindowsWordSortOfAsciiNames)
{
    // Each name sorts before the next.
    const QStringList ordered = {
        QStringLiteral(""),
        QStringLiteral(" A"),        // blank before punctuation and digits
        QStringLiteral("!A"),
        QStringLiteral("_A"),
        QStringLiteral("~A"),
        QStringLiteral("+A"),        // + < = > come after the other symbols
        QStringLiteral("=A"),
        QStringLiteral("10"),
        QStringLiteral("9"),         // digits compare one by one
        QStringLiteral("a"),
        QStringLiteral("A"),         // lower case before upper case ...
        QStringLiteral("ab"),        // ... but only when nothing else differs,
        QStringLiteral("aB"),        // letter by letter from the first
        QStringLiteral("Ab"),
        QStringLiteral("AB"),
        QStringLiteral("co"),
        QStringLiteral("coop"),
        QStringLiteral("co-op"),     // hyphen ignored first, then: without it first
        QStringLiteral("coo-p"),     // a later hyphen after an earlier one
        QStringLiteral("coop2"),
        QStringLiteral("TAVK-P200"),
        QStringLiteral("TAVK-P200B"),
        QStringLiteral("TAVK-P250"),
        QStringLiteral("TAVKP300"),  // "KP3" after "K-P2": the hyphen does not count at first
        QStringLiteral("Z"),
        QString::fromUtf8("\xc3\xa9"),  // beyond ASCII: after the letters
    };
    for (int i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(CompareCatalogueNames(ordered[i], ordered[i + 1]), 0) << qPrintable(ordered[i]) << " / " << qPrintable(ordered[i + 1]);
        EXPECT_GT(CompareCatalogueNames(ordered[i + 1], ordered[i]), 0);
    }
    EXPECT_LT(CompareCatalogueNames(QStringLiteral("it's"), QStringLiteral("it-s")), 0); // apostrophe before hyphen
}

TEST(NameCollation, IsATotalOrder)
{
    const QStringList names = {
        "a", "A", "a-", "-a", "A-", "'a", "a'", "ab", "aB", "a-b", "a'b", "A-B", "ab-", "K", "k", "K-A", "ka", "KA",
        "kA", "k-a", "1", "01", "", "-", "--", "'", "\t", " ", "x y", "x-y", "xy", "Q3", "q3", "ZVQ3", "zvq3",
    };
    for (const QString& a : names) {
        EXPECT_EQ(CompareCatalogueNames(a, a), 0);
        for (const QString& b : names) {
            const int ab = CompareCatalogueNames(a, b);
            EXPECT_EQ(ab == 0, a == b) << qPrintable(a) << " / " << qPrintable(b);
            EXPECT_EQ(ab < 0, CompareCatalogueNames(b, a) > 0);
            for (const QString& c : names) {
                if (ab < 0 && CompareCatalogueNames(b, c) < 0) {
                    EXPECT_LT(CompareCatalogueNames(a, c), 0) << qPrintable(a) << " " << qPrintable(b) << " " << qPrintable(c);
                }
            }
        }
    }
}

TEST(NameCollation, WithoutCaseIsZeroExactlyForNamesEqualButForCase)
{
    const QStringList names = {"k", "K", "k-a", "K-A", "ka", "kA", "KA", "Ka", "q3", "Q3", "k a"};
    for (const QString& a : names) {
        for (const QString& b : names) {
            const int ab = CompareCatalogueNamesNoCase(a, b);
            EXPECT_EQ(ab == 0, a.compare(b, Qt::CaseInsensitive) == 0) << qPrintable(a) << " / " << qPrintable(b);
            EXPECT_EQ(ab < 0, CompareCatalogueNamesNoCase(b, a) > 0);
            for (const QString& c : names) {
                if (ab < 0 && CompareCatalogueNamesNoCase(b, c) < 0) {
                    EXPECT_LT(CompareCatalogueNamesNoCase(a, c), 0);
                }
            }
        }
    }
    // Codes equal but for case stay together: nothing sorts between "ka" and "KA".
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return CompareCatalogueNamesNoCase(a, b) < 0; });
    const auto first = std::find_if(sorted.begin(), sorted.end(), [](const QString& s) { return s.compare("ka", Qt::CaseInsensitive) == 0; });
    EXPECT_TRUE(std::all_of(first, first + 4, [](const QString& s) { return s.compare("ka", Qt::CaseInsensitive) == 0; }));
}

TEST(NameCollation, FirstDifferenceDecidesOnlyWhereLevelOneWould)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"K-a1", "K-a2", -1},      // the same hyphen before the difference
        {"it's-a", "it's-b", -1},
        {"Ab-1", "Ab-A", -1},      // digits before letters
        {"ab", "Ac", -1},          // a difference of case only: the next letters decide
        {"A1", "a2", -1},
        {"x-y1", "xy2", -1},       // a hyphen against a letter: the hyphen is passed over
        {"co-op", "coop", 1},
        {"a!", "a0", -1},
        {"TAVK-P250", "TAVK-P200B", 1},
        {"abc", "ab", 1},          // a prefix first
        {"ab", "ab-", -1},
        {"\xc3\xa9", "z", 1},      // beyond ASCII after the letters
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        EXPECT_EQ(CompareCatalogueNames(a, b) > 0 ? 1 : -1, c.order) << c.a << " / " << c.b;
        EXPECT_EQ(CompareCatalogueNames(b, a) > 0 ? 1 : -1, -c.order) << c.b << " / " << c.a;
        EXPECT_EQ(CompareCatalogueNamesNoCase(a, b) > 0 ? 1 : -1, c.order) << c.a << " / " << c.b;
    }
}

TEST(NameCollation, ComparingLeavesTheNamesAsTheyAre)
{
    // A sort compares the records' own texts: it must not write to them
    // (no null text turned into an allocated empty one, no raw text copied).
    static const char16_t raw[] = {u'a', u'-', u'b'};
    const QString rawText = QString::fromRawData(reinterpret_cast<const QChar*>(raw), 3);
    const QString null;
    for (const QString& other : {QStringLiteral("a-c"), QString(), QStringLiteral("")}) {
        CompareCatalogueNames(rawText, other);
        CompareCatalogueNamesNoCase(other, rawText);
        CompareCatalogueNames(null, other);
        CompareCatalogueNamesNoCase(other, null);
    }
    EXPECT_EQ(static_cast<const void*>(rawText.constData()), static_cast<const void*>(raw));
    EXPECT_TRUE(null.isNull());
}
