// Field values of the "OC", "IC" and "DV" lines of the proposal file's
// model section, worked out by hand from the fixture's rows.
#include "ProposalRowsFixture.h"

#include "calclib/interface/Corvalis.h"
#include "control/Group.h"
#include "reports/ProposalStrings.h"
#include "support/GroupLabelCases.h"

using namespace proposalrows;

namespace {

class StringFile : public CTextFile {
public:
    void WriteString(const QString& text) override { m_text += text; }
    QString m_text;
};

class UnitLines : public ProposalRows {
public:
    // The fields of the first line the writer wrote.
    template <class Write>
    QStringList Line(Write write)
    {
        StringFile f;
        m_gen.m_doc = m_doc.get();
        m_gen.ReadUnitChoices();
        m_gen.m_capacityCorrect = m_correct;
        write(f);
        const QString first = f.m_text.section(QLatin1Char('\n'), 0, 0);
        return first.split(QLatin1Char('\t'));
    }
    QStringList OutdoorLine(int system)
    {
        return Line([&](CTextFile& f) { m_gen.WriteOutdoorRow(f, P().GetSystem(system)->GetRoot()); });
    }
    QStringList IndoorLine(int system, int unit)
    {
        return Line([&](CTextFile& f) { m_gen.WriteIndoorRow(f, P().GetSystem(system)->GetIndoorBoxUnit(unit)); });
    }
    CDevice* Controller(bool sub)
    {
        CDevice* main = P().GetSystem(2)->GetRoot()->GetChildren()->front();
        return sub ? main->GetChildren()->at(1) : main;
    }

    CProposalCSVGenerator m_gen;
    bool m_correct = true;
};

struct Field {
    int number; // from 1, as the lines count them
    const char* text;
};

void Expect(const QStringList& line, std::initializer_list<Field> fields, const char* what)
{
    ASSERT_EQ(line.size(), 125) << what;
    for (const Field& f : fields)
        EXPECT_EQ(line[f.number - 1], QString::fromUtf8(f.text)) << what << " field " << f.number;
}

} // namespace

TEST_F(UnitLines, OutdoorLineOfAVrfSystem)
{
    // The library's tables do not know K-O1: its actual inputs are the rated
    // ones with both status bits set, so the actual values are "-".
    Expect(OutdoorLine(0),
           {{1, "OC"}, {2, "K-O1"}, {3, "S1"}, {4, "R410A K Series Outdoor Unit"}, {5, "OU-1"}, {6, ""}, {9, ""},
            {11, ""}, {12, "14.00"}, {13, "16.00"}, {14, "-"}, {15, "12.00"}, {16, "14.00"}, {17, "-"},
            {18, "3.50"}, {19, "4.00"}, {20, "-"}, {21, "-"}, {22, "4.00"}, {23, "4.00"}, {24, "-"}, {25, "-"},
            {26, "35.0"}, {27, "24.0"}, {28, "40"}, {29, "7.0"}, {30, "6.0"}, {31, "87"}, {32, "-"}, {33, "-"},
            {34, ""}, {35, ""}, {39, "3N~ 380-415V 50Hz"}, {40, "9.2"}, {41, "-"}, {42, "-"}, {47, "-"},
            {48, "-"}, {53, "-"}, {54, "1"}, {55, ""}, {105, ""}, {121, "0"}, {122, "0"}, {123, ""}},
           "K-O1");
}

// A combined outdoor unit writes its module count in field 54 and from two
// modules on a block of 17 fields per module from field 55: the module, its
// power supply ("-" without a record), 13 "-" texts without a spec row, two
// empty fields. One module (code 127) writes no block even when the record
// names modules. The document columns after the blocks stay as they were:
// without a spec row field 106, the catalogue document number, is "0".
TEST_F(UnitLines, CombinedOutdoorUnitsWriteABlockPerModule)
{
    auto block = [](const char* module, const char* supply) {
        std::vector<std::string> b{module, supply};
        for (int i = 0; i < 13; ++i)
            b.emplace_back("-");
        b.insert(b.end(), {"", ""});
        return b;
    };
    const std::vector<std::string> none(17, "");
    const std::vector<std::string> a = block("K-MA", "3N~ 380-415V 50Hz"), b = block("K-MB", "-");
    const struct {
        const char* model;
        const char* quantity;
        std::vector<std::string> blocks[3];
    } cases[] = {
        {"K-C127", "1", {none, none, none}}, // one module: below the limit
        {"K-C2", "2", {a, b, none}},         // at the limit: two blocks
        {"K-C3", "3", {a, a, b}},            // every block
    };
    for (const auto& c : cases) {
        P().GetSystem(0)->GetRoot()->SetModel(QString::fromLatin1(c.model));
        const QStringList line = OutdoorLine(0);
        ASSERT_EQ(line.size(), 125) << c.model;
        EXPECT_EQ(line[1].toStdString(), c.model);
        EXPECT_EQ(line[53].toStdString(), c.quantity) << c.model;
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 17; ++i)
                EXPECT_EQ(line[54 + 17 * k + i].toStdString(), c.blocks[k][size_t(i)])
                    << c.model << " field " << 55 + 17 * k + i;
        EXPECT_EQ(line[105].toStdString(), "0") << c.model;
    }
}

