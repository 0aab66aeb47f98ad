/*
 * Sorts the arguments into flags and plain parameters and derives the file to open. FileToOpen
 * parses first and resets afterwards, because the reset drops the file name only while FlagJ or
 * FlagK is still set. So "-J a.vdz" opens nothing, while "-A a.vdz" opens a.vdz.
 */
#include "app/QuorPipingCommandLineInfo.h"

bool CQuorPipingCommandLineInfo::IsFlag(const QString& arg, QString* flag)
{
    QString text;
    // A lone "-" is too short for a flag and counts as a plain parameter.
    if (arg.size() >= 2 && arg.at(0) == QLatin1Char('-'))
        text = arg.mid(1);
    else if (arg.size() == 2 && arg.at(0) == QLatin1Char('/'))
        text = arg.mid(1);
    else
        return false;
    if (flag)
        *flag = text;
    return true;
}

void CQuorPipingCommandLineInfo::ParseArguments(const QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString flag;
        const bool isFlag = IsFlag(args.at(i), &flag);
        ParseParam(isFlag ? flag : args.at(i), isFlag, i + 1 == args.size());
    }
}

void CQuorPipingCommandLineInfo::ParseParam(const QString& param, bool isFlag, bool /*isLast*/)
{
    if (isFlag) {
        // J and A match in capitals only, K in either case; an unknown flag is ignored.
        if (param == QLatin1String("J"))
            FlagJ = 1;
        else if (param == QLatin1String("A"))
            FlagA = 1;
        else if (param.compare(QLatin1String("K"), Qt::CaseInsensitive) == 0)
            FlagK = 1;
        return;
    }
    // The first plain parameter is the file to open.
    if (m_strFileName.isEmpty()) {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
    // Order matters: "-J a.csv" fills ImportPath, "a.csv -J" leaves it empty.
    if ((FlagJ && ImportPath.isEmpty()) || (FlagK && ImportPath.isEmpty()))
        ImportPath = param;
}

void CQuorPipingCommandLineInfo::ResetImportFlags()
{
    const bool importFlag = FlagJ || FlagK;
    FlagK = 0;
    FlagJ = 0;
    if (importFlag) {
        m_strFileName.clear();
        m_nShellCommand = FileNew;
    }
}

QString CQuorPipingCommandLineInfo::FileToOpen(const QStringList& args)
{
    CQuorPipingCommandLineInfo info;
    info.ParseArguments(args);
    info.ResetImportFlags();
    return info.m_strFileName;
}
