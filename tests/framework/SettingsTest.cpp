#include <atomic>
#include <thread>
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "framework/SettingsDefaults.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "support/OwnFolders.h"
#include "support/ScopedSettingsFiles.h"

namespace {
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.emplace(dir.path());
    }
    QTemporaryDir dir;
    std::optional<ScopedSettingsFiles> settings;
    CSettingsStore& store = CSettingsStore::Instance();
    const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
};
} // namespace

TEST_F(SettingsTest, MissingValuesLeaveTheCallersValue)
{
    int v = 42;
    EXPECT_FALSE(store.ReadDword(key, QStringLiteral("hz"), &v));
    EXPECT_EQ(v, 42);
    QString s = QStringLiteral("keep");
    EXPECT_FALSE(store.ReadString(key, QStringLiteral("Area"), &s));
    EXPECT_EQ(s, QStringLiteral("keep"));

    ASSERT_TRUE(store.WriteDword(key, QStringLiteral("hz"), 60));
    EXPECT_TRUE(store.ReadDword(key, QStringLiteral("hz"), &v));
    EXPECT_EQ(v, 60);
    ASSERT_TRUE(store.WriteString(key, QStringLiteral("Area"), QStringLiteral("Europe")));
    EXPECT_TRUE(store.ReadString(key, QStringLiteral("Area"), &s));
    EXPECT_EQ(s, QStringLiteral("Europe"));
    // An empty string counts as absent.
    ASSERT_TRUE(store.WriteString(key, QStringLiteral("Area"), QString()));
    EXPECT_FALSE(store.ReadString(key, QStringLiteral("Area"), &s));
}

TEST_F(SettingsTest, WrongTypeOrSizeCountsAsMissing)
{
    QByteArray placement(44, '\x01');
    ASSERT_TRUE(store.WriteBinary(key, QStringLiteral("appwinplace"), QByteArray(40, '\x02')));
    EXPECT_FALSE(store.ReadBinary(key, QStringLiteral("appwinplace"), &placement, 44));
    EXPECT_EQ(placement, QByteArray(44, '\x01'));
    ASSERT_TRUE(store.WriteBinary(key, QStringLiteral("appwinplace"), QByteArray(44, '\x03')));
    EXPECT_TRUE(store.ReadBinary(key, QStringLiteral("appwinplace"), &placement, 44));
    EXPECT_EQ(placement, QByteArray(44, '\x03'));

    int v = 5;
    ASSERT_TRUE(store.WriteString(key, QStringLiteral("hz"), QStringLiteral("fifty")));
    EXPECT_FALSE(store.ReadDword(key, QStringLiteral("hz"), &v));
    ASSERT_TRUE(store.WriteString(key, QStringLiteral("hz"), QStringLiteral("99999999999")));
    EXPECT_FALSE(store.ReadDword(key, QStringLiteral("hz"), &v));
    EXPECT_EQ(v, 5);
    // A byte record is not a number.
    ASSERT_TRUE(store.WriteBinary(key, QStringLiteral("hz"), QByteArray(4, '\0')));
    EXPECT_FALSE(store.ReadDword(key, QStringLiteral("hz"), &v));
}

TEST_F(SettingsTest, SubKeysAreKeptApartAndMachineValuesAreReadOnly)
{
    const QString sub = key + QStringLiteral("\\Settings");
    ASSERT_TRUE(store.WriteDword(sub, QStringLiteral("x"), 1));
    int v = 0;
    EXPECT_FALSE(store.ReadDword(key, QStringLiteral("x"), &v));
    EXPECT_TRUE(store.ReadDword(sub, QStringLiteral("x"), &v));
    QString lang;
    EXPECT_FALSE(store.ReadMachineString(QStringLiteral("SOFTWARE\\Ombrelis\\Halcyra"), QStringLiteral("Language"), &lang));
}

