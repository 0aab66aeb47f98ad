#pragma once
#include <memory>
#include <QPoint>
#include <QSize>
#include "app/ui/QuorDialog.h"

class CMainFrame;
class CPipingViewWidget;
class CQuorPipingApp;
class CQuorProjectDoc;
class CSplitterControl;
struct CWindowPlacement;
class QListWidget;
class QMenu;
class QTreeWidget;

// What the two unit boxes beside the diagram share: a tool window that
// only hides, a tree of what the units belong to beside a list of the units
// to drag into the diagram, the View command's flag and the stored placement.
class QUORGUI_API CUnitBoxDlg : public CQuorDialog {
    Q_OBJECT
public:
    using GetPlacement = int (CQuorPipingApp::*)(CWindowPlacement*) const;
    using SetPlacement = int (CQuorPipingApp::*)(const CWindowPlacement&);

    void SetDocument(CQuorProjectDoc* doc) { m_doc = doc; }
    void SetPipingView(CPipingViewWidget* view) { m_view = view; }
    QTreeWidget* Tree() const { return m_tree; }
    QListWidget* List() const { return m_list; }

    // The start of a drag from the list.
    virtual void OnBeginDrag(int listIndex) = 0;
    // The context menus; null where none pops up.
    virtual std::unique_ptr<QMenu> MakeListMenu() = 0;
    virtual std::unique_ptr<QMenu> MakeTreeMenu() = 0;

    // The View command's flag.
    int IsShownFlag() const { return m_shown; }
    // Not shown yet: its first show fills it afresh.
    bool WaitsForFirstShow() const { return !m_everShown; }
    void SetShown(bool show);
    // As it opens: the tree wide enough for its longest label, the box
    // growing for it as far as the screen holds it (never shrinking).
    void FitTreeToLabels();

    void StorePlacement() const;
    // False without a stored placement.
    bool RestorePlacement();
    // Where the box first shows without one, beside the other unit box:
    // both are placed again when that one, too, takes its default place in
    // the same turn of events (it may have widened meanwhile).
    void PlaceByDefault();
    // The next show places the box by default after filling and widening it.
    void PlaceByDefaultAsItShows() { m_placeAsItShows = true; }

protected:
    // slot: the box's place beside the other one along the diagram.
    CUnitBoxDlg(QWidget* parent, int slot, GetPlacement get, SetPlacement set);

    // After the form is set up: the window, the tree, the bar that sizes it and the list.
    void SetUpBox(QTreeWidget* tree, CSplitterControl* bar, QListWidget* list);
    // Fills the tree afresh, and the list with it, as the box shows.
    virtual void Refill() = 0;
    // The frame's box, hidden, with the frame's document and piping view, its
    // placement watched and the View command given.
    static void Attach(CUnitBoxDlg* box, CMainFrame* frame, int viewCommand, bool roomBox = false);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

    // The other of the two unit boxes; null where the frame has none.
    CUnitBoxDlg* OtherUnitBox() const;
    // Where both boxes stand at the places the default rule gives them at
    // their sizes (neither moved by the user), both are placed by it again
    // with this box width wide and its tree treeWidth: true when that leaves
    // the box the width over no other tool window, else nothing changes.
    bool PlaceAgainWithDefaultNeighbour(int width, int treeWidth);
    // The main window's other tool windows shown now.
    QList<const QWidget*> OtherToolWindows() const;
    // The widest the box may grow: its screen's width with its frame.
    int WidestOnScreen() const;
    // The width a default place leaves the box: what its tree's labels
    // need with the list's share beside, else its least width.
    int LeastWidthForLabels() const;

    // While the document builds many systems at once (an import) the box
    // leaves its refills to the update that closes the build: each refill
    // walks the control system or the project.
    bool WaitsForBuild() const;

    CQuorProjectDoc* m_doc = nullptr;
    CPipingViewWidget* m_view = nullptr;

private:
    const int m_slot;
    const GetPlacement m_getPlacement;
    const SetPlacement m_setPlacement;
    QTreeWidget* m_tree = nullptr;
    QListWidget* m_list = nullptr;
    int m_shown = 0;
    bool m_everShown = false;
    bool m_placeAsItShows = false;
    // Placed by default in this turn of events.
    bool m_placingByDefault = false;
    QSize m_sizeToPlace;
    QPoint m_pressPos;
    int m_pressRow = -1;
};
