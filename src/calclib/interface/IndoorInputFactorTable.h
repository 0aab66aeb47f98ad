#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// The power-input factor of a model as a piecewise quadratic of one value.
class CIndoorInputFactorTable {
public:
    bool Load(const QString& folder = {});
    void ParseCool(QByteArrayView text);
    void ParseHeat(QByteArrayView text);
    double GetCoolFactor(const QString& model, double value, int kind, int& flag) const;
    double GetHeatFactor(const QString& model, double value, int kind, int& flag) const;

private:
    CModelRows<CFormulaRow> m_coolRows;
    CModelRows<CFormulaRow> m_heatRows;
};
