// The arrangement view's drops that open dialogs, Change and Detail, Remove,
// All Delete, Select all group, the context menu and Export PDF.
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "app/CmdUI.h"
#include "services/FileNameRequest.h"
#include "app/ui/MenuNode.h"
#include "document/EcController.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "controlviews/ui/SheetFixture.h"
#include "controlviews/ui/TextRecorder.h"
#include "framework/StringTable.h"
#include "reports/PdfPage.h"
#include "reports/SystemPdfExport.h"
#include "support/ByteDifference.h"
#include "support/WriteFailureCases.h"

using namespace sheetfix;

namespace {

class EditViewTest : public netfix::ControlNetworkTest {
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
    CQuorOptionalDeviceArrangementView* Open()
    {
        m_view = new CQuorOptionalDeviceArrangementView(m_doc.get());
        m_window->setCentralWidget(m_view);
        m_view->OnInitialUpdate();
        m_window->show();
        return m_view;
    }
    CODAViewFpSpread* S() const { return m_view->Sheet(); }
    bool Enabled(int id)
    {
        CCmdUI ui(id);
        m_view->OnUpdateCmdUI(ui);
        return ui.IsEnabled();
    }
    QPoint Global(int col, int row) const
    {
        int x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(S()->GetCellPos(col, row, &x, &y, &w, &h)) << col << "," << row;
        return S()->viewport()->mapToGlobal(QPoint(S()->TwipsToPixelsX(x + w / 2), S()->TwipsToPixelsY(y + h / 2)));
    }
    // Selects the item of the cell as a click would.
    void Select(int col, int row)
    {
        CSheetCell anchor;
        CSheetRange range;
        ASSERT_NE(S()->HitTest(CSheetCell(row, col), &anchor, &range), CODAViewFpSpread::kHitNone);
        S()->SelectItem(anchor, range);
    }
    int FirstRemoteRow(const CGroup* g)
    {
        CSheetCell block;
        EXPECT_TRUE(S()->FindGroupBlock(g, &block));
        return block.row;
    }

    CScriptedUi m_ui;
    ScopedModalAnswers m_dialogs;
    std::unique_ptr<QMainWindow> m_window;
    CQuorOptionalDeviceArrangementView* m_view = nullptr;
};

} // namespace

TEST_F(EditViewTest, SeveralModelsOpenTheNewDialogAndCancelAddsNothing)
{
    CSystemControllerSpec* first = ctlui::SysCon("Pair group", "V-SCA", "ITEM_SC1");
    ctlui::SysCon("Pair group", "V-SCB", "ITEM_SC1");
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
    Open();
    m_dialogs.Reject();
    S()->GetListener()->OnSystemControllerDropped(first, nullptr);
    EXPECT_TRUE(P().m_systemControllers.empty());
    EXPECT_FALSE(m_doc->IsModified());
    QString caption;
    m_dialogs.Accept([&](QDialog* d) {
        caption = d->windowTitle();
        SaveScreenshot(d, QStringLiteral("arrangement_new_system_controller"));
    });
    S()->GetListener()->OnSystemControllerDropped(first, nullptr);
    EXPECT_EQ(caption, QStringLiteral("New System controller"));
    ASSERT_EQ(P().m_systemControllers.size(), 1u);
    EXPECT_EQ(P().m_systemControllers[0]->GetModelName(), QStringLiteral("V-SCA"));
    EXPECT_EQ(S()->SystemControllerCount(), 1);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(EditViewTest, VentilationUnitDropAlwaysAsksAndTheUnitLimitRefuses)
{
    CAerwynSpec* spec = ctlui::Aerwyn("Drop Lossnay", "V-AW1", 150, 42, 88);
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    Group("G1", {u});
    Open();
    m_dialogs.Accept([](QDialog* d) { SaveScreenshot(d, QStringLiteral("arrangement_new_aerwyn")); });
    S()->GetListener()->OnAerwynDropped(spec, nullptr);
    ASSERT_EQ(P().m_aerwyns.size(), 1u) << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
    EXPECT_EQ(S()->AerwynCount(), 1);
    EXPECT_EQ(m_dialogs.shown.size(), 1);
    // 49 ventilation units and one indoor unit make 50: the rule check refuses the next one.
    for (int i = 0; i < 48; ++i)
        P().AppendAerwyn(std::make_unique<CAerwyn>(spec));
    m_ui.messages.clear();
    m_dialogs.Accept();
    S()->GetListener()->OnAerwynDropped(spec, nullptr);
    EXPECT_EQ(P().m_aerwyns.size(), 49u);
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("Cannot use over 50 sets of Indoor unit and Aerwyn."));
}

TEST_F(EditViewTest, HeaderDropAddsToEveryGroupThatCanTakeIt)
{
    CRemoteControllerSpec* solo = ctlui::RemCon("Header wired", "V-RCH", "ITEM_RC1");
    CDevice* root = AddSystem("K", "K-O1")->GetRoot();
    const auto units = Units(root, 0, 3, "K-I");
    CGroup* g1 = Group("G1", {units[0]});
    CGroup* full = Group("G2", {units[1]}, {"A-RC1", "A-RC1"});
    CGroup* g3 = Group("G3", {units[2]});
    Open();
    S()->GetListener()->OnRemoteControllerDroppedOnHeader(solo);
    ASSERT_EQ(g1->GetRemoteControllers().size(), 1u);
    EXPECT_EQ(g1->GetRemoteControllers()[0]->GetModelName(), QStringLiteral("V-RCH"));
    EXPECT_EQ(full->GetRemoteControllers().size(), 2u);
    EXPECT_EQ(g3->GetRemoteControllers().size(), 1u);
    EXPECT_TRUE(m_doc->IsModified());
    CSheetCell block;
    ASSERT_TRUE(S()->FindGroupBlock(g3, &block));
    EXPECT_EQ(S()->GetBlockRemoteCount(block), 1);
}

