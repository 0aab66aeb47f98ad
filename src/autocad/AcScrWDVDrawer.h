#pragma once
#include "autocad/AcScrDrawer.h"

class CDevice;

// A heat-recovery system branched by a water connection box: the box and
// its ports, the joints and headers below each port unfolding into the
// unit row, the main pipe and the transmission line.
class QUORENGINE_API CAcScrWDVDrawer : public CAcScrDrawer {
public:
    using CAcScrDrawer::CAcScrDrawer;
    void Draw(CSystem* system) override; // 1

    void Prepare(CSystem* system);
    void DrawBoxBranches();
    void DrawBranch(CDevice* device, int branch, double x, double y);
    void DrawBoxAndMainPipe();
    void DrawPowerSupplyBlocks(double x);

    int unitColumns = 0;
    double unitOriginX = 0, outdoorOriginX = 0;
    int outdoorCode = 0;
    int zvFamily = 0;
    int replacementModeOff = 1;
    int reuseMarksShown = 0;

private:
    double ColumnX() const { return unitOriginX + 7 + 28.0 * unitColumns; }
    void WriteMarks(CDevice* device, double x, double y);
    double textHeight = 2.5;
};
