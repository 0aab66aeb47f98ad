#pragma once
#include "GuiExport.h"

class QWidget;

// The open and save file dialog the engine runs with kFileNameDialogId on an
// SFileNameRequest (services/FileNameRequest.h): title, starting folder,
// proposed name, "Name (*.ext)|*.ext" filters (the first preselected),
// default extension, must-exist and overwrite-prompt flags. On OK the chosen
// path is in request.fileName and the answer is kIdOk; else kIdCancel.
QUORGUI_API int RunFileNameDialog(void* data, QWidget* parent);
