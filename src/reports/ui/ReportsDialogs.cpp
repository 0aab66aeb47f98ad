/*
 * Ties each report dialog's id to its static Run function, so the registry can open it by number.
 */
#include "reports/ui/ReportsDialogs.h"

#include "app/DialogRegistry.h"
#include "reports/ui/UnitDataPdfDialog.h"
#include "reports/ui/VQErrorDlg.h"

void RegisterReportsDialogs()
{
    CDialogRegistry::Register(CUnitDataPdfDialog::kDialogId, &CUnitDataPdfDialog::Run);
    CDialogRegistry::Register(CVQErrorDlg::kDialogId, &CVQErrorDlg::Run);
}