// Field 6 of the outdoor line: address 0 is written as "000", an unset
// address (-1) leaves it empty.
TEST_F(UnitLines, OutdoorLineWritesAddressZero)
{
    const struct {
        int address;
        const char* field;
    } cases[] = {{-1, ""}, {0, "000"}, {51, "051"}};
    for (const auto& c : cases) {
        P().GetSystem(0)->GetRoot()->SetAddress(0, c.address);
        EXPECT_EQ(OutdoorLine(0).value(5).toStdString(), c.field) << c.address;
    }
    // K-O1 has one address (74): a second one the list holds is past the
    // count and never written.
    P().GetSystem(0)->GetRoot()->SetAddress(1, 52);
    const QStringList line = OutdoorLine(0);
    EXPECT_EQ(line.value(5).toStdString(), "051");
    EXPECT_EQ(line.value(6).toStdString(), "");
}

// Field 122, the model category, needs a heating mode set on the unit (from
// 1) under a record of a heating-mode kind; kind 4 takes the unit's mode,
// 0 included, any other kind its own. Code 61 is of no special category:
// mode m gives 100 + m for 1 to 3, else 0.
TEST_F(UnitLines, ModelCategoryByTheHeatingModes)
{
    const struct {
        const char* model;
        int mode;
        const char* category;
    } cases[] = {
        {"K-O1", 1, "0"},   // kind 0: none
        {"K-H1", 0, "0"},   // no mode set: none
        {"K-H1", 1, "101"}, // the first mode: the record's kind 1
        {"K-H1", 3, "101"},
        {"K-H4", 0, "0"},   // kind 4, mode 0: the unit's mode 0
        {"K-H4", 3, "103"}, // kind 4: the unit's mode
        {"K-H4", 4, "0"},   // past the last mode
    };
    for (const auto& c : cases) {
        CDevice* root = P().GetSystem(0)->GetRoot();
        root->SetModel(QString::fromLatin1(c.model));
        static_cast<COutDoorAttribute*>(root->Attribute())->m_nHeatingMode = c.mode;
        EXPECT_EQ(OutdoorLine(0).value(121).toStdString(), c.category) << c.model << " mode " << c.mode;
    }
}

// An LH set writes one outdoor line per paired outdoor unit of its record,
// at most the five its list holds.
TEST_F(UnitLines, PackagedSetWritesAnOutdoorLinePerPairedUnitUpToFive)
{
    const struct {
        const char* set;
        int lines;
    } cases[] = {{"L-O1", 2}, {"L-O5", 5}, {"L-O6", 5}};
    for (const auto& c : cases) {
        CSystem* s4 = P().GetSystem(3);
        ASSERT_EQ(s4->GetName(), QStringLiteral("S4"));
        s4->GetRoot()->SetModel(QString::fromLatin1(c.set));
        StringFile f;
        m_gen.m_doc = m_doc.get();
        m_gen.ReadUnitChoices();
        m_gen.WriteModelBlock(f, &P());
        int lines = 0;
        for (const QString& line : f.m_text.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("OC\t")) && line.section(QLatin1Char('\t'), 2, 2) == u"S4")
                ++lines;
        EXPECT_EQ(lines, c.lines) << c.set;
    }
}

// An indoor unit and a DV controller of one address each (their records'
// count): an address their lists hold past it is never written.
TEST_F(UnitLines, AnAddressPastTheRecordsCountIsNotWritten)
{
    CDevice* unit = P().GetSystem(0)->GetIndoorBoxUnit(0);
    CDevice* main = Controller(false);
    ASSERT_EQ(unit->GetAddressCount(), 1);
    ASSERT_EQ(main->GetAddressCount(), 1);
    for (CDevice* d : {unit, main}) {
        d->SetAddress(0, 7);
        d->SetAddress(1, 8);
    }
    const QStringList indoor = IndoorLine(0, 0);
    const QStringList controller = Line([&](CTextFile& f) { m_gen.WriteDvControllerRow(f, main); });
    for (const QStringList* line : {&indoor, &controller}) {
        EXPECT_EQ(line->value(5).toStdString(), "007") << line->value(0).toStdString();
        EXPECT_EQ(line->value(6).toStdString(), "") << line->value(0).toStdString();
    }
}

