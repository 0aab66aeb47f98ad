// The quotation import on the reference catalogue: the header, the rows and
// their error lines, the parsed model, the project built from it and the
// application's import.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "model/ReferenceCatalogue.h"
#include "services/SharedTables.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "control/ILMap.h"
#include "control/SystemController.h"
#include "document/ProjectProperty.h"
#include "framework/SalesRegion.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "framework/TextCodec.h"
#include "model/OutdoorAttribute.h"
#include "reports/VQParser.h"
#include "support/LateWriterFifo.h"
#include "support/Fixtures.h"
#include "support/UnstorableNames.h"

// GoogleTest finds PrintTo through the namespace of the argument's type, so the overload has to
// stand where QString does, also in a Qt built with its own namespace. With it, failed comparisons
// print readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << s.toStdString();
}
QT_END_NAMESPACE

namespace {

// A null QString removes the setting, while an empty but non-null one is stored as an empty
// string. Callers pass QString() to make a setting absent.
void Setting(const char* name, const QString& value)
{
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    if (value.isNull())
        CSettingsStore::Instance().Remove(key, QString::fromLatin1(name));
    else
        CSettingsStore::Instance().WriteString(key, QString::fromLatin1(name), value);
}

CAerwyn* Aerwyn(CProject* project, int i)
{
    return project->m_aerwyns.List().at(size_t(i));
}
CSystemController* Controller(CProject* project, int i)
{
    return project->m_systemControllers.List().at(size_t(i));
}

// Starts each test with a new document and without the settings an import uses. Tests feed a
// quotation to CVQParser as bytes or as a file, then look at the parser's lists, at the stored
// settings and at m_ui, which records the message boxes instead of showing them.
class VQParserQuotationTest : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        ReferenceCatalogueTest::SetUp();
        m_doc->OnNewDocument();
        Forget();
    }
    void TearDown() override
    {
        Forget();
        // An accepted header changes the filters of the catalogues, which are shared through s_app
        // and a global getter and are not rebuilt here. They go back to 3 and 50, the values the
        // refused-header test expects to find untouched.
        s_app->DeviceSpecs->SetRefrigerant(3);
        s_app->DeviceSpecs->SetFrequency(50);
        GetGeneralSpecCatalogue()->SetFrequency(50);
        ReferenceCatalogueTest::TearDown();
    }
    // Runs before and after each test, so neither a setting left by earlier code nor one written
    // by this test can influence another. The header supplies hz, refrigerant and Area; the tests
    // themselves set listseparator.
    static void Forget()
    {
        for (const char* name : {"hz", "refrigerant", "Area", "listseparator"})
            Setting(name, QString());
    }
    static QString Stored(const char* name)
    {
        QString v;
        CSettingsStore::Instance().ReadString(QLatin1String(CSettingsStore::kUserKey), QString::fromLatin1(name), &v);
        return v;
    }
    // Uses a new parser for each text, so no systems, groups or unit counts carry over between
    // cases. The expected result is 1 even for texts full of bad rows: only the header or an
    // unreadable file refuses a quotation, while a bad row just adds an error line.
    static QStringList Errors(const char* text)
    {
        CVQParser parser;
        EXPECT_EQ(parser.ReadQuotationBytes(QByteArray(text)), 1) << text;
        return parser.m_errors;
    }
    CScriptedUi m_ui;
};

TEST_F(VQParserQuotationTest, ARefusedHeaderWritesNoSetting)
{
    struct Case {
        const char* header;
        const char* message;
    };
    // The header is refrigerant, frequency, area, and each case breaks one of them, by a wrong
    // value or by leaving it out. Letters may follow the frequency but not precede it: "hz60"
    // fails here, while "60Hz" passes in a later test. The Atlantis case has two good fields
    // before the bad one and a row after it, so it shows that neither the settings nor the systems
    // are filled in part.
    const Case cases[] = {
        {"R407C,50,Europe\n", "CSV import Error. Refrigerant is invalid."},
        {",50,Europe\n", "CSV import Error. Refrigerant is invalid."},
        {"R410A,55,Europe\n", "CSV import Error. Frequency is invalid."},
        {"R410A,hz60,Europe\n", "CSV import Error. Frequency is invalid."},
        {"R22,60,Atlantis\nTAVK-P200YHM-A,S1\n", "CSV import Error. Area is invalid."},
        {"R410A,50\n", "CSV import Error. Area is invalid."},
    };
    for (const Case& c : cases) {
        // Emptied for each case, because the size check below expects exactly one message from
        // this header.
        m_ui.messages.clear();
        CVQParser parser;
        EXPECT_EQ(parser.ReadQuotationBytes(QByteArray(c.header)), 0) << c.header;
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.header;
        EXPECT_EQ(m_ui.messages[0].text, QLatin1String(c.message));
        EXPECT_EQ(m_ui.messages[0].style, unsigned(kMbOk | kMbIconError));
        // Not even the fields before the refused one reach the settings.
        for (const char* name : {"hz", "refrigerant", "Area"})
            EXPECT_TRUE(Stored(name).isEmpty()) << c.header << " " << name;
        EXPECT_TRUE(parser.m_systems.empty());
    }
    // The live filters stay as they were too, even after the case whose refrigerant and frequency
    // were both valid.
    EXPECT_EQ(s_app->DeviceSpecs->GetRefrigerant(), 3);
    EXPECT_EQ(s_app->DeviceSpecs->GetFrequency(), 50);

    CVQParser parser;
    EXPECT_EQ(parser.ReadQuotationCsv(FixturePath("reports/quotation/no-such.csv")), 0);
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("CSV import Error. Can't open file :\n%1: The file was not found.")
                                             .arg(FixturePath("reports/quotation/no-such.csv")));
