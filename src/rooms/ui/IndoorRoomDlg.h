#pragma once
#include <QStringList>
#include "rooms/ui/UnitBoxDlg.h"

class CIndoorDevice;
class CRoom;
class CSystem;
namespace Ui {
class IndoorRoomDlg;
}

// The "Indoor Unit (each room)" box (424) beside the diagram: the rooms of
// the project and, for the selected room, its units that wait for a system
// and fit the current one (its line and UL flag). A drag from the list
// places the unit in the diagram; the room then no longer lists it.
class QUORGUI_API CIndoorRoomDlg : public CUnitBoxDlg {
    Q_OBJECT
public:
    static constexpr int kDialogId = 424;
    static constexpr int kViewCommand = 20308;

    explicit CIndoorRoomDlg(QWidget* parent = nullptr);
    ~CIndoorRoomDlg() override;

    static CIndoorRoomDlg* Install(CMainFrame* frame);
    static CIndoorRoomDlg* Of(QWidget* frame);

    void FillRoomTree();
    void FillUnitList();
    // Placed units' descriptions that name no room, sorted without regard to case.
    QStringList CollectForeignRoomNames() const;
    void OnUnitChanged(int listIndex);
    void OnBeginDrag(int listIndex) override;
    void OnRemoveComponent();
    void OnRemoveAllComponents();
    std::unique_ptr<QMenu> MakeListMenu() override;
    std::unique_ptr<QMenu> MakeTreeMenu() override;
    CRoom* SelectedRoom() const;

protected:
    void Refill() override { FillRoomTree(); }

private:
    // What the tree lists: the rooms with their unit counts, and the
    // foreign names in the order the project meets them (sorted as listed).
    struct SListed {
        QStringList rooms;
        QList<int> counts;
        QStringList foreign;
        bool operator==(const SListed&) const = default;
    };
    QStringList ForeignRoomNamesAsMet() const;
    CSystem* ListingSystem() const;
    // Whether the unit is listed for the current system.
    bool Lists(const CRoom* room, const CIndoorDevice* unit, const CSystem* system) const;

    std::unique_ptr<Ui::IndoorRoomDlg> m_ui;
    int m_firstFill = 1;
    SListed m_listed;
    int m_selectedRoom = 0;
};
