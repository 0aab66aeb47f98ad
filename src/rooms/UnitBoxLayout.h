#pragma once
#include <array>
#include <QList>
#include <QRect>
#include <QSize>
#include "EngineExport.h"

// Where the two unit boxes first stand when no placement is stored: the
// Indoor Unit box (slot 0) and the room box (slot 1) inside the diagram,
// clear of the windows that float over it (the palette, the check-box
// panel). All rectangles are outer window rectangles in one coordinate
// system (the screen's).
//
//   std::array<QRect, 2> ArrangeUnitBoxes(diagram, covered, preferred, least, gap)
//     In the widest stretch of the diagram's bottom edge that no covered
//     rectangle (kept gap away) reaches, at the stretch's left: side by side
//     at the preferred height, each narrowed down to no less than the least
//     width; else one above the other at the least height, the room box on
//     top; else side by side at the least height. When the bottom edge has
//     no such stretch, the same in the lowest band of the diagram that has
//     one, so they cover only the diagram. When none has, at the least size
//     (stacked or side by side) where they cover the least of the covered
//     rectangles, lowest then leftmost of equals. Never past the diagram's
//     edges where they fit in it; a smaller diagram gets them stacked at its
//     top left.
QUORENGINE_API std::array<QRect, 2> ArrangeUnitBoxes(const QRect& diagram, const QList<QRect>& covered, QSize preferred,
                                                     QSize least, int gap);
// The same for boxes of two sizes (a box widened for its labels), each
// preferring its own (the Indoor Unit box's first): side by side each at its
// own width where both fit, else the narrower at up to half the stretch and
// the wider in the rest, both ending at the band's bottom edge; stacked each
// at its own width up to the stretch's.
QUORENGINE_API std::array<QRect, 2> ArrangeUnitBoxes(const QRect& diagram, const QList<QRect>& covered,
                                                     std::array<QSize, 2> preferred, QSize least, int gap);
// The same with a least size of each box's own: a box widened for its
// labels is narrowed no further than they need, so a place that leaves it
// that width (stacked, or higher up) comes before one that would cut them.
QUORENGINE_API std::array<QRect, 2> ArrangeUnitBoxes(const QRect& diagram, const QList<QRect>& covered,
                                                     std::array<QSize, 2> preferred, std::array<QSize, 2> least,
                                                     int gap);
