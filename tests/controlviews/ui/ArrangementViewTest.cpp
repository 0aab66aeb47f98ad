// The controller arrangement view over a document: rebuild and tidy, the
// address texts, the display options, link clicks and the single-model drop.
#include <map>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStyleHints>
#include <QMainWindow>

#include "services/FileNameRequest.h"
#include "control/AddressManager.h"
#include "framework/SettingsStore.h"

#include "app/CmdUI.h"
#include "controlviews/ui/ControllerToolbox.h"
#include "controlviews/ui/DescriptionBoxDlg.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "controlviews/ui/SheetFixture.h"
#include "ControlViewsTestSupport.h"

using namespace sheetfix;

namespace {

// The toolbox's first area that offers the type.
CODAToolbox::CArea* AreaOfType(CODAToolbox* box, const char* type)
{
    for (CODAToolbox::CArea* a : box->Areas())
        if (a->Spec().GetTypeName() == QLatin1String(type))
            return a;
    return nullptr;
}

class ViewTest : public netfix::ControlNetworkTest {
protected:
    void SetUp() override
    {
        netfix::ControlNetworkTest::SetUp();
        AddSheetRecords();
        m_window = std::make_unique<QMainWindow>();
        m_window->resize(1000, 600);
    }
    void TearDown() override
    {
        m_window.reset();
        netfix::ControlNetworkTest::TearDown();
    }
    CQuorOptionalDeviceArrangementView* Open(const CGeneralSpecCatalogue* toolboxRecords = nullptr)
    {
        m_view = OpenArrangementView(m_window.get(), m_doc.get(), toolboxRecords);
        return m_view;
    }
    bool Checked(int id)
    {
        CCmdUI ui(id);
        m_view->OnUpdateCmdUI(ui);
        return ui.GetCheck() != 0;
    }

    CScriptedUi m_ui;
    ToolboxRecords m_toolboxRecords; // outlives the view
    std::unique_ptr<QMainWindow> m_window;
    CQuorOptionalDeviceArrangementView* m_view = nullptr;
};

} // namespace

TEST_F(ViewTest, RebuildTidiesTheGroups)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    Group("Empty", {});
    Group("G1", {u});
    CAerwyn* named = Aerwyn("W", 1);
    Aerwyn("", 2);
    Open();
    CProject& p = P();
    // The empty group is gone; the ventilation unit's group was made, last.
    ASSERT_EQ(p.GetGroupCount(), 2);
    EXPECT_EQ(p.GetGroup(0)->GetName(), QStringLiteral("G1"));
    EXPECT_EQ(p.GetGroup(1)->GetName(), QStringLiteral("W"));
    // The ventilation unit naming a group goes behind the other.
    EXPECT_EQ(p.m_aerwyns.back(), named);
    CODAViewFpSpread* s = m_view->Sheet();
    CSheetCell block;
    ASSERT_TRUE(s->GetFirstBlockCell(&block));
    EXPECT_EQ(s->GetText(2, block.row), QStringLiteral("G1"));
    ASSERT_TRUE(s->GetNextBlockCell(&block));
    EXPECT_EQ(s->GetText(2, block.row), QStringLiteral("W"));
    EXPECT_FALSE(s->GetNextBlockCell(&block));
    m_window->show();
    SaveScreenshot(m_window.get(), QStringLiteral("arrangement_view"));
    SaveScreenshot(m_view->Toolbox(), QStringLiteral("arrangement_view_toolbox"));
}

TEST_F(ViewTest, ResetAndRefreshAddressTexts)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    SetAddresses(u, {4});
    Group("G1", {u}, {"A-RC2"});
    CSystemController* sc = ListController("A-SC1", {201});
    (void)sc;
    Open();
    CODAViewFpSpread* s = m_view->Sheet();
    CSheetCell cell;
    ASSERT_TRUE(s->GetFirstSystemControllerCell(&cell));
    EXPECT_EQ(s->GetText(cell.col, 1), QStringLiteral("201"));
    EXPECT_EQ(s->GetText(3, 4), QStringLiteral("004"));
    m_view->OnCmdMsg(20160);
    EXPECT_EQ(s->GetText(cell.col, 1), QString());
    EXPECT_EQ(s->GetText(3, 4), QString());
    EXPECT_EQ(P().m_systemControllers[0]->GetAddress(0), -1);
    P().m_systemControllers[0]->SetAddress(0, 202);
    m_view->RefreshSheet();
    EXPECT_EQ(s->GetText(cell.col, 1), QStringLiteral("202"));
    EXPECT_EQ(s->SystemControllerCount(), 1);
}

