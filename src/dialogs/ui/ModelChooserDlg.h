#pragma once
#include <QString>
#include "app/ui/QuorDialog.h"

class CDeviceAttribute;
class QComboBox;

// What the branch type and the multi-distribution choosers share: the
// caller's protocol (series, type, model and mode, or an attribute whose
// empty model makes a new unit of series K), the one list filled and
// preselected at opening, the title by mode, and OK's refusal when nothing
// can be chosen.
class QUORGUI_API CModelChooserDlg : public CQuorDialog {
public:
    using CQuorDialog::CQuorDialog;

    void Set(const QString& series, const QString& type, const QString& model, int mode);
    virtual void SetNewUnit(const QString& series, int itemKind) = 0;
    void SetAttribute(CDeviceAttribute* attribute);
    QString GetModelName() const { return m_strModel; }
    virtual void OnInitDialog() = 0;
    int DoModal();

    QString m_strSeries;
    QString m_strType;
    QString m_strModel;
    int m_nMode = 2;      // 0 new, 1 change, 2 detail, 3 insert; 4 to 6 as 1 to 3
    int m_nSelection = -1;

protected:
    // Once: the list enabled or not, the entries offered, the first starting
    // with wanted selected (else the first entry), and the title of the mode
    // among the four consecutive texts new, change, detail and insert.
    void FillChooser(QComboBox* list, bool enabled, const QStringList& offered, const QString& wanted,
                     UINT newTitle);
    // OK's choice: message 239 and false without a model; else the model and
    // the list's selection are taken.
    bool TakeChoice(const QComboBox* list, const QString& model);

    CDeviceAttribute* m_pAttribute = nullptr;
    bool m_initialised = false;
};
