#pragma once
#include <memory>
#include <QString>
#include <QStringList>
#include "app/ui/QuorDialog.h"

namespace Ui {
class VQErrorDlg;
}

// "Tarvex Read Error" (350): the refused rows of a quotation import, shown
// beside the imported project without holding the program up. The main
// frame owns one, made hidden at start; OK and the close box only hide it,
// and the next import with refused rows shows it with those lines alone.
class QUORGUI_API CVQErrorDlg : public CQuorDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 350;

    explicit CVQErrorDlg(QWidget* parent = nullptr);
    ~CVQErrorDlg() override;

    // Every line followed by CR LF, into the text and the edit control.
    void SetErrorLines(const QStringList& lines);
    const QString& Text() const { return m_strText; }

    // The frame's box, made hidden when missing.
    static CVQErrorDlg* Install(QWidget* frame);
    // The box of that frame, or null.
    static CVQErrorDlg* Of(QWidget* frame);
    // The runner of QuorRunDialog(350, QStringList*): the lines into the box
    // of the program's main frame, shown and left open; kIdOk at once, or
    // kIdCancel when there is no such box.
    static int Run(void* data, QWidget* parent);

private:
    std::unique_ptr<Ui::VQErrorDlg> m_ui;
    QString m_strText;
};
