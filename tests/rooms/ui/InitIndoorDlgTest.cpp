// The indoor-unit input grid with its single and multi input, on real
// widgets and the reference catalogue.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QHeaderView>
#include <QStyle>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "support/ShellFixture.h"
#include "support/StoredPlacementCases.h"
#include "services/FileNameRequest.h"
#include "services/WindowPlacement.h"
#include "app/ui/InitListCtrl.h"
#include "framework/StringTable.h"
#include "rooms/IndoorListReader.h"
#include "rooms/ui/InitIndoorDlg.h"
#include "rooms/ui/InputIndoorMultiDlg.h"
#include "rooms/ui/InputIndoorSingleDlg.h"
#include "support/Fixtures.h"

namespace {

CInitIndoorRow Row(const char* model, const char* group, const char* outdoor = "S", const char* control = "CC")
{
    CInitIndoorRow row = CIndoorListReader::MakeRow(QString::fromLatin1(model));
    row.m_strGroup = QString::fromLatin1(group);
    row.m_strOutdoor = QString::fromLatin1(outdoor);
    row.m_strControl = QString::fromLatin1(control);
    return row;
}

QStringList Groups(const CInitIndoorRows& rows)
{
    QStringList groups;
    for (const auto& row : rows)
        groups << row.m_strGroup;
    return groups;
}

class InitIndoorDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = ShellTestApp();
        m_app->StartMode = kStartNothingPending;
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_doc->OnNewDocument();
        for (const char* name : {"initwinplace", "initlistsize", "unit_cal", "unit_btu", "Area"})
            SetUserSetting(name, QString());
    }
    void TearDown() override
    {
        for (const char* name : {"initwinplace", "initlistsize", "unit_cal", "unit_btu", "Area"})
            SetUserSetting(name, QString());
    }
    // A grid holding the rows, listed.
    std::unique_ptr<CInitIndoorDlg> Grid(const CInitIndoorRows& rows)
    {
        auto d = std::make_unique<CInitIndoorDlg>(m_doc.get());
        d->Rows() = rows;
        d->RefreshList();
        return d;
    }
    static void Select(CInitIndoorDlg& d, std::initializer_list<int> rows)
    {
        d.Grid()->clearSelection();
        for (int r : rows)
            d.Grid()->topLevelItem(r)->setSelected(true);
    }
    static QList<bool> Enabled(CInitIndoorDlg& d)
    {
        QList<bool> states;
        for (int b = 0; b < 6; ++b)
            states << d.SmallButton(b)->isEnabled();
        return states;
    }

    CQuorPipingApp* m_app = nullptr;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    CScriptedUi m_ui;
};

