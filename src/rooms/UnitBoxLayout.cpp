#include "rooms/UnitBoxLayout.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Half-open columns [left, right).
struct Stretch {
    int left = 0;
    int right = 0;
    int Width() const { return right - left; }
};

int RightOf(const QRect& r)
{
    return r.left() + r.width();
}

int BottomOf(const QRect& r)
{
    return r.top() + r.height();
}

// The widest run of the diagram's columns that no covered rectangle, kept
// gap away, reaches within the rows [top, bottom); the leftmost of equals.
Stretch WidestFree(const QRect& diagram, const QList<QRect>& covered, int top, int bottom, int gap)
{
    const int first = diagram.left() + gap;
    const int last = RightOf(diagram) - gap;
    std::vector<std::pair<int, int>> blocked;
    for (const QRect& c : covered) {
        if (c.isEmpty() || BottomOf(c) + gap <= top || c.top() - gap >= bottom)
            continue;
        blocked.emplace_back(c.left() - gap, RightOf(c) + gap);
    }
    std::sort(blocked.begin(), blocked.end());
    Stretch best{first, first};
    int x = first;
    auto consider = [&best, last](int from, int to) {
        to = std::min(to, last);
        if (to - from > best.Width())
            best = Stretch{from, to};
    };
    for (const auto& [from, to] : blocked) {
        if (from > x)
            consider(x, from);
        x = std::max(x, to);
    }
    consider(x, last);
    return best;
}

enum class Shape { kSideBySide, kStacked, kSideBySideLow };

using Sizes = std::array<QSize, 2>;

// The height of the band the two boxes take in a shape.
int BandHeight(Shape shape, const Sizes& preferred, const Sizes& least, int gap)
{
    switch (shape) {
    case Shape::kSideBySide: return std::max(preferred[0].height(), preferred[1].height());
    case Shape::kStacked: return least[0].height() + gap + least[1].height();
    case Shape::kSideBySideLow: return std::max(least[0].height(), least[1].height());
    }
    return 0;
}

// The boxes in a shape at the left of the free stretch of the band at y;
// false when the stretch is too narrow for them.
bool Fit(Shape shape, const QRect& diagram, const QList<QRect>& covered, const Sizes& preferred, const Sizes& least,
         int gap, int y, std::array<QRect, 2>* boxes)
{
    const int band = BandHeight(shape, preferred, least, gap);
    const Stretch free = WidestFree(diagram, covered, y, y + band, gap);
    if (shape == Shape::kStacked) {
        const int w0 = std::min(preferred[0].width(), free.Width());
        const int w1 = std::min(preferred[1].width(), free.Width());
        if (w0 < least[0].width() || w1 < least[1].width())
            return false;
        (*boxes)[1] = QRect(free.left, y, w1, least[1].height());
        (*boxes)[0] = QRect(free.left, y + least[1].height() + gap, w0, least[0].height());
        return true;
    }
    // Each at its own width where both fit; else the narrower keeps its
    // width up to half the stretch and the wider takes what is left.
    const int room = free.Width() - gap;
    std::array<int, 2> w{preferred[0].width(), preferred[1].width()};
    if (w[0] + w[1] > room) {
        const int half = room / 2;
        const size_t narrow = w[0] <= w[1] ? 0 : 1;
        w[narrow] = std::min(w[narrow], half);
        w[1 - narrow] = std::min(w[1 - narrow], w[narrow] < half ? room - w[narrow] : half);
        // Neither below its own least (a box widened for its labels needs
        // its width): the other gives way, as far as it may.
        for (size_t i = 0; i < 2; ++i) {
            if (w[i] < least[i].width()) {
                w[i] = least[i].width();
                w[1 - i] = std::min(w[1 - i], room - w[i]);
            }
        }
    }
    if (w[0] < least[0].width() || w[1] < least[1].width())
        return false;
    // Both end at the band's bottom edge.
    const int h0 = shape == Shape::kSideBySide ? preferred[0].height() : band;
    const int h1 = shape == Shape::kSideBySide ? preferred[1].height() : band;
    (*boxes)[0] = QRect(free.left, y + band - h0, w[0], h0);
    (*boxes)[1] = QRect(free.left + w[0] + gap, y + band - h1, w[1], h1);
    return true;
}

} // namespace

std::array<QRect, 2> ArrangeUnitBoxes(const QRect& diagram, const QList<QRect>& covered, QSize preferred, QSize least,
                                      int gap)
{
    return ArrangeUnitBoxes(diagram, covered, {preferred, preferred}, least, gap);
}

