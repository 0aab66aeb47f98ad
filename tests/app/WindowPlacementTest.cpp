// Stored window placements brought onto the screens there are.
#include <climits>
#include <gtest/gtest.h>

#include "services/WindowPlacement.h"

namespace {
const QList<QRect> kOneScreen = {QRect(0, 0, 1280, 1024)};
// Two screens side by side, the second one shorter.
const QList<QRect> kTwoScreens = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
} // namespace

// A rectangle that fits keeps its size and is moved just far enough; a larger one is cut to the
// screen. One without a proper width and height, or with no screen to go to, gives no result.
TEST(WindowPlacement, StoredRectanglesAreKeptOnTheScreen)
{
    // CRect takes left, top, right and bottom, QRect takes left, top, width and height, so 40, 30,
    // 840, 680 comes out as 800 by 650 at 40, 30.
    struct Case {
        const char* what;
        CRect stored;
        // The empty list in the last row is a temporary. Brace initialisation of this aggregate
        // keeps it alive as long as the table; with a constructor the reference would dangle.
        const QList<QRect>& screens;
        QRect expected; // null: ignored
    };
    // Off the right edge: left becomes 1280 - 800 = 480 and top 1024 - 650 = 374. On the second
    // screen, which ends at 1280 + 1920 = 3200, left becomes 3200 - 800 = 2400 and top 1080 - 650
    // = 430.
    const Case cases[] = {
        {"on the screen", CRect(40, 30, 840, 680), kOneScreen, QRect(40, 30, 800, 650)},
        {"the minimised sentinel", CRect(-32767, -32767, -32767 + 800, -32767 + 650), kOneScreen, QRect(0, 0, 800, 650)},
        {"far up and left", CRect(-5000, -5000, -4200, -4350), kOneScreen, QRect(0, 0, 800, 650)},
        {"partly off the right edge", CRect(1000, 900, 1800, 1550), kOneScreen, QRect(480, 374, 800, 650)},
        {"larger than the screen", CRect(-10, -10, 3000, 2000), kOneScreen, QRect(0, 0, 1280, 1024)},
        {"a width that overflows an int", CRect(INT_MIN, 0, INT_MAX, 650), kOneScreen, QRect(0, 0, 1280, 650)},
        {"a height that overflows an int", CRect(0, INT_MIN + 1, 800, INT_MAX), kOneScreen, QRect(0, 0, 800, 1024)},
        {"on the second screen", CRect(1400, 100, 2200, 750), kTwoScreens, QRect(1400, 100, 800, 650)},
        {"mostly on the second screen", CRect(2800, 600, 3600, 1250), kTwoScreens, QRect(2400, 430, 800, 650)},
        {"no width", CRect(100, 100, 100, 700), kOneScreen, QRect()},
        {"upside down", CRect(100, 700, 900, 100), kOneScreen, QRect()},
        {"no screen", CRect(0, 0, 800, 650), QList<QRect>{}, QRect()},
    };
    for (const Case& c : cases) {
        const std::optional<QRect> shown = CWindowPlacement::OnScreen(c.stored, c.screens);
        if (c.expected.isNull()) {
            EXPECT_FALSE(shown.has_value()) << c.what;
            continue;
        }
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(shown.has_value()) << c.what;
        EXPECT_EQ(*shown, c.expected) << c.what;
    }
}

TEST(WindowPlacement, AToolWindowIsMovedOnlyAsFarAsNeeded)
{
    const QSize palette(79, 480), panel(300, 700);
    EXPECT_EQ(CWindowPlacement::KeepOnScreen({100, 150}, palette, kOneScreen), QRect(100, 150, 79, 480));
    // The old default, right of a maximised main window: back inside.
    EXPECT_EQ(CWindowPlacement::KeepOnScreen({1284, 0}, palette, kOneScreen), QRect(1201, 0, 79, 480));
    // Both axes are too far out: 1280 - 300 = 980 and 1024 - 700 = 324.
    EXPECT_EQ(CWindowPlacement::KeepOnScreen({1284, 460}, panel, kOneScreen), QRect(980, 324, 300, 700));
    // INT_MAX + 300 does not fit an int, so a right edge worked out that way would overflow
    // instead of ending at 980.
    EXPECT_EQ(CWindowPlacement::KeepOnScreen({INT_MAX, INT_MIN}, panel, kOneScreen), QRect(980, 0, 300, 700));
    // The second screen ends at 3200, so left becomes 3200 - 300 = 2900; the top already fits.
    EXPECT_EQ(CWindowPlacement::KeepOnScreen({3000, 100}, panel, kTwoScreens), QRect(2900, 100, 300, 700));
}

namespace {
// Less the frame below, the largest client area here is 1280 - 8 = 1272 by 800 - 26 = 774, with
// its corner at 4, 22.
const QList<QRect> kSmallScreen = {QRect(0, 0, 1280, 800)};
// A window manager's frame: borders and a title bar.
const QMargins kFrame(4, 22, 4, 4);
} // namespace

