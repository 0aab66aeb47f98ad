#pragma once
// A save file whose device runs out of room after a given number of bytes,
// the way a full disk fails a write, handed to every CSaveFile while alive.
#include <cerrno>
#include <QSaveFile>
#include "framework/SaveFile.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tess_support {

class FullDiskFile : public QSaveFile {
public:
    FullDiskFile(const QString& path, qint64 room) : QSaveFile(path), m_room(room) {}

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        if (len > m_room) {
            errno = ENOSPC;
            return -1;
        }
        m_room -= len;
        return QSaveFile::writeData(data, len);
    }

private:
    qint64 m_room;
};

class ScopedFullDisk {
public:
    explicit ScopedFullDisk(qint64 room = 0)
    {
        CSaveFile::SetDeviceFactory(
            [room](const QString& path) { return std::make_unique<FullDiskFile>(path, room); });
    }
    ~ScopedFullDisk() { CSaveFile::SetDeviceFactory({}); }
    ScopedFullDisk(const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;
};

#ifdef Q_OS_UNIX
// A save file whose temporary file is swapped for the always-full device
// once open: what fits the write buffer is taken, and the disk says it is
// full only at the final flush, as a small file on a full disk does.
class FullAtFlushFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

    static bool Available() { return ::access("/dev/full", W_OK) == 0; }

    bool open(OpenMode mode) override
    {
        if (!QSaveFile::open(mode))
            return false;
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        const bool swapped = full >= 0 && ::dup2(full, int(handle())) >= 0;
        if (full >= 0)
            ::close(full);
        if (!swapped)
            cancelWriting();
        return swapped;
    }
};

class ScopedFullAtFlush {
public:
    ScopedFullAtFlush()
    {
        CSaveFile::SetDeviceFactory([](const QString& path) { return std::make_unique<FullAtFlushFile>(path); });
    }
    ~ScopedFullAtFlush() { CSaveFile::SetDeviceFactory({}); }
    ScopedFullAtFlush(const ScopedFullAtFlush&) = delete;
    ScopedFullAtFlush& operator=(const ScopedFullAtFlush&) = delete;
};
#endif

} // namespace tess_support
