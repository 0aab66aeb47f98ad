/*
 * Drives the task selection dialog through its own controls, addressed by number, and checks what
 * it leaves behind: the dialog result, m_nTaskCode, the stored sales area and the stored units.
 * The fixture's members are in place before a test builds a dialog, since the dialog picks its
 * region from the stored area when it is constructed. Message boxes collect in m_ui.messages over
 * a whole test, so a count holds for everything since the last clear. Answers to boxes and modal
 * prompts have to be queued before the click that opens them.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "services/QuorPipingApp.h"
#include "app/ui/GeneralInputDlg.h"
#include "framework/SalesRegion.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "rooms/ui/TaskSelectDlg.h"
#include "support/ScopedSettingsFiles.h"

namespace {

class TaskSelectTest : public ::testing::Test {
protected:
    // Lets a later block of the same test start without a value that an earlier block stored.
    static void Remove(const char* name)
    {
        CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name));
    }
    // Asks the settings rather than the dialog, so a check sees what was stored and not what the
    // combo box shows.
    static QString Area()
    {
        QString area;
        area = ReadSalesRegion();
        return area;
    }
    QComboBox* Region(CTaskSelectDlg& d) { return d.ControlAs<QComboBox>(1007); }
    // The sales area, the task and the units of measurement the dialog stores.
    ScopedNewUserSettings m_settings;
    // Declared after m_settings, so it is built once the new user's settings are in place and
    // destroyed before they are.
    CQuorPipingApp m_app;
    CScriptedUi m_ui;
};

TEST_F(TaskSelectTest, EachButtonEndsWithItsCodeAndStoresTheArea)
{
    const std::pair<int, const char*> buttons[] = {{1001, "Europe"}, {1002, "Korea"},  {1003, "China"},
                                                   {1004, "U.K"},    {1005, "Turkey"}};
    // Paired with buttons by position: 1001 ends with 7, 1002 with 8, 1003 with 2, and so on. A
    // button added above needs its code at the same place here.
    const int codes[] = {7, 8, 2, 3, 4};
    int i = 0;
    for (const auto& [control, area] : buttons) {
        // A click ends the dialog, so each button gets a new one. The five areas differ, so an
        // area left by the pass before cannot satisfy the check on Area().
        CTaskSelectDlg d;
        Region(d)->setCurrentText(QString::fromLatin1(area));
        d.ControlAs<QPushButton>(control)->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.m_nTaskCode, codes[i++]);
        EXPECT_EQ(Area(), QString::fromLatin1(area));
    }
}

// With no region a project would offer every model and could not be reopened
// once a region is set: every task button asks for the region and waits.
TEST_F(TaskSelectTest, NoTaskStartsWithoutARegion)
{
    // A known stored area, so that a refused click which wrote or cleared it would show.
    m_app.SetArea("Europe");
    for (int control : {1001, 1002, 1003, 1004, 1005}) {
        CTaskSelectDlg d;
        d.show();
        // The stored Europe is selected when the dialog opens; the choice has to be taken away to
        // reach the refusal.
        Region(d)->setCurrentIndex(-1);
        m_ui.messages.clear();
        d.ControlAs<QPushButton>(control)->click();
        // An ASSERT, because the next line reads messages[0].
        ASSERT_EQ(m_ui.messages.size(), 1u) << control;
        EXPECT_EQ(m_ui.messages[0].text, "Please choose a region first.\nA project is made of the models sold in its region.");
        EXPECT_TRUE(d.isVisible()) << control;
        EXPECT_NE(d.result(), QDialog::Accepted) << control;
        EXPECT_EQ(Area(), "Europe") << control; // the stored area stays
        Region(d)->setCurrentText("Korea");
        d.ControlAs<QPushButton>(control)->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << control;
        EXPECT_EQ(Area(), "Korea") << control;
        // The accepted click stored Korea; the next pass again expects to start from Europe.
        m_app.SetArea("Europe");
    }
}

TEST_F(TaskSelectTest, RegionsSortedAndTheStoredAreaSelectedByPrefix)
{
    // Lower case and cut short on purpose: the match ignores case and needs only the beginning.
    // "USA (non UL)" does not begin so, and of the two that do, "USA (UL & non UL)" sorts first.
    m_app.SetArea("usa (ul");
    CTaskSelectDlg d;
    const QStringList names = d.RegionNames();
    ASSERT_EQ(names.size(), 18);
    // Punctuation before letters, a blank before ")".
    EXPECT_EQ(names.mid(14), (QStringList{"U.K", "USA (non UL)", "USA (UL & non UL)", "USA (UL)"}));
    EXPECT_EQ(names.front(), "Africa");
    EXPECT_LT(names.indexOf("Asia (50Hz)"), names.indexOf("Asia (60Hz)"));
    // The first entry that begins with the stored text.
    EXPECT_EQ(Region(d)->currentText(), "USA (UL & non UL)");
    // With the closing bracket only "USA (UL)" still matches, as the longer name has a blank at
    // that place.
    m_app.SetArea("usa (ul)");
    CTaskSelectDlg exact;
    EXPECT_EQ(Region(exact)->currentText(), "USA (UL)");
    m_app.SetArea("Nowhere");
    CTaskSelectDlg none;
    EXPECT_EQ(Region(none)->currentIndex(), -1);
    SaveScreenshot(&d, "rooms_task_selection");
}

// A fresh installation: every region offered, sorted, none chosen; a task
// then asks for a region first and leaves the area unset.
TEST_F(TaskSelectTest, FreshSettingsOfferAllRegionsAndChooseNone)
{
    CTaskSelectDlg d;
    const QStringList names = d.RegionNames();
    ASSERT_EQ(names.size(), 18);
    EXPECT_EQ(names.front(), "Africa");
    EXPECT_EQ(names.back(), "USA (UL)");
    EXPECT_TRUE(names.contains("Europe"));
    EXPECT_EQ(Region(d)->currentIndex(), -1);
    EXPECT_TRUE(Region(d)->currentText().isEmpty());
    // The dialog has not been shown, so isVisible() would be false for any child; isVisibleTo()
    // tells whether the button itself is hidden.
    EXPECT_FALSE(d.ControlAs<QPushButton>(1006)->isVisibleTo(&d));
    SaveScreenshot(&d, "rooms_task_selection_fresh");
    d.ControlAs<QPushButton>(1003)->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_ui.messages.size(), 1u);
    EXPECT_TRUE(Area().isEmpty());
}

TEST_F(TaskSelectTest, EnterChoosesRoomInputEscapeAndExitCancel)
{
    {
        CTaskSelectDlg d;
        d.show();
        Region(d)->setCurrentText("Europe");
        // The key goes to the dialog and not to a button, and gives the same code 7 as a click on
        // 1001.
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.m_nTaskCode, 7);
        EXPECT_EQ(Area(), "Europe");
        // Without this the Escape block would find Europe stored and could not tell that nothing
        // was written.
        Remove("Area");
    }
    {
        CTaskSelectDlg d;
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_TRUE(m_ui.messages.empty());
        EXPECT_TRUE(Area().isEmpty()); // not written on Escape
    }
    {
        CTaskSelectDlg d;
        d.show();
        // No leaves the dialog open, so the same dialog can be asked again and answered with Yes
        // below.
        m_ui.QueueAnswer(kIdNo);
        d.ControlAs<QPushButton>(1009)->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text, "Are you sure?");
        EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbYesNo | kMbIconQuestion));
        m_ui.QueueAnswer(kIdYes);
        d.ControlAs<QPushButton>(1009)->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
}

TEST_F(TaskSelectTest, HiddenTaskRevealedByTheRightCodeAndNoCodeStored)
{
    const QString code = CQuorPipingApp::SelectionAccessCode();
    // Every text contains the empty one, so the contains() checks below need a code that has
    // characters.
    ASSERT_FALSE(code.isEmpty());
    m_app.SetArea("Oceania");
    CTaskSelectDlg d;
    d.show();
    EXPECT_FALSE(d.TaskButton(9)->isVisible());
    {
        // Wrong case, then the other mode's code: refused, the prompt stays.
        ScopedModalAnswers answers;
        // Runs while the prompt opened by the double click below is up, so it is added first. One
        // prompt takes all three entries: two refused, then the right one.
        answers.Add([&](QDialog* prompt) {
            auto* edit = FindChildNamed<QLineEdit>(prompt, "ctl1337");
            for (const QString& typed : {code.toUpper(), CQuorPipingApp::MaxConnectionCode()}) {
                edit->setText(typed);
                FindChildNamed<QPushButton>(prompt, "ctl1")->click();
                EXPECT_TRUE(prompt->isVisible());
            }
            edit->setText(code);
            FindChildNamed<QPushButton>(prompt, "ctl1")->click();
            return CModalSeam::kDialogResult;
        });
        QTest::mouseDClick(d.ControlAs<QLabel>(9001), Qt::LeftButton);
        EXPECT_TRUE(answers.Done());
    }
    // One message for each refused entry; the accepted code adds none.
    ASSERT_EQ(m_ui.messages.size(), 2u);
    EXPECT_EQ(m_ui.messages[0].text, "The password you entered is not valid. Please try again.");
    EXPECT_TRUE(d.TaskButton(9)->isVisible());
    EXPECT_EQ(d.m_nRevealed, 1);
    // Another region hides it again; "Oceania" shows it.
    Region(d)->setCurrentText("Europe");
    EXPECT_FALSE(d.TaskButton(9)->isVisible());
    Region(d)->setCurrentText("Oceania");
    EXPECT_TRUE(d.TaskButton(9)->isVisible());
    // The next dialog shows it at once; the settings file holds no code.
    CTaskSelectDlg next;
    // Oceania is both the area set at the start and the last one chosen, so this dialog opens on
    // the region that shows the button.
    next.show();
    EXPECT_TRUE(next.TaskButton(9)->isVisible());
    QString stored;
    ASSERT_TRUE(m_app.GetSelectionUnlock(&stored));
    EXPECT_FALSE(stored.contains(code));
    // The raw file is searched as well as the one value, so the code would also be found under
    // another key.
    QFile settings(CSettingsStore::Instance().UserFile());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains(code.toUtf8()));
    next.TaskButton(9)->click();
    EXPECT_EQ(next.m_nTaskCode, 9);
}

TEST_F(TaskSelectTest, UnitOfMeasurementStoresTheChoices)
{
    CTaskSelectDlg d;
    ScopedModalAnswers answers;
    answers.Accept([](QDialog* units) {
        FindChildNamed<QAbstractButton>(units, "ctl1026")->setChecked(true); // feet
        FindChildNamed<QAbstractButton>(units, "ctl1052")->setChecked(true); // Fahrenheit
    });
    d.OnUnitOfMeasurement();
    // Both start at the opposite of the expected value, so a getter that left its argument
    // untouched would fail the check. Fahrenheit is stored as celsius 0.
    int feet = 0, celsius = 1;
    EXPECT_TRUE(m_app.GetUnitFeet(&feet));
    EXPECT_EQ(feet, 1);
    EXPECT_TRUE(m_app.GetUnitCelsius(&celsius));
    EXPECT_EQ(celsius, 0);
}

} // namespace
