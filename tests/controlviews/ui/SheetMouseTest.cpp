// The user side of the arrangement sheet: real mouse events, check boxes,
// tips, drags of toolbox payloads over every place the sheet tells apart,
// the drops reaching the listener after the event, automatic scrolling.
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "controlviews/DragPayload.h"
#include "controlviews/SheetClock.h"
#include "controlviews/ui/ControllerToolbox.h"
#include "controlviews/ui/SheetFixture.h"

using namespace sheetfix;

namespace {

class TestClock : public CSheetClock {
public:
    qint64 now = 0;
    qint64 TimeOfDayMs() const override { return now; }
};

QString KeyOf(const char* model)
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    const QString m = QString::fromLatin1(model);
    if (const CGeneralSpec* s = c->FindSystemControllerSpec(m))
        return MakeDragPayloadText(*s);
    if (const CGeneralSpec* s = c->FindRemoteControllerSpec(m))
        return MakeDragPayloadText(*s);
    if (const CGeneralSpec* s = c->FindAerwynSpec(m))
        return MakeDragPayloadText(*s);
    if (const CGeneralSpec* s = c->FindPiAiDidoSpec(m))
        return MakeDragPayloadText(*s);
    return QString();
}

// A K system, group G1 of one unit with one remote controller, one system
// controller, one interlocked ventilation unit and one PI/AI/DIDO
// controller: interface drop column 8, system pair 9-10 and drop 11,
// ventilation pair 12-13 and drop 14, PI/AI/DIDO pair 15-16 and drop 17;
// the block is rows 4-6, the trailing rows 7-8.
class SheetMouseTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        CSystem* k = KSystem();
        unit = Units(k->GetRoot(), 0, 1, "K-I")[0];
        g1 = Group("G1", {unit}, {"A-RC2"});
        sc = Controller("A-SC1", 201);
        aw = Aerwyn("", 1);
        dd = Dcmc(5);
        FillAndFormat();
        m_window->show();
        m_listener.calls.clear();
        m_listener.selections.clear();
    }
    QPoint Px(int col, int row) const
    {
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(m_sheet->GetCellPos(col, row, &x, &y, &w, &h)) << col << "," << row;
        return QPoint(m_sheet->TwipsToPixelsX(x + w / 2), m_sheet->TwipsToPixelsY(y + h / 2));
    }
    QPoint Twips(int col, int row) const
    {
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(m_sheet->GetCellPos(col, row, &x, &y, &w, &h)) << col << "," << row;
        return QPoint(x + w / 2, y + h / 2);
    }
    void Click(int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseClick(m_sheet->viewport(), b, {}, Px(col, row));
    }
    // Enter, move and drop through the grid's own event handlers.
    bool DragOver(const QString& text, int col, int row)
    {
        QMimeData data;
        data.setText(text);
        const QPoint p = Px(col, row);
        QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_sheet->viewport(), &enter);
        QDragMoveEvent move(p, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_sheet->viewport(), &move);
        return move.isAccepted() && m_source.IsDropAllowed();
    }
    void Drop(const QString& text, int col, int row)
    {
        QMimeData data;
        data.setText(text);
        // A drop always follows an enter, which makes the sheet the target.
        QDragEnterEvent enter(Px(col, row), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(m_sheet->viewport(), &enter);
        m_listener.queries.clear();
        QDropEvent drop(QPointF(Px(col, row)), Qt::CopyAction, &data, Qt::NoButton, {});
        QCoreApplication::sendEvent(m_sheet->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    }

    CIndoorDevice* unit = nullptr;
    CGroup* g1 = nullptr;
    CSystemController* sc = nullptr;
    CAerwyn* aw = nullptr;
    CDCMC* dd = nullptr;
};

} // namespace

