#include <optional>
#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "services/SharedTables.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueAvailability.h"
#include "systems/SystemFamily.h"
#include "framework/SalesRegion.h"
#include "framework/SettingsStore.h"
#include "catalogue/OutDoorSpec.h"

namespace {
// Sets a DWORD setting for the life of the object.
class DwordScope {
public:
    DwordScope(const char* name, int value)
        : m_name(QLatin1String(name))
    {
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), m_name, value);
    }
    ~DwordScope() { CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), m_name); }

private:
    QString m_name;
};
} // namespace

TEST(SeriesAvailability, OutdoorRecordsPackagedUnitsAndIndoorsOfTheAirSeries)
{
    CatalogueContainers c;
    c.ParseFixtures();
    const auto available = [&](const char* series) { return IsSeriesAvailable(c.devices, c.packaged, series); };
    EXPECT_EQ(available("K"), 1);
    EXPECT_EQ(available("Q3"), 1);
    EXPECT_EQ(available("N"), 0);   // no outdoor record of the series
    EXPECT_EQ(available("VMK"), 0); // an outdoor record, but no indoor record of the series
    EXPECT_EQ(available("LF"), 1);  // LFD-P500: refrigerant 3 at 50 Hz
    EXPECT_EQ(available("LH"), 0);  // LHD-P100 is a 60 Hz unit
    {
        AreaScope area(QStringLiteral("USA (non UL)"));
        EXPECT_EQ(available("K"), 1);
    }
    EXPECT_EQ(IsSeriesVariantAvailable(c.devices, c.packaged, "K", 0), 1);
    EXPECT_EQ(IsSeriesVariantAvailable(c.devices, c.packaged, "K", 1), 0);
    EXPECT_EQ(IsSeriesVariantAvailable(c.devices, c.packaged, "LF", 0), 1);
    EXPECT_EQ(IsSeriesVariantAvailable(c.devices, c.packaged, "LF", 1), 0); // LFD-P250 is not released

    EXPECT_EQ(IsCatalogueEntryAvailable(c.devices, "Wall mounted type"), 1);
    EXPECT_EQ(IsCatalogueEntryAvailable(c.devices, "Ceiling concealed type"), 1);
    EXPECT_EQ(IsCatalogueEntryAvailable(c.devices, "Compact floor type"), 0);

    EXPECT_EQ(IsAvailableQ3FamilyModel(c.devices, "Q3", -1), 1); // TAVQ-P200, code 78
    EXPECT_EQ(IsAvailableQ3FamilyModel(c.devices, "Q3", 1), 0);
    EXPECT_EQ(IsAvailableQ3FamilyModel(c.devices, "K", -1), 0);  // K records are not of the Q3 family
    // Only a restricted outdoor code makes the Q3 record count; both ends of
    // the code ranges around it.
    {
        auto* q3 = static_cast<COutDoorSpec*>(c.devices.FindByModel(QStringLiteral("TAVQ-P200")));
        ASSERT_NE(q3, nullptr);
        const int kept = q3->m_outdoorCode;
        const struct {
            int code;
            int available;
        } codes[] = {{60, 0}, {61, 1}, {63, 1}, {64, 0}, {77, 0}, {78, 1}, {79, 1}, {80, 0}, {90, 0}, {91, 1},
                     {92, 0}, {135, 0}, {136, 1}, {139, 1}, {140, 0}, {300, 0}, {301, 1}, {306, 1}, {307, 0},
                     {315, 1}, {316, 0}};
        for (const auto& k : codes) {
            q3->m_outdoorCode = k.code;
            EXPECT_EQ(IsAvailableQ3FamilyModel(c.devices, "Q3", -1), k.available) << k.code;
        }
        q3->m_outdoorCode = kept;
    }

    // The only Q3 outdoor record, no longer released, takes the series with it.
    c.devices.MarkNotReleased(c.devices.FindByModel("TAVQ-P200"));
    EXPECT_EQ(available("Q3"), 0);

    EXPECT_EQ(IsZvFamilySystem(nullptr), 0);
    EXPECT_EQ(IsWaterCooledSystem(nullptr), 0);
    EXPECT_EQ(IsRegionalSelectionModeOn(), 0);
}

