#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QApplication>
#include <QFileSystemModel>
#include <QTreeView>
#include <sys/stat.h>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/DialogRegistry.h"
#include "app/ui/DirectoryDialog.h"
#include "app/ui/FileNameDialog.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/ModalSeam.h"
#include "app/ui/QuorGuiUi.h"
#include "services/FileNameRequest.h"
#include "document/ProjectDoc.h"
#include "framework/ScriptedUi.h"
#include "support/ExecutableFile.h"
#include "support/GuiTestSupport.h"
#include "systems/HeightLimitationCheck.h"

namespace {

// Installs the real user interface for one test and restores the previous one.
class RealUi {
public:
    RealUi() : m_previous(QuorUi()) { SetQuorUi(&m_ui); }
    ~RealUi() { SetQuorUi(m_previous); }

private:
    CQuorGuiUi m_ui;
    IQuorUi* m_previous;
};

struct StyleCase {
    unsigned style;
    std::vector<QMessageBox::StandardButton> buttons; // in the style's order
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    std::vector<int> answers; // of each button
    int closeAnswer;          // without a button
};

TEST(MessageBoxTest, StylesGiveButtonsIconsDefaultsAndAnswers)
{
    using B = QMessageBox;
    const StyleCase cases[] = {
        {kMbOk, {B::Ok}, B::NoIcon, B::Ok, {kIdOk}, kIdOk},
        {kMbOk | kMbIconWarning, {B::Ok}, B::Warning, B::Ok, {kIdOk}, kIdOk},
        {kMbOkCancel | kMbIconQuestion, {B::Ok, B::Cancel}, B::Question, B::Ok, {kIdOk, kIdCancel}, kIdCancel},
        {kMbOkCancel | kMbDefButton2, {B::Ok, B::Cancel}, B::NoIcon, B::Cancel, {kIdOk, kIdCancel}, kIdCancel},
        {kMbAbortRetryIgnore | kMbIconError, {B::Abort, B::Retry, B::Ignore}, B::Critical, B::Abort,
         {kIdAbort, kIdRetry, kIdIgnore}, kIdAbort},
        {kMbAbortRetryIgnore | kMbDefButton3, {B::Abort, B::Retry, B::Ignore}, B::NoIcon, B::Ignore,
         {kIdAbort, kIdRetry, kIdIgnore}, kIdAbort},
        {kMbYesNoCancel | kMbIconQuestion | kMbDefButton3, {B::Yes, B::No, B::Cancel}, B::Question, B::Cancel,
         {kIdYes, kIdNo, kIdCancel}, kIdCancel},
        {kMbYesNo | kMbIconInformation, {B::Yes, B::No}, B::Information, B::Yes, {kIdYes, kIdNo}, kIdNo},
        {kMbYesNo | kMbDefButton2, {B::Yes, B::No}, B::NoIcon, B::No, {kIdYes, kIdNo}, kIdNo},
        // A third default on two buttons falls back to the first.
        {kMbYesNo | kMbDefButton3, {B::Yes, B::No}, B::NoIcon, B::Yes, {kIdYes, kIdNo}, kIdNo},
        {kMbRetryCancel | kMbIconWarning, {B::Retry, B::Cancel}, B::Warning, B::Retry, {kIdRetry, kIdCancel}, kIdCancel},
    };
    CQuorGuiUi ui;
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.style);
        for (size_t i = 0; i <= c.buttons.size(); ++i) {
            ScopedModalAnswers answers;
            answers.Add([&](QDialog* d) {
                auto* box = qobject_cast<QMessageBox*>(d);
                EXPECT_NE(box, nullptr);
                if (!box)
                    return int(QDialog::Rejected);
                EXPECT_EQ(box->text(), QStringLiteral("Text"));
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Caption"));
                EXPECT_EQ(box->icon(), c.icon);
                QMessageBox::StandardButtons expected;
                for (auto b : c.buttons)
                    expected |= b;
                EXPECT_EQ(box->standardButtons(), expected);
                EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
                if (i < c.buttons.size())
                    box->button(c.buttons[i])->click();
                else
                    QTest::keyClick(box, Qt::Key_Escape);
                return CModalSeam::kDialogResult;
            });
            const int answer = ui.ShowMessage(QStringLiteral("Text"), QStringLiteral("Caption"), c.style);
            EXPECT_EQ(answer, i < c.buttons.size() ? c.answers[i] : c.closeAnswer) << "button " << i;
            EXPECT_TRUE(answers.unanswered.isEmpty());
        }
    }
}