TEST_F(InitIndoorDlgTest, OpensWithItsColumnsButtonsAndTexts)
{
    CInitIndoorDlg d(m_doc.get());
    EXPECT_TRUE(d.MissingTexts().isEmpty()) << d.MissingTexts().join(',').toStdString();
    EXPECT_EQ(d.windowTitle(), "Indoor Unit Input Dialog");
    ASSERT_EQ(d.Grid()->GetColumnCount(), 7);
    const QStringList headers = {"Type", "Capacity", "Model Name", "Group", "Outdoor Unit", "Centralized Control",
                                 "Description"};
    const int widths[] = {150, 50, 100, 120, 120, 120, 150};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(d.Grid()->headerItem()->text(c), headers[c]);
        // The width, or the heading's where that is wider: a heading is never cut.
        const QHeaderView* h = d.Grid()->header();
        const int heading = h->fontMetrics().horizontalAdvance(headers[c]) +
                            2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 1;
        EXPECT_EQ(d.Grid()->GetColumnWidth(c), std::max(widths[c], heading));
    }
    EXPECT_EQ(Enabled(d), (QList<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(d.SmallButton(CInitIndoorDlg::kMulti)->toolTip(), "Multi input");
    EXPECT_FALSE(d.SmallButton(CInitIndoorDlg::kDelete)->icon().isNull());
    EXPECT_TRUE(Ctl(&d, 1018)->property("checked").toBool());
    EXPECT_EQ(d.size(), QSize(800, 500));
    EXPECT_EQ(d.minimumSize(), QSize(600, 350));
}

TEST_F(InitIndoorDlgTest, SelectionDecidesButtonsAndMenuItems)
{
    auto d = Grid({Row("RONE-P25DKT-N", "1"), Row("RONE-P32DKT-N", "2"), Row("NOSUCH", "3")});
    d->show();
    struct Case {
        std::initializer_list<int> rows;
        QList<bool> buttons;
        bool onItem;
        QList<bool> menu;
    };
    const Case cases[] = {
        {{}, {true, true, false, false, false, false}, false, {true, true, false, false, false, false}},
        {{1}, {true, true, true, true, true, true}, true, {true, true, true, true, true, true}},
        {{0, 2}, {true, true, false, false, false, true}, true, {true, true, false, false, false, true}},
        {{0, 2}, {true, true, false, false, false, true}, false, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        Select(*d, c.rows);
        EXPECT_EQ(Enabled(*d), c.buttons);
        std::unique_ptr<QMenu> menu = d->MakeContextMenu(c.onItem);
        QList<bool> menuStates;
        for (QAction* a : menu->actions())
            menuStates << a->isEnabled();
        EXPECT_EQ(menuStates, c.menu);
        EXPECT_EQ(menu->actions()[1]->text(), "&Muti input");
    }
    // The unknown model shows an empty type, painted red.
    EXPECT_EQ(d->Grid()->GetItemText(2, 0), "");
    EXPECT_TRUE(d->Grid()->IsRedMarked(2));
    EXPECT_FALSE(d->Grid()->IsRedMarked(0));
    EXPECT_EQ(d->Grid()->GetItemText(0, 0), "Ceiling concealed type");
    SaveScreenshot(d.get(), "rooms-indoor-grid");
}

TEST_F(InitIndoorDlgTest, DeleteUpAndDownKeepTheirSelection)
{
    auto d = Grid({Row("RONE-P25DKT-N", "a"), Row("RONE-P25DKT-N", "b"), Row("RONE-P25DKT-N", "c"),
                   Row("RONE-P25DKT-N", "d"), Row("RONE-P25DKT-N", "e")});
    // Two rows deleted: the row that took the later one's place is selected.
    Select(*d, {1, 3});
    m_ui.QueueAnswer(kIdOk);
    d->OnDelete();
    EXPECT_EQ(Groups(d->Rows()), (QStringList{"a", "c", "e"}));
    EXPECT_EQ(d->SelectedRows(), QList<int>{2});
    EXPECT_EQ(m_ui.messages.back().text, "Are you sure to delete the selected indoor unit?");
    EXPECT_EQ(m_ui.messages.back().style, unsigned(kMbOkCancel | kMbIconInformation));
    // The last rows deleted: the new last row.
    Select(*d, {2});
    m_ui.QueueAnswer(kIdOk);
    d->OnDelete();
    EXPECT_EQ(d->SelectedRows(), QList<int>{1});
    // Cancel keeps them.
    m_ui.QueueAnswer(kIdCancel);
    d->OnDelete();
    EXPECT_EQ(d->Rows().size(), 2u);

    Select(*d, {1});
    d->OnUp();
    EXPECT_EQ(Groups(d->Rows()), (QStringList{"c", "a"}));
    EXPECT_EQ(d->SelectedRows(), QList<int>{0});
    d->OnUp(); // row 0 stays
    EXPECT_EQ(Groups(d->Rows()), (QStringList{"c", "a"}));
    EXPECT_EQ(d->SelectedRows(), QList<int>{0});
    d->OnDown();
    EXPECT_EQ(Groups(d->Rows()), (QStringList{"a", "c"}));
    EXPECT_EQ(d->SelectedRows(), QList<int>{1});
    d->OnDown(); // the last row stays
    EXPECT_EQ(d->SelectedRows(), QList<int>{1});
}

TEST_F(InitIndoorDlgTest, HeaderSortsWithTheirDirections)
{
    auto d = Grid({Row("RONE-P25DKT-N", "b", "S2", "CC2"), Row("RONE-P25DKT-N", "a", "S2", "CC1"),
                   Row("RONE-P25DKT-N", "b", "S1", "CC1"), Row("RONE-P25DKT-N", "B", "S3", "CC1")});
    auto header = [&](int column) { d->Grid()->header()->sectionClicked(column); };
    header(3); // group, then outdoor unit, ascending
    EXPECT_EQ(Groups(d->Rows()), (QStringList{"a", "b", "b", "B"}));
    EXPECT_EQ(d->Rows()[1].m_strOutdoor, "S1");
    header(3); // descending: every key reversed
    EXPECT_EQ(Groups(d->Rows()), (QStringList{"B", "b", "b", "a"}));
    EXPECT_EQ(d->Rows()[1].m_strOutdoor, "S2");
    header(4); // outdoor unit ascending restarts the group's direction
    EXPECT_EQ(d->SortDirection(CInitIndoorDlg::kSortGroup), 0);
    EXPECT_EQ(d->Rows()[0].m_strOutdoor, "S1");
    header(3);
    EXPECT_EQ(Groups(d->Rows()).front(), "a");
    header(5);
    header(5); // centralized control descending
    EXPECT_EQ(d->Rows()[0].m_strControl, "CC2");
    EXPECT_EQ(d->SortDirection(CInitIndoorDlg::kSortControl), 0);
    header(3); // does not restart the centralized control's direction
    EXPECT_EQ(d->SortDirection(CInitIndoorDlg::kSortControl), 0);
    header(0); // only refreshes
    EXPECT_EQ(d->Grid()->GetItemCount(), 4);
}

TEST_F(InitIndoorDlgTest, SkipAsksOnlyWithRowsAndLeavesTheFirstSystemUnconfirmed)
{
    CSystem* first = m_doc->GetCurrentProject()->GetSystem(0);
    first->SetSeriesConfirmed(1);
    {
        CInitIndoorDlg empty(m_doc.get());
        empty.show();
        empty.reject();
        EXPECT_TRUE(m_ui.messages.empty());
        EXPECT_EQ(empty.result(), QDialog::Rejected);
        EXPECT_EQ(first->GetSeriesConfirmed(), 0);
    }
    auto d = Grid({Row("RONE-P25DKT-N", "1")});
    d->show();
    m_ui.QueueAnswer(kIdCancel);
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(m_ui.messages.back().text, "All the input model data will be deleted.");
    m_ui.QueueAnswer(kIdOk);
    Ctl(d.get(), 2)->setProperty("down", false);
    static_cast<QPushButton*>(Ctl(d.get(), 2))->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(m_doc->GetProjectCount(), 1); // nothing built
}

TEST_F(InitIndoorDlgTest, WidthsAndPlacementComeBackInTheNextDialog)
{
    {
        CInitIndoorDlg d(m_doc.get());
        d.show();
        d.setGeometry(40, 60, 700, 420);
        d.Grid()->SetColumnWidth(2, 180);
        d.reject();
    }
    CInitIndoorDlg again(m_doc.get());
    EXPECT_EQ(again.Grid()->GetColumnWidth(2), 180);
    EXPECT_EQ(again.Grid()->GetColumnWidth(0), 150);
    EXPECT_EQ(again.geometry().size(), QSize(700, 420));
}

// Stored placements that are too narrow, too large or damaged.
TEST_F(InitIndoorDlgTest, AStoredPlacementOpensWholeOnTheScreen)
{
    ExpectStoredPlacementsOpenWholeOnTheScreen([this](const CWindowPlacement& wp) { return m_app->SetInitWindowPlacement(wp); },
                                               [this] { return Grid({}); }, QSize(800, 500));
}

// The catalogue's longest indoor model names and the one a user met cut:
// once listed, each shows whole in the grid's font, past the 5 pixels the
// cells leave before their text, whatever width the column had before.
// A column the user made wider stays so.
TEST_F(InitIndoorDlgTest, ModelNameColumnShowsTheLongestModelWhole)
{
    const char* const models[] = {"ROLB-P100DWFT-N_C", "ROWA-P100VM-E1-AU", "RONE-P50DKT-N"};
    const int storedWidths[] = {0, 60, 400}; // 0: nothing stored, the default 100
    for (const char* model : models) {
        for (int stored : storedWidths) {
            SCOPED_TRACE(std::string(model) + " stored " + std::to_string(stored));
            SetUserSetting("initlistsize", QString());
            if (stored)
                m_app->SetInitListSize({150, 50, stored, 120, 120, 120, 150});
            CInitIndoorRows rows = {Row("RONE-P25DKT-N", "1"), Row(model, "2")};
            ASSERT_FALSE(rows[1].m_strType.isEmpty()); // a catalogue model
            auto d = Grid(rows);
            d->show();
            QApplication::processEvents();
            const CInitListCtrl* grid = d->Grid();
            const int need = 5 + grid->fontMetrics().horizontalAdvance(QString::fromLatin1(model));
            EXPECT_GE(grid->GetColumnWidth(2), need);
            if (stored == 400) {
                EXPECT_EQ(grid->GetColumnWidth(2), 400);
            }
            // The other columns keep their widths, the type's as wide as its longest text.
            int type = 0;
            for (const CInitIndoorRow& r : rows)
                type = std::max(type, 5 + grid->fontMetrics().horizontalAdvance(r.m_strType) + 5);
            EXPECT_EQ(grid->GetColumnWidth(0), std::max(150, type));
            EXPECT_EQ(grid->GetColumnWidth(3), 120);
            if (stored == 0 && model == models[0])
                SaveScreenshot(d.get(), "rooms-indoor-grid-longest-model");
        }
    }
    SetUserSetting("initlistsize", QString());
}

// The unit's type reads whole too: "Ceiling cassette(4way air flo" names
// no type the catalogue has.
TEST_F(InitIndoorDlgTest, TypeColumnShowsTheLongTypesWhole)
{
    SetUserSetting("initlistsize", QString());
    CInitIndoorRows rows = {Row("RONE-P25DKT-N", "1"), Row("ROLA-P25DGQ-N", "2")};
    ASSERT_EQ(rows[1].m_strType, QStringLiteral("Ceiling cassette(4way air flow) type"));
    auto d = Grid(rows);
    d->show();
    QApplication::processEvents();
    const CInitListCtrl* grid = d->Grid();
    EXPECT_GE(grid->GetColumnWidth(0), 5 + grid->fontMetrics().horizontalAdvance(rows[1].m_strType));
}

TEST_F(InitIndoorDlgTest, OpenCsvFileReplacesTheRowsOrKeepsThemOnAFailure)
{
    auto d = Grid({Row("RONE-P25DKT-N", "old")});
    QString file = FixturePath("rooms/indoor-list.csv");
    m_ui.OnDialog(kFileNameDialogId, [&file](void* data) {
        auto* request = static_cast<SFileNameRequest*>(data);
        EXPECT_EQ(request->filters, (QStringList{"CSV Files (*.csv)|*.csv", "All Files (*.*)|*.*"}));
        request->fileName = file;
        return kIdOk;
    });
    m_ui.QueueAnswer(kIdOk); // "All the input model data will be deleted."
    d->OnOpenCsvFile();
    ASSERT_EQ(d->Rows().size(), 4u);
    EXPECT_EQ(d->Grid()->GetItemCount(), 4);
    EXPECT_TRUE(d->Grid()->IsRedMarked(3));
    EXPECT_EQ(d->SelectedRows(), QList<int>{3});
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOkCancel));

    // A file that cannot be read: our own message, rows kept.
    file = FixturePath("rooms/missing.csv");
    m_ui.QueueAnswer(kIdOk);
    d->OnOpenCsvFile();
    EXPECT_EQ(d->Rows().size(), 4u);
    EXPECT_TRUE(m_ui.messages.back().text.contains("missing.csv"));
    // An invalid line: the message, the grid empty.
    file = FixturePath("rooms/indoor-list-invalid.csv");
    m_ui.QueueAnswer(kIdOk);
    d->OnOpenCsvFile();
    EXPECT_TRUE(d->Rows().empty());
    EXPECT_EQ(m_ui.messages.back().text, "Selected file is not valid CSV format to this tool.");
    EXPECT_EQ(m_ui.messages.back().style, unsigned(kMbOk | kMbIconError));
    // A group name longer than the dialogs take: the same, naming the line.
    file = FixturePath("rooms/indoor-list.csv");
    d->OnOpenCsvFile(); // no question over an empty grid
    ASSERT_EQ(d->Rows().size(), 4u);
    file = FixturePath("rooms/indoor-list-long-name.csv");
    m_ui.QueueAnswer(kIdOk);
    d->OnOpenCsvFile();
    EXPECT_TRUE(d->Rows().empty());
    EXPECT_EQ(d->Grid()->GetItemCount(), 0);
    EXPECT_EQ(m_ui.messages.back().text, "Selected file is not valid CSV format to this tool.\n"
                                         "Line 2, column \"Group\": the name is longer than 40 characters.");
    EXPECT_EQ(m_ui.messages.back().style, unsigned(kMbOk | kMbIconError));
}

