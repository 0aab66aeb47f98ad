// "temp2.csv" (loads beside the units chosen for them) and "temp3.csv" (the
// equipment schedule) against files worked out by hand from the rows of
// the fixture.
#include "ProposalRowsFixture.h"

using namespace proposalrows;

namespace {
using LoadFiles = ProposalRows;
} // namespace


TEST_F(LoadFiles, LoadFileInKwAndCelsiusWithCorrection)
{
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteLoadInfoFile(m_doc.get()), 1);
    const QByteArray bytes = ReadAll(Work("temp2.csv"));
    const QByteArray golden = Golden("temp2_kw_celsius.csv");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(bytes.toStdString(), golden.toStdString());
}

TEST_F(LoadFiles, LoadFileInKcalAndFahrenheitWithoutCorrection)
{
    SetDword("unit_cal", 1);
    SetDword("unit_btu", 1); // kcal/h wins when both are set
    SetDword("unit_celsius", 0);
    SetDword("capacitycorrect", 1);
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteLoadInfoFile(m_doc.get()), 1);
    const QByteArray golden = Golden("temp2_kcal_fahrenheit_nocorrect.csv");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(ReadAll(Work("temp2.csv")).toStdString(), golden.toStdString());
}

TEST_F(LoadFiles, BtuValuesComeFromTheRecordsAndTheRooms)
{
    SetDword("unit_btu", 1);
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteLoadInfoFile(m_doc.get()), 1);
    const QList<QByteArray> lines = ReadAll(Work("temp2.csv")).split('\n');
    ASSERT_GE(lines.size(), 3);
    // Room loads from the room's BTU/h values; rated unit values from the
    // record's; actual 2.5 kW x 3412; the TU unit, which no rating row rates
    // with its outdoor unit, by its own record (7.1 / 8.0 kW x 3412), its
    // outdoor unit by its record's BTU/h values.
    EXPECT_TRUE(lines[2].startsWith("\"Office \"A\"\",30700,22200,34100,\"R1\",\"K-I28\",9600,10900,8530,6142,10236,"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[2].contains(",\"K-O1\",47800,54600,40944,47768,")) << lines[2].toStdString();
    EXPECT_TRUE(lines[4].contains(",\"T-I71\",24225,27296,")) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].contains(",\"T-O1\",24200,27300,")) << lines[4].toStdString();
}

// Units placed from a load list keep the loads they were chosen for, and no
// room holds them: each description's line shows its units' loads summed
// (no list gives a heating load: 0). R3 "lobby" 2.2 / 1.6 kW, R5 "Lobby"
// 2.0 / 1.4, R4 without a description 1.9 / 1.3; R5 then named "lobby" too:
// 2.2 + 2.0 = 4.20 and 1.6 + 1.4 = 3.00 on both of its lines.
TEST_F(LoadFiles, LoadsOfUnitsWithoutARoomAreTheLoadsTheyWereChosenFor)
{
    CSystem* s1 = P().GetSystem(0);
    auto unit = [s1](const char* ref) -> CIndoorAttribute* {
        for (int i = 0; i < s1->GetIndoorBoxCount(); ++i) {
            auto* a = static_cast<CIndoorAttribute*>(s1->GetIndoorBoxUnit(i)->Attribute());
            if (a->AreaName() == QLatin1String(ref))
                return a;
        }
        return nullptr;
    };
    const struct {
        const char* ref;
        double cooling, sensible;
    } loads[] = {{"R3", 2.2, 1.6}, {"R5", 2.0, 1.4}, {"R4", 1.9, 1.3}};
    for (const auto& l : loads) {
        CIndoorAttribute* a = unit(l.ref);
        ASSERT_NE(a, nullptr) << l.ref;
        a->m_dRequiredCooling = l.cooling;
        a->m_dRequiredSensible = l.sensible;
    }
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteLoadInfoFile(m_doc.get()), 1);
    QByteArray text = ReadAll(Work("temp2.csv"));
    EXPECT_TRUE(text.contains("\n\"lobby\",2.20,1.60,0.00,\"R3\",")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n\"Lobby\",2.00,1.40,0.00,\"R5\",")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n\"No Name\",1.90,1.30,0.00,\"R4\",")) << text.toStdString();

    unit("R5")->SetDescription(QStringLiteral("lobby"));
    ASSERT_EQ(g.WriteLoadInfoFile(m_doc.get()), 1);
    text = ReadAll(Work("temp2.csv"));
    EXPECT_TRUE(text.contains("\n\"lobby\",4.20,3.00,0.00,\"R3\",")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n\"lobby\",4.20,3.00,0.00,\"R5\",")) << text.toStdString();
}

