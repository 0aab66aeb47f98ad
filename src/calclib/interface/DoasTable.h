#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/TableRows.h"

// Correction factors of dedicated outdoor-air systems.
class CDoasTable {
public:
    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);

    double GetCoolCapacityFactor(const QString& model, double v, double x, int kind) const;
    double GetHeatCapacityFactor(const QString& model, double v, double x, int kind) const;
    double GetCoolInputFactor(const QString& model, double v, double x, int kind) const;
    double GetHeatInputFactor(const QString& model, double v, double x, int kind) const;
    // Held at 1.0 at most.
    double GetCoolPipeFactor(const QString& model, double length, int kind) const;
    double GetHeatPipeFactor(const QString& model, double length, int kind) const;
    double GetPlainFactor(const QString& model, double x, int kind) const;

private:
    std::vector<CGridFormulaRow> m_coolCapacityRows;
    std::vector<CGridFormulaRow> m_heatCapacityRows;
    std::vector<CGridFormulaRow> m_coolInputRows;
    std::vector<CGridFormulaRow> m_heatInputRows;
    std::vector<CFormulaRow> m_coolPipeRows;
    std::vector<CFormulaRow> m_heatPipeRows;
    std::vector<CPointRow> m_plainRows;
};
