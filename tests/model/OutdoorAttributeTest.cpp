/*
 * Checks outdoor unit attributes: their stored byte layout, the reading of older schemas, the
 * model check, cloning and the display texts. The layout tests compare `Serialize` with a
 * `ByteRecord` written out by hand, so a change in field order or width must be made in both.
 * `Sample` feeds the layout, round-trip and clone tests, while the others start from a default
 * object. Tests that need the catalogue selection or the user's units first create a
 * `CQuorPipingApp`.
 */
#include <gtest/gtest.h>

#include "ByteRecord.h"
#include "services/QuorPipingApp.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "framework/Archive.h"
#include "framework/ScriptedUi.h"
#include "model/OutdoorAttribute.h"

namespace {

// Fields not set here keep their defaults, which the byte test also expects. Only the liquid size
// is flagged as given, so swapping the two neighbouring flags in the record would show up.
COutDoorAttribute Sample()
{
    COutDoorAttribute a;
    a.m_nCapacityCodeSum = 7;
    a.m_dCoolingCapacity = 22.4;
    a.m_dPipeLength = 12.5;
    a.m_nBends = 3;
    a.m_strModelName = QStringLiteral("ODU");
    a.m_nLayoutValue = 385;
    a.m_nItemKind = 71;
    a.m_nCounter = 2;
    a.m_dPipeLength1 = 1.5;
    a.m_nPipeBends2 = 4;
    a.m_addresses.Add(51);
    a.m_nOutdoorNumber = 9;
    a.m_strRefText = QStringLiteral("R1");
    a.m_bSeacoast = 1;
    a.m_dGasSize = 22.2;
    a.m_dLiquidSize = 9.52;
    a.m_bLiquidSizeGiven = 1;
    a.m_dExtraSize1 = 0.5;
    return a;
}

} // namespace

TEST(OutdoorAttribute, WritesTheWholeCurrentRecordByteForByte)
{
    COutDoorAttribute a = Sample();
    CArchive ar;
    a.Serialize(ar);

    ByteRecord r;
    r.I32(7).F64(22.4).F64(0).F64(0).F64(12.5).F64(0).I32(3).Str("ODU").I32(385).I32(71).I32(2);
    // Both lengths come before both bend counts: 1.5 is the length of pipe 1, the closing 4 the
    // bends of pipe 2.
    r.F64(1.5).F64(0).I32(0).I32(4);            // connection pipes 1 and 2
    r.F64(0).I32(0);                            // oil balance
    r.F64(0);                                   // water flow
    r.Ints({51}).I32(9);                        // addresses, outdoor number
    r.F64(0).F64(0).I32(0).I32(0);              // pipes 3 and 4
    r.F64(0).I32(0);                            // second circuit
    // `Sample` sets none of these six numbers. They are defaults, from the cooling dry bulb (35)
    // to the heating inlet water (20), and a new default changes the expected bytes.
    r.F64(35).F64(24).F64(7).F64(6).F64(30).F64(20).Str("R1");
    r.I32(0).I32(0).I32(1).I32(60).I32(60);     // brine, heating mode, seacoast, humidities
    r.F64(22.2).F64(9.52).F64(0).I32(0).I32(1); // gas, liquid, third; gas given, liquid given
    r.F64(0).F64(0).F64(0).F64(0.5);            // circuit gas, circuit liquid, extra 2, extra 1
    EXPECT_EQ(ar.Data().toHex(), r.Bytes().toHex());
}

