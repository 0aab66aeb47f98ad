/*
 * Places the cuts along one side of a diagram: one function walks the side for a given part
 * length, the other repeats that walk in a binary search for a shorter length.
 */
#include "reports/DiagramCut.h"

#include <algorithm>

namespace diagram_cut {

std::vector<int> CutStarts(int length, int most, const std::vector<Span>& spans, int overlap)
{
    std::vector<int> starts{0};
    if (most <= overlap)
        return starts;
    for (int start = 0; start + most < length;) {
        const int end = start + most;
        int next = end - overlap;
        // A text that begins at start itself is passed over, since moving back to it would not
        // advance the walk.
        for (const auto& [begin, stop] : spans)
            if (begin > start && begin < end && stop > end)
                next = std::min(next, begin);
        starts.push_back(next);
        start = next;
    }
    return starts;
}

std::pair<std::vector<int>, int> CutSide(int length, int most, const std::vector<Span>& spans, int overlap)
{
    if (length <= most)
        return {{0}, length};
    const size_t fewest = CutStarts(length, most, spans, overlap).size();
    // Length 1000, most 600, overlap 24 and no texts need 2 parts; the search from 500 to 600 ends
    // at 512, with starts 0 and 488.
    int low = std::max(overlap + 1, int((length + fewest - 1) / fewest)), high = most;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (CutStarts(length, mid, spans, overlap).size() <= fewest)
            high = mid;
        else
            low = mid + 1;
    }
    return {CutStarts(length, high, spans, overlap), high};
}

} // namespace diagram_cut
