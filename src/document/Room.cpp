/*
 * Keeps one room's loads, indoor air condition and the indoor units it owns, and carries them
 * through the project archive. Units enter by AddIndoorUnit or by loading, and leave by
 * DetachIndoorUnit, which passes ownership to the caller, or by DeleteIndoorUnit, which drops it.
 * The current unit is held as a position in m_units, so a removal or a load sets it back to -1.
 */
#include "document/Room.h"

#include <algorithm>
#include "catalogue/DeviceSpec.h"
#include "control/ControlItemText.h"
#include "framework/Archive.h"
#include "framework/DesignLimits.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"

QUOR_IMPLEMENT_SERIAL(CRoom, CObject, CRoom::kSchema)

CRoom::CRoom() = default;

CRoom::~CRoom()
{
    // Last to first; the vector's own destructor promises no order.
    while (!m_units.empty())
        m_units.pop_back();
}

void CRoom::CheckQuantities(const CArchive& ar) const
{
    // Loads are typed and imported without a sign.
    for (const double load : {m_dCoolingTotal, m_dCoolingSensible, m_dHeating})
        ar.CheckField(field_limits::IsLoad(load), "room load", load);
    // A load typed in kW is kept in BTU/h too, 3,412 times as large.
    for (const double load : {m_dCoolingTotalBtu, m_dCoolingSensibleBtu, m_dHeatingBtu})
        ar.CheckField(load >= 0.0 && field_limits::IsCapacityBtu(load), "room load in BTU/h", load);
    // What the room's Single Input and the room file take.
    ar.CheckField(field_limits::IsIndoorAir(m_dCoolingDryBulb, m_dCoolingWetBulb, m_dHeatingDryBulb), "room air",
                  {m_dCoolingDryBulb, m_dCoolingWetBulb, m_dHeatingDryBulb});
    ar.CheckField(field_limits::IsHumidity(m_nCoolingHumidity), "room humidity", m_nCoolingHumidity);
}

void CRoom::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CheckQuantities(ar);
        ar << m_strName << m_dCoolingTotal << m_dCoolingSensible << m_dHeating << m_dCoolingTotalBtu
           << m_dCoolingSensibleBtu << m_dHeatingBtu << m_dCoolingDryBulb << m_nCoolingHumidity << m_dCoolingWetBulb
           << m_dHeatingDryBulb;
        ar << std::int32_t(m_units.size());
        for (const auto& unit : m_units)
            ar.WriteObject(unit.get());
        return;
    }
    ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    // Fields carry no names in the archive, so this order must match the storing branch exactly.
    ar >> m_strName >> m_dCoolingTotal >> m_dCoolingSensible >> m_dHeating >> m_dCoolingTotalBtu >>
        m_dCoolingSensibleBtu >> m_dHeatingBtu >> m_dCoolingDryBulb >> m_nCoolingHumidity >> m_dCoolingWetBulb >>
        m_dHeatingDryBulb;
    // The same bounds as on saving, checked before the units are read.
    CheckQuantities(ar);
    const quint32 n = ar.ReadBoundedDword(2);
    for (quint32 i = 0; i < n; ++i) {
        std::unique_ptr<CIndoorDevice> unit = ar.ReadOwned<CIndoorDevice>();
        if (!unit)
            ar.Fail(CArchiveException::badClass);
        // A unit waiting in a room belongs to no group: a link would outlive
        // the group's control system.
        if (CIndoorAttribute* a = unit->IndoorAttribute())
            a->SetGroup(nullptr);
        m_units.push_back(std::move(unit));
    }
    // The position is not stored, so a loaded room starts without a current unit.
    m_nCurrentUnit = -1;
}

CIndoorDevice* CRoom::GetUnit(int i) const
{
    return i >= 0 && i < int(m_units.size()) ? m_units[size_t(i)].get() : nullptr;
}

void CRoom::AddIndoorUnit(std::unique_ptr<CIndoorDevice> unit)
{
    if (unit)
        m_units.push_back(std::move(unit));
}

std::unique_ptr<CIndoorDevice> CRoom::DetachIndoorUnit(const CIndoorDevice* unit)
{
    auto it = std::find_if(m_units.begin(), m_units.end(), [unit](const auto& u) { return u.get() == unit; });
    if (it == m_units.end())
        return nullptr;
    // Ownership is taken out before the erase, which would otherwise destroy the unit.
    std::unique_ptr<CIndoorDevice> owned = std::move(*it);
    m_units.erase(it);
    // The current unit was found by position; it must be chosen again.
    m_nCurrentUnit = -1;
    return owned;
}

int CRoom::DeleteIndoorUnit(const CIndoorDevice* unit)
{
    // The returned pointer is dropped at once, which deletes the unit; for a unit of another room
    // it is null and the count stays.
    DetachIndoorUnit(unit);
    return int(m_units.size());
}

void CRoom::SetCurrentByUlFlag(int ulFlag, int n)
{
    m_nCurrentUnit = -1;
    // Counts matches only: with flags 3, 5, 5, a flag of 5 and n of 1, position 1 raises seen to 1
    // and position 2 becomes current.
    int seen = 0;
    for (size_t i = 0; i < m_units.size(); ++i) {
        const CDeviceSpec* spec = m_units[i]->GetSpec();
        if (!spec || control_text::LeadingInt(spec->m_ulFlag) != ulFlag)
            continue;
        if (seen++ == n) {
            m_nCurrentUnit = int(i);
            return;
        }
    }
}
