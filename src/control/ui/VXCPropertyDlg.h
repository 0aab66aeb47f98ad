#pragma once
#include <memory>
#include "control/VXC.h"
#include "control/ui/ODADlgBase.h"

namespace Ui {
class VXCPropertyDlg;
}

// A VXC controller item: connection, AI/AO use, power source and address.
// A VXC that uses AI/AO takes DC24V only.
class QUORGUI_API CVXCPropertyDlg : public CODADlgBase {
    Q_OBJECT
public:
    enum : UINT { kTitleNew = 848, kTitleChange = 849, kTitleDetail = 850 };
    CVXCPropertyDlg(QWidget* parent, const CVXC& vxc);
    ~CVXCPropertyDlg() override;

    QString GetModel() const override { return m_item.m_strModel; }
    void SetModel(const QString& model) override { m_item.m_strModel = model; }
    void UpdatePowerSourceChoice();

    int GetResult(CVXC& target) const;
    const CVXC& Item() const { return m_item; }
    void accept() override;

protected:
    bool OnOpen() override;

private:
    std::unique_ptr<Ui::VXCPropertyDlg> m_ui;
    CVXC m_item;
};
