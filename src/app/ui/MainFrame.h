#pragma once
#include <QDeadlineTimer>
#include <QKeySequence>
#include <functional>
#include <vector>
#include <QMainWindow>
#include <QPointer>
#include "GuiExport.h"
#include "app/CmdTarget.h"
#include "app/CommandRouter.h"
#include "app/FrameModes.h"
#include "app/ui/MenuNode.h"

class CObject;
class CEcListView;
class CPipingViewWidget;
class CQuorProjectDoc;
class CQuorProjectView;
class CSplitterWndEx;
class QToolBar;
class QUrl;

// The program's one main window: the list of centralized-control systems
// over a row with the list of refrigerant systems and the piping diagram;
// the four view modes with their menus and tool bars; the frame's commands
// and update handlers, the window placement, dropped files and the messages
// of the file-error channel.
class QUORGUI_API CMainFrame : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMainFrame(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CCommandRouter& Router() { return m_router; }
    // The targets after the frame: set once by the start-up.
    void SetDocumentTarget(CCmdTarget* target) { m_docTarget = target; }
    void SetApplicationTarget(CCmdTarget* target) { m_appTarget = target; }
    // The application's open-document operation, used for dropped files.
    void SetOpenDocument(std::function<bool(const QString& path)> open) { m_openDocument = std::move(open); }

    CQuorProjectDoc* Document() const { return m_doc; }
    CEcListView* EcListView() const { return m_ecList; }
    CQuorProjectView* ProjectView() const { return m_projectView; }
    CPipingViewWidget* PipingView() const { return m_pipingView; }
    CSplitterWndEx* OuterSplitter() const { return m_outer; }
    CSplitterWndEx* InnerSplitter() const { return m_inner; }
    QToolBar* ToolBar() const { return m_toolBar; }
    int ToolBarId() const { return m_toolBarId; }
    int ToolBarWidth() const { return m_toolBarWidth; }
    int MenuId() const { return m_menuId; }
    const CMenuNode& CurrentMenu() const { return m_menu; }
    // The view commands go to first; the list of refrigerant systems until another takes the focus.
    CCmdTarget* ActiveView() const;
    void SetActiveView(QWidget* view);

    // --- modes ---
    void SetModes(IFrameModes* modes) { m_modes = modes; }
    IFrameModes::Mode Mode() const { return m_mode; }
    QWidget* ModeView() const { return m_modeView; }
    // A floating box of the main view: hidden while another view is shown,
    // shown again on the way back when `wanted` says its View toggle is on.
    // The room box comes back only from the control view.
    // A box left hidden on the way back is closed (`close`: hidden, its View
    // toggle off), so that View never shows a hidden box ticked.
    void AddMainViewBox(QWidget* box, std::function<void(bool)> show, std::function<bool()> wanted, bool roomBox,
                        std::function<void()> close = {});
    int IsMainViewShown() const { return m_mainViewShown; }
    int IsControlViewShown() const { return m_controlViewShown; }
    void SetSkipChecksOnce(int on) { m_skipChecksOnce = on; }
    int GetSkipChecksOnce() const { return m_skipChecksOnce; }
    int SwitchToControlView();
    void LoadMainMenuForArea();
    // Menu 221 pruned for the control view; pruneSwitch: drop the EC and LAN entries without LAN connection.
    void LoadControlMenu(bool pruneSwitch);
    void LoadToolBar(int toolBarId, int width);
    // What the frame's construction would make first and needs no document:
    // the main tool bar's pictures and the process's first text measure. The
    // start does it while the project is still being read.
    static void PrepareWithoutDocument();

    // --- placements, dropped files, the file-error channel ---
    void RestorePlacement();
    void StorePlacement();
    void OpenDroppedFiles(const QList<QUrl>& urls);
    // The fixed text and icon style of a file-error code; empty for codes that show nothing.
    static QString FileErrorText(int code, unsigned* style = nullptr);
    // A detail (the path and the cause) follows the code's text on a line of its own.
    void OnFileErrorMessage(int code, const QString& detail = {});

    // The document's update of all views.
    void OnDocumentUpdate(CObject* hint);
    void UpdateTitle();
    // The title follows once the events of the moment are done.
    void RequestTitleUpdate();
    // Updates the tool bar's buttons from the router.
    void UpdateToolBar();
    // The desktop's key of a command (New, Open, Save, Undo, Delete, Help),
    // shown beside its menu item; empty for the others.
    static QKeySequence CommandKey(int id);

    // The floating tool windows of the frame (palettes, panels, unit boxes)
    // that are shown, back to front: the one the user last clicked last.
    QList<QWidget*> ToolWindows() const;
    // The tool windows shown with the frame come up on the screen after the
    // frame's own window, so that window managers keep them above it.
    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void RegisterCommands();
    void ApplyMenu(CMenuNode menu, int menuId);
    void CreateCommandKeys();
    // Moves the tool windows with the frame's nearer edges, from the frame's
    // last geometry to its new one.
    void FollowFrame();
    bool ModeSwitchAvailable() const { return m_modes != nullptr; }
    void SwitchToMainView();
    void SwitchBackToMainView();
    // Every switch between the views: its steps (checks, questions, the
    // control model's preparation) in order, then the view. A refusal at any
    // of them leaves the project as it was before the first, with the Undo
    // offered then; only a switch that happens keeps what they wrote.
    bool SwitchMode(IFrameModes::Mode mode, bool hideOuter, const std::function<bool()>& steps);
    bool EnterModeView(IFrameModes::Mode mode, bool hideOuter);
    void CloseModeView();
    void HideBoxes();
    void AfterReturnToMain();
    QString Area() const;
    bool HasLanConnection() const;

    CQuorProjectDoc* m_doc;
    CCommandRouter m_router;
    CCmdTarget* m_docTarget = nullptr;
    CCmdTarget* m_appTarget = nullptr;
    std::function<bool(const QString&)> m_openDocument;
    CSplitterWndEx* m_outer = nullptr;
    CSplitterWndEx* m_inner = nullptr;
    CEcListView* m_ecList = nullptr;
    CQuorProjectView* m_projectView = nullptr;
    CPipingViewWidget* m_pipingView = nullptr;
    QPointer<QWidget> m_activeView;
    QToolBar* m_toolBar = nullptr;
    int m_toolBarId = 0;
    int m_toolBarWidth = 0;
    CMenuNode m_menu;
    int m_menuId = 0;
    IFrameModes* m_modes = nullptr;
    IFrameModes::Mode m_mode = IFrameModes::kMainView;
    QPointer<QWidget> m_modeView;
    struct MainViewBox {
        QPointer<QWidget> box;
        std::function<void(bool)> show;
        std::function<bool()> wanted;
        bool roomBox = false;
        std::function<void()> close;
    };
    std::vector<MainViewBox> m_mainViewBoxes;
    void ShowBoxes(bool withRoomBox);
    int m_mainViewShown = 1;
    int m_controlViewShown = 0;
    int m_skipChecksOnce = 0;
    bool m_firstActivation = true;
    bool m_firstPaint = true;
    QRect m_followedGeometry;
    bool m_followedNormal = true;
    // Until then the frame's rectangle follows a change of its state.
    QDeadlineTimer m_stateSettles;
    QRect m_normalBeforeMaximize;
    // The tool windows the user brought forward, the latest last.
    QList<QPointer<QWidget>> m_toolsForward;
    // A title update waits for the event loop: the marks of one edit ask once.
    bool m_titlePending = false;
};
