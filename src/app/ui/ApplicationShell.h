#pragma once
#include <functional>
#include <memory>
#include <QString>
#include <QStringList>
#include "GuiExport.h"
#include "app/CmdTarget.h"

class CMainFrame;
class CQuorPipingApp;
class CQuorProjectDoc;
class IFrameModes;
class ISeriesSelectHost;

// The GUI half of the application object: it makes the one document and
// the main frame, runs the start flow and handles the application's and the
// document's commands (New, Open, Save, Save As, Exit, About, Help).
class QUORGUI_API CApplicationShell : public CCmdTarget {
public:
    // The engine's application object must exist; the catalogue is loaded by
    // the document unless one is given.
    explicit CApplicationShell(CQuorProjectDoc* doc = nullptr);
    ~CApplicationShell() override;
    CApplicationShell(const CApplicationShell&) = delete;
    CApplicationShell& operator=(const CApplicationShell&) = delete;

    static CApplicationShell* Instance();

    CQuorProjectDoc* Document() const { return m_doc; }
    CMainFrame* Frame() const { return m_frame.get(); }
    CCmdTarget* DocumentTarget() { return &m_docTarget; }

    // The start after the command line: a named file is opened, else (and
    // when the file is refused) a new project with the task selection. Then
    // beforeWindow runs and the main window is shown, unless the user left
    // the program in the start flow (false then).
    // fileOpened: the document holds the named file already, read before
    // the shell was made; only the views' first update is left of the open.
    bool Start(const QStringList& arguments, const std::function<void()>& beforeWindow = {}, bool fileOpened = false);
    // Whether the user chose to leave the program before the window was shown.
    bool ExitRequested() const { return m_exitRequested; }
    // Ends the program as the user asked: before the window is up the start
    // gives up, after it the main window closes once the current event is over.
    void RequestClose();

    // --- the application's commands ---
    void OnNewProject();
    void OnOpenProject();
    void OpenProjectForTask();
    // Opens the file into the one document (the framework's open-document):
    // the open document itself when it is that file, else after the save prompt.
    bool OpenDocumentFile(const QString& path);
    // Help: the manual beside the program in the user's PDF viewer.
    void OnHelpManual();

    // Runs the views' first update for the document's new contents.
    void InitialUpdate();

private:
    void RegisterCommands();
    void WireFrame();
    bool NewDocument();
    void ShowMainWindow();
    // After a file opened where no region is chosen yet (a first start with a
    // file named): the program takes the file's region and reads the file
    // again under it, so that what is offered from then on reopens. False
    // when the file names no region or is refused under its own.
    bool TakeRegionOfOpenedFile(const QString& path);

    std::unique_ptr<CQuorProjectDoc> m_ownedDoc;
    CQuorProjectDoc* m_doc = nullptr;
    // Before the frame, which keeps a pointer to it until it goes.
    std::unique_ptr<IFrameModes> m_modes;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<ISeriesSelectHost> m_seriesHost;
    CCmdTarget m_docTarget;
    bool m_exitRequested = false;
};
