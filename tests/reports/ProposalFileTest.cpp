// "temp.csv" written into the work folder, and the template handed over.
#include "support/ControlNetworkFixture.h"

#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/ScriptedUi.h"
#include "framework/TextFile.h"
#include "framework/SettingsStore.h"
#include "reports/ProposalCSVGenerator.h"
#include "support/FullDisk.h"
#include "support/GroupLabelCases.h"
#include "support/ReadOnlyFolder.h"
#include "support/WorkbookReadBack.h"
#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#endif
#include "framework/Progress.h"

using namespace netfix;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The box round every pixel that is not white; empty for a blank picture.
QRect DrawnBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                box |= QRect(x, y, 1, 1);
    return box;
}

class ProposalFile : public ControlNetworkTest {
public:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        m_oldSuite = QuorPaths::SuiteDir();
        QuorPaths::SetSuiteDir(m_suite.filePath(QStringLiteral("Ombrelis")));
        CProjectProperty* p = m_doc->GetProjectProperty();
        p->SetContractNumber(QStringLiteral("C-100"));
        p->SetCustomerName1(QStringLiteral("Caf\u00e9 Nord"));
        p->SetCustomerName2(QString());
        for (int i = 1; i <= 6; ++i)
            p->SetComment(i, QStringLiteral("c%1").arg(i));
        p->SetIntroducer1(QStringLiteral("I1"));
        p->SetIntroducer2(QStringLiteral("I2"));
        p->SetDate(QStringLiteral("20261214"));
        p->m_refrigerant = 3;
        P().SetName(QStringLiteral("CC-1"));
        // No proposal data: the chosen folder is not there.
        const QString key = QLatin1String(CSettingsStore::kUserKey);
        CSettingsStore::Instance().WriteDword(key, QStringLiteral("plan_select"), 1);
        CSettingsStore::Instance().WriteString(key, QStringLiteral("plan_path"), m_suite.filePath(QStringLiteral("gone")));
    }
    void TearDown() override
    {
        for (const char* name : {"plan_select", "plan_path"})
            CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name));
        QuorPaths::SetSuiteDir(m_oldSuite);
        QuorPaths::SetProgramDir(QString());
        ControlNetworkTest::TearDown();
    }
    QString Suite() const { return m_suite.filePath(QStringLiteral("Ombrelis")); }

    QTemporaryDir m_suite;
    QTemporaryDir m_program;
    QString m_oldSuite;
    CScriptedUi m_ui;
};

} // namespace

TEST_F(ProposalFile, WritesTheSectionsIntoANewWorkFolder)
{
    CSystem* s = AddSystem("K", "K-O1");
    s->SetName(QStringLiteral("Sys A"));
    Units(s->GetRoot(), 0, 2, "K-I");
    CSystem* t = AddSystem("K", "K-O1");
    t->SetName(QStringLiteral("Sys B"));
    Units(t->GetRoot(), 0, 1, "K-I");

    ASSERT_FALSE(QDir(Suite()).exists());
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteProposalFile(m_doc.get()), 1);
    const QByteArray bytes = ReadAll(Suite() + QStringLiteral("/work/temp.csv"));
    // windows-1252, CR LF, no byte-order mark; metric units, no proposal data;
    // no "unit_kg" stored, so the charge is in kg, as the program shows it.
    const QByteArray common = "<common>\r\n"
                              "C-100\r\n"
                              "Caf\xe9 Nord\r\n"
                              "\r\n"
                              "c1\r\nc2\r\nc3\r\nc4\r\nc5\r\nc6\r\n"
                              "I1\r\nI2\r\n"
                              "2026/12/14\r\n"
                              "R410A\r\n"
                              "1\t1\t1\t1\t1\t1\t1\t1\r\n"
                              "\r\n"
                              "1\r\n"
                              "0\r\n"
                              "</common>\r\n";
    ASSERT_TRUE(bytes.startsWith(common)) << bytes.left(300).toStdString();
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    EXPECT_TRUE(bytes.endsWith("</summarylist>\r\n"));
    qsizetype at = 0;
    for (const char* tag : {"<model>\r\n<central>\tCC-1\r\n", "</model>\r\n<csconf>\r\n", "</csconf>\r\n<systemdata>\r\n<central>\tCC-1\r\n<system>\tSys A\t",
                            "<system>\tSys B\t", "</central>\r\n</systemdata>\r\n<summarylist>\r\n<electrical>\r\n"}) {
        const qsizetype next = bytes.indexOf(tag, at);
        EXPECT_GE(next, at) << tag;
        at = std::max(at, next);
    }
    // One picture per system, numbered from 1.
    EXPECT_TRUE(QFile::exists(Suite() + QStringLiteral("/work/System1.bmp")));
    EXPECT_TRUE(QFile::exists(Suite() + QStringLiteral("/work/System2.bmp")));
    EXPECT_FALSE(QFile::exists(Suite() + QStringLiteral("/work/System3.bmp")));
    EXPECT_TRUE(bytes.contains(QDir::toNativeSeparators(Suite() + QStringLiteral("/work/System2.bmp")).toUtf8()));
    // The last system of the control system is current afterwards.
    EXPECT_EQ(P().GetCurrentSystem(), t);

    // A second export writes the file anew.
    m_doc->GetProjectProperty()->SetContractNumber(QStringLiteral("C-2"));
    CProposalCSVGenerator again;
    ASSERT_EQ(again.WriteProposalFile(m_doc.get()), 1);
    EXPECT_TRUE(ReadAll(Suite() + QStringLiteral("/work/temp.csv")).startsWith("<common>\r\nC-2\r\n"));
}

