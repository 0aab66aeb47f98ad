#include <utility>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/GuiTestSupport.h"
#include "support/ShellFixture.h"
#include "services/FileNameRequest.h"
#include "app/ui/MainFrame.h"
#include "systems/System.h"
#include "views/ui/QuorProjectView.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShellFileTest : public ShellTest {
protected:
    // The file dialog answers with the path.
    void AnswerFileDialog(const QString& path)
    {
        m_ui.OnDialog(kFileNameDialogId, [path](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = path;
            return int(kIdOk);
        });
    }
    QTemporaryDir m_dir;
};

TEST_F(ShellFileTest, SaveAsNamesTheDocumentAndOpenOfTheOpenFileKeepsIt)
{
    ControlSystem()->SetName("Tower A");
    m_doc->SetModifiedFlag(1);
    const QString first = m_dir.filePath("first.vdz");
    AnswerFileDialog(first);
    ASSERT_TRUE(Frame()->Router().Execute(57604));
    EXPECT_EQ(m_doc->GetPathName(), first);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(Frame()->windowTitle().startsWith("first"));

    // Open of the file that is open: the document stays, the start mode is 5.
    m_app->StartMode = kStartNothingPending;
    ASSERT_TRUE(Frame()->Router().Execute(57601));
    EXPECT_EQ(m_app->StartMode, kStartProjectOpened);
    EXPECT_EQ(m_doc->GetPathName(), first);
    EXPECT_EQ(ControlSystem()->GetName(), "Tower A");
}

// Two names differing only in case are two files: File > Open of the other
// one reads it. The open file under another spelling of its folder, or
// through a link, is still the open file and is kept.
TEST_F(ShellFileTest, OpenOfANameDifferingOnlyInCaseReadsThatFile)
{
    const QString lower = m_dir.filePath("plant.vdz");
    const QString upper = m_dir.filePath("Plant.vdz");
    // Saved as each name in turn: the upper-case one stays open.
    for (const auto& [name, path] : {std::pair{"Lower", lower}, std::pair{"Upper", upper}}) {
        ControlSystem()->SetName(QString::fromLatin1(name));
        AnswerFileDialog(path);
        ASSERT_TRUE(Frame()->Router().Execute(57604));
    }
    ASSERT_EQ(m_doc->GetPathName(), upper);

    AnswerFileDialog(lower);
    ASSERT_TRUE(Frame()->Router().Execute(57601));
    EXPECT_EQ(m_doc->GetPathName(), lower);
    EXPECT_EQ(ControlSystem()->GetName(), "Lower");

    // Another spelling of the open file, and a link to it, keep the document.
    ControlSystem()->SetName("Kept");
    m_doc->SetModifiedFlag(0);
    const QString link = m_dir.filePath("link.vdz");
    ASSERT_TRUE(QFile::link(lower, link));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("sub")));
    for (const QString& same : {m_dir.filePath("./sub/../plant.vdz"), link}) {
        AnswerFileDialog(same);
        ASSERT_TRUE(Frame()->Router().Execute(57601));
        EXPECT_EQ(m_doc->GetPathName(), lower) << same.toStdString();
        EXPECT_EQ(ControlSystem()->GetName(), "Kept") << same.toStdString();
    }
}

// After a save only what the file stores marks the project changed: the
// control view and the main view again and another system selected leave it
// saved and exit asks nothing; a View switch, which the system's record
// keeps, asks again. (A system's first showing lays it out and asks for its
// outdoor unit, which its record keeps: both are shown once before the save.)
TEST_F(ShellFileTest, OnlyWhatTheFileStoresMarksTheProjectChanged)
{
    ASSERT_TRUE(Frame()->Router().Execute(20093)); // a second system to select
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 2);
    CQuorProjectView* list = Frame()->ProjectView();
    const int first = list->currentRow();
    const int other = first == 0 ? 1 : 0;
    for (int row : {other, first}) {
        list->setCurrentRow(row);
        QCoreApplication::processEvents();
    }
    AnswerFileDialog(m_dir.filePath("saved.vdz"));
    ASSERT_TRUE(Frame()->Router().Execute(57604));
    ASSERT_FALSE(m_doc->IsModified());
    Frame()->SetSkipChecksOnce(1);
    ASSERT_EQ(Frame()->SwitchToControlView(), 1);
    ASSERT_TRUE(Frame()->Router().Execute(20152)); // the main view again
    list->setCurrentRow(other);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_doc->IsModified());
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->SaveModified(), 1);
    EXPECT_TRUE(m_ui.messages.empty());
    CSystem* shown = Current();
    ASSERT_NE(shown, nullptr);
    shown->SetShowUnitName(shown->GetShowUnitName() ? 0 : 1);
    EXPECT_TRUE(m_doc->IsModified());
}

