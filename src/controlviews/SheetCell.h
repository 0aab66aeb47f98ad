#pragma once
// Positions on the arrangement sheet; rows and columns count from 1 and -1
// means none.

struct CSheetCell {
    int row = -1;
    int col = -1;
    CSheetCell() = default;
    CSheetCell(int r, int c) : row(r), col(c) {}
    bool operator==(const CSheetCell& o) const { return row == o.row && col == o.col; }
    bool operator!=(const CSheetCell& o) const { return !(*this == o); }
    bool IsNone() const { return row < 0 || col < 0; }
};

struct CSheetRange {
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
    CSheetRange() = default;
    // The order the callers write: top row, left column, bottom row, right column.
    CSheetRange(int topRow, int leftCol, int bottomRow, int rightCol)
        : top(topRow), bottom(bottomRow), left(leftCol), right(rightCol) {}
    bool operator==(const CSheetRange& o) const
    {
        return top == o.top && bottom == o.bottom && left == o.left && right == o.right;
    }
    bool IsNone() const { return top < 0; }
};
