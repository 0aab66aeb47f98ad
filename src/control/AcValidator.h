#pragma once
#include <vector>
#include "EngineExport.h"

class CProject;

// An ordered list of the rule checks' error codes, each at most once. The
// codes are the 32-bit values of the project's error table, held as int as
// CProject::GetErrorText takes them.
using CErrorCodeList = std::vector<int>;

// Appends the code unless the list holds it; 1 when appended, else 0.
QUORENGINE_API int AddUniqueErrorCode(CErrorCodeList& list, int code);

// A check run on one centralized-control system before it is drawn or
// addressed.
class QUORENGINE_API CAcValidator {
public:
    CAcValidator() = default;
    CAcValidator(const CAcValidator&) = default;
    CAcValidator& operator=(const CAcValidator&) = default;
    virtual ~CAcValidator();
    // 1 when every rule holds, else 0.
    virtual int Validate(CProject* project) = 0;
};
