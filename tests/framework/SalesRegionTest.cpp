/*
 * Checks the table of sales regions and the yes-or-no questions asked of a region's name. A name
 * is first looked up to an index, ignoring case but otherwise exactly, and the answers depend on
 * that region; a name not in the table gets no to each question. The region in use is kept in the
 * settings store as plain text, and ReadSalesRegion hands it back for the same questions. The
 * store is shared, so the test that writes to it also clears it.
 */
#include <gtest/gtest.h>

#include "framework/SalesRegion.h"
#include "framework/SettingsStore.h"

// What each region is, worked out from the market each name stands for:
// the three USA regions and Canada are North America; "USA (UL)" takes UL
// systems only; the mixed USA region, Canada and Brazil let each system be
// UL or not; the packaged series are sold in Europe, the U.K., Italy,
// Turkey, Oceania and the UL North American regions.
TEST(SalesRegion, EveryRegionInTheTable)
{
    // The flags hang together: allowsUl is true just where ulOnly or ulChoice is, those two
    // exclude each other, and usa implies northAmerica. Brazil has the choice without being North
    // America.
    struct Case {
        const char* name;
        bool usa, northAmerica, ulOnly, ulChoice, allowsUl, packaged;
    };
    // The position of a row is the index its region must have: "USA (UL)" is row 10, so looking it
    // up must give 10. A new region therefore needs its row at the same place here.
    const Case cases[kSalesAreaCount] = {
        {"Europe", false, false, false, false, false, true},
        {"Oceania", false, false, false, false, false, true},
        {"Africa", false, false, false, false, false, false},
        {"Middle East", false, false, false, false, false, false},
        {"China", false, false, false, false, false, false},
        {"Korea", false, false, false, false, false, false},
        {"Brazil", false, false, false, true, true, false},
        {"Taiwan", false, false, false, false, false, false},
        {"Asia (50Hz)", false, false, false, false, false, false},
        {"Asia (60Hz)", false, false, false, false, false, false},
        {"USA (UL)", true, true, true, false, true, true},
        {"USA (non UL)", true, true, false, false, false, false},
        {"USA (UL & non UL)", true, true, false, true, true, true},
        {"Canada", false, true, false, true, true, true},
        {"U.K", false, false, false, false, false, true},
        {"Hong Kong", false, false, false, false, false, false},
        {"Italy", false, false, false, false, false, true},
        {"Turkey", false, false, false, false, false, true},
    };
    for (int i = 0; i < kSalesAreaCount; ++i) {
        const Case& c = cases[i];
        // The upper-case form, such as "EUROPE", must find the same region as the table's own
        // spelling.
        for (const QString& name : {QString::fromLatin1(c.name), QString::fromLatin1(c.name).toUpper()}) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(FindSalesRegion(name), i);
            EXPECT_TRUE(RegionIs(name, i));
            EXPECT_EQ(RegionIsUsa(name), c.usa);
            EXPECT_EQ(RegionIsNorthAmerica(name), c.northAmerica);
            EXPECT_EQ(RegionIsUlOnly(name), c.ulOnly);
            EXPECT_EQ(RegionHasUlChoice(name), c.ulChoice);
            EXPECT_EQ(RegionAllowsUl(name), c.allowsUl);
            EXPECT_EQ(RegionOffersPackagedSeries(name), c.packaged);
        }
        EXPECT_EQ(SalesRegionName(i), QLatin1String(c.name));
    }
}

TEST(SalesRegion, NoRegionAnswersNoToEverything)
{
    // Near misses: a space left out, a space in front, a dot left out. Nothing is trimmed or
    // guessed, so each counts as unknown.
    for (const char* name : {"", "USA(UL)", " Canada", "UK", "Atlantis"}) {
        SCOPED_TRACE(name);
        const QString n = QString::fromLatin1(name);
        EXPECT_EQ(FindSalesRegion(n), kAreaNone);
        // The lookup gives kAreaNone here, so a bare comparison of the two would say yes; an
        // unknown name must not count as being a region.
        EXPECT_FALSE(RegionIs(n, kAreaNone));
        EXPECT_FALSE(RegionIsUsa(n) || RegionIsNorthAmerica(n) || RegionIsUlOnly(n) || RegionHasUlChoice(n)
                     || RegionAllowsUl(n) || RegionOffersPackagedSeries(n));
    }
    // The first index outside each end of the table gives an empty name instead of reading past
    // it.
    EXPECT_EQ(SalesRegionName(-1), QString());
    EXPECT_EQ(SalesRegionName(kSalesAreaCount), QString());
}

TEST(SalesRegion, TheSettingIsReadAsStored)
{
    CSettingsStore& store = CSettingsStore::Instance();
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    // Clears a value left from before, so the first read shows what an unset region gives: an
    // empty string.
    store.Remove(key, QStringLiteral("Area"));
    EXPECT_EQ(ReadSalesRegion(), QString());
    // Written in lower case to show that the text comes back unchanged, not in the table's
    // spelling; the questions asked of it ignore case themselves.
    store.WriteString(key, QStringLiteral("Area"), QStringLiteral("usa (ul)"));
    EXPECT_EQ(ReadSalesRegion(), QStringLiteral("usa (ul)"));
    EXPECT_TRUE(RegionIsUlOnly(ReadSalesRegion()));
    store.Remove(key, QStringLiteral("Area"));
}
