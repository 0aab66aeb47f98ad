/*
 * Keeps a sheet of cells and paints it in a scroll area whose first rows and columns stay frozen.
 * Callers number columns and rows from 1, while storage is one vector per column, counted from 0.
 * Sizes are held in twips and turned into whole pixels column by column and row by row, and
 * painting and hit tests share these pixel sizes. Cells of a merged block carry an index into
 * m_spans, and the block's first cell supplies its content. Mouse, drag and tooltip events are
 * handed to On... handlers, which here do nothing, refuse, or emit a signal.
 */
#include "controlviews/ui/Fpspread.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QToolTip>

namespace {

// Packs buttons and keys into the bits of the Windows MK_ flags: a left press with Shift gives 1 +
// 4 = 5. On a release Qt no longer counts the released button, so a plain left release gives 0.
int MouseFlags(const QMouseEvent* e)
{
    int flags = 0;
    if (e->buttons() & Qt::LeftButton)
        flags |= 0x1;
    if (e->buttons() & Qt::RightButton)
        flags |= 0x2;
    if (e->modifiers() & Qt::ShiftModifier)
        flags |= 0x4;
    if (e->modifiers() & Qt::ControlModifier)
        flags |= 0x8;
    return flags;
}

} // namespace

CFpspread::CFpspread(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setAcceptDrops(true);
    // Without tracking, Qt reports moves just while a button is down, and OnMouseMove would miss
    // the others.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    m_font = CGraphicsContext::DialogFont();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CFpspread::~CFpspread() = default;

// ------------------------------------------------------------------ counts ---

void CFpspread::SetMaxRows(int rows)
{
    // A negative count becomes an empty sheet. Each column vector and m_rowHeight must hold
    // exactly m_rows elements, since the cell accessors check against m_rows and not against the
    // vectors.
    rows = std::max(0, rows);
    m_rows = rows;
    for (auto& column : m_cells)
        column.resize(size_t(rows));
    m_rowHeight.resize(size_t(rows), kDefaultRowHeight);
    // Needs the new counts in place, because it cuts the blocks to them.
    DropSpansBeyond();
    UpdateScrollBars();
    viewport()->update();
}

void CFpspread::SetMaxCols(int cols)
{
    cols = std::max(0, cols);
    const size_t old = m_cells.size();
    m_cells.resize(size_t(cols));
    // Existing columns already have m_rows cells; the added ones start empty and must be brought
    // to that length.
    for (size_t c = old; c < m_cells.size(); ++c)
        m_cells[c].resize(size_t(m_rows));
    m_colWidth.resize(size_t(cols), kDefaultColWidth);
    DropSpansBeyond();
    UpdateScrollBars();
    viewport()->update();
}

// Cuts merged blocks to the current sheet: with 10 columns, a block of 4 from column 8 keeps
// min(4, 10 - 8 + 1) = 3. Entries are marked dead and not erased, because cells refer to them by
// index.
void CFpspread::DropSpansBeyond()
{
    const int cols = GetMaxCols();
    for (int id = 0; id < int(m_spans.size()); ++id) {
        Span& s = m_spans[size_t(id)];
        if (!s.alive)
            continue;
        // With the first cell beyond the edge the whole block is gone, as its other cells lie
        // further right or down.
        if (s.col > cols || s.row > m_rows) {
            s.alive = false;
            continue;
        }
        s.cols = std::min(s.cols, cols - s.col + 1);
        s.rows = std::min(s.rows, m_rows - s.row + 1);
    }
}

// Inserts without enlarging the sheet: rows pushed past the end are lost. With 5 rows, inserting 2
// at row 2 moves old rows 2 and 3 to 4 and 5 and drops old rows 4 and 5.
void CFpspread::InsertRows(int row, int count)
{
    if (count <= 0 || row < 1 || row > m_rows)
        return;
    for (auto& column : m_cells) {
        column.insert(column.begin() + (row - 1), size_t(count), Cell());
        column.resize(size_t(m_rows));
    }
    m_rowHeight.insert(m_rowHeight.begin() + (row - 1), size_t(count), kDefaultRowHeight);
    m_rowHeight.resize(size_t(m_rows));
    for (int id = 0; id < int(m_spans.size()); ++id) {
        Span& s = m_spans[size_t(id)];
        if (!s.alive)
            continue;
        // Blocks that start at or below the insert move down whole. A block on rows 3 to 5 with 2
        // rows inserted at 4 grows to rows 3 to 7, whereas an insert at 6 leaves it alone.
        if (s.row >= row) {
            s.row += count;
        } else if (s.row + s.rows > row) {
            // The insert cuts the span: it grows over the new rows.
            s.rows += count;
            // The new cells know no block yet and need its index. The limit on r matters because
            // At returns null for rows pushed off the sheet.
            for (int c = s.col; c < s.col + s.cols; ++c)
                for (int r = row; r < row + count && r <= m_rows; ++r)
                    At(c, r)->span = id;
        }
    }
    // Moving and growing may have carried blocks past the last row, so they are cut only now.
    DropSpansBeyond();
    UpdateScrollBars();
    viewport()->update();
}

void CFpspread::InsertCols(int col, int count)
{
    const int cols = GetMaxCols();
    if (count <= 0 || col < 1 || col > cols)
        return;
    // Storage is by column, so whole vectors of empty cells are moved in and the last columns fall
    // off, in the same way as rows do in InsertRows. Blocks are then moved or widened by the same
    // rules.
    std::vector<std::vector<Cell>> fresh(size_t(count), std::vector<Cell>(static_cast<size_t>(m_rows)));
    m_cells.insert(m_cells.begin() + (col - 1), std::make_move_iterator(fresh.begin()),
                   std::make_move_iterator(fresh.end()));
    m_cells.resize(size_t(cols));
    m_colWidth.insert(m_colWidth.begin() + (col - 1), size_t(count), kDefaultColWidth);
    m_colWidth.resize(size_t(cols));
    for (int id = 0; id < int(m_spans.size()); ++id) {
        Span& s = m_spans[size_t(id)];
        if (!s.alive)
            continue;
        if (s.col >= col) {
            s.col += count;
        } else if (s.col + s.cols > col) {
            s.cols += count;
            for (int c = col; c < col + count && c <= cols; ++c)
                for (int r = s.row; r < s.row + s.rows; ++r)
                    At(c, r)->span = id;
        }
    }
    DropSpansBeyond();
    UpdateScrollBars();
    viewport()->update();
}

// Empties text and picture and leaves type, record, colours, borders and merged blocks alone. The
// range is cut to the sheet, and one whose end lies before its start does nothing.
void CFpspread::ClearRange(int col1, int row1, int col2, int row2)
{
    for (int c = std::max(1, col1); c <= std::min(col2, GetMaxCols()); ++c) {
        for (int r = std::max(1, row1); r <= std::min(row2, m_rows); ++r) {
            Cell* cell = At(c, r);
            cell->text.clear();
            cell->picture = QImage();
        }
    }
    viewport()->update();
}

// ------------------------------------------------------------------- cells ---

CFpspread::Cell* CFpspread::At(int col, int row)
{
    // Null outside the sheet, which the getters turn into a default value and the setters into no
    // action. The pointer stays good until rows or columns are resized or inserted.
    return IsCell(col, row) ? &m_cells[size_t(col - 1)][size_t(row - 1)] : nullptr;
}

const CFpspread::Cell* CFpspread::At(int col, int row) const
{
    return IsCell(col, row) ? &m_cells[size_t(col - 1)][size_t(row - 1)] : nullptr;
}

bool CFpspread::IsCell(int col, int row) const
{
    return col >= 1 && row >= 1 && col <= GetMaxCols() && row <= m_rows;
}

int CFpspread::GetCellType(int col, int row) const
{
    const Cell* c = At(col, row);
    return c ? c->type : 0;
}

void CFpspread::SetCellType(int col, int row, int type)
{
    if (Cell* c = At(col, row)) {
        c->type = qint8(type);
        viewport()->update();
    }
}

QString CFpspread::GetText(int col, int row) const
{
    const Cell* c = At(col, row);
    return c ? c->text : QString();
}

void CFpspread::SetText(int col, int row, const QString& text)
{
    if (Cell* c = At(col, row)) {
        c->text = text;
        viewport()->update();
    }
}

QString CFpspread::GetRecord(int col, int row) const
{
    const Cell* c = At(col, row);
    return c ? c->record : QString();
}

void CFpspread::SetRecord(int col, int row, const QString& record)
{
    // The record is not painted, so no repaint is needed.
    if (Cell* c = At(col, row))
        c->record = record;
}

void CFpspread::SetPicture(int col, int row, const QImage& picture)
{
    if (Cell* c = At(col, row)) {
        c->picture = picture;
        viewport()->update();
    }
}

QImage CFpspread::GetPicture(int col, int row) const
{
    const Cell* c = At(col, row);
    return c ? c->picture : QImage();
}

// Schedules no repaint, and neither do the alignment, multi-line, wrapping and downward setters
// below; the new look appears with the next paint.
void CFpspread::SetForeColor(int col, int row, COLORREF colour)
{
    if (Cell* c = At(col, row))
        c->fore = colour;
}

COLORREF CFpspread::GetForeColor(int col, int row) const
{
    const Cell* c = At(col, row);
    return c ? c->fore : 0;
}

void CFpspread::SetHAlign(int col, int row, int align)
{
    if (Cell* c = At(col, row))
        c->hAlign = qint8(align);
}

int CFpspread::GetHAlign(int col, int row) const
{
    const Cell* c = At(col, row);
    return c ? c->hAlign : 0;
}

void CFpspread::SetVAlign(int col, int row, int align)
{
    if (Cell* c = At(col, row))
        c->vAlign = qint8(align);
}

int CFpspread::GetVAlign(int col, int row) const
{
    const Cell* c = At(col, row);
    return c ? c->vAlign : 0;
}

void CFpspread::SetMultiLine(int col, int row, bool on)
{
    if (Cell* c = At(col, row))
        c->multiLine = on;
}

bool CFpspread::GetMultiLine(int col, int row) const
{
    const Cell* c = At(col, row);
    return c && c->multiLine;
}

void CFpspread::SetWrapsWhole(int col, int row, bool on)
{
    if (Cell* c = At(col, row))
        c->wrapsWhole = on;
}

bool CFpspread::GetWrapsWhole(int col, int row) const
{
    const Cell* c = At(col, row);
    return c && c->wrapsWhole;
}

void CFpspread::SetDownward(int col, int row, bool on)
{
    if (Cell* c = At(col, row))
        c->downward = on;
}

bool CFpspread::GetDownward(int col, int row) const
{
    const Cell* c = At(col, row);
    return c && c->downward;
}

// ------------------------------------------------------------------- sizes ---

double CFpspread::GetColWidth(int col) const
{
    // An unknown column has width 0, so sums over widths stay right when an index runs past the
    // sheet.
    return col >= 1 && col <= GetMaxCols() ? m_colWidth[size_t(col - 1)] : 0;
}

void CFpspread::SetColWidth(int col, double twips)
{
    if (col >= 1 && col <= GetMaxCols()) {
        // Width 0 hides a column: it takes no pixels, is not drawn and cannot be hit. Negative
        // widths are treated as 0.
        m_colWidth[size_t(col - 1)] = std::max(0.0, twips);
        UpdateScrollBars();
        viewport()->update();
    }
}

double CFpspread::GetRowHeight(int row) const
{
    return row >= 1 && row <= m_rows ? m_rowHeight[size_t(row - 1)] : 0;
}

void CFpspread::SetRowHeight(int row, double twips)
{
    if (row >= 1 && row <= m_rows) {
        m_rowHeight[size_t(row - 1)] = std::max(0.0, twips);
        UpdateScrollBars();
        viewport()->update();
    }
}

// There are 1440 twips to the inch, so at 96 dpi a pixel is 15 twips and 100 px give 1500. The
// division drops fractions, and the max guards against a resolution of 0.
int CFpspread::PixelsToTwipsX(int px) const { return px * 1440 / std::max(1, logicalDpiX()); }
int CFpspread::PixelsToTwipsY(int py) const { return py * 1440 / std::max(1, logicalDpiY()); }
// Rounds to the nearest pixel: 1000 twips at 96 dpi are 66.67 and become 67.
int CFpspread::TwipsToPixelsX(double twips) const { return int(std::lround(twips * logicalDpiX() / 1440.0)); }
int CFpspread::TwipsToPixelsY(double twips) const { return int(std::lround(twips * logicalDpiY() / 1440.0)); }

// Each column is rounded on its own, so positions must be sums of ColPx; converting a sum of twips
// could land a pixel beside the drawn edge.
int CFpspread::ColPx(int col) const { return TwipsToPixelsX(GetColWidth(col)); }
int CFpspread::RowPx(int row) const { return TwipsToPixelsY(GetRowHeight(row)); }

int CFpspread::FixedWidthPx() const
{
    int w = 0;
    // The sheet may have fewer columns than the frozen count.
    for (int c = 1; c <= std::min(kFixedCols, GetMaxCols()); ++c)
        w += ColPx(c);
    return w;
}

int CFpspread::FixedHeightPx() const
{
    int h = 0;
    for (int r = 1; r <= std::min(kFixedRows, m_rows); ++r)
        h += RowPx(r);
    return h;
}

// Left edge in the viewport. Frozen columns count from 0, the others from m_leftCol, which begins
// right after the frozen part. With 100 px frozen, columns of 20 px and m_leftCol 5, column 6 lies
// at 120 and the scrolled-off column 4 at 80. Such positions are needed for merged blocks that
// begin off screen.
int CFpspread::ColX(int col) const
{
    if (col <= kFixedCols) {
        int x = 0;
        for (int c = 1; c < col; ++c)
            x += ColPx(c);
        return x;
    }
    int x = FixedWidthPx();
    if (col >= m_leftCol) {
        for (int c = m_leftCol; c < col; ++c)
            x += ColPx(c);
    } else {
        for (int c = col; c < m_leftCol; ++c)
            x -= ColPx(c);
    }
    return x;
}

// The same reckoning as ColX, with m_topRow and the frozen height.
int CFpspread::RowY(int row) const
{
    if (row <= kFixedRows) {
        int y = 0;
        for (int r = 1; r < row; ++r)
            y += RowPx(r);
        return y;
    }
    int y = FixedHeightPx();
    if (row >= m_topRow) {
        for (int r = m_topRow; r < row; ++r)
            y += RowPx(r);
    } else {
        for (int r = row; r < m_topRow; ++r)
            y -= RowPx(r);
    }
    return y;
}

QRect CFpspread::CellRectPx(int col, int row) const
{
    return QRect(ColX(col), RowY(row), ColPx(col), RowPx(row));
}

bool CFpspread::CellAtPx(const QPoint& p, int* col, int* row) const
{
    *col = -1;
    *row = -1;
    // During a mouse grab points outside the viewport can arrive, and negative ones would
    // otherwise match the first cell.
    if (p.x() < 0 || p.y() < 0)
        return false;
    const int fixedW = FixedWidthPx();
    const int fixedH = FixedHeightPx();
    auto find = [](int pos, int fixedSize, int fixedCount, int first, int count, auto size) {
        int at = 0;
        if (pos < fixedSize) {
            for (int i = 1; i <= std::min(fixedCount, count); ++i) {
                const int s = size(i);
                if (pos < at + s)
                    return i;
                at += s;
            }
            return -1;
        }
        at = fixedSize;
        for (int i = first; i <= count; ++i) {
            const int s = size(i);
            if (pos < at + s)
                return i;
            at += s;
        }
        return -1;
    };
    const int c = find(p.x(), fixedW, kFixedCols, m_leftCol, GetMaxCols(), [this](int i) { return ColPx(i); });
    const int r = find(p.y(), fixedH, kFixedRows, m_topRow, m_rows, [this](int i) { return RowPx(i); });
    // Both outputs stay at -1 unless both axes hit.
    if (c < 0 || r < 0)
        return false;
    *col = c;
    *row = r;
    return true;
}

bool CFpspread::CellAtTwips(int x, int y, int* col, int* row) const
{
    const QPoint px(TwipsToPixelsX(x), TwipsToPixelsY(y));
    // Round down, so a point on the last twip of a cell stays in it.
    const QPoint floorPx(int(std::floor(x * logicalDpiX() / 1440.0)), int(std::floor(y * logicalDpiY() / 1440.0)));
    Q_UNUSED(px);
    return CellAtPx(floorPx, col, row);
}

// Gives position and size of the single cell in twips, relative to the viewport and without regard
// to merging. Unwanted outputs may be null.
bool CFpspread::GetCellPos(int col, int row, int* x, int* y, int* w, int* h) const
{
    if (!IsCell(col, row))
        return false;
    // A cell scrolled away under the frozen part has no visible position. One beyond the right or
    // bottom edge still gets an answer.
    if ((col > kFixedCols && col < m_leftCol) || (row > kFixedRows && row < m_topRow))
        return false;
    const QRect r = CellRectPx(col, row);
    if (x)
        *x = PixelsToTwipsX(r.x());
    if (y)
        *y = PixelsToTwipsY(r.y());
    if (w)
        *w = PixelsToTwipsX(r.width());
    if (h)
        *h = PixelsToTwipsY(r.height());
    return true;
}

void CFpspread::GetClientArea(int* w, int* h) const
{
    if (w)
        *w = PixelsToTwipsX(viewport()->width());
    if (h)
        *h = PixelsToTwipsY(viewport()->height());
}

// ------------------------------------------------------------------- spans ---

bool CFpspread::AddCellSpan(int col, int row, int cols, int rows)
{
    // Testing the first and the last corner is enough to know that the whole block lies in the
    // sheet.
    if (cols < 1 || rows < 1 || !IsCell(col, row) || !IsCell(col + cols - 1, row + rows - 1))
        return false;
    for (int c = col; c < col + cols; ++c) {
        for (int r = row; r < row + rows; ++r) {
            // The first merged cell met decides: if its block is exactly the wanted one, the call
            // succeeds without a change; any other overlap is refused before anything has been
            // written.
            const int id = At(c, r)->span;
            if (id < 0)
                continue;
            const Span& s = m_spans[size_t(id)];
            if (s.col == col && s.row == row && s.cols == cols && s.rows == rows)
                return true;
            return false;
        }
    }
    // A single cell needs no entry, and its span index stays negative.
    if (cols == 1 && rows == 1)
        return true;
    int id = -1;
    // Takes the slot of a dead block if there is one, so repeated merging and unmerging does not
    // make the list grow.
    for (int i = 0; i < int(m_spans.size()); ++i) {
        if (!m_spans[size_t(i)].alive) {
            id = i;
            break;
        }
    }
    if (id < 0) {
        id = int(m_spans.size());
        m_spans.emplace_back();
    }
    m_spans[size_t(id)] = Span{col, row, cols, rows, true};
    for (int c = col; c < col + cols; ++c)
        for (int r = row; r < row + rows; ++r)
            At(c, r)->span = id;
    viewport()->update();
    return true;
}

// Reports the block a cell belongs to, or the cell itself with size 1 by 1. The result is false
// just for a cell outside the sheet. The four outputs are written without a test and must not be
// null.
bool CFpspread::GetCellSpan(int col, int row, int* anchorCol, int* anchorRow, int* cols, int* rows) const
{
    const Cell* cell = At(col, row);
    if (!cell) {
        *anchorCol = col;
        *anchorRow = row;
        *cols = 1;
        *rows = 1;
        return false;
    }
    if (cell->span < 0) {
        *anchorCol = col;
        *anchorRow = row;
        *cols = 1;
        *rows = 1;
        return true;
    }
    const Span& s = m_spans[size_t(cell->span)];
    *anchorCol = s.col;
    *anchorRow = s.row;
    *cols = s.cols;
    *rows = s.rows;
    return true;
}

void CFpspread::RemoveCellSpan(int col, int row)
{
    const Cell* cell = At(col, row);
    if (!cell || cell->span < 0)
        return;
    const int id = cell->span;
    Span& s = m_spans[size_t(id)];
    // A block can be removed through its first cell; a call for another of its cells does nothing.
    if (s.col != col || s.row != row)
        return;
    for (int c = s.col; c < s.col + s.cols; ++c)
        for (int r = s.row; r < s.row + s.rows; ++r)
            if (Cell* x = At(c, r); x && x->span == id)
                x->span = -1;
    s.alive = false;
    viewport()->update();
}

// ----------------------------------------------------------------- borders ---

void CFpspread::SetCellBorder(int col1, int row1, int col2, int row2, int edges, COLORREF colour, int style)
{
    const Edge e{qint8(style), colour};
    for (int c = std::max(1, col1); c <= std::min(col2, GetMaxCols()); ++c) {
        for (int r = std::max(1, row1); r <= std::min(row2, m_rows); ++r) {
            // A left or top edge is the right or bottom edge of the neighbour,
            // so that one line has one setting.
            if (edges & kEdgeLeft) {
                // The left edge of column 3 is thus stored as the right edge of column 2. Column 1
                // has no neighbour, so just there the cell's own left edge is used; the top edge
                // of row 1 works likewise.
                if (Cell* n = At(c - 1, r))
                    n->right = e;
                else
                    At(c, r)->left = e;
            }
            if (edges & kEdgeTop) {
                if (Cell* n = At(c, r - 1))
                    n->bottom = e;
                else
                    At(c, r)->top = e;
            }
            if (edges & kEdgeRight)
                At(c, r)->right = e;
            if (edges & kEdgeBottom)
                At(c, r)->bottom = e;
        }
    }
    viewport()->update();
}

// Reads an edge from the place where SetCellBorder stores it. An edge value other than left, top
// or right is taken as bottom, and a cell outside the sheet yields a default edge.
void CFpspread::GetCellBorder(int col, int row, int edge, COLORREF* colour, int* style) const
{
    Edge e;
    if (const Cell* cell = At(col, row)) {
        switch (edge) {
        case kEdgeLeft:
            e = At(col - 1, row) ? At(col - 1, row)->right : cell->left;
            break;
        case kEdgeTop:
            e = At(col, row - 1) ? At(col, row - 1)->bottom : cell->top;
            break;
        case kEdgeRight:
            e = cell->right;
            break;
        default:
            e = cell->bottom;
            break;
        }
    }
    // Grid lines carry no colour of their own, so a change of the grid colour reaches them all.
    if (colour)
        *colour = e.style == kBorderGrid ? m_gridColor : e.colour;
    if (style)
        *style = e.style;
}

// -------------------------------------------------------------------- view ---

namespace {
// The first scrolling line (row or column, numbered from 1, after `fixed`
// frozen ones) from which the last of `count` is still wholly in `room`.
template <typename Px>
int LastScrollStart(int count, int fixed, int room, Px px)
{
    // With no more than one line to scroll there is nothing to gain, so the first scrolling line
    // is the last start too.
    if (count <= fixed + 1)
        return fixed + 1;
    int start = count;
    int used = px(start);
    while (start > fixed + 1 && used + px(start - 1) <= room)
        used += px(--start);
    return start;
}
} // namespace

int CFpspread::LastTopRow() const
{
    return LastScrollStart(m_rows, kFixedRows, viewport()->height() - FixedHeightPx(),
                           [this](int row) { return RowPx(row); });
}

int CFpspread::LastLeftCol() const
{
    return LastScrollStart(GetMaxCols(), kFixedCols, viewport()->width() - FixedWidthPx(),
                           [this](int col) { return ColPx(col); });
}

// Scrolling past the point where the last row or column is in view would
// only hide rows under the frozen header with nothing coming into view: a
// drag near an edge of a sheet that fits would leave it scrolled.
void CFpspread::SetTopRow(int row)
{
    // LastTopRow is at least kFixedRows + 1, so the bounds given to clamp are in order even for an
    // empty sheet.
    m_topRow = std::clamp(row, kFixedRows + 1, LastTopRow());
    // With its signals blocked the bar does not report back through scrollContentsBy; m_topRow is
    // set already. Bar value 0 stands for the first row after the frozen ones.
    QSignalBlocker block(verticalScrollBar());
    verticalScrollBar()->setValue(m_topRow - kFixedRows - 1);
    viewport()->update();
}

void CFpspread::SetLeftCol(int col)
{
    m_leftCol = std::clamp(col, kFixedCols + 1, LastLeftCol());
    QSignalBlocker block(horizontalScrollBar());
    horizontalScrollBar()->setValue(m_leftCol - kFixedCols - 1);
    viewport()->update();
}

void CFpspread::SetCursorStyle(int style)
{
    m_cursorStyle = style;
    viewport()->setCursor(style == 2 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CFpspread::SetFontName(const QString& face)
{
    m_font.setFamily(face);
    viewport()->update();
}

void CFpspread::ScrollLine(bool horizontal, bool forward)
{
    QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    // Moving the bar is enough: its change of value comes back through scrollContentsBy, which
    // sets the first row or column.
    bar->triggerAction(forward ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
}

// Must run after each change of counts, sizes or viewport, since all of them shift the last useful
// scroll position. The bars count rows and columns, not pixels.
void CFpspread::UpdateScrollBars()
{
    const int lastTop = LastTopRow();
    const int lastLeft = LastLeftCol();
    verticalScrollBar()->setRange(0, lastTop - kFixedRows - 1);
    // A page is the room divided by a nominal row of 360 twips, which is 24 px at 96 dpi, so 600
    // px make a page of 25 rows. Columns are reckoned at 1200 twips. The max keeps a small window
    // from giving a step of 0.
    verticalScrollBar()->setPageStep(std::max(1, (viewport()->height() - FixedHeightPx()) / std::max(1, TwipsToPixelsY(360))));
    horizontalScrollBar()->setRange(0, lastLeft - kFixedCols - 1);
    horizontalScrollBar()->setPageStep(std::max(1, (viewport()->width() - FixedWidthPx()) / std::max(1, TwipsToPixelsX(1200))));
    // In a larger window or a shorter sheet the old first row may lie too far down, so it is
    // pulled back.
    if (m_topRow > lastTop)
        SetTopRow(lastTop);
    if (m_leftCol > lastLeft)
        SetLeftCol(lastLeft);
}

// The distances passed in are ignored because the bar values are line numbers. The first row and
// column are read from the bars and the whole viewport is painted again.
void CFpspread::scrollContentsBy(int, int)
{
    m_topRow = kFixedRows + 1 + verticalScrollBar()->value();
    m_leftCol = kFixedCols + 1 + horizontalScrollBar()->value();
    viewport()->update();
}

void CFpspread::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The last scroll positions depend on how much room the viewport has.
    UpdateScrollBars();
}

// ------------------------------------------------------------------ paint ---

QRect CFpspread::OwnerRectPx(int col, int row, int* anchorCol, int* anchorRow) const
{
    int ac = col, ar = row, nc = 1, nr = 1;
    GetCellSpan(col, row, &ac, &ar, &nc, &nr);
    *anchorCol = ac;
    *anchorRow = ar;
    const QRect first = CellRectPx(ac, ar);
    int w = 0, h = 0;
    for (int c = ac; c < ac + nc; ++c)
        w += ColPx(c);
    for (int r = ar; r < ar + nr; ++r)
        h += RowPx(r);
    return QRect(first.x(), first.y(), w, h);
}

void CFpspread::DrawCell(QPainter& p, const Cell& cell, const QRect& r) const
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // Text keeps 2 px at the sides and 1 px above and below. TextRectPx and GetTextFont reckon
    // with the same margins and must change together with this.
    const QRect inner = r.adjusted(2, 1, -2, -1);
    auto hFlag = [&cell] {
        return cell.hAlign == kAlignCenter ? Qt::AlignHCenter : cell.hAlign == kAlignRight ? Qt::AlignRight : Qt::AlignLeft;
    };
    auto vFlag = [&cell] {
        return cell.vAlign == kAlignMiddle ? Qt::AlignVCenter : cell.vAlign == kAlignBottom ? Qt::AlignBottom : Qt::AlignTop;
    };
    if (cell.type == kTypePicture) {
        if (cell.picture.isNull())
            return;
        // Converts stored pixels to logical ones: a picture 200 px wide with a ratio of 2 takes
        // 100.
        QSize s = cell.picture.size() / std::max(1.0, cell.picture.devicePixelRatio());
        // A picture larger than its cell is shown smaller, never cut.
        const QRect room = r.adjusted(1, 1, -1, -1);
        if (s.width() > room.width() || s.height() > room.height())
            s = s.scaled(room.size(), Qt::KeepAspectRatio);
        const QRect target = QStyle::alignedRect(Qt::LeftToRight, hFlag() | vFlag(), s, room);
        p.drawImage(target, cell.picture);
        return;
    }
    if (cell.type == kTypeCheckBox) {
        QStyleOptionButton opt;
        const int size = 13;
        opt.rect = QStyle::alignedRect(Qt::LeftToRight, hFlag() | vFlag(), QSize(size, size), r);
        // A check box keeps its state in the cell text: "1" is checked, any other text is not.
        opt.state = QStyle::State_Enabled | (cell.text == QLatin1String("1") ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
        return;
    }
    // A row or column shrunk to hide its texts shows no fragments of them.
    if (cell.text.isEmpty() || inner.height() <= 0 || inner.width() <= 0)
        return;
    p.setPen(ColorFromRef(cell.fore));
    if (cell.downward) {
        p.save();
        // The origin goes to the middle of the cell and the axes are turned clockwise, so width
        // and height change places. A cell of 20 by 100 px gives the rectangle (-50, -10, 100,
        // 20).
        p.translate(r.center());
        p.rotate(90);
        const QRect turned(-r.height() / 2, -r.width() / 2, r.height(), r.width());
        p.drawText(turned.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, cell.text);
        p.restore();
        return;
    }
    if (cell.wrapsWhole) {
        // Line by line, each where WholeLines put it, so the room its owner
        // measured is the room it takes.
        const QStringList lines = WholeLines(cell.text, m_font, inner.width());
        const int lineHeight = LinePitch(m_font);
        // The block of lines is placed vertically as a whole; the horizontal alignment is then
        // applied to each line.
        const QRect block = QStyle::alignedRect(Qt::LeftToRight, vFlag() | Qt::AlignLeft,
                                                QSize(inner.width(), lineHeight * int(lines.size())), inner);
        p.save();
        p.setFont(m_font);
        for (int i = 0; i < int(lines.size()); ++i)
            p.drawText(QRect(block.left(), block.top() + i * lineHeight, block.width(), lineHeight),
                       hFlag() | Qt::AlignVCenter | Qt::TextSingleLine, lines[i]);
        p.restore();
        return;
    }
    int flags = hFlag() | vFlag();
    // May add word wrap to the flags, so the flags must be read after this call.
    const QFont font = FittingFont(cell, inner, &flags);
    p.save();
    p.setFont(font);
    p.drawText(inner, flags, cell.text);
    p.restore();
}

QFont CFpspread::FittingFont(const Cell& cell, const QRect& inner, int* flags) const
{
    return FitTextFont(m_font, cell.text, inner, cell.multiLine, flags);
}

// Returns the largest font, in steps of 5 percent, with which the text fits, and leaves the
// matching draw flags in flags. The caller passes the alignment in through the same pointer.
QFont CFpspread::FitTextFont(const QFont& base, const QString& text, const QRect& inner, bool multiLine, int* flags)
{
    QFont font = base;
    // A font has its size either in pixels or in points; pixelSize is -1 for the latter, so the
    // unit in use is the one that must be scaled.
    const bool pixels = base.pixelSize() > 0;
    const double full = pixels ? base.pixelSize() : base.pointSizeF();
    const int aligned = *flags;
    // Shrunk in small steps, so that a name a little too long for its cell
    // keeps nearly the size of its neighbours.
    for (double scale = 1.0;; scale -= 0.05) {
        // Tells whether the next step would fall below the minimum. With a minimum of 0.8 the
        // scales 1.0, 0.95, 0.9, 0.85 and 0.8 are tried; the 1e-9 keeps rounding errors of the
        // repeated subtraction from dropping the last one.
        const bool last = scale - 0.05 < kMinTextScale - 1e-9;
        if (pixels)
            font.setPixelSize(std::max(1, int(std::lround(full * scale))));
        else
            font.setPointSizeF(full * scale);
        const QFontMetrics m(font);
        // One line is tried first at each size, so text that fits in one line is not wrapped.
        if (m.horizontalAdvance(text) <= inner.width() && m.height() <= inner.height()) {
            *flags = aligned;
            return font;
        }
        if (multiLine) {
            const QRect needed = m.boundingRect(inner, aligned | Qt::TextWordWrap, text);
            // At the smallest size wrapped text is accepted even if it does not fit, since no
            // further step is left.
            if (last || (needed.width() <= inner.width() && needed.height() <= inner.height())) {
                *flags = aligned | Qt::TextWordWrap;
                return font;
            }
        }
        if (last)
            return font;
    }
}

// Breaks a text into lines of the given width without changing the font. Drawing uses these very
// lines, so a row height measured as line count times LinePitch matches what is painted.
QStringList CFpspread::WholeLines(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    if (QFontMetrics(font).horizontalAdvance(text) <= width)
        return {text};
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks between words where it can and inside a word that is wider than the line, so no part
    // of the text is lost.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A width of 0 or less would give the layout no usable line, so at least 1 px is used.
        line.setLineWidth(std::max(1, width));
        // The space a line ends at is not shown.
        QString piece = text.mid(line.textStart(), line.textLength());
        while (!piece.isEmpty() && piece.back().isSpace())
            piece.chop(1);
        // A line made of nothing but spaces is left out and takes no height.
        if (!piece.isEmpty())
            lines.append(piece);
    }
    layout.endLayout();
    return lines;
}

int CFpspread::LinePitch(const QFont& font)
{
    // Rounded up, so that lines of 15.2 px get 16 and do not cut into each other.
    return int(std::ceil(QFontMetricsF(font).height()));
}

// Rectangle a text may use: the cell's own, or a wider one for a left-aligned single-line text
// that is too long. Other alignments, merged neighbours and filled cells end or prevent the
// widening.
QRect CFpspread::TextRectPx(int ac, int ar, const QRect& rect) const
{
    const Cell* owner = At(ac, ar);
    QRect textRect = rect;
    if (!owner || owner->type != kTypeEdit || owner->multiLine || owner->downward || owner->hAlign != kAlignLeft
        || owner->text.isEmpty())
        return textRect;
    const QFontMetrics metrics(m_font);
    // The 4 is the 2 px margin on each side that DrawCell takes off again.
    const int needed = metrics.horizontalAdvance(owner->text) + 4;
    if (needed <= rect.width())
        return textRect;
    // A single-line text runs on over the empty cells to its right.
    for (int n = ac + 1; n <= GetMaxCols(); ++n) {
        const Cell* next = At(n, ar);
        if (!next || next->span >= 0 || next->type != kTypeEdit || !next->text.isEmpty() || !next->picture.isNull())
            break;
        textRect.setRight(textRect.right() + ColPx(n));
        // Takes no more cells than needed. A text of 150 px needs 154: from a cell of 100 px, two
        // empty neighbours of 40 give 140 and then 180. If the cells run out first, FittingFont
        // shrinks the text.
        if (needed <= textRect.width())
            break;
    }
    return textRect;
}

// Repeats the choice of font that DrawCell makes, with the same rectangle and margins, so a caller
// can learn the size a text is shown in. Downward and wholly wrapped texts are drawn unshrunk,
// hence the plain font.
QFont CFpspread::GetTextFont(int col, int row) const
{
    int ac = col, ar = row;
    const QRect rect = OwnerRectPx(col, row, &ac, &ar);
    const Cell* owner = At(ac, ar);
    if (!owner || owner->type != kTypeEdit || owner->text.isEmpty() || owner->downward || owner->wrapsWhole)
        return m_font;
    int flags = 0;
    return FittingFont(*owner, TextRectPx(ac, ar, rect).adjusted(2, 1, -2, -1), &flags);
}

void CFpspread::DrawEdges(QPainter& p, int col, int row, int cols, int rows, const QRect& r) const
{
    auto pen = [this](const Edge& e) -> QColor {
        // An invalid colour marks an edge that is not to be drawn; the callers test for it.
        if (e.style == kBorderNone)
            return QColor();
        return ColorFromRef(e.style == kBorderGrid ? m_gridColor : e.colour);
    };
    // Right edge, piece by piece over the span's rows.
    int y = r.y();
    // Each cell at the block's right side has its own setting, so the line is drawn in pieces, one
    // per row. QRect's right is the last pixel inside, so the line belongs to this cell and not to
    // its neighbour.
    for (int rr = row; rr < row + rows; ++rr) {
        const int h = RowPx(rr);
        if (const Cell* c = At(col + cols - 1, rr)) {
            const QColor colour = pen(c->right);
            if (colour.isValid() && h > 0) {
                p.setPen(colour);
                p.drawLine(r.right(), y, r.right(), y + h - 1);
            }
        }
        // Other columns find their left line as the right edge of the column before. In column 1 a
        // grid-style edge is skipped, so the sheet has no grid line along its outer left side.
        if (col == 1) {
            if (const Cell* c = At(1, rr); c && c->left.style != kBorderGrid) {
                const QColor colour = pen(c->left);
                if (colour.isValid() && h > 0) {
                    p.setPen(colour);
                    p.drawLine(r.left(), y, r.left(), y + h - 1);
                }
            }
        }
        y += h;
    }
    int x = r.x();
    // The bottom edge in pieces per column, with the top edge added just for row 1, by the same
    // rules.
    for (int cc = col; cc < col + cols; ++cc) {
        const int w = ColPx(cc);
        if (const Cell* c = At(cc, row + rows - 1)) {
            const QColor colour = pen(c->bottom);
            if (colour.isValid() && w > 0) {
                p.setPen(colour);
                p.drawLine(x, r.bottom(), x + w - 1, r.bottom());
            }
        }
        if (row == 1) {
            if (const Cell* c = At(cc, 1); c && c->top.style != kBorderGrid) {
                const QColor colour = pen(c->top);
                if (colour.isValid() && w > 0) {
                    p.setPen(colour);
                    p.drawLine(x, r.top(), x + w - 1, r.top());
                }
            }
        }
        x += w;
    }
}

void CFpspread::PaintCells(QPainter& p, const QRect& clipRect) const
{
    const int fixedW = FixedWidthPx();
    const int fixedH = FixedHeightPx();
    // QRect's right and bottom are the last pixels inside, so 1 is added to get the limit.
    const int vw = std::max(clipRect.right() + 1, 0);
    const int vh = std::max(clipRect.bottom() + 1, 0);
    struct Region {
        QRect area;
        int col1, col2, row1, row2;
    };
    // Returns the first line that reaches the limit, so one that is partly visible is still
    // painted; if none reaches it, the last line of the sheet.
    auto lastVisible = [](int first, int count, int start, int limit, auto size) {
        int at = start;
        int i = first;
        for (; i <= count; ++i) {
            at += size(i);
            if (at >= limit)
                return i;
        }
        return count;
    };
    const int lastCol = lastVisible(m_leftCol, GetMaxCols(), fixedW, vw, [this](int i) { return ColPx(i); });
    const int lastRow = lastVisible(m_topRow, m_rows, fixedH, vh, [this](int i) { return RowPx(i); });
    const int fc = std::min(kFixedCols, GetMaxCols());
    const int fr = std::min(kFixedRows, m_rows);
    // Corner, frozen rows, frozen columns and scrolling body are painted apart, each clipped to
    // its own area. Otherwise a block or a long text that starts off screen would paint over the
    // frozen cells.
    const Region regions[4] = {
        {QRect(0, 0, fixedW, fixedH), 1, fc, 1, fr},
        {QRect(fixedW, 0, std::max(0, vw - fixedW), fixedH), m_leftCol, lastCol, 1, fr},
        {QRect(0, fixedH, fixedW, std::max(0, vh - fixedH)), 1, fc, m_topRow, lastRow},
        {QRect(fixedW, fixedH, std::max(0, vw - fixedW), std::max(0, vh - fixedH)), m_leftCol, lastCol, m_topRow, lastRow},
    };
    p.setFont(m_font);
    for (const Region& region : regions) {
        const QRect area = region.area.intersected(clipRect);
        if (area.isEmpty())
            continue;
        p.save();
        p.setClipRect(area);
        p.fillRect(area, Qt::white);
        // Blocks already drawn in this region. The list starts afresh for each region because a
        // block that crosses the frozen border must be drawn on both sides, clipped each time.
        std::vector<std::pair<int, int>> painted;
        for (int r = region.row1; r <= region.row2; ++r) {
            for (int c = region.col1; c <= region.col2; ++c) {
                const Cell* cell = At(c, r);
                if (!cell)
                    continue;
                int ac = c, ar = r;
                QRect rect;
                if (cell->span >= 0) {
                    const Span& s = m_spans[size_t(cell->span)];
                    if (std::find(painted.begin(), painted.end(), std::make_pair(s.col, s.row)) != painted.end())
                        continue;
                    painted.emplace_back(s.col, s.row);
                    rect = OwnerRectPx(c, r, &ac, &ar);
                } else {
                    rect = CellRectPx(c, r);
                }
                const Cell& owner = *At(ac, ar);
                // Just the text gets the widened rectangle; the edges below keep to the cell or
                // block itself.
                DrawCell(p, owner, TextRectPx(ac, ar, rect));
                int nc = 1, nr = 1, ac2 = ac, ar2 = ar;
                GetCellSpan(ac, ar, &ac2, &ar2, &nc, &nr);
                DrawEdges(p, ac, ar, nc, nr, rect);
            }
        }
        p.restore();
    }
}

void CFpspread::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    PaintCells(p, viewport()->rect());
}

// ------------------------------------------------------------------ events ---

void CFpspread::OnLButtonDown(int, const QPoint&) {}
void CFpspread::OnLButtonUp(int, const QPoint&) {}
void CFpspread::OnRButtonDown(int, const QPoint&) {}
void CFpspread::OnMouseMove(int, const QPoint&) {}
void CFpspread::OnDblClick(int col, int row) { emit cellDoubleClicked(col, row); }
bool CFpspread::OnDragOverEvent(const QMimeData*, double, double, int) { return false; }
void CFpspread::OnDropEvent(const QMimeData*, double, double) {}
bool CFpspread::OnTextTip(int, int, bool*, int*, QString*) { return false; }
void CFpspread::OnContextMenu(const QPoint& globalPos) { emit contextMenuAt(globalPos); }

void CFpspread::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonDown(MouseFlags(e), e->position().toPoint());
    else if (e->button() == Qt::RightButton)
        OnRButtonDown(MouseFlags(e), e->position().toPoint());
}

