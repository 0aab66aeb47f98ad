#pragma once
#include "EngineExport.h"

class CProject;
class CQuorProjectDoc;

// The CSV and unit-quantity exports of a whole project and of the current
// centralized-control system: the library's writers append to one file in
// turn, with the program's own lines between them.
class QUORENGINE_API CProjectExport {
public:
    static void ExportCsvProject(CQuorProjectDoc& doc);
    static void ExportUnitQtyProject(CQuorProjectDoc& doc);
    static void ExportCsvCentralControl(CQuorProjectDoc& doc);
    static void ExportUnitQtyCentralControl(CQuorProjectDoc& doc);

    // What the control-information writers are told of the power-supply
    // unit: 0 none, 1 the large one, 2 the small one.
    static int PowerSupplyUnitChoice(CProject& controlSystem);
};