// A file that is not read says why, in the words every import uses; the
// rows stay. 16 MB (16 x 2^20 bytes) is the most the list reads: a file of
// exactly that size is read (and, holding no separator, is invalid), one
// byte more is refused as too large.
TEST_F(InitIndoorDlgTest, OpenCsvFileSaysWhyAFileIsNotRead)
{
    QTemporaryDir dir;
    const auto sized = [&dir](const char* name, qint64 size) {
        QFile f(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(size));
        return f.fileName();
    };
    const QString atLimit = sized("at-limit.csv", qint64(16) << 20);
    const QString pastLimit = sized("past-limit.csv", (qint64(16) << 20) + 1);
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    const QString folder = dir.filePath(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString head = QStringLiteral("The file cannot be read:\n");
    struct Case {
        QString path;
        QString text;
    };
    std::vector<Case> cases = {
        {pastLimit, head + pastLimit + ": The file is larger than 16 MB, the most this import reads. Choose the right file."},
        {missing, head + missing + ": The file was not found."},
        {folder, head + folder + ": The selected path is a folder, not a file."},
        {atLimit, QStringLiteral("Selected file is not valid CSV format to this tool.")},
    };
#ifdef Q_OS_UNIX
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    cases.push_back({fifo, head + fifo + ": This is not a regular file (it is a pipe, a device or a socket). "
                                         "Choose a regular file."});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto d = Grid({Row("RONE-P25DKT-N", "old")});
        m_ui.OnDialog(kFileNameDialogId, [&c](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = c.path;
            return kIdOk;
        });
        m_ui.messages.clear();
        m_ui.QueueAnswer(kIdOk); // "All the input model data will be deleted."
        d->OnOpenCsvFile();
        ASSERT_EQ(m_ui.messages.size(), 2u);
        EXPECT_EQ(m_ui.messages[1].text, c.text);
        EXPECT_EQ(m_ui.messages[1].style, unsigned(kMbOk | kMbIconError));
        // Not read, the rows stay; read but invalid, the grid is emptied.
        EXPECT_EQ(d->Rows().size(), c.path == atLimit ? 0u : 1u);
    }
}

