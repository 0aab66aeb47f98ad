#pragma once
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"

class CAerwyn;
class CDevice;
class CGroup;
class CProject;

// One ventilation unit as the drawing places it: beside this indoor unit,
// with the refrigerant system at this index of the control system.
class QUORENGINE_API CAcAerwyn {
public:
    CAcAerwyn(CAerwyn* unit, CDevice* device, int systemIndex) : m_unit(unit), m_device(device), m_systemIndex(systemIndex) {}
    QString GetDescription() const;

    CAerwyn* m_unit;    // not owned
    CDevice* m_device;  // not owned
    int m_systemIndex;
};

// The generator's drawing records of the ventilation units, in insertion
// order, each unit at most once. Kept over the pages of one print.
class QUORENGINE_API CAcAerwynList {
public:
    CAcAerwynList() = default;
    CAcAerwynList(const CAcAerwynList&) = delete;
    CAcAerwynList& operator=(const CAcAerwynList&) = delete;

    // Appends the records of units not yet recorded; the page restriction
    // of the project is lifted meanwhile and left as it was found.
    void Fill(CProject* project);
    void AddRecord(int systemIndex, CAerwyn* unit, CDevice* device);
    int Contains(const CAerwyn* unit) const;
    int CountOfSystem(int systemIndex) const;
    CAcAerwyn* GetNthOfSystem(int systemIndex, int n) const;
    int IsInterlockedIndoor(CDevice* device) const;
    static CAerwyn* FindInterlockedUnit(const CGroup* group, const CDevice* indoor);
    static CDevice* FirstPlacedMember(const CGroup* group);
    void RemoveAll() { m_records.clear(); }
    int GetSize() const { return int(m_records.size()); }
    CAcAerwyn* GetAt(int i) const { return m_records[size_t(i)].get(); }

private:
    std::vector<std::unique_ptr<CAcAerwyn>> m_records;
};
