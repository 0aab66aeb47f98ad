#pragma once
// The proposal commands' surroundings in the tests: the program's shell on a
// suite folder of its own, the proposal settings cleared afterwards, and a K
// system of the reference catalogue that passes its check.
#include <QTemporaryDir>
#include "support/ShellFixture.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/RemoteControllerSpec.h"
#include "controlviews/ui/QuorOptionalDeviceArrangementView.h"
#include "framework/QuorPaths.h"
#include "framework/SettingsStore.h"
#include "support/PassingSystem.h"

class ProposalShellTest : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_oldSuite = QuorPaths::SuiteDir();
        QuorPaths::SetSuiteDir(m_suite.filePath(QStringLiteral("Ombrelis")));
    }
    void TearDown() override
    {
        QuorPaths::SetSuiteDir(m_oldSuite);
        SetUserSetting("plan_path", QString());
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("plan_select"));
        ShellTest::TearDown();
    }
    // No proposal data: the chosen folder is not there, so that neither a
    // companion installation nor the folder shipped beside the program serves.
    void NoProposalData()
    {
        CSettingsStore::Instance().WriteDword(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("plan_select"), 1);
        SetUserSetting("plan_path", m_suite.filePath(QStringLiteral("gone")));
    }
    // Two grouped units on a joint of a K system, recalculated and shown.
    void PassingSystem()
    {
        BuildPassingKSystem(Current());
        m_shell->InitialUpdate();
        Frame()->resize(1100, 750);
        Frame()->show();
    }

    // Every group gets a remote controller, dropped on the sheet's header, so
    // the control system passes the proposal's check.
    void GiveEveryGroupARemoteController(CQuorOptionalDeviceArrangementView* view)
    {
        m_ui.SetDefaultAnswer(kIdOk);
        CRemoteControllerSpec* remote =
            GetGeneralSpecCatalogue()->FindRemoteControllerSpec(QStringLiteral("KIR-E30MAA"));
        ASSERT_NE(remote, nullptr);
        m_dialogs.Accept();
        view->Sheet()->GetListener()->OnRemoteControllerDroppedOnHeader(remote);
    }

protected:
    QTemporaryDir m_suite;
    QString m_oldSuite;
};
