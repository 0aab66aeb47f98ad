#pragma once
#include <memory>
#include <QString>
#include "dialogs/ui/ModelChooserDlg.h"

namespace Ui {
class SimpleBranchDlg;
}

// Chooses the type of a joint or header, and from it the first branch model
// of that type in the series; OK writes the model into the attribute.
class QUORGUI_API CSimpleBranchDlg : public CModelChooserDlg {
    Q_OBJECT
public:
    explicit CSimpleBranchDlg(QWidget* parent = nullptr);
    ~CSimpleBranchDlg() override;

    void SetNewUnit(const QString& series, int itemKind) override;
    void SetSeries(const QString& series) { m_strSeries = series; }
    void OnInitDialog() override;

    void accept() override;

private:
    std::unique_ptr<Ui::SimpleBranchDlg> m_ui;
};
