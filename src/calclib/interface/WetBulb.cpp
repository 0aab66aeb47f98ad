/*
 * Converts between wet bulb temperature and relative humidity at a given dry bulb. Wet bulb to
 * humidity is computed directly from the humidity ratio; the other way has no closed form here, so
 * a bisection tries wet bulbs until their ratio meets the target. Both results pass through digit
 * rounding before they are stored and checked.
 */
#include "calclib/interface/Corvalis.h"
#include "calclib/interface/WetBulb.h"

#include <cmath>

// Psychrometric conversion between wet bulb and relative humidity at
// standard pressure; the constants and the digit rounding are the catalogue
// tool's own, so results agree to the last digit shown.
namespace {
constexpr double kKelvin = 273.15;
constexpr double kPressure = 101325.0;
constexpr double kMolarRatio = 0.622;
constexpr double kLatentVaporisation = 2501.0;
constexpr double kCpAir = 1.005;
constexpr double kCpVapour = 1.846;
constexpr double kCpWater = 4.186;
constexpr double kCpIce = 2.093;
constexpr double kLatentFusion = 334.0;
constexpr double kSearchBelow = 50.0;
constexpr double kSearchAbove = 10.0;
constexpr double kTolerance = 0.001;
constexpr int kMaxSteps = 1001;

double SaturationPressure(double t)
{
    const double T = t + kKelvin;
    return std::exp(-6096.9385 / T + 21.2409642 - 2.71119 / 100.0 * T + 1.67395 / 100000.0 * (T * T)
                    + 2.4335 * std::log(T));
}

double WaterEnthalpy(double w)
{
    // Zero itself counts as ice, so the value drops to -334 there.
    return w > 0.0 ? kCpWater * w : kCpIce * w - kLatentFusion;
}

double HumidityRatio(double d, double w)
{
    const double pws = SaturationPressure(w);
    const double ws = kMolarRatio * pws / (kPressure - pws);
    return ws - (kCpAir + kCpVapour * ws) * (d - w) / (kLatentVaporisation + kCpVapour * d - WaterEnthalpy(w));
}

// The tenth digit of f, rounded half up at the next digit.
int RoundedTenths(double f)
{
    // The result can be 10, as for 0.97, and the callers add it so that it carries into the next
    // digit.
    int u = int(10.0 * f);
    const int v = int(100.0 * f) % 10;
    if (v >= 5)
        ++u;
    return u;
}
} // namespace

int wetbulb::RoundHumidity(double r)
{
    const double q = r / 10.0;
    const double i = std::trunc(q);
    // For r = 59.7, q is 5.97: 50 plus 10 tenths gives 60.
    return 10 * int(i) + RoundedTenths(q - i);
}

double wetbulb::RoundWetBulb(double x)
{
    // One hundredth is added before the cut, so 18.243 becomes 18.25 and then rounds to 18.3.
    const double k = std::trunc(100.0 * x + 1.0);
    const double y = k / 100.0;
    const double i = std::trunc(y);
    return i + RoundedTenths(y - i) * 0.1;
}

bool wetbulb::InRange(double wet, int kind)
{
    switch (kind) {
    case 1:
        return wet >= 15.0 && wet <= 24.0;
    case 2:
        return wet >= 15.5 && wet <= 35.0;
    case 3:
        return wet >= -20.0 && wet <= 15.5;
    default:
        return false;
    }
}

int GetCoolingWetBulb(double* dryBulb, int* humidity, double* wetBulb, bool direction, int rangeKind)
{
    // All three pointers are required in both directions; the return is 0 for success and 1 for
    // failure.
    if (!dryBulb || !humidity || !wetBulb)
        return 1;
    const double d = *dryBulb;
    const double pwsDry = SaturationPressure(d);

    if (direction) {
        const double w = *wetBulb;
        if (w > d)
            return 1;
        const double W = HumidityRatio(d, w);
        const double pw = kPressure * W / (kMolarRatio + W);
        const double r = 100.0 * pw / pwsDry;
        const double q = r / 10.0;
        // Keeps values that do not fit an int away from the conversions in RoundHumidity.
        if (!std::isfinite(q) || std::fabs(q) > 1e8) {
            *humidity = q < 0 ? -1 : 101;
            return 1;
        }
        const int rh = wetbulb::RoundHumidity(r);
        *humidity = rh;
        return (rh < 0 || rh > 100) ? 1 : 0;
    }

    const double pw = *humidity / 100.0 * pwsDry;
    const double target = kMolarRatio * pw / (kPressure - pw);
    // For a dry bulb of 30 the search spans -20 to 40 and first tries 10.
    double low = d - kSearchBelow;
    double high = d + kSearchAbove;
    double mid = (low + high) / 2.0;
    for (int step = 0; step < kMaxSteps; ++step) {
        mid = (low + high) / 2.0;
        const double wm = HumidityRatio(d, mid);
        if (target <= wm)
            high = mid;
        else
            low = mid;
        // The tolerance is relative to the target, so a zero target skips the division and runs
        // all the steps.
        if (target != 0.0 && std::fabs(target - wm) / target <= kTolerance)
            break;
    }
    if (!std::isfinite(mid)) {
        *wetBulb = mid;
        return 1;
    }
    const double wet = wetbulb::RoundWetBulb(mid);
    *wetBulb = wet;
    // The wet bulb is stored even when it lies outside the range; only the return value tells.
    return wetbulb::InRange(wet, rangeKind) ? 0 : 1;
}
