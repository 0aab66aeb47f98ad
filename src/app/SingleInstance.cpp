#include "app/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

QString CSingleInstance::DefaultLockPath()
{
    const QString overridden = qEnvironmentVariable("TESSARINE_INSTANCE_LOCK");
    if (!overridden.isEmpty())
        return overridden;
    // The runtime folder is the user's own; the temporary folder may be shared,
    // so the user's name goes into the file name there.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString name = QStringLiteral("VARENTO Ardentis.lock");
    if (dir.isEmpty()) {
        dir = QDir::tempPath();
        QString user = qEnvironmentVariable("USER");
        if (user.isEmpty())
            user = qEnvironmentVariable("USERNAME");
        name = QStringLiteral("VARENTO Ardentis-%1.lock").arg(user);
    }
    return QDir(dir).absoluteFilePath(name);
}

CSingleInstance::CSingleInstance(const QString& lockPath) : m_lock(std::make_unique<QLockFile>(lockPath))
{
    // Never wait on another copy's lock, however old: only a dead owner makes it stale.
    m_lock->setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::TryLock()
{
    return m_lock->tryLock(0);
}
