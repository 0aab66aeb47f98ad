/*
 * Connects the engine's hooks to the Qt windows. InstallGuiHooks hands over the message and
 * progress objects, then lets each subsystem register its dialogs. A registered dialog is a
 * function of an untyped data pointer and a parent widget, so whoever opens an id must pass the
 * type its function casts to.
 */
#include "app/ui/GuiHooks.h"

#include "app/DialogRegistry.h"
#include "app/ui/CustomMsgDialog.h"
#include "app/ui/FileNameDialog.h"
#include "app/ui/OptionDlg.h"
#include "services/QuorPipingApp.h"
#include "app/ui/ProgressBox.h"
#include "app/ui/QuorGuiUi.h"
#include "services/FileNameRequest.h"
#include "autocad/ui/AutoCadDialogs.h"
#include "controlviews/ui/LanHelpDlg.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "document/ui/DocumentDialogs.h"
#include "reports/ui/ReportsDialogs.h"
#include "rooms/ui/RoomsDialogs.h"
#include "systems/ui/SystemsDialogs.h"

namespace {
constexpr int kUnitOfMeasurementDialogId = 131; // COptionDlg
} // namespace

void RegisterAppDialogs()
{
    CDialogRegistry::Register(kFileNameDialogId, &RunFileNameDialog);
    // The height check's note on combinations: the data is the mode.
    CDialogRegistry::Register(CCustomMsgDialog::kDialogId, [](void* data, QWidget* parent) {
        CCustomMsgDialog dlg(parent);
        // Without data the dialog keeps the mode it was constructed with.
        if (data)
            dlg.m_mode = *static_cast<const int*>(data);
        return dlg.DoModal();
    });
    // Unit of Measurement on the control system given, else the current one.
    CDialogRegistry::Register(kUnitOfMeasurementDialogId, [](void* data, QWidget* parent) {
        CProject* project = static_cast<CProject*>(data);
        // With neither a project given nor an active document, project stays null and is passed on
        // so.
        if (!project)
            if (CQuorProjectDoc* doc = GetActiveProjectDoc())
                project = doc->GetCurrentProject();
        return RunUnitOfMeasurement(project, parent) ? kIdOk : kIdCancel;
    });
}

void InstallGuiHooks()
{
    // Static because the hooks are given its address, which must stay valid after this function
    // returns.
    static CQuorGuiUi ui;
    SetQuorUi(&ui);
    static CProgressBox progress;
    SetQuorProgressUi(&progress);
    RegisterAppDialogs();
    RegisterDocumentDialogs();
    RegisterSystemsDialogs();
    RegisterReportsDialogs();
    RegisterAutocadDialogs();
    RegisterControlViewsDialogs();
    RegisterRoomsDialogs();
}
