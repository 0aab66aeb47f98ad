#pragma once
#include <memory>
#include "control/RemoteController.h"
#include "control/ui/ODADlgBase.h"

namespace Ui {
class RemoteControllerPropertyDlg;
}

// A remote controller: its model, its address (KE family only) and, for
// the RC8 kind, the centralized controller it is linked to. The copy
// follows the model selection at once.
class QUORGUI_API CRemoteControllerPropertyDlg : public CODADlgBase {
    Q_OBJECT
public:
    enum : UINT { kTitleNew = 202, kTitleChange = 203, kTitleDetail = 204 };
    enum : int { kRc8Kind = 115 };
    CRemoteControllerPropertyDlg(QWidget* parent, const CRemoteController& controller);
    ~CRemoteControllerPropertyDlg() override;

    bool ValidateModels() override;
    QString GetModel() const override { return m_item.m_strModel; }
    void SetModel(const QString& model) override { m_item.m_strModel = model; }
    void UpdateAddressVisibility();
    void SetAddressHidden(bool hidden) { m_addressHidden = hidden; }

    int GetResult(CRemoteController& target) const;
    const CRemoteController& Item() const { return m_item; }
    void accept() override;

protected:
    bool OnOpen() override;
    void OnTypeChanged() override;
    void OnModelChanged() override;

private:
    bool IsRc8Model() const;
    void ShowLinkControls();

    std::unique_ptr<Ui::RemoteControllerPropertyDlg> m_ui;
    CRemoteController m_item;
    bool m_addressHidden = false;
};
