/*
 * Checks the stored settings from several sides: the accessors of CQuorPipingApp, the
 * registry-style functions by name or id, the shared defaults, the machine-wide values, the
 * selection unlock and the file dialog's last folder. They meet in one CSettingsStore, which the
 * fixture points at temporary files, so a value written by one path can be checked by another. The
 * app's getters return 1 for a usable value and 0 for a missing or malformed one, usually leaving
 * the caller's variable alone; the folder getters fall back to a default folder instead.
 */
#include "SettingsFixture.h"

#include <functional>
#include <QDir>
#include <QFile>

#include "services/FileNameRequest.h"
#include "services/SelectionUnlock.h"
#include "services/SharedTables.h"
#include "services/UserRegistry.h"
#include "document/ProjectProperty.h"
#include "framework/ScriptedUi.h"
#include "framework/SettingsDefaults.h"
#include "framework/StringTable.h"

namespace {
using DwordGet = int (CQuorPipingApp::*)(int*) const;
using DwordSet = int (CQuorPipingApp::*)(int);

// Pairs a stored name with its accessors as pointers to members, so one loop can put them all
// through the same steps. The calls read (app.*c.get)(&v) with the inner parentheses because a
// function call binds tighter than .* does.
struct DwordCase {
    const char* name;
    DwordGet get;
    DwordSet set;
};

// Every DWORD value of the program with its accessors.
const DwordCase kDwordCases[] = {
    {"unit_feet", &CQuorPipingApp::GetUnitFeet, &CQuorPipingApp::SetUnitFeet},
    {"unit_inch", &CQuorPipingApp::GetUnitInch, &CQuorPipingApp::SetUnitInch},
    {"unit_cal", &CQuorPipingApp::GetUnitCal, &CQuorPipingApp::SetUnitCal},
    {"unit_btu", &CQuorPipingApp::GetUnitBtu, &CQuorPipingApp::SetUnitBtu},
    {"unit_celsius", &CQuorPipingApp::GetUnitCelsius, &CQuorPipingApp::SetUnitCelsius},
    {"unit_kg", &CQuorPipingApp::GetUnitKg, &CQuorPipingApp::SetUnitKg},
    {"unit_waterflow", &CQuorPipingApp::GetUnitWaterFlow, &CQuorPipingApp::SetUnitWaterFlow},
    {"unit_waterdrop", &CQuorPipingApp::GetUnitWaterDrop, &CQuorPipingApp::SetUnitWaterDrop},
    {"unit_airflow", &CQuorPipingApp::GetUnitAirFlow, &CQuorPipingApp::SetUnitAirFlow},
    {"unit_aerwynflow", &CQuorPipingApp::GetUnitAerwynFlow, &CQuorPipingApp::SetUnitAerwynFlow},
    {"oucapacity", &CQuorPipingApp::GetOuCapacity, &CQuorPipingApp::SetOuCapacity},
    {"capacitycorrect", &CQuorPipingApp::GetCapacityCorrect, &CQuorPipingApp::SetCapacityCorrect},
    {"correctpresence", &CQuorPipingApp::GetCorrectPresence, &CQuorPipingApp::SetCorrectPresence},
    {"maxcapacity", &CQuorPipingApp::GetMaxCapacity, &CQuorPipingApp::SetMaxCapacity},
    {"hz", &CQuorPipingApp::GetHz, &CQuorPipingApp::SetHz},
    {"refrigerant", &CQuorPipingApp::GetRefrigerant, &CQuorPipingApp::SetRefrigerant},
    {"autocadversion", &CQuorPipingApp::GetAutoCadVersion, &CQuorPipingApp::SetAutoCadVersion},
    {"autocadpipelisttype", &CQuorPipingApp::GetAutoCadPipeListType, &CQuorPipingApp::SetAutoCadPipeListType},
    {"cad_replace", &CQuorPipingApp::GetCadReplace, &CQuorPipingApp::SetCadReplace},
    {"cad_powersource", &CQuorPipingApp::GetCadPowerSource, &CQuorPipingApp::SetCadPowerSource},
    {"cad_ikei", &CQuorPipingApp::GetCadIkei, &CQuorPipingApp::SetCadIkei},
    {"pipesizeselect1", &CQuorPipingApp::GetPipeSizeSelect1, &CQuorPipingApp::SetPipeSizeSelect1},
    {"pipesizeselect2", &CQuorPipingApp::GetPipeSizeSelect2, &CQuorPipingApp::SetPipeSizeSelect2},
    {"pipesizeselect3", &CQuorPipingApp::GetPipeSizeSelect3, &CQuorPipingApp::SetPipeSizeSelect3},
    {"pipesizeselect4", &CQuorPipingApp::GetPipeSizeSelect4, &CQuorPipingApp::SetPipeSizeSelect4},
    {"pipesizeselect5", &CQuorPipingApp::GetPipeSizeSelect5, &CQuorPipingApp::SetPipeSizeSelect5},
    {"pipesizeq3hi", &CQuorPipingApp::GetPipeSizeQ3Hi, &CQuorPipingApp::SetPipeSizeQ3Hi},
    {"pipesizeq3lo", &CQuorPipingApp::GetPipeSizeQ3Lo, &CQuorPipingApp::SetPipeSizeQ3Lo},
    {"pipesizeq3hi2", &CQuorPipingApp::GetPipeSizeQ3Hi2, &CQuorPipingApp::SetPipeSizeQ3Hi2},
    {"pdfcontno", &CQuorPipingApp::GetPdfContNo, &CQuorPipingApp::SetPdfContNo},
    {"pdfcustomer", &CQuorPipingApp::GetPdfCustomer, &CQuorPipingApp::SetPdfCustomer},
    {"pdfprepared", &CQuorPipingApp::GetPdfPrepared, &CQuorPipingApp::SetPdfPrepared},
    {"pdflogomark", &CQuorPipingApp::GetPdfLogoMark, &CQuorPipingApp::SetPdfLogoMark},
    {"productfeature", &CQuorPipingApp::GetProductFeature, &CQuorPipingApp::SetProductFeature},
    {"propout_catalog", &CQuorPipingApp::GetPropOutCatalog, &CQuorPipingApp::SetPropOutCatalog},
    {"propout_spec", &CQuorPipingApp::GetPropOutSpec, &CQuorPipingApp::SetPropOutSpec},
    {"propout_ex", &CQuorPipingApp::GetPropOutEx, &CQuorPipingApp::SetPropOutEx},
    {"propout_el", &CQuorPipingApp::GetPropOutEl, &CQuorPipingApp::SetPropOutEl},
    {"ou_select", &CQuorPipingApp::GetOuSelect, &CQuorPipingApp::SetOuSelect},
    {"pdf_select", &CQuorPipingApp::GetPdfSelect, &CQuorPipingApp::SetPdfSelect},
    {"plan_select", &CQuorPipingApp::GetPlanSelect, &CQuorPipingApp::SetPlanSelect},
    {"displayunitname", &CQuorPipingApp::GetDisplayUnitName, &CQuorPipingApp::SetDisplayUnitName},
    {"diplayunitdescription", &CQuorPipingApp::GetDisplayUnitDescription, &CQuorPipingApp::SetDisplayUnitDescription},
    {"displayunitaddress", &CQuorPipingApp::GetDisplayUnitAddress, &CQuorPipingApp::SetDisplayUnitAddress},
    {"ecdispkigou", &CQuorPipingApp::GetEcDisplaySymbol, &CQuorPipingApp::SetEcDisplaySymbol},
    {"ecdispmodel", &CQuorPipingApp::GetEcDisplayModel, &CQuorPipingApp::SetEcDisplayModel},
    {"ecdispname", &CQuorPipingApp::GetEcDisplayName, &CQuorPipingApp::SetEcDisplayName},
    {"ecdispip", &CQuorPipingApp::GetEcDisplayIp, &CQuorPipingApp::SetEcDisplayIp},
    {"aust_oucapa", &CQuorPipingApp::GetAustOuCapa, &CQuorPipingApp::SetAustOuCapa},
};

bool IsEcFlag(const char* name)
{
    // Goes by the prefix, which in the table above picks ecdispkigou, ecdispmodel, ecdispname and
    // ecdispip. A new value whose name starts this way would be expected to read 0 when absent.
    return QLatin1String(name).startsWith(QLatin1String("ecdisp"));
}
} // namespace

