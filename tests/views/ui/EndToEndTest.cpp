#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "framework/SalesRegion.h"
#include "support/ShellFixture.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/OptionCommands.h"
#include "model/DeviceAttribute.h"
#include "services/WindowPlacement.h"
#include "views/ui/EcListView.h"
#include "views/ui/PipingViewWidget.h"
#include "views/ui/QuorProjectView.h"

namespace {

// A user's first session, step by step through the real dialogs, with a
// screenshot of each step under <build>/screenshots/e2e_*.png.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = ShellTestApp();
        m_app->StartMode = kStartTaskSelection;
        m_app->MainWindowShown = 0;
        InstallGuiHooks();
        for (const char* name : {"Area", "ou_select", "atselps", "appwinplace"})
            SetUserSetting(name, QString());
    }
    void TearDown() override
    {
        m_shell.reset();
        m_doc.reset();
        for (const char* name : {"Area", "ou_select"})
            SetUserSetting(name, QString());
        m_app->MainWindowShown = 0;
    }
    // Saves the dialog's picture, then clicks the control (or accepts).
    static ScopedModalAnswers::Answer ShotAndClick(const QString& shot, const QString& control,
                                                   std::function<void(QDialog*)> before = {})
    {
        return [=](QDialog* d) {
            if (before)
                before(d);
            SaveScreenshot(d, shot);
            if (auto* b = FindChildNamed<QAbstractButton>(d, control))
                b->click();
            else
                d->accept();
            return int(CModalSeam::kDialogResult);
        };
    }
    // A message box: its picture, then its first button.
    static ScopedModalAnswers::Answer ShotMessage(const QString& shot)
    {
        return [=](QDialog* d) {
            SaveScreenshot(d, shot);
            auto* box = qobject_cast<QMessageBox*>(d);
            if (box && !box->buttons().isEmpty())
                box->buttons().front()->click();
            else
                d->accept();
            return int(CModalSeam::kDialogResult);
        };
    }
    static ScopedModalAnswers::Answer ChooseFile(const QString& path)
    {
        return [=](QDialog* d) {
            auto* f = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(f, nullptr);
            if (f)
                f->selectFile(path);
            d->accept();
            return int(CModalSeam::kDialogResult);
        };
    }
    CMainFrame* Frame() const { return m_shell->Frame(); }
    void Run(int command)
    {
        ASSERT_TRUE(Frame()->Router().Execute(command)) << command;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    void ShotFrame(const QString& name)
    {
        QCoreApplication::processEvents();
        SaveScreenshot(Frame(), name);
    }

    CQuorPipingApp* m_app = nullptr;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    std::unique_ptr<CApplicationShell> m_shell;
    QTemporaryDir m_dir;
};