TEST_F(SheetMouseTest, ClicksSelectByCellKind)
{
    CODAViewFpSpread& s = *m_sheet;
    Click(5, 4); // remote controller
    EXPECT_EQ(s.SelectedAnchor(), CSheetCell(4, 5));
    EXPECT_EQ(s.SelectedRange(), CSheetRange(4, 5, 4, 7));
    // The outline is drawn in the selection colour.
    COLORREF colour = 0;
    int style = 0;
    s.GetCellBorder(7, 4, CFpspread::kEdgeRight, &colour, &style);
    EXPECT_EQ(style, CFpspread::kBorderSolid);
    EXPECT_EQ(colour, CODAViewFpSpread::kSelectionColor);

    // A right click on a group or a unit leaves the selection.
    Click(2, 5, Qt::RightButton);
    Click(3, 6, Qt::RightButton);
    EXPECT_EQ(s.SelectedAnchor(), CSheetCell(4, 5));
    // A right click on a drop column leaves it too; a left click clears it.
    Click(11, 5, Qt::RightButton);
    EXPECT_EQ(s.SelectedAnchor(), CSheetCell(4, 5));
    Click(11, 5);
    EXPECT_TRUE(s.SelectedAnchor().IsNone());
    s.GetCellBorder(7, 4, CFpspread::kEdgeRight, &colour, &style);
    EXPECT_NE(style, CFpspread::kBorderSolid);

    struct Case {
        int col, row, kind;
        CSheetCell anchor;
    } cases[] = {
        {1, 5, CODAViewFpSpread::kHitGroup, {4, 1}},
        {4, 6, CODAViewFpSpread::kHitIndoorUnit, {4, 3}},
        {10, 2, CODAViewFpSpread::kHitSystemController, {1, 9}},
        {9, 5, CODAViewFpSpread::kHitSystemControllerCheck, {4, 9}},
        {13, 3, CODAViewFpSpread::kHitAerwyn, {1, 12}},
        {12, 4, CODAViewFpSpread::kHitAerwynCheck, {4, 12}},
        {15, 1, CODAViewFpSpread::kHitDcmc, {1, 15}},
        {15, 5, CODAViewFpSpread::kHitNone, {}},
        {3, 2, CODAViewFpSpread::kHitNone, {}},
        {8, 5, CODAViewFpSpread::kHitNone, {}},
    };
    for (const Case& c : cases) {
        CSheetCell anchor;
        CSheetRange range;
        EXPECT_EQ(s.HitTest(CSheetCell(c.row, c.col), &anchor, &range), c.kind) << c.row << "," << c.col;
        EXPECT_EQ(anchor, c.anchor) << c.row << "," << c.col;
    }
    Click(13, 2);
    EXPECT_EQ(s.SelectedAnchor(), CSheetCell(1, 12));
    EXPECT_EQ(m_listener.selections.last(), QStringLiteral("1,12"));
    SaveScreenshot(m_window.get(), QStringLiteral("sheet_selected_aerwyn"));
}

TEST_F(SheetMouseTest, CheckBoxesReportTheStateBeforeAndNeverToggle)
{
    CODAViewFpSpread& s = *m_sheet;
    ASSERT_EQ(s.GetCellType(9, 4), CFpspread::kTypeCheckBox);
    ASSERT_EQ(s.GetCellType(12, 4), CFpspread::kTypeCheckBox);
    Click(9, 5);
    Click(12, 4);
    s.SetText(9, 4, QStringLiteral("1"));
    Click(9, 4);
    EXPECT_EQ(m_listener.calls, (QStringList{QStringLiteral("SystemControllerMark G1 A-SC1 0"),
                                             QStringLiteral("AerwynMark G1 K-I A-AW 0"),
                                             QStringLiteral("SystemControllerMark G1 A-SC1 1")}));
    // The box shows what the listener sets, not what was clicked.
    EXPECT_EQ(s.GetText(9, 4), QStringLiteral("1"));
    EXPECT_EQ(s.GetText(12, 4), QString());

    // Press on one box and release on another: nothing.
    m_listener.calls.clear();
    QTest::mousePress(s.viewport(), Qt::LeftButton, {}, Px(9, 4));
    QTest::mouseRelease(s.viewport(), Qt::LeftButton, {}, Px(12, 4));
    EXPECT_TRUE(m_listener.calls.isEmpty());

    // The hand over a box, the arrow elsewhere.
    QTest::mouseMove(s.viewport(), Px(12, 5));
    EXPECT_EQ(s.GetCursorStyle(), 2);
    QTest::mouseMove(s.viewport(), Px(2, 5));
    EXPECT_EQ(s.GetCursorStyle(), 1);

    // Without a listener nothing is reported.
    s.SetListener(nullptr);
    Click(9, 4);
    EXPECT_TRUE(m_listener.calls.isEmpty());
}

