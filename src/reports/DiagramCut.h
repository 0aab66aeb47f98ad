#pragma once
#include <utility>
#include <vector>
#include "EngineExport.h"

// How a diagram too large to print readably on one page is cut into parts,
// one rule for every printout of a diagram (the workbook's diagram sheets,
// the system PDF): a cut runs between the texts, or past the far edge of a
// text it would cross, so every text reads whole on one part.
namespace diagram_cut {

// Neighbouring parts of a cut diagram share at least this many pixels, so
// that a line the cut crosses is seen going on.
inline constexpr int kPartOverlap = 24;

// A text's [begin, end) along one side of the diagram.
using Span = std::pair<int, int>;

// Where the parts along one side of `length` pixels begin, each at most
// `most` long. A cut that would cross a text (`spans`) moves back to that
// text's begin, so the text is whole on the next part; otherwise neighbours
// share `overlap` pixels (none where the cuts run between a table's rows).
// A text longer than a part cannot be whole on one and is not waited for.
QUORENGINE_API std::vector<int> CutStarts(int length, int most, const std::vector<Span>& spans,
                                          int overlap = kPartOverlap);

// The cut of one side into the fewest parts of at most `most` pixels, each
// as short as keeps that number (so the parts print as large as they can):
// the parts' starts and their length.
QUORENGINE_API std::pair<std::vector<int>, int> CutSide(int length, int most, const std::vector<Span>& spans,
                                                        int overlap = kPartOverlap);

} // namespace diagram_cut
