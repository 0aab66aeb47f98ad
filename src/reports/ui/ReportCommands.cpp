/*
 * Binds menu command ids to the static export functions. The handlers hold callbacks rather than
 * pointers, so the current system or document is looked up each time a command runs. The
 * initial-setting export is the longer path: it checks for data, validates the control systems,
 * asks for a folder and then writes.
 */
#include "reports/ui/ReportCommands.h"

#include "app/CmdTarget.h"
#include "services/QuorError.h"
#include "app/ui/DirectoryDialog.h"
#include "document/ProjectProperty.h"
#include "framework/StringTable.h"
#include "reports/InitialSettingExporter.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "reports/ProjectExport.h"
#include "reports/SystemExport.h"
#include "reports/SystemPdfExport.h"
#include "systems/System.h"

namespace report_commands {

void AddSystemExports(CCmdTarget& target, std::function<CSystem*()> currentSystem)
{
    // Wraps an export function in a command handler. The callback is captured by copy because the
    // handler outlives this call; a null system makes the command do nothing.
    auto run = [currentSystem](void (*op)(CSystem&)) {
        return [currentSystem, op](int) {
            if (CSystem* s = currentSystem())
                op(*s);
        };
    };
    target.OnCommand(20098, run(&CSystemExport::ExportCsv));
    target.OnCommand(20124, run(&CSystemExport::ExportUnitQuantity));
    target.OnCommand(20096, run(&CSystemExport::ExportImage));
    target.OnCommand(20097, run(&CSystemExport::CopyToClipboard));
    target.OnCommand(20183, run(&CSystemExport::ExportPdf));
    // 20098 stands for the whole group: if the target already has an update handler for it, none
    // of the five gets this enabling rule.
    if (!target.HasUpdateHandler(20098))
        target.OnUpdateUI({20098, 20124, 20096, 20183, 20097},
                          [currentSystem](CCmdUI& ui) { ui.Enable(currentSystem() != nullptr); });
}

void AddControlSystemExports(CCmdTarget& target, std::function<CQuorProjectDoc*()> document)
{
    auto run = [document](void (*op)(CQuorProjectDoc&)) {
        return [document, op](int) {
            if (CQuorProjectDoc* doc = document())
                op(*doc);
        };
    };
    target.OnCommand(20304, run(&CProjectExport::ExportCsvCentralControl));
    target.OnCommand(20305, run(&CProjectExport::ExportUnitQtyCentralControl));
}

void AddDocumentExports(CCmdTarget& target, std::function<CQuorProjectDoc*()> document)
{
    auto run = [document](void (*op)(CQuorProjectDoc&)) {
        return [document, op](int) {
            if (CQuorProjectDoc* doc = document())
                op(*doc);
        };
    };
    target.OnCommand(20107, run(&CProjectExport::ExportCsvProject));
    target.OnCommand(20167, run(&CProjectExport::ExportUnitQtyProject));
    // The document takes the control-system commands too, so a target set up here needs no
    // separate call for them.
    AddControlSystemExports(target, document);
}

int ExportInitialSettingData(CQuorProjectDoc* doc, QWidget* owner)
{
    if (!doc)
        return 0;
    // Told before the checks and the folder: neither can give it anything to write.
    if (!CInitialSettingExporter::HasDataToWrite(*doc)) {
        CInitialSettingExporter::TellNothingToWrite();
        return 0;
    }
    // Validation runs in mode 1 only when the project has properties and their LAN flag is set,
    // otherwise in mode 0.
    const int lan = doc->GetProjectProperty() && doc->GetProjectProperty()->m_lanConnection ? 1 : 0;
    if (doc->ValidateAllControlSystems(lan) != 1)
        return 0;
    CDirectoryDialog dlg(1, LoadQuorString(609), owner);
    // Any result but 1 counts as cancelled, and nothing is exported.
    if (dlg.DoModal() != 1)
        return 0;
    CInitialSettingExporter exporter;
    return exporter.Export(dlg.GetPath(), doc);
}

void AddFrameExports(CCmdTarget& target, std::function<CQuorProjectDoc*()> document, std::function<QWidget*()> owner,
                     std::function<void()> refresh)
{
    target.OnCommand(20306, [document, owner, refresh](int) {
        try {
            // An empty refresh is allowed and skipped. It runs only after a nonzero result, and
            // inside the try, so a CException it throws is reported as well.
            if (ExportInitialSettingData(document(), owner()) && refresh)
                refresh();
        } catch (const CException& e) {
            ReportException(e);
        }
    });
}

} // namespace report_commands
