/*
 * Connects the AutoCAD features to the application: one function registers the dialogs' Run
 * functions by id, the other binds frame commands and their enable rules to CAcPrint.
 */
#include "autocad/ui/AutoCadDialogs.h"

#include "app/CmdTarget.h"
#include "app/DialogRegistry.h"
#include "app/FrameModes.h"
#include "services/QuorError.h"
#include "autocad/AcPrint.h"
#include "autocad/ui/ACDialog.h"
#include "autocad/ui/AcOutputDialog.h"
#include "autocad/ui/AcPageSettingDialog.h"
#include "document/ProjectDoc.h"

void RegisterAutocadDialogs()
{
    CDialogRegistry::Register(CAcPrint::kOptionDialogId, &CACDialog::Run);
    CDialogRegistry::Register(CAcPrint::kPageSettingDialogId, &CAcPageSettingDialog::Run);
    CDialogRegistry::Register(CAcPrint::kOutputDialogId, &CAcOutputDialog::Run);
}

void RegisterAutoCadCommands(CCmdTarget& frame, CQuorProjectDoc* document, IFrameModes* const* modes)
{
    // modes is the address of the caller's pointer and is read at each command, so the mode object
    // may change or be null meanwhile. That address and document must outlive the handlers.
    frame.OnCommand(20145, [document, modes](int) {
        try {
            if (CAcPrint::OutputToAutoCad(document) && *modes)
                (*modes)->RefreshModeView();
        } catch (const std::exception& e) {
            // Standard exceptions are reported here and do not leave the handler.
            ReportException(e);
        }
    });
    frame.OnUpdateUI(20145, [](CCmdUI& ui) { ui.Enable(true); });
    frame.OnCommand(20189, [](int) { CAcPrint::RunOptionDialog(); });
    frame.OnUpdateUI(20189, [](CCmdUI& ui) { ui.Enable(true); });
    frame.OnCommand(20322, [document](int) { CAcPrint::PrintAdapterSheet(document); });
    frame.OnUpdateUI(20322, [document](CCmdUI& ui) { ui.Enable(document && document->HasControllerOfKind84()); });
}
