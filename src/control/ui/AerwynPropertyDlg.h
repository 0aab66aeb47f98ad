#pragma once
#include <memory>
#include "control/Aerwyn.h"
#include "control/ui/ODADlgBase.h"

namespace Ui {
class AerwynPropertyDlg;
}

// A ventilation unit: interlocked with indoor units or standing alone in a
// ventilation group of its own name, its description (with an input
// history), reference text, connection, address and air volume; in a
// ventilation-only control system also whether it is its group's main unit.
class QUORGUI_API CAerwynPropertyDlg : public CODADlgBase {
    Q_OBJECT
public:
    enum : UINT { kTitleNew = 196, kTitleChange = 197, kTitleDetail = 198, kEmptyText = 261, kDuplicateText = 263, kAddressTakenText = 40066 };
    enum : int { kInterlock = 0, kStandAlone = 1 };
    CAerwynPropertyDlg(QWidget* parent, const CAerwyn& unit);
    ~CAerwynPropertyDlg() override;

    QString GetModel() const override { return m_item.m_strModel; }
    void SetModel(const QString& model) override { m_item.m_strModel = model; }
    // The control system's ventilation-only flag; set before the dialog opens.
    void SetAerwynOnly(int aerwynOnly) { m_aerwynOnly = aerwynOnly; }

    void UpdateModeControls();
    void UpdateAirVolume();
    void UpdateMainCheck(const QString& groupName);
    // The first group name n + 1, n + 2 ... that no group of the control
    // system bears, n the number of its groups.
    static QString SuggestGroupName(const std::vector<CGroup*>& groups);

    int GetResult(CAerwyn& target) const;
    const CAerwyn& Item() const { return m_item; }
    void accept() override;

protected:
    bool OnOpen() override;
    void OnTypeChanged() override;
    void OnModelChanged() override;

private:
    void SuggestNameIfEmpty();
    void OnStandAloneClicked();

    std::unique_ptr<Ui::AerwynPropertyDlg> m_ui;
    CAerwyn m_item;
    bool m_suggestName = false;
    int m_flowUnit = 0;
    int m_aerwynOnly = 0;
};
