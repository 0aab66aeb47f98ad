#pragma once
#include <memory>
#include <vector>
#include <QString>
#include "dialogs/ui/OutdoorDlgBase.h"
#include "dialogs/PackagedOutdoorRules.h"

namespace Ui {
class SetOutdoorDialog;
}

// "Outdoor Unit Detail" of a packaged close-control (LH) or floor-standing
// (LF) set: the set model, its composition and rated capacities, the pipe
// runs, address, reference, water flow, brine and, with per-unit design
// conditions, the unit's outdoor conditions. Opener: construct, m_pSystem,
// SetAttribute, SetModelName for a unit without model, m_nDesignPanel,
// DoModal, GetModelName (the catalogue name after OK).
class QUORGUI_API CSetOutdoorDialog : public COutdoorDlgBase {
    Q_OBJECT
public:
    static constexpr int kDialogId = 9396;
    explicit CSetOutdoorDialog(QWidget* parent = nullptr);
    ~CSetOutdoorDialog() override;

    void SetModelName(const QString& model) { m_model = model; }

    int m_nDesignPanel = 0;

    // Handlers.
    void UpdateForModel(const QString& displayName);
    void OnModelChanged() override;
    void OnUnitDataPdf() override;
    void accept() override;

    // The flow texts of the water-flow unit setting ("%.2f"; an unknown setting: empty).
    static QString FormatFlow(double m3h);
    static double ParseFlow(const QString& text);

protected:
    void LoadUnit(const COutDoorAttribute* a) override;
    void InitControls(const CDisplayUnits& units) override;
    double FlowFromText(const QString& text) const override { return ParseFlow(text); }
    QStringList FlowLimitTexts(double lo, double hi) const override;

private:
    QString SeriesCode() const;
    bool InletRowsShown() const;

    std::unique_ptr<Ui::SetOutdoorDialog> m_ui;
    std::vector<CPackagedOutdoorRules::Entry> m_entries;

    // Runs A, B and main: metres and bends.
    double m_runs[3] = {};
    int m_runBends[3] = {};
};
