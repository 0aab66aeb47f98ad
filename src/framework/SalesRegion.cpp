/*
 * Looks sales regions up by name in the kSalesRegions table and answers questions about them from
 * the table's fields. The queries go through FindSalesRegion, mostly by way of Find and Holds, so
 * a name matches in any case and an unknown or empty one gets the answer false, 0 or A4. The last
 * mains frequency is kept in the settings store per region, under the table's spelling of the
 * name.
 */
#include "framework/SalesRegion.h"
#include "framework/FieldLimits.h"
#include "framework/SettingsStore.h"

namespace {
const SalesRegionInfo* Find(const QString& name)
{
    const int i = FindSalesRegion(name);
    return i < 0 ? nullptr : &kSalesRegions[i];
}

// The flag is a pointer to member, so one lookup serves each yes-or-no field of the table.
bool Holds(const QString& name, bool SalesRegionInfo::*flag)
{
    const SalesRegionInfo* r = Find(name);
    return r && r->*flag;
}
} // namespace

QString ReadSalesRegion()
{
    QString area;
    CSettingsStore::Instance().ReadString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"), &area);
    return area;
}

int FindSalesRegion(const QString& name)
{
    if (name.isEmpty())
        return kAreaNone;
    for (int i = 0; i < kSalesAreaCount; ++i) {
        if (name.compare(QLatin1String(kSalesRegions[i].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return kAreaNone;
}

QString SalesRegionName(int index)
{
    return index >= 0 && index < kSalesAreaCount ? QString::fromLatin1(kSalesRegions[index].name) : QString();
}

bool RegionIs(const QString& name, int index)
{
    // The test on index keeps an unknown name from matching when kAreaNone is passed; Find relies
    // on that value being negative.
    return index >= 0 && FindSalesRegion(name) == index;
}

bool RegionIsUsa(const QString& name) { return Holds(name, &SalesRegionInfo::usa); }
bool RegionIsUlOnly(const QString& name) { return Holds(name, &SalesRegionInfo::ulOnly); }
bool RegionHasUlChoice(const QString& name) { return Holds(name, &SalesRegionInfo::ulChoice); }
bool RegionOffersPackagedSeries(const QString& name) { return Holds(name, &SalesRegionInfo::packagedSeries); }

int RegionMainsFrequency(const QString& name)
{
    const SalesRegionInfo* r = Find(name);
    // 0 stands both for an unknown region and for one whose table entry fixes no frequency.
    return r ? r->hz : 0;
}

namespace {
// The region's own spelling, so "europe" and "Europe" share one value; null
// where the region has no choice to remember.
const char* RememberedName(const QString& name)
{
    const SalesRegionInfo* r = Find(name);
    // A region with a frequency in the table, say 60, gives null, so nothing is read or stored for
    // it.
    return r && r->hz == 0 ? r->name : nullptr;
}
} // namespace

int ReadRegionLastFrequency(const QString& name)
{
    const char* region = RememberedName(name);
    int hz = 0;
    if (!region || !CSettingsStore::Instance().ReadDword(QLatin1String(kRegionFrequencyKey), QLatin1String(region), &hz))
        return 0;
    // The stored number is checked on reading as well as on writing, so an out-of-range setting
    // reads as nothing remembered.
    return field_limits::IsFrequency(hz) ? hz : 0;
}

bool WriteRegionLastFrequency(const QString& name, int hz)
{
    const char* region = RememberedName(name);
    if (!region || !field_limits::IsFrequency(hz))
        return false;
    return CSettingsStore::Instance().WriteDword(QLatin1String(kRegionFrequencyKey), QLatin1String(region), hz);
}

bool RegionIsNorthAmerica(const QString& name)
{
    const SalesRegionInfo* r = Find(name);
    return r && (r->usa || r->canada);
}

PaperSize RegionPaper(const QString& name)
{
    // An unknown or empty region is not North American and therefore gets A4.
    return RegionIsNorthAmerica(name) ? PaperSize::Letter : PaperSize::A4;
}

bool RegionAllowsUl(const QString& name)
{
    const SalesRegionInfo* r = Find(name);
    return r && (r->ulOnly || r->ulChoice);
}
