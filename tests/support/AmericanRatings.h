#pragma once

// Every whole-BTU/h rating the shipped data gives a unit of the packaged
// series in the American form, copied from the data files: each "rated" row
// of the rating table whose figures are BTU/h (the rows of the American
// regions), then one unit for each own rating (cooling, heating) of the
// series' indoor records, placed where no row rates it (a DLV row names
// metric capacity codes, which the American form never looks up; a TU unit
// on a distribution pipe is never in the table) unless a row gives the same
// figures. The rows' models are 60 Hz
// models sold in the USA; the DLV and TU systems of the own ratings are 50 Hz
// ones, sold in Brazil (which offers UL units too) and not in the USA.
struct AmericanRating {
    const char* type;
    const char* outdoor;
    const char* hub; // distribution pipe between outdoor unit and units, or ""
    const char* unit;
    int units;
    int kind; // 1 the pair's row, 2 the unit's own record
    int cooling;
    int heating;
    bool usa; // a 60 Hz system sold in the USA, else a 50 Hz one sold in Brazil
};

inline constexpr AmericanRating kAmericanRatings[] = {
    {"GUHU", "GUZ-FE09NA", "", "ROKA-P08NGA", 1, 1, 8500, 10900, true},
    {"GUHU", "GUZ-FE09NA", "", "ROKA-P12NGA", 1, 1, 8500, 10900, true},
    {"GUHU", "GUZ-FE12NA", "", "ROKA-P08NGA", 1, 1, 9600, 10900, true},
    {"GUHU", "GUZ-FE12NA", "", "ROKA-P12NGA", 1, 1, 11900, 13600, true},
    {"GUHU", "GUZ-FE12NA", "", "ROKA-P18NGA", 1, 1, 11900, 13600, true},
    {"GUHU", "GUZ-FE15NA", "", "ROKA-P12NGA", 1, 1, 12300, 13600, true},
    {"GUHU", "GUZ-FE15NA", "", "ROKA-P18NGA", 1, 1, 14300, 17100, true},
    {"GUHU", "GUZ-FE18NA", "", "ROKA-P18NGA", 1, 1, 17100, 20500, true},
    {"GUHU", "GUZ-FE18NA", "", "ROKA-P24NGA", 1, 1, 17100, 20500, true},
    {"GUHU", "GUZ-GE24NA", "", "ROKA-P24NGA", 1, 1, 24200, 27300, true},
    {"GUHU", "GUZ-GE30NA", "", "ROKA-P24NGA", 1, 1, 24200, 27300, true},
    {"GUHU", "GUZ-GE36NA", "", "ROKA-P24NGA", 1, 1, 24200, 27300, true},
    {"GUHU", "GUY-GE24NA", "", "ROKA-P24NGA", 1, 1, 24200, 27300, true},
    {"GUHU", "GU-A09NA", "", "ROKA-P08NGA", 1, 1, 8500, 10900, true},
    {"GUHU", "GU-A09NA", "", "ROKA-P12NGA", 1, 1, 8500, 10900, true},
    {"GUHU", "GU-A12NA", "", "ROKA-P08NGA", 1, 1, 9600, 10900, true},
    {"GUHU", "GU-A12NA", "", "ROKA-P12NGA", 1, 1, 11900, 13600, true},
    {"GUHU", "GU-A12NA", "", "ROKA-P18NGA", 1, 1, 11900, 13600, true},
    {"GUHU", "GU-A15NA", "", "ROKA-P12NGA", 1, 1, 12300, 13600, true},
    {"GUHU", "GU-A15NA", "", "ROKA-P18NGA", 1, 1, 14300, 17100, true},
    {"GUHU", "GU-A17NA", "", "ROKA-P18NGA", 1, 1, 17100, 20500, true},
    {"GUHU", "GU-A17NA", "", "ROKA-P24NGA", 1, 1, 17100, 20500, true},
    {"TU", "HVZ-A12NA", "", "RONE-P12NAMU", 1, 1, 11900, 13600, true},
    {"TU", "HVZ-A18NA", "", "RONE-P18NAMU", 1, 1, 17100, 20500, true},
    {"TU", "HVZ-A24NA", "", "RONE-P18NAMU", 1, 1, 19100, 21500, true},
    {"TU", "HVZ-A24NA", "", "RONE-P24NAMU", 1, 1, 24200, 27300, true},
    {"TU", "HVZ-A24NA", "", "RONE-P30NAMU", 1, 1, 24200, 27300, true},
    {"TU", "HVZ-A30NA", "", "RONE-P24NAMU", 1, 1, 24200, 27300, true},
    {"TU", "HVZ-A30NA", "", "RONE-P30NAMU", 1, 1, 27300, 30700, true},
    {"TU", "HVZ-A36NA", "", "RONE-P30NAMU", 1, 1, 30700, 34100, true},
    {"TU", "HVZ-A36NA", "", "RONE-P36NAMU", 1, 1, 38200, 42700, true},
    {"TU", "HVZ-A42NA", "", "RONE-P36NAMU", 1, 1, 38200, 42700, true},
    {"TU", "HVZ-A42NA", "", "RONE-P48NAMU", 1, 1, 47800, 54600, true},
    {"TU", "HVZ-HA30NA", "", "RONE-P24NAMU", 1, 1, 24200, 27300, true},
    {"TU", "HVZ-HA30NA", "", "RONE-P30NAMU", 1, 1, 27300, 30700, true},
    {"TU", "HVZ-HA36NA", "", "RONE-P30NAMU", 1, 1, 30700, 34100, true},
    {"TU", "HVZ-HA36NA", "", "RONE-P36NAMU", 1, 1, 38200, 42700, true},
    {"DLV", "TAVM-P50VHA-T", "", "ROKA-P22VKA-E", 2, 2, 7500, 8500, false},
    {"DLV", "TAVM-P50VHA-T", "", "ROLA-P25VKA-E", 2, 2, 9600, 10900, false},
    {"DLV", "TAVM-P50VHA-T", "", "ROLA-P35VKA-E", 2, 2, 11900, 13600, false},
    {"DLV", "TAVM-P50VHA-T", "", "ROLA-P50VKA-E", 2, 2, 19100, 21500, false},
    {"DLV", "TAVM-P50VHA-T", "", "RONE-P60VKA-E", 2, 2, 20500, 23900, false},
    {"DLV", "TAVM-P50VHA-T", "", "RONE-P71VKA-E", 2, 2, 27300, 30700, false},
    {"DLV", "TAVM-P50VHA-T", "", "RONE-P100VKA-E", 2, 2, 38200, 42700, false},
    {"TU", "HVZ-A24NA", "BQT-D2-S", "RONE-P12NAMU", 2, 2, 12300, 13600, true},
    {"TU", "TAZL-ZRP100VKA", "BQT-D2-S", "ROLA-P125VKM", 2, 2, 47800, 54600, false},
    {"TU", "TAZL-ZRP100VKA", "BQT-D2-S", "ROLA-P140VKM", 2, 2, 54600, 61400, false},
    {"TU", "TAZL-ZRP100VKA", "BQT-D2-S", "RONE-P200VKM", 2, 2, 76400, 85300, false},
};
