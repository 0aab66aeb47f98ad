// Where the two unit boxes first stand: a table of palette and check-box
// panel arrangements over one diagram, each box rectangle worked out by hand.
#include <gtest/gtest.h>

#include "rooms/UnitBoxLayout.h"

namespace {

std::string Show(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The diagram spans x 100..899 and y 200..699; boxes prefer 300 x 240 and
// take no less than 256 x 128; 5 pixels apart from each other and the edges.
TEST(UnitBoxLayoutTest, WidestClearStretchOfTheBottomEdgeThenHigherThenBottomLeft)
{
    const QRect diagram(100, 200, 800, 500);
    const QSize preferred(300, 240), least(256, 128);
    const QRect paletteLeft(105, 350, 79, 452); // reaches past the diagram's bottom
    struct Case {
        const char* name;
        QList<QRect> covered;
        QRect indoorBox, roomBox;
    };
    const Case cases[] = {
        {"nothing floats: side by side, preferred size, bottom left",
         {},
         QRect(105, 455, 300, 240), QRect(410, 455, 300, 240)},
        {"palette left, a short panel ending above the band: the whole width right of the palette",
         {paletteLeft, QRect(600, 210, 295, 200)},
         QRect(189, 455, 300, 240), QRect(494, 455, 300, 240)},
        {"palette left, panel right, 526 between them: side by side, narrowed to 260",
         {paletteLeft, QRect(720, 350, 175, 300)},
         QRect(189, 455, 260, 240), QRect(454, 455, 260, 240)},
        {"palette left, panel right, 406 between them: stacked at least height, the room box on top",
         {paletteLeft, QRect(600, 350, 295, 300)},
         QRect(189, 567, 300, 128), QRect(189, 434, 300, 128)},
        {"palette right of the panel: the stretch left of the panel, side by side",
         {QRect(815, 350, 79, 452), QRect(650, 350, 160, 300)},
         QRect(105, 455, 267, 240), QRect(377, 455, 267, 240)},
        {"palette right of a wide panel: the stretch left of the panel, stacked",
         {QRect(815, 350, 79, 452), QRect(560, 350, 250, 300)},
         QRect(105, 567, 300, 128), QRect(105, 434, 300, 128)},
        {"a gap of 156 for one box of 256: above palette and panel, over the diagram only",
         {paletteLeft, QRect(350, 350, 545, 300)},
         QRect(105, 217, 300, 128), QRect(410, 217, 300, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<QRect, 2> boxes = ArrangeUnitBoxes(diagram, c.covered, preferred, least, 5);
        EXPECT_EQ(boxes[0], c.indoorBox) << Show(boxes[0]);
        EXPECT_EQ(boxes[1], c.roomBox) << Show(boxes[1]);
        for (const QRect& b : boxes) {
            EXPECT_TRUE(diagram.contains(b)) << Show(b);
            for (const QRect& covered : c.covered)
                EXPECT_FALSE(b.intersects(covered)) << Show(b) << " " << Show(covered);
        }
        EXPECT_FALSE(boxes[0].intersects(boxes[1]));
    }
}

// Diagrams the palette and the panel leave no clear place in: at the least
// size where they cover the least of the two, lowest then leftmost of equals.
TEST(UnitBoxLayoutTest, NowhereClearCoversTheLeastOfPaletteAndPanel)
{
    const QSize preferred(300, 240), least(256, 128);
    const QRect palette(5, 5, 79, 452);
    // 79 columns of the palette and 161 of the panel, or 245 of the panel
    // alone: the first, lower of the two equal heights.
    std::array<QRect, 2> boxes = ArrangeUnitBoxes(QRect(0, 0, 400, 300), {palette, QRect(100, 5, 295, 290)},
                                                  preferred, least, 5);
    EXPECT_EQ(boxes[0], QRect(5, 167, 256, 128)) << Show(boxes[0]);
    EXPECT_EQ(boxes[1], QRect(5, 34, 256, 128)) << Show(boxes[1]);
    // A gap of 206: stacked, 45 columns over the palette's right or the
    // panel's left; side by side would cover 79 and 222 columns.
    boxes = ArrangeUnitBoxes(QRect(0, 0, 600, 300), {palette, QRect(300, 5, 295, 290)}, preferred, least, 5);
    EXPECT_EQ(boxes[0], QRect(39, 167, 256, 128)) << Show(boxes[0]);
    EXPECT_EQ(boxes[1], QRect(39, 34, 256, 128)) << Show(boxes[1]);
    // Smaller than the boxes: at the diagram's top left.
    boxes = ArrangeUnitBoxes(QRect(10, 20, 200, 100), {}, preferred, least, 5);
    EXPECT_EQ(boxes[1], QRect(10, 20, 256, 128)) << Show(boxes[1]);
    EXPECT_EQ(boxes[0], QRect(10, 153, 256, 128)) << Show(boxes[0]);
}

// A box widened for its labels (the Indoor Unit box, 450 wide) beside one
// of the first size, over the same diagram: each keeps its own size where
// the stretch takes both, the narrower keeps its own where only it fits in
// half, and stacked each keeps its width up to the stretch's.
TEST(UnitBoxLayoutTest, BoxesOfTwoSizesEachKeepTheirOwn)
{
    const QRect diagram(100, 200, 800, 500);
    const QSize least(256, 128);
    const QRect paletteLeft(105, 350, 79, 452);
    struct Case {
        const char* name;
        QList<QRect> covered;
        std::array<QSize, 2> preferred;
        QRect indoorBox, roomBox;
    };
    const Case cases[] = {
        {"nothing floats: side by side, each its own size, both ending 5 above the bottom edge",
         {},
         {QSize(450, 240), QSize(300, 200)},
         QRect(105, 455, 450, 240), QRect(560, 495, 300, 200)},
        {"626 between palette and panel: the room box keeps 300, the wide box gets the rest",
         {paletteLeft, QRect(820, 350, 75, 300)},
         {QSize(450, 240), QSize(300, 240)},
         QRect(189, 455, 321, 240), QRect(515, 455, 300, 240)},
        {"406 between them: stacked, each its own width up to 406",
         {paletteLeft, QRect(600, 350, 295, 300)},
         {QSize(450, 240), QSize(300, 240)},
         QRect(189, 567, 406, 128), QRect(189, 434, 300, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<QRect, 2> boxes = ArrangeUnitBoxes(diagram, c.covered, c.preferred, least, 5);
        EXPECT_EQ(boxes[0], c.indoorBox) << Show(boxes[0]);
        EXPECT_EQ(boxes[1], c.roomBox) << Show(boxes[1]);
        EXPECT_FALSE(boxes[0].intersects(boxes[1]));
        for (const QRect& b : boxes)
            for (const QRect& covered : c.covered)
                EXPECT_FALSE(b.intersects(covered)) << Show(b) << " " << Show(covered);
    }
}

// Boxes widened for their labels need their widths: the Indoor Unit box
// 450 and the room box 300, neither narrower. Where they do not fit side by
// side they stand stacked, each at its own width; where the stretch holds
// neither at its width, higher up where it does, never narrowed.
TEST(UnitBoxLayoutTest, BoxesWidenedForTheirLabelsAreNeverNarrowed)
{
    const QRect diagram(100, 200, 800, 500);
    const QRect paletteLeft(105, 350, 79, 452);
    const std::array<QSize, 2> preferred{QSize(450, 240), QSize(300, 240)};
    const std::array<QSize, 2> least{QSize(450, 128), QSize(300, 128)};
    struct Case {
        const char* name;
        QRect panel;
        QRect indoorBox, roomBox;
    };
    const Case cases[] = {
        // Columns 189..814 (626): side by side needs 450 + 5 + 300 = 755;
        // stacked 261 high from 700 - 5 - 261 = 434, the room box on top.
        {"626 between palette and panel: stacked, each its own width", QRect(820, 350, 75, 300),
         QRect(189, 567, 450, 128), QRect(189, 434, 300, 128)},
        // Columns 189..594 (406), less than 450 in every band that reaches
        // the palette; above both (rows 217..344, ending 5 above them) the
        // diagram's whole width 105..894 holds 450 + 5 + 300.
        {"406 between them: above palette and panel, side by side", QRect(600, 350, 295, 300),
         QRect(105, 217, 450, 128), QRect(560, 217, 300, 128)},
        // Columns 189..638 (450): one above the other at 450 and 300, the
        // limit; a column less and only the band above them holds 450.
        {"450 between them: stacked at the limit", QRect(644, 350, 251, 300),
         QRect(189, 567, 450, 128), QRect(189, 434, 300, 128)},
        {"449 between them: one short, above them", QRect(643, 350, 252, 300),
         QRect(105, 217, 450, 128), QRect(560, 217, 300, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<QRect, 2> boxes = ArrangeUnitBoxes(diagram, {paletteLeft, c.panel}, preferred, least, 5);
        EXPECT_EQ(boxes[0], c.indoorBox) << Show(boxes[0]);
        EXPECT_EQ(boxes[1], c.roomBox) << Show(boxes[1]);
        EXPECT_FALSE(boxes[0].intersects(boxes[1]));
        for (const QRect& b : boxes) {
            EXPECT_TRUE(diagram.contains(b)) << Show(b);
            EXPECT_FALSE(b.intersects(paletteLeft)) << Show(b);
            EXPECT_FALSE(b.intersects(c.panel)) << Show(b);
        }
    }
}

} // namespace
