// The main view's tool windows keep their places while the main window
// changes what it shows: rows coming to the check-box panel, another view and
// the way back.
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "support/ShellFixture.h"
#include "MainViewTools.h"
#include "services/WindowPlacement.h"
#include "app/ui/DialogPlacement.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "systems/DesignCondition.h"
#include "views/ui/CheckBoxDlg.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"

namespace {

std::string Show(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class ToolWindowPlaces : public ShellTest {
protected:
    void ShowFrame()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        Frame()->setGeometry(screen.adjusted(10, 30, -10, -10));
        Frame()->show();
        Settle();
    }
    static void Settle()
    {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        // A window system frames and maps windows on its own time.
        QTest::qWait(QGuiApplication::platformName() == QLatin1String("offscreen") ? 10 : 300);
    }
    // The design conditions' section of the panel shown (0) or hidden (1),
    // as a new project or its property dialog leaves them, and the panel
    // refreshed after the diagram's paint.
    void SetConditionMode(int perUnit)
    {
        m_doc->GetDesignCondition()->m_perUnitTemperatures = perUnit;
        m_doc->UpdateAllViews();
        Frame()->PipingView()->viewport()->update();
        Settle();
    }
    QMap<QString, QRect> ToolRects() const
    {
        QMap<QString, QRect> rects;
        const QList<QPair<QString, QWidget*>> tools = MainViewTools(Frame());
        for (const auto& [name, tool] : tools)
            if (tool && tool->isVisible())
                rects.insert(name, tool->geometry());
        return rects;
    }
};

// Left near the screen's bottom edge by the user, the panel gains the design
// conditions' rows (a new project): it grows, its frame stays on the screen,
// and it goes back to the user's place when the rows go again.
TEST_F(ToolWindowPlaces, TheCheckBoxPanelGrowsOnTheScreenAndGoesBackToItsPlace)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    SetConditionMode(1);
    ShowFrame();
    CCheckBoxDlg* panel = Frame()->PipingView()->CheckBoxPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    const int low = panel->frameGeometry().height();
    const QPoint left(screen.right() - panel->frameGeometry().width() - 40, screen.bottom() - 2 - low + 1);
    panel->move(left);
    Settle();
    ASSERT_EQ(panel->frameGeometry().topLeft(), left);

    SetConditionMode(0);
    ASSERT_GT(panel->frameGeometry().height(), low) << "the conditions' rows did not come";
    EXPECT_TRUE(screen.contains(panel->frameGeometry())) << Show(panel->frameGeometry()) << " on " << Show(screen);
    EXPECT_EQ(panel->frameGeometry().left(), left.x());

    SetConditionMode(1);
    EXPECT_EQ(panel->frameGeometry().height(), low);
    EXPECT_EQ(panel->frameGeometry().topLeft(), left) << Show(panel->frameGeometry());
}

