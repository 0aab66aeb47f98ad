/*
 * Walks a list of system controllers and picks those of one item kind, if asked only those on the
 * centralized control line.
 */
#include "control/SystemControllerFilter.h"

#include "control/SystemController.h"

bool CSystemControllerFilter::Matches(const CSystemController* controller) const
{
    return controller && controller->GetItemKind() == m_kind;
}

bool CSystemControllerFilter::Accepts(const CSystemController* controller) const
{
    return Matches(controller) && (!m_centralLineOnly || controller->GetConnection() == 2);
}

CSystemController* CSystemControllerFilter::Next()
{
    // The cursor moves on before the test, so the next call resumes behind the controller
    // returned.
    while (m_cursor < m_list.size()) {
        CSystemController* c = m_list[m_cursor++];
        if (Accepts(c))
            return c;
    }
    return nullptr;
}

// Scans the whole list and leaves the cursor alone.
int CSystemControllerFilter::Count() const
{
    int n = 0;
    for (const CSystemController* c : m_list)
        if (Accepts(c))
            ++n;
    return n;
}
