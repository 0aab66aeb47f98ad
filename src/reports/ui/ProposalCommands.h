#pragma once
#include "GuiExport.h"

class CQuorProjectDoc;
class QWidget;

// Proposal > Export Proposal File: checks the control systems, asks for the
// proposal options (or whether to go on without proposal data) and exports.
// Exceptions are reported here; none leaves the command.
QUORGUI_API void RunExportProposalFile(QWidget* parent, CQuorProjectDoc* doc);
