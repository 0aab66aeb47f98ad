#pragma once
#include <memory>
#include <QString>
#include "EngineExport.h"

class QLockFile;

// Marks that one copy of the program runs for this user: a lock file that a
// second copy cannot take. A lock left by a copy that died is stale and
// does not block. The lock is released by the destructor.
class QUORENGINE_API CSingleInstance {
public:
    // The lock file of the current user (TESSARINE_INSTANCE_LOCK names another).
    static QString DefaultLockPath();

    explicit CSingleInstance(const QString& lockPath = DefaultLockPath());
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // True when this copy holds the lock (no other copy runs).
    bool TryLock();

private:
    std::unique_ptr<QLockFile> m_lock;
};
