/*
 * Reads the indoor models of the catalogue and the totals of a room, and turns them into lists,
 * texts and numbers without changing either. The catalogue queries share one test for a model that
 * is released and available in the configured area. CountedEntries writes the entry texts that
 * EntryModel and EntryCount take apart again, so a new separator has to change in all of them.
 * RemainingLoad and SelectedRequiredText use the row's raised and selected values as they stand,
 * so Raise and SumTotals must have run on the row before.
 */
#include "rooms/RoomUnitPicker.h"

#include <cmath>
#include "services/UnitConversion.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "framework/DesignLimits.h"
#include "framework/SafeFormat.h"
#include "catalogue/ItemKind.h"
#include "rooms/IndoorModelPicker.h"
#include "rooms/RoomStrings.h"
#include "services/GraphicsContext.h"

namespace {
bool Usable(const CDeviceSpec* spec, int area)
{
    // The null test comes first, so a null spec counts as unusable and reaches neither check after
    // it.
    return spec && DeviceSpecAreaFlag(spec, area) == 1 && CDeviceSpecCatalogue::IsReleased(spec) != 0;
}
} // namespace

QStringList CRoomUnitPicker::TypeList(const QString& series)
{
    QStringList types;
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    if (!catalogue)
        return types;
    const int area = ReadConfiguredAreaIndex();
    QString last;
    // Without this flag a first type with an empty name would equal the still empty last and be
    // dropped.
    bool any = false;
    for (const CDeviceSpec* spec : catalogue->FindSpecsOfSeries(series, kSpecIndoor)) {
        if (CIndoorModelPicker::IsAirToWater(spec) || !Usable(spec, area))
            continue;
        // Only the type added last is compared, so specs of types A, a, B, A give the list A, B,
        // A.
        if (any && spec->m_typeName.compare(last, Qt::CaseInsensitive) == 0)
            continue;
        types << spec->m_typeName;
        last = spec->m_typeName;
        any = true;
    }
    return types;
}

QStringList CRoomUnitPicker::CountedEntries(const QString& series, const QString& typeName, double demand, int basis,
                                            int unit)
{
    QStringList entries;
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    if (!catalogue)
        return entries;
    const int area = ReadConfiguredAreaIndex();
    const bool btu = unit == CIndoorModelPicker::kBtuH;
    // A kcal/h demand is compared with kW capacities from here on, a BTU/h demand with BTU/h ones.
    if (unit == CIndoorModelPicker::kKcalH)
        demand = ConvertCapacityUnit(demand, 2);
    for (const CDeviceSpec* spec : catalogue->FindSpecsOfSeriesAndType(series, kSpecIndoor, typeName)) {
        if (!Usable(spec, area))
            continue;
        // Tested with false whatever the user's unit, so a change of unit leaves the same models
        // in the list.
        if (CIndoorModelPicker::CapacityOf(spec, basis, false) == 0.0)
            continue;
        const double capacity = CIndoorModelPicker::CapacityOf(spec, basis, btu);
        // A nine-digit demand over a small model stays a bounded count.
        const double n = demand <= 0 || capacity <= 0 ? 0 : std::min(std::ceil(demand / capacity), 1e6);
        // A demand of 10 over a capacity of 4 gives ceil(2.5) = 3 and "model * 3". Counts of 0 and
        // 1 both leave the bare model name.
        entries << (n < 2 ? spec->m_modelName : QStringLiteral("%1 * %2").arg(spec->m_modelName).arg(qint64(n)));
    }
    return entries;
}

QString CRoomUnitPicker::EntryModel(const QString& entry)
{
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    const qsizetype star = entry.indexOf(QLatin1Char('*'));
    // A missing separator is -1, which std::min would choose, so the minimum is taken only when
    // both are found.
    qsizetype end = blank < 0 ? star : (star < 0 ? blank : std::min(blank, star));
    return end < 0 ? entry : entry.left(end);
}

int CRoomUnitPicker::EntryCount(const QString& entry)
{
    if (entry.isEmpty())
        return 0;
    const qsizetype blank = entry.indexOf(QLatin1Char(' '));
    const qsizetype star = entry.indexOf(QLatin1Char('*'));
    const qsizetype sep = blank < 0 ? star : (star < 0 ? blank : std::min(blank, star));
    if (sep < 0)
        return 1;
    // In "AB * 3" the blank at index 2 is the separator, and the text from index 4, " 3", is read.
    return CIndoorModelPicker::LeadingInteger(entry.mid(sep + 2));
}

