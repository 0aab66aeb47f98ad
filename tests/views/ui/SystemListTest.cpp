#include <QTest>
#include <functional>
#include <string>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/PassingSystem.h"
#include "support/ShellFixture.h"
#include "services/FileNameRequest.h"
#include "framework/TextCodec.h"
#include "model/DeviceAttribute.h"
#include "model/DeviceFactory.h"
#include "model/IndoorDevice.h"
#include "catalogue/CatalogueLookup.h"
#include "dialogs/OutdoorUnitRules.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "systems/DesignCondition.h"
#include "views/ui/EcListView.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"

namespace {

class SystemListTest : public ShellTest {
protected:
    CQuorProjectView* List() const { return Frame()->ProjectView(); }
    CEcListView* EcList() const { return Frame()->EcListView(); }
    void Select(int i)
    {
        List()->setCurrentRow(i);
        List()->item(i)->setSelected(true);
    }
    // Runs a New System command as the menu does: posted through the frame.
    void NewSystem(int id)
    {
        ASSERT_TRUE(Frame()->Router().Execute(id));
        QCoreApplication::sendPostedEvents(Frame());
    }
    // A passing K system in Europe, selected in the shown list, ready for a
    // Change System entry. The design values are per unit: a water-cooled
    // series asks for none.
    void ShowPassingKSystem()
    {
        SetUserSetting("Area", "Europe");
        SetUserSetting("ou_select", "0");
        m_doc->GetDesignCondition()->m_perUnitTemperatures = 1;
        BuildPassingKSystem(Current());
        Frame()->resize(1000, 700);
        Frame()->show();
        QCoreApplication::processEvents();
        Select(0);
    }
};

TEST_F(SystemListTest, NewSystemUlRulesByArea)
{
    struct Case {
        const char* area; // null: none
        int command;
        const char* series;
        int ul;
    };
    const Case cases[] = {
        {nullptr, 20103, "K", 0},        {"USA (UL)", 20103, "K", 1},     {"Europe", 20104, "Q3", 0},
        {"Canada", 20208, "GUHU", 1},    {"Brazil", 20208, "GUHU", 0},    {"USA (UL & non UL)", 20216, "TU", 1},
        {"Europe", 20336, "DOA", 1},     {nullptr, 20338, "DOA", 1},      {"Brazil", 20219, "K", 1},
        {"Brazil", 20191, "K", 0},       {"Canada", 20343, "ZV", 0},      {"China", 20217, "DLV", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        SetUserSetting("Area", c.area ? QString::fromLatin1(c.area) : QString());
        m_ui.SetDefaultAnswer(kIdOk);
        const int before = ControlSystem()->GetSystemCount();
        NewSystem(c.command);
        ASSERT_EQ(ControlSystem()->GetSystemCount(), before + 1);
        EXPECT_EQ(Current()->GetTypeName(), QString::fromLatin1(c.series));
        EXPECT_EQ(Current()->GetUlFlag(), c.ul);
        EXPECT_EQ(Current()->GetSeriesConfirmed(), 1);
        EXPECT_EQ(List()->count(), ControlSystem()->GetSystemCount());
        EXPECT_EQ(List()->currentRow(), ControlSystem()->GetCurrentIndex());
    }
    // In a mixed area a plain "K" keeps the flag the document gave it.
    SetUserSetting("Area", "Canada");
    NewSystem(20103);
    const int given = Current()->GetUlFlag();
    EXPECT_TRUE(given == -1 || given == 0 || given == 1);
}

TEST_F(SystemListTest, RenameRefusesAnotherSystemsNameButNotItsCaseVariant)
{
    NewSystem(20103);
    ASSERT_EQ(List()->count(), 2);
    const QString first = ControlSystem()->GetSystem(0)->GetName();
    Select(1);
    EXPECT_FALSE(List()->RenameItem(1, first));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "System name is dupliated.");
    EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconError));
    m_doc->SetModifiedFlag(0);
    EXPECT_TRUE(List()->RenameItem(1, first.toUpper()));
    EXPECT_EQ(Current()->GetName(), first.toUpper());
    EXPECT_TRUE(m_doc->IsModified()); // the file stores the name: New and Open ask first
    // The same name again changes nothing.
    m_doc->SetModifiedFlag(0);
    EXPECT_TRUE(List()->RenameItem(1, first.toUpper()));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(List()->item(1)->text(), first.toUpper());
    // An edit through the list itself: the refused text goes back.
    List()->item(1)->setText(first);
    EXPECT_EQ(List()->item(1)->text(), first.toUpper());
    EXPECT_EQ(Current()->GetName(), first.toUpper());
    // Empty: nothing changes, no message.
    m_ui.messages.clear();
    EXPECT_FALSE(List()->RenameItem(1, QString()));
    EXPECT_TRUE(m_ui.messages.empty());
}

