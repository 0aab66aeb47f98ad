/*
 * Stores, checks and copies the design climate of a project. One routine both writes and reads the
 * archive record, and the same bounds are applied before writing and after reading, so both
 * directions accept the same values. Each working value has a default beside it, which can be
 * restored and which also fills in water temperatures that old records lack. Values are held in
 * Celsius throughout; the unit setting only affects the title text here.
 */
#include "systems/DesignCondition.h"
#include <utility>
#include "framework/Archive.h"
#include "framework/DesignLimits.h"
#include "framework/SettingsStore.h"
#include "framework/StringTable.h"

QUOR_IMPLEMENT_SERIAL(CDesignCondition, CObject, CDesignCondition::kSchema)

CDesignCondition::CDesignCondition() = default;
CDesignCondition::~CDesignCondition() = default;

void* CDesignCondition::GetReservedBlock()
{
    // Points into the object itself, so the pointer is good only as long as the object lives and
    // must not be freed.
    return m_reserved;
}

void CDesignCondition::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Checked before the first field goes out, so the bounds are applied while nothing of this
        // record has been written.
        CheckQuantities(ar);
        // The order and widths here are the record format and must match the reading below field
        // by field. Integers go out as 32 bits whatever the size of int.
        ar << m_coolIndoorWb << std::int32_t(m_coolIndoorRh) << m_coolIndoorDb << m_coolOutdoorDb << m_heatIndoorDb
           << m_heatOutdoorWb << std::int32_t(m_coolOutdoorRh) << m_coolOutdoorWb << std::int32_t(m_heatOutdoorRh)
           << m_heatOutdoorDb << m_areaName << m_coolInletWater << m_heatInletWater
           << std::int32_t(m_perUnitTemperatures);
        return;
    }
    const UINT schema = ar.GetObjectSchema();
    std::int32_t coolIndoorRh = 0, coolOutdoorRh = 0, heatOutdoorRh = 0;
    ar >> m_coolIndoorWb >> coolIndoorRh >> m_coolIndoorDb >> m_coolOutdoorDb >> m_heatIndoorDb >> m_heatOutdoorWb
       >> coolOutdoorRh >> m_coolOutdoorWb >> heatOutdoorRh >> m_heatOutdoorDb >> m_areaName;
    m_coolIndoorRh = coolIndoorRh;
    m_coolOutdoorRh = coolOutdoorRh;
    m_heatOutdoorRh = heatOutdoorRh;
    // Later fields sit at the end of the record and are read only from the schema that brought
    // them. A schema 1 record has no water temperatures and takes this object's defaults, 30.0 and
    // 20.0 unless changed.
    if (schema >= 2) {
        ar >> m_coolInletWater >> m_heatInletWater;
    } else {
        m_coolInletWater = m_defCoolInletWater;
        m_heatInletWater = m_defHeatInletWater;
    }
    // An older record leaves the flag as the object had it, which is 0 for a newly constructed
    // one.
    if (schema >= 3) {
        std::int32_t perUnit = 0;
        ar >> perUnit;
        m_perUnitTemperatures = perUnit;
    }
    // Comes last because the checks depend on the per-unit flag as well as on the values.
    CheckQuantities(ar);
}

