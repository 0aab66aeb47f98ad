#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "services/SharedTables.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueAvailability.h"
#include "systems/SystemFamily.h"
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
        DwordScope hz("hz", 60);
        EXPECT_EQ(available("LH"), 1);
        EXPECT_EQ(available("LF"), 0);
    }
    {
        DwordScope hz("hz", 0);          // stored 0: 50 Hz
        DwordScope refrigerant("refrigerant", 0); // stored 0: refrigerant 3 here
        EXPECT_EQ(available("LF"), 1);
    }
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
