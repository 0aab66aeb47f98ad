#include "reports/ui/ReportsDialogs.h"

#include "app/DialogRegistry.h"
#include "reports/ui/UnitDataPdfDialog.h"

void RegisterReportsDialogs()
{
    CDialogRegistry::Register(CUnitDataPdfDialog::kDialogId, &CUnitDataPdfDialog::Run);
}
