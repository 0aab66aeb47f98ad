#pragma once
#include "model/ParentDevice.h"

class CDVControllerAttribute;

// The main branch controller, and the base of the other controller classes: a
// row of ports; a unit too large for one port takes two, four or six of them,
// joined by joint pipes. The main has one more branch, the sub-controller
// connection, behind its last port.
class QUORENGINE_API CDVControllerMasterDevice : public CParentDevice {
    QUOR_DECLARE_SERIAL(CDVControllerMasterDevice)
public:
    CDVControllerMasterDevice();
    CDVControllerMasterDevice(CSystem* system, CDevice* parent, int itemKind, const CRect& rect, int portCount, int build);
    ~CDVControllerMasterDevice() override;

    CDevice* Clone(CSystem* system, CDevice* parent) override;          // 3
    int GetDeviceType() const override;                                 // 11
    const char* GetTypeName() const override;                           // 12
    int CanDrag() override;                                             // 29
    void TakeChildrenFrom(CDevice* source) override;                    // 36
    int GetTailPortSpan() override;                                     // 38
    void Accept(CDeviceVisitor2& visitor) override;                     // 39
    void AutoPipe(CIndoorBox& units, int& index) override;              // 57
    void CreateInitialBranches() override;                              // 71
    void DrawSelf(CGraphicsContext& gc) override;                       // 72
    // Each answers 1 when it joined the ports, 0 when it left the tree unchanged.
    virtual int MakeTwoPortConnection(CDevice* unit);                   // 73
    virtual int MakeFourPortConnection(CDevice* unit);                  // 74
    virtual int MakeSixPortConnection(CDevice* unit);                   // 75

    void CreatePortBranches();
    void RemoveChildrenOf(CDevice* other);
    void RebuildJointPipesFrom(CDevice* other);
    void TakeSubConnectionFrom(CDevice* other);
    void TakeChildrenFromController(CDevice* other);

    CDVControllerAttribute* ControllerAttribute() const;
    // Port count of the record, or the default when there is none.
    int RecordPortCount(int fallback);
    // Restricted flag of the outdoor unit the controller takes its limits from.
    int RestrictedFlag(CDevice* outdoor);
    // The port limits (two-port L1, four-port L2; L2 0 = no four-port).
    void PortLimits(int restricted, int* l1, int* l2);
    // Port need (1, 2 or 4) of a unit under the limits.
    int PortNeed(CDevice* unit, int l1, int l2);

protected:
    // Places box units on ports [first, limit) while they fit; returns the next
    // free port. maxUnits bounds the count placed; useLimits 0 gives every unit one port.
    int PlaceUnits(CIndoorBox& units, int& index, int first, int limit, int maxUnits, bool useLimits, int l1, int l2);
    void PlaceUnitOnPort(CIndoorDevice* unit, int port);
    void CapFreePorts(int from, int to);
    // Swaps children p and q (the device at p goes to q).
    void SwapPorts(int p, int q);
    int MakeMultiPortConnection(CDevice* unit, int ports);
};

QUORENGINE_API int IndoorCapacityCodeOf(CDevice* unit, int ulFlag);
