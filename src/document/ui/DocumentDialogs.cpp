/*
 * Binds the project property dialog's id to a function that runs it and passes its answer on; when
 * that answer or the exitPressed flag means exit, the function first asks the application shell,
 * if there is one, to close.
 */
#include "document/ui/DocumentDialogs.h"

#include "app/DialogRegistry.h"
#include "app/ui/ApplicationShell.h"
#include "document/ProjectDoc.h"
#include "document/ui/ProjectPropertyDlg.h"

void RegisterDocumentDialogs()
{
    // Exit, answered Yes, ends the program wherever the dialog was opened.
    CDialogRegistry::Register(CQuorProjectDoc::kPropertyDialogId, [](void* data, QWidget* parent) {
        const int answer = RunProjectPropertyDialog(data, parent);
        const auto* d = static_cast<const CQuorProjectDoc::PropertyDialogData*>(data);
        if (answer == CQuorProjectDoc::kPropertyExitButton || (d && d->exitPressed))
            if (CApplicationShell* shell = CApplicationShell::Instance())
                shell->RequestClose();
        return answer;
    });
}