TEST_F(EditViewTest, RemoveAsksThenRemovesByKindAndIsGreyOnUnits)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u}, {"A-RC1"});
    CSystemController* sc = ListController("A-SC1", {201});
    g->AddSystemController(sc);
    Open();
    const int t = FirstRemoteRow(g);
    Select(3, t); // the indoor unit
    EXPECT_FALSE(Enabled(20156));
    EXPECT_FALSE(Enabled(20155));
    Select(1, t); // the group name
    EXPECT_FALSE(Enabled(20156));
    m_view->OnCmdMsg(20156);
    EXPECT_TRUE(m_ui.messages.empty());

    Select(7, t); // the remote controller
    EXPECT_TRUE(Enabled(20156));
    m_ui.QueueAnswer(kIdNo);
    m_view->OnCmdMsg(20156);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Are you sure to remove this component?"));
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbYesNo | kMbIconQuestion | kMbDefButton2));
    EXPECT_EQ(g->GetRemoteControllers().size(), 1u);
    EXPECT_FALSE(m_doc->IsModified());
    m_ui.QueueAnswer(kIdYes);
    m_view->OnCmdMsg(20156);
    EXPECT_TRUE(g->GetRemoteControllers().empty());
    EXPECT_TRUE(m_doc->IsModified());

    S()->SelectSystemControllerItem(sc);
    m_ui.QueueAnswer(kIdYes);
    m_view->OnCmdMsg(20156);
    EXPECT_TRUE(P().m_systemControllers.empty());
    EXPECT_TRUE(g->m_systemControllers.empty());
    EXPECT_EQ(S()->SystemControllerCount(), 0);
}

TEST_F(EditViewTest, AllDeleteEnablingQuestionsAndIcons)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u}, {"A-RC1"});
    ListController("A-SC1", {201});
    Open();
    struct Row {
        int id;
        bool enabled;
    } rows[] = {{20323, true}, {20324, false}, {20326, true}, {20327, false}, {20329, false}, {20364, false}};
    for (const Row& r : rows)
        EXPECT_EQ(Enabled(r.id), r.enabled) << r.id;

    m_ui.QueueAnswer(kIdNo);
    m_view->OnCmdMsg(20326);
    EXPECT_EQ(P().m_systemControllers.size(), 1u);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Are you sure to remove these components?"));
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbYesNo | kMbIconQuestion));
    m_ui.QueueAnswer(kIdYes);
    m_view->OnCmdMsg(20326);
    EXPECT_TRUE(P().m_systemControllers.empty());
    EXPECT_EQ(S()->SystemControllerCount(), 0);
    EXPECT_FALSE(Enabled(20326));

    auto vxc = std::make_unique<CVXC>();
    vxc->m_strModel = QStringLiteral("S-VXC");
    g->AddVXC(std::move(vxc));
    EXPECT_TRUE(Enabled(20364));
    m_ui.messages.clear();
    m_ui.QueueAnswer(kIdYes);
    m_view->OnCmdMsg(20364);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbYesNo | kMbIconWarning));
    EXPECT_TRUE(g->m_vxcs.empty());

    m_ui.QueueAnswer(kIdYes);
    m_view->OnCmdMsg(20323);
    EXPECT_TRUE(g->GetRemoteControllers().empty());
}

TEST_F(EditViewTest, SelectAllGroupAddsTheControllerToTheOtherGroups)
{
    GetGeneralSpecCatalogue()->AddSystemControllerSpec(
        std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,Controller,A-SC16G,ITEM_SC1,50,,,16,16,1")));
    CDevice* root = AddSystem("K", "K-O1")->GetRoot();
    const auto units = Units(root, 0, 3, "K-I");
    CGroup* g1 = Group("G1", {units[0]});
    CGroup* g2 = Group("G2", {units[1]});
    CGroup* g3 = Group("G3", {units[2]});
    CSystemController* all = ListController("A-SC1", {201});
    CSystemController* few = ListController("A-SC16G", {202});
    g2->AddSystemController(all);
    Open();
    S()->SelectSystemControllerItem(few);
    EXPECT_FALSE(Enabled(20355));
    CMenuNode menu;
    CSheetCell column;
    ASSERT_TRUE(S()->FindSystemControllerColumn(few, &column));
    ASSERT_TRUE(m_view->ContextMenuAt(Global(column.col, 1), &menu));
    EXPECT_FALSE(menu.FindCommand(20355)->enabled);
    EXPECT_TRUE(menu.FindCommand(20156)->enabled);

    S()->SelectSystemControllerItem(all);
    EXPECT_TRUE(Enabled(20355));
    m_view->OnCmdMsg(20355);
    for (CGroup* g : {g1, g2, g3})
        EXPECT_EQ(std::count(g->m_systemControllers.begin(), g->m_systemControllers.end(), all), 1) << g->GetName().toStdString();
    ASSERT_TRUE(S()->FindSystemControllerColumn(all, &column));
    EXPECT_EQ(S()->GetText(column.col, FirstRemoteRow(g1)), QStringLiteral("1"));
    // The mark set in place stays a check box.
    EXPECT_EQ(S()->GetCellType(column.col, FirstRemoteRow(g1)), CFpspread::kTypeCheckBox);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(EditViewTest, ContextMenuOpensOnItemsOnlyAndRunsTheChoice)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u}, {"A-RC1"});
    g->m_remoteControllers[0]->m_nStandard = 1;
    Open();
    const int t = FirstRemoteRow(g);
    CMenuNode menu;
    EXPECT_FALSE(m_view->ContextMenuAt(Global(1, t), &menu));
    EXPECT_FALSE(m_view->ContextMenuAt(Global(3, t), &menu));
    ASSERT_TRUE(m_view->ContextMenuAt(Global(7, t), &menu));
    // A standard remote controller has no Detail; Select all group is for controllers only.
    EXPECT_FALSE(menu.FindCommand(20157)->enabled);
    EXPECT_TRUE(menu.FindCommand(20156)->enabled);
    EXPECT_FALSE(menu.FindCommand(20355)->enabled);
    int shown = 0;
    m_view->SetMenuRunner([&](const CMenuNode&, const QPoint&) {
        ++shown;
        return 20156;
    });
    Select(7, t); // as the right button does
    m_ui.QueueAnswer(kIdYes);
    m_view->ShowContextMenu(Global(7, t));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(g->GetRemoteControllers().empty());
    m_view->ShowContextMenu(Global(1, t));
    EXPECT_EQ(shown, 1);
}

