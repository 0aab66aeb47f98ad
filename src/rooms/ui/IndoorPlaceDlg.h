#pragma once
#include "rooms/ui/UnitBoxDlg.h"

class CGroup;
class CIndoorDevice;
class CProject;
class CSystem;
class QTreeWidgetItem;
namespace Ui {
class IndoorPlaceDlg;
}

// The "Indoor Unit" box (220) beside the diagram: the current system's
// indoor units that wait to be placed, by control group. A drag from the
// list places the unit in the diagram through the piping view. The main
// frame owns it (created hidden); its close box only hides it.
class QUORGUI_API CIndoorPlaceDlg : public CUnitBoxDlg {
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

    void FillSystemTree();
    void Refresh() { FillSystemTree(); }
    void FillUnitList();
    // The list item's unit (the (n - k - 1)-th unplaced unit of the group) becomes the box's current unit.
    CIndoorDevice* ChooseUnit(int listIndex);
    void OnBeginDrag(int listIndex) override;
    void OnRemoveComponent();
    void OnRemoveAllComponents();
    std::unique_ptr<QMenu> MakeListMenu() override;
    std::unique_ptr<QMenu> MakeTreeMenu() override;

protected:
    void Refill() override { FillSystemTree(); }

private:
    CProject* Project() const;
    CSystem* System() const;
    const CGroup* SelectedGroup() const;
    static bool InGroup(const CIndoorDevice* unit, const CGroup* group);

    std::unique_ptr<Ui::IndoorPlaceDlg> m_ui;
    QTreeWidgetItem* m_root = nullptr;
    int m_firstFill = 1;
    int m_selectedGroup = 0;
};
