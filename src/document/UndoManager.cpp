/*
 * Keeps one undo step for the owner's current system. Save turns the system into bytes and notes
 * its session members and the group lists naming its units; ReadSnapshot makes a new system of the
 * bytes, and Undo puts it in the old one's slot and rebuilds the group lists. The groups must be
 * mapped in the same order for writing and reading. TakePlaces and PutPlaces translate the
 * snapshot's addresses into positions and back, to carry it to an owner whose objects are new. A
 * non-empty m_record is the sign that a snapshot exists.
 */
#include "document/UndoManager.h"

#include <algorithm>
#include "services/QuorPipingApp.h"
#include "control/Group.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/Archive.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

QUOR_IMPLEMENT_DYNAMIC(CUndoManager, CObject)

namespace {
// The record is written and read as the newest file version, whatever file
// was opened last.
class NewestFileVersion {
public:
    // The application's version numbers are shared state, so they are swapped for the lifetime of
    // this object and put back by the destructor, also when an archive exception unwinds. Without
    // an application nothing is touched.
    NewestFileVersion() : m_app(QuorApp())
    {
        if (!m_app)
            return;
        m_major = m_app->ProjectFileMajorVersion;
        m_sub = m_app->ProjectFileSubVersion;
        m_app->ProjectFileMajorVersion = project_file::kNewestMajor;
        m_app->ProjectFileSubVersion = project_file::kNewestSubVersion;
    }
    ~NewestFileVersion()
    {
        if (!m_app)
            return;
        m_app->ProjectFileMajorVersion = m_major;
        m_app->ProjectFileSubVersion = m_sub;
    }
    NewestFileVersion(const NewestFileVersion&) = delete;
    NewestFileVersion& operator=(const NewestFileVersion&) = delete;

private:
    CQuorPipingApp* m_app;
    int m_major = 0;
    int m_sub = 0;
};
} // namespace

CUndoManager::CUndoManager() = default;
CUndoManager::~CUndoManager() = default;

void CUndoManager::Serialize(CArchive&) {}

void CUndoManager::Forget()
{
    m_system = nullptr;
    m_record.clear();
    m_settings.reset();
    m_mapped.clear();
    m_groups.clear();
    m_unitGroups.clear();
}

void CUndoManager::Clear()
{
    // The group pointers are collected first because Forget empties m_groups, and Forget comes
    // before the pruning so that KeepsGroup no longer holds these groups back.
    std::vector<CGroup*> kept;
    for (const GroupMembers& g : m_groups)
        kept.push_back(g.group);
    Forget();
    if (!m_owner || kept.empty())
        return;
    const int groups = m_owner->GetGroupCount();
    m_owner->PruneEmptyGroups(&kept);
    // A change no edit marked: the document's mark learns of it.
    if (m_owner->GetGroupCount() != groups)
        if (CQuorProjectDoc* doc = m_owner->GetDocument())
            doc->NoteAnyChange();
}

bool CUndoManager::KeepsGroup(const CGroup* group) const
{
    return std::any_of(m_groups.begin(), m_groups.end(), [group](const GroupMembers& g) { return g.group == group; });
}