TEST_F(ProposalFile, DatesRefrigerantAndImperialUnits)
{
    struct Case {
        const char* date;
        int refrigerant;
        const char* dateLine;
        const char* refrigerantLine;
    };
    for (const Case& c : {Case{"12345", 2, "1234/5/", "R22"}, Case{"", 3, "//", "R410A"}, Case{"2026", 0, "2026//", "R22"}}) {
        m_doc->GetProjectProperty()->SetDate(QString::fromLatin1(c.date));
        m_doc->GetProjectProperty()->m_refrigerant = c.refrigerant;
        struct StringFile : CTextFile {
            void WriteString(const QString& text) override { m_text += text; }
            QString m_text;
        } f;
        CProposalCSVGenerator g;
        g.m_doc = m_doc.get();
        g.WriteCommonSection(f);
        const QStringList lines = f.m_text.split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 14);
        EXPECT_EQ(lines[12], QLatin1String(c.dateLine)) << c.date;
        EXPECT_EQ(lines[13], QLatin1String(c.refrigerantLine));
    }
}

TEST_F(ProposalFile, ATemplateBesideTheProgramIsCopiedWritableAndOpened)
{
    const QString source = m_program.filePath(QStringLiteral("PipingFormat.xls"));
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("template one");
    f.close();
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteProposalFile(m_doc.get()), 1);
    // The library has read its tables from the program folder by now.
    QuorPaths::SetProgramDir(m_program.path());
    EXPECT_TRUE(g.OpenProposalTemplate());
    const QString copy = Suite() + QStringLiteral("/PipingFormat.xls");
    EXPECT_EQ(ReadAll(copy), QByteArray("template one"));
    EXPECT_TRUE(QFile::permissions(copy) & QFileDevice::WriteOwner);
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(m_ui.filesOpened[0]), copy);

    // A second export replaces the copy.
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("template two");
    f.close();
    EXPECT_TRUE(g.OpenProposalTemplate());
    EXPECT_EQ(ReadAll(copy), QByteArray("template two"));
    EXPECT_TRUE(m_ui.messages.empty());

    // Nothing to open it with: the files are there, and the message says where.
    m_ui.SetOpenResult(false);
    EXPECT_FALSE(g.OpenProposalTemplate());
    ASSERT_EQ(m_ui.messages.size(), 1u);
    // Each folder where files went is named: the workbook's and the work folder.
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("The workbook PipingFormat.xls was written to the folder\n") +
                  QDir::toNativeSeparators(Suite()) +
                  QStringLiteral("\n\nIts data file temp.csv and the system pictures were written to the folder\n") +
                  QDir::toNativeSeparators(Suite() + QStringLiteral("/work")) +
                  QStringLiteral("\n\nNo program is set to open the workbook. Open it from its folder with a "
                                 "spreadsheet program."));
    EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconInformation));
}

