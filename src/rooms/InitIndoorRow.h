#pragma once
#include <vector>
#include <QString>

// One row of the indoor-unit input grid: eight texts, written by the grid,
// its CSV import and the single and multi input dialogs.
struct CInitIndoorRow {
    QString m_strSeries;      // empty for the main line, "HVN" for the hybrid line
    QString m_strType;        // catalogue unit type name; empty when the model cannot be used
    QString m_strCapacity;    // one decimal
    QString m_strModel;
    QString m_strGroup;
    QString m_strOutdoor;     // name of the refrigerant system
    QString m_strDescription;
    QString m_strControl;     // name of the centralized-control system

    friend bool operator==(const CInitIndoorRow&, const CInitIndoorRow&) = default;
};

using CInitIndoorRows = std::vector<CInitIndoorRow>;
