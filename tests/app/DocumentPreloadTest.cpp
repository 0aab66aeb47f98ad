#include <stdexcept>
#include <thread>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/DocumentPreload.h"
#include "services/QuorPipingApp.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/ScriptedUi.h"

namespace {

class DocumentPreloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<CQuorPipingApp>();
        // A project file whose control system has a name of its own.
        CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
        m_app->SetActiveProjectDoc(&doc);
        doc.GetCurrentProject()->SetName(QStringLiteral("From file"));
        m_project = m_dir.filePath(QStringLiteral("start.vdz"));
        ASSERT_EQ(doc.OnSaveDocument(m_project), 1);
        m_app->SetActiveProjectDoc(nullptr);
    }

    // Documents made without the catalogue, each noting the thread it was made on.
    CDocumentPreload::MakeDocument Maker()
    {
        return [this] {
            m_madeOn = std::this_thread::get_id();
            return std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        };
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CQuorPipingApp> m_app;
    QString m_project;
    std::thread::id m_madeOn;
};

TEST_F(DocumentPreloadTest, TheNamedProjectIsReadOnTheWorkerWithoutAWord)
{
    CScriptedUi ui;
    CDocumentPreload preload(m_project, Maker());
    preload.Start();
    const std::unique_ptr<CQuorProjectDoc> doc = preload.Join(m_project);
    ASSERT_TRUE(doc);
    EXPECT_NE(m_madeOn, std::this_thread::get_id());
    EXPECT_TRUE(preload.Opened());
    EXPECT_EQ(doc->GetPathName(), m_project);
    EXPECT_EQ(doc->GetCurrentProject()->GetName(), QStringLiteral("From file"));
    EXPECT_TRUE(ui.messages.empty());
    // Only the first join hands the document over.
    EXPECT_FALSE(preload.Join(m_project));
}

// A read that failed, or of another file than the one the application object
// finds on the command line, leaves a document with nothing read and shows
// nothing: the ordinary open runs again and speaks to the user itself.
TEST_F(DocumentPreloadTest, AReadThatFailedOrOfAnotherFileLeavesNothingReadAndNothingShown)
{
    const QString text = m_dir.filePath(QStringLiteral("notes.vdz"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain text");
    f.close();
    const struct {
        const char* what;
        QString read;
        QString named;
    } cases[] = {
        {"no project file", text, text},
        {"no file at all", m_dir.filePath(QStringLiteral("gone.vdz")), m_dir.filePath(QStringLiteral("gone.vdz"))},
        {"another file named", m_project, text},
        {"no file named any more", m_project, QString()},
    };
    for (const auto& c : cases) {
        CScriptedUi ui;
        CDocumentPreload preload(c.read, Maker());
        preload.Start();
        const std::unique_ptr<CQuorProjectDoc> doc = preload.Join(c.named);
        ASSERT_TRUE(doc) << c.what;
        EXPECT_FALSE(preload.Opened()) << c.what;
        EXPECT_TRUE(doc->GetPathName().isEmpty()) << c.what;
        ASSERT_TRUE(doc->GetCurrentProject()) << c.what;
        EXPECT_NE(doc->GetCurrentProject()->GetName(), QStringLiteral("From file")) << c.what;
        EXPECT_TRUE(ui.messages.empty()) << c.what;
    }
}

// Making the document loads the catalogue: its loader's messages and exit
// come at the join, in order, as the library tables' do; nothing is read.
TEST_F(DocumentPreloadTest, WhatMakingTheDocumentShowsComesAtTheJoinThenItsEnd)
{
    CScriptedUi ui;
    bool read = false;
    CDocumentPreload preload(m_project, [&] {
        QuorMessageBox(QStringLiteral("FileNotFound Error :catalogue.csv\n "));
        QuorMessageBox(QStringLiteral("Failed to decrypt.\n\ncatalogue.csv"), kMbOk | kMbIconError);
        QuorExit(1);
        read = true; // never reached
        return std::unique_ptr<CQuorProjectDoc>();
    });
    preload.Start();
    int code = 0;
    try {
        preload.Join(m_project);
    } catch (const CExitRequest& e) {
        code = e.m_code;
    }
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(read);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("FileNotFound Error :catalogue.csv\n "));
    EXPECT_EQ(ui.messages[1].style, kMbOk | kMbIconError);
    EXPECT_FALSE(preload.Opened());
}

// A start that ends before its window (a second copy) drops the worker's
// work: what making the document would show, and its exit, never come.
TEST_F(DocumentPreloadTest, AnAbandonedPreloadShowsNothingAndEndsNothing)
{
    CScriptedUi ui;
    bool made = false;
    CDocumentPreload preload(m_project, [&] {
        QuorMessageBox(QStringLiteral("FileNotFound Error :catalogue.csv\n "));
        made = true;
        QuorExit(1);
        return std::unique_ptr<CQuorProjectDoc>();
    });
    preload.Start();
    preload.Abandon();
    EXPECT_TRUE(made); // waited for
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(preload.Join(m_project));
    EXPECT_FALSE(preload.Opened());
}

TEST_F(DocumentPreloadTest, WhatMakingTheDocumentThrowsTheJoinThrows)
{
    CScriptedUi ui;
    CDocumentPreload preload(m_project, []() -> std::unique_ptr<CQuorProjectDoc> { throw std::runtime_error("no memory"); });
    preload.Start();
    EXPECT_THROW(preload.Join(m_project), std::runtime_error);
}

// Without a file named only the document is made; a join without a start makes it there.
TEST_F(DocumentPreloadTest, WithoutAFileTheDocumentAloneIsMade)
{
    CScriptedUi ui;
    CDocumentPreload preload(QString(), Maker());
    const std::unique_ptr<CQuorProjectDoc> doc = preload.Join(QString());
    ASSERT_TRUE(doc);
    EXPECT_EQ(m_madeOn, std::this_thread::get_id());
    EXPECT_FALSE(preload.Opened());
    EXPECT_TRUE(doc->GetPathName().isEmpty());
}

} // namespace
