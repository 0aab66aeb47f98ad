#pragma once
// A save file whose device runs out of room after a given number of bytes,
// the way a full disk fails a write, handed to every CSaveFile while alive.
#include <cerrno>
#include <QSaveFile>
#include "framework/SaveFile.h"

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

} // namespace tess_support
