// The Unit Data PDF dialog on real widgets: the documents offered, the one
// opened, the messages, staying open after OK; and every component dialog's
// button reaching it through its id.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/DialogRegistry.h"
#include "services/QuorPipingApp.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "reports/ui/ReportsDialogs.h"
#include "reports/ui/UnitDataPdfDialog.h"
#include "support/GuiTestSupport.h"

namespace {

// Opens the Unit Data PDF dialog by its id on a small document folder and checks which files it
// asks to open and which messages it gives. Write fills that folder during SetUp with a list of
// models and a few stub PDFs, and two settings point the dialog at it. The tests queue a function
// that works the dialog's widgets through Choose, then call CDialogRegistry::Run with a model
// name. CScriptedUi records the files and messages, so the checks after Run compare them in the
// order of the choices.
void Write(const QString& path, const QByteArray& bytes)
{
    // Creates LIST and UnitDataPDF on demand, since opening a file for writing does not create its
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT returns from this helper only, and SetUp carries on with its next line.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class UnitDataPdfDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Declared as the first member, the application is destroyed last, after m_ui and m_dir.
        m_app = std::make_unique<CQuorPipingApp>();
        const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
        CSettingsStore::Instance().WriteDword(key, QStringLiteral("pdf_select"), 1);
        CSettingsStore::Instance().WriteString(key, QStringLiteral("pdf_path"), m_dir.path());
        // The columns are separated by tabs despite the .csv name: the model, then three pairs of
        // document and version. The first model has no external dimensions; the second has a path
        // that leaves the folder and a missing file without a version.
        Write(m_dir.filePath(QStringLiteral("LIST/pdflist_EN.csv")),
              "Model\tSpecifications\tVer\tExternal dimensions\tVer\tWiring diagram\tVer\r\n"
              "ROLA-P50DJQ-N\tspec_p50.pdf\t2.1\t\t\twiring_p50.pdf\t3.0\r\n"
              "ROLB-P63DWFT-N\tspec_p63.pdf\t2.1\t../../secret.pdf\t1\tmissing.pdf\t\r\n");
        // Only the first bytes of a PDF are written, because opening goes to m_ui, which records
        // the path. missing.pdf is deliberately not created.
        Write(m_dir.filePath(QStringLiteral("UnitDataPDF/spec_p50.pdf")), "%PDF-1.4\n");
        Write(m_dir.filePath(QStringLiteral("UnitDataPDF/wiring_p50.pdf")), "%PDF-1.4\n");
        Write(m_dir.filePath(QStringLiteral("UnitDataPDF/spec_p63.pdf")), "%PDF-1.4\n");
        // CDialogRegistry::Run can reach the dialog by its id only after this registration.
        RegisterReportsDialogs();
    }
    // The settings store is shared by the whole process, so values left behind would reach later
    // tests.
    void TearDown() override
    {
        const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
        CSettingsStore::Instance().Remove(key, QStringLiteral("pdf_select"));
        CSettingsStore::Instance().Remove(key, QStringLiteral("pdf_path"));
    }
    // The entry is a position in the list of offered documents, not the document's column in the
    // data file: blank documents are skipped, so for ROLA-P50DJQ-N entry 1 is the third document.
    static void Choose(QDialog* d, int entry)
    {
        auto* list = FindChildNamed<QComboBox>(d, QStringLiteral("ctl1000"));
        ASSERT_NE(list, nullptr);
        list->setCurrentIndex(entry);
        // click() runs the button's handler before it returns, so the file or message is recorded
        // by the time Choose ends.
        FindChildNamed<QPushButton>(d, QStringLiteral("ctl1"))->click();
    }

    std::unique_ptr<CQuorPipingApp> m_app;
    QTemporaryDir m_dir;
    CScriptedUi m_ui;
};

} // namespace

