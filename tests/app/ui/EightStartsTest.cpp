// Windows where the user left them, start after start: the program is
// started, its windows are measured, it quits (storing every placement) and
// starts again, eight times, through the real shell.
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMap>
#include <QScreen>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/CutTexts.h"
#include "support/ShellFixture.h"
#include "MainViewTools.h"
#include "services/WindowPlacement.h"
#include "app/ui/DialogPlacement.h"
#include "rooms/RoomListBuild.h"
#include "systems/DesignCondition.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "views/ui/CheckBoxDlg.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"

// Rectangles in a failure message as x,y wxh.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

// Labels wider than a unit box's tree is at first.
const QString kSystemName = QStringLiteral("Nord\u2013S\u00fcd 50% Westfl\u00fcgel");
const QString kRoomName = QStringLiteral("B\u00fcro 2.0 Besprechung");
// Labels wider than a third of a 1280-pixel screen leaves a box's tree
// (426 less the list's 190), narrower than the half it has free.
const QString kLongSystemName = QStringLiteral("Nord\u2013S\u00fcd 50% Westfl\u00fcgel Erdgeschoss Ost");
const QString kLongRoomName = QStringLiteral("B\u00fcro 2.0 Besprechung Nordseite Ost");

std::string Show(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The window manager's part in a start, where the offscreen platform does
// nothing of the kind: a normal main window is framed only after it came up
// (its tool windows have taken their stored places by then), its client area
// moved by the title bar and border and put back, so its rectangle changes
// under them. A maximized one is maximized by the offscreen platform itself
// after the show, as by a window manager.
class CLateWindowManager : public QObject {
public:
    static constexpr int kTitle = 20;
    static constexpr int kBorder = 1;

    explicit CLateWindowManager(QWidget* frame) : m_frame(frame) { frame->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_frame && event->type() == QEvent::Show && !m_done) {
            m_done = true;
            if (!m_frame->isMaximized()) {
                const QRect g = m_frame->geometry();
                QMetaObject::invokeMethod(
                    m_frame,
                    [frame = m_frame, g] {
                        frame->setGeometry(g.translated(kBorder, kTitle));
                        QApplication::processEvents();
                        frame->setGeometry(g);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    QWidget* m_frame;
    bool m_done = false;
};

class EightStarts : public ShellTest {
protected:
    struct Windows {
        QRect mainNormal;
        bool maximized = false;
        QMap<QString, QRect> tools;
    };

    // A new user's first start: no window has a stored place.
    void ForgetEveryPlace()
    {
        m_shell.reset();
        m_doc.reset();
        const CWindowPlacement none{};
        QuorApp()->SetAppWindowPlacement(none);
        QuorApp()->SetToolboxWindowPlacement(none);
        QuorApp()->SetCheckBoxPlacement(none);
        QuorApp()->SetIndoorBoxPlacement(none);
        QuorApp()->SetIndoorRoomPlacement(none);
    }

    // One start: a new document with the long labels and a new shell, its
    // main window shown as the program shows it.
    void Start()
    {
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_doc->OnNewDocument();
        m_shell = std::make_unique<CApplicationShell>(m_doc.get());
        CRoomListRows rows(1);
        rows[0].m_strName = m_roomName;
        CRoomListIndoorRow unit;
        unit.m_strModel = QStringLiteral("RONE-P25DKT-N");
        unit.m_strGroup = QStringLiteral("1");
        unit.m_strRef = QStringLiteral("R");
        rows[0].m_units.assign(size_t(m_roomUnits), unit);
        {
            CScriptedUi ui;
            ASSERT_TRUE(CRoomListBuild::Run(*m_doc, rows));
        }
        ASSERT_TRUE(Current());
        Current()->SetName(m_systemName);
        // As with a project named on the command line and read before the
        // shell was made: the views' first update, then the main window.
        CLateWindowManager wm(Frame());
        ASSERT_TRUE(m_shell->Start({QStringLiteral("eight.vdz")}, {}, true));
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }

    // Quits as the user does: the main window closes, storing the places.
    void Quit()
    {
        Frame()->close();
        QApplication::processEvents();
        m_shell.reset();
        m_doc.reset();
    }

    void Run(bool maximized);
    void RenameBesideTheDefaultRoomBox();

    QString m_systemName = kSystemName;
    QString m_roomName = kRoomName;
    int m_roomUnits = 1;

    Windows Measure() const
    {
        Windows w;
        w.maximized = Frame()->isMaximized();
        w.mainNormal = Frame()->normalGeometry();
        const QList<QPair<QString, QWidget*>> tools = MainViewTools(Frame());
        for (const auto& [name, tool] : tools) {
            EXPECT_TRUE(tool && tool->isVisible()) << qPrintable(name);
            if (tool)
                w.tools.insert(name, tool->geometry());
        }
        return w;
    }

    // The list beside the tree holds a unit: its 72-pixel picture and its
    // model name side by side with the tree, not squeezed under them.
    void ExpectListRoomy(CUnitBoxDlg* box, const char* what) const
    {
        const QListWidget* list = box->List();
        const int unit = std::max(72, list->fontMetrics().horizontalAdvance(QStringLiteral("RONE-P25DKT-N")));
        EXPECT_GE(list->viewport()->width(), unit) << what;
    }

    void ExpectLabelsWhole(CUnitBoxDlg* box, const char* what) const
    {
        QTreeWidget* tree = box->Tree();
        tree->expandAll();
        QApplication::processEvents();
        EXPECT_EQ(CutTreeLabels(tree), QStringList()) << what;
    }

    // Each box whole on the screen with its frame, over no other tool window.
    void ExpectOnTheScreenOverNoOther(std::initializer_list<CUnitBoxDlg*> boxes, const QRect& screen) const
    {
        for (CUnitBoxDlg* b : boxes) {
            const QRect r = WindowFrameRect(b);
            EXPECT_TRUE(screen.contains(r)) << Show(r);
            for (const QWidget* tool : Frame()->ToolWindows()) {
                if (tool != b) {
                    EXPECT_FALSE(r.intersects(WindowFrameRect(tool))) << Show(r) << " " << Show(WindowFrameRect(tool));
                }
            }
        }
    }
};

// The user left the main window maximized over a normal rectangle of their
// own, the tool windows where they chose (the Indoor Unit box 311 wide,
// narrower than its long label wants, the check-box panel near the screen's
// bottom edge); every start after gives the same rectangles, the boxes' labels
// whole, no two tool windows on one place, each whole on the screen.
TEST_F(EightStarts, EveryWindowComesBackWhereTheUserLeftIt)
{
    for (const bool maximized : {true, false}) {
        SCOPED_TRACE(maximized ? "maximized" : "normal");
        Run(maximized);
    }
}

void EightStarts::Run(bool maximized)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (QGuiApplication::primaryScreen()->geometry() != QRect(0, 0, 1280, 800))
        GTEST_SKIP() << "runs on a 1280 x 800 screen of its own";
    m_shell.reset();
    m_doc.reset();

    // The first start, as a user leaves it.
    Start();
    const QRect normal(screen.left() + 40, screen.top() + 50, screen.width() - 120, screen.height() - 100);
    Frame()->setGeometry(normal);
    QApplication::processEvents();
    if (maximized) {
        Frame()->showMaximized();
        QApplication::processEvents();
    }
    CPipingViewWidget* view = Frame()->PipingView();
    CUnitBoxDlg* box = CIndoorPlaceDlg::Of(Frame());
    CUnitBoxDlg* rooms = CIndoorRoomDlg::Of(Frame());
    ASSERT_TRUE(view->ToolBox() && view->CheckBoxPanel() && box && rooms);
    view->ToolBox()->move(screen.topLeft() + QPoint(10, 60));
    box->setGeometry(QRect(screen.topLeft() + QPoint(120, 70), QSize(311, 160)));
    rooms->setGeometry(QRect(screen.topLeft() + QPoint(120, 270), QSize(300, 150)));
    CCheckBoxDlg* panel = view->CheckBoxPanel();
    // Near the bottom edge: only its current rows fit above it.
    panel->move(QPoint(screen.right() - panel->frameGeometry().width() - 4,
                       screen.bottom() - panel->frameGeometry().height() - 2));
    QApplication::processEvents();
    Quit();

    std::vector<Windows> starts;
    for (int i = 2; i <= 8; ++i) {
        SCOPED_TRACE(QStringLiteral("start %1").arg(i).toStdString());
        Start();
        const Windows w = Measure();
        EXPECT_EQ(w.maximized, maximized);
        EXPECT_EQ(w.mainNormal, normal) << (Show(w.mainNormal));
        ExpectLabelsWhole(box = CIndoorPlaceDlg::Of(Frame()), "indoor unit box");
        ExpectLabelsWhole(CIndoorRoomDlg::Of(Frame()), "room box");
        QList<QRect> outer;
        for (auto t = w.tools.cbegin(); t != w.tools.cend(); ++t) {
            const QRect r = t.value();
            EXPECT_TRUE(screen.contains(r.adjusted(-1, -CLateWindowManager::kTitle, 1, 1)))
                << qPrintable(t.key()) << " " << (Show(r));
            for (const QRect& other : outer)
                EXPECT_NE(r.topLeft(), other.topLeft()) << qPrintable(t.key());
            outer.append(r);
        }
        if (!starts.empty()) {
            for (auto t = w.tools.cbegin(); t != w.tools.cend(); ++t)
                EXPECT_EQ(t.value(), starts.front().tools.value(t.key()))
                    << qPrintable(t.key()) << " " << (Show(t.value())) << " at the second start "
                    << (Show(starts.front().tools.value(t.key())));
        }
        starts.push_back(w);
        // Restored down, the main window takes the normal rectangle the
        // user left; the tool windows stay where they are.
        if (i == 8 && maximized) {
            Frame()->showNormal();
            QApplication::processEvents();
            EXPECT_EQ(Frame()->geometry(), normal) << (Show(Frame()->geometry()));
            const Windows down = Measure();
            for (auto t = down.tools.cbegin(); t != down.tools.cend(); ++t)
                EXPECT_EQ(t.value(), w.tools.value(t.key())) << "restored down: " << qPrintable(t.key());
        }
        Quit();
    }
    // The box that had to grow for its label grew once, at the second start.
    EXPECT_GT(starts.front().tools.value(QStringLiteral("indoor unit box")).width(), 311);

    // Leaves a frame for the fixture's tear-down.
    SetUp();
}

} // namespace

namespace {

// The check-box panel is made with every row and shows only the current
// system's: left near the screen's bottom edge, it comes back there, not
// lifted by the rows it hides once filled.
TEST_F(ShellTest, TheCheckBoxPanelComesBackAtItsPlaceNearTheBottomEdge)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Frame()->setGeometry(screen.adjusted(10, 30, -10, -10));
    Frame()->show();
    QApplication::processEvents();
    CCheckBoxDlg* panel = Frame()->PipingView()->CheckBoxPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    const int filled = panel->frameGeometry().height();
    const int made = CCheckBoxDlg(nullptr).sizeHint().height();
    ASSERT_GT(made, filled) << "the panel shows every row: nothing to lift it";
    // Its frame's bottom edge 2 above the screen's.
    const QPoint left(screen.left() + 300, screen.bottom() - 2 - filled + 1 + (panel->geometry().top() - panel->frameGeometry().top()));
    panel->setGeometry(QRect(left, panel->size()));
    panel->SavePlacement();
    TearDown();
    SetUp();
    Frame()->setGeometry(screen.adjusted(10, 30, -10, -10));
    Frame()->show();
    QApplication::processEvents();
    panel = Frame()->PipingView()->CheckBoxPanel();
    EXPECT_EQ(panel->geometry().topLeft(), left);
    Frame()->hide();
}

} // namespace

namespace {

// A new user's first start with a project whose labels are wider than a
// unit box's first tree: no window stored, every tool window takes its
// default place, the unit boxes widened for their labels before they are
// placed. No two of them overlap, each lies on the screen, the labels whole.
TEST_F(EightStarts, AtTheFirstStartNoToolWindowCoversAnother)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.width() < 1280 || screen.height() < 800)
        GTEST_SKIP() << "runs on a screen of 1280 x 800 or more";
    ForgetEveryPlace();
    // Labels that need both boxes wider than their first size: their
    // default places leave them that width (wedged between the palette and
    // the panel, they were narrowed and cut them), and each list its room.
    m_roomUnits = 6;
    Start();
    const Windows w = Measure();
    ExpectLabelsWhole(CIndoorPlaceDlg::Of(Frame()), "indoor unit box");
    ExpectLabelsWhole(CIndoorRoomDlg::Of(Frame()), "room box");
    ExpectListRoomy(CIndoorPlaceDlg::Of(Frame()), "indoor unit box");
    ExpectListRoomy(CIndoorRoomDlg::Of(Frame()), "room box");
    EXPECT_GT(CIndoorRoomDlg::Of(Frame())->width(), 300) << "the room label did not ask for a wider box";
    EXPECT_GT(CIndoorPlaceDlg::Of(Frame())->width(), 300) << "the label did not ask for a wider box";
    QMap<QString, QRect> outer;
    for (auto t = w.tools.cbegin(); t != w.tools.cend(); ++t) {
        QWidget* tool = t.key() == QLatin1String("palette")             ? Frame()->PipingView()->ToolBox()
                        : t.key() == QLatin1String("check box panel") ? static_cast<QWidget*>(Frame()->PipingView()->CheckBoxPanel())
                        : t.key() == QLatin1String("indoor unit box") ? static_cast<QWidget*>(CIndoorPlaceDlg::Of(Frame()))
                                                                      : static_cast<QWidget*>(CIndoorRoomDlg::Of(Frame()));
        outer.insert(t.key(), WindowFrameRect(tool));
    }
    for (auto a = outer.cbegin(); a != outer.cend(); ++a) {
        EXPECT_TRUE(screen.contains(a.value())) << qPrintable(a.key()) << " " << Show(a.value());
        for (auto b = std::next(a); b != outer.cend(); ++b)
            EXPECT_FALSE(a.value().intersects(b.value()))
                << qPrintable(a.key()) << " " << Show(a.value()) << " covers " << qPrintable(b.key()) << " "
                << Show(b.value());
    }
    Quit();
    SetUp();
}

// A window manager's frames where the suite runs without one: a title bar
// and borders around every window, the main window's known as it shows, a
// tool window's once it is framed, after its first place was taken (as
// openbox frames them).
QMargins FramedLater(const QWidget* window)
{
    return window->isWindow() && window->parentWidget() ? QMargins() : QMargins(1, 24, 1, 4);
}

// A new user's first start on a 1600 x 1000 screen under a window manager,
// with a long system name and a room of six units: both boxes are widened for
// their labels before they take their default places, and those places leave
// them that room. Wedged between the palette and the check box panel at half
// the stretch between them, the Indoor Unit box cut the system name (its tree
// with no room to scroll it whole) and the room box's unit list was squeezed
// to about 60 pixels beside its tree (68 beside 283 under these frames).
TEST_F(EightStarts, OnAWideScreenTheFirstPlacesLeaveTheBoxesRoomForTheirLabels)
{
    if (QGuiApplication::primaryScreen()->geometry() != QRect(0, 0, 1600, 1000))
        GTEST_SKIP() << "runs on a 1600 x 1000 screen of its own";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ForgetEveryPlace();
    const WindowFrameSource frames{&FramedLater, true};
    SetWindowFrameSource(&frames);
    m_systemName = kLongSystemName;
    m_roomName = kLongRoomName;
    m_roomUnits = 6;
    Start();
    // The main window in the middle of the screen by its own move: left to
    // the window manager, it moved after the boxes had taken their places
    // beside it, and they followed it past the screen's edge onto the panel.
    const QPoint off = WindowFrameRect(Frame()).center() - screen.center();
    EXPECT_LE(off.manhattanLength(), 1) << Show(WindowFrameRect(Frame()));
    CUnitBoxDlg* box = CIndoorPlaceDlg::Of(Frame());
    CUnitBoxDlg* room = CIndoorRoomDlg::Of(Frame());
    ExpectLabelsWhole(box, "indoor unit box");
    ExpectLabelsWhole(room, "room box");
    ExpectListRoomy(box, "indoor unit box");
    ExpectListRoomy(room, "room box");
    ExpectOnTheScreenOverNoOther({box, room}, screen);
    SetWindowFrameSource(nullptr);
    Quit();
    SetUp();
}

// The check box panel's stored rectangle is the one it shows as the user
// quits, left at the screen's right edge after rows came and went.
TEST_F(EightStarts, TheCheckBoxPanelStoresTheRectangleItShows)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    m_shell.reset();
    m_doc.reset();
    const CWindowPlacement none{};
    QuorApp()->SetCheckBoxPlacement(none);
    Start();
    CCheckBoxDlg* panel = Frame()->PipingView()->CheckBoxPanel();
    ASSERT_TRUE(panel && panel->isVisible());
    for (const int perUnit : {0, 1}) {
        m_doc->GetDesignCondition()->m_perUnitTemperatures = perUnit;
        m_doc->UpdateAllViews();
        Frame()->PipingView()->viewport()->update();
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }
    const QRect outer = WindowFrameRect(panel);
    MoveWindowFrameTo(panel, QPoint(screen.right() + 1 - outer.width(), screen.top() + 190));
    QApplication::processEvents();
    const QRect shown = panel->geometry();
    Quit();
    CWindowPlacement stored;
    ASSERT_TRUE(QuorApp()->GetCheckBoxPlacement(&stored));
    const CRect& r = stored.normalPosition;
    const QRect kept(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
    EXPECT_EQ(kept, shown) << Show(kept) << " stored, " << Show(shown) << " shown";
    SetUp();
}

// On a 1280 x 800 screen, the boxes left at the first size with the screen
// free to their right: started again with labels wider than a third of the
// screen leaves their trees, each grows until its labels show whole (it
// stopped at a third, cutting the name's last word and the room's unit
// count "(6)"), covers no other tool window, and keeps that width start
// after start.
TEST_F(EightStarts, ABoxGrowsForItsLabelsWhereTheScreenHasRoom)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (QGuiApplication::primaryScreen()->geometry() != QRect(0, 0, 1280, 800))
        GTEST_SKIP() << "runs on a 1280 x 800 screen of its own";
    m_shell.reset();
    m_doc.reset();
    m_systemName = kLongSystemName;
    m_roomName = kLongRoomName;
    m_roomUnits = 6;
    Start();
    Frame()->setGeometry(screen.adjusted(20, 40, -20, -20));
    QApplication::processEvents();
    CPipingViewWidget* view = Frame()->PipingView();
    view->ToolBox()->move(screen.topLeft() + QPoint(30, 100));
    CIndoorPlaceDlg::Of(Frame())->setGeometry(QRect(screen.topLeft() + QPoint(150, 100), QSize(300, 160)));
    CIndoorRoomDlg::Of(Frame())->setGeometry(QRect(screen.topLeft() + QPoint(150, 330), QSize(300, 160)));
    MoveWindowFrameTo(view->CheckBoxPanel(), QPoint(screen.right() - WindowFrameRect(view->CheckBoxPanel()).width(),
                                                    screen.bottom() - WindowFrameRect(view->CheckBoxPanel()).height()));
    QApplication::processEvents();
    Quit();
    std::vector<QRect> boxes, rooms;
    for (int i = 2; i <= 4; ++i) {
        SCOPED_TRACE(i);
        Start();
        CUnitBoxDlg* box = CIndoorPlaceDlg::Of(Frame());
        CUnitBoxDlg* room = CIndoorRoomDlg::Of(Frame());
        ExpectLabelsWhole(box, "indoor unit box");
        ExpectLabelsWhole(room, "room box");
        EXPECT_GT(box->width(), screen.width() / 3);
        EXPECT_GT(room->width(), screen.width() / 3);
        ExpectOnTheScreenOverNoOther({box, room}, screen);
        boxes.push_back(box->geometry());
        rooms.push_back(room->geometry());
        Quit();
    }
    EXPECT_EQ(boxes[2], boxes[0]) << Show(boxes[2]) << " " << Show(boxes[0]);
    EXPECT_EQ(rooms[2], rooms[0]) << Show(rooms[2]) << " " << Show(rooms[0]);
    SetUp();
}

