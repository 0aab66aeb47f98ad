#pragma once
#include <memory>
#include <QString>
#include "app/ui/QuorDialog.h"

namespace Ui {
class BranchBoxDlg;
}
class CBranchBoxAttribute;
class CDevice;
class CSystem;

// Inserts, changes or shows one branch box of an "N" or "DLV" system: the
// model, the pipe from the previous component and, in an "N" system, the
// Q-BUS address. Same protocol as the branch-controller dialogs.
class QUORGUI_API CBranchBoxDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CBranchBoxDlg(QWidget* parent = nullptr);
    ~CBranchBoxDlg() override;

    void SetAttribute(CBranchBoxAttribute* attribute);
    void SetModel(const QString& model, int mode);
    bool IsTypeUnavailable();
    QString GetModelName() const { return m_strModel; }
    void OnInitDialog();
    int DoModal();

    CSystem* m_pSystem = nullptr;
    CDevice* m_pDevice = nullptr;   // the box being changed; null for a new one
    int m_nMode = 2;

    QString m_strModel;
    QString m_strInitialModel;
    int m_nBends = 0;
    double m_dPipeLength = 0.0;
    int m_nAddress = -1;

    void accept() override;

private:
    bool ShowsAddress() const;

    std::unique_ptr<Ui::BranchBoxDlg> m_ui;
    CBranchBoxAttribute* m_pAttribute = nullptr;
    bool m_unknownModel = false;   // the attribute's model has no record
    bool m_initialised = false;
};
