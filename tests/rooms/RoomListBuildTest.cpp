// The build from the room list: checks, system names and the project, on
// the reference catalogue.
#include <algorithm>

#include <gtest/gtest.h>

#include "model/ReferenceCatalogue.h"
#include "services/UnitConversion.h"
#include "catalogue/CatalogueLookup.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "control/Group.h"
#include "framework/Archive.h"
#include "framework/ScriptedUi.h"
#include "framework/StringTable.h"
#include "document/Room.h"
#include "rooms/RoomListBuild.h"
#include "support/RouteRows.h"

namespace {

using routerows::Room;
using routerows::Unit;

// Builds projects from room list rows and checks what comes out: refusal messages, system names,
// rooms, groups, boxes and UL choice. Tests with the fixture start from a new document, hand rows
// to CRoomListBuild::Run and then read the document's rooms and current project. A unit with an
// outdoor unit name ends up in a system's boxes, and a main unit without one waits in its room.
// The later tests cover the row's own arithmetic and the texts, ranges and counted entries of the
// unit picker. SystemNames gives "type:name" in system order, so one comparison checks names,
// types and order together.
QStringList SystemNames(CProject* p)
{
    QStringList names;
    for (int i = 0; i < p->GetSystemCount(); ++i)
        names << p->GetSystem(i)->GetTypeName() + QLatin1Char(':') + p->GetSystem(i)->GetName();
    return names;
}

// GoogleTest makes a fresh fixture for each test, so m_ui starts with the messages of no earlier
// test. The document comes from the base class.
class RoomListBuildTest : public ReferenceCatalogueTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the next line already uses m_doc.
        ReferenceCatalogueTest::SetUp();
        m_doc->OnNewDocument();
    }
    // Returns an empty string when the build succeeds, otherwise the text of the last message. The
    // message count is taken before the run, so an older message is not mistaken for the reason; a
    // failure that posts nothing gives "?". The rows come by value, which lets a test pass a
    // braced list or a const one.
    QString Refusal(CRoomListRows rows)
    {
        const size_t before = m_ui.messages.size();
        if (CRoomListBuild::Run(*m_doc, rows))
            return QString();
        return m_ui.messages.size() > before ? m_ui.messages.back().text : QStringLiteral("?");
    }
    CScriptedUi m_ui;
};

// The first four builds are refused and leave the document new, so they can follow one another
// without a reset.
TEST_F(RoomListBuildTest, Checks)
{
    EXPECT_EQ(Refusal({Room("A", {})}), "No indoor unit is selected.");
    EXPECT_EQ(Refusal({Room("A", {Unit("ROWB-P125VM-E1", "S", "1")})}),
              "File contains unknown model (ROWB-P125VM-E1) data. Project file cannot be created.");
    // The arguments of Unit are model, outdoor unit name, group and, optionally, outdoor unit
    // type. Here the name is empty while the type is given.
    EXPECT_EQ(Refusal({Room("A", {Unit("ROKA-P25VGA", "", "1", "GUHU")})}),
              "Empty Outdoor Unit exists. Project file cannot be created.");
    EXPECT_EQ(Refusal({Room("A", {Unit("RONE-P25DKT-N", "S", "")})}),
              "Empty Group Description exists. Project file cannot be created.");
    // Sixteen units is the largest group that passes, so the empty refusal text below means
    // success.
    std::vector<CRoomListIndoorRow> sixteen(16, Unit("RONE-P25DKT-N", "S", "g"));
    EXPECT_EQ(Refusal({Room("A", sixteen)}), "");
    // The build just made has filled the document, so the next one needs a new document.
    m_doc->OnNewDocument();
    // The seventeenth unit has no outdoor unit name but the same group text, and it still counts
    // towards the limit of sixteen.
    sixteen.push_back(Unit("RONE-P25DKT-N", "", "g"));
    EXPECT_EQ(Refusal({Room("A", sixteen)}), "A group cannot have more than 16 indoor units.");
}

