#pragma once
#include "GuiExport.h"

class CProject;
class QWidget;

// The option commands: each loads its dialog's values from the user
// settings (a missing setting leaves the dialog's default), runs the dialog
// and stores every value after OK. True for OK.
QUORGUI_API bool RunCapacitySetting(QWidget* parent = nullptr);
QUORGUI_API bool RunPipeSizeSelection(QWidget* parent = nullptr);
QUORGUI_API bool RunPdfOutputOption(QWidget* parent = nullptr);
// "productfeature" is 0 when missing, the four contents 1.
QUORGUI_API bool RunProposalOption(QWidget* parent = nullptr);
// The user setting dialog loads and stores its own settings.
QUORGUI_API bool RunUserSetting(QWidget* parent = nullptr);
QUORGUI_API void RunAbout(QWidget* parent = nullptr);
