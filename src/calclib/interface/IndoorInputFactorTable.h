#pragma once
#include <vector>
#include <QString>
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
    std::vector<CFormulaRow> m_coolRows;
    std::vector<CFormulaRow> m_heatRows;
};
