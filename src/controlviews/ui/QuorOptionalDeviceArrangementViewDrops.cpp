// The drops of the arrangement view that may open a property dialog, the
// model choices the dialogs receive, and the adding operations they end in.
#include <optional>
#include "services/QuorError.h"
#include "services/QuorPipingApp.h"
#include "calclib/engines/EngineModel.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/InDoorSpec.h"
#include "catalogue/OutDoorSpec.h"
#include "catalogue/SizUsableRCMap.h"
#include "control/AddressManager.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "control/ui/AerwynPropertyDlg.h"
#include "control/ui/DCMCPropertyDlg.h"
#include "control/ui/RemoteControllerPropertyDlg.h"
#include "control/ui/SystemControllerPropertyDlg.h"
#include "control/ui/TWRZDialog.h"
#include "control/ui/VXCPropertyDlg.h"
#include "controlviews/ArrangementModelChoices.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/SafeFormat.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

constexpr UINT kStandardRemoteQuestion = 704;
constexpr UINT kAerwynLimitText = 193;
// A dropped type of this kind goes through the property dialog even when a single model qualifies
// for the group.
constexpr int kRc8Kind = 115;

bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Both conditions must hold: the record is available in the current area and it is released. The
// remote controller and VXC loops use this test on records they walk themselves; the other drops
// get their list from Candidates().
bool Offered(const CGeneralSpec* s)
{
    return IsGeneralSpecAvailableInArea(s) == 1 && s->IsReleased();
}

// Caption, locks and the new-item flag, the common end of every preparation.
void FinishPreparation(CODADlgBase& dlg, int mode, UINT newId, UINT changeId, UINT detailId)
{
    using V = CQuorOptionalDeviceArrangementView;
    // Any mode other than New and Change takes the detail caption, so the three ids must be passed
    // in the order new, change, detail.
    dlg.SetCaptionId(mode == V::kModeNew ? newId : mode == V::kModeChange ? changeId : detailId);
    if (mode == V::kModeDetail)
        dlg.SetLocks(3);
    if (mode == V::kModeNew)
        dlg.SetNewItem(true);
}

// Feeds the dialog in list order, so the order chosen by CArrangementModelChoices is the order in
// which the dialog receives its models.
void AddAll(CODADlgBase& dlg, const std::vector<const CGeneralSpec*>& records)
{
    for (const CGeneralSpec* r : records)
        dlg.AddSpec(*r);
}

// The opening of a New dialog: none of its models sold here shows 239.
bool RunNewDialog(CODADlgBase& dlg)
{
    // A non-zero answer means the check failed. The caller gets the same false as for a cancelled
    // dialog, so in both cases it returns before the control model is touched.
    if (dlg.ValidateModels()) {
        CODADlgBase::ReportUnavailable();
        return false;
    }
    return dlg.DoModal() == kIdOk;
}

// True for a system of type TU whose root device has an outdoor record of class RAC. A null
// system, a missing root or a record of another class of spec answers false instead of failing.
bool IsRacTu(const CSystem* system)
{
    if (!system || !Same(system->GetTypeName(), "TU"))
        return false;
    CDevice* root = system->GetRoot();
    const auto* spec = root ? dynamic_cast<const COutDoorSpec*>(root->GetSpec()) : nullptr;
    return spec && Same(engine::od::ClassText(spec), "RAC");
}

} // namespace

// Normalises the setting to 1 or 0 for the choice lists and dialogs; without a document or project
// property it answers 0.
int CQuorOptionalDeviceArrangementView::LanConnection() const
{
    CProjectProperty* property = m_doc ? m_doc->GetProjectProperty() : nullptr;
    return property && property->m_lanConnection ? 1 : 0;
}

int CQuorOptionalDeviceArrangementView::AerwynOnly() const
{
    CProject* project = GetProject();
    // Compared with 1 exactly, so any other value of the setting counts as off.
    return project && project->m_aerwynWithoutQBus == 1 ? 1 : 0;
}

// ------------------------------------------------------------ preparations ---

int CQuorOptionalDeviceArrangementView::PrepareSystemControllerDialog(CSystemControllerPropertyDlg& dlg,
                                                                      const QString& filter, int mode)
{
    const CGeneralSpecCatalogue& c = *GetGeneralSpecCatalogue();
    // The kind of the model already in the dialog goes into the choice of models; 0 stands for a
    // model the catalogue does not know.
    const CSystemControllerSpec* edited = c.FindSystemControllerSpec(dlg.Item().m_strModel);
    AddAll(dlg, CArrangementModelChoices::SystemControllers(c, GetProject(), LanConnection(), filter, mode,
                                                            edited ? edited->GetItemKind() : 0));
    FinishPreparation(dlg, mode, 199, 200, 201);
    return 1;
}