TEST_F(ProposalFile, NothingToOpenTheWorkbookSaysWhereTheFilesWentForEveryExport)
{
    m_ui.SetOpenResult(false);
    EXPECT_EQ(m_doc->ExportProposalFile(), 1);
    m_ui.QueueAnswer(kIdYes); // no proposal data here: go on without it
    EXPECT_EQ(m_doc->ExportCoolingHeatingSchedule(), 1);
    std::vector<int> codes;
    EXPECT_EQ(m_doc->ExportLoadAndModelInfo(codes), 1);
    const QStringList books = {"PipingFormat.xlsx", "PipingFormat3.xlsx", "PipingFormat2.xlsx"};
    const QStringList data = {"temp.csv", "temp3.csv", "temp2.csv"};
    QStringList shown;
    QStringList shownData;
    const QString work = QDir::toNativeSeparators(Suite() + QStringLiteral("/work"));
    for (const auto& m : m_ui.messages)
        if (m.text.startsWith(QStringLiteral("The workbook ")) &&
            m.text.contains(QStringLiteral(" was written to the folder\n") + QDir::toNativeSeparators(Suite()) +
                            QStringLiteral("\n")) &&
            m.text.contains(QStringLiteral(" to the folder\n") + work + QStringLiteral("\n"))) {
            shown << m.text.section(QLatin1Char(' '), 2, 2);
            shownData << m.text.section(QStringLiteral("data file "), 1).section(QLatin1Char(' '), 0, 0);
        }
    EXPECT_EQ(shown, books);
    EXPECT_EQ(shownData, data);
    for (const QString& book : books)
        EXPECT_TRUE(QFile::exists(Suite() + QLatin1Char('/') + book)) << book.toStdString();
    for (const auto& m : m_ui.messages)
        EXPECT_FALSE(m.text.contains(QStringLiteral("Failed to create Proposal file.")));
}

TEST_F(ProposalFile, AFullDiskFailsTheExportWithItsCauseAndKeepsThePreviousDataFile)
{
    ASSERT_EQ(m_doc->ExportProposalFile(), 1);
    const QString temp = Suite() + QStringLiteral("/work/temp.csv");
    const QByteArray previous = ReadAll(temp);
    ASSERT_FALSE(previous.isEmpty());
    m_ui.messages.clear();
    m_ui.filesOpened.clear();
    {
        tess_support::ScopedFullDisk full(100);
        EXPECT_EQ(m_doc->ExportProposalFile(), 0);
    }
    EXPECT_EQ(ReadAll(temp), previous);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Failed to create Proposal file.\n\n") +
                                         QDir::toNativeSeparators(temp) + QStringLiteral(": The disk is full."));
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());
}

// A disk with room for the data file but not for the workbook: the workbook
// is named with the disk's cause and the previous one stays; one byte less
// and the data file is the one that fails.
TEST_F(ProposalFile, ADiskFullAtTheWorkbookNamesTheWorkbookAndKeepsThePreviousOne)
{
    ASSERT_EQ(m_doc->ExportProposalFile(), 1);
    const QString temp = Suite() + QStringLiteral("/work/temp.csv");
    const QString book = Suite() + QStringLiteral("/PipingFormat.xlsx");
    const QByteArray data = ReadAll(temp);
    const QByteArray workbook = ReadAll(book);
    ASSERT_FALSE(data.isEmpty());
    ASSERT_GT(workbook.size(), data.size());
    // The export has done its part once the data file is written: a
    // workbook that fails after it is told, not returned.
    const struct {
        qint64 room;
        QString named;
        int result;
    } cases[] = {
        {data.size(), book, 1},
        {data.size() - 1, temp, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        m_ui.messages.clear();
        m_ui.filesOpened.clear();
        {
            tess_support::ScopedFullDisk full(c.room);
            EXPECT_EQ(m_doc->ExportProposalFile(), c.result);
        }
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Failed to create Proposal file.\n\n") +
                                             QDir::toNativeSeparators(c.named) + QStringLiteral(": The disk is full."));
        EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconError));
        EXPECT_TRUE(m_ui.filesOpened.isEmpty());
        EXPECT_EQ(ReadAll(book), workbook);
        EXPECT_EQ(ReadAll(temp), data);
        EXPECT_EQ(QDir(Suite()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("PipingFormat.xlsx")});
    }
}

#ifdef Q_OS_UNIX
namespace {

// The workbook writer's file, before the writer opens it, made a link to
// the always-full device: the writer's own first write meets a full disk
// (ENOSPC), as it would on a disk the data file just filled.
class CFullAtTheWorkbookWriter : public IQuorProgressUi {
public:
    explicit CFullAtTheWorkbookWriter(QString partial) : m_partial(std::move(partial)) { SetQuorProgressUi(this); }
    ~CFullAtTheWorkbookWriter() override { SetQuorProgressUi(nullptr); }
    CFullAtTheWorkbookWriter(const CFullAtTheWorkbookWriter&) = delete;
    CFullAtTheWorkbookWriter& operator=(const CFullAtTheWorkbookWriter&) = delete;
    void BeginProgress(const QString&, int) override {}
    bool StepProgress(int) override
    {
        if (!QFileInfo(m_partial).isSymLink())
            QFile::link(QStringLiteral("/dev/full"), m_partial);
        return true;
    }
    // A progress box closing calls on the window system, which may leave a
    // number of its own in errno.
    void EndProgress() override { errno = EAGAIN; }

private:
    QString m_partial;
};

} // namespace

