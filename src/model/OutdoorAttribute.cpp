/*
 * Keeps the outdoor unit's attribute record, moves it to and from the project file, and formats
 * its pipe lengths and cooling capacity as text. Serialize writes the record in one fixed order
 * and reads older schemas by passing over the fields they lack. CheckQuantities guards both
 * directions, before the first field is written and after the last one is read. A load then runs
 * CheckModel, which takes the item kind anew from the catalogue, except for the undo's own
 * records. That item kind decides which pipes the length text shows, by the two kind tables that
 * the device's drawing code uses too.
 */
#include "model/OutdoorAttribute.h"

#include <utility>

#include <QSet>
#include "framework/Archive.h"
#include "framework/DesignLimits.h"
#include "framework/Exceptions.h"
#include "model/ModelServices.h"

namespace ds = model_services;

// The schema number stands here as a literal and has to stay equal to kSchema, which the reader
// assumes for a record without a schema.
QUOR_IMPLEMENT_SERIAL(COutDoorAttribute, CDeviceAttribute, 12)

namespace {
// Both ends of a range belong to it: {70, 70} matches kind 70 alone, {97, 100} matches 97, 98, 99
// and 100.
bool InRanges(int kind, std::initializer_list<std::pair<int, int>> ranges)
{
    for (const auto& r : ranges)
        if (kind >= r.first && kind <= r.second)
            return true;
    return false;
}
} // namespace

// Shares no kind with the four-pipe table below. The label code tests this table first, so a kind
// entered in both would be shown with two pipes only.
bool IsTwoPipeOutdoorKind(int kind)
{
    return InRanges(kind, {{70, 70}, {86, 86}, {97, 100}, {106, 107}, {123, 125}, {134, 139}, {151, 154}, {158, 162},
                           {171, 173}, {177, 180}, {186, 186}, {189, 189}, {194, 194}, {196, 196}, {201, 205},
                           {211, 213}, {223, 225}, {230, 231}, {237, 241}, {251, 255}});
}

bool IsFourPipeOutdoorKind(int kind)
{
    return InRanges(kind, {{71, 71}, {87, 87}, {101, 102}, {108, 114}, {126, 128}, {140, 144}, {163, 168}, {181, 184},
                           {187, 187}, {197, 197}, {206, 208}, {214, 216}, {226, 229}, {232, 234}, {242, 246}});
}

COutDoorAttribute::COutDoorAttribute() { m_nRecordKind = kAttributeRecordOutdoor; }
COutDoorAttribute::~COutDoorAttribute() = default;

// Kind 43 is final: once the attribute has it, later calls change nothing, and CheckModel leaves
// it alone as well. Serialize and Clone write the member directly and so pass by this rule.
void COutDoorAttribute::SetItemKind(int kind)
{
    if (m_nItemKind != 43)
        m_nItemKind = kind;
}

// Copies field by field into a default-constructed record. A field left off the list takes its
// default in the copy, as 35.0 for the cooling dry bulb, whatever the source holds.
CDeviceAttribute* COutDoorAttribute::Clone() const
{
    auto* c = new COutDoorAttribute;
    c->m_nCapacityCodeSum = m_nCapacityCodeSum;
    c->m_dCoolingCapacity = m_dCoolingCapacity;
    c->m_dSensibleCapacity = m_dSensibleCapacity;
    c->m_dHeatingCapacity = m_dHeatingCapacity;
    c->m_dPipeLength = m_dPipeLength;
    c->m_nBends = m_nBends;
    c->m_nCounter = m_nCounter;
    c->m_strModelName = m_strModelName;
    c->m_nLayoutValue = m_nLayoutValue;
    c->m_nItemKind = m_nItemKind;
    c->m_bLiquidSizeGiven = m_bLiquidSizeGiven;
    c->m_bGasSizeGiven = m_bGasSizeGiven;
    c->m_dLiquidSize = m_dLiquidSize;
    c->m_dGasSize = m_dGasSize;
    c->m_dThirdSize = m_dThirdSize;

    c->m_dPipeLength1 = m_dPipeLength1;
    c->m_dPipeLength2 = m_dPipeLength2;
    c->m_nPipeBends1 = m_nPipeBends1;
    c->m_nPipeBends2 = m_nPipeBends2;
    c->m_dOilBalanceLength = m_dOilBalanceLength;
    c->m_nOilBalanceBends = m_nOilBalanceBends;
    // Copied as a bare pointer, so the copy still points to the source's system; whoever clones
    // into another system has to set it afterwards, as COutDoorDevice::CloneBranchesInto does.
    c->m_pSystem = m_pSystem;
    c->m_dWaterFlow = m_dWaterFlow;
    c->m_dPipeLength3 = m_dPipeLength3;
    c->m_dPipeLength4 = m_dPipeLength4;
    c->m_nPipeBends3 = m_nPipeBends3;
    c->m_nPipeBends4 = m_nPipeBends4;
    c->m_dCircuitLength = m_dCircuitLength;
    c->m_nCircuitBends = m_nCircuitBends;
    c->m_strRefText = m_strRefText;
    c->m_dCoolingDryBulb = m_dCoolingDryBulb;
    c->m_dCoolingWetBulb = m_dCoolingWetBulb;
    c->m_dHeatingDryBulb = m_dHeatingDryBulb;
    c->m_dHeatingWetBulb = m_dHeatingWetBulb;
    c->m_dCoolingInletWater = m_dCoolingInletWater;
    c->m_dHeatingInletWater = m_dHeatingInletWater;
    c->m_nBrine = m_nBrine;
    c->m_nHeatingMode = m_nHeatingMode;
    c->m_bSeacoast = m_bSeacoast;
    c->m_nCoolingHumidity = m_nCoolingHumidity;
    c->m_nHeatingHumidity = m_nHeatingHumidity;
    c->m_dCircuitLiquidSize = m_dCircuitLiquidSize;
    c->m_dCircuitGasSize = m_dCircuitGasSize;
    c->m_dExtraSize1 = m_dExtraSize1;
    c->m_dExtraSize2 = m_dExtraSize2;
    return c;
}