// Packaged units that share a name do not share a system: each gets its own, told apart by a "-n"
// suffix. Three units named P become P-1, P-2 and P-3.
TEST_F(RoomListBuildTest, PackagedNamesAreMadeUnique)
{
    struct Case {
        std::vector<CRoomListIndoorRow> units;
        QStringList systems;
    };
    // In the second case the K unit keeps "A" and its system comes first, although its row is
    // second; the packaged unit becomes A-1. In the third, A-1 is already the K unit's name, so
    // the two packaged units become A-1-1 and A-1-2. With an empty name, only the suffixes "-1"
    // and "-2" remain.
    const Case cases[] = {
        {{Unit("ROKA-P25VGA", "P", "1", "GUHU"), Unit("ROKA-P25VGA", "P", "1", "GUHU"),
          Unit("ROKA-P25VGA", "P", "1", "GUHU")},
         {"GUHU:P-1", "GUHU:P-2", "GUHU:P-3"}},
        {{Unit("ROKA-P25VGA", "A", "1", "GUHU"), Unit("RONE-P25DKT-N", "A", "1")}, {"K:A", "GUHU:A-1"}},
        {{Unit("ROKA-P25VGA", "A", "1", "GUHU"), Unit("ROKA-P25VGA", "A", "1", "GUHU"),
          Unit("RONE-P25DKT-N", "A-1", "1")},
         {"K:A-1", "GUHU:A-1-1", "GUHU:A-1-2"}},
        {{Unit("ROLA-P35VKM", "", "x", "TU"), Unit("ROLA-P35VKM", "", "x", "TU")}, {"TU:-1", "TU:-2"}},
        // A hybrid unit sharing the packaged units' name keeps it and its system.
        {{Unit("ROKA-P25VGA", "H", "1", "GUHU"), Unit("ROKA-P25VGA", "H", "1", "GUHU"),
          Unit("RONH-P25DKT-H", "H", "2", "HVN")},
         {"HVN:H", "GUHU:H-1", "GUHU:H-2"}},
    };
    for (const Case& c : cases) {
        // Each case needs a new document, since the one before it built a project.
        m_doc->OnNewDocument();
        CRoomListRows rows = {Room("R1", c.units)};
        ASSERT_TRUE(CRoomListBuild::Run(*m_doc, rows)) << c.systems.join(',').toStdString();
        EXPECT_EQ(SystemNames(m_doc->GetCurrentProject()), c.systems);
        // Matching names alone would not show a unit missing from a system, so the boxes of all
        // systems are added up and compared with the units put in.
        int boxed = 0;
        for (int i = 0; i < m_doc->GetCurrentProject()->GetSystemCount(); ++i)
            boxed += m_doc->GetCurrentProject()->GetSystem(i)->GetIndoorBoxCount();
        EXPECT_EQ(boxed, int(c.units.size())) << c.systems.join(',').toStdString(); // nothing lost
    }
}

TEST_F(RoomListBuildTest, UlMixingInsideAndOutsideUlAreas)
{
    GetAppDeviceSpecCatalogue()->SetFrequency(60);
    // The frequency is set on the application's catalogue, not on this test. The destructor puts
    // 50 back even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { GetAppDeviceSpecCatalogue()->SetFrequency(50); }
    } restore;
    const CRoomListRows rows = {Room("R", {Unit("ROLA-P06NCMU-E", "A", "1"), Unit("RONE-P25DKT-N", "A", "1")})};
    // Brazil sells both kinds and is a UL area; outside the UL areas (no
    // area set: every model is offered) the two kinds may share a system.
    s_app->SetArea("Brazil");
    EXPECT_EQ(Refusal(rows), "UL and nonUL Devices are placed in one System.");
    // The refused build must not leave a half-made room behind.
    EXPECT_EQ(m_doc->GetRoomCount(), 0);
    s_app->SetArea("");
    // Run needs rows it may change, and the list above is const, so it gets a copy.
    CRoomListRows europe = rows;
    ASSERT_TRUE(CRoomListBuild::Run(*m_doc, europe));
    // The units disagree: ROLA-P06NCMU-E is a UL model (1) and RONE-P25DKT-N is not (0). The
    // system ends with 0 because the RONE unit comes second.
    EXPECT_EQ(m_doc->GetCurrentProject()->GetSystem(0)->GetUlFlag(), 0); // the later unit's
}

