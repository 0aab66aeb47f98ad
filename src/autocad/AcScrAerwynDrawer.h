#pragma once
#include <vector>
#include "EngineExport.h"

class CAcScrGeneratorImpl;
class CAerwyn;
class CProject;

// The page of the ventilation units that belong to no refrigerant system:
// the units in one row with their power supplies, group remote controllers
// and KA buses, and, in a control system without refrigerant systems, its
// PI/AI/DIDO controllers after them.
class QUORENGINE_API CAcScrAerwynDrawer {
public:
    explicit CAcScrAerwynDrawer(CAcScrGeneratorImpl* generator) : m_generator(generator) {}
    virtual ~CAcScrAerwynDrawer() = default;
    CAcScrAerwynDrawer(const CAcScrAerwynDrawer&) = delete;
    CAcScrAerwynDrawer& operator=(const CAcScrAerwynDrawer&) = delete;

    virtual void Draw(CProject* project);
    void CollectUnits(CProject* project);
    const std::vector<CAerwyn*>& Units() const { return m_units; }

private:
    CAcScrGeneratorImpl* m_generator; // not owned
    std::vector<CAerwyn*> m_units;    // not owned
};