// A shown Indoor Unit box whose system is renamed to a longer name widens
// for it; with the room box just right of it, it grows to the left (or
// stands left of it) instead of over the room box.
TEST_F(EightStarts, AWideningBoxGrowsAwayFromItsNeighbour)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.width() < 1280 || screen.height() < 800)
        GTEST_SKIP() << "runs on a screen of 1280 x 800 or more";
    Frame()->setGeometry(screen.adjusted(20, 40, -20, -20));
    Frame()->show();
    QApplication::processEvents();
    CIndoorPlaceDlg* box = CIndoorPlaceDlg::Of(Frame());
    CIndoorRoomDlg* rooms = CIndoorRoomDlg::Of(Frame());
    ASSERT_TRUE(box && box->isVisible() && rooms && rooms->isVisible());
    box->setGeometry(QRect(screen.topLeft() + QPoint(400, 300), QSize(300, 200)));
    QApplication::processEvents();
    const QRect before = WindowFrameRect(box);
    MoveWindowFrameTo(rooms, QPoint(before.right() + 6, before.top()));
    // The palette's first place (x 184 on this screen) leaves the box 126
    // pixels to its left where it must grow by 151: put it at the screen's
    // edge, so the left is clear whatever place an earlier start stored.
    CToolBox* palette = Frame()->PipingView()->ToolBox();
    ASSERT_TRUE(palette);
    MoveWindowFrameTo(palette, screen.topLeft());
    QApplication::processEvents();
    ASSERT_FALSE(before.intersects(WindowFrameRect(rooms)));

    Current()->SetName(kSystemName + QStringLiteral(" Erdgeschoss"));
    box->FillSystemTree();
    QApplication::processEvents();
    const QRect after = WindowFrameRect(box);
    EXPECT_GT(after.width(), before.width()) << "the longer name did not widen the box";
    EXPECT_EQ(after.top(), before.top()) << Show(after);
    EXPECT_FALSE(after.intersects(WindowFrameRect(rooms))) << Show(after) << " " << Show(WindowFrameRect(rooms));
    ExpectLabelsWhole(box, "indoor unit box");

    Frame()->hide();
}

