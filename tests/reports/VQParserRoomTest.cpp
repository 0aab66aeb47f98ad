// The room CSV import of the load-calculation software.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "services/QuorPipingApp.h"
#include "services/UnitConversion.h"
#include "document/ProjectDoc.h"
#include "document/ProjectProperty.h"
#include "framework/SalesRegion.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsStore.h"
#include "framework/TextCodec.h"
#include "reports/VQParser.h"
#include "document/Room.h"
#include "systems/DesignCondition.h"
#include "support/Fixtures.h"
#include "support/UnstorableNames.h"

namespace {

class VQParserRoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_doc->OnNewDocument();
        Area(QString());
    }
    void TearDown() override { Area(QString()); }
    static void Area(const QString& value)
    {
        const QString key = QLatin1String(CSettingsStore::kUserKey);
        if (value.isNull())
            CSettingsStore::Instance().Remove(key, QStringLiteral("Area"));
        else
            CSettingsStore::Instance().WriteString(key, QStringLiteral("Area"), value);
    }
    static QString StoredArea()
    {
        QString area;
        area = ReadSalesRegion();
        return area;
    }
    CQuorPipingApp m_app;
    std::unique_ptr<CQuorProjectDoc> m_doc;
    CScriptedUi m_ui;
};

// A new project read from a room file starts at the frequency a new project
// in the file's region starts at (its own mains, else its last new
// project's, else 50 Hz), whatever frequency the user's last new project
// elsewhere had; rooms read into a project opened from a file leave its
// frequency as it was.
TEST_F(VQParserRoomTest, TheImportedProjectStartsAtItsRegionsFrequency)
{
    const struct {
        const char* region;
        int lastNewProject;  // the setting "hz"
        int regionLast;      // the region's last new project's, 0 none
        int opened;          // the frequency of a project opened from a file, 0 a new one
        int expected;
    } cases[] = {
        {"Europe", 60, 0, 0, 50}, {"Europe", 50, 60, 0, 60}, {"U.K", 60, 0, 0, 50},
        {"usa (ul)", 50, 0, 0, 60}, {"Europe", 50, 0, 60, 60}, {"Canada", 60, 0, 50, 50},
    };
    const QString key = QLatin1String(CSettingsStore::kUserKey);
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.region << ", hz " << c.lastNewProject << ", region's last " << c.regionLast
                                        << ", opened at " << c.opened);
        m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
        m_doc->OnNewDocument();
        if (c.opened) {
            m_doc->GetProjectProperty()->m_frequency = c.opened;
            const QString path = dir.filePath(QStringLiteral("at%1.vdz").arg(c.opened));
            ASSERT_TRUE(m_doc->OnSaveDocument(path));
            m_doc = std::make_unique<CQuorProjectDoc>(CQuorProjectDoc::NoCatalogue{});
            ASSERT_TRUE(m_doc->OnOpenDocument(path));
            ASSERT_EQ(m_doc->GetProjectProperty()->m_frequency, c.opened);
        }
        CSettingsStore::Instance().WriteDword(key, QStringLiteral("hz"), c.lastNewProject);
        if (c.regionLast)
            WriteRegionLastFrequency(QLatin1String(c.region), c.regionLast);
        CVQParser parser;
        ASSERT_EQ(parser.ReadRoomBytes(QStringLiteral("<Ardentis>\n<ContNo>\t1\n<CustomersName>\n<Comment>\n"
                                                      "<Introducer>\n<Region>\t%1\n<TemperatureUnit>\t0\n"
                                                      "<Capacity>\t0\n<OutTemp>\t35\t24\t7\t6\n"
                                                      "<Room>\tA\t1\t1\t0\t27\t19\t20\n")
                                           .arg(QLatin1String(c.region))
                                           .toLatin1()),
                  1);
        parser.ApplyRoomData(*m_doc);
        EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, c.expected);
        CSettingsStore::Instance().Remove(key, QStringLiteral("hz"));
        for (const SalesRegionInfo& r : kSalesRegions)
            CSettingsStore::Instance().Remove(QLatin1String(kRegionFrequencyKey), QLatin1String(r.name));
    }
}

