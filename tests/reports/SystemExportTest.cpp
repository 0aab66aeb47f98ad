// The system and project exports on the reference catalogue: the check that
// stops the CSV exports, the file dialog, the order of the writers and the
// program's own lines, the last folders.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "services/FileNameRequest.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CatalogueLookup.h"
#include "document/EcController.h"
#include "framework/SettingsStore.h"
#include "reports/ProjectExport.h"
#include "reports/SystemExport.h"
#include "reports/ReportTestSupport.h"

using namespace reportfix;


// Two systems times two exports gives four runs, and each must end in exactly one error message,
// whose text depends on the system and not on the export.
TEST_F(ReportExport, ARefusedCheckStopsTheCsvExportsBeforeAnyDialog)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    // An outdoor unit with nothing below it: the design is incomplete.
    CSystem* open = NewSystem("K", "TAVK-P200YHM-A");
    // A system without a tree: nothing to check.
    CSystem* empty = NewSystem("K", "TAVK-P200YHM-A");
    empty->SetRoot(nullptr);
    const struct {
        CSystem* system;
        const char* text;
    } cases[] = {{open, "Please complete the system design."},
                 {empty, "The unexpected exception occurred.  Please ask an administrator."}};
    for (const auto& c : cases) {
        for (void (*run)(CSystem&) : {&CSystemExport::ExportCsv, &CSystemExport::ExportUnitQuantity}) {
            // Cleared for each run, so that the size of 1 below counts this run's message alone.
            m_ui.messages.clear();
            run(*c.system);
            ASSERT_EQ(m_ui.messages.size(), 1u);
            EXPECT_EQ(m_ui.messages[0].text.toStdString(), c.text);
            EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbIconError));
        }
    }
    // The list of requests is not cleared in the loop, so this one check covers all four runs.
    EXPECT_TRUE(m_requests.empty());
}

TEST_F(ReportExport, SystemCsvIsTheComponentListThenTheSettingInformation)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    Project().SetName(QStringLiteral("CC1"));
    // Cancel: nothing written, the folder stays.
    CSystemExport::ExportCsv(*s);
    // m_answer is still empty at this point, which the dialog handler turns into Cancel. The
    // request is recorded all the same, so its fields can be checked.
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_FALSE(m_requests[0].openDialog);
    EXPECT_EQ(m_requests[0].defaultExtension, QStringLiteral("csv"));
    EXPECT_EQ(m_requests[0].filters, (QStringList{"CSV Files (*.csv)|*.csv", "All Files (*.*)|*.*"}));
    EXPECT_EQ(m_requests[0].initialFolder, QStringLiteral("/nowhere/csv"));
    EXPECT_EQ(Setting("csvlastpath"), QStringLiteral("/nowhere/csv"));

    m_answer = m_dir.filePath(QStringLiteral("sys.csv"));
    CSystemExport::ExportCsv(*s);
    // The expected text comes from the same writers, called in the order the export has to keep.
    // One comments list goes through both calls, first to the component list and then to the
    // setting information, so swapping them could change the result.
    StringFile expected;
    QStringList comments;
    OutputCSV(s->GetRoot(), &expected, QStringLiteral("CC1"), &comments, &Project().m_groups.List());
    OutputSettingInfomation(&Project(), &expected, 0, &comments, 0);
    // Guards the comparison below: with no expected text, a missing file would match too, as
    // Written returns an empty array for it.
    EXPECT_TRUE(expected.m_text.startsWith(QStringLiteral("<")));
    EXPECT_EQ(Written(), Crlf(expected.m_text));
    // Only the folder is stored, without "sys.csv".
    EXPECT_EQ(Setting("csvlastpath"), m_dir.path());
    EXPECT_TRUE(m_ui.messages.empty());
}

TEST_F(ReportExport, SystemUnitQuantitiesAreOneSystemAlone)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    CSystem* s = PassingSystem();
    m_answer = m_dir.filePath(QStringLiteral("qty.csv"));
    CSystemExport::ExportUnitQuantity(*s);
    StringFile expected;
    OutputUnitQty(s->GetRoot(), &expected, Project().GetName(), -1, &Project().m_groups.List());
    EXPECT_FALSE(expected.m_text.isEmpty());
    EXPECT_EQ(Written(), Crlf(expected.m_text));
    EXPECT_EQ(Setting("uitqtylastpath"), m_dir.path());
    // Each kind of export remembers its own folder, so the quantity export must leave the CSV
    // folder at its seeded value.
    EXPECT_EQ(Setting("csvlastpath"), QStringLiteral("/nowhere/csv"));
}