// The packaged series are offered by the open project's frequency and
// refrigerant (the catalogue's selectors), whatever the user's last new
// project left in the settings "hz" and "refrigerant". The fixture sells
// LFD-P500 (LF) at 50 Hz and LHD-P100 (LH) at 60 Hz, both refrigerant 3 and
// nothing packaged of refrigerant 0; the other frequency is the one a grey
// series is sold at.
TEST(SeriesAvailability, PackagedSeriesFollowTheProjectNotTheSettings)
{
    CatalogueContainers c;
    c.ParseFixtures();
    const struct {
        int hz, refrigerant;          // the project's
        int settingHz, settingRefrigerant; // the user's last; -1 none stored
        int lh, lf, lhOther, lfOther;
    } cases[] = {
        {50, 3, -1, -1, 0, 1, 60, 0}, {50, 3, 60, 3, 0, 1, 60, 0}, {50, 3, 0, 0, 0, 1, 60, 0},
        {60, 3, -1, -1, 1, 0, 0, 50}, {60, 3, 50, 3, 1, 0, 0, 50}, {60, 3, 60, 0, 1, 0, 0, 50},
        {50, 0, 50, 3, 0, 0, 0, 0},   {60, 0, -1, -1, 0, 0, 0, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.hz << " Hz, refrigerant " << k.refrigerant << "; settings " << k.settingHz
                                        << " Hz, refrigerant " << k.settingRefrigerant);
        c.devices.SetFrequency(k.hz);
        c.devices.SetRefrigerant(k.refrigerant);
        std::optional<DwordScope> hz, refrigerant;
        if (k.settingHz >= 0)
            hz.emplace("hz", k.settingHz);
        if (k.settingRefrigerant >= 0)
            refrigerant.emplace("refrigerant", k.settingRefrigerant);
        EXPECT_EQ(IsSeriesAvailable(c.devices, c.packaged, "LH"), k.lh);
        EXPECT_EQ(IsSeriesAvailable(c.devices, c.packaged, "LF"), k.lf);
        EXPECT_EQ(IsSeriesVariantAvailable(c.devices, c.packaged, "LH", 0), k.lh);
        EXPECT_EQ(IsSeriesVariantAvailable(c.devices, c.packaged, "LF", 0), k.lf);
        EXPECT_EQ(OtherFrequencyOfSeries(c.devices, c.packaged, "LH", 0), k.lhOther);
        EXPECT_EQ(OtherFrequencyOfSeries(c.devices, c.packaged, "LF", 0), k.lfOther);
    }
}

// A new project in a region that may be at either frequency starts at the
// one last chosen for a new project in that region, else at 50 Hz; a region
// with its own mains is at it; a frequency the region is sold no outdoor
// unit at gives way to the other. The fixture sells TAVK-P400 (refrigerant
// 3, 50/60 Hz) everywhere, TAVK-P200R (refrigerant 0) at 60 Hz only.
TEST(NewProjectFrequency, TheRegionsOwnLastChoiceElseFifty)
{
    CatalogueContainers c;
    c.ParseFixtures();
    CSettingsStore& store = CSettingsStore::Instance();
    const QString regions = QLatin1String(kRegionFrequencyKey);
    const auto forget = [&] {
        for (const SalesRegionInfo& r : kSalesRegions)
            store.Remove(regions, QLatin1String(r.name));
    };
    const struct {
        const char* region;
        int refrigerant;
        const char* rememberedIn; // a region whose last choice is stored, or null
        int remembered;           // stored there
        int lastNewProject;       // the setting "hz", -1 none
        int expected;
    } cases[] = {
        {"Europe", 3, nullptr, 0, -1, 50},
        {"Europe", 3, nullptr, 0, 60, 50}, // after a 60 Hz project in North America
        {"Europe", 3, "Europe", 60, 50, 60},
        {"Europe", 3, "Europe", 50, 60, 50},
        {"Europe", 3, "Oceania", 60, 60, 50},
        {"Oceania", 3, "Oceania", 60, -1, 60},
        {"U.K", 3, "Europe", 60, -1, 50},
        {"Europe", 3, "Europe", 55, -1, 50}, // no frequency: none stored
        {"Asia (50Hz)", 3, nullptr, 0, 60, 50},
        {"Asia (60Hz)", 3, nullptr, 0, 50, 60},
        {"USA (UL)", 3, nullptr, 0, 50, 60},
        {"Europe", 0, nullptr, 0, -1, 60}, // refrigerant 0 is sold at 60 Hz only
        {"Europe", 0, "Europe", 50, -1, 60},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.region << ", refrigerant " << k.refrigerant << ", "
                                        << (k.rememberedIn ? k.rememberedIn : "none") << " " << k.remembered
                                        << ", hz " << k.lastNewProject);
        forget();
        if (k.rememberedIn)
            store.WriteDword(regions, QLatin1String(k.rememberedIn), k.remembered);
        std::optional<DwordScope> hz;
        if (k.lastNewProject >= 0)
            hz.emplace("hz", k.lastNewProject);
        EXPECT_EQ(NewProjectFrequency(c.devices, k.refrigerant, FindSalesRegion(QLatin1String(k.region))), k.expected);
    }
    forget();
}