TEST_F(EditViewTest, ChangeAndDetailByCellKind)
{
    CIndoorDevice* u = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I")[0];
    CGroup* g = Group("G1", {u}, {"A-RC1"});
    g->m_remoteControllers[0]->m_nStandard = 1;
    CSystemController* sc = ListController("A-SC1", {201});
    CDCMC* dido = Dcmc(1);
    Aerwyn("W");
    Open();
    const int t = FirstRemoteRow(g);

    // Detail of a standard remote controller does nothing.
    Select(7, t);
    EXPECT_FALSE(Enabled(20157));
    m_view->OnCmdMsg(20157);
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
    // Change of it clears the flag, though the model stays.
    EXPECT_TRUE(Enabled(20155));
    m_dialogs.Accept();
    m_view->OnCmdMsg(20155);
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    EXPECT_EQ(g->m_remoteControllers[0]->GetModelName(), QStringLiteral("A-RC1"));
    EXPECT_EQ(g->m_remoteControllers[0]->m_nStandard, 0);
    EXPECT_TRUE(m_doc->IsModified());

    // Change of a PI/AI/DIDO controller marks the document.
    m_doc->SetModifiedFlag(0);
    S()->SelectDcmcItem(dido);
    m_dialogs.Accept();
    m_view->OnCmdMsg(20155);
    EXPECT_EQ(m_dialogs.shown.size(), 2);
    EXPECT_TRUE(m_doc->IsModified());
    m_doc->SetModifiedFlag(0);

    // Change of a system controller: the Change caption, the model written back in place.
    S()->SelectSystemControllerItem(sc);
    EXPECT_TRUE(Enabled(20155));
    QString caption;
    m_dialogs.Accept([&](QDialog* d) {
        caption = d->windowTitle();
        SaveScreenshot(d, QStringLiteral("arrangement_change_system_controller"));
    });
    m_view->OnCmdMsg(20155);
    EXPECT_EQ(caption, QStringLiteral("Change System controller"));
    EXPECT_TRUE(m_doc->IsModified());

    // A double click on a group name opens the group dialog: the ventilation
    // unit that names the group follows the new name.
    CGroup* w = P().FindGroupByName(QStringLiteral("W"), Qt::CaseSensitive);
    ASSERT_NE(w, nullptr);
    Select(1, FirstRemoteRow(w));
    EXPECT_FALSE(Enabled(20155));
    m_dialogs.Accept([](QDialog* d) {
        auto* edit = d->findChild<QLineEdit*>(QStringLiteral("ctl1296"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("W2"));
    });
    m_view->EditActiveItem(CQuorOptionalDeviceArrangementView::kModeDetail);
    EXPECT_EQ(w->GetName(), QStringLiteral("W2"));
    EXPECT_EQ(P().m_aerwyns[0]->m_strGroupName, QStringLiteral("W2"));
}

// A new model of another kind: the expansion-controller slots let go of a
// controller of kind 82, 218 or 219, the LAN tree of a centralized
// controller that becomes a plain one and of an RZ adapter that becomes a
// TW adapter.
TEST_F(EditViewTest, ChangeOfKindDetachesAndLeavesTheLanTree)
{
    struct Case {
        const char* from;
        const char* to;
        bool adapter;  // the control system's interface, else a listed controller
        int inSlots;   // afterwards, -1: not in the slots to begin with
        bool inTree;   // afterwards
    } cases[] = {
        {"V-K82", "V-K32", false, 0, true},
        {"V-K82", "V-K28", false, 0, false},
        {"V-K218", "V-K219", false, 0, true},
        {"V-K32", "V-K32B", false, 1, true}, // the same kind: nothing moves
        {"ZI-50VIR", "V-IF84", true, -1, false},
        {"V-IF84", "ZI-50VIR", true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        TearDown();
        SetUp();
        for (const auto& [model, key] : {std::pair{"V-K82", "ITEM_SC8"}, {"V-K32", "ITEM_SC5"}, {"V-K32B", "ITEM_SC5"},
                                         {"V-K28", "ITEM_SC1"}, {"V-K218", "ITEM_SC17"}, {"V-K219", "ITEM_SC18"}})
            ctlui::SysCon("Kind change", model, key);
        // The RZ adapter under its shipped name: the process-wide catalogue
        // keeps it for the suites that read the reference catalogue later,
        // and where one of them read it first, its record is the shipped one.
        ctlui::SysCon("Kind adapter", "ZI-50VIR", "ITEM_SC9", 1, 0, 2);
        ctlui::SysCon("Kind adapter", "V-IF84", "ITEM_SC10", 1, 0, 2);
        Units(AddSystem("K", "K-O1")->GetRoot(), 0, 1, "K-I");
        m_doc->GetProjectProperty()->m_lanConnection = 1; // kind 219 is offered with a LAN only
        CSystemController* target = nullptr;
        if (c.adapter) {
            auto own = std::make_unique<CSystemController>();
            own->m_strModel = QString::fromLatin1(c.from);
            P().SetOwnController(std::move(own));
            target = P().GetOwnController();
        } else {
            target = ListController(c.from);
        }
        if (c.inSlots >= 0)
            m_doc->AddEcController()->AddSystemController(target);
        CHubItem* root = m_doc->GetLanTree().GetRoot();
        root->SetKind(kHubHub8, nullptr, nullptr);
        root->GetChild(0)->SetKind(kHubSystemController, target, nullptr);
        Open();
        if (c.adapter)
            S()->SelectInterfaceItem();
        else
            S()->SelectSystemControllerItem(target);
        m_doc->SetModifiedFlag(0);
        const QString to = QString::fromLatin1(c.to);
        const CSystemControllerSpec* record = GetGeneralSpecCatalogue()->FindSystemControllerSpec(to);
        ASSERT_NE(record, nullptr);
        const QString type = record->GetTypeName();
        m_dialogs.Accept([&](QDialog* d) {
            d->findChild<QComboBox*>(QStringLiteral("ctl1001"))->setCurrentText(type);
            d->findChild<QComboBox*>(QStringLiteral("ctl1002"))->setCurrentText(to);
        });
        m_view->OnCmdMsg(20155);
        ASSERT_EQ(target->m_strModel, to);
        EXPECT_TRUE(m_doc->IsModified());
        if (c.inSlots >= 0) {
            int held = 0;
            for (int i = 0; i < m_doc->GetEcControllerCount(); ++i)
                held += m_doc->GetEcController(i)->FindSystemController(target) >= 0;
            EXPECT_EQ(held, c.inSlots);
        }
        std::vector<CSystemController*> inTree;
        m_doc->GetLanTree().CollectSystemControllers(inTree);
        EXPECT_EQ(std::count(inTree.begin(), inTree.end(), target), c.inTree ? 1 : 0);
    }
}

// A picture wider than tall lies across the PDF page and fills its width or
// height. Two groups of one unit: 542 x 192 pixels (the column headers 80
// high, two blocks of 50 and 12 below), whose 11-pixel text reads at 73 %:
// whole on one A4 page across at 14570 x 100 / (542 x 15) = 179 % (down,
// 9638 x 100 / (192 x 15) = 334 %).
TEST_F(EditViewTest, AShortArrangementLiesAcrossItsPdfPage)
{
    CDevice* root = AddSystem("K", "K-O1")->GetRoot();
    const auto units = Units(root, 0, 2, "K-I");
    Group("G1", {units[0]});
    Group("G2", {units[1]});
    Open();
    const QSize picture(S()->GetPictureWidth(), S()->GetPictureHeight());
    ASSERT_EQ(picture, QSize(542, 192));
    const CSystemPdfExport::Plan plan = CSystemPdfExport::PlanPages(
        picture, S()->PictureRows(), S()->PictureTextPixels(), PaperSize::A4, 0, S()->PictureHeading(), 0);
    EXPECT_EQ(plan.Count(), 1);
    EXPECT_TRUE(plan.landscape);
    EXPECT_EQ(plan.scale, 179);
    const std::vector<CPdfPage> pages = m_view->ComposePdfPages();
    ASSERT_EQ(pages.size(), 1u);
    const CPdfPage& page = pages[0];
    EXPECT_TRUE(page.IsLandscape());
    EXPECT_EQ(page.PageWidth(), 16838);
    EXPECT_EQ(page.PageHeight(), 11906);
    ASSERT_EQ(page.Items().size(), 1u);
    const CPdfPage::Item& item = page.Items()[0];
    EXPECT_EQ(QRect(item.from, item.size), QRect(QPoint(0, 0), picture));
    EXPECT_EQ(item.widthScale, QStringLiteral("179%"));
    const QRect placed = CPdfPage::PictureRect(item);
    EXPECT_LE(placed.right(), 16838 - CPdfPage::kMargin);
    EXPECT_LE(placed.bottom(), 11906 - CPdfPage::kMargin);
    const QByteArray pdf = CPdfPage::ToPdf(pages);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
}

// The arrangement's PDF fails as the system's does: the message names the
// path and the cause, and the file there stays as it was.
TEST_F(EditViewTest, AFailedPdfNamesThePathAndTheCause)
{
    CDevice* root = AddSystem("K", "K-O1")->GetRoot();
    const auto units = Units(root, 0, 2, "K-I");
    Group("G1", {units[0], units[1]});
    Open();
    QTemporaryDir dir, readOnly;
    for (const auto& c : tess_support::WriteFailureCases(dir.path(), readOnly.path())) {
        SCOPED_TRACE(c.cause);
        tess_support::WritePreviousFile(c.path);
        const QString path = c.path;
        m_ui.OnDialog(kFileNameDialogId, [path](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = path;
            return kIdOk;
        });
        m_ui.messages.clear();
        if (!tess_support::UnderWriteFailure(c, readOnly.path(), [&] { m_view->OnCmdMsg(20186); }))
            GTEST_SKIP() << "no read-only mount here";
        // After what the network check says, the failure.
        ASSERT_FALSE(m_ui.messages.empty());
        EXPECT_EQ(m_ui.messages.back().text,
                  QStringLiteral("Failed to create PDF file.\n") + c.path + QStringLiteral(": ") + QLatin1String(c.cause));
        EXPECT_EQ(tess_support::FileContent(c.path), QByteArray("previous"));
    }
}

// The arrangement's PDF keeps the system PDF's least text size: every text
// (the picture's font, n pixels at 15 twips a pixel, 20 twips a point)
// prints at 6 points or more, each page at one scale inside its margins;
// the parts below the column headers follow each other, each beginning on
// the rule the one before ends with, and cover the picture, every group
// and unit row whole on one of them, the headers above each.
TEST_F(EditViewTest, TheArrangementsPdfPrintsEveryTextAtSixPointsOrMore)
{
    const struct {
        int groups;
        std::vector<int> units; // per group, repeated over the groups
    } cases[] = {{10, {4, 4, 4, 4, 4, 4, 1, 1, 1, 1}}, {16, {4}}, {40, {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        TearDown();
        SetUp();
        int total = 0;
        for (int g = 0; g < c.groups; ++g)
            total += c.units[size_t(g) % c.units.size()];
        const auto units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, total, "K-I");
        size_t next = 0;
        for (int g = 0; g < c.groups; ++g) {
            auto group = std::make_unique<CGroup>();
            group->SetName(QStringLiteral("G%1").arg(g + 1));
            for (int u = 0; u < c.units[size_t(g) % c.units.size()]; ++u)
                group->AddIndoorUnit(units[next++]);
            group->m_nNumber = P().GetGroupCount() + 1;
            P().AppendGroup(std::move(group));
        }
        Open();
        const int textPixels = S()->PictureTextPixels();
        const int heading = S()->PictureHeading();
        const QSize picture(S()->GetPictureWidth(), S()->GetPictureHeight());
        const std::vector<CPdfPage> pages = m_view->ComposePdfPages();
        ASSERT_FALSE(pages.empty());
        std::vector<QRect> parts;
        for (size_t k = 0; k < pages.size(); ++k) {
            SCOPED_TRACE(k);
            const CPdfPage& page = pages[k];
            EXPECT_EQ(page.IsLandscape(), pages[0].IsLandscape());
            ASSERT_FALSE(page.Items().empty());
            for (const CPdfPage::Item& item : page.Items()) {
                ASSERT_EQ(item.kind, CPdfPage::Item::kDrawing);
                EXPECT_EQ(item.widthScale, pages[0].Items()[0].widthScale);
                EXPECT_EQ(item.heightScale, item.widthScale);
                const double points = textPixels * 15.0 * item.widthScale.chopped(1).toInt() / 100 / 20;
                EXPECT_GE(points, 6.0);
                const QRect onPage = CPdfPage::PictureRect(item);
                EXPECT_GE(onPage.top(), CPdfPage::kMargin);
                EXPECT_LE(onPage.left() + onPage.width(), page.PageWidth() - CPdfPage::kMargin);
                EXPECT_LE(onPage.top() + onPage.height(), page.PageHeight() - CPdfPage::kMargin);
            }
            const CPdfPage::Item& part = page.Items().back();
            if (page.Items().size() == 2) {
                // The headers, then the part right under them.
                const CPdfPage::Item& above = page.Items().front();
                EXPECT_EQ(QRect(above.from, above.size), QRect(part.from.x(), 0, part.size.width(), heading));
                EXPECT_EQ(CPdfPage::PictureRect(above).bottom() + 1, part.y);
            } else {
                EXPECT_EQ(page.Items().size(), 1u);
            }
            parts.emplace_back(part.from, part.size);
        }
        EXPECT_EQ(parts.front().top(), pages.size() == 1 ? 0 : heading);
        for (size_t k = 1; k < parts.size(); ++k)
            EXPECT_EQ(parts[k].top(), parts[k - 1].bottom()) << k;
        EXPECT_EQ(parts.back().bottom(), picture.height() - 1);
        for (const QRect& row : S()->PictureRows())
            EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const QRect& p) { return p.contains(row); }))
                << row.top() << " " << row.height();
    }
}

