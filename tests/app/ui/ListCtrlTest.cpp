#include <gtest/gtest.h>
#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <cmath>

#include "app/ui/HiddenColumnListCtrl.h"
#include "app/ui/InitListCtrl.h"
#include "support/GuiTestSupport.h"

namespace {
void Fill(CInitListCtrl& list, int rows)
{
    list.InsertColumn(0, QStringLiteral("Model"), 120);
    list.InsertColumn(1, QStringLiteral("Capacity"), 80);
    for (int r = 0; r < rows; ++r) {
        list.InsertItem(r, QStringLiteral("Unit %1").arg(r + 1));
        list.SetItemText(r, 1, QStringLiteral("%1 kW").arg(2.2 + r, 0, 'f', 1));
    }
}

// The colour of a cell away from its text.
QColor CellColour(CInitListCtrl& list, const QImage& shot, int row, int column)
{
    const QRect cell = list.visualRect(list.model()->index(row, column));
    const QPoint at = list.viewport()->mapTo(&list, QPoint(cell.right() - 6, cell.center().y()));
    return shot.pixelColor(at * shot.devicePixelRatio());
}
// The style may lay its focus frame over the selected row in a faint tint.
bool Near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
}
} // namespace

TEST(InitListCtrlTest, RowsTakeTheirMarkerColoursUnlessSelected)
{
    CInitListCtrl list;
    list.resize(240, 220);
    Fill(list, 7);
    // Row 3 carries both marks; row 5's red element is not 1; row 6 has no element.
    list.SetRedMarks({1, 0, 0, 1, 1, 2});
    list.SetBlueMarks({0, 1, 0, 1, 0, 1});
    list.SelectRow(4);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QImage shot = list.grab().toImage();
    SaveScreenshot(&list, QStringLiteral("init_list_ctrl_markers"));

    const QColor highlight = list.palette().color(QPalette::Active, QPalette::Highlight);
    const QColor base = list.palette().color(QPalette::Base);
    const struct {
        int row;
        QColor expected;
    } kCases[] = {
        {0, CInitListCtrl::RedMarker()}, {1, CInitListCtrl::BlueMarker()}, {2, base}, {3, CInitListCtrl::RedMarker()},
        {4, highlight},                  {5, CInitListCtrl::BlueMarker()}, {6, base},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.row);
        for (int column = 0; column < 2; ++column)
            EXPECT_TRUE(Near(CellColour(list, shot, c.row, column), c.expected))
                << qPrintable(CellColour(list, shot, c.row, column).name()) << " " << qPrintable(c.expected.name());
    }
    EXPECT_TRUE(list.IsRedMarked(0));
    EXPECT_FALSE(list.IsRedMarked(5));
    EXPECT_FALSE(list.IsBlueMarked(6));
    EXPECT_FALSE(list.IsRedMarked(-1));
}

namespace {
double Luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The contrast of the text of a cell against its fill: the pixel of the
// text area farthest from the fill's luminance, as the usual contrast ratio.
double TextContrast(CInitListCtrl& list, const QImage& shot, int row)
{
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    const QColor fill = CellColour(list, shot, row, 0);
    const double lf = Luminance(fill);
    double best = 1.0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left() + 5; x < cell.left() + 60; ++x) {
            const QPoint at = list.viewport()->mapTo(&list, QPoint(x, y)) * shot.devicePixelRatio();
            const double lt = Luminance(shot.pixelColor(at));
            best = std::max(best, (std::max(lf, lt) + 0.05) / (std::min(lf, lt) + 0.05));
        }
    }
    return best;
}

// The brightest pixel of a cell's text area, by luminance.
double BrightestText(CInitListCtrl& list, const QImage& shot, int row)
{
    const QRect cell = list.visualRect(list.model()->index(row, 0));
    double most = 0.0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left() + 5; x < cell.left() + 60; ++x)
            most = std::max(most, Luminance(shot.pixelColor(list.viewport()->mapTo(&list, QPoint(x, y))
                                                            * shot.devicePixelRatio())));
    return most;
}
} // namespace

