/*
 * Answers availability in two steps: find the configured area's index, then read the record's flag
 * for it. The index is cached per thread.
 */
#include "catalogue/CatalogueArea.h"
#include "services/SharedTables.h"
#include "catalogue/DeviceSpec.h"
#include "catalogue/GeneralSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "framework/SalesRegion.h"
#include "framework/SettingsStore.h"

int ReadConfiguredAreaIndex()
{
    // Asked by every catalogue look-up: the setting is read again only
    // after the store has changed.
    thread_local quint64 generation = 0;
    thread_local int index = kAreaNone;
    // Taken before the setting is read: if the store changes in between, the older number is kept
    // and the next call reads again.
    const quint64 now = CSettingsStore::Instance().Generation();
    if (generation != now) {
        index = FindSalesRegion(ReadSalesRegion());
        generation = now;
    }
    return index;
}

int DeviceSpecAreaFlag(const CDeviceSpec* spec, int areaIndex)
{
    // Only indexes from 0 to kSalesAreaCount - 1 reach the record's own look-up.
    if (areaIndex < 0 || areaIndex >= kSalesAreaCount)
        return 1;
    return spec->GetAreaFlag(areaIndex);
}

int GeneralSpecAreaFlag(const CGeneralSpec* spec, int areaIndex)
{
    return AreaFlagOf(spec->m_areaFlags, areaIndex);
}

int IsDeviceSpecAvailableInArea(const CDeviceSpec* spec)
{
    return DeviceSpecAreaFlag(spec, ReadConfiguredAreaIndex());
}

int IsGeneralSpecAvailableInArea(const CGeneralSpec* spec)
{
    return GeneralSpecAreaFlag(spec, ReadConfiguredAreaIndex());
}