// The disk fills under the workbook library's own write (the data file and
// the pictures written), on the proposal's route and the load file's: the
// message names the workbook and the full disk, the previous workbook
// stays, and no file of the writer is left.
TEST_F(ProposalFile, AFullDiskMetByTheWorkbookWriterNamesTheWorkbook)
{
    if (!tess_support::FullAtFlushFile::Available())
        GTEST_SKIP() << "no /dev/full here";
    std::vector<int> codes;
    const struct {
        const char* book;
        std::function<int()> exportFile;
    } routes[] = {
        {"PipingFormat.xlsx", [this] { return m_doc->ExportProposalFile(); }},
        {"PipingFormat2.xlsx", [this, &codes] { return m_doc->ExportLoadAndModelInfo(codes); }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.book);
        ASSERT_EQ(route.exportFile(), 1);
        const QString book = Suite() + QLatin1Char('/') + QLatin1String(route.book);
        const QByteArray workbook = ReadAll(book);
        ASSERT_FALSE(workbook.isEmpty());
        const QStringList files = QDir(Suite()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        m_ui.messages.clear();
        m_ui.filesOpened.clear();
        {
            const CFullAtTheWorkbookWriter full(Suite() + QStringLiteral("/.") + QLatin1String(route.book) +
                                                QStringLiteral(".part"));
            EXPECT_EQ(route.exportFile(), 1);
        }
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Failed to create Proposal file.\n\n") +
                                             QDir::toNativeSeparators(book) + QStringLiteral(": The disk is full."));
        EXPECT_TRUE(m_ui.filesOpened.isEmpty());
        EXPECT_EQ(ReadAll(book), workbook);
        EXPECT_EQ(QDir(Suite()).entryList(QDir::Files | QDir::Hidden | QDir::System), files);
    }
}
#endif

TEST_F(ProposalFile, WithoutATemplateAWorkbookOfTheDataIsHandedOver)
{
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteProposalFile(m_doc.get()), 1);
    EXPECT_TRUE(g.OpenProposalTemplate());
    const QString book = Suite() + QStringLiteral("/PipingFormat.xlsx");
    const QByteArray bytes = ReadAll(book);
    EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(m_ui.filesOpened[0]), book);
    // A second export overwrites it.
    EXPECT_TRUE(g.OpenProposalTemplate());
    EXPECT_TRUE(m_ui.messages.empty());
}

// Groups the central controller alone runs have no remote controller: each
// still begins its own rows with its own label, and every unit, with a
// reference or without, is named by its model.
TEST_F(ProposalFile, TheWorkbookLabelsEveryGroupAndNamesEveryUnitsModel)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 5, "K-I");
    static_cast<CIndoorAttribute*>(u[0]->Attribute())->SetAreaName(QStringLiteral("R1"));
    static_cast<CIndoorAttribute*>(u[1]->Attribute())->SetAreaName(QStringLiteral("R2"));
    CSystemController* central = ListController("A-SC5", {0});
    Group("Office", {u[0], u[1]}, {"A-RC1"});
    CGroup* storage = Group("Storage", {u[2], u[3]});
    storage->AddSystemController(central);
    CGroup* shop = Group("Shop", {u[4]});
    shop->AddSystemController(central);
    // Labelled by the name the control view shows, not by the number.
    shop->m_nNumber = 7;

    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteProposalFile(m_doc.get()), 1);
    ASSERT_TRUE(g.OpenProposalTemplate());
    const workbook_read_back::Workbook w(Suite() + QStringLiteral("/PipingFormat.xlsx"));
    ASSERT_TRUE(w.IsValid());
    // Office (R1, R2), Storage (two units), Shop (one unit).
    EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Group"), 6),
              (QStringList{"Office", "Office", "Storage", "Storage", "Shop", ""}));
    EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Unit number"), 6),
              (QStringList{"1", "2", "1", "2", "1", ""}));
    EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Unit reference"), 5),
              (QStringList{"R1", "R2", "", "", ""}));
    EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Model"), 5),
              (QStringList{"K-I", "K-I", "K-I", "K-I", "K-I"}));
    // The central controller serves the two groups without remote controllers.
    EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Served by controller"), 5),
              (QStringList{"", "", "A-SC5, address 000", "A-SC5, address 000", "A-SC5, address 000"}));
}

