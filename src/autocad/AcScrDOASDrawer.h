#pragma once
#include "autocad/AcScrDrawer.h"

class CDevice;

// A dedicated outdoor-air system: of the series VMQ through one branch
// controller serving two units, of any other series one unit fed directly,
// with a reducer where the two records' diameters differ.
class QUORENGINE_API CAcScrDOASDrawer : public CAcScrDrawer {
public:
    using CAcScrDrawer::CAcScrDrawer;
    void Draw(CSystem* system) override;
    void DrawControllerLayout();
    void DrawDirectLayout();

private:
    void Place(double* origin, double* junction) const;
    CDevice* FirstChild() const;
    QString PipeSymbol(CDevice* parent, CDevice* fed) const;
    void DrawTransmissionLine(double origin, double junction);
};
