#pragma once
#include <memory>
#include "rooms/ui/IndoorPickerDlg.h"

namespace Ui {
class InputIndoorMultiDlg;
}

// "Multi Input" (199) of the indoor-unit grid: a type, a total capacity and
// a quantity; Add appends that many equal rows and the dialog stays open.
class QUORGUI_API CInputIndoorMultiDlg : public CIndoorPickerDlg {
    Q_OBJECT
public:
    explicit CInputIndoorMultiDlg(CInitIndoorRows* rows, QWidget* parent = nullptr);
    ~CInputIndoorMultiDlg() override;

    void OnSelect();
    void OnAdd();

protected:
    bool SkipAirToWaterOnSeriesChange() const override { return true; }

private:
    std::unique_ptr<Ui::InputIndoorMultiDlg> m_ui;
};
