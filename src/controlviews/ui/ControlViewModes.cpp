/*
 * Passes the frame's mode calls on to the document or to the view of the mode. The checks forward
 * to the document and give a fixed answer when there is none. CreateModeView builds the widget of
 * a mode and remembers the arrangement view, so that RefreshModeView can reach it later without
 * being handed it. The other view calls take the widget from the caller and cast it, so null or a
 * widget of another class is passed over.
 */
#include "controlviews/ui/ControlViewModes.h"
#include "document/ControlModelPreparation.h"
#include "controlviews/ui/EcPlaceView.h"
#include "controlviews/ui/HubView.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "document/ProjectDoc.h"

// The frame drops the undo when the switch happens: a later refusal keeps it.
bool CControlViewModes::CheckAllControlSystems() { return m_doc && m_doc->CheckAllControlSystems(0); }
bool CControlViewModes::ValidateAllControlSystems(int flag) { return m_doc && m_doc->ValidateAllControlSystems(flag); }
bool CControlViewModes::ValidateExpansionControllers() { return m_doc && m_doc->ValidateExpansionControllers(); }
// Without a document this answers true, unlike its neighbours: no unit is there to fall short.
bool CControlViewModes::AllIndoorUnitsMeetCapacity() { return !m_doc || m_doc->AllIndoorUnitsMeetCapacity(); }
bool CControlViewModes::HasDesignConditionWarning() { return m_doc && m_doc->HasDesignConditionWarning(); }
bool CControlViewModes::HasThickerLowerPiping() { return m_doc && m_doc->HasThickerLowerPiping(); }
// The leading :: reaches the free function, which the member of the same name would otherwise
// hide.
bool CControlViewModes::PrepareControlModel() { return m_doc && ::PrepareControlModel(m_doc) != 0; }

QWidget* CControlViewModes::CreateModeView(Mode mode, QWidget* parent)
{
    if (!m_doc)
        return nullptr;
    switch (mode) {
    case kControlView: {
        auto* view = new CQuorOptionalDeviceArrangementView(m_doc, parent);
        view->OnInitialUpdate();
        view->OnActivateView();
        // Held in a QPointer, which turns null when the widget is destroyed, so a refresh after
        // that does nothing.
        m_arrangementView = view;
        return view;
    }
    case kEcAssignmentView: {
        auto* view = new CECPlaceView(m_doc, parent);
        view->OnInitialUpdate();
        return view;
    }
    case kLanConnectionView: {
        auto* view = new CHUBView(m_doc, parent);
        view->OnInitialUpdate();
        return view;
    }
    default: return nullptr;
    }
}

void CControlViewModes::CloseModeView(Mode mode, QWidget* view)
{
    if (mode != kControlView)
        return;
    if (auto* v = qobject_cast<CQuorOptionalDeviceArrangementView*>(view)) {
        // The rectangle is kept here because it has to outlive the view; LastToolboxRect hands it
        // out.
        v->SaveToolboxPlacement();
        m_toolboxRect = v->GetToolboxRect();
    }
}

bool CControlViewModes::HasModeView(Mode mode) const
{
    // The main view counts as a known mode although CreateModeView returns null for it.
    return mode == kMainView || mode == kControlView || mode == kEcAssignmentView || mode == kLanConnectionView;
}

void CControlViewModes::UpdateModeView(Mode mode, QWidget* view, CObject* hint)
{
    // The EC view rebuilds its toolbox list; the LAN view repaints only after its own changes.
    if (mode == kEcAssignmentView) {
        if (auto* ec = qobject_cast<CECPlaceView*>(view))
            ec->OnUpdate(hint);
        return;
    }
    if (mode != kControlView)
        return;
    if (auto* v = qobject_cast<CQuorOptionalDeviceArrangementView*>(view))
        v->OnUpdate(hint);
}

void CControlViewModes::ActivateModeView(Mode mode, QWidget* view)
{
    if (mode != kControlView)
        return;
    if (auto* v = qobject_cast<CQuorOptionalDeviceArrangementView*>(view))
        v->OnActivateView();
}

void CControlViewModes::RefreshModeView()
{
    if (auto* v = qobject_cast<CQuorOptionalDeviceArrangementView*>(m_arrangementView.data()))
        v->RefreshSheet();
}