// Each group's rows carry the label the control view and the drawing give
// the group, whatever its place in the list: the name, digits or not,
// leading zeros kept (a text cell, not the number 7).
TEST_F(ProposalFile, TheWorkbookCarriesEachGroupsLabel)
{
    CSystem* s = AddSystem("K", "K-O1");
    const auto& cases = group_label_cases::kCases;
    const int n = int(std::size(cases));
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, n, "K-I");
    QStringList labels;
    for (int i = 0; i < n; ++i) {
        Group(cases[i].name, {u[size_t(i)]}, {"A-RC1"})->m_nNumber = cases[i].number;
        labels << QString::fromLatin1(cases[i].label);
    }
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteProposalFile(m_doc.get()), 1);
    ASSERT_TRUE(g.OpenProposalTemplate());
    const workbook_read_back::Workbook w(Suite() + QStringLiteral("/PipingFormat.xlsx"));
    ASSERT_TRUE(w.IsValid());
    EXPECT_EQ(w.ColumnCells(QStringLiteral("indoor"), QStringLiteral("Group"), n), labels);
}

TEST_F(ProposalFile, TheDocumentCommandReportsAFolderItCannotMake)
{
    // A file where the suite folder should be: no work folder, nothing opened.
    QFile blocker(Suite());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(m_doc->ExportProposalFile(), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Failed to create Proposal file.\n\n") +
                                         QDir::toNativeSeparators(Suite() + QStringLiteral("/work")) +
                                         QStringLiteral(": A part of the path is a file, not a folder. Check the path."));
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());
}

// A suite folder that is read-only fails the export with the folder or file
// it could not write and why, whichever is written first: the pictures'
// folder where the work folder is read-only too, the workbook where only
// the suite folder is. The previous files stay as they were.
TEST_F(ProposalFile, AReadOnlySuiteFolderFailsTheExportWithItsCause)
{
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    ASSERT_EQ(m_doc->ExportProposalFile(), 1);
    const QString work = Suite() + QStringLiteral("/work");
    const QString book = Suite() + QStringLiteral("/PipingFormat.xlsx");
    const QByteArray temp = ReadAll(work + QStringLiteral("/temp.csv"));
    const QByteArray workbook = ReadAll(book);
    ASSERT_FALSE(temp.isEmpty());
    ASSERT_FALSE(workbook.isEmpty());
    const QString readOnly = QStringLiteral(": The disk or folder is read-only. Choose a folder you may write to.");
    const struct {
        bool workWritable;
        QString named;
    } cases[] = {
        {false, work + QStringLiteral("/pending")},
        {true, book},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        P().GetSystem(0)->SetName(QStringLiteral("Renamed"));
        m_ui.messages.clear();
        m_ui.filesOpened.clear();
        {
            tess_support::ScopedReadOnlyFolder locked(Suite(), c.workWritable ? QStringList{work} : QStringList{});
            if (!locked.Active())
                GTEST_SKIP() << "no read-only mount here";
            m_doc->ExportProposalFile();
        }
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Failed to create Proposal file.\n\n") +
                                             QDir::toNativeSeparators(c.named) + readOnly);
        EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconError));
        EXPECT_TRUE(m_ui.filesOpened.isEmpty());
        EXPECT_EQ(ReadAll(book), workbook);
        if (!c.workWritable) {
            EXPECT_EQ(ReadAll(work + QStringLiteral("/temp.csv")), temp);
        }
    }
}

// The suite folder and its work folder both missing under a folder that
// cannot be written: the cause is the read-only folder's, not a missing
// path's, as the nearest folder that is there tells.
TEST_F(ProposalFile, AWorkFolderTwoLevelsMissingUnderAReadOnlyFolderFailsWithItsCause)
{
    ASSERT_FALSE(QFileInfo::exists(Suite()));
    {
        tess_support::ScopedReadOnlyFolder locked(m_suite.path());
        if (!locked.Active())
            GTEST_SKIP() << "no read-only mount here";
        EXPECT_EQ(m_doc->ExportProposalFile(), 0);
    }
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("Failed to create Proposal file.\n\n") +
                  QDir::toNativeSeparators(Suite() + QStringLiteral("/work")) +
                  QStringLiteral(": The disk or folder is read-only. Choose a folder you may write to."));
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Suite()));
}

TEST_F(ProposalFile, PicturesOfAnEarlierLargerExportDoNotPileUp)
{
    const QString work = Suite() + QStringLiteral("/work/");
    ASSERT_TRUE(QDir().mkpath(work));
    for (const char* name : {"System1.bmp", "System2.bmp", "System40.bmp", "notes.txt", "Systems.bmp"}) {
        QFile f(work + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    AddSystem("K", "K-O1");
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteProposalFile(m_doc.get()), 1);
    // One system: its picture is System1.bmp; the others were an earlier export's.
    QStringList left = QDir(work).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"System1.bmp", "Systems.bmp", "notes.txt", "temp.csv"}));
    EXPECT_TRUE(ReadAll(Suite() + QStringLiteral("/work/temp.csv")).contains("System1.bmp"));
}

