#pragma once
#include <vector>
#include "EngineExport.h"

class CAcScrGeneratorImpl;
class CDevice;
class CIndoorDevice;
class CSystem;

// The common base of the drawers that lay out one system's piping on the
// page: the generator that takes the lines, the system's indoor units and
// the few questions several drawers ask.
class QUORENGINE_API CAcScrDrawer {
public:
    explicit CAcScrDrawer(CAcScrGeneratorImpl* generator) : generator(generator) {}
    virtual ~CAcScrDrawer();
    CAcScrDrawer(const CAcScrDrawer&) = delete;
    CAcScrDrawer& operator=(const CAcScrDrawer&) = delete;

    virtual void Draw(CSystem* system) = 0; // 1

    // Every indoor unit below the outdoor unit, depth first, placed or not.
    void CollectIndoorUnits();
    static int GetIndoorCapacityIndex(CDevice* device);
    // For the lead unit of its group, the group's remote controllers of
    // kinds 35 and 36; 0 for any other unit.
    int CountGroupRemoteControllers(int i) const;
    int HasGroupRemoteControllers() const;
    void DrawReducerLabel(double x, double y, double height);

    CAcScrGeneratorImpl* generator; // not owned
    std::vector<CIndoorDevice*> indoorUnits;
    CSystem* system = nullptr;
};
