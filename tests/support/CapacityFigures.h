#pragma once
// One capacity in each unit, worked out by hand at 3412 BTU/h and 860
// kcal/h a kW (quotients to 17 figures): whole BTU/h ratings of the American
// tables, a whole kcal/h figure, kW figures with a fraction, and none.
namespace capacity_figures {

struct Figure {
    const char* what;
    double kw;
    double btuh;
    double kcalh;
};

inline constexpr Figure kFigures[] = {
    {"14300 BTU/h", 4.1910902696365768, 14300.0, 3604.3376318874560},
    {"12000 BTU/h", 3.5169988276670574, 12000.0, 3024.6189917936694},
    {"2408 kcal/h", 2.8, 9553.6, 2408.0},
    {"3.6181 kW", 3.6181, 12344.9572, 3111.566},
    {"1 kW", 1.0, 3412.0, 860.0},
    {"nothing", 0.0, 0.0, 0.0},
};

// A figure the tables or the user give whole comes back whole, to the bit.
inline bool IsWhole(double v) { return v == double(static_cast<long long>(v)); }

} // namespace capacity_figures
