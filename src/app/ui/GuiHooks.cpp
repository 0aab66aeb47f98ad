#include "app/ui/GuiHooks.h"

#include "app/DialogRegistry.h"
#include "app/ui/FileNameDialog.h"
#include "app/ui/QuorGuiUi.h"
#include "app/FileNameRequest.h"
#include "autocad/ui/AutoCadDialogs.h"
#include "controlviews/ui/LanHelpDlg.h"
#include "document/ui/DocumentDialogs.h"
#include "reports/ui/ReportsDialogs.h"
#include "rooms/ui/RoomsDialogs.h"
#include "systems/ui/SystemsDialogs.h"

void RegisterAppDialogs()
{
    CDialogRegistry::Register(kFileNameDialogId, &RunFileNameDialog);
}

void InstallGuiHooks()
{
    static CQuorGuiUi ui;
    SetQuorUi(&ui);
    RegisterAppDialogs();
    RegisterDocumentDialogs();
    RegisterSystemsDialogs();
    RegisterReportsDialogs();
    RegisterAutocadDialogs();
    RegisterControlViewsDialogs();
    RegisterRoomsDialogs();
}
