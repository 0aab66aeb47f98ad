#pragma once
#include "autocad/AcScrDrawer.h"

#include <vector>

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

    // The pipe of one indoor unit on a branch unit: down from its port to
    // its run, along the run, down to the unit's top.
    struct UnitRun {
        CDevice* unit = nullptr;
        double port = 0;   // the port's x on the branch unit's bottom
        double top = 0;    // where the pipe leaves the port (below a two-port joint)
        double x = 0;      // the pipe's x under the port
        double run = 0;    // the run's y
        double unitX = 0;  // the pipe's x at the unit
        bool twoPort = false;
    };
    std::vector<UnitRun> RunsOf(CDevice* branchUnit, double boxX, double firstUnitX, int units, bool second) const;

private:
    void DrawUnitsOf(CDevice* branchUnit, double boxX, double firstUnitX, int units, bool second);
    void WireUnits(int units, const std::vector<UnitRun>& runs, double start, double firstWireX, double firstTurnX);
    CDevice* joint = nullptr;
    int secondUnits = 0;
};
