#pragma once
#include <functional>
#include <QAbstractScrollArea>
#include "GuiExport.h"
#include "app/CmdTarget.h"
#include "systems/QuorPipingView.h"

class CObject;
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
        // The outdoor unit's Detail dialog; nonzero when accepted.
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

private:
    // The start flow of a new or opened document; false when it stopped.
    bool RunStartFlow();
    bool FinishStartFlow();
    void UpdateScrollBars();

    CQuorProjectDoc* m_doc;
    CQuorProjectView* m_projectView = nullptr;
    Hooks m_hooks;
    QSize m_total;
    CDeviceTotalStatus* m_totals = nullptr;
    CRevision* m_revision = nullptr;
    CDesignCondition* m_condition = nullptr;
    bool m_externalDrag = false;
    int m_draggedKind = -1;
};
