#pragma once
#include "framework/QuorBaseExport.h"

// Every capacity conversion of the program and of the library: the factors
// and the ways between kW, BTU/h and kcal/h.
//
// Capacities are kept in kW and shown in kW, BTU/h or kcal/h. The American
// tables rate in whole BTU/h, kept as kW (x 1/3412), so a figure shown from
// them is a round trip that lands a few bits off the whole number: 14300
// BTU/h comes back as 14299.999999999998, which a cut to tens prints as
// 14290. A figure within kWholeCapacityTolerance of a whole number is that
// whole number, so every file and window shows the table's own figure.
//
//   KwToBtuH(14300 * kBtuHToKw) == 14300    KwToBtuH(3.6181) is 3.6181 x 3412
//   KwToKcalH(2.8) == 2408                  KwToKcalH(4.19109) is 4.19109 x 860
inline constexpr double kKwToBtuH = 3412.0;
inline constexpr double kKwToKcalH = 860.0;
inline constexpr double kBtuHToKw = 0.00029308323563892143;  // 1/3412 written out
inline constexpr double kKcalHToKw = 0.0011627906976744186;  // 1/860 written out
inline constexpr double kWholeCapacityTolerance = 1e-6;

QUORBASE_API double KwToBtuH(double kw);
QUORBASE_API double KwToKcalH(double kw);
inline double BtuHToKw(double btuh) { return btuh * kBtuHToKw; }
inline double KcalHToKw(double kcalh) { return kcalh * kKcalHToKw; }

// The library works in the unit its tables rate in, BTU/h in the American
// form and kW otherwise, and keeps kW. Back from kW it divides by the same
// factor, not x 3412: the figures it compares and prints stay to the bit.
inline double RatedToKw(double rated, bool btu) { return btu ? BtuHToKw(rated) : rated; }
inline double KwToRated(double kw, bool btu) { return btu ? kw / kBtuHToKw : kw; }
