// Task 2 of a new project: the property dialog, the indoor-unit input grid
// and the built project waiting in the Indoor Unit box.
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/ShellFixture.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/InitIndoorDlg.h"

namespace {

class IndoorInputFlowTest : public ShellTest {
protected:
    void StartTask(int task)
    {
        // The engine opens the grid by its id; the property dialog is answered OK by the scripted UI.
        m_ui.OnDialog(CInitIndoorBuild::kDialogId, [](void* doc) { return CInitIndoorDlg::Run(doc, nullptr); });
        m_app->StartMode = task;
        m_doc->ClearChangeFlags(kHintNotPainted | kHintOpenedFromFile);
        m_doc->SetChangeFlags(kHintStartFlow);
        m_doc->UpdateAllViews();
    }
};

TEST_F(IndoorInputFlowTest, TheGridBuildsTheProjectAndTheBoxListsItsUnits)
{
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        auto* grid = static_cast<CInitIndoorDlg*>(d);
        for (const char* group : {"1", "1", "2"}) {
            CInitIndoorRow row = CIndoorListReader::MakeRow(QStringLiteral("RONE-P25DKT-N"));
            row.m_strGroup = QString::fromLatin1(group);
            row.m_strOutdoor = QStringLiteral("SYS1");
            row.m_strControl = QStringLiteral("CC1");
            grid->Rows().push_back(row);
        }
        grid->RefreshList();
        SaveScreenshot(d, "rooms-flow-grid");
        static_cast<QPushButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    answers.Reject(); // the outdoor unit dialog of the built system
    StartTask(kStartIndoorInput);
    ASSERT_GE(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0], "dlg197");
    ASSERT_EQ(m_doc->GetProjectCount(), 1);
    EXPECT_EQ(m_doc->GetProject(0)->GetName(), "CC1");
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 1);
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetName(), "SYS1");
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetIndoorBoxCount(), 3);
    CIndoorPlaceDlg* box = CIndoorPlaceDlg::Of(Frame());
    ASSERT_TRUE(box);
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->text(0), "SYS1");
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), "1 (2)");
}

TEST_F(IndoorInputFlowTest, SkipLeavesTheStartingSystemForItsSeries)
{
    ScopedModalAnswers answers;
    answers.Reject(); // the grid: Skip
    answers.Reject(); // the series selection of the starting system
    StartTask(kStartIndoorInput);
    ASSERT_GE(answers.shown.size(), 1);
    EXPECT_EQ(answers.shown[0], "dlg197");
    EXPECT_EQ(ControlSystem()->GetSystemCount(), 1);
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetIndoorBoxCount(), 0);
}

} // namespace
