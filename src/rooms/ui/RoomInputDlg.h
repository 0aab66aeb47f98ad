#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"
#include "rooms/RoomListRow.h"

namespace Ui {
class RoomInputDlg;
}

// "Room Input" (436): a room's name and its three loads, written straight
// into the room list's rows. Add and insert keep the dialog open for the
// next room; editing a row ends with Apply.
class QUORGUI_API CRoomInputDlg : public CQuorDialog {
    Q_OBJECT
public:
    // Modes: add (-1, -1), insert (-1, i), edit (i, -1).
    CRoomInputDlg(CRoomListRows* rows, int editRow, int insertBefore, QWidget* parent = nullptr);
    ~CRoomInputDlg() override;

    // The indoor design values a new room starts with (the design condition's testing values).
    void SetDesignValues(double coolingDryBulb, int coolingHumidity, double coolingWetBulb, double heatingDryBulb);
    // The names of the list's other rooms, which the typed name must differ from.
    QStringList OtherNames() const;
    void OnOK();

signals:
    // The rows changed: the room list refreshes, selecting the index (-1 keeps the selection).
    void RowsChanged(int select);

private:
    std::unique_ptr<Ui::RoomInputDlg> m_ui;
    CRoomListRows* m_rows;
    int m_nEditRow;
    int m_nInsertBefore;
    int m_unit = 0;
    double m_design[4] = {27.0, 47, 19.0, 20.0};
};
