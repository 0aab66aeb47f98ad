// Files the program writes are whole or the write fails with its cause: the
// text file and the save file under a device that runs out of room and on a
// file system that is really full; and the fields of the CSV files a
// spreadsheet opens.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <QTemporaryDir>

#include "framework/CsvField.h"
#include "framework/Exceptions.h"
#include "framework/SaveFile.h"
#include "framework/StringTable.h"
#include "framework/TextFile.h"
#include "support/FullDisk.h"

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The names in the folder: a dropped save file leaves no temporary behind.
QStringList Names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(TextFileWrite, TheTargetChangesOnlyWhenTheFileIsClosedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    WriteAll(path, "previous\r\n");
    {
        CTextFile file;
        ASSERT_TRUE(file.Open(path, CTextFile::modeWrite));
        file.WriteString(QStringLiteral("a,b\nc\n"));
        // Not yet closed: a kill now leaves the previous file.
        EXPECT_EQ(ReadAll(path), QByteArray("previous\r\n"));
        file.Close();
    }
    EXPECT_EQ(ReadAll(path), QByteArray("a,b\r\nc\r\n"));
    {
        CTextFile file;
        ASSERT_TRUE(file.Open(path, CTextFile::modeWrite));
        file.WriteString(QStringLiteral("cut short\n"));
        // Dropped unclosed, as when an exception leaves the writer.
    }
    EXPECT_EQ(ReadAll(path), QByteArray("a,b\r\nc\r\n"));
    EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("out.csv")});
}

#ifdef Q_OS_UNIX
// A process killed in the middle of an export runs no destructor: the
// target is still the previous file.
TEST(TextFileWrite, AKillInTheMiddleLeavesThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    WriteAll(path, "previous\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CTextFile file;
        if (!file.Open(path, CTextFile::modeWrite))
            ::_exit(2);
        for (int i = 0; i < 10000; ++i)
            file.WriteString(QStringLiteral("a line of the export\n"));
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadAll(path), QByteArray("previous\r\n"));
}
#endif

TEST(TextFileWrite, AFullDiskThrowsItsCauseAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    WriteAll(path, "previous\r\n");
    // Out of room at once, and after the first line.
    for (const qint64 room : {qint64(0), qint64(5)}) {
        tess_support::ScopedFullDisk full(room);
        CTextFile file;
        ASSERT_TRUE(file.Open(path, CTextFile::modeWrite));
        try {
            file.WriteString(QStringLiteral("abc\n"));
            file.WriteString(QStringLiteral("defghi\n"));
            file.Close();
            ADD_FAILURE() << "no failure with room for " << room;
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
            EXPECT_EQ(e.GetErrorMessage(), path + QStringLiteral(": ") + LoadQuorString(40028));
            EXPECT_EQ(LoadQuorString(40028), QStringLiteral("The disk is full."));
        }
        // Closing after the failure says it again instead of putting a cut file in place.
        EXPECT_THROW(file.Close(), CFileException);
        EXPECT_EQ(ReadAll(path), QByteArray("previous\r\n")) << room;
    }
    EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("out.csv")});
}

#ifdef Q_OS_UNIX
// A file below the write buffer's size meets the full disk only at the last
// flush: every way of writing keeps the previous file and tells the cause.
TEST(SaveFileWrite, AFullDiskAtTheLastFlushKeepsThePreviousFile)
{
    if (!tess_support::FullAtFlushFile::Available())
        GTEST_SKIP() << "no always-full device here";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    const QByteArray previous(7500, 'p');
    WriteAll(path, previous);
    const struct {
        const char* how;
        std::function<void()> write;
    } writers[] = {
        {"whole", [&] { CSaveFile::WriteWhole(path, "a,b\r\n"); }},
        {"device", [&] {
             CSaveFile file(path);
             file.Open();
             ASSERT_EQ(file.Device()->write("BM....", 6), 6);
             file.Commit();
         }},
        {"text file", [&] {
             CTextFile file;
             ASSERT_TRUE(file.Open(path, CTextFile::modeWrite));
             file.WriteString(QStringLiteral("a,b\n"));
             file.Close();
         }},
    };
    tess_support::ScopedFullAtFlush full;
    for (const auto& w : writers) {
        try {
            w.write();
            ADD_FAILURE() << w.how << ": no failure";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull) << w.how;
            EXPECT_EQ(e.GetErrorMessage(), path + QStringLiteral(": The disk is full.")) << w.how;
        }
        EXPECT_EQ(ReadAll(path), previous) << w.how;
        EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("out.csv")}) << w.how;
    }
}

