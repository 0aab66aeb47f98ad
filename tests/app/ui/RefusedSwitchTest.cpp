// A switch to a control view whose design check passed and whose later step
// refuses: the project goes back to the bytes it had before the switch, and
// the Undo offered before gives back the bytes before the edit.
#include <QLabel>
#include <gtest/gtest.h>

#include "support/ByteDifference.h"
#include "support/PassingSystem.h"
#include "support/ShellFixture.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/AddressManager.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "controlviews/ui/ControlViewModes.h"
#include "model/IndoorDevice.h"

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

TEST_F(ShellTest, ASwitchRefusedAfterItsStepsWroteLeavesTheProjectAsBefore)
{
    BuildPassingKSystem(Current());
    // The check recalculates every system: once first, so that what it
    // writes is in the bytes before as after.
    // Each group with a remote controller: the network check asks for one.
    const CRemoteControllerSpec* remote = GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QStringLiteral("KIR-E30MAA"));
    ASSERT_NE(remote, nullptr);
    for (int i = 0; i < ControlSystem()->GetGroupCount(); ++i) {
        auto rc = std::make_unique<CRemoteController>(remote);
        rc->SetModel(QStringLiteral("KIR-E30MAA"));
        ControlSystem()->GetGroup(i)->AddRemoteController(std::move(rc));
    }
    ASSERT_EQ(m_doc->CheckAllControlSystems(), 1) << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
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
        Frame()->Router().Execute(c.command);
        EXPECT_TRUE(modes.reached) << (m_ui.messages.empty() ? "" : m_ui.messages.back().text.toStdString());
        EXPECT_EQ(Frame()->Mode(), c.from);
        EXPECT_EQ(ByteDifference(m_doc->StoredContent(), before), "");
        EXPECT_EQ(m_doc->CanUndo(), couldUndo);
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