std::array<QRect, 2> ArrangeUnitBoxes(const QRect& diagram, const QList<QRect>& covered, std::array<QSize, 2> preferred,
                                      QSize least, int gap)
{
    return ArrangeUnitBoxes(diagram, covered, preferred, std::array<QSize, 2>{least, least}, gap);
}

std::array<QRect, 2> ArrangeUnitBoxes(const QRect& diagram, const QList<QRect>& covered, std::array<QSize, 2> preferred,
                                      std::array<QSize, 2> least, int gap)
{
    for (size_t i = 0; i < 2; ++i)
        preferred[i] = preferred[i].expandedTo(least[i]);
    constexpr Shape kShapes[] = {Shape::kSideBySide, Shape::kStacked, Shape::kSideBySideLow};
    std::array<QRect, 2> boxes;
    auto bottomBand = [&](Shape shape) { return BottomOf(diagram) - gap - BandHeight(shape, preferred, least, gap); };
    for (Shape shape : kShapes) {
        if (Fit(shape, diagram, covered, preferred, least, gap, bottomBand(shape), &boxes))
            return boxes;
    }
    // No room along the bottom edge: the lowest band that has room, where a
    // band's free columns change only at the covered rectangles' edges.
    bool found = false;
    int bestTop = 0;
    for (Shape shape : kShapes) {
        const int band = BandHeight(shape, preferred, least, gap);
        std::vector<int> tops;
        for (const QRect& c : covered) {
            tops.push_back(c.top() - gap - band);
            tops.push_back(BottomOf(c) + gap);
        }
        std::sort(tops.begin(), tops.end(), std::greater<>());
        for (int y : tops) {
            if (y > bottomBand(shape) || y < diagram.top() + gap || (found && y <= bestTop))
                continue;
            std::array<QRect, 2> candidate;
            if (Fit(shape, diagram, covered, preferred, least, gap, y, &candidate)) {
                found = true;
                bestTop = y;
                boxes = candidate;
                break;
            }
        }
    }
    if (found)
        return boxes;
    // Nowhere clear: at their least size, where they cover the least of the
    // floating windows (lowest, then leftmost, of equals).
    long long leastCovered = -1;
    QPoint chosen;
    for (Shape shape : {Shape::kStacked, Shape::kSideBySideLow}) {
        const bool stacked = shape == Shape::kStacked;
        const QSize size(stacked ? std::max(least[0].width(), least[1].width())
                                 : least[0].width() + gap + least[1].width(),
                         BandHeight(shape, preferred, least, gap));
        if (size.width() > diagram.width() || size.height() > diagram.height())
            continue;
        const int marginX = std::min(gap, (diagram.width() - size.width()) / 2);
        const int marginY = std::min(gap, (diagram.height() - size.height()) / 2);
        auto clampX = [&](int x) {
            return std::clamp(x, diagram.left() + marginX, RightOf(diagram) - marginX - size.width());
        };
        auto clampY = [&](int y) {
            return std::clamp(y, diagram.top() + marginY, BottomOf(diagram) - marginY - size.height());
        };
        std::vector<int> xs{clampX(diagram.left() + gap)}, ys{clampY(bottomBand(shape))};
        for (const QRect& c : covered) {
            xs.push_back(clampX(RightOf(c) + gap));
            xs.push_back(clampX(c.left() - gap - size.width()));
            ys.push_back(clampY(c.top() - gap - size.height()));
            ys.push_back(clampY(BottomOf(c) + gap));
        }
        for (int y : ys) {
            for (int x : xs) {
                const QRect place(QPoint(x, y), size);
                long long area = 0;
                for (const QRect& c : covered) {
                    const QRect both = place.intersected(c);
                    area += (long long)(both.width()) * both.height();
                }
                const bool better = leastCovered < 0 || area < leastCovered
                    || (area == leastCovered && (y > chosen.y() || (y == chosen.y() && x < chosen.x())));
                if (!better)
                    continue;
                leastCovered = area;
                chosen = QPoint(x, y);
                if (stacked) {
                    boxes[1] = QRect(QPoint(x, y), least[1]);
                    boxes[0] = QRect(QPoint(x, y + least[1].height() + gap), least[0]);
                } else {
                    boxes[0] = QRect(QPoint(x, y), least[0]);
                    boxes[1] = QRect(QPoint(x + least[0].width() + gap, y), least[1]);
                }
            }
        }
    }
    if (leastCovered >= 0)
        return boxes;
    // A diagram smaller than the boxes: one above the other at its top left.
    boxes[1] = QRect(diagram.topLeft(), least[1]);
    boxes[0] = QRect(QPoint(diagram.left(), diagram.top() + least[1].height() + gap), least[0]);
    return boxes;
}
