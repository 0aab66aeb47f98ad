#pragma once
#include "EngineExport.h"

// The systems of one drawing page, as the page-by-page drawing output sees a
// control system's list: how many the current page holds, which list index
// the i-th of them has, and the cumulative count up to a page.
class QUORENGINE_API CDrawingPageSubset {
public:
    virtual ~CDrawingPageSubset();
    virtual int GetSystemCountOnPage() const = 0;
    virtual int GetSystemIndex(int i) const = 0;
    virtual int GetPageEnd(int page) const = 0;
};
