#include "reports/ui/ProposalCommands.h"

#include "app/QuorError.h"
#include "app/ui/OptionCommands.h"
#include "document/ProjectDoc.h"
#include "framework/UiHooks.h"
#include "reports/ProposalCSVGenerator.h"
#include "reports/ProposalStrings.h"

void RunExportProposalFile(QWidget* parent, CQuorProjectDoc* doc)
{
    if (!doc)
        return;
    try {
        if (doc->ValidateAllControlSystems(1) != 1)
            return;
        if (CProposalCSVGenerator::HasProposalSpecFile()) {
            if (!RunProposalOption(parent))
                return;
        } else if (QuorMessageBoxId(kMsgProposalNoSpecs, kMbYesNo | kMbIconQuestion) != kIdYes) {
            return;
        }
        doc->ExportProposalFile();
    } catch (const std::exception& e) {
        ReportException(e);
    }
}