TEST(OutdoorAttribute, OldSchemasReadOnlyTheirGroupsAndKeepTheDefaults)
{
    ByteRecord r;
    // The empty model name keeps the model check out of this read, which has no catalogue.
    r.I32(1).F64(2).F64(3).F64(4).F64(5).F64(6).I32(7).Str("").I32(8).I32(5).I32(9);
    r.F64(10).F64(11).I32(12).I32(13);
    CArchive ar(r.Bytes());
    // Must be set before `Serialize`, which chooses the groups to read by it. The round-trip test
    // sets no schema and gets the whole current record.
    ar.SetObjectSchema(1);
    COutDoorAttribute a;
    a.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0);
    EXPECT_EQ(a.m_nItemKind, 5);
    EXPECT_EQ(a.m_nCounter, 9);
    EXPECT_EQ(a.m_dPipeLength2, 11);
    EXPECT_EQ(a.m_nPipeBends2, 13);
    EXPECT_EQ(a.m_dOilBalanceLength, 0);
    EXPECT_EQ(a.m_addresses.GetSize(), 0);
    EXPECT_EQ(a.m_nOutdoorNumber, -1);
    EXPECT_EQ(a.m_dCoolingDryBulb, 35.0);
    EXPECT_EQ(a.m_dHeatingInletWater, 20.0);
    EXPECT_EQ(a.m_nCoolingHumidity, 60);
    EXPECT_EQ(a.m_nHeatingHumidity, 60);

    // Schema 3 adds the oil balance and the water flow, nothing more.
    r.F64(1.25).I32(2).F64(4.5);
    // `r` still holds the schema 1 bytes, so the appended group completes a schema 3 record. A
    // fresh archive and object keep the first read from hiding a missed field.
    CArchive ar3(r.Bytes());
    ar3.SetObjectSchema(3);
    COutDoorAttribute b;
    b.Serialize(ar3);
    EXPECT_EQ(ar3.BytesLeft(), 0);
    EXPECT_EQ(b.m_dOilBalanceLength, 1.25);
    EXPECT_EQ(b.m_nOilBalanceBends, 2);
    EXPECT_EQ(b.m_dWaterFlow, 4.5);
    EXPECT_EQ(b.m_nOutdoorNumber, -1);
}

TEST(OutdoorAttribute, CurrentRecordRoundTrips)
{
    COutDoorAttribute a = Sample();
    a.m_strModelName.clear(); // no catalogue here: an empty model skips the model check
    CArchive out;
    a.Serialize(out);
    CArchive in(out.Data());
    COutDoorAttribute b;
    b.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(b.m_strRefText, QStringLiteral("R1"));
    EXPECT_EQ(b.m_addresses.Values(), std::vector<std::int32_t>{51});
    EXPECT_EQ(b.m_dGasSize, 22.2);
    EXPECT_EQ(b.m_dExtraSize1, 0.5);
    EXPECT_EQ(b.m_bSeacoast, 1);
}

// The selection made here must still stand after the read, even though that read ends in an
// exception.
TEST(OutdoorAttribute, ModelCheckRunsOnReadingOnlyAndRestoresTheCatalogueSelection)
{
    CQuorPipingApp app;
    app.GetDeviceSpecCatalogue()->SetRefrigerant(3);
    app.GetDeviceSpecCatalogue()->SetFrequency(60);

    COutDoorAttribute a;
    a.m_strModelName = QStringLiteral("LFD-P250VM-E");
    a.m_nItemKind = 1;
    CArchive out;
    a.Serialize(out);
    EXPECT_EQ(a.m_strModelName, QStringLiteral("LFD-P250VM-E")); // saving changes nothing

    CScriptedUi ui;
    CArchive in(out.Data());
    COutDoorAttribute b;
    EXPECT_THROW(b.Serialize(in), CUserException);
    // Stops the test before `messages[0]` if nothing was reported.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("File contains unknown model (LFD-P250VM-E(K)) data. The project is not opened."));
    EXPECT_EQ(app.GetDeviceSpecCatalogue()->GetRefrigerant(), 3);
    EXPECT_EQ(app.GetDeviceSpecCatalogue()->GetFrequency(), 60);
}

TEST(OutdoorAttribute, KindFortyThreeStaysAndSkipsTheModelCheck)
{
    COutDoorAttribute a;
    a.SetItemKind(43);
    // Once the kind is 43 the setter ignores other values. Writing `m_nItemKind` directly, as
    // other tests do, bypasses this rule.
    a.SetItemKind(40);
    EXPECT_EQ(a.GetItemKind(), 43);
    a.m_strModelName = QStringLiteral("NOT-IN-CATALOGUE");
    EXPECT_NO_THROW(a.CheckModel());
}

