// The document's checks of the whole project before the control views, the
// exports and the drawing output.
#include "document/ProjectDoc.h"

#include <algorithm>
#include "document/ACPowerSupplyParser.h"
#include "control/AcValidator.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueAvailability.h"
#include "catalogue/SeriesPredicates.h"
#include "document/AddressAssigner.h"
#include "control/DCMC.h"
#include "control/SystemController.h"
#include "document/ControlCheckCodes.h"
#include "document/Project.h"
#include "document/ProjectProperty.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "systems/CheckSystemMessages.h"
#include "systems/System.h"

namespace {
constexpr UINT kMsgIncomplete = 2002;
constexpr UINT kMsgUnexpected = 2003;
constexpr UINT kMsgPiLimit = 542;
constexpr UINT kMsgDuplicateIp = 576;
constexpr UINT kMsgAssignAll = 577;
constexpr UINT kMsgNoneAssigned = 578;
constexpr UINT kMsgNoControlSystem = 584;
constexpr UINT kMsgLocateCentral = 652;
constexpr UINT kMsgTooManyJace = 856;
constexpr UINT kGroupNamedText = 40932;
// This one is an item kind, not a message: it is matched against GetItemKind when units are
// counted for an expansion controller's limit.
constexpr int kPiKind = 74;

bool Contains(const std::vector<std::uint32_t>& list, std::uint32_t ip)
{
    return std::find(list.begin(), list.end(), ip) != list.end();
}

// Compares pointers, so two objects with equal contents still count as different.
template <class T>
bool Contains(const std::vector<const T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}
} // namespace

// Runs the design check and returns its status unchanged. Only a status of 0 drops the undo of the
// current control system.
int CQuorProjectDoc::CheckControlSystem(QString& text, int index)
{
    const int status = CheckControlSystemDesign(text, index);
    // What follows a passed check may set addresses an undo of an earlier
    // removal would take back; a refusal leaves the removal undoable.
    if (status == 0 && m_currentProject)
        m_currentProject->DiscardUndo();
    return status;
}

// Returns 0 when the check passes or there is no project, 1 to 3 for the first system that fails
// its rules, and 4 when a project without systems has a bad group composition. The text is written
// only with a nonzero status, and later systems are not looked at after the first failure.
int CQuorProjectDoc::CheckControlSystemDesign(QString& text, int index)
{
    // A negative index stands for the current control system.
    CProject* project = index < 0 ? m_currentProject : GetProject(index);
    if (!project)
        return 0;
    if (project->GetSystemCount() == 0) {
        // With no systems to run rules on, only the groups are checked. The nonzero result doubles
        // as the string id of the message.
        const int id = project->CheckGroupComposition();
        if (id == 0)
            return 0;
        text = project->GetName() + QLatin1Char('\n') + LoadQuorString(UINT(id));
        return 4;
    }
    for (int i = 0; i < project->GetSystemCount(); ++i) {
        CSystem* s = project->GetSystem(i);
        // The rules run straight after a recalculation, so they don't judge results left from
        // before the last edit.
        s->Recalculate(nullptr, 0);
        // Declared inside the loop so that each system starts with cleared flags and the message
        // built for status 2 lists only its own findings.
        BYTE record[kCheckResultFlagCount] = {};
        const int status = s->RunCheckRules(record);
        if (status == 0)
            continue;
        const QString prefix = project->GetName() + QLatin1Char(':') + s->GetName() + QLatin1Char('\n');
        switch (status) {
        case 1: text = prefix + LoadQuorString(kMsgIncomplete); return 1;
        case 2: text = prefix + FormatCheckSystemMessages(record, s->GetUlFlag()); return 2;
        default: text = prefix + LoadQuorString(kMsgUnexpected); return 3;
        }
    }
    return 0;
}

// Returns 1 only if at least one control system exists and all of them pass; otherwise it shows
// one message and returns 0. It calls CheckControlSystemDesign rather than CheckControlSystem,
// because the latter would drop the undo after the first pass, before the remaining projects are
// known to be good.
int CQuorProjectDoc::CheckAllControlSystems(int discardUndo)
{
    for (int i = 0; i < GetProjectCount(); ++i) {
        CProject* project = GetProject(i);
        // Systems that have no view yet get the piping view before they are checked; those that
        // already have one keep it.
        if (m_pipingView)
            for (const auto& s : project->m_systems)
                if (!s->GetView())
                    s->AttachView(m_pipingView);
        QString text;
        if (CheckControlSystemDesign(text, i) != 0) {
            QuorMessageBox(text, kMbOk | kMbIconError);
            return 0;
        }
    }
    // With no projects the loop above does nothing, so the empty case needs its own refusal here.
    if (m_projects.empty()) {
        QuorMessageBoxId(kMsgNoControlSystem, kMbOk | kMbIconError);
        return 0;
    }
    if (discardUndo && m_currentProject)
        m_currentProject->DiscardUndo();
    return 1;
}

