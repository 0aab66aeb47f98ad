/*
 * Runs the document's export commands and turns their outcome into true or false. Each one returns
 * false without a document and catches standard exceptions, which go to ReportException.
 */
#include "reports/ui/ProposalCommands.h"

#include <vector>

#include "services/QuorError.h"
#include "app/ui/OptionCommands.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/UiHooks.h"
#include "reports/ProposalCSVGenerator.h"
#include "reports/ProposalStrings.h"

namespace {

// Needs at least one code. A code the project knows is thrown as its own error; any other is shown
// in unsigned hexadecimal, so 255 reads "ff" and -1 reads "ffffffff".
[[noreturn]] void ThrowFirstCode(const std::vector<int>& codes)
{
    if (std::unique_ptr<CQuorError> error = CProject::CreateErrorFromCode(codes.front()))
        throw CQuorError(*error);
    throw CQuorError(QString::number(unsigned(codes.front()), 16));
}

} // namespace

bool RunExportProposalFile(QWidget* parent, CQuorProjectDoc* doc)
{
    if (!doc)
        return false;
    try {
        if (doc->ValidateAllControlSystems(1) != 1)
            return false;
        // With a specification file the options dialog decides whether to go on; without one, only
        // a Yes does.
        if (CProposalCSVGenerator::HasProposalSpecFile()) {
            if (!RunProposalOption(parent))
                return false;
        } else if (QuorMessageBoxId(kMsgProposalNoSpecs, kMbYesNo | kMbIconQuestion) != kIdYes) {
            return false;
        }
        return doc->ExportProposalFile() == 1;
    } catch (const std::exception& e) {
        ReportException(e);
    }
    return false;
}

bool RunExportLoadAndModelInfo(CQuorProjectDoc* doc)
{
    if (!doc)
        return false;
    try {
        std::vector<int> codes;
        if (doc->ExportLoadAndModelInfo(codes) == 1)
            return true;
        // The throw is caught just below and reported there; a failure without codes returns false
        // silently.
        if (!codes.empty())
            ThrowFirstCode(codes);
    } catch (const std::exception& e) {
        ReportException(e);
    }
    return false;
}

bool RunExportCoolingHeatingSchedule(CQuorProjectDoc* doc)
{
    if (!doc)
        return false;
    try {
        return doc->ExportCoolingHeatingSchedule() == 1;
    } catch (const std::exception& e) {
        ReportException(e);
    }
    return false;
}