#ifdef Q_OS_UNIX
    // A FIFO at the chosen name is no file: refused at once, not waited on.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("q.csv"));
    // The waiting text is a header that would be accepted, so a reader that opened the pipe and
    // waited would succeed and the test would notice.
    const tess_support::LateWriterFifo fifo(path, "r410a,50Hz,Europe\r\n");
    ASSERT_TRUE(fifo.Made());
    EXPECT_EQ(parser.ReadQuotationCsv(path), 0);
    EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("CSV import Error. Can't open file :\n%1: This is not a regular file (it is a pipe, a device or a socket). Choose a regular file.").arg(path));
    EXPECT_FALSE(fifo.WriterFoundReader()); // the writer came to no reader
#endif
}

// A text with letters the project's code page lacks (a UTF-8 quotation)
// refuses the file by its line and column, naming the characters, before
// any setting is written: the project would save them as "?".
TEST_F(VQParserQuotationTest, TextsTheCodePageCannotStoreRefuseTheFileByLineAndColumn)
{
    // Fixed here because the outcome depends on it: the code page decides which letters are
    // refused, and its name appears in the message.
    CTextCodec::SetCurrent("WINDOWS-1252");
    const QByteArray& lodz = tess_support::kLodzUtf8;
    m_ui.messages.clear();
    CVQParser parser;
    EXPECT_EQ(parser.ReadQuotationBytes("R410A,50,Europe\n<Customer's name>,Plant\nROLA-P20DGQ-N,1,G1," + lodz + "\n"), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text,
              QString::fromUtf8("CSV import Error. Line 3, column 4: these characters cannot be stored in the project "
                                "(code page WINDOWS-1252): \"\xC5\x81\" \"\xC5\xBA\""));
    for (const char* name : {"hz", "refrigerant", "Area"})
        EXPECT_TRUE(Stored(name).isEmpty()) << name;
    EXPECT_TRUE(parser.m_systems.empty());
    EXPECT_TRUE(parser.m_strCustomerName1.isEmpty());
    // The code page's own letters are read as before.
    CVQParser read;
    // The two UTF-8 bytes C3 A9 are one letter that WINDOWS-1252 has, so being outside ASCII is no
    // reason to refuse a text.
    EXPECT_EQ(read.ReadQuotationBytes("R410A,50,Europe\n<Customer's name>,Caf\xC3\xA9\n"), 1);
    EXPECT_EQ(read.m_strCustomerName1, QString::fromUtf8("Caf\xC3\xA9"));
}

TEST_F(VQParserQuotationTest, AnAcceptedHeaderSetsTheFiltersBeforeTheRows)
{
    CVQParser empty;
    // Empty input counts as success with nothing to do: no refusal, and no setting written.
    EXPECT_EQ(empty.ReadQuotationBytes(QByteArray()), 1);
    EXPECT_TRUE(Stored("hz").isEmpty());

    // Lower case, letters after the frequency and the area in any case.
    CVQParser parser;
    EXPECT_EQ(parser.ReadQuotationBytes("r22,60Hz,usa (NON ul)\r\n"), 1);
    // Starts at -1 because R22 reads as 0; starting from 0 would hide a setting that was never
    // written.
    int hz = 0, refrigerant = -1;
    QString area;
    s_app->GetHz(&hz);
    s_app->GetRefrigerant(&refrigerant);
    area = ReadSalesRegion();
    EXPECT_EQ(hz, 60);
    EXPECT_EQ(refrigerant, 0);
    // The area is stored in the program's own spelling, not in that of the file, so later
    // comparisons need not ignore case.
    EXPECT_EQ(area, QStringLiteral("USA (non UL)"));
    // Settings and live catalogues must agree before the first row is read, because the rows look
    // up their models through these filters.
    EXPECT_EQ(s_app->DeviceSpecs->GetRefrigerant(), 0);
    EXPECT_EQ(s_app->DeviceSpecs->GetFrequency(), 60);
    EXPECT_EQ(GetGeneralSpecCatalogue()->GetFrequency(), 60);
    EXPECT_TRUE(parser.m_errors.isEmpty());
    EXPECT_TRUE(parser.m_systems.empty());
}

