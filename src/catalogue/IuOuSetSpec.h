/*
 * Holds one combination row, filled by the constructor; CIuOuSetSpecList matches on the public
 * members directly, not through the getters.
 */
#pragma once
#include <QString>
#include "EngineExport.h"

class CCsvRow;

// One row of the indoor/outdoor combination table (23 columns).
class QUORENGINE_API CIuOuSetSpec final {
public:
    explicit CIuOuSetSpec(const CCsvRow& row);
    CIuOuSetSpec(const CIuOuSetSpec&) = delete;
    CIuOuSetSpec& operator=(const CIuOuSetSpec&) = delete;

    virtual QString GetSeries() const { return m_series; }
    virtual QString GetOutdoorModel() const { return m_outdoorModel; }
    virtual QString GetIndoorType() const { return m_indoorType; }
    virtual QString GetIndoorModel() const { return m_indoorModel; }
    virtual int GetCode() const { return m_code; }

    QString m_series;         // 0
    QString m_outdoorModel;   // 1
    QString m_indoorType;     // 2
    QString m_indoorModel;    // 3
    int m_code = 0;           // 4: combination code
    // One flag per area, indexed through AreaFlagOf; with the five columns before them they make
    // up the 23.
    int m_areaFlags[18] = {}; // 5-22
};