int CQuorOptionalDeviceArrangementView::PrepareRemoteControllerDialog(CRemoteControllerPropertyDlg& dlg,
                                                                      const QString& filter, int mode, CGroup* group)
{
    const CSizUsableRCMap* usable = QuorApp() ? QuorApp()->GetSizUsableRCMap() : nullptr;
    // The dialog's current item and the group both take part in the choice, so the dialog must
    // already hold its seed. The usability map may be null when there is no application object.
    AddAll(dlg, CArrangementModelChoices::RemoteControllers(*GetGeneralSpecCatalogue(), GetProject(), group, filter,
                                                            mode, &dlg.Item(), usable));
    // A drop on the header serves many groups at once and passes no group, so there is no single
    // address to show.
    if (!group)
        dlg.SetAddressHidden(true);
    FinishPreparation(dlg, mode, 202, 203, 204);
    return 1;
}

int CQuorOptionalDeviceArrangementView::PrepareAerwynDialog(CAerwynPropertyDlg& dlg, const QString& filter, int mode)
{
    // Without a document or project property the choice is made for 50.
    const int frequency = m_doc && m_doc->GetProjectProperty() ? m_doc->GetProjectProperty()->m_frequency : 50;
    AddAll(dlg, CArrangementModelChoices::Aerwyns(*GetGeneralSpecCatalogue(), filter, frequency));
    FinishPreparation(dlg, mode, 196, 197, 198);
    return 1;
}

int CQuorOptionalDeviceArrangementView::PrepareDcmcDialog(CDCMCPropertyDlg& dlg, const QString& filter, int mode)
{
    const CGeneralSpecCatalogue& c = *GetGeneralSpecCatalogue();
    AddAll(dlg, CArrangementModelChoices::Dcmcs(c, filter));
    dlg.SetControlSystem(GetProject());
    // The flags are worked out from the current project, so they belong to this opening of the
    // dialog and are not to be kept for a later one.
    dlg.SetControllerFlags(CArrangementModelChoices::DcmcControllerFlags(c, GetProject()));
    FinishPreparation(dlg, mode, 538, 534, 533);
    return 1;
}

int CQuorOptionalDeviceArrangementView::PrepareInterfaceDialog(CTWRZDialog& dlg, const QString& filter, int mode)
{
    AddAll(dlg, CArrangementModelChoices::Interfaces(*GetGeneralSpecCatalogue(), filter));
    FinishPreparation(dlg, mode, 600, 601, 602);
    return 1;
}

int CQuorOptionalDeviceArrangementView::PrepareVxcDialog(CVXCPropertyDlg& dlg, const QString& filter, int mode)
{
    AddAll(dlg, CArrangementModelChoices::Vxcs(*GetGeneralSpecCatalogue(), filter));
    FinishPreparation(dlg, mode, 848, 849, 850);
    return 1;
}

// -------------------------------------------------------------------- drops ---

