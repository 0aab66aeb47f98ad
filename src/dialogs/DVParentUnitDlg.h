#pragma once
#include <memory>
#include <QString>
#include "app/QuorDialog.h"
#include "dialogs/engine/TypeNameTable.h"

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
class QUORGUI_API CDVParentUnitDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CDVParentUnitDlg(QWidget* parent = nullptr);
    ~CDVParentUnitDlg() override;

    void SetAttribute(CDVControllerAttribute* attribute);
    void SetNewUnit(const QString& series, int itemKind);
    // Shows message 239 and answers true when no model of the unit type can
    // be offered; the dialog must then not be shown.
    bool IsTypeUnavailable();
    QString GetModelName() const { return m_strModel; }
    // Fills the controls (done once, by DoModal when not before) and runs
    // the dialog; kIdOk or kIdCancel.
    void OnInitDialog();
    int DoModal();

    // Set by the caller.
    CSystem* m_pSystem = nullptr;
    int m_nMode = 2;                 // 0 new, 1 change, 2 detail
    double m_dLiquidSize = 0.0;      // mm, 0 automatic
    double m_dGasSize = 0.0;
    int m_nLiquidStatus = 0;         // reuse check bits
    int m_nGasStatus = 0;

    // The dialog's values (results after kIdOk).
    QString m_strSeries;
    QString m_strUnitType;
    QString m_strModel;
    QString m_strInitialModel;
    int m_nBends = 0;
    double m_dPipeLength = 0.0;      // metres
    int m_nAddress = -1;
    QString m_strRefText;

    void accept() override;

private:
    void OnTypeChanged(int index);
    void OnModelChanged(int index);
    void OnUnitDataPdf();
    int SystemUl() const;
    QString SystemSeries() const;
    bool OwnModelAllowed() const { return m_nMode == 1 || m_nMode == 2; }
    bool ShowsPipeSizes() const;

    std::unique_ptr<Ui::DVParentUnitDlg> m_ui;
    CTypeNameTable m_typeNames;
    CDVControllerAttribute* m_pAttribute = nullptr;
    bool m_initialised = false;
    bool m_filling = false;
};
