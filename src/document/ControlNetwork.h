#pragma once
#include <vector>
#include <QString>
#include "EngineExport.h"

class CDevice;
class CGroup;
class CIndoorDevice;
class CProject;
class CSystem;

// What the address preparation, assignment and validation read of the
// refrigerant systems of one centralized-control system: the devices that sit
// on the transmission network, each list in depth-first order below the
// outdoor unit, gathered once per run (the trees do not change meanwhile).
struct QUORENGINE_API CNetworkSystem {
    CSystem* system = nullptr;
    CDevice* outdoor = nullptr;
    std::vector<CDevice*> controllers; // main, sub, single, water box, hybrid
    std::vector<CDevice*> subControllers;
    std::vector<CDevice*> branchBoxes;
    std::vector<CIndoorDevice*> indoorUnits; // the placed units
    QString type;       // the series code
    QString classText;  // of the outdoor unit's record
    int network = 0;    // the Q-BUS flag
    int outdoorCode = 0;
    int lineValue = 0;  // 2: an N system with branch boxes

    bool Is(const char* series) const { return type.compare(QLatin1String(series), Qt::CaseInsensitive) == 0; }
    bool IsPackaged() const { return Is("GUHU") || Is("TU") || Is("DLV"); }
    bool IsQ3Family() const;
    bool IsVuv() const { return classText.compare(QLatin1String("VUV"), Qt::CaseInsensitive) == 0; }
    bool IsRac() const { return classText.compare(QLatin1String("RAC"), Qt::CaseInsensitive) == 0; }
};

namespace control_network {

// The systems of the control system as GetSystemCount and GetSystem give them.
QUORENGINE_API std::vector<CNetworkSystem> Collect(const CProject* project);
// Numbers the placed indoor units 0, 1, 2 ... over the systems in order.
QUORENGINE_API void NumberIndoorUnits(const std::vector<CNetworkSystem>& systems);

// While one exists, the catalogue's address count of each device is looked
// up once: a run asks it of the same devices again and again, and each look-up
// walks the catalogue. The trees and models must not change meanwhile.
class QUORENGINE_API CAddressCountCache {
public:
    CAddressCountCache();
    ~CAddressCountCache();
    CAddressCountCache(const CAddressCountCache&) = delete;
    CAddressCountCache& operator=(const CAddressCountCache&) = delete;

private:
    CAddressCountCache* m_outer;
};
// The catalogue's address count of the device (0 for none).
QUORENGINE_API int AddressCountOf(CDevice* device);

// Entries 0 to count-1 of a device's address list (the catalogue's count).
QUORENGINE_API std::vector<int> AddressesOf(CDevice* device);
// The lowest address above 0 among every entry of the indoor units below
// the device (the device itself excluded); -1 when there is none.
QUORENGINE_API int MinIndoorAddressBelow(CDevice* device);
// A group with a connected member, or one a ventilation unit names.
QUORENGINE_API bool IsActiveGroup(const CProject* project, const CGroup* group);
// The outdoor codes whose units carry a second address at entry 1 whatever
// their catalogue count says.
QUORENGINE_API bool HasFixedSecondAddress(int outdoorCode);
// The outdoor unit's record says "VUV" (packaged units that use the outdoor
// unit's addresses) or "RAC".
QUORENGINE_API bool IsVuvOutdoor(const CSystem* system);
QUORENGINE_API bool IsRacOutdoor(const CSystem* system);
// The refrigerant address of a unit (-1 not set).
QUORENGINE_API int RefrigerantAddressOf(CDevice* device);
QUORENGINE_API void SetRefrigerantAddress(CDevice* device, int value);

} // namespace control_network
