#include "controlviews/ui/ControlViewModes.h"
#include "control/ControlModelPreparation.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "document/ProjectDoc.h"

bool CControlViewModes::CheckAllControlSystems() { return m_doc && m_doc->CheckAllControlSystems(); }
bool CControlViewModes::ValidateAllControlSystems(int flag) { return m_doc && m_doc->ValidateAllControlSystems(flag); }
bool CControlViewModes::ValidateExpansionControllers() { return m_doc && m_doc->ValidateExpansionControllers(); }
bool CControlViewModes::AllIndoorUnitsMeetCapacity() { return !m_doc || m_doc->AllIndoorUnitsMeetCapacity(); }
bool CControlViewModes::HasDesignConditionWarning() { return m_doc && m_doc->HasDesignConditionWarning(); }
bool CControlViewModes::HasThickerLowerPiping() { return m_doc && m_doc->HasThickerLowerPiping(); }
bool CControlViewModes::PrepareControlModel() { return m_doc && ::PrepareControlModel(m_doc) != 0; }

QWidget* CControlViewModes::CreateModeView(Mode mode, QWidget* parent)
{
    if (mode != kControlView || !m_doc)
        return nullptr;
    auto* view = new CQuorOptionalDeviceArrangementView(m_doc, parent);
    view->OnInitialUpdate();
    view->OnActivateView();
    return view;
}

void CControlViewModes::CloseModeView(Mode mode, QWidget* view)
{
    if (mode != kControlView)
        return;
    if (auto* v = qobject_cast<CQuorOptionalDeviceArrangementView*>(view)) {
        v->SaveToolboxPlacement();
        m_toolboxRect = v->GetToolboxRect();
    }
}

bool CControlViewModes::HasModeView(Mode mode) const
{
    return mode == kMainView || mode == kControlView;
}

void CControlViewModes::UpdateModeView(Mode mode, QWidget* view, CObject* hint)
{
    if (mode != kControlView)
        return;
    if (auto* v = qobject_cast<CQuorOptionalDeviceArrangementView*>(view))
        v->OnUpdate(hint);
}
