/*
 * Runs CDirectoryDialog without a user: a scripted answer works on the QFileDialog that DoModal
 * opens, and the test then reads the chosen path back. The setters answer 1 for a folder they take
 * and 0 for one they refuse; DoModal gives 1 for a choice and 2 for a cancel. The folders are real
 * ones in temporary directories.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QTemporaryDir>

#include "app/ui/DirectoryDialog.h"
#include "support/GuiTestSupport.h"

TEST(DirectoryDialogTest, ChoosesAFolderThroughTheBrowser)
{
    QTemporaryDir tmp;
    const QString start = tmp.filePath(QStringLiteral("projects"));
    const QString chosen = tmp.filePath(QStringLiteral("projects/Hotel A"));
    // mkpath() makes projects on the way to Hotel A, so start exists as well; SetSelectedFolder
    // refuses a missing folder.
    ASSERT_TRUE(QDir().mkpath(chosen));

    QWidget owner;
    CDirectoryDialog dlg(0x41, QStringLiteral("Select the output folder"), &owner);
    EXPECT_EQ(dlg.GetOwner(), &owner);
    EXPECT_EQ(dlg.SetSelectedFolder(start), 1);

    ScopedModalAnswers answers;
    answers.Accept([&](QDialog* d) {
        auto* fd = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(fd->testOption(QFileDialog::ShowDirsOnly));
        EXPECT_EQ(fd->windowTitle(), QStringLiteral("Select the output folder"));
        // Canonical paths on both sides, since the temporary directory may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(fd->directory()).canonicalPath(), QDir(start).canonicalPath());
        EXPECT_EQ(fd->parentWidget(), &owner);
        fd->resize(560, 360);
        SaveScreenshot(fd, QStringLiteral("directory_dialog"));
        fd->selectFile(chosen);
    });
    answers.Reject();
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(QDir(dlg.GetPath()).canonicalPath(), QDir(chosen).canonicalPath());
    EXPECT_EQ(dlg.GetDisplayName(), QStringLiteral("Hotel A"));

    EXPECT_EQ(dlg.DoModal(), 2);
    EXPECT_TRUE(answers.Done());
    EXPECT_TRUE(answers.unanswered.isEmpty());
}

TEST(DirectoryDialogTest, RootAndSelectionFromPathsAndSpecialFolders)
{
    QTemporaryDir tmp;
    CDirectoryDialog dlg;
    const struct {
        const char* what;
        QString path;
        int expected;
    } kCases[] = {
        {"existing folder", tmp.path(), 1},
        {"empty clears", QString(), 1},
        {"missing folder", tmp.filePath(QStringLiteral("missing")), 0},
        {"a file", tmp.filePath(QStringLiteral("f.txt")), 0},
    };
    // Created before the loop: without it the last row would only repeat the missing-folder case.
    QFile f(tmp.filePath(QStringLiteral("f.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dlg.SetRootFolder(c.path), c.expected);
        EXPECT_EQ(dlg.SetSelectedFolder(c.path), c.expected);
    }
    EXPECT_EQ(dlg.SetRootFolder(CDirectoryDialog::kComputer), 1);
    EXPECT_EQ(dlg.SetSelectedFolder(0x7777), 0);
    dlg.SetTitle(QStringLiteral("t"));
    dlg.SetFlags(3);
    EXPECT_EQ(dlg.GetTitle(), QStringLiteral("t"));
    EXPECT_EQ(dlg.GetFlags(), 3);
}

TEST(DirectoryDialogTest, OwnerDefaultsToTheMainWindow)
{
    // Neither shown nor passed to dlg: it is enough that the window exists.
    QMainWindow main;
    CDirectoryDialog dlg;
    EXPECT_EQ(dlg.GetOwner(), &main);
}
