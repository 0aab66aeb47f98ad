// Change and Detail of the item under the sheet's active cell, Remove, All
// Delete, Select all group and the sheet's context menu.
#include <algorithm>
#include <memory>
#include <QMenu>
#include "app/MenuTables.h"
#include "services/QuorError.h"
#include "services/QuorPipingApp.h"
#include "app/ui/MenuNode.h"
#include "catalogue/ControlColumns.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/OutDoorSpec.h"
#include "calclib/engines/EngineModel.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "control/ui/AerwynPropertyDlg.h"
#include "control/ui/DCMCPropertyDlg.h"
#include "control/ui/GroupDlg.h"
#include "control/ui/RemoteControllerPropertyDlg.h"
#include "control/ui/SystemControllerPropertyDlg.h"
#include "control/ui/TWRZDialog.h"
#include "control/ui/VXCPropertyDlg.h"
#include "controlviews/ArrangementModelChoices.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "dialogs/ui/IndoorUnitOptionalDlg.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/UiHooks.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

constexpr UINT kRemoveQuestion = 182;
constexpr UINT kRemoveAllQuestion = 664;
// Index passed to At on the loaded control menu bar; ContextMenuAt copies the popup found there
// and shows no menu when the bar has none at that place.
constexpr int kComponentPopup = 3;
// Tested as a bit with &, so a parent whose device type carries further bits still counts.
constexpr int kBranchBoxType = 0x8000;

using V = CQuorOptionalDeviceArrangementView;
using S = CODAViewFpSpread;

// Compares without regard to case, so type and class names match however the model spells them.
bool Same(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Gives 0 for a model the catalogue does not know. The edit handlers compare the kind before and
// after a dialog, and 0 matches none of the kinds they list, so an unknown model triggers none of
// that extra work.
int KindOfModel(const QString& model)
{
    const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(model);
    return spec ? spec->GetItemKind() : 0;
}

// 50 or more controllable groups: Select all group applies.
bool ControlsAllGroups(const QString& model)
{
    // A model missing from the catalogue counts as not controlling all groups, so Select all group
    // stays off for it.
    const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(model);
    return spec && control_columns::MaxGroups(*spec) >= 50;
}

// A group without connected units still counts as shown when it is an Aerwyn group; an empty group
// that is not one is passed over by Select all group.
bool IsShown(const CProject* project, const CGroup* group)
{
    return group->GetConnectedUnitCount() > 0 || project->IsAerwynGroup(group);
}

// The kinds that Remove and the context menu work on. Groups and indoor units are left out on
// purpose of the test: EditActiveItem opens dialogs for them, but OnRemove, CanEditActiveItem and
// ContextMenuAt turn them away.
bool IsItemKind(int kind)
{
    return kind == S::kHitRemoteController || kind == S::kHitSystemController || kind == S::kHitAerwyn
        || kind == S::kHitDcmc || kind == S::kHitInterface || kind == S::kHitVxc;
}

} // namespace

// ----------------------------------------------------------------- finders ---

CRemoteController* CQuorOptionalDeviceArrangementView::FindRemoteController(const CGroup* groupCopy,
                                                                            const CRemoteController* copy,
                                                                            int* index) const
{
    // The sheet hands out copies, so the model's own controller is found again by the group's name
    // and then by the controller's id. The result still belongs to the group's list and must not
    // be deleted by the caller.
    CProject* project = GetProject();
    if (!project || !groupCopy || !copy)
        return nullptr;
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        CGroup* g = project->GetGroup(i);
        // A group whose name matches but which lacks the id does not end the search; the loop goes
        // on with the groups after it.
        if (!g->IsSameName(*groupCopy))
            continue;
        for (size_t j = 0; j < g->m_remoteControllers.size(); ++j) {
            if (g->m_remoteControllers[j]->m_id.IsEqual(copy->m_id)) {
                // The index is written on a hit alone, so a caller's variable keeps its old value
                // when nullptr comes back.
                if (index)
                    *index = int(j);
                return g->m_remoteControllers[j].get();
            }
        }
    }
    return nullptr;
}

// Same search as FindRemoteController: group by name, then item by id, with the group keeping
// ownership of what is returned. Null arguments or no open project give nullptr.
CVXC* CQuorOptionalDeviceArrangementView::FindVxc(const CVXC* copy, const CGroup* groupCopy) const
{
    CProject* project = GetProject();
    if (!project || !groupCopy || !copy)
        return nullptr;
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        CGroup* g = project->GetGroup(i);
        if (!g->IsSameName(*groupCopy))
            continue;
        for (const auto& v : g->m_vxcs)
            if (v->m_id.IsEqual(copy->m_id))
                return v.get();
    }
    return nullptr;
}

