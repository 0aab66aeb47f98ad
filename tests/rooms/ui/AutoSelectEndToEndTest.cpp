// Task 9 tried as a new user tries it: the hidden task of the task
// selection revealed by its code, the load list chosen in the file dialog,
// heat pump at 130 %, the property dialog, the result dialog with Export and
// OK, then the main window with the piped systems and the outdoor unit
// dialog of the system that failed. A screenshot of every step under
// <build>/screenshots/rooms_e2e_*.png.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "support/Fixtures.h"
#include "support/OwnSystemsLoadList.h"
#include "support/ShellFixture.h"
#include "app/ui/GuiHooks.h"
#include "app/ui/InitListCtrl.h"
#include "framework/QuorPaths.h"
#include "rooms/ui/AutoSelectIndoorDlg.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "rooms/ui/IndoorRoomDlg.h"
#include "views/ui/QuorProjectView.h"

namespace {

// The real user interface, but the workbook is handed to nobody: the path is
// recorded, as a desktop without a spreadsheet program cannot open it.
class RecordingDesktop : public IQuorUi {
public:
    RecordingDesktop() : m_real(QuorUi()) { SetQuorUi(this); }
    ~RecordingDesktop() override { SetQuorUi(m_real); }
    int ShowMessage(const QString& text, const QString& caption, unsigned style) override
    {
        return m_real->ShowMessage(text, caption, style);
    }
    int RunDialog(int dialogId, void* data) override { return m_real->RunDialog(dialogId, data); }
    [[noreturn]] void Exit(int code) override
    {
        m_real->Exit(code);
        // The interface's Exit never returns, but g++ does not carry that
        // through a virtual call.
        __builtin_unreachable();
    }
    bool OpenWithAssociatedProgram(const QString& path) override
    {
        opened << path;
        return true;
    }
    QStringList opened;

private:
    IQuorUi* m_real;
};

class AutoSelectEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = ShellTestApp();
        m_app->StartMode = kStartTaskSelection;
        m_app->MainWindowShown = 0;
        InstallGuiHooks();
        m_desktop = std::make_unique<RecordingDesktop>();
        for (const char* name : {"Area", "ou_select", "atselps", "aust_oucapa"})
            SetUserSetting(name, QString());
        CQuorPipingApp::SetSelectionAccessCode(QStringLiteral("letmein"));
        m_keptSuite = QuorPaths::SuiteDir();
        QuorPaths::SetSuiteDir(m_dir.filePath(QStringLiteral("Ombrelis")));
    }
    void TearDown() override
    {
        m_shell.reset();
        m_doc.reset();
        m_desktop.reset();
        for (const char* name : {"Area", "ou_select", "atselps", "aust_oucapa"})
            SetUserSetting(name, QString());
        CQuorPipingApp::SetSelectionAccessCode(QString());
        // The run's own folder again, never the user's.
        QuorPaths::SetSuiteDir(m_keptSuite);
        m_app->MainWindowShown = 0;
    }
    CMainFrame* Frame() const { return m_shell->Frame(); }
    QString m_keptSuite;
    void ShotFrame(const QString& name)
    {
        QCoreApplication::processEvents();
        SaveScreenshot(Frame(), name);
    }

    CQuorPipingApp* m_app = nullptr;
    std::unique_ptr<RecordingDesktop> m_desktop;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    std::unique_ptr<CApplicationShell> m_shell;
    QTemporaryDir m_dir;
};