namespace {

// What one page of the document shows and writes: the texts its drawing
// hands the document (its text layer, clipped-out texts included), the
// boxes it draws, in twips of the page, and where its parts of the picture
// are placed.
struct PageTexts {
    std::vector<CTextRecorder::Piece> pieces;
    std::vector<QRectF> boxes;
    std::vector<QRect> placed;
    QStringList Texts() const
    {
        QStringList out;
        for (const CTextRecorder::Piece& p : pieces)
            out << p.text;
        return out;
    }
};

PageTexts ReadPage(const CPdfPage& page)
{
    CTextRecorder device(page.PageWidth(), page.PageHeight());
    {
        QPainter painter(&device);
        page.Paint(painter);
    }
    PageTexts out{device.pieces, device.boxes, {}};
    for (const CPdfPage::Item& item : page.Items())
        if (item.kind == CPdfPage::Item::kDrawing)
            out.placed.push_back(CPdfPage::PictureRect(item));
    return out;
}

// A text the page writes lies whole where the page shows its picture.
bool Shown(const PageTexts& page, const QRectF& box)
{
    return std::any_of(page.placed.begin(), page.placed.end(),
                       [&](const QRect& r) { return QRectF(r).adjusted(-1, -1, 1, 1).contains(box); });
}

} // namespace

