#pragma once
#include <QString>
#include "EngineExport.h"

class CCsvRow;

// Which outdoor units of the packaged multi line accept one indoor model
// (row "chart", columns 1 to 70): allowed flag i for chart index i.
class QUORENGINE_API CVuvMultiChart {
public:
    static constexpr int kChartSize = 51;

    explicit CVuvMultiChart(const CCsvRow& row);

    // The allowed flag at a chart index; 0 outside 0 to 50.
    bool IsAllowedAt(int chartIndex) const
    {
        return chartIndex >= 0 && chartIndex < kChartSize && m_allowed[chartIndex];
    }

    QString m_indoorModel;          // 1
    bool m_allowed[kChartSize] = {}; // 20-70
    int m_areaFlags[18] = {};       // 2-19
};