TEST_F(VQParserRoomTest, FailingItemsNameTheirLine)
{
    struct Case {
        const char* text;
        const char* item;
    };
    const Case cases[] = {
        {"<Other>\n", "File format"},
        {"<Ardentis>\n<ContNo>\t1\n<Customers>\n", "CustomersName"},
        {"<Ardentis>\n<ContNo>\t1\n<CustomersName>\n<Comment>\n<Introducer>\n<Region>\n<TemperatureUnit>\t2\n",
         "TemperatureUnit"},
        {"<Ardentis>\n<ContNo>\t1\n<CustomersName>\n<Comment>\n<Introducer>\n<Region>\n<TemperatureUnit>\t0\n"
         "<Capacity>\t3\n",
         "Capacity"},
        {"<Ardentis>\n<ContNo>\t1\n<CustomersName>\n<Comment>\n<Introducer>\n<Region>\n<TemperatureUnit>\t0\n"
         "<Capacity>\t0\n<OutTemp>\t35\t24\t7\t6\n<Room>\tA\t1\t1\t1\t27\t19\t20\n\n<Room>\tB\n",
         "Room"},
        {"<Ardentis>\n<ContNo>\t1\n<CustomersName>\n<Comment>\n<Introducer>\n<Region>\tAtlantis\n", "Region"},
    };
    for (const Case& c : cases) {
        CVQParser parser;
        EXPECT_EQ(parser.ReadRoomBytes(QByteArray(c.text)), 0) << c.item;
        ASSERT_FALSE(m_ui.messages.empty());
        EXPECT_EQ(m_ui.messages.back().text, QStringLiteral("CSV import Error. %1 is invalid.").arg(c.item));
        EXPECT_TRUE(parser.m_rooms.empty());
    }
    CVQParser parser;
    EXPECT_EQ(parser.ReadRoomCsv(FixturePath("rooms/no-such.csv")), 0);
    EXPECT_TRUE(m_ui.messages.back().text.startsWith("CSV import Error. Can't open file :\n"));
    EXPECT_EQ(StoredArea(), "");
}

