#pragma once
#include <cstdint>
#include "framework/FieldLimits.h"

// The design values and the other numbers of a project that an edit bounds
// more narrowly than its kind: one definition for the edits, the imports and
// the project reader, as for the lengths (framework/FieldLimits.h).
namespace field_limits {

// The refrigerant code of a project: the property dialog offers the current
// refrigerant (3) and the older one (0).
constexpr bool IsRefrigerantCode(std::int32_t code)
{
    return code == 0 || code == 3;
}
// A relative humidity: the edits take whole percents.
constexpr bool IsHumidity(std::int32_t percent)
{
    return percent >= 0 && percent <= 100;
}
// A water flow in m3/h: unset (-1), else a flow without a sign within the
// nine digits of a load.
constexpr bool IsWaterFlow(double m3h)
{
    return m3h == -1.0 || (m3h >= 0.0 && m3h <= kMaxCapacity);
}

// The design temperatures the edits take (project property, outdoor unit and
// room input), in degrees Celsius and as typed in degrees F.
enum DesignValue : int {
    kCoolIndoorDryBulb = 0, kCoolIndoorWetBulb, kCoolOutdoorDryBulb, kCoolOutdoorWetBulb, kHeatIndoorDryBulb,
    kHeatOutdoorDryBulb, kHeatOutdoorWetBulb, kInletWater, kDesignValueCount
};
struct DesignBounds {
    double minC;
    double maxC;
    double minF;
    double maxF;
};
inline constexpr DesignBounds kDesignBounds[kDesignValueCount] = {
    {15.0, 35.0, 59.0, 95.0},  {15.0, 24.0, 59.0, 75.0},    {-10.0, 52.0, 14.0, 125.6}, {10.0, 35.0, 50.0, 95.0},
    {15.0, 27.0, 59.0, 80.0},  {-25.0, 43.0, -13.0, 109.0}, {-25.0, 15.6, -13.0, 60.0}, {-5.0, 45.0, 23.0, 113.0},
};
// The edits check the text shown with one decimal, in degrees C or F: a
// stored value within half that place of a bound showed as the bound.
inline constexpr double kShownSlack = 0.05;
constexpr bool IsDesignTemperature(DesignValue value, double celsius)
{
    return celsius >= kDesignBounds[value].minC - kShownSlack && celsius <= kDesignBounds[value].maxC + kShownSlack;
}
// A wet bulb never stands above its dry bulb (beyond the rounding of the
// texts compared).
constexpr bool IsWetBulbOf(double wetBulb, double dryBulb)
{
    return wetBulb <= dryBulb + kShownSlack;
}

} // namespace field_limits
