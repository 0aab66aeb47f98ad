#pragma once
// A wet bulb whose relative humidity at a dry bulb the wet-bulb routine reads
// back as wanted: the tests state humidities, the records take wet bulbs.
#include <cmath>

#include "calclib/interface/Corvalis.h"

namespace calclibtest {

inline double WetBulbOfHumidity(double dry, int wanted)
{
    for (int hundredth = -1000; hundredth <= 3500; ++hundredth) {
        double d = dry, wb = hundredth / 100.0;
        int rh = -1;
        if (GetCoolingWetBulb(&d, &rh, &wb, true, 1) == 0 && rh == wanted)
            return wb;
    }
    return std::nan("");
}

} // namespace calclibtest
