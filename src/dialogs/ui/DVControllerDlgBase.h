#pragma once
#include <QString>
#include "app/ui/QuorDialog.h"

class CDVControllerAttribute;
class CSystem;
class QLineEdit;

// What the main/single and the sub branch-controller dialogs share: the
// caller's protocol (attribute or new unit, system, mode), the values the
// dialog returns, and the write-back once OK's checks have passed.
class QUORGUI_API CDVControllerDlgBase : public CQuorDialog {
public:
    using CQuorDialog::CQuorDialog;

    void SetAttribute(CDVControllerAttribute* attribute);
    void SetNewUnit(const QString& series, int itemKind);
    QString GetModelName() const { return m_strModel; }

    // Set by the caller.
    CSystem* m_pSystem = nullptr;
    int m_nMode = 2;                 // 0 new, 1 change, 2 detail

    // The dialog's values (results after kIdOk).
    QString m_strSeries;
    QString m_strUnitType;
    QString m_strModel;
    QString m_strInitialModel;
    int m_nBends = 0;
    double m_dPipeLength = 0.0;      // metres
    int m_nAddress = -1;
    QString m_strRefText;

protected:
    int SystemUl() const;
    // Shows message 239 and answers true when no model of the unit type can
    // be offered among the records of the given kind.
    bool IsTypeUnavailableOf(int specKind);
    // Takes the checked address and the chosen model, reads length, bends
    // and "Ref." from their edits and writes them all to the attribute.
    // The addresses are counted for the model chosen, not the one the
    // dialog opened with.
    void StoreAccepted(int address, const QString& model, QLineEdit* length, QLineEdit* bends, QLineEdit* ref);

    CDVControllerAttribute* m_pAttribute = nullptr;
    bool m_initialised = false;
};
