#pragma once
#include "app/ui/QuorDialog.h"
#include "autocad/AcPrint.h"

class CAcPageSettingLstCtrl;
class CProject;
class CQuorProjectDoc;
class QComboBox;

// What the two page-setting dialogs share: the page list and combo, the
// four choices, the power-source rule and the drawing and adapter prints.
// A derived dialog sets up its form, then calls Wire.
class QUORGUI_API CAcPageSettingBase : public CQuorDialog {
    Q_OBJECT
public:
    CAcPageSettingBase(CQuorProjectDoc* document, QWidget* parent);
    ~CAcPageSettingBase() override;

    CProject* Project() const { return m_project; }
    CAcPageSettingLstCtrl* List() const { return m_list; }
    const SAcPageChoices& Choices() const { return m_choices; }
    // Close, Esc and the title bar's close all keep the choices.
    void reject() override;

protected:
    void Wire();
    // Fills the list for the control system and applies the power-source rule.
    void LoadProject(CProject* project);
    void TakeOverValues();
    // The power-supply-unit model of the control system := the choice;
    // the document is modified when the model changes.
    void StorePowerSource();
    // The check of the network (and with levels the branching depth), then
    // the chosen page; a failed check shows its first error, the dialog stays.
    void PrintPage(int lanConnection, bool checkLevels);
    void PrintAdapter();
    void CloseDialog();

    CQuorProjectDoc* m_document;
    CProject* m_project = nullptr;
    SAcPageChoices m_choices;
    CAcPageSettingLstCtrl* m_list = nullptr;
    QComboBox* m_pageCombo = nullptr;
};