// A label left by a click on another system is the edited system's name,
// whichever system the click makes current.
TEST_F(SystemListTest, ALabelLeftByAClickOnAnotherSystemRenamesTheEditedOne)
{
    NewSystem(20103);
    ASSERT_EQ(List()->count(), 2);
    const QString second = ControlSystem()->GetSystem(1)->GetName();
    Frame()->show();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    Select(0);
    List()->editItem(List()->item(0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "Roof");
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                      List()->visualItemRect(List()->item(1)).center());
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetName(), "Roof");
    EXPECT_EQ(ControlSystem()->GetSystem(1)->GetName(), second);
    EXPECT_EQ(List()->item(0)->text(), "Roof");
    EXPECT_EQ(List()->item(1)->text(), second);
}

TEST_F(SystemListTest, RemoveAsksAndNoStillRefreshes)
{
    NewSystem(20103);
    Select(1);
    m_ui.QueueAnswer(kIdNo);
    m_doc->SetModifiedFlag(0);
    ASSERT_TRUE(Frame()->Router().Execute(20094));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QString("Are you sure to remove \"%1\"?").arg(Current()->GetName()));
    EXPECT_EQ(ControlSystem()->GetSystemCount(), 2);
    EXPECT_TRUE(m_doc->IsModified()); // the refresh after an edit marks it
    m_ui.QueueAnswer(kIdYes);
    ASSERT_TRUE(Frame()->Router().Execute(20094));
    EXPECT_EQ(ControlSystem()->GetSystemCount(), 1);
    EXPECT_EQ(List()->count(), 1);
}

TEST_F(SystemListTest, ChangeSystemKeepsSameSeriesAndPassesTheUlChoice)
{
    Select(0);
    ASSERT_EQ(Current()->GetTypeName(), "K");
    CSystem* before = Current();
    ASSERT_TRUE(Frame()->Router().Execute(20256)); // to K: nothing happens
    EXPECT_EQ(Current(), before);
    Current()->SetUlFlag(-1);
    if (m_app->IsSeriesVariantAvailable("Q3", -1)) {
        EXPECT_TRUE(Frame()->Router().IsEnabled(20258));
    }
    ASSERT_TRUE(Frame()->Router().Execute(20258));
    EXPECT_EQ(Current()->GetTypeName(), "Q3");
    EXPECT_EQ(Current()->GetUlFlag(), 1); // unset changes as UL
    // Change System is grey for the network series and the packaged ones.
    for (const char* series : {"TU", "GUHU", "DLV", "LH", "LF", "DOA", "HVN"}) {
        m_doc->ChangeSystemType(QString::fromLatin1(series), 1);
        EXPECT_FALSE(Frame()->Router().IsEnabled(20256)) << series;
    }
}

// A European project of one K system built from the indoor list: one
// non-UL unit, as the list's build leaves it.
#define BUILD_ONE_UNIT_FROM_THE_INDOOR_LIST()                                                  \
    do {                                                                                       \
        SetUserSetting("Area", "Europe");                                                     \
        CInitIndoorRow row = CIndoorListReader::MakeRow(QStringLiteral("RONE-P25DKT-N"));      \
        row.m_strGroup = QStringLiteral("1");                                                  \
        row.m_strOutdoor = QStringLiteral("Roof");                                             \
        row.m_strControl = QStringLiteral("A");                                                \
        ASSERT_TRUE(CInitIndoorBuild::Run(*m_doc, {row}, 0));                                  \
        QCoreApplication::sendPostedEvents(Frame());                                           \
    } while (false)

// Outside the UL regions a system built from the indoor list keeps the UL
// choice of its units through Change System: each series it changes to
// offers its outdoor models, and Change System stays open afterwards.
TEST_F(SystemListTest, AnIndoorListSystemChangedToAnotherSeriesOffersItsModels)
{
    BUILD_ONE_UNIT_FROM_THE_INDOOR_LIST();
    // The inlet water question of the first water-cooled series is answered.
    ControlSystem()->m_hasWaterCooledSystem = 1;
    Select(0);
    ASSERT_EQ(Current()->GetTypeName(), "K");
    // The unit is a non-UL model: the system is a non-UL one.
    EXPECT_EQ(Current()->GetUlFlag(), 0);
    const struct {
        int command;
        const char* series;
    } changes[] = {{20258, "Q3"}, {20259, "WK"}, {20261, "N"}};
    for (const auto& c : changes) {
        SCOPED_TRACE(c.series);
        EXPECT_TRUE(Frame()->Router().IsEnabled(c.command));
        ASSERT_TRUE(Frame()->Router().Execute(c.command));
        ASSERT_EQ(Current()->GetTypeName(), QString::fromLatin1(c.series));
        EXPECT_EQ(Current()->GetUlFlag(), 0);
        ASSERT_EQ(Current()->GetIndoorBoxCount(), 1);
        const auto context = COutdoorUnitRules::MakeContext(Current(), QString::fromLatin1(c.series), QString());
        EXPECT_FALSE(COutdoorUnitRules::BuildModelList(context).Texts().isEmpty());
        // Back to K stays possible.
        EXPECT_TRUE(Frame()->Router().IsEnabled(20256));
    }
    // A flag left unset changes as its units have it, not as UL.
    Current()->SetUlFlag(-1);
    ASSERT_TRUE(Frame()->Router().Execute(20258));
    EXPECT_EQ(Current()->GetUlFlag(), 0);
}

