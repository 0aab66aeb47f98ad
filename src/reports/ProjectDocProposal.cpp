/*
 * Each export writes its data file with one generator, then opens the matching template with it,
 * and returns 1 once the data is whole, whatever the opening gives.
 */
#include "document/ProjectDoc.h"

#include "document/AddressAssigner.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "reports/ProposalCSVGenerator.h"
#include "reports/ProposalStrings.h"

namespace {

// The failure message, with the file's own error when a write failed.
void ShowWriteFailure(const CProposalCSVGenerator& generator)
{
    QString text = LoadQuorString(kMsgProposalFailed);
    if (!generator.LastWriteError().isEmpty())
        text += QStringLiteral("\n\n") + generator.LastWriteError();
    QuorMessageBox(text, kMbOk | kMbIconError);
}

} // namespace

int CQuorProjectDoc::ExportProposalFile()
{
    CProposalCSVGenerator generator;
    if (!generator.WriteProposalFile(this)) {
        ShowWriteFailure(generator);
        return 0;
    }
    // It must be the generator that wrote the file: the pictures kept in it go into the workbook
    // when no shipped template exists.
    generator.OpenProposalTemplate();
    return 1;
}

int CQuorProjectDoc::ExportLoadAndModelInfo(std::vector<int>& codes)
{
    CProject* project = GetCurrentProject();
    if (!project)
        return 0;
    AddressAssigner addresses;
    // On failure the address errors go to codes and nothing is written.
    if (!addresses.SetAddresses(project, 0)) {
        addresses.GetErrors(codes);
        return 0;
    }
    CProposalCSVGenerator generator;
    if (!generator.WriteLoadInfoFile(this)) {
        ShowWriteFailure(generator);
        return 0;
    }
    generator.OpenLoadInfoTemplate();
    return 1;
}

int CQuorProjectDoc::ExportCoolingHeatingSchedule()
{
    CProposalCSVGenerator generator;
    // Asked only without a spec file; any answer but Yes returns 0 before a file is opened.
    if (!CProposalCSVGenerator::HasProposalSpecFile() &&
        QuorMessageBoxId(kMsgProposalNoSpecs, kMbYesNo | kMbIconQuestion) != kIdYes)
        return 0;
    if (!generator.WriteScheduleFile(this)) {
        ShowWriteFailure(generator);
        return 0;
    }
    generator.OpenScheduleTemplate();
    return 1;
}
