#pragma once
#include <QFont>
#include <QString>
#include <QStringList>
#include "app/ui/QuorDialog.h"
#include "dialogs/TypeNameTable.h"
#include "rooms/InitIndoorRow.h"

class CHistoryComboBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The model picker of the grid's two input dialogs: series, type and model
// lists, the capacity basis, Select, the capacity texts and the group,
// outdoor-unit, description and centralized-control fields. The rules are
// CIndoorModelPicker's; this class ties them to the controls the derived
// dialog's form names in Bind.
class QUORGUI_API CIndoorPickerDlg : public CQuorDialog {
    Q_OBJECT
public:
    struct SControls {
        QComboBox* series = nullptr;
        QComboBox* type = nullptr;
        QLineEdit* capacity = nullptr;
        QLabel* unit = nullptr;
        QPushButton* select = nullptr;
        QRadioButton* basis[3] = {};
        QComboBox* model = nullptr;
        QLineEdit* texts[3] = {};
        QComboBox* control = nullptr;
        QComboBox* group = nullptr;
        QComboBox* outdoor = nullptr;
        CHistoryComboBox* description = nullptr;
        QPushButton* unitData = nullptr;
        QPushButton* add = nullptr;
        QList<QLabel*> boldLabels;
    };

    CIndoorPickerDlg(CInitIndoorRows* rows, QWidget* parent);
    ~CIndoorPickerDlg() override;

    // 1 when no indoor model of the main line is available at all.
    static int HasNoAvailableModel();

    QString SeriesCode() const { return m_strSeries; }
    // The catalogue name of the selected type.
    QString SelectedTypeName() const;
    int CapacityBasis() const;
    const SControls& Controls() const { return m_c; }

    void FillSeriesList();
    void FillTypeList(bool skipAirToWater);
    void OnSeriesChanged();
    void OnTypeChanged();
    void OnModelChanged();
    // Part of Select: the models qualifying for a demand per unit.
    void SelectForDemand(double demand);
    void OnUnitDataPdf();

signals:
    // The rows changed: the grid refreshes its list.
    void RowsChanged();

protected:
    void Bind(const SControls& controls, int capacityDigits);
    // The group, outdoor-unit and centralized-control lists from the rows.
    void FillFieldLists();
    void SetDefaultGroup();
    void ShowModelSpecification();
    void MakeLabelsBold();
    // The checks of Add with their messages; false leaves everything unchanged.
    bool ValidateAdd(int skipRow);
    // New texts become the first entries of their lists; the description joins its history.
    void UpdateFieldLists();
    // The row the fields describe (capacity text left to the caller).
    CInitIndoorRow RowFromFields() const;
    void SelectModel(const QString& model);
    // Whether series changes refill the types without air-to-water units.
    virtual bool SkipAirToWaterOnSeriesChange() const { return false; }

    CInitIndoorRows* m_rows;
    int m_nSkipRow = -1;
    QString m_strSeries;
    int m_unit = 0;
    CTypeNameTable m_typeNames;
    SControls m_c;
    bool m_filling = false;
};
