/*
 * Runs three exports of the project document. Each writes its file through a local generator and
 * opens the matching template only after the write succeeds. A result of 0 covers a failed write,
 * which shows an error box, as well as the earlier exits.
 */
#include "document/ProjectDoc.h"

#include "control/AddressAssigner.h"
#include "framework/UiHooks.h"
#include "reports/ProposalCSVGenerator.h"
#include "reports/ProposalStrings.h"

int CQuorProjectDoc::ExportProposalFile()
{
    CProposalCSVGenerator generator;
    if (!generator.WriteProposalFile(this)) {
        QuorMessageBoxId(kMsgProposalFailed, kMbOk | kMbIconError);
        return 0;
    }
    generator.OpenProposalTemplate();
    return 1;
}

int CQuorProjectDoc::ExportLoadAndModelInfo(std::vector<int>& codes)
{
    CProject* project = GetCurrentProject();
    if (!project)
        return 0;
    AddressAssigner addresses;
    // Address errors go to the caller through codes, without a message box; the other 0 returns
    // leave codes untouched.
    if (!addresses.SetAddresses(project, 0)) {
        addresses.GetErrors(codes);
        return 0;
    }
    CProposalCSVGenerator generator;
    if (!generator.WriteLoadInfoFile(this)) {
        QuorMessageBoxId(kMsgProposalFailed, kMbOk | kMbIconError);
        return 0;
    }
    generator.OpenLoadInfoTemplate();
    return 1;
}

int CQuorProjectDoc::ExportCoolingHeatingSchedule()
{
    CProposalCSVGenerator generator;
    // The question appears only when there is no spec file, and any answer but yes cancels without
    // an error.
    if (!CProposalCSVGenerator::HasProposalSpecFile() &&
        QuorMessageBoxId(kMsgProposalNoSpecs, kMbYesNo | kMbIconQuestion) != kIdYes)
        return 0;
    if (!generator.WriteScheduleFile(this)) {
        QuorMessageBoxId(kMsgProposalFailed, kMbOk | kMbIconError);
        return 0;
    }
    generator.OpenScheduleTemplate();
    return 1;
}
