#pragma once
#include "EngineExport.h"

// Conversions between the stored metric units and the units the user chose.
// Each caller picks the code from the unit settings; a code outside the
// function's own codes gives -1.0.

enum : int {
    kCapKwToKcal = 0, kCapKwToBtu = 1, kCapKcalToKw = 2, kCapBtuToKw = 3,
};
enum : int {
    kMassKgToOz = 4, kMassKgToLb = 5, kMassOzToKg = 6, kMassLbToKg = 7,
};
enum : int {
    kFlowM3hToLmin = 0, kFlowM3hToCfm = 1, kFlowCfmToM3h = 2, kFlowLminToM3h = 3, kFlowCfmToLmin = 4,
    kFlowLminToCfm = 5, kFlowM3hToGph = 6, kFlowGphToM3h = 7, kFlowM3hToGpm = 8, kFlowGpmToM3h = 9,
};

// A capacity by the code of a unit setting, through the conversions every
// capacity takes (framework/CapacityUnits.h).
QUORENGINE_API double ConvertCapacityUnit(double value, int code);
QUORENGINE_API double ConvertMassUnit(double value, int code);
QUORENGINE_API double ConvertFlowUnit(double value, int code);

// The water-flow setting (1 L/min, 2 cfm, 3 US gallons per hour, 4 per
// minute) as the pair of flow codes from and to m3/h; false for 0 (m3/h) and
// any other value.
QUORENGINE_API bool WaterFlowCodes(int unitSetting, int* fromM3h, int* toM3h);

// Rounds at the given number of decimals by the first digit of the fraction:
// halves go up for positive values and toward zero for negative ones.
QUORENGINE_API double RoundHalfUp(double value, int decimals);
