/*
 * Converts kW to BTU/h and kcal/h, snapping a product within 1e-6 of a whole number to that
 * number.
 */
#include "framework/CapacityUnits.h"

#include <cmath>

namespace {
double WholeIfNear(double value)
{
    const double whole = std::round(value);
    return std::fabs(value - whole) <= kWholeCapacityTolerance ? whole : value;
}
} // namespace

double KwToBtuH(double kw)
{
    return WholeIfNear(kw * kKwToBtuH);
}

double KwToKcalH(double kw)
{
    return WholeIfNear(kw * kKwToKcalH);
}
