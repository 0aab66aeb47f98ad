#pragma once
#include <array>
#include <memory>
#include <vector>
#include "control/DCMC.h"
#include "control/ui/ODADlgBase.h"

namespace Ui {
class DCMCPropertyDlg;
}
class QLineEdit;

// A PI/AI/DIDO controller: the refrigerant system it is wired to (TB5) or
// the outdoor line (TB7), the number of contacts and the device each
// channel monitors, and its address.
class QUORGUI_API CDCMCPropertyDlg : public CODADlgBase {
    Q_OBJECT
public:
    enum : UINT { kTitleNew = 538, kTitleChange = 534, kTitleDetail = 533, kSystemBeyondLimitText = 40610 };
    // Controller flags: the control system holds a central controller of
    // kinds 32, 33, 79, 82, 92, 105, 130, 218 or 219 (1), one of kind 116 (2).
    enum : int { kFlagCentral = 1, kFlagKind116 = 2 };
    CDCMCPropertyDlg(QWidget* parent, const CDCMC& controller);
    ~CDCMCPropertyDlg() override;

    QString GetModel() const override { return m_item.m_strModel; }
    void SetModel(const QString& model) override { m_item.m_strModel = model; }
    void SetControlSystem(CProject* controlSystem) { m_controlSystem = controlSystem; }
    void SetControllerFlags(int flags) { m_controllerFlags = flags; }

    // 4 for item kind 74, 6 for 75, else 2 (a model without a record too).
    static int ContactCountOfModel(const QString& model);
    bool AreContactsEnabled(const QString& model) const;
    void ShowChannels(int index);
    void UpdateContactChoice();

    int GetResult(CDCMC& target) const;
    const CDCMC& Item() const { return m_item; }
    void accept() override;

protected:
    bool OnOpen() override;
    void OnTypeChanged() override;

private:
    void ShowOutdoor(bool shown);

    std::unique_ptr<Ui::DCMCPropertyDlg> m_ui;
    CDCMC m_item;
    CProject* m_controlSystem = nullptr;
    int m_controllerFlags = 0;
    std::vector<int> m_systemIndexes;
    std::array<QLineEdit*, 6> m_channels{};
};
