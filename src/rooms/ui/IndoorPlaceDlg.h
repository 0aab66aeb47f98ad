#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

class CGroup;
class CIndoorDevice;
class CMainFrame;
class CPipingViewWidget;
class CProject;
class CQuorProjectDoc;
class CSystem;
class QListWidget;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class IndoorPlaceDlg;
}

// The "Indoor Unit" box (220) beside the diagram: the current system's
// indoor units that wait to be placed, by control group. A drag from the
// list places the unit in the diagram through the piping view. The main
// frame owns it (created hidden); its close box only hides it.
class QUORGUI_API CIndoorPlaceDlg : public CQuorDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 220;
    static constexpr int kViewCommand = 20173;

    explicit CIndoorPlaceDlg(QWidget* parent = nullptr);
    ~CIndoorPlaceDlg() override;

    // Creates the frame's box, hidden, and wires it to the frame's document,
    // piping view, View command and placement. Once per frame.
    static CIndoorPlaceDlg* Install(CMainFrame* frame);
    // The frame's box, null before Install.
    static CIndoorPlaceDlg* Of(QWidget* frame);

    void SetDocument(CQuorProjectDoc* doc) { m_doc = doc; }
    void SetPipingView(CPipingViewWidget* view) { m_view = view; }
    QTreeWidget* Tree() const;
    QListWidget* List() const;

    void FillSystemTree();
    void Refresh() { FillSystemTree(); }
    void FillUnitList();
    // The list item's unit (the (n - k - 1)-th unplaced unit of the group) becomes the box's current unit.
    CIndoorDevice* ChooseUnit(int listIndex);
    // The start of a drag from the list.
    void OnBeginDrag(int listIndex);
    void OnRemoveComponent();
    void OnRemoveAllComponents();
    // The context menus; null where none pops up.
    std::unique_ptr<QMenu> MakeListMenu();
    std::unique_ptr<QMenu> MakeTreeMenu();

    // The View command's flag.
    int IsShownFlag() const { return m_shown; }
    void SetShown(bool show);

    void StorePlacement() const;
    // False without a stored placement.
    bool RestorePlacement();
    // Where the box first shows without one.
    void PlaceByDefault();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    CProject* Project() const;
    CSystem* System() const;
    const CGroup* SelectedGroup() const;
    static bool InGroup(const CIndoorDevice* unit, const CGroup* group);

    std::unique_ptr<Ui::IndoorPlaceDlg> m_ui;
    CQuorProjectDoc* m_doc = nullptr;
    CPipingViewWidget* m_view = nullptr;
    QTreeWidgetItem* m_root = nullptr;
    int m_firstFill = 1;
    int m_selectedGroup = 0;
    int m_shown = 0;
    QPoint m_pressPos;
    int m_pressRow = -1;
};