TEST_F(VQParserQuotationTest, RowsToErrorLines)
{
    struct Case {
        const char* text;
        QStringList errors;
    };
    const QString manyRows = [] {
        QString rows = QStringLiteral("R410A,50,Europe\n");
        for (int i = 0; i < 21; ++i)
            rows += QStringLiteral("ROLA-P20DGQ-N,50,G%1,S1\n").arg(i);
        return rows;
    }();
    // Keeps the bytes alive while the table below is used, since the case stores only a pointer to
    // them.
    const QByteArray many = manyRows.toLatin1();
    // An indoor row is model, quantity, group, system, description, address and two remote
    // controllers. An Aerwyn row is model, quantity, group, description, address, two remote
    // controllers and the stand-alone or interlock flag. An outdoor row is model, system, address;
    // a central controller is model, address. A <target> row names a group for the Aerwyn row
    // before it. System and group names match in any case. The highest address accepted is 65535;
    // a central controller passes with -1 but not -5, while an indoor unit passes with -7.
    const Case cases[] = {
        {"R410A,50,Europe\nNOPE-1,S1\n", {"L2:Model NOPE-1 invalid"}},
        {"R410A,50,Europe\nBQJ-R4H-E,S1\n", {"L2:Model BQJ-R4H-E invalid"}},
        {"R410A,50,Europe\nBQJ-Y102S-G2,S1\n", {"L2:Model BQJ-Y102S-G2 invalid."}}, // first found under DLV
        {"R410A,50,Europe\nROLA-P35VKM,1,G1,S1\n", {"L2:Model ROLA-P35VKM invalid."}},
        {"R410A,50,Europe\nKIR-30MA\n", {"L2:Model KIR-30MA invalid"}},
        {"R410A,50,Europe\n<target>,G1\n", {"L2:Model <target> invalid"}},
        // A model the area or the frequency does not offer is not found at all.
        {"R410A,60,Europe\nTAVK-P72THMU-A,S1\n", {"L2:Model TAVK-P72THMU-A invalid"}},
        {"R410A,50,Europe\nTAVK-P72THMU-A,S1\n", {"L2:Model TAVK-P72THMU-A invalid"}},
        {"R410A,60,USA (UL)\nTAVK-P200YHM-A,S1\n", {"L2:Model TAVK-P200YHM-A invalid"}},
        {"R410A,50,Europe\nTAVK-P200YHM-A,S1\nTAVK-P250YHM-A,s1\n",
         {"L3:Outdoor unit in System [s1] duplicate."}},
        {"R410A,50,Europe\nROLA-P20DGQ-N,1,G1,,room\n", {"L2:System name of indoor unit is empty."}},
        {"R410A,50,Europe\nAWX-150RX-E,1,AG,d,,,,standalone\nROLA-P20DGQ-N,1,ag,S1\n",
         {"L3:ag used aerwyn group name."}},
        {"R410A,50,Europe\nROLA-P20DGQ-N,1,G1,S1\nAWX-150RX-E,1,g1,d,,,,Standalone\n",
         {"L3:g1 used indoor unit group name."}},
        {"R410A,50,Europe\nAWX-150RX-E,1,AG,d,,,,both\n<target>,G1\n",
         {"L2:No Stand-Alone/Inter-lock flag.", "L3:Model <target> invalid"}},
        {"R410A,50,Europe\nROLA-P20DGQ-N,1,G1,S1,,,KIR-NOPE,XN-52SF-E\n",
         {"L2:local R/C model no exist [KIR-NOPE].", "L2:local R/C invalid for Indoor unit [XN-52SF-E]"}},
        {"R410A,50,Europe\nROLA-P20DGQ-N,1,G1,S1,,,KIR-30MA,KIR-31MA\nROLA-P25DGQ-N,2,G1,S1,,,KIR-A11MA\n",
         {"L3:Group [G1] local R/C over 2 [KIR-A11MA]."}},
        {"R410A,50,Europe\nROLA-P20DGQ-N,1,G1,S1,,,AWX-150RX-E\n", {"L2:local R/C model no exist [AWX-150RX-E]."}},
        {"R410A,50,Europe\nAWX-150RX-E,1,AG,d,,KIR-30MA,XN-52SF-E,standalone\n",
         {"L2:local R/C invalid for Aerwyn [KIR-30MA]"}},
        {"R410A,50,Europe\nAWX-150RX-E,1,,d,,XN-52SF-E,,interlock\n", {"L2:Can't set local R/C for Interlock Aerwyn."}},
        {"R410A,50,Europe\nR-50E\nRA-50D,7\nKAX-SC32SRA\nKAX-SC32SRA\nRE-50\n",
         {"L3:Can't use Central controller over 2.", "L6:Can't use Central controller over 2."}},
        // Three units of one row report a missing target once.
        {"R410A,50,Europe\nAWX-150RX-E,3,,d,,,,interlock\n<target>,Nowhere\n",
         {"L2:Not exist Interlock Group [Nowhere]"}},
        {"R410A,50,Europe\nAWX-150RX-E,1,AG,d,,,,standalone\nAWX-250RX-E,1,,d,,,,interlock\n<target>,ag\n",
         {"L3:Can't interlock Aerwyn group. [ag]"}},
        // Targets are checked from the last; the line after them keeps its own number.
        {"R410A,50,Europe\nAWX-150RX-E,1,,d,,,,interlock\n<target>,G1\n<TARGET>,G2\n\nNOPE\n",
         {"L6:Model NOPE invalid", "L2:Not exist Interlock Group [G2]", "L2:Not exist Interlock Group [G1]"}},
        // Each system keeps the UL flag of the row that made it.
        {"R410A,60,USA (UL & non UL)\nTAVK-P72THMU-A,S1\nTAVK-P72YNMU-A,S2\nROLA-P06NCMU-E,1,G1,S2\n"
         "ROLA-P06NCMU-E,1,G2,S3\nTAVK-P72YNMU-A,s3\nROLA-P06NCMU-E,1,G1,S1\n",
         {"L4:UL and non UL mixed.", "L6:UL and non UL mixed."}},
        {"R410A,50,Europe\nROLA-P20DGQ-N,51,G1,S1\nAWX-150RX-E,51,,d,,,,interlock\n<target>,G1\n",
         {"L2:Quantity over 50.", "L3:Quantity over 50."}},
        {many.constData(), {"L22:Units over 1000."}},
        // An address no network holds refuses its row; below 1 a unit has none.
        {"R410A,50,Europe\nTAVK-P200YHM-A,S1,70000\n", {"L2:Address 70000 invalid."}},
        {"R410A,50,Europe\nROLA-P20DGQ-N,1,G1,S1,,99999999999\n", {"L2:Address 99999999999 invalid."}},
        {"R410A,50,Europe\nAWX-150RX-E,1,AG,d,65536,,,standalone\n", {"L2:Address 65536 invalid."}},
        {"R410A,50,Europe\nRA-50D,-5\n", {"L2:Address -5 invalid."}},
        {"R410A,50,Europe\nAWX-150RX-E,1,AG,d,65535,,,standalone\nRA-50D,-1\nROLA-P20DGQ-N,1,G1,S1,,-7\n", {}},
    };
    // Compares whole lists, so order counts as well as content. Interlock targets can name a group
    // that appears further down, so they are resolved after the last row, and their errors follow
    // those of later lines, as in L6, L2, L2.
    for (const Case& c : cases)
        EXPECT_EQ(Errors(c.text), c.errors) << c.text;
}