TEST_F(InitIndoorDlgTest, SingleInputAddsInsertsAndChanges)
{
    auto d = Grid({Row("RONE-P25DKT-N", "a"), Row("RONE-P25DKT-N", "b"), Row("RONE-P25DKT-N", "c"),
                   Row("RONE-P25DKT-N", "d")});
    ScopedModalAnswers answers;
    // Two inserts before row 3: the second new row at 3, the first at 4.
    answers.Accept([](QDialog* dlg) {
        auto* single = static_cast<CInputIndoorSingleDlg*>(dlg);
        EXPECT_EQ(single->m_nInsertPosition, 3);
        auto* group = static_cast<QComboBox*>(Ctl(dlg, 1062));
        EXPECT_EQ(group->currentText(), "5");
        group->setEditText("new1");
        static_cast<QComboBox*>(Ctl(dlg, 1063))->setEditText("S");
        static_cast<QComboBox*>(Ctl(dlg, 1065))->setEditText("CC");
        static_cast<QPushButton*>(Ctl(dlg, 1))->click();
        group->setEditText("new2");
        static_cast<QPushButton*>(Ctl(dlg, 1))->click();
        SaveScreenshot(dlg, "rooms-single-input");
        dlg->reject();
    });
    Select(*d, {3});
    d->OnInsert();
    EXPECT_EQ(Groups(d->Rows()), (QStringList{"a", "b", "c", "new2", "new1", "d"}));
    EXPECT_EQ(d->Rows()[3].m_strCapacity, "0.0");

    // Change with Apply: in place, the dialog closes; the capacity is kept.
    answers.Add([](QDialog* dlg) {
        EXPECT_EQ(static_cast<QPushButton*>(Ctl(dlg, 1))->text(), "Apply");
        EXPECT_EQ(static_cast<QLineEdit*>(Ctl(dlg, 1115))->text(), "2.8");
        EXPECT_EQ(static_cast<QComboBox*>(Ctl(dlg, 1016))->currentText(), "RONE-P25DKT-N");
        static_cast<QComboBox*>(Ctl(dlg, 1062))->setEditText("changed");
        static_cast<QPushButton*>(Ctl(dlg, 1))->click();
        return CModalSeam::kDialogResult;
    });
    Select(*d, {1});
    d->OnDoubleClick();
    EXPECT_EQ(Groups(d->Rows()), (QStringList{"a", "changed", "c", "new2", "new1", "d"}));
    EXPECT_EQ(d->Rows()[1].m_strCapacity, "2.8");
    EXPECT_EQ(d->Grid()->GetItemText(1, 3), "changed");
    EXPECT_TRUE(answers.unanswered.isEmpty());
}