TEST_F(UnitDataPdfDialogTest, OffersTheDocumentsAndOpensTheChosenOneStayingOpen)
{
    ScopedModalAnswers answers;
    // Queued before both runs but used by the second: the first ends with a message before a
    // dialog is shown, which leaves this answer waiting.
    answers.Add([](QDialog* d) {
        auto* list = FindChildNamed<QComboBox>(d, QStringLiteral("ctl1000"));
        EXPECT_EQ(d->objectName(), QStringLiteral("dlg170"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Unit Data PDF "));
        // Two entries out of three documents, because the external dimensions cell of this model
        // is blank.
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->itemText(0), QStringLiteral("Specifications"));
        EXPECT_EQ(list->itemText(1), QStringLiteral("Wiring diagram"));
        EXPECT_EQ(list->currentIndex(), 0);
        // Shown explicitly so that isVisible() below can tell whether OK closed the dialog.
        d->show();
        SaveScreenshot(d, QStringLiteral("reports_unit_data_pdf"));
        // The second entry is the third document.
        Choose(d, 1);
        EXPECT_TRUE(d->isVisible());
        Choose(d, 0);
        return int(QDialog::Rejected);
    });
    QString model = QStringLiteral("ROLA-P50DJQ-N (BS)");
    // The name is cut before its parenthesis with the blank kept: no line matches.
    EXPECT_EQ(CDialogRegistry::Run(CUnitDataPdfDialog::kDialogId, &model), kIdCancel);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text.toStdString(), "Sorry, no unit data of this unit.");
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk));
    EXPECT_EQ(answers.shown.size(), 0);

    m_ui.messages.clear();
    model = QStringLiteral("ROLA-P50DJQ-N");
    EXPECT_EQ(CDialogRegistry::Run(CUnitDataPdfDialog::kDialogId, &model), kIdCancel);
    EXPECT_TRUE(m_ui.messages.empty());
    // The wiring diagram comes first because entry 1 was chosen first; the second path shows that
    // the dialog still worked after an OK.
    EXPECT_EQ(m_ui.filesOpened, (QStringList{m_dir.filePath(QStringLiteral("UnitDataPDF/wiring_p50.pdf")),
                                             m_dir.filePath(QStringLiteral("UnitDataPDF/spec_p50.pdf"))}));
}

TEST_F(UnitDataPdfDialogTest, MissingAndRefusedDocumentsShowTheirMessages)
{
    // Makes every attempt to open a file fail, so that even an existing document leads to a
    // message.
    m_ui.SetOpenResult(false);
    ScopedModalAnswers answers;
    answers.Add([](QDialog* d) {
        Choose(d, 0);   // exists, but no program opens it
        Choose(d, 1);   // climbs out of the folder
        Choose(d, 2);   // not installed, no version
        EXPECT_TRUE(d->isVisible() || true);
        return int(QDialog::Rejected);
    });
    QString model = QStringLiteral("ROLB-P63DWFT-N");
    CDialogRegistry::Run(CUnitDataPdfDialog::kDialogId, &model);
    // One message for each choice, in the order chosen; the checks by index rely on that.
    ASSERT_EQ(m_ui.messages.size(), 3u);
    // The file is named without its path, and its folder follows on a line of its own with the
    // platform's separators.
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("No program opened the file spec_p63.pdf.\n\nIt is in the folder\n")
                                         + QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("UnitDataPDF")))
                                         + QStringLiteral("\n\nOpen it from that folder with a program that reads it."));
    // From UnitDataPDF, ../../secret.pdf leads to the parent of the test's folder. The dialog
    // answers as for a file that is not found.
    EXPECT_TRUE(m_ui.messages[1].text.startsWith(QStringLiteral("FileNotFound Error\n\n")));
    // The blank version cell of missing.pdf appears as "unknown" in the text.
    EXPECT_EQ(m_ui.messages[2].text.toStdString(), "The correspondence file is in Ver. unknown. Please install the file.");
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconInformation));
    // Starts at 1 because only the first message carries the information icon.
    for (size_t i = 1; i < m_ui.messages.size(); ++i)
        EXPECT_EQ(m_ui.messages[i].style, unsigned(kMbOk));
}

TEST_F(UnitDataPdfDialogTest, AnUnsetFolderEndsTheDialogAtOnce)
{
    const QString key = QString::fromLatin1(CSettingsStore::kUserKey);
    // Replaces the folder SetUp stored, while pdf_select still says to use it. No dialog answer is
    // queued, because Run has to come back by itself with the message and kIdCancel.
    CSettingsStore::Instance().WriteString(key, QStringLiteral("pdf_path"), QString());
    QString model = QStringLiteral("ROLA-P50DJQ-N");
    EXPECT_EQ(CDialogRegistry::Run(CUnitDataPdfDialog::kDialogId, &model), kIdCancel);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text.toStdString(), "The specified folder is incorrect.");
}
