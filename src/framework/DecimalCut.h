#pragma once
#include "framework/QuorBaseExport.h"

// Cuts and limits at a number of decimals (floor or ceiling of value x 10^n),
// with a small tolerance on the scaled value, so a value that is exactly on
// a step in decimal but just off it in binary stays where it is: 1.15 cut
// down stays 1.15 (1.15 x 100 is 114.99999999999999), 1.10 raised stays
// 1.10. The program and the library share these (the charge rounding too).
//
//   FloorToDecimals(1.15, 2) == 1.15    FloorToDecimals(1.159, 2) == 1.15
//   CeilToDecimals(1.10, 2)  == 1.10    CeilToDecimals(1.101, 2)  == 1.11
inline constexpr double kDecimalCutTolerance = 1e-7;

QUORBASE_API double FloorToDecimals(double value, int decimals);
QUORBASE_API double CeilToDecimals(double value, int decimals);
