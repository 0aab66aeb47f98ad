// What the CSV exports write is whole or reported, and a spreadsheet reads
// the user's texts in them as the texts they are.
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "document/ProjectProperty.h"
#include "framework/Exceptions.h"
#include "framework/Progress.h"
#include "reports/ExportFile.h"
#include "reports/ProjectExport.h"
#include "reports/ReportTestSupport.h"
#include "reports/SystemExport.h"
#include "support/FullDisk.h"
#include "support/ReadOnlyFolder.h"

using namespace reportfix;

// Runs the CSV exports of a system, a project and its control systems into a temporary folder and
// compares the bytes that land on disk. m_answer holds the path an export writes to, so it is set
// before the run, and Written() reads that file back. Failed and cancelled runs are checked
// against a file put there first, which has to survive with no other file beside it; successful
// runs are checked for the quoting of the user's texts. The last test needs no project: it asks
// for folders that cannot be made and checks the reported cause.
TEST_F(ReportExport, AFullDiskFailsEveryCsvExportAndKeepsThePreviousFile)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    Project().SetName(QStringLiteral("CC1"));
    const struct {
        const char* name;
        std::function<void()> run;
        // Compared before and after a failed run, which must not change it. The csv exports share
        // one setting and the quantity exports another.
        const char* setting;
    } cases[] = {
        {"system csv", [&] { CSystemExport::ExportCsv(*s); }, "csvlastpath"},
        {"system quantities", [&] { CSystemExport::ExportUnitQuantity(*s); }, "uitqtylastpath"},
        {"project csv", [&] { CProjectExport::ExportCsvProject(*m_doc); }, "csvlastpath"},
        {"project quantities", [&] { CProjectExport::ExportUnitQtyProject(*m_doc); }, "uitqtylastpath"},
        {"control system csv", [&] { CProjectExport::ExportCsvCentralControl(*m_doc); }, "csvlastpath"},
        {"control system quantities", [&] { CProjectExport::ExportUnitQtyCentralControl(*m_doc); }, "uitqtylastpath"},
    };
    for (const auto& c : cases) {
        m_answer = m_dir.filePath(QStringLiteral("previous.csv"));
        {
            // The inner block closes the file at its end, so the old content is on disk before the
            // space runs out.
            QFile previous(m_answer);
            ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
            previous.write("previous export\r\n");
        }
        const QString folder = Setting(c.setting);
        // Room for a few lines: the disk fills in the middle of the export.
        for (int lastFlush = 0; lastFlush < 2; ++lastFlush) {
            // Declared outside the branches so that the chosen limit holds until the checks at the
            // end of the pass, and is lifted before the next pass starts. A pass fills just one of
            // the two.
            std::optional<tess_support::ScopedFullDisk> middle;
            std::optional<tess_support::ScopedFullAtFlush> atTheEnd;
            if (lastFlush) {
                // The whole export fits the buffer: only its last flush meets the full disk.
                if (!tess_support::FullAtFlushFile::Available())
                    continue;
                atTheEnd.emplace();
            } else {
                middle.emplace(60);
            }
            try {
                c.run();
                // ADD_FAILURE records the miss without leaving the test, so the checks below and
                // the remaining cases still run.
                ADD_FAILURE() << c.name << ": no failure";
            } catch (const CFileException& e) {
                EXPECT_EQ(e.m_cause, CFileException::diskFull) << c.name << lastFlush;
                EXPECT_EQ(e.GetErrorMessage(), m_answer + QStringLiteral(": The disk is full.")) << c.name << lastFlush;
            }
            EXPECT_EQ(Written(), QByteArray("previous export\r\n")) << c.name << lastFlush;
            EXPECT_EQ(Setting(c.setting), folder) << c.name;
            // Hidden files are listed too, so a temporary file left behind by the failed export
            // would show up here.
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"previous.csv"}) << c.name;
        }
    }
    // A FIFO at the chosen name stays one, and is named.
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.csv"));
    // Nothing here reads the FIFO, and a blocking open for writing waits for a reader. An export
    // that went that far would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const auto& c : cases) {
        m_answer = fifo;
        try {
            c.run();
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.GetErrorMessage(), fifo + QStringLiteral(": This is not a regular file (it is a pipe, a device or a socket). Choose a regular file.")) << c.name;
        }
        struct stat st {};
        // An export that replaced its target by renaming a new file over it would leave a regular
        // file here. The FIFO is made once for all the cases, so it also has to survive for the
        // next one.
        ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << c.name;
    }
}