// A project saved with a UL system where the region sells none (as Change
// System left an indoor-list system) opens with the units' choice: models
// are offered and the series can be changed again.
TEST_F(SystemListTest, AUlSystemTheRegionCannotServeOpensWithItsUnitsChoice)
{
    BUILD_ONE_UNIT_FROM_THE_INDOOR_LIST();
    Select(0);
    ASSERT_EQ(m_doc->ChangeSystemTypeUl(QStringLiteral("Q3"), 0, 1), 1);
    ASSERT_EQ(Current()->GetUlFlag(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ul.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString()
                                              << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
    QCoreApplication::sendPostedEvents(Frame());
    Select(0);
    ASSERT_EQ(Current()->GetTypeName(), "Q3");
    EXPECT_EQ(Current()->GetUlFlag(), 0);
    const auto context = COutdoorUnitRules::MakeContext(Current(), QStringLiteral("Q3"), QString());
    EXPECT_FALSE(COutdoorUnitRules::BuildModelList(context).Texts().isEmpty());
    EXPECT_TRUE(Frame()->Router().IsEnabled(20256));
}

// Change System follows the project, not where the last click landed: after
// File > Open the highlighted system is the selected one, and the diagram
// made active, or a double-click on the outdoor unit there and Cancel, keeps
// its entries open. (K to Q3 is open for this system, as above.)
TEST_F(SystemListTest, ChangeSystemStaysOpenAfterAnOpenAndInTheDiagram)
{
    BUILD_ONE_UNIT_FROM_THE_INDOOR_LIST();
    Select(0);
    ASSERT_TRUE(Frame()->Router().IsEnabled(20258));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
    const QString other = dir.filePath(QStringLiteral("other.vdz"));
    ASSERT_TRUE(QFile::copy(path, other));
    m_ui.OnDialog(kFileNameDialogId, [other](void* data) {
        static_cast<SFileNameRequest*>(data)->fileName = other;
        return int(kIdOk);
    });
    // The window as a start leaves it: shown, the diagram active.
    Frame()->resize(1000, 700);
    Frame()->show();
    QCoreApplication::processEvents();
    CPipingViewWidget* view = Frame()->PipingView();
    Frame()->SetActiveView(view);
    ASSERT_TRUE(Frame()->Router().Execute(57601)); // File > Open
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(m_doc->GetPathName(), other);
    ASSERT_TRUE(List()->currentItem());
    EXPECT_TRUE(List()->currentItem()->isSelected());
    EXPECT_EQ(List()->selectedItems().size(), 1);
    EXPECT_TRUE(Frame()->Router().IsEnabled(20258)) << "after File > Open";
    const CRect r = Current()->GetRoot()->GetConnectRect();
    const CPoint o = view->ScrollOffset();
    const QPoint at((r.left + r.right) / 2 - o.x, (r.top + r.bottom) / 2 - o.y);
    m_dialogs.Reject();
    const size_t shown = m_dialogs.shown.size();
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_dialogs.shown.size(), shown + 1); // the outdoor unit's dialog, cancelled
    EXPECT_TRUE(Frame()->Router().IsEnabled(20258)) << "after the double-click and Cancel";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->viewport()->width() - 5, view->viewport()->height() - 5));
    EXPECT_TRUE(Frame()->Router().IsEnabled(20258)) << "after a click on the diagram";
}

// The Change System entries and the series each changes to.
struct SeriesCommand {
    int id;
    const char* series;
};
constexpr SeriesCommand kChangeTo[] = {{20256, "K"},  {20258, "Q3"}, {20259, "WK"},  {20260, "WQ3"},
                                       {20261, "N"},  {20350, "ZV"}, {20351, "ZVQ3"}};

// The pipe that leaves the outdoor unit stays where it is drawn through
// Change System, and so do the length and bends the user typed for it: the
// new outdoor unit's dialog opens with them and the system keeps them. Every
// pair of series the entries offer, each from a length of its own.
TEST_F(SystemListTest, ChangeSystemKeepsTheMainPipesLengthAndBends)
{
    ShowPassingKSystem();
    int n = 0;
    for (const SeriesCommand& from : kChangeTo) {
        for (const SeriesCommand& to : kChangeTo) {
            if (from.id == to.id)
                continue;
            SCOPED_TRACE(std::string(from.series) + " to " + to.series);
            if (Current()->GetTypeName() != QLatin1String(from.series)) {
                m_dialogs.Reject();
                ASSERT_TRUE(Frame()->Router().Execute(from.id));
                ASSERT_EQ(Current()->GetTypeName(), QLatin1String(from.series));
            }
            ++n;
            // 10.5 m with 2 bends, 11.0 m with 3, ... 31.0 m with 1.
            const double length = 10.0 + 0.5 * n;
            const int bends = 1 + n % 7;
            Current()->GetRoot()->Attribute()->m_dPipeLength = length;
            Current()->GetRoot()->Attribute()->m_nBends = bends;
            QString shownLength, shownBends;
            m_dialogs.Add([&](QDialog* d) {
                shownLength = qobject_cast<QLineEdit*>(Ctl(d, 1008))->text();
                shownBends = qobject_cast<QLineEdit*>(Ctl(d, 1049))->text();
                return int(QDialog::Rejected);
            });
            ASSERT_TRUE(Frame()->Router().IsEnabled(to.id));
            ASSERT_TRUE(Frame()->Router().Execute(to.id));
            ASSERT_EQ(Current()->GetTypeName(), QLatin1String(to.series));
            EXPECT_EQ(shownLength.toStdString(), QString::number(length, 'f', 1).toStdString());
            EXPECT_EQ(shownBends.toStdString(), std::to_string(bends));
            EXPECT_EQ(Current()->GetRoot()->Attribute()->m_dPipeLength, length);
            EXPECT_EQ(Current()->GetRoot()->Attribute()->m_nBends, bends);
        }
    }
    EXPECT_EQ(n, 42);
}

