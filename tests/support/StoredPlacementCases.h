#pragma once
#include <algorithm>
#include <type_traits>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>
#include "services/WindowPlacement.h"

// Stored placements a window must survive: one pixel wide at the screen's
// right edge or bigger than the screen, it opens whole on the screen at no
// less than its least size (a window that keeps its own size keeps it); a
// damaged record leaves it at its own size.
// store(placement) stores the record; open() shows the window with the
// stored record and gives it; ownSize is the size a damaged record leaves,
// or a call giving it just before that record is opened.
template <class Store, class Open, class OwnSize>
void ExpectStoredPlacementsOpenWholeOnTheScreen(Store store, Open open, OwnSize ownSize, bool keepsItsSize = false)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int right = screen.left() + screen.width();
    struct Case {
        const char* what;
        CRect stored;
        DWORD length;
    };
    const Case cases[] = {
        {"one pixel wide at the right edge", CRect(right - 1, screen.top() + 20, right, screen.top() + 400), 44},
        {"bigger than the screen", CRect(screen.left() - 50, screen.top() - 50, right + 3000, screen.bottom() + 3000), 44},
        {"damaged", CRect(0, 0, 30000, 30000), 0x7F3A1C02},
    };
    for (const Case& c : cases) {
        CWindowPlacement wp;
        wp.length = c.length;
        wp.showCmd = 1;
        wp.normalPosition = c.stored;
        ASSERT_TRUE(store(wp));
        QSize own;
        if constexpr (std::is_invocable_v<OwnSize>)
            own = ownSize();
        else
            own = ownSize;
        auto d = open();
        if (c.length != 44) {
            EXPECT_EQ(d->size(), own) << c.what;
            continue;
        }
        const QRect g = d->frameGeometry();
        EXPECT_TRUE(screen.contains(g)) << c.what << ": " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_GE(d->width(), std::min(d->minimumWidth(), screen.width())) << c.what;
        EXPECT_GE(d->height(), std::min(d->minimumHeight(), screen.height())) << c.what;
        if (keepsItsSize) {
            EXPECT_EQ(d->size(), own) << c.what;
        }
    }
}
