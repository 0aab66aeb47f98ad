#pragma once
#include <memory>
#include <QStringList>
#include "app/ui/QuorDialog.h"

class CIndoorDevice;
class CMainFrame;
class CPipingViewWidget;
class CQuorProjectDoc;
class CRoom;
class CSystem;
class QListWidget;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class IndoorRoomDlg;
}

// The "Indoor Unit (each room)" box (424) beside the diagram: the rooms of
// the project and, for the selected room, its units that wait for a system
// and fit the current one (its line and UL flag). A drag from the list
// places the unit in the diagram; the room then no longer lists it.
class QUORGUI_API CIndoorRoomDlg : public CQuorDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 424;
    static constexpr int kViewCommand = 20308;

    explicit CIndoorRoomDlg(QWidget* parent = nullptr);
    ~CIndoorRoomDlg() override;

    static CIndoorRoomDlg* Install(CMainFrame* frame);
    static CIndoorRoomDlg* Of(QWidget* frame);

    void SetDocument(CQuorProjectDoc* doc) { m_doc = doc; }
    void SetPipingView(CPipingViewWidget* view) { m_view = view; }
    QTreeWidget* Tree() const;
    QListWidget* List() const;

    void FillRoomTree();
    void FillUnitList();
    // Placed units' descriptions that name no room, sorted without regard to case.
    QStringList CollectForeignRoomNames() const;
    void OnUnitChanged(int listIndex);
    void OnBeginDrag(int listIndex);
    void OnRemoveComponent();
    void OnRemoveAllComponents();
    std::unique_ptr<QMenu> MakeListMenu();
    std::unique_ptr<QMenu> MakeTreeMenu();
    CRoom* SelectedRoom() const;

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
    CSystem* ListingSystem() const;
    // Whether the unit is listed for the current system.
    bool Lists(const CRoom* room, const CIndoorDevice* unit, const CSystem* system) const;

    std::unique_ptr<Ui::IndoorRoomDlg> m_ui;
    CQuorProjectDoc* m_doc = nullptr;
    CPipingViewWidget* m_view = nullptr;
    int m_firstFill = 1;
    int m_selectedRoom = 0;
    int m_shown = 0;
    QPoint m_pressPos;
    int m_pressRow = -1;
};
