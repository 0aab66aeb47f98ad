/*
 * Opens and reads files named by the user or placed beside the program, and turns each failure
 * into a reason and a text. ReadRegularFile opens through OpenRegularFile, which gets the system's
 * bytes for the name from FileNameBytes; these are the original argument bytes if
 * FileNameFromArgument kept them. On failure the reason travels in RegularOpen and errno, is
 * mapped to RegularRead, and RegularReadText words it.
 */
#include "framework/RegularFile.h"

#include <cerrno>
#include <mutex>
#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include "framework/StringTable.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
std::mutex g_keptNamesMutex;
QHash<QString, QByteArray>& KeptNames()
{
    static QHash<QString, QByteArray> names;
    return names;
}
} // namespace

QString FileNameFromArgument(const char* bytes)
{
    const QByteArray raw(bytes);
    const QString name = QFile::decodeName(raw);
    // Only a name that does not encode back to the same bytes needs keeping; the rest can be
    // encoded again when opened.
    if (QFile::encodeName(name) != raw) {
        const std::lock_guard lock(g_keptNamesMutex);
        KeptNames().insert(name, raw);
    }
    return name;
}

QByteArray FileNameBytes(const QString& path)
{
    {
        const std::lock_guard lock(g_keptNamesMutex);
        const auto it = KeptNames().constFind(path);
        if (it != KeptNames().constEnd())
            return *it;
    }
    return QFile::encodeName(path);
}

RegularOpen OpenRegularFile(QFile& file, const QString& path)
{
#ifdef Q_OS_UNIX
    // O_NONBLOCK lets the open of a FIFO with no writer return at once. It is cleared again below
    // once the file proves regular.
    const int fd = ::open(FileNameBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EISDIR ? RegularOpen::folder : RegularOpen::failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // st starts zeroed, so a failed fstat is reported as notRegular, not as a folder.
        const bool folder = S_ISDIR(st.st_mode);
        ::close(fd);
        return folder ? RegularOpen::folder : RegularOpen::notRegular;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile owns the descriptor and closes it; on failure it is still ours to
    // close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        // close may overwrite errno, which ReadRegularFile reads to choose between notFound,
        // denied and failed.
        const int err = errno;
        ::close(fd);
        errno = err;
        return RegularOpen::failed;
    }
    return RegularOpen::opened;
#else
    const QFileInfo info(path);
    if (info.isDir())
        return RegularOpen::folder;
    if (info.exists() && !info.isFile())
        return RegularOpen::notRegular;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly) ? RegularOpen::opened : RegularOpen::failed;
#endif
}

bool ReadRegularFile(const QString& path, qint64 limit, QByteArray* bytes, RegularRead* why)
{
    // Stands in when the caller passes no why, so the code below can set the outcome without
    // testing for null.
    RegularRead unused;
    RegularRead& outcome = why ? *why : unused;
    QFile file;
    switch (OpenRegularFile(file, path)) {
    case RegularOpen::opened: break;
    case RegularOpen::folder: outcome = RegularRead::folder; return false;
    case RegularOpen::notRegular: outcome = RegularRead::notRegular; return false;
    case RegularOpen::failed:
        outcome = errno == ENOENT || errno == ENOTDIR ? RegularRead::notFound
                  : errno == EACCES || errno == EPERM ? RegularRead::denied
                                                      : RegularRead::failed;
        return false;
    }
    if (file.size() > limit) {
        outcome = RegularRead::tooLarge;
        return false;
    }
    // Read one byte past the limit: a file that grew since its size was
    // asked is still refused.
    QByteArray read = file.read(limit + 1);
    if (read.size() > limit) {
        outcome = RegularRead::tooLarge;
        return false;
    }
    // A failed read can look like a short or empty file, so the error state decides. *bytes is
    // left untouched on every failing path.
    if (file.error() != QFileDevice::NoError) {
        outcome = RegularRead::failed;
        return false;
    }
    *bytes = std::move(read);
    outcome = RegularRead::read;
    return true;
}

QString RegularReadText(const QString& path, RegularRead why, qint64 limit)
{
    QString text;
    switch (why) {
    case RegularRead::read: return QDir::toNativeSeparators(path);
    case RegularRead::notFound: text = LoadQuorString(40021); break;
    case RegularRead::folder: text = LoadQuorString(40030); break;
    case RegularRead::notRegular: text = LoadQuorString(40036); break;
    case RegularRead::denied: text = LoadQuorString(40024); break;
    case RegularRead::tooLarge:
        // Rounds up to whole megabytes: 16 << 20 gives 16, and a limit of one byte gives 1 rather
        // than 0.
        text = LoadQuorString(40038).replace(QLatin1String("%s"), QString::number((limit + (1 << 20) - 1) >> 20));
        break;
    case RegularRead::failed: text = LoadQuorString(40026); break;
    }
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + text;
}