// Reads are answered from memory: every change made through the store must
// show at the next read, whichever spelling of the key the reader uses.
TEST_F(SettingsTest, ReadsFollowEveryWriteAndMissingStaysMissing)
{
    int v = 7;
    EXPECT_FALSE(store.ReadDword(key, QStringLiteral("maxcapacity"), &v));
    EXPECT_FALSE(store.ReadDword(key, QStringLiteral("maxcapacity"), &v));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(ReadSettingIntOrDefault(QStringLiteral("maxcapacity")), 0);

    const QString other = QStringLiteral("\\SOFTWARE/quor/vdz");
    ASSERT_TRUE(store.WriteDword(other, QStringLiteral("maxcapacity"), 3));
    EXPECT_TRUE(store.ReadDword(key, QStringLiteral("maxcapacity"), &v));
    EXPECT_EQ(v, 3);
    EXPECT_EQ(ReadSettingIntOrDefault(QStringLiteral("maxcapacity")), 3);

    // A name with a group in it reaches the same value as the key of that group.
    const QString sub = key + QStringLiteral("\\Settings");
    ASSERT_TRUE(store.WriteString(sub, QStringLiteral("Area"), QStringLiteral("Asia")));
    QString s;
    EXPECT_TRUE(store.ReadString(key, QStringLiteral("Settings/Area"), &s));
    EXPECT_EQ(s, QStringLiteral("Asia"));
    ASSERT_TRUE(store.WriteString(key, QStringLiteral("Settings/Area"), QStringLiteral("Oceania")));
    EXPECT_TRUE(store.ReadString(sub, QStringLiteral("Area"), &s));
    EXPECT_EQ(s, QStringLiteral("Oceania"));

    ASSERT_TRUE(store.Remove(other, QStringLiteral("maxcapacity")));
    v = 7;
    EXPECT_FALSE(store.ReadDword(key, QStringLiteral("maxcapacity"), &v));
    EXPECT_EQ(v, 7);
    ASSERT_TRUE(store.Remove(key, QStringLiteral("Settings")));
    EXPECT_FALSE(store.ReadString(sub, QStringLiteral("Area"), &s));

    // Another file shows its own values, not the ones read before.
    ASSERT_TRUE(store.WriteDword(key, QStringLiteral("hz"), 60));
    EXPECT_TRUE(store.ReadDword(key, QStringLiteral("hz"), &v));
    QTemporaryDir second;
    store.UseFiles(second.filePath(QStringLiteral("user.ini")));
    EXPECT_FALSE(store.ReadDword(key, QStringLiteral("hz"), &v));
    store.UseFiles(dir.filePath(QStringLiteral("user.ini")));
    EXPECT_TRUE(store.ReadDword(key, QStringLiteral("hz"), &v));
    EXPECT_EQ(v, 60);
}

