#pragma once
#include <QString>
#include "EngineExport.h"

class CCsvRow;

// One row of the series-mix table (20 columns), read by the calculation
// library (docs/DESIGN.md, "One layout"). The bound of column 4 comes before
// the bound of column 3.
class QUORENGINE_API CSeriesMixedSpec {
public:
    explicit CSeriesMixedSpec(const CCsvRow& row);
    CSeriesMixedSpec(const CSeriesMixedSpec&) = delete;
    CSeriesMixedSpec& operator=(const CSeriesMixedSpec&) = delete;

    QString m_modelName;        // 0
    int m_kind = 0;             // 1
    int m_value = 0;            // 2
    int m_firstBound = 0;       // 4
    int m_secondBound = 0;      // 3
    int m_extra = 0;            // 5
    double m_decimals[14] = {}; // 6-19
};
