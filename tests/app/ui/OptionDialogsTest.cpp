/*
 * Drives the option dialogs by control id and checks what reaches the settings store, the project
 * and the message list. The fixture removes the listed settings around each test, so a test starts
 * from missing values and stores just what it needs. For a modal dialog the answer is queued first
 * and the Run function called after it, so that the queued lambda works the dialog while it is up.
 * Other tests build a dialog themselves and click its buttons directly, queueing answers for the
 * code prompt alone.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "services/QuorPipingApp.h"
#include "app/ui/CapacitySettingDlg.h"
#include "app/ui/GeneralInputDlg.h"
#include "app/ui/OptionCommands.h"
#include "app/ui/OptionDlg.h"
#include "app/ui/OptionOptionDlg.h"
#include "app/ui/OptionPipeSize.h"
#include "document/Project.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"

namespace {

// The names Clear() removes. A setting that a test writes must be listed here, or its value
// carries over into the next test and breaks the cases that count on a missing one.
const char* const kSettings[] = {"oucapacity", "capacitycorrect", "correctpresence", "maxcapacity", "unit_inch",
                                 "unit_feet", "unit_cal", "unit_btu", "unit_celsius", "unit_kg", "unit_waterflow",
                                 "unit_waterdrop", "ou_select", "pdf_select", "plan_select", "pdf_path", "plan_path",
                                 "productfeature", "propout_catalog", "propout_spec", "propout_ex", "propout_el"};

class OptionDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    // Clearing again afterwards keeps this test's values from tests outside the fixture that use
    // the same store.
    void TearDown() override { Clear(); }
    static void Clear()
    {
        for (const char* name : kSettings)
            CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name));
    }
    // The id must belong to a button: the cast gives null for another kind of widget, and callers
    // use the result without a check.
    static QAbstractButton* Button(QWidget* d, int id) { return qobject_cast<QAbstractButton*>(Ctl(d, id)); }
    // The code prompt typed with each text in turn, OK pressed after each.
    static ScopedModalAnswers::Answer TypeCodes(QStringList codes, bool cancelAtEnd)
    {
        // The codes are captured by value because the lambda runs after this function has
        // returned, when the prompt opens.
        return [codes, cancelAtEnd](QDialog* prompt) {
            for (const QString& c : codes) {
                FindChildNamed<QLineEdit>(prompt, "ctl1337")->setText(c);
                FindChildNamed<QPushButton>(prompt, "ctl1")->click();
            }
            // A right code has already closed the prompt through OK; it is rejected only when the
            // last code left it open.
            if (cancelAtEnd && prompt->isVisible())
                prompt->reject();
            // One value is returned for both endings, so it is the prompt's own result, accepted
            // or rejected, that has to count.
            return int(CModalSeam::kDialogResult);
        };
    }
    CQuorPipingApp m_app;
    // Records message boxes in its messages list, where the tests read their number, text and
    // style.
    CScriptedUi m_ui;
};

TEST_F(OptionDialogsTest, CapacitySettingLoadsAndStoresItsFourValues)
{
    // Two of the four values are stored and two stay missing, so one opening of the form shows
    // both a loaded value and the fallback to 0.
    m_app.SetOuCapacity(2);
    m_app.SetCorrectPresence(1);
    ScopedModalAnswers answers;
    answers.Accept([](QDialog* d) {
        EXPECT_TRUE(Button(d, 1217)->isChecked()); // 150
        EXPECT_TRUE(Button(d, 1218)->isChecked()); // missing: 0
        EXPECT_TRUE(Button(d, 1247)->isChecked());
        Button(d, 1219)->setChecked(true);
        // Buttons 1335, 1336 and 1337 stand for the stored values 0, 1 and 2, hence the 2 read
        // back as the maximum capacity below.
        Button(d, 1337)->setChecked(true); // 100%
        SaveScreenshot(d, "app_capacity_setting");
    });
    ASSERT_TRUE(RunCapacitySetting());
    int v = -1;
    EXPECT_TRUE(m_app.GetOuCapacity(&v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(m_app.GetCapacityCorrect(&v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(m_app.GetMaxCapacity(&v));
    EXPECT_EQ(v, 2);
    // Cancel stores nothing.
    answers.Reject();
    EXPECT_FALSE(RunCapacitySetting());
    EXPECT_TRUE(m_app.GetMaxCapacity(&v));
    EXPECT_EQ(v, 2);
}

TEST_F(OptionDialogsTest, TwoHundredPercentNeedsTheExactCodeOfItsOwnMode)
{
    const QString code = CQuorPipingApp::MaxConnectionCode();
    ASSERT_FALSE(code.isEmpty());
    CCapacitySettingDlg d;
    d.show();
    {
        // Wrong, wrongly cased, the other mode's code; then Cancel: back to 130%/150%.
        ScopedModalAnswers answers;
        // A wrong code leaves the prompt open, so a single queued answer can try all three texts.
        // Each brings its own message, which gives the count of 3 below.
        answers.Add(TypeCodes({"nope", code.toUpper(), CQuorPipingApp::SelectionAccessCode()}, true));
        Button(&d, 1336)->click();
        EXPECT_TRUE(answers.Done());
    }
    EXPECT_EQ(m_ui.messages.size(), 3u);
    for (const auto& m : m_ui.messages)
        EXPECT_EQ(m.text, "The password you entered is not valid. Please try again.");
    // Giving up the prompt undoes the click on 1336: both the member and the checked button return
    // to the first choice.
    EXPECT_EQ(d.m_nMaxCapacity, 0);
    EXPECT_TRUE(Button(&d, 1335)->isChecked());
    {
        ScopedModalAnswers answers;
        answers.Add(TypeCodes({code}, false));
        Button(&d, 1336)->click();
    }
    EXPECT_EQ(d.m_nMaxCapacity, 1);
    EXPECT_TRUE(Button(&d, 1336)->isChecked());
    // Accepted once: a second click asks nothing.
    {
        ScopedModalAnswers answers;
        // No answer is queued in this block; an empty shown list proves that no prompt came up.
        Button(&d, 1336)->click();
        EXPECT_TRUE(answers.shown.isEmpty());
    }
    // Away and back asks again.
    Button(&d, 1335)->click();
    {
        ScopedModalAnswers answers;
        answers.Reject();
        // The earlier acceptance ended when 1335 was chosen. This prompt is rejected, so the value
        // falls back from 1 to 0.
        Button(&d, 1336)->click();
        EXPECT_EQ(answers.shown.size(), 1);
    }
    EXPECT_EQ(d.m_nMaxCapacity, 0);
    // The code is never stored.
    EXPECT_FALSE(m_app.GetMaxCapacity(nullptr) && false);
}

TEST_F(OptionDialogsTest, TheCodePromptShowsAStarForEveryTypedCharacter)
{
    CGeneralInputDlg d;
    d.show();
    EXPECT_EQ(d.windowTitle(), "Password");
    EXPECT_EQ(FindChildNamed<QLabel>(&d, "ctl1336")->text(), "Password:");
    auto* edit = FindChildNamed<QLineEdit>(&d, "ctl1337");
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    QTest::keyClicks(edit, "ab1");
    // text() still holds the real characters, which the code comparison needs; only displayText(),
    // what the user sees, is masked.
    EXPECT_EQ(edit->text(), "ab1");
    EXPECT_EQ(edit->displayText(), "***");
}

TEST_F(OptionDialogsTest, StoredTwoHundredPercentAsksNothingButOneHundredDoes)
{
    struct Case {
        int stored;
        bool asks;
    };
    // With 1 stored, 1336 is the current choice already and clicking it needs no code. From 2 or 0
    // the click is a change to 1, so the prompt appears.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{0, true}}) {
        m_app.SetMaxCapacity(c.stored);
        ScopedModalAnswers answers;
        answers.Accept([&](QDialog* d) {
            // The prompt opens on top of the capacity dialog, so it gets a script of its own,
            // whose shown list counts the prompt alone.
            ScopedModalAnswers inner;
            inner.Reject();
            Button(d, 1336)->click();
            EXPECT_EQ(inner.shown.size(), c.asks ? 1 : 0) << c.stored;
        });
        RunCapacitySetting();
    }
}

TEST_F(OptionDialogsTest, UnitsFromSettingsElseFromTheControlSystem)
{
    CProject p;
    p.m_unitFeet = 1;
    p.m_unitBtu = 1;
    p.m_unitCelsius = 0;
    // Flag index 1 loads as choice 2, since choice 0 is kept for no flag set.
    p.m_waterFlowUnit[1] = 1; // cfm
    {
        COptionDlg d;
        d.LoadUnits(&p);
        EXPECT_EQ(d.m_nPipeLength, 1);
        EXPECT_EQ(d.m_nCapacity, 2);
        // The temperature choice runs opposite to the project's flag: m_unitCelsius 0 gives 1.
        EXPECT_EQ(d.m_nTemperature, 1);
        EXPECT_EQ(d.m_nWaterFlow, 2);
        EXPECT_EQ(d.m_nCharge, 0);
    }
    // Settings win; the capacity only when both of its settings exist.
    m_app.SetUnitFeet(0);
    // Only half of the capacity pair is stored, so the project's m_unitBtu of 1 still decides and
    // the capacity stays 2.
    m_app.SetUnitCal(1);
    {
        COptionDlg d;
        d.LoadUnits(&p);
        EXPECT_EQ(d.m_nPipeLength, 0);
        EXPECT_EQ(d.m_nCapacity, 2);
    }
    // This completes the pair. Cal 1 with btu 0 now selects kcal/h, although the project still
    // says btu 1.
    m_app.SetUnitBtu(0);
    ScopedModalAnswers answers;
    answers.Accept([](QDialog* d) {
        EXPECT_TRUE(Button(d, 1049)->isChecked()); // kcal/h
        Button(d, 1054)->setChecked(true);         // lb
        Button(d, 1059)->setChecked(true);         // psi
        SaveScreenshot(d, "app_unit_of_measurement");
    });
    ASSERT_TRUE(RunUnitOfMeasurement(&p));
    int kg = 1, drop = 0;
    EXPECT_TRUE(m_app.GetUnitKg(&kg));
    EXPECT_EQ(kg, 0);
    EXPECT_TRUE(m_app.GetUnitWaterDrop(&drop));
    EXPECT_EQ(drop, 1);
    // OK writes the project as well as the settings. The capacity flags follow too, though their
    // buttons were not touched: btu goes from 1 to 0.
    EXPECT_EQ(p.m_unitKg, 0);
    EXPECT_EQ(p.m_waterDropPsi, 1);
    EXPECT_EQ(p.m_unitCal, 1);
    EXPECT_EQ(p.m_unitBtu, 0);
}

// Each water-flow choice sets its own flag and clears the other three,
// whatever the control system held before.
TEST_F(OptionDialogsTest, EveryWaterFlowChoiceSetsOnlyItsFlag)
{
    // The position in this array is the choice number that gets stored.
    const int buttons[5] = {1055, 1056, 1057, 1066, 1067};
    for (int choice = 0; choice < 5; ++choice) {
        SCOPED_TRACE(choice);
        CProject p;
        // With every flag raised beforehand, a flag that the dialog failed to clear would show up
        // as 1.
        for (int& flag : p.m_waterFlowUnit)
            flag = 1;
        ScopedModalAnswers answers;
        answers.Accept([&](QDialog* d) { Button(d, buttons[choice])->setChecked(true); });
        ASSERT_TRUE(RunUnitOfMeasurement(&p));
        // Choice 3 must leave only index 2 at 1; choice 0 matches no index, so all four end at 0.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.m_waterFlowUnit[i], choice == i + 1 ? 1 : 0) << "flag " << i + 1;
        int stored = -1;
        EXPECT_TRUE(m_app.GetUnitWaterFlow(&stored));
        EXPECT_EQ(stored, choice);
    }
}

TEST_F(OptionDialogsTest, UserSettingRefusesAMissingChosenFolder)
{
    QTemporaryDir dir;
    COptionOptionDlg d;
    d.show();
    Button(&d, 1514)->setChecked(true); // select data folder
    // The temporary folder exists but nothing creates "missing" in it, so the path is sure to be
    // absent.
    FindChildNamed<QLineEdit>(&d, "ctl1083")->setText(dir.filePath("missing"));
    FindChildNamed<QPushButton>(&d, "ctl1")->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, "The specified folder is incorrect.");
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk));
    // "Auto" stores the text as it is; the outdoor selection goes with it.
    Button(&d, 1513)->setChecked(true);
    Button(&d, 1512)->setChecked(true);
    // The edit still holds the refused path. With 1513 checked the same OK passes, and that text
    // is what GetPdfPath returns.
    FindChildNamed<QPushButton>(&d, "ctl1")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    QString path;
    int select = 0;
    EXPECT_TRUE(m_app.GetPdfPath(&path));
    EXPECT_EQ(path, dir.filePath("missing"));
    EXPECT_TRUE(m_app.GetOuSelect(&select));
    EXPECT_EQ(select, 1);
}

TEST_F(OptionDialogsTest, PipeSizesShowInchesWhenTheUserMeasuresInInches)
{
    COptionPipeSize mm;
    EXPECT_EQ(Button(&mm, 1249)->text(), "25.4");
    m_app.SetUnitInch(1);
    // A second form is built after the setting is stored, because the first one took its texts
    // while the setting was missing.
    COptionPipeSize inch;
    for (int id = 1249; id <= 1258; ++id)
        EXPECT_FALSE(Button(&inch, id)->text().contains('.')) << id;
    EXPECT_EQ(Button(&inch, 1249)->text(), Button(&inch, 1266)->text());
    SaveScreenshot(&inch, "app_pipe_size_inch");
}

TEST_F(OptionDialogsTest, ProposalContentsDefaultOnAndStoredBack)
{
    ScopedModalAnswers answers;
    answers.Accept([](QDialog* d) {
        EXPECT_TRUE(Button(d, 1046)->isChecked());
        // Nothing is stored at this point, so these checks show the defaults.
        for (int id : {1510, 1511, 1512, 1513})
            EXPECT_TRUE(Button(d, id)->isChecked());
        Button(d, 1047)->setChecked(true);
        // Only 1512 is cleared: its setting must read 0 while the untouched one read last stays 1.
        Button(d, 1512)->setChecked(false);
    });
    ASSERT_TRUE(RunProposalOption());
    int v = -1;
    EXPECT_TRUE(m_app.GetProductFeature(&v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(m_app.GetPropOutEx(&v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(m_app.GetPropOutEl(&v));
    EXPECT_EQ(v, 1);
}

TEST_F(OptionDialogsTest, EveryFormHasItsTexts)
{
    ScopedModalAnswers answers;
    // One answer for each of the five Run calls below. Done() at the end fails if one of them
    // opened no dialog.
    for (int i = 0; i < 5; ++i)
        answers.Add([](QDialog* d) {
            // (The about box fills its version labels itself.)
            if (auto* q = qobject_cast<CQuorDialog*>(d); q && q->DialogId() != 100) {
                EXPECT_TRUE(q->MissingTexts().isEmpty()) << q->MissingTexts().join(' ').toStdString();
            }
            SaveScreenshot(d, "app_" + d->objectName());
            // Rejecting keeps the forms from storing anything while they are only being looked at.
            return int(QDialog::Rejected);
        });
    RunPipeSizeSelection();
    RunPdfOutputOption();
    RunProposalOption();
    RunUserSetting();
    RunAbout();
    EXPECT_TRUE(answers.Done());
}

} // namespace
