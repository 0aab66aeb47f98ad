/*
 * Answers questions about series names and outdoor codes from fixed lists, and maps an indoor
 * series to the system type that takes it. The name lists are tested through IsOneOfNoCase, which
 * compares whole names, so K does not match WK.
 */
#include "catalogue/SeriesPredicates.h"
#include "catalogue/ModuleCodes.h"

int IsOneOfNoCase(const QString& text, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (text.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return 1;
    return 0;
}

int IsKFamilySeries(const QString& s) { return IsOneOfNoCase(s, {"K", "WK", "ZV", "N"}); }
int IsQ3FamilySeries(const QString& s) { return IsOneOfNoCase(s, {"Q3", "WQ3", "ZVQ3", "HVN"}); }
int IsWaterCooledSeries(const QString& s) { return IsOneOfNoCase(s, {"WK", "WQ3"}); }
// These eight names are the K and Q3 family lists joined, so a series added to one of those must
// be added here too.
int IsVrfSeries(const QString& s) { return IsOneOfNoCase(s, {"K", "Q3", "WK", "WQ3", "N", "ZV", "ZVQ3", "HVN"}); }
int IsKHeatPumpSeries(const QString& s) { return IsOneOfNoCase(s, {"K", "WK", "ZV"}); }
int IsZvFamilySeries(const QString& s) { return IsOneOfNoCase(s, {"ZV", "ZVQ3"}); }

QString SystemTypeOfIndoorSeries(const QString& series)
{
    if (series.isEmpty())
        return QStringLiteral("K");
    if (IsOneOfNoCase(series, {"VMK", "VMQ"}))
        return QStringLiteral("DOA");
    return series.toUpper();
}

int SystemTakesIndoorSeries(const QString& systemType, const QString& series)
{
    // Without this case an empty series would map to K and be offered by K systems alone.
    if (series.isEmpty())
        return IsVrfSeries(systemType) && !IsOneOfNoCase(systemType, {"HVN"}) ? 1 : 0;
    // An N system's branch boxes take units of the compact lines.
    if (IsOneOfNoCase(systemType, {"N"}) && IsOneOfNoCase(series, {"DLV", "TU"}))
        return 1;
    return systemType.compare(SystemTypeOfIndoorSeries(series), Qt::CaseInsensitive) == 0 ? 1 : 0;
}

int IsBranchBoxItemKind(int itemKind)
{
    return itemKind == 48 ? 1 : 0;
}

int IsRestrictedOutdoorCode(int c)
{
    struct Range {
        int from, to;
    };
    // Both ends count, so {91, 91} is the single code 91.
    static constexpr Range kRanges[] = {
        {61, 63}, {78, 79}, {83, 85}, {91, 91}, {131, 133}, {136, 139}, {141, 143}, {146, 147}, {178, 179},
        {183, 188}, {191, 193}, {231, 233}, {278, 281}, {301, 306}, {314, 315},
    };
    for (const Range& r : kRanges)
        if (c >= r.from && c <= r.to)
            return 1;
    return 0;
}

int IsThreeModuleOutdoorCode(int c)
{
    // Each of these codes also lies in a range of IsRestrictedOutdoorCode: 63 passes both tests,
    // 62 only that one.
    static constexpr int kCodes[] = {63, 85, 133, 143, 185, 188, 193, 233, 303, 306};
    for (int k : kCodes)
        if (c == k)
            return 1;
    return 0;
}
