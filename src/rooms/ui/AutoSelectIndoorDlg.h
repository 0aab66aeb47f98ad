#pragma once
#include <memory>
#include "app/ui/QuorDialog.h"
#include "rooms/AutoIndoorSelection.h"

class CInitListCtrl;
class QLabel;
class CQuorProjectDoc;
namespace Ui {
class AutoSelectIndoorDlg;
}

// "Auto Select Indoor" (490): the models the automatic selection proposes
// for a load list, one line per row, red where no model meets the row's
// loads and blue for a fine row of a failed system, a blank line after each
// system. Export writes temp4.csv and opens its workbook; OK builds the project.
class QUORGUI_API CAutoSelectIndoorDlg : public CQuorDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 490;

    CAutoSelectIndoorDlg(const QString& path, CQuorProjectDoc* doc, QWidget* parent = nullptr);
    ~CAutoSelectIndoorDlg() override;

    // Task 9 of a new project (an SAutoSelectTask): the question, the load
    // list, the property dialog and this dialog.
    static int RunTask(void* data, QWidget* parent);
    void SetSeries(const QString& series) { m_selection.m_series = series; }
    void SetRatioChoice(int choice) { m_selection.m_ratioChoice = choice; }
    CAutoIndoorSelection& Selection() { return m_selection; }
    int ReadLoadCsv() const { return m_selection.ReadLoadCsv(); }
    CInitListCtrl* ResultList() const;
    // The rows the colours cannot explain (no outdoor model takes them),
    // empty and hidden when there are none.
    QLabel* NotesLabel() const { return m_notes; }

    // Loads the list, selects and fills the result (the dialog's opening).
    void OnInitDialog();
    void FillResultList();
    void OnExport();
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::AutoSelectIndoorDlg> m_ui;
    CQuorProjectDoc* m_doc;
    CAutoIndoorSelection m_selection;
    QLabel* m_notes = nullptr;
    bool m_initialised = false;
};
