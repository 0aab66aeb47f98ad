#include "framework/SaveFile.h"

#include <cerrno>
#include <QSaveFile>
#include "framework/Exceptions.h"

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

void CSaveFile::Fail(int err)
{
    m_cause = CauseOf(m_file ? int(m_file->error()) : 0, err);
    m_failed = true;
    Discard();
    throw CFileException(m_cause, m_path);
}

void CSaveFile::Open()
{
    m_failed = false;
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
    errno = 0;
    if (!m_file->commit()) {
        const int err = errno;
        m_cause = CauseOf(int(m_file->error()), err);
        m_file.reset();
        m_failed = true;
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