// The UL check comes after the packaged units are renamed: a refusal there
// leaves the rows and the document as they were (a save gives the same bytes
// but the counter).
TEST_F(RoomListBuildTest, ARefusalChangesNeitherRowsNorDocument)
{
    GetAppDeviceSpecCatalogue()->SetFrequency(60);
    struct Restore {
        ~Restore() { GetAppDeviceSpecCatalogue()->SetFrequency(50); }
    } restore;
    s_app->SetArea("Brazil");
    // A room already in the document gives the refused build something it could damage; comparing
    // an empty document would prove less.
    CRoom* kept = m_doc->AppendRoom(std::make_unique<CRoom>());
    kept->m_strName = QStringLiteral("kept");
    // Saves the document to memory and blanks bytes 16 to 19, where the counter sits. Without
    // that, two saves of an unchanged document would differ.
    auto saved = [this] {
        CArchive ar;
        m_doc->Serialize(ar);
        QByteArray bytes = ar.Data();
        if (bytes.size() > 20)
            bytes.replace(16, 4, QByteArray(4, '\0'));
        return bytes;
    };
    auto outdoorNames = [](const CRoomListRows& rows) {
        QStringList names;
        for (const CRoomListRow& row : rows)
            for (const CRoomListIndoorRow& unit : row.m_units)
                names << unit.m_strOutdoor;
        return names;
    };
    const QByteArray before = saved();
    // Room P holds two packaged units with the same name, so the renaming has work to do. Room R
    // then mixes a UL and a non-UL unit in system A, which brings the refusal.
    CRoomListRows rows = {Room("P", {Unit("ROKA-P08NGA", "P", "1", "GUHU"), Unit("ROKA-P08NGA", "P", "1", "GUHU")}),
                          Room("R", {Unit("ROLA-P06NCMU-E", "A", "2"), Unit("RONE-P25DKT-N", "A", "2")})};
    EXPECT_EQ(Refusal(rows), "UL and nonUL Devices are placed in one System.");
    EXPECT_EQ(outdoorNames(rows), (QStringList{"P", "P", "A", "A"}));
    EXPECT_DOUBLE_EQ(rows[0].m_dLoadBtu[0], 1.0);
    // Comparing whole saves also catches changes that no single check here looks for.
    EXPECT_EQ(saved(), before);
    s_app->SetArea("");
}

TEST_F(RoomListBuildTest, RoomsUnitsWaitingInRoomsAndBoxes)
{
    // This room stands for earlier content. The build replaces the room list instead of adding to
    // it, so two rooms are expected below, not three.
    CRoom* old = m_doc->AppendRoom(std::make_unique<CRoom>());
    old->m_strName = QStringLiteral("imported");
    CRoomListRows rows = {Room("Office", {Unit("RONE-P25DKT-N", "", "g1"), Unit("RONE-P32DKT-N", "A", "g2")}, 5.0),
                          Room("Hall", {Unit("RONE-P40DKT-N", "B", "g2"), Unit("RONF-P80DKZ-N-R", "B", "g3")})};
    // Index 0 is total cooling, 1 sensible cooling and 2 heating. The values 5, 4 and 6 differ so
    // that a swapped index would show up in the BTU figures.
    rows[0].m_dLoad[1] = 4.0;
    rows[0].m_dLoad[2] = 6.0;
    // Outdoor conditions belong to a single unit, so only the second Hall unit gets its own
    // values; they are looked for again in box 1 of system B.
    rows[1].m_units[1].m_dOaCoolingDryBulb = 33;
    rows[1].m_units[1].m_dOaHeatingWetBulb = 4.5;
    ASSERT_TRUE(CRoomListBuild::Run(*m_doc, rows));
    ASSERT_EQ(m_doc->GetRoomCount(), 2);
    CRoom* office = m_doc->GetRoom(0);
    EXPECT_EQ(office->m_strName, "Office");
    // kW x 3412: each load from its own kW value.
    EXPECT_DOUBLE_EQ(office->m_dCoolingTotalBtu, 17060.0);
    EXPECT_DOUBLE_EQ(office->m_dCoolingSensibleBtu, 13648.0);
    EXPECT_DOUBLE_EQ(office->m_dHeatingBtu, 20472.0);
    EXPECT_EQ(office->m_nCoolingHumidity, 47);
    // The unit without an outdoor unit waits in its room with its group text.
    ASSERT_EQ(office->GetUnitCount(), 1);
    EXPECT_EQ(office->GetUnit(0)->IndoorAttribute()->m_strGroupName, "g1");
    // Both Hall units name outdoor unit B, so they went into its boxes and none stays in the room.
    EXPECT_EQ(m_doc->GetRoom(1)->GetUnitCount(), 0);
    CProject* p = m_doc->GetCurrentProject();
    EXPECT_EQ(SystemNames(p), (QStringList{"K:A", "K:B"}));
    // Groups only of units with an outdoor unit.
    ASSERT_EQ(p->GetGroupCount(), 2);
    EXPECT_EQ(p->GetGroup(0)->GetName(), "g2");
    EXPECT_EQ(p->GetGroup(1)->GetName(), "g3");
    CSystem* b = p->GetSystem(1);
    ASSERT_EQ(b->GetIndoorBoxCount(), 2);
    const CIndoorAttribute* hall = b->GetIndoorBoxUnit(0)->IndoorAttribute();
    // A boxed unit no longer sits in a room, so the room's name travels with it as reference text.
    EXPECT_EQ(hall->m_strRefText, "Hall");
    EXPECT_EQ(hall->m_strAreaName, "R");
    EXPECT_DOUBLE_EQ(hall->m_dIndoorCoolingDryBulb, 26);
    EXPECT_EQ(b->GetIndoorBoxUnit(0)->GetGroup(), p->GetGroup(0));
    EXPECT_DOUBLE_EQ(b->GetIndoorBoxUnit(1)->IndoorAttribute()->m_dOutdoorCoolingDryBulb, 33);
    EXPECT_DOUBLE_EQ(b->GetIndoorBoxUnit(1)->IndoorAttribute()->m_dOutdoorHeatingWetBulb, 4.5);
    // After the build the first system is the current one, not the last one made.
    EXPECT_EQ(p->GetCurrentSystem(), p->GetSystem(0));
}

