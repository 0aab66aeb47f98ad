#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// The lookups every catalogue table uses. A model's run is the stretch of
// rows that starts at its first matching row and ends before the next row
// that does not match; rows further down are never reached. Nothing is
// extrapolated below a table; a model without rows answers 0.0 (or false).
// The model index only decides where a run may start; the runs are the ones
// a scan from the top would find.

// Model names compare without regard to letter case.
bool SameModel(const QString& a, const QString& b);

// Linear interpolation over point rows; above the last x the last y when
// def < 0, else def.
double InterpolatePoints(const CModelRows<CPointRow>& rows, const QString& model, double x, int kind, double def);
// As InterpolatePoints holding the last y above the table; flag gets the used row's flag.
double InterpolatePointsWithFlag(const CModelRows<CPointRow>& rows, const QString& model, double x, int kind,
                                 int& flag);
// Piecewise quadratic; outside the pieces the nearest end piece at its bound.
double EvaluateFormulaRows(const CModelRows<CFormulaRow>& rows, const QString& model, double x, int kind, int& flag);
// As EvaluateFormulaRows over rows whose flag is 0 or key (every row when key is -1).
double EvaluateFormulaRowsByKey(const CModelRows<CFormulaRow>& rows, const QString& model, double x, int kind,
                                int key);
// Two-dimensional formula family: groups by grid, interpolated in v; a group
// at grid 0 serves every v. Below a group's first piece: def when def >= 0.
double EvaluateGridFormula(const CModelRows<CGridFormulaRow>& rows, const QString& model, double v, double x,
                           int kind, double def);
double EvaluateGridFormulaByKey(const CModelRows<CGridFormulaRow>& rows, const QString& model, double v, double x,
                                int kind, int key, double def);
// The two limit rows that bracket bracket.x strictly; false on an exact hit or outside.
bool FindLimitBracket(const CModelRows<CLimitRow>& rows, const QString& model, int kind, CLimitBracket& bracket,
                      int key);
// Grid interpolation whose per-group search key follows the limit line.
double InterpolateGridWithLimits(const CModelRows<CGridRow>& rows, const QString& model, double v, double x, int kind,
                                 bool bracketFound, const CLimitBracket& bracket, int key);
double EvaluateGridFormulaWithLimits(const CModelRows<CGridFormulaRow>& rows, const QString& model, double v,
                                     double x, int kind, bool bracketFound, const CLimitBracket& bracket, int key,
                                     double def);
