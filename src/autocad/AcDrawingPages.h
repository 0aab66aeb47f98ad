#pragma once
#include <vector>
#include "EngineExport.h"
#include "document/DrawingPageSubset.h"

// The drawing pages of a control system: entry j of the page ends is the
// number of systems on pages 1 to j + 1; the current page is 1-based.
class QUORENGINE_API CAcDrawingPages : public CDrawingPageSubset {
public:
    void SetCurrentPage(int page) { m_currentPage = page; }
    int GetCurrentPage() const { return m_currentPage; }
    void AddPageEnd(int row) { m_pageEnds.push_back(row); }
    int GetPageCount() const { return int(m_pageEnds.size()); }
    int GetPageEnd(int page) const override;
    int GetSystemCountOnPage() const override;
    int GetSystemIndex(int i) const override;

private:
    std::vector<int> m_pageEnds;
    int m_currentPage = 1;
};