// ------------------------------------------------------- Change and Detail ---

void CQuorOptionalDeviceArrangementView::EditActiveItem(int mode)
{
    // The editors have no handlers of their own, so whatever they or their dialogs throw, a
    // refused model included, is reported here.
    try {
        CSheetCell cell, anchor;
        CSheetRange range;
        if (!GetProject() || !m_sheet->GetSelectedCell(&cell))
            return;
        // HitTest also fills in the anchor, and the editors read their record from that cell, not
        // from the active one. The mode goes to the component editors; groups and indoor units
        // have one dialog whatever the mode.
        switch (m_sheet->HitTest(cell, &anchor, &range)) {
        case CODAViewFpSpread::kHitGroup: EditGroup(anchor); break;
        case CODAViewFpSpread::kHitIndoorUnit: EditIndoorUnit(anchor); break;
        case CODAViewFpSpread::kHitRemoteController: EditRemoteController(anchor, mode); break;
        case CODAViewFpSpread::kHitSystemController: EditSystemController(anchor, mode); break;
        case CODAViewFpSpread::kHitAerwyn: EditAerwyn(anchor, mode); break;
        case CODAViewFpSpread::kHitDcmc: EditDcmc(anchor, mode); break;
        case CODAViewFpSpread::kHitInterface: EditInterface(anchor, mode); break;
        case CODAViewFpSpread::kHitVxc: EditVxc(anchor, mode); break;
        default: break;
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

void CQuorOptionalDeviceArrangementView::EditGroup(const CSheetCell& cell)
{
    CProject* project = GetProject();
    // Names are unique and find the group; the numbers stay as they are.
    CGroup copy;
    if (!project || !m_sheet->ReadBlockGroup(cell, &copy))
        return;
    CGroup* group = FindGroup(&copy);
    if (!group)
        return;
    std::vector<CGroup*> groups;
    for (int i = 0; i < project->GetGroupCount(); ++i)
        groups.push_back(project->GetGroup(i));
    // The dialog works on the copy and is given the project's groups as well. The model's group
    // stays untouched until the result has been fetched and found to differ.
    CGroupDlg dlg(window(), copy, &groups);
    if (dlg.DoModal() != kIdOk)
        return;
    CGroup result;
    if (!dlg.GetResult(result))
        return;
    // An unchanged name ends the edit here, so pressing OK without a change neither marks the
    // document modified nor rebuilds the sheet.
    if (result.GetName() == group->GetName())
        return;
    // Aerwyns refer to their group by name, not by pointer, so those naming this group must follow
    // the rename. This has to come before SetName, because the comparison needs the group's old
    // name; afterwards no unit would match and the link would be lost.
    if (project->IsAerwynGroup(group))
        for (CAerwyn* a : project->m_aerwyns)
            if (a->m_strGroupName.compare(group->GetName(), Qt::CaseInsensitive) == 0)
                a->SetGroupName(result.GetName());
    group->SetName(result.GetName());
    // Each VXC of the group carries the group's name as its text, so it is rewritten along with
    // the group.
    for (const auto& v : group->m_vxcs)
        v->m_strText = result.GetName();
    MarkModified();
    RebuildSheet();
    m_sheet->RedrawSelection(1);
}

void CQuorOptionalDeviceArrangementView::EditIndoorUnit(const CSheetCell& cell)
{
    CIndoorDevice copy;
    // The dialog edits the copy's attribute in place, so a record without one cannot be edited.
    if (!m_sheet->ReadIndoorUnitRecord(cell, &copy) || !copy.Attribute())
        return;
    CIndoorUnitOptionalDlg dlg(window(), copy.Attribute());
    CSystem* system = nullptr;
    m_sheet->GetUnitSystem(copy.m_id, &system);
    // The root device is handed to the dialog in one case: a TU system whose root has an outdoor
    // spec of class VUV. With another root, or none, m_pAddressDevice keeps the dialog's own
    // default.
    if (system && Same(system->GetTypeName(), "TU")) {
        CDevice* root = nullptr;
        m_sheet->GetUnitRootDevice(copy.m_id, &root);
        const auto* spec = root ? dynamic_cast<const COutDoorSpec*>(root->GetSpec()) : nullptr;
        if (spec && Same(engine::od::ClassText(spec), "VUV"))
            dlg.m_pAddressDevice = root;
    }
    // The address part is switched off in two cases: a GuHuTuOrDlv system whose network flag is 0,
    // or an N system where the unit's parent has the branch box bit. For example, an N unit whose
    // parent's type is 0x8001 passes the bit test, while one with parent type 0x0001 does not.
    if (system && ((system->IsGuHuTuOrDlv() && system->GetNetworkFlag() == 0)
                   || (Same(system->GetTypeName(), "N") && copy.GetParent()
                       && (copy.GetParent()->GetDeviceType() & kBranchBoxType))))
        dlg.m_nShowAddress = 0;
    const int answer = dlg.DoModal();
    // The copy points at the model's parent and system; it owns neither.
    copy.SetParent(nullptr);
    copy.m_pSystem = nullptr;
    if (answer != kIdOk)
        return;
    // The model's unit is looked up by id after the dialog closes, since the edits so far live in
    // the copy alone. Empty entries in the unit list are skipped.
    CIndoorDevice* unit = nullptr;
    for (CIndoorDevice* u : m_sheet->UnitList())
        if (u && u->m_id.IsEqual(copy.m_id))
            unit = u;
    if (!unit || !unit->Attribute())
        return;
    const CDeviceAttribute* edited = copy.Attribute();
    // Copied slot by slot by index; other attribute values are not carried over, apart from the
    // description below.
    for (int i = 0; i < edited->m_addresses.GetSize(); ++i)
        unit->Attribute()->SetAddress(i, edited->GetAddress(i));
    // The description exists on indoor attributes, so it is copied when both the unit's attribute
    // and the edited one are of that type.
    if (CIndoorAttribute* target = unit->IndoorAttribute())
        if (const auto* source = dynamic_cast<const CIndoorAttribute*>(edited))
            target->SetDescription(source->Description());
    MarkModified();
    RebuildSheet();
    m_sheet->RedrawSelection(1);
}

namespace {
// The codes the group's rule gives a model that takes the place of one of
// its remote controllers; the group is left as it was.
std::vector<int> RemoteControllerRefusals(const CProject& project, const CRemoteControllerSpec& record, CGroup& group,
                                          const CRemoteController* replaced)
{
    // Tries the replacement by really taking the old controller out of the group, asking the rule,
    // and putting it back. A trial without this would count the old controller beside the new one.
    CRemoteControllerList& list = group.m_remoteControllers;
    const auto at = std::find_if(list.begin(), list.end(), [replaced](const auto& rc) { return rc.get() == replaced; });
    std::vector<int> codes;
    // If the controller to replace is not in this group, nothing is taken out and the model is
    // judged as an addition to the group as it stands.
    if (at == list.end()) {
        project.ValidateGroupRemoteControllers(&record, &group, 0, codes);
        return codes;
    }
    const std::ptrdiff_t index = at - list.begin();
    // The controller is moved into held before the erase; erasing first would destroy it, and the
    // caller still holds a pointer to it.
    std::unique_ptr<CRemoteController> held = std::move(*at);
    list.erase(at);
    // The destructor puts the controller back at its old index, also when the validation throws.
    // It must be declared after held, since locals are destroyed in reverse order and held has to
    // be alive when its content is moved back.
    struct SPutBack {
        CRemoteControllerList& list;
        std::ptrdiff_t index;
        std::unique_ptr<CRemoteController>& held;
        ~SPutBack() { list.insert(list.begin() + index, std::move(held)); }
    } putBack{list, index, held};
    project.ValidateGroupRemoteControllers(&record, &group, 1, codes);
    return codes;
}
} // namespace

void CQuorOptionalDeviceArrangementView::EditRemoteController(const CSheetCell& cell, int mode)
{
    CGroup groupCopy;
    CRemoteController copy;
    if (!m_sheet->ReadRemoteInBlock(cell, &groupCopy, &copy))
        return;
    CGroup* group = FindGroup(&groupCopy);
    // Change is refused while the group has its standard remote controller, and Detail below is
    // refused for a controller that is itself standard. Both end silently, before a dialog opens.
    if (mode == kModeChange && group && group->HasStandardRemoteController())
        return;
    if (mode == kModeDetail && copy.m_nStandard)
        return;
    CRemoteControllerPropertyDlg dlg(window(), copy);
    PrepareRemoteControllerDialog(dlg, QString(), mode, group);
    if (dlg.DoModal() != kIdOk)
        return;
    CRemoteController* target = FindRemoteController(&groupCopy, &copy);
    if (!target)
        return;
    // Kept now because GetResult overwrites the target. The model is needed twice: to see whether
    // the group's rule must be asked, and to decide whether the controller is still standard.
    const QString before = target->m_strModel;
    // Another model joins the group in the controller's place: the drops' rule
    // is asked of the group without it, the new model added.
    if (CProject* project = GetProject(); group && project && dlg.Item().m_strModel != before)
        if (const CRemoteControllerSpec* record = dlg.Item().FindSpec())
            ThrowFirstCode(RemoteControllerRefusals(*project, *record, *group, target));
    if (!dlg.GetResult(*target))
        return;
    // A controller that got another model, or went through Change, is no longer the standard one.
    // The model comparison ignores case, so a mere change of letter case does not clear the mark.
    if (target->m_nStandard && (target->m_strModel.compare(before, Qt::CaseInsensitive) != 0 || mode == kModeChange))
        target->m_nStandard = 0;
    MarkModified();
    // The sheet's item is addressed by the id and group name read before the dialog, and redrawn
    // from the updated controller.
    m_sheet->ReplaceRemoteControllerInBlock(copy.m_id, target, &groupCopy, 1);
}

void CQuorOptionalDeviceArrangementView::EditSystemController(const CSheetCell& cell, int mode)
{
    CSystemController copy;
    if (!m_sheet->ReadSystemControllerRecord(cell, &copy))
        return;
    CSystemControllerPropertyDlg dlg(window(), copy, LanConnection());
    PrepareSystemControllerDialog(dlg, QString(), mode);
    if (dlg.DoModal() != kIdOk)
        return;
    CSystemController* target = FindSystemController(&copy);
    if (!target || !dlg.GetResult(*target))
        return;
    // The old kind comes from the copy, because the target already holds the dialog's result at
    // this point.
    const int oldKind = KindOfModel(copy.m_strModel);
    const int newKind = KindOfModel(target->m_strModel);
    // Leaving one of these kinds detaches the controller, even when the new kind is another of the
    // three. From 82 to 218, the pass for 82 matches and detaches once; the passes for 218 and 219
    // fail on the old kind. From 82 to 82 nothing happens.
    for (int kind : {82, 218, 219})
        if (oldKind == kind && newKind != kind && m_doc)
            m_doc->DetachSystemController(target);
    if (m_doc) {
        // EC controllers linked to this one hold their own IP address, so the edited address is
        // passed on to each of them.
        for (int i = 0; i < m_doc->GetEcControllerCount(); ++i)
            if (CEcController* ec = m_doc->GetEcController(i); ec && ec->m_pLinked == target)
                ec->SetIpAddress(target->m_nIPAddress);
        // A controller that goes from a centralized kind to one of these leaves the LAN tree. A
        // change between two centralized kinds outside this list keeps its place there.
        const bool toPlain = newKind == 28 || newKind == 29 || newKind == 30 || newKind == 31 || newKind == 92
                          || newKind == 116;
        if (CArrangementModelChoices::IsCentralizedKind(oldKind) && toPlain)
            m_doc->GetLanTree().RemoveSystemController(target);
    }
    MarkModified();
    // The item is replaced before it is selected, since the selection is asked for by the model's
    // controller, not by the old copy.
    m_sheet->ReplaceSystemControllerItem(&copy, target);
    m_sheet->SelectSystemControllerItem(target);
}

void CQuorOptionalDeviceArrangementView::EditAerwyn(const CSheetCell& cell, int mode)
{
    CAerwyn copy;
    if (!m_sheet->ReadAerwynRecord(cell, &copy))
        return;
    CAerwynPropertyDlg dlg(window(), copy);
    dlg.SetAerwynOnly(AerwynOnly());
    PrepareAerwynDialog(dlg, QString(), mode);
    if (dlg.DoModal() != kIdOk)
        return;
    // The dialog's result goes into a separate unit so that the state before the edit survives in
    // copy; the interlock update needs both.
    CAerwyn result(copy);
    if (!dlg.GetResult(result))
        return;
    CAerwyn* target = FindAerwyn(&copy);
    if (!target)
        return;
    // Written before the interlock update, so that the project's questions about which groups have
    // an Aerwyn are answered with the new state.
    target->CopyFrom(result);
    MarkModified();
    UpdateAerwynInterlockGroups(copy, result);
    // The whole sheet is rebuilt, not just this item, because the interlock update may have
    // removed remote controllers and links in other groups.
    RebuildSheet();
}

void CQuorOptionalDeviceArrangementView::EditDcmc(const CSheetCell& cell, int mode)
{
    CDCMC copy;
    if (!m_sheet->ReadDcmcRecord(cell, &copy))
        return;
    CDCMCPropertyDlg dlg(window(), copy);
    PrepareDcmcDialog(dlg, QString(), mode);
    if (dlg.DoModal() != kIdOk)
        return;
    CDCMC* target = FindDcmc(&copy);
    // When GetResult fails, the method ends before the document is marked modified and before the
    // sheet is touched.
    if (!target || !dlg.GetResult(*target))
        return;
    MarkModified();
    m_sheet->ReplaceDcmcItem(&copy, target);
    m_sheet->SelectDcmcItem(target);
}

void CQuorOptionalDeviceArrangementView::EditInterface(const CSheetCell& cell, int mode)
{
    CProject* project = GetProject();
    CSystemController copy;
    if (!m_sheet->ReadSystemControllerRecord(cell, &copy))
        return;
    CTWRZDialog dlg(window(), copy);
    PrepareInterfaceDialog(dlg, QString(), mode);
    if (dlg.DoModal() != kIdOk)
        return;
    // The interface is the project's own controller, so it is fetched directly and not searched
    // for by the copy's id.
    CSystemController* target = project->GetOwnController();
    if (!target || !dlg.GetResult(*target))
        return;
    // Only the step from kind 83 to 84 takes the interface out of the LAN tree. The old kind is
    // read from the copy, as the target has already been overwritten.
    if (KindOfModel(copy.m_strModel) == 83 && KindOfModel(target->m_strModel) == 84 && m_doc)
        m_doc->GetLanTree().RemoveSystemController(target);
    MarkModified();
    m_sheet->ReplaceInterfaceItem(&copy, target, 1);
    m_sheet->RedrawSelection(1);
}

void CQuorOptionalDeviceArrangementView::EditVxc(const CSheetCell& cell, int mode)
{
    CGroup groupCopy;
    CVXC copy;
    if (!m_sheet->ReadVxcInBlock(cell, &groupCopy, &copy))
        return;
    CVXCPropertyDlg dlg(window(), copy);
    PrepareVxcDialog(dlg, QString(), mode);
    if (dlg.DoModal() != kIdOk)
        return;
    // Both the group's name and the VXC's id are needed to find the model's item, which is why the
    // sheet returns a copy of each.
    CVXC* target = FindVxc(&copy, &groupCopy);
    if (!target || !dlg.GetResult(*target))
        return;
    MarkModified();
    m_sheet->ReplaceVxcInBlock(copy.m_id, target, &groupCopy, 1);
}

void CQuorOptionalDeviceArrangementView::UpdateAerwynInterlockGroups(const CAerwyn& before, const CAerwyn& after)
{
    CProject* project = GetProject();
    if (!project)
        return;
    // GetGroupOfAerwyn takes a unit; copies carry the names asked about.
    CAerwyn oldState(before), newState(after);
    // A unit without a group name has no group here, so the two pointers tell apart joining,
    // leaving, moving and staying free.
    CGroup* oldGroup = before.HasGroupName() ? project->GetGroupOfAerwyn(&oldState) : nullptr;
    CGroup* newGroup = after.HasGroupName() ? project->GetGroupOfAerwyn(&newState) : nullptr;
    if (newGroup) {
        if (!oldGroup && !project->IsGroupOfAnyAerwyn(newGroup))
            newGroup->DeleteRemoteControllers();
    } else if (oldGroup && !project->IsGroupOfAnyAerwyn(oldGroup)) {
        // The group that was left loses its remote controllers when the unit joined no other group
        // and no Aerwyn is left that belongs to it.
        oldGroup->DeleteRemoteControllers();
    }
    // The links below change when a unit gains or loses its group name. A move from one named
    // group to another keeps them.
    if (before.HasGroupName() == after.HasGroupName())
        return;
    for (int i = 0; i < project->GetGroupCount(); ++i) {
        CGroup* g = project->GetGroup(i);
        if (after.HasGroupName()) {
            // With a group name of its own, the Aerwyn is no longer tied to single units, so each
            // unit pointing to it in any group is released.
            for (const auto& e : g->m_units)
                if (e->m_pAerwyn && e->m_pAerwyn->m_id.IsEqual(after.m_id))
                    e->m_pAerwyn = nullptr;
        } else {
            // Without a group name the Aerwyn is taken out of the groups' lists. Counting down
            // keeps the erase harmless to the loop: removing index 2 shifts the entries after it,
            // which have been visited already.
            for (size_t k = g->m_aerwyns.size(); k-- > 0;)
                if (g->m_aerwyns[k]->m_id.IsEqual(after.m_id))
                    g->m_aerwyns.erase(g->m_aerwyns.begin() + std::ptrdiff_t(k));
        }
    }
}

// ------------------------------------------------------------------ Remove ---

void CQuorOptionalDeviceArrangementView::RemoteStates(const CSheetCell& cell, bool* changeable, bool* detailable)
{
    *changeable = *detailable = true;
    CGroup groupCopy;
    CRemoteController copy;
    // If the record cannot be read, both answers stay true as set above.
    if (!m_sheet->ReadRemoteInBlock(cell, &groupCopy, &copy))
        return;
    // Change is blocked when a group of the lead unit packaged series has its standard controller;
    // Detail depends on the controller's own standard mark, so the two can differ.
    CGroup* group = FindGroup(&groupCopy);
    *changeable = !(group && group->IsLeadUnitPackagedSeries() && group->HasStandardRemoteController());
    *detailable = copy.m_nStandard == 0;
}

// Answers for the active cell as 1 or 0. Remote controllers alone need a closer look, since their
// group or standard mark can forbid a command; other item kinds are always open to it.
int CQuorOptionalDeviceArrangementView::CanEditActiveItem(int command)
{
    CSheetCell cell, anchor;
    CSheetRange range;
    if (!m_sheet->GetSelectedCell(&cell))
        return 0;
    const int kind = m_sheet->HitTest(cell, &anchor, &range);
    if (!IsItemKind(kind))
        return 0;
    if (kind != CODAViewFpSpread::kHitRemoteController)
        return 1;
    bool changeable = true, detailable = true;
    RemoteStates(anchor, &changeable, &detailable);
    // Every command other than Detail follows the rule for Change.
    return (command == kEditDetail ? detailable : changeable) ? 1 : 0;
}

void CQuorOptionalDeviceArrangementView::OnRemove()
{
    try {
        CSheetCell cell, anchor;
        CSheetRange range;
        if (!GetProject() || !m_sheet->GetSelectedCell(&cell))
            return;
        const int kind = m_sheet->HitTest(cell, &anchor, &range);
        if (!IsItemKind(kind))
            return;
        // The second button is the default, so pressing Enter by habit does not remove the item.
        if (QuorMessageBoxId(kRemoveQuestion, kMbYesNo | kMbIconQuestion | kMbDefButton2) != kIdYes)
            return;
        switch (kind) {
        case CODAViewFpSpread::kHitRemoteController: {
            CGroup groupCopy;
            CRemoteController copy;
            if (m_sheet->ReadRemoteInBlock(anchor, &groupCopy, &copy)) {
                // The model goes first and the sheet second. After the removal the sheet is
                // addressed through the copy's id, because the model's controller may be gone by
                // then.
                RemoveRemoteController(&groupCopy, &copy);
                m_sheet->RemoveRemoteControllerFromGroup(copy.m_id, &groupCopy, 0);
                // The group is looked up again by name and given the chance to get its default
                // controller back, before the rebuild below shows the result.
                if (CGroup* group = FindGroup(&groupCopy))
                    group->AddDefaultRemoteController();
            }
            break;
        }
        case CODAViewFpSpread::kHitSystemController: {
            CSystemController copy;
            if (m_sheet->ReadSystemControllerRecord(anchor, &copy))
                RemoveSystemController(&copy);
            break;
        }
        case CODAViewFpSpread::kHitAerwyn: {
            CAerwyn copy;
            if (m_sheet->ReadAerwynRecord(anchor, &copy))
                RemoveAerwyn(&copy);
            break;
        }
        case CODAViewFpSpread::kHitDcmc: {
            CDCMC copy;
            if (m_sheet->ReadDcmcRecord(anchor, &copy))
                RemoveDcmc(&copy);
            break;
        }
        case CODAViewFpSpread::kHitInterface: RemoveInterface(); break;
        case CODAViewFpSpread::kHitVxc: {
            CGroup groupCopy;
            CVXC copy;
            if (m_sheet->ReadVxcInBlock(anchor, &groupCopy, &copy)) {
                // As with remote controllers, the item leaves the model first and then the group's
                // block, found by the copy's id.
                RemoveVxc(&groupCopy, &copy);
                m_sheet->RemoveVxcFromGroup(copy.m_id, &groupCopy, 0);
            }
            break;
        }
        default: break;
        }
        // The selection may still point at the removed item, so it is cleared before the sheet is
        // built anew.
        m_sheet->ClearSelection();
        RebuildSheet();
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

int CQuorOptionalDeviceArrangementView::RemoveRemoteController(const CGroup* groupCopy, const CRemoteController* copy)
{
    CGroup* group = FindGroup(groupCopy);
    if (!group || !m_doc)
        return 0;
    // Returning straight from the loop matters: the deletion may change the list being walked, so
    // the iteration must not go on after it.
    for (const auto& rc : group->m_remoteControllers)
        if (rc->m_id.IsEqual(copy->m_id))
            return m_doc->DeleteRemoteController(rc.get());
    return 0;
}

int CQuorOptionalDeviceArrangementView::RemoveSystemController(const CSystemController* copy)
{
    CSystemController* controller = FindSystemController(copy);
    // The one-item removal also forgets it in every group, the expansion
    // slots and the LAN tree.
    return controller && m_doc ? m_doc->DeleteSystemController(controller) : 0;
}

int CQuorOptionalDeviceArrangementView::RemoveAerwyn(const CAerwyn* copy)
{
    // Returns 0 when the unit is not found or there is no document, otherwise what the document's
    // removal reports.
    CAerwyn* aerwyn = FindAerwyn(copy);
    return aerwyn && m_doc ? m_doc->DeleteAerwyn(aerwyn) : 0;
}

int CQuorOptionalDeviceArrangementView::RemoveDcmc(const CDCMC* copy)
{
    CDCMC* dcmc = FindDcmc(copy);
    return dcmc && m_doc ? m_doc->DeleteDcmc(dcmc) : 0;
}

int CQuorOptionalDeviceArrangementView::RemoveVxc(const CGroup* groupCopy, const CVXC* copy)
{
    CGroup* group = FindGroup(groupCopy);
    if (!group || !m_doc)
        return 0;
    // Leaves the loop with the deletion, for the same reason as in RemoveRemoteController.
    for (const auto& v : group->m_vxcs)
        if (v->m_id.IsEqual(copy->m_id))
            return m_doc->DeleteVxc(v.get());
    return 0;
}

// Needs no copy from the sheet, as the project has one own controller. All Delete uses it too, for
// command 20324.
int CQuorOptionalDeviceArrangementView::RemoveInterface()
{
    CProject* project = GetProject();
    CSystemController* own = project ? project->GetOwnController() : nullptr;
    return own && m_doc ? m_doc->DeleteSystemController(own) : 0;
}

// -------------------------------------------------------------- All Delete ---

bool CQuorOptionalDeviceArrangementView::IsAllDeleteEnabled(int id) const
{
    CProject* project = GetProject();
    if (!project)
        return false;
    switch (id) {
    case 20323:
        for (int i = 0; i < project->GetGroupCount(); ++i) {
            const CGroup* g = project->GetGroup(i);
            // One qualifying group is enough. A group holding its standard controller does not
            // count unless it is an Aerwyn group, so a project with standard controllers in plain
            // groups leaves the command disabled.
            if (!g->m_remoteControllers.empty() && (!g->HasStandardRemoteController() || project->IsAerwynGroup(g)))
                return true;
        }
        return false;
    case 20324: return project->GetOwnController() != nullptr;
    case 20326: return !project->m_systemControllers.empty();
    case 20327: return !project->m_aerwyns.empty();
    case 20329: return !project->m_dcmcs.empty();
    case 20364:
        // VXCs are kept per group, so the groups are searched until one has an entry, unlike the
        // project-wide lists above.
        for (int i = 0; i < project->GetGroupCount(); ++i)
            if (!project->GetGroup(i)->m_vxcs.empty())
                return true;
        return false;
    default: return false;
    }
}

void CQuorOptionalDeviceArrangementView::OnAllDelete(int id)
{
    try {
        if (!m_doc || !GetProject())
            return;
        // Command 20364 asks the same question as the others but with the warning icon.
        const unsigned icon = id == 20364 ? kMbIconWarning : kMbIconQuestion;
        if (QuorMessageBoxId(kRemoveAllQuestion, kMbYesNo | icon) != kIdYes)
            return;
        switch (id) {
        case 20323: m_doc->DeleteAllLocalRemoteControllers(); break;
        case 20324: RemoveInterface(); break;
        case 20326: m_doc->DeleteAllSystemControllers(); break;
        case 20327: m_doc->DeleteAllAerwyns(); break;
        case 20329: m_doc->DeleteAllDcmcs(); break;
        case 20364: m_doc->DeleteAllVxcs(); break;
        // An unknown id leaves before the selection is cleared and the sheet rebuilt.
        default: return;
        }
        m_sheet->ClearSelection();
        RebuildSheet();
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// -------------------------------------------------------- Select all group ---

bool CQuorOptionalDeviceArrangementView::CanSelectAllGroup()
{
    CSheetCell cell, anchor;
    CSheetRange range;
    // HitTest runs only after GetSelectedCell has filled the cell, so the order of the two
    // conditions matters.
    if (!m_sheet->GetSelectedCell(&cell) || m_sheet->HitTest(cell, &anchor, &range) != CODAViewFpSpread::kHitSystemController)
        return false;
    CSystemController copy;
    return m_sheet->ReadSystemControllerRecord(anchor, &copy) && ControlsAllGroups(copy.m_strModel);
}

void CQuorOptionalDeviceArrangementView::OnSelectAllGroup()
{
    try {
        CProject* project = GetProject();
        CSheetCell cell, anchor;
        CSheetRange range;
        if (!project || !m_sheet->GetSelectedCell(&cell)
            || m_sheet->HitTest(cell, &anchor, &range) != CODAViewFpSpread::kHitSystemController)
            return;
        CSystemController copy;
        if (!m_sheet->ReadSystemControllerRecord(anchor, &copy))
            return;
        // The groups must be linked to the project's controller itself; the copy read from the
        // sheet ends with this method.
        CSystemController* controller = FindSystemController(&copy);
        if (!controller)
            return;
        for (int i = 0; i < project->GetGroupCount(); ++i) {
            CGroup* g = project->GetGroup(i);
            // Groups not shown are passed over, and so are those made up entirely of packaged
            // units without Q bus.
            if (!IsShown(project, g) || g->IsAllPackagedWithoutQBus())
                continue;
            const auto& list = g->m_systemControllers;
            // Groups already linked are skipped, so running the command twice adds no second entry
            // and does not mark the document again.
            if (std::find(list.begin(), list.end(), controller) != list.end())
                continue;
            g->m_systemControllers.push_back(controller);
            // The sheet's link is set for this one group, which keeps model and sheet in step
            // without a full rebuild.
            m_sheet->SetSystemControllerLink(g, controller, 1);
            MarkModified();
        }
    } catch (const std::exception& e) {
        ReportException(e);
    }
}

// ------------------------------------------------------------ context menu ---

bool CQuorOptionalDeviceArrangementView::ContextMenuAt(const QPoint& global, CMenuNode* menu)
{
    CSheetCell anchor;
    CSheetRange range;
    // Works from the screen point, not from the active cell. False means that no item lies there
    // or the menu could not be found, and the caller then shows nothing.
    const int kind = m_sheet->HitTestScreenPoint(global, &anchor, &range);
    if (!IsItemKind(kind))
        return false;
    const CMenuNode bar = CMenuNode::Load(kMenuControl);
    const CMenuNode* popup = bar.At(kComponentPopup);
    if (!popup)
        return false;
    *menu = *popup;
    bool selectAll = false;
    if (kind == CODAViewFpSpread::kHitRemoteController) {
        bool changeable = true, detailable = true;
        RemoteStates(anchor, &changeable, &detailable);
        // These two commands follow the Change rule and 20157 the Detail rule, the same split
        // CanEditActiveItem makes.
        menu->Enable(20155, changeable);
        menu->Enable(20156, changeable);
        menu->Enable(20157, detailable);
    } else if (kind == CODAViewFpSpread::kHitSystemController) {
        CSystemController copy;
        selectAll = m_sheet->ReadSystemControllerRecord(anchor, &copy) && ControlsAllGroups(copy.m_strModel);
    }
    // Set for every kind of item, so the entry is disabled unless a system controller that
    // controls all groups was hit.
    menu->Enable(20355, selectAll);
    return true;
}

void CQuorOptionalDeviceArrangementView::ShowContextMenu(const QPoint& global)
{
    try {
        CMenuNode menu;
        if (!ContextMenuAt(global, &menu))
            return;
        int chosen = 0;
        // When a runner is set it takes the place of the Qt popup and returns the chosen command
        // id itself.
        if (m_menuRunner) {
            chosen = m_menuRunner(menu, global);
        } else {
            QMenu popup(this);
            menu.FillMenu(&popup, nullptr);
            // exec gives no action when the menu is dismissed; chosen then stays 0 and no command
            // is sent.
            if (QAction* a = popup.exec(global))
                chosen = a->data().toInt();
        }
        if (chosen > 0)
            OnCmdMsg(chosen);
    } catch (const std::exception& e) {
        ReportException(e);
    }
}
