/*
 * Checks a lock file that admits one running copy: a living holder keeps the second out, while a
 * file naming a process that no longer runs does not.
 */
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/SingleInstance.h"

namespace {

TEST(SingleInstance, ASecondCopyCannotTakeTheLockUntilTheFirstEnds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("instance.lock");
    {
        CSingleInstance first(path);
        ASSERT_TRUE(first.TryLock());
        CSingleInstance second(path);
        EXPECT_FALSE(second.TryLock());
    }
    CSingleInstance third(path);
    EXPECT_TRUE(third.TryLock());
}

TEST(SingleInstance, ALockLeftByADeadCopyDoesNotBlock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("instance.lock");
    // The lock file of a copy that died: a process id nobody has, this host.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The host must be this one, as a process id says nothing about a process on another machine.
    f.write("2147483646\ntessarine\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    f.close();
    CSingleInstance next(path);
    EXPECT_TRUE(next.TryLock());
}

} // namespace
