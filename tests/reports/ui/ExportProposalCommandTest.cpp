// Proposal > Export Proposal File (20236) through the main frame.
#include "support/ShellFixture.h"
#include "ProposalShellFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/SettingsStore.h"

namespace {

class ExportProposalCommand : public ProposalShellTest {
public:
    QString Temp() const { return m_suite.filePath(QStringLiteral("Ombrelis/work/temp.csv")); }
};

} // namespace

TEST_F(ExportProposalCommand, WithoutProposalDataNoStopsAndYesWrites)
{
    // No proposal data: the chosen folder is not there. Message 739; No
    // writes nothing.
    NoProposalData();
    m_ui.QueueAnswer(kIdNo);
    ASSERT_TRUE(Frame()->Router().Execute(20236));
    ASSERT_FALSE(m_ui.messages.empty());
    EXPECT_EQ(m_ui.messages.back().text,
              QStringLiteral("Some data of the proposal file is not exist. Do you want to continue?"));
    EXPECT_FALSE(QFile::exists(Temp()));
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());

    m_ui.messages.clear();
    m_ui.QueueAnswer(kIdYes);
    ASSERT_TRUE(Frame()->Router().Execute(20236));
    EXPECT_TRUE(QFile::exists(Temp()));
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
    EXPECT_TRUE(m_ui.filesOpened[0].endsWith(QStringLiteral("PipingFormat.xlsx")));
}

TEST_F(ExportProposalCommand, WithTheSampleDataTheOptionsAreAskedFirst)
{
    const QString sample = QuorPaths::ProgramDir() + QStringLiteral("/proposal");
    ASSERT_TRUE(QFile::exists(sample + QStringLiteral("/CSV/propspec.csv")));
    CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("plan_select"), 1);
    SetUserSetting("plan_path", sample);

    // Cancel in Option Proposal ends the command.
    m_dialogs.Add([](QDialog* d) {
        SaveScreenshot(d, QStringLiteral("reports_option_proposal"));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(Frame()->Router().Execute(20236));
    EXPECT_FALSE(QFile::exists(Temp()));

    m_dialogs.Add(int(QDialog::Accepted));
    ASSERT_TRUE(Frame()->Router().Execute(20236));
    QFile f(Temp());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Line 16 of <common> names the proposal data folder.
    EXPECT_TRUE(bytes.contains(("\r\n" + QDir::toNativeSeparators(sample) + "\r\n").toUtf8()));
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
}

// Nothing installed, nothing chosen: the proposal data shipped beside the
// program serve, so no export of the project asks for missing data.
TEST_F(ExportProposalCommand, OnAFreshMachineTheShippedDataServeEveryExport)
{
    const QString sample = QDir::toNativeSeparators(QuorPaths::ProgramDir() + QStringLiteral("/proposal"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_ui.messages.clear();
        m_ui.filesOpened.clear();
        m_dialogs.Add(int(QDialog::Accepted));
        ASSERT_TRUE(Frame()->Router().Execute(20236));
        for (const auto& m : m_ui.messages)
            EXPECT_NE(m.text, QStringLiteral("Some data of the proposal file is not exist. Do you want to continue?"));
        QFile f(Temp());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(("\r\n" + sample + "\r\n").toUtf8()));
        EXPECT_EQ(m_ui.filesOpened.size(), 1);
    }
}
