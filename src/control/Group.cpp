/*
 * Keeps the indoor units that are controlled together, with their remote controllers, system
 * controllers and other attached items, and answers which combinations are allowed. Remote
 * controllers, unit entries and VXC items are owned by the group, while system controllers and
 * Aerwyn items are plain pointers into lists kept by the control system. Most rules walk the unit
 * entries, pass each through ConnectedUnit to drop units that are not placed, and then decide by
 * the series name of the unit's system or by its catalogue record. The placed unit with the lowest
 * sequence number acts as the lead, and several rules depend on it alone. AddIndoorUnit and
 * RemoveIndoorUnit also maintain the unit's pointer back to its group, so entries should change
 * through them.
 */
#include "control/Group.h"
#include "model/DeviceGroup.h"
#include "control/ControlItemText.h"

#include <algorithm>
#include "services/QuorPipingApp.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SizUsableRCMap.h"
#include "control/Aerwyn.h"
#include "control/SystemController.h"
#include "framework/Archive.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

QUOR_IMPLEMENT_SERIAL(CGroup, CObject, CGroup::kSchema)

namespace {
// Item kinds.
constexpr int kItemKindRc1 = 34;
constexpr int kItemKindRc4 = 37;
constexpr int kItemKindRc5 = 38;
constexpr int kItemKindRc8 = 115;
constexpr int kItemKindOaProcessing = 22; // ITEM_IDU11
constexpr int kItemKindAtwHex = 77;       // ITEM_IDU12
constexpr int kItemKindAtwBooster = 78;   // ITEM_IDU13

bool Same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The filter behind most queries: null for an empty entry, an entry without a unit and a unit that
// is not placed, so callers need only one test.
CIndoorDevice* ConnectedUnit(const std::unique_ptr<CILMap>& entry)
{
    return entry && entry->m_pIndoor && entry->m_pIndoor->IsPlaced() ? entry->m_pIndoor : nullptr;
}

// A unit without a system gives an empty name, which matches no series; the rules below therefore
// treat it as outside the packaged series.
QString SeriesOf(const CIndoorDevice* unit)
{
    return unit && unit->GetSystem() ? unit->GetSystem()->GetTypeName() : QString();
}

// The three series that the group rules treat alike as packaged; a new one added here changes
// every rule that calls this.
bool IsPackagedSeries(const QString& series)
{
    return Same(series, "GUHU") || Same(series, "TU") || Same(series, "DLV");
}

bool IsNBehindBranchBox(const CIndoorDevice* unit) { return unit && IsNSystemBranchBoxChild(unit) != 0; }

// Null when the unit is null, has no record or has a record of another type, so callers test only
// the result.
const CInDoorSpec* IndoorSpecOf(CIndoorDevice* unit)
{
    return unit ? dynamic_cast<const CInDoorSpec*>(unit->GetSpec()) : nullptr;
}

// The outdoor record is that of the system's root device; null when there is no root or the root
// is of another kind.
const COutDoorSpec* OutdoorSpecOf(const CSystem* system)
{
    CDevice* root = system ? system->GetRoot() : nullptr;
    return root ? dynamic_cast<const COutDoorSpec*>(root->GetSpec()) : nullptr;
}

bool IsRacOutdoor(const CSystem* system)
{
    const COutDoorSpec* spec = OutdoorSpecOf(system);
    return spec && Same(spec->m_texts76[2], "RAC");
}

int NumberOf(const CIndoorDevice* unit) { return unit ? unit->GetSequenceNumber() : 0; }

// The lead unit's record gives the model of its default remote controller:
// an accessory "Remocon" in place of the default one (then not included).
QString DefaultRemoteModel(const CInDoorSpec& spec, int* included)
{
    QString model = spec.GetDefaultRemoteControllerModel();
    *included = 1;
    // Accessory 1 is asked first, so its model wins when both accessories are of this kind.
    if (Same(spec.GetAccessory1Kind(), "Remocon")) {
        model = spec.GetAccessory1Model();
        *included = 0;
    } else if (Same(spec.GetAccessory2Kind(), "Remocon")) {
        model = spec.GetAccessory2Model();
        *included = 0;
    }
    return model;
}
} // namespace

