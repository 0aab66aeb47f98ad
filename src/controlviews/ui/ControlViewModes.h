#pragma once
#include <QPointer>
#include <QRect>
#include "GuiExport.h"
#include "app/FrameModes.h"

class CQuorProjectDoc;

// The main frame's way into the control modes: the document's checks, the
// control model's preparation and the mode views: the arrangement view, the
// EC assignment view and the LAN connection view.
class QUORGUI_API CControlViewModes : public IFrameModes {
public:
    explicit CControlViewModes(CQuorProjectDoc* doc) : m_doc(doc) {}

    bool CheckAllControlSystems() override;
    bool ValidateAllControlSystems(int flag) override;
    bool ValidateExpansionControllers() override;
    bool AllIndoorUnitsMeetCapacity() override;
    bool HasDesignConditionWarning() override;
    bool HasThickerLowerPiping() override;
    bool PrepareControlModel() override;
    QWidget* CreateModeView(Mode mode, QWidget* parent) override;
    void CloseModeView(Mode mode, QWidget* view) override;
    bool HasModeView(Mode mode) const override;
    void UpdateModeView(Mode mode, QWidget* view, CObject* hint) override;
    // The arrangement view rebuilds its address pools on every activation.
    void ActivateModeView(Mode mode, QWidget* view) override;
    // The arrangement view rewrites its address texts after an output.
    void RefreshModeView() override;
    // The toolbox's rectangle of the last control view.
    QRect LastToolboxRect() const { return m_toolboxRect; }

private:
    CQuorProjectDoc* m_doc;
    QRect m_toolboxRect;
    QPointer<QWidget> m_arrangementView;
};