TEST_F(ProposalFile, ACancelledExportLeavesThePreviousFilesWhole)
{
    CScriptedProgress progress;
    AddSystem("K", "K-O1");
    AddSystem("K", "K-O1");
    ASSERT_EQ(m_doc->ExportProposalFile(), 1);
    // The data file with its pictures, then the workbook, each with its progress.
    ASSERT_EQ(progress.shown.size(), 2u);
    EXPECT_EQ(progress.shown[0].text.toStdString(), "Writing the proposal file...");
    // Two systems drawn, two pictures waited for, and the last step.
    EXPECT_EQ(progress.shown[0].total, 5);
    EXPECT_EQ(progress.shown[0].steps, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(progress.shown[0].ended);
    EXPECT_EQ(progress.shown[1].text.toStdString(), "Writing the workbook...");
    EXPECT_FALSE(progress.shown[1].steps.empty());
    EXPECT_TRUE(progress.shown[1].ended);
    const QString work = Suite() + QStringLiteral("/work/");
    const QByteArray temp = ReadAll(work + QStringLiteral("temp.csv"));
    // Marks on the previous export's pictures show whether they were replaced.
    for (const char* name : {"System1.bmp", "System2.bmp"}) {
        QFile f(work + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(name);
    }
    P().GetSystem(0)->SetName(QStringLiteral("Renamed"));
    m_ui.messages.clear();
    m_ui.filesOpened.clear();
    progress.CancelAt(2);
    EXPECT_THROW(m_doc->ExportProposalFile(), CUserException);
    EXPECT_EQ(ReadAll(work + QStringLiteral("temp.csv")), temp);
    EXPECT_EQ(ReadAll(work + QStringLiteral("System1.bmp")), QByteArray("System1.bmp"));
    EXPECT_EQ(ReadAll(work + QStringLiteral("System2.bmp")), QByteArray("System2.bmp"));
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"System1.bmp", "System2.bmp", "temp.csv"}));
    EXPECT_TRUE(m_ui.messages.empty());
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());

    // Cancel while the workbook is written: the previous workbook stays
    // whole and no part of the new one is left beside it.
    const QString book = Suite() + QStringLiteral("/PipingFormat.xlsx");
    const QByteArray previousBook = ReadAll(book);
    ASSERT_FALSE(previousBook.isEmpty());
    progress.shown.clear();
    progress.CancelAt(3, 1);
    EXPECT_THROW(m_doc->ExportProposalFile(), CUserException);
    ASSERT_EQ(progress.shown.size(), 2u);
    EXPECT_EQ(ReadAll(book), previousBook);
    EXPECT_EQ(QDir(Suite()).entryList(QDir::Files | QDir::Hidden), (QStringList{"PipingFormat.xlsx"}));
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());
}

TEST_F(ProposalFile, APictureOfASystemNoViewShowsIsItsDrawnDiagram)
{
    // The diagram alone: no legend, no design-condition box in the corners.
    m_app->SetCapacityCorrect(1);
    CSystem* s = AddSystem("K", "K-O1");
    s->SetShowDescriptionBox(0);
    Units(s->GetRoot(), 0, 3, "K-I");
    s->Relayout();
    ASSERT_EQ(m_doc->GetPipingView(), nullptr);
    ASSERT_EQ(s->GetView(), nullptr);
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteProposalFile(m_doc.get()), 1);
    m_app->SetCapacityCorrect(0);
    const QImage picture(Suite() + QStringLiteral("/work/System1.bmp"));
    ASSERT_FALSE(picture.isNull());
    // Three units stacked below the outdoor unit, each some tens of pixels,
    // their labels beside them.
    EXPECT_GT(picture.width(), 500);
    EXPECT_GT(picture.height(), 200);
    // Nothing is cut, and the picture ends with the margin of 20 pixels the
    // diagram keeps to its right and below.
    const QRect drawn = DrawnBox(picture);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_EQ(picture.width() - 1 - drawn.right(), 20);
    EXPECT_EQ(picture.height() - 1 - drawn.bottom(), 20);
}

