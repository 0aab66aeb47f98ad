#pragma once
#include <functional>
#include "GuiExport.h"

class CCmdTarget;
class CQuorProjectDoc;
class CSystem;
class QWidget;

// The export commands of the menus, added to the targets that own them:
// the system exports to the views that show the current system, the
// project and control-system exports to the document.
namespace report_commands {

QUORGUI_API void AddSystemExports(CCmdTarget& target, std::function<CSystem*()> currentSystem);
QUORGUI_API void AddDocumentExports(CCmdTarget& target, std::function<CQuorProjectDoc*()> document);
// The control-system exports alone, for the list of control systems.
QUORGUI_API void AddControlSystemExports(CCmdTarget& target, std::function<CQuorProjectDoc*()> document);

// The frame's data exports: the controllers' initial-setting data (20306);
// refresh shows the arrangement sheet again after a written export.
QUORGUI_API void AddFrameExports(CCmdTarget& target, std::function<CQuorProjectDoc*()> document,
                                 std::function<QWidget*()> owner, std::function<void()> refresh = {});
// 20306 on the document: the control check, the folder, the files; 1 when written.
QUORGUI_API int ExportInitialSettingData(CQuorProjectDoc* doc, QWidget* owner);

} // namespace report_commands
