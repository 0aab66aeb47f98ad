#pragma once
#include <algorithm>
#include <vector>
#include "EngineExport.h"

class CGroup;

// A list of distinct groups, so that each is drawn or counted once. It refers
// to the groups and never owns them; callers append only what Contains denies.
class QUORENGINE_API CAcUniqueGroup : public std::vector<CGroup*> {
public:
    CAcUniqueGroup() = default;
    int Contains(const CGroup* group) const { return Contains(*this, group); }

    // The linear scan every pointer list of the drawing code shares.
    template <class List, class T>
    static int Contains(const List& list, const T* item)
    {
        return std::find(list.begin(), list.end(), item) != list.end() ? 1 : 0;
    }
};
