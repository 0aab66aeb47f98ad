#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class OptionOptionDlg;
}
class QButtonGroup;
class QLineEdit;

// "User Setting" (487): the outdoor-unit selection mode and where the unit
// data PDF files and the proposal data are taken from. It loads and stores
// its own settings; a chosen folder that does not exist keeps it open.
class QUORGUI_API COptionOptionDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit COptionOptionDlg(QWidget* parent = nullptr);
    ~COptionOptionDlg() override;

    int m_nOuSelect = 0;
    int m_nPdfSelect = 0;
    int m_nPlanSelect = 0;
    QString m_strPdfPath;
    QString m_strPlanPath;

    void accept() override;
    void OnReferPdfFolder();
    void OnReferPlanFolder();

private:
    void ToControls();
    void FromControls();
    void ReferFolder(QString* folder);

    std::unique_ptr<Ui::OptionOptionDlg> m_ui;
};
