// The document's expansion controllers, LAN tree and rooms: keeping their
// references to the control systems' controllers sound, naming, default
// addresses, the LAN questions and the All Delete commands.
#include "document/ProjectDoc.h"

#include <unordered_set>
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "framework/Exceptions.h"
#include "framework/StringTable.h"
#include "systems/System.h"

namespace {
constexpr UINT kUnitNameText = 586; // "Unit"
// The last byte is zero, so adding a number sets the host part: kIpBase + 51 is 192.168.1.51.
constexpr std::uint32_t kIpBase = 0xC0A80100u; // 192.168.1.0

// A missing controller counts as kind -1, which none of the kind tests below looks for, so callers
// may pass the result of a lookup unchecked.
int KindOf(const CSystemController* c) { return c ? c->GetItemKind() : -1; }

// Kind 218 is left out here, although the code that removes LAN controllers treats it together
// with 82 and 219.
bool IsLanCentralKind(int kind) { return kind == 82 || kind == 219; }

QString UnitName(int n) { return LoadQuorString(kUnitNameText) + QString::asprintf(" %d", n); }
} // namespace

// The index must lie in 0 to size - 1; anything else throws instead of answering null, so callers
// need no null test for a bad index.
CEcController* CQuorProjectDoc::GetEcController(int i) const
{
    if (i < 0 || i >= int(m_ecControllers.size()))
        throw CInvalidArgException(QStringLiteral("expansion controller index"));
    return m_ecControllers[size_t(i)];
}

CRoom* CQuorProjectDoc::GetRoom(int i) const
{
    if (i < 0 || i >= int(m_rooms.size()))
        throw CInvalidArgException(QStringLiteral("room index"));
    return m_rooms[size_t(i)].get();
}

CRoom* CQuorProjectDoc::AppendRoom(std::unique_ptr<CRoom> room)
{
    // A null room is never stored, so m_rooms holds no empty places by this way in. The pointer
    // answered stays owned by m_rooms.
    if (!room)
        return nullptr;
    m_rooms.push_back(std::move(room));
    return m_rooms.back().get();
}

// --- entries ---

CEcController* CQuorProjectDoc::AddEcController()
{
    // The number starts at the count plus one and climbs until no entry bears the name; gaps are
    // not filled. With entries "Unit 1" and "Unit 3" the count gives 3, which is taken, so the new
    // entry becomes "Unit 4".
    int n = 1;
    if (!m_ecControllers.empty()) {
        n = int(m_ecControllers.size()) + 1;
        for (;;) {
            const QString name = UnitName(n);
            bool taken = false;
            for (const CEcController* e : m_ecControllers)
                if (e->GetName() == name)
                    taken = true;
            if (!taken)
                break;
            ++n;
        }
    }
    auto entry = std::make_unique<CEcController>();
    entry->SetName(UnitName(n));
    return m_ecControllers.push_back(std::move(entry));
}

QString CQuorProjectDoc::MakeUniqueUnitName() const
{
    // Only entries that are not linked to a controller count towards the first number tried. Three
    // entries, one of them linked, give n = 2, and the search starts at "Unit 3".
    int n = int(m_ecControllers.size());
    for (const CEcController* e : m_ecControllers)
        if (e->m_nKind == CEcController::kKindLinked && e->m_pLinked)
            --n;
    if (n <= 0)
        return UnitName(1);
    // Unlike AddEcController, this also compares the names of the entries' adapters. The loop ends
    // because a finite list can hold only finitely many of the names.
    for (int candidate = n + 1;; ++candidate) {
        const QString name = UnitName(candidate);
        bool taken = false;
        for (const CEcController* e : m_ecControllers)
            if (e->GetName() == name || (e->GetAdapter() && e->GetAdapter()->GetName() == name))
                taken = true;
        if (!taken)
            return name;
    }
}

void CQuorProjectDoc::RemoveEcController(CEcController* entry)
{
    const int i = m_ecControllers.indexOf(entry);
    if (i < 0)
        return;
    // The LAN items go while the entry is still in the list, because its adapter is read from it.
    // The erase comes last, and callers must not use the entry afterwards.
    m_lanTree.RemoveEcController(entry);
    if (entry->GetAdapter())
        m_lanTree.RemoveSystemController(entry->GetAdapter());
    m_ecControllers.erase(size_t(i));
}

