// The report texts, byte for byte, in the plain and in a comma-decimal locale.
// The golden files under tests/fixtures/reports/ were read against the
// report's line layouts; each test names the lines worked out by hand.
#include "reports_Support.h"

#include <QDir>
#include "support/Fixtures.h"
#include "support/GoldenReview.h"

using namespace reports_test;

namespace {

// TESS_WRITE_GOLDEN=1 writes the text beside its golden file for review.
void ExpectGolden(const QString& text, const char* name)
{
    WriteGoldenForReview(FixturePath(QStringLiteral("reports/") + QLatin1String(name)), text.toUtf8());
    EXPECT_EQ(text.toStdString(), ReadGolden(name).toStdString()) << name;
}

// A line worked out by hand, so that a golden file written again from the
// code cannot carry a wrong formula unnoticed.
void ExpectLine(const QString& text, const char* line)
{
    EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(QLatin1String(line))) << line << "\nin\n" << text.toStdString();
}

class ReportsWriter : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        m_app.m_refrigerantChargeTable.Parse(
            CrLf("outdoor,TAVK-P200,10.0\npipefactor,3,K,0,9.52,0.06\npipefactor,3,K,0,6.35,0.024\n"));
        tree.m_system.SetName(QStringLiteral("Floor 2.1"));
        odSpec = tree.OutdoorSpec(QStringLiteral("TAVK-P200"));
        odSpec->m_capacity = 200;
        odSpec->m_outdoorCode = 61;
        odSpec->m_values12[0] = 22.4; // cooling kW
        odSpec->m_values12[1] = 25.0; // heating kW
        odSpec->m_values12[2] = 76400;
        odSpec->m_values12[3] = 85300;
        odSpec->m_values12[4] = 5.61; // inputs
        odSpec->m_values12[5] = 6.09;
        odSpec->m_values12[6] = 8.0; // HP
        odSpec->m_gas1 = 25.4;
        odSpec->m_values59[0] = 28.58;
        od = tree.Outdoor(odSpec);
        COutDoorAttribute* oa = od->Attr();
        oa->m_dLiquidSize = 9.52;
        oa->m_dGasSize = 22.2;
        oa->m_dPipeLength = 30.0;
        oa->m_nBends = 3;
        oa->m_dCoolingCapacity = 21.5;
        oa->m_dHeatingCapacity = 24.25;
        CFakeDevice* joint = tree.Add(od, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("TAJ-1")));
        CInDoorSpec* small = tree.IndoorSpec(QStringLiteral("RONE-P56DKT-N"), 56);
        small->m_ratedValues[0] = 5.6;
        small->m_ratedValues[1] = 4.1;
        small->m_ratedValues[2] = 6.3;
        small->m_values13[0] = 19100;
        small->m_values13[1] = 14000;
        small->m_values13[2] = 21500;
        small->m_values13[3] = 0.045;
        small->m_values13[4] = 0.04;
        CInDoorSpec* large = tree.IndoorSpec(QStringLiteral("ROLA-P112NCMU-E(2X2)"), 112);
        large->m_ratedValues[0] = 11.2;
        large->m_ratedValues[1] = 8.4;
        large->m_ratedValues[2] = 12.5;
        large->m_values13[0] = 38200;
        large->m_values13[1] = 28700;
        large->m_values13[2] = 42700;
        large->m_values13[3] = 0.11;
        large->m_values13[4] = 0.1;
        CFakeDevice* a = tree.Indoor(joint, small, 6.35, 12.7, 5.0, 1);
        CFakeDevice* b = tree.Indoor(joint, small, 6.35, 12.7, 7.5, 2);
        CFakeDevice* c = tree.Indoor(joint, large, 9.52, 15.88, 12.0);
        for (CFakeDevice* d : {a, b}) {
            CTestTree::IndoorAttr(d)->m_dCoolingCapacity = 5.35;
            CTestTree::IndoorAttr(d)->m_dHeatingCapacity = 6.02;
            CTestTree::IndoorAttr(d)->m_dSensibleCapacity = 3.9;
        }
        CTestTree::IndoorAttr(a)->m_strRefText = QStringLiteral("Office, west");
        CTestTree::IndoorAttr(c)->m_dCoolingCapacity = 10.7;
        CTestTree::IndoorAttr(c)->m_dHeatingCapacity = 12.0;
        CTestTree::IndoorAttr(c)->m_strRefText = QStringLiteral("Hall");
        tree.m_project.SetName(QStringLiteral("Block A"));
        tree.m_project.m_property.SetCustomerName1(QStringLiteral("ABC"));
        tree.m_project.m_property.SetCustomerName2(QStringLiteral("DEF"));
    }
    void CommaLocale() { QuorLocale::SetOverride(QStringLiteral(","), QStringLiteral("."), QStringLiteral(";")); }

    CTestTree tree;
    COutDoorSpec* odSpec = nullptr;
    CFakeOutdoor* od = nullptr;
};

} // namespace

