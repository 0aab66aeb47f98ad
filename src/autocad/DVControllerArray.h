#pragma once
#include <vector>
#include "EngineExport.h"

class CDevice;
class CSystem;

// The port table of a heat-recovery system: entry k is the port of the k-th
// indoor unit met; main-controller ports count from 1, the first sub
// controller's from 17, later ones' from 33.
class QUORENGINE_API CDVControllerArray : public std::vector<int> {
public:
    CDVControllerArray() : std::vector<int>(32, 0) {}
    int GetMaxValue() const;
    // Null beyond the list.
    CDevice* GetSubController(int index) const;

    int subControllerCount = 0;
    std::vector<CDevice*> subControllers; // not owned; [0] the first met, [1] the last of the others
};

// Numbers the ports of a heat-recovery system's indoor units.
class QUORENGINE_API CQ3Parser {
public:
    void Parse(CSystem* system, CDVControllerArray& table);

private:
    int Walk(CDevice* d, int p, CDVControllerArray& table);
    int m_subCounter = 0;
    int m_unitCount = 0;
};