CGroup::CGroup() = default;

CGroup::~CGroup() = default;

// The lists go out as a count followed by the elements, in a fixed order that reading repeats.
// Owned elements come back through ReadOwned, the control system's items through ReadRef. Reading
// appends to the lists, so it expects a newly made group.
void CGroup::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // A name the reader refuses is never written.
        control_text::CheckStoredName(m_strName);
        ar << m_strName << m_nNumber;
        ar << std::int32_t(m_remoteControllers.size());
        for (const auto& rc : m_remoteControllers)
            ar.WriteObject(rc.get());
        ar << std::int32_t(m_units.size());
        for (const auto& e : m_units)
            ar.WriteObject(e.get());
        ar << std::int32_t(m_systemControllers.size());
        for (const CSystemController* c : m_systemControllers)
            ar.WriteObject(c);
        ar << std::int32_t(m_aerwyns.size());
        for (const CAerwyn* a : m_aerwyns)
            ar.WriteObject(a);
        ar << std::int32_t(m_vxcs.size());
        for (const auto& v : m_vxcs)
            ar.WriteObject(v.get());
        return;
    }
    // Schema 1 records end after the Aerwyn list; their VXC list stays empty.
    const UINT schema = ar.EffectiveSchema(ar.GetObjectSchema(), kSchema);
    ar >> m_strName >> m_nNumber;
    control_text::CheckStoredName(m_strName);
    // Every element is at least a two-byte tag.
    const quint32 controllers = ar.ReadBoundedDword(2);
    for (quint32 i = 0; i < controllers; ++i) {
        std::unique_ptr<CRemoteController> rc = ar.ReadOwned<CRemoteController>();
        // A null element is refused here because later loops use the entries without testing them.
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
    // References to the control system's own lists, written before the
    // groups; the control system checks the owner once it is read.
    const quint32 systemControllers = ar.ReadBoundedDword(2);
    for (quint32 i = 0; i < systemControllers; ++i) {
        // The pointer is kept without ownership; deleting it is left to the control system's list.
        CSystemController* c = ar.ReadRef<CSystemController>();
        if (!c)
            ar.Fail(CArchiveException::badClass);
        m_systemControllers.push_back(c);
    }
    const quint32 aerwyns = ar.ReadBoundedDword(2);
    for (quint32 i = 0; i < aerwyns; ++i) {
        CAerwyn* a = ar.ReadRef<CAerwyn>();
        if (!a)
            ar.Fail(CArchiveException::badClass);
        m_aerwyns.push_back(a);
    }
    if (schema >= 2) {
        const quint32 vxcs = ar.ReadBoundedDword(2);
        for (quint32 i = 0; i < vxcs; ++i) {
            std::unique_ptr<CVXC> v = ar.ReadOwned<CVXC>();
            if (!v)
                ar.Fail(CArchiveException::badClass);
            m_vxcs.push_back(std::move(v));
        }
    }
}

// --- basic operations ---

void CGroup::Assign(const CGroup& source)
{
    // Only name and number are taken over; units and controllers of both groups stay where they
    // are.
    if (&source != this)
        source.CopyNameAndNumber(*this);
}

// Ignores a device that is not an indoor unit. There is no test for a unit already listed, so
// adding it twice makes two entries; a caller that must avoid this asks HasMember first.
void CGroup::AddIndoorUnit(CDevice* unit)
{
    auto* indoor = dynamic_cast<CIndoorDevice*>(unit);
    if (!indoor)
        return;
    // The unit's attribute points back to the group, and RemoveIndoorUnit relies on that pointer
    // to know whether it may clear it.
    if (auto* a = dynamic_cast<CIndoorAttribute*>(indoor->Attribute()))
        a->SetGroup(this);
    m_units.push_back(std::make_unique<CILMap>(indoor));
}