TEST_F(ReportExport, ControlSystemWithoutSystemsWritesTheProjectLineInEitherSeparator)
{
    Project().SetName(QStringLiteral("Hall A"));
    for (const char* sep : {",", ";"}) {
        SetSetting("listseparator", QString::fromLatin1(sep));
        // Each separator gets its own file, cc1.csv for the comma and cc2.csv for the semicolon,
        // so the second pass cannot succeed on what the first one wrote.
        m_answer = m_dir.filePath(QStringLiteral("cc%1.csv").arg(sep[0] == ',' ? 1 : 2));
        CProjectExport::ExportCsvCentralControl(*m_doc);
        const QString s = QString::fromLatin1(sep);
        // Built inside the loop, after the separator is set, so expected and exported text are
        // made under the same setting.
        StringFile control;
        QStringList comments;
        OutputControlInformation(&Project().m_aerwyns.List(), &Project().m_systemControllers.List(),
                                 &Project().m_groups.List(), &Project().m_dcmcs.List(), &control, 0,
                                 m_doc->CountPowerSupplies(&Project()), CProjectExport::PowerSupplyUnitChoice(Project()));
        OutputSettingInfomation(&Project(), &control, 0, &comments, 0);
        // With ";" the file has to open with "<Project>;Hall A" and CR LF, followed directly by
        // the control text.
        EXPECT_EQ(Written(), Crlf(QStringLiteral("<Project>") + s + QStringLiteral("Hall A\n") + control.m_text)) << sep;
    }
    EXPECT_EQ(Setting("csvlastpath"), m_dir.path());
}

TEST_F(ReportExport, ProjectCsvWritesTheUpperControllersOnlyWithLan)
{
    m_doc->GetProjectProperty()->m_customerName1 = QStringLiteral("North");
    m_doc->GetProjectProperty()->m_customerName2 = QStringLiteral("Hall");
    CEcController* a = m_doc->AddEcController();
    a->SetModel(QStringLiteral("EW-50"));
    CEcController* b = m_doc->AddEcController();
    b->SetModel(QStringLiteral("EW-50"));
    auto adapter = std::make_unique<CSystemController>();
    adapter->m_strModel = QStringLiteral("RZ-1");
    // The controller takes ownership; adapter is null from here on. Only b gets one, which is why
    // RZ-1 is expected once and EW-50 twice.
    b->SetAdapter(std::move(adapter));
    Project().SetName(QStringLiteral("CC"));

    m_answer = m_dir.filePath(QStringLiteral("nolan.csv"));
    CProjectExport::ExportCsvProject(*m_doc);
    // A copy is kept because Written follows m_answer, which soon names the other file. It is the
    // baseline for the comparison with LAN.
    const QByteArray withoutLan = Written();
    EXPECT_FALSE(withoutLan.contains("Upper Controller"));
    EXPECT_TRUE(withoutLan.startsWith("<Project>,CC\r\n"));

    m_doc->GetProjectProperty()->m_lanConnection = 1;
    m_answer = m_dir.filePath(QStringLiteral("lan.csv"));
    CProjectExport::ExportCsvProject(*m_doc);
    const QByteArray block = "<Upper Controller Title>,Model,Quantity\r\n"
                             "<Upper Controller>,EW-50,2\r\n"
                             "<Upper Controller>,KAX-SC51KUA,2\r\n"
                             "<Upper Controller>,RZ-1,1\r\n"
                             "\r\n";
    const qsizetype at = Written().indexOf(block);
    // indexOf gives -1 when the block is absent and 0 when it opens the file; both are refused.
    // The cuts at this position below rely on that.
    ASSERT_GT(at, 0);
    // The block sits between the control information and the setting information.
    EXPECT_EQ(Written().left(at), withoutLan.left(at));
    // Together with the check above this shows a pure insertion: take the block out and the file
    // equals the one without LAN, byte for byte.
    EXPECT_EQ(Written().mid(at + block.size()), withoutLan.mid(at));

    m_answer = m_dir.filePath(QStringLiteral("qty.csv"));
    CProjectExport::ExportUnitQtyProject(*m_doc);
    // The project line here joins the two customer names, "North" and "Hall", and does not use the
    // project name "CC". The controllers follow as bare model and quantity, with no title line,
    // and the closing "<" requires a tagged line right after them.
    EXPECT_TRUE(Written().startsWith("<Project>,NorthHall\r\nEW-50,2\r\nKAX-SC51KUA,2\r\nRZ-1,1\r\n<"))
        << Written().left(120).toStdString();
    EXPECT_EQ(Setting("uitqtylastpath"), m_dir.path());
}

TEST_F(ReportExport, CancellingTheProjectExportsChangesNothing)
{
    CProjectExport::ExportCsvProject(*m_doc);
    CProjectExport::ExportUnitQtyProject(*m_doc);
    CProjectExport::ExportCsvCentralControl(*m_doc);
    CProjectExport::ExportUnitQtyCentralControl(*m_doc);
    // Four requests show that every export got as far as the dialog; without this, unchanged
    // settings would prove little.
    EXPECT_EQ(m_requests.size(), 4u);
    EXPECT_EQ(Setting("csvlastpath"), QStringLiteral("/nowhere/csv"));
    EXPECT_EQ(Setting("uitqtylastpath"), QStringLiteral("/nowhere/qty"));
}

