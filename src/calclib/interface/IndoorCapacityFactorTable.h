#pragma once
#include <vector>
#include <QString>
#include <QStringList>
#include "calclib/interface/ModelRows.h"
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
    CModelRows<CPointRow> m_coolPointRows;
    CModelRows<CPointRow> m_heatPointRows;
    CModelRows<CFormulaRow> m_coolFormulaRows;
    CModelRows<CFormulaRow> m_heatFormulaRows;
    CModelNames m_coolFormulaModels;
    CModelNames m_heatFormulaModels;
};
