/*
 * Pins the contents and order of the shared lookup tables, so an edit that moves, renames or
 * resizes an entry fails a test. Region and language entries are checked both by direct index and
 * through their lookup functions, including names and indexes that match nothing. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "services/SharedTables.h"
#include "framework/SalesRegion.h"

TEST(SharedTablesTest, SalesAreasAreTheEighteenNamesInTheirOrder)
{
    const char* const kExpected[] = {
        "Europe", "Oceania", "Africa", "Middle East", "China", "Korea", "Brazil", "Taiwan", "Asia (50Hz)",
        "Asia (60Hz)", "USA (UL)", "USA (non UL)", "USA (UL & non UL)", "Canada", "U.K", "Hong Kong", "Italy", "Turkey",
    };
    // Fatal on purpose: with a count of 19 the loop would read kExpected[18], past its last
    // element.
    ASSERT_EQ(kSalesAreaCount, 18);
    for (int i = 0; i < kSalesAreaCount; ++i) {
        EXPECT_STREQ(kSalesRegions[i].name, kExpected[i]);
        EXPECT_EQ(SalesRegionName(i), QLatin1String(kExpected[i]));
        // Closes the round trip, since index to name and name to index must agree for each area.
        EXPECT_EQ(FindSalesRegion(QLatin1String(kExpected[i])), i);
    }
    EXPECT_EQ(SalesRegionName(-1), QString());
    EXPECT_EQ(SalesRegionName(18), QString());
    EXPECT_EQ(kAreaUsaUl, 10);
    EXPECT_EQ(kAreaCanada, 13);
    EXPECT_EQ(kAreaUk, 14);
}

TEST(SharedTablesTest, AreaNamesMatchWithoutRegardToCaseOnly)
{
    // Only letter case is forgiven. "USA(UL)" lacks the inner space and " Europe" has a leading
    // one, so both give -1.
    const struct {
        const char* name;
        int index;
    } kCases[] = {
        {"u.k", 14}, {"UK", -1}, {"usa (ul)", 10}, {"USA (NON UL)", 11}, {"asia (50hz)", 8}, {"", -1},
        {"USA(UL)", -1}, {" Europe", -1}, {"hong kong", 15},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindSalesRegion(QLatin1String(c.name)), c.index);
    }
}

TEST(SharedTablesTest, LanguagesCarryLibraryCodeAndFont)
{
    ASSERT_EQ(kUiLanguageCount, 13);
    EXPECT_STREQ(UiLanguage[0].library, ""); // English loads no library
    EXPECT_EQ(FindUiLanguageIndex(QStringLiteral("chinese")), 5);
    const UiLanguageInfo& cn = UiLanguageAt(5);
    EXPECT_STREQ(cn.library, "LANGCN.DLL");
    EXPECT_STREQ(cn.code, "CN");
    EXPECT_STREQ(cn.fontFace, "SimHei");
    EXPECT_EQ(cn.fontHeight, 11);
    EXPECT_EQ(FindUiLanguageIndex(QStringLiteral("FRENCH")), 1);
    EXPECT_STREQ(UiLanguageAt(1).library, "LANGFR.DLL");
    EXPECT_EQ(FindUiLanguageIndex(QStringLiteral("Polish")), kLanguagePolish);
    // An unknown language falls back to index 0, unlike FindSalesRegion, which returns -1, so a
    // caller cannot tell it from English.
    EXPECT_EQ(FindUiLanguageIndex(QStringLiteral("Esperanto")), 0);
    EXPECT_STREQ(UiLanguageAt(99).name, "English");
    EXPECT_STREQ(UiLanguageAt(-1).name, "English");

    // Fonts by index, as the drawings use them.
    const struct {
        // Both ends are inclusive, and the ranges together cover indexes 0 to 12 without gaps.
        int first, last;
        const char* face;
        int height;
    } kFonts[] = {{0, 0, "MS UI Gothic", 12}, {1, 4, "Arial", 14}, {5, 5, "SimHei", 11}, {6, 6, "Arial", 14}, {7, 12, "MS Sans Serif", 12}};
    std::set<std::string> libraries;
    for (const auto& f : kFonts) {
        for (int i = f.first; i <= f.last; ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(UiLanguage[i].fontFace, f.face);
            EXPECT_EQ(UiLanguage[i].fontHeight, f.height);
            const std::string lib = UiLanguage[i].library;
            if (i > 0) {
                // Ties the two columns together: code "CN" requires "LANGCN.DLL".
                EXPECT_EQ(lib, std::string("LANG") + UiLanguage[i].code + ".DLL");
            }
            // insert reports false in second for a value already present, so two languages sharing
            // a library fail here.
            EXPECT_TRUE(libraries.insert(lib).second);
        }
    }
}

TEST(SharedTablesTest, ProposalTexts)
{
    EXPECT_STREQ(ProposalText::kWorkFolder, "work");
    EXPECT_STREQ(ProposalText::kDataFiles[2], "temp3.csv");
    EXPECT_STREQ(ProposalText::kTemplates[1], "PipingFormat2.xls");
    EXPECT_STREQ(ProposalText::kPipingSummaryWater.open, "<pipingsummarywater>");
    EXPECT_STREQ(ProposalText::kPipingSummaryWater.close, "</pipingsummarywater>");
    EXPECT_STREQ(ProposalText::kAccessoryModels[4], "KAX-SF81MA-E");
}
