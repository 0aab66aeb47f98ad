// The AutoCAD dialogs driven as a user would: the option dialog, the
// page-setting dialog of the active control system and the output dialog of
// the LAN view, with the script each print writes and the program started.
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include "services/FileNameRequest.h"
#include "autocad/AcPrint.h"
#include "autocad/AcScrOutput.h"
#include "autocad/ui/ACDialog.h"
#include "autocad/ui/AcOutputDialog.h"
#include "autocad/ui/AcPageSettingDialog.h"
#include "autocad/ui/AcPageSettingLstCtrl.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "support/ControlNetworkFixture.h"
#include "../AutoCadPrintFixture.h"
#include "support/GuiTestSupport.h"

using namespace netfix;

namespace {

// A click on the button's indicator: a radio button takes clicks on its
// indicator and text only, not on the rest of its row.
void ClickRadio(QRadioButton* b)
{
    // Without a point QTest::mouseClick hits the widget's centre, which on a wide row can lie
    // beyond the text. The point is 6 pixels in from the left edge at half height, so a button 20
    // high is clicked at (6, 10).
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

class AutoCadDialogs : public AutoCadPrintTest {
protected:
    // Reads back what a print has written to tmp.scr. A file that cannot be opened gives an empty
    // list, so callers check for that before they use front() or back(). Skipping empty parts
    // drops the empty piece after the last CRLF, which makes back() the last command; blank lines
    // inside the script are lost too.
    QStringList Script() const
    {
        QFile f(QuorPaths::WorkDir() + QStringLiteral("/tmp.scr"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Three heat-pump systems; the second with 15 units, so that its page
    // is wider than the sheet.
    void ThreeSystems()
    {
        // The long system sits in the middle, so picking page 2 after "one in each page" prints
        // exactly that one.
        for (int n : {2, 15, 3}) {
            CSystem* s = AddSystem("K", "K-O1");
            Units(s->GetRoot(), 0, n, "K-I");
        }
    }
    // Gives one entry per row, top to bottom, so its size is also the row count. The feed column
    // has a check state instead of text and is returned as "x" or "-"; other columns give their
    // item text.
    static QStringList Column(CAcPageSettingLstCtrl* list, int column)
    {
        QStringList out;
        for (int row = 0; row < list->GetItemCount(); ++row)
            out << (column == CAcPageSettingLstCtrl::kColumnFeed ? (list->IsChecked(row) ? "x" : "-")
                                                                 : list->GetItemText(row, column));
        return out;
    }
    static QStringList ComboItems(QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

} // namespace

// The dialog is built and clicked inside the handler that answers RunOptionDialog, so the path,
// version and pipe list method travel from the widgets through SAcOptionData into the application
// settings, where they are read back at the end.
TEST_F(AutoCadDialogs, OptionDialogChoosesTheProgramAndStoresOnOk)
{
    CScriptedUi ui;
    // Both start values differ from the ones expected at the end: version goes from 1 to 512 and
    // the pipe list type from 2 to 1. Settings that were never stored would therefore show up.
    m_app->SetAutoCadVersion(1);
    m_app->SetAutoCadPipeListType(2);
    const QString chosen = m_dir.filePath(QStringLiteral("acadlt.exe"));
    // The file has to exist and be executable, because OK refuses a chosen program that is missing
    // or cannot run.
    ASSERT_TRUE(WriteExecutableFile(chosen));
    // The click on button 1022 asks for the file name while the click is being handled, so this
    // answer has to be registered before the option dialog runs.
    ui.OnDialog(kFileNameDialogId, [chosen](void* data) {
        static_cast<SFileNameRequest*>(data)->fileName = chosen;
        return kIdOk;
    });
    ui.OnDialog(CAcPrint::kOptionDialogId, [](void* data) {
        CACDialog d;
        EXPECT_TRUE(d.ControlAs<QRadioButton>(1046)->isChecked());
        EXPECT_TRUE(d.ControlAs<QRadioButton>(1240)->isChecked());
        d.show();
        QTest::mouseClick(d.ControlAs<QPushButton>(1022), Qt::LeftButton);
        QTest::mouseClick(d.ControlAs<QRadioButton>(1047), Qt::LeftButton);
        QTest::mouseClick(d.ControlAs<QRadioButton>(1239), Qt::LeftButton);
        SaveScreenshot(&d, QStringLiteral("autocad/option_dialog"));
        QTest::mouseClick(d.ControlAs<QPushButton>(1), Qt::LeftButton);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        auto* out = static_cast<SAcOptionData*>(data);
        out->path = d.m_path;
        out->version = d.m_version;
        out->pipeListMethod = d.m_pipeListMethod;
        return kIdOk;
    });
    EXPECT_EQ(CAcPrint::RunOptionDialog(), kIdOk);
    QString path;
    int version = 0, method = 0;
    m_app->GetAutoCadPath(&path);
    m_app->GetAutoCadVersion(&version);
    m_app->GetAutoCadPipeListType(&method);
    EXPECT_EQ(path, chosen);
    EXPECT_EQ(version, 512);
    EXPECT_EQ(method, 1);
}

TEST_F(AutoCadDialogs, OptionDialogRefusesAnEmptyPathAndKeepsAChosenOne)
{
    CScriptedUi ui;
    // Nothing chosen yet: no path is proposed, not even a folder.
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("autocadpath"));
    // The stored path has to be gone before this line, since m_path is examined as soon as the
    // dialog is constructed.
    CACDialog d;
    EXPECT_EQ(d.m_path, QString());
    ASSERT_NE(d.findChild<QLabel*>(QStringLiteral("pathText")), nullptr);
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("pathText"))->text(), QString());
    d.show();
    QTest::mouseClick(d.ControlAs<QPushButton>(1), Qt::LeftButton);
    // An assertion that stops the test, because the next line indexes the first message.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please select the path of AutoCAD.");
    EXPECT_TRUE(d.isVisible());
    // A path chosen and then cancelled stays stored.
    ui.OnDialog(kFileNameDialogId, [](void* data) {
        static_cast<SFileNameRequest*>(data)->fileName = QStringLiteral("/opt/acad/aclt.exe");
        return kIdOk;
    });
    // Button 1022 stores the path at once, so Cancel (button 2) does not take it back. No file is
    // created at that path; only OK and Print look at whether the program exists.
    QTest::mouseClick(d.ControlAs<QPushButton>(1022), Qt::LeftButton);
    QTest::mouseClick(d.ControlAs<QPushButton>(2), Qt::LeftButton);
    QString path;
    m_app->GetAutoCadPath(&path);
    EXPECT_EQ(path, "/opt/acad/aclt.exe");
}

// Goes through one dialog from start to finish, and each step builds on the state left by the one
// before: one page, one page per system, a mark toggled by keyboard, a print of page 2, all in one
// page, then Close.
TEST_F(AutoCadDialogs, PageSettingAssignsPagesAndPrintsTheChosenOne)
{
    ThreeSystems();
    CScriptedUi ui;
    CAcPageSettingDialog d(m_doc.get());
    d.show();
    CAcPageSettingLstCtrl* list = d.List();
    auto* combo = d.ControlAs<QComboBox>(1059);
    EXPECT_EQ(Column(list, 0).size(), 3);
    // A check mark ends the page after its row, so a row's page number is one more than the number
    // of checked rows above it. Only the last row is checked here, which puts all three systems on
    // page 1.
    EXPECT_EQ(Column(list, 1), (QStringList{"-", "-", "x"}));
    EXPECT_EQ(Column(list, 2), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(ComboItems(combo), QStringList{"1"});
    EXPECT_FALSE(d.Control(1383)->isVisible()); // no adapter in the document

    QTest::mouseClick(d.ControlAs<QPushButton>(3), Qt::LeftButton);
    EXPECT_EQ(Column(list, 1), (QStringList{"x", "x", "x"}));
    EXPECT_EQ(Column(list, 2), (QStringList{"1", "2", "3"}));
    // The combo box offers each page once and has to be refilled whenever the marks change.
    EXPECT_EQ(ComboItems(combo), (QStringList{"1", "2", "3"}));

    // The last system row ends its page whatever the keyboard says.
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(2), CAcPageSettingLstCtrl::kColumnFeed);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(list->IsChecked(2));
    // A free row follows the keyboard, and the pages follow it.
    list->setCurrentItem(list->topLevelItem(0), CAcPageSettingLstCtrl::kColumnFeed);
    QTest::keyClick(list, Qt::Key_Space);
    // With the first mark cleared the column reads "-", "x", "x": no checked row stands above the
    // second system, which joins page 1, and one stands above the third, which becomes page 2.
    EXPECT_EQ(Column(list, 2), (QStringList{"1", "1", "2"}));
    // The second key press sets the mark again, so the print below chooses among three pages.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(Column(list, 2), (QStringList{"1", "2", "3"}));

    // The index counts from 0, so this is page 2.
    combo->setCurrentIndex(1);
    SaveScreenshot(&d, QStringLiteral("autocad/page_setting_dialog"));
    QTest::mouseClick(d.ControlAs<QPushButton>(4), Qt::LeftButton);
    // A successful print shows no message; if one appears, its text goes into the test report.
    for (const auto& m : ui.messages)
        ADD_FAILURE() << m.text.toStdString();
    const QStringList script = Script();
    ASSERT_FALSE(script.isEmpty());
    EXPECT_EQ(script.front(), ";orda.dwg");
    EXPECT_EQ(script.back(), "_redraw");
    // The second system alone: 15 units span 410 from x = 82; the page is
    // 492 + 5 - 58 = 439 wide, 517 with its margins, 547 when finished.
    EXPECT_TRUE(script.contains("_BLOCK tmp 60,0 _BOX 0,0 547.000000,297 ")) << script.join('\n').toStdString();
    EXPECT_EQ(m_starter.starts, 1);
    // value() gives an empty string when there are too few arguments, so a wrong call fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(m_starter.arguments.value(1), "VORDA.DWG");
    EXPECT_EQ(P().GetSystemCount(), 3); // the restriction is lifted

    // "All in one page" leaves the last row checked; Close stores the choices.
    QTest::mouseClick(d.ControlAs<QPushButton>(5), Qt::LeftButton);
    EXPECT_EQ(Column(list, 1), (QStringList{"-", "-", "x"}));
    ClickRadio(d.ControlAs<QRadioButton>(1508));
    ClickRadio(d.ControlAs<QRadioButton>(1510));
    QTest::mouseClick(d.ControlAs<QPushButton>(2), Qt::LeftButton);
    // Close ends the dialog as rejected although the choices are stored, so the result code must
    // not be taken to mean that nothing was saved.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    // Starting at -1 tells a stored 1 from a getter that leaves its argument untouched.
    int replace = -1, diagram = -1;
    m_app->GetCadReplace(&replace);
    m_app->GetCadPowerSource(&diagram);
    EXPECT_EQ(replace, 1);
    EXPECT_EQ(diagram, 1);
}

// A start that fails must leave the dialog open and tell the user where the script lies. The
// message is checked by its beginning and the script path only, so the words between them may
// change.
TEST_F(AutoCadDialogs, AFailedStartShowsThePathOfTheScript)
{
    ThreeSystems();
    CScriptedUi ui;
    m_starter.answer = false;
    CAcPageSettingDialog d(m_doc.get());
    d.show();
    QTest::mouseClick(d.ControlAs<QPushButton>(4), Qt::LeftButton);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(ui.messages[0].text.startsWith("Please select the path of AutoCAD."));
    EXPECT_TRUE(ui.messages[0].text.contains(QuorPaths::WorkDir() + "/tmp.scr")) << ui.messages[0].text.toStdString();
    EXPECT_TRUE(d.isVisible());
}

TEST_F(AutoCadDialogs, OutputDialogChoosesTheControlSystem)
{
    ThreeSystems();
    P().SetName(QStringLiteral("First"));
    // The second project has no systems, which makes the switch visible as an empty list. The
    // document takes ownership, so it is reached through GetProject(1) from here on.
    auto second = std::make_unique<CProject>();
    second->SetName(QStringLiteral("Second"));
    m_doc->AppendProject(std::move(second));
    CScriptedUi ui;
    CAcOutputDialog d(m_doc.get());
    d.show();
    auto* systems = d.ControlAs<QComboBox>(1382);
    EXPECT_EQ(ComboItems(systems), (QStringList{"First", "Second"}));
    EXPECT_EQ(d.List()->GetItemCount(), 3);
    // Three pages are set up and the third is chosen, so that switching systems has something to
    // reset.
    QTest::mouseClick(d.ControlAs<QPushButton>(3), Qt::LeftButton);
    d.ControlAs<QComboBox>(1059)->setCurrentIndex(2);
    systems->setCurrentIndex(1);
    EXPECT_EQ(d.List()->GetItemCount(), 0);
    EXPECT_EQ(d.Project(), m_doc->GetProject(1));
    systems->setCurrentIndex(0);
    // Page breaks do not survive a change of control system: after going to the second and back,
    // the list and the page combo box start again with a single page.
    EXPECT_EQ(Column(d.List(), 2), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(d.ControlAs<QComboBox>(1059)->currentText(), "1");
    SaveScreenshot(&d, QStringLiteral("autocad/output_dialog"));
    // The LAN sheet of the document's tree.
    QTest::mouseClick(d.ControlAs<QPushButton>(1381), Qt::LeftButton);
    EXPECT_EQ(m_starter.starts, 1);
    EXPECT_EQ(Script().value(0), ";orda.dwg");
    // For an empty script the index is -1, and value() then returns an empty string that fails the
    // comparison.
    EXPECT_EQ(Script().value(Script().size() - 1), "_redraw");
}

// Every way of closing either page-setting dialog keeps the choices: the
// Close button, Esc and the title bar's close (a close event).
TEST_F(AutoCadDialogs, EveryWayOfClosingKeepsThePageChoices)
{
    ThreeSystems();
    CScriptedUi ui;
    enum Way { kButton, kEscape, kTitleBar };
    // Two dialogs times three ways of closing make six passes. The trace names the dialog and
    // gives the way as its enum number, 0 to 2.
    for (bool lanDialog : {false, true}) {
        for (Way way : {kButton, kEscape, kTitleBar}) {
            SCOPED_TRACE(testing::Message() << (lanDialog ? "output dialog" : "page setting") << ", way " << way);
            // The settings outlive each dialog. Without this reset the first pass would leave them
            // at 1 and the later five would succeed without storing anything.
            m_app->SetCadReplace(0);
            m_app->SetCadPowerSource(0);
            m_app->SetCadIkei(0);
            // Both dialogs are driven through their common base, with the same control ids. The
            // pointer is local to the pass, so each dialog is destroyed before the next is built.
            std::unique_ptr<CAcPageSettingBase> d;
            if (lanDialog)
                d = std::make_unique<CAcOutputDialog>(m_doc.get());
            else
                d = std::make_unique<CAcPageSettingDialog>(m_doc.get());
            d->show();
            ClickRadio(d->ControlAs<QRadioButton>(1508));
            ClickRadio(d->ControlAs<QRadioButton>(1510));
            ClickRadio(d->ControlAs<QRadioButton>(1512));
            switch (way) {
            case kButton: QTest::mouseClick(d->ControlAs<QPushButton>(2), Qt::LeftButton); break;
            case kEscape: QTest::keyClick(d.get(), Qt::Key_Escape); break;
            case kTitleBar: d->close(); break;
            }
            EXPECT_FALSE(d->isVisible());
            int replace = -1, diagram = -1, symbol = -1;
            m_app->GetCadReplace(&replace);
            m_app->GetCadPowerSource(&diagram);
            m_app->GetCadIkei(&symbol);
            EXPECT_EQ(replace, 1);
            EXPECT_EQ(diagram, 1);
            EXPECT_EQ(symbol, 1);
        }
    }
}

// A chosen program that is no file (or cannot run) is said to be missing:
// Option AutoCAD stays open, and a print says so instead of handing the
// script to the desktop's program.
TEST_F(AutoCadDialogs, AChosenProgramThatIsMissingIsSaid)
{
    ThreeSystems();
    CScriptedUi ui;
    const QString gone = m_dir.filePath(QStringLiteral("gone/acadlt.exe"));
    const QString notRunnable = m_dir.filePath(QStringLiteral("readme.txt"));
    {
        // The inner block ends the life of f and so closes the file before a dialog looks at it.
        // The file exists but is not made executable, unlike one from WriteExecutableFile.
        QFile f(notRunnable);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const QString& path : {gone, notRunnable}) {
        SCOPED_TRACE(path.toStdString());
        // The scripted UI is shared by both passes, so messages and opened files of the first
        // would be counted in the second.
        ui.messages.clear();
        ui.filesOpened.clear();
        // Stored directly instead of through the file request, and before the dialogs are built,
        // as if the program had vanished after it was chosen.
        m_app->SetAutoCadPath(path);
        CACDialog option;
        option.show();
        QTest::mouseClick(option.ControlAs<QPushButton>(1), Qt::LeftButton);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "The AutoCAD program " + path
                                           + " chosen in Option AutoCAD is missing. Choose it again with Option AutoCAD.");
        EXPECT_TRUE(option.isVisible());
        option.reject();

        // Drops the option dialog's message, so that the count below covers the print alone.
        ui.messages.clear();
        CAcPageSettingDialog d(m_doc.get());
        d.show();
        QTest::mouseClick(d.ControlAs<QPushButton>(4), Qt::LeftButton);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_TRUE(ui.messages[0].text.startsWith("The AutoCAD program " + path + " chosen")) << ui.messages[0].text.toStdString();
        EXPECT_TRUE(ui.messages[0].text.contains(QuorPaths::WorkDir() + "/tmp.scr"));
        // The count is not reset between passes, so it has to stay 0 through both.
        EXPECT_EQ(m_starter.starts, 0);
        EXPECT_TRUE(ui.filesOpened.isEmpty()) << ui.filesOpened.join(' ').toStdString();
        EXPECT_EQ(Script().value(0), ";orda.dwg"); // the script is written all the same
    }
}
