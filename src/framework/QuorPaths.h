#pragma once
#include <QString>
#include "framework/QuorBaseExport.h"

// The folders the program uses; never the current directory.
class QUORBASE_API QuorPaths {
public:
    // Catalogue files, block drawings, templates and side files.
    static QString ProgramDir();
    // The suite's data folder: area.csv, histories, work/.
    static QString SuiteDir();
    static QString WorkDir();
    static QString DocumentsDir();
    // Tests redirect the folders; an empty path restores the default. The
    // start fixes the program folder before its workers ask for it.
    static void SetProgramDir(const QString& dir);
    static void SetSuiteDir(const QString& dir);
    static void SetDocumentsDir(const QString& dir);
};
