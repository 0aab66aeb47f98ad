#include "document/ui/DocumentDialogs.h"

#include "app/DialogRegistry.h"
#include "document/ProjectDoc.h"
#include "document/ui/ProjectPropertyDlg.h"

void RegisterDocumentDialogs()
{
    CDialogRegistry::Register(CQuorProjectDoc::kPropertyDialogId, &RunProjectPropertyDialog);
}