// Each test gets a new application object and empty settings files, so it may count on nothing
// being stored when it begins.
class AppSettingsTest : public SettingsFixture {};

TEST_F(AppSettingsTest, EveryDwordValueIsStoredUnderItsNameAndReadBack)
{
    // The rows share one settings file, and every name is read before it is written. A setter that
    // wrote under the name of a later row would make that row's first read return 1.
    for (const DwordCase& c : kDwordCases) {
        SCOPED_TRACE(c.name);
        int v = 777;
        EXPECT_EQ((app.*c.get)(&v), 0);
        // Absent leaves the caller's value, except the EC view's flags, which read 0.
        EXPECT_EQ(v, IsEcFlag(c.name) ? 0 : 777);

        // 60 suits every row: GetHz() accepts only 50 and 60, so another number would make the
        // "hz" row read back as absent.
        EXPECT_EQ((app.*c.set)(60), 1);
        int stored = 0;
        // Looks the value up by its literal name, past the accessors. A getter and setter that
        // agreed on a wrong name would pass the round trip below but fail here.
        ASSERT_TRUE(store.ReadDword(key, QLatin1String(c.name), &stored));
        EXPECT_EQ(stored, 60);
        v = 0;
        EXPECT_EQ((app.*c.get)(&v), 1);
        EXPECT_EQ(v, 60);
        // The library's reader sees what the program wrote.
        EXPECT_EQ(ReadSettingIntOrDefault(QLatin1String(c.name)), 60);
    }
    // The LAN view's flags are written and never read back.
    EXPECT_EQ(app.SetHubDisplaySymbol(1), 1);
    EXPECT_EQ(app.SetHubDisplayModel(0), 1);
    EXPECT_EQ(app.SetHubDisplayName(1), 1);
    EXPECT_EQ(app.SetHubDisplayIp(1), 1);
    int v = 9;
    EXPECT_TRUE(store.ReadDword(key, QStringLiteral("hubdispkigou"), &v));
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(store.ReadDword(key, QStringLiteral("hubdispmodel"), &v));
    EXPECT_EQ(v, 0);
}