TEST_F(UnitLines, OutdoorCapacitiesCopAndHeatingCodes)
{
    // 22.4 kW over 6.13 kW is 3.654..., cut to 3.65; outdoor code 302 has
    // no heating input or COP; the current text is empty: "-".
    CSystem* s = P().AddSystemOfType(QStringLiteral("K"));
    s->SetName(QStringLiteral("S9"));
    s->GetRoot()->SetModel(QStringLiteral("K-O2"));
    Outdoor(s, "OU-9", 20.0, 0.0);
    const int index = P().GetSystemCount() - 1;
    Expect(OutdoorLine(index),
           {{12, "22.40"}, {13, "25.00"}, {15, "20.00"}, {16, "-"}, {18, "6.13"}, {19, "-"}, {21, "-"},
            {22, "3.65"}, {23, "-"}, {25, "-"}, {39, "3N~ 400V 50Hz"}, {40, "-"}},
           "K-O2");

    // BTU/h: rated values from the record, corrected ones converted; Fahrenheit.
    SetDword("unit_btu", 1);
    SetDword("unit_celsius", 0);
    Expect(OutdoorLine(0), {{12, "47800"}, {13, "54600"}, {15, "40944"}, {16, "47768"}, {26, "95.0"}, {27, "75.2"},
                        {28, "40"}, {29, "44.6"}, {30, "42.8"}, {31, "87"}},
           "K-O1 BTU/h");
    // kcal/h: every capacity converted.
    SetDword("unit_btu", 0);
    SetDword("unit_cal", 1);
    Expect(OutdoorLine(0), {{12, "12040"}, {13, "13760"}, {15, "10320"}, {16, "12040"}}, "K-O1 kcal/h");

    // Without correction the corrected and actual values are "-".
    ClearSetting("unit_cal");
    m_correct = false;
    Expect(OutdoorLine(0), {{12, "14.00"}, {15, "-"}, {16, "-"}, {20, "-"}, {21, "-"}, {24, "-"}, {25, "-"}}, "no correct");
}

// An indoor line names the unit's group in field 10 by the label the
// control views and the drawing give it, whatever its place in the list,
// and a unit in no group by nothing.
TEST_F(UnitLines, AnIndoorLineNamesItsGroupByItsLabel)
{
    CDevice* unit = P().GetSystem(0)->GetIndoorBoxUnit(0);
    for (const group_label_cases::Case& c : group_label_cases::kCases) {
        SCOPED_TRACE(c.name);
        auto group = std::make_unique<CGroup>();
        group->SetName(QString::fromLatin1(c.name));
        group->m_nNumber = c.number;
        group->AddIndoorUnit(unit);
        CGroup* g = P().AppendGroup(std::move(group));
        Expect(IndoorLine(0, 0), {{10, c.label}}, c.name);
        g->RemoveIndoorUnit(unit);
    }
    Expect(IndoorLine(0, 0), {{10, ""}}, "no group");
}

TEST_F(UnitLines, IndoorLines)
{
    Expect(IndoorLine(0, 0),
           {{1, "IC"}, {2, "K-I28"}, {3, "S1"}, {5, "R1"}, {6, ""}, {9, "Office \"A\""}, {10, ""}, {11, ""},
            {12, "2.80"}, {13, "3.20"}, {14, "2.00"}, {15, "2.50"}, {16, "3.00"}, {17, "1.80"}, {18, "0.03"},
            {19, "0.02"}, {20, ""}, {25, ""}, {26, "27.0"}, {27, "19.0"}, {28, "47"}, {29, "20.0"}, {30, "-"},
            {31, "-"}, {32, "-"}, {33, "-"}, {36, "Class A"}, {37, "Panel P1"}, {38, ""},
            {39, "1~ 220-240V 50Hz"}, {40, "1~220-240V"}, {41, "-"}, {42, "-"}, {53, "-"}, {54, "1"},
            {120, "0"}, {121, "0"}, {122, "0"}, {123, ""}, {124, ""}},
           "K-I28");
    // A fresh-air intake unit takes the outdoor conditions; 5.125 kW, an
    // exact half, prints as 5.13.
    Expect(IndoorLine(0, 1),
           {{2, "K-F56"}, {12, "5.60"}, {13, "6.30"}, {14, "4.50"}, {15, "5.13"}, {26, "35.0"}, {27, "24.0"},
            {28, "40"}, {29, "7.0"}, {30, "6.0"}, {31, "87"}, {37, "-"}, {40, "1~220V"}},
           "K-F56");
    // Per-unit conditions: the unit's own, with the humidity computed from them.
    m_doc->GetDesignCondition()->m_perUnitTemperatures = 1;
    Expect(IndoorLine(0, 0), {{26, "27.0"}, {27, "19.0"}, {28, "47"}, {29, "20.0"}, {30, "-"}}, "per unit");
    m_doc->GetDesignCondition()->m_perUnitTemperatures = 0;
    // Without correction: "-" in 15 to 17.
    m_correct = false;
    Expect(IndoorLine(0, 0), {{15, "-"}, {16, "-"}, {17, "-"}}, "no correct");
}