TEST_F(SheetMouseTest, TipsPerKind)
{
    struct Case {
        int col, row;
        const char* tip;
    } cases[] = {
        {3, 4, "K-I"}, {6, 4, "A-RC2"}, {9, 2, "A-SC1"}, {12, 1, "A-AW"}, // shown
        {1, 4, nullptr}, {9, 4, nullptr}, {15, 1, nullptr}, {11, 5, nullptr}, // group, box, PI/AI/DIDO, drop column
    };
    for (const Case& c : cases) {
        bool multi = false;
        int width = 0;
        QString tip;
        const bool shown = m_sheet->GetTextTip(c.col, c.row, &multi, &width, &tip);
        EXPECT_EQ(shown, c.tip != nullptr) << c.row << "," << c.col;
        if (c.tip) {
            EXPECT_EQ(tip, QString::fromLatin1(c.tip));
            EXPECT_TRUE(multi);
            EXPECT_EQ(width, 1800);
        }
    }
}

TEST_F(SheetMouseTest, DragsOverEveryPlace)
{
    struct Case {
        const char* model;
        int col, row;
        bool accepted;
        const char* query; // the listener's question, or none
    } cases[] = {
        {"A-SC1", 9, 4, false, nullptr},                         // a check box
        {"A-SC1", 11, 5, true, "CanDropSystemController A-SC1"}, // system-controller drop column
        {"S-IF", 11, 5, false, nullptr},                         // an interface is not a system controller
        {"S-HN", 11, 5, false, nullptr},                         // class 4: neither
        {"A-AW", 14, 8, true, "CanDropAerwyn A-AW"},             // ventilation drop column, to the last row
        {"A-RC2", 6, 5, true, "CanDropRemoteController A-RC2 G1"}, // over a block
        {"S-VXC", 7, 6, true, "CanDropVxc S-VXC G1"},
        {"A-RC2", 6, 7, false, nullptr},                         // the trailing rows
        {"A-RC2", 6, 2, true, nullptr},                          // the header rows of columns 5-7
        {"A-DD", 17, 4, true, "CanDropDcmc A-DD"},
        {"S-IF", 8, 6, true, "CanDropInterface S-IF"},
        {"A-SC1", 8, 6, false, nullptr},
        {"A-RC2", 3, 5, false, nullptr},                         // anything else
        {"A-SC1", 15, 1, false, nullptr},
    };
    for (const Case& c : cases) {
        m_listener.queries.clear();
        EXPECT_EQ(DragOver(KeyOf(c.model), c.col, c.row), c.accepted) << c.model << " " << c.row << "," << c.col;
        // Entering and moving both ask.
        m_listener.queries.removeDuplicates();
        if (c.query)
            EXPECT_EQ(m_listener.queries, QStringList{QString::fromLatin1(c.query)}) << c.model;
        else
            EXPECT_TRUE(m_listener.queries.isEmpty()) << c.model << " " << qPrintable(m_listener.queries.join(','));
    }
    // The listener's refusal refuses; a foreign text or no text refuses.
    m_listener.refuse = 1;
    EXPECT_FALSE(DragOver(KeyOf("A-SC1"), 11, 5));
    m_listener.refuse = 0;
    EXPECT_FALSE(DragOver(QStringLiteral("some foreign text of a drag"), 11, 5));
    QMimeData none;
    const QPoint p = Px(11, 5);
    QDragMoveEvent move(p, Qt::CopyAction, &none, Qt::LeftButton, {});
    QCoreApplication::sendEvent(m_sheet->viewport(), &move);
    EXPECT_FALSE(move.isAccepted());
    // Leaving the sheet clears the flag.
    EXPECT_TRUE(DragOver(KeyOf("A-SC1"), 11, 5));
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(m_sheet->viewport(), &leave);
    EXPECT_EQ(m_source.IsDropAllowed(), 0);
}

