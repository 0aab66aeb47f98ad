#pragma once
#include <memory>
#include <QString>
#include "app/ui/QuorDialog.h"
#include "dialogs/TypeNameTable.h"

namespace Ui {
class BranchUnitDlg;
}
class CDevice;
class CDeviceAttribute;
class CSystem;

// Inserts, changes or shows one joint, header or distribution pipe: the
// branch type (the model is the first catalogue model of that type in the
// series), the pipe from the previous component and, in the replacement
// series, the sizes of reused pipes with the result of the reuse check.
class QUORGUI_API CBranchUnitDlg : public CQuorDialog {
    Q_OBJECT
public:
    explicit CBranchUnitDlg(QWidget* parent = nullptr);
    ~CBranchUnitDlg() override;

    // The joint or header attribute (not owned; null for a new unit).
    void SetAttribute(CDeviceAttribute* attribute);
    void SetNewUnit(const QString& series, int itemKind);
    void SetNewUnit(const QString& series, int refrigerant, int itemKind);
    void SetSeriesTypeName(const QString& series) { m_strSeries = series; }
    // Message 471 (detail) or 239 and true when no branch type qualifies.
    bool IsTypeUnavailable();
    QString GetModelName() const { return m_strModel; }
    void OnInitDialog();
    int DoModal();

    // Set by the caller.
    QString m_strSeries;
    CSystem* m_pSystem = nullptr;
    CDevice* m_pDevice = nullptr;     // the branch device
    int m_nMode = 2;                  // 0 new, 1 change, 2 detail, 3 insert
    int m_nRefrigerant = 0;
    int m_nOutdoorBranchLimit = -1;
    int m_nHeaderLimitCheck = 0;
    double m_dLiquidSize = 0.0;
    double m_dGasSize = 0.0;
    int m_nLiquidStatus = 0;
    int m_nGasStatus = 0;

    QString m_strUnitType;
    QString m_strModel;
    int m_nBends = 0;
    double m_dPipeLength = 0.0;
    int m_nRowsHidden = 0;

    void accept() override;

private:
    void OnUnitDataPdf();

    std::unique_ptr<Ui::BranchUnitDlg> m_ui;
    CTypeNameTable m_typeNames;
    CDeviceAttribute* m_pAttribute = nullptr;
    bool m_unknownModel = false;   // the attribute's model has no record
    bool m_initialised = false;
};
