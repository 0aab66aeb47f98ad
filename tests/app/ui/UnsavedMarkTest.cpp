// The title's unsaved mark on a saved project shows exactly when the save
// question would ask: after the edits, clicks and Undos of the diagram, the
// switches between the design and the control views, and the outdoor unit's
// dialog that opens by itself.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "support/ByteDifference.h"
#include "support/DiagramShellFixture.h"
#include "support/PassingSystem.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/AddressManager.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "controlviews/ui/ControlViewModes.h"
#include "dialogs/ui/OutDoorUnitDlg.h"
#include "framework/StringTable.h"
#include "model/DeviceAttribute.h"
#include "model/IndoorDevice.h"
#include "views/ui/MouseUI.h"
#include "views/ui/QuorProjectView.h"

namespace {

constexpr int kRemove = 20081, kUndo = 20125;

void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class UnsavedMarkTest : public DiagramShellTest {
protected:
    void SetUp() override
    {
        DiagramShellTest::SetUp();
        m_path = m_dir.filePath(QStringLiteral("mark.vdz"));
    }
    void TearDown() override
    {
        Frame()->SetModes(nullptr);
        // The address pools are the program's own: the next test starts
        // without the numbers this one's validations took.
        GetAddressManager()->ResetPools();
        DiagramShellTest::TearDown();
    }
    // The current system as one whose design check passes, its outdoor unit
    // chosen as the dialog of a new system leaves it; each group has a
    // remote controller, which the network check asks for.
    void BuildPassingProject()
    {
        BuildPassingKSystem(Current());
        Current()->SetAutoSelectRequest(0);
        const CRemoteControllerSpec* remote =
            GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QStringLiteral("KIR-E30MAA"));
        ASSERT_NE(remote, nullptr);
        for (int i = 0; i < ControlSystem()->GetGroupCount(); ++i) {
            auto rc = std::make_unique<CRemoteController>(remote);
            rc->SetModel(QStringLiteral("KIR-E30MAA"));
            ControlSystem()->GetGroup(i)->AddRemoteController(std::move(rc));
        }
    }
    void Save()
    {
        ASSERT_EQ(m_doc->DoSave(m_path, 1), 1);
        Settle();
    }
    // The next dialog's OK clicked as a user does; its name goes to m_shown.
    void OkNextDialog()
    {
        m_dialogs.Add([this](QDialog* d) {
            m_shown << d->objectName();
            if (auto* ok = qobject_cast<QAbstractButton*>(Ctl(d, 1)))
                ok->click();
            if (d->isVisible())
                d->reject();
            return CModalSeam::kDialogResult;
        });
    }
    QTemporaryDir m_dir;
    QString m_path;
    QStringList m_shown;
};

// What a user does on a saved project of two systems, step by step: the
// title marks exactly the steps that leave something to save, and the save
// question agrees. A click shows a system, a removal and its Undo change
// the shown one alone; a display switch, a save and the property dialog
// come between them.
TEST_F(UnsavedMarkTest, EachEditClickAndUndoMarksTheTitleAsTheSaveQuestionAsks)
{
    for (int i = 0; i < 2; ++i) {
        NewSystem("K", "TAVK-P200YHM-A");
        BuildPassingKSystem(Current());
        Current()->SetAutoSelectRequest(0);
    }
    const int first = 1, second = 2; // after the new project's own system
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 3);
    // Each shown once before the save, as the user saw them.
    for (int row : {first, second}) {
        Frame()->ProjectView()->setCurrentRow(row);
        Settle();
    }
    Save();
    const auto click = [this](int row) {
        return [this, row] {
            Frame()->ProjectView()->setCurrentRow(row);
            ASSERT_EQ(Current(), ControlSystem()->GetSystem(row));
        };
    };
    const auto remove = [this](int answer) {
        return [this, answer] {
            // The last unit still placed in the diagram (a removed one waits in the box).
            CSystem* s = Current();
            CIndoorDevice* placed = nullptr;
            for (int i = 0; i < s->GetIndoorBoxCount(); ++i)
                if (s->GetIndoorBoxUnit(i)->GetParent())
                    placed = s->GetIndoorBoxUnit(i);
            ASSERT_NE(placed, nullptr);
            const int units = s->CountIndoorUnits();
            View()->MouseUI()->Select(placed);
            m_ui.QueueAnswer(answer);
            View()->OnCmdMsg(kRemove);
            ASSERT_EQ(Current()->CountIndoorUnits(), answer == kIdYes ? units - 1 : units);
        };
    };
    const auto undo = [this] {
        ASSERT_TRUE(m_doc->CanUndo());
        View()->OnCmdMsg(kUndo);
    };
    const auto toggleUnitNames = [this] { Current()->SetShowUnitName(Current()->GetShowUnitName() ? 0 : 1); };
    const auto untouchedOk = [this] {
        ScopedModalAnswers answers;
        answers.Accept();
        ASSERT_EQ(m_doc->EditProjectProperty(), 1);
    };
    const struct {
        const char* what;
        std::function<void()> run;
        bool marked;
    } steps[] = {
        {"a click on the first system", click(first), false},
        {"a click on the second", click(second), false},
        {"a removal answered No", remove(kIdNo), false},
        {"a removal", remove(kIdYes), true},
        {"its Undo", undo, false},
        {"the removal again", remove(kIdYes), true},
        {"a click on the first system after it", click(first), true},
        {"a click back", click(second), true},
        {"a save", [this] { Save(); }, false},
        {"a click after the save", click(first), false},
        {"a display switch", toggleUnitNames, true},
        {"the switch back", toggleUnitNames, false},
        {"a removal in the first system", remove(kIdYes), true},
        {"a display switch after it", toggleUnitNames, true},
        {"the switch back again", toggleUnitNames, true},
        {"a save again", [this] { Save(); }, false},
        {"the property dialog's untouched OK", untouchedOk, false},
        {"a removal after it", remove(kIdYes), true},
        {"its Undo after it", undo, false},
        {"a removal before a rename", remove(kIdYes), true},
        {"a rename of the system", [this] { m_doc->RenameCurrentSystem(QStringLiteral("Renamed")); }, true},
        {"the Undo of the removal, the rename kept", undo, true},
    };
    for (const auto& step : steps) {
        m_ui.messages.clear();
        step.run();
        Settle();
        for (const auto& m : m_ui.messages)
            if (m.text != LoadQuorString(182))
                ADD_FAILURE() << step.what << ": message " << m.text.toStdString();
        EXPECT_EQ(Frame()->isWindowModified(), step.marked) << step.what;
        EXPECT_EQ(m_doc->IsModified(), step.marked) << step.what;
    }
}

