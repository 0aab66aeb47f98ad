/*
 * Resolves the program's folders, taking a redirected path from one shared record when it is not
 * empty and otherwise asking Qt or the system on each call. Nothing is cached, so a setter takes
 * effect at the next call. No folder is created here.
 */
#include "framework/QuorPaths.h"

#include <iterator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
struct Dirs {
    QString program, suite, documents;
};
Dirs& Overrides()
{
    static Dirs d;
    return d;
}
} // namespace

QString QuorPaths::ProgramDir()
{
    if (!Overrides().program.isEmpty())
        return Overrides().program;
    // applicationDirPath() needs an application object, hence the other route below.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // No application object yet (the start, library tests): the executable's folder.
#ifdef Q_OS_WIN
    wchar_t path[32768];
    // A return of 0 is a failure and one equal to the buffer size is a truncated path, so neither
    // is taken as the program's path.
    const DWORD n = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    if (n > 0 && n < DWORD(std::size(path)))
        return QFileInfo(QDir::fromNativeSeparators(QString::fromWCharArray(path, int(n)))).absolutePath();
    return QDir::currentPath();
#else
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return exe.exists() ? QFileInfo(exe.symLinkTarget()).absolutePath() : QDir::currentPath();
#endif
}

QString QuorPaths::SuiteDir()
{
    if (!Overrides().suite.isEmpty())
        return Overrides().suite;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Ombrelis");
}

QString QuorPaths::WorkDir()
{
    // Built on SuiteDir(), so redirecting the suite folder moves this one with it.
    return SuiteDir() + QStringLiteral("/work");
}

QString QuorPaths::DocumentsDir()
{
    if (!Overrides().documents.isEmpty())
        return Overrides().documents;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void QuorPaths::SetProgramDir(const QString& dir) { Overrides().program = dir; }
void QuorPaths::SetSuiteDir(const QString& dir) { Overrides().suite = dir; }
void QuorPaths::SetDocumentsDir(const QString& dir) { Overrides().documents = dir; }