TEST_F(EndToEndTest, FirstProjectFromStartToReopen)
{
    {
        // 1. The outdoor units are to be selected automatically.
        ScopedModalAnswers answers;
        answers.Add(ShotAndClick("e2e_01_user_setting", "ctl1", [](QDialog* d) {
            FindChildNamed<QAbstractButton>(d, "ctl1512")->setChecked(true);
        }));
        ASSERT_TRUE(RunUserSetting());
    }
    m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    m_shell = std::make_unique<CApplicationShell>(m_doc.get());
    {
        // 2. Start: the task selection before the main window; 3. the
        // project property dialog; 4. the series: K.
        ScopedModalAnswers answers;
        answers.Add(ShotAndClick("e2e_02_task_selection", "ctl1004", [this](QDialog* d) {
            EXPECT_FALSE(Frame()->isVisible());
            FindChildNamed<QComboBox>(d, "ctl1007")->setCurrentText("Europe");
        }));
        answers.Add(ShotAndClick("e2e_03_property", "ctl1"));
        answers.Add(ShotAndClick("e2e_04_series_select", "ctl1101"));
        ASSERT_TRUE(m_shell->Start({}));
        EXPECT_TRUE(answers.Done()) << answers.shown.join(' ').toStdString();
        EXPECT_TRUE(answers.unanswered.isEmpty()) << answers.unanswered.join(' ').toStdString();
    }
    ASSERT_TRUE(Frame()->isVisible());
    QString area;
    area = ReadSalesRegion();
    EXPECT_EQ(area, "Europe");
    CProject* first = m_doc->GetCurrentProject();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->GetSystemCount(), 1);
    EXPECT_EQ(first->GetSystem(0)->GetTypeName(), "K");
    Frame()->resize(1100, 700);
    // 5. The main view. The new system asks the library for its outdoor unit
    // (automatic selection is on); with no indoor unit yet the request waits.
    ShotFrame("e2e_05_main_view");
    EXPECT_EQ(first->GetSystem(0)->GetAutoSelectRequest(), 1);

    // 6. A second system, Q3.
    Run(20104);
    EXPECT_EQ(first->GetSystemCount(), 2);
    EXPECT_EQ(Frame()->ProjectView()->count(), 2);
    ShotFrame("e2e_06_second_system");

    {
        // 7. A second centralized-control system; its first system's series is asked.
        ScopedModalAnswers answers;
        answers.Add(ShotAndClick("e2e_07_series_for_second_control_system", "ctl1101"));
        Run(20296);
        EXPECT_TRUE(answers.unanswered.isEmpty());
    }
    ASSERT_EQ(m_doc->GetProjectCount(), 2);
    EXPECT_EQ(Frame()->EcListView()->count(), 2);
    ShotFrame("e2e_07_second_control_system");

    // 8. Renames.
    EXPECT_TRUE(Frame()->EcListView()->RenameItem(1, "Tower B"));
    Frame()->ProjectView()->setCurrentRow(0);
    EXPECT_TRUE(Frame()->ProjectView()->RenameItem(0, "Roof K"));
    EXPECT_EQ(m_doc->GetProject(1)->GetName(), "Tower B");
    EXPECT_EQ(m_doc->GetCurrentProject()->GetSystem(0)->GetName(), "Roof K");
    ShotFrame("e2e_08_renamed");

    {
        // 9. Check System from the diagram: whatever it reports is shown and closed.
        ScopedModalAnswers answers;
        Frame()->SetActiveView(Frame()->PipingView());
        for (int i = 0; i < 6; ++i)
            answers.Add(ShotMessage(QStringLiteral("e2e_09_check_system_%1").arg(i)));
        Run(20095);
    }
    ShotFrame("e2e_09_checked");

    // 10. Save As.
    const QString path = m_dir.filePath("first.vdz");
    {
        ScopedModalAnswers answers;
        answers.Add(ChooseFile(path));
        Run(57604);
    }
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_TRUE(Frame()->windowTitle().startsWith("first"));
    ShotFrame("e2e_10_saved");

    {
        // 11. New Project, task "Open Project", the same file: the property
        // dialog of an opened project, then the project as it was saved.
        ScopedModalAnswers answers;
        answers.Add(ShotAndClick("e2e_11_task_open", "ctl1005"));
        answers.Add(ChooseFile(path));
        answers.Add(ShotAndClick("e2e_11_property_of_opened", "ctl1"));
        for (int i = 0; i < 3; ++i)
            answers.Add(ShotMessage(QStringLiteral("e2e_11_message_%1").arg(i)));
        Run(57600);
        EXPECT_GE(answers.shown.size(), 3) << answers.shown.join(' ').toStdString();
    }
    ASSERT_EQ(m_doc->GetProjectCount(), 2);
    EXPECT_EQ(m_doc->GetProject(1)->GetName(), "Tower B");
    EXPECT_EQ(m_doc->GetProject(1)->GetSystem(0)->GetName(), "Roof K");
    EXPECT_EQ(m_doc->GetPathName(), path);
    EXPECT_EQ(Frame()->EcListView()->count(), 2);
    EXPECT_EQ(Frame()->ProjectView()->count(), m_doc->GetCurrentProject()->GetSystemCount());
    ShotFrame("e2e_12_reopened");
}

} // namespace