void CGroup::RemoveIndoorUnit(CDevice* unit)
{
    // Only the first entry of the unit goes; a second one would keep it a member, which is why
    // HasMember is asked again below.
    auto it = std::find_if(m_units.begin(), m_units.end(), [unit](const auto& e) { return e->m_pIndoor == unit; });
    if (it != m_units.end())
        m_units.erase(it);
    // A unit that names a group which no longer lists it would keep the name
    // after an empty group is pruned.
    auto* indoor = dynamic_cast<CIndoorDevice*>(unit);
    CIndoorAttribute* a = indoor ? indoor->IndoorAttribute() : nullptr;
    // A unit that already points to another group keeps that pointer, so adding it to the new
    // group before removing it from this one works.
    if (a && a->GetGroup() == this && !HasMember(unit))
        a->SetGroup(nullptr);
}

// Returns the first link found among the unit's entries; null means that the unit is not listed or
// has no link.
CAerwyn* CGroup::GetInterlockedAerwyn(CDevice* unit) const
{
    for (const auto& e : m_units)
        if (e->m_pIndoor == unit && e->m_pAerwyn)
            return e->m_pAerwyn;
    return nullptr;
}

// Changes every entry of the unit and creates none, so the unit must have been added before; a
// null aerwyn removes the link.
void CGroup::SetInterlockedAerwyn(CDevice* unit, CAerwyn* aerwyn)
{
    for (const auto& e : m_units)
        if (e->m_pIndoor == unit)
            e->m_pAerwyn = aerwyn;
}

// Compares pointers and also counts a unit that is not placed, unlike the queries built on
// ConnectedUnit.
int CGroup::HasMember(const CDevice* unit) const
{
    for (const auto& e : m_units)
        if (e->m_pIndoor == unit)
            return 1;
    return 0;
}

void CGroup::AddRemoteController(std::unique_ptr<CRemoteController> controller)
{
    if (controller)
        m_remoteControllers.push_back(std::move(controller));
}

// Finds the controller by address, not by content, and destroys it; the caller's pointer is
// invalid afterwards.
void CGroup::DeleteRemoteController(const CRemoteController* controller)
{
    auto it = std::find_if(m_remoteControllers.begin(), m_remoteControllers.end(),
                           [controller](const auto& rc) { return rc.get() == controller; });
    if (it != m_remoteControllers.end())
        m_remoteControllers.erase(it);
}

void CGroup::AddAerwyn(CAerwyn* aerwyn)
{
    if (!aerwyn)
        return;
    // Items are compared by id, so a second object with the same id is not added and the first
    // pointer stays.
    for (const CAerwyn* a : m_aerwyns)
        if (a->HasSameId(*aerwyn))
            return;
    m_aerwyns.push_back(aerwyn);
}

void CGroup::RemoveAerwyn(const CAerwyn* aerwyn)
{
    if (!aerwyn)
        return;
    // Matches by id as well, so the pointer passed in need not be the one stored. Only the
    // reference is dropped.
    auto it = std::find_if(m_aerwyns.begin(), m_aerwyns.end(), [aerwyn](const CAerwyn* a) { return a->HasSameId(*aerwyn); });
    if (it != m_aerwyns.end())
        m_aerwyns.erase(it);
}

void CGroup::AddSystemController(CSystemController* controller)
{
    if (controller)
        m_systemControllers.push_back(controller);
}

void CGroup::RemoveSystemController(const CSystemController* controller)
{
    // Takes out every occurrence, since AddSystemController does not look for duplicates. The
    // controller itself is not deleted.
    m_systemControllers.erase(std::remove(m_systemControllers.begin(), m_systemControllers.end(), controller),
                              m_systemControllers.end());
}

void CGroup::AddVXC(std::unique_ptr<CVXC> vxc)
{
    if (vxc)
        m_vxcs.push_back(std::move(vxc));
}

void CGroup::DeleteVXC(const CVXC* vxc)
{
    auto it = std::find_if(m_vxcs.begin(), m_vxcs.end(), [vxc](const auto& v) { return v.get() == vxc; });
    if (it != m_vxcs.end())
        m_vxcs.erase(it);
}

void CGroup::SortUnitsByNumber()
{
    // An entry without a unit sorts as number 0.
    auto numberOf = [](const std::unique_ptr<CILMap>& e) { return e ? NumberOf(e->m_pIndoor) : 0; };
    // Stable, so units with the same number keep their order in the list.
    std::stable_sort(m_units.begin(), m_units.end(),
                     [&](const auto& a, const auto& b) { return numberOf(a) < numberOf(b); });
}