// Every refused place leaves the drag's source a text to say at the release:
// a place of another kind says where the model goes, a rule without a message
// of its own says so in general words; an accepted place leaves none.
TEST_F(SheetMouseTest, EveryRefusedPlaceLeavesTheSourceItsReason)
{
    const QString central =
        QStringLiteral("Controller cannot be placed here.\nDrop it on \"DROP HERE\" of the \"System R/C\" column.");
    struct Case {
        const char* what;
        const char* model;
        int col, row;
        int refuse; // the listener's answer
        QString said;
    } cases[] = {
        {"a central controller on the ventilation column", "A-SC1", 14, 5, 0, central},
        {"a central controller on the PI/AI/DIDO column", "A-SC1", 17, 5, 0, central},
        {"a central controller on the interface column", "A-SC1", 8, 6, 0, central},
        {"a central controller on a check box", "A-SC1", 9, 4, 0, central},
        {"a ventilation unit on the central controller column", "A-AW", 11, 5, 0,
         QStringLiteral("Lossnay cannot be placed here.\nDrop it on \"DROP HERE\" of the \"Aerwyn\" column.")},
        {"an interface on the central controller column", "S-IF", 11, 5, 0,
         QStringLiteral("TW Adapter cannot be placed here.\nDrop it on \"DROP HERE\" of the \"Interface\" column.")},
        {"a remote controller below the blocks", "A-RC2", 6, 7, 0,
         QStringLiteral("Remote cannot be placed here.\nDrop it on the \"Local remote controller / VXC\" cells of a "
                        "group.")},
        {"a model of no place", "S-HN", 11, 5, 0, QStringLiteral("Honeywell cannot be placed on this sheet.")},
        {"a rule without a message", "A-SC1", 11, 5, 1,
         QStringLiteral("Controller cannot be added here: the control system's rules do not allow it.")},
        {"an accepted place", "A-SC1", 11, 5, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_listener.refuse = c.refuse;
        EXPECT_EQ(DragOver(KeyOf(c.model), c.col, c.row), c.said.isEmpty());
        EXPECT_EQ(m_source.Refusal(), c.said);
    }
    m_listener.refuse = 0;
}

TEST_F(SheetMouseTest, DropsReachTheListenerAfterTheEvent)
{
    struct Case {
        const char* model;
        int col, row;
        const char* call;
    } cases[] = {
        {"A-SC1", 11, 5, "SystemControllerDropped A-SC1 A-SC1"},
        {"A-AW", 14, 5, "AerwynDropped A-AW A-AW"},
        {"A-RC2", 6, 5, "RemoteControllerDropped A-RC2 G1"},
        {"A-RC2", 5, 1, "RemoteControllerOnHeader A-RC2"},
        {"A-DD", 17, 5, "DcmcDropped A-DD A-DD"},
        {"S-IF", 8, 5, "InterfaceDropped S-IF"},
        {"S-VXC", 6, 6, "VxcDropped S-VXC G1"},
        {"S-HN", 11, 5, nullptr},
    };
    for (const Case& c : cases) {
        m_listener.calls.clear();
        Drop(KeyOf(c.model), c.col, c.row);
        // Not yet: the listener may open a dialog, so it runs after the drag.
        EXPECT_TRUE(m_listener.calls.isEmpty()) << c.model;
        QCoreApplication::processEvents();
        if (c.call)
            EXPECT_EQ(m_listener.calls, QStringList{QString::fromLatin1(c.call)}) << c.model;
        else
            EXPECT_TRUE(m_listener.calls.isEmpty()) << c.model;
    }
}

TEST_F(SheetMouseTest, AutoScrollIsThrottled)
{
    // Enough rows to scroll.
    CSystem* k2 = AddSystem("K", "K-O1");
    auto more = Units(k2->GetRoot(), 0, 12, "K-I");
    int n = 0;
    for (CIndoorDevice* u : more)
        Group(("H" + std::to_string(++n)).c_str(), {u});
    FillAndFormat();
    m_window->resize(900, 300);
    QCoreApplication::processEvents();
    TestClock clock;
    CSheetClock::SetForTests(&clock);
    CSheetClock::s_lastScrollTime = -1;
    m_sheet->SetTopRow(10);
    int cx = 0, cy = 0, cw = 0, ch = 0;
    ASSERT_TRUE(m_sheet->GetCellPos(7, 3, &cx, &cy, &cw, &ch));
    const QPoint nearTop(cx + cw + 400, cy + ch + 100);
    clock.now = 1000;
    m_sheet->OnDragOver(nullptr, nearTop.x(), nearTop.y(), 2);
    EXPECT_EQ(m_sheet->GetTopRow(), 9);
    clock.now = 1100;
    m_sheet->OnDragOver(nullptr, nearTop.x(), nearTop.y(), 2);
    EXPECT_EQ(m_sheet->GetTopRow(), 9);
    clock.now = 1300;
    m_sheet->OnDragOver(nullptr, nearTop.x(), nearTop.y(), 2);
    EXPECT_EQ(m_sheet->GetTopRow(), 8);
    // Near the bottom edge it scrolls down.
    int width = 0, height = 0;
    m_sheet->GetClientArea(&width, &height);
    clock.now = 2000;
    m_sheet->OnDragOver(nullptr, cx + cw + 400, height - 100, 2);
    EXPECT_EQ(m_sheet->GetTopRow(), 9);
    CSheetClock::SetForTests(nullptr);
}

// A drag near an edge scrolls only while rows or columns lie beyond that
// edge: a sheet that fits stays at its first row and column, and a long one
// stops with its last row wholly in view, whatever the window's size.
TEST_F(SheetMouseTest, AutoScrollStopsWhenTheLastRowAndColumnAreInView)
{
    struct Case {
        const char* what;
        int groups;
        QSize window;
    } cases[] = {
        {"two groups, large window", 2, QSize(1000, 600)},
        {"two groups, small window", 2, QSize(700, 360)},
        {"fourteen groups, small window", 14, QSize(900, 300)},
    };
    TestClock clock;
    CSheetClock::SetForTests(&clock);
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (made < c.groups) {
            CSystem* k = AddSystem("K", "K-O1");
            for (CIndoorDevice* u : Units(k->GetRoot(), 0, c.groups - made, "K-I"))
                Group(("S" + std::to_string(++made)).c_str(), {u});
        }
        FillAndFormat();
        m_window->resize(c.window);
        m_window->show();
        QCoreApplication::processEvents();
        m_sheet->SetTopRow(4);
        m_sheet->SetLeftCol(8);
        int width = 0, height = 0;
        m_sheet->GetClientArea(&width, &height);
        // Between the frozen header's corner and the far edges.
        int cx = 0, cy = 0, cw = 0, ch = 0;
        ASSERT_TRUE(m_sheet->GetCellPos(7, 3, &cx, &cy, &cw, &ch));
        const QPoint middle((cx + cw + width) / 2, (cy + ch + height) / 2);
        const int viewHeight = m_sheet->viewport()->height();
        const int viewWidth = m_sheet->viewport()->width();
        int shownHeight = 0, shownWidth = 0;
        for (int r = 1; r <= m_sheet->GetMaxRows(); ++r)
            shownHeight += m_sheet->TwipsToPixelsY(m_sheet->GetRowHeight(r));
        for (int col = 1; col <= m_sheet->GetMaxCols(); ++col)
            shownWidth += m_sheet->TwipsToPixelsX(m_sheet->GetColWidth(col));
        // Fifty drags near the bottom edge and near the right edge.
        for (int i = 0; i < 50; ++i) {
            clock.now = 10000 + 1000 * i;
            m_sheet->OnDragOver(nullptr, middle.x(), height - 100, 2);
            clock.now += 500;
            m_sheet->OnDragOver(nullptr, width - 100, middle.y(), 2);
        }
        // The rows from the top row down, under the frozen header.
        int below = 0;
        for (int r = 1; r <= 3; ++r)
            below += m_sheet->TwipsToPixelsY(m_sheet->GetRowHeight(r));
        int beyond = below;
        for (int r = m_sheet->GetTopRow(); r <= m_sheet->GetMaxRows(); ++r)
            beyond += m_sheet->TwipsToPixelsY(m_sheet->GetRowHeight(r));
        if (shownHeight <= viewHeight)
            EXPECT_EQ(m_sheet->GetTopRow(), 4);
        else {
            // The last row is in view, and one row further up would not be.
            EXPECT_LE(beyond, viewHeight);
            const int above = m_sheet->TwipsToPixelsY(m_sheet->GetRowHeight(m_sheet->GetTopRow() - 1));
            EXPECT_GT(beyond + above, viewHeight);
        }
        // The columns from the left column on, beside the seven frozen ones.
        int right = 0;
        for (int col = 1; col <= 7; ++col)
            right += m_sheet->TwipsToPixelsX(m_sheet->GetColWidth(col));
        for (int col = m_sheet->GetLeftCol(); col <= m_sheet->GetMaxCols(); ++col)
            right += m_sheet->TwipsToPixelsX(m_sheet->GetColWidth(col));
        if (shownWidth <= viewWidth)
            EXPECT_EQ(m_sheet->GetLeftCol(), 8);
        else {
            // The last column is in view, and one column further left would not be.
            EXPECT_GT(m_sheet->GetLeftCol(), 8);
            EXPECT_LE(right, viewWidth);
            const int before = m_sheet->TwipsToPixelsX(m_sheet->GetColWidth(m_sheet->GetLeftCol() - 1));
            EXPECT_GT(right + before, viewWidth);
        }
    }
    CSheetClock::SetForTests(nullptr);
}

