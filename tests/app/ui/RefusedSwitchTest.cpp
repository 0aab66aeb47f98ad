// A switch to a control view whose design check passed and whose later step
// refuses: the project goes back to the bytes it had before the switch, with
// the same control system and systems current and its mark, and the Undo
// offered before gives back the bytes before the edit.
#include <QLabel>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

#include "support/ByteDifference.h"
#include "support/PassingSystem.h"
#include "support/ScopedReadBacks.h"
#include "support/ShellFixture.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/AddressManager.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "controlviews/ui/ControlViewModes.h"
#include "model/IndoorDevice.h"
#include "views/ui/EcListView.h"
#include "views/ui/QuorProjectView.h"

namespace {

// The program's own check, preparation and validation; the step named
// refuses after the ones before it wrote what they write.
class LateRefusingModes : public CControlViewModes {
public:
    enum Step { kNothing, kValidation, kExpansionControllers, kView };
    using CControlViewModes::CControlViewModes;
    bool ValidateAllControlSystems(int flag) override
    {
        const bool passed = CControlViewModes::ValidateAllControlSystems(flag);
        reached = reached || (passed && refuse == kValidation);
        return passed && refuse != kValidation;
    }
    bool ValidateExpansionControllers() override
    {
        const bool passed = CControlViewModes::ValidateExpansionControllers();
        reached = reached || (passed && refuse == kExpansionControllers);
        return passed && refuse != kExpansionControllers;
    }
    // No question is asked: each would be a refusal of its own.
    bool AllIndoorUnitsMeetCapacity() override { return true; }
    bool HasDesignConditionWarning() override { return false; }
    bool HasThickerLowerPiping() override { return false; }
    QWidget* CreateModeView(Mode mode, QWidget* parent) override
    {
        if (refuse == kView && mode == target) {
            reached = true;
            return nullptr;
        }
        return new QLabel(parent);
    }
    Step refuse = kNothing;
    Mode target = kMainView;
    // Whether the refusing step ran with every step before it passed.
    bool reached = false;
};

constexpr int kToControl = 20146, kToEc = 20292, kToLan = 20293, kControlToEc = 20294, kControlToLan = 20295,
              kBackFromControl = 20152, kBackFromLan = 20289;

// Two control systems of two and three systems that pass the check, each
// group with a remote controller (the network check asks for one); the
// second control system current with its third system, the first with its
// second: none of them the first.
void BuildTwoControlSystems(CQuorProjectDoc& doc)
{
    const CRemoteControllerSpec* remote = GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QStringLiteral("KIR-E30MAA"));
    ASSERT_NE(remote, nullptr);
    doc.AddNewSystem(QStringLiteral("K"), 1);
    doc.AddNumberedControlSystem();
    doc.AddNewSystem(QStringLiteral("K"), 1);
    doc.AddNewSystem(QStringLiteral("K"), 1);
    ASSERT_EQ(doc.GetProjectCount(), 2);
    for (const auto& p : doc.m_projects) {
        for (const auto& s : p->m_systems)
            BuildPassingKSystem(s.get());
        for (int i = 0; i < p->GetGroupCount(); ++i) {
            auto rc = std::make_unique<CRemoteController>(remote);
            rc->SetModel(QStringLiteral("KIR-E30MAA"));
            p->GetGroup(i)->AddRemoteController(std::move(rc));
        }
    }
    ASSERT_EQ(doc.GetProject(0)->GetAllSystemCount(), 2);
    ASSERT_EQ(doc.GetProject(1)->GetAllSystemCount(), 3);
    doc.SelectControlSystem(0);
    doc.SelectSystem(1, 1);
    doc.SelectControlSystem(1);
    doc.SelectSystem(2, 1);
}

