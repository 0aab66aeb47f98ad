/*
 * Declares the callbacks a walk over projects, systems and devices makes, so that an operation on
 * the tree can live outside the device classes. A device's Accept picks the callback for its own
 * class, and a visitor overrides just the ones it needs.
 */
#pragma once
#include "EngineExport.h"

class CProject;
class CSystem;
class CDevice;

// Visitor of projects, systems and device trees; every operation does nothing
// here. Slot order is fixed (destructor, then the 30 visits).
class QUORENGINE_API CDeviceVisitor2 {
public:
    // Virtual so that a visitor can be deleted through a pointer to this base.
    virtual ~CDeviceVisitor2();
    virtual void EnterProject(CProject* project);              // 1
    virtual void LeaveProject(CProject* project);              // 2
    virtual void EnterSystem(CSystem* system);                 // 3
    virtual void LeaveSystem(CSystem* system);                 // 4
    // Devices arrive as the common base class, and the callback that was called tells the concrete
    // kind.
    virtual void VisitOutdoor(CDevice* device);                // 5
    virtual void LeaveOutdoor(CDevice* device);                // 6
    virtual void EnterMainController(CDevice* device);         // 7
    virtual void LeaveMainController(CDevice* device);         // 8
    virtual void EnterSubController(CDevice* device);          // 9
    virtual void LeaveSubController(CDevice* device);          // 10
    virtual void EnterJoint(CDevice* device);                  // 11
    virtual void LeaveJoint(CDevice* device);                  // 12
    virtual void EnterHeader(CDevice* device);                 // 13
    virtual void LeaveHeader(CDevice* device);                 // 14
    // Despite its name this has a matching Leave call, unlike the other indoor visits below.
    virtual void VisitIndoor(CDevice* device);                 // 15
    virtual void LeaveIndoor(CDevice* device);                 // 16
    virtual void EnterMultiDistribution(CDevice* device);      // 17
    virtual void LeaveMultiDistribution(CDevice* device);      // 18
    virtual void VisitRacHacIndoor(CDevice* device);           // 19
    virtual void VisitRacHacOutdoor(CDevice* device);          // 20
    virtual void VisitTuIndoor(CDevice* device);               // 21
    virtual void VisitTuOutdoor(CDevice* device);              // 22
    virtual void VisitTenzaroOutdoor(CDevice* device);         // 23
    virtual void VisitTenzaroIndoor(CDevice* device);          // 24
    // The distribution device calls this, then visits its children, then calls the Leave. State
    // set up here therefore covers everything below the device and can be undone in the Leave,
    // also when distribution devices are nested.
    virtual void EnterDistribution(CDevice* device);           // 25
    virtual void LeaveDistribution(CDevice* device);           // 26
    virtual void VisitSetsubiVuvOutdoor(CDevice* device);      // 27
    virtual void VisitSetsubiVuvIndoor(CDevice* device);       // 28
    virtual void VisitDoasIndoor(CDevice* device);             // 29
    // Takes the project and not a device, unlike the visits from 5 to 29.
    virtual void VisitAerwynUnits(CProject* project);          // 30
};
