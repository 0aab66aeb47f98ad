#pragma once
#include <QString>
#include "autocad/AcScrDrawer.h"

class CDevice;
class CDeviceAttribute;

// A heat-pump-family system (K, WK, ZV, N): the tree of joints, headers and
// branch boxes unfolds left to right above the unit row, the outdoor drop
// joins it at the main pipe, and the transmission line ends where the
// indoor-unit visit picks it up.
class QUORENGINE_API CAcScrKDrawer : public CAcScrDrawer {
public:
    explicit CAcScrKDrawer(CAcScrGeneratorImpl* generator) : CAcScrDrawer(generator) {}
    void Draw(CSystem* system) override;                                          // 1
    virtual void DrawUnitConnection(double junction, double origin, CDevice* first); // 2
    virtual void DrawTransmissionLine(double junction, double origin);             // 3

    void Prepare(CSystem* system);
    void DrawPipingTree();
    void LayoutUnits(CDevice* device, int index, double x, double y);
    void DrawMultiDistribution();
    void DrawPowerSupply(double origin);

    int reducerRequired = 0;
    int unitColumn = 0;
    double originX = 0;
    double textHeight = 0, textWidth = 0;
    int zvFamily = 0;
    int drawPipeSymbols = 1;
    int drawReplacementMarks = 0;

protected:
    double ColumnX(int column) const { return originX + 7 + 28.0 * column; }
    // T: the outdoor unit's level.
    double OutdoorTop() const;
    QString PipeSymbol(CDevice* device) const;
    QString JointSymbol(CDevice* device) const;
    void WriteMarks(CDeviceAttribute* attribute, double x, double y);
    void LayoutIndoor(CDevice* unit, double x, double y);
    void LayoutJoint(CDevice* joint, int index, double x, double y);
    void LayoutHeader(CDevice* header, double x, double y);
    void LayoutBranchBox(CDevice* box, int index, double x, double y);

    double junctionX = 0;
    // The branch-box wiring of this system: where it starts and where the
    // next box picks it up.
    double firstWiringX = 0, firstWiringY = 0, lastWiringX = 0, lastWiringY = 0;
    int branchBoxPresent = 0;
    int insideBranchBox = 0;
};

// The same for an outdoor unit of modules joined by a distributor: the
// drop labels the distributor and the module pipes, and the transmission
// line runs down to the unit row itself.
class QUORENGINE_API CAcScrNKDrawer : public CAcScrKDrawer {
public:
    using CAcScrKDrawer::CAcScrKDrawer;
    void DrawUnitConnection(double junction, double origin, CDevice* first) override; // 2
    void DrawTransmissionLine(double junction, double origin) override;             // 3
};