// A folder is remembered only for a project that was saved or opened there:
// a failed save or open leaves the last folder as it was, so the next dialog
// never starts in a folder that failed (and maybe holds files that block).
TEST_F(ShellFileTest, OnlyASaveOrOpenThatWorkedIsRememberedAsTheLastFolder)
{
    const QString good = m_dir.filePath("good");
    ASSERT_TRUE(QDir().mkpath(good));
    SetUserSetting("appopenlastpath", good);
    std::vector<SFileNameRequest> seen;
    QString answer;
    m_ui.OnDialog(kFileNameDialogId, [&](void* data) {
        auto* r = static_cast<SFileNameRequest*>(data);
        seen.push_back(*r);
        r->fileName = answer;
        return int(kIdOk);
    });
    const struct {
        const char* what;
        int command;
        QString path;
    } failing[] = {
        {"save into a missing folder", 57604, m_dir.filePath("missing/x.vdz")},
        {"save into /proc", 57604, QStringLiteral("/proc/x.vdz")},
        {"open of a missing file", 57601, m_dir.filePath("elsewhere/none.vdz")},
    };
    for (const auto& c : failing) {
        answer = c.path;
        m_ui.messages.clear();
        ASSERT_TRUE(Frame()->Router().Execute(c.command)) << c.what;
        EXPECT_FALSE(m_ui.messages.empty()) << c.what;
        QString folder;
        m_app->GetAppOpenLastPath(&folder);
        EXPECT_EQ(folder, good) << c.what;
    }
    // A new project is proposed as "Project1.vdz" in the last folder.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().fileName, QStringLiteral("Project1.vdz"));
    EXPECT_EQ(seen.front().initialFolder, good);

    answer = m_dir.filePath("saved/hotel.vdz");
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("saved")));
    ASSERT_TRUE(Frame()->Router().Execute(57604));
    QString folder;
    m_app->GetAppOpenLastPath(&folder);
    EXPECT_EQ(folder, m_dir.filePath("saved"));
    // The next Save As proposes the project's own name.
    ASSERT_TRUE(Frame()->Router().Execute(57604));
    EXPECT_EQ(seen.back().fileName, QStringLiteral("hotel.vdz"));
    EXPECT_EQ(seen.back().initialFolder, m_dir.filePath("saved"));
    SetUserSetting("appopenlastpath", QString());
}

TEST_F(ShellFileTest, OpenSaveOpenKeepsTheBytesExceptTheSaveCounter)
{
    ControlSystem()->SetName("Tower B");
    const QString path = m_dir.filePath("b.vdz");
    ASSERT_TRUE(m_doc->OnSaveDocument(path));
    // Open, save; open, save: the second file differs only in the save counter.
    ASSERT_TRUE(m_shell->OpenDocumentFile(path));
    ASSERT_TRUE(Frame()->Router().Execute(57603));
    const QByteArray first = ReadAll(path);
    m_doc->SetPathName(QString()); // read the file again
    ASSERT_TRUE(m_shell->OpenDocumentFile(path));
    EXPECT_EQ(ControlSystem()->GetName(), "Tower B");
    ASSERT_TRUE(Frame()->Router().Execute(57603));
    const QByteArray second = ReadAll(path);
    ASSERT_EQ(first.size(), second.size());
    std::vector<qsizetype> differing;
    for (qsizetype i = 0; i < first.size(); ++i) {
        if (first[i] != second[i])
            differing.push_back(i);
    }
    ASSERT_EQ(differing.size(), 1u);
    EXPECT_EQ(quint8(second[differing[0]]), quint8(first[differing[0]]) + 1);
    // A file that cannot be opened leaves the document as it was.
    EXPECT_FALSE(m_shell->OpenDocumentFile(m_dir.filePath("missing.vdz")));
    EXPECT_EQ(ControlSystem()->GetName(), "Tower B");
    EXPECT_EQ(m_doc->GetPathName(), path);
}

