/*
 * Drives CAreaDataList against real files in temporary folders: a seed area.csv in the program
 * folder and the user's own area.csv in the suite folder. Load reads the user's file if there is
 * one and otherwise starts it as a copy of the seed. SetArea changes the list, and a changed list
 * has reached the disk by the time it is destroyed, so some tests keep the list in an inner block
 * and look at the file after it. Both folders are global settings in QuorPaths, which the fixture
 * sets before each test and sets again afterwards.
 */
#include <clocale>
#include <string>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "framework/QuorPaths.h"
#include "framework/RegularFile.h"
#include "framework/ScriptedUi.h"
#include "systems/AreaDataList.h"

namespace {

// A program folder with its seed file and an empty suite folder of its own.
class AreaDataListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QuorPaths::SetProgramDir(m_program.path());
        // The subfolder does not exist yet, so a first Load has to create it, and a test that
        // writes the user file itself must call mkpath first.
        QuorPaths::SetSuiteDir(m_suite.path() + QStringLiteral("/Ombrelis"));
    }
    void TearDown() override
    {
        QuorPaths::SetProgramDir(QString());
        QuorPaths::SetSuiteDir(m_oldSuite);
    }
    void Seed(const QByteArray& text, bool readOnly = false)
    {
        const QString path = m_program.filePath(QStringLiteral("area.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        // A file copy takes the permissions along, so a read-only seed shows whether Load makes
        // the user's copy writable.
        if (readOnly)
            QFile::setPermissions(path, QFileDevice::ReadOwner);
    }
    QString UserFile() const { return QuorPaths::SuiteDir() + QStringLiteral("/area.csv"); }
    QByteArray UserBytes() const
    {
        // A missing file and an empty one both give an empty array, so only a comparison with
        // non-empty text also proves that the file exists.
        QFile f(UserFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Read while the fixture is constructed, before SetUp changes the setting, so TearDown can put
    // the earlier folder back.
    QString m_oldSuite = QuorPaths::SuiteDir();
    QTemporaryDir m_program;
    QTemporaryDir m_suite;
};

} // namespace

TEST_F(AreaDataListTest, FirstStartCopiesTheSeedAndMakesItWritable)
{
    Seed("Tokyo,27,19,35,24,20,7,6,30,20\r\n", true);
    CAreaDataList list;
    EXPECT_EQ(list.Load(), 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(QFileInfo(UserFile()).isWritable());
    const _area_data& a = list.GetAt(0);
    EXPECT_EQ(a.name, QStringLiteral("Tokyo"));
    EXPECT_EQ(a.coolIndoorDb, 27.0);
    EXPECT_EQ(a.coolIndoorWb, 19.0);
    EXPECT_EQ(a.coolOutdoorDb, 35.0);
    EXPECT_EQ(a.coolOutdoorWb, 24.0);
    EXPECT_EQ(a.heatIndoorDb, 20.0);
    EXPECT_EQ(a.heatOutdoorDb, 7.0);
    EXPECT_EQ(a.heatOutdoorWb, 6.0);
    EXPECT_EQ(a.coolInletWater, 30.0);
    EXPECT_EQ(a.heatInletWater, 20.0);
}

TEST_F(AreaDataListTest, NoSeedAndNoUserFileFailsAndWritesNothing)
{
    {
        CAreaDataList list;
        EXPECT_EQ(list.Load(), 0);
        _area_data a;
        a.name = QStringLiteral("New");
        list.SetArea(a);
        EXPECT_FALSE(list.Save());
    }
    EXPECT_FALSE(QFileInfo::exists(UserFile()));
}

TEST_F(AreaDataListTest, BadAndEmptyLinesArePassedOverNotTheEnd)
{
    // An empty number field drops the whole line, unlike a field of unreadable text, which reads
    // as 0. B and the blank line go, and C must still be reached behind them.
    Seed("A,27,19,35,24,20,7,6,30,20\n"
         "B,,19,35,24,20,7,6,30,20\n"
         "\n"
         "C,26,18,33,23,21,2,1,29,21\n");
    CAreaDataList list;
    ASSERT_EQ(list.Load(), 1);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0).name, QStringLiteral("A"));
    EXPECT_EQ(list.GetAt(1).name, QStringLiteral("C"));
}

TEST_F(AreaDataListTest, FahrenheitLinesAreStoredInCelsius)
{
    // The last field gives the unit, in either case: 95 F is (95 - 32) * 5 / 9 = 35 C and 32 F is
    // 0 C. With C the 95 stays as it is.
    Seed("Phoenix,95,77,95,77,68,32,32,86,68,F\nLower,95,77,95,77,68,32,32,86,68,f\nPlain,95,77,95,77,68,32,32,86,68,C\n");
    CAreaDataList list;
    ASSERT_EQ(list.Load(), 1);
    ASSERT_EQ(list.GetCount(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(list.GetAt(i).coolIndoorDb, 35.0);
        EXPECT_DOUBLE_EQ(list.GetAt(i).coolIndoorWb, 25.0);
        EXPECT_DOUBLE_EQ(list.GetAt(i).heatOutdoorDb, 0.0);
        EXPECT_DOUBLE_EQ(list.GetAt(i).coolInletWater, 30.0);
    }
    EXPECT_DOUBLE_EQ(list.GetAt(2).coolIndoorDb, 95.0);
}

TEST_F(AreaDataListTest, QuotesSurviveTheRoundTrip)
{
    Seed("\"Say \"\"hi\"\", town\",27,19,35,24,20,7,6,30,20\n");
    {
        CAreaDataList list;
        ASSERT_EQ(list.Load(), 1);
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetAt(0).name, QStringLiteral("Say \"hi\", town"));
        _area_data extra = list.GetAt(0);
        extra.name = QStringLiteral("Second");
        list.SetArea(extra);
    }
    // The written form differs from the seed: the name is quoted even where it needs no quotes,
    // inner quotes are doubled, numbers have six decimals and lines end in CR LF.
    EXPECT_EQ(UserBytes(), QByteArray("\"Say \"\"hi\"\", town\",27.000000,19.000000,35.000000,24.000000,20.000000,"
                                      "7.000000,6.000000,30.000000,20.000000\r\n"
                                      "\"Second\",27.000000,19.000000,35.000000,24.000000,20.000000,"
                                      "7.000000,6.000000,30.000000,20.000000\r\n"));
    CAreaDataList again;
    ASSERT_EQ(again.Load(), 1);
    EXPECT_EQ(again.GetAt(0).name, QStringLiteral("Say \"hi\", town"));
    EXPECT_EQ(again.GetCount(), 2);
}

TEST_F(AreaDataListTest, AnUnchangedListIsNotWrittenBack)
{
    // A rewrite would drop the broken line and reformat the numbers, so equal bytes afterwards
    // prove that nothing was written.
    const QByteArray text("A,27,19,35,24,20,7,6,30,20\nbroken,\nB,26,18,33,23,21,2,1,29,21\n");
    Seed(text);
    {
        CAreaDataList list;
        ASSERT_EQ(list.Load(), 1);
        _area_data same = list.GetAt(0);
        list.SetArea(same);
        EXPECT_FALSE(list.IsModified());
    }
    EXPECT_EQ(UserBytes(), text);
}

TEST_F(AreaDataListTest, RegisteringOverwritesInPlaceOrAppends)
{
    // The name A occurs twice with different numbers. Both lines are kept, but FindByName and
    // SetArea work on the first one, so the last A must still hold 1 after the change.
    Seed("A,27,19,35,24,20,7,6,30,20\nB,26,18,33,23,21,2,1,29,21\nA,1,1,1,1,1,1,1,1,1\n");
    CAreaDataList list;
    ASSERT_EQ(list.Load(), 1);
    EXPECT_EQ(list.FindByName(QStringLiteral("a")), nullptr);
    EXPECT_EQ(list.FindByName(QStringLiteral("A"))->coolIndoorDb, 27.0);
    _area_data a = list.GetAt(0);
    a.coolIndoorDb = 25.0;
    list.SetArea(a);
    EXPECT_EQ(list.GetAt(0).coolIndoorDb, 25.0);
    EXPECT_EQ(list.GetAt(2).coolIndoorDb, 1.0);
    a.name = QStringLiteral("Z");
    list.SetArea(a);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetAt(3).name, QStringLiteral("Z"));
    QStringList names;
    list.FillCombo(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Z")}));
}

TEST_F(AreaDataListTest, AnExistingUserFileIsReadNotReplaced)
{
    Seed("Seed,1,1,1,1,1,1,1,1,1\n");
    QDir().mkpath(QuorPaths::SuiteDir());
    QFile f(UserFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Mine,27,19,35,24,20,7,6,30,20\n");
    f.close();
    CAreaDataList list;
    ASSERT_EQ(list.Load(), 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0).name, QStringLiteral("Mine"));
}

// The user's list is a side file like any other: a FIFO at its name is
// refused at once (not waited on), a file over the side-file limit is not
// read; either shows its file error with the path and leaves the list
// unread, so nothing is written back over it.
TEST_F(AreaDataListTest, AListThatIsNoRegularFileOrTooLargeIsRefused)
{
    Seed("Seed,1,1,1,1,1,1,1,1,1\n");
    QDir().mkpath(QuorPaths::SuiteDir());
    const QByteArray line = "Mine,27,19,35,24,20,7,6,30,20\n";
    // The division rounds down, so one more line always takes the text over the limit: with
    // 30-byte lines and a limit of 100 it would be 3 + 1 lines, 120 bytes. Each line is valid, so
    // only the size can be the reason for refusal.
    const QByteArray oversized = line.repeated(int(kMaxSideFileBytes / line.size()) + 1);
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "over the limit");
        // mkfifo fails if the name is taken, and the first pass leaves its oversized file there.
        QFile::remove(UserFile());
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(UserFile()).constData(), 0600), 0);
        } else {
            QFile f(UserFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(oversized);
        }
        CScriptedUi ui;
        {
            CAreaDataList list;
            EXPECT_EQ(list.Load(), 0);
            EXPECT_EQ(list.GetCount(), 0);
            _area_data added;
            added.name = QStringLiteral("New");
            // Gives the list something to save, so that a write-back on destruction would show up
            // in the file size or as a second message.
            list.SetArea(added);
        }
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, (fifo ? QStringLiteral("InvalidFile Error\n\n") : QStringLiteral("Read Error\n\n"))
                                           + UserFile());
        if (!fifo) {
            EXPECT_EQ(QFileInfo(UserFile()).size(), oversized.size());
        }
    }
    QFile::remove(UserFile());
}

// Numbers are decimal texts: what is not one reads as 0, never as a special
// value, and the user's locale does not change how a point is read.
TEST_F(AreaDataListTest, FieldsReadAsDecimalNumbersOrZero)
{
    const struct {
        const char* field;
        double value;
    } cases[] = {
        {"27.5", 27.5}, {" -3.25 ", -3.25}, {"1e1", 10.0}, {"21abc", 21.0}, {"abc", 0.0},
        {"nan", 0.0},   {"inf", 0.0},       {"0x10", 0.0}, {"1e999", 0.0},  {".5", 0.5},
    };
    // Where the machine has a decimal-comma locale, read in it.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // If the locale is not installed, setlocale changes nothing and the cases run in the current
    // one. The earlier name is held in a string because a later setlocale call may overwrite the
    // buffer it came from.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        _area_data a;
        // Two numbers are enough for a line to be accepted. The 19 behind the tested field shows
        // that odd text in one field does not disturb the next.
        ASSERT_TRUE(CAreaDataList::ParseLine(QStringLiteral("X,%1,19").arg(QLatin1String(c.field)), a));
        EXPECT_EQ(a.coolIndoorDb, c.value);
        EXPECT_EQ(a.coolIndoorWb, 19.0);
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}