TEST_F(AppSettingsTest, FirstStartGivesTheDefaultsOfANewProjectInBothDeliverables)
{
    // metres, mm, kW, Celsius, kg, m3/h, kPa, m3/min, m3/h; 50 Hz, R410A; no area
    const struct {
        const char* name;
        int value;
    } kNewProject[] = {
        {"unit_feet", 0}, {"unit_inch", 0}, {"unit_cal", 0}, {"unit_btu", 0}, {"unit_celsius", 1},
        {"unit_kg", 1}, {"unit_waterflow", 0}, {"unit_waterdrop", 0}, {"unit_airflow", 0},
        {"unit_aerwynflow", 0}, {"hz", 50}, {"refrigerant", 3}, {"pdf_select", 0}, {"plan_select", 0},
        {"capacitycorrect", 0}, {"correctpresence", 0}, {"maxcapacity", 0}, {"propout_catalog", 1},
        {"displayunitname", 1}, {"autocadversion", 512}, {"autocadpipelisttype", 1},
    };
    for (const auto& c : kNewProject) {
        SCOPED_TRACE(c.name);
        // Starts at a number that is no default, so a call that left it alone could not pass for
        // one of the many zeros.
        int d = -5;
        EXPECT_TRUE(SettingDefaultInt(QLatin1String(c.name), &d));
        EXPECT_EQ(d, c.value);
        EXPECT_EQ(ReadSettingIntOrDefault(QLatin1String(c.name)), c.value);
    }
    // Names compare without regard to case, as registry names do.
    int d = 0;
    // Upper case finds the same entry as "unit_celsius", whose default of 1 differs from the 0
    // that d was set to.
    EXPECT_TRUE(SettingDefaultInt(QStringLiteral("UNIT_CELSIUS"), &d));
    EXPECT_EQ(d, 1);
    // Values with no fixed meaning have no default.
    EXPECT_FALSE(SettingDefaultInt(QStringLiteral("hubdispip"), &d));
    EXPECT_FALSE(SettingDefaultInt(QStringLiteral("Area"), &d));
    EXPECT_FALSE(SettingDefaultInt(QStringLiteral("nosuchvalue"), &d));
    // A name without a default also reads as 0, the same as a real default of 0. Only the result
    // of SettingDefaultInt() tells the two apart.
    EXPECT_EQ(ReadSettingIntOrDefault(QStringLiteral("nosuchvalue")), 0);

    QString area = QStringLiteral("keep");
    EXPECT_EQ(app.GetArea(&area), 0);
    EXPECT_EQ(area, QStringLiteral("keep"));
    // No area is -1 and not 0, because 0 is the index of a real area, Europe.
    EXPECT_EQ(app.GetAreaIndex(), -1);
    EXPECT_EQ(GetAreaIndex(), -1);
    EXPECT_EQ(ReadSettingTextOrDefault(QStringLiteral("Area")), QString());
    EXPECT_FALSE(QFile::exists(userIni)); // reading never creates the key
}

// A frequency other than 50 or 60 in the settings (edited by hand) is no
// frequency: a new project takes 50, which its file can hold.
TEST_F(AppSettingsTest, StoredFrequencyOtherThanFiftyOrSixtyCountsAsAbsent)
{
    // The check lies on the reading side: SetHz() stores 55 and returns 1, then GetHz() answers 0
    // and leaves the caller's preset in place.
    for (const int stored : {55, -60, 600}) {
        SCOPED_TRACE(stored);
        ASSERT_EQ(app.SetHz(stored), 1);
        int hz = 50;
        EXPECT_EQ(app.GetHz(&hz), 0);
        EXPECT_EQ(hz, 50);
        // Constructed while the unusable number is still stored, so the 50 shows that the stored
        // number does not reach a new project.
        EXPECT_EQ(CProjectProperty().m_frequency, 50);
    }
    // The last new project's frequency presets no other project: one
    // without a region starts at 50.
    ASSERT_EQ(app.SetHz(60), 1);
    // GetHz() would deliver the 60 just stored, so this shows that the constructor does not take
    // over even a valid stored frequency.
    EXPECT_EQ(CProjectProperty().m_frequency, 50);
}

TEST_F(AppSettingsTest, StoredZeroFrequencyCountsAsAbsent)
{
    ASSERT_EQ(app.SetHz(0), 1);
    int hz = 50;
    // The app's getter and the library's reader both pass over the zero but end at 50 in different
    // ways: the getter leaves the caller's preset, and the reader returns the shared default.
    EXPECT_EQ(app.GetHz(&hz), 0);
    EXPECT_EQ(hz, 50);
    EXPECT_EQ(ReadSettingIntOrDefault(QStringLiteral("hz")), 50);
    // A stored 0 of another value is a real choice.
    ASSERT_EQ(app.SetRefrigerant(0), 1);
    // Preset to 3, the default for this value, so the 0 checked below can only have come from the
    // settings.
    int code = 3;
    EXPECT_EQ(app.GetRefrigerant(&code), 1);
    EXPECT_EQ(code, 0);
}

