/*
 * Works out which drawing pages carry the centralized control line, and where its running index
 * and power-supply gap fall. The page functions read the project's active page subset and assume a
 * single page when there is none. The range is first taken from the pages with networked systems,
 * then stretched for the ventilation page, which comes last, or for other items on the line.
 */
#include "autocad/AcNetworkLine.h"

#include "document/ACPowerSupplyParser.h"
#include "autocad/AcDrawingPages.h"
#include "control/SystemController.h"
#include "document/Project.h"

namespace {

const CAcDrawingPages* PagesOf(const CProject* p)
{
    // Also null when the active subset is of another class, so callers fall back to page 1 of 1.
    return p && p->m_pagesActive ? dynamic_cast<const CAcDrawingPages*>(p->m_pages) : nullptr;
}

} // namespace

int AcNetworkPages::CurrentPage(const CProject* p)
{
    const CAcDrawingPages* pages = PagesOf(p);
    return pages ? pages->GetCurrentPage() : 1;
}

int AcNetworkPages::PageCount(const CProject* p)
{
    const CAcDrawingPages* pages = PagesOf(p);
    return pages ? pages->GetPageCount() : 1;
}

bool AcNetworkPages::PageHasNetworkSystem(const CProject* p, int index)
{
    return p && index >= 0 && p->PageHasNetworkSystem(index + 1) != 0;
}

bool AcNetworkPages::IsLastPageOfSystems(const CProject* p)
{
    if (!PagesOf(p))
        return true;
    // With 3 pages, the last one for ventilation, page 2 is the last with systems.
    return CurrentPage(p) == PageCount(p) - (p->HasAerwynWithGroupText() ? 1 : 0);
}

AcNetworkPages AcNetworkPages::Of(CProject* p)
{
    AcNetworkPages r;
    const bool ventilation = p->HasAerwynWithGroupText() != 0;
    const int all = PageCount(p);
    r.pageCount = all - (ventilation ? 1 : 0);
    r.itemsOnLine = p->CountVxcsOnFirstConnection() + p->CountNetworkDcmcs();
    for (int i = 0; i < r.pageCount; ++i) {
        if (!PageHasNetworkSystem(p, i))
            continue;
        if (r.first < 0)
            r.first = i;
        r.last = i;
    }
    if (r.pageCount <= 0) {
        r.noPageLeft = 1;
        r.first = r.last = 0;
    }
    if (ventilation) {
        // The count leaves out the ventilation page, so it equals that page's 0-based index: 3
        // pages in all give 2.
        r.last = r.pageCount;
        // No system is networked: the line starts where its first items
        // stand, page 1 with first-connection items, else the ventilation page.
        if (r.first < 0)
            r.first = r.itemsOnLine > 0 ? 0 : r.pageCount;
    } else if (r.itemsOnLine > 0) {
        r.last = all - 1;
    }
    return r;
}

bool IsCentralControllerKind(int kind)
{
    switch (kind) {
    case 32: case 33: case 79: case 82: case 105: case 130: case 218: case 219: return true;
    default: return false;
    }
}

bool IsIndexedCentralKind(int kind)
{
    return IsCentralControllerKind(kind) && kind != 218 && kind != 219;
}

int CountIndexedCentralControllers(const CProject* p, bool wholeList)
{
    int n = 0;
    // Controllers on connection 1 count only when the whole list is asked for.
    for (const CSystemController* c : p->m_systemControllers)
        if ((wholeList || c->m_nConnection != 1) && IsIndexedCentralKind(c->GetItemKind()))
            ++n;
    return n;
}

int FindLineBreakIndex(CProject* p)
{
    CACPowerSupplyParser parser;
    // This run sets the index read below, so it has to come first.
    parser.CountControlLineSupplies(p);
    return parser.m_lineBreakControllerIndex;
}
