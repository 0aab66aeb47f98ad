#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <functional>
#include <QDialog>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QSplitter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/GuiTestSupport.h"
#include "support/ShellFixture.h"
#include "support/StoredPlacementCases.h"
#include "services/FileNameRequest.h"
#include "app/ui/BmpRadioButton.h"
#include "app/ui/MenuNode.h"
#include "app/ui/SplitterWndEx.h"
#include "services/WindowPlacement.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "control/Group.h"
#include "controlviews/ui/ControlViewModes.h"
#include "model/DeviceFactory.h"
#include "model/IndoorDevice.h"
#include "support/PassingSystem.h"
#include "document/ProjectProperty.h"
#include "framework/PictureFile.h"
#include "catalogue/ItemKind.h"
#include "services/GraphicsContext.h"
#include "views/ui/CheckBoxDlg.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/ToolBox.h"
#include "views/ui/EcListView.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "views/ui/QuorProjectView.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/IndoorRoomDlg.h"

namespace {

std::vector<int> NewSystemIds(const CMenuNode& menu)
{
    return menu.At(2)->At(0)->CommandIds();
}

TEST_F(ShellTest, MainMenuNewSystemEntriesByArea)
{
    const std::vector<int> plain = {20103, 20333, 20104, 20335, 20105, 20106, 20356, 20336, 20177};
    const std::vector<int> ulPopups = {20219, 20191, 20342, 20343, 20192, 20193, 20347, 20348,
                                       20194, 20195, 20196, 20197, 20338, 20198, 20199};
    const std::vector<int> network = {20208, 20209, 20215, 20216, 20217, 20218};
    const std::vector<int> tail = {20264, 20331};
    auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    struct Case {
        const char* area; // null: no area
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"Europe", join({plain, network, tail})},
        {"U.K", join({plain, network, tail})},
        {"USA (UL)", join({plain, network, tail})},
        {"China", join({plain, tail})},
        {nullptr, join({plain, tail})},
        {"Brazil", join({ulPopups, tail})},
        {"Canada", join({ulPopups, network, tail})},
        {"usa (ul & non ul)", join({ulPopups, network, tail})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area ? c.area : "(none)");
        SetUserSetting("Area", c.area ? QString::fromLatin1(c.area) : QString());
        Frame()->LoadMainMenuForArea();
        EXPECT_EQ(NewSystemIds(Frame()->CurrentMenu()), c.ids);
    }
}