// --- virtual queries ---

const CRemoteControllerList& CGroup::GetRemoteControllers() const { return m_remoteControllers; }

bool CGroup::IsSameName(const CGroup& other) const { return m_strName == other.m_strName; }

bool CGroup::IsOtherName(const CGroup& other) const { return !IsSameName(other); }

void CGroup::CopyNameAndNumber(CGroup& target) const
{
    target.m_strName = m_strName;
    target.m_nNumber = m_nNumber;
}

// Gives kNoIndoorNumber when no unit is placed; callers must not take that for a real number.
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

// Gives 0 when no unit is placed.
int CGroup::GetMaxIndoorNumber() const
{
    int highest = 0;
    for (const auto& e : m_units)
        if (CIndoorDevice* unit = ConnectedUnit(e))
            highest = std::max(highest, unit->GetSequenceNumber());
    return highest;
}

// Steps through the placed units in order of number; null ends the walk. It sorts m_units first,
// so positions in that list held by a caller may no longer fit.
CIndoorDevice* CGroup::GetNextIndoorAfter(int number)
{
    SortUnitsByNumber();
    CSystem* skipped = nullptr;
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        if (unit && unit->GetSequenceNumber() == number) {
            // A TU system is passed over as a whole. With units 1 and 2 on one TU system and unit
            // 3 on another system, the unit after 1 is 3.
            if (Same(SeriesOf(unit), "TU"))
                skipped = unit->GetSystem();
            break;
        }
    }
    // The list is sorted, so the first unit that passes is the nearest. The comparison is strict:
    // a second unit with the same number is not returned.
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        if (unit && unit->GetSequenceNumber() > number && (!skipped || unit->GetSystem() != skipped))
            return unit;
    }
    return nullptr;
}

// Only the first controller in the list counts as the lead; an RC8 further back gives false.
bool CGroup::HasRC8LeadController() const
{
    return !m_remoteControllers.empty() && m_remoteControllers.front() &&
           m_remoteControllers.front()->GetItemKind() == kItemKindRc8;
}

// --- unit queries ---

CIndoorDevice* CGroup::GetFirstIndoorUnit() const
{
    // The strict comparison keeps the earlier entry when two units share a number. The list is not
    // sorted for this, so the query can stay const.
    CIndoorDevice* best = nullptr;
    for (const auto& e : m_units)
        if (CIndoorDevice* unit = ConnectedUnit(e))
            if (!best || unit->GetSequenceNumber() < best->GetSequenceNumber())
                best = unit;
    return best;
}

CIndoorDevice* CGroup::GetLastIndoorUnit() const
{
    CIndoorDevice* best = nullptr;
    for (const auto& e : m_units)
        if (CIndoorDevice* unit = ConnectedUnit(e))
            if (!best || unit->GetSequenceNumber() > best->GetSequenceNumber())
                best = unit;
    return best;
}

// Adds up addresses, not units: two units with 1 and 2 addresses give 3.
int CGroup::GetConnectedAddressCount() const
{
    int n = 0;
    for (const auto& e : m_units)
        if (CIndoorDevice* unit = ConnectedUnit(e))
            n += unit->GetAddressCount();
    return n;
}

// Like GetMinIndoorNumber, but leaves out the packaged series and LH, N and LF. A unit without a
// system has no series name and is still counted.
int CGroup::GetMinNumberOfNetworkedUnits() const
{
    int lowest = kNoIndoorNumber;
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        if (!unit)
            continue;
        const QString series = SeriesOf(unit);
        if (IsPackagedSeries(series) || Same(series, "LH") || Same(series, "N") || Same(series, "LF"))
            continue;
        lowest = std::min(lowest, unit->GetSequenceNumber());
    }
    return lowest;
}