TEST_F(ReportExport, AFileThatCannotBeCreatedThrowsAndKeepsTheFolder)
{
    // The dialog is answered with OK, but the folders "missing/dir" do not exist, so creating the
    // file fails. The last folder may therefore be stored only once the file could be created.
    m_answer = m_dir.filePath(QStringLiteral("missing/dir/x.csv"));
    EXPECT_THROW(CProjectExport::ExportCsvCentralControl(*m_doc), CFileException);
    EXPECT_EQ(Setting("csvlastpath"), QStringLiteral("/nowhere/csv"));
}

namespace {

// A strict reader of CSV as spreadsheets read it: records end in CR LF, a
// quoted field may hold anything with its quotes doubled, an unquoted field
// holds no quote, CR or LF. False on anything else.
bool ReadCsv(const QString& text, const QString& separator, std::vector<QStringList>* records)
{
    QStringList record;
    QString field;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // A quote opens a quoted field only as the field's first character. The text "a ""b""" in
        // its outer quotes yields a "b", each doubled quote giving one.
        if (text[i] == u'"') {
            ++i;
            for (;;) {
                // The text ended inside the quotes, so the field was never closed.
                if (i >= n)
                    return false;
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            while (i < n && text[i] != separator[0] && text[i] != u'\r' && text[i] != u'\n') {
                if (text[i] == u'"')
                    return false;
                field += text[i++];
            }
        }
        record.append(field);
        field.clear();
        if (i < n && text[i] == separator[0]) {
            ++i;
            // A separator promises another field, so text that ends right after one is refused.
            if (i == n)
                return false;
            continue;
        }
        // Catches a lone CR or LF as well as anything after a closing quote, such as "a"b. The
        // last record may end with the text instead of CR LF: i then equals n, the step of 2
        // passes the end and the loop stops.
        if (i < n && !text.mid(i).startsWith(QStringLiteral("\r\n")))
            return false;
        i += 2;
        records->push_back(record);
        record.clear();
    }
    return true;
}

} // namespace

// The user's names reach every line whole: in the data rows and in the
// comment notes at the end, whatever they hold.
TEST_F(ReportExport, HostileNamesComeBackWholeFromEveryLineOfTheCsvFiles)
{
    SYSTEST_NEEDS_LIBRARY();
    SYSTEST_NEEDS_LAYOUT();
    // One name for each way a line can break: the separator, quotes, a line end inside the field,
    // and a leading "=".
    const QString names[] = {
        QStringLiteral("North, Hall"),
        QStringLiteral("The \"big\" one"),
        QStringLiteral("Two\r\nLines"),
        QStringLiteral("=HYPERLINK(\"http://x\",\"y\")"),
    };
    CSystem* s = PassingSystem();
    int file = 0;
    for (const QString& name : names) {
        s->SetName(name);
        Project().SetName(name);
        // The note of the liquid pipe names the system.
        const QString note = name + QStringLiteral(":19.05mm for liquid pipe of P500 unit over 90m.");
        m_answer = m_dir.filePath(QStringLiteral("n%1.csv").arg(++file));
        {
            CTextFile out;
            ASSERT_TRUE(out.Open(m_answer, CTextFile::modeWrite));
            QStringList comments{note};
            OutputSettingInfomation(&Project(), &out, 0, &comments, 0);
            // Closed before Written opens the same path, so the whole text is on disk when it is
            // read.
            out.Close();
        }
        std::vector<QStringList> records;
        ASSERT_TRUE(ReadCsv(QString::fromLatin1(Written()), QStringLiteral(","), &records)) << name.toStdString();
        ASSERT_FALSE(records.empty());
        // A formula is shown as text.
        const QString shown = name.startsWith(u'=') ? QLatin1Char('\'') + note : note;
        // The note must be the second of exactly two fields, after an empty one. Without quoting,
        // "North, Hall" would split at its comma into a third field, and "Two\r\nLines" would
        // start a new record.
        EXPECT_EQ(records.back(), (QStringList{QString(), shown})) << name.toStdString();

        // Through the window: the system's own lines name it whole too.
        m_answer = m_dir.filePath(QStringLiteral("s%1.csv").arg(file));
        CSystemExport::ExportCsv(*s);
        // Drops the records of the first file, which ReadCsv would otherwise leave in front of the
        // new ones.
        records.clear();
        ASSERT_TRUE(ReadCsv(QString::fromLatin1(Written()), QStringLiteral(","), &records)) << name.toStdString();
        const QString field = name.startsWith(u'=') ? QLatin1Char('\'') + name : name;
        // contains compares whole fields, so a name cut at its comma or joined to other text does
        // not count as found.
        bool named = false;
        for (const QStringList& r : records)
            named = named || r.contains(field);
        EXPECT_TRUE(named) << name.toStdString();
    }
}
