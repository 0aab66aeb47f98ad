#pragma once
#include <vector>
#include <QString>
#include "calclib/interface/ModelRows.h"
#include "calclib/interface/TableRows.h"

// The K factor of an outdoor model by heating outdoor temperature.
class CKFactorTable {
public:
    bool Load(const QString& folder = {});
    void Parse(QByteArrayView text);
    // Below the table the first factor, above it 1.0; no rows: 0.0.
    double GetFactor(const QString& model, double value, int kind) const;

private:
    CModelRows<CPointRow> m_rows;
};