bool CGroup::HasOAProcessingUnit() const
{
    // Asks the attribute and not ConnectedUnit, so a unit that is not placed counts too.
    for (const auto& e : m_units)
        if (e->m_pIndoor && e->m_pIndoor->Attribute() &&
            e->m_pIndoor->Attribute()->GetItemKind() == kItemKindOaProcessing)
            return true;
    return false;
}

bool CGroup::HasAirToWaterUnit() const
{
    for (const auto& e : m_units)
        if (CIndoorDevice* unit = ConnectedUnit(e))
            if (const CInDoorSpec* spec = IndoorSpecOf(unit)) {
                // The kind comes from the catalogue record, so a unit without one is not
                // recognised.
                const int kind = spec->GetItemKind();
                if (kind == kItemKindAtwHex || kind == kItemKindAtwBooster)
                    return true;
            }
    return false;
}

bool CGroup::HasUnitWithRemoteControllerOption() const
{
    for (const auto& e : m_units)
        if (CIndoorDevice* unit = ConnectedUnit(e))
            if (const CInDoorSpec* spec = IndoorSpecOf(unit); spec && spec->m_remoteControllerOption != 0)
                return true;
    return false;
}

namespace {
bool HasConnectedOfSeries(const std::vector<std::unique_ptr<CILMap>>& units, const char* series)
{
    for (const auto& e : units)
        if (CIndoorDevice* unit = ConnectedUnit(e); unit && Same(SeriesOf(unit), series))
            return true;
    return false;
}
} // namespace

bool CGroup::HasCloseControlUnit() const { return HasConnectedOfSeries(m_units, "LH"); }
bool CGroup::HasLargeFloorPackagedUnit() const { return HasConnectedOfSeries(m_units, "LF"); }
bool CGroup::HasDOASUnit() const { return HasConnectedOfSeries(m_units, "DOA"); }

// True as well for a group without placed units, because nothing contradicts it;
// IsAllPackagedWithoutQBus answers false there.
bool CGroup::IsAllPackagedSeries() const
{
    for (const auto& e : m_units)
        if (CIndoorDevice* unit = ConnectedUnit(e); unit && !IsPackagedSeries(SeriesOf(unit)))
            return false;
    return true;
}

bool CGroup::IsLeadUnitPackagedSeries() const
{
    const int lowest = GetMinIndoorNumber();
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        // If several units share the lowest number, each is tested and one match is enough.
        // Without placed units nothing passes and the answer is false.
        if (!unit || unit->GetSequenceNumber() != lowest)
            continue;
        const QString series = SeriesOf(unit);
        if (IsPackagedSeries(series))
            return true;
        // For an N system the series in the unit's own record decides, since the system's name
        // does not show that the unit is a packaged one.
        if (Same(series, "N"))
            if (const CInDoorSpec* spec = IndoorSpecOf(unit); spec && IsPackagedSeries(spec->GetSeries()))
                return true;
    }
    return false;
}

// --- remote-controller queries ---

bool CGroup::HasRC1RC4RC5RemoteController() const
{
    for (const auto& rc : m_remoteControllers) {
        const int kind = rc->GetItemKind();
        if (kind == kItemKindRc1 || kind == kItemKindRc4 || kind == kItemKindRc5)
            return true;
    }
    return false;
}

bool CGroup::HasFlaggedRemoteController() const
{
    // A controller whose model has no catalogue record is passed over.
    for (const auto& rc : m_remoteControllers)
        if (const CRemoteControllerSpec* spec = rc->FindSpec(); spec && control_columns::Family(*spec) == 1)
            return true;
    return false;
}

int CGroup::CountRemoteControllerSlots() const
{
    int n = 0;
    for (const auto& rc : m_remoteControllers) {
        const CRemoteControllerSpec* spec = rc->FindSpec();
        // ITEM_RC10 takes two slots, everything else one, including a controller without a record:
        // one RC10 and two others give 4.
        n += spec && spec->GetItemKey().compare(QLatin1String("ITEM_RC10"), Qt::CaseInsensitive) == 0 ? 2 : 1;
    }
    return n;
}

// --- network and series rules ---

