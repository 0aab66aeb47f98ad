/*
 * Decides what can be offered by scanning catalogue records for one that passes the tests a
 * question demands: area flag, release, UL code. The packaged series LF and LH go to the
 * packaged-unit catalogue instead. The area index is settled before a scan starts and passed down,
 * so one scan judges its records by the same area.
 */
#include "catalogue/CatalogueAvailability.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CsvRow.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/PackagedUnitCatalogue.h"
#include "catalogue/SeriesPredicates.h"
#include "framework/SalesRegion.h"

namespace {
bool UlMatches(const CDeviceSpec* spec, int ulCode)
{
    // With -1 the flag text is not even parsed, so a record with any flag passes.
    return ulCode == -1 || ParseCatalogueInt(spec->m_ulFlag) == ulCode;
}

bool AnyOfferedIn(const CDeviceSpecCatalogue::SpecList& specs, int ulCode, int areaIndex)
{
    // One record must pass all the tests: an area match on one record and a UL match on another do
    // not add up to an offer.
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

// The frequency is a parameter so that OtherFrequencyOfSeries can ask about one that is not the
// project's.
int PackagedSold(const CPackagedUnitCatalogue& packaged, const QString& series, int ulCode, int refrigerant, int hz)
{
    return ulCode == -1 ? packaged.FindBySeriesAndCodes(series, refrigerant, hz)
                        : packaged.FindBySeriesAndThreeCodes(series, ulCode, refrigerant, hz);
}
} // namespace

int IsSeriesVariantAvailable(const CDeviceSpecCatalogue& devices, const CPackagedUnitCatalogue& packaged,
                             const QString& series, int ulCode)
{
    // Packaged series are settled here; the device records are never scanned for them.
    if (IsPackagedSeries(series))
        return PackagedSold(packaged, series, ulCode, devices.GetRefrigerant(), devices.GetFrequency());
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
    // 60 gives 50; any other value, 50 included, gives 60.
    const int other = devices.GetFrequency() == 60 ? 50 : 60;
    if (IsPackagedSeries(series))
        return PackagedSold(packaged, series, ulCode, devices.GetRefrigerant(), other) ? other : 0;
    return AnyOfferedIn(devices.FindSpecsOfSeriesAt(series, kSpecOutdoor, other), ulCode, ReadConfiguredAreaIndex())
        ? other
        : 0;
}

int NewProjectFrequency(const CDeviceSpecCatalogue& devices, int refrigerant, int areaIndex)
{
    // A frequency of the region's own decides alone: whether any unit is sold at it is not asked.
    if (const int own = RegionMainsFrequency(SalesRegionName(areaIndex)))
        return own;
    const auto sold = [&](int hz) {
        const CDeviceSpecCatalogue::SpecList* list = devices.GetList(refrigerant, hz);
        // No list for this refrigerant and frequency counts as nothing sold.
        if (!list)
            return false;
        for (const CDeviceSpec* spec : *list)
            if (spec->GetSpecKind() == kSpecOutdoor && DeviceSpecAreaFlag(spec, areaIndex) != 0
                && CDeviceSpecCatalogue::IsReleased(spec))
                return true;
        return false;
    };
    // The region's last choice, else its main mains: 50 Hz.
    const int last = ReadRegionLastFrequency(SalesRegionName(areaIndex));
    const int preferred = last ? last : 50;
    const int other = preferred == 60 ? 50 : 60;
    // With 50 preferred, the answer is 60 only if no outdoor unit is sold at 50 and one is at 60.
    // If neither has one, it stays 50.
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
        // The cast relies on the look-up above having asked for outdoor records only. Release is
        // not tested here, unlike in AnyOfferedIn.
        if (DeviceSpecAreaFlag(spec, areaIndex) != 0 && UlMatches(spec, ulCode) && IsQ3FamilySeries(spec->m_series) &&
            IsRestrictedOutdoorCode(static_cast<const COutDoorSpec*>(spec)->m_outdoorCode))
            return 1;
    }
    return 0;
}

int IsRegionalSelectionModeOn()
{
    // Without an application object the mode counts as off.
    const CQuorPipingApp* app = QuorApp();
    return app && RegionIs(ReadSalesRegion(), kAreaOceania) && app->IsSelectionUnlocked() ? 1 : 0;
}
