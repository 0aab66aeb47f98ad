#pragma once
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "framework/Object.h"
#include "control/ILMap.h"

class CAerwyn;
class CIndoorDevice;
class CDevice;

// A control group: a named, numbered set of indoor units operated together.
// Only the member operations the device model needs are here so far.
class QUORENGINE_API CGroup : public CObject {
    QUOR_DECLARE_SERIAL(CGroup)
public:
    CGroup();
    ~CGroup() override;

    void SetName(const QString& name) { m_strName = name; }
    const QString& GetName() const { return m_strName; }

    // Appends a member entry and records this group in the unit's attribute.
    void AddIndoorUnit(CDevice* unit);
    // Deletes the first member entry of the unit; nothing when it has none.
    void RemoveIndoorUnit(CDevice* unit);
    CAerwyn* GetInterlockedAerwyn(CDevice* unit) const;
    void SetInterlockedAerwyn(CDevice* unit, CAerwyn* aerwyn);
    int HasMember(const CDevice* unit) const;
    int MemberCount() const { return int(m_units.size()); }

    QString m_strName;
    std::vector<std::unique_ptr<CILMap>> m_units;
    std::int32_t m_nNumber = 0;
};
