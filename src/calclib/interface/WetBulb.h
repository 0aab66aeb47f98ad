#pragma once
// The digit rounding and the plausible ranges of the wet-bulb routine,
// apart so that their ends can be checked on their own.
namespace wetbulb {
// A relative humidity to a whole percent: half up at the first decimal.
int RoundHumidity(double r);
// A search result to one decimal: raised to the next hundredth (cut, plus
// 0.01), then half up at the second decimal; toward zero below 0.
double RoundWetBulb(double x);
// Kind 1: 15.0..24.0, 2: 15.5..35.0, 3: -20.0..15.5, ends included; any
// other kind is never plausible.
bool InRange(double wet, int kind);
} // namespace wetbulb
