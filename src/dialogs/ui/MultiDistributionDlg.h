#pragma once
#include <memory>
#include <QString>
#include "dialogs/ui/ModelChooserDlg.h"

namespace Ui {
class MultiDistributionDlg;
}

// Chooses the model of a multi-distribution pipe of the series; OK writes
// it into the attribute. "Unit Data PDF" opens the chosen model's sheet.
class QUORGUI_API CMultiDistributionDlg : public CModelChooserDlg {
    Q_OBJECT
public:
    explicit CMultiDistributionDlg(QWidget* parent = nullptr);
    ~CMultiDistributionDlg() override;

    void SetNewUnit(const QString& series, int itemKind) override;
    void OnInitDialog() override;

    int m_nReplace = 0;   // set by the palette insert on an existing pipe

    void accept() override;

private:
    std::unique_ptr<Ui::MultiDistributionDlg> m_ui;
};