// A removal's Undo is kept for the system it was taken of: Change System
// replaces that system, so Undo is no longer offered and does nothing.
TEST_F(SystemListTest, ChangeSystemAfterARemovalLeavesNothingToUndo)
{
    for (const SeriesCommand& to : kChangeTo) {
        if (to.id == 20256)
            continue;
        SCOPED_TRACE(to.series);
        TearDown();
        SetUp();
        ShowPassingKSystem();
        // Remove Component on the second unit, as the diagram's command does it.
        CDevice* joint = (*Current()->GetRoot()->GetChildren())[0];
        CDevice* unit = (*joint->GetChildren())[1];
        m_doc->SaveUndoSnapshot();
        Current()->RemoveDevice(unit, 1, 0, 0);
        Frame()->SetActiveView(Frame()->PipingView());
        ASSERT_TRUE(Frame()->Router().IsEnabled(20125));
        Frame()->SetActiveView(List());
        m_dialogs.Reject();
        ASSERT_TRUE(Frame()->Router().Execute(to.id));
        ASSERT_EQ(Current()->GetTypeName(), QLatin1String(to.series));
        EXPECT_EQ(m_doc->CanUndo(), 0);
        Frame()->SetActiveView(Frame()->PipingView());
        EXPECT_FALSE(Frame()->Router().IsEnabled(20125));
        const QByteArray changed = m_doc->StoredContent();
        Frame()->Router().Execute(20125);
        EXPECT_EQ(Current()->GetTypeName(), QLatin1String(to.series));
        EXPECT_EQ(m_doc->StoredContent(), changed);
    }
}

TEST_F(SystemListTest, ContextMenuPrunesByAreaAndGreysByAvailability)
{
    SetUserSetting("Area", QString());
    Select(0);
    CMenuNode menu = List()->BuildContextMenu();
    const std::vector<int> noArea = menu.At(0)->CommandIds();
    EXPECT_EQ(noArea, (std::vector<int>{20103, 20333, 20104, 20335, 20105, 20106, 20356, 20336, 20177, 20264, 20331}));
    EXPECT_EQ(menu.FindCommand(20103)->enabled, m_app->IsSeriesVariantAvailable("K", 0) != 0);
    EXPECT_TRUE(menu.FindCommand(20093)->enabled);
    EXPECT_TRUE(menu.FindCommand(20098)->enabled);
    SetUserSetting("Area", "Brazil");
    menu = List()->BuildContextMenu();
    EXPECT_EQ(menu.At(0)->CommandIds(), (std::vector<int>{20219, 20191, 20342, 20343, 20192, 20193, 20347, 20348,
                                                          20194, 20195, 20196, 20197, 20338, 20198, 20199, 20264,
                                                          20331}));
    EXPECT_EQ(menu.FindCommand(20219)->enabled, m_app->IsSeriesVariantAvailable("K", 1) != 0);
    SetUserSetting("Area", "Europe");
    menu = List()->BuildContextMenu();
    EXPECT_TRUE(menu.At(0)->Contains(20208));
    EXPECT_EQ(menu.FindCommand(20208)->enabled, m_app->IsSeriesAvailable("GUHU") != 0);
}

TEST_F(SystemListTest, SystemDraggedToAnotherControlSystemMovesThere)
{
    ASSERT_TRUE(Frame()->Router().Execute(20296));
    QCoreApplication::sendPostedEvents(Frame());
    ASSERT_EQ(m_doc->GetProjectCount(), 2);
    ASSERT_EQ(EcList()->count(), 2);
    m_doc->SelectControlSystem(0);
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 1);
    // Its own control system, or one of ventilation units only: nothing happens.
    EXPECT_FALSE(List()->DropSystemOn(0, 0));
    m_doc->GetProject(1)->m_aerwynWithoutQBus = 1;
    EXPECT_FALSE(List()->DropSystemOn(1, 0));
    m_doc->GetProject(1)->m_aerwynWithoutQBus = 0;
    EXPECT_TRUE(List()->DropSystemOn(1, 0));
    EXPECT_EQ(m_doc->GetProject(0)->GetSystemCount(), 0);
    EXPECT_EQ(m_doc->GetProject(1)->GetAllSystemCount(), 2);
    EXPECT_EQ(List()->count(), 0);
}

