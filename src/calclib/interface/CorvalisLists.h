#pragma once
#include <memory>
#include <vector>
#include "catalogue/SeriesMixedSpecList.h"

class CDeviceErr;
class CGroup;
class CAerwyn;
class CSystemController;
class CDCMC;

// Lists that cross into the calculation library. The program creates and
// deletes them; the library appends to the device marks and empties the
// growing lists only through RemoveDeviceErrorInfo and RemoveCommentMessage.

// Device marks of the automatic selection; owns its elements.
using CDeviceErrList = std::vector<std::unique_ptr<CDeviceErr>>;

// The control items of one centralized-control system (src/control), in the
// control system's order, handed to the report writers. The control system
// owns the items; the library reads them through their virtual operations and
// data members only.
using CGroupList = std::vector<CGroup*>;
using CAerwynList = std::vector<CAerwyn*>;
using CSystemControllerList = std::vector<CSystemController*>;
using CDCMCList = std::vector<CDCMC*>;