// Apart from case the match is exact: "U.K" is area 14 but "UK" without the point is -1, and "USA
// (UL) " fails on its trailing blank. An unknown name is still stored and returned just as it was
// written, so only the index tells that it is no known area.
TEST_F(AppSettingsTest, AreaIndexMatchesNamesWithoutRegardToCase)
{
    const struct {
        const char* stored;
        int index;
    } kCases[] = {
        {"usa (ul)", 10}, {"USA (UL)", 10}, {"Europe", 0}, {"TURKEY", 17}, {"U.K", 14}, {"UK", -1},
        {"usa (ul & non ul)", 12}, {"Atlantis", -1}, {"USA (UL) ", -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(app.SetArea(QLatin1String(c.stored)), 1);
        EXPECT_EQ(app.GetAreaIndex(), c.index);
        // The member and the free function have to agree, since callers may use either one to find
        // the current area.
        EXPECT_EQ(GetAreaIndex(), c.index);
        QString name;
        EXPECT_EQ(app.GetArea(&name), 1);
        EXPECT_EQ(name, QLatin1String(c.stored));
    }
}

TEST_F(AppSettingsTest, StringsRoundTripWithoutATerminatingZero)
{
    const QString area = QStringLiteral("USA (UL & non UL)");
    ASSERT_EQ(app.SetArea(area), 1);
    QString back;
    ASSERT_EQ(app.GetArea(&back), 1);
    EXPECT_EQ(back, area);
    EXPECT_EQ(ReadSettingTextOrDefault(QStringLiteral("Area")), area);

    // The raw value holds the text's bytes and nothing more.
    DWORD size = 0;
    // A null buffer asks for the size alone. For this text it is 17 bytes, with no terminating
    // zero counted.
    ASSERT_EQ(ReadUserRegistryValue(key, QStringLiteral("Area"), nullptr, &size), 1);
    // The number of QString characters equals the number of bytes here only because the text is
    // plain ASCII.
    EXPECT_EQ(size, DWORD(area.size()));
    QByteArray raw(int(size), '\xFF');
    ASSERT_EQ(ReadUserRegistryValue(key, QStringLiteral("Area"), raw.data(), &size), 1);
    EXPECT_EQ(raw, area.toLatin1());
    // A buffer one byte short reads nothing.
    DWORD shortSize = size - 1;
    QByteArray small(int(shortSize), '\0');
    // The failed read leaves shortSize at 16 and does not raise it to the 17 needed, so a caller
    // has to ask for the size with a null buffer.
    EXPECT_EQ(ReadUserRegistryValue(key, QStringLiteral("Area"), small.data(), &shortSize), 0);
    EXPECT_EQ(shortSize, size - 1);

    // Written raw, with the terminating zero of a C string: read back up to the zero.
    const char withZero[] = "Canada";
    // sizeof counts the terminating zero, so seven bytes are stored for the six letters. Without
    // the cut at the zero the name would match no area and the index below would be -1.
    ASSERT_EQ(WriteUserRegistryValue(key, QStringLiteral("Area"), kRegSz, withZero, sizeof withZero), 1);
    ASSERT_EQ(app.GetArea(&back), 1);
    EXPECT_EQ(back, QStringLiteral("Canada"));
    EXPECT_EQ(app.GetAreaIndex(), 13);

    // An empty text counts as absent; a null text writes nothing.
    ASSERT_EQ(app.SetPdfPath(QStringLiteral("/data/pdf")), 1);
    // Returns 1 although nothing is written, so the result does not show whether the value
    // changed; the old path read back below does.
    EXPECT_EQ(app.SetPdfPath(QString()), 1);
    QString pdf;
    EXPECT_EQ(app.GetPdfPath(&pdf), 1);
    EXPECT_EQ(pdf, QStringLiteral("/data/pdf"));
    EXPECT_EQ(app.SetPdfPath(QLatin1String("")), 1);
    pdf = QStringLiteral("keep");
    EXPECT_EQ(app.GetPdfPath(&pdf), 0);
    EXPECT_EQ(pdf, QStringLiteral("keep"));
}

TEST_F(AppSettingsTest, ValuesOfTheWrongTypeOrSizeCountAsMissing)
{
    int v = 7;
    // "feet" has four letters, as many as a DWORD has bytes, so its length alone would not give it
    // away.
    ASSERT_TRUE(store.WriteString(key, QStringLiteral("unit_feet"), QStringLiteral("feet")));
    EXPECT_EQ(app.GetUnitFeet(&v), 0);
    // The number is 2 to the power of 32, one more than a DWORD can hold. It has to be refused,
    // not wrapped round to 0.
    ASSERT_TRUE(store.WriteString(key, QStringLiteral("unit_feet"), QStringLiteral("4294967296"))); // needs 5 bytes
    EXPECT_EQ(app.GetUnitFeet(&v), 0);
    // Four zero bytes have the right size for a DWORD, and as one they would mean Fahrenheit. The
    // binary type alone makes the value count as missing.
    ASSERT_TRUE(store.WriteBinary(key, QStringLiteral("unit_celsius"), QByteArray(4, '\0')));
    EXPECT_EQ(app.GetUnitCelsius(&v), 0);
    // The one variable went through all three refused reads, so the 7 shows that none of them
    // touched it.
    EXPECT_EQ(v, 7);
    // ... and the library falls back to the shared default.
    EXPECT_EQ(ReadSettingIntOrDefault(QStringLiteral("unit_celsius")), 1);
    EXPECT_EQ(ReadSettingIntOrDefault(QStringLiteral("unit_feet")), 0);

    // As a string these bytes would be a valid area with index 0. Stored as binary they give no
    // name, no index and no text.
    ASSERT_TRUE(store.WriteBinary(key, QStringLiteral("Area"), QByteArray("Europe")));
    QString area = QStringLiteral("keep");
    EXPECT_EQ(app.GetArea(&area), 0);
    EXPECT_EQ(area, QStringLiteral("keep"));
    EXPECT_EQ(app.GetAreaIndex(), -1);
    EXPECT_EQ(ReadSettingTextOrDefault(QStringLiteral("Area")), QString());
}

TEST_F(AppSettingsTest, PlacementsAreUsedOnlyAtTheirExactLength)
{
    CWindowPlacement p;
    p.flags = 2;
    p.showCmd = 3;
    p.minPosition = {-1, -1};
    p.maxPosition = {-8, -31};
    p.normalPosition = CRect(10, 20, 1034, 788);
    // The record byte for byte: eleven little-endian 32-bit fields.
    const QByteArray expected = QByteArray::fromHex(
        "2c000000" "02000000" "03000000" "ffffffff" "ffffffff" "f8ffffff" "e1ffffff"
        "0a000000" "14000000" "0a040000" "14030000");
    // The first field is the record's own length, 0x2c = 44 = 11 x 4 bytes. Negative positions are
    // two's complement, so -8 is f8ffffff and -31 is e1ffffff; the right edge 1034 = 0x40a becomes
    // 0a040000. Files already stored depend on this layout, so fields must not be moved or
    // widened.
    EXPECT_EQ(p.ToBytes(), expected);

    // A placement stored with 40 bytes is absent; the next close stores 44 again.
    ASSERT_TRUE(store.WriteBinary(key, QStringLiteral("appwinplace"), expected.left(40)));
    CWindowPlacement got;
    got.showCmd = 99;
    // Forty bytes would still fill ten of the eleven fields, but the record is refused as a whole.
    // The 99 set above shows that the getter does not fill in part of a placement.
    EXPECT_EQ(app.GetAppWindowPlacement(&got), 0);
    EXPECT_EQ(got.showCmd, 99u);
    ASSERT_EQ(app.SetAppWindowPlacement(p), 1);
    QByteArray raw;
    EXPECT_TRUE(store.ReadBinary(key, QStringLiteral("appwinplace"), &raw, 44));
    EXPECT_EQ(raw, expected);
    EXPECT_EQ(app.GetAppWindowPlacement(&got), 1);
    EXPECT_EQ(got, p);

    using PlaceGet = int (CQuorPipingApp::*)(CWindowPlacement*) const;
    using PlaceSet = int (CQuorPipingApp::*)(const CWindowPlacement&);
    // The other windows use the same 44-byte record, each under its own name.
    const struct {
        const char* name;
        PlaceGet get;
        PlaceSet set;
    } kPlacements[] = {
        {"indoorplace", &CQuorPipingApp::GetIndoorBoxPlacement, &CQuorPipingApp::SetIndoorBoxPlacement},
        {"indoorroomplace", &CQuorPipingApp::GetIndoorRoomPlacement, &CQuorPipingApp::SetIndoorRoomPlacement},
        {"toolboxwinplace", &CQuorPipingApp::GetToolboxWindowPlacement, &CQuorPipingApp::SetToolboxWindowPlacement},
        {"checkboxplace", &CQuorPipingApp::GetCheckBoxPlacement, &CQuorPipingApp::SetCheckBoxPlacement},
        {"initwinplace", &CQuorPipingApp::GetInitWindowPlacement, &CQuorPipingApp::SetInitWindowPlacement},
        {"roomlistwinplace", &CQuorPipingApp::GetRoomListWindowPlacement, &CQuorPipingApp::SetRoomListWindowPlacement},
        {"controllertoolboxwinplace", &CQuorPipingApp::GetControllerToolboxPlacement, &CQuorPipingApp::SetControllerToolboxPlacement},
        {"ectoolboxwinplace", &CQuorPipingApp::GetEcToolboxPlacement, &CQuorPipingApp::SetEcToolboxPlacement},
        {"hubtoolboxwinplace", &CQuorPipingApp::GetHubToolboxPlacement, &CQuorPipingApp::SetHubToolboxPlacement},
    };
    for (const auto& c : kPlacements) {
        SCOPED_TRACE(c.name);
        CWindowPlacement q;
        // Has to be absent although the rows before have stored theirs; two windows sharing a name
        // would show up here.
        EXPECT_EQ((app.*c.get)(&q), 0);
        ASSERT_EQ((app.*c.set)(p), 1);
        EXPECT_TRUE(store.ReadBinary(key, QLatin1String(c.name), &raw, 44));
        EXPECT_EQ((app.*c.get)(&q), 1);
        EXPECT_EQ(q, p);
    }
}

TEST_F(AppSettingsTest, ColumnWidthsAreFixedRecordsOfTheirColumnCount)
{
    const std::array<int, 7> init = {60, 120, 80, 80, 100, 40, 200};
    ASSERT_EQ(app.SetInitListSize(init), 1);
    QByteArray raw;
    // Seven widths of four bytes make the 28 asked for. The first two, 60 and 120, are 3c000000
    // and 78000000 with the low byte first.
    ASSERT_TRUE(store.ReadBinary(key, QStringLiteral("initlistsize"), &raw, 28));
    EXPECT_EQ(raw.left(8), QByteArray::fromHex("3c00000078000000"));
    std::array<int, 7> back{};
    EXPECT_EQ(app.GetInitListSize(&back), 1);
    EXPECT_EQ(back, init);

    std::array<int, 10> room{};
    room.fill(55);
    ASSERT_EQ(app.SetRoomListSize(room), 1);
    std::array<int, 10> roomBack{};
    EXPECT_EQ(app.GetRoomListSize(&roomBack), 1);
    EXPECT_EQ(roomBack, room);
    // The ten room-list widths are no list of fourteen.
    ASSERT_TRUE(store.WriteBinary(key, QStringLiteral("roomindoorlistsize"), raw.left(40)));
    std::array<int, 14> indoor{};
    // Fourteen widths take 56 bytes, and a shorter record counts as absent, so a list that gains a
    // column starts without its stored widths.
    EXPECT_EQ(app.GetRoomIndoorListSize(&indoor), 0);
    // A negative width shows that the fields are signed and come back unchanged, with no range
    // check on the way.
    indoor.fill(-3);
    ASSERT_EQ(app.SetRoomIndoorListSize(indoor), 1);
    std::array<int, 14> indoorBack{};
    EXPECT_EQ(app.GetRoomIndoorListSize(&indoorBack), 1);
    EXPECT_EQ(indoorBack, indoor);
}

TEST_F(AppSettingsTest, FolderGettersFallBackToTheDocumentsFolder)
{
    using FolderGet = int (CQuorPipingApp::*)(QString*) const;
    using FolderSet = int (CQuorPipingApp::*)(const QString&);
    // Each getter returns 1 even before anything is stored, because it falls back to the documents
    // folder. The result therefore does not tell a remembered folder from the fallback.
    const struct {
        const char* name;
        FolderGet get;
        FolderSet set;
    } kFolders[] = {
        {"csvlastpath", &CQuorPipingApp::GetCsvLastPath, &CQuorPipingApp::SetCsvLastPath},
        {"uitqtylastpath", &CQuorPipingApp::GetUnitQtyLastPath, &CQuorPipingApp::SetUnitQtyLastPath},
        {"imagelastpath", &CQuorPipingApp::GetImageLastPath, &CQuorPipingApp::SetImageLastPath},
        {"appopenlastpath", &CQuorPipingApp::GetAppOpenLastPath, &CQuorPipingApp::SetAppOpenLastPath},
        {"autocadpath", &CQuorPipingApp::GetAutoCadPath, &CQuorPipingApp::SetAutoCadPath},
    };
    for (const auto& c : kFolders) {
        SCOPED_TRACE(c.name);
        QString folder;
        EXPECT_EQ((app.*c.get)(&folder), 1);
        // The fixture has moved the documents folder into its temporary directory, so the
        // comparison does not depend on the user's own folders.
        EXPECT_EQ(folder, QuorPaths::DocumentsDir());
        ASSERT_EQ((app.*c.set)(QStringLiteral("/srv/out")), 1);
        QString raw;
        // Reads the store by name, since a setter writing elsewhere would leave the getter with
        // only the fallback.
        EXPECT_TRUE(store.ReadString(key, QLatin1String(c.name), &raw));
        EXPECT_EQ((app.*c.get)(&folder), 1);
        EXPECT_EQ(folder, QStringLiteral("/srv/out"));
    }
    QString docs;
    EXPECT_EQ(GetDocumentsFolder(&docs), 1);
    EXPECT_EQ(docs, QuorPaths::DocumentsDir());
}

TEST_F(AppSettingsTest, MachineWideValuesAreReadByTheirNames)
{
    // Without a machine-wide entry the collection shipped beside the program serves.
    QString text = QStringLiteral("keep");
    EXPECT_EQ(app.GetUnitPdfDataPath(&text), 1);
    EXPECT_EQ(text, QDir(QuorPaths::ProgramDir()).filePath(QStringLiteral("UnitData")));
    // So does the proposal data folder shipped beside it.
    EXPECT_EQ(app.GetPlanDataPath(&text), 1);
    EXPECT_EQ(text, QDir(QuorPaths::ProgramDir()).filePath(QStringLiteral("proposal")));
    text = QStringLiteral("keep");
    // The version has no fallback, unlike the path: the result is 0 and the text stays as it was.
    EXPECT_EQ(app.GetPlanDataVersion(&text), 0);
    EXPECT_EQ(text, QStringLiteral("keep"));
    // With no language stored the answer is 0, which is also the index of English, so a caller
    // cannot tell the two cases apart.
    EXPECT_EQ(app.SelectLanguageFromSettings(), 0);

    PutMachineValue(QStringLiteral("SOFTWARE\\ZE RadiDAV"), QStringLiteral("Path"), QStringLiteral("/opt/radidav"));
    PutMachineValue(QStringLiteral("SOFTWARE\\ZE RadiDAV"), QStringLiteral("Version"), QStringLiteral("3.1"));
    PutMachineValue(QStringLiteral("SOFTWARE\\DU Vera"), QStringLiteral("Path"), QStringLiteral("/opt/vera"));
    EXPECT_EQ(app.GetUnitPdfDataPath(&text), 1);
    // The machine-wide entry now takes precedence over the folder beside the program.
    EXPECT_EQ(text, QStringLiteral("/opt/radidav"));
    EXPECT_EQ(app.GetUnitPdfDataVersion(&text), 1);
    EXPECT_EQ(text, QStringLiteral("3.1"));
    EXPECT_EQ(app.GetPlanDataPath(&text), 1);
    EXPECT_EQ(text, QStringLiteral("/opt/vera"));

    const struct {
        const char* language;
        int index;
    } kLanguages[] = {{"FRENCH", 1}, {"chinese", 5}, {"English", 0}, {"Klingon", 0}, {"Hungarian", 12}};
    for (const auto& c : kLanguages) {
        SCOPED_TRACE(c.language);
        PutMachineValue(QStringLiteral("SOFTWARE\\Ombrelis\\Halcyra"), QStringLiteral("Language"), QLatin1String(c.language));
        // Set to 7 before each row so that an unknown name has to bring the index back to 0.
        // Without it, the row for "Klingon" would pass on the 0 left by the row before.
        app.LanguageIndex = 7;
        EXPECT_EQ(app.SelectLanguageFromSettings(), c.index);
        EXPECT_EQ(app.LanguageIndex, c.index);
    }
}

TEST_F(AppSettingsTest, TheUnlockRecordNeverHoldsTheAccessCode)
{
    const QString code = QStringLiteral("t3stcode");
    // Only the configured code unlocks (here the build's, which is another).
    EXPECT_FALSE(CQuorPipingApp::IsSelectionAccessCode(QString()));
    // A refused code gives 0 and leaves the selection locked.
    EXPECT_EQ(app.SetSelectionUnlock(code), 0);
    EXPECT_FALSE(app.IsSelectionUnlocked());

    CQuorPipingApp::SetSelectionAccessCode(code);
    // The code is compared with regard to case, unlike area, language and setting names.
    EXPECT_FALSE(CQuorPipingApp::IsSelectionAccessCode(QStringLiteral("T3STCODE")));
    EXPECT_TRUE(CQuorPipingApp::IsSelectionAccessCode(code));
    // A wrong code must not leave a record behind either, which the getter's 0 below confirms.
    EXPECT_EQ(app.SetSelectionUnlock(QStringLiteral("guess")), 0);
    QString record;
    EXPECT_EQ(app.GetSelectionUnlock(&record), 0);
    EXPECT_FALSE(app.IsSelectionUnlocked());

    ASSERT_EQ(app.SetSelectionUnlock(code), 1);
    ASSERT_EQ(app.GetSelectionUnlock(&record), 1);
    // Ignores case so that a copy of the code merely changed to upper or lower case is caught as
    // well.
    EXPECT_FALSE(record.contains(code, Qt::CaseInsensitive));
    // Searches the raw bytes of the settings file, so the code would be found under any other name
    // too, not only in the record.
    QFile ini(userIni);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(code.toLatin1()));
    EXPECT_TRUE(app.IsSelectionUnlocked());

    // A record of another code, or a damaged one, does not unlock.
    CQuorPipingApp::SetSelectionAccessCode(QStringLiteral("othercode"));
    // The record is judged against the code configured when the question is asked. It has not
    // changed since it unlocked, yet with another code in force it no longer does.
    EXPECT_FALSE(app.IsSelectionUnlocked());
    CQuorPipingApp::SetSelectionAccessCode(code);
    // One character is missing at the end; a record has to be complete to count.
    ASSERT_TRUE(store.WriteString(key, QStringLiteral("atselps"), record.left(record.size() - 1)));
    EXPECT_FALSE(app.IsSelectionUnlocked());

    // The code itself, as older versions stored it, still unlocks and is replaced.
    ASSERT_TRUE(store.WriteString(key, QStringLiteral("atselps"), code));
    EXPECT_TRUE(app.IsSelectionUnlocked());
    // By now the stored value is no longer the plain code. The question asked again below
    // therefore goes by the new record, which has to unlock just as well.
    ASSERT_EQ(app.GetStoredAccessCode(&record), 1);
    EXPECT_NE(record, code);
    EXPECT_TRUE(app.IsSelectionUnlocked());
}