// A row's names at their longest, as the indoor list and a project file take
// them, open whole in Change; each typed one character past its limit stops
// at the limit, and Apply stores what the dialog shows.
TEST_F(InitIndoorDlgTest, SingleInputNamesStopAtTheirLimitsAndOpenWhole)
{
    const struct {
        int id;
        char letter;
        QString CInitIndoorRow::*stored;
    } fields[] = {
        {1062, 'g', &CInitIndoorRow::m_strGroup},
        {1063, 'o', &CInitIndoorRow::m_strOutdoor},
        {1064, 'd', &CInitIndoorRow::m_strDescription},
        {1065, 'c', &CInitIndoorRow::m_strControl},
    };
    const QByteArray g(40, 'G'), o(40, 'O'), c(40, 'C');
    CInitIndoorRows rows = {Row("RONE-P25DKT-N", g.constData(), o.constData(), c.constData())};
    rows[0].m_strDescription = QString(40, QLatin1Char('D'));
    CInputIndoorSingleDlg d(&rows, 0);
    d.show();
    for (const auto& f : fields) {
        auto* combo = static_cast<QComboBox*>(Ctl(&d, f.id));
        EXPECT_EQ(combo->currentText(), rows[0].*f.stored) << f.id;
        combo->lineEdit()->clear();
        QTest::keyClicks(combo->lineEdit(), QString(41, QLatin1Char(f.letter)));
        EXPECT_EQ(combo->currentText(), QString(40, QLatin1Char(f.letter))) << f.id;
    }
    static_cast<QPushButton*>(Ctl(&d, 1))->click();
    ASSERT_EQ(rows.size(), 1u);
    for (const auto& f : fields)
        EXPECT_EQ(rows[0].*f.stored, QString(40, QLatin1Char(f.letter))) << f.id;
}

