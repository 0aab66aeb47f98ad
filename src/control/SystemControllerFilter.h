#pragma once
#include <vector>
#include "EngineExport.h"

class CSystemController;

// Walks a list of system controllers for those of one catalogue kind,
// optionally only those on the centralized control transmission line.
class QUORENGINE_API CSystemControllerFilter {
public:
    CSystemControllerFilter(const std::vector<CSystemController*>& list, int kind, bool centralLineOnly)
        : m_list(list), m_kind(kind), m_centralLineOnly(centralLineOnly)
    {
    }
    // The next match from the cursor on; null at the end.
    CSystemController* Next();
    // Matches of the whole list; the cursor stays.
    int Count() const;
    // The kind test alone.
    bool Matches(const CSystemController* controller) const;

private:
    bool Accepts(const CSystemController* controller) const;
    const std::vector<CSystemController*>& m_list;
    int m_kind;
    bool m_centralLineOnly;
    size_t m_cursor = 0;
};
