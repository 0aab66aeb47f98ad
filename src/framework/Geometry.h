/*
 * Integer points, sizes and rectangles as plain values, with conversion to and from QRect. Width
 * and height are simple differences of the edges. A rectangle may hold its edges reversed; it then
 * counts as empty and contains no point until NormalizeRect swaps them.
 */
#pragma once
#include <algorithm>
#include <QRect>

// Rectangles keep right and bottom exclusive, as the diagram coordinates in
// the files do; QRect's inclusive right edge would shift every stored value.
struct CPoint {
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int w, int h) : cx(w), cy(h) {}
    friend constexpr bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint tl, CSize sz) : left(tl.x), top(tl.y), right(tl.x + sz.cx), bottom(tl.y + sz.cy) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // The division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    // Empty means no area, reversed edges included, while null means four zeros: (5, 5, 5, 9) is
    // empty but not null.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    constexpr void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    constexpr void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    constexpr void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    // Each side moves, so the width changes by twice dx; negative amounts shrink the rectangle and
    // can reverse its edges.
    constexpr void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    constexpr void NormalizeRect()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    // Intersection of two rectangles; false and an empty rectangle when they do not overlap.
    constexpr bool IntersectRect(const CRect& a, const CRect& b)
    {
        // Worked out in a local first, so a or b may be this rectangle itself. Spans 0..10 and
        // 5..20 meet in 5..10; spans that only touch, 0..10 and 10..20, give 10..10, which is
        // empty.
        CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
        if (r.IsRectEmpty()) { SetRectEmpty(); return false; }
        *this = r;
        return true;
    }
    // Union; an empty operand does not count.
    constexpr bool UnionRect(const CRect& a, const CRect& b)
    {
        if (a.IsRectEmpty()) { *this = b; }
        else if (b.IsRectEmpty()) { *this = a; }
        else *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
        // Reached with an empty result only when both operands were empty: the copy of b is then
        // reset to zeros.
        if (IsRectEmpty()) { SetRectEmpty(); return false; }
        return true;
    }

    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    // Adds the width to the left edge because QRect's right() is the last column inside: left 0
    // and width 10 must give 10, not 9.
    static CRect FromQRect(const QRect& r) { return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};