void CFpspread::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        OnLButtonUp(MouseFlags(e), e->position().toPoint());
}

void CFpspread::mouseMoveEvent(QMouseEvent* e)
{
    OnMouseMove(MouseFlags(e), e->position().toPoint());
}

void CFpspread::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    int col = -1, row = -1;
    // Double-clicks beside the cells are not reported, while presses and moves arrive with their
    // raw pixel position.
    if (CellAtPx(e->position().toPoint(), &col, &row))
        OnDblClick(col, row);
}

void CFpspread::contextMenuEvent(QContextMenuEvent* e)
{
    OnContextMenu(e->globalPos());
}

void CFpspread::dragEnterEvent(QDragEnterEvent* e)
{
    const QPointF p = e->position();
    // The last argument tells the stage of the drag: 0 on entering, 2 on moving and 1 on leaving.
    // Positions are given in twips.
    if (OnDragOverEvent(e->mimeData(), PixelsToTwipsX(int(p.x())), PixelsToTwipsY(int(p.y())), 0)) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        // Entered anyway, so that the moves over the sheet still come.
        e->setDropAction(Qt::IgnoreAction);
        e->accept();
    }
}

void CFpspread::dragMoveEvent(QDragMoveEvent* e)
{
    const QPointF p = e->position();
    if (OnDragOverEvent(e->mimeData(), PixelsToTwipsX(int(p.x())), PixelsToTwipsY(int(p.y())), 2)) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        // Refuses this position alone; the next move asks the handler again.
        e->ignore();
    }
}