// One system type takes all units of a system, as the indoor list types its
// systems: a unit of the hybrid line under an outdoor unit of the main line,
// or beside units of the main line, is an error line; the same series pass.
TEST_F(VQParserQuotationTest, AUnitOfAnotherSeriesThanItsSystemIsAnErrorLine)
{
    struct Case {
        const char* text;
        QStringList errors;
    };
    // The blame falls on the row that arrives second, whether it is an indoor or an outdoor unit:
    // the first row of a system fixes what may join it. The cases without errors put units of one
    // series together in both orders.
    const Case cases[] = {
        {"R410A,50,Europe\nTAVK-P200YHM-A,S1\nRONH-P25DKT-H,1,G1,S1\n",
         {"L3:Model RONH-P25DKT-H is of another series than System [S1]."}},
        {"R410A,50,Europe\nRONH-P25DKT-H,1,G1,S1\nRONE-P25DKT-N,1,G2,S1\n",
         {"L3:Model RONE-P25DKT-N is of another series than System [S1]."}},
        {"R410A,50,Europe\nRONE-P25DKT-N,1,G1,S1\nTAVH-P200YNM-A,S1\n",
         {"L3:Model TAVH-P200YNM-A is of another series than System [S1]."}},
        {"R410A,50,Europe\nTAVH-P200YNM-A,S1\nRONH-P25DKT-H,2,G1,S1\n", {}},
        {"R410A,50,Europe\nRONH-P25DKT-H,1,G1,S1\nTAVH-P200YNM-A,S1\n", {}},
        {"R410A,50,Europe\nTAVQ-P200YGM-A,S1\nROLA-P50DGQ-N,1,G1,S1\nRONE-P25DKT-N,1,G1,S1\n", {}},
        {"R410A,50,Europe\nRONE-P25DKT-N,1,G1,S1\nTAVQ-P200YGM-A,S1\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Errors(c.text), c.errors) << c.text;
    // An outdoor unit after the units gives the system its series.
    CVQParser parser;
    // The indoor row comes first, when the exact series is still open; the outdoor row then
    // settles it as Q3 without an error.
    ASSERT_EQ(parser.ReadQuotationBytes(QByteArray("R410A,50,Europe\nRONE-P25DKT-N,1,G1,S1\nTAVQ-P200YGM-A,S1\n")), 1);
    ASSERT_EQ(parser.m_systems.size(), 1u);
    EXPECT_EQ(parser.m_systems[0]->series, "Q3");
}

TEST_F(VQParserQuotationTest, TheFileReadsIntoSystemsGroupsAndControllers)
{
    // The fixture is separated by semicolons, and the parser takes the separator from this
    // setting, so it must be written before the file is read.
    Setting("listseparator", QStringLiteral(";"));
    CVQParser parser;
    ASSERT_EQ(parser.ReadQuotationCsv(FixturePath("reports/quotation/quotation-semicolon.csv")), 1);
    EXPECT_EQ(parser.m_errors, QStringList{});
    EXPECT_EQ(parser.m_strContractNo, QStringLiteral("Q-2024-001"));
    // The separator inside the name is kept as text and does not split the field.
    EXPECT_EQ(parser.m_strCustomerName1, QStringLiteral("Harbour Hotel; east wing"));
    EXPECT_EQ(parser.m_strComments[0], QStringLiteral("First floor"));
    EXPECT_EQ(parser.m_strComments[1], QString());

    ASSERT_EQ(parser.m_systems.size(), 4u);
    const auto& s1 = *parser.m_systems[0];
    EXPECT_EQ(s1.name, QStringLiteral("System 1"));
    // Zero marks a name taken from the file; systems that the parser numbered itself carry 1.
    EXPECT_EQ(s1.unnamed, 0);
    EXPECT_EQ(s1.outdoorModel, QStringLiteral("TAVK-P250YHM-A"));
    EXPECT_EQ(s1.series, QStringLiteral("K")); // its outdoor row, after its indoor row, gives the series
    EXPECT_EQ(s1.outdoorAddress, 51);
    EXPECT_EQ(s1.bs, 1);
    EXPECT_EQ(s1.ul, 0);
    ASSERT_EQ(s1.indoors.size(), 3u);
    EXPECT_EQ(s1.indoors[0]->model, QStringLiteral("ROLA-P20DGQ-N")); // "-L" dropped
    // Group, description and address stay with each unit, while the remote controllers are
    // collected on the group, as checked further down.
    EXPECT_EQ(s1.indoors[0]->groupName, QStringLiteral("Lobby"));
    EXPECT_EQ(s1.indoors[0]->description, QStringLiteral("Front desk"));
    EXPECT_EQ(s1.indoors[0]->address, 1);
    EXPECT_EQ(s1.indoors[2]->groupName, QStringLiteral("No Name"));
    // A row without an address gives -1, not 0.
    EXPECT_EQ(s1.indoors[2]->address, -1);
    // Unnamed systems after "System 1": 2 and 3, in order.
    EXPECT_EQ(parser.m_systems[1]->name, QStringLiteral("System 2"));
    EXPECT_EQ(parser.m_systems[1]->unnamed, 1);
    EXPECT_EQ(parser.m_systems[1]->series, QStringLiteral("K"));
    EXPECT_EQ(parser.m_systems[1]->bs, 0);
    EXPECT_EQ(parser.m_systems[2]->name, QStringLiteral("System 3"));
    EXPECT_EQ(parser.m_systems[3]->name, QStringLiteral("Hybrid"));
    // Without an outdoor row the series comes from the indoor units alone, and the outdoor model
    // stays empty.
    EXPECT_EQ(parser.m_systems[3]->series, QStringLiteral("HVN"));
    EXPECT_TRUE(parser.m_systems[3]->outdoorModel.isEmpty());

    ASSERT_EQ(parser.m_groups.size(), 4u);
    // Indoor and Aerwyn groups share one list in order of first appearance; indoorGroup tells them
    // apart and is 0 for Plant, the group of the stand-alone Aerwyn.
    EXPECT_EQ(parser.m_groups[0]->name, QStringLiteral("Lobby"));
    EXPECT_EQ(parser.m_groups[0]->remoteController1, QStringLiteral("KIR-30MA"));
    EXPECT_EQ(parser.m_groups[0]->remoteController2, QStringLiteral("KIR-E30MAA"));
    EXPECT_EQ(parser.m_groups[1]->name, QStringLiteral("No Name"));
    EXPECT_EQ(parser.m_groups[2]->name, QStringLiteral("Hall"));
    EXPECT_EQ(parser.m_groups[3]->name, QStringLiteral("Plant"));
    EXPECT_EQ(parser.m_groups[3]->indoorGroup, 0);
    EXPECT_EQ(parser.m_groups[3]->remoteController1, QStringLiteral("XN-52SF-E"));

    ASSERT_EQ(parser.m_aerwyns.size(), 3u);
    EXPECT_EQ(parser.m_aerwyns[0]->interlock, 0);
    EXPECT_EQ(parser.m_aerwyns[0]->groupName, QStringLiteral("Plant"));
    EXPECT_EQ(parser.m_aerwyns[1]->interlock, 1);
    // An interlocked unit has no group of its own, only targets. They keep the spelling of their
    // row, "lobby", though the group is called "Lobby"; the match ignores case.
    EXPECT_TRUE(parser.m_aerwyns[1]->groupName.isEmpty());
    EXPECT_EQ(parser.m_aerwyns[1]->targets, QStringList{QStringLiteral("lobby")});
    EXPECT_EQ(parser.m_aerwyns[2]->targets, parser.m_aerwyns[1]->targets);

    // Models and addresses are two parallel lists, so the second controller, KAX-SC36ONA, is the
    // one without an address.
    EXPECT_EQ(parser.m_systemControllerModels, (QStringList{"R-50E", "KAX-SC36ONA"}));
    EXPECT_EQ(parser.m_systemControllerAddresses, (std::vector<int>{201, -1}));
}

TEST_F(VQParserQuotationTest, TextsAreCutInBytesOfTheCodePage)
{
    CVQParser parser;
    // Each text is longer than its field: 12 letters for a contract number of 10, 45 for a
    // customer name of 40, 70 for a comment of 60, and 50 and 46 for a group name and a
    // description of 40. The single byte E9 is not valid UTF-8, so this text also covers a file
    // that is read by code page.
    const QByteArray text = "R410A,50,Europe\n<Cont No.>,ABCDEFGHIJKL\n<Customer's name>," + QByteArray(45, 'c') +
                            "\n<comment1>,\"" + QByteArray(70, 'x') + "\"\nROLA-P20DGQ-N,1," + QByteArray(50, 'g') +
                            ",S1,\xe9" + QByteArray(45, 'd') + "\n";
    ASSERT_EQ(parser.ReadQuotationBytes(text), 1);
    EXPECT_EQ(parser.m_strContractNo, QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(parser.m_strCustomerName1.size(), 40);
    EXPECT_EQ(parser.m_strComments[0].size(), 60);
    ASSERT_EQ(parser.m_systems.size(), 1u);
    EXPECT_EQ(parser.m_systems[0]->indoors[0]->groupName, QString(40, QLatin1Char('g')));
    // The accented letter takes one byte in the code page, which leaves 39 of the 40 for the rest.
    // Counted in UTF-8 it would take two and only 38 would fit.
    EXPECT_EQ(parser.m_systems[0]->indoors[0]->description, QString(QChar(0xE9)) + QString(39, QLatin1Char('d')));
    // Two bytes are used and one is free, but the last character does not fit. It is dropped
    // whole, so no half of its surrogate pair remains.
    EXPECT_EQ(CVQParser::CutToBytes(QStringLiteral("ab\U0001F600"), 3), QStringLiteral("ab"));
}

TEST_F(VQParserQuotationTest, AVariantOfAnOutdoorModelResolvesToItsModel)
{
    // The catalogue offers the K model under the name of its VMK record.
    CCatalogueSet set;
    // Points at the application's own device catalogue, so the row parsed below is added where the
    // parser looks up its models.
    set.deviceSpecs = s_app->DeviceSpecs.get();
    QFile source(FixturePath("../../data/catalogue/csvdata.csv"));
    QByteArray kRow;
    if (source.open(QIODevice::ReadOnly))
        for (const QByteArray& row : source.readAll().split('\n'))
            if (row.startsWith("K,outdoor,OD18,TAVK-P200YHM-A,"))
                kRow = row.trimmed();
    // Stops here if the catalogue data no longer has the row; the lookups below would otherwise
    // fail for a reason that is hard to see.
    ASSERT_FALSE(kRow.isEmpty());
    // Only the name changes. The record keeps its K series and its other data, so a difference in
    // the result can come from the name alone.
    kRow.replace("TAVK-P200YHM-A", "TADK-P200YHM-ZRNP-C");
    ParseDeviceCatalogueText(kRow.constData(), set);

    CVQParser parser;
    ASSERT_EQ(parser.ReadQuotationBytes("R410A,50,Europe\nTADK-P200YHM-ZRNP-C-BS,A\nTADK-P200YHM-ZRNP-C,B\n"
                                        "TAVK-P200YHM-A-BF,C\nTAVK-P200YHM-A-XX,D\n"),
              1);
    // The VMK record is not offered in Europe, so the plain name finds the K one.
    EXPECT_EQ(parser.m_errors, (QStringList{"L5:Model TAVK-P200YHM-A-XX invalid"}));
    // The refused row leaves no system D behind; a system is made only once its model is known.
    ASSERT_EQ(parser.m_systems.size(), 3u);
    EXPECT_EQ(parser.m_systems[0]->series, QStringLiteral("K"));
    EXPECT_EQ(parser.m_systems[0]->outdoorModel, QStringLiteral("TADK-P200YHM-ZRNP-C"));
    EXPECT_EQ(parser.m_systems[0]->bs, 1);
    EXPECT_EQ(parser.m_systems[1]->bs, 0);
    EXPECT_EQ(parser.m_systems[2]->outdoorModel, QStringLiteral("TAVK-P200YHM-A"));
    EXPECT_EQ(parser.m_systems[2]->bs, 0); // "-BF" is no seacoast model
}

// Adds the second half of the import: a parser that has read a quotation fills the document's
// project through BuildProject. The tests then compare systems, groups, Aerwyns and controllers
// with the rows they came from.
class QuotationBuildTest : public VQParserQuotationTest {
protected:
    // Returns the member parser, so BuildProject can be chained to the call while the parser stays
    // available afterwards.
    CVQParser& Read(const char* fixture)
    {
        EXPECT_EQ(m_parser.ReadQuotationCsv(FixturePath(QStringLiteral("reports/quotation/") + fixture)), 1);
        return m_parser;
    }
    CProject* Project() const { return m_doc->GetCurrentProject(); }
    // Matches case exactly, so a lookup succeeds only if the group carries the spelling expected,
    // that of the row that named it first.
    CGroup* Group(const char* name) const
    {
        return Project()->FindGroupByName(QString::fromLatin1(name), Qt::CaseSensitive);
    }
    CVQParser m_parser;
};

TEST_F(QuotationBuildTest, TheProjectOnTheReferenceCatalogue)
{
    Setting("listseparator", QStringLiteral(";"));
    // Cleared after the fixture made its new document, so that the flag tested further down can
    // only come from the build.
    m_doc->ClearChangeFlags(kHintChanged);
    Read("quotation-semicolon.csv").BuildProject(*m_doc, 1);
    CProject* project = Project();
    // Equals the number of systems in the quotation, so the system a new document starts with is
    // gone.
    ASSERT_EQ(project->GetSystemCount(), 4);
    CSystem* s1 = project->GetSystem(0);
    EXPECT_EQ(s1->GetName(), QStringLiteral("System 1"));
    EXPECT_EQ(s1->GetTypeName(), QStringLiteral("K"));
    EXPECT_EQ(s1->GetRoot()->GetAttribute()->GetModelName(), QStringLiteral("TAVK-P250YHM-A"));
    EXPECT_EQ(s1->GetRoot()->GetAttribute()->GetAddress(0), 51);
    EXPECT_EQ(static_cast<COutDoorAttribute*>(s1->GetRoot()->GetAttribute())->m_bSeacoast, 1);
    // An outdoor model given by the quotation leaves nothing to select, so the request is 0 and
    // the series counts as confirmed. A system without one gets -1, as the hybrid system below
    // does.
    EXPECT_EQ(s1->GetAutoSelectRequest(), 0);
    EXPECT_EQ(s1->GetSeriesConfirmed(), 1);
    EXPECT_EQ(s1->GetAutoPiping(), 1);
    // Pending only because the system has both an outdoor unit and indoor units to connect.
    EXPECT_EQ(s1->GetAutoPipingPending(), 1);
    EXPECT_EQ(s1->GetUlFlag(), 0);
    ASSERT_EQ(s1->GetIndoorBoxCount(), 3);
    EXPECT_EQ(s1->GetIndoorBoxUnit(0)->GetAttribute()->GetModelName(), QStringLiteral("ROLA-P20DGQ-N"));
    EXPECT_EQ(s1->GetIndoorBoxUnit(0)->GetAttribute()->GetAddress(0), 1);
    // An outdoor unit without indoor units waits for no piping.
    CSystem* s2 = project->GetSystem(1);
    EXPECT_EQ(s2->GetName(), QStringLiteral("System 2"));
    EXPECT_EQ(s2->GetAutoPiping(), 1);
    EXPECT_EQ(s2->GetAutoPipingPending(), 0);
    // Without an outdoor unit: the hybrid series and its own flag.
    CSystem* hybrid = project->GetSystem(3);
    EXPECT_EQ(hybrid->GetTypeName(), QStringLiteral("HVN"));
    EXPECT_EQ(hybrid->GetAutoSelectRequest(), -1);
    EXPECT_EQ(hybrid->GetAutoPipingPending(), 0);
    EXPECT_EQ(hybrid->GetIndoorBoxCount(), 2);
    EXPECT_EQ(project->GetCurrentSystem(), s1);
    EXPECT_FALSE(m_doc->GetChangeFlags() & kHintChanged);

    // Groups in order of first appearance, the rows' remote controllers.
    ASSERT_EQ(project->GetGroupCount(), 4);
    CGroup* lobby = Group("Lobby");
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(lobby->GetRemoteControllers().size(), 2u);
    EXPECT_EQ(lobby->GetRemoteControllers()[0]->m_strModel, QStringLiteral("KIR-30MA"));
    // The row spelt "LOBBY" joins the group its reading counted it to.
    EXPECT_EQ(lobby->MemberCount(), 2);
    EXPECT_EQ(Group("No Name")->MemberCount(), 1);
    EXPECT_EQ(Group("Hall")->MemberCount(), 2);

    // The stand-alone unit keeps its group; the interlocked ones fill the members.
    ASSERT_EQ(int(project->m_aerwyns.size()), 3);
    EXPECT_EQ(Aerwyn(project, 0)->m_strGroupName, QStringLiteral("Plant"));
    EXPECT_EQ(Aerwyn(project, 0)->GetDescription(), QStringLiteral("Roof"));
    EXPECT_FALSE(Aerwyn(project, 1)->HasGroupName());
    // Two interlocked units name this group. The first takes both members, so none is left for the
    // second, which still exists in the project.
    for (const auto& member : lobby->m_units)
        EXPECT_EQ(member->m_pAerwyn, Aerwyn(project, 1));

    // The central controller serves every group on the network, the group remote controller none.
    ASSERT_EQ(int(project->m_systemControllers.size()), 2);
    CSystemController* central = Controller(project, 0);
    EXPECT_EQ(central->GetAddress(0), 201);
    // The project owns the controller; the groups checked below only hold pointers to the same
    // object.
    EXPECT_EQ(central->m_pOwner, project);
    for (int g = 0; g < project->GetGroupCount(); ++g) {
        EXPECT_TRUE(project->GetGroup(g)->m_systemControllers.size() == 1
                    && project->GetGroup(g)->m_systemControllers[0] == central)
            << g;
    }

    CProjectProperty* property = m_doc->GetProjectProperty();
    EXPECT_EQ(property->m_contractNo, QStringLiteral("Q-2024-001"));
    EXPECT_EQ(property->m_customerName1, QStringLiteral("Harbour Hotel; east wing"));
    EXPECT_EQ(property->m_comment1, QStringLiteral("First floor"));
    // The filters from the header also reach the project's properties, so the saved project
    // carries them and not just the settings.
    EXPECT_EQ(property->m_frequency, 50);
    EXPECT_EQ(property->m_refrigerant, 3);
}

TEST_F(QuotationBuildTest, SystemsWithoutOutdoorUnitsAskForOne)
{
    CVQParser parser;
    ASSERT_EQ(parser.ReadQuotationBytes("R410A,50,Europe\nROLA-P20DGQ-N,2,G1,A\nRONH-P20DKT-H,1,G2,B\n"), 1);
    // The default system goes whichever system the list would show.
    m_doc->GetCurrentProject()->AddSystemOfType(QStringLiteral("Q3"));
    // Makes a system other than the first one current, so the build cannot depend on the first
    // being shown.
    m_doc->GetCurrentProject()->SetCurrentSystem(1);
    parser.BuildProject(*m_doc, 0);
    CProject* project = Project();
    // Three and not four: one of the two systems standing before the build is dropped, and A and B
    // follow the one that is left. That is why A is found at index 1 and B at index 2.
    ASSERT_EQ(project->GetSystemCount(), 3);
    EXPECT_EQ(project->GetSystem(0)->GetTypeName(), QStringLiteral("K"));
    EXPECT_EQ(project->GetSystem(1)->GetTypeName(), QStringLiteral("K"));
    // A has only main-line indoor units, so it gets the type K without an outdoor row; B, with a
    // hybrid unit, gets HVN.
    EXPECT_EQ(project->GetSystem(1)->GetName(), QStringLiteral("A"));
    EXPECT_EQ(project->GetSystem(2)->GetTypeName(), QStringLiteral("HVN"));
    EXPECT_EQ(project->GetSystem(1)->GetAutoSelectRequest(), -1);
    EXPECT_EQ(project->GetSystem(1)->GetSeriesConfirmed(), 0);
    EXPECT_EQ(project->GetSystem(1)->GetAutoPiping(), 0);
    EXPECT_TRUE(m_doc->GetChangeFlags() & kHintChanged);
}

TEST_F(QuotationBuildTest, InterlockedUnitsGoToMembersWithoutOne)
{
    CVQParser parser;
    // The second Aerwyn names G2 before any row has created it; the row for ROLA-P32DGQ-N does so
    // two lines later. This is accepted because targets are resolved only after all rows are read.
    ASSERT_EQ(parser.ReadQuotationBytes("R410A,50,Europe\nTAVK-P200YHM-A,S1\nROLA-P20DGQ-N,4,G1,S1\n"
                                        "AWX-150RX-E,1,,first,,,,interlock\n<target>,G1\n"
                                        "AWX-250RX-E,1,,second,,,,interlock\n<target>,G1\n<target>,G2\n"
                                        "ROLA-P32DGQ-N,1,G2,S1\nR-50E,9\nKAX-SC36ONA\n"),
              1);
    // Checked before the build, with the lines joined into the failure text, because a refused row
    // would make the counts below misleading.
    ASSERT_TRUE(parser.m_errors.isEmpty()) << parser.m_errors.join('|').toStdString();
    parser.BuildProject(*m_doc, 1);
    CProject* project = Project();
    ASSERT_EQ(project->m_aerwyns.size(), 2u);
    // The first unit takes the four members; the second finds them taken
    // and takes the member of the other group.
    CGroup* g1 = Group("G1");
    ASSERT_EQ(g1->MemberCount(), 4);
    for (const auto& member : g1->m_units)
        EXPECT_EQ(member->m_pAerwyn, Aerwyn(project, 0));
    CGroup* g2 = Group("G2");
    ASSERT_EQ(g2->MemberCount(), 1);
    EXPECT_EQ(g2->m_units[0]->m_pAerwyn, Aerwyn(project, 1));
    EXPECT_EQ(project->GetSystem(0)->GetAutoPipingPending(), 1);
    ASSERT_EQ(project->m_systemControllers.size(), 2u);
    EXPECT_EQ(Controller(project, 0)->GetAddress(0), 9);
    EXPECT_EQ(Controller(project, 1)->m_strModel, QStringLiteral("KAX-SC36ONA"));
    // Compares the complete list, so it also shows that the second controller, KAX-SC36ONA, is
    // attached to no group though the project has it.
    EXPECT_EQ(g1->m_systemControllers, std::vector<CSystemController*>{Controller(project, 0)});
    EXPECT_EQ(g2->m_systemControllers, std::vector<CSystemController*>{Controller(project, 0)});
}

TEST_F(QuotationBuildTest, TheImportStartsAFreshDocumentAndShowsTheRefusedRows)
{
    m_doc->GetProjectProperty()->SetContractNumber(QStringLiteral("old"));
    // Marks the document as modified, so the import has to ask before it replaces the project; the
    // queued Cancel answers that question.
    m_doc->MarkModified(1, 1);
    m_ui.QueueAnswer(kIdCancel); // keep the modified project
    // Cancelling returns false and leaves the old contract number, so the question comes before
    // anything in the document is reset.
    EXPECT_FALSE(s_app->ImportQuotationCsvProject(FixturePath("reports/quotation/quotation-errors.csv"), *m_doc, 1));
    EXPECT_EQ(m_doc->GetProjectProperty()->m_contractNo, QStringLiteral("old"));

    QStringList shown;
    // Stands in for the error box. The box gets the error lines as a QStringList behind a void
    // pointer; they are copied, so the test can look at them after the import has returned.
    m_ui.OnDialog(CVQParser::kErrorDialogId, [&shown](void* data) {
        shown = *static_cast<QStringList*>(data);
        return int(kIdOk);
    });
    m_ui.QueueAnswer(kIdNo);
    // Set to a different mode first, so the check after the import can tell that the import
    // changed it.
    s_app->StartMode = kStartTaskSelection;
    // The answer No gives up the changes and goes on. The result is true although rows were
    // refused: bad rows are shown to the user, while the valid ones still make a project.
    EXPECT_TRUE(s_app->ImportQuotationCsvProject(FixturePath("reports/quotation/quotation-errors.csv"), *m_doc, 0));
    EXPECT_EQ(s_app->StartMode, int(kStartQuotationImport));
    EXPECT_EQ(m_doc->GetProjectProperty()->m_contractNo, QStringLiteral("NEW"));
    EXPECT_EQ(shown, (QStringList{"L3:Model TAVK-NOPE invalid", "L5:System name of indoor unit is empty.",
                                  "L6:Quantity over 50."}));
    EXPECT_EQ(Project()->GetSystemCount(), 1);
    EXPECT_EQ(Project()->GetSystem(0)->GetAutoPipingPending(), 0);

    // A clean import does not touch the box.
    m_ui.dialogsRun.clear();
    // The project from the previous import may raise the same question again, so an answer is
    // ready for it.
    m_ui.QueueAnswer(kIdNo);
    EXPECT_TRUE(s_app->ImportQuotationCsvProject(FixturePath("reports/quotation/quotation.csv"), *m_doc, 1));
    // Counts only the error box by its identifier, so another dialog during the import would not
    // disturb the check.
    EXPECT_EQ(std::count(m_ui.dialogsRun.begin(), m_ui.dialogsRun.end(), CVQParser::kErrorDialogId), 0);
}

} // namespace
