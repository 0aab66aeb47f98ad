/*
 * Ties the height check's dialog id to the function that runs its dialog.
 */
#include "systems/ui/SystemsDialogs.h"

#include "app/DialogRegistry.h"
#include "systems/HeightLimitationCheck.h"
#include "systems/ui/HeightLimitationCheckDialog.h"

void RegisterSystemsDialogs()
{
    CDialogRegistry::Register(CHeightLimitationCheck::kDialogId, &CHeightLimitationCheckDialog::Run);
}