// Something other than a regular file at the name is never replaced by one.
TEST(SaveFileWrite, AFifoOrAFolderAtTheTargetIsRefusedAndStays)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.csv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString link = dir.filePath(QStringLiteral("link.csv"));
    ASSERT_TRUE(QFile::link(fifo, link));
    for (const QString& path : {fifo, folder, link}) {
        const int cause = path == folder ? CFileException::isAFolder : CFileException::notRegularFile;
        const QString text = path == folder ? QStringLiteral("The selected path is a folder, not a file.")
                                            : QStringLiteral("This is not a regular file (it is a pipe, a device or a socket). Choose a regular file.");
        try {
            CSaveFile::WriteWhole(path, "x\r\n");
            ADD_FAILURE() << path.toStdString();
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, cause);
            EXPECT_EQ(e.GetErrorMessage(), path + QStringLiteral(": ") + text);
        }
        CTextFile file;
        EXPECT_FALSE(file.Open(path, CTextFile::modeWrite)) << path.toStdString();
        EXPECT_EQ(file.LastErrorCause(), cause);
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // A link to a regular file is followed and the file it names replaced.
    const QString plain = dir.filePath(QStringLiteral("plain.csv"));
    WriteAll(plain, "old");
    const QString toPlain = dir.filePath(QStringLiteral("to-plain.csv"));
    ASSERT_TRUE(QFile::link(plain, toPlain));
    CSaveFile::WriteWhole(toPlain, "new");
    EXPECT_EQ(ReadAll(plain), QByteArray("new"));
}
#endif

TEST(TextFileWrite, AFolderThatCannotTakeTheFileIsNamedAtOpen)
{
    QTemporaryDir dir;
    CTextFile file;
    EXPECT_FALSE(file.Open(dir.filePath(QStringLiteral("no/such/folder/out.csv")), CTextFile::modeWrite));
    EXPECT_NE(file.LastErrorCause(), 0);
    EXPECT_THROW(CSaveFile::WriteWhole(dir.filePath(QStringLiteral("no/such/x")), "x"), CFileException);
}

// One mapping from the system's error number to the program's texts: each
// cause a user can act on has its own words, never the unexpected error.
TEST(SaveFileCause, FileErrorsAreToldByTheProgramsTexts)
{
    const struct {
        int fileError;
        int err;
        int cause;
        UINT text;
    } cases[] = {
        {QFileDevice::ResourceError, 0, CFileException::diskFull, 40028},
        {QFileDevice::WriteError, ENOSPC, CFileException::diskFull, 40028},
        {QFileDevice::OpenError, EACCES, CFileException::accessDenied, 40024},
        {QFileDevice::OpenError, EPERM, CFileException::accessDenied, 40024},
        {QFileDevice::OpenError, EROFS, CFileException::readOnlyDisk, 40032},
        {QFileDevice::OpenError, ENOENT, CFileException::folderMissing, 40035},
        {QFileDevice::OpenError, ENOTDIR, CFileException::notAFolder, 40034},
        {QFileDevice::OpenError, ENAMETOOLONG, CFileException::nameTooLong, 40033},
        {QFileDevice::OpenError, EMFILE, CFileException::tooManyOpenFiles, 40023},
        {QFileDevice::OpenError, ENFILE, CFileException::tooManyOpenFiles, 40023},
        {QFileDevice::OpenError, EISDIR, CFileException::isAFolder, 40030},
        {QFileDevice::OpenError, EBUSY, CFileException::sharingViolation, 40027},
        {QFileDevice::WriteError, EFBIG, CFileException::tooLarge, 40037},
        {QFileDevice::WriteError, EIO, CFileException::hardIO, 40026},
        {QFileDevice::WriteError, 0, CFileException::genericException, 40029},
    };
    for (const auto& c : cases) {
        const int cause = CSaveFile::CauseOf(c.fileError, c.err);
        EXPECT_EQ(cause, c.cause) << c.fileError << " " << c.err;
        EXPECT_EQ(CFileException(cause, QStringLiteral("x.csv")).GetErrorMessage(),
                  QStringLiteral("x.csv: ") + LoadQuorString(c.text));
    }
    // The words themselves, as the user reads them.
    EXPECT_EQ(LoadQuorString(40032), QStringLiteral("The disk or folder is read-only. Choose a folder you may write to."));
    EXPECT_EQ(LoadQuorString(40035),
              QStringLiteral("The folder does not exist. Choose an existing folder, or create it first."));
}

#ifdef Q_OS_UNIX
// The causes as the system really gives them, through the one writer every
// save and export uses.
TEST(SaveFileCause, EachRefusedWriteIsToldByItsCause)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.txt"));
    WriteAll(plain, "x");
    ASSERT_TRUE(QDir().mkdir(dir.filePath(QStringLiteral("folder.csv"))));
    const struct {
        QString path;
        int cause;
    } cases[] = {
        {dir.filePath(QStringLiteral("no/such/out.csv")), CFileException::folderMissing},
        {plain + QStringLiteral("/out.csv"), CFileException::notAFolder},
        {dir.filePath(QString(300, QLatin1Char('n')) + QStringLiteral(".csv")), CFileException::nameTooLong},
        {dir.filePath(QStringLiteral("folder.csv")), CFileException::isAFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            CSaveFile::WriteWhole(c.path, "x");
            ADD_FAILURE() << "written";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, c.cause);
        }
    }
    // Out of file handles: in a child of its own, which may use them all up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        while (::open("/dev/null", O_RDONLY) >= 0) {
        }
        int cause = 0;
        try {
            CSaveFile::WriteWhole(dir.filePath(QStringLiteral("many.csv")), "x");
        } catch (const CFileException& e) {
            cause = e.m_cause;
        }
        ::_exit(cause);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), int(CFileException::tooManyOpenFiles));
}
#endif

