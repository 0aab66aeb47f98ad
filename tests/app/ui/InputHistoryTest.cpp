/*
 * Checks the input history and its combo box through real files in the suite folder. A history
 * holds its entries oldest first, in memory and on disk, while the combo lists them newest first.
 * Saving happens when a loaded history is destroyed, so tests that look at the saved file put the
 * object in an inner block and read the file after it. The fixture clears the files around each
 * test, and the key helpers send input where a user's keyboard would.
 */
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "app/ui/HistoryComboBox.h"
#include "support/GuiTestSupport.h"
#include "app/InputHistory.h"
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {
// Asks for the suite folder on each call, so the result follows QuorPaths::SetSuiteDir().
QString HistoryFile(int kind)
{
    return QuorPaths::SuiteDir() + QLatin1Char('/') + CInputHistory::FileNameOfKind(kind);
}

// A file that is missing or can't be opened gives the same empty array as an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE can only be used in a function that does. The file is closed,
// and so flushed, when f goes out of scope.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Lists the texts in display order, from the top of the drop-down.
QStringList Items(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

// Keys go where the keyboard goes: an open drop-down list takes them first.
QWidget* KeyboardTarget()
{
    // A popup without a focused child gets the key itself.
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

void UserKey(Qt::Key key)
{
    QTest::keyClick(KeyboardTarget(), key, Qt::NoModifier);
    // Lets a list that the key opened or closed settle before the next key picks its target.
    QCoreApplication::processEvents();
}

void UserTypes(const char* text)
{
    for (const char* p = text; *p; ++p) {
        // The target is looked up again for each character, since completion can open the list in
        // the middle of a word.
        QTest::keyClick(KeyboardTarget(), *p);
        QCoreApplication::processEvents();
    }
}

class InputHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kinds 0 to 3 have a file each; other numbers fall back to the file of kind 0.
        for (int kind = 0; kind < 4; ++kind)
            QFile::remove(HistoryFile(kind));
    }
    // Runs after the test body's locals are destroyed, so it also removes what their destructors
    // saved.
    void TearDown() override { SetUp(); }
};
} // namespace

TEST_F(InputHistoryTest, FileNamesByKind)
{
    const struct {
        int kind;
        const char* name;
    } kCases[] = {
        {0, "description.histories"}, {1, "group.histories"}, {2, "system.histories"},
        {3, "aerwyn.histories"}, {4, "description.histories"}, {-1, "description.histories"},
    };
    // 4 and -1 lie just outside the known kinds and must give the description file.
    for (const auto& c : kCases) {
        CInputHistory h(c.kind);
        QString path;
        ASSERT_EQ(h.GetFilePath(&path), 1);
        EXPECT_EQ(path, QuorPaths::SuiteDir() + QLatin1Char('/') + QLatin1String(c.name));
    }
}

