#pragma once
#include "GuiExport.h"
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class CustomMsgDialog;
}

// Dialog 391 in two modes. Mode 0 says that a combination depends on the
// models and the design condition, with "See Detail" opening the help
// document of the sales area. Mode 1 asks for the series of a new system:
// "Heat pump" (OK) or "Heat recovery", with the outdoor capacity ratio.
class QUORGUI_API CCustomMsgDialog : public CQuorDialog {
    Q_OBJECT
public:
    enum : int { kDialogId = 391 };
    enum : int { kModeMessage = 0, kModeSeries = 1 };
    enum : int { kSeriesHeatPump = 0, kSeriesHeatRecovery = 1 };
    // Texts of the series mode's two buttons.
    static constexpr int kTextHeatPump = 9001;
    static constexpr int kTextHeatRecovery = 9002;

    explicit CCustomMsgDialog(QWidget* parent = nullptr);
    ~CCustomMsgDialog() override;

    // Runs the dialog; kIdOk or kIdCancel.
    int DoModal();
    void OnInitDialog();
    void OnOK();
    void OnSeeDetail();

    // The help document of a sales area (its index, -1 for none).
    static QString HelpDocumentOfArea(int areaIndex);

    int m_mode = kModeMessage;
    int m_seriesResult = kSeriesHeatPump;
    int m_capacityIndex = 0; // 100 / 130 / 150 %

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadControls();

    std::unique_ptr<Ui::CustomMsgDialog> m_ui;
};