// The control, EC and LAN views hide the tool windows; on the way back to
// the main view each comes back at the rectangle it had. A window manager
// moves a window that comes back partly off the screen, so each lies whole on
// it, the check-box panel too after it grew near the bottom edge.
TEST_F(ToolWindowPlaces, TheToolWindowsComeBackWhereTheyWereFromEveryView)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    SetConditionMode(1);
    ShowFrame();
    CCheckBoxDlg* panel = Frame()->PipingView()->CheckBoxPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    // Not where an earlier test left it: the place is the user's own.
    panel->move(screen.left() + 300, screen.bottom() - 2 - panel->frameGeometry().height() + 1);
    Settle();
    const int low = panel->height();
    SetConditionMode(0);
    ASSERT_GT(panel->height(), low) << "the conditions' rows did not come";
    const QRect frame = Frame()->geometry();
    const QMap<QString, QRect> before = ToolRects();
    ASSERT_EQ(before.size(), 4);
    for (QWidget* tool : Frame()->ToolWindows())
        EXPECT_TRUE(screen.contains(tool->frameGeometry()))
            << tool->windowTitle().toStdString() << " " << Show(tool->frameGeometry());
    struct Way {
        const char* name;
        int there, back;
        IFrameModes::Mode mode;
    };
    for (const Way& w : {Way{"control view", 20276, 20152, IFrameModes::kControlView},
                         Way{"EC view", 20291, 20275, IFrameModes::kEcAssignmentView},
                         Way{"LAN view", 20277, 20289, IFrameModes::kLanConnectionView}}) {
        SCOPED_TRACE(w.name);
        ASSERT_TRUE(Frame()->Router().Execute(w.there));
        ASSERT_EQ(Frame()->Mode(), w.mode);
        Settle();
        ASSERT_TRUE(Frame()->Router().Execute(w.back));
        ASSERT_EQ(Frame()->Mode(), IFrameModes::kMainView);
        Settle();
        EXPECT_EQ(Frame()->geometry(), frame) << Show(Frame()->geometry());
        const QMap<QString, QRect> after = ToolRects();
        for (auto t = after.cbegin(); t != after.cend(); ++t)
            EXPECT_EQ(t.value(), before.value(t.key()))
                << t.key().toStdString() << " " << Show(t.value()) << ", before " << Show(before.value(t.key()));
        // The room box stays hidden on the way back from the EC and LAN views.
        if (!after.contains(QStringLiteral("room box")))
            CIndoorRoomDlg::Of(Frame())->SetShown(true);
        Settle();
    }
}

// A window manager as one frames windows where the suite runs without one:
// a maximized main window keeps its title bar and loses its borders; every
// other window gets a title bar and borders, and is shown before it has
// them (the window manager frames it later).
const QMargins kToolFrame(2, 24, 2, 5);
QMargins StandInFrameOf(const QWidget* window)
{
    if (!qobject_cast<const QMainWindow*>(window))
        return {};
    return window->isMaximized() ? QMargins(0, 24, 0, 0) : kToolFrame;
}

class StandInWindowManager {
public:
    StandInWindowManager() { SetWindowFrameSource(&m_source); }
    ~StandInWindowManager() { SetWindowFrameSource(nullptr); }

private:
    const WindowFrameSource m_source{&StandInFrameOf, true};
};

// The main window maximized: in every view each
// window shown, the views' own tool windows included, lies whole on the
// screen with the frame the window manager gives it.
TEST_F(ToolWindowPlaces, EveryViewsWindowsLieOnTheScreenUnderAMaximizedFrame)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A first start: no view's tool window has a stored place.
    const CWindowPlacement none{};
    QuorApp()->SetControllerToolboxPlacement(none);
    QuorApp()->SetEcToolboxPlacement(none);
    QuorApp()->SetHubToolboxPlacement(none);
    StandInWindowManager windowManager;
    Frame()->showMaximized();
    Settle();
    for (const int there : {20276, 20291, 20277}) {
        SCOPED_TRACE(there);
        ASSERT_TRUE(Frame()->Router().Execute(there));
        Settle();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w == Frame())
                continue;
            const QRect framed = w->geometry().marginsAdded(kToolFrame);
            EXPECT_TRUE(screen.contains(framed)) << w->windowTitle().toStdString() << " " << Show(framed);
        }
        ASSERT_TRUE(Frame()->Router().Execute(20289));
        Settle();
    }
}

// The main window moved by the user: each tool window moves with it by as
// much, not framed yet or framed (measured by another frame than the one it
// was moved by, one drifted a title bar down at every move).
TEST_F(ToolWindowPlaces, ToolWindowsMoveWithTheFrameByAsMuch)
{
    StandInWindowManager windowManager;
    ShowFrame();
    // Moves right after a change of state are the window manager's own.
    QTest::qWait(600);
    const QMap<QString, QRect> before = ToolRects();
    ASSERT_FALSE(before.isEmpty());
    const QPoint by(-7, -13);
    Frame()->move(Frame()->pos() + by);
    Settle();
    const QMap<QString, QRect> after = ToolRects();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(Show(after.value(it.key())), Show(it.value().translated(by))) << it.key().toStdString();
    Frame()->move(Frame()->pos() - by);
    Settle();
    EXPECT_EQ(ToolRects(), before);
}

} // namespace
