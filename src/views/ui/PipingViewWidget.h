#pragma once
#include <functional>
#include <memory>
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QCursor>
#include "GuiExport.h"
#include "app/CmdTarget.h"
#include "app/ui/MenuNode.h"
#include "views/ui/PipingToolTipCtrl.h"
#include "systems/QuorPipingView.h"

class CDevice;
class CDeviceAttribute;
class CMouseUI;
class CObject;
class CToolBox;
class CCheckBoxDlg;
class CQuorProjectView;
class CSystem;

// The piping diagram of the current refrigerant system: a scroll area that
// is the engine's CQuorPipingView, paints through CSystem::DrawTo and turns
// the document's change bits into the start flows of a new or opened
// project. Mouse editing, the palette and the check-box panel come with the
// diagram editor; their seams are the hooks below.
class QUORGUI_API CPipingViewWidget : public QAbstractScrollArea, public CQuorPipingView, public CCmdTarget {
    Q_OBJECT
public:
    // What the view asks of the rest of the program; every hook may be empty.
    struct Hooks {
        // Runs the task selection; true for OK with *task the chosen code.
        std::function<bool(int* task)> runTaskSelection;
        // The application's open for task 4 (sets StartMode 1 when a project was opened).
        std::function<void()> openProjectForTask;
        // Asks the main window to close (the task selection was left).
        std::function<void()> requestClose;
        // Whether the main frame shows the control view now.
        std::function<bool()> controlViewShown;
        // The unit boxes of the main frame: refill and refresh.
        std::function<void()> refreshBoxes;
        // The palette shows the buttons of the series.
        std::function<void(const QString& series)> showPaletteFor;
        // Stands in for the outdoor unit's Detail dialog when set; nonzero when accepted.
        std::function<int(CSystem* system)> openOutdoorDetail;
    };

