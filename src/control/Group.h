#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include <QString>
#include "EngineExport.h"
#include "framework/Object.h"
#include "control/ILMap.h"
#include "control/RemoteController.h"
#include "control/VXC.h"
#include "model/DeviceGroup.h"

class CAerwyn;
class CDevice;
class CIndoorDevice;
class CSystemController;

// A control group: a named, numbered set of indoor units operated together,
// with the remote controllers that operate them, the system controllers and
// ventilation units that belong to it and its VXC items. The calculation
// library reads groups, so what it calls stays virtual or a data member, and
// the virtual slots keep their order.
class QUORENGINE_API CGroup : public CObject {
    QUOR_DECLARE_SERIAL(CGroup)
public:
    static constexpr UINT kSchema = 2;
    static constexpr int kNoIndoorNumber = 2147483647;

    CGroup();
    // Deletes the entries, remote controllers and VXC items; the system
    // controllers and ventilation units belong to the control system.
    ~CGroup() override;
    CGroup(const CGroup&) = delete;
    CGroup& operator=(const CGroup&) = delete;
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

    // --- basic operations ---
    void SetName(const QString& name) { m_strName = name; }
    // What groups are compared and found by; a reader is shown GroupLabel.
    const QString& GetName() const { return m_strName; }
    // Name and number only: a group never shares the items it owns.
    void Assign(const CGroup& source);

    void AddRemoteController(std::unique_ptr<CRemoteController> controller);
    void DeleteRemoteControllers() { m_remoteControllers.clear(); }
    // Deletes the first remote controller that is the given one.
    void DeleteRemoteController(const CRemoteController* controller);

    // Appends a member entry and records this group in the unit's attribute.
    void AddIndoorUnit(CDevice* unit);
    // Deletes the first member entry of the unit; nothing when it has none.
    // A unit that names this group and is no longer listed names no group.
    void RemoveIndoorUnit(CDevice* unit);
    CAerwyn* GetInterlockedAerwyn(CDevice* unit) const;
    void SetInterlockedAerwyn(CDevice* unit, CAerwyn* aerwyn);
    int HasMember(const CDevice* unit) const;
    int MemberCount() const { return int(m_units.size()); }
    // Stable, by ascending unit number.
    void SortUnitsByNumber();

    // Ventilation units are found by id; nothing is deleted.
    void AddAerwyn(CAerwyn* aerwyn);
    void RemoveAerwyn(const CAerwyn* aerwyn);
    void ClearAerwyns() { m_aerwyns.clear(); }

    void AddSystemController(CSystemController* controller);
    void RemoveSystemController(const CSystemController* controller);
    void ClearSystemControllers() { m_systemControllers.clear(); }

    void AddVXC(std::unique_ptr<CVXC> vxc);
    void DeleteVXC(const CVXC* vxc);
    void DeleteVXCs() { m_vxcs.clear(); }

    // --- unit queries (connected units unless said otherwise) ---
    CIndoorDevice* GetFirstIndoorUnit() const;
    CIndoorDevice* GetLastIndoorUnit() const;
    int GetConnectedAddressCount() const;
    int GetMinNumberOfNetworkedUnits() const;
    bool HasOAProcessingUnit() const; // any member
    bool HasAirToWaterUnit() const;
    bool HasUnitWithRemoteControllerOption() const;
    bool HasCloseControlUnit() const;
    bool HasLargeFloorPackagedUnit() const;
    bool HasDOASUnit() const;
    bool IsAllPackagedSeries() const;
    bool IsLeadUnitPackagedSeries() const;

    // --- remote-controller queries ---
    bool HasRC1RC4RC5RemoteController() const;
    bool HasFlaggedRemoteController() const;
    int CountRemoteControllerSlots() const;

    // --- network and series rules ---
    bool IsAllPackagedWithoutQBus() const;
    bool HasQBusUnit() const { return !IsAllPackagedWithoutQBus(); }
    bool IsOffQBus() const;
    bool HasStandardRemoteController() const;
    bool IsValidPackagedQBusGroup() const;
    bool CanUseRC8RemoteController() const;
    bool HasForbiddenSeriesMix() const;
    bool CheckWirelessWithFreshAirIntake() const;
    void AddDefaultRemoteController();

    QString m_strName;
    CRemoteControllerList m_remoteControllers;
    std::vector<CSystemController*> m_systemControllers; // not owned
    std::vector<std::unique_ptr<CILMap>> m_units;
    std::vector<CAerwyn*> m_aerwyns; // not owned
    std::int32_t m_nNumber = 0;
    std::vector<std::unique_ptr<CVXC>> m_vxcs;
};