// One rated figure for a unit in every file. The shipped rating table rates
// the GUHU unit ROLA-P25VGA with its outdoor unit GUZ-GE25VA at 2.5 / 3.2 kW
// (its row "rated,ROLA-P25VGA,GUZ-GE25VA,2.5,3.2,..."); its capacity code 25
// x 0.1 would say 2.5 / 2.5. The proposal's line (fields 12, 13), the load
// file's (fields 7, 8) and the system CSV's indoor line (rated cooling and
// heating, its fifth and ninth fields) all print 2.50 / 3.20.
TEST_F(UnitLines, APackagedUnitHasOneRatedFigureInEveryFile)
{
    CSystem* guhu = P().AddSystemOfType(QStringLiteral("GUHU"));
    ASSERT_NE(guhu, nullptr);
    guhu->SetName(QStringLiteral("S5"));
    guhu->SetUlFlag(0); // a European project
    guhu->GetRoot()->SetModel(QStringLiteral("GUZ-GE25VA"));
    Outdoor(guhu, "OU-5", 2.4, 3.0);
    Unit(guhu->GetRoot(), 0, "ROLA-P25VGA", "R9", QStringLiteral("Den"), 2.4, 1.7, 3.0);
    const int index = P().GetSystemCount() - 1;

    Expect(IndoorLine(index, 0), {{2, "ROLA-P25VGA"}, {12, "2.50"}, {13, "3.20"}}, "proposal");

    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteLoadInfoFile(m_doc.get()), 1);
    const QByteArray load = ReadAll(Work("temp2.csv"));
    EXPECT_TRUE(load.contains("\"R9\",\"ROLA-P25VGA\",2.50,3.20,")) << load.toStdString();

    StringFile csv;
    OutputCSV(guhu->GetRoot(), &csv, QStringLiteral("CC-1"), nullptr, nullptr);
    const QStringList indoor = csv.m_text.split(QLatin1Char('\n'))
                                   .filter(QStringLiteral("<Indoor Unit>,ROLA-P25VGA,"))
                                   .value(0)
                                   .split(QLatin1Char(','));
    ASSERT_GT(indoor.size(), 8) << csv.m_text.toStdString();
    EXPECT_EQ(indoor[4], QStringLiteral("2.50"));
    EXPECT_EQ(indoor[8], QStringLiteral("3.20"));
}

TEST_F(UnitLines, ControllerLines)
{
    // 0.0625 prints as 0.06, "%.2f" of the stored value.
    Expect(Line([&](CTextFile& f) { m_gen.WriteDvControllerRow(f, Controller(false)); }),
           {{1, "DV"}, {2, "Q-M"}, {3, "S3"}, {5, "BC-1"}, {6, ""}, {9, ""}, {11, ""}, {12, ""}, {18, "0.07"},
            {19, "0.06"}, {20, ""}, {34, ""}, {39, "1~ 220-240V 50Hz"}, {40, "0.3"}, {41, "-"}, {42, "-"},
            {53, "-"}, {54, "1"}, {121, "0"}, {122, "0"}, {123, ""}},
           "main");
    Expect(Line([&](CTextFile& f) { m_gen.WriteDvControllerRow(f, Controller(true)); }),
           {{2, "Q-S"}, {5, "BC-2"}, {18, "0.04"}, {19, "0.04"}, {39, "1~ 230V 50Hz"}, {40, "0.2"}}, "sub");
}

