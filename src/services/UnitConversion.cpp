#include "services/UnitConversion.h"

#include <cmath>

#include "framework/CapacityUnits.h"

// The reverse factors are written out as decimal constants, not computed, so
// every result matches the stored tables to the last bit.

double ConvertCapacityUnit(double value, int code)
{
    switch (code) {
    case kCapKwToKcal:
        return KwToKcalH(value);
    case kCapKwToBtu:
        return KwToBtuH(value);
    case kCapKcalToKw:
        return KcalHToKw(value);
    case kCapBtuToKw:
        return BtuHToKw(value);
    default:
        return -1.0;
    }
}

double ConvertMassUnit(double value, int code)
{
    switch (code) {
    case kMassKgToOz:
        return value * 35.27396194958041;
    case kMassKgToLb:
        return value * 2.2046226218487757;
    case kMassOzToKg:
        return value * 0.028349523125;
    case kMassLbToKg:
        return value * 0.45359237;
    default:
        return -1.0;
    }
}

double ConvertFlowUnit(double value, int code)
{
    switch (code) {
    case kFlowM3hToLmin:
        return value * 16.666666666666668;
    case kFlowM3hToCfm:
        return value * 0.5885;
    case kFlowCfmToM3h:
        return value * 1.699235344095157;
    case kFlowLminToM3h:
        return value * 0.06;
    case kFlowCfmToLmin:
        return value * 1.699235344095157 * 16.666666666666668;
    case kFlowLminToCfm:
        return value * 0.06 * 0.5885;
    case kFlowM3hToGph:
        return value * 1000.0 * 0.2642;
    case kFlowGphToM3h:
        return value * 3.785011355034065 * 0.001;
    case kFlowM3hToGpm:
        return value * 4.4033465433729635;
    case kFlowGpmToM3h:
        return value * 0.2271;
    default:
        return -1.0;
    }
}

bool WaterFlowCodes(int unitSetting, int* fromM3h, int* toM3h)
{
    static constexpr int kPairs[5][2] = {
        {-1, -1},
        {kFlowM3hToLmin, kFlowLminToM3h},
        {kFlowM3hToCfm, kFlowCfmToM3h},
        {kFlowM3hToGph, kFlowGphToM3h},
        {kFlowM3hToGpm, kFlowGpmToM3h},
    };
    if (unitSetting < 1 || unitSetting > 4)
        return false;
    *fromM3h = kPairs[unitSetting][0];
    *toM3h = kPairs[unitSetting][1];
    return true;
}

double RoundHalfUp(double value, int decimals)
{
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    // The digit is taken from the exact product of the stored value, so a
    // value stored just below a half (2.675 is 2.67499999...) rounds down
    // even where the rounded double product would be exactly .5.
    const double product = value * scale;
    const double error = std::fma(value, scale, -product);
    double whole = 0.0;
    double fraction = std::modf(product, &whole) + error;
    if (whole > 0.0 && fraction < 0.0) {
        whole -= 1.0;
        fraction += 1.0;
    } else if (whole < 0.0 && fraction > 0.0) {
        whole += 1.0;
        fraction -= 1.0;
    }
    // Only the first digit of the fraction decides, truncated toward zero.
    if (static_cast<long long>(fraction * 10.0) >= 5)
        whole += 1.0;
    return whole / scale;
}
