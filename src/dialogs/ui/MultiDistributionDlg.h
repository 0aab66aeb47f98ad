#pragma once
#include <memory>
#include <QString>
#include "app/ui/QuorDialog.h"

namespace Ui {
class MultiDistributionDlg;
}
class CDeviceAttribute;

// Chooses the model of a multi-distribution pipe of the series; OK writes
// it into the attribute. "Unit Data PDF" opens the chosen model's sheet.
class QUORGUI_API CMultiDistributionDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CMultiDistributionDlg(QWidget* parent = nullptr);
    ~CMultiDistributionDlg() override;

    void Set(const QString& series, const QString& type, const QString& model, int mode);
    void SetNewUnit(const QString& series, int itemKind);
    void SetAttribute(CDeviceAttribute* attribute);
    QString GetModelName() const { return m_strModel; }
    void OnInitDialog();
    int DoModal();

    QString m_strSeries;
    QString m_strType;
    QString m_strModel;
    int m_nMode = 2;      // 0 new, 1 change, 2 detail, 3 insert; 4 to 6 as 1 to 3
    int m_nSelection = -1;
    int m_nReplace = 0;   // set by the palette insert on an existing pipe

    void accept() override;

private:
    std::unique_ptr<Ui::MultiDistributionDlg> m_ui;
    CDeviceAttribute* m_pAttribute = nullptr;
    bool m_initialised = false;
};
