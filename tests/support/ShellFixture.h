#pragma once
#include <memory>
#include <gtest/gtest.h>
#include <QCoreApplication>

#include "support/GuiTestSupport.h"
#include "support/ScopedSettingsFiles.h"
#include "app/ui/ApplicationShell.h"
#include "app/ui/MainFrame.h"
#include "services/QuorPipingApp.h"
#include "catalogue/CatalogueLoader.h"
#include "document/Project.h"
#include "document/ProjectDoc.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "systems/System.h"

// The application object of the test program with the reference catalogue
// that the build encrypts beside the tests, made once.
inline CQuorPipingApp* ShellTestApp()
{
    static CQuorPipingApp* app = [] {
        auto* a = new CQuorPipingApp;
        LoadCatalogue(AppCatalogueSet(), QuorPaths::ProgramDir());
        return a;
    }();
    return app;
}

inline void SetUserSetting(const char* name, const QString& value)
{
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    if (value.isNull())
        CSettingsStore::Instance().Remove(key, QString::fromLatin1(name));
    else
        CSettingsStore::Instance().WriteString(key, QString::fromLatin1(name), value);
}

// A document with one control system and one "K" system, the main frame
// over it, and a scripted user interface for the engine's messages.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = ShellTestApp();
        m_app->StartMode = kStartNothingPending;
        m_app->MainWindowShown = 0;
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_doc->OnNewDocument();
        m_shell = std::make_unique<CApplicationShell>(m_doc.get());
        m_shell->InitialUpdate();
    }
    void TearDown() override
    {
        m_shell.reset();
        // A mode view the frame let go of goes now, as the program's event
        // loop deletes it, not at the end of the run with its tool windows
        // still up over the next test's windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_doc.reset();
    }
    CMainFrame* Frame() const { return m_shell->Frame(); }
    CProject* ControlSystem() const { return m_doc->GetCurrentProject(); }
    CSystem* Current() const { return ControlSystem() ? ControlSystem()->GetCurrentSystem() : nullptr; }

    // A new user's settings for each test (no sales area, no stored window
    // places, no units chosen), whatever the tests before stored.
    ScopedNewUserSettings m_settings;
    CQuorPipingApp* m_app = nullptr;
    CScriptedUi m_ui;
    // The GUI's own dialogs: answered in order; one without an answer is cancelled.
    ScopedModalAnswers m_dialogs;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    std::unique_ptr<CApplicationShell> m_shell;
};
