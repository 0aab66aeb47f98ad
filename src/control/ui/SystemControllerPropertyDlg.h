#pragma once
#include <memory>
#include "control/SystemController.h"
#include "control/ui/ODADlgBase.h"

namespace Ui {
class SystemControllerPropertyDlg;
}

// A system controller: its connection line, address and, for central and
// expansion controllers in a project with a LAN connection, its IP address.
class QUORGUI_API CSystemControllerPropertyDlg : public CODADlgBase {
    Q_OBJECT
public:
    enum : UINT { kTitleNew = 199, kTitleChange = 200, kTitleDetail = 201 };
    CSystemControllerPropertyDlg(QWidget* parent, const CSystemController& controller, int lanConnection);
    ~CSystemControllerPropertyDlg() override;

    bool ValidateModels() override;
    QString GetTypeNameOfModel() const override;
    QString GetModel() const override { return m_item.m_strModel; }
    void SetModel(const QString& model) override { m_item.m_strModel = model; }
    virtual void UpdateConnectionChoice();
    void UpdateIpAddressRow();

    int GetResult(CSystemController& target) const;
    const CSystemController& Item() const { return m_item; }
    void accept() override;

    // Item kinds whose controllers may also take address 0.
    static bool AcceptsAddressZero(int itemKind);

protected:
    bool OnOpen() override;
    void OnTypeChanged() override;

private:
    std::unique_ptr<Ui::SystemControllerPropertyDlg> m_ui;
    CSystemController m_item;
    int m_lanConnection = 0;
};
