#pragma once
#include <functional>
#include <QListWidget>
#include <QPointer>
#include "GuiExport.h"
#include "app/CmdTarget.h"
#include "app/ui/MenuNode.h"
#include "views/ui/EcListView.h"
#include "views/ui/PipingViewWidget.h"

class CObject;
class CEcListView;
class CQuorProjectDoc;
class CPipingViewWidget;
class CSystem;
class QLabel;

// The list of refrigerant systems of the current centralized-control system:
// one icon per system, labelled with its name. Selecting an item makes its
// system current; the list carries the system commands, the New System and
// Change System commands, renaming in place and the drag of a system onto
// another centralized-control system.
class QUORGUI_API CQuorProjectView : public QListWidget, public CCmdTarget {
    Q_OBJECT
public:
    // Series selection dialog for the current system; its dialog result
    // (1299 for its Exit button). Empty: the series stands as it is.
    using SeriesDialogRunner = std::function<int(CQuorProjectDoc* doc)>;

    explicit CQuorProjectView(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CQuorProjectView() override;

    void SetPipingView(CPipingViewWidget* view) { m_pipingView = view; }
    void SetEcListView(CEcListView* view) { m_ecList = view; }
    void SetSeriesDialogRunner(SeriesDialogRunner runner) { m_seriesDialog = std::move(runner); }
    // Posts the close of the main window (the series dialog's Exit).
    void SetCloseRequest(std::function<void()> close) { m_requestClose = std::move(close); }
    void SetBoxRefresh(std::function<void()> refresh) { m_refreshBoxes = std::move(refresh); }

    void OnUpdate(CObject* hint);
    void OnInitialUpdate();
    // Within the update of a document just opened or made: a unit box that
    // has not shown yet leaves its filling to its first show, as the walk
    // over every unit of a large project would be done again there.
    bool InInitialUpdate() const { return m_initialUpdate; }
    bool OfferSeriesSelection();
    void RemoveSelectedSystem();
    void SetSeriesOffer(int on) { m_seriesOffer = on; }
    int GetSeriesOffer() const { return m_seriesOffer; }
    void SetSkipNextDrag(int on) { m_skipNextDrag = on; }
    int GetSkipNextDrag() const { return m_skipNextDrag; }

    // The System menu as the context menu shows it: pruned by the sales
    // area and every entry greyed by what the catalogue offers.
    CMenuNode BuildContextMenu() const;
    // The rename rule of an edited label; false when refused (the label keeps its text).
    bool RenameItem(int index, const QString& text);
    // The end of a system drag over the list of control systems: moves the
    // dragged system to control system `target` when allowed.
    bool DropSystemOn(int target, int draggedIndex);
    // A drag of the diagram (a unit from a unit box, a palette item, a
    // device) that left the diagram over this list: the list holds the
    // mouse until the drag ends here or goes back right of x = 150.
    void TakeExternalDrag();
    // The index of the system that an indoor unit of a unit box, dragged to
    // the point of the list, would move to; -1 for none.
    int UnitDropTargetAt(const QPoint& point) const;
    int UnitDropTarget() const { return m_unitDropTarget; }
    // The icon of a system type code (0 to 16).
    static QIcon SystemIcon(int typeCode);
    int SelectedCount() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RegisterCommands();
    void OnSelectionChanged();
    void OnItemEdited(QListWidgetItem* item);
    QListWidgetItem* AddItem(const CSystem* system);
    void AppendItem(const CSystem* system);
    void FillFromDocument();
    // The grid wide and tall enough for every name, whole.
    void FitGridToNames();
    void SelectCurrent();
    // Selects the current system's item without running the selection change.
    void FollowCurrentSystem();
    void RefreshBoxes();
    void NewSystem(int id);
    void ChangeSystem(int id);
    bool CanChangeTo(const QString& series) const;
    void EndDrag(const QPoint& globalPos, bool drop);
    void ExternalDragMove(const QPoint& point);
    void ExternalDrop();

    CQuorProjectDoc* m_doc;
    QPointer<CPipingViewWidget> m_pipingView;
    QPointer<CEcListView> m_ecList;
    SeriesDialogRunner m_seriesDialog;
    std::function<void()> m_requestClose;
    std::function<void()> m_refreshBoxes;
    int m_seriesOffer = 0;
    int m_skipNextDrag = 0;
    bool m_filling = false;
    bool m_initialUpdate = false;
    // The system drag: pressed item and point, the overlay following the cursor.
    int m_pressedItem = -1;
    QPoint m_pressPoint;
    bool m_dragging = false;
    QLabel* m_dragOverlay = nullptr;
    int m_unitDropTarget = -1;
};
