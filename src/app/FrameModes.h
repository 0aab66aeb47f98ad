#pragma once
#include "EngineExport.h"

class CObject;
class QWidget;

// What the main frame needs to leave the main view: the document's checks
// of the control model, the control model's preparation, the three mode
// views and the floating boxes. The control and room issues implement it;
// without one the switch commands stay grey. Every check shows its own
// messages and answers false to stop the switch.
class QUORENGINE_API IFrameModes {
public:
    enum Mode { kMainView, kControlView, kEcAssignmentView, kLanConnectionView };

    virtual ~IFrameModes();

    virtual bool CheckAllControlSystems() = 0;
    virtual bool ValidateAllControlSystems(int flag) = 0;
    virtual bool ValidateExpansionControllers() = 0;
    virtual bool AllIndoorUnitsMeetCapacity() = 0;
    virtual bool HasDesignConditionWarning() = 0;
    virtual bool HasThickerLowerPiping() = 0;
    virtual bool PrepareControlModel() = 0;
    // A new view of the mode (control, EC assignment or LAN connection) as a
    // child of parent; null when it cannot be created.
    virtual QWidget* CreateModeView(Mode mode, QWidget* parent) = 0;
    // The view is about to be destroyed (the control view keeps its toolbox place).
    virtual void CloseModeView(Mode mode, QWidget* view) { (void)mode, (void)view; }
    // Whether the view of a mode is built; the frame greys the switches to the others.
    virtual bool HasModeView(Mode mode) const { (void)mode; return true; }
    // The user moved into the mode view from another view (the frame's
    // active view changed to it).
    virtual void ActivateModeView(Mode mode, QWidget* view) { (void)mode, (void)view; }
    // A document update reaches the mode view shown.
    virtual void UpdateModeView(Mode mode, QWidget* view, CObject* hint) { (void)mode, (void)view, (void)hint; }
    // Shows or hides the floating boxes of the main view (unit boxes, check
    // boxes, palette); show is false on leaving the main view.
    virtual void ShowMainViewBoxes(bool show, bool withRoomBox) { (void)show, (void)withRoomBox; }
    // The active mode view shows the control system again (after an output).
    virtual void RefreshModeView() {}
};
