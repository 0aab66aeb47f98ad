#pragma once
#include "GuiExport.h"

// Registers the document's dialogs under their ids (168 "Project Property").
QUORGUI_API void RegisterDocumentDialogs();