bool CGroup::IsAllPackagedWithoutQBus() const
{
    // Without a placed unit the answer is no. After this test the loop also looks at units that
    // are not placed, as long as they have a system.
    if (GetConnectedUnitCount() == 0)
        return false;
    for (const auto& e : m_units) {
        CIndoorDevice* unit = e->m_pIndoor;
        if (!unit || !unit->GetSystem())
            continue;
        if (!IsPackagedSeries(SeriesOf(unit)) || unit->GetSystem()->GetNetworkFlag() == 1)
            return false;
    }
    return true;
}

// Packaged units must be on systems whose network flag is not 1. The first unit of another series
// in list order settles the answer: true if it is an N unit behind a branch box, else false.
bool CGroup::IsOffQBus() const
{
    if (GetConnectedUnitCount() == 0)
        return false;
    for (const auto& e : m_units) {
        CIndoorDevice* unit = e->m_pIndoor;
        if (!unit || !unit->GetSystem())
            continue;
        if (IsPackagedSeries(SeriesOf(unit))) {
            if (unit->GetSystem()->GetNetworkFlag() == 1)
                return false;
            continue;
        }
        return IsNBehindBranchBox(unit);
    }
    return true;
}

bool CGroup::HasStandardRemoteController() const
{
    CIndoorDevice* lead = GetFirstIndoorUnit();
    if (!lead || !(IsPackagedSeries(SeriesOf(lead)) || IsNBehindBranchBox(lead)))
        return false;
    const CInDoorSpec* spec = IndoorSpecOf(lead);
    // The option value 2 is the case AddDefaultRemoteController handles, so for one lead unit this
    // answer and that method exclude each other.
    return spec && !Same(spec->GetRemoteControllerSupply(), "betsukon") && spec->m_remoteControllerOption != 2;
}

// Only a packaged lead, or an N lead behind a branch box, is restricted; another lead passes at
// once, and so does one whose system has network flag 0. A group without placed units is not
// valid.
bool CGroup::IsValidPackagedQBusGroup() const
{
    CIndoorDevice* lead = GetFirstIndoorUnit();
    if (!lead)
        return false;
    const bool leadBehindBox = IsNBehindBranchBox(lead);
    if (!IsPackagedSeries(SeriesOf(lead)) && !leadBehindBox)
        return true;
    if (lead->GetSystem() && lead->GetSystem()->GetNetworkFlag() == 0)
        return true;
    const int connected = GetConnectedUnitCount();
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        if (!unit)
            continue;
        const QString series = SeriesOf(unit);
        if (Same(series, "GUHU") || Same(series, "DLV")) {
            const CInDoorSpec* spec = IndoorSpecOf(unit);
            // GUHU and DLV units must be alone in the group: with two placed units, one of them
            // GUHU, the result is false.
            if (connected > 1 || (spec && Same(spec->m_outputTexts[0], "RAC")))
                return false;
        } else if (Same(series, "TU")) {
            // TU units may share the group unless their outdoor unit is RAC.
            if (connected > 1 && IsRacOutdoor(unit->GetSystem()))
                return false;
        } else {
            // A unit of another series ends the check; it is accepted only beside a lead behind a
            // branch box.
            return leadBehindBox;
        }
    }
    return true;
}

// Every placed unit that has a system must pass all three tests; the first failure decides.
bool CGroup::CanUseRC8RemoteController() const
{
    const CQuorPipingApp* app = QuorApp();
    const CSizUsableRCMap* map = app ? app->GetSizUsableRCMap() : nullptr;
    int considered = 0;
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        if (!unit || !unit->GetSystem())
            continue;
        ++considered;
        CSystem* system = unit->GetSystem();
        if (system->GetNetworkFlag() == 1)
            return false;
        const QString model = unit->Attribute() ? unit->Attribute()->GetModelName() : QString();
        // Without the map no model can be confirmed, so the answer is no.
        if (!map || !map->HasUsableOfKind(system->GetTypeName(), model, kItemKindRc8))
            return false;
        // A TU system must have a single indoor unit, counted over the whole system and not just
        // this group.
        if (Same(system->GetTypeName(), "TU") && system->CountIndoorUnits() > 1)
            return false;
    }
    // A group in which no unit was tested cannot use the controller.
    return considered > 0;
}

