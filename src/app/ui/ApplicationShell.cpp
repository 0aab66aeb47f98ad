#include "app/ui/ApplicationShell.h"
#include "controlviews/ui/ControlViewCommands.h"
#include "controlviews/ui/ControlViewModes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#include "app/ui/MainFrame.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "reports/ui/VQErrorDlg.h"
#include "app/ui/ModalSeam.h"
#include "app/ui/OptionCommands.h"
#include "dialogs/ui/SeriesSelectDlg.h"
#include "rooms/ui/TaskSelectDlg.h"
#include "app/CommandRouter.h"
#include "services/FileNameRequest.h"
#include "app/MenuTables.h"
#include "services/QuorPipingApp.h"
#include "app/QuorPipingCommandLineInfo.h"
#include "services/SharedTables.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/RegularFile.h"
#include "framework/UiHooks.h"
#include "model/OutdoorDevice.h"
#include "systems/System.h"
#include "services/GraphicsContext.h"
#include "views/ui/EcListView.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"
#include "reports/ExportFile.h"
#include "reports/ui/ReportCommands.h"

namespace {
enum : UINT { kOpenTitle = 61440, kMsgChooseRegionFirst = 40612, kDiscardAndReload = 187 };
enum : int {
    kIdFileNew = 57600, kIdFileOpen = 57601, kIdFileSave = 57603, kIdFileSaveAs = 57604, kIdAppAbout = 57664,
    kIdAppExit = 57665, kIdChangeProjectProperty = 20122, kIdHelpManual = 20240,
};
CApplicationShell* g_shell = nullptr;

// What the series selection asks of the frame and the system list.
class CSeriesHost : public ISeriesSelectHost {
public:
    explicit CSeriesHost(CMainFrame* frame) : m_frame(frame) {}
    void RemoveSelectedSystem() override { m_frame->ProjectView()->RemoveSelectedSystem(); }
    void SetSkipChecksOnce() override { m_frame->SetSkipChecksOnce(1); }
    void PostControlView() override { m_frame->Router().Post(20146); }
    void IgnoreNextSystemListDrag() override { m_frame->ProjectView()->SetSkipNextDrag(1); }

private:
    CMainFrame* m_frame;
};

// The largest pictures the current system's first paint draws, its outdoor
// unit's and its legend's: read on a worker while the window comes up.
void PrepareSystemPictures(CQuorProjectDoc* doc)
{
    CProject* project = doc ? doc->GetCurrentProject() : nullptr;
    CSystem* system = project ? project->GetCurrentSystem() : nullptr;
    if (!system)
        return;
    std::vector<int> ids;
    if (const auto* outdoor = dynamic_cast<const COutDoorDevice*>(system->GetRoot()))
        ids.push_back(outdoor->DiagramBitmapId());
    if (system->GetShowDescriptionBox())
        ids.push_back(system->GetDescriptionBox().GetLegendBitmapId());
    CGraphicsContext::PrepareBitmaps(ids);
}

// The same file as the file system sees it: by its identity when both
// exist (a link or another spelling of the folder names it too), else by
// the exact path. Names differing only in case are two files here.
bool SamePath(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    struct stat sa {};
    struct stat sb {};
    if (::stat(FileNameBytes(a).constData(), &sa) == 0 && ::stat(FileNameBytes(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}
} // namespace

CApplicationShell::CApplicationShell(CQuorProjectDoc* doc)
{
    if (!doc) {
        m_ownedDoc = std::make_unique<CQuorProjectDoc>();
        doc = m_ownedDoc.get();
    }
    m_doc = doc;
    if (QuorApp())
        QuorApp()->SetActiveProjectDoc(m_doc);
    m_frame = std::make_unique<CMainFrame>(m_doc);
    WireFrame();
    RegisterCommands();
    m_frame->UpdateToolBar();
    if (!g_shell)
        g_shell = this;
}

CApplicationShell::~CApplicationShell()
{
    if (g_shell == this)
        g_shell = nullptr;
    CQuorProjectDoc::SetAppErrorSink({});
    if (m_doc) {
        m_doc->SetUpdateHandler({});
        m_doc->SetMenuReloadHandler({});
    }
    m_frame.reset();
    if (QuorApp() && QuorApp()->GetActiveProjectDoc() == m_doc)
        QuorApp()->SetActiveProjectDoc(nullptr);
}

CApplicationShell* CApplicationShell::Instance()
{
    return g_shell;
}

void CApplicationShell::WireFrame()
{
    CMainFrame* frame = m_frame.get();
    m_modes = std::make_unique<CControlViewModes>(m_doc);
    frame->SetModes(m_modes.get());
    RegisterControlViewCommands(*frame, m_doc);
    frame->SetDocumentTarget(&m_docTarget);
    frame->SetApplicationTarget(this);
    report_commands::AddFrameExports(*frame, [this] { return m_doc; }, [this] { return m_frame.get(); },
                                     [this] { m_modes->RefreshModeView(); });
    frame->SetOpenDocument([this](const QString& path) { return OpenDocumentFile(path); });
    m_doc->SetUpdateHandler([frame](CObject* hint) { frame->OnDocumentUpdate(hint); });
    // Queued: the dialog may have been opened from a menu of the bar being replaced.
    m_doc->SetMenuReloadHandler([frame] {
        QuorPostCall(frame, [frame] {
            if (frame->MenuId() == kMenuMain)
                frame->LoadMainMenuForArea();
        });
    });
    CQuorProjectDoc::SetAppErrorSink([frame](int code, const QString& detail) { frame->OnFileErrorMessage(code, detail); });
    CPipingViewWidget::Hooks& hooks = frame->PipingView()->GetHooks();
    hooks.openProjectForTask = [this] { OpenProjectForTask(); };
    hooks.requestClose = [this] { RequestClose(); };
    frame->ProjectView()->SetCloseRequest(hooks.requestClose);
    hooks.runTaskSelection = [frame](int* task) {
        CTaskSelectDlg dlg(frame->isVisible() ? frame : nullptr);
        if (QuorRunModal(&dlg) != QDialog::Accepted || dlg.m_nTaskCode < 0)
            return false;
        *task = dlg.m_nTaskCode;
        return true;
    };
    CIndoorPlaceDlg::Install(frame);
    CIndoorRoomDlg::Install(frame);
    CVQErrorDlg::Install(frame);
    m_seriesHost = std::make_unique<CSeriesHost>(frame);
    frame->ProjectView()->SetSeriesDialogRunner([this, frame](CQuorProjectDoc* doc) {
        return RunSeriesSelection(doc, m_seriesHost.get(), frame->isVisible() ? frame : nullptr);
    });
}

void CApplicationShell::RequestClose()
{
    // Before the window is up there is nothing to close: the start ends the program.
    if (!QuorApp() || !QuorApp()->IsMainWindowShown()) {
        m_exitRequested = true;
        return;
    }
    CMainFrame* frame = m_frame.get();
    QuorPostCall(frame, [frame] { frame->close(); });
}

void CApplicationShell::RegisterCommands()
{
    report_commands::AddDocumentExports(m_docTarget, [this] { return m_doc; });
    OnCommand(kIdFileNew, [this](int) { OnNewProject(); });
    OnCommand(kIdFileOpen, [this](int) { OnOpenProject(); });
    OnCommand(kIdHelpManual, [this](int) { OnHelpManual(); });
    OnCommand(kIdAppAbout, [this](int) { RunAbout(m_frame.get()); });
    OnCommand(kIdAppExit, [this](int) {
        if (m_frame)
            m_frame->close();
    });
    m_docTarget.OnCommand(kIdFileSave, [this](int) {
        m_doc->DoSave(m_doc->GetPathName(), 1);
        m_frame->UpdateTitle();
    });
    m_docTarget.OnCommand(kIdFileSaveAs, [this](int) {
        m_doc->DoSave(QString(), 1);
        m_frame->UpdateTitle();
    });
    // File > Change Project Property.
    m_docTarget.OnCommand(kIdChangeProjectProperty, [this](int) {
        if (m_doc->EditProjectProperty())
            m_doc->UpdateAllViews();
    });
}

void CApplicationShell::InitialUpdate()
{
    // The lists are built anew from the contents: a deletion the views never saw is done with.
    m_doc->ClearChangeFlags(kHintContentsDeleted);
    m_doc->SetChangeFlags(kHintControlSystemList | kHintRebuildSystemList);
    m_frame->EcListView()->OnUpdate(nullptr);
    m_frame->ProjectView()->OnInitialUpdate();
    m_frame->PipingView()->OnInitialUpdate();
    PrepareSystemPictures(m_doc);
    m_frame->UpdateTitle();
}

bool CApplicationShell::NewDocument()
{
    if (!m_doc->SaveModified())
        return false;
    if (!m_doc->OnNewDocument())
        return false;
    InitialUpdate();
    return true;
}

bool CApplicationShell::OpenDocumentFile(const QString& path)
{
    const QString oldPath = m_doc->GetPathName();
    const bool same = SamePath(path, oldPath);
    if (same && !m_doc->IsModified()) {
        // The open document is that file.
        m_frame->activateWindow();
        return true;
    }
    if (same) {
        // The file again over changes made since: read again once the user
        // drops them, on every route (File > Open, a drop, a task).
        if (QuorMessageBoxId(kDiscardAndReload, kMbYesNo | kMbIconWarning) != kIdYes)
            return false;
        m_doc->SetPathName(QString());
        m_doc->SetModifiedFlag(0);
    } else if (!m_doc->SaveModified()) {
        return false;
    }
    if (!m_doc->OnOpenDocument(path)) {
        // A failed reload keeps the document as it was, changes and all.
        if (same) {
            m_doc->SetPathName(oldPath);
            m_doc->SetModifiedFlag(1);
        }
        return false;
    }
    InitialUpdate();
    return true;
}

void CApplicationShell::OnNewProject()
{
    CQuorPipingApp* app = QuorApp();
    if (!app)
        return;
    app->StartMode = kStartTaskSelection;
    NewDocument();
    if (app->StartMode != kStartTaskSelection)
        return;
    if (app->IsMainWindowShown())
        m_frame->activateWindow();
    if (m_doc->m_pendingChange) {
        m_doc->ClearChangeFlags(kHintNotPainted);
        m_doc->SetChangeFlags(kHintStartFlow);
        m_doc->NotifyChanged();
    }
}

void CApplicationShell::OnOpenProject()
{
    CQuorPipingApp* app = QuorApp();
    QString path;
    if (!app || !app->PromptOpenFileName(&path, kOpenTitle, kOfnFileMustExist, 1))
        return;
    app->StartMode = kStartProjectOpened;
    // Only a folder whose file opened is offered again.
    if (OpenDocumentFile(path))
        app->SetAppOpenLastPath(QFileInfo(path).absolutePath());
    m_frame->activateWindow();
    m_frame->raise();
}

void CApplicationShell::OpenProjectForTask()
{
    CQuorPipingApp* app = QuorApp();
    QString path;
    if (!app || !app->PromptOpenFileName(&path, kOpenTitle, kOfnFileMustExist, 1))
        return;
    app->StartMode = kStartNothingPending;
    // Only a folder whose file opened is offered again.
    if (OpenDocumentFile(path))
        app->SetAppOpenLastPath(QFileInfo(path).absolutePath());
    m_frame->activateWindow();
    m_frame->raise();
}

void CApplicationShell::OnHelpManual()
{
    // The manual opens in the user's viewer; the program does not wait for it.
    // When nothing opens it, the user is told where it is, as for every
    // other file handed over.
    QuorOpenOrTellWhere(QDir(QuorPaths::ProgramDir()).absoluteFilePath(QStringLiteral("Manual.pdf")));
}

void CApplicationShell::ShowMainWindow()
{
    m_frame->RestorePlacement();
    // The diagram is the active view from the start, as after a click into
    // it: its View and Component menus work at once.
    m_frame->SetActiveView(m_frame->PipingView());
    m_frame->PipingView()->setFocus();
    m_frame->show();
    if (CQuorPipingApp* app = QuorApp())
        app->MainWindowShown = 1;
}

bool CApplicationShell::TakeRegionOfOpenedFile(const QString& path)
{
    CQuorPipingApp* app = QuorApp();
    if (!app || app->GetAreaIndex() != kAreaNone)
        return true;
    const int area = m_doc->LoadedFileArea();
    if (area < 0 || area >= kSalesAreaCount) {
        // Read under no region, its models may be of any: the user chooses
        // the region first and opens it there.
        QuorMessageBoxId(kMsgChooseRegionFirst, kMbOk | kMbIconInformation);
        return false;
    }
    app->SetArea(SalesRegionName(area));
    if (m_frame && m_frame->MenuId() == kMenuMain)
        m_frame->LoadMainMenuForArea();
    // Its own region's catalogue may refuse a model the first read let in.
    m_doc->SetPathName(QString());
    return OpenDocumentFile(path);
}

bool CApplicationShell::Start(const QStringList& arguments, const std::function<void()>& beforeWindow, bool fileOpened)
{
    // No export runs yet: what a killed one left in the program's folder goes.
    export_file::RemoveLeftoverPartials(QuorPaths::SuiteDir());
    const QString file = CQuorPipingCommandLineInfo::FileToOpen(arguments);
    CQuorPipingApp* app = QuorApp();
    bool opened = false;
    if (!file.isEmpty()) {
        if (app)
            app->StartMode = kStartProjectOpened;
        if (fileOpened) {
            InitialUpdate();
            opened = true;
        } else {
            opened = OpenDocumentFile(file);
        }
        opened = opened && TakeRegionOfOpenedFile(file);
    }
    if (!opened) {
        // With no file, or after a refused one (its message has been shown),
        // the user goes on from the task selection.
        OnNewProject();
        if (m_exitRequested)
            return false;
    }
    if (beforeWindow)
        beforeWindow();
    ShowMainWindow();
    return true;
}
