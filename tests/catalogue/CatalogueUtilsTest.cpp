/*
 * Checks the small catalogue helpers that work without a loaded catalogue: they classify series
 * names and outdoor codes, read the configured sales area, and turn numbers and model names into
 * display texts. Series and codes are checked from tables of input and expected answer, so a new
 * case is one more entry. The area checks write to the shared settings store and rely on the
 * scoped area object to clear it again.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CatalogueTestSupport.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueUtils.h"
#include "catalogue/SeriesPredicates.h"
#include "catalogue/ModuleCodes.h"
#include "framework/SalesRegion.h"

TEST(SeriesPredicates, Families)
{
    // The numbers are the exact 0 or 1 expected from the predicates. Families overlap: "WQ3" is
    // Q3, water-cooled and VRF at once, while "K " with a trailing blank belongs to none.
    struct Case {
        const char* series;
        int k, q3, water, vrf, kHeatPump, zv;
    } cases[] = {
        {"K", 1, 0, 0, 1, 1, 0},    {"k", 1, 0, 0, 1, 1, 0},    {"WK", 1, 0, 1, 1, 1, 0},  {"ZV", 1, 0, 0, 1, 1, 1},
        {"N", 1, 0, 0, 1, 0, 0},    {"Q3", 0, 1, 0, 1, 0, 0},   {"WQ3", 0, 1, 1, 1, 0, 0}, {"ZVQ3", 0, 1, 0, 1, 0, 1},
        {"HVN", 0, 1, 0, 1, 0, 0},  {"DLV", 0, 0, 0, 0, 0, 0},  {"LF", 0, 0, 0, 0, 0, 0},  {"", 0, 0, 0, 0, 0, 0},
        {"K ", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const QString s = QLatin1String(c.series);
        EXPECT_EQ(IsKFamilySeries(s), c.k) << c.series;
        EXPECT_EQ(IsQ3FamilySeries(s), c.q3) << c.series;
        EXPECT_EQ(IsWaterCooledSeries(s), c.water) << c.series;
        EXPECT_EQ(IsVrfSeries(s), c.vrf) << c.series;
        EXPECT_EQ(IsKHeatPumpSeries(s), c.kHeatPump) << c.series;
        EXPECT_EQ(IsZvFamilySeries(s), c.zv) << c.series;
    }
    EXPECT_EQ(IsBranchBoxItemKind(48), 1);
    EXPECT_EQ(IsBranchBoxItemKind(47), 0);
    // The zeros below are near neighbours of these codes: 61 and 63 are restricted but 60 and 64
    // are not, so a predicate written as one wide range would fail.
    for (int code : {61, 63, 78, 79, 83, 85, 91, 131, 133, 136, 139, 141, 143, 146, 147, 178, 179, 183, 188, 191, 193,
                     231, 233, 278, 281, 301, 306, 314, 315})
        EXPECT_EQ(IsRestrictedOutdoorCode(code), 1) << code;
    for (int code : {0, 60, 64, 77, 80, 82, 86, 90, 92, 130, 134, 135, 140, 144, 145, 148, 177, 180, 182, 189, 190,
                     194, 230, 234, 277, 282, 300, 307, 313, 316})
        EXPECT_EQ(IsRestrictedOutdoorCode(code), 0) << code;
    // This group overlaps the restricted one: 63 and 306 must answer 1 to both questions.
    for (int code : {63, 85, 133, 143, 185, 188, 193, 233, 303, 306})
        EXPECT_EQ(IsThreeModuleOutdoorCode(code), 1) << code;
    for (int code : {0, 28, 53, 62, 64, 84, 86, 132, 134, 142, 144, 184, 186, 187, 189, 192, 194, 232, 234, 302, 304,
                     305, 307})
        EXPECT_EQ(IsThreeModuleOutdoorCode(code), 0) << code;
}

TEST(SalesAreas, NamesAndTheConfiguredArea)
{
    EXPECT_EQ(RegionHasUlChoice("USA (UL & non UL)"), 1);
    EXPECT_EQ(RegionHasUlChoice("canada"), 1);
    EXPECT_EQ(RegionHasUlChoice("Brazil"), 1);
    EXPECT_EQ(RegionHasUlChoice("USA (UL)"), 0);
    EXPECT_EQ(RegionIsNorthAmerica("USA (non UL)"), 1);
    EXPECT_EQ(RegionIsNorthAmerica("Canada"), 1);
    EXPECT_EQ(RegionIsNorthAmerica("Brazil"), 0);
    {
        // This scope has to close before the next area is set, since its destructor would
        // otherwise remove "hong kong".
        AreaScope none{QString()};
        EXPECT_EQ(ReadSalesRegion(), QString());
        EXPECT_EQ(ReadConfiguredAreaIndex(), -1);
    }
    AreaScope area(QStringLiteral("hong kong"));
    EXPECT_EQ(ReadConfiguredAreaIndex(), 15);
}

TEST(CatalogueFormatting, MarksDigitsDiametersAndAdapters)
{
    // The marks do not rise with the value: 0x60 gives #5 but the smaller 0x20 gives #6. A value
    // without a mark gives an empty text.
    EXPECT_EQ(FormatErrorMark(0x0A), QStringLiteral("#1"));
    EXPECT_EQ(FormatErrorMark(0x14), QStringLiteral("#2"));
    EXPECT_EQ(FormatErrorMark(0x18), QStringLiteral("#3"));
    EXPECT_EQ(FormatErrorMark(0x48), QStringLiteral("#4"));
    EXPECT_EQ(FormatErrorMark(0x60), QStringLiteral("#5"));
    EXPECT_EQ(FormatErrorMark(0x20), QStringLiteral("#6"));
    EXPECT_EQ(FormatErrorMark(0x81), QString());

    EXPECT_EQ(FormatThreeDigits(0), QString());
    EXPECT_EQ(FormatThreeDigits(-5), QString());
    EXPECT_EQ(FormatThreeDigits(7), QStringLiteral("007"));
    EXPECT_EQ(FormatThreeDigits(42), QStringLiteral("042"));
    EXPECT_EQ(FormatThreeDigits(100), QStringLiteral("100"));
    EXPECT_EQ(FormatThreeDigits(12345), QStringLiteral("12345"));

    // A second argument of 1 switches from millimetres to inch fractions; the leading blank in "
    // 3/8" belongs to the result.
    EXPECT_EQ(FormatPipeDiameter(9.52, 0), QStringLiteral("9.52"));
    EXPECT_EQ(FormatPipeDiameter(12.7, 0), QStringLiteral("12.7"));
    EXPECT_EQ(FormatPipeDiameter(15.88, 0), QStringLiteral("15.88"));
    EXPECT_EQ(FormatPipeDiameter(22.2, 0), QStringLiteral("22.2"));
    EXPECT_EQ(FormatPipeDiameter(9.52, 1), QStringLiteral(" 3/8"));

    // The order of the diameters matters, so swapping 9.52 and 12.7 names another adapter; equal
    // diameters give an empty text.
    EXPECT_EQ(GetFlareAdapterModel(9.52, 12.7), QStringLiteral("DAX-A454JP"));
    EXPECT_EQ(GetFlareAdapterModel(12.7, 9.52), QStringLiteral("DAX-A455JP"));
    EXPECT_EQ(GetFlareAdapterModel(12.7, 15.88), QStringLiteral("DAX-A456JP"));
    EXPECT_EQ(GetFlareAdapterModel(6.35, 9.52), QStringLiteral("KAX-493PI"));
    EXPECT_EQ(GetFlareAdapterModel(9.52, 15.88), QStringLiteral("KAX-SG76RJ-E"));
    EXPECT_EQ(GetFlareAdapterModel(12.7, 12.7), QString());

    // Case is ignored, but the name must be whole: without "-E" nothing is found.
    EXPECT_EQ(GetFloorStandingDisplayModel("lfd-p250vm-e"), QStringLiteral("LFD-P250VM-E(K)"));
    EXPECT_EQ(GetFloorStandingDisplayModel("LFD-P500VM-E"), QStringLiteral("LFD-P500VM-E(K 2ref.)"));
    EXPECT_EQ(GetFloorStandingDisplayModel("LFD-P500VM"), QString());

    QTemporaryDir dir;
    EXPECT_EQ(FileExists(dir.path()), 1);
    EXPECT_EQ(FileExists(dir.filePath("none")), 0);
    EXPECT_EQ(FileExists(QString()), 0);
}