// The project saved, then marked by an edit (a control system renamed in
// its list); each refused switch reads it back.
TEST_F(ShellTest, ASwitchRefusedAfterItsStepsWroteLeavesTheProjectAsBefore)
{
    BuildTwoControlSystems(*m_doc);
    // The check recalculates every system: once first, so that what it
    // writes is in the bytes before as after.
    ASSERT_EQ(m_doc->CheckAllControlSystems(), 1) << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
    QTemporaryDir dir;
    ASSERT_TRUE(m_doc->DoSave(dir.filePath(QStringLiteral("Plant.vdz")), 1));
    Frame()->winId(); // the native window whose title the desktop shows
    const auto title = [this] {
        QCoreApplication::processEvents();
        return Frame()->windowHandle()->title().toStdString();
    };
    ASSERT_EQ(title().substr(0, 12), "Plant.vdz - ");
    ASSERT_TRUE(Frame()->EcListView()->RenameItem(1, QStringLiteral("North")));
    ASSERT_EQ(title().substr(0, 13), "Plant.vdz* - ");
    ScopedReadBacks readBacks;
    using M = IFrameModes;
    using S = LateRefusingModes;
    struct Case {
        const char* what;
        int command;
        S::Step refuse;
        M::Mode from;
    };
    const Case cases[] = {
        {"control view not made", kToControl, S::kView, M::kMainView},
        {"EC view: validation", kToEc, S::kValidation, M::kMainView},
        {"EC view not made", kToEc, S::kView, M::kMainView},
        {"LAN view: validation", kToLan, S::kValidation, M::kMainView},
        {"LAN view: expansion controllers", kToLan, S::kExpansionControllers, M::kMainView},
        {"LAN view not made", kToLan, S::kView, M::kMainView},
        {"control to EC view: validation", kControlToEc, S::kValidation, M::kControlView},
        {"control to EC view not made", kControlToEc, S::kView, M::kControlView},
        {"control to LAN view: validation", kControlToLan, S::kValidation, M::kControlView},
        {"control to LAN view: expansion controllers", kControlToLan, S::kExpansionControllers, M::kControlView},
        {"control to LAN view not made", kControlToLan, S::kView, M::kControlView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        S modes(m_doc.get());
        modes.refuse = c.refuse;
        modes.target = c.command == kToControl ? M::kControlView
                       : c.command == kToEc || c.command == kControlToEc ? M::kEcAssignmentView
                                                                         : M::kLanConnectionView;
        Frame()->SetModes(&modes);
        QByteArray beforeEdit;
        if (c.from == M::kControlView) {
            ASSERT_TRUE(Frame()->Router().Execute(kToControl));
            ASSERT_EQ(Frame()->Mode(), M::kControlView);
        } else {
            // An edit the Undo takes back: the second unit of another model.
            beforeEdit = m_doc->StoredContent();
            m_doc->SaveUndoSnapshot();
            Current()->GetIndoorBoxUnit(1)->SetModel(QStringLiteral("ROLA-P50DJQ-N"));
            ASSERT_NE(m_doc->StoredContent(), beforeEdit);
        }
        const QByteArray before = m_doc->StoredContent();
        const int couldUndo = m_doc->CanUndo();
        m_ui.messages.clear();
        if (c.from == M::kControlView)
            modes.reached = false;
        readBacks.reads = 0;
        Frame()->Router().Execute(c.command);
        EXPECT_TRUE(modes.reached) << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
        EXPECT_EQ(readBacks.reads, 1);
        EXPECT_EQ(Frame()->Mode(), c.from);
        EXPECT_EQ(ByteDifference(m_doc->StoredContent(), before), "");
        EXPECT_EQ(m_doc->CanUndo(), couldUndo);
        // The same ones current, in the lists too, and the mark kept.
        EXPECT_EQ(m_doc->GetCurrentProjectIndex(), 1);
        EXPECT_EQ(m_doc->GetProject(0)->GetCurrentIndex(), 1);
        EXPECT_EQ(m_doc->GetProject(1)->GetCurrentIndex(), 2);
        EXPECT_EQ(Frame()->EcListView()->currentRow(), 1);
        EXPECT_EQ(Frame()->ProjectView()->currentRow(), 2);
        EXPECT_TRUE(m_doc->IsModified());
        EXPECT_EQ(title().substr(0, 13), "Plant.vdz* - ");
        if (c.from == M::kControlView) {
            // The control view shown works on the project as it now is.
            EXPECT_NE(Frame()->ModeView(), nullptr);
            ASSERT_TRUE(Frame()->Router().Execute(kBackFromControl));
            ASSERT_EQ(Frame()->Mode(), M::kMainView);
        } else {
            ASSERT_EQ(couldUndo, 1);
            m_doc->Undo();
            EXPECT_EQ(ByteDifference(m_doc->StoredContent(), beforeEdit), "");
        }
        Frame()->SetModes(nullptr);
    }
    // A switch that happens keeps what its steps wrote.
    S modes(m_doc.get());
    Frame()->SetModes(&modes);
    const QByteArray before = m_doc->StoredContent();
    m_ui.messages.clear();
    ASSERT_TRUE(Frame()->Router().Execute(kToLan));
    EXPECT_EQ(Frame()->Mode(), M::kLanConnectionView) << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
    EXPECT_NE(m_doc->StoredContent(), before);
    ASSERT_TRUE(Frame()->Router().Execute(kBackFromLan));
    Frame()->SetModes(nullptr);
    // The address pools are the program's own: the next test starts without
    // the numbers this one's validations took.
    GetAddressManager()->ResetPools();
}

} // namespace
