#pragma once
#include <vector>
#include "EngineExport.h"
#include "control/AcUniqueGroup.h"

class CSystemController;

// A list of distinct system controllers; never owns them.
class QUORENGINE_API CAcUniqueSRc : public std::vector<CSystemController*> {
public:
    CAcUniqueSRc() = default;
    int Contains(const CSystemController* controller) const { return CAcUniqueGroup::Contains(*this, controller); }
};