// csv_k_plain.txt, by hand: the project line (both names); the outdoor line
// (model, 1, 8 HP without tenths, 22.40 / 25.00 rated and 21.50 / 24.25
// actual kW to two decimals, rated inputs 5.61 / 6.09; the actual inputs are
// the library's); both indoor lines (the two small units in one row of 2,
// rated 5.60 / 4.10 / 6.30, actual 5.35 / 3.90 / 6.02, inputs to three
// decimals; the large model cut before "(", its unset sensible 0.00); the
// charge, 9.52 total and 6.35 run lines below.
TEST_F(ReportsWriter, SystemCsvPlainLocale)
{
    CMemoryTextFile file;
    QStringList comments;
    CSystemReport r(od, QStringLiteral("Centralized Control 1"));
    EXPECT_EQ(r.WriteCsv(&file, &comments, nullptr), 0);
    ExpectGolden(file.m_text, "csv_k_plain.txt");
    // Liquid 9.52: 30 m main pipe + 12 m to the large unit = 42 m, at 0.06
    // kg/m 2.52 kg; 6.35: 5 + 7.5 m at 0.024 kg/m 0.3 kg; 2.82 kg up to the
    // next tenth.
    ExpectLine(file.m_text, "<Additional Refrigerant charge>,R410A,2.9");
    ExpectLine(file.m_text, "<Pipe Summary Totals>,9.52,42.0");
    // The two small units share one row: 5 + 7.5 m, 1 + 2 bends.
    ExpectLine(file.m_text, "<First joint to Indoor unit>,6.35,12.7,,12.5,3");
    EXPECT_EQ(comments, QStringList{QStringLiteral("Floor 2.1:A pipe of 28.58mm can be used for the gas pipe.")});
}

// csv_k_semicolon.txt: csv_k_plain.txt with every "." made "," and every ","
// made ";", tags and names too (Floor 2,1), compared character by character.
TEST_F(ReportsWriter, SystemCsvCommaDecimalSemicolonList)
{
    CommaLocale();
    CMemoryTextFile file;
    QStringList comments;
    CSystemReport r(od, QStringLiteral("Centralized Control 1"));
    r.WriteCsv(&file, &comments, nullptr);
    ExpectGolden(file.m_text, "csv_k_semicolon.txt");
}

// csv_k_rated_imperial.txt, by hand: both rated-only titles; the catalogue's
// BTU/h values cut to tens and written to two decimals (76400.00, 19100.00,
// 38200.00 ...) with the actual fields empty; every length in feet (12.5 m
// is 41.0 ft) and the three lines below.
TEST_F(ReportsWriter, SystemCsvRatedOnlyFeetInchBtuPound)
{
    Set("capacitycorrect", 1);
    Set("unit_feet", 1);
    Set("unit_inch", 1);
    Set("unit_btu", 1);
    Set("unit_kg", 0);
    CMemoryTextFile file;
    CSystemReport r(od, QString());
    r.WriteCsv(&file, nullptr, nullptr);
    ExpectGolden(file.m_text, "csv_k_rated_imperial.txt");
    // Feet to a tenth: 30 m is 3000000 / 3048 = 984.25, rounded 984, 98.4 ft;
    // 12 m is 393.70, 39.4 ft; 42 m is 1377.95, 137.8 ft.
    ExpectLine(file.m_text, "<Outdoor Unit to first joint>, 3/8, 7/8,,98.4,3");
    ExpectLine(file.m_text, "<First joint to Indoor unit>, 3/8, 5/8,,39.4,0");
    ExpectLine(file.m_text, "<Pipe Summary Totals>, 3/8,137.8");
}

