#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class OptionDlg;
}
class QButtonGroup;
class CProject;

// "Unit of Measurement" (131): nine radio indices; the opener loads and
// stores them (LoadUnits / StoreUnits below serve every opener).
class QUORGUI_API COptionDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit COptionDlg(QWidget* parent = nullptr);
    ~COptionDlg() override;

    int m_nPipeLength = 0;   // 0 m, 1 feet
    int m_nDiameter = 0;     // 0 mm, 1 inch
    int m_nCapacity = 0;     // 0 kW, 1 kcal/h, 2 BTU/h
    int m_nTemperature = 0;  // 0 Celsius, 1 Fahrenheit
    int m_nCharge = 0;       // 0 kg, 1 lb
    int m_nWaterFlow = 0;    // 0 m3/h, 1 L/min, 2 cfm, 3 G(us)/h, 4 G(US)/min
    int m_nWaterDrop = 0;    // 0 kPa, 1 psi
    int m_nAirFlow = 0;      // 0 m3/min, 1 L/S, 2 cfm
    int m_nAerwynFlow = 0;   // 0 m3/h, 1 L/S, 2 cfm

    // Each choice from its setting, or where that is absent from the control
    // system's unit fields (none: the dialog's defaults).
    void LoadUnits(const CProject* controlSystem);
    // Every choice to its setting and, where the control system has a field
    // for it, into that field.
    void StoreUnits(CProject* controlSystem) const;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ToControls();
    void FromControls();

    std::unique_ptr<Ui::OptionDlg> m_ui;
};

// The Unit of Measurement command on the current control system of the
// document: load, run, store on OK. True for OK.
QUORGUI_API bool RunUnitOfMeasurement(CProject* controlSystem, QWidget* parent = nullptr);