// The property dialog's area and LAN choice show in the main menu as soon
// as it closes, without a restart.
TEST_F(ShellTest, TheMainMenuFollowsThePropertyDialog)
{
    const std::vector<int> plain = {20103, 20333, 20104, 20335, 20105, 20106, 20356, 20336, 20177};
    const std::vector<int> ulPopups = {20219, 20191, 20342, 20343, 20192, 20193, 20347, 20348,
                                       20194, 20195, 20196, 20197, 20338, 20198, 20199};
    const std::vector<int> network = {20208, 20209, 20215, 20216, 20217, 20218};
    const std::vector<int> tail = {20264, 20331};
    auto join = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> all;
        for (const auto& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    SetUserSetting("Area", QStringLiteral("China"));
    Frame()->LoadMainMenuForArea();
    const struct {
        const char* area;
        int lan;
        std::vector<int> ids;
        std::vector<int> switchIds;
    } cases[] = {
        {"Europe", 0, join({plain, network, tail}), {20146}},
        {"China", 1, join({plain, tail}), {20146, 20292, 20293}},
        {"Brazil", 0, join({ulPopups, tail}), {20146}},
        {"Canada", 1, join({ulPopups, network, tail}), {20146, 20292, 20293}},
        {"Oceania", 0, join({plain, network, tail}), {20146}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        m_ui.OnDialog(CQuorProjectDoc::kPropertyDialogId, [&c, this](void*) {
            SetUserSetting("Area", QString::fromLatin1(c.area));
            m_doc->GetProjectProperty()->m_lanConnection = c.lan;
            return int(kIdOk);
        });
        ASSERT_EQ(m_doc->EditProjectProperty(), 1);
        QApplication::processEvents();
        EXPECT_EQ(NewSystemIds(Frame()->CurrentMenu()), c.ids);
        EXPECT_EQ(Frame()->CurrentMenu().At(7)->CommandIds(), c.switchIds);
    }
}

TEST_F(ShellTest, SwitchMenuOffersTheLanModesOnlyWithLanConnection)
{
    Frame()->LoadMainMenuForArea();
    EXPECT_EQ(Frame()->CurrentMenu().At(7)->CommandIds(), std::vector<int>{20146});
    m_doc->GetProjectProperty()->m_lanConnection = 1;
    Frame()->LoadMainMenuForArea();
    EXPECT_EQ(Frame()->CurrentMenu().At(7)->CommandIds(), (std::vector<int>{20146, 20292, 20293}));
}

TEST_F(ShellTest, NewSystemUpdateStatesFollowTheCatalogue)
{
    CCommandRouter& r = Frame()->Router();
    // Refrigerant code 3: the water-cooled UL items follow the catalogue.
    m_doc->GetProjectProperty()->m_refrigerant = 3;
    EXPECT_EQ(r.IsEnabled(20103), m_app->IsSeriesAvailable("K") != 0);
    EXPECT_EQ(r.IsEnabled(20191), m_app->IsSeriesVariantAvailable("K", 0) != 0);
    EXPECT_EQ(r.IsEnabled(20219), m_app->IsSeriesVariantAvailable("K", 1) != 0);
    EXPECT_EQ(r.IsEnabled(20195), m_app->IsSeriesVariantAvailable("WK", 0) != 0);
    EXPECT_EQ(r.IsEnabled(20336), m_app->IsSeriesAvailable("VMQ") || m_app->IsSeriesAvailable("VMK"));
    EXPECT_TRUE(r.IsEnabled(20103));
    // Any other refrigerant: the UL and nonUL items of WK and WQ3 are grey, the others stay.
    m_doc->GetProjectProperty()->m_refrigerant = 0;
    for (int id : {20194, 20195, 20196, 20197})
        EXPECT_FALSE(r.IsEnabled(id)) << id;
    EXPECT_EQ(r.IsEnabled(20191), m_app->IsSeriesVariantAvailable("K", 0) != 0);
    // A control system of ventilation units without network greys them all.
    ControlSystem()->m_aerwynWithoutQBus = 1;
    EXPECT_FALSE(r.IsEnabled(20103));
    EXPECT_FALSE(r.IsEnabled(20191));
    ControlSystem()->m_aerwynWithoutQBus = 0;
    // Without a control system everything is grey.
    m_doc->RemoveCurrentControlSystem();
    EXPECT_FALSE(r.IsEnabled(20103));
    EXPECT_FALSE(r.IsEnabled(20178));
}

TEST_F(ShellTest, OutdoorAutoSelectIsGreyForDlvLhLfAndEmptyControlSystems)
{
    CCommandRouter& r = Frame()->Router();
    ASSERT_NE(Current(), nullptr);
    Current()->SetOpenBranchFlag(0);
    EXPECT_EQ(r.IsEnabled(20178), Current()->HasOutdoorModelInArea() != 0);
    Current()->SetOpenBranchFlag(1);
    EXPECT_FALSE(r.IsEnabled(20178));
    Current()->SetOpenBranchFlag(0);
    for (const char* series : {"DLV", "LH", "LF"}) {
        m_doc->ChangeSystemType(QString::fromLatin1(series), 1);
        EXPECT_FALSE(r.IsEnabled(20178)) << series;
    }
}

TEST_F(ShellTest, FrameCommandsWithoutTheirIssuesAreGreyNeverDead)
{
    CCommandRouter& r = Frame()->Router();
    // Component editing comes with a later issue.
    for (int id : {20099, 20080})
        EXPECT_FALSE(r.IsEnabled(id)) << id;
    for (int id : {57600, 57601, 57603, 57604, 57665, 57664, 20240, 20296, 20093, 20094, 20139, 20161, 20352, 20098,
                   20096, 20146, 20292, 20236, 20169})
        EXPECT_TRUE(r.IsEnabled(id)) << id;
}

// Where the region is sold K at 60 Hz only, a 50 Hz project's grey New
// System entry says why in the status bar as the pointer rests on it: the
// series, the region, both frequencies and where the frequency is chosen.
// At 60 Hz the entry is open and says nothing.
TEST_F(ShellTest, AGreyNewSystemEntrySaysWhichFrequencyTheRegionIsSold)
{
    SetUserSetting("Area", "USA (UL)");
    struct Restore {
        CQuorPipingApp* app;
        ~Restore() { app->GetDeviceSpecCatalogue()->SetFrequency(50); }
    } restore{m_app};
    QMenu menu;
    menu.addAction(QStringLiteral("K"))->setData(20103);
    m_app->GetDeviceSpecCatalogue()->SetFrequency(50);
    UpdateMenuActions(&menu, &Frame()->Router());
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    EXPECT_EQ(menu.actions()[0]->statusTip().toStdString(),
              "No outdoor unit of K is sold in \"USA (UL)\" at 50 Hz, only at 60 Hz. The frequency is chosen in the "
              "Project Property of a new project: start again with File > New Project and choose 60 Hz there.");
    m_app->GetDeviceSpecCatalogue()->SetFrequency(60);
    UpdateMenuActions(&menu, &Frame()->Router());
    EXPECT_TRUE(menu.actions()[0]->isEnabled());
    EXPECT_TRUE(menu.actions()[0]->statusTip().isEmpty());
}

// Copy System, Remove System and Change Name follow the system the list
// shows selected, also while the diagram has the focus.
TEST_F(ShellTest, SystemCommandsFollowTheListsSelectionWhereverTheFocusIs)
{
    CCommandRouter& r = Frame()->Router();
    CQuorProjectView* list = Frame()->ProjectView();
    ASSERT_EQ(list->selectedItems().size(), 1);
    Frame()->SetActiveView(Frame()->PipingView());
    for (int id : {20093, 20094, 20353})
        EXPECT_TRUE(r.IsEnabled(id)) << id;
    const int before = ControlSystem()->GetSystemCount();
    ASSERT_TRUE(r.Execute(20093));
    EXPECT_EQ(ControlSystem()->GetSystemCount(), before + 1);
    // Nothing selected in the list: grey there, grey here.
    list->clearSelection();
    for (int id : {20093, 20094, 20353})
        EXPECT_FALSE(r.IsEnabled(id)) << id;
}

// The same for the list of control systems: Copy, Remove and Change Name
// follow the control system it shows selected while the diagram has the focus.
TEST_F(ShellTest, ControlSystemCommandsFollowTheListsSelectionWhereverTheFocusIs)
{
    CCommandRouter& r = Frame()->Router();
    CEcListView* list = Frame()->EcListView();
    ASSERT_EQ(list->selectedItems().size(), 1);
    Frame()->SetActiveView(Frame()->PipingView());
    for (int id : {20297, 20298, 20299})
        EXPECT_TRUE(r.IsEnabled(id)) << id;
    const int before = m_doc->GetProjectCount();
    ASSERT_TRUE(r.Execute(20297));
    EXPECT_EQ(m_doc->GetProjectCount(), before + 1);
    list->clearSelection();
    for (int id : {20297, 20298, 20299})
        EXPECT_FALSE(r.IsEnabled(id)) << id;
}

TEST(FileErrorChannel, TextsAndIconsPerCode)
{
    struct Case {
        int code;
        const char* text; // null: no box
        unsigned icon;
    };
    const Case cases[] = {
        {1, "Out of memory error.", kMbIconError},        {2, "File not found error.", kMbIconWarning},
        {3, "Bad pah error.", kMbIconWarning},            {4, "Too many open file error.", kMbIconWarning},
        {5, "File access denied error.", kMbIconWarning}, {6, "The file is invalid.", kMbIconWarning},
        {7, nullptr, 0},                                  {8, "Hard io error.", kMbIconWarning},
        {9, "File sharing violation error.", kMbIconWarning}, {10, "Disk full error.", kMbIconWarning},
        {11, "File error.", kMbIconWarning},              {0, nullptr, 0},
        {12, "The selected path is a folder, not a file.", kMbIconWarning},
        {13, "This is not a regular file (it is a pipe, a device or a socket). Choose a regular file.", kMbIconWarning},
        {14, "The folder does not exist. Choose an existing folder, or create it first.", kMbIconWarning},
        {15, "The name or the path is too long. Choose a shorter name or a folder nearer the top.", kMbIconWarning},
        {16, nullptr, 0},
    };
    for (const Case& c : cases) {
        unsigned style = 0;
        const QString text = CMainFrame::FileErrorText(c.code, &style);
        EXPECT_EQ(text, QString::fromLatin1(c.text ? c.text : "")) << c.code;
        if (c.text) {
            EXPECT_EQ(style & kMbIconMask, c.icon) << c.code;
        }
    }
}

TEST_F(ShellTest, DocumentErrorsReachTheFrameMessages)
{
    CQuorProjectDoc::SendAppError(kAppErrorFileNotFound);
    CQuorProjectDoc::SendAppError(kAppErrorInvalidFile);
    CQuorProjectDoc::SendAppError(kAppErrorIsFolder);
    ASSERT_EQ(m_ui.messages.size(), 3u);
    EXPECT_EQ(m_ui.messages[0].text, "File not found error.");
    EXPECT_EQ(m_ui.messages[1].text, "The file is invalid.");
    EXPECT_EQ(m_ui.messages[2].text, "The selected path is a folder, not a file.");
}

TEST_F(ShellTest, TitleNamesTheDocument)
{
    EXPECT_EQ(Frame()->windowTitle(), "Untitled[*] - VARENTO Ardentis");
    QTemporaryDir dir;
    const QString path = dir.filePath("Plant Room.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    m_doc->SetPathName(path);
    Frame()->UpdateTitle();
    EXPECT_TRUE(Frame()->windowTitle().endsWith(" - VARENTO Ardentis"));
    EXPECT_TRUE(Frame()->windowTitle().startsWith("Plant Room"));
}

// The title shows unsaved changes as desktop programs do, a mark after the
// name, following the document's modified flag: set by a change, cleared by
// Save, by an edit that leaves the stored bytes as saved, by New and by Open.
TEST_F(ShellTest, TitleMarksUnsavedChanges)
{
    Frame()->winId(); // the native window whose title the desktop shows
    const auto shown = [this] {
        QCoreApplication::processEvents();
        return Frame()->windowHandle()->title();
    };
    EXPECT_EQ(shown(), "Untitled - VARENTO Ardentis");
    QTemporaryDir dir;
    const QString path = dir.filePath("Plant Room.vdz");
    ASSERT_TRUE(m_doc->DoSave(path, 1));
    EXPECT_EQ(shown(), "Plant Room.vdz - VARENTO Ardentis");
    EXPECT_FALSE(Frame()->isWindowModified());

    // A control system renamed in its list.
    ASSERT_TRUE(Frame()->EcListView()->RenameItem(0, QStringLiteral("North")));
    EXPECT_EQ(shown(), "Plant Room.vdz* - VARENTO Ardentis");
    EXPECT_TRUE(Frame()->isWindowModified());
    ASSERT_TRUE(Frame()->Router().Execute(57603)); // File > Save
    EXPECT_EQ(shown(), "Plant Room.vdz - VARENTO Ardentis");

    // An edit whose bytes come back as saved leaves no mark; one that
    // changes them marks.
    m_doc->MarkRefreshed(0);
    EXPECT_EQ(shown(), "Plant Room.vdz - VARENTO Ardentis");
    ControlSystem()->SetName(QStringLiteral("South"));
    m_doc->MarkRefreshed(0);
    EXPECT_EQ(shown(), "Plant Room.vdz* - VARENTO Ardentis");

    // Open of another file, the changes dropped; then New.
    const QString other = dir.filePath("Other.vdz");
    {
        CQuorProjectDoc second(CQuorProjectDoc::NoCatalogue{});
        second.OnNewDocument();
        ASSERT_TRUE(second.OnSaveDocument(other));
    }
    m_ui.QueueAnswer(kIdNo);
    ASSERT_TRUE(m_shell->OpenDocumentFile(other));
    EXPECT_EQ(shown(), "Other.vdz - VARENTO Ardentis");
    ASSERT_TRUE(Frame()->EcListView()->RenameItem(0, QStringLiteral("West")));
    EXPECT_EQ(shown(), "Other.vdz* - VARENTO Ardentis");
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_FALSE(shown().contains(QLatin1Char('*')));
    EXPECT_FALSE(Frame()->isWindowModified());
}

// A name holding the title's own placeholder "[*]" is shown as it is,
// however often and wherever it stands, with the mark after it when the
// project has unsaved changes.
TEST_F(ShellTest, TitleShowsANameWithThePlaceholderAsItIs)
{
    Frame()->winId();
    const auto shown = [this] {
        QCoreApplication::processEvents();
        return Frame()->windowHandle()->title();
    };
    QTemporaryDir dir;
    for (const char* name : {"a[*]b.vdz", "[*].vdz", "x[*]", "[*][*].vdz", "[[*]]", "y[*"}) {
        ASSERT_TRUE(m_doc->DoSave(dir.filePath(QString::fromLatin1(name)), 1)) << name;
        EXPECT_EQ(shown(), QString::fromLatin1(name) + " - VARENTO Ardentis");
        m_doc->SetModifiedFlag(1);
        EXPECT_EQ(shown(), QString::fromLatin1(name) + "* - VARENTO Ardentis");
    }
}

// --- dropped files ---

class DropTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        for (const char* name : {"a.vdz", "b.vdz", "c.vdz"}) {
            const QString path = m_dir.filePath(QString::fromLatin1(name));
            ASSERT_TRUE(m_doc->OnSaveDocument(path));
            m_files << path;
        }
        QDir(m_dir.path()).mkdir("folder.vdz");
    }
    QTemporaryDir m_dir;
    QStringList m_files;
};

TEST_F(DropTest, LastLocalItemWinsAndRemoteItemsAreIgnored)
{
    Frame()->OpenDroppedFiles({QUrl::fromLocalFile(m_files[0]), QUrl::fromLocalFile(m_files[2]),
                               QUrl(QStringLiteral("https://example.invalid/x.vdz"))});
    EXPECT_EQ(m_doc->GetPathName(), m_files[2]);
    EXPECT_TRUE(m_ui.messages.empty());
    // Only remote items: nothing happens.
    Frame()->OpenDroppedFiles({QUrl(QStringLiteral("https://example.invalid/x.vdz"))});
    EXPECT_EQ(m_doc->GetPathName(), m_files[2]);
    EXPECT_TRUE(m_ui.messages.empty());
}

// A dropped folder, FIFO or vanished file is named, and the document stays.
TEST_F(DropTest, ADroppedItemThatIsNoFileSaysWhatItIs)
{
    ASSERT_TRUE(m_shell->OpenDocumentFile(m_files[1]));
    const QString fifo = m_dir.filePath("pipe.vdz");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* text;
    } cases[] = {
        {m_dir.filePath("folder.vdz"), "%1: The selected path is a folder, not a file."},
        {fifo, "%1: This is not a regular file (it is a pipe, a device or a socket). Choose a regular file."},
        {m_dir.filePath("gone.vdz"), "File not found error.\n%1: The file was not found."},
    };
    for (const auto& c : cases) {
        m_ui.messages.clear();
        Frame()->OpenDroppedFiles({QUrl::fromLocalFile(c.path)});
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.text;
        EXPECT_EQ(m_ui.messages[0].text, QString::fromLatin1(c.text).arg(c.path));
        EXPECT_EQ(m_doc->GetPathName(), m_files[1]);
    }
}

