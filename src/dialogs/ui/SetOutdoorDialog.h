#pragma once
#include <memory>
#include <vector>
#include <QString>
#include "app/ui/QuorDialog.h"
#include "dialogs/ui/OutdoorDesignPanel.h"
#include "dialogs/PackagedOutdoorRules.h"

namespace Ui {
class SetOutdoorDialog;
}
class COutDoorAttribute;
class COutDoorSpec;
class CSystem;
class QLineEdit;

// "Outdoor Unit Detail" of a packaged close-control (LH) or floor-standing
// (LF) set: the set model, its composition and rated capacities, the pipe
// runs, address, reference, water flow, brine and, with per-unit design
// conditions, the unit's outdoor conditions. Opener: construct, m_pSystem,
// SetAttribute, SetModelName for a unit without model, m_nDesignPanel,
// DoModal, GetModelName (the catalogue name after OK).
class QUORGUI_API CSetOutdoorDialog : public CQuorDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 9396;
    explicit CSetOutdoorDialog(QWidget* parent = nullptr);
    ~CSetOutdoorDialog() override;

    void SetAttribute(COutDoorAttribute* attribute);
    void SetModelName(const QString& model) { m_model = model; }
    QString GetModelName() const { return m_model; }
    void OnInitDialog();
    int DoModal();

    CSystem* m_pSystem = nullptr;
    int m_nDesignPanel = 0;

    // Handlers.
    void UpdateForModel(const QString& displayName);
    void OnModelChosen();
    void OnAreaChanged();
    void OnConditionEditLeft(int id);
    void OnUnitDataPdf();
    void accept() override;
    void reject() override;

    int PictureId() const { return m_pictureId; }
    int HeatingHumidity() const { return m_design.m_heatHumidity; }

    // The flow texts of the water-flow unit setting ("%.2f"; an unknown setting: empty).
    static QString FormatFlow(double m3h);
    static double ParseFlow(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString SeriesCode() const;
    bool InletRowsShown() const;
    QLineEdit* Edit(int id) const;

    std::unique_ptr<Ui::SetOutdoorDialog> m_ui;
    COutDoorAttribute* m_pAttribute = nullptr;
    std::vector<CPackagedOutdoorRules::Entry> m_entries;
    bool m_initialised = false;
    int m_pictureId = 160;

    QString m_model;
    // Runs A, B and main: metres and bends.
    double m_runs[3] = {};
    int m_runBends[3] = {};
    int m_address = -1;
    QString m_reference;
    COutdoorDesignPanel m_design{*this};
    double m_waterFlow = 0.0;
    int m_brine = 0;
};
