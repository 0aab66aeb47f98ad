#pragma once
#include <functional>
#include <memory>
#include "GuiExport.h"
#include "app/ui/QuorDialog.h"

namespace Ui { class DescriptionBoxDlg; }

// The legend of the arrangement sheet's cells. Closing it hides it and
// tells its owner; the window stays.
class QUORGUI_API CDescriptionBoxDlg : public CQuorDialog {
    Q_OBJECT
public:
    static constexpr int kLegendBitmap = 284;
    explicit CDescriptionBoxDlg(QWidget* parent = nullptr);
    ~CDescriptionBoxDlg() override;
    // Called when the user closes the box.
    void SetOnClosed(std::function<void()> fn) { m_onClosed = std::move(fn); }

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::DescriptionBoxDlg> m_ui;
    std::function<void()> m_onClosed;
};
