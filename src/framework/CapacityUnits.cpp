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
    return WholeIfNear(kw * 3412.0);
}

double KwToKcalH(double kw)
{
    return WholeIfNear(kw * 860.0);
}
