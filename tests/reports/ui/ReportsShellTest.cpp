// The exports reached as a user reaches them: the menu commands of the main
// frame on the reference catalogue, with the file dialog answered.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include "services/FileNameRequest.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "framework/SettingsStore.h"
#include "systems/QuorPipingView.h"
#include "systems/System.h"
#include "model/Device.h"
#include "support/PassingSystem.h"
#include "support/ShellFixture.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"

namespace {

// Drives the export commands through the main frame's router and checks the files, the clipboard
// picture and the remembered folders they leave. The fixture answers the file name dialog from
// m_answer: a test sets the path, executes a command and reads the result back with Written. An
// empty m_answer cancels the dialog instead. The remaining tests cover the cases with nothing to
// export, where commands are disabled or a message replaces the folder question.
class ReportsShellTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The handler reads m_answer when the dialog opens, not when it is registered, so one
        // registration serves all exports of a test as long as the path is set before each
        // Execute.
        m_ui.OnDialog(kFileNameDialogId, [this](void* data) {
            auto* r = static_cast<SFileNameRequest*>(data);
            if (m_answer.isEmpty())
                return int(kIdCancel);
            r->fileName = m_answer;
            return int(kIdOk);
        });
    }
    // The system is built in the document's current one, and InitialUpdate follows so that the
    // shell starts from the finished system. The pointer returned stays owned by the document.
    CSystem* PassingSystem()
    {
        CSystem* s = Current();
        BuildPassingKSystem(s);
        m_shell->InitialUpdate();
        return s;
    }
    // A file that cannot be opened reads as empty, so a failed export shows up as failed content
    // checks.
    QByteArray Written() const
    {
        QFile f(m_answer);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Holds the exported files and is also the folder that the last path settings are compared
    // with.
    QTemporaryDir m_dir;
    QString m_answer;
};

} // namespace

TEST_F(ReportsShellTest, TheSystemAndProjectExportsAreLiveInTheMenus)
{
    CSystem* s = PassingSystem();
    ControlSystem()->SetName(QStringLiteral("CC-1"));
    s->SetName(QStringLiteral("S1"));
    Frame()->resize(1000, 700);
    Frame()->show();
    CCommandRouter& router = Frame()->Router();
    // The last three ids are checked for a handler only; the shorter list below leaves them out of
    // the enabled check.
    for (int id : {20098, 20124, 20096, 20183, 20097, 20107, 20167, 20304, 20305, 20306})
        EXPECT_TRUE(router.IsHandled(id)) << id;
    for (int id : {20098, 20124, 20096, 20183, 20097, 20107, 20167})
        EXPECT_TRUE(router.IsEnabled(id)) << id;
    SaveScreenshot(Frame(), QStringLiteral("reports_frame"));
    const auto setting = [](const char* name) {
        QString v;
        CSettingsStore::Instance().ReadString(QLatin1String(CSettingsStore::kUserKey), QLatin1String(name), &v);
        return v;
    };
    // The system's lines begin with its names, then the outdoor unit's
    // catalogue row: 1 unit of 8 HP rated 22.40 kW.
    const auto lines = [this] { return QString::fromLatin1(Written()).split(QStringLiteral("\r\n")); };
    const QString names = QStringLiteral("<Project>,CC-1,<System>,S1");
    const QString outdoor = QStringLiteral("<Outdoor Unit Model>,TAVK-P200YHM-A,1,8,22.40,,");

    m_answer = m_dir.filePath(QStringLiteral("system.csv"));
    router.Execute(20098);
    ASSERT_GE(lines().size(), 3);
    EXPECT_EQ(lines()[0], names);
    EXPECT_TRUE(lines()[2].startsWith(outdoor)) << lines()[2].toStdString();
    // The command stores the folder of the chosen file, not the file's own path.
    EXPECT_EQ(setting("csvlastpath"), m_dir.path());

    // The picture covers the view and the diagram.
    const CRect client = s->GetView()->GetClientRect();
    // Width and height span both rectangles. With a client from 0 to 800 and an extent from -50 to
    // 900, the width is 900 - (-50) = 950.
    const CRect extent = s->GetExtent();
    const QSize picture(std::max(client.right, extent.right) - std::min(client.left, extent.left),
                        std::max(client.bottom, extent.bottom) - std::min(client.top, extent.top));
    m_answer = m_dir.filePath(QStringLiteral("system.jpg"));
    router.Execute(20096);
    EXPECT_EQ(QImageReader(m_answer).format(), QByteArray("jpeg"));
    EXPECT_EQ(QImageReader(m_answer).size(), picture);
    EXPECT_EQ(setting("imagelastpath"), m_dir.path());
    SaveScreenshot(Frame(), QStringLiteral("reports_frame_after_image"));

    // The picture export has just stored the same folder under this key. Without emptying it, the
    // check below would pass even if the PDF export stored nothing.
    SetUserSetting("imagelastpath", QString());
    m_answer = m_dir.filePath(QStringLiteral("system.pdf"));
    router.Execute(20183);
    EXPECT_TRUE(Written().startsWith("%PDF-"));
    EXPECT_EQ(setting("imagelastpath"), m_dir.path());

    // The project's first system comes first, under the same names.
    SetUserSetting("csvlastpath", QString());
    m_answer = m_dir.filePath(QStringLiteral("project.csv"));
    router.Execute(20107);
    ASSERT_GE(lines().size(), 3);
    EXPECT_EQ(lines()[0], names);
    EXPECT_TRUE(lines()[2].startsWith(outdoor)) << lines()[2].toStdString();
    EXPECT_EQ(setting("csvlastpath"), m_dir.path());

    // This command puts the picture on the clipboard, where it must have the size of the exported
    // one.
    router.Execute(20097);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), picture);
    // Nothing in the test clears the messages, so one raised by an earlier export fails here too,
    // with its text.
    for (const auto& m : m_ui.messages)
        ADD_FAILURE() << m.text.toStdString();
    // Kept beside the screenshots, for trying the exports by hand.
    m_doc->OnSaveDocument(ScreenshotDir() + QStringLiteral("/reports_reference.vdz"));
}

