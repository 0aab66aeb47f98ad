#pragma once
#include <cstdint>

// What a project can hold in its quantities, one definition for every way a
// value comes in: the edits type within these bounds, the imports refuse a
// row beyond them, and the project reader refuses a file that holds one, so
// every value the program takes is one it writes and opens again. The
// comparisons are written so that NaN fails every one.
namespace field_limits {

// A pipe length or a height: three digits and one decimal, never below zero
// (999.9 typed; the bound leaves room for the decimal's rounding).
inline constexpr int kLengthDigits = 3;
inline constexpr int kLengthDecimals = 1;
inline constexpr double kMaxLength = 999.95;
// The bends of a pipe: two digits.
inline constexpr int kBendDigits = 2;
inline constexpr std::int32_t kMaxBends = 99;
// A temperature in degrees Celsius: three digits either way.
inline constexpr double kMaxTemperature = 1000.0;
// A capacity or load in kW: nine digits.
inline constexpr int kLoadDigits = 9;
inline constexpr double kMaxCapacity = 1.0e9;
// The same in BTU/h: the largest kW value converted (3,412 BTU/h a kW), with room.
inline constexpr double kMaxCapacityBtu = 3.5e12;

constexpr bool IsLength(double metres)
{
    return metres >= 0.0 && metres <= kMaxLength;
}
constexpr bool IsBends(std::int32_t count)
{
    return count >= 0 && count <= kMaxBends;
}
constexpr bool IsTemperature(double celsius)
{
    return celsius >= -kMaxTemperature && celsius <= kMaxTemperature;
}
// A capacity the program works out or keeps: either sign.
constexpr bool IsCapacity(double kw)
{
    return kw >= -kMaxCapacity && kw <= kMaxCapacity;
}
constexpr bool IsCapacityBtu(double btu)
{
    return btu >= -kMaxCapacityBtu && btu <= kMaxCapacityBtu;
}
// A load the user gives (typed or imported): typed without a sign.
constexpr bool IsLoad(double kw)
{
    return kw >= 0.0 && kw <= kMaxCapacity;
}
// The mains frequency of a project: the property dialog offers these two.
constexpr bool IsFrequency(std::int32_t hz)
{
    return hz == 50 || hz == 60;
}

} // namespace field_limits