void CUndoManager::Save()
{
    CSystem* current = m_owner ? m_owner->GetCurrentSystem() : nullptr;
    if (!current)
        return;
    // From here on an early return leaves no snapshot at all, whereas without a current system the
    // earlier one stays.
    Forget();
    // This order is the one RecordOf maps the groups in, and ReadSnapshot repeats it from
    // m_mapped.
    std::vector<CGroup*> mapped(m_owner->m_groups.begin(), m_owner->m_groups.end());
    const CIndoorBox& box = current->GetIndoorBox();
    std::vector<CGroup*> unitGroups;
    unitGroups.reserve(box.size());
    for (const auto& unit : box) {
        CGroup* g = unit->GetGroup();
        // A group outside the project could not be named again on Undo.
        if (g && std::find(mapped.begin(), mapped.end(), g) == mapped.end())
            return;
        unitGroups.push_back(g);
    }
    QByteArray record = RecordOf(*m_owner, *current);
    if (record.isEmpty())
        return; // a system the file cannot hold has no undo either
    std::vector<GroupMembers> groups;
    for (CGroup* g : mapped) {
        // A member in the saved box is noted by its index, since Undo replaces the unit itself; a
        // unit of another system keeps its address. With box units A, B and a group listing B, X,
        // the entry holds index 1 and then the address of X.
        GroupMembers entry{g, {}};
        bool names = false;
        for (const auto& e : g->m_units) {
            Member m;
            m.aerwyn = e->m_pAerwyn;
            const auto at = std::find_if(box.begin(), box.end(), [&e](const auto& u) { return u.get() == e->m_pIndoor; });
            if (at != box.end()) {
                m.boxIndex = int(at - box.begin());
                names = true;
            } else {
                m.other = e->m_pIndoor;
            }
            entry.members.push_back(m);
        }
        // Groups naming none of the box's units are left out, so Undo does not touch their lists.
        if (names)
            groups.push_back(std::move(entry));
    }
    auto* settings = static_cast<CSystem*>(current->GetRuntimeClass()->CreateObject());
    if (!settings)
        return;
    // The members are set only after the last step that can refuse, so a snapshot is whole or
    // absent.
    m_settings.reset(settings);
    current->CopySessionStateInto(*m_settings);
    m_system = current;
    m_record = std::move(record);
    m_mapped = std::move(mapped);
    m_groups = std::move(groups);
    m_unitGroups = std::move(unitGroups);
    m_sequenceCounter = CIndoorAttribute::GetSequenceCounter();
}

// Both exceptions end in an empty array, which Save takes as no snapshot. The groups are mapped
// before the system is written, so that ReadSnapshot can number them the same way before it reads.
QByteArray CUndoManager::RecordOf(const CProject& owner, const CSystem& system)
{
    try {
        NewestFileVersion version;
        CArchive ar;
        for (CGroup* g : owner.m_groups)
            ar.MapObject(g);
        ar.WriteObject(&system);
        return ar.Data();
    } catch (const CArchiveException&) {
    } catch (const CInvalidArgException&) {
    }
    return {};
}

// Needs a non-null owner, which ReadSnapshot tests first. Groups are compared by address: with A
// and B mapped, an owner now holding A, B, C passes, and one holding A, C fails, since B could no
// longer be mapped.
bool CUndoManager::GroupsStillExist() const
{
    const auto& live = m_owner->m_groups;
    return std::all_of(m_mapped.begin(), m_mapped.end(),
                       [&live](CGroup* g) { return std::find(live.begin(), live.end(), g) != live.end(); });
}

std::unique_ptr<CSystem> CUndoManager::ReadSnapshot() const
{
    if (m_record.isEmpty() || !m_owner || !GroupsStillExist())
        return nullptr;
    std::unique_ptr<CSystem> restored;
    const int counter = CIndoorAttribute::GetSequenceCounter();
    try {
        NewestFileVersion version;
        CArchive ar(m_record);
        ar.SetOwnRecord(true);
        for (CGroup* g : m_mapped)
            ar.MapObject(g);
        restored = ar.ReadOwned<CSystem>();
        ar.CheckAllOwned();
    } catch (const CArchiveException&) {
        restored.reset();
    } catch (const CInvalidArgException&) {
        restored.reset();
    } catch (const CUserException&) {
        restored.reset();
    }
    // Each unit read took a number; the record keeps its own.
    CIndoorAttribute::SetSequenceCounter(counter);
    if (!restored)
        return nullptr;
    // m_settings is set whenever m_record is filled: Save and PutPlaces fill both, Forget clears
    // both.
    m_settings->CopySessionStateInto(*restored);
    restored->SetProject(m_owner);
    return restored;
}