TEST(MessageBoxTest, ScreenshotOfAQuestion)
{
    QMessageBox box;
    CQuorGuiUi::SetUpMessageBox(box, QStringLiteral("The system has unconnected indoor units.\nDelete them?"),
                                QStringLiteral("Tessarine"), kMbYesNoCancel | kMbIconQuestion | kMbDefButton2);
    box.show();
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    SaveScreenshot(&box, QStringLiteral("app_message_box_question"));
}

// A word wider than the text may be is shown with its middle elided: a word
// exactly as wide as the limit stays whole, one pixel less of room elides
// it; a path is measured between its separators.
TEST(MessageBoxTest, AWordWiderThanTheBoxIsElidedInItsMiddle)
{
    QMessageBox box;
    const QFontMetrics fm = box.fontMetrics();
    const QString word = QStringLiteral("Anlagenplanung-Erdgeschoss-Nordfluegel-Stand-Dezember.vdz");
    const int exact = fm.horizontalAdvance(word);
    EXPECT_EQ(CQuorGuiUi::FitLongWords(word, fm, exact), word);
    const QString cut = CQuorGuiUi::FitLongWords(word, fm, exact - 1);
    EXPECT_TRUE(cut.contains(QChar(0x2026))) << cut.toStdString();
    EXPECT_TRUE(cut.startsWith(QStringLiteral("Anlagen"))) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(QStringLiteral(".vdz"))) << cut.toStdString();
    EXPECT_LE(fm.horizontalAdvance(cut), exact - 1);
    // The words around it, the spaces, line ends and each path segment that
    // fits stay as they were.
    const QString text = QStringLiteral("File:\n/home/user/") + word + QStringLiteral(": too long.");
    EXPECT_EQ(CQuorGuiUi::FitLongWords(text, fm, exact - 1),
              QStringLiteral("File:\n/home/user/") + CQuorGuiUi::FitLongWords(word + QStringLiteral(":"), fm, exact - 1)
                  + QStringLiteral(" too long."));
}

// A name longer than the system takes, in a message: the box shows its
// beginning and end inside the box instead of cutting it at the box's edge.
TEST(MessageBoxTest, ALongFileNameStaysInsideTheBox)
{
    const QString path = QStringLiteral("/tmp/") + QString(300, QLatin1Char('n')) + QStringLiteral(".vdz");
    QMessageBox box;
    CQuorGuiUi::SetUpMessageBox(box, path + QStringLiteral(": The name or the path is too long."), QString(),
                                kMbOk | kMbIconWarning);
    box.show();
    QApplication::processEvents();
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().contains(QStringLiteral(".vdz: The name")));
    EXPECT_LE(label->minimumSizeHint().width(), label->width());
    EXPECT_LE(box.frameGeometry().width(), box.screen()->availableGeometry().width());
    SaveScreenshot(&box, QStringLiteral("app_message_box_long_name"));
}

// A short message box sizes itself to its text; its title bar must still
// hold its title (the program's name where it has no caption of its own)
// beside the icon and three buttons, else the window manager cut it
// ("VARE... entis").
TEST(MessageBoxTest, AShortBoxIsWideEnoughForItsTitle)
{
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    const struct {
        const char* text;
        QString caption;
        unsigned style;
    } cases[] = {
        {"Outdoor Unit is empty.", QString(), kMbOk | kMbIconError},
        {"Are you sure?", QString(), kMbYesNo | kMbIconQuestion},
        {"OK?", QStringLiteral("Initial Setting Data"), kMbOkCancel},
    };
    CQuorGuiUi ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScopedModalAnswers answers;
        answers.Add([&](QDialog* d) {
            // Whatever layout requests follow the show.
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            QFont bold = d->font();
            bold.setBold(true);
            const QString title = c.caption.isEmpty() ? QStringLiteral("VARENTO Ardentis") : c.caption;
            EXPECT_EQ(d->windowTitle(), title);
            // The title, the icon and three buttons 24 wide, 16 to spare.
            const int wanted = QFontMetrics(bold).horizontalAdvance(title) + 4 * 24 + 16;
            EXPECT_LE(wanted, screen);
            EXPECT_GE(d->frameGeometry().width(), wanted);
            return int(QDialog::Rejected);
        });
        ui.ShowMessage(QString::fromLatin1(c.text), c.caption, c.style);
        EXPECT_TRUE(answers.unanswered.isEmpty());
    }
}

