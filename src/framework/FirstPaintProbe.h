#pragma once
#include "framework/QuorBaseExport.h"

// For the start-time measurement (bench/start_ratio.py): with the environment
// variable TESSARINE_FIRST_PAINT_PROBE set, the line "first-paint <title>"
// goes to standard output once the first window has painted, with that
// window's title. Without it, nothing.
QUORBASE_API void InstallFirstPaintProbe();