// qty_k_alone.txt and qty_k_semicolon.txt, every line by hand: the
// project line only for a system alone (customer names run together,
// ABCDEF), the control system and the system; the outdoor model and 1; the
// indoor rows with model cut before "(", count and row text (kept as typed,
// "Office, west", not translated); the joint; ";" between the fields of the
// second.
TEST_F(ReportsWriter, UnitQuantityAloneAndInAProject)
{
    CMemoryTextFile alone;
    CSystemReport(od, QStringLiteral("CC")).WriteUnitQty(&alone, -1, nullptr);
    ExpectGolden(alone.m_text, "qty_k_alone.txt");
    CommaLocale();
    CMemoryTextFile inProject;
    CSystemReport(od, QStringLiteral("CC")).WriteUnitQty(&inProject, 0, nullptr);
    ExpectGolden(inProject.m_text, "qty_k_semicolon.txt");
}

// setting_celsius.txt, every line by hand: the cooling line ends with an
// empty column (no outdoor wet bulb), the heating line leaves the indoor
// wet bulb empty; the metric unit line and a blank line; the header's
// fields as typed, five lines of "," for the empty comments; 50 Hz; the
// version, the two note lines and the comment message.
TEST_F(ReportsWriter, SettingInformationCelsius)
{
    tree.m_project.m_property.SetDate(QStringLiteral("2026/12/14"));
    tree.m_project.m_property.SetContractNumber(QStringLiteral("C-1.5"));
    tree.m_project.m_property.SetComment1(QStringLiteral("first, comment"));
    const QStringList comments{QStringLiteral("S1:A pipe of 19.05mm can be used for the gas pipe.")};
    CMemoryTextFile file;
    CSystemReport(nullptr).WriteSettingInfo(&file, 0, &comments, 0, &tree.m_project);
    ExpectGolden(file.m_text, "setting_celsius.txt");
}

// setting_fahrenheit_semicolon.txt, every line by hand: 27, 19, 35, 24
// and 30 C as 80.6, 66.2, 95.0, 75.2 and 86.0 F, heating 20, 7, 6 and 20 C
// as 68.0, 44.6, 42.8 and 68.0, with the inlet-water column; L/min and psi;
// ";" between the header's fields while its texts keep their points and
// commas (K;7, "first, comment 1.5"); the version as 4,30,0; no messages.
TEST_F(ReportsWriter, SettingInformationFahrenheitWaterSemicolon)
{
    Set("unit_celsius", 0);
    Set("unit_waterflow", 1);
    Set("unit_waterdrop", 1);
    CommaLocale();
    tree.m_project.m_property.SetDate(QStringLiteral("14.12.2026"));
    tree.m_project.m_property.SetContractNumber(QStringLiteral("K;7"));
    tree.m_project.m_property.SetComment1(QStringLiteral("first, comment 1.5"));
    tree.m_project.m_property.SetComment4(QStringLiteral("fourth"));
    CMemoryTextFile file;
    CSystemReport(nullptr).WriteSettingInfo(&file, 1, nullptr, 1, &tree.m_project);
    ExpectGolden(file.m_text, "setting_fahrenheit_semicolon.txt");
}

TEST_F(ReportsWriter, SettingInformationUnknownWaterUnitsEndAfterTheMass)
{
    tree.m_project.m_property.SetDate(QString());
    Set("unit_waterflow", 7);
    Set("unit_waterdrop", 2);
    CMemoryTextFile file;
    CSystemReport(nullptr).WriteSettingInfo(&file, 0, nullptr, 0, &tree.m_project);
    EXPECT_TRUE(file.m_text.contains(QStringLiteral("<Unit>,m,mm,kW,Celsius,kg,\n\n")));
}

