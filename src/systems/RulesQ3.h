#pragma once
#include "systems/Rules.h"

// Heat recovery: port capacities of branch controllers and joints, two- and
// four-port connections, sub-controller capacity and model changes.
class QUORENGINE_API CRulesQ3 : public CRules {
public:
    using CRules::CRules;
    int CanConnect(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags) override;
    virtual int CanChangeController(CDevice* controller, CDeviceSpec* newRecord);   // 3
    virtual int CanChangeOutdoor(CDevice* outdoor, CDeviceSpec* newRecord);         // 4
    int CheckSubControllerCapacity(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags);

    // Whether the series takes a record of its refrigerant at all, wherever
    // it would go: the current (3) or the older (0) code.
    static bool TakesRefrigerantOf(const CDeviceSpec* record);

    // Three free ports beside the place, for a unit that takes four.
    static int HasFourFreePorts(CDevice* place);

private:
    int CanConnectRefrigerant3(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags);
    int CanConnectRefrigerant0(CDevice* place, CDeviceSpec* record, QString& message, CDevice* unit, int flags);
    int WaterBoxJointTest(CDevice* place, CDevice* unit, CDevice* box, bool placeIsBoxChild);
    bool ShiftShortcut(CDevice* place, CDevice* unit, int flags) const;
};
