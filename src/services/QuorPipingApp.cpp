#include "services/QuorPipingApp.h"
#include "services/ProgramObject.h"

#include <algorithm>

#include "services/FileNameRequest.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"

// The constructor and destructor, which make and free the catalogue
// containers, are in catalogue/QuorPipingAppCatalogue.cpp; the operations
// that run documents and imports in app/QuorPipingAppShell.cpp.

namespace {
CQuorPipingApp* g_app = nullptr;

QString FileNameOnly(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}
} // namespace

int CQuorPipingApp::PromptOpenFileName(QString* fileName, UINT titleId, DWORD flags, int openDialog, void* /*docTemplate*/)
{
    if (!fileName)
        return 0;
    SFileNameRequest request;
    request.openDialog = openDialog != 0;
    request.title = LoadQuorString(titleId);
    request.flags = kOfnHideReadOnly | kOfnOverwritePrompt | flags;
    // The name alone: the folder is the one last used.
    request.fileName = FileNameOnly(*fileName);
    // The one document kind, then every file.
    request.filters = {QStringLiteral("VARENTO Ardentis Project Files (*.vdz)|*.vdz"), QStringLiteral("All Files (*.*)|*.*")};
    request.defaultExtension = QStringLiteral("vdz");
    GetAppOpenLastPath(&request.initialFolder);
    if (QuorRunDialog(kFileNameDialogId, &request) != kIdOk)
        return 0;
    *fileName = request.fileName;
    // The folder is not remembered here: the caller stores it once the file
    // opened or saved, so a folder that failed is never offered again.
    return 1;
}

CQuorPipingApp* QuorApp()
{
    return g_app;
}

CQuorPipingApp* ReplaceProgramObject(CQuorPipingApp* app)
{
    CQuorPipingApp* was = g_app;
    g_app = app;
    return was;
}

CQuorProjectDoc* GetActiveProjectDoc()
{
    return g_app ? g_app->GetActiveProjectDoc() : nullptr;
}
