/*
 * Connects the control view's command ids to their handlers and enabling rules. The system check
 * and the power supply dialog work on the document's current project and report exceptions here;
 * the sheet commands are passed on to the arrangement view. Project and view are looked up at each
 * call, since either may be absent by then. The handlers capture the frame by reference and the
 * document as a plain pointer, so both must live as long as the registrations.
 */
#include "controlviews/ui/ControlViewCommands.h"
#include <QPointer>
#include "app/CommandRouter.h"
#include "services/QuorError.h"
#include "app/ui/MainFrame.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/SystemController.h"
#include "control/ui/PowerSupplyDlg.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "model/DeviceAttribute.h"
#include "systems/System.h"

namespace {

constexpr UINT kReturnToMainText = 705;
constexpr UINT kCheckCompletedText = 3000;

// Null in every other frame mode, and also when the mode view is of another class; callers must
// test the result.
CQuorOptionalDeviceArrangementView* ArrangementView(CMainFrame& frame)
{
    if (frame.Mode() != IFrameModes::kControlView)
        return nullptr;
    return qobject_cast<CQuorOptionalDeviceArrangementView*>(frame.ModeView());
}

void CheckSystem(CQuorProjectDoc* doc)
{
    CProject* project = doc ? doc->GetCurrentProject() : nullptr;
    if (!project)
        return;
    QString text;
    // A nonzero result ends the command with the collected text, before the power supply unit is
    // updated or the network validated.
    if (doc->CheckControlSystem(text, -1) != 0) {
        QuorMessageBox(text + LoadQuorString(kReturnToMainText), kMbOk | kMbIconInformation);
        return;
    }
    project->UpdatePowerSupplyUnit();
    std::vector<int> codes;
    // Only the first code is reported. The error is thrown as a copy, because the unique_ptr
    // destroys its object on leaving the block, and the completion message is then skipped.
    if (project->ValidateControlNetwork(codes) && !codes.empty()) {
        if (std::unique_ptr<CQuorError> error = CProject::CreateErrorFromCode(codes.front()))
            throw *error;
    }
    QuorMessageBoxId(kCheckCompletedText, kMbOk | kMbIconInformation);
}

// Systems whose line may take the power supply unit.
bool TakesPowerSupplyUnit(CSystem* system)
{
    if (!system || system->IsGuHuTuOrDlv() || system->GetTypeName().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        return false;
    CDevice* root = system->GetRoot();
    const QString model = root && root->Attribute() ? root->Attribute()->GetModelName() : QString();
    // An empty name contains neither text, so a system without a root device or attribute still
    // qualifies here.
    return !model.contains(QLatin1String("ZRNP-C")) && !model.contains(QLatin1String("ZXRNP-C"));
}

// Works on copies in the dialog; the project is written only after OK, so cancelling leaves it
// unchanged.
void EditPowerSupplyUnit(CMainFrame& frame, CQuorProjectDoc* doc)
{
    CProject* project = doc ? doc->GetCurrentProject() : nullptr;
    if (!project)
        return;
    CPowerSupplyDlg dlg(&frame);
    dlg.m_nModel = project->m_powerSupplyModel;
    bool qualifies = false;
    // One qualifying system is enough, and the search stops there.
    for (int i = 0; i < project->GetSystemCount() && !qualifies; ++i)
        qualifies = TakesPowerSupplyUnit(project->GetSystem(i));
    if (qualifies) {
        // Despite its name, m_nUse carries the project's not-used value, with no inversion on the
        // way in or back.
        dlg.m_nUse = project->m_powerSupplyNotUsed;
    } else {
        dlg.m_nUse = 0;
        dlg.m_nOptional = 0;
    }
    if (dlg.DoModal() != kIdOk)
        return;
    // Confirming without a difference does not mark the document as modified.
    if (project->m_powerSupplyModel != dlg.m_nModel || project->m_powerSupplyNotUsed != dlg.m_nUse) {
        project->m_powerSupplyModel = dlg.m_nModel;
        project->m_powerSupplyNotUsed = dlg.m_nUse;
        // A changed choice is a change of the project: it must be saved.
        doc->SetModifiedFlag(1);
    }
}

} // namespace

// One controller of kind 79, 32 or 130 is enough to disable the command. A model the catalogue
// lacks counts as kind 0 and does not block it.
bool IsPowerSupplyCommandEnabled(CQuorProjectDoc* doc)
{
    CProject* project = doc ? doc->GetCurrentProject() : nullptr;
    if (!project || !project->IsPowerSupplyUnitApplicable())
        return false;
    for (const CSystemController* c : project->m_systemControllers) {
        const CSystemControllerSpec* spec = GetGeneralSpecCatalogue()->FindSystemControllerSpec(c->m_strModel);
        const int kind = spec ? spec->GetItemKind() : 0;
        if (kind == 79 || kind == 32 || kind == 130)
            return false;
    }
    return true;
}

void RegisterControlViewCommands(CMainFrame& frame, CQuorProjectDoc* doc)
{
    frame.OnCommand(20169, [doc](int) {
        // Errors thrown by the check, including the network error, are to be shown here instead of
        // leaving the command handler.
        try {
            CheckSystem(doc);
        } catch (const std::exception& e) {
            ReportException(e);
        }
    });
    frame.OnUpdateUI(20169, [](CCmdUI& ui) { ui.Enable(true); });
    frame.OnCommand(20263, [&frame, doc](int) {
        try {
            EditPowerSupplyUnit(frame, doc);
        } catch (const std::exception& e) {
            ReportException(e);
        }
    });
    frame.OnUpdateUI(20263, [doc](CCmdUI& ui) { ui.Enable(IsPowerSupplyCommandEnabled(doc)); });
    // The view handles these itself while it has the focus; from another
    // view they reach it after the frame's handler has returned.
    frame.OnCommand({20210, 20160, 20188, 20190, 20186}, [&frame](int id) {
        // The QPointer becomes null if the view is destroyed before the posted call runs, hence
        // the second test inside the lambda.
        QPointer<CQuorOptionalDeviceArrangementView> view = ArrangementView(frame);
        if (!view)
            return;
        QuorPostCall(view.data(), [view, id] {
            if (view)
                view->OnCmdMsg(id);
        });
    });
    frame.OnUpdateUI({20210, 20188, 20190, 20186}, [&frame](CCmdUI& ui) { ui.Enable(ArrangementView(frame) != nullptr); });
    // Stays enabled in every mode; without an arrangement view the handler above simply returns.
    frame.OnUpdateUI(20160, [](CCmdUI& ui) { ui.Enable(true); });
    // The View options belong to the sheet wherever the focus is: a dialog
    // closed after a drop gives the focus back to the list above it.
    const std::initializer_list<int> viewOptions = {20201, 20211, 20212, 20213};
    // Called directly rather than posted, so the option has taken effect when the handler returns.
    frame.OnCommand(viewOptions, [&frame](int id) {
        if (CQuorOptionalDeviceArrangementView* view = ArrangementView(frame))
            view->OnCmdMsg(id);
    });
    // The view sets the state of its own options; an id it does not handle, or a missing view,
    // leaves the item disabled.
    frame.OnUpdateUI(viewOptions, [&frame](CCmdUI& ui) {
        CQuorOptionalDeviceArrangementView* view = ArrangementView(frame);
        if (!view || !view->OnUpdateCmdUI(ui))
            ui.Enable(false);
    });
}
