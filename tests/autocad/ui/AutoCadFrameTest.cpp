// The AutoCAD route from the main frame, as a user takes it: Option AutoCAD
// chooses the program, Output to AutoCAD opens the page setting of the
// active control system, "One in each page", page 2, Print, Close; and
// Print TW Adapter diagram, grey until a control system has an adapter.
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include "app/DialogRegistry.h"
#include "services/FileNameRequest.h"
#include "autocad/AcPrint.h"
#include "autocad/AcScrOutput.h"
#include "autocad/ui/ACDialog.h"
#include "autocad/ui/AcPageSettingDialog.h"
#include "autocad/ui/AcPageSettingLstCtrl.h"
#include "autocad/ui/AutoCadDialogs.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "support/ExecutableFile.h"
#include "support/HangDevice.h"
#include "support/ScriptReplay.h"
#include "support/ShellFixture.h"

namespace {

// Stands in for the process starter: instead of launching a program it keeps what it was asked to
// launch and a copy of the script, so a test can examine both after the print has returned.
class RecordingStarter : public IAcProcessStarter {
public:
    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        this->program = program;
        this->arguments = arguments;
        // The script path is the last argument. With an empty list value() yields an empty name,
        // the open fails and script keeps its former content.
        QFile f(arguments.value(arguments.size() - 1));
        if (f.open(QIODevice::ReadOnly))
            script = f.readAll();
        ++starts;
        // The caller is told the start succeeded even if the script could not be read; an
        // unreadable script shows only as missing content.
        return true;
    }
    QString program;
    QStringList arguments;
    QByteArray script;
    // Counts the starts, while the other fields hold just the latest one. Tests check that it is 1
    // before they rely on them.
    int starts = 0;
};

class AutoCadFrame : public ShellTest {
protected:
    // The base set-up comes first, and the dialogs have to be registered before a command runs
    // one, since the handlers below pass their ids on to CDialogRegistry::Run.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        RegisterAutocadDialogs();
        QuorPaths::SetSuiteDir(m_dir.filePath(QStringLiteral("suite")));
        // The output class is handed a plain pointer to a member of this fixture, so TearDown has
        // to clear it before the fixture is destroyed.
        CAcScrOutput::SetProcessStarter(&m_starter);
        m_program = m_dir.filePath(QStringLiteral("acadlt"));
        ASSERT_TRUE(WriteExecutableFile(m_program));
        // The engine's dialogs run as the program runs them, on real widgets.
        for (int id : {CAcPrint::kOptionDialogId, CAcPrint::kPageSettingDialogId})
            m_ui.OnDialog(id, [id](void* data) { return CDialogRegistry::Run(id, data); });
        // m_program is read when the request arrives, not when the handler is registered.
        m_ui.OnDialog(kFileNameDialogId, [this](void* data) {
            static_cast<SFileNameRequest*>(data)->fileName = m_program;
            return kIdOk;
        });
    }
    // Undoes the settings made outside the fixture, so that later tests do not inherit them. The
    // base goes last because m_app is still needed here.
    void TearDown() override
    {
        CAcScrOutput::SetProcessStarter(nullptr);
        QuorPaths::SetSuiteDir({});
        m_app->SetAutoCadPath(QString());
        ShellTest::TearDown();
    }
    // Two more heat-pump systems beside the document's first: 2, 15 and 3
    // units, each unit in a group of its own with a remote controller.
    void ThreeSystems()
    {
        CProject* p = ControlSystem();
        CSystem* first = p->GetSystem(0);
        first->GetRoot()->SetModel(QStringLiteral("TAVK-P450YHM-A"));
        for (int n : {2, 15, 3}) {
            // The 2-unit pass reuses the document's first system; 15 and 3 each append one, which
            // makes three in all.
            CSystem* s = n == 2 ? first : p->AddSystemOfType(QStringLiteral("K"));
            s->GetRoot()->SetModel(QStringLiteral("TAVK-P450YHM-A"));
            s->SetNetworkFlag(1);
            CDevice* at = s->GetRoot();
            int port = 0;
            for (int u = 0; u < n; ++u) {
                CDevice* parent = at;
                // Builds a chain in which n units need n - 1 branches. With n = 3 the first branch
                // hangs on the root's port 0 and the second on the first one's port 1; each
                // carries a unit on port 0, and the last unit takes port 1 of the second branch.
                if (u < n - 1) {
                    at = HangDevice(parent, port, 7, QStringLiteral("BQJ-Y102S-G2"));
                    parent = at;
                }
                CDevice* unit = HangDevice(parent, u < n - 1 ? 0 : port, 17, QStringLiteral("ROLA-P25DGQ-N"));
                // Port 0 is right only for the root; from the first branch on, port 0 holds a unit
                // and the chain goes on at port 1.
                port = 1;
                auto g = std::make_unique<CGroup>();
                // Name and number are both taken before AppendGroup raises the count, so they
                // agree: with 4 groups present the next is "G5" with number 5.
                g->SetName(QStringLiteral("G%1").arg(p->GetGroupCount() + 1));
                g->m_nNumber = p->GetGroupCount() + 1;
                g->AddIndoorUnit(unit);
                auto rc = std::make_unique<CRemoteController>();
                rc->SetModel(QStringLiteral("KIR-30MA"));
                g->AddRemoteController(std::move(rc));
                p->AppendGroup(std::move(g));
            }
        }
    }
    // Works on the copy taken at the start, not on the file, so it shows what the program would
    // have been given.
    QStringList ScriptLines() const
    {
        return QString::fromLatin1(m_starter.script).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QTemporaryDir m_dir;
    RecordingStarter m_starter;
    QString m_program;
};

} // namespace

