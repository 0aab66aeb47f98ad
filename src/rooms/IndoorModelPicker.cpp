/*
 * Answers what a choice of indoor units needs: the series, types and models on offer, their
 * capacities as numbers and text, and whether a new row fits the rows already there. The catalogue
 * queries keep no state. Each fetches the application catalogue, reads the configured area once
 * and filters the specs through Usable, giving an empty answer when there is no catalogue. The row
 * checks work only on the rows and texts passed in, and the two number readers accept typed text
 * with anything after the number.
 */
#include "rooms/IndoorModelPicker.h"

#include <algorithm>
#include "services/QuorPipingApp.h"
#include "services/UnitConversion.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "services/GraphicsContext.h"
#include "rooms/RoomStrings.h"

namespace {

// Available in the area (index read once by the caller) and released.
bool Usable(const CDeviceSpec* spec, int areaIndex)
{
    return spec && DeviceSpecAreaFlag(spec, areaIndex) == 1 && CDeviceSpecCatalogue::IsReleased(spec) != 0;
}

bool SameSeries(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool CIndoorModelPicker::IsHybridSeriesCode(const QString& series)
{
    return series.compare(QLatin1String(kHybridSeries), Qt::CaseInsensitive) == 0;
}

bool CIndoorModelPicker::IsAirToWater(const CDeviceSpec* spec)
{
    // A null spec gets kind -1, which matches neither number, so the answer is false.
    const int kind = spec ? spec->GetItemKind() : -1;
    return kind == 77 || kind == 78;
}

// Gives at most two codes, an empty one for specs without a series and the hybrid one, in the
// order the catalogue first shows them. The loop ends once both are found.
QStringList CIndoorModelPicker::SeriesCodes()
{
    QStringList codes;
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    if (!catalogue)
        return codes;
    const int area = ReadConfiguredAreaIndex();
    bool main = false;
    bool hybrid = false;
    for (const CDeviceSpec* spec : catalogue->FindSpecsOfKind(kSpecIndoor)) {
        if (IsAirToWater(spec) || !Usable(spec, area))
            continue;
        if (!main && spec->m_series.isEmpty()) {
            main = true;
            codes << QString();
        } else if (!hybrid && IsHybridSeriesCode(spec->m_series)) {
            hybrid = true;
            codes << QLatin1String(kHybridSeries);
        }
        if (main && hybrid)
            break;
    }
    return codes;
}

QString CIndoorModelPicker::SeriesText(const QString& seriesCode)
{
    return LoadQuorString(IsHybridSeriesCode(seriesCode) ? rooms_strings::kHybridVarento : rooms_strings::kVarento);
}

QString CIndoorModelPicker::SeriesCodeOfText(const QString& text)
{
    // Compares with the same loaded string that SeriesText shows, so a shown text leads back to
    // its code. Text other than the hybrid caption gives the empty code.
    return text.compare(LoadQuorString(rooms_strings::kHybridVarento), Qt::CaseInsensitive) == 0
               ? QString::fromLatin1(kHybridSeries)
               : QString();
}

QStringList CIndoorModelPicker::TypeList(const QString& series, bool skipAirToWater)
{
    QStringList types;
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    if (!catalogue)
        return types;
    const int area = ReadConfiguredAreaIndex();
    QString last;
    bool any = false;
    for (const CDeviceSpec* spec : catalogue->FindSpecsOfSeries(series, kSpecIndoor)) {
        if (!Usable(spec, area) || (skipAirToWater && IsAirToWater(spec)))
            continue;
        // Only the type listed last is compared, so a type appears once where its specs follow
        // each other: A, a, B gives A, B. The any flag lets a first spec with an empty type name
        // through, which would otherwise equal the still empty last.
        if (any && spec->m_typeName.compare(last, Qt::CaseInsensitive) == 0)
            continue;
        types << spec->m_typeName;
        last = spec->m_typeName;
        any = true;
    }
    return types;
}

QStringList CIndoorModelPicker::ModelList(const QString& series, const QString& typeName)
{
    QStringList models;
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    if (!catalogue)
        return models;
    const int area = ReadConfiguredAreaIndex();
    // The series is compared again on each spec found, so a model of another series cannot enter
    // the list whatever the lookup returns.
    for (const CDeviceSpec* spec : catalogue->FindSpecsOfSeriesAndType(series, kSpecIndoor, typeName))
        if (SameSeries(spec->m_series, series) && Usable(spec, area))
            models << spec->m_modelName;
    return models;
}

// basis is an index from 0 to 2 into the spec's values; outside that range, or for a spec that is
// not an indoor unit, the capacity is 0. The kind must be checked before the cast. BTU/h figures
// come from their own table and are not converted from the kW ones.
double CIndoorModelPicker::CapacityOf(const CDeviceSpec* spec, int basis, bool btu)
{
    if (!spec || spec->GetSpecKind() != kSpecIndoor || basis < 0 || basis > 2)
        return 0.0;
    const auto* indoor = static_cast<const CInDoorSpec*>(spec);
    return btu ? indoor->m_values13[basis] : indoor->m_ratedValues[basis];
}

QStringList CIndoorModelPicker::SelectByCapacity(const QString& series, const QString& typeName, double demand,
                                                 int basis, int unit)
{
    QStringList models;
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    if (!catalogue)
        return models;
    // Only a kcal/h demand is converted, to the kW of the rated values: 2408 kcal/h becomes about
    // 2.8 kW. A BTU/h demand is compared directly with the BTU/h table.
    if (unit == kKcalH)
        demand = ConvertCapacityUnit(demand, 2);
    const int area = ReadConfiguredAreaIndex();
    for (const CDeviceSpec* spec : catalogue->FindSpecsOfSeriesAndType(series, kSpecIndoor, typeName)) {
        if (!SameSeries(spec->m_series, series) || !Usable(spec, area))
            continue;
        if (CapacityOf(spec, basis, unit == kBtuH) >= demand)
            models << spec->m_modelName;
    }
    return models;
}

QStringList CIndoorModelPicker::CapacityTexts(const CDeviceSpec* spec, int unit)
{
    // Three texts are returned even for an unsuitable spec, so a caller can index 0 to 2 without
    // checking the size.
    QStringList texts{QString(), QString(), QString()};
    if (!spec || spec->GetSpecKind() != kSpecIndoor)
        return texts;
    const auto* indoor = static_cast<const CInDoorSpec*>(spec);
    for (int i = 0; i < 3; ++i) {
        QString text;
        switch (unit) {
        case kKcalH:
            // The message ids of a unit's three texts must stay consecutive, since i is added to
            // the first one.
            text = FormatQuorString(rooms_strings::kKcalTotal + UINT(i),
                                    {FormatThousands(ConvertCapacityUnit(indoor->m_ratedValues[i], 0))});
            break;
        case kBtuH:
            text = FormatQuorString(rooms_strings::kBtuTotal + UINT(i), {FormatThousands(indoor->m_values13[i])});
            break;
        default:
            text = FormatQuorString(rooms_strings::kKwTotal + UINT(i), {indoor->m_ratedValues[i]});
            break;
        }
        texts[i] = text;
    }
    // A sensible capacity of zero is shown as blank instead of a formatted 0. The value tested
    // comes from the table the text was made from.
    const double sensible = unit == kBtuH ? indoor->m_values13[1] : indoor->m_ratedValues[1];
    if (sensible == 0.0)
        texts[1].clear();
    return texts;
}

QString CIndoorModelPicker::UnitCaption(int unit)
{
    switch (unit) {
    case kKcalH: return QStringLiteral("kcal/h");
    case kBtuH: return QStringLiteral("BTU/h");
    default: return QStringLiteral("kW");
    }
}

int CIndoorModelPicker::UserCapacityUnit()
{
    CQuorPipingApp* app = QuorApp();
    int cal = 0;
    int btu = 0;
    if (app) {
        app->GetUnitCal(&cal);
        app->GetUnitBtu(&btu);
    }
    // kcal/h wins when both settings are on. Without an application object both stay 0 and the
    // unit is kW.
    if (cal != 0)
        return kKcalH;
    return btu != 0 ? kBtuH : kKw;
}

// The answer is 1 when nothing is available, which includes having no catalogue, and 0 at the
// first usable spec with an empty series.
int CIndoorModelPicker::HasNoAvailableModel()
{
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    if (!catalogue)
        return 1;
    const int area = ReadConfiguredAreaIndex();
    for (const char* series : {"", "STRHOLV"})
        for (const CDeviceSpec* spec : catalogue->FindSpecsOfSeries(QString::fromLatin1(series), kSpecIndoor))
            if (spec->m_series.isEmpty() && Usable(spec, area))
                return 0;
    return 1;
}

// A row of the same series never conflicts. A row of another series conflicts when it shares the
// control name and also the outdoor unit or the group. The first such row decides the answer, and
// its outdoor unit is tested before its group. skipRow leaves one row out of the comparison; -1
// compares them all.
int CIndoorModelPicker::CheckSeriesMix(const CInitIndoorRows& rows, int skipRow, const QString& series,
                                       const QString& outdoor, const QString& control, const QString& group)
{
    auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (int i = 0; i < int(rows.size()); ++i) {
        if (i == skipRow)
            continue;
        const CInitIndoorRow& row = rows[size_t(i)];
        if (same(row.m_strSeries, series))
            continue;
        if (same(outdoor, row.m_strOutdoor) && same(control, row.m_strControl))
            return kMixInOutdoorUnit;
        if (same(group, row.m_strGroup) && same(control, row.m_strControl))
            return kMixInGroup;
    }
    return kNoMix;
}

UINT CIndoorModelPicker::SeriesMixMessage(int mix)
{
    switch (mix) {
    case kMixInOutdoorUnit: return rooms_strings::kMixInOutdoorUnit;
    case kMixInGroup: return rooms_strings::kMixInGroup;
    default: return 0;
    }
}

UINT CIndoorModelPicker::ValidateAdd(const CInitIndoorRows& rows, int skipRow, const QString& series,
                                     const QString& group, const QString& outdoor, const QString& control)
{
    // CheckSeriesMix takes outdoor, control, group, while this method takes group, outdoor,
    // control. All are strings, so the compiler would not notice a swap. A result of 0 means no
    // mix, and the checks for empty names follow.
    if (const UINT mix = SeriesMixMessage(CheckSeriesMix(rows, skipRow, series, outdoor, control, group)))
        return mix;
    if (group.isEmpty())
        return rooms_strings::kGroupEmpty;
    if (outdoor.isEmpty())
        return rooms_strings::kOutdoorEmpty;
    if (control.isEmpty())
        return rooms_strings::kControlEmpty;
    return 0;
}

QString CIndoorModelPicker::DefaultGroup(const QStringList& groupEntries)
{
    // Counting starts behind the number of entries, so gaps are not filled: with "1" and "3" it
    // starts at 3, finds it taken and gives "4".
    qsizetype n = groupEntries.size() + 1;
    while (groupEntries.contains(QString::number(n), Qt::CaseInsensitive))
        ++n;
    return QString::number(n);
}

// The field pointer selects the column to collect. Texts keep the order of their first appearance,
// and "A" and "a" count as two, unlike in CheckSeriesMix, which ignores case.
QStringList CIndoorModelPicker::DistinctTexts(const CInitIndoorRows& rows, QString CInitIndoorRow::*field)
{
    QStringList texts;
    for (const CInitIndoorRow& row : rows)
        if (!texts.contains(row.*field, Qt::CaseSensitive))
            texts << row.*field;
    return texts;
}

double CIndoorModelPicker::LeadingNumber(const QString& text)
{
    // As the C library reads a leading number, but always with a point:
    // blanks, a sign, digits, one point, digits; anything else ends it.
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    QString digits;
    bool point = false;
    // A comma, a second point or an exponent letter ends the number: "12.5 kW" gives 12.5, "1,5"
    // gives 1 and "1e3" gives 1. The limit of 64 characters includes the point.
    for (; i < n && digits.size() < 64; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else
            break;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok); // QString::toDouble is locale-independent
    // Text without digits, such as an empty one or a lone point, fails to convert and counts as 0.
    if (!ok)
        return 0.0;
    return negative ? -value : value;
}

int CIndoorModelPicker::LeadingInteger(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    // Capping at every digit keeps the product within long long and the result within int. A very
    // long number therefore ends as 1000000000 and does not wrap round to a small one, so the list
    // reader still refuses it as too large a quantity. A point ends the number: "2.9" gives 2.
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min<long long>(value * 10 + (text[i].unicode() - '0'), 1000000000LL);
    return int(negative ? -value : value);
}
