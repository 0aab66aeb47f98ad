// The script file and the start of AutoCAD: tmp.scr byte for byte in the
// code page with CR LF, a failed write that starts nothing, the arguments
// each version gets, and the desktop's program when none is set.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include "autocad/AcScrFileOutputImpl.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/Exceptions.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/TextCodec.h"
#include "AutoCadPrintFixture.h"
#include "support/ExecutableFile.h"
#include "support/FullDisk.h"

namespace {

// Follows drawing commands from a generator into a script file on disk, and from that file to a
// started program. The file tests hand a generator to the file output and read the bytes back; the
// start tests call StartAutoCad with a recording starter, with a scripted desktop or with a real
// shell script. The suite folder, the code page and the process starter are static settings that
// outlive a test, so the fixture sets them up before and resets them after every test body.
class ScriptFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QuorPaths::SetSuiteDir(m_dir.filePath(QStringLiteral("Ombrelis")));
        CTextCodec::SetCurrent("windows-1252");
    }
    // The recording starters are locals of the test bodies and are gone by now, so the static
    // pointer to them must be cleared here. This also runs after a failed ASSERT has left the body
    // early.
    void TearDown() override
    {
        CAcScrOutput::SetProcessStarter(nullptr);
        QuorPaths::SetSuiteDir({});
        CTextCodec::SetCurrent({});
    }
    // Uses EXPECT and not ASSERT, because a fatal assertion returns without a value, which a
    // method returning QString cannot do.
    QString MakeExecutable(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(WriteExecutableFile(path, content));
        return path;
    }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ScriptFile, TheScriptIsWrittenInTheCodePageWithCrLf)
{
    const QString path = CAcScrGenerator::GetScriptPath();
    EXPECT_EQ(path, QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("Ombrelis/work/tmp.scr"))));
    CAcScrGeneratorImpl g(512, 0, 0, 0);
    g.AppendCommand(QStringLiteral("_osnap _off"));
    g.widthFactor = 1;
    // Six characters at height 1 and width factor 1 make the text 6 wide, hence the second point
    // 6.000000,0.000000 below. The u umlaut must come out as the single byte FC of windows-1252.
    g.AddText(0, 0, 1, QStringLiteral("M\u00fcller"));
    CAcScrFileOutputImpl out(path);
    ASSERT_EQ(out.Output(g), 1); // the work folder is made on the way
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("_osnap _off\r\n_TEXT _J _F 0.000000,0.000000 6.000000,0.000000 1.000000 M\xfcller\r\n"));
    f.close();

    // Every print replaces the file; an empty script is an empty file.
    CAcScrGeneratorImpl empty(512, 0, 0, 0);
    ASSERT_EQ(out.Output(empty), 1);
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST_F(ScriptFile, AFailedWriteKeepsNothingHalfAndNamesTheFile)
{
    // A file where the work folder should be: the folder cannot be made.
    QDir().mkpath(m_dir.filePath(QStringLiteral("Ombrelis")));
    QFile blocker(m_dir.filePath(QStringLiteral("Ombrelis/work")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("old");
    blocker.close();
    CAcScrGeneratorImpl g(512, 0, 0, 0);
    g.AddRedraw();
    CAcScrFileOutputImpl out(CAcScrGenerator::GetScriptPath());
    // A failure is reported as 0 here, and the output object keeps the cause until ThrowError
    // turns it into an exception.
    EXPECT_EQ(out.Output(g), 0);
    try {
        out.ThrowError();
        FAIL() << "no error";
    } catch (const CFileException& e) {
        EXPECT_TRUE(e.GetErrorMessage().contains(QStringLiteral("tmp.scr"))) << e.GetErrorMessage().toStdString();
    }
    QFile again(blocker.fileName());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), "old");
}

