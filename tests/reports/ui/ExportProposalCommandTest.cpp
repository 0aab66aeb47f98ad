// Proposal > Export Proposal File (20236) through the main frame.
#include "support/ShellFixture.h"
#include "ProposalShellFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/RemoteControllerSpec.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "framework/SettingsStore.h"
#include "support/WorkbookReadBack.h"

namespace {

// Runs command 20236 through the main frame's router and judges it by what it leaves behind:
// messages, the temp.csv data file and the workbook handed over for opening. The inherited fixture
// gives the tests a suite folder in a temporary directory, so a temp.csv found there was written
// by the running test. Two settings steer the runs, plan_select and plan_path; together they name
// the proposal data folder, and the fixture clears both afterwards. Answers to message boxes go
// into m_ui and answers to dialogs into m_dialogs, and both must be queued before the command
// executes.
class ExportProposalCommand : public ProposalShellTest {
public:
    // The path follows the suite folder the fixture sets, Ombrelis inside m_suite, and must change
    // together with it.
    QString Temp() const { return m_suite.filePath(QStringLiteral("Ombrelis/work/temp.csv")); }
};

} // namespace

// The No run has to come first: once the Yes run has written temp.csv, its absence could no longer
// show that No stops the export.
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

    // Only the messages are cleared. filesOpened carries on from the No run, so the single entry
    // expected below also shows that No handed nothing over.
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
    // Stops here when the sample is not beside the program, so that missing data are not mistaken
    // for a failing export.
    ASSERT_TRUE(QFile::exists(sample + QStringLiteral("/CSV/propspec.csv")));
    // plan_select 1 makes the export take the folder in plan_path.
    CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("plan_select"), 1);
    SetUserSetting("plan_path", sample);

    // Cancel in Option Proposal ends the command.
    m_dialogs.Add([](QDialog* d) {
        SaveScreenshot(d, QStringLiteral("reports_option_proposal"));
        return int(QDialog::Rejected);
    });
    // The command still counts as executed when its dialog is cancelled; only the missing file
    // tells the two outcomes apart.
    ASSERT_TRUE(Frame()->Router().Execute(20236));
    EXPECT_FALSE(QFile::exists(Temp()));

    m_dialogs.Add(int(QDialog::Accepted));
    ASSERT_TRUE(Frame()->Router().Execute(20236));
    QFile f(Temp());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The line breaks on both sides make the folder match as a whole line, so a longer path that
    // merely contains it does not pass.
    const QByteArray bytes = f.readAll();
    // Line 16 of <common> names the proposal data folder.
    EXPECT_TRUE(bytes.contains(("\r\n" + QDir::toNativeSeparators(sample) + "\r\n").toUtf8()));
    // Nothing clears the list between the two runs, so one entry means the cancelled run opened no
    // workbook.
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
}

// Nothing installed, nothing chosen: the proposal data shipped beside the
// program serve, so no export of the project asks for missing data.
TEST_F(ExportProposalCommand, OnAFreshMachineTheShippedDataServeEveryExport)
{
    const QString sample = QDir::toNativeSeparators(QuorPaths::ProgramDir() + QStringLiteral("/proposal"));
    // The second round repeats the export on the state the first one left, and must not ask for
    // missing data either.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_ui.messages.clear();
        m_ui.filesOpened.clear();
        m_dialogs.Add(int(QDialog::Accepted));
        ASSERT_TRUE(Frame()->Router().Execute(20236));
        // Other messages are let through; only the question about missing data fails the round.
        for (const auto& m : m_ui.messages)
            EXPECT_NE(m.text, QStringLiteral("Some data of the proposal file is not exist. Do you want to continue?"));
        QFile f(Temp());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains(("\r\n" + sample + "\r\n").toUtf8()));
        // The list was emptied at the start of the round, so the one entry is this round's own
        // workbook.
        EXPECT_EQ(m_ui.filesOpened.size(), 1);
    }
}

// In inches and pounds the shipped data give every figure they give in mm
// and kg: the reference K system's outdoor unit, 1710 x 920 x 760 mm and
// 40 kg, is 67.3 x 36.2 x 29.9 inches (1710 / 25.4 = 67.32, 920 / 25.4 =
// 36.22, 760 / 25.4 = 29.92) and 88 lb (40 / 0.45359237 = 88.18); an
// indoor unit, which the data size in neither, has neither.
TEST_F(ExportProposalCommand, InInchesAndPoundsTheModelsHaveTheirDimensionsAndWeights)
{
    PassingSystem();
    // Set before the switch to the control view, so that a question raised on the way is answered
    // Yes. GiveEveryGroupARemoteController changes the default to OK afterwards.
    m_ui.SetDefaultAnswer(kIdYes);
    ASSERT_TRUE(Frame()->Router().Execute(20146));
    auto* view = qobject_cast<CQuorOptionalDeviceArrangementView*>(Frame()->ModeView());
    ASSERT_NE(view, nullptr);
    GiveEveryGroupARemoteController(view);

    // The two flags point in opposite directions: unit_inch 1 selects inches, while unit_kg 0
    // selects pounds. The first case, 1 and 0, therefore gives inch and lb, the second, 0 and 1,
    // mm and kg.
    const struct {
        int inch, kg;
        const char* dimensions;
        const char* weight;
        const char* outdoorDimensions;
        const char* outdoorWeight;
    } cases[] = {
        {1, 0, "Dimensions (inch)", "Weight (lb)", "67.3x36.2x29.9", "88"},
        {0, 1, "Dimensions (mm)", "Weight (kg)", "1710x920x760", "40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dimensions);
        const QString key = QLatin1String(CSettingsStore::kUserKey);
        CSettingsStore::Instance().WriteDword(key, QStringLiteral("unit_inch"), c.inch);
        CSettingsStore::Instance().WriteDword(key, QStringLiteral("unit_kg"), c.kg);
        // Emptied for each case so that entry 0 is the workbook written with this case's units.
        m_ui.filesOpened.clear();
        m_dialogs.Add(int(QDialog::Accepted));
        ASSERT_TRUE(Frame()->Router().Execute(20236));
        ASSERT_EQ(m_ui.filesOpened.size(), 1);
        const workbook_read_back::Workbook w(m_ui.filesOpened[0]);
        ASSERT_TRUE(w.IsValid());
        const QString model = QStringLiteral("model");
        const QStringList kinds = w.BlockCells(model, QStringLiteral("Kind"), 10);
        // The position of a kind in this list also picks the unit's entry in the dimension and
        // weight lists, so the three must be read from the same block with the same limit.
        const qsizetype outdoor = kinds.indexOf(QStringLiteral("Outdoor unit"));
        const qsizetype indoor = kinds.indexOf(QStringLiteral("Indoor unit"));
        ASSERT_GE(outdoor, 0);
        ASSERT_GE(indoor, 0);
        const QStringList dimensions = w.BlockCells(model, QString::fromUtf8(c.dimensions), 10);
        const QStringList weights = w.BlockCells(model, QString::fromUtf8(c.weight), 10);
        EXPECT_EQ(dimensions.value(outdoor), QString::fromLatin1(c.outdoorDimensions));
        EXPECT_EQ(weights.value(outdoor), QString::fromLatin1(c.outdoorWeight));
        // QStringList::value gives an empty string past the end of the list, so an indoor unit
        // passes with a blank cell as well as with no cell at all.
        EXPECT_EQ(dimensions.value(indoor), QString());
        EXPECT_EQ(weights.value(indoor), QString());
    }
}
