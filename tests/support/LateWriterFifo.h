#pragma once
// A FIFO standing where a file is read, whose writer comes late: a reader
// that waits on it gets the bytes after the delay, one that refuses what is
// no regular file answers at once (and the writer then finds no reader).
#include <chrono>
#include <thread>
#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tess_support {

class LateWriterFifo {
public:
    LateWriterFifo(const QString& path, const QByteArray& bytes) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (!m_made)
            return;
        m_writer = std::thread([this, bytes] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                return;
            [[maybe_unused]] const ssize_t written = ::write(fd, bytes.constData(), size_t(bytes.size()));
            ::close(fd);
        });
    }
    ~LateWriterFifo()
    {
        if (m_writer.joinable())
            m_writer.join();
        if (m_made)
            ::unlink(m_path.constData());
    }
    LateWriterFifo(const LateWriterFifo&) = delete;
    LateWriterFifo& operator=(const LateWriterFifo&) = delete;

    bool Made() const { return m_made; }

private:
    QByteArray m_path;
    bool m_made = false;
    std::thread m_writer;
};

} // namespace tess_support
#endif