// Each page's text layer holds the texts that page shows, and no other:
// thirty groups of one unit print on two pages of fifteen (see below), the
// first page with G1 to G15, the second with G16 to G30; every text a page
// writes lies inside a part of the picture placed on it.
TEST_F(EditViewTest, EachPdfPageWritesOnlyTheTextsItShows)
{
    const auto units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 30, "K-I");
    for (int i = 0; i < 30; ++i)
        Group(qPrintable(QStringLiteral("G%1").arg(i + 1)), {units[size_t(i)]});
    Open();
    const std::vector<CPdfPage> pages = m_view->ComposePdfPages();
    ASSERT_EQ(pages.size(), 2u);
    for (size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(k);
        const PageTexts page = ReadPage(pages[k]);
        QStringList groups, expected;
        for (const QString& text : page.Texts())
            if (QRegularExpression(QStringLiteral("^G\\d+$")).match(text).hasMatch())
                groups << text;
        for (int g = 1 + 15 * int(k); g <= 15 + 15 * int(k); ++g)
            expected << QStringLiteral("G%1").arg(g);
        EXPECT_EQ(groups, expected);
        // The column headers above each part, the units of its groups.
        EXPECT_EQ(page.Texts().count(LoadQuorString(367)), 1);
        EXPECT_EQ(page.Texts().count(QStringLiteral("K-I")), 15);
        for (const CTextRecorder::Piece& piece : page.pieces)
            EXPECT_TRUE(Shown(page, piece.Box())) << piece.text.toStdString() << " at " << piece.Box().top();
    }
}