TEST_F(ReportExport, UserTextsAreQuotedAndFormulasShownAsTextInTheCsvExports)
{
    CProjectProperty* property = m_doc->GetProjectProperty();
    property->m_customerName1 = QStringLiteral("Block C, 3rd floor");
    property->m_comment1 = QStringLiteral("He said \"hi\"");
    Project().SetName(QStringLiteral("=CC()"));

    m_answer = m_dir.filePath(QStringLiteral("cc.csv"));
    CProjectExport::ExportCsvCentralControl(*m_doc);
    // A leading "=" would make a spreadsheet evaluate the cell, so an apostrophe goes in front:
    // =CC() becomes '=CC() and the field is put in quotes.
    EXPECT_TRUE(Written().startsWith("<Project>,\"'=CC()\"\r\n")) << Written().left(80).toStdString();
    // The customer's name is quoted because of its comma. In the comment each inner quote is
    // doubled and the field is wrapped, so "hi" ends in three quotes: two for the inner one and
    // one that closes the field.
    EXPECT_TRUE(Written().contains("\r\n<Customer's name>,\"Block C, 3rd floor\",\r\n<Comment>,\"He said \"\"hi\"\"\"\r\n"))
        << Written().toStdString();

    m_answer = m_dir.filePath(QStringLiteral("qty.csv"));
    CProjectExport::ExportUnitQtyProject(*m_doc);
    // The quantity export fills the rows differently: <Project> carries the customer's name and
    // <Centralized Control> the project's name.
    EXPECT_TRUE(Written().startsWith("<Project>,\"Block C, 3rd floor\"\r\n<Centralized Control>,\"'=CC()\"\r\n"))
        << Written().left(80).toStdString();

    // With ";" between the fields a comma is only text.
    SetSetting("listseparator", QStringLiteral(";"));
    m_answer = m_dir.filePath(QStringLiteral("cc2.csv"));
    CProjectExport::ExportCsvCentralControl(*m_doc);
    EXPECT_TRUE(Written().startsWith("<Project>;\"'=CC()\"\r\n")) << Written().left(80).toStdString();
    // Quoting follows the separator in use: the customer's name loses its quotes now, while the
    // comment keeps them for the quotes inside it.
    EXPECT_TRUE(Written().contains("\r\n<Customer's name>;Block C, 3rd floor;\r\n<Comment>;\"He said \"\"hi\"\"\"\r\n"))
        << Written().toStdString();
}

TEST_F(ReportExport, SystemNamesAreQuotedInTheSystemExports)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    s->SetName(QStringLiteral("A \"B\""));
    Project().SetName(QStringLiteral("@home"));
    // The blank at the end matters: the two names are joined with nothing added between them, so
    // "North, " and "Hall" give "North, Hall".
    m_doc->GetProjectProperty()->m_customerName1 = QStringLiteral("North, ");
    m_doc->GetProjectProperty()->m_customerName2 = QStringLiteral("Hall");
    m_answer = m_dir.filePath(QStringLiteral("sys.csv"));
    CSystemExport::ExportCsv(*s);
    // A leading "@" gets the same apostrophe as "=". Project and system share the first line here,
    // while the quantity export below gives each its own line.
    EXPECT_TRUE(Written().startsWith("<Project>,\"'@home\",<System>,\"A \"\"B\"\"\"\r\n")) << Written().left(80).toStdString();
    m_answer = m_dir.filePath(QStringLiteral("qty.csv"));
    CSystemExport::ExportUnitQuantity(*s);
    EXPECT_TRUE(Written().startsWith("<Project>,\"North, Hall\"\r\n<Centralized Control>,\"'@home\"\r\n"
                                     "<System>,\"A \"\"B\"\"\"\r\n"))
        << Written().left(120).toStdString();
}

TEST_F(ReportExport, ACancelledCsvExportLeavesThePreviousFileAndTheCurrentSystem)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CScriptedProgress progress;
    PassingSystem();
    PassingSystem();
    // The second system is made current, so that an export which moved the selection to another
    // system without putting it back would be noticed at the end.
    Project().SetCurrentSystem(1);
    m_answer = m_dir.filePath(QStringLiteral("previous.csv"));
    CProjectExport::ExportCsvCentralControl(*m_doc);
    // Stops the test unless exactly one progress was shown, since the next lines read element 0.
    // Its steps are 1 and 2 for the two systems.
    ASSERT_EQ(progress.shown.size(), 1u);
    EXPECT_EQ(progress.shown[0].text.toStdString(), "Writing the CSV file...");
    EXPECT_EQ(progress.shown[0].steps, (std::vector<int>{1, 2}));
    const QByteArray previous = Written();
    ASSERT_FALSE(previous.isEmpty());

    // The project's name is part of the exported text, so a second export that got through would
    // change the bytes. Without the new name an overwritten file could look the same as a kept
    // one.
    Project().SetName(QStringLiteral("Renamed"));
    progress.CancelAt(1);
    EXPECT_THROW(CProjectExport::ExportCsvCentralControl(*m_doc), CUserException);
    EXPECT_EQ(Written(), previous);
    EXPECT_EQ(Project().GetCurrentIndex(), 1);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"previous.csv"});
}

// A folder to make one, two or three levels below a folder that cannot be
// written, or below a file: the cause is that of the nearest folder that is
// there, told of the folder asked for.
TEST(ExportFolder, TheNearestFolderThereSaysWhyAFolderCannotBeMade)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString locked = root.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    QFile file(root.filePath(QStringLiteral("file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString folder;
        int cause;
    } cases[] = {
        {locked + QStringLiteral("/a"), CFileException::readOnlyDisk},
        {locked + QStringLiteral("/a/b"), CFileException::readOnlyDisk},
        {locked + QStringLiteral("/a/b/c"), CFileException::readOnlyDisk},
        {root.filePath(QStringLiteral("file/a")), CFileException::notAFolder},
        {root.filePath(QStringLiteral("file/a/b")), CFileException::notAFolder},
    };
    // Made read-only after the folder itself exists, as mkpath could not create it otherwise. The
    // plain file lies beside it, not in it, so its rows fail for their own reason.
    tess_support::ScopedReadOnlyFolder readOnly(locked);
    if (!readOnly.Active())
        GTEST_SKIP() << "no read-only mount here";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // A fresh exception for each row, so that a cause left by the row before cannot pass for
        // this one.
        CFileException e;
        EXPECT_FALSE(export_file::MakeFolder(c.folder, &e));
        EXPECT_EQ(e.m_cause, c.cause);
        // The name is the folder asked for, not the one that stopped it: for "file/a/b" the cause
        // comes from "file", but the whole path is reported.
        EXPECT_EQ(e.m_strFileName, QDir::toNativeSeparators(c.folder));
        EXPECT_FALSE(QFileInfo::exists(c.folder));
    }
}
