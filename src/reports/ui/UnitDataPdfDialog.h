#pragma once
#include <memory>
#include <QString>
#include "app/ui/QuorDialog.h"
#include "reports/UnitDataPdfList.h"

class QComboBox;

namespace Ui {
class UnitDataPdfDialog;
}

// "Unit Data PDF " (170): the data sheets of one model, offered in a
// drop-down list; OK opens the chosen one with the desktop's viewer and the
// dialog stays open for the next. Without documents it ends at once.
class QUORGUI_API CUnitDataPdfDialog : public CQuorDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 170;

    explicit CUnitDataPdfDialog(QWidget* parent = nullptr);
    ~CUnitDataPdfDialog() override;

    void SetModelName(const QString& name) { m_modelName = name; }
    // Reads the documents; false after the message that ends the dialog.
    bool OnInitDialog();
    // Runs the dialog: kIdCancel at once when there is nothing to offer.
    int DoModal();
    void OnOK();

    QComboBox* List() const;
    const CUnitDataPdfList& Documents() const { return m_list; }

    // Runs the dialog on the model name QuorRunDialog(170, ...) passes.
    static int Run(void* data, QWidget* parent);

private:
    std::unique_ptr<Ui::UnitDataPdfDialog> m_ui;
    QString m_modelName;
    CUnitDataPdfList m_list;
};
