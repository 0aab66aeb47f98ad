// Stored window placements brought onto the screens there are.
#include <climits>
#include <gtest/gtest.h>

#include "app/WindowPlacement.h"

namespace {
const QList<QRect> kOneScreen = {QRect(0, 0, 1280, 1024)};
// Two screens side by side, the second one shorter.
const QList<QRect> kTwoScreens = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
} // namespace

TEST(WindowPlacement, StoredRectanglesAreKeptOnTheScreen)
{
    struct Case {
        const char* what;
        CRect stored;
        const QList<QRect>& screens;
        QRect expected; // null: ignored
    };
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
    EXPECT_EQ(CWindowPlacement::KeepOnScreen({1284, 460}, panel, kOneScreen), QRect(980, 324, 300, 700));
    EXPECT_EQ(CWindowPlacement::KeepOnScreen({INT_MAX, INT_MIN}, panel, kOneScreen), QRect(980, 0, 300, 700));
    EXPECT_EQ(CWindowPlacement::KeepOnScreen({3000, 100}, panel, kTwoScreens), QRect(2900, 100, 300, 700));
}