// An arrangement wider than a page is cut between its item columns, and
// every part has the headers of its own columns above it. Two groups of one
// unit and twenty system controllers: 19 x 111 + 653 = 2762 pixels across,
// 192 down (headers 80, blocks 100, 12). Whole across A4 it would print at
// 14570 x 100 / (2762 x 15) = 35 %, below the 73 % its 11-pixel text needs;
// at 73 % a part across holds 1457000 / 1095 = 1330 pixels (upright 880,
// four parts). The columns begin at 532 + 111 k; cuts there, three parts as
// short as keep three: 0-976, 976-1864 and 1864 to the edge (at 975 the
// first cut moves back to 865 and four parts follow). The widest part, 977
// pixels with the rule it ends on, prints at 1457000 / 14655 = 99 %.
// Its columns' models on each page: 4, 8 and 8.
TEST_F(EditViewTest, APdfCutAcrossItsWidthHeadsEachPartWithItsOwnColumns)
{
    const auto units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    Group("G1", {units[0]});
    Group("G2", {units[1]});
    for (int k = 0; k < 20; ++k)
        ListController(qPrintable(QStringLiteral("SC%1").arg(k, 2, 10, QLatin1Char('0'))));
    Open();
    ASSERT_EQ(S()->GetPictureWidth(), 2762);
    ASSERT_EQ(S()->GetPictureHeight(), 192);
    ASSERT_EQ(S()->PictureHeading(), 86);
    const std::vector<CPdfPage> pages = m_view->ComposePdfPages();
    ASSERT_EQ(pages.size(), 3u);
    const QString folder = QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("export"));
    QDir().mkpath(folder);
    EXPECT_TRUE(CPdfPage::WritePdf(pages, QDir(folder).absoluteFilePath(QStringLiteral("arrangement_across.pdf"))));
    const struct {
        int left, width, firstColumn, columns;
    } parts[] = {{0, 977, 0, 4}, {976, 889, 4, 8}, {1864, 898, 12, 8}};
    for (size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(k);
        const CPdfPage& page = pages[k];
        EXPECT_TRUE(page.IsLandscape());
        ASSERT_EQ(page.Items().size(), 2u);
        const CPdfPage::Item& above = page.Items()[0];
        const CPdfPage::Item& part = page.Items()[1];
        EXPECT_EQ(QRect(part.from, part.size), QRect(parts[k].left, 86, parts[k].width, 106));
        EXPECT_EQ(QRect(above.from, above.size), QRect(parts[k].left, 0, parts[k].width, 86));
        EXPECT_EQ(part.widthScale, QStringLiteral("99%"));
        EXPECT_EQ(above.widthScale, QStringLiteral("99%"));
        QStringList models, expected;
        const PageTexts texts = ReadPage(page);
        for (const QString& text : texts.Texts())
            if (text.startsWith(QLatin1String("SC")))
                models << text;
        for (int c = parts[k].firstColumn; c < parts[k].firstColumn + parts[k].columns; ++c)
            expected << QStringLiteral("SC%1").arg(c, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(models, expected);
        for (const CTextRecorder::Piece& piece : texts.pieces)
            EXPECT_TRUE(Shown(texts, piece.Box())) << piece.text.toStdString();
    }
}

// A group taller than a page is cut between its units' rows, never through
// one: one unit, forty-one, one, each unit 50 pixels high below the 86 of
// the headers, so every part begins at 86 + 50 i and ends on the rule there
// (or at the picture's last row, 80 + 2150 + 12 - 1 = 2241).
TEST_F(EditViewTest, AGroupTallerThanAPdfPageIsCutBetweenItsUnitRows)
{
    const auto units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 43, "K-I");
    Group("G1", {units[0]});
    auto tall = std::make_unique<CGroup>();
    tall->SetName(QStringLiteral("G2"));
    for (size_t i = 1; i <= 41; ++i)
        tall->AddIndoorUnit(units[i]);
    tall->m_nNumber = 2;
    P().AppendGroup(std::move(tall));
    Group("G3", {units[42]});
    Open();
    ASSERT_EQ(S()->GetPictureHeight(), 2242);
    const std::vector<CPdfPage> pages = m_view->ComposePdfPages();
    ASSERT_GT(pages.size(), 2u);
    const auto onRule = [](int y) { return y >= 86 && (y - 86) % 50 == 0; };
    int next = 86, names = 0;
    for (size_t k = 0; k < pages.size(); ++k) {
        SCOPED_TRACE(k);
        const CPdfPage::Item& part = pages[k].Items().back();
        const int top = part.from.y(), bottom = part.from.y() + part.size.height() - 1;
        EXPECT_EQ(top, next);
        EXPECT_TRUE(onRule(top)) << top;
        EXPECT_TRUE(onRule(bottom) || bottom == 2241) << bottom;
        next = bottom;
        const PageTexts texts = ReadPage(pages[k]);
        names += int(texts.Texts().count(QStringLiteral("G2")));
        for (const CTextRecorder::Piece& piece : texts.pieces)
            EXPECT_TRUE(Shown(texts, piece.Box())) << piece.text.toStdString();
    }
    EXPECT_EQ(next, 2241);
    EXPECT_EQ(names, 1);
}

