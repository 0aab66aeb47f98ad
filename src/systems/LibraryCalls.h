#pragma once
#include <memory>
#include <vector>
#include "framework/Types.h"

class CDevice;
class CDeviceErr;
class CHeightCondition;
class CRevision;

// The calls of the calculation library that the systems make, in one place:
// the series-mix table of the application is added here when it is asked for.
namespace library_calls {
using DeviceMarks = std::vector<std::unique_ptr<CDeviceErr>>;

int AutoSelect(CDevice* root, CDevice* changed, BYTE* record, DeviceMarks& marks, CRevision* revision, bool withSeriesMix);
int CheckSystem(CDevice* root, BYTE* record, bool withSeriesMix);
int CheckHeightLimitation(CDevice* root, CHeightCondition* heights, BYTE* record);
void RemoveDeviceErrorInfo(DeviceMarks& marks);
} // namespace library_calls
