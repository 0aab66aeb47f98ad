/*
 * Drives two splitter widgets with simulated mouse input and checks the geometry, signals and
 * pixels that result. The CSplitterControl tests build a small parent with panes and two bars,
 * press a bar at its centre, move, release, and compare where the bar ends up with the distance it
 * notified. The static stretch helpers are checked on a plain label, without a bar. The
 * CSplitterWndEx test walks one splitter through hiding and showing its second pane, so its steps
 * depend on their order.
 */
#include <gtest/gtest.h>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include "app/ui/SplitterControl.h"
#include "app/ui/SplitterWndEx.h"
#include "support/GuiTestSupport.h"

namespace {
// A dialog-like parent with a vertical bar between two panes and a
// horizontal one below them.
struct BarFixture {
    // Declared first so that it is destroyed last: the panes and bars are members too, and each
    // must detach from the parent before the parent deletes the children it still has.
    QWidget parent;
    QListWidget left{&parent};
    QListWidget right{&parent};
    CSplitterControl vbar{&parent};
    CSplitterControl hbar{&parent};

    BarFixture()
    {
        parent.resize(400, 300);
        left.setGeometry(10, 10, 180, 200);
        right.setGeometry(200, 10, 190, 200);
        left.addItems({"Outdoor unit", "Branch box", "Joint"});
        right.addItems({"Indoor unit 1", "Indoor unit 2"});
        vbar.CreateBar(QRect(192, 10, 6, 200), &parent, 1201);
        hbar.CreateBar(QRect(10, 220, 380, 3), &parent, 1202);
        // Shown last, as children that exist by then appear with their parent, while later ones
        // would need their own show().
        parent.show();
    }
};

// Presses at the bar's centre, moves the mouse to the point (parent
// coordinates) and releases there.
void Drag(CSplitterControl& bar, QPoint to, QWidget* shotOf = nullptr, const char* shot = nullptr)
{
    const QPoint centre = bar.rect().center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, centre);
    QTest::mouseMove(&bar, bar.mapFromParent(to));
    if (shotOf)
        SaveScreenshot(shotOf, QLatin1String(shot));
    // Mapped again instead of reusing the earlier point, so the release lands on the same parent
    // position even if the bar has moved since the press.
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, bar.mapFromParent(to));
}
} // namespace

// The longer side of the rectangle decides the orientation, and the thickness becomes 5 whether 6
// or 3 was asked for. Until a range is set, both limits of the vertical bar sit at its centre: 192
// + 5 / 2 = 194.
TEST(SplitterControlTest, BarShapeFromTheRectangleAndLimitsAtTheCentre)
{
    BarFixture f;
    EXPECT_EQ(f.vbar.GetOrientation(), CSplitterControl::kVertical);
    EXPECT_EQ(f.vbar.geometry(), QRect(192, 10, 5, 200));
    EXPECT_EQ(f.vbar.Minimum(), 194);
    EXPECT_EQ(f.vbar.Maximum(), 194);
    EXPECT_EQ(f.hbar.GetOrientation(), CSplitterControl::kHorizontal);
    EXPECT_EQ(f.hbar.geometry(), QRect(10, 220, 380, 5));
    EXPECT_EQ(f.hbar.Minimum(), 222);
    EXPECT_EQ(f.vbar.cursor().shape(), Qt::SizeHorCursor);
    EXPECT_EQ(f.hbar.cursor().shape(), Qt::SizeVerCursor);
}

TEST(SplitterControlTest, DragsStopAtTheRangeAndNotifyTheDistance)
{
    const struct {
        const char* what;
        bool vertical;
        QPoint to;       // release point in the parent
        // Clamped centre minus starting centre, which is 194 for the vertical bar and 222 for the
        // horizontal one. A release at x = 390 is held at 260, so 66 is notified; one at x = 5 is
        // held at 150, giving -44.
        int distance;    // notified
        int centre;      // the bar's centre afterwards
    } kCases[] = {
        {"within range", true, {230, 100}, 36, 230},
        {"beyond the maximum", true, {390, 100}, 66, 260},
        {"beyond the minimum", true, {5, 100}, -44, 150},
        {"back where it began", true, {194, 150}, 0, 194},
        {"other axis ignored", true, {194, 290}, 0, 194},
        {"horizontal within", false, {50, 240}, 18, 240},
        {"horizontal beyond", false, {50, 299}, 28, 250},
        {"horizontal above", false, {50, 0}, -22, 200},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, since a bar left moved by the previous drag would change
        // the starting centre and so the distance.
        BarFixture f;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.parent));
        f.vbar.SetDragRange(150, 260);
        f.hbar.SetDragRange(200, 250);
        CSplitterControl& bar = c.vertical ? f.vbar : f.hbar;
        QSignalSpy spy(&bar, &CSplitterControl::Notify);
        Drag(bar, c.to);
        // One notification per drag, even when the distance is 0. It is asserted because the lines
        // below index the first entry.
        ASSERT_EQ(spy.size(), 1);
        EXPECT_EQ(spy[0][0].toInt(), c.vertical ? 1201 : 1202);
        EXPECT_EQ(spy[0][1].toInt(), 0x401);
        EXPECT_EQ(spy[0][2].toInt(), c.distance);
        const QRect g = bar.geometry();
        if (c.vertical) {
            EXPECT_EQ(g.left() + g.width() / 2, c.centre);
            EXPECT_EQ(g.top(), 10);
        } else {
            EXPECT_EQ(g.top() + g.height() / 2, c.centre);
            EXPECT_EQ(g.left(), 10);
        }
        EXPECT_FALSE(bar.IsDragging());
    }
}

