#pragma once
#include "autocad/AcScrDrawer.h"

class CDevice;

// A residential system whose outdoor unit feeds one branch unit, or two
// through a joint; each branch unit feeds its indoor units. The first
// branch unit keeps room for three units before the second begins.
class QUORENGINE_API CAcScrTenzaroDrawer : public CAcScrDrawer {
public:
    using CAcScrDrawer::CAcScrDrawer;
    void Draw(CSystem* system) override;                                          // 1
    virtual void DrawBranchUnits(int spare);                                      // 2
    virtual void DrawFirstBranchUnit(double level);                               // 3
    virtual void DrawSecondBranchUnit(double level, int spare, int firstUnits);   // 4

    void Prepare(CSystem* system);
    void DrawPipingAndWiring(int firstUnits, int spare, bool second);

    double textWidth = 0, textHeight = 0;
    double portPitch = 5.0, runStep = 3.0;
    double originX = 0, connectionX = 0;
    CDevice* firstBranchUnit = nullptr;
    CDevice* secondBranchUnit = nullptr;

private:
    void DrawUnitsOf(CDevice* branchUnit, double boxX, double firstUnitX, int units, bool second);
    CDevice* joint = nullptr;
    int secondUnits = 0;
};
