#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class CapacitySettingDlg;
}
class QButtonGroup;

// "Capacity Setting" (230): four radio indices. Its 200% maximum connection
// is accepted only after the code prompt (mode 0).
class QUORGUI_API CCapacitySettingDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CCapacitySettingDlg(QWidget* parent = nullptr);
    ~CCapacitySettingDlg() override;

    int m_nOuCapacity = 0;      // 0 "100", 1 "130", 2 "150"
    int m_nCapacityCorrect = 0; // 0 "Correct", 1 "No Correct"
    int m_nCorrectPresence = 0; // 0 partial load, 1 simultaneous operation
    int m_nMaxCapacity = 0;     // 0 "130%/150%", 1 "200%", 2 "100%"

    // A click on "200%".
    void OnMaxConnection200();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ToControls();
    void FromControls();

    std::unique_ptr<Ui::CapacitySettingDlg> m_ui;
};
