#pragma once
#include <QString>

// Row records shared by the catalogue tables. Rows are plain values kept in
// file order (CModelRows in ModelRows.h); the lookups in TableLookup.h find a
// model's run through the tables' model index.

// One point of a curve.
struct CPointRow {
    int kind = 0;
    QString model;
    double x = 0.0;
    double y = 0.0;
    int flag = 0;
};

// One point of a two-dimensional grid; `grid` is constant within a group.
struct CGridRow {
    int kind = 0;
    QString model;
    double grid = 0.0;
    double x = 0.0;
    double y = 0.0;
    int key = 0;
};

// A limit line point: the peak files fill these from the grid, x and y
// columns of a grid line.
struct CLimitRow {
    int kind = 0;
    QString model;
    double x = 0.0;
    double firstLimit = 0.0;
    double secondLimit = 0.0;
    int key = 0;
};

// One piece of a piecewise quadratic curve, valid for low <= x <= high.
struct CFormulaRow {
    int kind = 0;
    QString model;
    double low = 0.0;
    double high = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    int flag = 0;

    double Evaluate(double x) const { return a * (x * x) + b * x + c; }
};

// One piece of a curve of a two-dimensional family.
struct CGridFormulaRow {
    int kind = 0;
    QString model;
    double grid = 0.0;
    double second = 0.0; // carried by the record, read by no lookup
    double low = 0.0;
    double high = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    int key = 0;

    double Evaluate(double x) const { return a * (x * x) + b * x + c; }
};

// In-and-out record of FindLimitBracket: the caller sets x, the lookup the rest.
struct CLimitBracket {
    double x = 0.0;
    double firstLimit = 0.0;
    double secondLimit = 0.0;
    double lowerX = 0.0;
    double lowerFirstLimit = 0.0;
    double lowerSecondLimit = 0.0;
    double upperX = 0.0;
    double upperFirstLimit = 0.0;
    double upperSecondLimit = 0.0;
};