// Hemmed in, the palette 6 to its left and the room box 40 to its right,
// no place on its row is clear: the box grows as far as the room box lets
// it, and its tree scrolls sideways to the rest of the label.
TEST_F(EightStarts, AHemmedInBoxGrowsOnlyAsFarAsIsClear)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.width() < 1280 || screen.height() < 800)
        GTEST_SKIP() << "runs on a screen of 1280 x 800 or more";
    Frame()->setGeometry(screen.adjusted(20, 40, -20, -20));
    Frame()->show();
    QApplication::processEvents();
    CIndoorPlaceDlg* box = CIndoorPlaceDlg::Of(Frame());
    CIndoorRoomDlg* rooms = CIndoorRoomDlg::Of(Frame());
    CToolBox* palette = Frame()->PipingView()->ToolBox();
    CCheckBoxDlg* panel = Frame()->PipingView()->CheckBoxPanel();
    ASSERT_TRUE(box && box->isVisible() && rooms && rooms->isVisible() && palette && panel);
    box->setGeometry(QRect(screen.topLeft() + QPoint(400, 120), QSize(300, 200)));
    QApplication::processEvents();
    const QRect hemmed = WindowFrameRect(box);
    MoveWindowFrameTo(palette, QPoint(hemmed.left() - 6 - WindowFrameRect(palette).width(), hemmed.top() - 50));
    MoveWindowFrameTo(rooms, QPoint(hemmed.right() + 41, hemmed.top()));
    MoveWindowFrameTo(panel, QPoint(screen.right() - WindowFrameRect(panel).width(), screen.bottom() - WindowFrameRect(panel).height()));
    QApplication::processEvents();
    Current()->SetName(kSystemName + QStringLiteral(" Erdgeschoss Besprechung Nord"));
    box->FillSystemTree();
    QApplication::processEvents();
    const QRect grown = WindowFrameRect(box);
    EXPECT_EQ(grown.left(), hemmed.left()) << Show(grown);
    EXPECT_EQ(grown.right(), WindowFrameRect(rooms).left() - 1) << Show(grown) << " " << Show(WindowFrameRect(rooms));
    for (const QWidget* tool : Frame()->ToolWindows())
        if (tool != box) {
            EXPECT_FALSE(grown.intersects(WindowFrameRect(tool))) << Show(grown) << " " << Show(WindowFrameRect(tool));
        }
    box->Tree()->expandAll();
    QApplication::processEvents();
    const QStringList cut = CutTexts(box);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
    Frame()->hide();
}