TEST_F(ReportsWriter, RemoteControllersOfGroupsInTheSystem)
{
    std::vector<CFakeDevice*> units;
    for (CDevice* d : *static_cast<CFakeDevice*>(od->m_kids[0])->GetChildren())
        units.push_back(static_cast<CFakeDevice*>(d));
    CReportGroup plain;
    plain.members = {units[0], units[1], units[2]};
    plain.remoteControllers = {{QStringLiteral("KIR-FL32MA-E"), 0, false},
                               {QStringLiteral("KIR-STD"), 1, false},
                               {QStringLiteral("KIR-FL32MA-E"), 0, false}};
    CReportGroup rc8 = plain;
    rc8.rc8Lead = true;
    rc8.remoteControllers = {{QStringLiteral("KIR-W1"), 0, false}};
    CReportGroup boxed;
    CTestTree other;
    boxed.members = {nullptr};
    boxed.remoteControllers = {{QStringLiteral("KIR-NEVER"), 0, false}};

    CSystemReport r(od);
    const CSystemReportKitTable counts = r.CollectRemoteControllers({plain, rc8, boxed});
    EXPECT_EQ(*counts.Find(QStringLiteral("KIR-FL32MA-E")), 2); // once per group without RC8 lead
    EXPECT_EQ(*counts.Find(QStringLiteral("KIR-W1")), 3);       // once per placed member with it
    EXPECT_EQ(counts.Find(QStringLiteral("KIR-STD")), nullptr);
    EXPECT_EQ(counts.Find(QStringLiteral("KIR-NEVER")), nullptr);

    // Units waiting in the box count for nothing.
    for (CFakeDevice* u : units)
        CTestTree::IndoorAttr(u)->m_bPlaced = 0;
    EXPECT_TRUE(r.CollectRemoteControllers({plain, rc8}).IsEmpty());
    for (CFakeDevice* u : units)
        CTestTree::IndoorAttr(u)->m_bPlaced = 1;

    CMemoryTextFile csv;
    bool title = false;
    r.WriteOptionalParts(&csv, std::vector<CReportGroup>{plain}, &title, 1);
    EXPECT_TRUE(title);
    EXPECT_EQ(csv.m_text, QLatin1String("<Optional parts Title>,Model,Quantity\n"
                                        "<Optional parts>,KIR-FL32MA-E,2\n<Optional parts>,KIR-SA9FA-E,2\n"));
    CommaLocale();
    CMemoryTextFile qty;
    title = true;
    r.WriteOptionalParts(&qty, std::vector<CReportGroup>{plain}, &title, 2);
    EXPECT_EQ(qty.m_text, QLatin1String("KIR-FL32MA-E;2\nKIR-SA9FA-E;2\n"));
    CMemoryTextFile none;
    title = false;
    r.WriteOptionalParts(&none, std::vector<CReportGroup>{boxed}, &title, 1);
    EXPECT_TRUE(none.m_text.isEmpty());
    EXPECT_FALSE(title);
}

TEST_F(ReportsWriter, PackagedRowsMergeByBaseModel)
{
    tree.m_system.m_type = QStringLiteral("GUHU");
    CFakeDevice* joint = static_cast<CFakeDevice*>(od->m_kids[0]);
    joint->m_kids.clear();
    CFakeDevice* x1 = tree.Indoor(joint, tree.IndoorSpec(QStringLiteral("X(a)"), 25), 6.35, 9.52, 3.0);
    CFakeDevice* x2 = tree.Indoor(joint, tree.IndoorSpec(QStringLiteral("X(b)"), 25), 6.35, 9.52, 3.0);
    tree.Indoor(joint, tree.IndoorSpec(QStringLiteral("Y"), 25), 6.35, 9.52, 3.0);
    CTestTree::IndoorAttr(x1)->m_strRefText = QStringLiteral("A");
    CTestTree::IndoorAttr(x2)->m_strRefText = QStringLiteral("B");
    CMemoryTextFile file;
    CSystemReport(od, QStringLiteral("CC")).WriteUnitQty(&file, 0, nullptr);
    EXPECT_TRUE(file.m_text.contains(QStringLiteral("\nX,2,AB\nY,1,\n"))) << file.m_text.toStdString();
}

// A packaged system's additional charge is worked to the hundredth and
// shown so on the panel; the CSV says the same amount. GUZ-GE25VA (code 25)
// on a 10 m pipe: (10 - 7) x 0.03 = 0.09 kg, not 0.1.
TEST_F(ReportsWriter, APackagedSystemsChargeKeepsItsHundredths)
{
    tree.m_system.m_type = QStringLiteral("GUHU");
    COutDoorSpec* guhu = tree.OutdoorSpec(QStringLiteral("GUZ-GE25VA"), QStringLiteral("GUHU"));
    guhu->m_capacity = 25;
    CFakeOutdoor* outdoor = tree.Outdoor(guhu);
    outdoor->Attr()->m_dLiquidSize = 6.35;
    outdoor->Attr()->m_dGasSize = 9.52;
    outdoor->Attr()->m_dPipeLength = 10.0;
    tree.Indoor(outdoor, tree.IndoorSpec(QStringLiteral("ROLA-P25VGA"), 25), 6.35, 9.52, 0.0);
    CMemoryTextFile file;
    CSystemReport(outdoor, QStringLiteral("CC")).WriteCsv(&file, nullptr, nullptr);
    ExpectLine(file.m_text, "<Additional Refrigerant charge>,R410A,0.09");
}