// No row names an outdoor unit, yet the project still gets one K system. It stays empty, because
// the unit itself remains in its room.
TEST_F(RoomListBuildTest, AMainUnitWithoutOutdoorUnitGetsADefaultSystem)
{
    CRoomListRows rows = {Room("Office", {Unit("RONE-P25DKT-N", "", "g1")})};
    ASSERT_TRUE(CRoomListBuild::Run(*m_doc, rows));
    CProject* p = m_doc->GetCurrentProject();
    ASSERT_EQ(p->GetSystemCount(), 1);
    EXPECT_EQ(p->GetSystem(0)->GetTypeName(), "K");
    EXPECT_EQ(p->GetSystem(0)->GetIndoorBoxCount(), 0);
    EXPECT_EQ(m_doc->GetRoom(0)->GetUnitCount(), 1);
}

// The default system made for units waiting in their rooms takes their UL
// choice (the first waiting unit's), as it would have read back from its
// file: the each-room box lists the units of the system's choice, and an
// open choice (-1) is none of them.
TEST_F(RoomListBuildTest, TheDefaultSystemTakesTheUlChoiceOfTheUnitsWaitingInRooms)
{
    GetAppDeviceSpecCatalogue()->SetFrequency(60);
    struct Restore {
        ~Restore() { GetAppDeviceSpecCatalogue()->SetFrequency(50); }
    } restore;
    const struct {
        const char* model;
        int ul;
    } cases[] = {{"RONE-P25DKT-N", 0}, {"ROLA-P06NCMU-E", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        m_doc->OnNewDocument();
        // Two rooms with a waiting unit each still lead to a single default system, and both units
        // have the same UL choice.
        CRoomListRows rows = {Room("Office", {Unit(c.model, "", "g1")}), Room("Hall", {Unit(c.model, "", "g2")})};
        ASSERT_TRUE(CRoomListBuild::Run(*m_doc, rows));
        CProject* p = m_doc->GetCurrentProject();
        ASSERT_EQ(p->GetSystemCount(), 1);
        EXPECT_EQ(p->GetSystem(0)->GetUlFlag(), c.ul);
    }
}

// Raise adds a percentage to the load, and its flag says which unit leads. With false, 5.0 kW plus
// 10 % is 5.5 kW and the BTU value is converted from that, ignoring the stored 12000. With true,
// the BTU value leads and the kW value is converted from it.
TEST(RoomListRows, RaisedLoadsAndTotals)
{
    CRoomListRow row;
    row.m_dLoad[0] = 5.0;
    row.m_dLoadBtu[0] = 12000;
    row.Raise(10, false);
    EXPECT_DOUBLE_EQ(row.m_dRaised[0], 5.5);
    EXPECT_DOUBLE_EQ(row.m_dRaisedBtu[0], ConvertCapacityUnit(5.5, 1));
    row.Raise(0, true);
    EXPECT_DOUBLE_EQ(row.m_dRaisedBtu[0], 12000);
    EXPECT_DOUBLE_EQ(row.m_dRaised[0], ConvertCapacityUnit(12000, 3));
    CRoomListIndoorRow unit;
    unit.m_dCapacity[2] = 3.2;
    unit.m_dCapacityBtu[2] = 10900;
    row.m_units = {unit, unit};
    // Two equal units give 2 x 3.2 = 6.4 kW and 2 x 10900 = 21800 BTU/h. The call also clears the
    // stale flag.
    row.SumTotals();
    EXPECT_DOUBLE_EQ(row.m_dSelected[2], 6.4);
    EXPECT_DOUBLE_EQ(row.m_dSelectedBtu[2], 21800);
    EXPECT_FALSE(row.m_bTotalsStale);
    // Removing a unit directly does not mark the totals as stale, so the next sum keeps 6.4. Code
    // that changes m_units has to set m_bTotalsStale itself.
    row.m_units.pop_back();
    row.SumTotals(); // not stale: kept
    EXPECT_DOUBLE_EQ(row.m_dSelected[2], 6.4);
}

} // namespace