// A label longer than the widest a box grows to (the screen's width) is
// read by scrolling the tree sideways: its column holds it whole.
TEST_F(EightStarts, ALabelWiderThanTheWidestBoxScrollsWhole)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.width() < 1280 || screen.height() < 800)
        GTEST_SKIP() << "runs on a screen of 1280 x 800 or more";
    QString name = kSystemName;
    while (QFontMetrics(QApplication::font()).horizontalAdvance(name) <= screen.width())
        name += QStringLiteral(" Erdgeschoss Besprechungsr\u00e4ume Nord");
    Current()->SetName(name);
    Frame()->setGeometry(screen.adjusted(20, 40, -20, -20));
    Frame()->show();
    QApplication::processEvents();
    CIndoorPlaceDlg* box = CIndoorPlaceDlg::Of(Frame());
    ASSERT_TRUE(box && box->isVisible());
    QTreeWidget* tree = box->Tree();
    tree->expandAll();
    QApplication::processEvents();
    EXPECT_LE(WindowFrameRect(box).width(), screen.width());
    ASSERT_GT(tree->topLevelItemCount(), 0);
    QTreeWidgetItem* label = tree->topLevelItem(0);
    ASSERT_EQ(label->text(0), Current()->GetName());
    const int wants = tree->visualItemRect(label).left() + tree->fontMetrics().horizontalAdvance(label->text(0));
    ASSERT_GT(wants, tree->viewport()->width()) << "the label fits without scrolling";
    EXPECT_GE(tree->header()->sectionSize(0), wants);
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
    const QStringList cut = CutTexts(box);
    EXPECT_TRUE(cut.isEmpty()) << qPrintable(cut.join(QLatin1Char('\n')));
    Frame()->hide();
}