TEST_F(ViewTest, DisplayOptionsAndDescriptionBox)
{
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    Open();
    EXPECT_TRUE(Checked(20211));
    m_view->OnCmdMsg(20211);
    EXPECT_FALSE(Checked(20211));
    EXPECT_DOUBLE_EQ(m_view->Sheet()->GetRowHeight(2), 7.999);
    int stored = -1;
    ASSERT_TRUE(m_app->GetDisplayUnitName(&stored));
    EXPECT_EQ(stored, 0);
    m_view->OnCmdMsg(20211);
    EXPECT_TRUE(Checked(20211));
    m_view->OnCmdMsg(20213);
    EXPECT_FALSE(Checked(20213));
    m_view->OnCmdMsg(20213);

    m_window->show();
    EXPECT_TRUE(Checked(20201));
    m_view->DescriptionBox()->close();
    EXPECT_FALSE(Checked(20201));
    m_view->OnCmdMsg(20201);
    EXPECT_TRUE(Checked(20201));
    EXPECT_TRUE(m_view->DescriptionBox()->isVisible());
}

TEST_F(ViewTest, SystemControllerMarkChangesTheGroup)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u});
    CSystemController* sc = ListController("A-SC1", {201});
    Open();
    m_doc->SetModifiedFlag(0);
    CODAViewFpSpread* s = m_view->Sheet();
    CSheetCell column;
    ASSERT_TRUE(s->FindSystemControllerColumn(sc, &column));
    CGroup copy;
    g->CopyNameAndNumber(copy);
    s->GetListener()->OnSystemControllerMarkClicked(&copy, sc, 0);
    EXPECT_EQ(g->m_systemControllers, std::vector<CSystemController*>{sc});
    EXPECT_EQ(s->GetText(column.col, 4), QStringLiteral("1"));
    EXPECT_TRUE(m_doc->IsModified());
    s->GetListener()->OnSystemControllerMarkClicked(&copy, sc, 1);
    EXPECT_TRUE(g->m_systemControllers.empty());
    EXPECT_EQ(s->GetText(column.col, 4), QStringLiteral("0"));
}

TEST_F(ViewTest, OneModelDropAddsWithoutDialogAndTheLimitRefuses)
{
    CSystemControllerSpec* solo = ctlui::SysCon("Solo group", "V-SC1", "ITEM_SC1");
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    Open();
    CODAViewFpSpread* s = m_view->Sheet();
    s->GetListener()->OnSystemControllerDropped(solo, nullptr);
    ASSERT_EQ(P().m_systemControllers.size(), 1u);
    EXPECT_EQ(P().m_systemControllers[0]->GetModelName(), QStringLiteral("V-SC1"));
    EXPECT_EQ(P().m_systemControllers[0]->GetConnection(), 2);
    EXPECT_EQ(s->SystemControllerCount(), 1);
    EXPECT_EQ(s->SelectedAnchor(), CSheetCell(1, s->FirstSystemControllerColumn()));
    while (P().m_systemControllers.size() < 50)
        ListController("A-SC1");
    m_ui.messages.clear();
    s->GetListener()->OnSystemControllerDropped(solo, nullptr);
    EXPECT_EQ(P().m_systemControllers.size(), 50u);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("Quantity of System controller must be less than 51."));
}

