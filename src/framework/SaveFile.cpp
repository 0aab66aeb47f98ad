#include "framework/SaveFile.h"

#include <cerrno>
#include <QFile>
#include <QSaveFile>
#include "framework/Exceptions.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#else
#include <QFileInfo>
#endif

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
    case EPERM:
    case EROFS: return CFileException::accessDenied;
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG: return CFileException::badPath;
    case EMFILE:
    case ENFILE: return CFileException::tooManyOpenFiles;
    case EIO: return CFileException::hardIO;
    case EISDIR: return CFileException::invalidFile;
    default: break;
    }
    if (fileDeviceError == QFileDevice::PermissionsError)
        return CFileException::accessDenied;
    return CFileException::genericException;
}

void CSaveFile::SetDeviceFactory(DeviceFactory factory)
{
    Factory() = std::move(factory);
}

void CSaveFile::Record(int err)
{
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
        m_cause = CFileException::invalidFile;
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
