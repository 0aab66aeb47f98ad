#pragma once
#include <initializer_list>
#include <QString>
#include "EngineExport.h"

class CSystem;

// 1 when the text equals one of the names without regard to case, else 0.
QUORENGINE_API int IsOneOfNoCase(const QString& text, std::initializer_list<const char*> names);

// Families of series codes (compared without regard to case); 1 or 0.
QUORENGINE_API int IsKFamilySeries(const QString& series);      // K, WK, ZV, N
QUORENGINE_API int IsQ3FamilySeries(const QString& series);     // Q3, WQ3, ZVQ3, HVN
QUORENGINE_API int IsWaterCooledSeries(const QString& series);  // WK, WQ3
QUORENGINE_API int IsVrfSeries(const QString& series);          // K, Q3, WK, WQ3, N, ZV, ZVQ3, HVN
QUORENGINE_API int IsKHeatPumpSeries(const QString& series);    // K, WK, ZV
QUORENGINE_API int IsZvFamilySeries(const QString& series);     // ZV, ZVQ3

// The system type that takes the units of an indoor record's series: "K"
// for the main line (no series), "DOA" for the outdoor-air units (VMK,
// VMQ), else the series itself (HVN, TU, GUHU, DLV, LH, LF).
QUORENGINE_API QString SystemTypeOfIndoorSeries(const QString& series);
// 1 when a system of the type offers the records of an indoor series: the
// main line in every VRF type but the hybrid one, another series in the
// type it needs (and the compact lines below an N system's branch boxes).
QUORENGINE_API int SystemTakesIndoorSeries(const QString& systemType, const QString& series);

QUORENGINE_API int IsBranchBoxItemKind(int itemKind);           // 48
// The outdoor codes whose models the Q3-family rules restrict.
QUORENGINE_API int IsRestrictedOutdoorCode(int outdoorCode);
