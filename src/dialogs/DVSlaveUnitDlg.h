#pragma once
#include <memory>
#include <QString>
#include "app/QuorDialog.h"

namespace Ui {
class DVSlaveUnitDlg;
}
class CDVControllerAttribute;
class CSystem;

// Inserts, changes or shows one sub branch controller: the model of the
// series, the pipe from the previous component, the Q-BUS address and the
// "Ref." text. Same protocol as the main controller's dialog.
class QUORGUI_API CDVSlaveUnitDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CDVSlaveUnitDlg(QWidget* parent = nullptr);
    ~CDVSlaveUnitDlg() override;

    void SetAttribute(CDVControllerAttribute* attribute);
    void SetNewUnit(const QString& series, int itemKind);
    bool IsTypeUnavailable();
    QString GetModelName() const { return m_strModel; }
    void OnInitDialog();
    int DoModal();

    CSystem* m_pSystem = nullptr;
    int m_nMode = 2;

    QString m_strSeries;
    QString m_strUnitType;
    QString m_strModel;
    QString m_strInitialModel;
    int m_nBends = 0;
    double m_dPipeLength = 0.0;
    int m_nAddress = -1;
    QString m_strRefText;

    void accept() override;

private:
    int SystemUl() const;

    std::unique_ptr<Ui::DVSlaveUnitDlg> m_ui;
    CDVControllerAttribute* m_pAttribute = nullptr;
    bool m_initialised = false;
};
