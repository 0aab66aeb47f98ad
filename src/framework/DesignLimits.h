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

// The air a unit or room keeps of its own (temperatures per unit), as its
// Design Condition panel and the room's Single Input take it; a wet bulb
// above its dry bulb leaves no humidity there, which they refuse. Indoor air
// is what a unit takes in from its room; a fresh-air unit takes outdoor air.
// An imported row is held to the same: what it gives, a unit keeps.
constexpr bool IsIndoorAir(double coolDry, double coolWet, double heatDry)
{
    return IsDesignTemperature(kCoolIndoorDryBulb, coolDry) && IsDesignTemperature(kCoolIndoorWetBulb, coolWet)
           && IsDesignTemperature(kHeatIndoorDryBulb, heatDry) && IsWetBulbOf(coolWet, coolDry);
}
constexpr bool IsOutdoorCoolingAir(double coolDry, double coolWet)
{
    return IsDesignTemperature(kCoolOutdoorDryBulb, coolDry) && IsDesignTemperature(kCoolOutdoorWetBulb, coolWet)
           && IsWetBulbOf(coolWet, coolDry);
}
constexpr bool IsOutdoorHeatingAir(double heatDry, double heatWet)
{
    return IsDesignTemperature(kHeatOutdoorDryBulb, heatDry) && IsDesignTemperature(kHeatOutdoorWetBulb, heatWet)
           && IsWetBulbOf(heatWet, heatDry);
}
// A unit's inlet water: unset (-1), else within the widest the edits take,
// the project's -5 degrees and a booster's 70.
inline constexpr double kMinInletWater = -5.0;
inline constexpr double kMaxInletWater = 70.0;
constexpr bool IsInletWater(double celsius)
{
    return celsius == -1.0 || (celsius >= kMinInletWater - kShownSlack && celsius <= kMaxInletWater + kShownSlack);
}

// A pipe's diameter in millimetres: 0 while the sizing chooses it, else a
// size of the tables, far below a metre; the bound keeps a damaged size out
// of every export.
inline constexpr double kMaxPipeSize = 999.99;
constexpr bool IsPipeSize(double mm)
{
    return mm >= 0.0 && mm <= kMaxPipeSize;
}
// A point of the diagram in its logical units: the layout of the largest
// system stays far inside a million either way, and the drawing's sums of
// coordinates cannot overflow.
inline constexpr std::int32_t kMaxDiagramCoordinate = 1000000;
constexpr bool IsDiagramCoordinate(std::int32_t v)
{
    return v >= -kMaxDiagramCoordinate && v <= kMaxDiagramCoordinate;
}
// The room a system's extent keeps right of and below its devices.
inline constexpr std::int32_t kExtentMargin = 20;
// A device's rectangle stays a margin inside the diagram's bound, so the
// extent measured from the devices is one the reader takes again.
inline constexpr std::int32_t kMaxDeviceCoordinate = kMaxDiagramCoordinate - kExtentMargin;
constexpr bool IsDeviceCoordinate(std::int32_t v)
{
    return v >= -kMaxDeviceCoordinate && v <= kMaxDeviceCoordinate;
}
// A coordinate worked out by the layout (a sum of bounded ones, so it fits
// in 64 bits), held within the bound either way: a layout never writes
// what the reader refuses.
constexpr std::int32_t ClampedCoordinate(std::int64_t v, std::int32_t bound)
{
    return std::int32_t(v < -bound ? -bound : v > bound ? bound : v);
}
// A correction factor of a system: a ratio the library works out, shown
// with two decimals; within the nine digits of a capacity either way.
constexpr bool IsCorrectionFactor(double factor)
{
    return factor >= -kMaxCapacity && factor <= kMaxCapacity;
}

} // namespace field_limits
