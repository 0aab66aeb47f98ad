#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/TableRows.h"

// The water pressure drop of a water-source model by water flow.
class CWaterDropTable {
public:
    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);
    double GetPressureDrop(const QString& model, double flow, int kind) const;

private:
    std::vector<CFormulaRow> m_rows;
};
