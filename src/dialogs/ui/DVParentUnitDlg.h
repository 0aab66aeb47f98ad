#pragma once
#include <memory>
#include <QString>
#include "dialogs/ui/DVControllerDlgBase.h"
#include "dialogs/TypeNameTable.h"

namespace Ui {
class DVParentUnitDlg;
}
class CDVControllerAttribute;
class CSystem;

// Inserts, changes or shows one main or single branch controller (also the
// water connection box and the hybrid controller): the model of the
// series, the pipe from the previous component, the Q-BUS address, the
// "Ref." text and, in the replacement series, the sizes of reused pipes.
// The caller sets the attribute or prepares a new unit, sets the system,
// the mode and the pipe data, asks IsTypeUnavailable, runs DoModal and on
// kIdOk reads the model; the attribute has then been written.
class QUORGUI_API CDVParentUnitDlg : public CDVControllerDlgBase {
    Q_OBJECT
public:
    explicit CDVParentUnitDlg(QWidget* parent = nullptr);
    ~CDVParentUnitDlg() override;

    // Shows message 239 and answers true when no model of the unit type can
    // be offered; the dialog must then not be shown.
    bool IsTypeUnavailable();
    // Fills the controls (done once, by DoModal when not before) and runs
    // the dialog; kIdOk or kIdCancel.
    void OnInitDialog();
    int DoModal();

    // Set by the caller.
    double m_dLiquidSize = 0.0;      // mm, 0 automatic
    double m_dGasSize = 0.0;
    int m_nLiquidStatus = 0;         // reuse check bits
    int m_nGasStatus = 0;

    void accept() override;

private:
    void OnTypeChanged(int index);
    void OnModelChanged(int index);
    void OnUnitDataPdf();
    QString SystemSeries() const;
    bool OwnModelAllowed() const { return m_nMode == 1 || m_nMode == 2; }
    bool ShowsPipeSizes() const;

    std::unique_ptr<Ui::DVParentUnitDlg> m_ui;
    CTypeNameTable m_typeNames;
    bool m_filling = false;
};