// The caller owns the returned copy. Addresses and outdoor number fall back to empty and -1
// instead of taking 51 and 9, while the other fields checked are copied.
TEST(OutdoorAttribute, CloneDropsAddressesAndOutdoorNumber)
{
    COutDoorAttribute a = Sample();
    std::unique_ptr<CDeviceAttribute> c(a.Clone());
    auto* oc = dynamic_cast<COutDoorAttribute*>(c.get());
    ASSERT_NE(oc, nullptr);
    EXPECT_EQ(oc->m_addresses.GetSize(), 0);
    EXPECT_EQ(oc->m_nOutdoorNumber, -1);
    EXPECT_EQ(oc->m_strModelName, QStringLiteral("ODU"));
    EXPECT_EQ(oc->m_nItemKind, 71);
    EXPECT_EQ(oc->m_dGasSize, 22.2);
    EXPECT_EQ(oc->m_strRefText, QStringLiteral("R1"));
    EXPECT_EQ(oc->m_dExtraSize1, 0.5);
}

TEST(OutdoorAttribute, PipeLengthTextsByKind)
{
    COutDoorAttribute a;
    a.m_dPipeLength1 = 10;
    a.m_nPipeBends1 = 1;
    a.m_dPipeLength2 = 2.5;
    a.m_nPipeBends2 = 2;
    a.m_dPipeLength3 = 3;
    a.m_nPipeBends3 = 3;
    a.m_dPipeLength4 = 4;
    a.m_nPipeBends4 = 4;
    a.m_dOilBalanceLength = 1;
    a.m_nOilBalanceBends = 0;
    struct Case { int kind; const char* text; };
    // The kind decides which pipes are shown: 5 only the first, 6 and 86 the first two, 41 also
    // the oil balance. Kind 71 adds a second line with pipe 4 ahead of pipe 3.
    const Case cases[] = {
        {5, "10.0m ( 1 )"},
        {6, "10.0m ( 1 ) : 2.5m ( 2 )"},
        {86, "10.0m ( 1 ) : 2.5m ( 2 )"},
        {41, "10.0m ( 1 ) : 2.5m ( 2 )\nOil Balance : 1.0m ( 0 )"},
        {71, "10.0m ( 1 ) : 2.5m ( 2 )\n4.0m ( 4 ) : 3.0m ( 3 )"},
        {2, ""},
    };
    for (const Case& c : cases) {
        a.m_nItemKind = c.kind;
        // Starts non-empty so that kind 2 has to clear the text, not just leave it alone.
        QString text = QStringLiteral("x");
        a.GetPipeLengthText(text);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.kind;
    }
}

TEST(OutdoorAttribute, TextsFollowTheUserUnits)
{
    CQuorPipingApp app;
    COutDoorAttribute a;
    a.m_nItemKind = 5;
    a.m_dPipeLength1 = 10;
    a.m_nPipeBends1 = 1;
    // Exactly representable in binary, so two decimals meet a true tie: 2.13 expects rounding up,
    // where half-to-even would give 2.12.
    a.m_dCoolingCapacity = 2.125;

    // A null `cooling` means only the unit suffix is checked, not the converted number.
    struct Case { int feet, cal, btu; const char* length; const char* cooling; };
    const Case cases[] = {
        {0, 0, 0, "10.0m ( 1 )", "2.13kW"},
        {1, 0, 0, "32.8ft ( 1 )", "2.13kW"},
        {0, 1, 1, "10.0m ( 1 )", nullptr}, // kcal/h wins over BTU/h
        {0, 0, 1, "10.0m ( 1 )", nullptr},
    };
    for (const Case& c : cases) {
        // All three flags are set on each pass, so no case inherits units from the one before.
        app.SetUnitFeet(c.feet);
        app.SetUnitCal(c.cal);
        app.SetUnitBtu(c.btu);
        QString length, cooling;
        a.GetPipeLengthText(length);
        a.GetCoolingCapacityText(cooling);
        EXPECT_EQ(length, QString::fromLatin1(c.length));
        if (c.cooling)
            EXPECT_EQ(cooling, QString::fromLatin1(c.cooling));
        else if (c.cal)
            EXPECT_TRUE(cooling.endsWith(QLatin1String("kcal/h"))) << cooling.toStdString();
        else
            EXPECT_TRUE(cooling.endsWith(QLatin1String("BTU/h"))) << cooling.toStdString();
    }
}