// The last choice is kept per region under the region table's spelling,
// only for a region that may be at either frequency and only as 50 or 60.
TEST(NewProjectFrequency, TheLastChoiceIsKeptPerRegion)
{
    CSettingsStore& store = CSettingsStore::Instance();
    const QString regions = QLatin1String(kRegionFrequencyKey);
    for (const SalesRegionInfo& r : kSalesRegions)
        store.Remove(regions, QLatin1String(r.name));
    EXPECT_EQ(ReadRegionLastFrequency(QStringLiteral("Europe")), 0);
    EXPECT_TRUE(WriteRegionLastFrequency(QStringLiteral("europe"), 60));
    int stored = 0;
    EXPECT_TRUE(store.ReadDword(regions, QStringLiteral("Europe"), &stored));
    EXPECT_EQ(stored, 60);
    EXPECT_EQ(ReadRegionLastFrequency(QStringLiteral("EUROPE")), 60);
    EXPECT_EQ(ReadRegionLastFrequency(QStringLiteral("U.K")), 0);
    EXPECT_TRUE(WriteRegionLastFrequency(QStringLiteral("Europe"), 50));
    EXPECT_EQ(ReadRegionLastFrequency(QStringLiteral("Europe")), 50);
    for (const int hz : {0, 49, 51, 59, 61, -60}) {
        EXPECT_FALSE(WriteRegionLastFrequency(QStringLiteral("Europe"), hz)) << hz;
        EXPECT_EQ(ReadRegionLastFrequency(QStringLiteral("Europe")), 50) << hz;
    }
    // Regions with their own mains, and no region, keep nothing.
    for (const char* region : {"USA (UL)", "Canada", "Asia (50Hz)", "Asia (60Hz)", "", "Atlantis"}) {
        EXPECT_FALSE(WriteRegionLastFrequency(QLatin1String(region), 50)) << region;
        EXPECT_EQ(ReadRegionLastFrequency(QLatin1String(region)), 0) << region;
    }
    // A value edited by hand to no frequency reads as none.
    store.WriteDword(regions, QStringLiteral("Oceania"), 55);
    EXPECT_EQ(ReadRegionLastFrequency(QStringLiteral("Oceania")), 0);
    for (const SalesRegionInfo& r : kSalesRegions)
        store.Remove(regions, QLatin1String(r.name));
}

// Every catalogue look-up asks for the configured area, which is kept
// between look-ups: each write or removal of the setting is seen at once.
TEST(ConfiguredArea, FollowsEveryWriteAndRemovalOfTheSetting)
{
    CSettingsStore& store = CSettingsStore::Instance();
    const QLatin1String key(CSettingsStore::kUserKey);
    const QString name = QStringLiteral("Area");
    QString saved;
    const bool had = store.ReadString(key, name, &saved);
    store.WriteString(key, name, QStringLiteral("Oceania"));
    EXPECT_EQ(ReadConfiguredAreaIndex(), kAreaOceania);
    EXPECT_EQ(ReadConfiguredAreaIndex(), kAreaOceania);
    store.WriteString(key, name, QStringLiteral("brazil"));
    EXPECT_EQ(ReadConfiguredAreaIndex(), kAreaBrazil);
    store.WriteString(key, name, QStringLiteral("Europe"));
    EXPECT_EQ(ReadConfiguredAreaIndex(), kAreaEurope);
    store.Remove(key, name);
    EXPECT_EQ(ReadConfiguredAreaIndex(), kAreaNone);
    if (had)
        store.WriteString(key, name, saved);
}
