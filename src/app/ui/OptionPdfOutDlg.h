/*
 * Declares a dialog whose four int members the opener fills before showing it and reads after OK.
 */
#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"

namespace Ui {
class OptionPdfOutDlg;
}

// "Option PDF Output" (285): the four items of the PDF output.
class QUORGUI_API COptionPDFOutDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit COptionPDFOutDlg(QWidget* parent = nullptr);
    // Defined in the .cpp, where the form type held by m_ui is complete.
    ~COptionPDFOutDlg() override;

    int m_nContNo = 0;
    int m_nCustomer = 0;
    int m_nPrepared = 0;
    int m_nLogoMark = 0;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::OptionPdfOutDlg> m_ui;
};
