#include "rooms/ui/RoomsDialogs.h"

#include "app/DialogRegistry.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/ui/InitIndoorDlg.h"

void RegisterRoomsDialogs()
{
    CDialogRegistry::Register(CInitIndoorBuild::kDialogId, &CInitIndoorDlg::Run);
}