TEST_F(AutoCadFrame, OptionThenOutputPrintsTheChosenPage)
{
    ThreeSystems();
    CCommandRouter& r = Frame()->Router();
    ASSERT_TRUE(r.IsEnabled(20189));
    ASSERT_TRUE(r.IsEnabled(20145));

    // Option AutoCAD: the stub program, "LT97 or later".
    m_dialogs.Accept([](QDialog* d) {
        auto* dialog = static_cast<CACDialog*>(d);
        QTest::mouseClick(dialog->ControlAs<QPushButton>(1022), Qt::LeftButton);
        dialog->ControlAs<QRadioButton>(1047)->click();
        SaveScreenshot(d, QStringLiteral("autocad/frame_option_dialog"));
    });
    // The dialog step is queued beforehand, because Execute comes back only once the dialog has
    // closed.
    EXPECT_TRUE(r.Execute(20189));
    QString path;
    int version = 0;
    m_app->GetAutoCadPath(&path);
    m_app->GetAutoCadVersion(&version);
    EXPECT_EQ(path, m_program);
    EXPECT_EQ(version, 512);

    // Taken after the systems are built, so the comparison at the end covers only page setting and
    // printing, which must not mark the document as changed.
    const bool modifiedBefore = m_doc->IsModified();
    m_dialogs.Add([](QDialog* d) {
        auto* dialog = static_cast<CAcPageSettingDialog*>(d);
        // Has to come before the page is chosen: until each system has its own page, the combo box
        // holds a single entry and index 1 does not exist.
        QTest::mouseClick(dialog->ControlAs<QPushButton>(3), Qt::LeftButton); // One in each page
        dialog->ControlAs<QComboBox>(1059)->setCurrentIndex(1);
        SaveScreenshot(d, QStringLiteral("autocad/frame_page_setting"));
        QTest::mouseClick(dialog->ControlAs<QPushButton>(4), Qt::LeftButton); // Print
        QTest::mouseClick(dialog->ControlAs<QPushButton>(2), Qt::LeftButton); // Close
        return CModalSeam::kDialogResult;
    });
    EXPECT_TRUE(r.Execute(20145));
    for (const auto& m : m_ui.messages)
        ADD_FAILURE() << m.text.toStdString();
    // Confirms that the queued dialog steps were used up, so a dialog that never opened is
    // noticed.
    EXPECT_TRUE(m_dialogs.Done());

    ASSERT_EQ(m_starter.starts, 1);
    EXPECT_EQ(m_starter.program, m_program);
    EXPECT_EQ(m_starter.arguments.value(1), "VORDA.DWG");
    const QStringList script = ScriptLines();
    ASSERT_FALSE(script.isEmpty());
    EXPECT_EQ(script.front(), ";orda.dwg");
    EXPECT_EQ(script.back(), "_redraw");
    // The second system alone: 15 units span 410 from x = 82; the page is
    // 492 + 5 - 58 = 439 wide, 517 with its margins, 547 when finished.
    EXPECT_TRUE(script.contains("_BLOCK tmp 60,0 _BOX 0,0 547.000000,297 ")) << script.join('\n').toStdString();
    // The page label "2/3" shows that the chosen page keeps its number among all three, although
    // only its own system is drawn.
    EXPECT_TRUE(script.contains("_TEXT _J _F 122.500000,270.500000 132.500000,270.500000 4.000000 2/3"));
    // Printing one page narrows the project to that page's systems for a time; all three must be
    // back afterwards.
    EXPECT_EQ(ControlSystem()->GetSystemCount(), 3);
    EXPECT_EQ(m_doc->IsModified(), modifiedBefore);
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(script)) << replay.error().toStdString();
    replay.Save(QStringLiteral("frame_page_2"));
    EXPECT_EQ(replay.UnlistedBlocks(), QStringList());
    // The page is 547 wide while it is being built, yet the replayed result has to fit an A3 sheet
    // of 420 by 297. The extra 0.001 allows for rounding.
    EXPECT_TRUE(QRectF(0, 0, 420.001, 297.001).contains(replay.Extent()));
}

TEST_F(AutoCadFrame, AdapterDiagramIsGreyWithoutAnAdapter)
{
    // The path is stored directly, since this test does not go through Option AutoCAD.
    m_app->SetAutoCadPath(m_program);
    CCommandRouter& r = Frame()->Router();
    EXPECT_FALSE(r.IsEnabled(20322));
    auto adapter = std::make_unique<CSystemController>();
    adapter->m_strModel = QStringLiteral("KAX-TW50A");
    adapter->SetSymbol(QStringLiteral("TW1"));
    ControlSystem()->SetOwnController(std::move(adapter));
    // The same router is asked again, so the enabled state has to follow the project and not a
    // value kept from the first query.
    EXPECT_TRUE(r.IsEnabled(20322));
    EXPECT_TRUE(r.Execute(20322));
    ASSERT_EQ(m_starter.starts, 1);
    // The block file is named after the adapter's model without its hyphen: KAX-TW50A becomes
    // FP-SC-KAXTW50A.dwg.
    EXPECT_TRUE(ScriptLines().contains("_INSERT \"" + QuorPaths::ProgramDir() + "/dwg/FP-SC-KAXTW50A.dwg\" 173.000000,221.000000 1 1 0"))
        << QString::fromLatin1(m_starter.script).toStdString();
}
