#pragma once
#include "autocad/AcScrDrawer.h"

// A TU system: one outdoor unit feeding one to four units, through a
// distribution block when there is more than one. A fifth unit and beyond
// get no pipe: the block has four outlets.
class QUORENGINE_API CAcScrATidraDrawer : public CAcScrDrawer {
public:
    using CAcScrDrawer::CAcScrDrawer;
    void Draw(CSystem* system) override; // 1

    double outletY[4] = {-1, -1, -1, -1};
    double firstOutletX = -1;
};

// A residential multi-split system: its whole piping is one prepared block
// per number of units, then one pipe symbol per unit.
class QUORENGINE_API CAcScrRacHacDrawer : public CAcScrDrawer {
public:
    using CAcScrDrawer::CAcScrDrawer;
    void Draw(CSystem* system) override; // 1
    static QString BlockName(int units);
};

class CSetsubiVuvSpec;
class COutDoorSpec;

// A packaged LH or LF set: the set's outdoor symbol, the model names of its
// modules and units, the distributor and pipe-pair symbols and a kit block
// per group of remote controllers. A root model without a set record
// draws nothing here.
class QUORENGINE_API CAcScrSetsubiVuvDrawer : public CAcScrDrawer {
public:
    using CAcScrDrawer::CAcScrDrawer;
    void Draw(CSystem* system) override; // 1

    // A model name on two lines: up to the first "-", and from it on; a
    // name without "-" goes whole on the second line.
    static void Split(const QString& name, QString* head, QString* tail);
    // The remote-controller kit of a group by the kinds of its first one or
    // two controllers, and the class of its cable.
    static QString KitOf(int first, int second, int* cableClass);

private:
    void WriteSplit(const QString& name, double x1, double y1, double x2, double y2, double height);
};
