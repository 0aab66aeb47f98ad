#pragma once
// A FIFO standing where a file is read, whose writer comes late: a reader
// that waits on it gets the bytes after the delay, one that refuses what is
// no regular file answers at once (and the writer then finds no reader).
// WriterFoundReader tells the two apart: a reader that refused only after
// the writer came (a blocking open) still answers the same, but was found.
#include <atomic>
#include <cerrno>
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
            // Without a reader a non-blocking open for writing fails with ENXIO.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            m_found = fd >= 0 ? 1 : errno == ENXIO ? 0 : -1;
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

    // Waits for the writer: true when it found the FIFO open for reading
    // (some reader was still waiting on it, or reading it), false when no
    // reader was there. Fails the other way on any other error.
    bool WriterFoundReader() const
    {
        if (m_writer.joinable())
            m_writer.join();
        return m_found.load() != 0;
    }

private:
    QByteArray m_path;
    bool m_made = false;
    std::atomic<int> m_found{-1};
    mutable std::thread m_writer;
};

} // namespace tess_support
#endif