TEST_F(SheetMouseTest, ToolboxDragDroppedOnABlock)
{
    CControllerToolbox box;
    box.SetDropSource(&m_source);
    box.DoDataExchange();
    box.show();
    // The first remote-controller area: the fixture's type "Remote".
    const CODAToolbox::CArea* area = nullptr;
    for (const CODAToolbox::CArea* a : box.Areas())
        if (!area && a->Spec().GetTypeName() == QLatin1String("Remote"))
            area = a;
    ASSERT_TRUE(area);
    const QString model = area->Spec().GetModelName();
    QString payload;
    QPixmap allowed;
    CODAToolbox::SetDragRunner([&](QDrag* drag) {
        payload = drag->mimeData()->text();
        allowed = drag->dragCursor(Qt::CopyAction);
        EXPECT_EQ(drag->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
        // The drop lands on the block while the drag runs.
        EXPECT_TRUE(DragOver(payload, 6, 5));
        Drop(payload, 6, 5);
        return Qt::CopyAction;
    });
    const QPoint at = area->geometry().center();
    QTest::mousePress(&box, Qt::LeftButton, {}, at);
    // A press alone starts nothing.
    EXPECT_TRUE(payload.isEmpty());
    QMouseEvent moveEvent(QEvent::MouseMove, QPointF(at + QPoint(3, 3)), box.mapToGlobal(QPointF(at + QPoint(3, 3))),
                          Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&box, &moveEvent);
    CODAToolbox::SetDragRunner({});
    EXPECT_EQ(payload, QStringLiteral("__QUOR_ODA_remconRemote") + model + QStringLiteral("__"));
    EXPECT_FALSE(allowed.isNull());
    // The drop source is reset when the drag ends.
    EXPECT_EQ(m_source.IsDropAllowed(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_listener.calls, QStringList{QStringLiteral("RemoteControllerDropped %1 G1").arg(model)});
    EXPECT_EQ(box.GetAreaSpecAt(QPoint(-5, -5)), nullptr);
}