// Marked rows carry black text, as the legends explain them, and it is
// readable: a contrast of at least 3 between the fill and the text's
// strongest pixel (smoothing greys thin strokes; black on a pure blue
// reaches 2.4 at best, so the blue marker is a lighter one). No pixel of a
// marked row's text is brighter than its fill: no white text.
TEST(InitListCtrlTest, TextOnMarkedRowsIsReadable)
{
    CInitListCtrl list;
    list.resize(240, 160);
    Fill(list, 3);
    list.SetRedMarks({1, 0, 0});
    list.SetBlueMarks({0, 1, 0});
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QImage shot = list.grab().toImage();
    EXPECT_TRUE(Near(CellColour(list, shot, 1, 0), CInitListCtrl::BlueMarker()));
    for (int row : {0, 1, 2})
        EXPECT_GE(TextContrast(list, shot, row), 3.0) << row;
    for (int row : {0, 1})
        EXPECT_LE(BrightestText(list, shot, row), Luminance(CellColour(list, shot, row, 0)) + 0.01) << row;
}

TEST(InitListCtrlTest, ReportListRowsAndColumns)
{
    CInitListCtrl list;
    Fill(list, 2);
    EXPECT_EQ(list.InsertItem(99, QStringLiteral("Last")), 2);
    EXPECT_EQ(list.InsertItem(0, QStringLiteral("First")), 0);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("First"));
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("2.2 kW"));
    EXPECT_FALSE(list.SetItemText(0, 5, QStringLiteral("x")));
    EXPECT_FALSE(list.SetItemText(9, 0, QStringLiteral("x")));
    EXPECT_EQ(list.GetItemText(9, 0), QString());
    // A column put in front moves the cells right.
    EXPECT_EQ(list.InsertColumn(0, QStringLiteral("No."), 30), 0);
    EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("Unit 1"));
    EXPECT_EQ(list.GetItemText(1, 2), QStringLiteral("2.2 kW"));
    EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("Capacity"));
    EXPECT_EQ(list.GetSelectedRow(), -1);
    list.SelectRow(3);
    EXPECT_EQ(list.GetSelectedRow(), 3);
    EXPECT_TRUE(list.DeleteItem(3));
    EXPECT_FALSE(list.DeleteItem(3));
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(HiddenColumnListCtrlTest, ProtectedColumnsRefuseTheUsersResize)
{
    CHiddenColumnListCtrl list;
    list.AddHiddenColumn(1);
    list.AddHiddenColumn(1);
    list.AddHiddenColumn(2); // before the column exists
    EXPECT_EQ(list.HiddenColumns(), (QList<int>{1, 2}));
    Fill(list, 3);
    list.InsertColumn(2, QStringLiteral("Id"), 0);
    list.SetItemText(0, 2, QStringLiteral("hidden"));
    list.resize(320, 140);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    QHeaderView* header = list.header();
    const struct {
        int column;
        int track;
        bool resizes;
    } kCases[] = {{0, 0, true}, {1, 1, false}, {2, 1, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(list.OnBeginTrack(c.column), c.track);
        const int before = header->sectionSize(c.column);
        // Drag the divider at the column's right edge 40 pixels to the right.
        const int edge = header->sectionViewportPosition(c.column) + before - 1;
        const int y = header->height() / 2;
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 20, y));
        QTest::mouseMove(header->viewport(), QPoint(edge + 40, y));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge + 40, y));
        if (c.resizes)
            EXPECT_GT(header->sectionSize(c.column), before);
        else
            EXPECT_EQ(header->sectionSize(c.column), before);
    }
    EXPECT_EQ(header->sectionSize(2), 0);
    SaveScreenshot(&list, QStringLiteral("hidden_column_list_ctrl"));
}
