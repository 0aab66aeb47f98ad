// The import error box of the main frame: made hidden with the frame,
// filled and shown by the quotation import without holding the program up,
// left alone by an import without refused rows.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/DialogRegistry.h"
#include "reports/VQParser.h"
#include "reports/ui/ReportsDialogs.h"
#include "reports/ui/VQErrorDlg.h"
#include "support/Fixtures.h"
#include "support/ShellFixture.h"
#include "views/ui/QuorProjectView.h"

namespace {

class VQErrorDlgTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterReportsDialogs();
        // The engine's dialogs go to the registered runners, as in the program.
        m_ui.OnDialog(CVQParser::kErrorDialogId,
                      [](void* data) { return CDialogRegistry::Run(CVQParser::kErrorDialogId, data); });
    }
    void TearDown() override
    {
        for (const char* name : {"hz", "refrigerant"})
            SetUserSetting(name, QString());
        ShellTest::TearDown();
    }
    CVQErrorDlg* Box() const { return CVQErrorDlg::Of(Frame()); }
    QPlainTextEdit* Edit() const { return Box()->findChild<QPlainTextEdit*>(QStringLiteral("ctl1242")); }
};

TEST_F(VQErrorDlgTest, TheBoxShowsTheLinesAndLeavesTheProgramFree)
{
    ASSERT_NE(Box(), nullptr);
    EXPECT_FALSE(Box()->isVisible());
    EXPECT_EQ(Box()->windowTitle(), QStringLiteral("Tarvex Read Error"));
    EXPECT_TRUE(Box()->MissingTexts().isEmpty()) << Box()->MissingTexts().join(' ').toStdString();
    Frame()->resize(900, 600);
    Frame()->show();

    CVQParser clean;
    clean.ShowErrorDialog();
    EXPECT_FALSE(Box()->isVisible());

    CVQParser parser;
    parser.m_errors = QStringList{"L3:Model TAVK-NOPE invalid", "L5:System name of indoor unit is empty.",
                                  "L6:Quantity over 50."};
    parser.ShowErrorDialog(); // returns at once: the box is modeless
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_FALSE(Box()->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Box()->Text(), QStringLiteral("L3:Model TAVK-NOPE invalid\r\nL5:System name of indoor unit is empty.\r\n"
                                            "L6:Quantity over 50.\r\n"));
    EXPECT_EQ(Edit()->toPlainText().split('\n'), parser.m_errors);
    EXPECT_TRUE(Edit()->isReadOnly());
    EXPECT_EQ(Edit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    SaveScreenshot(Box(), QStringLiteral("vqerror_box"));

    // The frame goes on working beside it.
    QTest::mouseClick(Frame()->ProjectView(), Qt::LeftButton);
    EXPECT_TRUE(Box()->isVisible());

    // OK only hides it; a clean import leaves its lines, the next one replaces them.
    CVQErrorDlg* box = Box();
    QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("ctl1")), Qt::LeftButton);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(Box(), box);
    box->show();
    clean.ShowErrorDialog();
    EXPECT_EQ(Edit()->toPlainText().split('\n').size(), 3);
    CVQParser next;
    next.m_errors = QStringList{"L9:UL and non UL mixed."};
    next.ShowErrorDialog();
    EXPECT_EQ(Box()->Text(), QStringLiteral("L9:UL and non UL mixed.\r\n"));
    box->close();
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(Box(), box);
}

TEST_F(VQErrorDlgTest, AnImportWithRefusedRowsShowsThemBesideTheProject)
{
    Frame()->resize(900, 600);
    Frame()->show();
    m_app->SetActiveProjectDoc(m_doc.get());
    m_doc->MarkModified(0, 1);
    ASSERT_TRUE(m_app->ImportQuotationCsvProject(FixturePath("reports/quotation/quotation-errors.csv"), *m_doc, 1));
    m_shell->InitialUpdate();
    EXPECT_EQ(m_app->StartMode, int(kStartQuotationImport));
    EXPECT_TRUE(Box()->isVisible());
    EXPECT_EQ(Edit()->toPlainText().split('\n'),
              (QStringList{"L3:Model TAVK-NOPE invalid", "L5:System name of indoor unit is empty.",
                           "L6:Quantity over 50."}));
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 1);
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetName(), QStringLiteral("S1"));
    SaveScreenshot(Frame(), QStringLiteral("vqerror_import_frame"));
    SaveScreenshot(Box(), QStringLiteral("vqerror_import_box"));
    Box()->hide();

    // A clean quotation leaves the hidden box hidden; the imported project is not kept.
    m_ui.QueueAnswer(kIdNo);
    ASSERT_TRUE(m_app->ImportQuotationCsvProject(FixturePath("reports/quotation/quotation.csv"), *m_doc, 1));
    m_shell->InitialUpdate();
    EXPECT_FALSE(Box()->isVisible());
    ASSERT_EQ(ControlSystem()->GetSystemCount(), 1);
    EXPECT_EQ(ControlSystem()->GetSystem(0)->GetIndoorBoxCount(), 3);
    SaveScreenshot(Frame(), QStringLiteral("vqerror_clean_import_frame"));
}

} // namespace
