#include "document/ProjectDoc.h"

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
