#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"
#include "dialogs/TypeNameTable.h"
#include "rooms/RoomListRow.h"

class CAreaDataList;
class CDesignCondition;
class QLineEdit;
namespace Ui {
class RoomIndoorDlg;
}

// "Single Input" of a room (437): one indoor model for a room of the room
// list, with the number of units its remaining load needs, and the unit's
// design conditions (room air, or outdoor air for a fresh-air intake
// unit). Adding stays open for the next unit; editing a unit ends with Apply.
class QUORGUI_API CRoomIndoorDlg : public CQuorDialog {
    Q_OBJECT
public:
    CRoomIndoorDlg(CRoomListRows* rows, int room, int unit, int insertBefore, QWidget* parent = nullptr);
    ~CRoomIndoorDlg() override;

    static bool HasNoAvailableUnitType();
    // The control system's design condition for a new unit's outdoor-air values.
    void SetDesignCondition(const CDesignCondition* condition);

    void OnSelect();
    void OnOK();
    bool IsOutdoorAirPanel() const { return m_outdoorAir; }
    // Checks the shown design values in order; false after the range message.
    bool CheckDesignCondition();

signals:
    // The rows changed: the room list refreshes the room and its units.
    void RowsChanged(int room, int selectUnit);

private:
    void FillTypeList();
    void OnFamilyChanged();
    void OnTypeChanged();
    void ShowPanel();
    void ShowSpecification();
    void ShowRoomTexts();
    void ShowDesignTexts();
    void ReadDesignValue(QLineEdit* edit);
    void OnAreaChanged();
    QString SeriesCode() const;
    QString TypeName() const;
    QList<QLineEdit*> ShownDesignEdits() const;

    std::unique_ptr<Ui::RoomIndoorDlg> m_ui;
    CRoomListRows* m_rows;
    int m_room;
    int m_unit;
    int m_insertBefore;
    int m_capUnit = 0;
    bool m_fahrenheit = false;
    bool m_outdoorAir = false;
    CTypeNameTable m_typeNames;
    std::unique_ptr<CAreaDataList> m_areas;
    // Design values in degrees Celsius, in the order of CRoomUnitPicker::Value.
    double m_values[10] = {27, 47, 19, 20, 35, 40, 24, 7, 87, 6};
    double m_spec[6] = {};
};
