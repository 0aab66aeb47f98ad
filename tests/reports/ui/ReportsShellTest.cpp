// The exports reached as a user reaches them: the menu commands of the main
// frame on the reference catalogue, with the file dialog answered.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include "app/FileNameRequest.h"
#include "catalogue/CatalogueLookup.h"
#include "model/Device.h"
#include "support/PassingSystem.h"
#include "support/ShellFixture.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"

namespace {

class ReportsShellTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_ui.OnDialog(kFileNameDialogId, [this](void* data) {
            auto* r = static_cast<SFileNameRequest*>(data);
            if (m_answer.isEmpty())
                return int(kIdCancel);
            r->fileName = m_answer;
            return int(kIdOk);
        });
    }
    CSystem* PassingSystem()
    {
        CSystem* s = Current();
        BuildPassingKSystem(s);
        m_shell->InitialUpdate();
        return s;
    }
    QByteArray Written() const
    {
        QFile f(m_answer);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir m_dir;
    QString m_answer;
};

} // namespace

TEST_F(ReportsShellTest, TheSystemAndProjectExportsAreLiveInTheMenus)
{
    PassingSystem();
    Frame()->resize(1000, 700);
    Frame()->show();
    CCommandRouter& router = Frame()->Router();
    for (int id : {20098, 20124, 20096, 20183, 20097, 20107, 20167, 20304, 20305, 20306})
        EXPECT_TRUE(router.IsHandled(id)) << id;
    for (int id : {20098, 20124, 20096, 20183, 20097, 20107, 20167})
        EXPECT_TRUE(router.IsEnabled(id)) << id;
    SaveScreenshot(Frame(), QStringLiteral("reports_frame"));

    m_answer = m_dir.filePath(QStringLiteral("system.csv"));
    router.Execute(20098);
    EXPECT_TRUE(Written().startsWith("<")) << Written().left(80).toStdString();
    EXPECT_TRUE(Written().contains("TAVK-P200YHM-A"));

    m_answer = m_dir.filePath(QStringLiteral("system.jpg"));
    router.Execute(20096);
    EXPECT_EQ(QImageReader(m_answer).format(), QByteArray("jpeg"));
    SaveScreenshot(Frame(), QStringLiteral("reports_frame_after_image"));

    m_answer = m_dir.filePath(QStringLiteral("system.pdf"));
    router.Execute(20183);
    EXPECT_TRUE(Written().startsWith("%PDF-"));

    m_answer = m_dir.filePath(QStringLiteral("project.csv"));
    router.Execute(20107);
    EXPECT_TRUE(Written().contains("TAVK-P200YHM-A"));

    router.Execute(20097);
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    for (const auto& m : m_ui.messages)
        ADD_FAILURE() << m.text.toStdString();
    // Kept beside the screenshots, for trying the exports by hand.
    m_doc->OnSaveDocument(ScreenshotDir() + QStringLiteral("/reports_reference.vdz"));
}

TEST_F(ReportsShellTest, WithoutASystemTheSystemExportsAreGrey)
{
    m_doc->RemoveCurrentSystem();
    m_shell->InitialUpdate();
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 0);
    CCommandRouter& router = Frame()->Router();
    for (int id : {20098, 20124, 20096, 20183, 20097})
        EXPECT_FALSE(router.IsEnabled(id)) << id;
}