void CQuorOptionalDeviceArrangementView::DropSystemController(CGeneralSpec* spec)
{
    try {
        const int kind = spec->GetItemKind();
        const bool central = kind == 32 || kind == 33 || kind == 79 || kind == 105 || kind == 130 || kind == 218;
        const bool expansion = kind == 82 || kind == 219;
        // The preset address depends on the kind: 79 is central and asks for default 0, 82 is an
        // expansion and asks for default 1, and a kind in neither list, or a missing document,
        // gets 0.
        const std::uint32_t ip = !m_doc ? 0 : central ? m_doc->GetDefaultIpAddress(0)
                                          : expansion ? m_doc->GetDefaultIpAddress(1) : 0;
        // One model is taken without asking. Several models lead to the dialog, and so does an
        // empty list, where RunNewDialog() can report that nothing is available.
        const auto candidates = Candidates(*spec, 1);
        // Left empty until a branch builds it, because the starting record differs: the single
        // candidate in one branch, the dropped record in the other.
        std::optional<CSystemController> item;
        if (candidates.size() == 1) {
            item.emplace(candidates.back());
            item->SetConnection(2);
            item->m_nIPAddress = ip;
        } else {
            // The preset shows in the dialog, where the user may change it.
            CSystemController seed(spec);
            seed.m_nIPAddress = ip;
            CSystemControllerPropertyDlg dlg(window(), seed, LanConnection());
            PrepareSystemControllerDialog(dlg, QString(), kModeNew);
            if (!RunNewDialog(dlg))
                return;
            // The item starts afresh from the dropped record, not from the seed, so the preset
            // address has to be set again before GetResult() writes the user's choices over it.
            item.emplace(spec);
            item->m_nIPAddress = ip;
            if (!dlg.GetResult(*item))
                return;
        }
        // A rule that refuses the controller raises an exception, which the handler below reports;
        // a null answer leaves the sheet as it was.
        if (CSystemController* added = AddSystemController(*item)) {
            // The rebuild comes first because the selection looks for the new controller on the
            // sheet, and the sheet does not show it until it is filled from the changed model.
            RebuildSheet();
            m_sheet->SelectSystemControllerItem(added);
            // Taking the note also empties it, so it appears once and cannot turn up again after a
            // later drop.
            if (const QString note = TakeLinkNote(); !note.isEmpty())
                QuorMessageBox(note, kMbOk | kMbIconWarning);
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// Follows the same path as a system controller drop, but without a preset IP address, and ends by
// reserving the addresses the new item holds.
void CQuorOptionalDeviceArrangementView::DropDcmc(CGeneralSpec* spec)
{
    try {
        const auto candidates = Candidates(*spec, 4);
        std::optional<CDCMC> item;
        if (candidates.size() == 1) {
            item.emplace(candidates.back());
        } else {
            CDCMCPropertyDlg dlg(window(), CDCMC(spec));
            PrepareDcmcDialog(dlg, QString(), kModeNew);
            if (!RunNewDialog(dlg))
                return;
            item.emplace(spec);
            if (!dlg.GetResult(*item))
                return;
        }
        if (CDCMC* added = AddDcmc(*item)) {
            RebuildSheet();
            m_sheet->SelectDcmcItem(added);
            // Done only after the item is in the model, so a cancelled or refused drop reserves
            // nothing. Negative entries are skipped: with addresses 3, -1 and 5, only 3 and 5 are
            // reserved.
            for (int i = 0; i < added->GetAddressCount(); ++i)
                if (added->GetAddress(i) >= 0)
                    GetAddressManager()->ReserveReusableAddress(1, added->GetAddress(i));
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// Opens the dialog even if only one model exists, since there is no single-candidate shortcut
// here. The dropped type's name filters the models, where the other drops pass an empty filter.
void CQuorOptionalDeviceArrangementView::DropAerwyn(CGeneralSpec* spec)
{
    try {
        CAerwynPropertyDlg dlg(window(), CAerwyn(spec));
        dlg.SetAerwynOnly(AerwynOnly());
        PrepareAerwynDialog(dlg, spec->GetTypeName(), kModeNew);
        if (!RunNewDialog(dlg))
            return;
        CAerwyn item(spec);
        if (!dlg.GetResult(item))
            return;
        // AddAerwyn() checks the unit limits and throws when one is exceeded, so the rebuild and
        // the selection run only for an item that was added.
        if (CAerwyn* added = AddAerwyn(item)) {
            RebuildSheet();
            m_sheet->SelectAerwynItem(added);
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// Works in three stages: a possible question about controllers already supplied with the units,
// the search for models that fit the group, and the dialog when the choice is not settled. The
// model changes only in the final AddRemoteController().
void CQuorOptionalDeviceArrangementView::DropRemoteController(CGeneralSpec* spec, CGroup* groupCopy)
{
    try {
        CProject* project = GetProject();
        // The sheet hands over its own copy of the group; the facts and rules below need the
        // project's object. A group no longer found ends the drop quietly.
        CGroup* group = FindGroup(groupCopy);
        if (!project || !group)
            return;
        const CGeneralSpecCatalogue& c = *GetGeneralSpecCatalogue();
        const auto facts = CArrangementModelChoices::FactsOfGroup(c, project, group);
        if (facts.packagedLed && !facts.ventilation) {
            CIndoorDevice* lead = group->GetFirstIndoorUnit();
            const bool leadOnQBus = lead && lead->GetSystem() && lead->GetSystem()->GetNetworkFlag();
            // Units of packaged systems cancel the question only in a group of two or more units
            // whose lead unit's system has its network flag set.
            const bool stopAtPackaged = group->m_units.size() > 1 && leadOnQBus;
            bool supplied = false;
            bool stopped = false;
            for (const auto& entry : group->m_units) {
                CIndoorDevice* unit = entry ? entry->m_pIndoor : nullptr;
                if (!unit)
                    continue;
                const CSystem* system = unit->GetSystem();
                if (stopAtPackaged && system
                    && (Same(system->GetTypeName(), "GUHU") || Same(system->GetTypeName(), "DLV") || IsRacTu(system))) {
                    // One such unit drops the question for the whole group, even if an earlier
                    // unit has already set supplied.
                    stopped = true;
                    break;
                }
                const auto* record = dynamic_cast<const CInDoorSpec*>(unit->GetSpec());
                // Any supply text other than this one, compared without regard to case, counts as
                // supplied. One such unit is enough, and units without an indoor record are passed
                // over.
                if (record && !Same(record->GetRemoteControllerSupply(), "betsukon"))
                    supplied = true;
            }
            // Any answer but Yes ends the drop before anything has changed.
            if (!stopped && supplied
                && QuorMessageBoxId(kStandardRemoteQuestion, kMbYesNo | kMbIconQuestion) != kIdYes)
                return;
        }
        const CSizUsableRCMap* usable = QuorApp() ? QuorApp()->GetSizUsableRCMap() : nullptr;
        std::vector<const CRemoteControllerSpec*> candidates;
        for (int i = 0; i < c.GetRemoteControllerCount(); ++i) {
            const CRemoteControllerSpec* r = c.GetRemoteController(i);
            if (r->GetTypeName() != spec->GetTypeName() || !Offered(r))
                continue;
            const int groupClass = control_columns::Family(*r);
            const int family = control_columns::UnitFamily(*r);
            // The order of the cases decides. Ventilation groups use the full listing rule, then
            // packaged-led groups use the usability map. Ventilation controllers are barred from
            // all remaining groups, and air-to-water is tested before close control, so a group
            // with both facts accepts only air-to-water controllers.
            bool counts;
            if (facts.ventilation)
                counts = CArrangementModelChoices::IsRemoteControllerListed(*r, facts, AerwynOnly() != 0, kModeNew,
                                                                           nullptr, usable);
            else if (facts.packagedLed)
                counts = groupClass == control_columns::kFamilyKe
                      || (usable && usable->IsUsable(facts.leadSeriesKey, facts.leadModel, r->GetModelName()));
            else if (groupClass == control_columns::kFamilyVentilation)
                counts = false;
            else if (facts.airToWater)
                counts = family == control_columns::kUnitFamilyAirToWater;
            else if (facts.closeControl)
                counts = family == control_columns::kUnitFamilyCloseControl;
            else
                counts = family != control_columns::kUnitFamilyAirToWater;
            if (counts)
                candidates.push_back(r);
        }
        // No model of the type is sold here, or none fits the group: which
        // type, which group and why.
        const auto refuse = [&] {
            QuorMessageBox(CArrangementModelChoices::RemoteControllerRefusal(c, project, group, spec->GetTypeName()),
                           kMbOk | kMbIconError);
        };
        if (candidates.empty()) {
            refuse();
            return;
        }
        std::optional<CRemoteController> item;
        // The list is known to be non-empty here, which makes front() valid in both branches.
        if (candidates.size() == 1 && spec->GetItemKind() != kRc8Kind) {
            item.emplace(candidates.front());
        } else {
            CRemoteController seed(spec);
            // The dialog opens on a model that passed the group's test rather than on the dropped
            // record's own model, which may not fit.
            seed.SetModel(candidates.front()->GetModelName());
            CRemoteControllerPropertyDlg dlg(window(), seed);
            PrepareRemoteControllerDialog(dlg, QString(), kModeNew, group);
            // Checked here instead of through RunNewDialog(), so that the message names the type
            // and group rather than using the general notice.
            if (dlg.ValidateModels()) {
                refuse();
                return;
            }
            if (dlg.DoModal() != kIdOk)
                return;
            item.emplace(spec);
            // The new item gets the same starting model as the seed before the dialog's result is
            // applied to it.
            item->SetModel(seed.m_strModel);
            if (!dlg.GetResult(*item))
                return;
        }
        if (AddRemoteController(groupCopy, *item))
            RebuildSheet();
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// Gives one model of the dropped type to every group that qualifies. The model is settled first,
// then the groups are collected, all of them are validated, and only then is the first one
// changed.
void CQuorOptionalDeviceArrangementView::DropRemoteControllerOnHeader(CGeneralSpec* spec)
{
    try {
        CProject* project = GetProject();
        if (!project)
            return;
        const CGeneralSpecCatalogue& c = *GetGeneralSpecCatalogue();
        // One kind is left out depending on the project setting: 39 when AerwynOnly() answers 1,
        // otherwise 118.
        const int excluded = AerwynOnly() ? 39 : 118;
        const CRemoteControllerSpec* last = nullptr;
        int count = 0;
        for (int i = 0; i < c.GetRemoteControllerCount(); ++i) {
            const CRemoteControllerSpec* r = c.GetRemoteController(i);
            if (r->GetTypeName() == spec->GetTypeName() && Offered(r) && r->GetItemKind() != excluded) {
                // With a count of 1 this is the sole offered record and its model is used
                // directly; with more, the dialog's choice replaces it.
                last = r;
                ++count;
            }
        }
        if (count == 0)
            return;
        QString model = last->GetModelName();
        if (count > 1) {
            CRemoteController seed(spec);
            CRemoteControllerPropertyDlg dlg(window(), seed);
            PrepareRemoteControllerDialog(dlg, QString(), kModeNew, nullptr);
            if (!RunNewDialog(dlg))
                return;
            CRemoteController result(spec);
            if (!dlg.GetResult(result))
                return;
            // Only the model name leaves the dialog, because each group later builds its own
            // controller from the catalogue record.
            model = result.m_strModel;
        }
        const CRemoteControllerSpec* record = c.FindRemoteControllerSpec(model);
        if (!record)
            return;
        const int groupClass = control_columns::Family(*record);
        const int family = control_columns::UnitFamily(*record);
        std::vector<CGroup*> qualifying;
        for (int i = 0; i < project->GetGroupCount(); ++i) {
            CGroup* g = project->GetGroup(i);
            // Groups that cannot take another controller are passed over and do not stop the drop.
            // Of three groups holding 0, 1 and 2 controllers, the third is skipped and the first
            // two go on to the tests below.
            if (g->m_remoteControllers.size() >= 2 || g->IsLeadUnitPackagedSeries())
                continue;
            const bool ventilation = project->IsAerwynGroup(g);
            bool ok;
            if (groupClass == control_columns::kFamilyVentilation) {
                ok = ventilation;
            } else {
                // A group without connected units never qualifies for a controller outside the
                // ventilation class.
                ok = !ventilation && g->GetConnectedUnitCount() > 0;
                // Air-to-water controllers and air-to-water units must match both ways: such a
                // controller needs a group with such a unit, and any other controller needs a
                // group without one.
                if (ok)
                    ok = family == control_columns::kUnitFamilyAirToWater ? g->HasAirToWaterUnit()
                                                                          : !g->HasAirToWaterUnit();
                // This one is one-sided: a group with a close-control unit demands a close-control
                // controller, but such a controller may also go to a group without that unit.
                if (ok && g->HasCloseControlUnit())
                    ok = family == control_columns::kUnitFamilyCloseControl;
                if (ok && record->GetItemKind() == 38)
                    ok = g->CheckWirelessWithFreshAirIntake();
            }
            if (ok)
                qualifying.push_back(g);
        }
        // All or none: one group that the rules refuse stops the whole drop.
        for (CGroup* g : qualifying) {
            std::vector<int> codes;
            if (project->ValidateGroupRemoteControllers(record, g, 0, codes))
                ThrowFirstCode(codes);
        }
        for (CGroup* g : qualifying) {
            // Every group receives an object of its own and owns it; one controller must not be
            // shared between groups.
            g->AddRemoteController(std::make_unique<CRemoteController>(record));
            MarkModified();
        }
        RebuildSheet();
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// Drops into the project's interface, which is set through SetInterface() instead of being
// appended to a list.
void CQuorOptionalDeviceArrangementView::DropInterface(CGeneralSpec* spec)
{
    try {
        // Only kind 83 gets a preset, default address 6; other kinds, or a missing document, give
        // 0.
        const std::uint32_t ip = m_doc && spec->GetItemKind() == 83 ? m_doc->GetDefaultIpAddress(6) : 0;
        const auto candidates = Candidates(*spec, 1);
        std::optional<CSystemController> item;
        if (candidates.size() == 1) {
            item.emplace(candidates.back());
            item->SetConnection(2);
            item->m_nIPAddress = ip;
        } else {
            CSystemController seed(spec);
            if (LanConnection())
                seed.m_nIPAddress = ip;
            CTWRZDialog dlg(window(), seed);
            PrepareInterfaceDialog(dlg, QString(), kModeNew);
            if (!RunNewDialog(dlg))
                return;
            item.emplace(spec);
            // The item is built from the dropped record, so the seed's address is carried over
            // before GetResult() applies what the dialog holds.
            item->m_nIPAddress = seed.m_nIPAddress;
            if (!dlg.GetResult(*item))
                return;
        }
        if (SetInterface(*item)) {
            RebuildSheet();
            m_sheet->SelectInterfaceItem();
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// Opens the dialog without counting candidates first; the catalogue scan only picks the model the
// dialog starts with.
void CQuorOptionalDeviceArrangementView::DropVxc(CGeneralSpec* spec, CGroup* groupCopy)
{
    try {
        const CGeneralSpecCatalogue& c = *GetGeneralSpecCatalogue();
        CVXC seed(spec);
        // Records are matched by kind text, not by type name. The loop does not stop at a hit, so
        // the last match wins, and without one the seed keeps the model its constructor gave it.
        for (int i = 0; i < c.GetSystemControllerCount(); ++i) {
            const CSystemControllerSpec* r = c.GetSystemController(i);
            if (r->GetKindText() == spec->GetKindText() && Offered(r)
                && r->GetItemKey().compare(QLatin1String("ITEM_SC16"), Qt::CaseInsensitive) == 0)
                seed.m_strModel = r->GetModelName();
        }
        CVXCPropertyDlg dlg(window(), seed);
        PrepareVxcDialog(dlg, QString(), kModeNew);
        if (!RunNewDialog(dlg))
            return;
        CVXC item(spec);
        item.m_strModel = seed.m_strModel;
        if (!dlg.GetResult(item))
            return;
        if (AddVxc(groupCopy, item))
            RebuildSheet();
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// ------------------------------------------------------------------ adding ---

CAerwyn* CQuorOptionalDeviceArrangementView::AddAerwyn(const CAerwyn& item)
{
    CProject* project = GetProject();
    if (!project)
        return nullptr;
    std::vector<int> codes;
    if (project->ValidateUnitCount(&item, 1, codes))
        ThrowFirstCode(codes);
    // Tested before adding, so the total may reach 50 but not pass it. With 47 units and 2 items
    // already there the sum is 49 and the item is added; with 48 and 2 it is 50, and the error
    // text is filled with 51.
    if (project->CountIndoorUnitsTuAsOne() + int(project->m_aerwyns.size()) >= kMaxUnitsWithAerwyns)
        throw CQuorError(FormatQuorString(kAerwynLimitText, {kMaxUnitsWithAerwyns + 1}));
    // The project takes ownership of a copy of the item. The returned pointer refers to that
    // stored copy, which is what the caller needs to select it on the sheet.
    CAerwyn* added = project->AppendAerwyn(std::make_unique<CAerwyn>(item));
    MarkModified();
    return added;
}

// Resolves the sheet's copy to the project's group, checks the placement and hands a copy of the
// item to the group. Null means nothing was added, and DropVxc() then leaves the sheet alone.
CVXC* CQuorOptionalDeviceArrangementView::AddVxc(const CGroup* groupCopy, const CVXC& item)
{
    CProject* project = GetProject();
    CGroup* group = FindGroup(groupCopy);
    if (!project || !group)
        return nullptr;
    std::vector<int> codes;
    const CGeneralSpec* record = GetGeneralSpecCatalogue()->FindSystemControllerSpec(item.m_strModel);
    // The placement check answers a count without codes: its refusal has nothing to show.
    if (record && project->CountVxcPlacementFaults(record, group, 1, codes)) {
        ThrowFirstCode(codes);
        return nullptr;
    }
    auto added = std::make_unique<CVXC>(item);
    // The text is the group's name at this moment and replaces whatever text the item brought
    // along.
    added->m_strText = group->GetName();
    // The plain pointer must be taken before the move, because added is empty afterwards while the
    // group keeps the object alive.
    CVXC* vxc = added.get();
    group->AddVXC(std::move(added));
    MarkModified();
    return vxc;
}
