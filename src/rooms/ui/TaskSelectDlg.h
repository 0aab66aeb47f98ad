#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class TaskSelectDlg;
}

// "Task Selection" (270), the first dialog of every new project: six ways
// to start, each also storing the sales area chosen under "Region:". The
// hidden task (automatic indoor selection) shows for "Oceania" once the
// regional selection is unlocked; a double-click on "Region:" asks for the
// code (window managers give the caption's double-click to themselves).
class QUORGUI_API CTaskSelectDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CTaskSelectDlg(QWidget* parent = nullptr);
    ~CTaskSelectDlg() override;

    int m_nTaskCode = -1;
    int m_nRevealed = 0;

    QPushButton* TaskButton(int code) const;
    // The region names as the list shows them.
    QStringList RegionNames() const;
    // The double-click on "Region:".
    void OnRegionLabelDoubleClick();
    void OnExit();
    void OnUnitOfMeasurement();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTask(int code);
    void OnRegionChanged();
    void StoreSelectedArea();
    bool CurrentIsOceania() const;

    std::unique_ptr<Ui::TaskSelectDlg> m_ui;
};
