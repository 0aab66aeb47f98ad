#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "catalogue/CatalogueAvailability.h"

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

    // The only Q3 outdoor record, no longer released, takes the series with it.
    c.devices.MarkNotReleased(c.devices.FindByModel("TAVQ-P200"));
    EXPECT_EQ(available("Q3"), 0);

    EXPECT_EQ(IsZvFamilySystem(nullptr), 0);
    EXPECT_EQ(IsWaterCooledSystem(nullptr), 0);
    EXPECT_EQ(IsRegionalSelectionModeOn(), 0);
}