TEST_F(DropTest, TheOpenFileAsksBeforeAReloadOnlyWhenModified)
{
    ASSERT_TRUE(m_shell->OpenDocumentFile(m_files[0]));
    // Unchanged: activated without a question.
    Frame()->OpenDroppedFiles({QUrl::fromLocalFile(m_files[0])});
    EXPECT_TRUE(m_ui.messages.empty());
    // Modified, No: nothing changes.
    ControlSystem()->SetName("renamed");
    m_doc->SetModifiedFlag(1);
    m_ui.QueueAnswer(kIdNo);
    Frame()->OpenDroppedFiles({QUrl::fromLocalFile(m_files[0])});
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "Do you want to discard your current changes, and reload the file?");
    EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconWarning));
    EXPECT_EQ(ControlSystem()->GetName(), "renamed");
    EXPECT_TRUE(m_doc->IsModified());
    // Yes: the file is read again.
    m_ui.QueueAnswer(kIdYes);
    Frame()->OpenDroppedFiles({QUrl::fromLocalFile(m_files[0])});
    EXPECT_NE(ControlSystem()->GetName(), "renamed");
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetPathName(), m_files[0]);
}

// File > Open of the open file and its drop on the window ask the same:
// unchanged, nothing is asked and the document stays; changed, the question
// whether to drop the changes, No keeps them, Yes reads the file again.
TEST_F(DropTest, FileOpenOfTheOpenFileAsksAsItsDropDoes)
{
    const struct {
        const char* name;
        std::function<void(CMainFrame*, const QString&)> open;
    } routes[] = {
        {"drop", [](CMainFrame* f, const QString& path) { f->OpenDroppedFiles({QUrl::fromLocalFile(path)}); }},
        {"File > Open", [this](CMainFrame* f, const QString& path) {
             m_ui.OnDialog(kFileNameDialogId, [path](void* data) {
                 static_cast<SFileNameRequest*>(data)->fileName = path;
                 return int(kIdOk);
             });
             ASSERT_TRUE(f->Router().Execute(57601));
         }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        m_ui.messages.clear();
        ASSERT_TRUE(m_shell->OpenDocumentFile(m_files[0]));
        const QString stored = ControlSystem()->GetName();
        route.open(Frame(), m_files[0]);
        EXPECT_TRUE(m_ui.messages.empty());
        ControlSystem()->SetName("renamed");
        m_doc->SetModifiedFlag(1);
        m_ui.QueueAnswer(kIdNo);
        route.open(Frame(), m_files[0]);
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text, "Do you want to discard your current changes, and reload the file?");
        EXPECT_EQ(ControlSystem()->GetName(), "renamed");
        EXPECT_TRUE(m_doc->IsModified());
        m_ui.QueueAnswer(kIdYes);
        route.open(Frame(), m_files[0]);
        EXPECT_EQ(m_ui.messages.size(), 2u);
        EXPECT_EQ(ControlSystem()->GetName(), stored);
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_EQ(m_doc->GetPathName(), m_files[0]);
    }
}