    explicit CPipingViewWidget(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CPipingViewWidget() override;

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    Hooks& GetHooks() { return m_hooks; }
    void SetProjectView(CQuorProjectView* view) { m_projectView = view; }

    // --- CQuorPipingView ---
    void RefreshAfterEdit(int discardUndo) override;
    void EndExternalDrag() override;
    void IgnoreNextSystemListDrag() override;
    CQuorProjectDoc* GetDocument() const override { return m_doc; }
    void SetScrollSizes(const CSize& total) override;
    void SetSystemData(CDeviceTotalStatus* totals, CRevision* revision, CDesignCondition* condition) override;
    // Grabs the mouse and polls the modifier keys until the drag ends.
    void BeginExternalDrag(int kind, int origin) override;
    CRect GetClientRect() const override;

    // --- the diagram editor ---
    CMouseUI* MouseUI() const { return m_mouse.get(); }
    CToolBox* ToolBox() const { return m_toolBox; }
    CPipingToolTipCtrl& ToolTip() { return m_toolTip; }
    // Creates the palette as a tool window beside the view (once).
    CToolBox* CreateToolBox();
    // Sizes the palette to its column of buttons and shows it at its stored
    // placement, else beside the main window.
    void FitToolBox();
    // The check-box panel, made with the view. Its View toggle: shown says
    // whether it is wanted (the panel's close button clears it); a mode
    // switch only hides or shows the window.
    CCheckBoxDlg* CheckBoxPanel() const { return m_checkBox; }
    bool IsCheckBoxShown() const { return m_checkBoxShown; }
    void SetCheckBoxShown(bool shown);
    // Refills the panel from the current system now.
    void RefreshCheckBox();
    // The frame's other modes hide the palette and the panel; coming back
    // shows each as it was (the panel per its shown flag).
    void ShowToolWindows(bool show);
    bool IsExternalDrag() const { return m_externalDrag; }
    int DraggedKind() const { return m_draggedKind; }
    int DragOrigin() const { return m_dragOrigin; }
    bool IsButtonDown() const { return m_buttonDown; }
    // The indoor unit a unit box drags (not owned), null for none.
    CDevice* BoxUnit() const { return m_boxUnit; }
    void SetBoxUnit(CDevice* unit) { m_boxUnit = unit; }
    // The box unit comes from a room of the room box; cleared after every drop.
    bool BoxUnitFromRoom() const { return m_boxUnitFromRoom; }
    void SetBoxUnitFromRoom(bool fromRoom) { m_boxUnitFromRoom = fromRoom; }
    void StartPressTimer();
    void StopPressTimer();
    bool IsPressTimerActive() const { return m_pressTimer.isActive(); }
    bool IsAutoScrolling() const { return m_scrollTimer.isActive(); }
    // The drag cursor of the dragged kind: allowed (view 3) or refused (view 2).
    void ShowDragCursor(bool allowed);
    QCursor DragCursor(bool allowed) const;
    // A drag that left the diagram to the left is served by the system list
    // until it comes back (the list hands the mouse back) or ends there.
    void ResumeExternalDrag();
    // The list's end of such a drag: the button counts as pressed in the
    // view again and its timers run again.
    void RearmAfterListDrop();
    bool AreTimersEnabled() const { return m_timersEnabled; }
    // Starts or stops the auto-scroll timer for the last mouse position.
    void UpdateAutoScroll();
    void StopAutoScroll();
    // The vertical and horizontal auto-scroll steps for a client point.
    QPoint AutoScrollStep(QPoint client) const;
    // Runs a command of the view after the current event.
    void PostCommand(int id);
    CPoint ScrollOffset() const;
    // The context menu of a device (the Component menu with its states by
    // series); empty where no menu shows.
    CMenuNode BuildContextMenu(CDevice* device) const;
    // Remove Component: the removal frame, the question, the removal.
    void RemoveComponent();
    // One of the four exclusive label modes (20101, 20102, 20110, 20221).
    void SetLabelMode(int id);
    int SystemCount() const;
    // The dialog of the selected device's kind: mode 1 Change Component,
    // 2 Detail. 1 when an outdoor unit's dialog was accepted and applied.
    int OpenComponentDialog(int mode);

    // The document's update of all views.
    void OnUpdate(CObject* hint);
    void OnInitialUpdate();
    // Opens the root outdoor unit's Detail dialog; nonzero when accepted.
    int OpenOutdoorDetail();
    // The current refrigerant system of the current control system, or null.
    CSystem* CurrentSystem() const;
    QSize ScrollSize() const { return m_total; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void ScheduleCheckBoxRefresh();

private:
    // The start flow of a new or opened document; false when it stopped.
    bool RunStartFlow();
    bool EditNewProjectProperty();
    bool FinishStartFlow();
    void UpdateScrollBars();
    void RegisterEditorCommands();
    // A new device of the model's kind takes the old one's place with the
    // attribute (owned from here) and becomes the selection.
    CDevice* ReplaceWithCopy(CDevice* old, CDeviceAttribute* attribute, const QString& model);
    // The attribute in place when the model stays, else ReplaceWithCopy.
    CDevice* ReplaceOrUpdate(CDevice* old, CDeviceAttribute* attribute, const QString& model);
    // The outdoor unit's dialog (packaged sets or the others); 1 when applied.
    int OpenOutdoorDialog(CSystem* system, int mode);
    // A packaged system after its set changed: the set's indoor units anew.
    void RegeneratePackagedSystem(CSystem* system, const QString& model);

    CQuorProjectDoc* m_doc;
    CQuorProjectView* m_projectView = nullptr;
    Hooks m_hooks;
    bool m_boxUnitFromRoom = false;
    QSize m_total;
    CDeviceTotalStatus* m_totals = nullptr;
    CRevision* m_revision = nullptr;
    CDesignCondition* m_condition = nullptr;
    bool m_externalDrag = false;
    int m_draggedKind = -1;
    int m_dragOrigin = 0;
    bool m_spareRelease = false; // the palette click's own release keeps the drag
    bool m_buttonDown = false;
    bool m_timersEnabled = true; // cleared while the system list serves a drag
    CDevice* m_boxUnit = nullptr;
    CToolBox* m_toolBox = nullptr;
    bool m_toolBoxPlaced = false;
    CCheckBoxDlg* m_checkBox = nullptr;
    bool m_checkBoxShown = true;
    bool m_toolWindowsHidden = false;
    bool m_toolBoxWasShown = false;
    bool m_checkBoxPlaced = false;
    bool m_checkBoxPending = false;
    CPipingToolTipCtrl m_toolTip;
    std::unique_ptr<CMouseUI> m_mouse;
    QBasicTimer m_pressTimer;   // press and hold, 200 ms, once
    QBasicTimer m_dragTimer;    // modifier poll while dragging, 200 ms
    QBasicTimer m_scrollTimer;  // auto-scroll, 50 ms
    QPoint m_lastClientPos;     // where the last mouse event was, client coordinates
};