TEST_F(SystemListTest, ControlSystemRenameCountsBytesInTheCodePage)
{
    ASSERT_EQ(EcList()->count(), 1);
    EcList()->setCurrentRow(0);
    const QString twenty = QString(20, QLatin1Char('n'));
    EXPECT_TRUE(EcList()->RenameItem(0, twenty));
    EXPECT_EQ(ControlSystem()->GetName(), twenty);
    EXPECT_FALSE(EcList()->RenameItem(0, twenty + "x"));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "Enter the name within 20 bytes.");
    // A character the code page writes in more than one byte counts as such.
    const QString multibyte = QString::fromUtf8("\u4e2d") + QString(18, QLatin1Char('a'));
    const qsizetype bytes = CTextCodec::Current().ByteLength(multibyte);
    EXPECT_EQ(EcList()->RenameItem(0, multibyte), bytes <= 20);
    ASSERT_TRUE(EcList()->RenameItem(0, twenty));
    // Its own name again is accepted; another's is refused.
    ASSERT_TRUE(Frame()->Router().Execute(20296));
    QCoreApplication::sendPostedEvents(Frame());
    m_ui.messages.clear();
    EcList()->setCurrentRow(1);
    EXPECT_FALSE(EcList()->RenameItem(1, twenty));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "The specified name already exists.");
    EXPECT_TRUE(EcList()->RenameItem(1, m_doc->GetProject(1)->GetName()));
}

TEST_F(SystemListTest, ControlSystemRemovalAsksTheQuestion)
{
    ASSERT_TRUE(Frame()->Router().Execute(20296));
    QCoreApplication::sendPostedEvents(Frame());
    EcList()->setCurrentRow(1);
    EcList()->item(1)->setSelected(true);
    m_ui.QueueAnswer(kIdNo);
    EcList()->RemoveSelected();
    EXPECT_EQ(m_doc->GetProjectCount(), 2);
    EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconQuestion));
    m_ui.QueueAnswer(kIdYes);
    EcList()->RemoveSelected();
    EXPECT_EQ(m_doc->GetProjectCount(), 1);
    EXPECT_EQ(EcList()->count(), 1);
    // The context menu greys what needs one selected item.
    EcList()->clearSelection();
    CMenuNode menu = EcList()->BuildContextMenu();
    EXPECT_FALSE(menu.FindCommand(20298)->enabled);
    EXPECT_TRUE(menu.FindCommand(20296)->enabled);
}

// The highlighted item is always the system the diagram shows: after each
// new system and after the document chooses another one.
TEST_F(SystemListTest, SelectionFollowsTheCurrentSystem)
{
    m_ui.SetDefaultAnswer(kIdOk);
    auto selectedRow = [this] {
        const QList<QListWidgetItem*> s = List()->selectedItems();
        return s.size() == 1 ? List()->row(s.front()) : -1;
    };
    const int first = List()->count();
    for (int n = first + 1; n <= first + 3; ++n) {
        NewSystem(20103);
        ASSERT_EQ(List()->count(), n);
        EXPECT_EQ(ControlSystem()->GetCurrentIndex(), n - 1);
        EXPECT_EQ(selectedRow(), n - 1);
        EXPECT_EQ(List()->currentRow(), n - 1);
    }
    // Chosen by the document: the list follows at its next update.
    m_doc->SelectSystem(0, 0);
    m_doc->UpdateAllViews();
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(Frame()->PipingView()->CurrentSystem(), ControlSystem()->GetSystem(0));
    m_doc->SelectSystem(2, 0);
    m_doc->UpdateAllViews();
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(ControlSystem()->GetCurrentIndex(), 2);
    // Choosing in the list still makes that system current.
    Select(1);
    EXPECT_EQ(ControlSystem()->GetCurrentIndex(), 1);
    EXPECT_EQ(selectedRow(), 1);
}

// Whatever makes another system current, the list shows that system
// selected and the commands on it (checks, exports, the charge query) are
// enabled at once, whichever view of the main view is active: the system
// list, the diagram or the control-system list the user clicked last.
TEST_F(SystemListTest, CommandsOnTheSystemFollowEveryChangeOfTheCurrentSystem)
{
    auto run = [this](int id) { ASSERT_TRUE(Frame()->Router().Execute(id)); };
    QWidget* active = nullptr;
    struct Route {
        const char* name;
        std::function<void()> go;
    };
    const Route routes[] = {
        {"remove the second", [&] {
             Select(1);
             m_ui.QueueAnswer(kIdYes);
             run(20094);
         }},
        {"remove the first", [&] {
             Select(0);
             m_ui.QueueAnswer(kIdYes);
             run(20094);
         }},
        {"copy", [&] {
             Select(0);
             run(20093);
         }},
        {"new system", [&] { NewSystem(20103); }},
        {"undo in the diagram", [&] {
             Select(1);
             m_doc->SaveUndoSnapshot();
             Frame()->SetActiveView(Frame()->PipingView());
             run(20125);
             Frame()->SetActiveView(active);
         }},
        {"another control system and back", [&] {
             run(20296);
             QCoreApplication::sendPostedEvents(Frame());
             EcList()->setCurrentRow(0);
             EcList()->item(0)->setSelected(true);
         }},
    };
    const int onTheSystem[] = {20095, 20098, 20124, 20096, 20183, 20097, 20144};
    enum Active { kList, kDiagram, kControlList };
    const char* const activeNames[] = {"list active", "diagram active", "control-system list active"};
    for (Active which : {kList, kDiagram, kControlList}) {
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(route.name) + ", " + activeNames[which]);
            TearDown();
            SetUp();
            m_ui.SetDefaultAnswer(kIdOk);
            Frame()->show();
            NewSystem(20103);
            ASSERT_EQ(List()->count(), 2);
            active = which == kList      ? static_cast<QWidget*>(List())
                     : which == kDiagram ? static_cast<QWidget*>(Frame()->PipingView())
                                         : static_cast<QWidget*>(EcList());
            Frame()->SetActiveView(active);
            route.go();
            ASSERT_NE(Current(), nullptr);
            const QList<QListWidgetItem*> selected = List()->selectedItems();
            ASSERT_EQ(selected.size(), 1);
            EXPECT_EQ(List()->row(selected.front()), ControlSystem()->GetCurrentIndex());
            for (int id : onTheSystem)
                EXPECT_TRUE(Frame()->Router().IsEnabled(id)) << id;
        }
    }
    // Nothing selected in the list: grey, from the control-system list too.
    List()->clearSelection();
    for (int id : onTheSystem)
        EXPECT_FALSE(Frame()->Router().IsEnabled(id)) << id;
}

