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

QUORENGINE_API int IsBranchBoxItemKind(int itemKind);           // 48
// The outdoor codes whose models the Q3-family rules restrict.
QUORENGINE_API int IsRestrictedOutdoorCode(int outdoorCode);