TEST_F(AutoSelectEndToEndTest, TheHiddenTaskFromTheTaskSelectionToThePipedProject)
{
    m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    m_shell = std::make_unique<CApplicationShell>(m_doc.get());
    {
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) {
            // 1. The task selection: Oceania, the task hidden until its code is given.
            FindChildNamed<QComboBox>(d, "ctl1007")->setCurrentText("Oceania");
            EXPECT_FALSE(Ctl(d, 1006)->isVisibleTo(d));
            SaveScreenshot(d, "rooms_e2e_01_task_selection");
            QTest::mouseDClick(Ctl(d, 9001), Qt::LeftButton);
            EXPECT_TRUE(Ctl(d, 1006)->isVisibleTo(d));
            SaveScreenshot(d, "rooms_e2e_03_task_revealed");
            static_cast<QPushButton*>(Ctl(d, 1006))->click();
            return int(CModalSeam::kDialogResult);
        });
        answers.Add([](QDialog* d) {
            // 2. The code prompt of a double click on the region's label.
            FindChildNamed<QLineEdit>(d, "ctl1337")->setText("letmein");
            SaveScreenshot(d, "rooms_e2e_02_code");
            static_cast<QPushButton*>(Ctl(d, 1))->click();
            return int(CModalSeam::kDialogResult);
        });
        answers.Add([](QDialog* d) {
            // 4. The load list.
            auto* f = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(f, nullptr);
            if (f) {
                EXPECT_TRUE(f->nameFilters().value(0).startsWith("Auto Select Indoor by Ardentis CSV File"));
                f->selectFile(FixturePath("rooms/load-list.csv"));
            }
            SaveScreenshot(d, "rooms_e2e_04_file_dialog");
            d->accept();
            return int(CModalSeam::kDialogResult);
        });
        answers.Add([](QDialog* d) {
            // 5. Heat pump at 130 %.
            EXPECT_EQ(FindChildNamed<QGroupBox>(d, "ctl1539")->title(), "Outdoor Unit Capacity (%)");
            d->show(); // on the screen, where a click reaches it
            auto* radio = FindChildNamed<QRadioButton>(d, "ctl1216");
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2)); // on its circle
            EXPECT_TRUE(FindChildNamed<QRadioButton>(d, "ctl1216")->isChecked());
            SaveScreenshot(d, "rooms_e2e_05_heat_pump_130");
            static_cast<QPushButton*>(Ctl(d, 1))->click();
            return int(CModalSeam::kDialogResult);
        });
        answers.Add([](QDialog* d) {
            // 6. The property dialog.
            SaveScreenshot(d, "rooms_e2e_06_property");
            static_cast<QPushButton*>(Ctl(d, 1))->click();
            return int(CModalSeam::kDialogResult);
        });
        answers.Add([this](QDialog* d) {
            // 7. The result on the reference catalogue and library, exported, then OK.
            auto* result = qobject_cast<CAutoSelectIndoorDlg*>(d);
            EXPECT_NE(result, nullptr);
            if (!result)
                return int(CModalSeam::kDialogResult);
            EXPECT_EQ(result->ResultList()->GetItemCount(), 6);
            SaveScreenshot(d, "rooms_e2e_07_result");
            static_cast<QPushButton*>(Ctl(d, 1535))->click();
            // Export: temp4.csv in the work folder, the workbook handed to the desktop.
            QFile written(QDir(QuorPaths::WorkDir()).filePath("temp4.csv"));
            EXPECT_TRUE(written.open(QIODevice::ReadOnly));
            // On the library's own factors: the rows and markers of the list
            // (the golden file of fixed factors is the result dialog's test).
            QList<QByteArray> lines = written.readAll().split('\n');
            QStringList markers;
            for (const QByteArray& line : lines)
                markers << QString::fromLatin1(line.split('\t').value(0) + ":" + line.split('\t').value(6)).trimmed();
            EXPECT_EQ(markers.join(' '), "D1:NORMAL D2:NORMAL : D3:BLUE D4:RED : :");
            EXPECT_EQ(lines.value(4).split('\t').value(1), "N/A");
            EXPECT_EQ(m_desktop->opened.size(), 1);
            EXPECT_TRUE(m_desktop->opened.value(0).endsWith("PipingFormat4.xlsx"));
            SaveScreenshot(d, "rooms_e2e_07_exported");
            static_cast<QPushButton*>(Ctl(d, 1))->click();
            return int(CModalSeam::kDialogResult);
        });
        ASSERT_TRUE(m_shell->Start({}));
        EXPECT_TRUE(answers.unanswered.isEmpty()) << answers.shown.join(' ').toStdString();
        EXPECT_EQ(answers.shown.mid(0, 6).join(' '), "dlg270 dlg365 QFileDialog dlg391 dlg168 dlg490")
            << answers.shown.join(' ').toStdString();
    }
    int ratio = -1;
    m_app->GetAustOuCapa(&ratio);
    EXPECT_EQ(ratio, 1);
    ASSERT_TRUE(Frame()->isVisible());
    CProject* project = m_doc->GetCurrentProject();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->GetSystemCount(), 2);
    EXPECT_EQ(project->GetSystem(0)->GetTypeName(), "K");
    EXPECT_EQ(Frame()->ProjectView()->count(), 2);
    // 8. The main window: the passed system is piped, its units out of the box.
    CDevice* root = project->GetSystem(0)->GetRoot();
    ASSERT_TRUE(root && root->GetChildren() && !root->GetChildren()->empty());
    Frame()->resize(1100, 700);
    ShotFrame("rooms_e2e_08_main_window");

    // 9. The failed system asks for its outdoor unit when it is shown.
    EXPECT_EQ(project->GetSystem(1)->GetAutoSelectRequest(), -1);
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        SaveScreenshot(d, "rooms_e2e_09_outdoor_unit_of_failed_system");
        d->reject();
        return int(CModalSeam::kDialogResult);
    });
    Frame()->ProjectView()->setCurrentRow(1);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(project->GetCurrentSystem(), project->GetSystem(1));
    EXPECT_FALSE(answers.shown.isEmpty()) << "no outdoor unit dialog";
    ShotFrame("rooms_e2e_10_failed_system");
}