int CQuorProjectDoc::FindEcControllerIndex(const CEcController* entry) const { return m_ecControllers.indexOf(entry); }

CEcController* CQuorProjectDoc::FindEcControllerOf(const CSystemController* controller) const
{
    // An entry counts as the controller's when it holds it in a slot or as its adapter; the
    // m_pLinked reference is not looked at. The null test keeps a null controller from matching an
    // entry without an adapter.
    for (CEcController* e : m_ecControllers)
        if (e->FindSystemController(controller) >= 0 || (controller && e->GetAdapter() == controller))
            return e;
    return nullptr;
}

void CQuorProjectDoc::RemoveRzAdapter(const CSystemController* adapter)
{
    for (CEcController* e : m_ecControllers)
        if (adapter && e->GetAdapter() == adapter) {
            // The LAN item is removed while the entry still holds the adapter; only then does the
            // entry let go of it.
            m_lanTree.RemoveSystemController(adapter);
            e->SetAdapter(nullptr);
            return;
        }
}

int CQuorProjectDoc::IsLinkedByEcController(const CSystemController* controller) const
{
    // Slots and adapters do not count here, only m_pLinked. GetDefaultIpAddress relies on this to
    // leave linked central controllers out of its count.
    for (const CEcController* e : m_ecControllers)
        if (controller && e->m_pLinked == controller)
            return 1;
    return 0;
}

void CQuorProjectDoc::DetachSystemController(const CSystemController* controller)
{
    for (CEcController* e : m_ecControllers) {
        // Every slot: a controller held twice must not stay behind once.
        for (int slot; (slot = e->FindSystemController(controller)) >= 0;)
            e->RemoveSystemControllerAt(slot);
        if (controller && e->m_pLinked == controller) {
            // The entry goes as Remove does, its adapter's LAN item with it.
            RemoveEcController(e);
            m_lanTree.RemoveSystemController(controller);
            // RemoveEcController has just erased from the list this loop walks, so the walk cannot
            // go on.
            return;
        }
    }
    DropUnusedEcControllers();
}

void CQuorProjectDoc::DropUnusedEcControllers()
{
    // Entries of kind 0 stay only while some control system holds a controller of kind 82, and
    // linked ones only while one holds a 219. Code that deletes a controller must therefore do so
    // before calling this. The walk runs backwards because each removal shifts only the places
    // already visited.
    if (!AnyControllerOfKind(82))
        for (size_t i = m_ecControllers.size(); i-- > 0;)
            if (m_ecControllers[i]->m_nKind == 0)
                RemoveEcController(m_ecControllers[i]);
    if (!AnyControllerOfKind(219))
        for (size_t i = m_ecControllers.size(); i-- > 0;)
            if (m_ecControllers[i]->m_nKind == CEcController::kKindLinked)
                RemoveEcController(m_ecControllers[i]);
}

void CQuorProjectDoc::ForgetController(const CSystemController* controller)
{
    // Without this test a null would equal the m_pLinked of every entry that has no link, and the
    // second loop would remove them all.
    if (!controller)
        return;
    // Emptying slots leaves the list of entries unchanged, so this pass may run forwards. Removing
    // linked entries changes it, which is why that is a separate pass from the end.
    for (CEcController* e : m_ecControllers)
        for (int slot; (slot = e->FindSystemController(controller)) >= 0;)
            e->RemoveSystemControllerAt(slot);
    for (size_t i = m_ecControllers.size(); i-- > 0;)
        if (m_ecControllers[i]->m_pLinked == controller)
            RemoveEcController(m_ecControllers[i]);
    m_lanTree.RemoveSystemController(controller);
}

void CQuorProjectDoc::DestroyController(CProject& owner, const CSystemController* controller)
{
    // Every reference in the entries and the LAN tree goes before the object does.
    // TakeSystemController hands over ownership and the reset deletes it, so the caller's pointer
    // is dangling afterwards.
    ForgetController(controller);
    owner.TakeSystemController(controller).reset();
}

