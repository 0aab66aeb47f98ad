#include "catalogue/CatalogueAvailability.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SeriesPredicates.h"
#include "framework/SalesRegion.h"
#include "framework/SettingsStore.h"

namespace {
// A setting that is missing or stored as 0 takes the default.
int SettingOr(const char* name, int fallback)
{
    int value = 0;
    if (!CSettingsStore::Instance().ReadDword(QLatin1String(CSettingsStore::kUserKey), QLatin1String(name), &value) ||
        value == 0)
        return fallback;
    return value;
}

bool UlMatches(const CDeviceSpec* spec, int ulCode)
{
    return ulCode == -1 || ParseCatalogueInt(spec->m_ulFlag) == ulCode;
}

bool AnyOfferedIn(const CDeviceSpecCatalogue::SpecList& specs, int ulCode, int areaIndex)
{
    for (const CDeviceSpec* spec : specs)
        if (DeviceSpecAreaFlag(spec, areaIndex) != 0 && CDeviceSpecCatalogue::IsReleased(spec) && UlMatches(spec, ulCode))
            return true;
    return false;
}

bool AnyOffered(const CDeviceSpecCatalogue& devices, const QString& series, int specKind, int ulCode, int areaIndex)
{
    return AnyOfferedIn(devices.FindSpecsOfSeries(series, specKind), ulCode, areaIndex);
}

bool IsPackagedSeries(const QString& series)
{
    return EqualsAsciiNoCase(series, "LF") || EqualsAsciiNoCase(series, "LH");
}
} // namespace

int IsSeriesVariantAvailable(const CDeviceSpecCatalogue& devices, const CPackagedUnitCatalogue& packaged,
                             const QString& series, int ulCode)
{
    if (IsPackagedSeries(series)) {
        const int refrigerant = SettingOr("refrigerant", 3);
        const int hz = SettingOr("hz", 50);
        return ulCode == -1 ? packaged.FindBySeriesAndCodes(series, refrigerant, hz)
                            : packaged.FindBySeriesAndThreeCodes(series, ulCode, refrigerant, hz);
    }
    const int areaIndex = ReadConfiguredAreaIndex();
    if (!AnyOffered(devices, series, kSpecOutdoor, ulCode, areaIndex))
        return 0;
    if (EqualsAsciiNoCase(series, "VMQ") || EqualsAsciiNoCase(series, "VMK"))
        return AnyOffered(devices, series, kSpecIndoor, ulCode, areaIndex) ? 1 : 0;
    return 1;
}

int IsSeriesAvailable(const CDeviceSpecCatalogue& devices, const CPackagedUnitCatalogue& packaged,
                      const QString& series)
{
    return IsSeriesVariantAvailable(devices, packaged, series, -1);
}

int OtherFrequencyOfSeries(const CDeviceSpecCatalogue& devices, const CPackagedUnitCatalogue& packaged,
                           const QString& series, int ulCode)
{
    if (IsSeriesVariantAvailable(devices, packaged, series, ulCode))
        return 0;
    if (IsPackagedSeries(series)) {
        const int refrigerant = SettingOr("refrigerant", 3);
        const int other = SettingOr("hz", 50) == 60 ? 50 : 60;
        const int found = ulCode == -1 ? packaged.FindBySeriesAndCodes(series, refrigerant, other)
                                       : packaged.FindBySeriesAndThreeCodes(series, ulCode, refrigerant, other);
        return found ? other : 0;
    }
    const int other = devices.GetFrequency() == 60 ? 50 : 60;
    return AnyOfferedIn(devices.FindSpecsOfSeriesAt(series, kSpecOutdoor, other), ulCode, ReadConfiguredAreaIndex())
        ? other
        : 0;
}

int NewProjectFrequency(const CDeviceSpecCatalogue& devices, int refrigerant, int areaIndex)
{
    if (const int own = RegionMainsFrequency(SalesRegionName(areaIndex)))
        return own;
    const auto sold = [&](int hz) {
        const CDeviceSpecCatalogue::SpecList* list = devices.GetList(refrigerant, hz);
        if (!list)
            return false;
        for (const CDeviceSpec* spec : *list)
            if (spec->GetSpecKind() == kSpecOutdoor && DeviceSpecAreaFlag(spec, areaIndex) != 0
                && CDeviceSpecCatalogue::IsReleased(spec))
                return true;
        return false;
    };
    int preferred = SettingOr("hz", 50);
    if (preferred != 50 && preferred != 60)
        preferred = 50;
    const int other = preferred == 60 ? 50 : 60;
    return !sold(preferred) && sold(other) ? other : preferred;
}

int IsCatalogueEntryAvailable(const CDeviceSpecCatalogue& devices, const QString& typeName)
{
    const int areaIndex = ReadConfiguredAreaIndex();
    for (const CDeviceSpec* spec : devices.FindSpecsOfItemKindAndType(kSpecIndoor, typeName))
        if (DeviceSpecAreaFlag(spec, areaIndex) != 0)
            return 1;
    return 0;
}

int IsAvailableQ3FamilyModel(const CDeviceSpecCatalogue& devices, const QString& series, int ulCode)
{
    const int areaIndex = ReadConfiguredAreaIndex();
    for (const CDeviceSpec* spec : devices.FindSpecsOfSeries(series, kSpecOutdoor)) {
        if (DeviceSpecAreaFlag(spec, areaIndex) != 0 && UlMatches(spec, ulCode) && IsQ3FamilySeries(spec->m_series) &&
            IsRestrictedOutdoorCode(static_cast<const COutDoorSpec*>(spec)->m_outdoorCode))
            return 1;
    }
    return 0;
}

int IsRegionalSelectionModeOn()
{
    const CQuorPipingApp* app = QuorApp();
    return app && RegionIs(ReadSalesRegion(), kAreaOceania) && app->IsSelectionUnlocked() ? 1 : 0;
}
