#include "control/Group.h"

#include <algorithm>
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"

QUOR_IMPLEMENT_SERIAL(CGroup, CObject, 2)

CGroup::CGroup() = default;
CGroup::~CGroup() = default;

void CGroup::AddIndoorUnit(CDevice* unit)
{
    auto* indoor = dynamic_cast<CIndoorDevice*>(unit);
    if (!indoor)
        return;
    if (auto* a = dynamic_cast<CIndoorAttribute*>(indoor->Attribute()))
        a->SetGroup(this);
    m_units.push_back(std::make_unique<CILMap>(indoor));
}

void CGroup::RemoveIndoorUnit(CDevice* unit)
{
    auto it = std::find_if(m_units.begin(), m_units.end(), [unit](const auto& e) { return e->m_pIndoor == unit; });
    if (it != m_units.end())
        m_units.erase(it);
}

CAerwyn* CGroup::GetInterlockedAerwyn(CDevice* unit) const
{
    for (const auto& e : m_units)
        if (e->m_pIndoor == unit && e->m_pAerwyn)
            return e->m_pAerwyn;
    return nullptr;
}

void CGroup::SetInterlockedAerwyn(CDevice* unit, CAerwyn* aerwyn)
{
    for (const auto& e : m_units)
        if (e->m_pIndoor == unit)
            e->m_pAerwyn = aerwyn;
}

int CGroup::HasMember(const CDevice* unit) const
{
    for (const auto& e : m_units)
        if (e->m_pIndoor == unit)
            return 1;
    return 0;
}
