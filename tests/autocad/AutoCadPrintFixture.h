#pragma once
// A print's surroundings in the tests: the suite folder in a temporary one,
// the blocks of a fixed program folder, a stub drawing program the settings
// name, and a starter that records instead of starting it.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include "autocad/AcScrOutput.h"
#include "framework/QuorPaths.h"
#include "support/ControlNetworkFixture.h"
#include "support/ExecutableFile.h"

class RecordingStarter : public IAcProcessStarter {
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        this->program = program;
        this->arguments = arguments;
        ++starts;
        return answer;
    }
    QString program;
    QStringList arguments;
    int starts = 0;
    bool answer = true; // false: the start fails
};

class AutoCadPrintTest : public netfix::ControlNetworkTest {
protected:
    void SetUp() override
    {
        netfix::ControlNetworkTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        ReadFromProgramFolder();
        QuorPaths::SetSuiteDir(m_dir.filePath(QStringLiteral("suite")));
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CAcScrOutput::SetProcessStarter(&m_starter);
        m_program = m_dir.filePath(QStringLiteral("acadlt"));
        ASSERT_TRUE(WriteExecutableFile(m_program));
        m_app->SetAutoCadPath(m_program);
        m_app->SetAutoCadVersion(512);
    }
    void TearDown() override
    {
        CAcScrOutput::SetProcessStarter(nullptr);
        QuorPaths::SetSuiteDir({});
        QuorPaths::SetProgramDir({});
        netfix::ControlNetworkTest::TearDown();
    }
    // What must be read from beside the real program before the folder is fixed.
    virtual void ReadFromProgramFolder() {}

    QTemporaryDir m_dir;
    RecordingStarter m_starter;
    QString m_program;
};
