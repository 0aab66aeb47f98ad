#pragma once
#include "GuiExport.h"

class CQuorProjectDoc;
class QWidget;

// Proposal > Export Proposal File: checks the control systems, asks for the
// proposal options (or whether to go on without proposal data) and exports.
// Exceptions are reported here; none leaves the command. True when the file
// was written, so that the caller refreshes the arrangement sheet.
QUORGUI_API bool RunExportProposalFile(QWidget* parent, CQuorProjectDoc* doc);
// Proposal > C/H load and model information: an address rule that fails is
// reported as the error of its first code. True when the file was written.
QUORGUI_API bool RunExportLoadAndModelInfo(CQuorProjectDoc* doc);
// Proposal > Actual Cooling Heating Schedule. True when the file was written.
QUORGUI_API bool RunExportCoolingHeatingSchedule(CQuorProjectDoc* doc);