TEST_F(AutoSelectEndToEndTest, TheRoomBoxListsALargeBuildOnceFromOkToTheFirstPaint)
{
    // 300 rows, each its own room and system: the room box lists 300 rooms.
    const QString path = m_dir.filePath(QStringLiteral("own-systems.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(OwnSystemsLoadList(300)), OwnSystemsLoadList(300).size());
    }
    m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
    m_shell = std::make_unique<CApplicationShell>(m_doc.get());
    CIndoorRoomDlg* box = CIndoorRoomDlg::Of(Frame());
    ASSERT_NE(box, nullptr);
    // Each fill of the tree puts its one top-level item in afresh.
    int fills = 0;
    bool counting = false;
    QObject::connect(box->Tree()->model(), &QAbstractItemModel::rowsInserted, box,
                     [&](const QModelIndex& parent, int, int) { fills += counting && !parent.isValid() ? 1 : 0; });
    {
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) {
            FindChildNamed<QComboBox>(d, "ctl1007")->setCurrentText("Oceania");
            QTest::mouseDClick(Ctl(d, 9001), Qt::LeftButton);
            static_cast<QPushButton*>(Ctl(d, 1006))->click();
            return int(CModalSeam::kDialogResult);
        });
        answers.Accept([](QDialog* d) { FindChildNamed<QLineEdit>(d, "ctl1337")->setText("letmein"); });
        answers.Accept([&path](QDialog* d) { qobject_cast<QFileDialog*>(d)->selectFile(path); });
        answers.Click("Heat pump");
        answers.Accept();
        answers.Add([&counting](QDialog* d) {
            d->show();
            QCoreApplication::processEvents();
            counting = true;
            static_cast<QPushButton*>(Ctl(d, 1))->click();
            return int(CModalSeam::kDialogResult);
        });
        ASSERT_TRUE(m_shell->Start({}));
        EXPECT_TRUE(answers.unanswered.isEmpty()) << answers.unanswered.join(' ').toStdString();
        EXPECT_TRUE(answers.Done()) << answers.shown.join(' ').toStdString();
    }
    // The window's first paint posts an update of every view.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(m_doc->GetProjectCount(), 6);
    ASSERT_TRUE(box->isVisible());
    QTreeWidgetItem* root = box->Tree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 300);
    EXPECT_EQ(root->child(0)->text(0), "R0 (0)");
    EXPECT_EQ(root->child(2)->text(0), "R10 (0)"); // sorted as text
    // The build's close, the start flow's end, the show and the first paint
    // asked for it; the project changed once.
    EXPECT_EQ(fills, 1);

    // Asked again for the same project, the tree stays; a changed description is listed.
    box->FillRoomTree();
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(box->Tree()->topLevelItem(0), root);
    CIndoorDevice* unit = m_doc->GetProject(0)->GetSystem(0)->GetIndoorBoxUnit(0);
    unit->IndoorAttribute()->SetDescription(QStringLiteral("Atrium"));
    box->FillRoomTree();
    EXPECT_EQ(fills, 2);
    EXPECT_EQ(box->Tree()->topLevelItem(0)->child(0)->text(0), "Atrium (0)");
    EXPECT_EQ(box->Tree()->topLevelItem(0)->childCount(), 300);
}

} // namespace
