#include <gtest/gtest.h>

#include "app/QuorPipingCommandLineInfo.h"

namespace {

struct CommandLineCase {
    QStringList args;
    const char* file; // after start-up's reset of /J and /K
    int flagJ, flagA, flagK;
    const char* importPath;
};

TEST(CommandLine, FlagsFilesAndTheResetOfJAndK)
{
    const CommandLineCase cases[] = {
        {{}, "", 0, 0, 0, ""},
        {{"p.vdz"}, "p.vdz", 0, 0, 0, ""},
        // An absolute path is a file, not a flag.
        {{"/home/u/p.vdz"}, "/home/u/p.vdz", 0, 0, 0, ""},
        {{"/K"}, "", 0, 0, 1, ""},
        {{"/k"}, "", 0, 0, 1, ""},
        {{"-K"}, "", 0, 0, 1, ""},
        // J and A keep their case; a lower-case one sets nothing.
        {{"/j"}, "", 0, 0, 0, ""},
        {{"/a"}, "", 0, 0, 0, ""},
        {{"/A"}, "", 0, 1, 0, ""},
        {{"/J", "/A"}, "", 1, 1, 0, ""},
        // With a file, /J or /K starts as if no file were named.
        {{"/J", "a.csv"}, "", 1, 0, 0, "a.csv"},
        {{"a.vdz", "/K"}, "", 0, 0, 1, ""},
        {{"/K", "/dev/null/b.csv"}, "", 0, 0, 1, "/dev/null/b.csv"}, // an absolute path is a file, not a flag
        // The first plain parameter is the file.
        {{"a.vdz", "b.vdz"}, "a.vdz", 0, 0, 0, ""},
        // Unknown flags are left alone.
        {{"/X", "c.vdz"}, "c.vdz", 0, 0, 0, ""},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        CQuorPipingCommandLineInfo info;
        info.ParseArguments(c.args);
        EXPECT_EQ(info.FlagJ, c.flagJ);
        EXPECT_EQ(info.FlagA, c.flagA);
        EXPECT_EQ(info.FlagK, c.flagK);
        EXPECT_EQ(info.ImportPath, QString::fromUtf8(c.importPath));
        info.ResetImportFlags();
        EXPECT_EQ(info.m_strFileName, QString::fromUtf8(c.file));
        EXPECT_EQ(info.m_nShellCommand, info.m_strFileName.isEmpty() ? CQuorPipingCommandLineInfo::FileNew
                                                                      : CQuorPipingCommandLineInfo::FileOpen);
        EXPECT_EQ(info.FlagJ, 0);
        EXPECT_EQ(info.FlagK, 0);
    }
}

} // namespace
