#pragma once
#include <vector>
#include "EngineExport.h"
#include "control/AcValidator.h"
#include "control/ControlList.h"
#include "document/ControlNetwork.h"

class CAddressManager;
class CDevice;
class CGroup;
class CIndoorDevice;
class CProject;
class CRemoteController;

// Set Address and Reset Address of one centralized-control system. Lives on
// the stack of one command; the numbers come from the process-wide pools.
class QUORENGINE_API AddressAssigner {
public:
    AddressAssigner();
    ~AddressAssigner();
    AddressAssigner(const AddressAssigner&) = delete;
    AddressAssigner& operator=(const AddressAssigner&) = delete;

    // Gives every unit and controller the addresses it lacks, keeps those it
    // has, then validates. 1 when every address obeys the rules; 0 with the
    // validation's codes in the list. A failed run keeps what it assigned.
    int SetAddresses(CProject* project, int skipDuplicateCheck);
    // Adds this assigner's codes to the caller's list, once each; the count
    // of the caller's list.
    int GetErrors(CErrorCodeList& out) const;
    // Every address of the units, ventilation units and the groups'
    // controllers becomes -1; PI/AI/DIDO controllers and the controllers no
    // group holds keep theirs.
    void ResetAllAddresses(CProject* project);
    // Sorts each group's members by number, then the list into addressing
    // order; groups that compare equal keep their order.
    static void SortGroups(CControlList<CGroup>& groups);
    // 1 when the number is an address of a unit or controller the rules look at.
    int IsAddressUsed(CProject* project, int n);

    CErrorCodeList m_errors;

private:
    void ReserveExistingAddresses(CProject* project);
    void AssignAll(CProject* project);
    // Writes c, or a number of the pool when c is taken, and reserves it.
    int Take(CProject* project, int c, int pool);
    void AssignUnitAddresses(CDevice* unit, bool closeControl);
    void AssignSeriesNUnitAddresses(CDevice* box);
    void AssignIndoorUnits(CProject* project);
    void AssignOutdoorUnits(CProject* project);
    void AssignControllers(CProject* project);
    void AssignRemoteControllers(CProject* project);
    void AssignSystemControllers(CProject* project);
    void AssignRefrigerantAddresses(CProject* project);
    const std::vector<CNetworkSystem>& Systems(CProject* project);

    CAddressManager* m_pools;
    std::vector<CNetworkSystem> m_systems;
    bool m_running = false;
};

// True when the first group goes before the second in addressing order:
// groups with members first, then those on the network, then by their
// lowest connected unit number.
QUORENGINE_API bool CompareGroupsForAddressing(const CGroup* a, const CGroup* b);
// The lowest address above 0 among all entries of the indoor units below the
// device (itself excluded); -1 when there is none.
QUORENGINE_API int GetMinIndoorAddressBelow(CDevice* device);
// The lowest address above 0 of a group's connected members (the outdoor
// unit's for units of a "VUV" TU system); -1 when there is none.
QUORENGINE_API int GetGroupAddressBase(const CGroup* group);
// The first address of the first ventilation unit that names a group of the
// list holding the remote controller; -1 when there is none.
QUORENGINE_API int GetAerwynAddressBase(const std::vector<CGroup*>& groups, const CRemoteController* controller,
                                        const CProject* project);