// On a load this runs after all fields are in, so a field that the record's schema lacks is
// checked with the value the object already had, normally its default. Defaults therefore have to
// lie within the bounds too.
void COutDoorAttribute::CheckQuantities(const CArchive& ar) const
{
    CheckCommonQuantities(ar);
    ar.CheckField(field_limits::IsWaterFlow(m_dWaterFlow), "outdoor unit water flow", m_dWaterFlow);
    for (const double size : {m_dCircuitGasSize, m_dCircuitLiquidSize, m_dExtraSize1, m_dExtraSize2})
        ar.CheckField(field_limits::IsPipeSize(size), "outdoor unit pipe size", size);
    for (const double length : {m_dPipeLength1, m_dPipeLength2, m_dPipeLength3, m_dPipeLength4, m_dOilBalanceLength,
                                m_dCircuitLength})
        ar.CheckLength(length, "outdoor unit pipe length");
    for (const std::int32_t bends : {m_nPipeBends1, m_nPipeBends2, m_nPipeBends3, m_nPipeBends4, m_nOilBalanceBends,
                                     m_nCircuitBends})
        ar.CheckBends(bends, "outdoor unit pipe bends");
    // The unit's own design values, in every design mode, as its dialog takes
    // them (the same table): the cooling wet bulb, which no edit of the unit
    // changes, as the project's outdoor wet bulb.
    using namespace field_limits;
    // Cooling and heating inlet water share one range; the four air temperatures have a range
    // each.
    const std::pair<DesignValue, double> design[] = {
        {kCoolOutdoorDryBulb, m_dCoolingDryBulb},  {kCoolOutdoorWetBulb, m_dCoolingWetBulb},
        {kHeatOutdoorDryBulb, m_dHeatingDryBulb},  {kHeatOutdoorWetBulb, m_dHeatingWetBulb},
        {kInletWater, m_dCoolingInletWater},       {kInletWater, m_dHeatingInletWater},
    };
    for (const auto& [value, celsius] : design)
        ar.CheckField(IsDesignTemperature(value, celsius), "outdoor unit design temperature", celsius);
    // Two values can each lie in their own range and still not go together, so the heating pair is
    // tested once more as a pair; its defaults are 6.0 wet and 7.0 dry.
    ar.CheckField(IsWetBulbOf(m_dHeatingWetBulb, m_dHeatingDryBulb), "outdoor unit heating wet and dry bulb",
                  {m_dHeatingWetBulb, m_dHeatingDryBulb});
}