// A group's name of forty characters, the most the group dialog takes, with
// or without a space, prints whole on its page: every line in the picture's
// 11-pixel font (at the page's scale, 6 points or more), inside the group's
// box drawn on that page, clear of its rules, and nowhere else in the
// document; its lines make the name.
TEST_F(EditViewTest, AGroupNameOfFortyCharactersPrintsWholeOnItsPage)
{
    for (size_t n = 0; n < std::size(kFortyCharacterNames); ++n) {
        const char* name = kFortyCharacterNames[n];
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        ASSERT_EQ(QString::fromLatin1(name).size(), 40);
        // Enough groups before it for several pages.
        const auto units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 30, "K-I");
        for (int i = 0; i < 29; ++i)
            Group(qPrintable(QStringLiteral("G%1").arg(i + 1)), {units[size_t(i)]});
        Group(name, {units[29]});
        Open();
        const std::vector<CPdfPage> pages = m_view->ComposePdfPages();
        ASSERT_GT(pages.size(), 1u);
        // Kept for a look beside the other exports.
        const QString folder = QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("export"));
        QDir().mkpath(folder);
        EXPECT_TRUE(CPdfPage::WritePdf(pages, QDir(folder).absoluteFilePath(
                                                  QStringLiteral("arrangement_group_name_%1.pdf").arg(n))));
        QString written;
        int pagesWithIt = 0;
        for (const CPdfPage& page : pages) {
            const PageTexts texts = ReadPage(page);
            const double scale = page.Items().back().widthScale.chopped(1).toDouble() / 100;
            bool here = false;
            for (const CTextRecorder::Piece& piece : texts.pieces) {
                const QString part = piece.text.trimmed();
                if (part.isEmpty() || !QString::fromLatin1(name).contains(part))
                    continue;
                here = true;
                written += part;
                SCOPED_TRACE(part.toStdString());
                EXPECT_EQ(piece.font.pixelSize(), 11);
                EXPECT_GE(11 * 0.75 * scale, 6.0);
                const QRectF box = piece.Box();
                EXPECT_TRUE(Shown(texts, box));
                // The group box: the one from x 6 to 105 of the picture
                // (15 twips a pixel at the scale) around the line.
                const double k = 15 * scale;
                const QRectF drawn = piece.DrawnBox();
                EXPECT_GE(drawn.left(), 41 - 0.01);
                EXPECT_LE(drawn.right(), 102 + 0.01);
                const bool inBox = std::any_of(texts.boxes.begin(), texts.boxes.end(), [&](const QRectF& b) {
                    return std::abs(b.width() - 99 * k) < 1 && b.adjusted(0, k, 0, -k).contains(box);
                });
                EXPECT_TRUE(inBox);
            }
            pagesWithIt += here ? 1 : 0;
        }
        EXPECT_EQ(pagesWithIt, 1);
        EXPECT_EQ(written.remove(QLatin1Char(' ')), QString::fromLatin1(name).remove(QLatin1Char(' ')));
    }
}

