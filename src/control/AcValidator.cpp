/*
 * Searches the list before appending, so codes stay in the order first reported.
 */
#include "control/AcValidator.h"

#include <algorithm>

int AddUniqueErrorCode(CErrorCodeList& list, int code)
{
    if (std::find(list.begin(), list.end(), code) != list.end())
        return 0;
    list.push_back(code);
    return 1;
}

CAcValidator::~CAcValidator() = default;