// A settings file that fails to parse does not make every later write report
// failure: each write answers for itself.
TEST_F(SettingsTest, AWriteAfterAJunkFileReportsWhatHappenedToIt)
{
    {
        QFile junk(dir.filePath(QStringLiteral("user.ini")));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("[General\n\x01\x02=\xff\n[unterminated\nhz=\n");
    }
    settings.reset();
    settings.emplace(dir.path());
    int v = 0;
    (void)store.ReadDword(key, QStringLiteral("hz"), &v);
    EXPECT_TRUE(store.WriteDword(key, QStringLiteral("hz"), 60));
    EXPECT_TRUE(store.ReadDword(key, QStringLiteral("hz"), &v));
    EXPECT_EQ(v, 60);
    EXPECT_TRUE(store.WriteString(key, QStringLiteral("Area"), QStringLiteral("Europe")));
    EXPECT_TRUE(store.Remove(key, QStringLiteral("Area")));

#ifdef Q_OS_UNIX
    // A write that cannot reach the file still says so.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(dir.filePath(QStringLiteral("user.ini")), QFileDevice::ReadOwner);
    const bool writable = QFile(dir.filePath(QStringLiteral("user.ini"))).open(QIODevice::Append);
    if (!writable) {
        EXPECT_FALSE(store.WriteDword(key, QStringLiteral("hz"), 50));
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(dir.filePath(QStringLiteral("user.ini")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

// A settings write that cannot reach its file (a full disk, a folder gone)
// is told once, naming the file, and again only after a write got through.
TEST_F(SettingsTest, AWriteThatCannotReachTheFileIsToldOnce)
{
    CScriptedUi ui;
    const QString plain = dir.filePath(QStringLiteral("plain"));
    {
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString unreachable = plain + QStringLiteral("/user.ini");
    const QString told = QStringLiteral("The settings could not be saved to\n") + unreachable
                         + QStringLiteral("\n\nThe disk may be full or the file read-only. Settings changed from now "
                                          "on are kept only until the program ends.");
    store.UseFiles(unreachable);
    EXPECT_FALSE(store.WriteDword(key, QStringLiteral("hz"), 50));
    EXPECT_FALSE(store.WriteString(key, QStringLiteral("Area"), QStringLiteral("Europe")));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, told);
    EXPECT_EQ(ui.messages[0].style, unsigned(kMbOk | kMbIconWarning));
    store.UseFiles(dir.filePath(QStringLiteral("user.ini")));
    EXPECT_TRUE(store.WriteDword(key, QStringLiteral("hz"), 50));
    store.UseFiles(unreachable);
    EXPECT_FALSE(store.WriteBinary(key, QStringLiteral("placement"), QByteArray("ab")));
    EXPECT_EQ(ui.messages.size(), 2u);
    store.UseFiles(dir.filePath(QStringLiteral("user.ini")));
}

// The start reads settings on two workers while the main thread reads and
// writes them: each reader gets the values of its own key, whatever the
// others do meanwhile.
TEST_F(SettingsTest, ThreadsReadTheirOwnValuesWhileAnotherWrites)
{
    const QString keys[2] = {key + QStringLiteral("\\Tables"), key + QStringLiteral("\\Catalogue")};
    constexpr int kNames = 16;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < kNames; ++i)
            ASSERT_TRUE(store.WriteDword(keys[k], QStringLiteral("n%1").arg(i), (k + 1) * 100 + i));

    std::atomic<bool> writing{true};
    QString wrong[2];
    auto reader = [&](int k) {
        for (int round = 0; writing || round < 50; ++round)
            for (int i = 0; i < kNames; ++i) {
                int v = -1;
                if (!store.ReadDword(keys[k], QStringLiteral("n%1").arg(i), &v) || v != (k + 1) * 100 + i) {
                    wrong[k] = QStringLiteral("%1 n%2 read %3").arg(keys[k]).arg(i).arg(v);
                    return;
                }
            }
    };
    std::thread first(reader, 0);
    std::thread second(reader, 1);
    for (int i = 0; i < 40; ++i)
        store.WriteDword(key, QStringLiteral("written"), i);
    writing = false;
    first.join();
    second.join();
    EXPECT_TRUE(wrong[0].isEmpty()) << wrong[0].toStdString();
    EXPECT_TRUE(wrong[1].isEmpty()) << wrong[1].toStdString();
    int v = -1;
    EXPECT_TRUE(store.ReadDword(key, QStringLiteral("written"), &v));
    EXPECT_EQ(v, 39);
}

// Qt keeps settings of its own (QtProject.conf: the file dialogs' history,
// shared by every Qt program) in the user's configuration folder: a run's
// own folder takes them too, beside the run's program settings.
TEST(UserSettingsWatch, QtsOwnSettingsGoToTheRunsOwnFolder)
{
    const QString own = QFileInfo(CSettingsStore::Instance().UserFile()).absolutePath();
    ASSERT_FALSE(CSettingsStore::Instance().UserFile().isEmpty());
    // Where Qt's settings go, as Qt finds it at their first use.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_TRUE(config.startsWith(own + QLatin1Char('/'))) << config.toStdString();
}

// The watch every test and fuzz run keeps on the user's own settings folder
// sees a file written there, and nothing when nothing was.
TEST(UserSettingsWatch, SeesAWriteToTheUsersSettingsFolder)
{
    QTemporaryDir config;
    const QByteArray kept = qgetenv("XDG_CONFIG_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    {
        const tess_support::UserSettingsWatch quiet;
        EXPECT_EQ(quiet.Folder(), config.filePath(QStringLiteral("quor")));
        EXPECT_TRUE(quiet.Changes().isEmpty());
        const tess_support::UserSettingsWatch watch;
        {
            QSettings native(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("quor"), QStringLiteral("vdz"));
            native.setValue(QStringLiteral("Area"), QStringLiteral("Canada"));
        }
        EXPECT_TRUE(watch.Changes().contains(QStringLiteral("vdz.conf"))) << watch.Changes().toStdString();
        const tess_support::UserSettingsWatch after;
        QFile conf(config.filePath(QStringLiteral("quor/vdz.conf")));
        ASSERT_TRUE(conf.open(QIODevice::Append));
        conf.write("\n");
        conf.close();
        EXPECT_FALSE(after.Changes().isEmpty());
        // Qt's own settings file beside the folder, made and then changed.
        const tess_support::UserSettingsWatch beforeQt;
        QFile qt(config.filePath(QStringLiteral("QtProject.conf")));
        ASSERT_TRUE(qt.open(QIODevice::WriteOnly));
        qt.write("[FileDialog]\n");
        qt.close();
        EXPECT_TRUE(beforeQt.Changes().contains(QStringLiteral("QtProject.conf"))) << beforeQt.Changes().toStdString();
        const tess_support::UserSettingsWatch madeQt;
        ASSERT_TRUE(qt.open(QIODevice::Append));
        qt.write("history=x\n");
        qt.close();
        EXPECT_TRUE(madeQt.Changes().contains(QStringLiteral("QtProject.conf"))) << madeQt.Changes().toStdString();
    }
    if (had)
        qputenv("XDG_CONFIG_HOME", kept);
    else
        qunsetenv("XDG_CONFIG_HOME");
}
