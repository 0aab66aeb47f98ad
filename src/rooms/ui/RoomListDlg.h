#pragma once
#include <memory>
#include <QMenu>
#include "app/ui/QuorDialog.h"
#include "rooms/RoomListRow.h"

class CHiddenColumnListCtrl;
class CQuorProjectDoc;
class QToolButton;
namespace Ui {
class RoomListDlg;
}

// "Indoor Unit Input Dialog" of the room-based start (425): the rooms with
// their loads, the loads raised by the safety factor and the capacity of
// the units chosen for them, and the selected room's units. OK builds the
// project (CRoomListBuild); Cancel deletes the document's rooms.
class QUORGUI_API CRoomListDlg : public CQuorDialog {
    Q_OBJECT
public:
    enum RoomButton : int { kRoomInput = 0, kRoomUp, kRoomDown, kRoomInsert, kRoomDelete };
    enum UnitButton : int { kSingleInput = 0, kUnitUp, kUnitDown, kUnitInsert, kUnitDelete };
    static constexpr int kDialogId = 425;

    CRoomListDlg(CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CRoomListDlg() override;
    static int Run(void* doc, QWidget* parent);

    CRoomListRows& Rows() { return m_rows; }
    CHiddenColumnListCtrl* RoomList() const;
    CHiddenColumnListCtrl* UnitList() const;
    QToolButton* RoomButtonAt(int button) const;
    QToolButton* UnitButtonAt(int button) const;
    QString RoomLabel() const;

    void RefreshRoomList(int select);
    void RefreshUnitList(int select);
    QList<int> SelectedRooms() const;
    QList<int> SelectedUnits() const;

    void OnRoomInput();
    void OnRoomEdit();
    void OnRoomInsert();
    void OnRoomUp();
    void OnRoomDown();
    void OnRoomDelete();
    void OnSingleInput();
    void OnUnitEdit();
    void OnUnitInsert();
    void OnUnitUp();
    void OnUnitDown();
    void OnUnitDelete();
    void OnRoomHeaderClick(int column);
    void OnUnitHeaderClick(int column);
    std::unique_ptr<QMenu> MakeRoomMenu(bool onItem);
    std::unique_ptr<QMenu> MakeUnitMenu(bool onItem);

    void accept() override;
    void reject() override;
    void done(int result) override;

private:
    void OnRoomSelectionChanged();
    void OnUnitSelectionChanged();
    void RunRoomInput(int editRow, int insertBefore);
    int RunUnitDialog(int unit, int insertBefore);
    QString FormatCapacity(double kw, double btu) const;
    QString FormatTemperature(double celsius) const;
    void StorePlacement();

    std::unique_ptr<Ui::RoomListDlg> m_ui;
    CQuorProjectDoc* m_doc;
    CRoomListRows m_rows;
    int m_unit = 0;
    bool m_fahrenheit = false;
    int m_roomSort = 0;
    int m_refSort = 0;
    bool m_stored = false;
};