bool CGroup::HasForbiddenSeriesMix() const
{
    bool guhuOrDlv = false, racTu = false, other = false;
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        if (!unit)
            continue;
        QString series = SeriesOf(unit);
        // A unit behind a branch box is judged by the series in its own record instead of the
        // system's.
        if (IsNBehindBranchBox(unit))
            if (const CInDoorSpec* spec = IndoorSpecOf(unit))
                series = spec->GetSeries();
        if (Same(series, "GUHU") || Same(series, "DLV"))
            guhuOrDlv = true;
        else if (Same(series, "TU")) {
            // A TU unit without a RAC outdoor unit sets no flag, so it mixes with everything: TU
            // and LH pass, while GUHU and LH are refused.
            if (IsRacOutdoor(unit->GetSystem()))
                racTu = true;
        } else
            other = true;
    }
    return other && (guhuOrDlv || racTu);
}

// True means that nothing is wrong. It fails only if fresh-air units are present, no controller is
// other than RC5, and a placed fresh-air unit lacks its remote sensor.
bool CGroup::CheckWirelessWithFreshAirIntake() const
{
    auto freshAir = [](CIndoorDevice* unit) {
        const CInDoorSpec* spec = IndoorSpecOf(unit);
        // This comparison is exact in case, unlike those made through Same.
        return spec && spec->GetFreshAirIntakeFlag() == QLatin1String("TRUE");
    };
    bool any = false;
    for (const auto& e : m_units)
        if (e->m_pIndoor && freshAir(e->m_pIndoor))
            any = true;
    if (!any)
        return true;
    // One controller of another kind is enough. An empty list falls through, so the sensors are
    // then tested too.
    for (const auto& rc : m_remoteControllers)
        if (rc->GetItemKind() != kItemKindRc5)
            return true;
    for (const auto& e : m_units) {
        CIndoorDevice* unit = ConnectedUnit(e);
        if (!unit || !freshAir(unit))
            continue;
        // The remote-sensor flag of the unit's attribute.
        const CIndoorAttribute* a = unit->IndoorAttribute();
        if (!a || a->m_bAccessory == 0)
            return false;
    }
    return true;
}

void CGroup::AddDefaultRemoteController()
{
    // A group that already has a controller is left alone, so calling this again adds no second
    // one.
    if (!IsLeadUnitPackagedSeries() || !IsValidPackagedQBusGroup() || !m_remoteControllers.empty())
        return;
    const CInDoorSpec* spec = IndoorSpecOf(GetFirstIndoorUnit());
    if (!spec || Same(spec->GetRemoteControllerSupply(), "betsukon") || spec->m_remoteControllerOption != 2)
        return;
    int included = 1;
    const QString model = DefaultRemoteModel(*spec, &included);
    if (model.isEmpty())
        return;
    auto rc = std::make_unique<CRemoteController>();
    rc->SetModel(model);
    // 1 for the default model of the record, 0 when an accessory replaced it.
    rc->m_nStandard = included;
    m_remoteControllers.push_back(std::move(rc));
}

// --- what a device asks of its group (model/DeviceGroup.h) ---

QString GroupLabel(const CGroup* group) { return group ? group->GetName() : QString(); }

void AddUnitToGroup(CGroup& group, CDevice* unit) { group.AddIndoorUnit(unit); }

void RemoveUnitFromGroup(CGroup& group, CDevice* unit) { group.RemoveIndoorUnit(unit); }

void AddCopyToGroup(CGroup& group, CDevice* copy, CDevice* source)
{
    // The entry has to exist first, because SetInterlockedAerwyn changes only entries already
    // listed. The copy then shares the source's Aerwyn, or has none if the source had none.
    group.AddIndoorUnit(copy);
    group.SetInterlockedAerwyn(copy, group.GetInterlockedAerwyn(source));
}

void WriteGroupReference(CArchive& ar, const CGroup* group) { ar.WriteObject(group); }

// Returns a plain pointer that does not own the group; it must be read at the same place in the
// stream where WriteGroupReference wrote it.
CGroup* ReadGroupReference(CArchive& ar) { return ar.ReadRef<CGroup>(); }