// Left narrower than its label wants, the check-box panel just right of it:
// at the next starts the box comes back and widens only as far as the
// panel lets it, the same at every start.
TEST_F(EightStarts, ARestoredBoxWidensOnlyWhereItIsClear)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.width() < 1280 || screen.height() < 800)
        GTEST_SKIP() << "runs on a screen of 1280 x 800 or more";
    // The panel 20 clear of the box's right edge; then touching it by a
    // column, as a frame assumed a pixel wider than the one drawn makes it.
    for (const int apart : {20, 0}) {
        SCOPED_TRACE(apart);
        m_shell.reset();
        m_doc.reset();
        Start();
        Frame()->setGeometry(screen.adjusted(20, 40, -20, -20));
        QApplication::processEvents();
        CPipingViewWidget* view = Frame()->PipingView();
        CIndoorPlaceDlg* box = CIndoorPlaceDlg::Of(Frame());
        view->ToolBox()->move(screen.topLeft() + QPoint(30, 100));
        CIndoorRoomDlg::Of(Frame())->setGeometry(QRect(screen.topLeft() + QPoint(150, 100), QSize(300, 150)));
        box->setGeometry(QRect(screen.topLeft() + QPoint(150, 500), QSize(300, 160)));
        QApplication::processEvents();
        const QRect left = WindowFrameRect(box);
        MoveWindowFrameTo(view->CheckBoxPanel(), QPoint(left.right() + 1 + apart - (apart == 0), screen.top() + 380));
        QApplication::processEvents();
        Quit();
        std::vector<QRect> rects;
        for (int i = 2; i <= 4; ++i) {
            SCOPED_TRACE(i);
            Start();
            box = CIndoorPlaceDlg::Of(Frame());
            const QRect r = WindowFrameRect(box);
            const QRect panel = WindowFrameRect(Frame()->PipingView()->CheckBoxPanel());
            if (apart > 0) {
                EXPECT_FALSE(r.intersects(panel)) << Show(r) << " " << Show(panel);
                EXPECT_EQ(r.right(), panel.left() - 1) << Show(r) << " " << Show(panel);
            } else {
                EXPECT_EQ(r, left) << Show(r) << " " << Show(panel);
            }
            rects.push_back(r);
            Quit();
        }
        EXPECT_EQ(rects[1], rects[0]) << Show(rects[1]);
        EXPECT_EQ(rects[2], rects[0]) << Show(rects[2]);
    }
    SetUp();
}