// Stored and restored start after start under a window manager's frame, a
// window stays where it was left, to the pixel.
TEST(WindowPlacement, AWindowRestoredFromItsStoredPlaceStaysWhereItWasLeft)
{
    // The second with its frame in the screen's top left corner.
    const QRect lefts[] = {QRect(300, 315, 79, 452), QRect(4, 22, 79, 452), QRect(900, 500, 300, 240)};
    for (const QRect& left : lefts) {
        CWindowPlacement stored = CWindowPlacement::OfClient(left, 1);
        // Each round stores what the last one showed, so an error of one pixel, or of the frame's
        // 4 and 22, would add up.
        for (int start = 0; start < 3; ++start) {
            // The placement goes through its bytes and back into the same object; ToBytes has
            // finished before FromBytes writes to it. If the read fails, a default placement is
            // passed on instead.
            const std::optional<QRect> shown = CWindowPlacement::ClientOnScreen(
                CWindowPlacement::FromBytes(stored.ToBytes(), &stored) ? stored : CWindowPlacement{}, QSize(50, 50),
                kFrame, kSmallScreen);
            ASSERT_TRUE(shown.has_value());
            EXPECT_EQ(*shown, left) << "start " << start;
            stored = CWindowPlacement::OfClient(*shown, 1);
        }
        // The stored right and bottom lie one past the last pixel. QRect::right() would give one
        // less, hence left plus width.
        EXPECT_EQ(stored.normalPosition, CRect(left.left(), left.top(), left.left() + left.width(),
                                               left.top() + left.height()));
    }
}

// The record keeps the client's rectangle as the platform's record lays it
// out: length, flags, show command, two points, the rectangle.
TEST(WindowPlacement, TheRecordOfAClientAreaByteForByte)
{
    const QByteArray bytes = CWindowPlacement::OfClient(QRect(300, 315, 79, 452), 1).ToBytes();
    // Numbers are four bytes, lowest byte first. The rectangle starts at byte 28: 300 is 0x12C,
    // 315 is 0x13B, the right edge 300 + 79 = 379 is 0x17B and the bottom 315 + 452 = 767 is
    // 0x2FF.
    const unsigned char expected[44] = {44, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, 0, 0x2C, 1, 0, 0, 0x3B, 1, 0, 0, 0x7B, 1, 0, 0, 0xFF, 2, 0, 0};
    // The length is given because the array holds zero bytes, at the first of which a plain C
    // string would end.
    EXPECT_EQ(bytes, QByteArray(reinterpret_cast<const char*>(expected), 44));
}

// A restored window lies whole, frame and all, on the screen, at no less
// than its least size; a damaged record is not used at all.
TEST(WindowPlacement, ARestoredClientAreaIsWholeOnTheScreenAtItsLeastSize)
{
    struct Case {
        const char* what;
        CRect stored;
        // Rows with 44, the size of the whole record, can be used; 0 and junk must be refused
        // although their rectangle is good.
        DWORD length;
        // A default QSize is -1 by -1, so it raises neither width nor height.
        QSize least;
        const QList<QRect>& screens;
        QRect expected; // null: not used
    };
    // The size is raised to the least size first, then the window is moved in with its frame. One
    // pixel wide at the right: the width becomes 300, and left 1280 - 4 - 300 = 976. One row high
    // at the bottom: the height becomes 128, and top 800 - 4 - 128 = 668.
    const Case cases[] = {
        {"on the screen", CRect(40, 60, 840, 710), 44, QSize(100, 100), kSmallScreen, QRect(40, 60, 800, 650)},
        {"one pixel wide at the right edge", CRect(1279, 100, 1280, 700), 44, QSize(300, 200), kSmallScreen,
         QRect(976, 100, 300, 600)},
        {"one row high at the bottom edge", CRect(100, 799, 900, 800), 44, QSize(256, 128), kSmallScreen,
         QRect(100, 668, 800, 128)},
        {"bigger than the screen", CRect(-10, -10, 3000, 2000), 44, QSize(256, 128), kSmallScreen,
         QRect(4, 22, 1272, 774)},
        {"smaller than its least size, off the top left", CRect(-500, -500, -490, -490), 44, QSize(256, 128),
         kSmallScreen, QRect(4, 22, 256, 128)},
        {"a width that overflows an int", CRect(INT_MIN, 0, INT_MAX, 650), 44, QSize(), kSmallScreen,
         QRect(4, 22, 1272, 650)},
        {"at the far corner of int", CRect(INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX), 44, QSize(256, 128),
         kSmallScreen, QRect(1020, 668, 256, 128)},
        {"on the second screen", CRect(1400, 100, 2200, 750), 44, QSize(), kTwoScreens, QRect(1400, 100, 800, 650)},
        {"damaged: a length of nothing", CRect(40, 60, 840, 710), 0, QSize(), kSmallScreen, QRect()},
        {"damaged: junk for a length", CRect(40, 60, 840, 710), 0x7F3A1C02, QSize(), kSmallScreen, QRect()},
        {"no width", CRect(100, 100, 100, 700), 44, QSize(256, 128), kSmallScreen, QRect()},
        {"upside down", CRect(100, 700, 900, 100), 44, QSize(), kSmallScreen, QRect()},
        {"no screen", CRect(0, 0, 800, 650), 44, QSize(), QList<QRect>{}, QRect()},
    };
    for (const Case& c : cases) {
        CWindowPlacement wp;
        wp.length = c.length;
        wp.showCmd = 1;
        wp.normalPosition = c.stored;
        const std::optional<QRect> shown = CWindowPlacement::ClientOnScreen(wp, c.least, kFrame, c.screens);
        if (c.expected.isNull()) {
            EXPECT_FALSE(shown.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(shown.has_value()) << c.what;
        EXPECT_EQ(*shown, c.expected) << c.what;
    }
}
