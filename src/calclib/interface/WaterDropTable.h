#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// The water pressure drop of a water-source model by water flow.
class CWaterDropTable {
public:
    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);
    double GetPressureDrop(const QString& model, double flow, int kind) const;

private:
    CModelRows<CFormulaRow> m_rows;
};