void CFpspread::dragLeaveEvent(QDragLeaveEvent*)
{
    // On leaving there is no data and no position, so a handler must expect null and -1. Its
    // answer is not used.
    OnDragOverEvent(nullptr, -1, -1, 1);
}

void CFpspread::dropEvent(QDropEvent* e)
{
    e->setDropAction(Qt::CopyAction);
    e->accept();
    // The listener may open a modal dialog: it is reached after the drag ends.
    auto copy = std::make_shared<QMimeData>();
    // The event's data does not outlive this handler, so each format is copied for the later call.
    if (const QMimeData* d = e->mimeData())
        for (const QString& format : d->formats())
            copy->setData(format, d->data(format));
    // The position is read now for the same reason: the event is gone when the queued call runs.
    const double x = PixelsToTwipsX(int(e->position().x()));
    const double y = PixelsToTwipsY(int(e->position().y()));
    // The widget may be destroyed before the queued call comes; the guarded pointer is then null
    // and the drop is discarded.
    QPointer<CFpspread> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, copy, x, y] {
            if (self)
                self->DeliverDrop(copy.get(), x, y);
        },
        Qt::QueuedConnection);
}

void CFpspread::DeliverDrop(const QMimeData* data, double x, double y)
{
    OnDropEvent(data, x, y);
}

bool CFpspread::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int col = -1, row = -1;
        bool multi = false;
        int width = 0;
        QString tip;
        // A tip needs a cell under the pointer, a handler that says yes and a text that is not
        // empty; in any other case a tip still showing is taken away.
        if (CellAtPx(help->pos(), &col, &row) && OnTextTip(col, row, &multi, &width, &tip) && !tip.isEmpty())
            QToolTip::showText(help->globalPos(), tip, viewport());
        else
            QToolTip::hideText();
        // The event counts as handled either way, so the base class does not act on it as well.
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}