// Works in three stages: the control network of every project, then the address assignment of
// every project, then the IP addresses if the LAN is used. The first problem is shown and ends the
// run with 0, so a later stage can rely on the earlier ones having passed. A nonzero flag brings
// the expansion controllers into the last stage.
int CQuorProjectDoc::ValidateAllControlSystems(int flag)
{
    for (const auto& p : m_projects) {
        // Comes before the validation so that the network is judged with the updated power supply
        // unit.
        p->UpdatePowerSupplyUnit();
        std::vector<int> codes;
        p->ValidateControlNetwork(codes);
        if (!codes.empty()) {
            // Only the first code is shown; the others appear on later runs, once the first has
            // been dealt with.
            QString text = p->GetName() + QLatin1Char('\n') + CProject::GetErrorText(codes.front());
            // The message says which group lacks the controller.
            if (quint32(codes.front()) == kCheckFreshAirWithoutRemote)
                text += QLatin1Char('\n') + LoadQuorString(kGroupNamedText).replace(QLatin1String("%s"), p->FreshAirGroupWithoutRemote());
            QuorMessageBox(text, kMbOk | kMbIconInformation);
            return 0;
        }
    }
    for (const auto& p : m_projects) {
        AddressAssigner assigner;
        if (!assigner.SetAddresses(p.get(), 0)) {
            CErrorCodeList codes;
            assigner.GetErrors(codes);
            // The assigner may fail without giving a code; the message then holds just the project
            // name.
            const QString reason = codes.empty() ? QString() : CProject::GetErrorText(codes.front());
            QuorMessageBox(p->GetName() + QLatin1Char('\n') + reason, kMbOk | kMbIconInformation);
            return 0;
        }
    }
    // IP addresses matter only with a LAN connection, so without one the validation ends here as
    // passed.
    if (!m_property || !m_property->m_lanConnection)
        return 1;
    std::vector<std::uint32_t> ips;
    std::vector<const CSystemController*> linked;
    // With flag 0 both lists start empty, and the central controllers are compared only with one
    // another.
    if (flag)
        for (const CEcController* e : m_ecControllers) {
            const std::uint32_t ip = e->GetIpAddress();
            if (Contains(ips, ip)) {
                QuorMessageBoxId(kMsgDuplicateIp, kMbOk);
                return 0;
            }
            ips.push_back(ip);
            if (e->m_pLinked)
                linked.push_back(e->m_pLinked);
        }
    for (const auto& p : m_projects) {
        const CSystemController* central = p->GetCentralController();
        if (!central)
            continue;
        // A central controller may repeat a listed address if an expansion controller is linked to
        // it. For example, an entry with address X linked to controller C puts X in ips and C in
        // linked, so C with address X is accepted, while an unlinked controller with X is refused.
        if (Contains(ips, central->m_nIPAddress) && !Contains(linked, central)) {
            QuorMessageBoxId(kMsgDuplicateIp, kMbOk);
            return 0;
        }
        ips.push_back(central->m_nIPAddress);
        const int kind = central->GetItemKind();
        // Central controllers of these two kinds must have an expansion controller entry, but this
        // is asked only when flag is set.
        if (flag && (kind == 82 || kind == 219) && !FindEcControllerOf(central)) {
            QuorMessageBoxId(kMsgLocateCentral, kMbOk);
            return 0;
        }
    }
    return 1;
}