TEST_F(DropTest, AFailedReloadKeepsTheDocumentPathAndModifiedFlag)
{
    ASSERT_TRUE(m_shell->OpenDocumentFile(m_files[1]));
    ControlSystem()->SetName("kept");
    m_doc->SetModifiedFlag(1);
    // The file on disk is no project any more.
    QFile f(m_files[1]);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a project");
    f.close();
    m_ui.QueueAnswer(kIdYes);
    Frame()->OpenDroppedFiles({QUrl::fromLocalFile(m_files[1])});
    EXPECT_EQ(ControlSystem()->GetName(), "kept");
    EXPECT_EQ(m_doc->GetPathName(), m_files[1]);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(DropTest, AFileThatIsNoProjectReplacesNothing)
{
    const QString text = m_dir.filePath("notes.vdz");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello");
    f.close();
    const QString before = ControlSystem()->GetName();
    Frame()->OpenDroppedFiles({QUrl::fromLocalFile(text)});
    EXPECT_EQ(ControlSystem()->GetName(), before);
    EXPECT_TRUE(m_doc->GetPathName().isEmpty());
    EXPECT_FALSE(m_ui.messages.empty()); // the document's own message
}

// --- placements ---

TEST_F(ShellTest, PlacementRestoredAtLeast650HighAndNormalForMinimized)
{
    CWindowPlacement wp;
    wp.showCmd = 2; // minimized
    wp.normalPosition = CRect(40, 30, 840, 430);
    ASSERT_TRUE(m_app->SetAppWindowPlacement(wp));
    Frame()->RestorePlacement();
    EXPECT_EQ(Frame()->geometry().height(), 650);
    EXPECT_EQ(Frame()->geometry().width(), 800);
    EXPECT_FALSE(Frame()->isMinimized());

    // A broken record (40 bytes) is ignored; the next close stores 44 bytes.
    CSettingsStore::Instance().WriteBinary(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("appwinplace"),
                                          QByteArray(40, '\1'));
    Frame()->resize(700, 700);
    Frame()->RestorePlacement();
    EXPECT_EQ(Frame()->size(), QSize(700, 700));
    Frame()->StorePlacement();
    CWindowPlacement stored;
    ASSERT_TRUE(m_app->GetAppWindowPlacement(&stored));
    EXPECT_EQ(stored.normalPosition.right - stored.normalPosition.left, 700);
    EXPECT_EQ(stored.showCmd, 1u);
}

// A stored window whose top lies on the screen's bottom edge opens whole on
// the screen at its minimum height, its title bar reachable.
TEST_F(ShellTest, APlacementAtTheScreensBottomEdgeOpensOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int bottom = screen.top() + screen.height() - 1;
    const CRect stored[] = {
        CRect(100, bottom, 900, bottom + 1),   // one row high
        CRect(100, bottom, 700, bottom + 650), // full height, below the screen
    };
    for (const CRect& r : stored) {
        CWindowPlacement wp;
        wp.showCmd = 1;
        wp.normalPosition = r;
        ASSERT_TRUE(m_app->SetAppWindowPlacement(wp));
        Frame()->RestorePlacement();
        const QRect g = Frame()->geometry();
        EXPECT_TRUE(screen.contains(g)) << r.top << "-" << r.bottom << ": " << g.y() << " " << g.height();
        EXPECT_EQ(g.height(), std::min(650, screen.height())) << r.top << "-" << r.bottom;
    }
}

// Junk in the settings never puts the main window off the screen, nor
// overflows on the way.
TEST_F(ShellTest, JunkPlacementsAreKeptOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const CRect junk[] = {
        CRect(INT_MIN, 0, INT_MAX, 700),
        CRect(0, INT_MIN + 1, 800, INT_MAX),
        CRect(-32767, -32767, -32767 + 700, -32767 + 650),
        CRect(-5000, -5000, -4300, -4350),
        CRect(INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX),
    };
    for (const CRect& r : junk) {
        CWindowPlacement wp;
        wp.showCmd = 1;
        wp.normalPosition = r;
        ASSERT_TRUE(m_app->SetAppWindowPlacement(wp));
        Frame()->RestorePlacement();
        const QRect g = Frame()->geometry();
        EXPECT_TRUE(screen.contains(g.topLeft())) << r.left << "," << r.top;
        EXPECT_LE(g.width(), screen.width()) << r.left << "," << r.top;
    }
}

// Every window with a stored place: stored, restored and stored again it
// keeps the same record; a stored rectangle one pixel wide at the screen's
// right edge or bigger than the screen opens whole on the screen at no less
// than the window's least size; a damaged record leaves the window alone.
TEST_F(ShellTest, EveryWindowComesBackWhereItWasLeftAndWholeOnTheScreen)
{
    // At least 650 high: a lower main window is raised to that at a restore.
    Frame()->setGeometry(QRect(20, 30, 760, 660));
    Frame()->show();
    QApplication::processEvents();
    CPipingViewWidget* view = Frame()->PipingView();
    CUnitBoxDlg* box = CIndoorPlaceDlg::Of(Frame());
    CUnitBoxDlg* rooms = CIndoorRoomDlg::Of(Frame());
    ASSERT_TRUE(view->ToolBox() && view->CheckBoxPanel() && box && rooms);
    using Get = int (CQuorPipingApp::*)(CWindowPlacement*) const;
    using Set = int (CQuorPipingApp::*)(const CWindowPlacement&);
    struct Window {
        const char* name;
        QWidget* widget;
        std::function<void()> store;
        std::function<void()> restore;
        Get get;
        Set set;
        bool keepsItsSize;
    };
    CToolBox* palette = view->ToolBox();
    CCheckBoxDlg* panel = view->CheckBoxPanel();
    const Window windows[] = {
        {"main window", Frame(), [&] { Frame()->StorePlacement(); }, [&] { Frame()->RestorePlacement(); },
         &CQuorPipingApp::GetAppWindowPlacement, &CQuorPipingApp::SetAppWindowPlacement, false},
        {"palette", palette, [&] { palette->StorePlacement(); }, [&] { palette->RestorePlacement(); },
         &CQuorPipingApp::GetToolboxWindowPlacement, &CQuorPipingApp::SetToolboxWindowPlacement, true},
        {"check box panel", panel, [&] { panel->SavePlacement(); }, [&] { panel->RestorePlacement(); },
         &CQuorPipingApp::GetCheckBoxPlacement, &CQuorPipingApp::SetCheckBoxPlacement, true},
        {"indoor unit box", box, [&] { box->StorePlacement(); }, [&] { box->RestorePlacement(); },
         &CQuorPipingApp::GetIndoorBoxPlacement, &CQuorPipingApp::SetIndoorBoxPlacement, false},
        {"room box", rooms, [&] { rooms->StorePlacement(); }, [&] { rooms->RestorePlacement(); },
         &CQuorPipingApp::GetIndoorRoomPlacement, &CQuorPipingApp::SetIndoorRoomPlacement, false},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        // Left somewhere on the screen: the record comes back unchanged.
        w.widget->move(screen.topLeft() + QPoint(13, 17));
        w.store();
        CWindowPlacement first;
        ASSERT_TRUE((m_app->*w.get)(&first));
        w.widget->move(screen.topLeft() + QPoint(40, 50));
        w.restore();
        EXPECT_EQ(w.widget->pos(), screen.topLeft() + QPoint(13, 17));
        w.store();
        CWindowPlacement again;
        ASSERT_TRUE((m_app->*w.get)(&again));
        EXPECT_EQ(again.ToBytes(), first.ToBytes());

        // Too narrow, too large, damaged: the cases every stored window
        // survives; the damaged record leaves the window where it was too.
        QRect beforeOpen;
        ExpectStoredPlacementsOpenWholeOnTheScreen([&](const CWindowPlacement& wp) { return (m_app->*w.set)(wp); },
                                                   [&] {
                                                       w.restore();
                                                       return w.widget;
                                                   },
                                                   [&] {
                                                       beforeOpen = w.widget->geometry();
                                                       return w.widget->size();
                                                   },
                                                   w.keepsItsSize);
        EXPECT_EQ(w.widget->geometry(), beforeOpen);
    }
    Frame()->hide();
}

// Tool windows keep their place relative to the frame's nearer edges when
// it grows or moves: one at the right stays at the right.
TEST_F(ShellTest, ToolWindowsFollowTheFrameEdgesTheyAreNearer)
{
    Frame()->setGeometry(50, 60, 500, 400);
    Frame()->show();
    QApplication::processEvents();
    auto tool = [this](QPoint at) {
        auto* w = new QDialog(Frame(), Qt::Tool);
        w->resize(40, 40);
        w->move(at);
        w->show();
        return w;
    };
    QDialog* topLeft = tool(QPoint(60, 120));
    QDialog* bottomRight = tool(QPoint(490, 400));
    QApplication::processEvents();
    const QPoint a = topLeft->pos(), b = bottomRight->pos();
    Frame()->resize(650, 500);
    QApplication::processEvents();
    EXPECT_EQ(topLeft->pos(), a);
    EXPECT_EQ(bottomRight->pos(), b + QPoint(150, 100));
    Frame()->move(Frame()->pos() + QPoint(40, 30));
    QApplication::processEvents();
    EXPECT_EQ(topLeft->pos(), a + QPoint(40, 30));
    EXPECT_EQ(bottomRight->pos(), b + QPoint(190, 130));
    delete topLeft;
    delete bottomRight;
}

// With no stored placement the palette sits inside the view's top left
// (left + 5, top + 150) and the check-box panel inside its top right, both
// on the screen.
TEST_F(ShellTest, ToolWindowsWithoutAPlacementStartInsideTheView)
{
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("toolboxwinplace"));
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("checkboxplace"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Frame()->setGeometry(screen.adjusted(0, 0, 0, 0));
    Frame()->show();
    QApplication::processEvents();
    CPipingViewWidget* view = Frame()->PipingView();
    ASSERT_NE(view->ToolBox(), nullptr);
    const QPoint origin = view->mapToGlobal(QPoint(0, 0));
    const QRect palette = view->ToolBox()->frameGeometry();
    EXPECT_TRUE(screen.contains(palette)) << palette.x() << "," << palette.y();
    // Placed while the window comes up: the view may settle a frame's width later.
    if (screen.contains(QRect(origin + QPoint(5, 150), palette.size()))) {
        EXPECT_NEAR(palette.x(), origin.x() + 5, 4);
        EXPECT_NEAR(palette.y(), origin.y() + 150, 4);
    }
    const QRect panel = view->CheckBoxPanel()->frameGeometry();
    EXPECT_TRUE(screen.contains(panel.topLeft())) << panel.x() << "," << panel.y();
    if (panel.height() <= screen.height()) {
        EXPECT_TRUE(screen.contains(panel)) << panel.width() << "x" << panel.height();
    }
    EXPECT_LE(panel.right(), view->mapToGlobal(QPoint(view->width(), 0)).x());
    SaveScreenshot(Frame(), "main-window-default-tool-windows");
    Frame()->hide();
}

// Notes the order in which native windows come up.
struct WindowShows : QObject {
    std::vector<const QObject*> order;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWindowType())
            order.push_back(o);
        return false;
    }
};