TEST_F(ProposalFile, ACancelInAnyStepLeavesNoPartOfTheNewFiles)
{
    CScriptedProgress progress;
    for (int i = 0; i < 3; ++i)
        Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    ASSERT_EQ(m_doc->ExportProposalFile(), 1);
    // Three systems drawn, three pictures waited for, the last step before
    // the files are replaced: the bar reaches its end only there, and the
    // box then says it can no longer be cancelled.
    ASSERT_EQ(progress.shown.size(), 2u);
    EXPECT_EQ(progress.shown[0].total, 7);
    EXPECT_EQ(progress.shown[0].steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(progress.shown[0].finishing,
              QStringLiteral("The new files are replacing the previous ones. This can no longer be cancelled."));
    // The workbook steps to its end, after its file is packed and rewritten.
    const int bookTotal = progress.shown[1].total;
    ASSERT_GE(progress.shown[1].steps.size(), 2u);
    EXPECT_EQ(progress.shown[1].steps.back(), bookTotal);
    // The step before the last: the last sheet's numbers rewritten.
    const int lastRewritten = progress.shown[1].steps[progress.shown[1].steps.size() - 2];
    EXPECT_LT(lastRewritten, bookTotal);
    const QString work = Suite() + QStringLiteral("/work/");
    const QString book = Suite() + QStringLiteral("/PipingFormat.xlsx");
    const QByteArray temp = ReadAll(work + QStringLiteral("temp.csv"));
    const QByteArray previousBook = ReadAll(book);
    ASSERT_FALSE(previousBook.isEmpty());
    const QStringList previous{"System1.bmp", "System2.bmp", "System3.bmp", "temp.csv"};
    ASSERT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), previous);
    P().GetSystem(0)->SetName(QStringLiteral("Renamed"));
    const QString cancelledText =
        QStringLiteral("The workbook was cancelled. The previous workbook PipingFormat.xlsx is kept in the folder\n")
        + QDir::toNativeSeparators(Suite())
        + QStringLiteral("\n\nThe data file temp.csv and the system pictures are already new, in the folder\n")
        + QDir::toNativeSeparators(Suite() + QStringLiteral("/work"));
    const struct {
        int step;
        int shown;         // 0 the data file with its pictures, 1 the workbook
        bool newData;      // the data file and pictures of this export stay
    } cases[] = {
        {1, 0, false}, // the first picture still being saved
        {3, 0, false}, // the last picture drawn, the file not yet closed
        {5, 0, false}, // waiting for the pictures
        {7, 0, false}, // the last step before the new files replace the old
        {1, 1, true},  // the workbook begun
        {20, 1, true}, // the workbook's sheets laid out
        {lastRewritten, 1, true}, // the workbook's numbers rewritten
        {bookTotal, 1, true},     // the workbook written, not yet in place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step * 10 + c.shown);
        // Marks on the pictures show whether they were replaced.
        for (const char* name : {"System1.bmp", "System2.bmp", "System3.bmp"}) {
            QFile f(work + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(name);
        }
        progress.shown.clear();
        m_ui.filesOpened.clear();
        m_ui.messages.clear();
        progress.CancelAt(c.step, c.shown);
        EXPECT_THROW(m_doc->ExportProposalFile(), CUserException);
        ASSERT_EQ(progress.shown.size(), size_t(c.shown + 1));
        // A Cancel in the data file's box keeps every file and needs no
        // word; one in the workbook's box says what stays and what is new.
        if (c.newData) {
            ASSERT_EQ(m_ui.messages.size(), 1u);
            EXPECT_EQ(m_ui.messages[0].text, cancelledText);
            EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconInformation));
        } else {
            EXPECT_TRUE(m_ui.messages.empty());
        }
        // No file of the export is left cut, and nothing beside them.
        EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), previous);
        EXPECT_EQ(QDir(Suite()).entryList(QDir::Files | QDir::Hidden), (QStringList{"PipingFormat.xlsx"}));
        EXPECT_EQ(ReadAll(book), previousBook);
        const QByteArray data = ReadAll(work + QStringLiteral("temp.csv"));
        EXPECT_EQ(data.contains("\tRenamed\t"), c.newData);
        if (!c.newData) {
            EXPECT_EQ(data, temp);
        }
        EXPECT_TRUE(data.endsWith("</summarylist>\r\n"));
        // The pictures are the previous export's, or all of this one's.
        const QByteArray first = ReadAll(work + QStringLiteral("System1.bmp"));
        EXPECT_EQ(first == QByteArray("System1.bmp"), !c.newData);
        EXPECT_EQ(ReadAll(work + QStringLiteral("System3.bmp")) == QByteArray("System3.bmp"), !c.newData);
        if (c.newData) {
            EXPECT_FALSE(QImage(work + QStringLiteral("System3.bmp")).isNull());
        }
        EXPECT_TRUE(m_ui.filesOpened.isEmpty());
    }

    // No workbook before: none is said to be kept.
    ASSERT_TRUE(QFile::remove(book));
    progress.shown.clear();
    m_ui.messages.clear();
    progress.CancelAt(1, 1);
    EXPECT_THROW(m_doc->ExportProposalFile(), CUserException);
    EXPECT_FALSE(QFile::exists(book));
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("The workbook was cancelled. No workbook PipingFormat.xlsx was written to the folder\n")
                  + QDir::toNativeSeparators(Suite())
                  + QStringLiteral("\n\nThe data file temp.csv and the system pictures are already new, in the "
                                   "folder\n")
                  + QDir::toNativeSeparators(Suite() + QStringLiteral("/work")));
}

