/*
 * Runs one dialog in its two uses: showing a message with a button for details, and asking for a
 * series and a capacity. Each test queues a callback that runs in place of the modal loop, where
 * it looks at the controls, clicks and sees that the dialog closes; by returning kDialogResult it
 * lets DoModal report the dialog's own result. A scripted user interface, created before the
 * dialog, records the messages shown and the files opened. The series test sets the mode before
 * the run and reads the choice from the dialog's fields afterwards.
 */
#include <gtest/gtest.h>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/CustomMsgDialog.h"
#include "services/QuorPipingApp.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "support/GuiTestSupport.h"

namespace {
// Gives null when the control is not a push button; the tests dereference the result at once.
QPushButton* Button(QDialog* d, int id)
{
    return qobject_cast<QPushButton*>(Ctl(d, id));
}
} // namespace

TEST(CustomMsgDialogTest, MessageModeShowsTheTextAndClosesOnOk)
{
    CScriptedUi ui;
    CCustomMsgDialog dlg;
    EXPECT_EQ(dlg.objectName(), QStringLiteral("dlg391"));
    EXPECT_TRUE(dlg.MissingTexts().isEmpty()) << qPrintable(dlg.MissingTexts().join(u' '));
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("VARENTO Ardentis"));
        EXPECT_EQ(qobject_cast<QLabel*>(Ctl(d, 1351))->text(),
                  QStringLiteral("Whether it is possible or not depends on the selected models or the design "
                                 "condition.\nFor details, please contact your nearest sales office or distributor."));
        // Control 1539 belongs to the series mode, where it must be visible.
        EXPECT_FALSE(Ctl(d, 1539)->isVisible());
        EXPECT_EQ(Button(d, 1)->text(), QStringLiteral("OK"));
        EXPECT_EQ(Button(d, 1022)->text(), QStringLiteral("See Detail"));
        SaveScreenshot(d, QStringLiteral("custom_msg_dialog_message"));
        Button(d, 1)->click();
        return CModalSeam::kDialogResult;
    });
    EXPECT_EQ(dlg.DoModal(), kIdOk);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.filesOpened.isEmpty());
}

TEST(CustomMsgDialogTest, SeeDetailOpensTheHelpDocumentOfTheAreaAndStays)
{
    // "USA (UL)" and "USA (UL & non UL)" lead to different documents, so comparing just the
    // beginning of the area would not be enough.
    const struct {
        const char* area;
        const char* file;
    } kCases[] = {
        {"USA (UL)", "hi1.pdf"}, {"USA (UL & non UL)", "hi3.pdf"}, {"canada", "hi3.pdf"}, {"Brazil", "hi3.pdf"},
        {"China", "hi4.pdf"},    {"Europe", "hi2.pdf"},            {"USA (non UL)", "hi2.pdf"}, {"", "hi2.pdf"},
    };
    CQuorPipingApp app;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.area);
        app.SetArea(QString::fromUtf8(c.area));
        // A new one for each area, so that the files and messages of the area before are not
        // counted.
        CScriptedUi ui;
        ui.SetOpenResult(false); // nothing opens it: the user is told where it is
        CCustomMsgDialog dlg;
        ScopedModalAnswers answers;
        answers.Add([](QDialog* d) {
            Button(d, 1022)->click();
            EXPECT_TRUE(d->isVisible());
            // The detail button leaves the dialog open, so the test has to close it; that is why
            // DoModal gives kIdCancel.
            d->reject();
            return CModalSeam::kDialogResult;
        });
        EXPECT_EQ(dlg.DoModal(), kIdCancel);
        // The attempt is recorded although opening fails, with the full path in the program's
        // directory.
        EXPECT_EQ(ui.filesOpened, QStringList{QuorPaths::ProgramDir() + QLatin1Char('/') + QLatin1String(c.file)});
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.contains(QLatin1String(c.file)));
    }
}

TEST(CustomMsgDialogTest, SeriesModeRefuses150ForHeatPumpOnly)
{
    const struct {
        const char* what;
        int capacity;     // radio index chosen
        int button;       // 1 "Heat pump", 1022 "Heat recovery"
        bool closes;
        bool refused;     // message 790 shown
        int series;
    } kCases[] = {
        {"heat pump 100", 0, 1, true, false, 0},
        {"heat pump 130", 1, 1, true, false, 0},
        {"heat pump 150", 2, 1, false, true, -1},
        {"heat recovery 150", 2, 1022, true, false, 1},
        {"heat recovery 100", 0, 1022, true, false, 1},
    };
    // Indexed by the capacity of the case: 0 is 100, 1 is 130 and 2 is 150.
    const int radios[] = {1215, 1216, 1217};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CScriptedUi ui;
        CCustomMsgDialog dlg;
        dlg.m_mode = CCustomMsgDialog::kModeSeries;
        // Heat pump gives 0 and heat recovery 1, so a -1 left after the run shows that a refused
        // choice wrote no series.
        dlg.m_seriesResult = -1;
        ScopedModalAnswers answers;
        bool stayed = false;
        answers.Add([&](QDialog* d) {
            EXPECT_EQ(qobject_cast<QLabel*>(Ctl(d, 1351))->text(), QStringLiteral("Please select series."));
            EXPECT_TRUE(Ctl(d, 1539)->isVisible());
            // The first capacity is chosen from the start, so the cases with index 0 click a
            // button that is already on.
            EXPECT_TRUE(qobject_cast<QRadioButton*>(Ctl(d, 1215))->isChecked());
            EXPECT_EQ(Button(d, 1)->text(), QStringLiteral("Heat pump"));
            EXPECT_EQ(Button(d, 1022)->text(), QStringLiteral("Heat recovery"));
            qobject_cast<QRadioButton*>(Ctl(d, radios[c.capacity]))->click();
            if (c.capacity == 2)
                SaveScreenshot(d, QStringLiteral("custom_msg_dialog_series"));
            Button(d, c.button)->click();
            // Noted while the callback runs, because a dialog still open is then rejected and
            // would look closed afterwards.
            stayed = d->isVisible();
            if (stayed)
                d->reject();
            return CModalSeam::kDialogResult;
        });
        EXPECT_EQ(dlg.DoModal(), c.closes ? kIdOk : kIdCancel);
        EXPECT_EQ(stayed, !c.closes);
        ASSERT_EQ(ui.messages.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(ui.messages[0].text, QStringLiteral("Can not select 150%."));
            EXPECT_EQ(ui.messages[0].style, unsigned(kMbOk));
        }
        EXPECT_EQ(dlg.m_seriesResult, c.series);
        // The capacity is kept even when it is refused: heat pump with 150 ends with index 2 and
        // series -1.
        EXPECT_EQ(dlg.m_capacityIndex, c.capacity);
    }
}
