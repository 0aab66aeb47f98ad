#pragma once
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "framework/Object.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"

class CAerwyn;
class CIndoorDevice;
class CDevice;

// A control group: a named, numbered set of indoor units operated together,
// with the remote controllers that operate them. The calculation library
// reads groups, so what it calls stays virtual or a data member.
class QUORENGINE_API CGroup : public CObject {
    QUOR_DECLARE_SERIAL(CGroup)
public:
    CGroup();
    ~CGroup() override;
    // The group's own remote controllers and unit entries; system
    // controllers, ventilation units and VXC items are not kept yet, so
    // their lists are written empty and a record naming any is refused.
    void Serialize(CArchive& ar) override;

    virtual const CRemoteControllerList& GetRemoteControllers() const;
    // Names compare with case.
    virtual bool IsSameName(const CGroup& other) const;
    virtual bool IsOtherName(const CGroup& other) const;
    virtual void CopyNameAndNumber(CGroup& target) const;
    // Over the connected (placed) units; 2147483647 when there is none.
    virtual int GetMinIndoorNumber() const;
    virtual int GetConnectedUnitCount() const;
    // 0 when there is no connected unit.
    virtual int GetMaxIndoorNumber() const;
    // Sorts the members by number, then the first connected unit numbered
    // above number, passing over the units of the TU system the unit
    // numbered number belongs to; null when there is none.
    virtual CIndoorDevice* GetNextIndoorAfter(int number);
    // The first remote controller is of the RC8 kind.
    virtual bool HasRC8LeadController() const;

    void AddRemoteController(std::unique_ptr<CRemoteController> controller);
    void DeleteRemoteControllers() { m_remoteControllers.clear(); }
    // Stable, by ascending unit number.
    void SortUnitsByNumber();

    void SetName(const QString& name) { m_strName = name; }
    const QString& GetName() const { return m_strName; }

    // Appends a member entry and records this group in the unit's attribute.
    void AddIndoorUnit(CDevice* unit);
    // Deletes the first member entry of the unit; nothing when it has none.
    // A unit that names this group and is no longer listed names no group.
    void RemoveIndoorUnit(CDevice* unit);
    CAerwyn* GetInterlockedAerwyn(CDevice* unit) const;
    void SetInterlockedAerwyn(CDevice* unit, CAerwyn* aerwyn);
    int HasMember(const CDevice* unit) const;
    int MemberCount() const { return int(m_units.size()); }

    QString m_strName;
    CRemoteControllerList m_remoteControllers;
    std::vector<std::unique_ptr<CILMap>> m_units;
    std::int32_t m_nNumber = 0;
};
