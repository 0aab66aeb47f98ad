#pragma once
#include "control/AcValidator.h"
#include "document/ControlCheckCodes.h"

class CDevice;

// The drawers lay out the heat-pump family only up to a fixed branching
// depth: deeper systems are refused before the drawing starts.
class QUORENGINE_API CAcLevelValidator : public CAcValidator {
public:
    static constexpr int kTooDeep = int(kCheckBranchTooDeep);
    static constexpr int kMostLevels = 4;

    int Validate(CProject* project) override;
    // Adds every code of this validator's list to the caller's, once each.
    void GetErrors(CErrorCodeList& out) const;
    // How many first branches (joints or headers at port 0) and water
    // connection boxes the path to the deepest indoor unit or cap below
    // the device passes, counting from d; 0 when no such unit is below.
    static int LevelDepth(CDevice* device, int d);

    CErrorCodeList m_errors;
};
