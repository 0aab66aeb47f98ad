#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class AboutDlg;
}

// "About VARENTO Ardentis" (100): the sales area and language, the program's
// version and those of the companion data installations with their histories.
class QUORGUI_API CAboutDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

private:
    std::unique_ptr<Ui::AboutDlg> m_ui;
};