TEST(SplitterControlTest, TrackerLinesShowInTheParentWhileDragging)
{
    BarFixture f;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.parent));
    // Wide enough that 120 is not clamped.
    f.vbar.SetDragRange(100, 300);
    const QPoint centre = f.vbar.rect().center();
    QTest::mousePress(&f.vbar, Qt::LeftButton, {}, centre);
    QTest::mouseMove(&f.vbar, f.vbar.mapFromParent(QPoint(120, 100)));
    EXPECT_TRUE(f.vbar.IsDragging());
    EXPECT_EQ(f.vbar.TrackerPosition(), 120);
    const QImage shot = f.parent.grab().toImage();
    SaveScreenshot(&f.parent, QStringLiteral("splitter_control_dragging"));
    const QColor line(55, 55, 55);
    // The grabbed image is measured in device pixels, so widget coordinates are scaled before a
    // pixel is read.
    const qreal dpr = shot.devicePixelRatio();
    // The tracker is a pair of lines one pixel either side of its position, 119 and 121 around
    // 120, with the middle left free. This point lies within the left list, so the lines must show
    // above the child widgets.
    EXPECT_EQ(shot.pixelColor(QPoint(119, 100) * dpr).rgb(), line.rgb());
    EXPECT_EQ(shot.pixelColor(QPoint(121, 100) * dpr).rgb(), line.rgb());
    EXPECT_NE(shot.pixelColor(QPoint(120, 100) * dpr).rgb(), line.rgb());
    QTest::mouseRelease(&f.vbar, Qt::LeftButton, {}, f.vbar.mapFromParent(QPoint(120, 100)));
    const QImage after = f.parent.grab().toImage();
    EXPECT_NE(after.pixelColor(QPoint(119, 100) * dpr).rgb(), line.rgb());
}

TEST(SplitterControlTest, StretchMovesOneEdge)
{
    QWidget parent;
    QLabel child(&parent);
    const struct {
        // Chooses the helper: StretchWidth when true, StretchHeight when false.
        bool width;
        // For widths, 1 moves the right edge and 2 the left; for heights, 3 moves the bottom edge
        // and 4 the top. A mode of the other axis changes nothing. Moving the left edge by 30
        // takes x from 10 to -20 and the width from 100 to 130, so the right edge stays put.
        int mode;
        QRect expected;
    } kCases[] = {
        {true, 1, QRect(10, 20, 130, 40)}, {true, 2, QRect(-20, 20, 130, 40)}, {true, 3, QRect(10, 20, 100, 40)},
        {false, 3, QRect(10, 20, 100, 70)}, {false, 4, QRect(10, -10, 100, 70)}, {false, 1, QRect(10, 20, 100, 40)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        child.setGeometry(10, 20, 100, 40);
        if (c.width)
            CSplitterControl::StretchWidth(&child, 30, c.mode);
        else
            CSplitterControl::StretchHeight(&child, 30, c.mode);
        EXPECT_EQ(child.geometry(), c.expected);
    }
    // A widget without a parent is left as it is, and a null widget is accepted.
    QLabel orphan;
    orphan.setGeometry(0, 0, 50, 50);
    CSplitterControl::StretchWidth(&orphan, 30, 1);
    CSplitterControl::StretchWidth(nullptr, 30, 1);
    EXPECT_EQ(orphan.geometry(), QRect(0, 0, 50, 50));
}

TEST(SplitterWndExTest, HideAndShowTheSecondColumn)
{
    CSplitterWndEx splitter;
    auto* left = new QListWidget;
    auto* right = new QListWidget;
    left->addItems({"System 1", "System 2"});
    right->addItem(QStringLiteral("Diagram"));
    // The splitter takes ownership of both lists here, so they are not deleted by hand.
    splitter.addWidget(left);
    splitter.addWidget(right);
    splitter.resize(500, 200);
    splitter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));
    splitter.setSizes({150, 345});
    // Read back because QSplitter may adjust the sizes it is given; later checks rely on the first
    // pane really being 150 wide.
    const QList<int> before = splitter.sizes();
    ASSERT_EQ(before.value(0), 150);

    // Never hidden: nothing to show.
    EXPECT_EQ(splitter.ShowColumn(), 0);
    EXPECT_EQ(splitter.sizes(), before);
    EXPECT_TRUE(right->isVisible());

    splitter.HideColumn();
    EXPECT_TRUE(splitter.IsColumnHidden());
    EXPECT_FALSE(right->isVisible());
    EXPECT_EQ(splitter.RememberedWidth(), 150);
    // The left pane fills all 500 pixels by now, so recording its width again would lose the 150
    // needed for showing the column.
    splitter.HideColumn(); // twice keeps the first width
    EXPECT_EQ(splitter.RememberedWidth(), 150);
    EXPECT_EQ(left->width(), 500);

    EXPECT_EQ(splitter.ShowColumn(), 1);
    EXPECT_FALSE(splitter.IsColumnHidden());
    EXPECT_TRUE(right->isVisible());
    EXPECT_EQ(splitter.sizes().value(0), 150);
    // The first call used up the hidden state, so a repeat reports 0 again.
    EXPECT_EQ(splitter.ShowColumn(), 0);

    // The bar does not move under the mouse.
    QSplitterHandle* bar = splitter.handle(1);
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->cursor().shape(), Qt::SplitHCursor);
    const QPoint mid = bar->rect().center();
    QTest::mousePress(bar, Qt::LeftButton, {}, mid);
    // A movable bar would widen the first pane from 150 towards 210.
    QTest::mouseMove(bar, mid + QPoint(60, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, mid + QPoint(60, 0));
    EXPECT_EQ(splitter.sizes().value(0), 150);
    SaveScreenshot(&splitter, QStringLiteral("splitter_wnd_ex"));
}
