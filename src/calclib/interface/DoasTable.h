/*
 * Holds the correction factors in separate row sets for cooling and heating, and for capacity,
 * input and pipe length, plus one set of plain points. Load reads the file and passes it to Parse,
 * and the const getters then only read the sets.
 */
#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// Correction factors of dedicated outdoor-air systems.
class CDoasTable {
public:
    bool Load(const QString& folder = {});
    // Appends to the row sets without clearing them first.
    void Parse(QByteArrayView text);

    double GetCoolCapacityFactor(const QString& model, double v, double x, int kind) const;
    double GetHeatCapacityFactor(const QString& model, double v, double x, int kind) const;
    double GetCoolInputFactor(const QString& model, double v, double x, int kind) const;
    double GetHeatInputFactor(const QString& model, double v, double x, int kind) const;
    // Held at 1.0 at most.
    double GetCoolPipeFactor(const QString& model, double length, int kind) const;
    // Held at 1.0 at most, like the cooling factor.
    double GetHeatPipeFactor(const QString& model, double length, int kind) const;
    double GetPlainFactor(const QString& model, double x, int kind) const;

private:
    CModelRows<CGridFormulaRow> m_coolCapacityRows;
    CModelRows<CGridFormulaRow> m_heatCapacityRows;
    CModelRows<CGridFormulaRow> m_coolInputRows;
    CModelRows<CGridFormulaRow> m_heatInputRows;
    CModelRows<CFormulaRow> m_coolPipeRows;
    CModelRows<CFormulaRow> m_heatPipeRows;
    // Takes the lines that belong to no named section.
    CModelRows<CPointRow> m_plainRows;
};