TEST_F(ViewTest, ExportsTheImageByExtensionAndCopiesToTheClipboard)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    Group("G1", {u}, {"A-RC2"});
    ListController("A-SC1", {201});
    Open();
    // One system controller and nothing else: 653 wide. Names and
    // descriptions shown: header 54 + 6 + 20 (no ventilation unit), one
    // group of one unit 50, and 12: 142 high.
    const QSize kPicture(653, 142);
    const QString folder = QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("export"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    struct Case {
        const char* name;
        const char* format; // null: refused, nothing written
    } cases[] = {{"arrangement.bmp", "bmp"}, {"arrangement.JPG", "jpg"}, {"arrangement.png", nullptr}};
    for (const Case& c : cases) {
        const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(c.name));
        m_ui.OnDialog(kFileNameDialogId, [path](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = path;
            return kIdOk;
        });
        m_ui.messages.clear();
        m_view->OnCmdMsg(20188);
        if (c.format) {
            QImage written(path);
            ASSERT_FALSE(written.isNull()) << c.name;
            EXPECT_EQ(written.size(), kPicture) << c.name;
            QString last;
            ASSERT_TRUE(m_app->GetImageLastPath(&last));
            EXPECT_EQ(QDir(last), QDir(folder));
        } else {
            EXPECT_FALSE(QFileInfo::exists(path));
            ASSERT_FALSE(m_ui.messages.empty());
            EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("The specified format is not supported."));
        }
    }
    m_view->OnCmdMsg(20190);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), kPicture);
    QImage(QDir(folder).absoluteFilePath(QStringLiteral("arrangement.bmp"))).save(
        QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("arrangement_exported.png")));
}

TEST_F(ViewTest, ActivationRebuildsThePoolsFromTheModel)
{
    CSystem* k = AddSystem("K", "K-O2");
    SetAddresses(k->GetRoot(), {-1, 60}); // a first address of -1 reserves none
    CIndoorDevice* u = Units(k->GetRoot(), 0, 1, "K-I")[0];
    SetAddresses(u, {7});
    Group("G1", {u}, {"A-RC2"});
    ListController("A-SC1", {201});
    Open();
    CAddressManager* m = GetAddressManager();
    m->ResetPools();
    int freshOutdoor = -1;
    m->AllocateAddress(CAddressManager::kOutdoor, &freshOutdoor);

    m_view->OnActivateView();
    int next = -1;
    m->AllocateAddress(CAddressManager::kSystemController, &next);
    EXPECT_EQ(next, 202);
    // The unit's 7 is taken; the numbers below it are free again.
    for (int expected : {1, 2, 3, 4, 5, 6, 8}) {
        m->AllocateAddress(CAddressManager::kIndoor, &next);
        EXPECT_EQ(next, expected);
    }
    m->AllocateAddress(CAddressManager::kOutdoor, &next);
    EXPECT_EQ(next, freshOutdoor);
}

TEST_F(ViewTest, RemoteControllerDropAddsTheOneModelAndRefusesAThird)
{
    CRemoteControllerSpec* solo = ctlui::RemCon("Solo wired", "V-RC1", "ITEM_RC1");
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u});
    Open();
    CGroup copy;
    g->CopyNameAndNumber(copy);
    CODAViewFpSpread* s = m_view->Sheet();
    s->GetListener()->OnRemoteControllerDropped(solo, &copy);
    ASSERT_EQ(g->GetRemoteControllers().size(), 1u);
    EXPECT_EQ(g->GetRemoteControllers()[0]->GetModelName(), QStringLiteral("V-RC1"));
    CSheetCell block;
    ASSERT_TRUE(s->FindGroupBlock(g, &block));
    EXPECT_EQ(s->GetBlockRemoteCount(block), 1);
    s->GetListener()->OnRemoteControllerDropped(solo, &copy);
    m_ui.messages.clear();
    s->GetListener()->OnRemoteControllerDropped(solo, &copy);
    EXPECT_EQ(g->GetRemoteControllers().size(), 2u);
    ASSERT_FALSE(m_ui.messages.empty());
    // The group's rule check comes first and refuses with its own text.
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("Upto 2 Remote controllers can be used in one Group."));
}

