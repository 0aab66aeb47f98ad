/*
 * Cuts a value by scaling it with a power of ten, taking the floor or ceiling, and dividing back.
 */
#include "framework/DecimalCut.h"

#include <cmath>

namespace {
double Scale(int decimals)
{
    double scale = 1.0;
    // Zero or negative decimals give 1, a cut to whole numbers.
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    return scale;
}
} // namespace

double FloorToDecimals(double value, int decimals)
{
    const double scale = Scale(decimals);
    return std::floor(value * scale + kDecimalCutTolerance) / scale;
}

double CeilToDecimals(double value, int decimals)
{
    const double scale = Scale(decimals);
    return std::ceil(value * scale - kDecimalCutTolerance) / scale;
}
