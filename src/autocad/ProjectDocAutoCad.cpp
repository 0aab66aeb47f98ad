/*
 * Gates the drawing output: branching levels are checked first, then addresses are assigned, and
 * the page-setting dialog opens only when both succeed. A failure fills the codes and returns 0; 1
 * means the dialog ended with Cancel.
 */
#include "document/ProjectDoc.h"

#include "autocad/AcLevelValidator.h"
#include "autocad/AcPrint.h"
#include "document/AddressAssigner.h"
#include "document/Project.h"
#include "framework/UiHooks.h"

int CQuorProjectDoc::OutputToAutoCad(std::vector<int>& codes)
{
    CProject* project = GetCurrentProject();
    if (!project)
        return 0;
    CAcLevelValidator levels;
    if (!levels.Validate(project)) {
        levels.GetErrors(codes);
        return 0;
    }
    AddressAssigner addresses;
    if (!addresses.SetAddresses(project, 0)) {
        addresses.GetErrors(codes);
        return 0;
    }
    project->RebindDcmcSystems();
    return QuorRunDialog(CAcPrint::kPageSettingDialogId, this) == kIdCancel ? 1 : 0;
}