// The platform ends a drag let go on a refused place with a leave of the
// sheet, the pointer still over it: the rule is said once, whichever rule
// refused, and nothing is added. A drag that left the sheet says nothing.
TEST_F(ViewTest, ALeaveAtTheReleaseOverARefusedPlaceStillSaysTheRule)
{
    ctlui::RemCon("Solo wired", "V-RC1", "ITEM_RC1"); // of the other family
    const std::vector<CIndoorDevice*> units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    CGroup* full = Group("G1", {units[0]}, {"A-RC2", "A-RC2"});
    CGroup* one = Group("G2", {units[1]}, {"A-RC2"});
    m_toolboxRecords.Remote("Remote", "A-RC1", "ITEM_RC1").Remote("Solo wired", "V-RC1", "ITEM_RC1");
    Open(&m_toolboxRecords.c);
    m_window->show();
    CODAViewFpSpread* s = m_view->Sheet();
    CControllerToolbox* box = m_view->Toolbox();
    box->show();
    struct Case {
        const char* what;
        const char* dragged; // the toolbox area's type
        CGroup* group;
        bool leftTheSheet;
        const char* message; // null: none
    };
    const Case cases[] = {
        {"a third one", "Remote", full, false, "Upto 2 Remote controllers can be used in one Group."},
        {"the other family", "Solo wired", one, false,
         "KA Remote controller and KE Remote controller cannot be used together."},
        {"a third one, let go elsewhere", "Remote", full, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t held = c.group->GetRemoteControllers().size();
        CSheetCell block;
        ASSERT_TRUE(s->FindGroupBlock(c.group, &block));
        CODAToolbox::CArea* area = AreaOfType(box, c.dragged);
        ASSERT_TRUE(area);
        area->show(); // the fixture's rows are sold nowhere
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(s->GetCellPos(6, block.row, &x, &y, &w, &h));
        const QPoint at(s->TwipsToPixelsX(x + w / 2), s->TwipsToPixelsY(y + h / 2));
        // What the platform delivers: the pointer crosses the place, which
        // refuses, and the release there (or a move off the sheet) leaves it.
        CODAToolbox::SetDragRunner([&](QDrag* drag) {
            QCursor::setPos(s->viewport()->mapToGlobal(at));
            QDragEnterEvent enter(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(s->viewport(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(s->viewport(), &move);
            EXPECT_FALSE(move.isAccepted());
            if (c.leftTheSheet)
                QCursor::setPos(s->viewport()->mapToGlobal(QPoint(-40, -40)));
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(s->viewport(), &leave);
            return Qt::IgnoreAction;
        });
        m_ui.messages.clear();
        const QPoint press = area->geometry().center();
        QTest::mousePress(box, Qt::LeftButton, {}, press);
        const QPointF moved(press + QPoint(3, 3));
        QMouseEvent drag(QEvent::MouseMove, moved, box->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(box, &drag);
        CODAToolbox::SetDragRunner({});
        QCoreApplication::processEvents();
        const QStringList said = cvtest::Said(m_ui);
        EXPECT_EQ(said, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
        EXPECT_EQ(c.group->GetRemoteControllers().size(), held);
    }
}

// The sheet moves no unit: one pulled onto another group's block says where
// its group is chosen; let go in its own block, nothing is said.
TEST_F(ViewTest, AUnitPulledOntoAnotherGroupSaysWhereItsGroupIsChosen)
{
    const std::vector<CIndoorDevice*> units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    CGroup* first = Group("G1", {units[0]});
    CGroup* second = Group("G2", {units[1]});
    Open();
    m_window->show();
    CODAViewFpSpread* s = m_view->Sheet();
    auto centre = [s](int col, int row) {
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(s->GetCellPos(col, row, &x, &y, &w, &h));
        return QPoint(s->TwipsToPixelsX(x + w / 2), s->TwipsToPixelsY(y + h / 2));
    };
    CSheetCell a, b;
    ASSERT_TRUE(s->FindGroupBlock(first, &a));
    ASSERT_TRUE(s->FindGroupBlock(second, &b));
    struct Case {
        const char* what;
        QPoint release;
        QStringList said;
    };
    const Case cases[] = {
        {"onto the other group", centre(3, b.row),
         {QStringLiteral("An indoor unit is not moved on this sheet.\nTo move it to group \"G2\", select it in the "
                         "piping diagram, open its Change dialog and choose the group under \"Group Description\".")}},
        {"back onto its own group", centre(5, a.row), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.messages.clear();
        const QPoint from = centre(3, a.row);
        QTest::mousePress(s->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(s->viewport(), c.release);
        QTest::mouseRelease(s->viewport(), Qt::LeftButton, {}, c.release);
        const QStringList said = cvtest::Said(m_ui);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(units[0]->GetGroup(), first);
    }
}

TEST_F(ViewTest, AModelLetGoWhereARuleRefusesItGetsTheRulesMessage)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u}, {"A-RC2", "A-RC2"});
    Open();
    m_window->show();
    CODAViewFpSpread* s = m_view->Sheet();
    CSheetCell block;
    ASSERT_TRUE(s->FindGroupBlock(g, &block));
    CControllerToolbox* box = m_view->Toolbox();
    box->show();
    CODAToolbox::CArea* area = AreaOfType(box, "Remote");
    ASSERT_TRUE(area);
    area->show(); // the fixture's rows are sold nowhere
    // The pointer crosses the group's remote-controller cells of a group
    // that has two already and is let go there; the sheet refused the
    // place, so the platform delivers no drop.
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(s->GetCellPos(6, block.row, &x, &y, &w, &h));
    const QPoint at(s->TwipsToPixelsX(x + w / 2), s->TwipsToPixelsY(y + h / 2));
    bool refused = false;
    CODAToolbox::SetDragRunner([&](QDrag* drag) {
        QDragEnterEvent enter(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(s->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(s->viewport(), &move);
        refused = !move.isAccepted();
        return Qt::IgnoreAction;
    });
    m_ui.messages.clear();
    const QPoint press = area->geometry().center();
    QTest::mousePress(box, Qt::LeftButton, {}, press);
    QMouseEvent moveEvent(QEvent::MouseMove, QPointF(press + QPoint(3, 3)), box->mapToGlobal(QPointF(press + QPoint(3, 3))),
                          Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(box, &moveEvent);
    CODAToolbox::SetDragRunner({});
    QCoreApplication::processEvents();
    EXPECT_TRUE(refused);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Upto 2 Remote controllers can be used in one Group."));
    EXPECT_EQ(g->GetRemoteControllers().size(), 2u);

    // Where the platform delivers the drop anyway, the place still takes
    // nothing and the rule is said once.
    CODAToolbox::SetDragRunner([&](QDrag* drag) {
        QDragEnterEvent enter(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(s->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(s->viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, drag->mimeData(), Qt::NoButton, {});
        QCoreApplication::sendEvent(s->viewport(), &drop);
        return Qt::CopyAction;
    });
    m_ui.messages.clear();
    QTest::mousePress(box, Qt::LeftButton, {}, press);
    QCoreApplication::sendEvent(box, &moveEvent);
    CODAToolbox::SetDragRunner({});
    QCoreApplication::processEvents();
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Upto 2 Remote controllers can be used in one Group."));
    EXPECT_EQ(g->GetRemoteControllers().size(), 2u);
}

namespace {

// What the sheet shows: every column's width, every row's height and the
// text of every cell that has room on screen, with whether it shows whole.
struct SheetLook {
    std::vector<double> widths, heights;
    std::map<std::pair<int, int>, QString> texts;
    QStringList cut; // texts larger than the room they have
    QStringList shrunk; // whole, in a smaller font than the sheet's
};

SheetLook Look(const CODAViewFpSpread* s)
{
    SheetLook look;
    for (int c = 1; c <= s->GetMaxCols(); ++c)
        look.widths.push_back(s->GetColWidth(c));
    for (int r = 1; r <= s->GetMaxRows(); ++r)
        look.heights.push_back(s->GetRowHeight(r));
    const QFontMetrics metrics(s->GetCellFont());
    for (int c = 1; c <= s->GetMaxCols(); ++c)
        for (int r = 1; r <= s->GetMaxRows(); ++r) {
            int ac = c, ar = r, nc = 1, nr = 1;
            s->GetCellSpan(c, r, &ac, &ar, &nc, &nr);
            if (ac != c || ar != r || s->GetCellType(c, r) != CFpspread::kTypeEdit)
                continue;
            double w = 0, h = 0;
            for (int k = c; k < c + nc; ++k)
                w += s->GetColWidth(k);
            for (int k = r; k < r + nr; ++k)
                h += s->GetRowHeight(k);
            const QString text = s->GetText(c, r);
            if (text.isEmpty() || w < 1 || h < 9)
                continue;
            look.texts[{c, r}] = text;
            int px = 0;
            for (int k = c; k < c + nc; ++k)
                px += s->TwipsToPixelsX(s->GetColWidth(k));
            // A single-line text aligned left runs on over the empty cells
            // to its right that no span holds.
            if (!s->GetMultiLine(c, r) && s->GetHAlign(c, r) == CFpspread::kAlignLeft
                && metrics.horizontalAdvance(text) + 4 > px) {
                for (int k = c + nc; k <= s->GetMaxCols(); ++k) {
                    int sc = k, sr = r, snc = 1, snr = 1;
                    s->GetCellSpan(k, r, &sc, &sr, &snc, &snr);
                    if (snc > 1 || snr > 1 || s->GetCellType(k, r) != CFpspread::kTypeEdit || !s->GetText(k, r).isEmpty()
                        || !s->GetPicture(k, r).isNull())
                        break;
                    px += s->TwipsToPixelsX(s->GetColWidth(k));
                    if (metrics.horizontalAdvance(text) + 4 <= px)
                        break;
                }
            }
            int pxh = 0;
            for (int k = r; k < r + nr; ++k)
                pxh += s->TwipsToPixelsY(s->GetRowHeight(k));
            // Room in pixels less the cell's inner margins, and the text in
            // the font the sheet draws it with: whole, on one line or
            // wrapped where the cell wraps, and no smaller than readable.
            const QRect room(0, 0, px - 4, pxh - 2);
            const QFont font = s->GetTextFont(c, r);
            const QFontMetrics shown(font);
            const bool oneLine = shown.horizontalAdvance(text) <= room.width() && shown.height() <= room.height();
            const QRect wrapped = shown.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
            const bool fits = oneLine
                || (s->GetMultiLine(c, r) && wrapped.width() <= room.width() && wrapped.height() <= room.height());
            const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
            const double full = s->GetCellFont().pixelSize() > 0 ? s->GetCellFont().pixelSize()
                                                                 : s->GetCellFont().pointSizeF();
            if (!fits)
                look.cut << QStringLiteral("(%1,%2) %3").arg(c).arg(r).arg(text);
            else if (size < full)
                look.shrunk << QStringLiteral("(%1,%2) %3").arg(c).arg(r).arg(text);
        }
    return look;
}

void ExpectSameLook(const SheetLook& a, const SheetLook& b, const char* what)
{
    EXPECT_EQ(a.widths, b.widths) << what;
    ASSERT_EQ(a.heights.size(), b.heights.size()) << what;
    for (size_t i = 0; i < a.heights.size(); ++i)
        EXPECT_NEAR(a.heights[i], b.heights[i], 0.01) << what << " row " << i + 1;
    EXPECT_EQ(a.texts, b.texts) << what;
}

} // namespace

namespace {

// The sheet's texts read against the control system, worked out by hand
// from the fill order: the block of each group, its units three rows each
// (address, model, description), its remote controllers in column 7; the
// pairs of the controllers with their model in row 2 and their address in
// row 1, shown only while addresses are.
void ExpectTheModel(const CODAViewFpSpread* s, int names, int addresses)
{
    // Interface, system controller, ventilation unit, PI controller, each
    // pair followed by the drop column of its kind.
    const struct {
        int col;
        const char* model;
        const char* address;
    } pairs[] = {{8, "ZI-IF50TWA", "247"}, {11, "KAX-SC30GRA", "201"}, {14, "AWX-1000RX-E", "001"}, {17, "ZI-50VIR", "011"}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.model);
        EXPECT_EQ(s->GetText(p.col, 2), QLatin1String(p.model));
        EXPECT_EQ(s->GetText(p.col, 1), QLatin1String(p.address));
        EXPECT_EQ(s->GetColWidth(p.col) > 0, addresses != 0);
        EXPECT_EQ(s->GetRowHeight(2) > 8, names != 0);
    }
    // The group's block from row 4: its name, the two units, the remote
    // controller beside the first.
    EXPECT_EQ(s->GetText(2, 4), QStringLiteral("Block C, 3rd floor"));
    const QString model = names ? QStringLiteral("ROLB-P100DWFT-N_C") : QString();
    EXPECT_EQ(s->GetText(3, 4), QStringLiteral("001"));
    EXPECT_EQ(s->GetText(3, 5), model);
    EXPECT_EQ(s->GetText(3, 7), QStringLiteral("002"));
    EXPECT_EQ(s->GetText(3, 8), model);
    EXPECT_EQ(s->GetText(3, 9), QStringLiteral("Meeting room 2, north side"));
    EXPECT_EQ(s->GetColWidth(3) > 0, addresses != 0);
    EXPECT_EQ(s->GetText(7, 4), names ? QStringLiteral("KIR-F27MEA-US") : QString());
}

} // namespace

TEST_F(ViewTest, TheSheetShowsWholeTextsAndTheOptionsShowWhatARebuildShows)
{
    // Names as long as the catalogue's longest of each kind.
    std::vector<CIndoorDevice*> units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "ROLB-P100DWFT-N_C");
    Group("Block C, 3rd floor", {units[0], units[1]}, {"A-RC2"});
    P().GetGroup(0)->GetRemoteControllers()[0]->SetModel(QStringLiteral("KIR-F27MEA-US"));
    ListController("KAX-SC30GRA", {201});
    Aerwyn("", 1)->m_strModel = QStringLiteral("AWX-1000RX-E");
    Dcmc(11)->m_strModel = QStringLiteral("ZI-50VIR");
    SetAddresses(units[0], {1});
    SetAddresses(units[1], {2});
    units[1]->IndoorAttribute()->SetDescription(QStringLiteral("Meeting room 2, north side"));
    auto own = std::make_unique<CSystemController>();
    own->m_strModel = QStringLiteral("ZI-IF50TWA");
    own->SetAddress(0, 247);
    P().SetOwnController(std::move(own));
    Open();
    m_window->show();
    CODAViewFpSpread* s = m_view->Sheet();
    // Every option on and off, through its command, against a rebuild and a
    // view made anew (a project opened again).
    struct Options {
        int name, description, address;
    };
    const Options cases[] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 1}};
    for (const Options& o : cases) {
        SCOPED_TRACE(testing::Message() << o.name << o.description << o.address);
        if (Checked(20211) != (o.name != 0))
            m_view->OnCmdMsg(20211);
        if (Checked(20212) != (o.description != 0))
            m_view->OnCmdMsg(20212);
        if (Checked(20213) != (o.address != 0))
            m_view->OnCmdMsg(20213);
        ExpectTheModel(s, o.name, o.address);
        const SheetLook inPlace = Look(s);
        EXPECT_TRUE(inPlace.cut.isEmpty()) << inPlace.cut.join(QStringLiteral("; ")).toStdString();
        // The columns give the model names room enough for the sheet's font.
        EXPECT_TRUE(inPlace.shrunk.isEmpty()) << inPlace.shrunk.join(QStringLiteral("; ")).toStdString();
        m_view->RebuildSheet();
        ExpectSameLook(inPlace, Look(s), "rebuild");
        ExpectTheModel(s, o.name, o.address);
        Open();
        s = m_view->Sheet();
        ExpectSameLook(inPlace, Look(s), "reopen");
        ExpectTheModel(s, o.name, o.address);
        // The interface's model where the sheet keeps it.
        EXPECT_EQ(s->GetText(8, 2), QStringLiteral("ZI-IF50TWA"));
    }
}

TEST_F(ViewTest, ARemoteControllerTypeNotSoldHereSaysSoWhenDropped)
{
    CRemoteControllerSpec* unsold = ctlui::RemCon("Unsold wired", "V-RC0", "ITEM_RC1", 0, 0);
    const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
    CSettingsStore::Instance().WriteString(key, QStringLiteral("Area"), QStringLiteral("Europe"));
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u});
    Open();
    CGroup copy;
    g->CopyNameAndNumber(copy);
    m_ui.messages.clear();
    m_view->Sheet()->GetListener()->OnRemoteControllerDropped(unsold, &copy);
    CSettingsStore::Instance().Remove(key, QStringLiteral("Area"));
    EXPECT_TRUE(g->GetRemoteControllers().empty());
    ASSERT_EQ(m_ui.messages.size(), 1u);
    // Which type, which group, and why.
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Unsold wired cannot be placed in the group \"G1\".\n"
                                                    "No model of this type is sold in the selected region."));
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconError));
}

