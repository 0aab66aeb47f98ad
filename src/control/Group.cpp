#include "control/Group.h"

#include <algorithm>
#include "framework/Archive.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

QUOR_IMPLEMENT_SERIAL(CGroup, CObject, 2)

namespace {
constexpr UINT kSchema = 2;
} // namespace

CGroup::CGroup() = default;
CGroup::~CGroup() = default;

void CGroup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strName << std::int32_t(m_nNumber);
        ar << std::int32_t(m_remoteControllers.size());
        for (const auto& rc : m_remoteControllers)
            ar.WriteObject(rc.get());
        ar << std::int32_t(m_units.size());
        for (const auto& e : m_units)
            ar.WriteObject(e.get());
        ar << std::int32_t(0); // system controllers
        ar << std::int32_t(0); // ventilation units
        ar << std::int32_t(0); // VXC items
        return;
    }
    const UINT schema = ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    ar >> m_strName >> m_nNumber;
    // Every element is at least a two-byte tag.
    const quint32 controllers = ar.ReadBoundedDword(2);
    for (quint32 i = 0; i < controllers; ++i) {
        std::unique_ptr<CRemoteController> rc = ar.ReadOwned<CRemoteController>();
        if (!rc)
            ar.Fail(CArchiveException::badClass);
        m_remoteControllers.push_back(std::move(rc));
    }
    const quint32 units = ar.ReadBoundedDword(2);
    for (quint32 i = 0; i < units; ++i) {
        std::unique_ptr<CILMap> e = ar.ReadOwned<CILMap>();
        if (!e)
            ar.Fail(CArchiveException::badClass);
        m_units.push_back(std::move(e));
    }
    ExpectNoControlItems(ar); // system controllers
    ExpectNoControlItems(ar); // ventilation units
    if (schema >= 2)
        ExpectNoControlItems(ar); // VXC items
}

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
    // A unit that names a group which no longer lists it would keep the name
    // after an empty group is pruned.
    auto* indoor = dynamic_cast<CIndoorDevice*>(unit);
    CIndoorAttribute* a = indoor ? indoor->IndoorAttribute() : nullptr;
    if (a && a->GetGroup() == this && !HasMember(unit))
        a->SetGroup(nullptr);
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

namespace {
constexpr int kNoIndoorNumber = 2147483647;
// Item kind ITEM_RC8.
constexpr int kItemKindRc8 = 115;

CIndoorDevice* ConnectedUnit(const std::unique_ptr<CILMap>& entry)
{
    return entry && entry->m_pIndoor && entry->m_pIndoor->IsPlaced() ? entry->m_pIndoor : nullptr;
}

bool IsTuSystem(const CSystem* system)
{
    return system && system->GetTypeName().compare(QLatin1String("TU"), Qt::CaseInsensitive) == 0;
}
} // namespace

const CRemoteControllerList& CGroup::GetRemoteControllers() const { return m_remoteControllers; }

bool CGroup::IsSameName(const CGroup& other) const { return m_strName == other.m_strName; }

bool CGroup::IsOtherName(const CGroup& other) const { return !IsSameName(other); }

void CGroup::CopyNameAndNumber(CGroup& target) const
{
    target.m_strName = m_strName;
    target.m_nNumber = m_nNumber;
}

int CGroup::GetMinIndoorNumber() const
{
    int lowest = kNoIndoorNumber;
    for (const auto& e : m_units)
        if (CIndoorDevice* unit = ConnectedUnit(e))
            lowest = std::min(lowest, unit->GetSequenceNumber());
    return lowest;
}

int CGroup::GetConnectedUnitCount() const
{
    return int(
        std::count_if(m_units.begin(), m_units.end(), [](const auto& e) { return ConnectedUnit(e) != nullptr; }));
}

int CGroup::GetMaxIndoorNumber() const
{
    int highest = 0;
    for (const auto& e : m_units)
        if (CIndoorDevice* unit = ConnectedUnit(e))
            highest = std::max(highest, unit->GetSequenceNumber());
    return highest;
}

CIndoorDevice* CGroup::GetNextIndoorAfter(int number)
{
    SortUnitsByNumber();
    CSystem* skipped = nullptr;
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        if (unit && unit->GetSequenceNumber() == number) {
            if (IsTuSystem(unit->GetSystem()))
                skipped = unit->GetSystem();
            break;
        }
    }
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        if (unit && unit->GetSequenceNumber() > number && (!skipped || unit->GetSystem() != skipped))
            return unit;
    }
    return nullptr;
}

bool CGroup::HasRC8LeadController() const
{
    return !m_remoteControllers.empty() && m_remoteControllers.front() &&
           m_remoteControllers.front()->GetItemKind() == kItemKindRc8;
}

void CGroup::AddRemoteController(std::unique_ptr<CRemoteController> controller)
{
    if (controller)
        m_remoteControllers.push_back(std::move(controller));
}

void CGroup::SortUnitsByNumber()
{
    // An entry without a unit sorts as number 0.
    auto numberOf = [](const std::unique_ptr<CILMap>& e) {
        return e && e->m_pIndoor ? e->m_pIndoor->GetSequenceNumber() : 0;
    };
    std::stable_sort(m_units.begin(), m_units.end(),
                     [&](const auto& a, const auto& b) { return numberOf(a) < numberOf(b); });
}
