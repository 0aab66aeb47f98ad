/*
 * Decides what the outdoor unit dialog offers and shows: the selectable models, their supply
 * voltage choice, the picture and pipe layout, capacity texts, and the limits for typed values.
 * The functions keep no state between calls and work from catalogue records, the system and the
 * project settings. A caller makes a Context from the system, builds a model list with it and may
 * then narrow that list by voltage letter. A chosen list text goes back through the list to its
 * catalogue model before the record is looked up. The series "DOA" has no records under its own
 * name here; its models come from "VMK" and "VMQ".
 */
#include "dialogs/OutdoorUnitRules.h"

#include <cmath>
#include <QSet>

#include "services/DisplayUnits.h"
#include "services/QuorPipingApp.h"
#include "services/UnitConversion.h"
#include "calclib/engines/EngineModel.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SeriesPredicates.h"
#include "dialogs/ComponentOfferRules.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/DecimalCut.h"
#include "framework/DesignLimits.h"
#include "framework/SafeFormat.h"
#include "framework/SalesRegion.h"
#include "model/Device.h"
#include "model/DeviceTypeCode.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"

namespace {
namespace od = engine::od;

// String table ids for the capacity lines, one cooling and heating pair for each display unit;
// CapacityTexts passes them to FormatQuorString.
enum : UINT {
    kKcalCooling = 320, kKcalHeating = 321, kBtuCooling = 322, kBtuHeating = 323, kKwCooling = 324, kKwHeating = 325,
};

// Added to the list text only. The entry's model keeps the plain catalogue name, which is why
// ModelOf has to translate the text back.
const QString kSeacoastSuffix = QStringLiteral("-BS");

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool IsOneOf(const QString& s, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (Same(s, n))
            return true;
    return false;
}

// The kind is tested before the static_cast, because catalogue lists hand out base class pointers.
// Null or another kind gives null, so callers need a single check.
COutDoorSpec* AsOutdoor(CDeviceSpec* spec)
{
    return spec && spec->GetSpecKind() == kSpecOutdoor ? static_cast<COutDoorSpec*>(spec) : nullptr;
}

CDeviceSpecCatalogue::SpecList Records(const QString& series)
{
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    return cat ? cat->FindSpecsOfSeries(series, kSpecOutdoor) : CDeviceSpecCatalogue::SpecList();
}

// The outdoor records a list starts from, in catalogue order.
CDeviceSpecCatalogue::SpecList Candidates(const QString& series)
{
    // "DOA" is gathered in one pass over all outdoor records, which keeps catalogue order across
    // both series. Joining two Records calls would group the models by series instead.
    if (!Same(series, "DOA"))
        return Records(series);
    CDeviceSpecCatalogue::SpecList out;
    if (const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue())
        for (CDeviceSpec* s : cat->FindSpecsOfKind(kSpecOutdoor))
            if (Same(s->GetSeries(), "VMK") || Same(s->GetSeries(), "VMQ"))
                out.push_back(s);
    return out;
}

// Turns numbers into upper-case codes, so 11 becomes "OD11". QSet lookup is case-sensitive, so a
// code must be upper-cased before it is looked up in these sets.
QSet<QString> Codes(std::initializer_list<int> numbers)
{
    QSet<QString> out;
    for (int n : numbers)
        out.insert(QStringLiteral("OD%1").arg(n));
    return out;
}

// The three sets are named after the picture id they lead to. The second and third also decide the
// pipe layout in OutdoorPipeLayout (three and five pipes), so moving a code between sets changes
// both the picture and the pipes.
const QSet<QString>& Picture362()
{
    static const QSet<QString> s = Codes({11, 15, 18, 19, 20, 37, 38, 45, 46, 47, 68, 69, 70, 87, 88, 89, 108, 109,
                                          110, 119, 120, 127, 128, 129, 142, 143, 154, 155, 156, 157});
    return s;
}
const QSet<QString>& Picture363()
{
    static const QSet<QString> s =
        Codes({12, 16, 21, 22, 23, 24, 28, 29, 39, 40, 41, 48, 49, 50, 51, 52, 53, 64, 65, 66, 67, 71, 72, 73, 74, 75,
               84, 85, 86, 90, 91, 92, 93, 104, 111, 112, 113, 114, 115, 121, 122, 123, 130, 131, 132, 137, 138, 144,
               145, 146, 147, 148, 158, 159, 160, 161, 162});
    return s;
}
const QSet<QString>& Picture364()
{
    static const QSet<QString> s =
        Codes({13, 17, 25, 26, 30, 31, 32, 33, 34, 35, 36, 42, 43, 44, 54, 55, 56, 57, 58, 76, 77, 78, 79, 80, 81,
               94, 95, 96, 97, 116, 117, 118, 124, 125, 126, 133, 134, 135, 136, 139, 140, 141, 149, 150, 151, 152,
               153});
    return s;
}

bool IsCode(const QString& code, const char* name) { return code.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

} // namespace

// --- model list ---

int COutdoorUnitRules::ModelList::IndexOf(const QString& text) const
{
    // Case is ignored and the first match wins; -1 means the text is not in the list.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text.compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

bool COutdoorUnitRules::ModelList::HasSeacoastEntry() const
{
    for (const Entry& e : entries)
        if (e.seacoast)
            return true;
    return false;
}

QStringList COutdoorUnitRules::ModelList::Texts() const
{
    QStringList out;
    for (const Entry& e : entries)
        out << e.text;
    return out;
}

// Only seacoast entries need translating: a text of "X-BS" gives "X". Any other text comes back
// unchanged, even when the list doesn't hold it. Unlike IndexOf, the comparison is case-sensitive.
QString COutdoorUnitRules::ModelList::ModelOf(const QString& text) const
{
    for (const Entry& e : entries)
        if (e.seacoast && e.text == text)
            return e.model;
    return text;
}

COutdoorUnitRules::Context COutdoorUnitRules::MakeContext(CSystem* system, const QString& series,
                                                          const QString& currentModel)
{
    Context c;
    c.series = series;
    c.currentModel = currentModel;
    // Without a system the flag is -1, which is distinct from the value 1 that the voltage and
    // capacity rules test for.
    c.ul = system ? system->GetUlFlag() : -1;
    CDevice* root = system ? system->GetRoot() : nullptr;
    CDeviceArray* children = root ? root->GetChildren() : nullptr;
    // Only the root's first child counts. The type is tested as a bit mask, so other bits may be
    // set as well.
    c.belowSingleController = children && !children->empty() && children->front() &&
                              (children->front()->GetDeviceType() & kDeviceTypeSingleController) != 0;
    return c;
}

// Shared by BuildModelList and IsModelUnavailable, so both judge a single record alike. The
// current model is passed on because availability can depend on it.
bool COutdoorUnitRules::IsAccepted(const COutDoorSpec* spec, const QString& currentModel, int ul)
{
    return CComponentOfferRules::IsModelAvailable(spec, true, currentModel) &&
           CComponentOfferRules::PassesUlRule(spec, ul);
}

COutdoorUnitRules::ModelList COutdoorUnitRules::BuildModelList(const Context& context)
{
    ModelList list;
    const bool doa = Same(context.series, "DOA");
    const bool vrf = IsVrfSeries(context.series) != 0;
    const bool water = IsWaterCooledSeries(context.series) != 0;
    for (CDeviceSpec* s : Candidates(context.series)) {
        const COutDoorSpec* spec = AsOutdoor(s);
        if (!spec)
            continue;
        // The class and capacity tests are skipped for "DOA"; its records only have to pass the
        // acceptance rule.
        if (!doa) {
            const int cls = od::ModelClassCode(spec);
            // A VRF series keeps model classes 0 and 1 only; other series are not filtered by
            // class.
            if (vrf && cls != 0 && cls != 1)
                continue;
            // Below a single controller the capacity code must stay under 400: 399 is kept, 400 is
            // dropped.
            if (context.belowSingleController && od::CapacityCode(spec) >= 400)
                continue;
        }
        if (!IsAccepted(spec, context.currentModel, context.ul))
            continue;
        // Rated flow is read only for water-cooled series; other entries carry 0.
        const double flow = water ? od::RatedWaterFlow(spec) : 0.0;
        list.entries.push_back({spec->GetModelName(), spec->GetModelName(), flow, false});
        // Both flags gather over the accepted records. ApplyVoltageFilter doesn't recompute them,
        // so after filtering they still describe the list as it was built.
        list.anyBrine = list.anyBrine || od::SupportsBrine(spec);
        list.anyModes = list.anyModes || od::OperationModeType(spec) != 0;
        // The seacoast variant follows directly after its plain entry and shares its model and
        // flow. A record "X" with the variant gives "X" and then "X-BS".
        if (od::HasSeacoastVariant(spec))
            list.entries.push_back({spec->GetModelName() + kSeacoastSuffix, spec->GetModelName(), flow, true});
    }
    return list;
}

// Runs from the back so that an erase shifts only entries already tested. A choice outside 0 to 2
// matches nothing and therefore empties the list.
void COutdoorUnitRules::ApplyVoltageFilter(ModelList& list, int choice)
{
    for (size_t i = list.entries.size(); i-- > 0;)
        if (!ModelMatchesVoltage(list.entries[i].text, choice))
            list.entries.erase(list.entries.begin() + std::ptrdiff_t(i));
}

// --- voltage ---

int COutdoorUnitRules::GetVoltageMode(const QString& series, int ul, int refrigerant, const QString& area,
                                      int frequency)
{
    // Every mode other than 0 needs the UL flag at 1 and refrigerant 3, whatever the region.
    if (ul != 1 || refrigerant != 3)
        return 0;
    // Must come before the North America rule, which lists the same two series but answers 1 for
    // them. At a frequency other than 60 the Canadian case falls through to the rules below.
    if (RegionIs(area, kAreaCanada) && frequency == 60 && IsOneOf(series, {"WK", "WQ3"}))
        return 2;
    if (RegionIsNorthAmerica(area))
        return IsOneOf(series, {"K", "Q3", "WK", "WQ3", "DOA"}) ? 1 : 0;
    if (RegionIs(area, kAreaBrazil))
        return IsOneOf(series, {"K", "Q3"}) ? 1 : 0;
    return 0;
}

// Collects the arguments from the system, its project and the sales region setting. With no system
// or no project property the refrigerant is 0, so the result is mode 0.
int COutdoorUnitRules::GetVoltageMode(CSystem* system, const QString& series)
{
    CProject* project = system ? system->GetProject() : nullptr;
    CProjectProperty* property = project ? project->GetProjectProperty() : nullptr;
    const int refrigerant = property ? property->m_refrigerant : 0;
    const int frequency = property ? property->m_frequency : 0;
    return GetVoltageMode(series, system ? system->GetUlFlag() : -1, refrigerant, ReadSalesRegion(), frequency);
}

// Finds the first digit, then the first capital A to Z after it; letters before the digits don't
// count. "AB120TC" is cut to "120TC" and gives 'T'. Without a digit the whole text is searched,
// and without a capital the first remaining character is returned. Empty text gives a null QChar.
QChar COutdoorUnitRules::VoltageLetter(const QString& text)
{
    int i = 0;
    while (i < text.size() && !text[i].isDigit())
        ++i;
    const QString rest = i < text.size() ? text.mid(i) : text;
    int j = 0;
    while (j < rest.size() && !(rest[j] >= QLatin1Char('A') && rest[j] <= QLatin1Char('Z')))
        ++j;
    const QString from = j < rest.size() ? rest.mid(j) : rest;
    return from.isEmpty() ? QChar() : from[0];
}

bool COutdoorUnitRules::ModelMatchesVoltage(const QString& text, int choice)
{
    static const char kLetters[] = {'T', 'Y', 'Z'};
    // Keeps the index inside the letter table: 0 is 'T', 1 is 'Y', 2 is 'Z'.
    if (choice < 0 || choice > 2)
        return false;
    return VoltageLetter(text) == QLatin1Char(kLetters[choice]);
}

// Reverse of the letter table, with 0 as the fallback. A result of 0 therefore doesn't prove that
// the model carries a 'T'; ModelMatchesVoltage does.
int COutdoorUnitRules::VoltageIndexOfModel(const QString& text)
{
    const QChar c = VoltageLetter(text);
    return c == QLatin1Char('Y') ? 1 : c == QLatin1Char('Z') ? 2 : 0;
}

// --- records ---

COutDoorSpec* COutdoorUnitRules::FindRecord(const QString& model, const QString& series)
{
    // Takes the catalogue model name, so a seacoast list text has to pass through ModelOf first.
    // For "DOA" a "VMK" record wins over a "VMQ" record of the same name.
    const CDeviceSpecCatalogue* cat = GetAppDeviceSpecCatalogue();
    if (!cat || model.isEmpty())
        return nullptr;
    if (Same(series, "DOA")) {
        if (COutDoorSpec* s = AsOutdoor(cat->FindByModelKindAndSeries(model, kSpecOutdoor, QStringLiteral("VMK"))))
            return s;
        return AsOutdoor(cat->FindByModelKindAndSeries(model, kSpecOutdoor, QStringLiteral("VMQ")));
    }
    return AsOutdoor(cat->FindByModelKindAndSeries(model, kSpecOutdoor, series));
}

// True when no record of the series is accepted, which includes a series without records. The
// class and capacity tests of BuildModelList are not applied here, so false doesn't promise a
// non-empty list.
bool COutdoorUnitRules::IsModelUnavailable(const QString& series, int ul, const QString& currentModel)
{
    CDeviceSpecCatalogue::SpecList records;
    if (Same(series, "DOA")) {
        records = Records(QStringLiteral("VMQ"));
        if (records.empty())
            records = Records(QStringLiteral("VMK"));
    } else {
        records = Records(series);
    }
    for (CDeviceSpec* s : records)
        if (const COutDoorSpec* spec = AsOutdoor(s); spec && IsAccepted(spec, currentModel, ul))
            return false;
    return true;
}

// --- specification panel ---

COutdoorUnitRules::PipeLayout COutdoorUnitRules::OutdoorPipeLayout(const QString& code,
                                                                   bool firstChildIsPackagedSingle)
{
    const QString c = code.toUpper();
    // "OD6" loses its pipes only when the first child is a packaged single; otherwise it reaches
    // the default at the end and gets the main pipes only.
    if (IsOneOf(c, {"ODUSIZ11", "ODUSIZ12", "ODUSIZ15", "ODUSIZ16"}) || (c == QLatin1String("OD6") && firstChildIsPackagedSingle))
        return kNoPipes;
    if (IsOneOf(c, {"OD4", "OD9", "OD10"}))
        return kTwoPipes;
    if (IsOneOf(c, {"OD5", "OD99", "OD102", "OD106"}) || Picture363().contains(c))
        return kThreePipes;
    if (c == QLatin1String("OD7"))
        return kThreePipesOilBalance;
    if (IsOneOf(c, {"OD100", "OD107"}) || Picture364().contains(c))
        return kFivePipes;
    // Codes from the Picture362 set end here too, as do unknown and empty codes.
    return kMainOnly;
}

int COutdoorUnitRules::PictureId(const QString& code, int itemKind)
{
    const QString c = code.toUpper();
    if (IsCode(c, "OD4"))
        return 160;
    if (IsCode(c, "OD5"))
        return 239;
    if (IsCode(c, "OD7"))
        return 276;
    if (IsCode(c, "OD6"))
        return 277;
    if (IsCode(c, "OD8"))
        return 297;
    // These two codes are the only ones whose picture depends on the item kind.
    if (IsOneOf(c, {"OD9", "OD10"}))
        return itemKind == 47 ? 298 : 362;
    if (Picture362().contains(c))
        return 362;
    if (Picture363().contains(c))
        return 363;
    if (Picture364().contains(c))
        return 364;
    if (IsOneOf(c, {"OD99", "OD102", "OD106"}))
        return 599;
    if (IsOneOf(c, {"OD100", "OD107"}))
        return 600;
    // Indexed by the number after "ODUSIZ" minus one: "ODUSIZ12" reads index 11 and gives 341. The
    // 0 at index 13 marks number 14 as having no picture of its own, so it gets the default 155.
    // The bound of 17 in the test below must match the table's length.
    static const int kSiz[] = {327, 330, 332, 333, 334, 335, 336, 337, 338, 339, 340, 341, 342, 0, 368, 369, 342};
    if (c.startsWith(QLatin1String("ODUSIZ"))) {
        bool ok = false;
        const int n = c.mid(6).toInt(&ok);
        if (ok && n >= 1 && n <= 17 && kSiz[n - 1] != 0)
            return kSiz[n - 1];
    }
    return 155;
}

int COutdoorUnitRules::PictureId(const COutDoorSpec* spec)
{
    if (!spec)
        return 155;
    const QString code = od::UnitTypeCode(spec);
    // Tested before the general mapping, which would give these codes a picture without regard to
    // the module count. Three modules give 600, two give 599, any other count 598.
    if (IsOneOf(spec->GetSeries(), {"WK", "WQ3"}) && IsOneOf(code, {"OD8", "OD9"})) {
        const int modules = spec->GetAddressCount();
        return modules == 3 ? 600 : modules == 2 ? 599 : 598;
    }
    return PictureId(code, spec->GetItemKind());
}

// Holds every id that either PictureId overload can return, including the default 155. A new
// picture id has to be added here as well.
const std::vector<int>& COutdoorUnitRules::PictureIds()
{
    static const std::vector<int> ids{155, 160, 239, 276, 277, 297, 298, 327, 330, 332, 333, 334, 335, 336,
                                      337, 338, 339, 340, 341, 342, 362, 363, 364, 368, 369, 598, 599, 600};
    return ids;
}

QString COutdoorUnitRules::HorsepowerText(const COutDoorSpec* spec, const QString& series)
{
    if (!spec || IsOneOf(series, {"DLV", "GUHU"}))
        return QString();
    const double hp = od::Horsepower(spec);
    // Cutting to tenths decides whether a decimal is shown: 8.0 gives 80 and "8HP", 8.5 gives 85
    // and "8.5HP".
    const long long tenths = static_cast<long long>(hp * 10.0);
    return FormatPrintf(tenths % 10 == 0 ? QStringLiteral("%.0fHP") : QStringLiteral("%.1fHP"), {hp});
}

// Returns two texts, cooling then heating, and two empty ones for a null record. A packaged series
// starts from the catalogue's Btu values when the UL flag is 1 and from its kW values otherwise,
// whatever unit is shown. Other series use the kW values for kW and kcal, and the Btu values for
// Btu.
QStringList COutdoorUnitRules::CapacityTexts(const COutDoorSpec* spec, bool packagedSeries, int ul)
{
    if (!spec)
        return {QString(), QString()};
    const CDisplayUnits units = CDisplayUnits::FromSettings();
    const bool fromBtu = packagedSeries && ul == 1;
    double cool = od::CoolKw(spec);
    double heat = od::HeatKw(spec);
    if (units.capacity == CDisplayUnits::kKcalH) {
        if (fromBtu) {
            // Goes from Btu to kW first, because the shared return below converts from kW to kcal.
            cool = ConvertCapacityUnit(od::CoolBtu(spec), kCapBtuToKw);
            heat = ConvertCapacityUnit(od::HeatBtu(spec), kCapBtuToKw);
        }
        return {FormatQuorString(kKcalCooling, {FormatThousands(ConvertCapacityUnit(cool, kCapKwToKcal))}),
                FormatQuorString(kKcalHeating, {FormatThousands(ConvertCapacityUnit(heat, kCapKwToKcal))})};
    }
    if (units.capacity == CDisplayUnits::kBtuH) {
        double coolBtu = od::CoolBtu(spec);
        double heatBtu = od::HeatBtu(spec);
        // Replaces the catalogue's Btu values by converted kW values, so the figure agrees with
        // the one shown in kW.
        if (packagedSeries && ul != 1) {
            coolBtu = ConvertCapacityUnit(cool, kCapKwToBtu);
            heatBtu = ConvertCapacityUnit(heat, kCapKwToBtu);
        }
        return {FormatQuorString(kBtuCooling, {FormatThousands(coolBtu)}),
                FormatQuorString(kBtuHeating, {FormatThousands(heatBtu)})};
    }
    if (fromBtu) {
        cool = ConvertCapacityUnit(od::CoolBtu(spec), kCapBtuToKw);
        heat = ConvertCapacityUnit(od::HeatBtu(spec), kCapBtuToKw);
    }
    return {FormatQuorString(kKwCooling, {cool}), FormatQuorString(kKwHeating, {heat})};
}

// --- design conditions ---

COutdoorUnitRules::Range COutdoorUnitRules::DesignRange(DesignValue value, bool fahrenheit)
{
    // Humidity is a percentage with the same limits in either temperature unit, so it returns
    // before the bounds table is used.
    if (value == kHeatingHumidity)
        return Range{0.0, 100.0};
    using namespace field_limits;
    // The type is qualified because the plain name means this class's own enum. Inlet water is the
    // starting value, and a value without a case below keeps those bounds.
    field_limits::DesignValue own = kInletWater;
    switch (value) {
    case kCoolingDry: own = kCoolOutdoorDryBulb; break;
    case kHeatingDry: own = kHeatOutdoorDryBulb; break;
    case kHeatingWet: own = kHeatOutdoorWetBulb; break;
    default: break;
    }
    const DesignBounds& b = kDesignBounds[own];
    return fahrenheit ? Range{b.minF, b.maxF} : Range{b.minC, b.maxC};
}

bool COutdoorUnitRules::InRange(double shown, Range r)
{
    // The shown value is the "%.1f" text read back; a converted value may sit
    // a binary step beyond a bound it equals in decimal.
    constexpr double kTolerance = 1e-9;
    return shown >= r.lo - kTolerance && shown <= r.hi + kTolerance;
}

// --- OK checks ---

COutdoorUnitRules::Range COutdoorUnitRules::AddressRange(const QString& series)
{
    // The two ranges don't overlap: 50 is valid for "TU" only, 51 only for the other series.
    return Same(series, "TU") ? Range{1, 50} : Range{51, 100};
}

bool COutdoorUnitRules::IsAddressAccepted(const QString& series, int address)
{
    const Range r = AddressRange(series);
    // -1 is accepted for every series, outside the range; both ends of the range are included.
    return address == -1 || (address >= r.lo && address <= r.hi);
}

double COutdoorUnitRules::FlowToShown(double m3h, int unit)
{
    CDisplayUnits u = CDisplayUnits::Metric();
    // Starts from the metric set rather than the user's settings, so the result depends only on
    // the unit passed in. A unit outside 1 to 4 is treated as m3/h.
    u.waterFlow = unit >= 1 && unit <= 4 ? CDisplayUnits::WaterFlow(unit) : CDisplayUnits::kM3h;
    return u.WaterFlowToShown(m3h);
}

double COutdoorUnitRules::FlowFromShown(double shown, int unit)
{
    CDisplayUnits u = CDisplayUnits::Metric();
    // Must map units exactly as FlowToShown does, or a value would not survive the way to the
    // screen and back.
    u.waterFlow = unit >= 1 && unit <= 4 ? CDisplayUnits::WaterFlow(unit) : CDisplayUnits::kM3h;
    return u.WaterFlowFromShown(shown);
}

QStringList COutdoorUnitRules::WaterFlowLimitTexts(double minM3h, double maxM3h, int unit)
{
    const double lo = FlowToShown(minM3h, unit);
    const double hi = FlowToShown(maxM3h, unit);
    if (unit == CDisplayUnits::kLmin)
        return {FormatPrintf(QStringLiteral("%.0f"), {lo}), FormatPrintf(QStringLiteral("%.0f"), {hi})};
    // These units round the limits inwards, so a shown limit never lies outside the real range:
    // 1.234 to 5.678 is shown as 1.24 to 5.67. The other units use the ordinary rounding of the
    // format.
    if (unit >= CDisplayUnits::kCfm && unit <= CDisplayUnits::kGpm)
        return {FormatPrintf(QStringLiteral("%.2f"), {CeilToDecimals(lo, 2)}),
                FormatPrintf(QStringLiteral("%.2f"), {FloorToDecimals(hi, 2)})};
    return {FormatPrintf(QStringLiteral("%.2f"), {lo}), FormatPrintf(QStringLiteral("%.2f"), {hi})};
}
