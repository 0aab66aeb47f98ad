#pragma once
#include <QString>
#include <QStringList>
#include "EngineExport.h"

class AcScrBaseGenerator;
class CAcScrGenerator;

// Starts a program as a process of its own, not waited for. The program
// installs the real one; tests observe what would start.
class QUORENGINE_API IAcProcessStarter {
public:
    virtual ~IAcProcessStarter();
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

// Where a written script goes.
class QUORENGINE_API CAcScrOutput {
public:
    virtual ~CAcScrOutput();
    virtual int Output(CAcScrGenerator& generator) = 0;

    static constexpr const char* kTemplateDrawing = "VORDA.DWG";

    // Starts AutoCAD on the template drawing with the script: the program
    // at autocadPath when it is an executable file, else (not on Windows,
    // where a script file is itself executable) the program the desktop
    // associates with scripts. Non-zero when something was started.
    static int StartAutoCad(int version, const QString& autocadPath, const QString& scriptPath);
    // True when path names a file that can be run: the test of a program the
    // user chose.
    static bool IsProgram(const QString& path);
    // The arguments given to AutoCAD for the version.
    static QStringList AutoCadArguments(int version, const QString& scriptPath);
    // Installs a starter (not owned); null restores the process starter.
    static void SetProcessStarter(IAcProcessStarter* starter);
};