// A click on a ventilation check box shows what a rebuild shows: the box of
// an interlocked unit ticked, in the unit's row, and the group's box of a
// ventilation unit with a group name.
TEST_F(ViewTest, AVentilationMarkClickedShowsWhatARebuildShows)
{
    std::vector<CIndoorDevice*> units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    CGroup* g = Group("G1", {units[0], units[1]}, {"A-RC2"});
    CAerwyn* alone = Aerwyn("", 1);
    CAerwyn* named = Aerwyn("V", 2);
    Group("V", {});
    Open();
    m_window->show();
    CODAViewFpSpread* s = m_view->Sheet();
    struct Case {
        const char* what;
        CAerwyn* aerwyn;
        int unit; // the unit's slot in the block; -1 for the group's box
    } cases[] = {{"interlock of the second unit", alone, 1}, {"group mark", named, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSheetCell block, column;
        ASSERT_TRUE(s->FindGroupBlock(g, &block));
        ASSERT_TRUE(s->FindAerwynColumn(c.aerwyn, &column));
        const int row = c.unit < 0 ? block.row : block.row + 3 * c.unit;
        ASSERT_EQ(s->GetCellType(column.col, row), CFpspread::kTypeCheckBox);
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(s->GetCellPos(column.col, row, &x, &y, &w, &h));
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTest::mouseClick(s->viewport(), Qt::LeftButton, {},
                          QPoint(s->TwipsToPixelsX(x + w / 2), s->TwipsToPixelsY(y + h / 2)));
        const int type = s->GetCellType(column.col, row);
        const QString text = s->GetText(column.col, row);
        EXPECT_EQ(type, CFpspread::kTypeCheckBox);
        EXPECT_EQ(text, QStringLiteral("1"));
        m_view->RebuildSheet();
        ASSERT_TRUE(s->FindGroupBlock(g, &block));
        ASSERT_TRUE(s->FindAerwynColumn(c.aerwyn, &column));
        EXPECT_EQ(s->GetCellType(column.col, row), type);
        EXPECT_EQ(s->GetText(column.col, row), text);
    }
    EXPECT_EQ(g->m_units[1]->m_pAerwyn, alone);
    EXPECT_EQ(g->m_aerwyns, std::vector<CAerwyn*>{named});
}

// The Description Box comes up at the main window's right edge, level with
// the view's top: its title bar on the screen, not at the screen's top
// where a box never placed before has its client area.
TEST_F(ViewTest, TheDescriptionBoxComesUpBesideTheViewWithItsTitleBarOnTheScreen)
{
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    m_window->move(60, 90);
    m_window->show();
    QApplication::processEvents();
    Open();
    QApplication::processEvents();
    const QRect box = m_view->DescriptionBox()->frameGeometry();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(m_view->DescriptionBox()->isVisible());
    EXPECT_EQ(box.top(), m_view->mapToGlobal(QPoint(0, 0)).y());
    EXPECT_EQ(box.right(), std::min(m_window->frameGeometry().right(), screen.right()));
    EXPECT_TRUE(screen.contains(box.topLeft()));
}

// Moved by the user, the Description Box comes back there with the next
// control view (after the main view, or a new start), as the controller
// toolbox does; it forgot and stood at its first place again. A place half
// off the screen comes back whole on it.
TEST_F(ViewTest, TheDescriptionBoxComesBackWhereTheUserLeftIt)
{
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    m_window->move(60, 90);
    m_window->show();
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Open();
    QApplication::processEvents();
    // Placed by its frame, as the user drags it.
    const QSize size = m_view->DescriptionBox()->frameGeometry().size();
    const struct {
        const char* what;
        QPoint movedTo, comesBackAt;
    } cases[] = {
        {"inside the screen", screen.topLeft() + QPoint(2, 255), screen.topLeft() + QPoint(2, 255)},
        {"at the bottom right corner", screen.bottomRight() - QPoint(size.width() - 1, size.height() - 1),
         screen.bottomRight() - QPoint(size.width() - 1, size.height() - 1)},
        {"a pixel past the right edge", screen.bottomRight() - QPoint(size.width() - 2, size.height() - 1),
         screen.bottomRight() - QPoint(size.width() - 1, size.height() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_view->DescriptionBox()->move(c.movedTo);
        QApplication::processEvents();
        // The view goes (back to the main view, or the program ends) and a
        // new one comes.
        delete m_view;
        m_view = nullptr;
        Open();
        QApplication::processEvents();
        EXPECT_TRUE(m_view->DescriptionBox()->isVisible());
        EXPECT_EQ(m_view->DescriptionBox()->frameGeometry(), QRect(c.comesBackAt, size));
    }
}