TEST_F(InitIndoorDlgTest, SingleInputPickerUnderRealKeys)
{
    CInitIndoorRows rows = {Row("RONE-P25DKT-N", "1", "S1", "CC")};
    CInputIndoorSingleDlg d(&rows);
    d.show();
    EXPECT_TRUE(d.MissingTexts().isEmpty()) << d.MissingTexts().join(',').toStdString();
    auto* series = static_cast<QComboBox*>(Ctl(&d, 1017));
    auto* type = static_cast<QComboBox*>(Ctl(&d, 1015));
    auto* model = static_cast<QComboBox*>(Ctl(&d, 1016));
    auto* capacity = static_cast<QLineEdit*>(Ctl(&d, 1115));
    ASSERT_EQ(series->count(), 2);
    EXPECT_EQ(series->itemText(1), "Hybrid Varento");
    EXPECT_EQ(Ctl(&d, 1226)->property("text").toString(), "kW");
    EXPECT_TRUE(static_cast<QLabel*>(Ctl(&d, 9011))->font().bold());
    // Letters, a second point and a seventh character are refused.
    capacity->setFocus();
    QTest::keyClicks(capacity, "3a.6.1");
    EXPECT_EQ(capacity->text(), "3.61");
    QTest::keyClicks(capacity, "2345");
    EXPECT_EQ(capacity->text(), "3.6123");
    capacity->clear();
    // The hybrid line lists its own types and models.
    series->setCurrentIndex(1);
    EXPECT_EQ(type->currentText(), "Ceiling concealed type");
    EXPECT_TRUE(model->currentText().startsWith("RONH-"));
    QTest::keyClicks(capacity, "3.6");
    static_cast<QPushButton*>(Ctl(&d, 1116))->click();
    EXPECT_EQ(model->currentText(), "RONH-P32DKT-H");
    EXPECT_EQ(model->count(), 7);
    EXPECT_EQ(Ctl(&d, 1001)->property("text").toString(), "3.6kW [Total]");
    // No model for the demand: the message, the list kept.
    capacity->clear();
    QTest::keyClicks(capacity, "99");
    static_cast<QPushButton*>(Ctl(&d, 1116))->click();
    EXPECT_EQ(m_ui.messages.back().text, "There is no Indoor unit model that satisfies the demanded capacity.");
    EXPECT_EQ(m_ui.messages.back().style, unsigned(kMbOk | kMbIconWarning));
    EXPECT_EQ(model->count(), 7);
    // A hybrid unit into the main line's outdoor unit is refused.
    static_cast<QComboBox*>(Ctl(&d, 1063))->setEditText("S1");
    static_cast<QComboBox*>(Ctl(&d, 1065))->setEditText("CC");
    static_cast<QPushButton*>(Ctl(&d, 1))->click();
    EXPECT_EQ(m_ui.messages.back().text, "VARENTO and HYBRID VARENTO cannot be used in the same outdoor unit.");
    EXPECT_EQ(rows.size(), 1u);
    // Heating basis in BTU/h.
    SetUserSetting("unit_btu", "1");
    CInputIndoorSingleDlg btu(&rows);
    EXPECT_EQ(Ctl(&btu, 1226)->property("text").toString(), "BTU/h");
}