// A room's name obeys the room input's rule: no name, or one a room above
// has (ignoring case), refuses the file by its line; no room is taken.
TEST_F(VQParserRoomTest, ARoomNameTheRoomInputRefusesRefusesTheFileByItsLine)
{
    const QByteArray head("<Ardentis>\n<ContNo>\t1\n<CustomersName>\n<Comment>\n<Introducer>\n<Region>\n"
                          "<TemperatureUnit>\t0\n<Capacity>\t0\n<OutTemp>\t35\t24\t7\t6\n");
    struct Case {
        const char* rooms;
        const char* said; // null: read
    };
    const Case cases[] = {
        {"<Room>\tOffice\t1\t1\t1\t27\t19\t20\n<Room>\tHall\t1\t1\t1\t27\t19\t20\n<Room>\tOffice\t2\n",
         "CSV import Error. Line 12: Room has already been input."},
        {"<Room>\tOffice\t1\t1\t1\t27\t19\t20\n<Room>\tOFFICE\t2\n",
         "CSV import Error. Line 11: Room has already been input."},
        {"<Room>\tOffice\t1\t1\t1\t27\t19\t20\n<Room>\t\t2\n", "CSV import Error. Line 11: Room is empty."},
        {"<Room>\tOffice\t1\t1\t1\t27\t19\t20\n<Room>\tOffice 2\t2\t1\t1\t27\t19\t20\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rooms);
        m_ui.messages.clear();
        CVQParser parser;
        EXPECT_EQ(parser.ReadRoomBytes(head + c.rooms), c.said ? 0 : 1);
        QStringList said;
        for (const auto& m : m_ui.messages)
            said << m.text;
        EXPECT_EQ(said, c.said ? QStringList{QString::fromUtf8(c.said)} : QStringList{});
        EXPECT_EQ(parser.m_rooms.size(), c.said ? 0u : 2u);
    }
}

// A text the project keeps (the customer, a comment, a room's name) with
// letters its code page lacks refuses a UTF-8 file by its line and column,
// naming the characters, before anything is taken: it would be saved as "?".
TEST_F(VQParserRoomTest, TextsTheCodePageCannotStoreRefuseTheFileByLineAndColumn)
{
    CTextCodec::SetCurrent("WINDOWS-1252");
    const QByteArray& lodz = tess_support::kLodzUtf8;
    const QByteArray& centre = tess_support::kCentreUtf8;
    const QString& missing = tess_support::kLodzMissing;
    const QString& cyrillic = tess_support::kCentreMissing;
    auto file = [](const QByteArray& customers, const QByteArray& comment, const QByteArray& room) {
        return "<Ardentis>\n<ContNo>\t1\n<CustomersName>\t" + customers + "\n<Comment>\t" + comment
               + "\n<Introducer>\n<Region>\tEurope\n<TemperatureUnit>\t0\n<Capacity>\t0\n<OutTemp>\t35\t24\t7\t6\n"
               + "<Room>\t" + room + "\t1\t1\t1\t27\t19\t20\n";
    };
    const QString said = QStringLiteral("The file cannot be imported.\nLine %1, column \"%2\": these characters cannot "
                                        "be stored in the project (code page WINDOWS-1252): %3");
    struct Case {
        QByteArray bytes;
        QString message; // empty: read
    };
    const Case cases[] = {
        {file("Plant", "A", lodz + " " + centre), said.arg(10).arg("Room").arg(missing + " " + cyrillic)},
        {file("Plant", "A\t" + centre, "Office"), said.arg(4).arg("Comment 2").arg(cyrillic)},
        // The sixth comment is the last the project keeps; a seventh is not read.
        {file("Plant", "A\t2\t3\t4\t5\t" + centre, "Office"), said.arg(4).arg("Comment 6").arg(cyrillic)},
        {file("Plant", "A\t2\t3\t4\t5\t6\t" + centre, "Office"), QString()},
        {file("Plant\t" + lodz, "A", "Office"), said.arg(3).arg("CustomersName 2").arg(missing)},
        {file("Plant", "A", "Office").replace("<ContNo>\t1", "<ContNo>\t" + lodz), said.arg(2).arg("ContNo").arg(missing)},
        {file("Plant", "A", "Office").replace("<Introducer>", "<Introducer>\tI\t" + centre),
         said.arg(5).arg("Introducer 2").arg(cyrillic)},
        {file("Caf\xC3\xA9", "A", "Office"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        m_ui.messages.clear();
        CVQParser parser;
        EXPECT_EQ(parser.ReadRoomBytes(c.bytes), c.message.isEmpty() ? 1 : 0);
        QStringList shown;
        for (const auto& m : m_ui.messages)
            shown << m.text;
        EXPECT_EQ(shown, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(parser.m_rooms.size(), c.message.isEmpty() ? 1u : 0u);
        EXPECT_EQ(parser.m_strCustomerName1.isEmpty(), !c.message.isEmpty());
    }
}

TEST_F(VQParserRoomTest, OnlyTheFirstLineIsAccepted)
{
    CVQParser parser;
    ASSERT_EQ(parser.ReadRoomBytes("<Ardentis>\r\n"), 1);
    EXPECT_TRUE(parser.m_rooms.empty());
    EXPECT_EQ(parser.m_nTemperatureUnit, 0);
    EXPECT_EQ(parser.m_nCapacityUnit, 0);
}

TEST_F(VQParserRoomTest, KilowattFileFillsTheProjectAndRooms)
{
    CVQParser parser;
    ASSERT_EQ(parser.ReadRoomCsv(FixturePath("rooms/room-kw.csv")), 1);
    EXPECT_EQ(parser.m_strContractNo, "ABCDEFGHIJ"); // cut to 10 bytes
    ASSERT_EQ(parser.m_rooms.size(), 2u);
    parser.ApplyRoomData(*m_doc);
    EXPECT_EQ(StoredArea(), "Europe");
    EXPECT_EQ(m_doc->GetProjectProperty()->GetCustomerName2(), "Plant 2");
    ASSERT_EQ(m_doc->GetRoomCount(), 2);
    const CRoom* office = m_doc->GetRoom(0);
    EXPECT_EQ(office->m_strName, "Office");
    EXPECT_DOUBLE_EQ(office->m_dCoolingTotal, 5.6);
    EXPECT_DOUBLE_EQ(office->m_dCoolingTotalBtu, ConvertCapacityUnit(5.6, 1));
    EXPECT_DOUBLE_EQ(office->m_dHeatingDryBulb, 20.0);
    EXPECT_DOUBLE_EQ(m_doc->GetDesignCondition()->m_defCoolOutdoorDb, 35.0);
}

// A load or temperature the project could not hold (not finite, too large,
// a load below zero; in the file's own unit, judged as the room keeps it)
// refuses the file by its line: nothing reaches the settings or the rooms.
TEST_F(VQParserRoomTest, AValueTheProjectCannotHoldRefusesTheFileByItsLine)
{
    auto file = [](const char* temperatureUnit, const char* capacityUnit, const QString& outTemp, const QString& room) {
        return (QStringLiteral("<Ardentis>\n<ContNo>\t1\n<CustomersName>\n<Comment>\n<Introducer>\n"
                               "<Region>\tEurope\n<TemperatureUnit>\t%1\n<Capacity>\t%2\n<OutTemp>\t%3\n"
                               "<Room>\tA\t1\t1\t1\t%5\n<Room>\tB\t%4\n")
                    .arg(QLatin1String(temperatureUnit), QLatin1String(capacityUnit), outTemp, room,
                         // 27 / 19 / 20 C, in degrees F where the file gives them so
                         QLatin1String(temperatureUnit[0] == '1' ? "80.6\t66.2\t68" : "27\t19\t20")))
            .toUtf8();
    };
    const QString goodOut = QStringLiteral("35\t24\t7\t6");
    const QString goodRoom = QStringLiteral("5\t4\t3\t27\t19\t20");
    auto roomWith = [&](int field, const char* value) {
        QStringList f = goodRoom.split(QLatin1Char('\t'));
        f[field] = QLatin1String(value);
        return f.join(QLatin1Char('\t'));
    };
    auto outWith = [&](int field, const char* value) {
        QStringList f = goodOut.split(QLatin1Char('\t'));
        f[field] = QLatin1String(value);
        return f.join(QLatin1Char('\t'));
    };
    // The same outdoor values in degrees F: 35 / 23.9 / 7 / 6 C.
    const QString goodOutF = QStringLiteral("95\t75\t44.6\t42.8");
    auto outFWith = [&](int field, const char* value) {
        QStringList f = goodOutF.split(QLatin1Char('\t'));
        f[field] = QLatin1String(value);
        return f.join(QLatin1Char('\t'));
    };
    struct Case {
        QByteArray bytes;
        int line;
        const char* value;
    };
    const Case cases[] = {
        {file("0", "0", goodOut, roomWith(0, "inf")), 11, "inf"},
        {file("0", "0", goodOut, roomWith(0, "-inf")), 11, "-inf"},
        {file("0", "0", goodOut, roomWith(1, "nan")), 11, "nan"},
        {file("0", "0", goodOut, roomWith(2, "1e308")), 11, "1e308"},
        {file("0", "0", goodOut, roomWith(2, "1e999")), 11, "1e999"},
        {file("0", "0", goodOut, roomWith(0, "-5")), 11, "-5"},
        {file("0", "0", goodOut, roomWith(0, "1000000001")), 11, "1000000001"},
        // 2e12 BTU/h is some 586 million kW, which a room holds; 4e12 is more
        // than any load typed in kW keeps in BTU/h.
        {file("0", "2", goodOut, roomWith(0, "4e12")), 11, "4e12"},
        {file("0", "0", goodOut, roomWith(3, "1e308")), 11, "1e308"},
        {file("0", "0", goodOut, roomWith(4, "-1001")), 11, "-1001"},
        {file("0", "0", goodOut, roomWith(5, "INF")), 11, "INF"},
        // 1900 F is 1037.8 C.
        {file("1", "0", goodOutF, roomWith(3, "1900")), 11, "1900"},
        {file("0", "0", outWith(0, "1e308"), goodRoom), 9, "1e308"},
        {file("0", "0", outWith(3, "-inf"), goodRoom), 9, "-inf"},
        // The outdoor values as the property edit bounds them: cooling dry
        // bulb -10 to 52 C, so -10.1 is past the lowest (-10.05 still shows
        // as -10.0); heating wet bulb up to 15.6 C, which 61 F (16.1 C) passes.
        {file("0", "0", outWith(0, "-10.1"), goodRoom), 9, "-10.1"},
        {file("1", "0", outFWith(3, "61"), goodRoom), 9, "61"},
        // A wet bulb above its dry bulb: 24 C wet at 20 C dry; in heating
        // 6 C wet at 5.9 C dry (the texts compared to their last place).
        {file("0", "0", outWith(0, "20"), goodRoom), 9, "24"},
        {file("0", "0", outWith(2, "5.9"), goodRoom), 9, "6"},
        // A room's own air as its Single Input takes it: cooling dry bulb
        // 15..35 C, wet bulb 15..24 C and not above the dry bulb, heating
        // 15..27 C; an empty temperature reads as 0 C.
        {file("0", "0", goodOut, roomWith(3, "-1")), 11, "-1"},
        {file("0", "0", goodOut, roomWith(3, "0")), 11, "0"},
        {file("0", "0", goodOut, roomWith(3, "")), 11, ""},
        {file("0", "0", goodOut, roomWith(3, "14.9")), 11, "14.9"},
        {file("0", "0", goodOut, roomWith(3, "35.1")), 11, "35.1"},
        {file("0", "0", goodOut, roomWith(4, "24.1")), 11, "24.1"},
        {file("0", "0", goodOut, roomWith(5, "14.9")), 11, "14.9"},
        {file("0", "0", goodOut, roomWith(5, "27.1")), 11, "27.1"},
        {file("0", "0", goodOut, QStringLiteral("5\t4\t3\t20\t20.1\t20")), 11, "20.1"},
        // 95.2 F is 35.1 C.
        {file("1", "0", goodOutF, QStringLiteral("5\t4\t3\t95.2\t66.2\t68")), 11, "95.2"},
    };
    Area("Korea");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.constData());
        CVQParser parser;
        m_ui.messages.clear();
        EXPECT_EQ(parser.ReadRoomBytes(c.bytes), 0);
        ASSERT_EQ(m_ui.messages.size(), 1u);
        EXPECT_EQ(m_ui.messages[0].text,
                  QStringLiteral("CSV import Error. Line %1: the value \"%2\" is out of range.").arg(c.line).arg(c.value));
        EXPECT_TRUE(parser.m_rooms.empty());
        parser.ApplyRoomData(*m_doc);
        EXPECT_EQ(m_doc->GetRoomCount(), 0);
        EXPECT_EQ(StoredArea(), "Korea");
    }
    // The ends the room input takes still read: 999,999,999 kW (kept as
    // 3,411,999,996,588 BTU/h), no load, the hottest and coldest degrees of a
    // room's air (35 / 24 / 15 C, and 15 / 15 / 27 C), the highest outdoor
    // cooling dry bulb the property edit takes (52 C), 2e12 BTU/h; a room of
    // them saves and opens again.
    CVQParser coldest;
    ASSERT_EQ(coldest.ReadRoomBytes(file("0", "0", goodOut, QStringLiteral("1\t0\t0\t15\t15\t27"))), 1);
    CVQParser parser;
    // A wet bulb equal to its dry bulb reads, in either pair.
    for (const QString& out : {outWith(0, "24"), outWith(2, "6")}) {
        CVQParser equal;
        EXPECT_EQ(equal.ReadRoomBytes(file("0", "0", out, goodRoom)), 1) << out.toStdString();
    }
    ASSERT_EQ(parser.ReadRoomBytes(file("0", "0", outWith(0, "52"), QStringLiteral("999999999\t0\t0\t35\t24\t15"))), 1);
    parser.ApplyRoomData(*m_doc);
    ASSERT_EQ(m_doc->GetRoomCount(), 2);
    EXPECT_DOUBLE_EQ(m_doc->GetRoom(1)->m_dCoolingTotalBtu, 3411999996588.0);
    CVQParser btu;
    ASSERT_EQ(btu.ReadRoomBytes(file("0", "2", goodOut, roomWith(0, "2e12"))), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rooms.vdz"));
    ASSERT_EQ(m_doc->OnSaveDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
    EXPECT_EQ(m_doc->GetRoomCount(), 2);
}

TEST_F(VQParserRoomTest, BtuAndFahrenheitAreConverted)
{
    CVQParser parser;
    ASSERT_EQ(parser.ReadRoomCsv(FixturePath("rooms/room-btu-fahrenheit.csv")), 1);
    Area("Korea");
    parser.ApplyRoomData(*m_doc);
    EXPECT_EQ(StoredArea(), "Korea"); // an empty region leaves the area
    const CRoom* lab = m_doc->GetRoom(0);
    EXPECT_DOUBLE_EQ(lab->m_dCoolingTotalBtu, 34121);
    EXPECT_DOUBLE_EQ(lab->m_dCoolingSensibleBtu, 25591);
    EXPECT_DOUBLE_EQ(lab->m_dCoolingTotal, ConvertCapacityUnit(34121, 3));
    EXPECT_NEAR(lab->m_dCoolingDryBulb, 27.0, 1e-9);
    EXPECT_NEAR(lab->m_dHeatingDryBulb, 20.0, 1e-9); // 68 F
    EXPECT_NEAR(m_doc->GetDesignCondition()->m_defCoolOutdoorDb, 35.0, 1e-9);
    EXPECT_NEAR(m_doc->GetDesignCondition()->m_defCoolOutdoorWb, 23.8888888888, 1e-6);

    CVQParser kcal;
    ASSERT_EQ(kcal.ReadRoomCsv(FixturePath("rooms/room-kcal.csv")), 1);
    CQuorProjectDoc doc(CQuorProjectDoc::NoCatalogue{});
    doc.OnNewDocument();
    kcal.ApplyRoomData(doc);
    EXPECT_DOUBLE_EQ(doc.GetRoom(0)->m_dCoolingTotal, ConvertCapacityUnit(4816, 2));
    EXPECT_DOUBLE_EQ(doc.GetRoom(0)->m_dCoolingTotalBtu, ConvertCapacityUnit(ConvertCapacityUnit(4816, 2), 1));
}

// The region must be a sales area (any case; the area's own spelling is
// stored); a refused file reaches neither the settings nor the document; the
// frequency and refrigerant come from the settings; a file over 16 MB is
// not read.
TEST_F(VQParserRoomTest, RegionSettingsAndLimits)
{
    Area("Korea");
    CVQParser bad;
    EXPECT_EQ(bad.ReadRoomCsv(FixturePath("rooms/room-bad-region.csv")), 0);
    EXPECT_EQ(m_ui.messages.back().text, "CSV import Error. Region is invalid.");
    EXPECT_EQ(StoredArea(), "Korea");
    EXPECT_EQ(m_doc->GetRoomCount(), 0);

    CVQParser parser;
    ASSERT_EQ(parser.ReadRoomBytes("<Ardentis>\n<ContNo>\t1\n<CustomersName>\n<Comment>\n<Introducer>\n"
                                   "<Region>\tusa (ul)\n<TemperatureUnit>\t0\n<Capacity>\t0\n"
                                   "<OutTemp>\t35\t24\t7\t6\n<Room>\tA\t1.5x\tabc\t0\t27\t19\t20\n"),
              1);
    EXPECT_EQ(StoredArea(), "Korea"); // not before the file is applied
    ASSERT_EQ(parser.m_rooms.size(), 1u);
    EXPECT_DOUBLE_EQ(parser.m_rooms[0]->values[0], 1.5); // the leading number
    EXPECT_DOUBLE_EQ(parser.m_rooms[0]->values[1], 0.0); // no number
    m_app.SetHz(60);
    parser.ApplyRoomData(*m_doc);
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("hz"));
    EXPECT_EQ(StoredArea(), "USA (UL)");
    EXPECT_EQ(m_doc->GetProjectProperty()->m_frequency, 60);

    QTemporaryDir dir;
    QFile big(dir.filePath("big.csv"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("<Ardentis>\n");
    big.resize(CVQParser::kMaxBytes + 1);
    big.close();
    CVQParser tooBig;
    EXPECT_EQ(tooBig.ReadRoomCsv(big.fileName()), 0);
    // Too large, not unopenable: the limit named.
    EXPECT_EQ(m_ui.messages.back().text, "CSV import Error. The file is too large :\n" + big.fileName()
                                             + ": The file is larger than 16 MB, the most this import reads. Choose "
                                               "the right file.");
}

} // namespace