// A first start's default places on a 1280 x 800 screen, the system's name
// short; renamed to 40 characters, the Indoor Unit box stood hemmed in by the
// room box at its default place 7 to its right, grew only to 309 and cut the
// name at every start. Both boxes stand where the program put them, so they
// are laid out again for the longer label: the tree shows it whole, no tool
// window covers another, and the rectangles stay so start after start. The
// same where a window manager frames the boxes after their first places,
// a few pixels off the frames assumed then.
// A tool window's frame as a window manager draws it once it framed the
// window, none before (the placement assumes a slightly wider one then).
QMargins g_toolFrame;
QMargins FramedAfterPlacing(const QWidget* window)
{
    return window->isWindow() && window->parentWidget() ? g_toolFrame : QMargins(1, 24, 1, 4);
}

TEST_F(EightStarts, ARenamedSystemsBoxBesideTheDefaultRoomBoxShowsTheNameWhole)
{
    if (QGuiApplication::primaryScreen()->geometry() != QRect(0, 0, 1280, 800))
        GTEST_SKIP() << "runs on a 1280 x 800 screen of its own";
    const WindowFrameSource framed{&FramedAfterPlacing, true};
    for (const WindowFrameSource* frames : {static_cast<const WindowFrameSource*>(nullptr), &framed}) {
        SCOPED_TRACE(frames ? "framed later" : "unframed");
        SetWindowFrameSource(frames);
        RenameBesideTheDefaultRoomBox();
        SetWindowFrameSource(nullptr);
        SetUp();
    }
}

