/*
 * Installs the program's user interface object and registers the dialogs by group.
 */
#include "app/GuiHooks.h"

#include "app/DialogRegistry.h"
#include "app/FileNameDialog.h"
#include "app/QuorGuiUi.h"
#include "app/engine/FileNameRequest.h"
#include "document/ui/DocumentDialogs.h"
#include "systems/ui/SystemsDialogs.h"

void RegisterAppDialogs()
{
    CDialogRegistry::Register(kFileNameDialogId, &RunFileNameDialog);
}

void InstallGuiHooks()
{
    // Static because the hook is given its address, which must outlive this call.
    static CQuorGuiUi ui;
    SetQuorUi(&ui);
    RegisterAppDialogs();
    RegisterDocumentDialogs();
    RegisterSystemsDialogs();
}
