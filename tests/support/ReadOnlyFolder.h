#pragma once
// A folder made read-only for the test process alone, the way a read-only
// disk refuses a write (EROFS), even to the superuser a test may run as:
// the folder is mounted over itself read-only in a mount namespace of the
// process's own. Folders given as writable stay writable below it. Where
// the system allows no such mount, Active() is false and the test skips.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mount.h>
#endif

namespace tess_support {

class ScopedReadOnlyFolder {
public:
    explicit ScopedReadOnlyFolder(const QString& folder, const QStringList& writable = {})
    {
#ifdef Q_OS_LINUX
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        // The writable folders are mounts of their own first, so that the
        // read-only mount of the folder, taking them along, leaves them be.
        for (const QString& w : writable) {
            const QByteArray path = QFile::encodeName(w);
            if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
                Undo();
                return;
            }
            m_mounts.prepend(path);
        }
        const QByteArray path = QFile::encodeName(folder);
        if (::mount(path.constData(), path.constData(), nullptr, MS_BIND | MS_REC, nullptr) != 0) {
            Undo();
            return;
        }
        m_mounts.prepend(path);
        m_active = ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        if (!m_active)
            Undo();
#else
        Q_UNUSED(folder);
        Q_UNUSED(writable);
#endif
    }
    ~ScopedReadOnlyFolder() { Undo(); }
    ScopedReadOnlyFolder(const ScopedReadOnlyFolder&) = delete;
    ScopedReadOnlyFolder& operator=(const ScopedReadOnlyFolder&) = delete;

    bool Active() const { return m_active; }

private:
    void Undo()
    {
#ifdef Q_OS_LINUX
        for (const QByteArray& path : m_mounts)
            ::umount2(path.constData(), MNT_DETACH);
#endif
        m_mounts.clear();
        m_active = false;
    }

    QList<QByteArray> m_mounts;
    bool m_active = false;
};

} // namespace tess_support