// Heat recovery: controllers, pipes between them, port kits in the table's order, joint pipes, water flow.
// csv_wq3_controllers.txt, by hand: the high/low titles of a heat-recovery
// system; the DV controller lines with inputs to three decimals; one
// joint pipe BQJ-R160-J for refrigerant R410A; the water line below. Its
// semicolon twin is the same text translated character by character.
TEST_F(ReportsWriter, SystemCsvHeatRecoveryWithControllersAndKits)
{
    tree.m_system.m_type = QStringLiteral("WQ3");
    odSpec->m_outdoorCode = 146;
    odSpec->m_value39 = 2; // modules: the water flow is shared
    od->Attr()->m_dWaterFlow = 5.76;
    m_app.m_waterDropTable.Parse(CrLf("TAVK-P200,0,0,100,1.0,2.0,0.5,0\n"));
    CFakeDevice* first = static_cast<CFakeDevice*>(od->m_kids[0]);
    first->m_kids.clear();
    od->m_kids.clear();
    CDVcontrollerParentSpec* mainSpec = tree.ControllerSpec(QStringLiteral("CMB-P108V-G"));
    mainSpec->m_value1 = 0.067;
    mainSpec->m_value2 = 0.067;
    CFakeDevice* main = tree.Add(od, kDeviceTypeMainController, mainSpec);
    CFakeDevice* sub = tree.Add(main, kDeviceTypeSubController, tree.ControllerSpec(QStringLiteral("CMB-P104V-GB")));
    sub->m_pAttribute->m_dLiquidSize = 9.52;
    sub->m_pAttribute->m_dGasSize = 22.2;
    sub->m_pAttribute->m_dThirdSize = 19.05;
    sub->m_pAttribute->m_dPipeLength = 8.0;
    sub->m_pAttribute->m_nBends = 2;
    CFakeDevice* j1 = tree.Add(main, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("TAJ-1")));
    CFakeDevice* j2 = tree.Add(sub, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("TAJ-1")));
    j1->m_port = j2->m_port = 1; // j2 hangs on a sub controller: a plain joint row
    for (CFakeDevice* j : {j1, j2}) {
        j->m_pAttribute->m_dLiquidSize = 9.52;
        j->m_pAttribute->m_dGasSize = 22.2;
        j->m_pAttribute->m_dPipeLength = 3.0;
    }
    j1->m_pAttribute->m_dThirdSize = 19.05;
    CInDoorSpec* big = tree.IndoorSpec(QStringLiteral("RONE-P250"), 250);
    big->m_ratedValues[0] = 28.0;
    big->m_ratedValues[1] = 20.5;
    big->m_ratedValues[2] = 31.5;
    big->m_values13[3] = 0.32;
    big->m_values13[4] = 0.3;
    tree.Indoor(j1, big, 9.52, 22.2, 4.0);
    tree.Indoor(j2, big, 9.52, 22.2, 4.0);
    CFakeDevice* paired = tree.Indoor(main, big, 9.52, 22.2, 6.0);
    paired->m_pTwoPortJoint = reinterpret_cast<CPipeJointDevice*>(main);

    CMemoryTextFile file;
    CSystemReport r(od, QStringLiteral("CC"));
    r.WriteCsv(&file, nullptr, nullptr);
    ExpectGolden(file.m_text, "csv_wq3_controllers.txt");
    // Two modules share 5.76 m3/h: each 2.88, dropping 2.88^2 + 2 x 2.88 +
    // 0.5 = 14.5544 kPa, 29.1088 for the pair.
    ExpectLine(file.m_text, "<Water Flow Rate>,5.76,29.11");
    CommaLocale();
    CMemoryTextFile semicolon;
    CSystemReport(od, QStringLiteral("CC")).WriteCsv(&semicolon, nullptr, nullptr);
    ExpectGolden(semicolon.m_text, "csv_wq3_controllers_semicolon.txt");
}