void CQuorProjectDoc::RemoveLanControllers()
{
    bool deleted = false;
    for (const auto& p : m_projects) {
        CSystemController* central = p->GetCentralController();
        const int kind = KindOf(central);
        if (kind != 82 && kind != 218 && kind != 219)
            continue;
        DestroyController(*p, central);
        deleted = true;
    }
    // This runs even when no controller was deleted, so entries that had already lost their
    // partner go too. The document is marked modified only for a deleted controller.
    DropUnusedEcControllers();
    if (deleted)
        MarkModified(1, 1);
    m_lanTree.CreateDefaultRoot();
}

// --- questions ---

int CQuorProjectDoc::ControlSystemHasControllerOfKind(const CProject* controlSystem, int kind)
{
    if (!controlSystem)
        return 0;
    // Only the list of system controllers is searched. The control system's own controller is held
    // separately and does not count.
    for (const CSystemController* c : controlSystem->m_systemControllers)
        if (KindOf(c) == kind)
            return 1;
    return 0;
}

int CQuorProjectDoc::ControlSystemHasLanCentralController(const CProject* controlSystem)
{
    return ControlSystemHasControllerOfKind(controlSystem, 82) || ControlSystemHasControllerOfKind(controlSystem, 219)
               ? 1
               : 0;
}

int CQuorProjectDoc::HasOtherMainAerwyn(const QString& groupName, const CAerwyn* aerwyn) const
{
    return m_currentProject && m_currentProject->IsAerwynGroupTextTaken(groupName, aerwyn) ? 1 : 0;
}

int CQuorProjectDoc::AnyControllerOfKind(int kind) const
{
    for (const auto& p : m_projects)
        if (ControlSystemHasControllerOfKind(p.get(), kind))
            return 1;
    return 0;
}

int CQuorProjectDoc::IsExcludedFromEcToolbox(const CProject* controlSystem) const
{
    if (!controlSystem)
        return 1;
    bool hasCentral = false;
    // Ends as the last controller of kind 82, 218 or 219 in list order, or null when there is
    // none. The entries below are compared with it.
    const CSystemController* last = nullptr;
    for (const CSystemController* c : controlSystem->m_systemControllers.List()) {
        const int kind = KindOf(c);
        if (kind == 32 || kind == 33 || kind == 79 || kind == 105 || kind == 130)
            return 1;
        if (kind == 218 || kind == 219)
            hasCentral = true;
        if (kind == 82 || kind == 218 || kind == 219)
            last = c;
    }
    // An own controller of kind 83 excludes the control system unless a 218 or 219 is present; an
    // 82 does not lift this.
    if (KindOf(controlSystem->m_ownController.get()) == 83 && !hasCentral)
        return 1;
    for (const CEcController* entry : m_ecControllers.List()) {
        // Without such a controller, an entry without a link or with a free slot matches.
        if (entry->m_pLinked == last)
            return 1;
        if (last ? entry->FindSystemController(last) >= 0 : entry->GetSystemControllerCount() < CEcController::kMaxSlots)
            return 1;
    }
    // A control system without any systems passes this test. Otherwise it is excluded only if no
    // system fails the check, so a single one with network flag 1 keeps it available.
    if (controlSystem->GetAllSystemCount() > 0) {
        bool allOffNetwork = true;
        for (const auto& s : controlSystem->m_systems)
            if (!s->IsGuHuTuOrDlv() || s->GetNetworkFlag() == 1)
                allOffNetwork = false;
        if (allOffNetwork)
            return 1;
    }
    return 0;
}

int CQuorProjectDoc::HasLanCentralController() const
{
    for (const auto& p : m_projects)
        if (ControlSystemHasLanCentralController(p.get()))
            return 1;
    return 0;
}

int CQuorProjectDoc::HasControllerOfKind84() const
{
    // Here the own controller is asked, not the list AnyControllerOfKind searches.
    for (const auto& p : m_projects)
        if (KindOf(p->GetOwnController()) == 84)
            return 1;
    return 0;
}