#ifdef Q_OS_LINUX
// A real full file system: a small tmpfs in a mount namespace of this
// thread, where the test may make one.
TEST(TextFileWrite, OnAFullFileSystemTheWriteFailsAndThePreviousFileStays)
{
    QTemporaryDir dir;
    if (::unshare(CLONE_NEWNS) != 0)
        GTEST_SKIP() << "no mount namespace here";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tessfull", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs here";
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    WriteAll(path, "previous\r\n");
    try {
        CTextFile file;
        ASSERT_TRUE(file.Open(path, CTextFile::modeWrite));
        const QString line = QString(99, QLatin1Char('x')) + QLatin1Char('\n');
        for (int i = 0; i < 2000; ++i)
            file.WriteString(line);
        file.Close();
        ADD_FAILURE() << "200 KB written to a 64 KB file system";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_TRUE(e.GetErrorMessage().endsWith(QStringLiteral("The disk is full."))) << e.GetErrorMessage().toStdString();
    }
    EXPECT_EQ(ReadAll(path), QByteArray("previous\r\n"));
    EXPECT_EQ(Names(dir.path()), QStringList{QStringLiteral("out.csv")});
    ::umount2(QFile::encodeName(dir.path()).constData(), MNT_DETACH);
}

// A read-only file system: the save says so, not that something unexpected
// happened, and the file there stays.
TEST(TextFileWrite, OnAReadOnlyFileSystemTheWriteSaysItIsReadOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    WriteAll(path, "previous\r\n");
    if (::unshare(CLONE_NEWNS) != 0)
        GTEST_SKIP() << "no mount namespace here";
    const QByteArray where = QFile::encodeName(dir.path());
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(where.constData(), where.constData(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "no bind mount here";
    if (::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount2(where.constData(), MNT_DETACH);
        GTEST_SKIP() << "no read-only mount here";
    }
    try {
        CSaveFile::WriteWhole(path, "new\r\n");
        ADD_FAILURE() << "written on a read-only file system";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::readOnlyDisk);
        EXPECT_EQ(e.GetErrorMessage(), path + QStringLiteral(": ") + LoadQuorString(40032));
    }
    CTextFile file;
    EXPECT_FALSE(file.Open(path, CTextFile::modeWrite));
    EXPECT_EQ(file.LastErrorCause(), int(CFileException::readOnlyDisk));
    ::umount2(where.constData(), MNT_DETACH);
    EXPECT_EQ(ReadAll(path), QByteArray("previous\r\n"));
}
#endif

TEST(CsvField, SeparatorsQuotesLineEndsAndFormulasAreQuoted)
{
    const struct {
        const char* text;
        const char* separator;
        const char* written;
    } cases[] = {
        // Plain texts stay byte for byte.
        {"Hall A", ",", "Hall A"},
        {"", ",", ""},
        {"Block C; 3rd floor", ",", "Block C; 3rd floor"},
        // The list separator, a quote, a line end.
        {"Block C, 3rd floor", ",", "\"Block C, 3rd floor\""},
        {"Block C; 3rd floor", ";", "\"Block C; 3rd floor\""},
        {"Block C, 3rd floor", ";", "Block C, 3rd floor"},
        {"The \"big\" room", ",", "\"The \"\"big\"\" room\""},
        {"two\nlines", ",", "\"two\nlines\""},
        {"cr\rhere", ",", "\"cr\rhere\""},
        // A formula is shown, not computed; numbers stay numbers.
        {"=CC()", ",", "\"'=CC()\""},
        {"+1+2", ",", "\"'+1+2\""},
        {"-x", ",", "\"'-x\""},
        {"@SUM(A1)", ",", "\"'@SUM(A1)\""},
        {"-", ",", "\"'-\""},
        {"=A1,\"b\"", ",", "\"'=A1,\"\"b\"\"\""},
        {"-12", ",", "-12"},
        {"+3.5", ",", "+3.5"},
        {"-0,5", ";", "-0,5"},
        {"-1e3", ",", "-1e3"},
        {"a=b", ",", "a=b"},
        // A spreadsheet that trims spaces on import sees the character after them.
        {" =1+1", ",", "\"' =1+1\""},
        {"  @SUM(A1)", ",", "\"'  @SUM(A1)\""},
        {"\t+A2", ",", "\"'\t+A2\""},
        {" -x", ";", "\"' -x\""},
        {" -12", ",", " -12"},
        {"   ", ",", "   "},
        {"a =b", ",", "a =b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(c.text), QString::fromLatin1(c.separator)).toStdString(), c.written)
            << c.text;
}