// What the lists and the diagram show after a second system, and where: the
// control system above, the systems in order down the left with the new one
// current and selected, the diagram of that system to their right.
TEST_F(SystemListTest, ListsAndDiagramScreenshot)
{
    NewSystem(20104);
    Frame()->resize(900, 600);
    Frame()->show();
    QTest::qWait(10);
    ASSERT_EQ(List()->count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(List()->item(i)->text(), ControlSystem()->GetSystem(i)->GetName()) << i;
    EXPECT_EQ(ControlSystem()->GetSystem(1)->GetTypeName(), QStringLiteral("Q3"));
    EXPECT_EQ(List()->currentRow(), 1);
    EXPECT_TRUE(List()->item(1)->isSelected());
    EXPECT_FALSE(List()->item(0)->isSelected());
    const QRect first = List()->visualItemRect(List()->item(0)), second = List()->visualItemRect(List()->item(1));
    EXPECT_TRUE(List()->viewport()->rect().contains(first));
    EXPECT_TRUE(List()->viewport()->rect().contains(second));
    EXPECT_GE(second.top(), first.bottom());
    ASSERT_EQ(EcList()->count(), 1);
    EXPECT_EQ(EcList()->item(0)->text(), ControlSystem()->GetName());
    EXPECT_EQ(Frame()->PipingView()->CurrentSystem(), Current());
    // Panes: the control systems above both, the list left of the diagram.
    auto inFrame = [this](QWidget* w) { return QRect(w->mapTo(Frame(), QPoint()), w->size()); };
    const QRect ec = inFrame(EcList()), list = inFrame(List()), diagram = inFrame(Frame()->PipingView());
    for (QWidget* w : {static_cast<QWidget*>(EcList()), static_cast<QWidget*>(List()), static_cast<QWidget*>(Frame()->PipingView())})
        EXPECT_TRUE(w->isVisible());
    EXPECT_LE(ec.bottom(), list.top());
    EXPECT_LE(ec.bottom(), diagram.top());
    EXPECT_LE(list.right(), diagram.left());
    EXPECT_GT(diagram.width(), list.width());
    SaveScreenshot(Frame(), "views_system_lists");
    SaveScreenshot(Frame()->PipingView(), "views_piping_view");
}

// The list built anew shows every system with its series' picture, one
// picture per series, and keeps the current system in view.
TEST_F(SystemListTest, RebuiltListShowsEachSeriesPictureAndTheCurrentSystem)
{
    m_ui.SetDefaultAnswer(kIdOk);
    for (int id : {20104, 20103, 20104, 20103, 20104, 20103, 20104})
        NewSystem(id);
    const int n = ControlSystem()->GetSystemCount();
    ASSERT_EQ(n, 8);
    Frame()->resize(900, 500);
    Frame()->show();
    QTest::qWait(10);
    auto picture = [this](int row) {
        return List()->item(row)->icon().pixmap(QSize(90, 67)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    for (int current : {n - 1, 0, 3}) {
        SCOPED_TRACE(current);
        m_doc->SelectSystem(current, 0);
        m_doc->SetChangeFlags(kHintRebuildSystemList);
        m_doc->UpdateAllViews();
        ASSERT_EQ(List()->count(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(List()->item(i)->text(), ControlSystem()->GetSystem(i)->GetName()) << i;
            for (int j = 0; j < i; ++j) {
                const bool sameSeries = ControlSystem()->GetSystem(i)->GetTypeName() == ControlSystem()->GetSystem(j)->GetTypeName();
                EXPECT_EQ(picture(i) == picture(j), sameSeries) << i << " " << j;
            }
        }
        EXPECT_EQ(List()->currentRow(), current);
        EXPECT_TRUE(List()->viewport()->rect().contains(List()->visualItemRect(List()->item(current))));
    }
}

} // namespace

namespace {

void SendMouse(QWidget* w, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons)
{
    const QPointF global = w->mapToGlobal(QPointF(local));
    QMouseEvent e(type, QPointF(local), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

TEST_F(SystemListTest, SystemDragByPressMoveReleaseOntoTheControlSystemList)
{
    ASSERT_TRUE(Frame()->Router().Execute(20296));
    QCoreApplication::sendPostedEvents(Frame());
    m_doc->SelectControlSystem(0);
    Frame()->resize(900, 600);
    Frame()->show();
    QCoreApplication::processEvents();
    QWidget* from = List()->viewport();
    const QPoint start = List()->visualItemRect(List()->item(0)).center();
    const QPoint targetInEc = EcList()->visualItemRect(EcList()->item(1)).center();
    const QPoint target = from->mapFromGlobal(EcList()->viewport()->mapToGlobal(targetInEc));
    // The series dialog of the new control system asked the list to ignore
    // its next drag: that one starts nothing.
    EXPECT_EQ(List()->GetSkipNextDrag(), 1);
    SendMouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton);
    SendMouse(from, QEvent::MouseMove, start + QPoint(30, 0), Qt::LeftButton);
    SendMouse(from, QEvent::MouseButtonRelease, start + QPoint(30, 0), Qt::NoButton);
    EXPECT_EQ(List()->GetSkipNextDrag(), 0);
    EXPECT_EQ(m_doc->GetProject(0)->GetSystemCount(), 1);
    SendMouse(from, QEvent::MouseButtonPress, start, Qt::LeftButton);
    SendMouse(from, QEvent::MouseMove, start + QPoint(30, 0), Qt::LeftButton);
    SendMouse(from, QEvent::MouseMove, target, Qt::LeftButton);
    EXPECT_EQ(EcList()->DropHighlight(), 1);
    // The picture of the system follows the cursor inside the main window.
    SaveScreenshot(Frame(), "views_system_drag");
    SendMouse(from, QEvent::MouseButtonRelease, target, Qt::NoButton);
    EXPECT_EQ(EcList()->DropHighlight(), -1);
    EXPECT_EQ(m_doc->GetProject(0)->GetSystemCount(), 0);
    EXPECT_EQ(m_doc->GetProject(1)->GetAllSystemCount(), 2);
    Frame()->hide();
}

// Systems of the given types (first letters "+" for UL) after the one the
// document starts with; the list shows them all, the first is current.
class UnitDragOverListTest : public SystemListTest {
protected:
    void Systems(std::initializer_list<const char*> types)
    {
        CProject* p = ControlSystem();
        p->GetSystem(0)->SetUlFlag(0);
        for (const char* t : types) {
            const bool ul = t[0] == '+';
            CSystem* s = p->AddSystemOfType(QString::fromLatin1(ul ? t + 1 : t));
            s->SetUlFlag(ul ? 1 : 0);
        }
        m_doc->SetChangeFlags(kHintRebuildSystemList);
        m_doc->UpdateAllViews();
        ASSERT_EQ(List()->count(), p->GetSystemCount());
        MakeCurrent(0);
    }
    void MakeCurrent(int i)
    {
        m_doc->SelectSystem(i, 0);
        ASSERT_EQ(Frame()->PipingView()->CurrentSystem(), ControlSystem()->GetSystem(i));
    }
    // An indoor unit waiting in the current system's box.
    CIndoorDevice* BoxUnit(const char* model = "ROLA-P25DGQ-N")
    {
        const QString name = QString::fromLatin1(model);
        auto* unit = static_cast<CIndoorDevice*>(CreateDevice(Current(), nullptr, GetItemKindOfModel(name), CRect(), name));
        unit->SetModel(name);
        Current()->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(unit));
        return unit;
    }
    // The drag a unit box starts.
    void BeginBoxDrag(CIndoorDevice* unit)
    {
        CPipingViewWidget* view = Frame()->PipingView();
        view->SetBoxUnit(unit);
        view->BeginExternalDrag(GetItemKindOfModel(unit->Attribute()->GetModelName()), 0);
    }
    static int Index(const CSystem* s, const CDevice* unit) { return s->FindInIndoorBox(unit); }
};

// The drop rectangles (20 < x < 110, 110 i < y < 110 i + 80), the UL rule,
// the series that keep to their own kind and the packaged series that take
// no unit, from several current systems.
TEST_F(UnitDragOverListTest, TargetsByRectangleUlAndSeries)
{
    // 0 K (current), 1 K UL, 2 Q3, 3 LH, 4 GUHU, 5 GUHU, 6 HVN, 7 K.
    Systems({"+K", "Q3", "LH", "GUHU", "GUHU", "HVN", "K"});
    const struct {
        int current;
        QPoint at;
        int target;
    } cases[] = {
        {0, {60, 40}, 0},    {0, {21, 1}, 0},     {0, {109, 79}, 0},  {0, {20, 40}, -1},  {0, {110, 40}, -1},
        {0, {60, 0}, -1},    {0, {60, 80}, -1},   {0, {60, 95}, -1},  {0, {60, 150}, -1}, {0, {60, 260}, 2},
        {0, {60, 370}, -1},  {0, {60, 480}, -1},  {0, {60, 700}, -1}, {0, {60, 810}, 7},  {2, {60, 40}, 0},
        {4, {60, 590}, 5},   {4, {60, 480}, 4},   {4, {60, 40}, -1},  {4, {60, 810}, -1}, {6, {60, 700}, 6},
        {6, {60, 260}, -1},  {7, {60, 40}, 0},    {3, {60, 40}, -1},  {3, {60, 370}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.current << " at " << c.at.x() << "," << c.at.y());
        MakeCurrent(c.current);
        // The list scrolls to the system made current; the rectangles count from its top.
        List()->verticalScrollBar()->setValue(0);
        Frame()->PipingView()->SetBoxUnit(BoxUnit());
        EXPECT_EQ(List()->UnitDropTargetAt(c.at), c.target);
    }
    // Without a unit of a box (a palette item, a device of the diagram) nothing is a target.
    MakeCurrent(0);
    Frame()->PipingView()->SetBoxUnit(nullptr);
    EXPECT_EQ(List()->UnitDropTargetAt(QPoint(60, 40)), -1);
}

TEST_F(UnitDragOverListTest, UnitLeavingTheDiagramMovesToTheSystemDroppedOn)
{
    Systems({"K"});
    CSystem* first = ControlSystem()->GetSystem(0);
    CSystem* second = ControlSystem()->GetSystem(1);
    CIndoorDevice* a = BoxUnit();
    CIndoorDevice* b = BoxUnit("ROLA-P32DGQ-N");
    MakeCurrent(1);
    CIndoorDevice* waiting = BoxUnit();
    MakeCurrent(0);
    Frame()->resize(900, 600);
    Frame()->show();
    QCoreApplication::processEvents();
    CPipingViewWidget* view = Frame()->PipingView();
    QWidget* diagram = view->viewport();
    QWidget* list = List()->viewport();
    m_doc->SetModifiedFlag(0);

    BeginBoxDrag(a);
    SendMouse(diagram, QEvent::MouseMove, QPoint(30, 40), Qt::LeftButton);
    EXPECT_TRUE(view->AreTimersEnabled());
    // Out of the diagram to the left: the list holds the mouse, the diagram's timers rest.
    SendMouse(diagram, QEvent::MouseMove, QPoint(-5, 40), Qt::LeftButton);
    EXPECT_EQ(QWidget::mouseGrabber(), list);
    EXPECT_FALSE(view->AreTimersEnabled());
    EXPECT_TRUE(view->IsExternalDrag());
    SendMouse(list, QEvent::MouseMove, QPoint(60, 150), Qt::LeftButton);
    EXPECT_EQ(List()->UnitDropTarget(), 1);
    SaveScreenshot(Frame(), "views_unit_over_system_list");
    SendMouse(list, QEvent::MouseButtonRelease, QPoint(60, 150), Qt::NoButton);
    // The unit left the first system's box for the end of the second's.
    EXPECT_EQ(Index(first, a), -1);
    EXPECT_EQ(Index(first, b), 0);
    EXPECT_EQ(Index(second, waiting), 0);
    EXPECT_EQ(Index(second, a), 1);
    EXPECT_EQ(a->GetSystem(), second);
    EXPECT_TRUE(m_doc->IsModified());
    // The drag is over; the diagram's button and timers are armed again.
    EXPECT_FALSE(view->IsExternalDrag());
    EXPECT_EQ(view->BoxUnit(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_TRUE(view->AreTimersEnabled());
    EXPECT_TRUE(view->IsButtonDown());
    EXPECT_EQ(List()->UnitDropTarget(), -1);

    // Over the list and back beyond x = 150: the diagram has the drag again
    // and a drop on its empty space moves nothing.
    BeginBoxDrag(b);
    SendMouse(diagram, QEvent::MouseMove, QPoint(-5, 40), Qt::LeftButton);
    SendMouse(list, QEvent::MouseMove, QPoint(60, 40), Qt::LeftButton);
    EXPECT_EQ(List()->UnitDropTarget(), 0);
    SendMouse(list, QEvent::MouseMove, QPoint(151, 40), Qt::LeftButton);
    EXPECT_EQ(QWidget::mouseGrabber(), diagram);
    SendMouse(diagram, QEvent::MouseMove, QPoint(300, 200), Qt::LeftButton);
    EXPECT_TRUE(view->AreTimersEnabled());
    SendMouse(diagram, QEvent::MouseButtonRelease, QPoint(300, 200), Qt::NoButton);
    EXPECT_FALSE(view->IsExternalDrag());
    EXPECT_EQ(Index(first, b), 0);
    EXPECT_EQ(b->GetSystem(), first);

    // Released over the list beside every item: nothing moves, the drag ends.
    BeginBoxDrag(b);
    SendMouse(diagram, QEvent::MouseMove, QPoint(-5, 40), Qt::LeftButton);
    SendMouse(list, QEvent::MouseMove, QPoint(10, 40), Qt::LeftButton);
    EXPECT_EQ(List()->UnitDropTarget(), -1);
    SendMouse(list, QEvent::MouseButtonRelease, QPoint(10, 40), Qt::NoButton);
    EXPECT_FALSE(view->IsExternalDrag());
    EXPECT_EQ(Index(first, b), 0);
    Frame()->hide();
}

} // namespace