// The program's own steps without the questions a user answers.
class QuietModes : public CControlViewModes {
public:
    using CControlViewModes::CControlViewModes;
    bool AllIndoorUnitsMeetCapacity() override { return true; }
    bool HasDesignConditionWarning() override { return false; }
    bool HasThickerLowerPiping() override { return false; }
    QWidget* CreateModeView(Mode, QWidget* parent) override { return new QLabel(parent); }
};

// Each step a user takes in turn; after each the title shows the mark
// exactly when the save question would ask. A switch keeps what its steps
// wrote (the addresses, the validation's words) with no refresh of a view.
TEST_F(UnsavedMarkTest, AfterEachSwitchTheTitleAgreesWithTheSaveQuestion)
{
    constexpr int kToControl = 20146, kBackFromControl = 20152, kToEc = 20292, kToLan = 20293,
                  kBackFromLan = 20289, kControlToEc = 20294;
    BuildPassingProject();
    Save();
    QuietModes modes(m_doc.get());
    Frame()->SetModes(&modes);
    const auto command = [this](int id) {
        return [this, id] {
            m_ui.messages.clear();
            ASSERT_TRUE(Frame()->Router().Execute(id))
                << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
        };
    };
    const struct {
        const char* what;
        std::function<void()> run;
    } steps[] = {
        {"to the control view", command(kToControl)},
        {"back to the main view", command(kBackFromControl)},
        {"a save", [this] { Save(); }},
        {"a click on the system", [this] { m_doc->SelectSystem(0, 1); }},
        {"to the EC view", command(kToEc)},
        {"back to the main view from the EC view", command(kBackFromLan)},
        {"a save again", [this] { Save(); }},
        {"a click on the system again", [this] { m_doc->SelectSystem(0, 1); }},
        {"to the LAN view", command(kToLan)},
        {"back from the LAN view", command(kBackFromLan)},
        {"to the control view again", command(kToControl)},
        {"from the control view to the EC view", command(kControlToEc)},
    };
    for (const auto& step : steps) {
        step.run();
        Settle();
        EXPECT_EQ(Frame()->isWindowModified(), m_doc->IsModified()) << step.what;
    }
}

// A system saved before its outdoor unit was chosen, the only one of the
// second control system (as a system moved there with its question open):
// opened again, a click on that control system asks for the unit; after that
// dialog's OK and a save, an untouched OK of the unit's Detail finds the
// system laid out and calculated already, and leaves the project unmarked.
TEST_F(UnsavedMarkTest, TheOutdoorUnitAskedForWhenShownIsLaidOutAsEveryOkLeavesIt)
{
    BuildPassingProject();
    auto owned = std::make_unique<CProject>();
    owned->SetName(QStringLiteral("Centralized Control 2"));
    CProject* second = m_doc->AppendProject(std::move(owned));
    CSystem* waiting = second->AddSystemOfType(QStringLiteral("K"));
    waiting->SetSeriesConfirmed(1);
    waiting->SetAutoSelectRequest(-1);
    second->SetCurrentSystem(0);
    Save();
    Frame()->resize(1000, 700);
    Frame()->show();
    ASSERT_TRUE(m_shell->OpenDocumentFile(m_path));
    Settle();
    ASSERT_EQ(m_doc->GetProjectCount(), 2);

    OkNextDialog();
    m_doc->SelectControlSystem(1);
    Settle();
    ASSERT_EQ(m_shown, QStringList{QStringLiteral("dlg%1").arg(COutDoorUnitDlg::kDialogId)});
    ASSERT_FALSE(Current()->GetRoot()->GetAttribute()->GetModelName().isEmpty());
    Save();
    const QByteArray saved = m_doc->StoredContent();

    OkNextDialog();
    View()->MouseUI()->Select(Current()->GetRoot());
    View()->OnCmdMsg(20088); // Detail
    Settle();
    EXPECT_EQ(m_shown.size(), 2);
    EXPECT_EQ(ByteDifference(m_doc->StoredContent(), saved), "");
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_FALSE(Frame()->isWindowModified());
}

} // namespace