// A hybrid system: the refrigerant main pipe (10 m of 9.52 / 19.05) and the
// water pipes (5 + 6 + 6 m, stored as 9.52 / 15.88 mm and printed 10A / 16A)
// each keep their own totals: 9.52 10.0, 19.05 10.0, 10A 17.0, 16A 17.0,
// never one 10A total of 27 m.
TEST_F(ReportsWriter, HybridSystemTotalsRefrigerantAndWaterSizesApart)
{
    tree.m_system.m_type = QStringLiteral("HVN");
    CFakeDevice* first = static_cast<CFakeDevice*>(od->m_kids[0]);
    first->m_kids.clear();
    od->m_kids.clear();
    COutDoorAttribute* oa = od->Attr();
    oa->m_dLiquidSize = 9.52;
    oa->m_dGasSize = 19.05;
    oa->m_dPipeLength = 10.0;
    oa->m_nBends = 0;
    CFakeDevice* hdv = tree.Add(od, kDeviceTypeHybridController, tree.ControllerSpec(QStringLiteral("HDV-1")));
    CInDoorSpec* unit = tree.IndoorSpec(QStringLiteral("RONE-P40"), 40);
    for (double length : {5.0, 6.0, 6.0})
        tree.Indoor(hdv, unit, 9.52, 15.88, length);

    CMemoryTextFile file;
    CSystemReport r(od, QStringLiteral("CC"));
    r.WriteCsv(&file, nullptr, nullptr);
    const QStringList lines = file.m_text.split(QLatin1Char('\n')).filter(QStringLiteral("<Pipe Summary Totals>,"));
    EXPECT_EQ(lines.size(), 4) << file.m_text.toStdString();
    ExpectLine(file.m_text, "<Pipe Summary Totals>,9.52,10.0");
    ExpectLine(file.m_text, "<Pipe Summary Totals>,19.05,10.0");
    ExpectLine(file.m_text, "<Pipe Summary Totals>,10A,17.0");
    ExpectLine(file.m_text, "<Pipe Summary Totals>,16A,17.0");
}

// DLV rated capacities come from the combination the capacity correction
// uses: the codes of up to 8 units. A unit whose code the combination lacks,
// or every unit where no row holds the combination (five units on a multi
// row of four), is rated alone by its record (A 2.8 / 3.2, B 3.6 / 4.1,
// C 5.6 / 6.3 kW), never 0.00.
TEST_F(ReportsTest, SystemCsvDlvCombinationOfTheFirstCodes)
{
    const struct {
        int mode;
        int perModel;
        const char* row;
        const char* a;
        const char* b;
    } cases[] = {
        {0, 2, "multi,TAVD-P140,4,25,25,35,35,0,0,0,0,2.5,2.5,3.5,3.5,0,0,0,0,2.8,2.8,4,4,0,0,0,0\r\n",
         ",,2.80,,0.00,0.00,3.20,0.00,,,,\n", ",,3.60,,0.00,0.00,4.10,0.00,,,,\n"},
        {1, 4, "tenzaro,TAVD-P140,8,25,25,25,25,35,35,35,35,2.5,2.5,2.5,2.5,3.5,3.5,3.5,3.5,"
               "2.8,2.8,2.8,2.8,4,4,4,4\r\n",
         ",,2.50,,0.00,0.00,2.80,0.00,,,,\n", ",,3.50,,0.00,0.00,4.00,0.00,,,,\n"},
    };
    for (const auto& c : cases) {
        CCorvalisApp app;
        CCorvalisApp::SetCurrent(&app);
        app.m_dlvMultiTable.Parse(c.row);
        CTestTree tree;
        tree.m_system.m_type = QStringLiteral("DLV");
        COutDoorSpec* spec = tree.OutdoorSpec(QStringLiteral("TAVD-P140"));
        spec->m_dlvFlag = c.mode;
        CFakeOutdoor* od = tree.Outdoor(spec);
        CFakeDevice* box = tree.Add(od, kDeviceTypeBranchBox, tree.BoxSpec(QStringLiteral("BOX")));
        auto record = [&](const char* model, int code, double cooling, double heating) {
            CInDoorSpec* r = tree.IndoorSpec(QString::fromLatin1(model), code);
            r->m_ratedValues[0] = cooling;
            r->m_ratedValues[2] = heating;
            return r;
        };
        CInDoorSpec* a = record("A", 25, 2.8, 3.2);
        CInDoorSpec* b = record("B", 35, 3.6, 4.1);
        for (int i = 0; i < c.perModel; ++i)
            tree.Indoor(box, a, 6.35, 9.52, 3.0);
        for (int i = 0; i < c.perModel; ++i)
            tree.Indoor(box, b, 6.35, 9.52, 3.0);
        tree.Indoor(box, record("C", 50, 5.6, 6.3), 6.35, 12.7, 3.0);
        CMemoryTextFile file;
        CSystemReport(od, QString()).WriteCsv(&file, nullptr, nullptr);
        const QString n = QString::number(c.perModel);
        EXPECT_TRUE(file.m_text.contains(QStringLiteral("<Indoor Unit>,A,") + n + QLatin1String(c.a)))
            << file.m_text.toStdString();
        EXPECT_TRUE(file.m_text.contains(QStringLiteral("<Indoor Unit>,B,") + n + QLatin1String(c.b))) << c.mode;
        EXPECT_TRUE(file.m_text.contains(QStringLiteral("<Indoor Unit>,C,1,,5.60,,0.00,0.00,6.30,0.00,,,,\n")))
            << c.mode;
    }
    CCorvalisApp::SetCurrent(&m_app);
}

