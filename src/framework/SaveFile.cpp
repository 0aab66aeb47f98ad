#include "framework/SaveFile.h"

#include <cerrno>
#include <QFile>
#include <QSaveFile>
#include "framework/Exceptions.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <QFileInfo>

namespace {

CSaveFile::DeviceFactory& Factory()
{
    static CSaveFile::DeviceFactory factory;
    return factory;
}

} // namespace

CSaveFile::CSaveFile(const QString& path) : m_path(path) {}

CSaveFile::~CSaveFile() = default;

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
    const QByteArray name = QFile::encodeName(path);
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
    m_fileError = m_file ? int(m_file->error()) : 0;
    m_err = err;
    m_errorString = m_file ? m_file->errorString() : QString();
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
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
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
    m_file = Factory() ? Factory()(m_path) : std::make_unique<QSaveFile>(m_path);
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly))
        Fail(errno);
}

bool CSaveFile::IsOpen() const
{
    return m_file && m_file->isOpen();
}

void CSaveFile::Write(const QByteArray& bytes)
{
    if (!IsOpen())
        throw CFileException(m_failed ? m_cause : int(CFileException::genericException), m_path);
    errno = 0;
    if (m_file->write(bytes) != bytes.size())
        Fail(errno);
}

QIODevice* CSaveFile::Device()
{
    return m_file.get();
}

void CSaveFile::Commit()
{
    // A failed write has thrown already; its cause stays the answer.
    if (!IsOpen())
        throw CFileException(m_failed ? m_cause : int(CFileException::genericException), m_path);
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