TEST_F(UnitLines, SpecRowFields)
{
    WriteSpecTable();
    SetDword("unit_kg", 1);
    m_gen.LoadProposalSpecs();
    // Model texts 1 and 3 are the dimensions and weight in kg; 8 is field 11.
    Expect(OutdoorLine(0), {{34, "K dim"}, {35, "K kg"}, {41, "-"}}, "K-O1 with spec row");
    Expect(IndoorLine(0, 0), {{34, "I dim"}, {35, "I kg"}}, "K-I28 with spec row");
    Expect(Line([&](CTextFile& f) { m_gen.WriteDvControllerRow(f, Controller(true)); }), {{34, "S dim"}, {35, "S kg"}},
           "sub with spec row");
    ClearSetting("unit_kg");
}

TEST_F(UnitLines, SystemDataPipingAndSummaries)
{
    CSystem* s = P().GetSystem(0);
    auto run = [](CDevice* d, double liquid, double gas, double length, int bends) {
        CDeviceAttribute* a = d->Attribute();
        a->m_dLiquidSize = liquid;
        a->m_dGasSize = gas;
        a->m_dPipeLength = length;
        a->m_nBends = bends;
    };
    // The chain of joints j1 (at the outdoor unit) to j4 with units 0 to 4.
    std::vector<CDevice*> joints;
    for (CDevice* d = s->GetRoot()->GetChildren()->front(); d && d->GetDeviceType() == kDeviceTypeJoint;
         d = d->GetChildren()->at(1))
        joints.push_back(d);
    ASSERT_EQ(joints.size(), 4u);
    run(s->GetRoot(), 12.7, 28.58, 10, 2);
    run(joints[0], 15.88, 28.58, 99, 9); // at the outdoor unit: no record of its own
    run(joints[1], 9.52, 19.05, 4, 0);
    run(joints[2], 9.52, 19.05, 5, 1);
    run(joints[3], 9.52, 15.88, 1, 0);
    const double units[5][4] = {{6.35, 12.7, 3, 1}, {9.52, 15.88, 2, 1}, {6.35, 12.7, 4, 2}, {6.35, 12.7, 1, 0},
                                {6.35, 12.7, 2, 1}};
    for (int i = 0; i < 5; ++i)
        run(s->GetIndoorBoxUnit(i), units[i][0], units[i][1], units[i][2], int(units[i][3]));

    StringFile f;
    m_gen.m_doc = m_doc.get();
    m_gen.ReadUnitChoices();
    m_gen.WriteSystemSection(f, s);
    const QString text = f.m_text;
    const QStringList systemLine = text.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('\t'));
    ASSERT_EQ(systemLine.size(), 7);
    EXPECT_EQ(systemLine[0], QStringLiteral("<system>"));
    EXPECT_EQ(systemLine[1], QStringLiteral("S1"));
    EXPECT_TRUE(systemLine[2].endsWith(QStringLiteral("System1.bmp")));
    EXPECT_EQ(systemLine[5], QStringLiteral("-"));
    EXPECT_EQ(systemLine[6], QStringLiteral("-"));
    // Runs merged by diameters and kind in the order first met (children
    // before their parent, the outdoor unit last); summaries by diameter in
    // the order of the 17-bucket table, the latest key of a bucket first.
    EXPECT_EQ(text.section(QLatin1Char('\n'), 1),
              QStringLiteral("<piping>\n"
                             "First joint to Indoor unit\t6.35\t12.7\t\t10.0\t4\n"
                             "First joint to Indoor unit\t9.52\t15.88\t\t3.0\t1\n"
                             "First joint to Indoor unit\t9.52\t19.05\t\t9.0\t1\n"
                             "Outdoor Unit to first joint\t12.7\t28.58\t\t10.0\t2\n"
                             "</piping>\n<pipingwater>\n</pipingwater>\n"
                             "<pipingsummary>\n"
                             "9.52\t12.0\t2\n"
                             "15.88\t3.0\t1\n"
                             "6.35\t10.0\t4\n"
                             "12.7\t20.0\t6\n"
                             "28.58\t10.0\t2\n"
                             "19.05\t9.0\t1\n"
                             "</pipingsummary>\n<pipingsummarywater>\n</pipingsummarywater>\n</system>\n"));

    // Feet: 10 m is written 32.8.
    SetDword("unit_feet", 1);
    StringFile feet;
    m_gen.ReadUnitChoices();
    m_gen.WriteSystemSection(feet, s);
    EXPECT_TRUE(feet.m_text.contains(QStringLiteral("Outdoor Unit to first joint\t12.7\t28.58\t\t32.8\t2\n")));
    ClearSetting("unit_feet");
}
