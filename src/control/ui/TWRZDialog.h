#pragma once
#include <memory>
#include "control/SystemController.h"
#include "control/ui/ODADlgBase.h"

namespace Ui {
class TWRZDialog;
}

// The control system's TW or RZ adapter: model, address and, for the TW
// adapter, its symbol, else the "To BMS" flag.
class QUORGUI_API CTWRZDialog : public CODADlgBase {
    Q_OBJECT
public:
    enum : UINT { kTitleNew = 600, kTitleChange = 601, kTitleDetail = 602 };
    enum : int { kRzKind = 83, kTwKind = 84 };
    CTWRZDialog(QWidget* parent, const CSystemController& adapter);
    ~CTWRZDialog() override;

    bool ValidateModels() override;
    QString GetModel() const override { return m_item.m_strModel; }
    void SetModel(const QString& model) override { m_item.m_strModel = model; }
    virtual void UpdateKindControls();

    // The edited copy, read directly by the opener.
    CSystemController& Item() { return m_item; }
    int GetResult(CSystemController& target) const;
    void accept() override;

protected:
    bool OnOpen() override;
    void OnTypeChanged() override;

private:
    int SelectedKind() const;

    std::unique_ptr<Ui::TWRZDialog> m_ui;
    CSystemController m_item;
};