// Checks each expansion controller first, then the central controllers against the addresses
// collected on the way. Returns 1 if all is well, or 0 after showing one message.
int CQuorProjectDoc::ValidateExpansionControllers()
{
    std::vector<std::uint32_t> ips;
    std::vector<const CSystemController*> linked;
    // Gives the project that owns a controller, or null if the pointer is null or no project owns
    // it.
    auto ownerOf = [this](const CSystemController* c) -> const CProject* {
        for (const auto& p : m_projects)
            if (c && p->OwnsController(c))
                return p.get();
        return nullptr;
    };
    // The limit is remembered, not reported at once, so a duplicate address or an empty controller
    // further down the list is reported ahead of it.
    bool piLimitExceeded = false;
    for (const CEcController* e : m_ecControllers) {
        const std::uint32_t ip = e->GetIpAddress();
        if (Contains(ips, ip)) {
            QuorMessageBoxId(kMsgDuplicateIp, kMbOk | kMbIconError);
            return 0;
        }
        ips.push_back(ip);
        if (e->m_pLinked)
            linked.push_back(e->m_pLinked);
        if (e->GetSystemControllerCount() == 0) {
            QuorMessageBoxId(kMsgNoneAssigned, kMbOk | kMbIconError);
            return 0;
        }
        // Each owning project is listed once, however many of its controllers are assigned here.
        // Two controllers of a project with 12 counted units therefore add 12, not 24.
        std::vector<const CProject*> owners;
        for (int i = 0; i < e->GetSystemControllerCount(); ++i)
            if (const CProject* p = ownerOf(e->GetSystemController(i)); p && !Contains(owners, p))
                owners.push_back(p);
        const bool linkedKind = e->m_nKind == CEcController::kKindLinked;
        // For the linked kind, the project of the linked partner counts towards the limit too.
        if (linkedKind && e->m_pLinked)
            if (const CProject* p = ownerOf(e->m_pLinked); p && !Contains(owners, p))
                owners.push_back(p);
        int pi = 0;
        for (const CProject* p : owners)
            for (const CDCMC* d : p->m_dcmcs)
                pi += d->GetItemKind() == kPiKind ? 1 : 0;
        // The limit itself is allowed: 20 units pass on the linked kind and 21 do not; on other
        // kinds 15 pass and 16 do not.
        if (pi > (linkedKind ? 20 : 15))
            piLimitExceeded = true;
    }
    if (piLimitExceeded) {
        QuorMessageBoxId(kMsgPiLimit, kMbOk | kMbIconError);
        return 0;
    }
    for (const auto& p : m_projects) {
        const CSystemController* central = p->GetCentralController();
        if (!central)
            continue;
        if (Contains(ips, central->m_nIPAddress) && !Contains(linked, central)) {
            QuorMessageBoxId(kMsgDuplicateIp, kMbOk | kMbIconError);
            return 0;
        }
        ips.push_back(central->m_nIPAddress);
        if (ControlSystemHasLanCentralController(p.get()) && !FindEcControllerOf(central)) {
            QuorMessageBoxId(kMsgAssignAll, kMbOk | kMbIconError);
            return 0;
        }
    }
    return 1;
}

// Checks the LAN tree for repeated addresses and compares two item counts. It looks only at items
// placed in the tree, not at everything the projects own.
int CQuorProjectDoc::ValidateLanTree()
{
    std::vector<CHubItem*> items;
    m_lanTree.CollectItems(items);
    std::vector<std::uint32_t> ips;
    int jace = 0;
    int kind130 = 0;
    for (const CHubItem* item : items) {
        const int kind = item->GetKind();
        // Only these four kinds have their address compared; other items in the tree are passed
        // over.
        if (kind == kHubSystemController || kind == kHubEcController || kind == kHubPc || kind == kHubJace) {
            const std::uint32_t ip = item->GetIpAddress();
            if (Contains(ips, ip)) {
                QuorMessageBoxId(kMsgDuplicateIp, kMbOk | kMbIconError);
                return 0;
            }
            ips.push_back(ip);
        }
        if (kind == kHubJace)
            ++jace;
        if (kind == kHubSystemController && item->GetSystemController() &&
            item->GetSystemController()->GetItemKind() == 130)
            ++kind130;
    }
    // Each kHubJace item needs a system controller of kind 130 in the tree. Two of each pass, and
    // so does one against two, but two against one are refused.
    if (jace > kind130) {
        QuorMessageBoxId(kMsgTooManyJace, kMbOk | kMbIconError);
        return 0;
    }
    return 1;
}

int CQuorProjectDoc::AllIndoorUnitsMeetCapacity() const
{
    // Outside the regional selection mode the units are not examined and the answer is yes.
    if (!IsRegionalSelectionModeOn())
        return 1;
    for (const auto& p : m_projects)
        if (!p->AllIndoorUnitsMeetCapacity())
            return 0;
    return 1;
}

int CQuorProjectDoc::HasDesignConditionWarning() const
{
    for (const auto& p : m_projects)
        if (p->HasDesignConditionMarks())
            return 1;
    return 0;
}

int CQuorProjectDoc::HasThickerLowerPiping() const
{
    for (const auto& p : m_projects)
        if (p->HasThickerLowerPipingInZv())
            return 1;
    return 0;
}

// Adds the supplies of the VRF systems to those of the control lines. A null argument means the
// current control system; without either the count is 0.
int CQuorProjectDoc::CountPowerSupplies(CProject* controlSystem) const
{
    CProject* project = controlSystem ? controlSystem : m_currentProject;
    if (!project)
        return 0;
    // Must come before the parser, which then reads the project with its systems bound afresh.
    project->RebindDcmcSystems();
    CACPowerSupplyParser parser;
    int supplies = 0;
    for (const auto& s : project->m_systems)
        if (IsVrfSeries(s->GetTypeName())) {
            // The parser requires this list, but only the returned count is used here.
            std::vector<int> breaks;
            supplies += parser.ParseSystem(s.get(), breaks);
        }
    return supplies + parser.CountControlLineSupplies(project);
}
