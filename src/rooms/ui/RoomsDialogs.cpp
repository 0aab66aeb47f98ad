/*
 * Ties three dialog ids to the static functions that run them, so code that knows only an id can
 * reach its dialog through CDialogRegistry.
 */
#include "rooms/ui/RoomsDialogs.h"

#include "app/DialogRegistry.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/RoomListBuild.h"
#include "rooms/ui/AutoSelectIndoorDlg.h"
#include "rooms/ui/InitIndoorDlg.h"
#include "rooms/ui/RoomListDlg.h"

void RegisterRoomsDialogs()
{
    CDialogRegistry::Register(CInitIndoorBuild::kDialogId, &CInitIndoorDlg::Run);
    CDialogRegistry::Register(CRoomListBuild::kDialogId, &CRoomListDlg::Run);
    CDialogRegistry::Register(SAutoSelectTask::kDialogId, &CAutoSelectIndoorDlg::RunTask);
}