void CDesignCondition::CheckQuantities(const CArchive& ar) const
{
    // These temperature and humidity checks apply whatever the per-unit flag says; the stricter
    // ones further down do not.
    for (const double t : {m_coolIndoorWb, m_coolIndoorDb, m_coolOutdoorDb, m_coolOutdoorWb, m_heatIndoorDb,
                           m_heatOutdoorWb, m_heatOutdoorDb, m_coolInletWater, m_heatInletWater})
        ar.CheckTemperature(t, "design temperature");
    for (const int rh : {m_coolIndoorRh, m_coolOutdoorRh, m_heatOutdoorRh})
        ar.CheckField(field_limits::IsHumidity(rh), "design humidity", rh);
    // With temperatures per unit the edits take any value; else each within
    // the bounds its edit checks on every OK. The outdoor cooling wet bulb and
    // the inlet water are checked only while shown, so only their pair holds.
    if (m_perUnitTemperatures != 0)
        return;
    using namespace field_limits;
    const std::pair<DesignValue, double> checked[] = {
        {kCoolIndoorDryBulb, m_coolIndoorDb},   {kCoolIndoorWetBulb, m_coolIndoorWb},
        {kCoolOutdoorDryBulb, m_coolOutdoorDb}, {kHeatIndoorDryBulb, m_heatIndoorDb},
        {kHeatOutdoorDryBulb, m_heatOutdoorDb}, {kHeatOutdoorWetBulb, m_heatOutdoorWb},
    };
    for (const auto& [value, celsius] : checked)
        ar.CheckField(IsDesignTemperature(value, celsius), "design temperature", celsius);
    // Each pair is wet bulb first, the argument order IsWetBulbOf takes. The indoor heating value
    // has no wet bulb and so no pair.
    const std::pair<double, double> bulbs[] = {
        {m_coolIndoorWb, m_coolIndoorDb}, {m_coolOutdoorWb, m_coolOutdoorDb}, {m_heatOutdoorWb, m_heatOutdoorDb}};
    for (const auto& [wet, dry] : bulbs)
        ar.CheckField(IsWetBulbOf(wet, dry), "design wet and dry bulb", {wet, dry});
}

// The area name, the per-unit flag, the defaults and the display settings of this object stay as
// they were. A new design value has to be added here by hand, since assignment is deleted.
void CDesignCondition::CopyValues(const CDesignCondition& o)
{
    m_coolIndoorWb = o.m_coolIndoorWb;
    m_coolIndoorRh = o.m_coolIndoorRh;
    m_coolIndoorDb = o.m_coolIndoorDb;
    m_coolOutdoorDb = o.m_coolOutdoorDb;
    m_coolOutdoorWb = o.m_coolOutdoorWb;
    m_coolOutdoorRh = o.m_coolOutdoorRh;
    m_heatIndoorDb = o.m_heatIndoorDb;
    m_heatOutdoorWb = o.m_heatOutdoorWb;
    m_heatOutdoorRh = o.m_heatOutdoorRh;
    m_heatOutdoorDb = o.m_heatOutdoorDb;
    m_outdoorWbAsked = o.m_outdoorWbAsked;
    m_coolInletWater = o.m_coolInletWater;
    m_heatInletWater = o.m_heatInletWater;
}

// The water temperatures, the area name and the asked flag are left alone.
void CDesignCondition::LoadDefaults()
{
    m_coolIndoorWb = m_defCoolIndoorWb;
    m_coolIndoorRh = m_defCoolIndoorRh;
    m_coolIndoorDb = m_defCoolIndoorDb;
    m_coolOutdoorDb = m_defCoolOutdoorDb;
    m_coolOutdoorWb = m_defCoolOutdoorWb;
    m_coolOutdoorRh = m_defCoolOutdoorRh;
    m_heatIndoorDb = m_defHeatIndoorDb;
    m_heatOutdoorWb = m_defHeatOutdoorWb;
    m_heatOutdoorRh = m_defHeatOutdoorRh;
    m_heatOutdoorDb = m_defHeatOutdoorDb;
}

namespace {
// Fahrenheit only when the setting exists and is 0.
bool ShowFahrenheit()
{
    int celsius = 1;
    if (!CSettingsStore::Instance().ReadDword(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("unit_celsius"), &celsius))
        return false;
    return celsius == 0;
}
} // namespace

void CDesignCondition::GetUnitTitle(QString& title) const
{
    // The setting is read on each call, so a changed unit shows in the next title.
    title = LoadQuorString(504) + QLatin1Char(' ') + LoadQuorString(ShowFahrenheit() ? 499 : 498);
}
