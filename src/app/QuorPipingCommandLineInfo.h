#pragma once
#include <QString>
#include <QStringList>
#include "EngineExport.h"

// The program's command line: an optional project file, and the flags /J,
// /A and /K, which are recognised but start nothing. A flag is "-X" or
// exactly the two characters "/X", so an absolute path such as
// "/home/u/p.vdz" is a file name and never a flag.
class QUORENGINE_API CQuorPipingCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen };

    // Parses the arguments after the program's own name.
    void ParseArguments(const QStringList& args);
    // One argument, with its flag character(s) stripped when isFlag.
    void ParseParam(const QString& param, bool isFlag, bool isLast);
    // Whether an argument is a flag; *flag receives the text after the mark.
    static bool IsFlag(const QString& arg, QString* flag);
    // Start-up clears /K and /J. A file named with either is not opened: the
    // program starts as if no file were named.
    void ResetImportFlags();
    // The file a start with these arguments opens (after the program's own
    // name); empty when it opens none.
    static QString FileToOpen(const QStringList& args);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    int FlagJ = 0;
    int FlagA = 0;
    int FlagK = 0;
    QString ImportPath;
};
