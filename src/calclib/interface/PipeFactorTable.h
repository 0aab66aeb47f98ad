#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// Piping capacity factors: refrigerant curves of the equivalent length, one
// per total indoor capacity code ("ref"), and water curves per model ("water").
class CPipeFactorTable {
public:
    bool Load(const QString& folder = {});
    void ParseCool(QByteArrayView text);
    void ParseHeat(QByteArrayView text);

    double GetCoolFactor(const QString& model, double v, double x, int kind) const;
    double GetHeatFactor(const QString& model, double v, double x, int kind) const;
    double GetCoolWaterFactor(const QString& model, double x, int kind) const;
    double GetHeatWaterFactor(const QString& model, double x, int kind) const;

private:
    CModelRows<CGridFormulaRow> m_refCoolRows;
    CModelRows<CGridFormulaRow> m_refHeatRows;
    CModelRows<CGridFormulaRow> m_waterCoolRows;
    CModelRows<CGridFormulaRow> m_waterHeatRows;
};