void COutDoorAttribute::Serialize(CArchive& ar)
{
    const UINT schema = ar.GetObjectSchema();
    if (ar.IsStoring()) {
        CheckQuantities(ar);
        // The order from here on is the file format, and the reading half has to follow it field
        // by field. The casts fix each whole number at 32 bits in the file. A new field goes at
        // the end, under a higher schema number.
        ar << std::int32_t(m_nCapacityCodeSum);
        ar << m_dCoolingCapacity << m_dSensibleCapacity << m_dHeatingCapacity << m_dPipeLength << m_dSpare;
        ar << std::int32_t(m_nBends);
        ar << m_strModelName;
        ar << std::int32_t(m_nLayoutValue) << std::int32_t(m_nItemKind) << std::int32_t(m_nCounter);
        ar << m_dPipeLength1 << m_dPipeLength2 << std::int32_t(m_nPipeBends1) << std::int32_t(m_nPipeBends2);
        ar << m_dOilBalanceLength << std::int32_t(m_nOilBalanceBends);
        ar << m_dWaterFlow;
        m_addresses.Serialize(ar);
        ar << std::int32_t(m_nOutdoorNumber);
        ar << m_dPipeLength3 << m_dPipeLength4 << std::int32_t(m_nPipeBends3) << std::int32_t(m_nPipeBends4);
        ar << m_dCircuitLength << std::int32_t(m_nCircuitBends);
        ar << m_dCoolingDryBulb << m_dCoolingWetBulb << m_dHeatingDryBulb << m_dHeatingWetBulb << m_dCoolingInletWater
           << m_dHeatingInletWater;
        ar << m_strRefText;
        ar << std::int32_t(m_nBrine);
        ar << std::int32_t(m_nHeatingMode);
        ar << std::int32_t(m_bSeacoast);
        ar << std::int32_t(m_nCoolingHumidity) << std::int32_t(m_nHeatingHumidity);
        // Gas is written before liquid here, and extra size 2 before extra size 1 on the next
        // line. The reader repeats this order; as they are all doubles, a swap on one side would
        // go unnoticed by the archive.
        ar << m_dGasSize << m_dLiquidSize << m_dThirdSize << std::int32_t(m_bGasSizeGiven) << std::int32_t(m_bLiquidSizeGiven);
        ar << m_dCircuitGasSize << m_dCircuitLiquidSize << m_dExtraSize2 << m_dExtraSize1;
        return;
    }

    // A record written directly (no schema) counts as the newest.
    const UINT s = (schema == CArchive::kUnknownSchema) ? kSchema : schema;
    ar >> m_nCapacityCodeSum;
    ar >> m_dCoolingCapacity >> m_dSensibleCapacity >> m_dHeatingCapacity >> m_dPipeLength >> m_dSpare;
    ar >> m_nBends;
    ar >> m_strModelName;
    ar >> m_nLayoutValue >> m_nItemKind >> m_nCounter;
    ar >> m_dPipeLength1 >> m_dPipeLength2 >> m_nPipeBends1 >> m_nPipeBends2;
    // Each test lets in the fields that its schema added. A record of schema 6, for example,
    // passes the tests for 2 to 6 and ends after the circuit bends, so a new object keeps its 35.0
    // and 24.0 cooling temperatures and its humidity of 60.
    if (s >= 2)
        ar >> m_dOilBalanceLength >> m_nOilBalanceBends;
    if (s >= 3)
        ar >> m_dWaterFlow;
    if (s >= 4) {
        m_addresses.Serialize(ar);
        ar >> m_nOutdoorNumber;
    }
    if (s >= 5)
        ar >> m_dPipeLength3 >> m_dPipeLength4 >> m_nPipeBends3 >> m_nPipeBends4;
    if (s >= 6)
        ar >> m_dCircuitLength >> m_nCircuitBends;
    if (s >= 7) {
        ar >> m_dCoolingDryBulb >> m_dCoolingWetBulb >> m_dHeatingDryBulb >> m_dHeatingWetBulb >> m_dCoolingInletWater
            >> m_dHeatingInletWater;
        ar >> m_strRefText;
    }
    if (s >= 8)
        ar >> m_nBrine;
    if (s >= 9)
        ar >> m_nHeatingMode;
    if (s >= 10)
        ar >> m_bSeacoast;
    if (s >= 11)
        ar >> m_nCoolingHumidity >> m_nHeatingHumidity;
    if (s >= 12) {
        ar >> m_dGasSize >> m_dLiquidSize >> m_dThirdSize >> m_bGasSizeGiven >> m_bLiquidSizeGiven;
        ar >> m_dCircuitGasSize >> m_dCircuitLiquidSize >> m_dExtraSize2 >> m_dExtraSize1;
    }
    CheckQuantities(ar);
    // The undo's own record names a model the project held a moment ago,
    // with the kind it had: looked up again under other filters it could
    // be refused or take another kind.
    if (!ar.IsOwnRecord())
        CheckModel();
}

