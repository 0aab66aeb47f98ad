#include <cmath>

#include "calclib/engines/CalcEngine.h"
#include "framework/CapacityUnits.h"

namespace {
// Passes after which the estimate of the outlet specific volume is taken as it
// stands; the halving converges in a handful of passes for real units.
constexpr int kMaxPasses = 200;
// What a unit gets when its inputs describe no real coil: all of its
// capacity counted as sensible, which every caller cuts to at most 1 anyway.
constexpr double kFallback = 1.0;
} // namespace

double CalculateSensibleHeatFactor(double dryBulb, double wetBulb, double bypassFactor, double capacity,
                                   double airFlow)
{
    if (!std::isfinite(dryBulb) || !std::isfinite(wetBulb) || !std::isfinite(bypassFactor) ||
        !std::isfinite(capacity) || !std::isfinite(airFlow))
        return kFallback;
    // Denominators of the air-state relations: saturation at 67.9 degrees, a
    // coil that bypasses everything, no air, no load.
    if (wetBulb >= 67.9 || bypassFactor >= 1.0 || airFlow <= 0.0 || capacity <= 0.0)
        return kFallback;

    const double hIn = 1861.5 / (67.9 - wetBulb) - 25.16;
    const double q = capacity * kKwToKcalH;
    double e = 0.83;
    double p = 1.0;
    double hOut = 0.0;
    double tOut = 0.0;
    int passes = 0;
    do {
        e = (p + e) / 2.0;
        hOut = hIn - e / airFlow * q / 60.0;
        const double hA = (hOut - hIn * bypassFactor) / (1.0 - bypassFactor);
        if (hA + 25.16 == 0.0)
            return kFallback;
        const double tA = 67.9 - 1861.5 / (hA + 25.16);
        tOut = tA + bypassFactor * (dryBulb - tA);
        if (0.44 * tOut + 597.3 == 0.0)
            return kFallback;
        p = ((hOut - 0.24 * tOut) / (0.44 * tOut + 597.3) + 0.622) * (tOut + 273.15) * 0.004555;
        if (!std::isfinite(p) || p == 0.0)
            return kFallback;
    } while ((e / p < 0.999 || e / p > 1.001) && ++passes < kMaxPasses);

    const double xOut = (hOut - 0.24 * tOut) / (0.44 * tOut + 597.3);
    const double hS = xOut * (0.44 * dryBulb + 597.3) + 0.24 * dryBulb;
    const double result = (hS - hOut) / (hIn - hOut);
    return std::isfinite(result) ? result : kFallback;
}