std::uint32_t CQuorProjectDoc::GetDefaultIpAddress(int kind) const
{
    switch (kind) {
    // Host 1 plus the number of entries plus the central controllers that are neither 82 nor 219
    // nor linked by an entry. Two entries and one such controller give 192.168.1.4.
    case 0: {
        int c0 = 0;
        for (const auto& p : m_projects) {
            const CSystemController* central = p->GetCentralController();
            if (central && !IsLanCentralKind(KindOf(central)) && !IsLinkedByEcController(central))
                ++c0;
        }
        return kIpBase + 1 + std::uint32_t(m_ecControllers.size()) + std::uint32_t(c0);
    }
    case 1: {
        int c1 = 0;
        for (const auto& p : m_projects)
            if (IsLanCentralKind(KindOf(p->GetCentralController())))
                ++c1;
        return kIpBase + 211 + std::uint32_t(c1);
    }
    case 2: return kIpBase + 101;
    case 3: return kIpBase + 150;
    case 4: return kIpBase + 151;
    case 5: return kIpBase + 201;
    // One address further for each entry that has an adapter, starting at 192.168.1.81.
    case 6: {
        int r = 0;
        for (const CEcController* e : m_ecControllers)
            if (e->GetAdapter())
                ++r;
        return kIpBase + 81 + std::uint32_t(r);
    }
    case 7: return kIpBase + 51;
    case 8: {
        std::vector<CHubItem*> jaces;
        m_lanTree.CollectJaceItems(jaces);
        return kIpBase + 181 + std::uint32_t(jaces.size());
    }
    default: return 0;
    }
}

int CQuorProjectDoc::IsLanConnectable(const CProject* controlSystem) const
{
    if (!controlSystem)
        return 0;
    // Stays null when no controller of kind 82, 218 or 219 is found; an entry without a link then
    // matches below and the answer is 1.
    const CSystemController* remembered = nullptr;
    bool seen218or219 = false;
    for (const CSystemController* c : controlSystem->m_systemControllers) {
        const int kind = KindOf(c);
        if (kind == 32 || kind == 33 || kind == 79 || kind == 105 || kind == 130)
            return 1;
        if (kind == 218 || kind == 219) {
            remembered = c;
            seen218or219 = true;
        } else if (kind == 82) {
            remembered = c;
        }
    }
    if (KindOf(controlSystem->GetOwnController()) == 83 && !seen218or219)
        return 1;
    for (const CEcController* e : m_ecControllers) {
        if (e->m_pLinked == remembered)
            return 1;
        for (int i = 0; i < CEcController::kMaxSlots; ++i)
            if (e->GetSystemController(i) == remembered)
                return 1;
    }
    // No systems means 0 here, whereas the loop below would fall through to 1 for an empty list.
    if (controlSystem->m_systems.empty())
        return 0;
    for (const auto& s : controlSystem->m_systems)
        if (!s->IsGuHuTuOrDlv() || s->GetNetworkFlag() == 1)
            return 0;
    return 1;
}

// --- All Delete of the current control system ---

void CQuorProjectDoc::DeleteAllLocalRemoteControllers()
{
    if (CProject* p = m_currentProject) {
        // A group keeps its remote controllers only if it has a standard one and is not an Aerwyn
        // group.
        for (CGroup* g : p->m_groups)
            if (!g->HasStandardRemoteController() || p->IsAerwynGroup(g))
                g->DeleteRemoteControllers();
        // Every group is visited, also those the first loop left alone.
        for (CGroup* g : p->m_groups)
            g->AddDefaultRemoteController();
    }
    // The document is marked modified even when there is no current control system; the other All
    // Delete commands do the same.
    MarkModified(1, 1);
}

void CQuorProjectDoc::DeleteAllVxcs()
{
    if (m_currentProject)
        for (CGroup* g : m_currentProject->m_groups)
            g->DeleteVXCs();
    MarkModified(1, 1);
}

void CQuorProjectDoc::DeleteAllAerwyns()
{
    if (CProject* p = m_currentProject) {
        for (CGroup* g : p->m_groups) {
            // Units and groups let go of their Aerwyns first, since clearing the control system's
            // list at the end deletes the objects they point to.
            for (const auto& e : g->m_units)
                e->m_pAerwyn = nullptr;
            g->ClearAerwyns();
        }
        p->m_aerwyns.clear();
    }
    MarkModified(1, 1);
}

void CQuorProjectDoc::DeleteAllDcmcs()
{
    if (m_currentProject)
        m_currentProject->m_dcmcs.clear();
    MarkModified(1, 1);
}

void CQuorProjectDoc::DeleteAllSystemControllers()
{
    if (CProject* p = m_currentProject) {
        // The groups drop their references before the controllers are deleted below.
        for (CGroup* g : p->m_groups)
            g->ClearSystemControllers();
        // Every controller leaves the entries, not only the LAN kinds: an
        // entry must not keep a deleted one.
        while (!p->m_systemControllers.empty())
            DestroyController(*p, p->m_systemControllers.back());
        // Once is enough, after the last deletion. Entries survive if another control system still
        // holds a controller of the kind they need.
        DropUnusedEcControllers();
    }
    MarkModified(1, 1);
}