TEST_F(ShellFileTest, ClosePromptCancelKeepsTheWindowNoCloses)
{
    m_doc->SetModifiedFlag(1);
    Frame()->show();
    m_ui.QueueAnswer(kIdCancel);
    EXPECT_FALSE(Frame()->close());
    EXPECT_TRUE(Frame()->isVisible());
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(m_ui.messages[0].text.contains("Untitled") || !m_ui.messages[0].text.isEmpty());
    m_ui.QueueAnswer(kIdNo);
    EXPECT_TRUE(Frame()->close());
}

TEST_F(ShellFileTest, NewProjectAfterTheSavePromptCancelledChangesNothing)
{
    ControlSystem()->SetName("Kept");
    m_doc->SetModifiedFlag(1);
    m_ui.QueueAnswer(kIdCancel);
    Frame()->Router().Execute(57600);
    EXPECT_EQ(ControlSystem()->GetName(), "Kept");
    EXPECT_EQ(m_app->StartMode, kStartNothingPending);
}

// File > Open of a folder or a FIFO says what it is and keeps the document.
TEST_F(ShellFileTest, OpenOfAFolderOrFifoIsNamed)
{
    const QString fifo = m_dir.filePath("pipe.vdz");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("folder.vdz")));
    ControlSystem()->SetName("Kept");
    const struct {
        QString path;
        const char* text;
    } cases[] = {
        {m_dir.filePath("folder.vdz"), "The selected path is a folder, not a file."},
        {fifo, "This is not a regular file (it is a pipe, a device or a socket). Choose a regular file."},
    };
    for (const auto& c : cases) {
        m_ui.messages.clear();
        AnswerFileDialog(c.path);
        ASSERT_TRUE(Frame()->Router().Execute(57601));
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.text;
        // The path and the cause, said once.
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(m_ui.messages[0].text, c.path + ": " + text);
        EXPECT_EQ(ControlSystem()->GetName(), "Kept");
    }
}

// File > Exit through the real menu, answered No, ends the event loop even
// with the palette and the check-box panel up.
TEST_F(ShellFileTest, ExitThroughTheMenuEndsTheEventLoop)
{
    m_app->MainWindowShown = 1;
    Frame()->show();
    QApplication::processEvents();
    m_doc->SetModifiedFlag(1);
    QAction* exitAction = nullptr;
    for (QAction* top : Frame()->menuBar()->actions())
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->data().toInt() == 57665)
                    exitAction = a;
    ASSERT_NE(exitAction, nullptr);
    m_ui.QueueAnswer(kIdNo);
    QTimer::singleShot(0, exitAction, &QAction::trigger);
    // A loop the exit did not end is ended by the watchdog, with code 99.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    const int code = QApplication::exec();
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(Frame()->isVisible());
    ASSERT_EQ(m_ui.messages.size(), 1u);
}

TEST_F(ShellFileTest, HelpOpensTheManualWithoutWaitingOrSaysItIsMissing)
{
    const QString manual = QDir(QuorPaths::ProgramDir()).absoluteFilePath("Manual.pdf");
    Frame()->Router().Execute(20240);
    if (QFile::exists(manual)) {
        ASSERT_EQ(m_ui.filesOpened.size(), 1);
        EXPECT_EQ(m_ui.filesOpened[0], manual);
    }
    m_ui.SetOpenResult(false);
    m_ui.messages.clear();
    Frame()->Router().Execute(20240);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    // A manual there that nothing opens is named as such (the cases: PropertyFlowTest).
    EXPECT_TRUE(m_ui.messages[0].text.startsWith(QFile::exists(manual) ? "No program opened the file Manual.pdf.\n\n"
                                                                          : "FileNotFound Error\n\n"));
}

} // namespace
