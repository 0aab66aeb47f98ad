/*
 * Turns the cumulative page ends into per-page counts and offsets: with ends 3 and 5, page 2 holds
 * 5 - 3 = 2 systems and starts at system index 3.
 */
#include "autocad/AcDrawingPages.h"

int CAcDrawingPages::GetPageEnd(int page) const
{
    if (page <= 0 || page > GetPageCount())
        return 0;
    return m_pageEnds[size_t(page - 1)];
}

int CAcDrawingPages::GetSystemCountOnPage() const
{
    const int p = m_currentPage;
    if (p < 1 || p > GetPageCount())
        return 0;
    return p == 1 ? m_pageEnds[0] : m_pageEnds[size_t(p - 1)] - m_pageEnds[size_t(p - 2)];
}

int CAcDrawingPages::GetSystemIndex(int i) const
{
    const int p = m_currentPage;
    if (p <= 1 || p - 2 >= GetPageCount())
        return i;
    return m_pageEnds[size_t(p - 2)] + i;
}