void EightStarts::RenameBesideTheDefaultRoomBox()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ForgetEveryPlace();
    m_systemName = QStringLiteral("System 1");
    g_toolFrame = QMargins();
    Start();
    g_toolFrame = QMargins(1, 21, 1, 4);
    CIndoorPlaceDlg* box = CIndoorPlaceDlg::Of(Frame());
    CIndoorRoomDlg* room = CIndoorRoomDlg::Of(Frame());
    ASSERT_TRUE(box && box->isVisible() && room && room->isVisible());
    // Forty characters: wider than the first tree, narrower than the screen.
    const QString name = QStringLiteral("Nord\u2013S\u00fcd 50% Westfl\u00fcgel Erdgeschoss Nord");
    ASSERT_EQ(name.size(), 40);
    Current()->SetName(name);
    box->FillSystemTree();
    QApplication::processEvents();
    ExpectLabelsWhole(box, "indoor unit box");
    EXPECT_EQ(box->Tree()->horizontalScrollBar()->maximum(), 0);
    ExpectOnTheScreenOverNoOther({box, room}, screen);
    const QRect boxAt = box->geometry();
    const QRect roomAt = room->geometry();
    Quit();
    for (int i = 2; i <= 3; ++i) {
        SCOPED_TRACE(i);
        m_systemName = name;
        Start();
        box = CIndoorPlaceDlg::Of(Frame());
        room = CIndoorRoomDlg::Of(Frame());
        ExpectLabelsWhole(box, "indoor unit box");
        EXPECT_EQ(box->Tree()->horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(box->geometry(), boxAt) << Show(box->geometry()) << " " << Show(boxAt);
        EXPECT_EQ(room->geometry(), roomAt) << Show(room->geometry()) << " " << Show(roomAt);
        Quit();
    }
}

} // namespace
