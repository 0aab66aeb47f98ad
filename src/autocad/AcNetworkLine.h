#pragma once
#include "EngineExport.h"

class CProject;

// What the symbol column of the centralized-control line and the address
// column beside it must agree on, so that every address stands level with
// its symbol: which pages carry the line, where the running index of the
// column starts, and before which controller the power-supply gap falls.
// Page indexes here are 0-based; the current page of CAcDrawingPages is
// 1-based.
struct QUORENGINE_API AcNetworkPages {
    int pageCount = 0;   // drawing pages, less the ventilation page
    int first = -1;      // first page index holding the line
    int last = -1;       // last page index holding the line
    int noPageLeft = 0;  // the ventilation page was the only page
    int itemsOnLine = 0; // first-connection VXC items and networked PI/AI/DIDO controllers

    static AcNetworkPages Of(CProject* project);
    // The page of the given 0-based index holds a networked system.
    static bool PageHasNetworkSystem(const CProject* project, int index);
    // The current page is the last one that holds systems (not the
    // ventilation page).
    static bool IsLastPageOfSystems(const CProject* project);
    static int CurrentPage(const CProject* project);
    static int PageCount(const CProject* project);
};

// Central controllers of the kinds that take a position of their own on
// the line (32, 33, 79, 82, 105, 130), on the centralized line: the running
// index of both columns starts at their number.
QUORENGINE_API int CountIndexedCentralControllers(const CProject* project, bool wholeList);
QUORENGINE_API bool IsCentralControllerKind(int kind);
QUORENGINE_API bool IsIndexedCentralKind(int kind);
// The controller position before which the line's power-supply unit goes;
// -1 for none.
QUORENGINE_API int FindLineBreakIndex(CProject* project);