TEST(MessageBoxTest, EngineMessagesReachTheRealBoxThroughTheSeam)
{
    RealUi real;
    ScopedModalAnswers answers;
    answers.Click(QStringLiteral("No"));
    EXPECT_EQ(QuorMessageBox(QStringLiteral("Save?"), kMbYesNo), kIdNo);
    EXPECT_TRUE(answers.Done());
    EXPECT_EQ(answers.shown.size(), 1);
}

// A small dialog of its own: the runner fills the caller's text on OK.
int RunTextDialog(void* data, QWidget* parent)
{
    auto* text = static_cast<QString*>(data);
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlg9901"));
    auto* edit = new QLineEdit(*text, &dialog);
    edit->setObjectName(QStringLiteral("ctl1001"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    if (QuorRunModal(&dialog) != QDialog::Accepted)
        return kIdCancel;
    *text = edit->text();
    return kIdOk;
}

TEST(DialogRegistryTest, DialogIdAnsweredThroughRegistryAndSeam)
{
    RealUi real;
    CDialogRegistry::Register(9901, &RunTextDialog);
    QString text = QStringLiteral("old");
    {
        ScopedModalAnswers answers;
        answers.Accept([](QDialog* d) {
            auto* edit = qobject_cast<QLineEdit*>(Ctl(d, 1001));
            ASSERT_NE(edit, nullptr);
            EXPECT_TRUE(edit->isVisible());
            EXPECT_EQ(edit->text(), QStringLiteral("old"));
            edit->selectAll();
            TypeKeys(edit, QStringLiteral("new"));
        });
        answers.Reject();
        EXPECT_EQ(QuorRunDialog(9901, &text), kIdOk);
        EXPECT_EQ(text, QStringLiteral("new"));
        EXPECT_EQ(QuorRunDialog(9901, &text), kIdCancel);
        EXPECT_EQ(text, QStringLiteral("new"));
        EXPECT_EQ(answers.shown, QStringList({QStringLiteral("dlg9901"), QStringLiteral("dlg9901")}));
    }
    CDialogRegistry::Unregister(9901);
    // Nobody answers an id nobody registered: cancelled, nothing shown.
    ScopedModalAnswers none;
    EXPECT_EQ(QuorRunDialog(9901, &text), kIdCancel);
    EXPECT_TRUE(none.shown.isEmpty());
}

TEST(DialogRegistryTest, StartRegistersTheEngineDialogs)
{
    IQuorUi* previous = QuorUi();
    InstallGuiHooks();
    EXPECT_NE(dynamic_cast<CQuorGuiUi*>(QuorUi()), nullptr);
    EXPECT_TRUE(CDialogRegistry::Contains(CQuorProjectDoc::kPropertyDialogId));
    EXPECT_TRUE(CDialogRegistry::Contains(CHeightLimitationCheck::kDialogId));
    EXPECT_TRUE(CDialogRegistry::Contains(kFileNameDialogId));
    SetQuorUi(previous);
}

TEST(FileNameDialogTest, ChosenPathReturnedOnOkOnly)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("plan.vdz"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    SFileNameRequest request;
    request.openDialog = true;
    request.title = QStringLiteral("Open");
    request.flags = kOfnFileMustExist;
    request.initialFolder = dir.path();
    request.filters = {QStringLiteral("Project Files (*.vdz)|*.vdz"), QStringLiteral("All Files (*.*)|*.*")};
    ScopedModalAnswers answers;
    answers.Accept([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->windowTitle(), QStringLiteral("Open"));
        EXPECT_EQ(fd->nameFilters(), QStringList({QStringLiteral("Project Files (*.vdz)"), QStringLiteral("All Files (*)")}));
        fd->selectFile(existing);
    });
    answers.Reject();
    EXPECT_EQ(RunFileNameDialog(&request, nullptr), kIdOk);
    EXPECT_EQ(QFileInfo(request.fileName), QFileInfo(existing));
    request.fileName = QStringLiteral("unchanged");
    EXPECT_EQ(RunFileNameDialog(&request, nullptr), kIdCancel);
    EXPECT_EQ(request.fileName, QStringLiteral("unchanged"));
}

// The names a shown file dialog lists in its folder, in its detail view (the
// one with the type column), after it has painted and read the folder.
QStringList ListedNames(QFileDialog* fd)
{
    fd->setViewMode(QFileDialog::Detail);
    fd->grab();
    auto* view = fd->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return {QStringLiteral("no tree view")};
    QElapsedTimer waited;
    waited.start();
    QStringList names;
    while (waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        fd->grab();
        names.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            names.append(view->model()->index(row, 0, root).data().toString());
        if (names.size() >= 3)
            break;
    }
    names.sort();
    return names;
}

// A folder holding a FIFO: Qt's own type guess opens every file to read its
// first bytes, and the open of a FIFO waits for a writer for ever. Each file
// dialog of the program paints and lists the folders and regular files.
TEST(FileNameDialogTest, AFolderWithAFifoIsListedWithoutReadingItsFiles)
{
    QTemporaryDir dir;
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.vdz"))).constData(), 0600), 0);
    for (const char* name : {"a.vdz", "b.csv"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("VDZ7");
    }
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
    const QStringList expected = {QStringLiteral("a.vdz"), QStringLiteral("b.csv"), QStringLiteral("sub")};

    SFileNameRequest request;
    request.openDialog = false;
    request.initialFolder = dir.path();
    request.fileName = QStringLiteral("Project1.vdz");
    request.filters = {QStringLiteral("All Files (*.*)|*.*")};
    ScopedModalAnswers answers;
    answers.Add([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr);
        if (fd) {
            EXPECT_EQ(ListedNames(fd), expected);
        }
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(RunFileNameDialog(&request, nullptr), kIdCancel);

    CDirectoryDialog folders;
    ASSERT_EQ(folders.SetSelectedFolder(dir.path()), 1);
    answers.Add([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr);
        if (fd) {
            EXPECT_TRUE(ListedNames(fd).contains(QStringLiteral("sub")));
        }
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(folders.DoModal(), 2);
    EXPECT_TRUE(answers.Done());
}

// A starting folder not made yet (a fresh account's Documents) is not offered
// as the file name: the dialog starts in its nearest existing parent with the
// proposed name.
TEST(FileNameDialogTest, AMissingStartFolderStartsInItsParentWithTheProposedName)
{
    QTemporaryDir dir;
    SFileNameRequest request;
    request.openDialog = false;
    request.initialFolder = dir.filePath(QStringLiteral("Documents"));
    request.fileName = QStringLiteral("Project1.vdz");
    request.filters = {QStringLiteral("Project Files (*.vdz)|*.vdz")};
    request.defaultExtension = QStringLiteral("vdz");
    ScopedModalAnswers answers;
    answers.Add([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        EXPECT_NE(fd, nullptr);
        if (!fd)
            return int(QDialog::Rejected);
        EXPECT_EQ(QDir(fd->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
        auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        EXPECT_NE(name, nullptr);
        if (name) {
            EXPECT_EQ(name->text(), QStringLiteral("Project1.vdz"));
        }
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(RunFileNameDialog(&request, nullptr), kIdCancel);
}

TEST(OpenWithAssociatedProgramTest, ScriptedUiRecordsThePathAndStartsNothing)
{
    CScriptedUi ui;
    // Paths that cannot exist (below a device): nothing may be opened for real.
    const QString path = QStringLiteral("/dev/null/some data; rm -rf x.pdf");
    EXPECT_TRUE(QuorOpenWithAssociatedProgram(path));
    ui.SetOpenResult(false);
    EXPECT_FALSE(QuorOpenWithAssociatedProgram(QStringLiteral("/dev/null/b.pdf")));
    EXPECT_EQ(ui.filesOpened, QStringList({path, QStringLiteral("/dev/null/b.pdf")}));
    EXPECT_FALSE(QuorOpenWithAssociatedProgram(QString()));
    EXPECT_EQ(ui.filesOpened.size(), 2);
}

TEST(OpenWithAssociatedProgramTest, RealUiRefusesAMissingFile)
{
    QTemporaryDir dir;
    CQuorGuiUi ui;
    EXPECT_FALSE(ui.OpenWithAssociatedProgram(dir.filePath(QStringLiteral("missing.pdf"))));
    EXPECT_FALSE(ui.OpenWithAssociatedProgram(QString()));
}

#ifdef Q_OS_UNIX
// Names a stand-in for the desktop's opener while alive.
class ScopedOpener {
public:
    explicit ScopedOpener(const QString& program) : m_previous(qgetenv("TESSARINE_OPENER"))
    {
        qputenv("TESSARINE_OPENER", QFile::encodeName(program));
    }
    ~ScopedOpener()
    {
        if (m_previous.isEmpty())
            qunsetenv("TESSARINE_OPENER");
        else
            qputenv("TESSARINE_OPENER", m_previous);
    }

private:
    QByteArray m_previous;
};

// The desktop's opener starts at once and fails later when no program takes
// the file: only its exit status says whether the file was opened. The file
// reaches it as one argument, as it is, whatever its name holds.
TEST(OpenWithAssociatedProgramTest, RealUiAnswersWhatTheOpenerAnswered)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a book; $(touch x) 'q'.xlsx"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString seen = dir.filePath(QStringLiteral("seen"));
    const struct {
        const char* script;
        bool opened;
    } cases[] = {
        {"exit 0", true},
        {"exit 4", false},   // xdg-open: no program for the file
        {"exit 3", false},   // xdg-open: a tool it needs is missing
        {"kill -9 $$", false},
    };
    CQuorGuiUi ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        QFile::remove(seen);
        const QString opener = dir.filePath(QStringLiteral("opener"));
        QFile::remove(opener);
        ASSERT_TRUE(WriteExecutableFile(opener, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + QFile::encodeName(seen)
                                                    + "'\n" + c.script + "\n"));
        ScopedOpener named(opener);
        EXPECT_EQ(ui.OpenWithAssociatedProgram(file), c.opened);
        QFile f(seen);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("1|") + file);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    // No opener to be started: nothing opened.
    ScopedOpener missing(dir.filePath(QStringLiteral("no-such-opener")));
    EXPECT_FALSE(ui.OpenWithAssociatedProgram(file));
}

// An opener that shows the file in its own place ends only with the viewer:
// still running when the wait ends, it has opened the file, and it is left
// running.
TEST(OpenWithAssociatedProgramTest, AnOpenerStillRunningAfterTheWaitHasOpenedTheFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("manual.pdf"));
    const QString ended = dir.filePath(QStringLiteral("ended"));
    const QString opener = dir.filePath(QStringLiteral("opener"));
    ASSERT_TRUE(WriteExecutableFile(opener, "#!/bin/sh\nsleep 1\ntouch '" + QFile::encodeName(ended) + "'\n"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(CQuorGuiUi::RunOpener(opener, file, 100));
    EXPECT_FALSE(QFile::exists(ended));
    QElapsedTimer t;
    t.start();
    while ((!QFile::exists(ended) || CQuorGuiUi::OpenersStillRunning() > 0) && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(QFile::exists(ended));
    // Once ended, the opener let go frees itself.
    EXPECT_EQ(CQuorGuiUi::OpenersStillRunning(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
#endif

// Every caller that hands a file over tells, when nothing opened it, the
// file's name and the folder it lies in; a file not there, its path.
TEST(OpenWithAssociatedProgramTest, NothingOpenedNamesTheFileAndItsFolder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    CScriptedUi ui;
    EXPECT_TRUE(QuorOpenOrTellWhere(file));
    EXPECT_TRUE(ui.messages.empty());
    ui.SetOpenResult(false);
    EXPECT_FALSE(QuorOpenOrTellWhere(file));
    EXPECT_FALSE(QuorOpenOrTellWhere(dir.filePath(QStringLiteral("gone.pdf"))));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("No program opened the file sheet.pdf.\n\nIt is in the folder\n")
                                       + QDir::toNativeSeparators(dir.path())
                                       + QStringLiteral("\n\nOpen it from that folder with a program that reads it."));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("FileNotFound Error\n\n")
                                       + QDir::toNativeSeparators(dir.filePath(QStringLiteral("gone.pdf"))));
}

TEST(ExitTest, RealUiEndsTheProcessWithTheCode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CQuorGuiUi().Exit(3), ::testing::ExitedWithCode(3), "");
}

} // namespace

TEST(MessageBoxTest, AMessageOverAFloatingToolboxStandsOverTheWindowItServes)
{
    QMainWindow main;
    main.resize(600, 400);
    QDialog toolbox(&main);
    toolbox.setWindowFlags(Qt::Tool);
    main.show();
    toolbox.show();
    toolbox.activateWindow();
    QApplication::setActiveWindow(&toolbox);
    QCoreApplication::processEvents();
    if (QApplication::activeWindow() != &toolbox)
        GTEST_SKIP() << "the platform gives the toolbox no focus";
    CQuorGuiUi ui;
    ScopedModalAnswers answers;
    QWidget* parent = nullptr;
    answers.Add([&parent](QDialog* d) {
        parent = d->parentWidget();
        return int(QDialog::Accepted);
    });
    ui.ShowMessage(QStringLiteral("Refused"), QString(), kMbOk | kMbIconWarning);
    EXPECT_EQ(parent, &main);
}
