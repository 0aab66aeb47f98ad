#include "framework/SaveFile.h"

#include <cerrno>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include "framework/Exceptions.h"
#include "framework/RegularFile.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#endif
#include <QFileInfo>

namespace {

CSaveFile::DeviceFactory& Factory()
{
    static CSaveFile::DeviceFactory factory;
    return factory;
}

} // namespace

CSaveFile::CSaveFile(const QString& path) : m_path(path)
{
    const QByteArray bytes = FileNameBytes(path);
    if (bytes != QFile::encodeName(path))
        m_keptName = bytes;
}

CSaveFile::~CSaveFile()
{
    Discard();
}

int CSaveFile::CauseOf(int fileDeviceError, int err)
{
    // Qt tells a full disk as a resource error; the number says it elsewhere.
    if (fileDeviceError == QFileDevice::ResourceError || err == ENOSPC
#ifdef EDQUOT
        || err == EDQUOT
#endif
    )
        return CFileException::diskFull;
    switch (err) {
    case EACCES:
    case EPERM: return CFileException::accessDenied;
    case EROFS: return CFileException::readOnlyDisk;
    case ENOENT: return CFileException::folderMissing;
    case ENOTDIR: return CFileException::notAFolder;
    case ENAMETOOLONG: return CFileException::nameTooLong;
    case EMFILE:
    case ENFILE: return CFileException::tooManyOpenFiles;
    case EIO: return CFileException::hardIO;
    case EISDIR: return CFileException::isAFolder;
#ifdef EFBIG
    case EFBIG: return CFileException::tooLarge;
#endif
#ifdef ETXTBSY
    case ETXTBSY:
#endif
    case EBUSY: return CFileException::sharingViolation;
    default: break;
    }
    if (fileDeviceError == QFileDevice::PermissionsError)
        return CFileException::accessDenied;
    return CFileException::genericException;
}

int CSaveFile::WriteErrnoOf(const QString& path)
{
#ifdef Q_OS_UNIX
    // Asked of the folder the file goes into, as the write asked it.
    const QByteArray name = FileNameBytes(path);
    const qsizetype slash = name.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
    const QByteArray leaf = name.mid(slash + 1);
    const long nameMax = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (nameMax > 0 && leaf.size() > nameMax)
        return ENAMETOOLONG;
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno;
    if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return EISDIR;
    return 0;
#else
    Q_UNUSED(path);
    return 0;
#endif
}

void CSaveFile::SetDeviceFactory(DeviceFactory factory)
{
    Factory() = std::move(factory);
}

void CSaveFile::Record(int err)
{
    // Qt's open may leave no number behind; the folder tells what it refused.
    if (err == 0 && m_file && m_file->error() == QFileDevice::OpenError)
        err = WriteErrnoOf(m_path);
    const QFileDevice* device = m_byBytes ? static_cast<QFileDevice*>(m_byBytes.get()) : m_file.get();
    m_fileError = device ? int(device->error()) : 0;
    m_err = err;
    m_errorString = device ? device->errorString() : QString();
    m_cause = CauseOf(m_fileError, err);
    m_failed = true;
}

void CSaveFile::Fail(int err)
{
    Record(err);
    Discard();
    throw CFileException(m_cause, m_path);
}

bool CSaveFile::IsIrregularTarget(const QString& path)
{
#ifdef Q_OS_UNIX
    // A link is followed: the file it names is what gets replaced.
    struct stat st {};
    if (::stat(FileNameBytes(path).constData(), &st) != 0)
        return false;
    return !S_ISREG(st.st_mode);
#else
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
#endif
}

void CSaveFile::Open()
{
    m_failed = false;
    // The rename at Commit would put a regular file in place of a FIFO, a
    // device or a folder standing at the name.
    if (IsIrregularTarget(m_path)) {
        m_cause = QFileInfo(m_path).isDir() ? CFileException::isAFolder : CFileException::notRegularFile;
        m_failed = true;
        throw CFileException(m_cause, m_path);
    }
#ifdef Q_OS_UNIX
    if (!m_keptName.isEmpty()) {
        OpenByBytes();
        return;
    }
#endif
    m_file = Factory() ? Factory()(m_path) : std::make_unique<QSaveFile>(m_path);
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly))
        Fail(errno);
}

void CSaveFile::OpenByBytes()
{
#ifdef Q_OS_UNIX
    // Made new beside the target, under the user's file mask; an existing
    // target's permissions go to it, as a save keeps them.
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        m_tempName = m_keptName + ".~" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        errno = 0;
        fd = ::open(m_tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int err = errno;
        m_tempName.clear();
        Fail(err);
    }
    struct stat st {};
    if (::stat(m_keptName.constData(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    m_byBytes = std::make_unique<QFile>();
    if (!m_byBytes->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        const int err = errno;
        ::close(fd);
        Fail(err);
    }
#endif
}

void CSaveFile::CommitByBytes()
{
#ifdef Q_OS_UNIX
    errno = 0;
    if (!m_byBytes->flush() || ::fsync(m_byBytes->handle()) != 0)
        Fail(errno);
    m_byBytes->close();
    errno = 0;
    if (::rename(m_tempName.constData(), m_keptName.constData()) != 0)
        Fail(errno);
    m_tempName.clear();
    m_byBytes.reset();
#endif
}

bool CSaveFile::IsOpen() const
{
    if (m_byBytes)
        return m_byBytes->isOpen();
    return m_file && m_file->isOpen();
}

void CSaveFile::Write(const QByteArray& bytes)
{
    if (!IsOpen())
        throw CFileException(m_failed ? m_cause : int(CFileException::genericException), m_path);
    errno = 0;
    QIODevice* device = Device();
    if (device->write(bytes) != bytes.size())
        Fail(errno);
}

QIODevice* CSaveFile::Device()
{
    if (m_byBytes)
        return m_byBytes.get();
    return m_file.get();
}

void CSaveFile::Commit()
{
    // A failed write has thrown already; its cause stays the answer.
    if (!IsOpen())
        throw CFileException(m_failed ? m_cause : int(CFileException::genericException), m_path);
    if (m_byBytes) {
        CommitByBytes();
        return;
    }
    // The last buffered bytes go out here: the commit does not report a
    // failed final write and would put the cut file in place.
    errno = 0;
    if (!m_file->flush())
        Fail(errno);
    errno = 0;
    if (!m_file->commit()) {
        Record(errno);
        m_file.reset();
        throw CFileException(m_cause, m_path);
    }
    m_file.reset();
}

void CSaveFile::Discard()
{
    if (m_file && m_file->isOpen())
        m_file->cancelWriting();
    m_file.reset();
    m_byBytes.reset();
#ifdef Q_OS_UNIX
    if (!m_tempName.isEmpty())
        ::unlink(m_tempName.constData());
#endif
    m_tempName.clear();
}

void CSaveFile::WriteWhole(const QString& path, const QByteArray& bytes)
{
    CSaveFile file(path);
    file.Open();
    file.Write(bytes);
    file.Commit();
}

QString FailedWriteText(const QString& message, const CFileException& e)
{
    // A step that failed before any file was touched has nothing to name.
    if (e.m_cause == CFileException::none)
        return message;
    const QString cause = e.GetErrorMessage();
    return message.isEmpty() ? cause : message + QLatin1Char('\n') + cause;
}