// The unlock's answer is kept between questions: each step changes the record
// or the code the way a user or another program does, and the answer must
// follow, the digest worked again only for a record and code not just asked.
TEST_F(AppSettingsTest, TheUnlockFollowsItsRecordAndCode)
{
    // A record is made for each of two codes first, so the steps can exchange the record or the
    // code alone. The preparation ends with code B and its record in force, which is where the
    // first step starts.
    const QString codeA = QStringLiteral("t3stcode");
    const QString codeB = QStringLiteral("othercode");
    CQuorPipingApp::SetSelectionAccessCode(codeA);
    ASSERT_EQ(app.SetSelectionUnlock(codeA), 1);
    QString recordA;
    ASSERT_EQ(app.GetSelectionUnlock(&recordA), 1);
    CQuorPipingApp::SetSelectionAccessCode(codeB);
    ASSERT_EQ(app.SetSelectionUnlock(codeB), 1);
    QString recordB;
    ASSERT_EQ(app.GetSelectionUnlock(&recordB), 1);
    // Were the two records alike, exchanging them in the steps below would prove nothing.
    ASSERT_NE(recordA, recordB);
    const QString name = QStringLiteral("atselps");

    // Another program's write of the file, which this one reads on its next
    // load of the settings.
    const auto writtenElsewhere = [&](const QString& record) {
        {
            // The inner braces matter: QSettings writes its pending changes at the latest when it
            // is destroyed, so the file is complete before UseFiles() loads it again.
            QSettings other(userIni, QSettings::IniFormat);
            other.setValue(name, record);
        }
        store.UseFiles(userIni, machineIni);
    };
    // The steps build on one another: each starts from the record and code the one before left
    // behind, so a row cannot be moved, added or removed without working out the later ones again.
    const struct {
        const char* step;
        std::function<void()> change;
        bool unlocked;
        // Digests the three questions after the change work: one when the
        // record and code read are not the ones of the answer kept last,
        // else none; none for a missing or misshapen record (a missing one
        // leaves the kept answer as it was).
        int digests;
    } kSteps[] = {
        {"code B, record of B", [] {}, true, 1},
        {"nothing changed", [] {}, true, 0},
        {"another setting written", [&] { store.WriteDword(key, QStringLiteral("hz"), 60); }, true, 0},
        {"the same record written again", [&] { store.WriteString(key, name, recordB); }, true, 0},
        {"another code", [&] { CQuorPipingApp::SetSelectionAccessCode(codeA); }, false, 1},
        {"its code entered", [&] { ASSERT_EQ(app.SetSelectionUnlock(codeA), 1); }, true, 1},
        {"the code of the record changed", [&] { CQuorPipingApp::SetSelectionAccessCode(codeB); }, false, 1},
        {"record of B by another program", [&] { writtenElsewhere(recordB); }, true, 1},
        {"record of A by another program", [&] { writtenElsewhere(recordA); }, false, 1},
        {"code A", [&] { CQuorPipingApp::SetSelectionAccessCode(codeA); }, true, 1},
        {"record removed", [&] { store.Remove(key, name); }, false, 0},
        {"record of A written back", [&] { store.WriteString(key, name, recordA); }, true, 0},
        {"record cut short", [&] { store.WriteString(key, name, recordA.left(recordA.size() - 1)); }, false, 0},
        {"record of A again", [&] { store.WriteString(key, name, recordA); }, true, 1},
    };
    // The last rows show what the kept answer survives. With code A and its record known, removing
    // the record gives locked without a digest, and writing it back unlocks at no cost because the
    // pair is still the one kept. A shortened record also costs nothing but displaces the kept
    // answer, so the full record needs one digest again.
    for (const auto& s : kSteps) {
        SCOPED_TRACE(s.step);
        s.change();
        // Taken after the change, so digests that SetSelectionUnlock() works while storing a
        // record are not counted. The counter runs on from step to step, hence the difference.
        const quint64 before = SelectionUnlockDigestsWorked();
        // Asked three times because one question could not show that the answer is kept: working
        // the digest each time would make the difference 3 instead of 1.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(app.IsSelectionUnlocked(), s.unlocked);
        EXPECT_EQ(SelectionUnlockDigestsWorked() - before, quint64(s.digests));
    }
}

