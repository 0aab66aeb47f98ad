// Task 2 of a new project: the property dialog, the indoor-unit input grid
// and the built project waiting in the Indoor Unit box.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/ShellFixture.h"
#include "rooms/IndoorListReader.h"
#include "rooms/InitIndoorBuild.h"
#include "rooms/ui/IndoorPlaceDlg.h"
#include "rooms/ui/InitIndoorDlg.h"
#include "app/ui/MainFrame.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"
#include "views/ui/QuorProjectView.h"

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
        // Without automatic piping every unit waits in the box.
        static_cast<QCheckBox*>(Ctl(d, 1018))->click();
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

// With "Auto Piping" ticked (as the grid opens) each system places its units
// when the system list shows it: the one shown after the build at once, the
// other one keeps the request for its turn.
TEST_F(IndoorInputFlowTest, AutoPipingPlacesEachSystemsUnitsWhenTheListShowsIt)
{
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        auto* grid = static_cast<CInitIndoorDlg*>(d);
        EXPECT_TRUE(static_cast<QCheckBox*>(Ctl(d, 1018))->isChecked());
        for (const char* outdoor : {"SYS1", "SYS1", "SYS2"}) {
            CInitIndoorRow row = CIndoorListReader::MakeRow(QStringLiteral("RONE-P25DKT-N"));
            row.m_strGroup = QStringLiteral("1");
            row.m_strOutdoor = QString::fromLatin1(outdoor);
            row.m_strControl = QStringLiteral("CC1");
            grid->Rows().push_back(row);
        }
        grid->RefreshList();
        static_cast<QPushButton*>(Ctl(d, 1))->click();
        return CModalSeam::kDialogResult;
    });
    answers.Reject(); // the outdoor unit dialog of the built system
    StartTask(kStartIndoorInput);
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 2);
    auto placed = [](CSystem* s) {
        int n = 0;
        for (int i = 0; i < s->GetIndoorBoxCount(); ++i)
            n += s->GetIndoorBoxUnit(i)->IndoorAttribute()->IsPlaced() ? 1 : 0;
        return n;
    };
    CSystem* first = ControlSystem()->GetSystem(0);
    CSystem* second = ControlSystem()->GetSystem(1);
    EXPECT_EQ(placed(first), 2);
    EXPECT_EQ(first->GetAutoPipingPending(), 0);
    // The other system waits for its turn in the list.
    EXPECT_EQ(placed(second), 0);
    EXPECT_EQ(second->GetAutoPipingPending(), 1);

    // Chosen in the list, the second system asks for its outdoor unit and
    // places its unit; the list still shows both systems after the build.
    answers.Accept(); // the outdoor unit dialog of the second system
    ASSERT_EQ(Frame()->ProjectView()->count(), 2);
    Frame()->ProjectView()->setCurrentRow(1);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(ControlSystem()->GetCurrentSystem(), ControlSystem()->GetSystem(1));
    second = ControlSystem()->GetSystem(1); // a change of series replaces the object
    EXPECT_EQ(placed(second), 1);
    EXPECT_EQ(second->GetAutoPipingPending(), 0);
    EXPECT_EQ(answers.shown, QStringList({"dlg197", "dlg132", "dlg132"}));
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