TEST_F(ScriptFile, AFullDiskIsToldAsOneAndThePreviousScriptStays)
{
    const QString path = CAcScrGenerator::GetScriptPath();
    CAcScrGeneratorImpl g(512, 0, 0, 0);
    g.AppendCommand(QStringLiteral("_osnap _off"));
    CAcScrFileOutputImpl out(path);
    ASSERT_EQ(out.Output(g), 1);
    // The generator keeps its first command, so a write that got through would leave two lines;
    // finding just the first one shows that the earlier file is still there.
    g.AppendCommand(QStringLiteral("_zoom _e"));
    {
        tess_support::ScopedFullDisk full;
        EXPECT_EQ(out.Output(g), 0);
    }
    try {
        out.ThrowError();
        FAIL() << "no error";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::diskFull);
        EXPECT_EQ(e.GetErrorMessage(), path + QStringLiteral(": The disk is full."));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("_osnap _off\r\n"));
}

TEST_F(ScriptFile, EachVersionGetsItsArguments)
{
    RecordingStarter starter;
    CAcScrOutput::SetProcessStarter(&starter);
    const QString program = MakeExecutable(QStringLiteral("acadlt"), "#!/bin/sh\n");
    const QString script = QStringLiteral("/home/u/My Work/tmp.scr");
    ASSERT_EQ(CAcScrOutput::StartAutoCad(1, program, script), 1);
    EXPECT_EQ(starter.program, QFileInfo(program).absoluteFilePath());
    EXPECT_EQ(starter.arguments, (QStringList{"VORDA.DWG", script}));
    // These versions share the form with switches, while version 1 above gets the bare drawing and
    // script. The script path has a space and must stay one entry of the list.
    for (int version : {512, 0, 7}) {
        ASSERT_EQ(CAcScrOutput::StartAutoCad(version, program, script), 1);
        EXPECT_EQ(starter.arguments, (QStringList{"/t", "VORDA.DWG", "/b", script})) << version;
    }
    starter.answer = false;
    EXPECT_EQ(CAcScrOutput::StartAutoCad(512, program, script), 0);
}

TEST_F(ScriptFile, WithoutAProgramTheDesktopOpensTheScript)
{
    RecordingStarter starter;
    CAcScrOutput::SetProcessStarter(&starter);
    CScriptedUi ui;
    // The Documents folder (the setting's fallback) and a file that cannot run.
    const QString notProgram = m_dir.filePath(QStringLiteral("readme.txt"));
    // The temporary QFile closes at the end of the statement and leaves an empty file without
    // execute permission.
    QFile(notProgram).open(QIODevice::WriteOnly);
    for (const QString& path : {m_dir.path(), notProgram, QString()}) {
        ui.filesOpened.clear();
        EXPECT_EQ(CAcScrOutput::StartAutoCad(512, path, QStringLiteral("/w/tmp.scr")), 1);
        EXPECT_EQ(ui.filesOpened, QStringList{"/w/tmp.scr"});
    }
    EXPECT_EQ(starter.starts, 0);
    ui.SetOpenResult(false);
    EXPECT_EQ(CAcScrOutput::StartAutoCad(512, m_dir.path(), QStringLiteral("/w/tmp.scr")), 0);
}

TEST_F(ScriptFile, AStubProgramReallyStartsWithTheArguments)
{
    const QString record = m_dir.filePath(QStringLiteral("args.txt"));
    // The stub writes its arguments to a side file and renames it when done. The loop below waits
    // just for the record to exist, so writing straight into it could let the test read half of
    // the arguments.
    const QString stub = MakeExecutable(QStringLiteral("stub-acad"),
                                        "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
                                        "mv \"$0.args.tmp\" \"" + record.toUtf8() + "\"\n");
    ASSERT_EQ(CAcScrOutput::StartAutoCad(512, stub, QStringLiteral("/w/my tmp.scr")), 1);
    QElapsedTimer t;
    t.start();
    // The program runs on its own after the start, so the test polls for up to ten seconds; if the
    // record never comes, the open below fails the test.
    while (!QFileInfo::exists(record) && t.elapsed() < 10000)
        QThread::msleep(20);
    QFile f(record);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "/t\nVORDA.DWG\n/b\n/w/my tmp.scr\n");
}