void COutDoorAttribute::CheckModel()
{
    // Kind 43 and a record without a model name have nothing to look up and keep the kind they
    // were read with.
    if (m_nItemKind == 43 || m_strModelName.isEmpty())
        return;
    // Two old names are replaced by their present ones before the look-up, in whatever case they
    // were written; other names stay as read.
    if (m_strModelName.compare(QLatin1String("LFD-P250VM-E"), Qt::CaseInsensitive) == 0)
        m_strModelName = QStringLiteral("LFD-P250VM-E(K)");
    else if (m_strModelName.compare(QLatin1String("LFD-P500VM-E"), Qt::CaseInsensitive) == 0)
        m_strModelName = QStringLiteral("LFD-P500VM-E(K 2ref.)");

    m_nItemKind = ds::ItemKindOfModelAndKind(m_strModelName, 1);
    if (m_nItemKind == -1) {
        // Files from other refrigerant or frequency settings name models the
        // current selection hides; the selection is put back afterwards.
        const int refrigerant = ds::CatalogueRefrigerant();
        const int frequency = ds::CatalogueFrequency();
        // In each pair the first number picks the selector, 0 for refrigerant and 1 for frequency,
        // and the second is its value. The settings add up: refrigerant 0 is tried with the
        // current frequency, then with 50 and 60, and {0, 3} changes the refrigerant while 60 is
        // still set.
        const std::pair<int, int> tries[] = {{0, 0}, {1, 50}, {1, 60}, {0, 3}, {1, 50}, {1, 60}};
        for (const auto& t : tries) {
            if (t.first == 0)
                ds::SetCatalogueRefrigerant(t.second);
            else
                ds::SetCatalogueFrequency(t.second);
            m_nItemKind = ds::ItemKindOfModelAndKind(m_strModelName, 1);
            if (m_nItemKind != -1)
                break;
        }
        // Put back before the failure below is raised, so that neither the message nor the
        // exception leaves the catalogue on a trial selection. The kind found stays, even if the
        // restored selection hides the model again.
        ds::SetCatalogueRefrigerant(refrigerant);
        ds::SetCatalogueFrequency(frequency);
    }
    if (m_nItemKind == -1) {
        // The exception leaves Serialize as well, so a model unknown under every selection tried
        // ends the reading of the record, after the user has seen its name.
        QString text = ds::LoadString(254);
        ds::ShowError(text.replace(QLatin1String("%s"), m_strModelName));
        throw CUserException();
    }
}

void COutDoorAttribute::GetPipeLengthText(QString& text) const
{
    // Lengths are held in metres and converted for display only: 10 m with 2 bends reads "10.0m (
    // 2 )", or "32.8ft ( 2 )" in feet.
    const bool feet = ds::UnitFeet();
    const double f = feet ? 3.28084 : 1.0;
    const char* u = feet ? "ft" : "m";
    auto one = [&](double len, int bends) { return QString::asprintf("%.1f%s ( %d )", len * f, u, bends); };
    // The second line of a four-pipe unit names pipe 4 before pipe 3, the same order as in
    // DrawPipeSizeLabel, so lengths and sizes can be read against each other. A kind outside all
    // the cases gives an empty text.
    const int k = m_nItemKind;
    if (k == 5 || k == 47 || k == 68)
        text = one(m_dPipeLength1, m_nPipeBends1);
    else if (k == 6 || IsTwoPipeOutdoorKind(k))
        text = one(m_dPipeLength1, m_nPipeBends1) + QLatin1String(" : ") + one(m_dPipeLength2, m_nPipeBends2);
    else if (k == 41)
        text = one(m_dPipeLength1, m_nPipeBends1) + QLatin1String(" : ") + one(m_dPipeLength2, m_nPipeBends2)
               + QLatin1String("\nOil Balance : ") + one(m_dOilBalanceLength, m_nOilBalanceBends);
    else if (IsFourPipeOutdoorKind(k))
        text = one(m_dPipeLength1, m_nPipeBends1) + QLatin1String(" : ") + one(m_dPipeLength2, m_nPipeBends2)
               + QLatin1Char('\n') + one(m_dPipeLength4, m_nPipeBends4) + QLatin1String(" : ")
               + one(m_dPipeLength3, m_nPipeBends3);
    else
        text.clear();
}

void COutDoorAttribute::GetCoolingCapacityText(QString& text) const
{
    // The calorie setting wins if both are on. Both converted forms put the number into a loaded
    // text at its %s, while the plain form appends string 383 to two decimals, as in "28.00" for
    // 28.
    if (ds::UnitCal()) {
        text = ds::LoadString(313).replace(QLatin1String("%s"), ds::FormatThousands(ds::ConvertCapacityUnit(m_dCoolingCapacity, 0)));
    } else if (ds::UnitBtu()) {
        text = ds::LoadString(316).replace(QLatin1String("%s"), ds::FormatThousands(ds::ConvertCapacityUnit(m_dCoolingCapacity, 1)));
    } else {
        text = QString::asprintf("%.2f", ds::RoundHalfUp(m_dCoolingCapacity, 2)) + ds::LoadString(383);
    }
}