TEST_F(InputHistoryTest, AddMovesRepeatsAndDropsTheOldestBeyondTwenty)
{
    const struct {
        const char* what;
        QStringList before;
        QString added;
        QStringList after;
    } kCases[] = {
        {"new entry", {"a", "b"}, "c", {"a", "b", "c"}},
        {"repeat moves to newest", {"a", "b", "c"}, "a", {"b", "c", "a"}},
        {"newest again changes nothing", {"a", "b"}, "b", {"a", "b"}},
        {"case-sensitive", {"abc"}, "ABC", {"abc", "ABC"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CInputHistory h;
        for (const QString& s : c.before)
            h.Add(s);
        h.Add(c.added);
        EXPECT_EQ(h.Entries(), c.after);
    }

    CInputHistory full;
    for (int i = 1; i <= 20; ++i)
        full.Add(QString::number(i));
    ASSERT_EQ(full.GetCount(), 20);
    // "5" moves from fifth place to the end, so "1" is still the oldest.
    full.Add(QStringLiteral("5")); // a repeat drops nothing
    EXPECT_EQ(full.GetCount(), 20);
    EXPECT_EQ(full.Entries().first(), QStringLiteral("1"));
    EXPECT_EQ(full.Entries().last(), QStringLiteral("5"));
    full.Add(QStringLiteral("21")); // the 21st distinct entry drops the oldest
    EXPECT_EQ(full.GetCount(), 20);
    EXPECT_EQ(full.Entries().first(), QStringLiteral("2"));
    EXPECT_EQ(full.Entries().last(), QStringLiteral("21"));

    // The same 20 entries in reverse: "21" down to "2".
    QStringList newest;
    full.CopyNewestFirst(newest);
    EXPECT_EQ(newest.first(), QStringLiteral("21"));
    EXPECT_EQ(newest.last(), QStringLiteral("2"));
}

TEST_F(InputHistoryTest, SavedTrimmedWithCrLfInTheCodePageAndReadBack)
{
    // Fixes the code page so the expected bytes are known: the two UTF-8 bytes C3 A9 are saved as
    // the single byte E9.
    CTextCodec::SetCurrent("windows-1252");
    {
        CInputHistory h(CInputHistory::kGroup);
        h.Load();
        // Blank entries are dropped and outer spaces and tabs trimmed. The inner line feed becomes
        // a space, because a line break in the file would split the entry in two.
        for (const char* s : {"  Lobby ", "", "   ", "Caf\xc3\xa9", "\tRoom 2\t", "two\nlines"})
            h.Add(QString::fromUtf8(s));
    } // saved on the way out
    EXPECT_EQ(ReadAll(HistoryFile(CInputHistory::kGroup)), QByteArray("Lobby\r\nCaf\xe9\r\nRoom 2\r\ntwo lines\r\n"));

    CInputHistory back(CInputHistory::kGroup);
    back.Load();
    EXPECT_EQ(back.Entries(), (QStringList{"Lobby", QString::fromUtf8("Caf\xc3\xa9"), "Room 2", "two lines"}));
}

TEST_F(InputHistoryTest, LoadSkipsEmptyLinesAcceptsLfAndKeepsTheNewestTwenty)
{
    // One line ending in a bare LF, then an empty one. With e1 to e24 that makes 25 entries, so
    // the limit of 20 drops "first" and e1 to e4.
    QByteArray bytes = "first\n\r\n";
    for (int i = 1; i <= 24; ++i)
        bytes += "e" + QByteArray::number(i) + "\r\n";
    WriteAll(HistoryFile(CInputHistory::kSystem), bytes);
    CInputHistory h(CInputHistory::kSystem);
    h.SetMaxCount(20);
    h.Load();
    ASSERT_EQ(h.GetCount(), 20);
    EXPECT_EQ(h.Entries().first(), QStringLiteral("e5"));
    EXPECT_EQ(h.Entries().last(), QStringLiteral("e24"));
}

TEST_F(InputHistoryTest, AHistoryNeverLoadedLeavesTheFileAlone)
{
    WriteAll(HistoryFile(CInputHistory::kDescription), "kept\r\n");
    {
        CInputHistory h;
        // Without Load() the history doesn't know what the file holds, so saving this one entry
        // would wipe out "kept".
        h.Add(QStringLiteral("other"));
    }
    EXPECT_EQ(ReadAll(HistoryFile(CInputHistory::kDescription)), QByteArray("kept\r\n"));
}

// A history file grown past any use gives its newest entries, and the
// history written back holds them.
TEST_F(InputHistoryTest, AHugeFileGivesItsNewestEntries)
{
    QByteArray bytes;
    for (int i = 1; i <= 180000; ++i)
        bytes += "entry" + QByteArray::number(i) + "\r\n";
    // Makes sure the file is really larger than 2 MiB; the lines add up to 2,228,895 bytes.
    ASSERT_GT(bytes.size(), 2 << 20);
    WriteAll(HistoryFile(CInputHistory::kGroup), bytes);
    {
        CInputHistory h(CInputHistory::kGroup);
        h.Load();
        ASSERT_EQ(h.GetCount(), 20);
        EXPECT_EQ(h.Entries().first(), QStringLiteral("entry179981"));
        EXPECT_EQ(h.Entries().last(), QStringLiteral("entry180000"));
        // The 21st entry pushes out entry179981, so the saved file starts at entry179982 and ends
        // with "typed".
        h.Add(QStringLiteral("typed"));
    }
    QByteArray expected;
    for (int i = 179982; i <= 180000; ++i)
        expected += "entry" + QByteArray::number(i) + "\r\n";
    EXPECT_EQ(ReadAll(HistoryFile(CInputHistory::kGroup)), expected + "typed\r\n");
}

#ifdef Q_OS_UNIX
// A FIFO at the history's name neither blocks the dialog nor is replaced.
TEST_F(InputHistoryTest, AFifoIsNeitherReadNorReplaced)
{
    const QString fifo = HistoryFile(CInputHistory::kSystem);
    // Opening a FIFO for reading normally waits for a writer, and none exists here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    {
        CHistoryComboBox box(CInputHistory::kSystem);
        EXPECT_EQ(box.count(), 0);
        box.setEditText(QStringLiteral("typed"));
        box.AddCurrentTextToHistory();
    }
    // The box is gone by now, so this sees the file after any save it could have made.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    QFile::remove(fifo);
}
#endif

TEST_F(InputHistoryTest, AFolderThatCannotBeMadeGivesAnEmptyHistoryAndNoFile)
{
    const QString suite = QuorPaths::SuiteDir();
    // A file where the folder should be.
    const QString blocked = suite + QStringLiteral("/blocked");
    WriteAll(blocked, "x");
    // A folder can't be created beneath a plain file, so this path fails whatever the user's
    // rights.
    QuorPaths::SetSuiteDir(blocked + QStringLiteral("/Ombrelis"));
    {
        CHistoryComboBox box(CInputHistory::kGroup);
        EXPECT_EQ(box.count(), 0);
        // Starts non-empty so the check below proves that a failed call clears it.
        QString path = QStringLiteral("unchanged");
        EXPECT_EQ(box.History().GetFilePath(&path), 0);
        EXPECT_TRUE(path.isEmpty());
        EXPECT_TRUE(box.History().FilePath().isEmpty());
        box.setEditText(QStringLiteral("typed"));
        box.AddCurrentTextToHistory();
        // The history still works in memory when it has nowhere to be saved.
        EXPECT_EQ(Items(box), QStringList{"typed"});
    }
    // Must come before the last check and TearDown(), as both build their paths from the suite
    // folder.
    QuorPaths::SetSuiteDir(suite);
    QFile::remove(blocked);
    EXPECT_FALSE(QFile::exists(HistoryFile(CInputHistory::kGroup)));
}

TEST_F(InputHistoryTest, ComboListsNewestFirstAndSavesWhenItGoes)
{
    WriteAll(HistoryFile(CInputHistory::kGroup), "old\r\nmiddle\r\nnew\r\n");
    {
        CHistoryComboBox box(CInputHistory::kGroup);
        EXPECT_EQ(Items(box), (QStringList{"new", "middle", "old"}));
        EXPECT_TRUE(box.currentText().isEmpty());
        // Picks the oldest entry, so the repeat has to move from the bottom of the list to the
        // top.
        box.setEditText(QStringLiteral("old"));
        box.AddCurrentTextToHistory();
        EXPECT_EQ(Items(box), (QStringList{"old", "new", "middle"}));
        EXPECT_EQ(box.currentIndex(), 0);
        box.setEditText(QStringLiteral("  "));
        box.AddCurrentTextToHistory();
        EXPECT_EQ(Items(box), (QStringList{"old", "new", "middle"}));
        // Nothing is written while the box lives.
        EXPECT_EQ(ReadAll(HistoryFile(CInputHistory::kGroup)), QByteArray("old\r\nmiddle\r\nnew\r\n"));
    }
    // Oldest first again: "old" is now the newest and stands last.
    EXPECT_EQ(ReadAll(HistoryFile(CInputHistory::kGroup)), QByteArray("middle\r\nnew\r\nold\r\n"));
}

TEST_F(InputHistoryTest, StartsWithIsCaseSensitiveAndNeedsTheWholePrefix)
{
    // a is the text and b the prefix looked for; an empty prefix fits any text, even an empty one.
    const struct {
        const char* a;
        const char* b;
        bool expected;
    } kCases[] = {
        {"abc", "ab", true}, {"abc", "abc", true}, {"abc", "", true}, {"ab", "abc", false},
        {"abc", "AB", false}, {"xabc", "ab", false}, {"", "", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b);
        EXPECT_EQ(CHistoryComboBox::StartsWith(QLatin1String(c.a), QLatin1String(c.b)), c.expected);
    }
}

TEST_F(InputHistoryTest, TypingCompletesFromTheHistoryUnlessDeleting)
{
    // The last line is the newest, so "ab" meets abc before abd.
    WriteAll(HistoryFile(CInputHistory::kSystem), "abd\r\nabc\r\nxyz\r\n");
    CHistoryComboBox box(CInputHistory::kSystem);
    box.resize(220, box.sizeHint().height());
    box.show();
    // Keys need a focused widget, which the box can only have once its window is up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QLineEdit* edit = box.lineEdit();

    // After "ab" the edit shows "abc" with "c" selected. The first Backspace removes just that
    // tail, the second the "b". Typing "d" instead overwrites the tail and gives "abd", a whole
    // entry with nothing left to select.
    const struct {
        const char* what;
        const char* keys;      // typed into an empty box
        int deletes;           // Backspaces after typing
        const char* more;      // typed after that
        const char* text;      // expected edit text
        const char* selected;  // expected selection
        bool listOpen;         // the drop-down shows
    } kCases[] = {
        {"completes the newest match", "ab", 0, "", "abc", "c", true},
        {"typing replaces the completed tail", "ab", 0, "d", "abd", "", true},
        {"case-sensitive", "AB", 0, "", "AB", "", false},
        {"no match", "q", 0, "", "q", "", false},
        {"backspace stops completion", "ab", 1, "", "ab", "", false},
        {"still off after two", "ab", 2, "", "a", "", false},
        {"another key turns it back on", "ab", 2, "b", "abc", "c", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A list left open by the previous case would take the keys first, so it is closed before
        // the edit is cleared and focused.
        box.hidePopup();
        edit->clear();
        box.activateWindow();
        box.setFocus();
        UserTypes(c.keys);
        for (int i = 0; i < c.deletes; ++i)
            UserKey(Qt::Key_Backspace);
        UserTypes(c.more);
        EXPECT_EQ(edit->text(), QLatin1String(c.text));
        EXPECT_EQ(edit->selectedText(), QLatin1String(c.selected));
        EXPECT_EQ(box.view()->isVisible(), c.listOpen);
        // Compares pointers, which is enough to pick out the first row. Its list is open at this
        // point, so both pictures have something to show.
        if (c.what == kCases[0].what) {
            SaveScreenshot(&box, QStringLiteral("history_combo_completed"));
            SaveScreenshot(box.view()->parentWidget(), QStringLiteral("history_combo_list"));
        }
    }
    box.hidePopup();
}
