#pragma once
#include <vector>
#include <QString>
#include <QStringList>
#include "calclib/interface/TableRows.h"

// The connection factor of an outdoor model by the total capacity code of its
// indoor units, as points or as formula pieces. The row flag tells whether
// the value is the factor itself (nonzero) or a capacity to divide (0).
class CIndoorCapacityFactorTable {
public:
    bool Load(const QString& folder = {});
    void ParseCool(QByteArrayView text);
    void ParseHeat(QByteArrayView text);
    double GetCoolFactor(const QString& model, double value, int kind, int& flag) const;
    double GetHeatFactor(const QString& model, double value, int kind, int& flag) const;

private:
    std::vector<CPointRow> m_coolPointRows;
    std::vector<CPointRow> m_heatPointRows;
    std::vector<CFormulaRow> m_coolFormulaRows;
    std::vector<CFormulaRow> m_heatFormulaRows;
    QStringList m_coolFormulaModels;
    QStringList m_heatFormulaModels;
};
