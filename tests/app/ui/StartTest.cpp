#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/GuiTestSupport.h"
#include "support/ShellFixture.h"
#include "app/DocumentPreload.h"
#include "app/LibraryTableLoad.h"
#include "app/SingleInstance.h"
#include "app/ui/Start.h"
#include "views/ui/EcListView.h"
#include "views/ui/QuorProjectView.h"
#include "services/SharedTables.h"
#include "framework/RegularFile.h"
#include "framework/StringTable.h"
#include "model/IndoorDevice.h"
#include "model/DeviceFactory.h"
#include "model/DeviceAttribute.h"
#include "model/Device.h"

namespace {

class StartTest : public ShellTest {
protected:
    void TearDown() override
    {
        CStringTable::Instance().ResetToEnglish();
        ShellTest::TearDown();
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir m_dir;
};

TEST_F(StartTest, LanguageTableFromTheProgramFolderOrEnglish)
{
    Write(m_dir.filePath("LANGFR.tsv"), "801\tEtes-vous sur ?\n");
    Write(m_dir.filePath("LANGIT.tsv"), QByteArray("\x00\x01\x02garbage", 10));
    EXPECT_FALSE(LoadUiLanguageTable(kLanguageEnglish, m_dir.path()));
    EXPECT_EQ(LoadQuorString(801), "Are you sure?");
    EXPECT_FALSE(LoadUiLanguageTable(2, m_dir.path())); // German: no table, English stays
    EXPECT_EQ(LoadQuorString(801), "Are you sure?");
    EXPECT_FALSE(LoadUiLanguageTable(3, m_dir.path())); // a broken table is ignored
    EXPECT_EQ(LoadQuorString(801), "Are you sure?");
    EXPECT_TRUE(LoadUiLanguageTable(1, m_dir.path()));
    EXPECT_EQ(LoadQuorString(801), "Etes-vous sur ?");
    EXPECT_EQ(LoadQuorString(3000), "System check is completed."); // what it lacks stays English
}

// The language table beside the program is a side file like any other: a
// FIFO at its name, or a table past the side-file limit, leaves English in
// place at once (a plain read of the FIFO waited for a writer for ever).
TEST_F(StartTest, ALanguageTableThatIsNoRegularFileOrTooLargeLeavesEnglish)
{
    const QString fifo = m_dir.filePath("LANGDE.tsv");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray large("801\tEtes-vous sur ?\n");
    large.append(QByteArray(int(kMaxSideFileBytes) - large.size() + 1, '#')); // one byte past the limit
    Write(m_dir.filePath("LANGFR.tsv"), large);
    std::atomic<int> answers{0};
    std::thread reader([&] {
        if (!LoadUiLanguageTable(2, m_dir.path()))
            ++answers;
        if (!LoadUiLanguageTable(1, m_dir.path()))
            ++answers;
    });
    for (int i = 0; i < 500 && answers < 2; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (answers < 2) {
        // Let a blocked read go, so that the test ends with its failure.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(LoadQuorString(801), "Are you sure?");
    // At the limit the table is read.
    large.chop(1);
    Write(m_dir.filePath("LANGFR.tsv"), large);
    EXPECT_TRUE(LoadUiLanguageTable(1, m_dir.path()));
    EXPECT_EQ(LoadQuorString(801), "Etes-vous sur ?");
}

TEST_F(StartTest, WithoutArgumentsTheTaskSelectionComesFirstAndExitEndsTheProgram)
{
    m_dialogs.Add([this](QDialog* d) {
        EXPECT_EQ(d->objectName(), "dlg270");
        EXPECT_FALSE(Frame()->isVisible());
        m_ui.QueueAnswer(kIdYes); // "Are you sure?"
        FindChildNamed<QAbstractButton>(d, "ctl1009")->click();
        return int(CModalSeam::kDialogResult);
    });
    EXPECT_FALSE(m_shell->Start({}));
    EXPECT_TRUE(m_shell->ExitRequested());
    EXPECT_FALSE(Frame()->isVisible());
    EXPECT_EQ(m_app->MainWindowShown, 0);
}

TEST_F(StartTest, AFileOnTheCommandLineIsOpenedWithStartMode5)
{
    SetUserSetting("Area", QStringLiteral("Europe"));
    ControlSystem()->SetName("From file");
    const QString path = m_dir.filePath("start.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    ControlSystem()->SetName("other");
    EXPECT_TRUE(m_shell->Start({path}));
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_EQ(ControlSystem()->GetName(), "From file");
    EXPECT_EQ(m_app->StartMode, kStartProjectOpened);
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(m_app->MainWindowShown, 1);
    Frame()->hide();
}

// Notes what the start had done when the table load's message came.
class NotingUi : public CScriptedUi {
public:
    std::function<void()> note;
    int ShowMessage(const QString& text, const QString& caption, unsigned style) override
    {
        note();
        return CScriptedUi::ShowMessage(text, caption, style);
    }
};

// The project named on the command line is read while the library's tables
// load, not after: their load's messages (shown where it is joined) come
// once the project is open and before the main window shows.
TEST_F(StartTest, AProjectOnTheCommandLineIsOpenedWhileTheTablesLoad)
{
    SetUserSetting("Area", QStringLiteral("Europe"));
    ControlSystem()->SetName("From file");
    const QString path = m_dir.filePath("start.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    ControlSystem()->SetName("other");
    NotingUi ui;
    QString openAtJoin;
    bool windowAtJoin = true;
    ui.note = [&] {
        openAtJoin = ControlSystem()->GetName();
        windowAtJoin = Frame()->isVisible();
    };
    CLibraryTableLoad tables([] { QuorMessageBox(QStringLiteral("tables loaded")); });
    tables.Start();
    EXPECT_TRUE(StartWithTables(*m_shell, tables, {path}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(openAtJoin, "From file");
    EXPECT_FALSE(windowAtJoin);
    EXPECT_TRUE(tables.IsJoined());
    EXPECT_TRUE(Frame()->isVisible());
    Frame()->hide();
}

// What the lists hold when the opened project's window first comes up (the
// property dialog comes before its first paint): every control system and
// every system of the current one, in order; the control system list
// scrolled to its end with none chosen, the system list with its first
// system chosen and in view. The same whether the shell opened the file or
// the project was read before the shell was made, as the program's start
// reads it.
TEST_F(StartTest, AProjectOnTheCommandLineComesUpWithItsListsFilledAndScrolled)
{
    SetUserSetting("Area", QStringLiteral("Europe"));
    for (int i = 0; i < 11; ++i)
        ControlSystem()->AddSystemOfType(QStringLiteral("K"));
    ControlSystem()->SetCurrentSystem(4);
    for (int i = 0; i < 14; ++i)
        m_doc->AddNumberedControlSystem();
    m_doc->SelectControlSystem(0);
    QStringList controlNames, systemNames;
    for (int i = 0; i < m_doc->GetProjectCount(); ++i)
        controlNames << m_doc->GetProject(i)->GetName();
    for (int i = 0; i < ControlSystem()->GetSystemCount(); ++i)
        systemNames << ControlSystem()->GetSystem(i)->GetName();
    ASSERT_EQ(controlNames.size(), 15);
    ASSERT_EQ(systemNames.size(), 12);
    const QString path = m_dir.filePath("lists.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));

    struct ListState {
        QStringList texts;
        int current = -2;
        QList<int> selected;
        int horizontal = -1, horizontalMax = -1, vertical = -1, verticalMax = -1;
        QRect first, last, viewport;
    };
    auto state = [](QListWidget* list) {
        ListState s;
        for (int i = 0; i < list->count(); ++i) {
            s.texts << list->item(i)->text();
            if (list->item(i)->isSelected())
                s.selected << i;
        }
        s.current = list->currentRow();
        s.horizontal = list->horizontalScrollBar()->value();
        s.horizontalMax = list->horizontalScrollBar()->maximum();
        s.vertical = list->verticalScrollBar()->value();
        s.verticalMax = list->verticalScrollBar()->maximum();
        s.first = list->visualItemRect(list->item(0));
        s.last = list->visualItemRect(list->item(list->count() - 1));
        s.viewport = list->viewport()->rect();
        return s;
    };

    for (const bool readBefore : {false, true}) {
        SCOPED_TRACE(readBefore ? "read before the shell" : "opened by the shell");
        bool fileOpened = false;
        if (readBefore) {
            m_shell.reset();
            m_doc.reset();
            m_app->StartMode = kStartProjectOpened;
            CDocumentPreload preload(path, [] { return std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{}); });
            preload.Start();
            m_doc = preload.Join(path);
            ASSERT_TRUE(preload.Opened());
            fileOpened = true;
            m_shell = std::make_unique<CApplicationShell>(m_doc.get());
        } else {
            m_doc->OnNewDocument();
            m_shell->InitialUpdate();
        }
        ListState ec, systems;
        int asked = 0;
        m_ui.OnDialog(CQuorProjectDoc::kPropertyDialogId, [&](void*) {
            ++asked;
            ec = state(Frame()->EcListView());
            systems = state(Frame()->ProjectView());
            return int(kIdOk);
        });
        Frame()->resize(700, 500);
        CLibraryTableLoad tables([] {});
        ASSERT_TRUE(StartWithTables(*m_shell, tables, {path}, fileOpened));
        QCoreApplication::processEvents();
        ASSERT_EQ(asked, 1);
        EXPECT_EQ(m_doc->GetPathName(), path);

        EXPECT_EQ(ec.texts, controlNames);
        EXPECT_EQ(ec.current, -1);
        EXPECT_TRUE(ec.selected.isEmpty());
        // Scrolled just so far that the last one reaches the right edge (the
        // view counts its last pixel column out).
        EXPECT_GT(ec.horizontalMax, 0);
        EXPECT_GT(ec.horizontal, 0);
        EXPECT_EQ(ec.last.right(), ec.viewport.right() + 1);
        EXPECT_EQ(ec.vertical, 0);

        // The first system chosen, its item brought back to the top edge.
        EXPECT_EQ(systems.texts, systemNames);
        EXPECT_EQ(systems.current, 0);
        EXPECT_EQ(systems.selected, QList<int>{0});
        EXPECT_GT(systems.verticalMax, 0);
        EXPECT_GT(systems.vertical, 0);
        EXPECT_EQ(systems.first.top(), 0);
        EXPECT_EQ(systems.horizontal, 0);
        Frame()->hide();
    }
}

// The task selection, left with Escape: the program ends.
static int LeaveTheTaskSelection(QDialog* d)
{
    EXPECT_EQ(d->objectName(), "dlg270");
    d->reject();
    return int(CModalSeam::kDialogResult);
}

// A file refused at the start is told, and the user goes on from the task
// selection (the messages advise File > New Project).
TEST_F(StartTest, AFileThatIsNoProjectIsToldAndTheTaskSelectionFollows)
{
    const QString path = m_dir.filePath("notes.vdz");
    Write(path, "plain text");
    bool asked = false;
    m_dialogs.Add([&](QDialog* d) {
        EXPECT_FALSE(m_ui.messages.empty()); // told first
        asked = true;
        return LeaveTheTaskSelection(d);
    });
    EXPECT_FALSE(m_shell->Start({path}));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(m_shell->ExitRequested());
    EXPECT_FALSE(Frame()->isVisible());
}

// A folder, a FIFO, a file of another kind or a name the system refuses as
// too long, named on the command line, is told with the path and the cause;
// the task selection follows. A file name takes 255 bytes at most (NAME_MAX):
// one of 255 is looked for and not found, one of 256 is too long.
TEST_F(StartTest, AFolderOrFifoOnTheCommandLineIsNamed)
{
    const QString fifo = m_dir.filePath("pipe.vdz");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("folder.vdz")));
    const QString notes = m_dir.filePath("notes.vdz");
    Write(notes, "plain text");
    const QString longest = m_dir.filePath(QString(251, QLatin1Char('n')) + ".vdz");
    const QString tooLong = m_dir.filePath(QString(252, QLatin1Char('n')) + ".vdz");
    ASSERT_EQ(QFileInfo(longest).fileName().size(), 255);
    const struct {
        QString path;
        const char* text;
    } cases[] = {
        {m_dir.filePath("folder.vdz"), "%1: The selected path is a folder, not a file."},
        {fifo, "%1: This is not a regular file (it is a pipe, a device or a socket). Choose a regular file."},
        {m_dir.filePath("missing.vdz"), "File not found error.\n%1: The file was not found."},
        {notes, "This file is not a project file (.vdz):\n%1"},
        {longest, "File not found error.\n%1: The file was not found."},
        {tooLong, "%1: The name or the path is too long. Choose a shorter name or a folder nearer the top."},
    };
    for (const auto& c : cases) {
        m_ui.messages.clear();
        m_dialogs.Add(LeaveTheTaskSelection);
        EXPECT_FALSE(m_shell->Start({c.path}));
        EXPECT_TRUE(m_shell->ExitRequested());
        EXPECT_FALSE(Frame()->isVisible());
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.text;
        EXPECT_EQ(m_ui.messages[0].text, QString::fromLatin1(c.text).arg(c.path));
    }
}

// A project file whose name is not UTF-8, as the command line hands it over,
// is opened by the bytes of its name.
TEST_F(StartTest, AFileNameThatIsNotUtf8IsOpened)
{
    SetUserSetting("Area", QStringLiteral("Europe"));
    ControlSystem()->SetName("Latin-1 name");
    const QString plain = m_dir.filePath("plain.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(plain));
    const QByteArray rawName = QFile::encodeName(m_dir.path()) + "/caf\xe9.vdz";
    ASSERT_EQ(::rename(QFile::encodeName(plain).constData(), rawName.constData()), 0);
    ControlSystem()->SetName("other");
    const QString shown = FileNameFromArgument(rawName.constData());
    EXPECT_TRUE(shown.endsWith(QStringLiteral("caf\uFFFD.vdz"))) << shown.toStdString();
    EXPECT_TRUE(m_shell->Start({shown}));
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages[0].text.toStdString();
    EXPECT_EQ(ControlSystem()->GetName(), "Latin-1 name");
    // Save goes back to that file, by the same bytes, and to no other.
    ControlSystem()->SetName("edited");
    ASSERT_TRUE(Frame()->Router().Execute(57603));
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages[0].text.toStdString();
    // Counted by bytes: a listing by decoded names leaves that file out.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(QFile::encodeName(m_dir.path()).constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    EXPECT_EQ(names, std::vector<std::string>{"caf\xe9.vdz"});
    ControlSystem()->SetName("other");
    ASSERT_EQ(m_doc->OnOpenDocument(shown), 1) << m_doc->GetLastFileError().toStdString();
    EXPECT_EQ(ControlSystem()->GetName(), "edited");
    Frame()->hide();
    // The folder's removal cannot name the file.
    ::unlink(rawName.constData());
}

// A first start (no region chosen yet) with a project named: the program
// takes the file's region, so what it offers from then on reopens there.
TEST_F(StartTest, AFirstStartWithAFileTakesTheFilesRegion)
{
    SetUserSetting("Area", QStringLiteral("Europe"));
    const QString model = QStringLiteral("ROLA-P25DGQ-N");
    auto* unit = static_cast<CIndoorDevice*>(CreateDevice(Current(), nullptr, 17, CRect(), model));
    ASSERT_NE(unit, nullptr);
    Current()->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(unit));
    const QString path = m_dir.filePath("europe.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    SetUserSetting("Area", QString());
    EXPECT_TRUE(m_shell->Start({path}));
    QString area;
    m_app->GetArea(&area);
    EXPECT_EQ(area, "Europe");
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages[0].text.toStdString();
    // Built on, saved and opened again under its region.
    auto* more = static_cast<CIndoorDevice*>(CreateDevice(Current(), nullptr, 17, CRect(), model));
    ASSERT_NE(more, nullptr);
    Current()->AppendToIndoorBox(std::unique_ptr<CIndoorDevice>(more));
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    ControlSystem()->SetName("other");
    EXPECT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    EXPECT_EQ(Current()->GetIndoorBoxCount(), 2);
    Frame()->hide();
}

// A file its own region refuses (a model of another region's line) is
// refused at a first start too, not read under no region, and the user goes
// on from the task selection.
TEST_F(StartTest, AFirstStartWithAFileItsRegionRefusesGoesOnToTheTaskSelection)
{
    // An outdoor unit Oceania does not sell, saved where no region was checked.
    SetUserSetting("Area", QStringLiteral("Oceania"));
    Current()->GetRoot()->GetAttribute()->SetModelName(QStringLiteral("TAVH-P200YNM-A"));
    const QString path = m_dir.filePath("mixed.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    SetUserSetting("Area", QString());
    m_dialogs.Add(LeaveTheTaskSelection);
    EXPECT_FALSE(m_shell->Start({path}));
    EXPECT_TRUE(m_shell->ExitRequested());
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_TRUE(m_ui.messages[0].text.contains(QStringLiteral("unknown model"))) << m_ui.messages[0].text.toStdString();
    QString area;
    m_app->GetArea(&area);
    EXPECT_EQ(area, "Oceania");
}

// File > Open where a region is chosen: the project read there is built on,
// saved and opened again under that region.
TEST_F(StartTest, AProjectOpenedFromTheMenuReopensUnderTheRegion)
{
    SetUserSetting("Area", QStringLiteral("Oceania"));
    Current()->GetRoot()->GetAttribute()->SetModelName(QStringLiteral("TAVK-P200YHM-A"));
    const QString path = m_dir.filePath("oceania.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    ControlSystem()->SetName("other");
    m_shell->InitialUpdate();
    ASSERT_TRUE(m_shell->OpenDocumentFile(path));
    EXPECT_TRUE(m_ui.messages.empty()) << m_ui.messages[0].text.toStdString();
    EXPECT_EQ(m_doc->LoadedFileArea(), kAreaOceania);
    ControlSystem()->AddSystemOfType(QStringLiteral("K"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    EXPECT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    EXPECT_EQ(m_doc->LoadedFileArea(), kAreaOceania);
    EXPECT_EQ(ControlSystem()->GetSystemCount(), 2);
}

// A file that names no region, at a first start: the region is chosen first.
TEST_F(StartTest, AFirstStartWithAFileWithoutARegionAsksForOneFirst)
{
    SetUserSetting("Area", QString());
    const QString path = m_dir.filePath("none.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    m_dialogs.Add(LeaveTheTaskSelection);
    EXPECT_FALSE(m_shell->Start({path}));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, LoadQuorString(40612));
}

// What a killed export left in the program's folder goes at the next start;
// other files there stay.
TEST_F(StartTest, WhatAKilledExportLeftInTheProgramsFolderGoesAtTheStart)
{
    const QDir suite(QuorPaths::SuiteDir());
    ASSERT_TRUE(QDir().mkpath(suite.path()));
    for (const char* name : {".PipingFormat.xlsx.part", ".PipingFormat4.xlsx.part"})
        Write(suite.filePath(QString::fromLatin1(name)), "half a workbook");
    for (const char* name : {"PipingFormat.xlsx", "notes.part", ".part"})
        Write(suite.filePath(QString::fromLatin1(name)), "kept");
    m_dialogs.Add(LeaveTheTaskSelection);
    EXPECT_FALSE(m_shell->Start({}));
    for (const char* name : {".PipingFormat.xlsx.part", ".PipingFormat4.xlsx.part"})
        EXPECT_FALSE(QFileInfo::exists(suite.filePath(QString::fromLatin1(name)))) << name;
    for (const char* name : {"PipingFormat.xlsx", "notes.part", ".part"})
        EXPECT_TRUE(QFileInfo::exists(suite.filePath(QString::fromLatin1(name)))) << name;
    for (const char* name : {"PipingFormat.xlsx", "notes.part", ".part"})
        QFile::remove(suite.filePath(QString::fromLatin1(name)));
}

TEST_F(StartTest, JOrKWithAFileStartsAsIfNoFileWereNamed)
{
    const QString path = m_dir.filePath("import.csv");
    Write(path, "a,b\n");
    for (const char* flag : {"/J", "/k"}) {
        m_dialogs.Add([](QDialog* d) {
            EXPECT_EQ(d->objectName(), "dlg270");
            d->reject(); // Escape: the program ends
            return int(CModalSeam::kDialogResult);
        });
        EXPECT_FALSE(m_shell->Start({QString::fromLatin1(flag), path}));
        EXPECT_TRUE(m_shell->ExitRequested());
        EXPECT_TRUE(m_doc->GetPathName().isEmpty());
    }
    EXPECT_TRUE(m_ui.messages.empty());
}

// A second copy met in-process: without a file it ends quietly with 0; a
// file it was given is named in the message that says the program runs
// already, and the copy ends with 1 (the file was not opened). A flag that
// drops the file is no file.
TEST_F(StartTest, ASecondCopyTellsWhichFileItDidNotOpen)
{
    const QString path = m_dir.filePath("named.vdz");
    EXPECT_EQ(EndSecondCopy({}), 0);
    EXPECT_EQ(EndSecondCopy({QStringLiteral("/J"), path}), 0);
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_EQ(EndSecondCopy({path}), 1);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("VARENTO Ardentis is running already.\nThe file \"%1\" was not "
                                                     "opened: open it there with File > Open, or drop it on its window.")
                                         .arg(QDir::toNativeSeparators(path)));
    EXPECT_EQ(m_ui.messages[0].style & kMbIconMask, unsigned(kMbIconWarning));
}

// The program started as a second copy, in folders of its own (home,
// settings, runtime folder and lock), so nothing of the user's own copy is
// reached.
class SecondCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_program = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("tessarine");
        if (!QFile::exists(m_program))
            GTEST_SKIP() << "the program is not built";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("runtime"));
        QFile::setPermissions(m_dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_lock = m_dir.filePath("instance.lock");
        m_first = std::make_unique<CSingleInstance>(m_lock);
        ASSERT_TRUE(m_first->TryLock());
        m_project = m_dir.filePath("named.vdz");
        QFile f(m_project);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a project");
    }
    void Start(const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TESSARINE_INSTANCE_LOCK", m_lock);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", m_dir.path());
        env.insert("XDG_RUNTIME_DIR", m_dir.filePath("runtime"));
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        env.insert("XDG_DATA_HOME", m_dir.filePath("data"));
        env.insert("XDG_CACHE_HOME", m_dir.filePath("cache"));
        m_second.setProcessEnvironment(env);
        m_second.setReadChannel(QProcess::StandardError);
        m_second.start(m_program, arguments);
    }
    void TearDown() override
    {
        if (m_second.state() != QProcess::NotRunning) {
            m_second.kill();
            m_second.waitForFinished(5000);
        }
    }
    // What the folder holds: the lock, the named file and the empty runtime folder.
    QStringList Entries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)
            + QDir(m_dir.filePath("runtime")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir m_dir;
    QString m_program, m_lock, m_project;
    std::unique_ptr<CSingleInstance> m_first;
    QProcess m_second;
};

// Without a file the second copy ends at once with code 0, without window,
// message or write.
TEST_F(SecondCopy, WithoutAFileEndsAtOnceWithoutAWindowOrAWrite)
{
    Start({});
    const bool ended = m_second.waitForFinished(20000);
    ASSERT_TRUE(ended);
    EXPECT_EQ(m_second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_second.exitCode(), 0);
    EXPECT_EQ(Entries(), QStringList({"instance.lock", "named.vdz", "runtime"}));
}

// With a file the second copy learns of the first while it already reads
// the project it was given, drops that read, and tells the user (a message
// box, and the same line for a terminal) that the program runs already and
// the file was not opened; it writes nothing of the user's meanwhile.
TEST_F(SecondCopy, WithAFileSaysTheProgramRunsAndTheFileWasNotOpened)
{
    Start({m_project});
    QByteArray said;
    while (!said.contains("was not opened") && m_second.waitForReadyRead(20000))
        said += m_second.readAllStandardError();
    said += m_second.readAllStandardError();
    EXPECT_TRUE(said.contains(QStringLiteral("VARENTO Ardentis is running already.\nThe file \"%1\" was not opened")
                                  .arg(m_project)
                                  .toUtf8()))
        << said.toStdString();
    EXPECT_EQ(Entries(), QStringList({"instance.lock", "named.vdz", "runtime"}));
}

} // namespace