TEST_F(AppSettingsTest, RegistryFunctionsByIdUseTheStringTableNames)
{
    // Every named value of the table is a text of the string table.
    for (int i = 0; i < SettingTableSize(); ++i) {
        const SettingInfo& s = SettingTable()[i];
        if (s.nameId == 0)
            continue;
        SCOPED_TRACE(s.name);
        // The functions by id take the value's name from the string table and those by name use it
        // directly. If the two tables differed, both would work but on different values.
        EXPECT_EQ(LoadQuorString(s.nameId), QLatin1String(s.name));
        // Compares addresses, so the search has to return this very row. Two rows with the same id
        // or name would make one of them fail.
        EXPECT_EQ(FindSettingById(s.nameId), &s);
        EXPECT_EQ(FindSetting(QLatin1String(s.name)), &s);
    }
    EXPECT_EQ(LoadQuorString(kSettingsKeyId), QStringLiteral("software\\quor\\vdz"));

    // Id 223 stands for the value's name; the string table turns both ids into texts before the
    // store is touched.
    ASSERT_EQ(WriteUserRegistryDword(kSettingsKeyId, 223, 1), 1);
    int v = 0;
    EXPECT_EQ(ReadUserRegistryDword(kSettingsKeyId, 223, &v), 1);
    EXPECT_EQ(v, 1);
    // An id the table lacks gives an empty name, which neither reads nor writes.
    EXPECT_EQ(WriteUserRegistryDword(kSettingsKeyId, 999999, 1), 0);
    EXPECT_EQ(ReadUserRegistryDword(kSettingsKeyId, 999999, &v), 0);
    // The two writers answer differently for an unknown id: the DWORD one returned 0 above, the
    // string one returns 1.
    EXPECT_EQ(WriteUserRegistryString(kSettingsKeyId, 999999, QStringLiteral("x")), 1);

    // Raw values: a DWORD is four little-endian bytes.
    DWORD size = 4;
    QByteArray raw(4, '\0');
    // Id 181 is the name "hz", so the value written by id is read back by name on the next line.
    ASSERT_EQ(WriteUserRegistryDword(kSettingsKeyId, 181, 60), 1);
    ASSERT_EQ(ReadUserRegistryValue(key, QStringLiteral("hz"), raw.data(), &size), 1);
    // 60 is 0x3c, and the low byte comes first.
    EXPECT_EQ(raw, QByteArray::fromHex("3c000000"));
    const char five[5] = {1, 0, 0, 0, 0};
    // A DWORD has to be exactly four bytes; the fifth gets the write refused although it is zero.
    EXPECT_EQ(WriteUserRegistryValue(key, QStringLiteral("hz"), kRegDword, five, 5), 0);
    const QByteArray rec(44, '\x05');
    ASSERT_EQ(WriteUserRegistryValue(key, QStringLiteral("controllertoolboxwinplace"), kRegBinary, rec.constData(), 44), 1);
    size = 0;
    ASSERT_EQ(ReadUserRegistryValue(key, QStringLiteral("controllertoolboxwinplace"), nullptr, &size), 1);
    // As with the text above, a null buffer leaves the stored size in the variable.
    EXPECT_EQ(size, 44u);
    QByteArray back(44, '\0');
    ASSERT_EQ(ReadUserRegistryValue(key, QStringLiteral("controllertoolboxwinplace"), back.data(), &size), 1);
    EXPECT_EQ(back, rec);
    // A record of a name the table does not know: its size is asked first,
    // and a larger buffer takes it whole.
    const QByteArray hub(36, '\x07');
    // The raw functions store a record of any length. The 36 bytes here are kept as they are,
    // though a placement getter takes nothing but 44.
    ASSERT_EQ(WriteUserRegistryValue(key, QStringLiteral("hubtoolboxwinplace"), kRegBinary, hub.constData(), 36), 1);
    size = 0;
    ASSERT_EQ(ReadUserRegistryValue(key, QStringLiteral("hubtoolboxwinplace"), nullptr, &size), 1);
    EXPECT_EQ(size, 36u);
    QByteArray big(64, '\0');
    size = 64;
    ASSERT_EQ(ReadUserRegistryValue(key, QStringLiteral("hubtoolboxwinplace"), big.data(), &size), 1);
    // The size goes in as the room in the buffer, 64, and comes out as the bytes really copied.
    // Only the first 36 bytes of the buffer belong to the record.
    EXPECT_EQ(size, 36u);
    EXPECT_EQ(big.left(36), hub);
    size = 5;
    EXPECT_EQ(ReadUserRegistryValue(key, QStringLiteral("nosuchvalue"), big.data(), &size), 0);
    // A missing value leaves the size alone, so the result has to be checked before the size is
    // used.
    EXPECT_EQ(size, 5u);
}

