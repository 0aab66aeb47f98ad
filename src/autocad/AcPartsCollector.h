#pragma once
#include <QString>
#include "EngineExport.h"

class CAcPipingListTable;
class CDevice;
class CProject;
class CSystem;

// Fills the piping-list symbols before a page is drawn: every pipe size
// and branch part the drawing will show, in the order that numbers them.
// Writes nothing but the table; recalculates each system first.
class QUORENGINE_API CAcPartsCollector {
public:
    // 1: replacement (ZV, ZVQ3) systems list no pipe sizes.
    int replacement = 0;

    void Collect(CProject* project, CAcPipingListTable* table);
    void CollectOutdoorParts(CProject* project, CAcPipingListTable* table);
    void CollectReducer(CProject* project, CAcPipingListTable* table);
    static int NeedsReducerAtPort(CSystem* system);
    int NeedsReducerForSingleUnit(CSystem* system, CAcPipingListTable* table);
    static void AddReducer(CAcPipingListTable* table);
    static void AddPipeSize(CAcPipingListTable* table, const QString& text);
    void CollectDeviceParts(CDevice* device, CAcPipingListTable* table, int& pipeSizes);
    static void CollectBranchControllerJoints(CProject* project, CAcPipingListTable* table);

    // A diameter as "%.2f" with one trailing zero taken off (12.70 gives
    // "12.7", 10.00 gives "10.0").
    static QString FormatTrimmed(double value);

private:
    bool SkipsSizes(const CSystem* system) const;
};
