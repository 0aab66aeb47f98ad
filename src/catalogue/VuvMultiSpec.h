#pragma once
#include <QString>
#include "EngineExport.h"

class CCsvRow;

// One allowed combination of indoor capacity codes for a packaged multi
// outdoor unit (row "spec", columns 1 to 6).
class QUORENGINE_API CVuvMultiSpec final {
public:
    explicit CVuvMultiSpec(const CCsvRow& row);
    CVuvMultiSpec(const CVuvMultiSpec&) = delete;
    CVuvMultiSpec& operator=(const CVuvMultiSpec&) = delete;

    virtual QString GetName() const { return m_outdoorModel; }
    virtual int GetCode() const { return m_code; }
    virtual int GetCapacity1() const { return m_capacities[0]; }
    virtual int GetCapacity2() const { return m_capacities[1]; }
    virtual int GetCapacity3() const { return m_capacities[2]; }
    virtual int GetCapacity4() const { return m_capacities[3]; }

    // 1 when the value is not 0 and is one of the four capacity codes.
    int HasCapacity(int value) const;
    // 1 when the ascending capacity codes of 2, 3 or 4 units equal the
    // first codes of the row, position by position; 0 for other counts.
    int MatchesCombination(const int* values, int count) const;

    QString m_outdoorModel;     // 1
    int m_code = 0;             // 2
    int m_capacities[4] = {};   // 3-6
};