void CUndoManager::Undo()
{
    if (m_record.isEmpty() || !m_owner)
        return;
    // The saved system is looked up by address only, never dereferenced, as it may have left the
    // project.
    int index = -1;
    for (size_t i = 0; i < m_owner->m_systems.size(); ++i)
        if (m_owner->m_systems[i].get() == m_system)
            index = int(i);
    std::unique_ptr<CSystem> restored = index < 0 ? nullptr : ReadSnapshot();
    if (!restored) {
        Clear();
        return;
    }
    CSystem* replacedSystem = m_owner->m_systems[size_t(index)].get();
    // Drawn at once after an undo, so it takes the view now.
    restored->AttachView(replacedSystem->GetView());
    const CIndoorBox& box = restored->GetIndoorBox();
    // The units read back are new objects, so each gets its group from the saved list, position by
    // position.
    for (size_t i = 0; i < box.size() && i < m_unitGroups.size(); ++i)
        if (CIndoorAttribute* a = box[i]->IndoorAttribute())
            a->SetGroup(m_unitGroups[i]);
    // The groups list their members as before the edit, in the same order.
    for (const GroupMembers& g : m_groups) {
        // The old entries point to units of the system about to go, so the list is rebuilt from
        // the snapshot rather than amended.
        g.group->m_units.clear();
        for (const Member& m : g.members) {
            CIndoorDevice* unit = m.boxIndex >= 0 ? restored->GetIndoorBoxUnit(m.boxIndex) : m.other;
            if (!unit)
                continue;
            auto entry = std::make_unique<CILMap>(unit);
            entry->m_pAerwyn = m.aerwyn;
            g.group->m_units.push_back(std::move(entry));
        }
    }
    Forget();
    // The replaced system goes when its slot is taken over; its units leave
    // no group, since no group lists them now.
    std::unique_ptr<CSystem> replaced = std::move(m_owner->m_systems[size_t(index)]);
    m_owner->m_systems[size_t(index)] = std::move(restored);
    m_owner->SetCurrentSystem(index);
    // Destroyed only after the owner's current system is the restored one, and before the control
    // systems are rebound.
    replaced.reset();
    m_owner->RebindDcmcSystems();
}

// --- the snapshot by places ---

struct CUndoManager::Places {
    // A group entry's unit: by its place in the snapshot's box, or by its
    // system's place and its own in that system's box (-1, -1: none).
    struct Member {
        // Zero-based positions; -1 stands for none. A unit of the snapshot's own system has
        // boxIndex, one of another system has system and unit.
        int boxIndex = -1;
        int system = -1;
        int unit = -1;
        int aerwyn = -1;
    };
    struct Group {
        int group = -1;
        std::vector<Member> members;
    };
    // The places fit only an owner of as many of each.
    size_t systemCount = 0;
    size_t groupCount = 0;
    size_t aerwynCount = 0;
    std::vector<size_t> boxSizes;
    int system = -1;
    QByteArray record;
    std::unique_ptr<CSystem> settings;
    std::vector<int> mapped;
    std::vector<Group> groups;
    std::vector<int> unitGroups;
    int sequenceCounter = 0;
};

namespace {

// Gives a separate holder, so that a snapshot and the places taken from it never share one. Null
// when the class cannot create an object.
std::unique_ptr<CSystem> CopyOfSettings(const CSystem& settings)
{
    std::unique_ptr<CSystem> copy(static_cast<CSystem*>(settings.GetRuntimeClass()->CreateObject()));
    if (copy)
        settings.CopySessionStateInto(*copy);
    return copy;
}

template <class List, class T>
int PlaceIn(const List& list, const T* item)
{
    const auto at = std::find(list.begin(), list.end(), item);
    return at == list.end() ? -1 : int(at - list.begin());
}

} // namespace