TEST_F(EditViewTest, PdfPagesShareOneScaleAndTheClipboardStays)
{
    CDevice* root = AddSystem("K", "K-O1")->GetRoot();
    const auto units = Units(root, 0, 30, "K-I");
    for (int i = 0; i < 30; ++i)
        Group(qPrintable(QStringLiteral("G%1").arg(i + 1)), {units[size_t(i)]});
    Open();
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    const std::vector<CPdfPage> pages = m_view->ComposePdfPages();
    // 542 x 1592 pixels: the column headers 86 high, then 30 groups of 50.
    // Whole, upright, it would print at 14570 x 100 / (1592 x 15) = 61 %,
    // its 11-pixel text under 6 points (73 %). Cut between groups below the
    // headers into the fewest parts a page holds at 73 %, each as short as
    // keeps that number: two of 756 (15 groups and the 6 pixels under the
    // last), upright at 14570 x 100 / ((86 + 756) x 15) = 115 % (across,
    // 76 %). The first ends on the rule the second begins with.
    ASSERT_EQ(S()->PictureTextPixels(), 11);
    ASSERT_EQ(S()->PictureHeading(), 86);
    ASSERT_EQ(S()->GetPictureWidth(), 542);
    ASSERT_EQ(S()->GetPictureHeight(), 1592);
    ASSERT_EQ(pages.size(), 2u);
    QString scale;
    for (const CPdfPage& page : pages) {
        // No logo, no header: the column headers start at the top margin,
        // the part right under them.
        ASSERT_EQ(page.Items().size(), 2u);
        const CPdfPage::Item& item = page.Items()[0];
        EXPECT_EQ(item.x, CPdfPage::kMargin);
        EXPECT_EQ(item.y, CPdfPage::kMargin);
        EXPECT_EQ(QRect(item.from, item.size), QRect(0, 0, 542, 86));
        EXPECT_EQ(page.Items()[1].x, CPdfPage::kMargin);
        EXPECT_EQ(page.Items()[1].y, CPdfPage::PictureRect(item).bottom() + 1);
        if (scale.isEmpty())
            scale = item.widthScale;
        for (const CPdfPage::Item& placed : page.Items()) {
            EXPECT_EQ(placed.widthScale, scale);
            EXPECT_EQ(placed.heightScale, scale);
        }
    }
    EXPECT_EQ(scale, QStringLiteral("115%"));
    EXPECT_EQ(QRect(pages[0].Items()[1].from, pages[0].Items()[1].size), QRect(0, 86, 542, 751));
    EXPECT_EQ(QRect(pages[1].Items()[1].from, pages[1].Items()[1].size), QRect(0, 836, 542, 756));
    // Every page lies upright, headers and part within the margins, and
    // one percent more would pass the free width or height.
    const int percent = scale.chopped(1).toInt();
    for (const CPdfPage& page : pages) {
        EXPECT_FALSE(page.IsLandscape());
        const QRect placed = CPdfPage::PictureRect(page.Items()[1]);
        EXPECT_LE(placed.right(), page.PageWidth() - CPdfPage::kMargin);
        EXPECT_LE(placed.bottom(), page.PageHeight() - CPdfPage::kMargin);
    }
    const qint64 freeWidth = pages[0].PageWidth() - 2 * CPdfPage::kMargin;
    const qint64 freeHeight = pages[0].PageHeight() - 2 * CPdfPage::kMargin;
    EXPECT_TRUE(542 * CPdfPage::kTwipsPerPixel * (percent + 1) / 100 > freeWidth ||
                (86 + 756) * CPdfPage::kTwipsPerPixel * (percent + 1) / 100 > freeHeight)
        << percent;
    // The page draws its picture inside the rectangles it was placed at
    // (the last, whose part ends with the picture's white edge).
    pages[0].Render(800).save(QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("arrangement_pdf_page1.png")));
    const QImage page1 = pages[1].Render(800);
    const double k = 800.0 / pages[1].PageWidth();
    const QRect placed = CPdfPage::PictureRect(pages[1].Items()[0]) | CPdfPage::PictureRect(pages[1].Items()[1]);
    const QRect inside(int(placed.left() * k) + 1, int(placed.top() * k) + 1, int(placed.width() * k) - 2,
                       int(placed.height() * k) - 2);
    int inkInside = 0, inkOutside = 0;
    for (int y = 0; y < page1.height(); ++y)
        for (int x = 0; x < page1.width(); ++x)
            if (page1.pixelColor(x, y).lightness() < 200)
                ++(inside.contains(x, y) ? inkInside : inkOutside);
    EXPECT_GT(inkInside, 100);
    EXPECT_EQ(inkOutside, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    const QString folder = QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("export"));
    QDir().mkpath(folder);
    for (const char* name : {"arrangement.pdf", "arrangement.txt"}) {
        const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(name));
        QFile::remove(path);
        m_ui.OnDialog(kFileNameDialogId, [path](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = path;
            return kIdOk;
        });
        m_ui.messages.clear();
        m_view->OnCmdMsg(20186);
        QFile file(path);
        if (QString::fromLatin1(name).endsWith(QLatin1String(".pdf"))) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.read(5) == "%PDF-");
        } else {
            EXPECT_FALSE(file.exists());
            ASSERT_FALSE(m_ui.messages.empty());
            EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("The specified format is not supported."));
        }
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

    // A page kept after its view is gone draws nothing rather than a freed sheet.
    const std::vector<CPdfPage> kept = m_view->ComposePdfPages();
    ASSERT_FALSE(kept.empty());
    delete m_view;
    m_view = nullptr;
    const QImage blank = kept[0].Render(200);
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x)
            ASSERT_EQ(blank.pixel(x, y), QColor(Qt::white).rgb()) << x << "," << y;
}

// Each dialog of the sheet accepted with nothing changed, and cancelled, on
// a saved project: every byte stays, the project stays unmarked, and the
// group numbers are the ones the file had (0 for both groups, as a file
// made before the numbers were set holds them).
TEST_F(EditViewTest, DialogsWithNothingChangedLeaveTheSavedProjectAsItWas)
{
    const std::vector<CIndoorDevice*> units = Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    CGroup* g1 = Group("G1", {units[0]}, {"A-RC1"});
    CGroup* g2 = Group("G2", {units[1]});
    g1->m_nNumber = 0;
    g2->m_nNumber = 0;
    CSystemController* sc = ListController("A-SC1");
    Open();
    QTemporaryDir dir;
    ASSERT_EQ(m_doc->OnSaveDocument(dir.filePath(QStringLiteral("a.vdz"))), 1);
    ASSERT_FALSE(m_doc->IsModified());
    const QByteArray saved = m_doc->StoredContent();
    const struct {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"group name", [&] {
             Select(1, FirstRemoteRow(g2));
             m_view->EditActiveItem(CQuorOptionalDeviceArrangementView::kModeDetail);
         }},
        {"remote controller Detail", [&] {
             Select(7, FirstRemoteRow(g1));
             m_view->OnCmdMsg(20157);
         }},
        {"system controller Detail", [&] {
             S()->SelectSystemControllerItem(sc);
             m_view->OnCmdMsg(20157);
         }},
    };
    for (bool ok : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ok ? ", OK" : ", Cancel"));
            const int shown = int(m_dialogs.shown.size());
            if (ok)
                m_dialogs.Accept();
            else
                m_dialogs.Reject();
            c.open();
            EXPECT_EQ(int(m_dialogs.shown.size()), shown + 1);
            EXPECT_TRUE(m_dialogs.Done());
            EXPECT_EQ(g1->m_nNumber, 0);
            EXPECT_EQ(g2->m_nNumber, 0);
            EXPECT_EQ(ByteDifference(m_doc->StoredContent(), saved), "");
            EXPECT_FALSE(m_doc->IsModified());
        }
    }
}
