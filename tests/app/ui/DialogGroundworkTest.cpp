/*
 * Drives Qt widgets with simulated keys and clicks to pin down what numeric edit filters accept,
 * how dialogs hide rows, take texts, convert units and check ranges, and how modal runs are
 * answered without a user. Controls are looked up by number through object names such as ctl1083.
 * A modal run takes its result from the ScopedModalAnswers object alive at that moment, so answers
 * are queued before the run starts. The string table is shared by the process, so the test that
 * loads a language resets it.
 */
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "ExampleDialog.h"
#include "app/ui/EditFilter.h"
#include "app/ui/ModalSeam.h"
#include "framework/ScriptedUi.h"
#include "framework/StringTable.h"
#include "framework/UiHooks.h"
#include "support/GuiTestSupport.h"

namespace {

TEST(EditFilterTest, RefusedKeysLeaveTextAndCaret)
{
    struct Case {
        const char* what;
        int integerDigits, decimals; // decimals 0: integer filter
        bool minus;
        const char* start;
        int caret;
        const char* keys;
        const char* text; // after the keys
        int caretAfter;
    };
    // A refused key changes nothing, and the keys after it still count: the integer filter drops
    // the minus and the point of "-1.5" and leaves "15". A point typed after the 1 of "123" would
    // leave two decimals, which is fine for a limit of 2 but refused for 1, with the caret still
    // at 1.
    const Case cases[] = {
        {"length 999.9", 3, 1, false, "", 0, "999.9", "999.9", 5},
        {"fourth integer digit", 3, 1, false, "", 0, "1234", "123", 3},
        {"second decimal", 3, 1, false, "", 0, "12.34", "12.3", 4},
        {"second point", 3, 1, false, "", 0, "1.2.", "1.2", 3},
        {"letters and blanks", 3, 1, false, "", 0, "1a 2", "12", 2},
        {"minus not allowed", 3, 1, false, "", 0, "-5", "5", 1},
        {"leading minus", 3, 1, true, "", 0, "-15.5", "-15.5", 5},
        {"minus not counted as a digit", 3, 1, true, "", 0, "-123", "-123", 4},
        {"minus only first", 3, 1, true, "", 0, "1-2", "12", 2},
        {"minus typed before the digits", 3, 1, true, "25", 0, "-", "-25", 1},
        {"digit in the middle over the limit", 3, 1, false, "123", 1, "4", "123", 1},
        {"point in the middle", 3, 2, false, "123", 1, ".", "1.23", 2},
        {"point leaving too many decimals", 3, 1, false, "123", 1, ".", "123", 1},
        {"integer two digits", 2, 0, false, "", 0, "123", "12", 2},
        {"integer refuses point and minus", 3, 0, false, "", 0, "-1.5", "15", 2},
        {"integer three digits", 3, 0, false, "", 0, "100", "100", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit edit;
        if (c.decimals > 0)
            CEditFilter::InstallDecimal(&edit, c.integerDigits, c.decimals, c.minus);
        else
            CEditFilter::InstallInteger(&edit, c.integerDigits);
        edit.setText(QString::fromLatin1(c.start));
        edit.setCursorPosition(c.caret);
        TypeKeys(&edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.text));
        EXPECT_EQ(edit.cursorPosition(), c.caretAfter);
    }
}

TEST(EditFilterTest, EmptiedByBackspaceAndPasteRefused)
{
    QLineEdit edit;
    CEditFilter::InstallDecimal(&edit, 3, 1);
    TypeKeys(&edit, QStringLiteral("12"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QString());
    edit.setText(QStringLiteral("1.5"));
    edit.setCursorPosition(1);
    edit.insert(QStringLiteral("99")); // as a paste does: 199.5 is within 3 and 1
    EXPECT_EQ(edit.text(), QStringLiteral("199.5"));
    // The caret stands at 3 after the first insert, so this would make 1999.5, four integer
    // digits; the whole insert is refused and the caret stays.
    edit.insert(QStringLiteral("9"));
    EXPECT_EQ(edit.text(), QStringLiteral("199.5"));
    EXPECT_EQ(edit.cursorPosition(), 3);
}

class ExampleDialogTest : public ::testing::Test {
protected:
    // Made anew for each test. A dialog reads it when constructed and writes back to it on an
    // accepted OK, so it must outlive the dialog.
    SExampleData data;
};

TEST_F(ExampleDialogTest, RowsCollapseAndTheDialogShrinks)
{
    data.lengthM = 10.0;
    data.temperatureC = 27.0;
    data.bends = 3;
    // Built while water and existing have their initial values; setting them below does not reach
    // this dialog, which serves as the collapsed one.
    CExampleDialog all(data, CDisplayUnits::Metric());
    // Nothing hidden yet: both optional parts off, then on.
    data.water = true;
    data.existing = true;
    CExampleDialog full(data, CDisplayUnits::Metric());
    // isVisible() is false for a child of a window not yet shown, so both dialogs are shown before
    // the checks; otherwise the hidden rows would pass for the wrong reason.
    full.show();
    all.show();
    EXPECT_FALSE(all.Control(1052)->isVisible());
    EXPECT_FALSE(all.Control(9004)->isVisible());
    EXPECT_FALSE(all.Control(1100)->isVisible());
    EXPECT_TRUE(full.Control(1052)->isVisible());
    EXPECT_TRUE(full.Control(1053)->isVisible());
    EXPECT_TRUE(full.Control(9006)->isVisible());
    const int rowHeight = full.Control(1052)->height();
    EXPECT_GT(full.height() - all.height(), rowHeight + full.Control(1100)->height());
    EXPECT_EQ(full.width(), all.width());
    SaveScreenshot(&full, QStringLiteral("app_example_dialog_full"));
    SaveScreenshot(&all, QStringLiteral("app_example_dialog_collapsed"));

    // Hiding a grid row at run time: the dialog gets lower by about that row.
    const int before = full.height();
    CQuorDialog::SetRowVisible(full.Control(1537), false);
    EXPECT_FALSE(full.Control(9006)->isVisible());
    full.ShrinkToFit();
    // Half a row height leaves slack for style and spacing: a field 24 pixels high must lower the
    // dialog by more than 12.
    EXPECT_LT(full.height(), before - full.Control(1536)->height() / 2);
    CQuorDialog::SetRowVisible(full.Control(1537), true);
    full.ShrinkToFit();
    EXPECT_EQ(full.height(), before);
}

TEST_F(ExampleDialogTest, TextsComeFromTheStringTableByName)
{
    data.water = true;
    CExampleDialog dialog(data, CDisplayUnits::Metric());
    EXPECT_EQ(dialog.DialogId(), 9900);
    // The ids fit 100000000 + dialog * 10000 + control: 9900 and 1006 give 199001006, and control
    // 0 is the title, 199000000. Dialog 10000 would run on to 200000001, so it gets 0 instead.
    EXPECT_EQ(CQuorDialog::DialogTextId(9900, 1006), 199001006u);
    EXPECT_EQ(CQuorDialog::DialogTextId(10000, 1), 0u);
    // Without table entries the form's own texts stand, and the test sees
    // which are missing.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pipe Input"));
    EXPECT_TRUE(dialog.MissingTexts().contains(QStringLiteral("ctl9001")));
    EXPECT_TRUE(dialog.MissingTexts().contains(QStringLiteral("dlg9900")));
    EXPECT_FALSE(dialog.MissingTexts().contains(QStringLiteral("ctl1006"))); // an edit has no caption

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("xx.tsv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One entry a line: id, tab, UTF-8 text. 9002 is left out and 9003 has an empty text, the two
    // cases in which the form's own text must stay.
    f.write("199000000\tRohreingabe\n199009001\tL\xc3\xa4nge\n199001100\tVorhandene Rohre\n199000001\tOK\n"
            "199000002\tAbbrechen\n199009004\tWasserdurchfluss\n199009003\t\n");
    f.close();
    ASSERT_TRUE(CStringTable::Instance().LoadLanguage(path));
    QEvent change(QEvent::LanguageChange);
    // Delivered at once, not queued, so the dialog has its new texts when the next line reads
    // them.
    QCoreApplication::sendEvent(&dialog, &change);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rohreingabe"));
    EXPECT_EQ(dialog.ControlAs<QLabel>(9001)->text(), QString::fromUtf8("L\xc3\xa4nge"));
    EXPECT_EQ(dialog.ControlAs<QGroupBox>(1100)->title(), QStringLiteral("Vorhandene Rohre"));
    EXPECT_EQ(dialog.ControlAs<QPushButton>(2)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(dialog.ControlAs<QLabel>(9002)->text(), QStringLiteral("Temperature")); // no entry: kept
    EXPECT_EQ(dialog.ControlAs<QLabel>(9003)->text(), QStringLiteral("Bends"));       // empty entry: kept
    dialog.show();
    SaveScreenshot(&dialog, QStringLiteral("app_example_dialog_translated"));
    // Without this the German texts would stay in the shared table and reach later tests.
    CStringTable::Instance().ResetToEnglish();
}

TEST_F(ExampleDialogTest, UnchangedOkKeepsTheValuesAndLimitsShowTwoDecimals)
{
    CScriptedUi ui;
    data.lengthM = 10.0;
    data.temperatureC = -15.0;
    data.bends = 12;
    data.water = true;
    data.waterM3h = 1.15;
    data.waterMinM3h = 1.10;
    data.waterMaxM3h = 1.15;
    {
        CExampleDialog dialog(data, CDisplayUnits::Metric());
        ScopedModalAnswers answers;
        answers.Click(QStringLiteral("OK"));
        EXPECT_EQ(QuorRunModal(&dialog), QDialog::Accepted);
    }
    // The flow equals its upper limit, so a text read back even slightly too high would be
    // refused; OK must neither complain nor alter the value.
    EXPECT_DOUBLE_EQ(data.waterM3h, 1.15);
    EXPECT_DOUBLE_EQ(data.lengthM, 10.0);
    EXPECT_DOUBLE_EQ(data.temperatureC, -15.0);
    EXPECT_EQ(data.bends, 12);
    EXPECT_TRUE(ui.messages.empty());

    // Out of range: the message shows the limits cut inward at two
    // decimals without turning 1.10 into 1.11 or 1.15 into 1.14.
    CExampleDialog dialog(data, CDisplayUnits::Metric());
    ScopedModalAnswers answers;
    // The function runs while the dialog is open, and the dialog is accepted after it returns. The
    // refused value is therefore tried and replaced inside it, before that final accept.
    answers.Accept([&](QDialog* d) {
        auto* water = qobject_cast<QLineEdit*>(Ctl(d, 1052));
        water->selectAll();
        TypeKeys(water, QStringLiteral("2"));
        QTest::mouseClick(qobject_cast<QPushButton*>(Ctl(d, 1)), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()); // the dialog stays open
        water->selectAll();
        TypeKeys(water, QStringLiteral("1.12"));
    });
    EXPECT_EQ(QuorRunModal(&dialog), QDialog::Accepted);
    ASSERT_EQ(ui.messages.size(), 1u);
    // In doubles 1.10 * 100 comes out just above 110 and 1.15 * 100 just below 115, so plain
    // rounding up and down would print 1.11 and 1.14.
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Error in the range of water flow rate: Enter value between 1.10 and 1.15"));
    EXPECT_DOUBLE_EQ(data.waterM3h, 1.12);
}

TEST_F(ExampleDialogTest, ShownInImperialUnitsStoredMetric)
{
    CDisplayUnits units;
    units.feet = true;
    units.fahrenheit = true;
    data.lengthM = 10.0;
    data.temperatureC = 35.0;
    CExampleDialog dialog(data, units);
    EXPECT_EQ(dialog.ControlAs<QLineEdit>(1006)->text(), QStringLiteral("32.8"));
    EXPECT_EQ(dialog.ControlAs<QLabel>(1011)->text(), QStringLiteral("feet"));
    EXPECT_EQ(dialog.ControlAs<QLineEdit>(1467)->text(), QStringLiteral("95.0"));
    ScopedModalAnswers answers;
    answers.Accept();
    EXPECT_EQ(QuorRunModal(&dialog), QDialog::Accepted);
    // The text shown is what gets stored: 10 m is 32.808 feet, shown as 32.8, which comes back as
    // 9.99744 m. 35 degrees is 95.0 without loss, so it returns as 35 but for floating-point
    // error.
    EXPECT_DOUBLE_EQ(data.lengthM, 32.8 * 0.3048);
    EXPECT_NEAR(data.temperatureC, 35.0, 1e-9);
}

TEST(QuorDialogTest, RadioGroupsAsIndexAndFocusAfterAFailedCheck)
{
    CQuorDialog dialog;
    dialog.setObjectName(QStringLiteral("dlg131"));
    auto* layout = new QVBoxLayout(&dialog);
    for (int id : {1048, 1049, 1050}) {
        auto* b = new QRadioButton(QStringLiteral("r%1").arg(id), &dialog);
        b->setObjectName(QStringLiteral("ctl%1").arg(id));
        layout->addWidget(b);
    }
    auto* edit = new QLineEdit(QStringLiteral("12.5"), &dialog);
    edit->setObjectName(QStringLiteral("ctl1083"));
    layout->addWidget(edit);
    dialog.show();
    EXPECT_EQ(dialog.RadioIndex({1048, 1049, 1050}), -1);
    for (int index : {2, 0, 1}) {
        dialog.SetRadioIndex({1048, 1049, 1050}, index);
        EXPECT_EQ(dialog.RadioIndex({1048, 1049, 1050}), index);
    }
    // Qt does not let the checked button of an exclusive group be unchecked by setChecked(false)
    // alone, so clearing the group is a case of its own.
    dialog.SetRadioIndex({1048, 1049, 1050}, -1);
    EXPECT_EQ(dialog.RadioIndex({1048, 1049, 1050}), -1);
    auto* third = dialog.ControlAs<QRadioButton>(1050);
    // The layout stretches the button, and a click at its middle may miss the part that reacts.
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(6, third->height() / 2)); // on the indicator
    EXPECT_EQ(dialog.RadioIndex({1048, 1049, 1050}), 2);

    dialog.FocusControl(1083);
    EXPECT_EQ(dialog.focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12.5"));
    dialog.FocusControl(4711); // no such control: nothing happens
}

TEST(QuorDialogTest, RowsOfBoxesHideWholeAndDoModalAnswersAsTheEngineExpects)
{
    CQuorDialog dialog;
    auto* rows = new QVBoxLayout(&dialog);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Address"), &dialog);
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("ctl1054"));
    row->addWidget(label);
    row->addWidget(edit);
    rows->addLayout(row);
    auto* alone = new QLineEdit(&dialog);
    rows->addWidget(alone);
    dialog.show();
    // The edit sits in a horizontal box inside the vertical one, so hiding its row takes the label
    // too. The edit named alone lies straight in the vertical box, whose other rows must stay when
    // it is hidden.
    CQuorDialog::SetRowVisible(edit, false);
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(edit->isVisible());
    EXPECT_TRUE(alone->isVisible());
    CQuorDialog::SetRowVisible(edit, true);
    EXPECT_TRUE(label->isVisible());
    CQuorDialog::SetRowVisible(alone, false);
    EXPECT_FALSE(alone->isVisible());
    EXPECT_TRUE(edit->isVisible());

    ScopedModalAnswers answers;
    // Answers are used up in order, one for each DoModal below. The third closes the dialog with a
    // code of its own and returns kDialogResult, so the run yields that code, 1299.
    answers.Accept().Reject().Add([](QDialog* d) {
        d->done(1299);
        return CModalSeam::kDialogResult;
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(dialog.DoModal(), 1299);
}

TEST(ModalSeamTest, InnerAnswersTakeOverAndHandBack)
{
    ScopedModalAnswers outer;
    outer.Add(7);
    {
        // While inner lives, its answers are used and the 7 queued in outer waits; leaving the
        // scope hands back to outer.
        ScopedModalAnswers inner;
        inner.Add(3);
        QDialog d;
        EXPECT_EQ(QuorRunModal(&d), 3);
    }
    QDialog d;
    EXPECT_EQ(QuorRunModal(&d), 7);
    EXPECT_EQ(QuorRunModal(&d), int(QDialog::Rejected)); // nothing left: cancelled and recorded
    EXPECT_EQ(outer.unanswered.size(), 1);
    EXPECT_EQ(QuorRunModal(nullptr), int(QDialog::Rejected));
}

TEST(ModalSeamTest, ADialogNoTestAnswersFailsInsteadOfWaiting)
{
    QDialog d;
    d.setObjectName(QStringLiteral("dlg4711"));
    int result = -1;
    // Passes only if the statement raises one nonfatal failure whose text contains dlg4711: with
    // no answers queued, the run must name the dialog and return, not block the tests.
    EXPECT_NONFATAL_FAILURE(result = QuorRunModal(&d), "dlg4711");
    EXPECT_EQ(result, int(QDialog::Rejected));
}

} // namespace