TEST_F(InitIndoorDlgTest, MultiInputAppendsEqualRows)
{
    auto grid = Grid({});
    ScopedModalAnswers answers;
    answers.Add([](QDialog* dlg) {
        EXPECT_TRUE(static_cast<CQuorDialog*>(dlg)->MissingTexts().isEmpty());
        auto* quantity = static_cast<QLineEdit*>(Ctl(dlg, 1110));
        auto* total = static_cast<QLineEdit*>(Ctl(dlg, 1109));
        quantity->setFocus();
        QTest::keyClicks(quantity, "100"); // the third digit is refused
        EXPECT_EQ(quantity->text(), "10");
        quantity->clear();
        // An empty quantity: Select and Add do nothing, silently.
        static_cast<QPushButton*>(Ctl(dlg, 5))->click();
        static_cast<QComboBox*>(Ctl(dlg, 1113))->setEditText("S");
        static_cast<QComboBox*>(Ctl(dlg, 1367))->setEditText("CC");
        static_cast<QPushButton*>(Ctl(dlg, 1))->click();
        QTest::keyClicks(quantity, "3");
        QTest::keyClicks(total, "10");
        static_cast<QPushButton*>(Ctl(dlg, 1))->click();
        static_cast<QPushButton*>(Ctl(dlg, 1))->click(); // the same rows again
        SaveScreenshot(dlg, "rooms-multi-input");
        dlg->reject();
        return int(QDialog::Rejected);
    });
    grid->OnMultiInput();
    ASSERT_EQ(grid->Rows().size(), 6u);
    for (const auto& row : grid->Rows()) {
        EXPECT_EQ(row.m_strCapacity, "3.3");
        EXPECT_EQ(row.m_strGroup, "1");
        EXPECT_EQ(row.m_strControl, "CC");
    }
    EXPECT_EQ(grid->SelectedRows(), QList<int>{5}); // the last added row
}

} // namespace
