// The painted grid under the arrangement sheet: inserts, spans, borders,
// sizes, hit tests and rectangles in the four regions while scrolled.
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "controlviews/ui/Fpspread.h"
#include "support/GuiTestSupport.h"

namespace {

struct SpanOf {
    int col, row, cols, rows;
    bool operator==(const SpanOf& o) const { return col == o.col && row == o.row && cols == o.cols && rows == o.rows; }
};

SpanOf Span(const CFpspread& g, int col, int row)
{
    SpanOf s{0, 0, 0, 0};
    g.GetCellSpan(col, row, &s.col, &s.row, &s.cols, &s.rows);
    return s;
}

class GridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g.resize(600, 400);
        g.SetMaxRows(6);
        g.SetMaxCols(6);
    }
    CFpspread g;
};

} // namespace

TEST_F(GridTest, InsertsMoveCellsRecordsSpansBordersAndSizes)
{
    g.SetText(2, 2, QStringLiteral("a"));
    g.SetRecord(2, 2, QStringLiteral("rec"));
    ASSERT_TRUE(g.AddCellSpan(2, 2, 2, 2));
    g.SetCellBorder(2, 2, 2, 2, CFpspread::kEdgeRight, 0x0000FF, CFpspread::kBorderSolid);
    g.SetColWidth(2, 7.999);
    g.SetRowHeight(2, 510);
    g.SetText(6, 6, QStringLiteral("last"));

    g.InsertRows(1, 1);
    g.InsertCols(1, 2);
    EXPECT_EQ(g.GetMaxRows(), 6);
    EXPECT_EQ(g.GetMaxCols(), 6);
    EXPECT_EQ(g.GetText(4, 3), QStringLiteral("a"));
    EXPECT_EQ(g.GetRecord(4, 3), QStringLiteral("rec"));
    EXPECT_EQ(Span(g, 5, 4), (SpanOf{4, 3, 2, 2}));
    COLORREF colour = 0;
    int style = -1;
    g.GetCellBorder(4, 3, CFpspread::kEdgeRight, &colour, &style);
    EXPECT_EQ(style, CFpspread::kBorderSolid);
    EXPECT_EQ(colour, COLORREF(0x0000FF));
    EXPECT_DOUBLE_EQ(g.GetColWidth(4), 7.999);
    EXPECT_DOUBLE_EQ(g.GetRowHeight(3), 510);
    // What an insert pushes past the end is gone; the counts stay.
    EXPECT_TRUE(g.GetText(6, 6).isEmpty());
    EXPECT_TRUE(g.GetText(8, 7).isEmpty());
}

TEST_F(GridTest, AnInsertInsideASpanGrowsIt)
{
    ASSERT_TRUE(g.AddCellSpan(2, 2, 1, 3));
    g.InsertRows(3, 1);
    EXPECT_EQ(Span(g, 2, 5), (SpanOf{2, 2, 1, 4}));
    ASSERT_TRUE(g.AddCellSpan(4, 1, 2, 1));
    g.InsertCols(5, 1);
    EXPECT_EQ(Span(g, 6, 1), (SpanOf{4, 1, 3, 1}));
}

