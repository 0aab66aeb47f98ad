#pragma once
#include <memory>
#include <QString>
#include "dialogs/ui/OutdoorDlgBase.h"
#include "dialogs/OutdoorUnitRules.h"

namespace Ui {
class OutDoorUnitDlg;
}
class COutDoorSpec;

// "Outdoor Unit Detail" (132): the model of the root outdoor unit of a
// refrigerant system with its voltage, brine and operation-mode choices, the
// connection pipes, water flow, address, reference text, the humidities of
// DOA systems, the existing pipes of the replacement series and the unit's
// design conditions. The dialog works on its own values; only OK writes the
// attribute. Opener: construct, m_pSystem, SetAttribute, SetInitialSelection
// for a unit without model, IsModelUnavailable, m_nDesignConditionFlag,
// DoModal, GetModelName.
class QUORGUI_API COutDoorUnitDlg : public COutdoorDlgBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 132;
    explicit COutDoorUnitDlg(QWidget* parent = nullptr);
    ~COutDoorUnitDlg() override;

    void SetInitialSelection(const QString& series, const QString& kind, const QString& model);
    // Message 239 and true when no record of the series can be offered.
    bool IsModelUnavailable();

    int m_nDesignConditionFlag = 0;

    // --- state the tests read ---
    int VoltageMode() const { return m_voltageMode; }
    int VoltageChoice() const { return m_voltageChoice; }
    COutdoorUnitRules::PipeLayout Layout() const { return m_layout; }
    const COutdoorUnitRules::ModelList& List() const { return m_list; }
    double CoolingDryBulb() const { return m_design.m_coolDry; }
    double HeatingDryBulb() const { return m_design.m_heatDry; }
    double HeatingWetBulb() const { return m_design.m_heatWet; }
    double WaterFlow() const { return m_waterFlow; }

    // Handlers.
    void OnModelChanged() override;
    void OnVoltageClicked(int choice);
    void OnUnitDataPdf() override;
    void accept() override;

protected:
    void LoadUnit(const COutDoorAttribute* a) override;
    void InitControls(const CDisplayUnits& units) override;
    double FlowFromText(const QString& text) const override;
    QStringList FlowLimitTexts(double lo, double hi) const override;

private:
    bool IsDoa() const;
    bool IsWaterCooled() const;
    void RebuildModelList(bool voltageFilter);
    const COutDoorSpec* SelectedRecord();
    void ShowModelSpecification(const COutDoorSpec* spec);
    void ArrangePipeRows(const COutDoorSpec* spec);
    void ShowOperationModes(const COutDoorSpec* spec, bool opening);
    void ShowAddressRow(const COutDoorSpec* spec);
    void UpdateWaterFlowFromModel();
    void LayoutOptionalRows();
    void SetupDesignConditionGroup();
    void SetupExistingPipes();
    bool CheckDoaHumidities();
    void ClearPanel();
    void WriteAttribute(const QString& catalogueModel, bool seacoast);

    std::unique_ptr<Ui::OutDoorUnitDlg> m_ui;

    QString m_series;
    QString m_kind;
    COutdoorUnitRules::ModelList m_list;
    int m_voltageMode = 0;
    int m_voltageChoice = 0;
    bool m_seacoast = false;
    COutdoorUnitRules::PipeLayout m_layout = COutdoorUnitRules::kMainOnly;
    int m_waterUnit = 0;

    // Pipes: main, A, B, C, D, oil balance (metres, bends).
    double m_lengths[6] = {};
    int m_bends[6] = {};
    int m_mode = 0;
    int m_coolCapacityHumidity = 60;
    int m_heatCapacityHumidity = 60;
    double m_existingLiquid = 0.0;
    double m_existingGas = 0.0;
};