// A window manager keeps a tool window above its frame only when the
// frame's own window was up before the tool window came up; otherwise the
// frame covers the palette and the check-box panel once it is raised. Those
// shown with the frame come up (again) after its window.
TEST_F(ShellTest, ToolWindowsComeUpAfterTheFrameWindow)
{
    WindowShows shows;
    qApp->installEventFilter(&shows);
    Frame()->resize(1000, 640);
    Frame()->show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    qApp->removeEventFilter(&shows);
    const auto& order = shows.order;
    const auto frame = std::find(order.begin(), order.end(), Frame()->windowHandle());
    ASSERT_NE(frame, order.end());
    const QList<QWidget*> tools = Frame()->ToolWindows();
    ASSERT_FALSE(tools.isEmpty());
    for (QWidget* tool : tools) {
        const auto last = std::find(order.rbegin(), order.rend(), tool->windowHandle());
        ASSERT_NE(last, order.rend()) << tool->windowTitle().toStdString();
        EXPECT_GT(order.rend() - last - 1, frame - order.begin()) << tool->windowTitle().toStdString();
    }
}

// The stacking of the program's windows as a window manager keeps it: a
// window shown or raised goes in front of all others.
struct WindowStack : QObject {
    std::vector<const QWidget*> bottomToTop;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if ((e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange) && o->isWidgetType()
            && static_cast<QWidget*>(o)->isWindow()) {
            const auto* w = static_cast<const QWidget*>(o);
            std::erase(bottomToTop, w);
            bottomToTop.push_back(w);
        }
        return false;
    }
    const QWidget* Top() const { return bottomToTop.empty() ? nullptr : bottomToTop.back(); }
    // Whether a is in front of b.
    bool Above(const QWidget* a, const QWidget* b) const
    {
        const auto pa = std::find(bottomToTop.begin(), bottomToTop.end(), a);
        const auto pb = std::find(bottomToTop.begin(), bottomToTop.end(), b);
        return pa != bottomToTop.end() && pb != bottomToTop.end() && pa > pb;
    }
};

// The frame raises its tool windows whenever it comes forward (a system
// switch, a drop): in the order the user left them, the one last clicked in
// front, not always the room box over the Indoor Unit box, and every tool
// window in front of the frame.
TEST_F(ShellTest, ToolWindowsComeForwardInTheOrderTheUserLeftThem)
{
    Frame()->resize(1000, 640);
    Frame()->show();
    QApplication::processEvents();
    CUnitBoxDlg* box = CIndoorPlaceDlg::Of(Frame());
    CUnitBoxDlg* rooms = CIndoorRoomDlg::Of(Frame());
    ASSERT_TRUE(box && rooms && box->isVisible() && rooms->isVisible());
    WindowStack stack;
    qApp->installEventFilter(&stack);
    for (CUnitBoxDlg* clicked : {box, rooms, box}) {
        CUnitBoxDlg* other = clicked == box ? rooms : box;
        QTest::mouseClick(clicked->List()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        // Something else came forward meanwhile; then the frame does.
        other->raise();
        Frame()->raise();
        QApplication::processEvents();
        EXPECT_EQ(stack.Top(), clicked) << qPrintable(clicked->windowTitle());
        EXPECT_TRUE(stack.Above(other, Frame())) << qPrintable(other->windowTitle());
        for (QWidget* tool : {static_cast<QWidget*>(Frame()->PipingView()->ToolBox()),
                              static_cast<QWidget*>(Frame()->PipingView()->CheckBoxPanel())})
            if (tool && tool->isVisible()) {
                EXPECT_TRUE(stack.Above(tool, Frame())) << qPrintable(tool->objectName());
            }
    }
    qApp->removeEventFilter(&stack);
    Frame()->hide();
}

// The palette that comes up with the frame offers the current system's
// series, with the very pictures a read on the main thread gives, though the
// start reads them ahead on another thread.
TEST_F(ShellTest, ThePaletteComesUpWithTheCurrentSystemsSeries)
{
    for (const char* series : {"K", "Q3"}) {
        SCOPED_TRACE(series);
        if (QLatin1String(series) == QLatin1String("Q3")) {
            TearDown();
            SetUp();
            m_ui.SetDefaultAnswer(kIdOk);
            ASSERT_TRUE(Frame()->Router().Execute(20104));
            QCoreApplication::sendPostedEvents(Frame());
        }
        ASSERT_EQ(Current()->GetTypeName(), QLatin1String(series));
        // Earlier palettes left their pictures in the pixmap cache.
        QPixmapCache::clear();
        CGraphicsContext::PrepareBitmaps(CToolBox::PictureIdsFor(m_doc.get()));
        Frame()->resize(1000, 640);
        Frame()->show();
        QApplication::processEvents();
        CToolBox* tb = Frame()->PipingView()->ToolBox();
        ASSERT_NE(tb, nullptr);
        EXPECT_TRUE(tb->isVisible());
        const std::vector<int> expected = CToolBox::KindsForType(QLatin1String(series),
            ControlSystem()->GetProjectProperty()->m_refrigerant, m_app->GetDeviceSpecCatalogue());
        ASSERT_FALSE(expected.empty());
        const std::vector<int> kinds = tb->ShownKinds();
        EXPECT_EQ(kinds, expected);
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] < 0)
                continue;
            const int id = GetItemBitmapId(kinds[i], kViewDiagram);
            const QImage plain = QPixmap::fromImage(ReadPictureFile(BitmapResourcePath(id))).toImage();
            ASSERT_FALSE(plain.isNull()) << id;
            EXPECT_EQ(tb->Button(int(i))->UpPicture().toImage(), plain) << "kind " << kinds[i];
        }
    }
}

// Whatever the catalogue offers, every picture a palette shows is among
// those read ahead for its series.
TEST_F(ShellTest, ThePicturesReadAheadCoverEveryPalette)
{
    const char* const series[] = {"K", "ZV", "Q3", "ZVQ3", "N", "WK", "WQ3", "GUHU", "TU", "DLV", "HVN"};
    const int refrigerants[] = {CProjectProperty::kRefrigerantCurrent, CProjectProperty::kRefrigerantOlder};
    for (const char* s : series) {
        for (int refrigerant : refrigerants) {
            const QString type = QLatin1String(s);
            const std::vector<int> ahead = CToolBox::PictureIdsForType(type, refrigerant);
            const std::vector<int> kinds = CToolBox::KindsForType(type, refrigerant, m_app->GetDeviceSpecCatalogue());
            for (int kind : kinds) {
                if (kind < 0)
                    continue;
                const int id = GetItemBitmapId(kind, kViewDiagram);
                EXPECT_NE(std::find(ahead.begin(), ahead.end(), id), ahead.end())
                    << s << " refrigerant " << refrigerant << " kind " << kind;
            }
        }
    }
    // A series without palette reads nothing ahead.
    EXPECT_TRUE(CToolBox::PictureIdsForType(QStringLiteral("LH"), CProjectProperty::kRefrigerantCurrent).empty());
}