TEST_F(AppSettingsTest, FileDialogStartsInTheLastFolderWithTheNameAlone)
{
    CScriptedUi ui;
    SFileNameRequest seen;
    QString answer;
    // Stands in for the file dialog. It copies the request before changing it, so the checks see
    // what the dialog was given, and it answers by the current content of the captured text: empty
    // means cancel, anything else is the chosen file with OK.
    ui.OnDialog(kFileNameDialogId, [&](void* data) {
        auto* r = static_cast<SFileNameRequest*>(data);
        seen = *r;
        if (answer.isEmpty())
            return int(kIdCancel);
        r->fileName = answer;
        return int(kIdOk);
    });

    // Cancel: nothing chosen, nothing remembered.
    QString name = QStringLiteral("/old/place/plan.vdz");
    EXPECT_EQ(app.PromptOpenFileName(&name, 61440, kOfnFileMustExist, 1), 0);
    // The caller's text keeps its full path after a cancel, though the dialog was given only the
    // name without its folder.
    EXPECT_EQ(name, QStringLiteral("/old/place/plan.vdz"));
    // The folder comes from the settings and not from the path passed in: /old/place is ignored,
    // and with nothing remembered the documents folder serves.
    EXPECT_EQ(seen.initialFolder, QuorPaths::DocumentsDir());
    EXPECT_EQ(seen.fileName, QStringLiteral("plan.vdz"));
    EXPECT_TRUE(seen.openDialog);
    // The caller passed only kOfnFileMustExist; the other two flags are added for each request.
    EXPECT_EQ(seen.flags, DWORD(kOfnHideReadOnly | kOfnOverwritePrompt | kOfnFileMustExist));
    EXPECT_EQ(seen.defaultExtension, QStringLiteral("vdz"));
    QString folder;
    EXPECT_EQ(store.ReadString(key, QStringLiteral("appopenlastpath"), &folder), false);

    // OK alone remembers nothing: the file may still fail to open or save.
    answer = QStringLiteral("/home/eng/projects/hotel.vdz");
    EXPECT_EQ(app.PromptOpenFileName(&name, 61440, 0, 0), 1);
    EXPECT_EQ(name, answer);
    // The last argument chooses the kind of dialog: 0 asks for a name to save under, 1 for a file
    // to open.
    EXPECT_FALSE(seen.openDialog);
    EXPECT_EQ(store.ReadString(key, QStringLiteral("appopenlastpath"), &folder), false);
    // Remembering the folder is the caller's part, done once the file has really been opened or
    // saved.
    app.SetAppOpenLastPath(QStringLiteral("/home/eng/projects"));

    answer = QStringLiteral("/home/eng/out/a.vdz");
    EXPECT_EQ(app.PromptOpenFileName(&name, 61440, 0, 1), 1);
    // Starts in the folder remembered above. The name offered below is that of the file chosen
    // last, because the prompt wrote it into the caller's text.
    EXPECT_EQ(seen.initialFolder, QStringLiteral("/home/eng/projects"));
    EXPECT_EQ(seen.fileName, QStringLiteral("hotel.vdz"));
}