// --- the Single Input of a room ---

#include "rooms/IndoorModelPicker.h"
#include "rooms/RoomUnitPicker.h"

namespace {

TEST(RoomUnitPickerRules, EntriesRangesAndTexts)
{
    // An entry is a model, optionally followed by a star and a count. Without a star the count is
    // 1, and an empty text gives no model and 0.
    const std::tuple<const char*, const char*, int> entries[] = {
        {"RONE-P25DKT-N * 4", "RONE-P25DKT-N", 4}, {"RONE-P25DKT-N", "RONE-P25DKT-N", 1}, {"", "", 0},
        {"X*12", "X", 2}};
    for (const auto& [text, model, count] : entries) {
        EXPECT_EQ(CRoomUnitPicker::EntryModel(QString::fromLatin1(text)), QString::fromLatin1(model)) << text;
        EXPECT_EQ(CRoomUnitPicker::EntryCount(QString::fromLatin1(text)), count) << text;
    }
    // The second argument picks the temperature unit: 95 and 125.6 are Fahrenheit (35 and 52 °C),
    // while 15.6 is Celsius.
    EXPECT_DOUBLE_EQ(CRoomUnitPicker::Range(CRoomUnitPicker::kRoomCoolingDryBulb, true).max, 95);
    EXPECT_DOUBLE_EQ(CRoomUnitPicker::Range(CRoomUnitPicker::kOaHeatingWetBulb, false).max, 15.6);
    EXPECT_DOUBLE_EQ(CRoomUnitPicker::Range(CRoomUnitPicker::kOaCoolingDryBulb, true).max, 125.6);

    CRoomListRow row;
    row.m_dLoad[0] = 5.0;
    // A raise of 0 percent carries the load over unchanged, so the required value is 5.0 kW.
    row.Raise(0, false);
    CRoomListIndoorRow unit;
    unit.m_dCapacity[0] = 2.8;
    row.m_units = {unit};
    row.SumTotals();
    bool isShort = false;
    EXPECT_EQ(CRoomUnitPicker::SelectedRequiredText(row, 0, CIndoorModelPicker::kKw, &isShort), "2.8 / 5.0kW [Total]");
    EXPECT_TRUE(isShort);
    // 5.0 kW required less 2.8 kW selected leaves 2.2 kW.
    EXPECT_DOUBLE_EQ(CRoomUnitPicker::RemainingLoad(row, 0, CIndoorModelPicker::kKw), 2.2);
    row.m_units.push_back(unit);
    // The first sum cleared the flag; without setting it again the second unit would not be
    // counted.
    row.m_bTotalsStale = true;
    row.SumTotals();
    // Two units give 5.6 kW, which is 0.6 more than required. The remaining load stops at 0 and
    // does not go negative.
    EXPECT_EQ(CRoomUnitPicker::RemainingLoad(row, 0, CIndoorModelPicker::kKw), 0.0);
    // isShort is still true from the first call, so this also shows that the function writes false
    // and does not merely leave the flag alone.
    CRoomUnitPicker::SelectedRequiredText(row, 0, CIndoorModelPicker::kKw, &isShort);
    EXPECT_FALSE(isShort);
    // Demands in kW are shown with one decimal, those in BTU/h as rounded whole numbers.
    EXPECT_EQ(CRoomUnitPicker::DemandText(2.24, CIndoorModelPicker::kKw), "2.2");
    EXPECT_EQ(CRoomUnitPicker::DemandText(1234.6, CIndoorModelPicker::kBtuH), "1235");
}

TEST_F(RoomListBuildTest, CountedEntriesOnTheReferenceCatalogue)
{
    // 10.0 kW over 2.8 kW is about 3.57, so four units of the small model are offered.
    const QStringList entries =
        CRoomUnitPicker::CountedEntries(QString(), "Ceiling concealed type", 10.0, 0, CIndoorModelPicker::kKw);
    EXPECT_TRUE(entries.contains("RONE-P25DKT-N * 4"));
    EXPECT_TRUE(entries.contains("RONE-P100DKT-N")); // 11.2 kW: one unit
    // Without a demand there is nothing to divide, and the model is still listed, with no count.
    const QStringList none =
        CRoomUnitPicker::CountedEntries(QString(), "Ceiling concealed type", 0.0, 0, CIndoorModelPicker::kKw);
    EXPECT_TRUE(none.contains("RONE-P25DKT-N"));
    EXPECT_FALSE(CRoomUnitPicker::TypeList(QString()).contains("Air to water Hex. unit"));
    EXPECT_FALSE(CRoomUnitPicker::HasNoAvailableUnitType());
    EXPECT_TRUE(CRoomUnitPicker::IsFreshAirType("Fresh air intake type"));
}

// The count of units an entry offers is the demand over one unit's capacity
// rounded up: RONE-P25DKT-N cools with 2.8 kW (9,600 BTU/h); demands are
// typed to a tenth of a kW, or to a BTU/h.
TEST_F(RoomListBuildTest, CountedEntriesRoundTheUnitCountUp)
{
    // The BTU/h cases depend on the model's own 9,600 figure. Converting 2.8 kW at 3412 would give
    // about 9,554, and a demand of 9,600 would then wrongly ask for two units.
    const struct {
        double demand;
        int unit;
        const char* entry;
    } cases[] = {
        {2.8, CIndoorModelPicker::kKw, "RONE-P25DKT-N"},        // exactly one unit's capacity
        {2.9, CIndoorModelPicker::kKw, "RONE-P25DKT-N * 2"},
        {3.64, CIndoorModelPicker::kKw, "RONE-P25DKT-N * 2"},   // 1.3 units
        {5.6, CIndoorModelPicker::kKw, "RONE-P25DKT-N * 2"},    // exactly two
        {5.7, CIndoorModelPicker::kKw, "RONE-P25DKT-N * 3"},
        {9600.0, CIndoorModelPicker::kBtuH, "RONE-P25DKT-N"},
        {9601.0, CIndoorModelPicker::kBtuH, "RONE-P25DKT-N * 2"},
    };
    for (const auto& c : cases) {
        const QStringList entries =
            CRoomUnitPicker::CountedEntries(QString(), "Ceiling concealed type", c.demand, 0, c.unit);
        // The search goes by model alone, so a wrong count fails in the comparison below, which
        // prints the entry found.
        const auto it = std::find_if(entries.cbegin(), entries.cend(), [](const QString& e) {
            return CRoomUnitPicker::EntryModel(e) == QLatin1String("RONE-P25DKT-N");
        });
        ASSERT_NE(it, entries.cend()) << c.demand;
        EXPECT_EQ(*it, QLatin1String(c.entry)) << c.demand;
    }
}

} // namespace