TEST_F(ReportsShellTest, WithoutASystemTheSystemExportsAreGrey)
{
    // InitialUpdate comes after the removal so that the shell is brought up on a project without
    // systems before the commands are asked for their state.
    m_doc->RemoveCurrentSystem();
    m_shell->InitialUpdate();
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 0);
    CCommandRouter& router = Frame()->Router();
    for (int id : {20098, 20124, 20096, 20183, 20097})
        EXPECT_FALSE(router.IsEnabled(id)) << id;
}

// Initial Setting Data with no head controller (DI-150R) in any control
// system says so before the checks and before a folder is asked for; with
// one, the folder is asked for.
TEST_F(ReportsShellTest, InitialSettingDataWithNothingToWriteSaysSoBeforeAskingForAFolder)
{
    const QString nothing =
        QStringLiteral("Nothing was written: no centralized control system has a DI-150R, the controller this data sets up.");
    // The round without a controller must come first, because the one added in the second round
    // stays in the project.
    for (const bool head : {false, true}) {
        SCOPED_TRACE(head);
        if (head) {
            const CGeneralSpec* record = GetGeneralSpecCatalogue()->FindSystemControllerSpec(QStringLiteral("DI-150R"));
            ASSERT_NE(record, nullptr);
            ControlSystem()->m_systemControllers.push_back(std::make_unique<CSystemController>(record));
        }
        m_ui.messages.clear();
        // Made anew in each round, so the dialogs counted as shown are this round's only.
        // Rejecting ends the command at the folder question.
        ScopedModalAnswers answers;
        answers.Reject();
        Frame()->Router().Execute(20306);
        if (!head) {
            ASSERT_EQ(m_ui.messages.size(), 1u);
            EXPECT_EQ(m_ui.messages[0].text, nothing);
            EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconInformation));
            EXPECT_TRUE(answers.shown.isEmpty());
        } else {
            // With a controller present other messages may appear; only the one about nothing to
            // write must not.
            for (const auto& m : m_ui.messages)
                EXPECT_NE(m.text, nothing);
        }
    }
}