// The palette's one walk of the shipped catalogue answers as each kind's
// own question does, on every list.
TEST_F(ShellTest, ThePalettesKindsAnswerAsEachKindsQuestion)
{
    CDeviceSpecCatalogue* catalogue = m_app->GetDeviceSpecCatalogue();
    ASSERT_NE(catalogue, nullptr);
    const int refrigerant = catalogue->GetRefrigerant();
    const int hz = catalogue->GetFrequency();
    for (const int r : {3, 0})
        for (const int f : {50, 60}) {
            catalogue->SetRefrigerant(r);
            catalogue->SetFrequency(f);
            const std::vector<int> kinds = catalogue->AvailableItemKinds();
            for (int kind = -1; kind <= 255; ++kind)
                EXPECT_EQ(std::binary_search(kinds.begin(), kinds.end(), kind),
                          catalogue->HasAvailableSpecOfItemKind(kind) == 1)
                    << r << "/" << f << " kind " << kind;
        }
    catalogue->SetRefrigerant(refrigerant);
    catalogue->SetFrequency(hz);
}

// --- mode switches through a scripted control model ---

class ScriptedModes : public IFrameModes {
public:
    bool CheckAllControlSystems() override { return Log("check", check); }
    bool ValidateAllControlSystems(int) override { return Log("validate", validate); }
    bool ValidateExpansionControllers() override { return Log("expansion", expansion); }
    bool AllIndoorUnitsMeetCapacity() override { return Log("capacity", capacity); }
    bool HasDesignConditionWarning() override { return Log("design", designWarning); }
    bool HasThickerLowerPiping() override { return Log("thicker", thicker); }
    bool PrepareControlModel() override { return Log("prepare", prepare); }
    QWidget* CreateModeView(Mode mode, QWidget* parent) override
    {
        calls.push_back("create");
        if (failCreate)
            return nullptr;
        auto* w = new QLabel(QStringLiteral("mode %1").arg(int(mode)), parent);
        w->setObjectName(QStringLiteral("modeView%1").arg(int(mode)));
        return w;
    }
    bool Log(const char* what, bool answer)
    {
        calls.push_back(what);
        return answer;
    }
    bool check = true, validate = true, expansion = true, capacity = true, designWarning = false, thicker = false,
         prepare = true, failCreate = false;
    std::vector<std::string> calls;
};

TEST_F(ShellTest, ControlViewSwitchRunsItsGuardsInOrderAndStopsOnNo)
{
    ScriptedModes modes;
    Frame()->SetModes(&modes);
    modes.capacity = false;
    modes.designWarning = true;
    modes.thicker = true;
    // No to the capacity question stops before the other questions.
    m_ui.QueueAnswer(kIdNo);
    EXPECT_EQ(Frame()->SwitchToControlView(), 0);
    EXPECT_EQ(modes.calls, (std::vector<std::string>{"check", "capacity"}));
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kMainView);
    EXPECT_EQ(Frame()->MenuId(), 128);
    // Yes to all three: the control view with menu 221 and tool bar 243.
    modes.calls.clear();
    m_ui.QueueAnswer(kIdYes);
    m_ui.QueueAnswer(kIdYes);
    m_ui.QueueAnswer(kIdYes);
    EXPECT_EQ(Frame()->SwitchToControlView(), 1);
    EXPECT_EQ(modes.calls,
              (std::vector<std::string>{"check", "capacity", "design", "thicker", "prepare", "create"}));
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kControlView);
    EXPECT_EQ(Frame()->IsControlViewShown(), 1);
    EXPECT_EQ(Frame()->IsMainViewShown(), 0);
    EXPECT_EQ(m_doc->IsMainViewShown(), 0);
    EXPECT_EQ(Frame()->MenuId(), 221);
    EXPECT_EQ(Frame()->ToolBarId(), 243);
    EXPECT_FALSE(Frame()->acceptDrops());
    EXPECT_TRUE(Frame()->InnerSplitter()->IsColumnHidden());
    EXPECT_EQ(Frame()->InnerSplitter()->widget(0), Frame()->ModeView());
    // Back to the main view.
    Frame()->Router().Execute(20152);
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kMainView);
    EXPECT_EQ(Frame()->MenuId(), 128);
    EXPECT_EQ(Frame()->ToolBarId(), 128);
    EXPECT_TRUE(Frame()->acceptDrops());
    EXPECT_EQ(m_doc->IsMainViewShown(), 1);
    EXPECT_FALSE(Frame()->InnerSplitter()->IsColumnHidden());
    EXPECT_EQ(Frame()->InnerSplitter()->widget(0), Frame()->ProjectView());
}

TEST_F(ShellTest, SkipChecksOnceSkipsOnlyTheDocumentCheck)
{
    ScriptedModes modes;
    Frame()->SetModes(&modes);
    Frame()->SetSkipChecksOnce(1);
    EXPECT_EQ(Frame()->SwitchToControlView(), 1);
    EXPECT_EQ(modes.calls, (std::vector<std::string>{"capacity", "design", "thicker", "prepare", "create"}));
    EXPECT_EQ(Frame()->GetSkipChecksOnce(), 0);
}

TEST_F(ShellTest, AFailedViewCreationLeavesThePreviousModeWithAMessage)
{
    ScriptedModes modes;
    modes.failCreate = true;
    Frame()->SetModes(&modes);
    EXPECT_EQ(Frame()->SwitchToControlView(), 0);
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kMainView);
    EXPECT_EQ(Frame()->MenuId(), 128);
    EXPECT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(Frame()->acceptDrops());
}

TEST_F(ShellTest, EcAndLanSwitchesFromTheMainView)
{
    ScriptedModes modes;
    Frame()->SetModes(&modes);
    modes.validate = false;
    Frame()->Router().Execute(20292);
    EXPECT_EQ(modes.calls, (std::vector<std::string>{"check", "prepare", "validate"}));
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kMainView);
    modes.validate = true;
    modes.calls.clear();
    SetUserSetting("Area", "USA (UL)");
    Frame()->Router().Execute(20293);
    EXPECT_EQ(modes.calls, (std::vector<std::string>{"check", "prepare", "validate", "expansion", "create"}));
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kLanConnectionView);
    EXPECT_EQ(Frame()->MenuId(), 398);
    EXPECT_FALSE(Frame()->OuterSplitter()->isVisibleTo(Frame()));
    // Entered from the main view in a USA area: no EC Assignment button.
    int buttons = 0;
    for (QAction* a : Frame()->ToolBar()->actions())
        buttons += !a->isSeparator();
    EXPECT_EQ(buttons, 5);
    // LAN to EC: six-button rule does not apply; the EC view replaces the LAN view.
    Frame()->Router().Execute(20291);
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kEcAssignmentView);
    EXPECT_EQ(Frame()->MenuId(), 397);
    // A LAN view that cannot be made leaves the EC view as it was.
    QWidget* ecView = Frame()->ModeView();
    modes.failCreate = true;
    Frame()->Router().Execute(20277);
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kEcAssignmentView);
    EXPECT_EQ(Frame()->ModeView(), ecView);
    EXPECT_EQ(Frame()->MenuId(), 397);
    modes.failCreate = false;
    Frame()->Router().Execute(20275);
    EXPECT_EQ(Frame()->Mode(), IFrameModes::kMainView);
    EXPECT_TRUE(Frame()->OuterSplitter()->isVisibleTo(Frame()));
}

// The program's own design check with a scripted answer for each later
// question and check, so that each can refuse a switch the check passed.
class RefusingModes : public CControlViewModes {
public:
    using CControlViewModes::CControlViewModes;
    bool ValidateAllControlSystems(int) override { return validate; }
    bool ValidateExpansionControllers() override { return expansion; }
    bool AllIndoorUnitsMeetCapacity() override { return capacity; }
    bool HasDesignConditionWarning() override { return designWarning; }
    bool HasThickerLowerPiping() override { return thicker; }
    bool PrepareControlModel() override { return prepare; }
    QWidget* CreateModeView(Mode, QWidget* parent) override { return failCreate ? nullptr : new QLabel(parent); }
    bool validate = true, expansion = true, capacity = true, designWarning = false, thicker = false, prepare = true,
         failCreate = false;
};