TEST_F(ReportsWriter, UnitQuantityOfACombinationListsItsModules)
{
    odSpec->m_values41[0] = 1; // combination of modules
    odSpec->m_outputTexts[0] = QStringLiteral("TAVK-P100");
    odSpec->m_outputTexts[1] = QStringLiteral("TAVK-P100A");
    odSpec->m_outputTexts[2] = QStringLiteral("-");
    od->Attr()->m_bSeacoast = 1;
    CMemoryTextFile file;
    CSystemReport(od, QStringLiteral("CC")).WriteUnitQty(&file, 0, nullptr);
    EXPECT_TRUE(file.m_text.startsWith(QStringLiteral("<System>,Floor 2.1\nTAVK-P100-BS,1\nTAVK-P100A-BS,1\nRONE-P56DKT-N,2,")))
        << file.m_text.toStdString();
}

// Every module of a combination is one line to order, in the record's
// order, a repeated module once per line: TAVK-P950YHM-A is P350 + P300 +
// P300 (columns 79 to 81 of its catalogue row).
TEST_F(ReportsWriter, UnitQuantityOfAThreeModuleUnitListsEveryModule)
{
    odSpec->m_modelName = QStringLiteral("TAVK-P950YHM-A");
    odSpec->m_values41[0] = 1;
    odSpec->m_outputTexts[0] = QStringLiteral("TAVK-P350YHM-A");
    odSpec->m_outputTexts[1] = QStringLiteral("TAVK-P300YHM-A");
    odSpec->m_outputTexts[2] = QStringLiteral("TAVK-P300YHM-A");
    CMemoryTextFile file;
    CSystemReport(od, QStringLiteral("CC")).WriteUnitQty(&file, 0, nullptr);
    EXPECT_TRUE(file.m_text.startsWith(QStringLiteral(
        "<System>,Floor 2.1\nTAVK-P350YHM-A,1\nTAVK-P300YHM-A,1\nTAVK-P300YHM-A,1\nRONE-P56DKT-N,2,")))
        << file.m_text.toStdString();
}

TEST_F(ReportsWriter, SystemCsvOfTheOlderRefrigerant)
{
    tree.m_project.m_property.m_refrigerant = 0;
    CFakeDevice* joint = static_cast<CFakeDevice*>(od->m_kids[0]);
    CFakeDevice* unit = static_cast<CFakeDevice*>(joint->m_kids[0]);
    unit->m_pTwoPortJoint = reinterpret_cast<CPipeJointDevice*>(joint);
    CMemoryTextFile file;
    CSystemReport(od, QString()).WriteCsv(&file, nullptr, nullptr);
    EXPECT_TRUE(file.m_text.contains(QStringLiteral("<Joint pipe Title>,Model,Quantity\n<Joint pipe>,BQJ-R160-H,1\n")))
        << file.m_text.toStdString();
    EXPECT_TRUE(file.m_text.endsWith(QStringLiteral(
        "<Additional Refrigerant charge Title>,Type,Amount\n<Additional Refrigerant charge>,R22,0.0\n")))
        << file.m_text.toStdString();
}