// --- removing one control item ---

int CQuorProjectDoc::DeleteSystemController(const CSystemController* controller)
{
    for (const auto& p : m_projects) {
        if (!p->OwnsController(controller))
            continue;
        // Every kind leaves the entries, not only the LAN kinds; when a LAN
        // kind goes, so do the entries it leaves without a partner.
        const int kind = KindOf(controller);
        // The kind was read beforehand because the controller no longer exists after this call.
        DestroyController(*p, controller);
        if (kind == 82 || kind == 218 || kind == 219)
            DropUnusedEcControllers();
        MarkModified(1, 1);
        return 1;
    }
    return 0;
}

int CQuorProjectDoc::DeleteAerwyn(const CAerwyn* aerwyn)
{
    for (const auto& p : m_projects)
        if (std::unique_ptr<CAerwyn> taken = p->TakeAerwyn(aerwyn)) {
            // The reset deletes the object now, before the document is marked modified, rather
            // than at the end of the scope.
            taken.reset();
            MarkModified(1, 1);
            return 1;
        }
    return 0;
}

int CQuorProjectDoc::DeleteDcmc(const CDCMC* dcmc)
{
    for (const auto& p : m_projects)
        if (std::unique_ptr<CDCMC> taken = p->TakeDcmc(dcmc)) {
            taken.reset();
            MarkModified(1, 1);
            return 1;
        }
    return 0;
}

int CQuorProjectDoc::DeleteRemoteController(const CRemoteController* controller)
{
    for (const auto& p : m_projects)
        for (CGroup* g : p->m_groups)
            for (const auto& rc : g->m_remoteControllers)
                if (controller && rc.get() == controller) {
                    // This changes the list being walked, so the method returns without taking
                    // another step in any of the loops.
                    g->DeleteRemoteController(controller);
                    MarkModified(1, 1);
                    return 1;
                }
    return 0;
}

int CQuorProjectDoc::DeleteVxc(const CVXC* vxc)
{
    for (const auto& p : m_projects)
        for (CGroup* g : p->m_groups)
            for (const auto& v : g->m_vxcs)
                if (vxc && v.get() == vxc) {
                    g->DeleteVXC(vxc);
                    MarkModified(1, 1);
                    return 1;
                }
    return 0;
}

// --- references after reading ---

void CQuorProjectDoc::CheckLanReferences() const
{
    // LoadProject calls this once entries, tree and rooms are read; a throw here makes the whole
    // load fail. Controllers are matched by address alone, so both the listed and the own
    // controllers of every control system go into the set.
    std::unordered_set<const CSystemController*> projectControllers;
    for (const auto& p : m_projects) {
        projectControllers.insert(p->m_systemControllers.begin(), p->m_systemControllers.end());
        if (p->GetOwnController())
            projectControllers.insert(p->GetOwnController());
    }
    // Adapters belong to entries, not to control systems. They are kept in a set of their own
    // because only a LAN item may name one; a slot or a link to an adapter is refused above.
    std::unordered_set<const CSystemController*> adapters;
    for (const CEcController* e : m_ecControllers) {
        for (const CSystemController* c : e->m_systemControllers)
            if (!projectControllers.count(c))
                throw CInvalidArgException(QStringLiteral("an expansion controller holds a controller of no control system"));
        if (e->m_pLinked && !projectControllers.count(e->m_pLinked))
            throw CInvalidArgException(QStringLiteral("an expansion controller links a controller of no control system"));
        if (e->GetAdapter())
            adapters.insert(e->GetAdapter());
    }
    std::vector<CHubItem*> items;
    m_lanTree.CollectItems(items);
    // An item that owns its controller needs no match elsewhere, and one without a controller has
    // nothing to check.
    for (const CHubItem* item : items) {
        const CSystemController* c = item->GetSystemController();
        if (c && !item->OwnsController() && !projectControllers.count(c) && !adapters.count(c))
            throw CInvalidArgException(QStringLiteral("a LAN item names a controller of no control system"));
    }
}