// The load and model information has no pictures: its data file alone is new.
TEST_F(ProposalFile, ACancelInTheLoadWorkbookSaysItsDataFileIsNew)
{
    CScriptedProgress progress;
    Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    std::vector<int> codes;
    // Its data file is written without a box: the workbook's is the first.
    progress.CancelAt(1, 0);
    EXPECT_THROW(m_doc->ExportLoadAndModelInfo(codes), CUserException);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              QStringLiteral("The workbook was cancelled. No workbook PipingFormat2.xlsx was written to the folder\n")
                  + QDir::toNativeSeparators(Suite()) + QStringLiteral("\n\nThe data file temp2.csv is already new, in the folder\n")
                  + QDir::toNativeSeparators(Suite() + QStringLiteral("/work")));
}

#ifdef Q_OS_UNIX
// The pictures are written apart from the data file: a disk that takes the
// data file but no picture fails the export with the picture's name, and
// leaves the previous files as they were.
TEST_F(ProposalFile, APictureTheDiskRefusesFailsTheExportAndKeepsThePreviousFiles)
{
    for (int i = 0; i < 2; ++i)
        Units(AddSystem("K", "K-O1")->GetRoot(), 0, 2, "K-I");
    ASSERT_EQ(m_doc->ExportProposalFile(), 1);
    const QString work = Suite() + QStringLiteral("/work/");
    const QByteArray temp = ReadAll(work + QStringLiteral("temp.csv"));
    const QByteArray picture = ReadAll(work + QStringLiteral("System1.bmp"));
    constexpr rlim_t kRoom = 64 * 1024; // the data file fits, no picture does
    ASSERT_LT(temp.size(), qsizetype(kRoom));
    ASSERT_GT(picture.size(), qsizetype(kRoom));
    P().GetSystem(0)->SetName(QStringLiteral("Renamed"));
    m_ui.messages.clear();
    m_ui.filesOpened.clear();
    {
        // Every file of the process may grow to the room and no further.
        rlimit old{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old;
        limited.rlim_cur = kRoom;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const int result = m_doc->ExportProposalFile();
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, previousSignal);
        EXPECT_EQ(result, 0);
    }
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Failed to create Proposal file.\n\n") +
                                         QDir::toNativeSeparators(work + QStringLiteral("System1.bmp")) +
                                         QStringLiteral(": The file is larger than the disk or the system allows."));
    EXPECT_EQ(ReadAll(work + QStringLiteral("temp.csv")), temp);
    EXPECT_EQ(ReadAll(work + QStringLiteral("System1.bmp")), picture);
    EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"System1.bmp", "System2.bmp", "temp.csv"}));
    EXPECT_TRUE(m_ui.filesOpened.isEmpty());
}
#endif

TEST_F(ProposalFile, TheLegendAndTheConditionBoxCoverNoPartOfASmallDiagram)
{
    CSystem* s = AddSystem("K", "K-O1");
    Units(s->GetRoot(), 0, 3, "K-I");
    s->Relayout();
    const QString picture = Suite() + QStringLiteral("/work/System1.bmp");
    // The diagram alone: no legend, no design-condition box.
    m_app->SetCapacityCorrect(1);
    s->SetShowDescriptionBox(0);
    ASSERT_EQ(CProposalCSVGenerator().WriteProposalFile(m_doc.get()), 1);
    const QImage alone = QImage(picture).convertToFormat(QImage::Format_RGB32);
    m_app->SetCapacityCorrect(0);
    s->SetShowDescriptionBox(1);
    ASSERT_EQ(CProposalCSVGenerator().WriteProposalFile(m_doc.get()), 1);
    const QImage boxed = QImage(picture).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(alone.isNull());
    ASSERT_GE(boxed.width(), alone.width());
    ASSERT_GE(boxed.height(), alone.height());
    // The diagram stands where it stood, not a pixel of it drawn over.
    int covered = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            if (alone.pixel(x, y) != qRgb(255, 255, 255) && boxed.pixel(x, y) != alone.pixel(x, y))
                ++covered;
    EXPECT_EQ(covered, 0);
    // And the boxes are there: the legend's corner and the condition's.
    EXPECT_NE(DrawnBox(boxed.copy(boxed.width() - 200, 0, 200, 100)), QRect());
    EXPECT_NE(DrawnBox(boxed.copy(0, boxed.height() - 100, 100, 100)), QRect());
}
