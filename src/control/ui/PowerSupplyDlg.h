#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class PowerSupplyDlg;
}

// Whether a power supply unit feeds the centralized control transmission
// line of the control system, and which model. The caller sets the three
// fields before DoModal and reads model and use after OK.
class QUORGUI_API CPowerSupplyDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CPowerSupplyDlg(QWidget* parent = nullptr);
    ~CPowerSupplyDlg() override;

    int m_nModel = 0;    // 0 "KAX-SC51KUA", 1 "KAX-SC50KUA"
    int m_nUse = 0;      // 0 "Use", 1 "Not use"
    int m_nOptional = 1; // 0: the use choice is fixed

    // Fills the controls once (DoModal runs it when the caller did not).
    void OnInitDialog();
    int DoModal();
    void accept() override;

private:
    void EnableModels(bool enable);

    std::unique_ptr<Ui::PowerSupplyDlg> m_ui;
    bool m_initialised = false;
};
