/*
 * Starts AutoCAD, or failing that the desktop's program for scripts, on a script already written
 * to disk. StartAutoCad tests the chosen path, builds the argument list for the version and passes
 * both to a starter, which does not wait for the program to end. The starter is held in one static
 * pointer, so a replacement installed through SetProcessStarter serves every later call.
 */
#include "autocad/AcScrOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include "framework/UiHooks.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

IAcProcessStarter::~IAcProcessStarter() = default;
CAcScrOutput::~CAcScrOutput() = default;

namespace {

class ProcessStarter : public IAcProcessStarter {
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
#ifdef Q_OS_WIN
        process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
            // Windows reads wShowWindow only when this flag is set; without it the request for a
            // maximized window would be ignored.
            a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            a->startupInfo->wShowWindow = SW_SHOWMAXIMIZED;
        });
#endif
        return process.startDetached();
    }
};

IAcProcessStarter*& Starter()
{
    // Not owned, so an installed starter must stay alive until it is replaced or reset to null.
    static IAcProcessStarter* starter = nullptr;
    return starter;
}

} // namespace

void CAcScrOutput::SetProcessStarter(IAcProcessStarter* starter)
{
    Starter() = starter;
}

QStringList CAcScrOutput::AutoCadArguments(int version, const QString& scriptPath)
{
    const QString drawing = QString::fromLatin1(kTemplateDrawing);
    const QString script = QDir::toNativeSeparators(scriptPath);
    // Version 1 gets the drawing and script by position; other values get the /t and /b switches.
    if (version == 1)
        return {drawing, script};
    return {QStringLiteral("/t"), drawing, QStringLiteral("/b"), script};
}

int CAcScrOutput::StartAutoCad(int version, const QString& autocadPath, const QString& scriptPath)
{
    const QFileInfo program(autocadPath);
    if (IsProgram(autocadPath)) {
        static ProcessStarter process;
        IAcProcessStarter* starter = Starter() ? Starter() : &process;
        return starter->StartDetached(program.absoluteFilePath(), AutoCadArguments(version, scriptPath)) ? 1 : 0;
    }
#ifdef Q_OS_WIN
    return 0;
#else
    return QuorOpenWithAssociatedProgram(scriptPath) ? 1 : 0;
#endif
}

bool CAcScrOutput::IsProgram(const QString& path)
{
    const QFileInfo program(path);
    return !path.isEmpty() && program.isFile() && program.isExecutable();
}