// A switch to a control view that the design check passes and something
// later refuses (a question answered No, the preparation, a validation, the
// view) leaves the piping Undo offered; only a switch that happens drops it.
TEST_F(ShellTest, ASwitchRefusedAfterThePassedDesignCheckKeepsTheUndo)
{
    BuildPassingKSystem(Current());
    ASSERT_EQ(m_doc->CheckAllControlSystems(), 1) << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
    struct Case {
        const char* what;
        int command;
        std::function<void(RefusingModes&)> refuse;
        bool answeredNo;
        bool unitInBox = false;
    };
    const Case cases[] = {
        {"units left in the box", 20146, [](RefusingModes&) {}, true, true},
        {"units under capacity", 20146, [](RefusingModes& m) { m.capacity = false; }, true},
        {"design conditions", 20146, [](RefusingModes& m) { m.designWarning = true; }, true},
        {"thicker lower piping", 20146, [](RefusingModes& m) { m.thicker = true; }, true},
        {"control model preparation", 20146, [](RefusingModes& m) { m.prepare = false; }, false},
        {"control view not made", 20146, [](RefusingModes& m) { m.failCreate = true; }, false},
        {"EC view: preparation", 20292, [](RefusingModes& m) { m.prepare = false; }, false},
        {"EC view: control systems", 20292, [](RefusingModes& m) { m.validate = false; }, false},
        {"EC view not made", 20292, [](RefusingModes& m) { m.failCreate = true; }, false},
        {"LAN view: preparation", 20293, [](RefusingModes& m) { m.prepare = false; }, false},
        {"LAN view: control systems", 20293, [](RefusingModes& m) { m.validate = false; }, false},
        {"LAN view: expansion controllers", 20293, [](RefusingModes& m) { m.expansion = false; }, false},
        {"LAN view not made", 20293, [](RefusingModes& m) { m.failCreate = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefusingModes modes(m_doc.get());
        c.refuse(modes);
        Frame()->SetModes(&modes);
        // A unit waiting in the box, in a group of its own: the first question.
        if (c.unitInBox) {
            const QString model = QStringLiteral("ROLA-P50DJQ-N");
            CDevice* d = CreateDevice(Current(), nullptr, GetItemKindOfModel(model), CRect(0, 0, 1, 1), model);
            d->SetModel(model);
            Current()->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(static_cast<CIndoorDevice*>(d)));
            Current()->PutInNewGroup(d);
            ASSERT_EQ(ControlSystem()->HasUnplacedIndoorUnits(), 1);
        }
        m_doc->SaveUndoSnapshot();
        ASSERT_EQ(m_doc->CanUndo(), 1);
        if (c.answeredNo)
            m_ui.QueueAnswer(kIdNo);
        Frame()->Router().Execute(c.command);
        EXPECT_EQ(Frame()->Mode(), IFrameModes::kMainView);
        EXPECT_EQ(m_doc->CanUndo(), 1);
        // The unit waiting in the box goes again, with its group.
        if (c.unitInBox) {
            CIndoorBox& box = Current()->GetIndoorBox();
            for (size_t i = 0; i < box.size(); ++i)
                if (!box[i]->IsPlaced()) {
                    CIndoorDevice* unit = box[i].get();
                    if (CGroup* g = unit->GetGroup())
                        g->RemoveIndoorUnit(unit);
                    box.erase(box.begin() + long(i));
                    break;
                }
            ControlSystem()->PruneEmptyGroups();
            ASSERT_EQ(ControlSystem()->HasUnplacedIndoorUnits(), 0);
        }
        Frame()->SetModes(nullptr);
    }
    // Each way into a control view that happens drops the Undo.
    for (int command : {20146, 20292, 20293}) {
        SCOPED_TRACE(command);
        RefusingModes modes(m_doc.get());
        Frame()->SetModes(&modes);
        m_doc->SaveUndoSnapshot();
        ASSERT_EQ(m_doc->CanUndo(), 1);
        Frame()->Router().Execute(command);
        EXPECT_NE(Frame()->Mode(), IFrameModes::kMainView);
        EXPECT_EQ(m_doc->CanUndo(), 0);
        Frame()->Router().Execute(command == 20146 ? 20152 : command == 20292 ? 20275 : 20289);
        ASSERT_EQ(Frame()->Mode(), IFrameModes::kMainView);
        Frame()->SetModes(nullptr);
    }
}

// The way back from the EC or LAN view leaves the room box hidden: its View
// item is not ticked then, and ticking it shows the box again. From the
// control view both come back together.
TEST_F(ShellTest, TheRoomBoxsViewTickFollowsTheBoxOnTheWayBackToTheMainView)
{
    ScriptedModes modes;
    Frame()->SetModes(&modes);
    Frame()->show();
    QTest::qWait(10);
    CIndoorRoomDlg* box = CIndoorRoomDlg::Of(Frame());
    ASSERT_NE(box, nullptr);
    const auto ticked = [this] {
        CCmdUI ui(CIndoorRoomDlg::kViewCommand);
        Frame()->Router().Update(ui);
        return ui.GetCheck() != 0;
    };
    ASSERT_TRUE(box->isVisible());
    ASSERT_TRUE(ticked());
    struct Way {
        int there, back;
        bool shown;
    };
    for (const Way& w : {Way{20146, 20152, true}, Way{20292, 20275, false}}) {
        SCOPED_TRACE(w.there);
        Frame()->SetSkipChecksOnce(1);
        ASSERT_TRUE(Frame()->Router().Execute(w.there));
        ASSERT_NE(Frame()->Mode(), IFrameModes::kMainView);
        EXPECT_FALSE(box->isVisible());
        ASSERT_TRUE(Frame()->Router().Execute(w.back));
        ASSERT_EQ(Frame()->Mode(), IFrameModes::kMainView);
        EXPECT_EQ(box->isVisible(), w.shown);
        EXPECT_EQ(ticked(), w.shown);
    }
    ASSERT_TRUE(Frame()->Router().Execute(CIndoorRoomDlg::kViewCommand));
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(ticked());
}

// The main window as it first shows: the menu's top level in its order, the
// control systems across the top, the systems at the left, the diagram of the
// current system beside them, the palette inside the diagram.
TEST_F(ShellTest, MainWindowScreenshot)
{
    SetUserSetting("Area", "Europe");
    Frame()->LoadMainMenuForArea();
    Frame()->resize(1000, 640);
    Frame()->show();
    QTest::qWait(10);
    QStringList titles;
    for (QAction* a : Frame()->menuBar()->actions())
        if (a->menu() && a->isVisible())
            titles << a->text().remove(QLatin1Char('&'));
    EXPECT_EQ(titles, (QStringList{"File", "Centralized Control", "System", "Check", "Component", "View", "Option",
                                   "Switch", "Help"}));
    auto inFrame = [this](QWidget* w) { return QRect(w->mapTo(Frame(), QPoint()), w->size()); };
    QWidget* ec = Frame()->EcListView();
    QWidget* list = Frame()->ProjectView();
    CPipingViewWidget* view = Frame()->PipingView();
    for (QWidget* w : {ec, list, static_cast<QWidget*>(view)})
        ASSERT_TRUE(w && w->isVisible());
    const QRect top = inFrame(ec), left = inFrame(list), diagram = inFrame(view);
    const int below = Frame()->menuBar()->geometry().bottom();
    EXPECT_GT(top.top(), below);
    EXPECT_LE(top.bottom(), left.top());
    EXPECT_LE(top.bottom(), diagram.top());
    EXPECT_LE(left.right(), diagram.left());
    EXPECT_EQ(Frame()->ProjectView()->count(), ControlSystem()->GetSystemCount());
    EXPECT_EQ(view->CurrentSystem(), Current());
    ASSERT_NE(view->ToolBox(), nullptr);
    EXPECT_TRUE(view->ToolBox()->isVisible());
    SaveScreenshot(Frame(), "shell_main_window");
}

// The tool bar's standard pictures are the style's, as Qt's own look-up finds
// them: the icon theme's where it has one, else the style's built-in ones.
class ToolBarIconTest : public ShellTest {
protected:
    void SetUp() override
    {
        m_searchPaths = QIcon::themeSearchPaths();
        m_fallbackPaths = QIcon::fallbackSearchPaths();
    }
    void TearDown() override
    {
        if (m_shell)
            ShellTest::TearDown();
        QIcon::setThemeName(QString());
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setFallbackSearchPaths(m_fallbackPaths);
    }
    static QImage Picture(const QIcon& icon, QIcon::Mode mode, qreal dpr = 1.0, QSize size = QSize(20, 20),
                          QIcon::State state = QIcon::Off)
    {
        return icon.pixmap(size, dpr, mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // The icon drawn into a picture of the given scale.
    static QImage Painted(const QIcon& icon, QIcon::Mode mode, qreal dpr, QSize size)
    {
        QImage image(size * dpr, QImage::Format_ARGB32);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        icon.paint(&painter, QRect(QPoint(0, 0), size), Qt::AlignCenter, mode);
        return image;
    }
    QAction* ToolBarAction(int id)
    {
        auto* bar = Frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
        for (QAction* a : bar ? bar->actions() : QList<QAction*>())
            if (a->data().toInt() == id)
                return a;
        return nullptr;
    }
    QStringList m_searchPaths, m_fallbackPaths;
};

TEST_F(ToolBarIconTest, PicturesAreTheThemesWhereItHasThemElseTheStyles)
{
    enum Cache { kNoCache, kValidCache, kStaleCache };
    struct Case {
        const char* name;
        const char* themeFile;    // under the theme folder; null: none
        const char* fallbackFile; // in the fallback folder; null: none
        Cache cache;              // an icon cache of the theme that names no icon
        int red;                  // Open shows the red test picture: 1, 0; -1: as the look-up has it
    };
    const Case cases[] = {
        {"empty theme", nullptr, nullptr, kNoCache, 0},
        {"theme with Open", "16x16/actions/folder-open.png", nullptr, kNoCache, 1},
        {"theme with another icon", "16x16/actions/edit-cut.png", nullptr, kNoCache, 0},
        {"fallback folder with Open", nullptr, "folder-open.png", kNoCache, 1},
        // A cache newer than the theme's folders is the whole list of its icons.
        {"Open left out of the cache", "16x16/actions/folder-open.png", nullptr, kValidCache, 0},
        {"Open beside an old cache", "16x16/actions/folder-open.png", nullptr, kStaleCache, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString theme = dir.filePath(QStringLiteral("icons/hicolor"));
        ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/16x16/actions")));
        ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("pixmaps"))));
        QFile index(theme + QStringLiteral("/index.theme"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=hicolor\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
        index.close();
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(QColor(255, 0, 0));
        if (c.themeFile) {
            ASSERT_TRUE(red.save(theme + QLatin1Char('/') + QLatin1String(c.themeFile)));
        }
        if (c.fallbackFile) {
            ASSERT_TRUE(red.save(dir.filePath(QStringLiteral("pixmaps/")) + QLatin1String(c.fallbackFile)));
        }
        if (c.cache != kNoCache) {
            // Version 1.0; a hash table of one empty bucket; one folder.
            const char bytes[] = "\0\1\0\0" "\0\0\0\x0c" "\0\0\0\x14"
                                 "\0\0\0\1" "\xff\xff\xff\xff"
                                 "\0\0\0\1" "\0\0\0\x1c"
                                 "16x16/actions";
            QFile cache(theme + QStringLiteral("/icon-theme.cache"));
            ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
            cache.write(bytes, sizeof bytes);
            const QDateTime now = QDateTime::currentDateTime();
            ASSERT_TRUE(cache.setFileTime(c.cache == kValidCache ? now.addSecs(60) : now.addSecs(-3600),
                                          QFileDevice::FileModificationTime));
            cache.close();
        }
        QIcon::setThemeSearchPaths({dir.filePath(QStringLiteral("icons"))});
        QIcon::setFallbackSearchPaths({dir.filePath(QStringLiteral("pixmaps"))});
        QIcon::setThemeName(QStringLiteral("hicolor"));

        // Made with the frame, or before it as the start makes them.
        for (const bool prepared : {false, true}) {
            SCOPED_TRACE(prepared ? "prepared before the frame" : "made with the frame");
            if (prepared)
                CMainFrame::PrepareWithoutDocument();
            ShellTest::SetUp();
            auto* bar = Frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
            ASSERT_NE(bar, nullptr);
            const std::pair<int, QStyle::StandardPixmap> icons[] = {
                {57600, QStyle::SP_FileIcon}, {57601, QStyle::SP_DialogOpenButton}, {57603, QStyle::SP_DialogSaveButton},
                {20125, QStyle::SP_ArrowBack}, {20095, QStyle::SP_DialogApplyButton},
            };
            for (const auto& [id, pixmap] : icons) {
                SCOPED_TRACE(id);
                QAction* action = nullptr;
                for (QAction* a : bar->actions())
                    if (a->data().toInt() == id)
                        action = a;
                ASSERT_NE(action, nullptr);
                const QIcon expected = QApplication::style()->standardIcon(pixmap);
                ASSERT_FALSE(expected.isNull());
                for (qreal dpr : {1.0, 2.0})
                    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
                        EXPECT_EQ(Picture(action->icon(), mode, dpr), Picture(expected, mode, dpr)) << mode << " " << dpr;
                if (id == 57601 && c.red >= 0) {
                    EXPECT_EQ(Picture(action->icon(), QIcon::Normal).pixelColor(10, 10) == QColor(255, 0, 0), c.red == 1);
                }
            }
            ShellTest::TearDown();
            m_shell.reset();
        }
    }
}

// Without a theme the pictures are the style's built-in ones, in every size,
// scale, mode and state they are asked for and in whatever order.
TEST_F(ToolBarIconTest, StylePicturesMatchTheStylesIconEverywhere)
{
    QIcon::setThemeSearchPaths({});
    QIcon::setFallbackSearchPaths({});
    QIcon::setThemeName(QString());
    const std::pair<int, QStyle::StandardPixmap> icons[] = {
        {57600, QStyle::SP_FileIcon}, {57601, QStyle::SP_DialogOpenButton}, {57603, QStyle::SP_DialogSaveButton},
        {20125, QStyle::SP_ArrowBack}, {20095, QStyle::SP_DialogApplyButton},
    };
    // Large sizes first, small ones first, and a scale between whole ones.
    const QSize sizes[] = {QSize(20, 20), QSize(128, 128), QSize(16, 16), QSize(12, 12), QSize(33, 33),
                           QSize(64, 32), QSize(200, 200), QSize(32, 32)};
    const qreal scales[] = {2.0, 1.0, 1.5, 3.0};
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "prepared before the frame" : "made with the frame");
        if (prepared)
            CMainFrame::PrepareWithoutDocument();
        ShellTest::SetUp();
        for (const auto& [id, pixmap] : icons) {
            SCOPED_TRACE(id);
            QAction* action = ToolBarAction(id);
            ASSERT_NE(action, nullptr);
            const QIcon icon = action->icon();
            const QIcon expected = QApplication::style()->standardIcon(pixmap);
            for (qreal dpr : scales)
                for (const QSize& size : sizes)
                    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                        for (QIcon::State state : {QIcon::Off, QIcon::On}) {
                            SCOPED_TRACE(testing::Message() << dpr << " " << size.width() << "x" << size.height()
                                                            << " mode " << mode << " state " << state);
                            const QPixmap got = icon.pixmap(size, dpr, mode, state);
                            const QPixmap want = expected.pixmap(size, dpr, mode, state);
                            EXPECT_EQ(got.devicePixelRatio(), want.devicePixelRatio());
                            EXPECT_EQ(Picture(icon, mode, dpr, size, state), Picture(expected, mode, dpr, size, state));
                            EXPECT_EQ(icon.actualSize(size, mode, state), expected.actualSize(size, mode, state));
                            if (state == QIcon::Off) {
                                EXPECT_EQ(Painted(icon, mode, dpr, size), Painted(expected, mode, dpr, size));
                            }
                        }
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                for (QIcon::State state : {QIcon::Off, QIcon::On})
                    EXPECT_EQ(icon.availableSizes(mode, state), expected.availableSizes(mode, state));
            EXPECT_FALSE(icon.isNull());
        }
        ShellTest::TearDown();
        m_shell.reset();
    }
}

} // namespace