std::shared_ptr<const CUndoManager::Places> CUndoManager::TakePlaces() const
{
    if (m_record.isEmpty() || !m_owner || !m_settings)
        return nullptr;
    auto places = std::make_shared<Places>();
    const CProject& owner = *m_owner;
    places->systemCount = owner.m_systems.size();
    places->groupCount = owner.m_groups.size();
    places->aerwynCount = owner.m_aerwyns.size();
    for (const auto& s : owner.m_systems)
        places->boxSizes.push_back(s->GetIndoorBox().size());
    for (size_t i = 0; i < owner.m_systems.size(); ++i)
        if (owner.m_systems[i].get() == m_system)
            places->system = int(i);
    // A snapshot whose system or groups are gone could not be undone anyway.
    if (places->system < 0)
        return nullptr;
    // A null group gives -1 as well as a lost one, so the loop over m_unitGroups looks at the
    // pointer to tell them apart.
    const auto groupPlace = [&owner](const CGroup* g) { return g ? PlaceIn(owner.m_groups, g) : -1; };
    for (const CGroup* g : m_mapped) {
        places->mapped.push_back(groupPlace(g));
        if (places->mapped.back() < 0)
            return nullptr;
    }
    for (const CGroup* g : m_unitGroups) {
        places->unitGroups.push_back(groupPlace(g));
        if (g && places->unitGroups.back() < 0)
            return nullptr;
    }
    for (const GroupMembers& g : m_groups) {
        Places::Group placed{groupPlace(g.group), {}};
        if (placed.group < 0)
            return nullptr;
        for (const Member& m : g.members) {
            Places::Member pm;
            pm.boxIndex = m.boxIndex;
            if (m.aerwyn && (pm.aerwyn = PlaceIn(owner.m_aerwyns, m.aerwyn)) < 0)
                return nullptr;
            if (m.other) {
                // The search stops at the first system whose box holds the unit: the third unit of
                // the second system becomes system 1, unit 2. A unit found nowhere voids the whole
                // result, since its group list could not be restored.
                for (size_t s = 0; s < owner.m_systems.size() && pm.system < 0; ++s) {
                    const CIndoorBox& box = owner.m_systems[s]->GetIndoorBox();
                    const auto at = std::find_if(box.begin(), box.end(), [&m](const auto& u) { return u.get() == m.other; });
                    if (at != box.end()) {
                        pm.system = int(s);
                        pm.unit = int(at - box.begin());
                    }
                }
                if (pm.system < 0)
                    return nullptr;
            }
            placed.members.push_back(pm);
        }
        places->groups.push_back(std::move(placed));
    }
    places->record = m_record;
    places->settings = CopyOfSettings(*m_settings);
    places->sequenceCounter = m_sequenceCounter;
    return places->settings ? places : nullptr;
}

void CUndoManager::PutPlaces(const Places& places)
{
    // Whatever snapshot was here is gone first, so places that do not fit leave none.
    Forget();
    if (!m_owner || !places.settings)
        return;
    const CProject& owner = *m_owner;
    if (owner.m_systems.size() != places.systemCount || owner.m_groups.size() != places.groupCount ||
        owner.m_aerwyns.size() != places.aerwynCount || places.system < 0 ||
        size_t(places.system) >= owner.m_systems.size())
        return;
    // Runs after the counts matched, so boxSizes has an entry for each system. A box of 4 units
    // where 5 were noted would make the positions name other units, so the takeover stops.
    for (size_t s = 0; s < owner.m_systems.size(); ++s)
        if (owner.m_systems[s]->GetIndoorBox().size() != places.boxSizes[s])
            return;
    const auto group = [&owner](int i) { return i < 0 ? nullptr : owner.m_groups[size_t(i)]; };
    std::vector<CGroup*> mapped;
    for (int i : places.mapped)
        mapped.push_back(group(i));
    std::vector<CGroup*> unitGroups;
    for (int i : places.unitGroups)
        unitGroups.push_back(group(i));
    std::vector<GroupMembers> groups;
    for (const Places::Group& g : places.groups) {
        GroupMembers entry{group(g.group), {}};
        for (const Places::Member& pm : g.members) {
            Member m;
            m.boxIndex = pm.boxIndex;
            m.aerwyn = pm.aerwyn < 0 ? nullptr : owner.m_aerwyns[size_t(pm.aerwyn)];
            if (pm.system >= 0)
                m.other = owner.m_systems[size_t(pm.system)]->GetIndoorBox()[size_t(pm.unit)].get();
            entry.members.push_back(m);
        }
        groups.push_back(std::move(entry));
    }
    // A copy again, as the places are const and can be put into another owner later.
    m_settings = CopyOfSettings(*places.settings);
    if (!m_settings)
        return;
    m_system = owner.m_systems[size_t(places.system)].get();
    m_record = places.record;
    m_mapped = std::move(mapped);
    m_groups = std::move(groups);
    m_unitGroups = std::move(unitGroups);
    m_sequenceCounter = places.sequenceCounter;
}