double CRoomUnitPicker::RemainingLoad(const CRoomListRow& row, int basis, int unit)
{
    double value = 0;
    if (unit == CIndoorModelPicker::kBtuH)
        value = row.m_dRaisedBtu[basis] - row.m_dSelectedBtu[basis];
    else if (unit == CIndoorModelPicker::kKcalH)
        value = ConvertCapacityUnit(row.m_dRaised[basis] - row.m_dSelected[basis], 0);
    else
        value = row.m_dRaised[basis] - row.m_dSelected[basis];
    // Raised 5.5 with 7.0 selected leaves 0, not -1.5.
    return value < 0 ? 0 : value;
}

QString CRoomUnitPicker::DemandText(double value, int unit)
{
    return QString::asprintf(unit == CIndoorModelPicker::kKw ? "%.1f" : "%.0f", value);
}

QString CRoomUnitPicker::SelectedRequiredText(const CRoomListRow& row, int basis, int unit, bool* isShort)
{
    QString selected;
    QString required;
    QString requiredNumber;
    switch (unit) {
    case CIndoorModelPicker::kKcalH:
        selected = FormatThousands(ConvertCapacityUnit(row.m_dSelected[basis], 0));
        requiredNumber = FormatThousands(ConvertCapacityUnit(row.m_dRaised[basis], 0));
        // The basis is added to the first id, so the three texts of a unit must keep consecutive
        // ids in the order total, sensible, heating.
        required = FormatQuorString(rooms_strings::kKcalTotal + UINT(basis), {requiredNumber});
        break;
    case CIndoorModelPicker::kBtuH:
        selected = FormatThousands(row.m_dSelectedBtu[basis]);
        requiredNumber = FormatThousands(row.m_dRaisedBtu[basis]);
        required = FormatQuorString(rooms_strings::kBtuTotal + UINT(basis), {requiredNumber});
        break;
    default:
        selected = QString::asprintf("%.1f", row.m_dSelected[basis]);
        requiredNumber = QString::asprintf("%.1f", row.m_dRaised[basis]);
        required = FormatQuorString(rooms_strings::kKwTotal + UINT(basis), {row.m_dRaised[basis]});
        break;
    }
    if (isShort) {
        // Both as displayed.
        auto shown = [](QString text) { return CIndoorModelPicker::LeadingNumber(text.remove(QLatin1Char(','))); };
        *isShort = shown(requiredNumber) > shown(selected);
    }
    return selected + QStringLiteral(" / ") + required;
}

CRoomUnitPicker::SRange CRoomUnitPicker::Range(int value, bool fahrenheit)
{
    using namespace field_limits;
    // The design values' own bounds, in the order of Value; -1 for a humidity.
    static const int bounds[kValueCount] = {
        kCoolIndoorDryBulb, -1, kCoolIndoorWetBulb, kHeatIndoorDryBulb, kCoolOutdoorDryBulb, -1,
        kCoolOutdoorWetBulb, kHeatOutdoorDryBulb, -1, kHeatOutdoorWetBulb};
    // An unknown value gets the default range, 0 to 0 and not a humidity.
    if (value < 0 || value >= kValueCount)
        return {};
    // This must come before the table lookup, where -1 is no index; a humidity has the same range
    // in both temperature units.
    if (bounds[value] < 0)
        return {0, 100, true};
    const DesignBounds& b = kDesignBounds[bounds[value]];
    return fahrenheit ? SRange{b.minF, b.maxF} : SRange{b.minC, b.maxC};
}

bool CRoomUnitPicker::HasNoAvailableUnitType()
{
    const CDeviceSpecCatalogue* catalogue = GetAppDeviceSpecCatalogue();
    if (!catalogue)
        return true;
    const int area = ReadConfiguredAreaIndex();
    for (const CDeviceSpec* spec : catalogue->FindSpecsOfKind(kSpecIndoor)) {
        if (CIndoorModelPicker::IsAirToWater(spec) || !Usable(spec, area))
            continue;
        const QString& s = spec->m_series;
        // An empty series is the main line. Models of other series, "HVN" among them, do not count
        // here, and the first match ends the search.
        if (s.isEmpty() || s.compare(QLatin1String("TU"), Qt::CaseInsensitive) == 0
            || s.compare(QLatin1String("GUHU"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return true;
}

bool CRoomUnitPicker::IsFreshAirType(const QString& typeName)
{
    return ItemTypeNameToKind(typeName) == 20;
}
