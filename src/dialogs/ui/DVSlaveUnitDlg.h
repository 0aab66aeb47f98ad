#pragma once
#include <memory>
#include <QString>
#include "dialogs/ui/DVControllerDlgBase.h"

namespace Ui {
class DVSlaveUnitDlg;
}
class CDVControllerAttribute;
class CSystem;

// Inserts, changes or shows one sub branch controller: the model of the
// series, the pipe from the previous component, the Q-BUS address and the
// "Ref." text. Same protocol as the main controller's dialog.
class QUORGUI_API CDVSlaveUnitDlg : public CDVControllerDlgBase {
    Q_OBJECT
public:
    explicit CDVSlaveUnitDlg(QWidget* parent = nullptr);
    ~CDVSlaveUnitDlg() override;

    bool IsTypeUnavailable();
    void OnInitDialog();
    int DoModal();

    void accept() override;

private:
    std::unique_ptr<Ui::DVSlaveUnitDlg> m_ui;
};
