#pragma once
#include <span>
#include <QString>
#include <QStringList>
#include "app/ui/QuorDialog.h"
#include "dialogs/ui/OutdoorDesignPanel.h"

class CDisplayUnits;
class COutDoorAttribute;
class COutDoorSpec;
class CSystem;
class QLineEdit;

// What the outdoor unit dialog and the packaged set's dialog share: the
// caller's protocol (system, attribute, DoModal, the model after OK), the
// values both take from the attribute, the design-condition group and its
// edits, the model list's filling, the capacities, picture and brine rows of
// the chosen record, the pipe-run edits, OK's water-flow and address range
// messages, and Cancel refused while it is disabled. Each dialog keeps what
// differs: its list, its pipe table, the order of OK's checks and the writing.
class QUORGUI_API COutdoorDlgBase : public CQuorDialog {
public:
    using CQuorDialog::CQuorDialog;

    // Where a dialog's run table keeps the main pipe and pipes A and B.
    struct MainRuns {
        int main, a, b;
    };

    void SetAttribute(COutDoorAttribute* attribute);
    QString GetModelName() const { return m_model; }
    // Fills the controls, once.
    void OnInitDialog();
    int DoModal();

    CSystem* m_pSystem = nullptr;

    int PictureId() const { return m_pictureId; }
    int HeatingHumidity() const { return m_design.m_heatHumidity; }

    // Handlers.
    virtual void OnModelChanged() = 0;
    virtual void OnUnitDataPdf() = 0;
    void OnAreaChanged();
    void OnDesignEditLeft(int id);
    void reject() override;

protected:
    // After SetupForm: the design edits' filters (integer digits and
    // decimals, a sign, six characters) and focus watch, the humidity and
    // reference edits, and the model list, area list, sheet, OK and Cancel.
    void WireCommonControls(int conditionDigits, int conditionDecimals);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The dialog's own values of the attribute (never null), after the shared ones.
    virtual void LoadUnit(const COutDoorAttribute* a) = 0;
    // The controls' first filling, in the display units of the settings.
    virtual void InitControls(const CDisplayUnits& units) = 0;
    // m3/h of a flow typed in the dialog's water-flow unit.
    virtual double FlowFromText(const QString& text) const = 0;
    // "%.2f" of the flow limits (m3/h) in the dialog's water-flow unit.
    virtual QStringList FlowLimitTexts(double lo, double hi) const = 0;

    QLineEdit* Edit(int id) const;
    // Lists the model names and selects one (-1 none) without the change handler;
    // a selection becomes the model.
    void FillModelList(const QStringList& texts, int selection);
    void ShowCapacities(const COutDoorSpec* spec, bool packaged, int ul);
    void ShowPicture(int id);
    // The brine choice for a record that supports it; Methanol only in North America.
    void ShowBrineRows(const COutDoorSpec* spec);
    void ShowBrineChoice();
    int ChosenBrine() const;
    // Message 239: no model can be chosen.
    void SayUnavailable();
    void ShowAddressAndReference();
    // The runs' lengths (user's unit) and bends; reading, a hidden run with
    // hiddenAsNone gives 0 and 0.
    void ShowRuns(std::span<const int> lengthIds, std::span<const int> bendIds, const double* metres,
                  const int* bends, const CDisplayUnits& units);
    void ReadRuns(std::span<const int> lengthIds, std::span<const int> bendIds, bool hiddenAsNone, double* metres,
                  int* bends) const;
    static void LoadMainRuns(const COutDoorAttribute& a, MainRuns at, double* metres, int* bends);
    static void StoreMainRuns(COutDoorAttribute& a, MainRuns at, const double* metres, const int* bends);
    // The address typed: -1 when empty or hidden.
    int TypedAddress() const;
    // Message 473 with the range and the address edit focused.
    void RefuseAddress(int lo, int hi);
    // The flow (m3/h) within the record's limits, compared at the precision
    // shown; otherwise message 417 and the flow edit focused.
    bool IsFlowAccepted(const COutDoorSpec* spec, double flow);
    // The flow to keep: the one typed while its row is shown, checked against
    // the record when there is one; false once refused.
    bool TakeShownFlow(const COutDoorSpec* spec, double* flow);
    // The attribute's addresses for the model, reference and design conditions.
    void StoreShared(COutDoorAttribute& a, int address, const QString& model, bool inlet);

    COutDoorAttribute* m_pAttribute = nullptr;
    bool m_initialised = false;
    // Whether leaving an inlet edit keeps the typed text.
    bool m_keepInletText = false;
    int m_pictureId = 0;

    QString m_model;
    int m_address = -1;
    QString m_reference;
    COutdoorDesignPanel m_design{*this};
    double m_waterFlow = 0.0;
    int m_brine = 0;
};
