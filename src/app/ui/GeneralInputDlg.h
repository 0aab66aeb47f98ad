#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class GeneralInputDlg;
}

// The code prompt: mode 0 asks the code of the 200% maximum connection,
// mode 1 the code of the regional selection mode, which it records as the
// unlock (a salted digest, never the code). Both codes are build settings
// and are compared exactly; a wrong one keeps the prompt open.
class QUORGUI_API CGeneralInputDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CGeneralInputDlg(QWidget* parent = nullptr);
    ~CGeneralInputDlg() override;

    int m_nMode = 0;
    QString m_strText;

    void accept() override;

private:
    std::unique_ptr<Ui::GeneralInputDlg> m_ui;
};
