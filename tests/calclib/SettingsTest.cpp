/*
 * Checks the functions that read the library's settings, and the sales region look-ups beside
 * them. The tests write through SettingGuard, which puts values under the user key of the shared
 * store and removes them in its destructor, then call the read functions straight after each
 * change, so a value kept from an earlier read would show up. The region test writes no settings
 * and compares fixed names, indexes and form choices.
 */
#include <gtest/gtest.h>
#include <QStringList>

#include "calclib/interface/LibrarySettings.h"
#include "framework/SalesRegion.h"
#include "framework/SettingsStore.h"

namespace {
const QString kKey = QString::fromLatin1(CSettingsStore::kUserKey);

// Removes the names it wrote rather than putting earlier values back, so the tests count on those
// names being absent at the start.
struct SettingGuard {
    QStringList names;
    ~SettingGuard()
    {
        for (const QString& n : names)
            CSettingsStore::Instance().Remove(kKey, n);
    }
    void Int(const char* name, int v)
    {
        // Noted before the write, so the destructor covers the name even if the write throws. A
        // name written twice is listed, and removed, twice.
        names << QString::fromLatin1(name);
        CSettingsStore::Instance().WriteDword(kKey, QString::fromLatin1(name), v);
    }
    void Text(const char* name, const QString& v)
    {
        names << QString::fromLatin1(name);
        CSettingsStore::Instance().WriteString(kKey, QString::fromLatin1(name), v);
    }
};
} // namespace

TEST(LibrarySettings, MissingNumbersReadAsZeroAndChangesAreSeenAtOnce)
{
    SettingGuard g;
    EXPECT_EQ(ReadSettingUnitBtu(), 0);
    EXPECT_EQ(ReadSettingMaxCapacity(), 0);
    EXPECT_EQ(ReadSettingPipeSizeQ3Hi2(), 0);
    EXPECT_EQ(ReadSettingUnitCelsius(), 1); // the shared default
    g.Int("unit_btu", 1);
    EXPECT_EQ(ReadSettingUnitBtu(), 1);
    g.Int("unit_btu", 0);
    EXPECT_EQ(ReadSettingUnitBtu(), 0);
    g.Int("pipesizeselect3", 1);
    EXPECT_EQ(ReadSettingPipeSizeSelect(3), 1);
    // Setting 3 holds 1 at this point, so these numbers must not fall through to it.
    for (int n : {0, 6, -1})
        EXPECT_EQ(ReadSettingPipeSizeSelect(n), 0) << n;
}

TEST(LibrarySettings, AreaTextAndItsLimit)
{
    SettingGuard g;
    // Filled beforehand to show that a missing value empties the argument instead of leaving it
    // alone.
    QString area = QStringLiteral("stale");
    ReadSettingArea(area);
    EXPECT_TRUE(area.isEmpty());
    g.Text("Area", QStringLiteral("Korea"));
    ReadSettingArea(area);
    EXPECT_EQ(area, QStringLiteral("Korea"));
    // The store holds at most 255 bytes; a longer value counts as missing.
    g.Text("Area", QString(255, QLatin1Char('x')));
    ReadSettingArea(area);
    EXPECT_EQ(area.size(), 255);
    // One character over the limit gives an empty text, neither the first 255 characters nor the
    // value read before.
    g.Text("Area", QString(256, QLatin1Char('x')));
    ReadSettingArea(area);
    EXPECT_TRUE(area.isEmpty());
}

TEST(LibrarySettings, SalesAreasAndAmericanForms)
{
    EXPECT_EQ(FindSalesRegion(QStringLiteral("europe")), 0);
    EXPECT_EQ(FindSalesRegion(QStringLiteral("Turkey")), 17);
    EXPECT_EQ(FindSalesRegion(QStringLiteral("USA (UL & non UL)")), 12);
    EXPECT_EQ(FindSalesRegion(QStringLiteral("Atlantis")), -1);
    EXPECT_EQ(SalesRegionName(18), QString());

    struct Case {
        const char* area;
        // The same area can change its answers with this: "usa (ul)" is an engine form at 1 but
        // not at 0, while its report and height answers hold for both.
        int ul;
        bool engine, report, height;
    } cases[] = {
        {"usa (ul)", 1, true, true, true},     {"usa (ul)", 0, false, true, true},
        {"Canada", -1, false, false, true},    {"Canada", 1, true, true, true},
        {"Brazil", 0, false, false, false},    {"Europe", 1, false, false, false},
        {"", 1, false, false, false},
    };
    for (const Case& c : cases) {
        const QString area = QString::fromLatin1(c.area);
        EXPECT_EQ(IsAmericanEngineForm(area, c.ul), c.engine) << c.area << c.ul;
        EXPECT_EQ(IsAmericanReportForm(true, area, c.ul), c.report) << c.area << c.ul;
        EXPECT_EQ(IsAmericanHeightCheckForm(area, c.ul), c.height) << c.area << c.ul;
        // With false as first argument the answer is no for every row, even where c.report is
        // true.
        EXPECT_FALSE(IsAmericanReportForm(false, area, c.ul));
    }
}