TEST_F(GridTest, MergesRefuseOverlapsAndAnswerFromInnerCells)
{
    struct Case {
        int col, row, cols, rows;
        bool ok;
    } cases[] = {
        {1, 1, 2, 2, true},  // a new span
        {1, 1, 2, 2, true},  // the same span again is harmless
        {2, 2, 2, 2, false}, // overlaps the first
        {2, 1, 1, 1, false}, // a single cell inside a span
        {5, 5, 2, 3, false}, // leaves the sheet
        {0, 1, 1, 1, false}, // outside
        {4, 4, 3, 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.AddCellSpan(c.col, c.row, c.cols, c.rows), c.ok) << c.col << "," << c.row;
    EXPECT_EQ(Span(g, 2, 2), (SpanOf{1, 1, 2, 2}));
    EXPECT_EQ(Span(g, 6, 6), (SpanOf{4, 4, 3, 3}));
    EXPECT_EQ(Span(g, 3, 3), (SpanOf{3, 3, 1, 1}));
    // Removal works at the anchor only.
    g.RemoveCellSpan(2, 2);
    EXPECT_EQ(Span(g, 2, 2), (SpanOf{1, 1, 2, 2}));
    g.RemoveCellSpan(1, 1);
    EXPECT_EQ(Span(g, 2, 2), (SpanOf{2, 2, 1, 1}));
    // Lowering the count drops the spans beyond and cuts those across.
    g.SetMaxRows(5);
    EXPECT_EQ(Span(g, 4, 4), (SpanOf{4, 4, 3, 2}));
    g.SetMaxCols(3);
    EXPECT_EQ(Span(g, 3, 4), (SpanOf{3, 4, 1, 1}));
}

TEST_F(GridTest, BordersPerEdge)
{
    // A left edge is the right edge of the neighbour; a top edge the bottom one above.
    g.SetCellBorder(3, 3, 3, 3, CFpspread::kEdgeLeft | CFpspread::kEdgeTop, 0x00FF00, CFpspread::kBorderSolid);
    COLORREF colour = 0;
    int style = -1;
    g.GetCellBorder(2, 3, CFpspread::kEdgeRight, &colour, &style);
    EXPECT_EQ(style, CFpspread::kBorderSolid);
    EXPECT_EQ(colour, COLORREF(0x00FF00));
    g.GetCellBorder(3, 2, CFpspread::kEdgeBottom, &colour, &style);
    EXPECT_EQ(style, CFpspread::kBorderSolid);
    g.SetCellBorder(1, 1, 6, 6, CFpspread::kEdgeBottom, COLORREF(-1), CFpspread::kBorderNone);
    g.GetCellBorder(3, 4, CFpspread::kEdgeTop, &colour, &style);
    EXPECT_EQ(style, CFpspread::kBorderNone);
    g.SetCellBorder(3, 3, 3, 3, CFpspread::kEdgeBottom, g.GetGridColor(), CFpspread::kBorderGrid);
    g.GetCellBorder(3, 3, CFpspread::kEdgeBottom, &colour, &style);
    EXPECT_EQ(style, CFpspread::kBorderGrid);
    EXPECT_EQ(colour, g.GetGridColor());
}

TEST_F(GridTest, CellsOutsideTheSheetReadNothingAndGrowNothing)
{
    g.SetText(7, 1, QStringLiteral("x"));
    g.SetRecord(0, 0, QStringLiteral("x"));
    g.SetCellType(1, 99, CFpspread::kTypePicture);
    EXPECT_EQ(g.GetMaxRows(), 6);
    EXPECT_EQ(g.GetMaxCols(), 6);
    EXPECT_TRUE(g.GetText(7, 1).isEmpty());
    EXPECT_EQ(g.GetCellType(1, 99), 0);
}

TEST_F(GridTest, HitTestsAndRectanglesInTheFourRegionsWhileScrolled)
{
    g.SetMaxRows(40);
    g.SetMaxCols(30);
    // One inch per cell: a cell is as many pixels wide as the screen has per inch.
    for (int c = 1; c <= 30; ++c)
        g.SetColWidth(c, 720);
    for (int r = 1; r <= 40; ++r)
        g.SetRowHeight(r, 360);
    g.SetTopRow(10);
    g.SetLeftCol(12);
    EXPECT_EQ(g.GetTopRow(), 10);
    EXPECT_EQ(g.GetLeftCol(), 12);
    const int fixedW = 7 * 720;
    const int fixedH = 3 * 360;
    struct Case {
        int x, y, col, row;
    } cases[] = {
        {10, 10, 1, 1},                               // corner
        {720 * 6 + 10, 360 * 2 + 10, 7, 3},           // corner, last fixed cell
        {fixedW + 10, 10, 12, 1},                     // header row over the scrolled columns
        {10, fixedH + 10, 1, 10},                     // group columns beside the scrolled rows
        {fixedW + 720 + 10, fixedH + 360 + 10, 13, 11}, // body
    };
    for (const Case& c : cases) {
        int col = -1, row = -1;
        ASSERT_TRUE(g.CellAtTwips(c.x, c.y, &col, &row)) << c.x << "," << c.y;
        EXPECT_EQ(col, c.col) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(g.GetCellPos(13, 11, &x, &y, &w, &h));
    EXPECT_NEAR(x, fixedW + 720, 20);
    EXPECT_NEAR(y, fixedH + 360, 20);
    EXPECT_NEAR(w, 720, 20);
    // Scrolled out of sight: no position.
    EXPECT_FALSE(g.GetCellPos(9, 11, &x, &y, &w, &h));
    EXPECT_FALSE(g.GetCellPos(13, 5, &x, &y, &w, &h));
    ASSERT_TRUE(g.GetCellPos(2, 2, &x, &y, &w, &h));
    EXPECT_NEAR(x, 720, 20);
    int col = 0, row = 0;
    EXPECT_FALSE(g.CellAtTwips(-5, 10, &col, &row));
    EXPECT_EQ(col, -1);
}

TEST_F(GridTest, PaintsAndNeverTogglesABox)
{
    g.SetCellType(2, 2, CFpspread::kTypeCheckBox);
    g.SetText(2, 2, QStringLiteral("0"));
    g.SetText(3, 3, QStringLiteral("text"));
    g.show();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(g.TwipsToPixelsX(1200 + 600), g.TwipsToPixelsY(255 + 100)));
    EXPECT_EQ(g.GetText(2, 2), QStringLiteral("0"));
    SaveScreenshot(&g, QStringLiteral("grid_plain"));
}

// A text that its cell cannot hold in the sheet's font is drawn whole in a
// smaller one; one that fits, or wraps into the cell's height, keeps the
// sheet's font.
TEST_F(GridTest, ATextTooLongForItsCellShowsWholeInASmallerFont)
{
    const QString name = QStringLiteral("ROLB-P100DWFT-N_C");
    const QFontMetrics full(g.GetCellFont());
    const int nameWidth = full.horizontalAdvance(name);
    auto twipsX = [this](int px) { return double(g.PixelsToTwipsX(px)); };
    struct Case {
        const char* what;
        double widthPx; // room of the text beside the 2-pixel margins
        bool multiLine;
        double heightTwips;
        bool smaller;
    } cases[] = {
        {"room enough", nameWidth + 4.0 + 2, false, 255, false},
        {"a little too narrow", nameWidth * 0.85 + 4, false, 255, true},
        {"wraps into a tall cell", nameWidth * 0.7 + 4, true, 1020, false},
        {"too narrow to wrap in one row", nameWidth * 0.7 + 4, true, 255, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.SetColWidth(2, twipsX(int(c.widthPx)));
        g.SetRowHeight(2, c.heightTwips);
        g.SetText(2, 2, name);
        g.SetMultiLine(2, 2, c.multiLine);
        g.SetHAlign(2, 2, CFpspread::kAlignCenter);
        const QFont font = g.GetTextFont(2, 2);
        const QFontMetrics shown(font);
        const QRect room(0, 0, g.TwipsToPixelsX(g.GetColWidth(2)) - 4, g.TwipsToPixelsY(c.heightTwips) - 2);
        const bool oneLine = shown.horizontalAdvance(name) <= room.width();
        const QRect wrapped = shown.boundingRect(room, Qt::TextWordWrap, name);
        EXPECT_TRUE(oneLine || (c.multiLine && wrapped.width() <= room.width() && wrapped.height() <= room.height()));
        EXPECT_EQ(QFontInfo(font).pixelSize() < QFontInfo(g.GetCellFont()).pixelSize(), c.smaller);
    }
    // A text the smallest font cannot hold either stays at that font.
    g.SetColWidth(2, twipsX(nameWidth / 4));
    g.SetMultiLine(2, 2, false);
    EXPECT_NEAR(QFontInfo(g.GetTextFont(2, 2)).pointSizeF(),
                QFontInfo(g.GetCellFont()).pointSizeF() * CFpspread::kMinTextScale, 0.5);
}

// A text in a row shrunk to hide it leaves no fragment on screen.
TEST_F(GridTest, ATextInAHiddenRowPaintsNothing)
{
    g.SetRowHeight(2, 8);
    g.SetColWidth(2, 1500);
    g.SetText(2, 2, QStringLiteral("ROLB-P63DWFT-N"));
    // As under a controller's picture: no line between the hidden rows.
    g.SetCellBorder(2, 2, 2, 2, CFpspread::kEdgeBottom, COLORREF(-1), CFpspread::kBorderNone);
    const int y = g.TwipsToPixelsY(g.GetRowHeight(1));
    const int x = g.TwipsToPixelsX(g.GetColWidth(1));
    QImage image(g.viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        g.PaintCells(p, image.rect());
    }
    // Inside the column, in the empty rows above and below and in the row
    // itself: the paper or a grid line.
    const QRgb grid = qRgb(0xC0, 0xC0, 0xC0);
    for (int px = x + 2; px < x + g.TwipsToPixelsX(1500) - 2; ++px)
        for (int py = y - 8; py < y + 8; ++py) {
            const QRgb at = image.pixel(px, py) & 0xFFFFFF;
            EXPECT_TRUE(at == (qRgb(255, 255, 255) & 0xFFFFFF) || at == (grid & 0xFFFFFF)) << px << "," << py;
        }
}