// A unit in no room and without a description shares no room with the
// others listed under "No Name": its room loads are the loads it was chosen
// for and its room capacities its own (a project without rooms lists every
// unit so, and the whole project's total on each line said nothing). R3,
// R4 and R5 of system 1 without descriptions, R3 and R5 chosen for 2.2 /
// 1.6 kW and 2.0 / 1.4 kW: each line (in the system's order, R3, R4, R5)
// their own capacities, 2.40 / 1.70 / 2.90, 2.30 / 1.60 / 2.80 and 2.20 /
// 1.50 / 2.70 kW, as their lines
// under a description of their own show them; without the correction none
// (0.00).
TEST_F(LoadFiles, UnitsOfNoRoomAndNoDescriptionShowTheirOwnLoadsAndCapacities)
{
    CSystem* s1 = P().GetSystem(0);
    for (int i = 0; i < s1->GetIndoorBoxCount(); ++i) {
        auto* a = static_cast<CIndoorAttribute*>(s1->GetIndoorBoxUnit(i)->Attribute());
        if (a->AreaName() == QLatin1String("R3")) {
            a->m_dRequiredCooling = 2.2;
            a->m_dRequiredSensible = 1.6;
        } else if (a->AreaName() == QLatin1String("R5")) {
            a->m_dRequiredCooling = 2.0;
            a->m_dRequiredSensible = 1.4;
        }
        if (a->AreaName() == QLatin1String("R3") || a->AreaName() == QLatin1String("R5"))
            a->SetDescription(QString());
    }
    const struct {
        bool correct;
        const char* lines[3];
    } cases[] = {
        {true,
         {"\"No Name\",2.20,1.60,0.00,\"R3\",\"K-I28\",2.80,3.20,2.40,1.70,2.90,2.40,1.70,2.90,",
          "\"No Name\",0.00,0.00,0.00,\"R4\",\"K-I28\",2.80,3.20,2.30,1.60,2.80,2.30,1.60,2.80,",
          "\"No Name\",2.00,1.40,0.00,\"R5\",\"K-I28\",2.80,3.20,2.20,1.50,2.70,2.20,1.50,2.70,"}},
        {false,
         {"\"No Name\",2.20,1.60,0.00,\"R3\",\"K-I28\",2.80,3.20,,,,0.00,0.00,0.00,",
          "\"No Name\",0.00,0.00,0.00,\"R4\",\"K-I28\",2.80,3.20,,,,0.00,0.00,0.00,",
          "\"No Name\",2.00,1.40,0.00,\"R5\",\"K-I28\",2.80,3.20,,,,0.00,0.00,0.00,"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.correct);
        SetDword("capacitycorrect", c.correct ? 0 : 1);
        CProposalCSVGenerator g;
        ASSERT_EQ(g.WriteLoadInfoFile(m_doc.get()), 1);
        const QList<QByteArray> lines = ReadAll(Work("temp2.csv")).split('\n');
        QList<QByteArray> unnamed;
        for (const QByteArray& line : lines)
            if (line.startsWith("\"No Name\""))
                unnamed << line;
        ASSERT_EQ(unnamed.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(unnamed[i].startsWith(c.lines[i])) << unnamed[i].toStdString();
    }
}

TEST_F(LoadFiles, ScheduleWithSpecRows)
{
    WriteSpecTable();
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteScheduleFile(m_doc.get()), 1);
    const QByteArray golden = Golden("temp3_specs.csv");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(ReadAll(Work("temp3.csv")).toStdString(), golden.toStdString());
}

TEST_F(LoadFiles, ScheduleKeepsKwAndCelsiusAndMendsAnOutdoorUnitWithoutChildren)
{
    SetDword("unit_cal", 1);
    SetDword("unit_celsius", 0);
    CDesignCondition* dc = m_doc->GetDesignCondition();
    dc->m_perUnitTemperatures = 1;
    // Units and outdoor units carry their own conditions.
    CSystem* s1 = P().GetSystem(0);
    auto* u1 = static_cast<CIndoorAttribute*>(s1->GetIndoorBoxUnit(0)->Attribute());
    u1->m_dIndoorCoolingDryBulb = 26.0;
    u1->m_dIndoorCoolingWetBulb = 18.5;
    u1->m_dIndoorHeatingDryBulb = 21.0;
    auto* u2 = static_cast<CIndoorAttribute*>(s1->GetIndoorBoxUnit(1)->Attribute());
    u2->m_dOutdoorCoolingDryBulb = 33.0;
    u2->m_dOutdoorCoolingWetBulb = 23.0;
    u2->m_dOutdoorHeatingDryBulb = 2.0;
    u2->m_dOutdoorHeatingWetBulb = 1.0;
    auto* o1 = static_cast<COutDoorAttribute*>(s1->GetRoot()->Attribute());
    o1->m_dCoolingDryBulb = 32.0;
    o1->m_dCoolingWetBulb = 22.0;
    o1->m_dHeatingDryBulb = 5.0;
    o1->m_dHeatingWetBulb = 4.0;
    // An outdoor unit without children: its line has no first child to read.
    CSystem* empty = P().AddSystemOfType(QStringLiteral("K"));
    empty->SetName(QStringLiteral("S5"));
    empty->GetRoot()->SetModel(QStringLiteral("K-O1"));
    Outdoor(empty, "OU-5", 0, 0);
    empty->GetRoot()->DeleteAllChildren();
    const CDeviceArray* none = empty->GetRoot()->GetChildren();
    ASSERT_TRUE(!none || none->empty());
    CProposalCSVGenerator g;
    ASSERT_EQ(g.WriteScheduleFile(m_doc.get()), 1);
    const QByteArray golden = Golden("temp3_per_unit.csv");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(ReadAll(Work("temp3.csv")).toStdString(), golden.toStdString());
}

TEST_F(LoadFiles, DatesOfTheSchedule)
{
    struct Case {
        const char* stored;
        const char* written;
    };
    for (const Case& c : {Case{"20261214", "2026/12/14"}, Case{"20261", "2026/1/"}, Case{"", "//"}}) {
        m_doc->GetProjectProperty()->SetDate(QString::fromLatin1(c.stored));
        CProposalCSVGenerator g;
        ASSERT_EQ(g.WriteScheduleFile(m_doc.get()), 1);
        EXPECT_EQ(ReadAll(Work("temp3.csv")).split('\n').value(1), QByteArray(c.written) + "\r") << c.stored;
    }
}

TEST_F(LoadFiles, AFolderThatCannotBeMadeFailsBothFiles)
{
    QFile blocker(m_suite.filePath(QStringLiteral("Ombrelis")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CProposalCSVGenerator g;
    EXPECT_EQ(g.WriteLoadInfoFile(m_doc.get()), 0);
    EXPECT_EQ(g.WriteScheduleFile(m_doc.get()), 0);
}

TEST_F(LoadFiles, TheDocumentCommandsWriteAndHandTheWorkbooksOver)
{
    std::vector<int> codes;
    ASSERT_EQ(m_doc->ExportLoadAndModelInfo(codes), 1);
    EXPECT_TRUE(codes.empty());
    ASSERT_EQ(m_ui.filesOpened.size(), 1);
    EXPECT_TRUE(m_ui.filesOpened[0].endsWith(QStringLiteral("PipingFormat2.xlsx")));

    // Without proposal data the schedule asks first: No writes nothing.
    m_ui.QueueAnswer(kIdNo);
    EXPECT_EQ(m_doc->ExportCoolingHeatingSchedule(), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    EXPECT_EQ(m_ui.messages[0].text, QStringLiteral("Some data of the proposal file is not exist. Do you want to continue?"));
    EXPECT_FALSE(QFile::exists(Work("temp3.csv")));
    m_ui.QueueAnswer(kIdYes);
    EXPECT_EQ(m_doc->ExportCoolingHeatingSchedule(), 1);
    EXPECT_TRUE(QFile::exists(Work("temp3.csv")));
    ASSERT_EQ(m_ui.filesOpened.size(), 2);
    EXPECT_TRUE(m_ui.filesOpened[1].endsWith(QStringLiteral("PipingFormat3.xlsx")));

    // With the table no question is asked.
    WriteSpecTable();
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->ExportCoolingHeatingSchedule(), 1);
    EXPECT_TRUE(m_ui.messages.empty());
}
