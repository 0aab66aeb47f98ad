#pragma once
#include <memory>
#include <QString>
#include "app/ui/QuorDialog.h"

namespace Ui {
class SimpleBranchDlg;
}
class CDeviceAttribute;

// Chooses the type of a joint or header, and from it the first branch model
// of that type in the series; OK writes the model into the attribute.
class QUORGUI_API CSimpleBranchDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CSimpleBranchDlg(QWidget* parent = nullptr);
    ~CSimpleBranchDlg() override;

    void Set(const QString& series, const QString& type, const QString& model, int mode);
    void SetNewUnit(const QString& series, int itemKind);
    void SetAttribute(CDeviceAttribute* attribute);
    void SetSeries(const QString& series) { m_strSeries = series; }
    QString GetModelName() const { return m_strModel; }
    void OnInitDialog();
    int DoModal();

    QString m_strSeries;
    QString m_strType;
    QString m_strModel;
    int m_nMode = 2;      // 0 new, 1 change, 2 detail, 3 insert; 4 to 6 as 1 to 3
    int m_nSelection = -1;

    void accept() override;

private:
    std::unique_ptr<Ui::SimpleBranchDlg> m_ui;
    CDeviceAttribute* m_pAttribute = nullptr;
    bool m_initialised = false;
};
