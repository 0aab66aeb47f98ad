/*
 * Fixes the stored form of systems, height conditions, corrections and design conditions, and
 * checks what cloning a system carries over. Objects are filled with values away from their
 * defaults, stored into an archive and compared with bytes built by hand. Older or damaged records
 * are made by cutting or patching the bytes of a current one, then read back through ReadOwned.
 * Missing fields must fall back to defaults, and impossible values must raise an archive
 * exception. Some results depend on the "Area" setting, which those tests write first and remove
 * at the end.
 */
#include <climits>
#include "ByteBuilder.h"
#include "SystemTestSupport.h"
#include "framework/Archive.h"
#include "framework/SettingsStore.h"
#include "systems/DesignCondition.h"
#include "systems/HeightCondition.h"
#include "systems/Revision.h"

using namespace systest;

namespace {

class SystemRecordTest : public SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        // The application object holds the file version, and Serialize gets no version argument,
        // so it is set before any test stores or reads a record.
        m_app->ProjectFileMajorVersion = 7;
        m_app->ProjectFileSubVersion = 5;
    }
};

// A tagged record starts with the class header (tag, schema and name) and can be read by
// ReadOwned; an untagged one holds the bare fields. The const_cast is needed because the same
// non-const Serialize also loads; a default-constructed archive makes it store.
QByteArray Store(const CObject& object, bool tagged)
{
    CArchive ar;
    if (tagged)
        ar.WriteObject(&object);
    else
        const_cast<CObject&>(object).Serialize(ar);
    return ar.Data();
}

// A K system with every stored member set away from its initial value.
CSystem* MarkedSystem(CSystem* s)
{
    s->GetHeightCondition() = CHeightCondition();
    CHeightCondition& h = s->GetHeightCondition();
    // These heights are exact in binary, so they can be compared with EXPECT_EQ after a round
    // trip.
    h.m_outdoor = 1.5;
    h.m_indoorHighest = 2.5;
    h.m_indoorLowest = 0.5;
    h.m_controllerMain = 3.25;
    h.m_controllerSub = 4.75;
    s->SetAutoPiping(1);
    s->SetAutoPipingPending(1);
    s->SetNetworkFlag(0);
    s->SetShowGroup(0);
    // Turning the addresses on also turns off the cooling capacity label, which a new system
    // shows, because these labels exclude one another.
    s->SetShowAddresses(1);
    s->SetUlFlag(1);
    s->SetSeriesConfirmed(0);
    s->SetExtent(CRect(1, 2, 300, 400));
    s->SetShowUnitName(0);
    s->SetShowPipeSize(0);
    s->SetName(QStringLiteral("North wing"));
    s->SetAutoSelectRequest(0);
    s->SetLayoutFlag(0);
    s->SetFreshAirFlag(1);
    for (int i = 0; i < CRevision::kCount; ++i) {
        // The stored values run from 1.0 to 1.75 in steps of 0.125. The working value 9.0 is a
        // marker that must not turn up in the file.
        s->GetRevision().m_stored[i] = 1.0 + i / 8.0;
        s->GetRevision().m_working[i] = 9.0;
    }
    return s;
}

// Adds up to 13 bytes, the offset at which the system's own fields begin.
constexpr int kHeaderBytes = 2 + 2 + 2 + 7;                 // tag, schema, name length, "CSystem"
// With seven corrections this is 12 + 56 = 68 bytes at the end of a system record.
constexpr int kTrailerBytes = 3 * 4 + CRevision::kCount * 8; // auto-select, layout, fresh air, revision

} // namespace

TEST_F(SystemRecordTest, CorrectionRecordIsSevenDoublesWithoutCountOrVersion)
{
    CRevision r;
    for (int i = 0; i < CRevision::kCount; ++i) {
        r.m_stored[i] = i * 0.5;
        r.m_working[i] = 3.0;
    }
    ByteBuilder expected;
    for (int i = 0; i < CRevision::kCount; ++i)
        expected.F64(i * 0.5);
    // 7 * 8 = 56 bytes are expected; a count or version in front would shift them and fail the
    // comparison.
    const QByteArray bytes = Store(r, false);
    EXPECT_EQ(bytes, expected.Data());
    CRevision back;
    // An archive built from bytes loads, so the same Serialize now fills the object.
    CArchive in(bytes);
    back.Serialize(in);
    EXPECT_EQ(back.m_stored[6], 3.0);
    // The working values are not part of the record, so they keep their initial 0.0 and not the
    // 3.0 set before storing.
    EXPECT_EQ(back.m_working[0], 0.0);
}

TEST_F(SystemRecordTest, HeightConditionWritesOneThenFiveHeights)
{
    CHeightCondition h;
    h.m_outdoor = 10.0;
    h.m_indoorHighest = 8.5;
    h.m_indoorLowest = 1.0;
    h.m_controllerMain = 4.0;
    h.m_controllerSub = 2.0;
    const QByteArray bytes = Store(h, false);
    // 4 + 5 * 8 = 44 bytes, the length that the offsets in the system tests below rely on.
    EXPECT_EQ(bytes, ByteBuilder().I32(1).F64(10.0).F64(8.5).F64(1.0).F64(4.0).F64(2.0).Data());
    // The leading number is read and passed over, whatever it holds.
    QByteArray other = bytes;
    // Turns the leading 1 into another number by changing its first byte; the heights behind it
    // must still be read correctly.
    other[0] = 7;
    CHeightCondition back;
    CArchive in(other);
    back.Serialize(in);
    EXPECT_EQ(back.m_indoorHighest, 8.5);
    EXPECT_EQ(back.m_controllerSub, 2.0);
}

TEST_F(SystemRecordTest, SystemRecordOfSchemaSixIsWrittenFieldByField)
{
    CSystem* s = MarkedSystem(AddSystem("K"));
    const QByteArray bytes = Store(*s, true);
    // After the header come the height condition, the two auto-piping flags, the network flag,
    // addresses, group and the UL flag. The next two zeros cover the series-confirmed flag and the
    // empty box; then follow the extent, six display switches and the name. The order is part of
    // the file format, so a change here breaks stored projects.
    const QByteArray head = ByteBuilder()
                                .NewClass("CSystem", 6)
                                .I32(1).F64(1.5).F64(2.5).F64(0.5).F64(3.25).F64(4.75)
                                .I32(1).I32(1).I32(0).I32(1).I32(0).I32(1)
                                .I32(0)
                                .I32(0)
                                .I32(1).I32(2).I32(300).I32(400)
                                .I32(0).I32(1).I32(1).I32(0).I32(0).I32(0)
                                .Str("North wing")
                                .Data();
    // Makes sure that something lies between head and trailer, so the slice taken for the root
    // below is not empty.
    ASSERT_GT(bytes.size(), head.size() + kTrailerBytes);
    EXPECT_EQ(bytes.left(head.size()), head);
    ByteBuilder tail;
    tail.I32(0).I32(0).I32(1);
    for (int i = 0; i < CRevision::kCount; ++i)
        tail.F64(1.0 + i / 8.0);
    // The trailer is compared from the end because the root in front of it has no fixed length
    // here.
    EXPECT_EQ(bytes.right(kTrailerBytes), tail.Data());
    // The root follows the name as an object of its own class.
    const QByteArray root = bytes.mid(head.size(), bytes.size() - head.size() - kTrailerBytes);
    // Just the two-byte tag that announces a new class is compared, which leaves the schema of the
    // outdoor device open.
    EXPECT_TRUE(root.startsWith(ByteBuilder().NewClass("COutDoorDevice", 0).Data().left(2)));
    EXPECT_NE(root.indexOf("COutDoorDevice"), -1);
}

TEST_F(SystemRecordTest, EverySchemaReadsTheFieldsItHas)
{
    // A region that sells UL and other systems: a stored UL flag stands as read.
    CSettingsStore::Instance().WriteString(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           QStringLiteral("USA (UL & non UL)"));
    CSystem* s = MarkedSystem(AddSystem("K"));
    // One full schema 6 record serves as the source of the older ones, which differ by the bytes
    // missing after the header.
    const QByteArray six = Store(*s, true);
    // Bytes of items 1 to 9, which older schemas lack from the front.
    const int itemEnd[] = {0, kHeaderBytes + 44, kHeaderBytes + 52, kHeaderBytes + 64, kHeaderBytes + 68, kHeaderBytes + 76};
    // Schema 0 is included as well: it must be read like schema 1.
    for (int schema = 0; schema <= 6; ++schema) {
        SCOPED_TRACE(schema);
        QByteArray bytes = six;
        const int effective = schema >= 2 && schema <= 6 ? schema : 1;
        int cut = 0;
        // Each case names the offset where the fields of that schema begin. Schema 3, for example,
        // drops 64 bytes: 44 of heights, two ints of auto-piping and three of network flag,
        // addresses and group. Its first field is then the UL flag.
        switch (effective) {
        case 6: cut = 0; break;
        case 5: cut = itemEnd[1]; break;
        case 4: cut = itemEnd[2]; break;
        case 3: cut = itemEnd[3]; break;
        case 2: cut = itemEnd[4]; break;
        default: cut = itemEnd[5]; break;
        }
        // The offsets count from the start of the record, so the header is subtracted: for schema
        // 5, 57 - 13 = 44 bytes go. Schema 6 keeps its bytes and skips this step, as its 0 would
        // give a negative length.
        if (cut)
            bytes.remove(kHeaderBytes, cut - kHeaderBytes);
        // The schema follows the two-byte tag, so its low byte is at index 2; the values used here
        // fit into that byte.
        bytes[2] = char(schema);
        CArchive in(bytes);
        std::unique_ptr<CSystem> back = in.ReadOwned<CSystem>();
        ASSERT_TRUE(back);
        // Reading to the exact end shows that the reader expected precisely the fields this schema
        // has. One field too many or too few would shift the ones behind it.
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(back->GetHeightCondition().m_controllerMain, effective >= 6 ? 3.25 : 0.0);
        EXPECT_EQ(back->GetAutoPiping(), effective >= 5 ? 1 : 0);
        EXPECT_EQ(back->GetAutoPipingPending(), effective >= 5 ? 1 : 0);
        // An absent network flag becomes -1, unset, and not 0, which is a real setting.
        EXPECT_EQ(back->GetNetworkFlag(), effective >= 4 ? 0 : -1);
        EXPECT_EQ(back->GetShowAddresses(), effective >= 4 ? 1 : 0);
        EXPECT_EQ(back->GetShowGroup(), effective >= 4 ? 0 : 1);
        // Without the stored UL flag, and with no record to ask, it becomes 0.
        EXPECT_EQ(back->GetUlFlag(), effective >= 3 ? 1 : 0);
        EXPECT_EQ(back->GetSeriesConfirmed(), effective >= 2 ? 0 : 1);
        EXPECT_EQ(back->GetExtent(), CRect(1, 2, 300, 400));
        EXPECT_EQ(back->GetShowUnitName(), 0);
        EXPECT_EQ(back->GetShowPipeSize(), 0);
        EXPECT_EQ(back->GetName(), QStringLiteral("North wing"));
        EXPECT_EQ(back->GetAutoSelectRequest(), 0);
        EXPECT_EQ(back->GetLayoutFlag(), 0);
        EXPECT_EQ(back->GetFreshAirFlag(), 1);
        // The last correction was stored as 1.0 + 6 / 8 = 1.75; it stands at the very end and
        // shows that the trailer was not shifted.
        EXPECT_EQ(back->GetRevision().m_stored[6], 1.75);
        EXPECT_EQ(back->GetRevision().m_working[0], 0.0);
        ASSERT_NE(back->GetRoot(), nullptr);
        // The owner is not taken from the old system: the devices read must point at the system
        // just built.
        EXPECT_EQ(back->GetRoot()->GetSystem(), back.get());
    }
    // The settings store is shared by the whole process, so the area has to go or it would
    // influence later tests.
    CSettingsStore::Instance().Remove(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"));
}

// A record older than the box (schema 1) keeps its units only in the tree:
// they join the box. A newer record whose tree holds a unit of its own
// (not a reference to a box unit) is refused.
TEST_F(SystemRecordTest, TreeUnitsJoinTheBoxOnlyWhenTheRecordHasNone)
{
    LoadCatalogue(CatalogueText().Indoor("K", "ROKA-P50", 50));
    CSystem* s = MarkedSystem(AddSystem("K"));
    // This is a reference to the live array, so assigning to an element changes the tree itself.
    CDeviceArray& branches = *s->GetRoot()->GetChildren();
    // The unit is made without entering the box, and the unique_ptr keeps ownership while the tree
    // merely points at it.
    std::unique_ptr<CDevice> unit(CreateDevice(s, s->GetRoot(), 17, branches.at(0)->GetRect(), QStringLiteral("ROKA-P50")));
    unit->SetModel(QStringLiteral("ROKA-P50"));
    // The original device is set aside and put back after storing. Otherwise the tree would lose
    // it and keep a pointer to a unit that dies with this test.
    CDevice* slot = branches[0];
    branches[0] = unit.get();
    // The record now claims an empty box while its tree contains a complete unit.
    const QByteArray six = Store(*s, true);
    branches[0] = slot;

    {
        CArchive in(six);
        try {
            in.ReadOwned<CSystem>();
            // Reaching this line means that the read did not throw, which is itself the failure.
            ADD_FAILURE() << "a unit the box does not hold was read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    }

    QByteArray one = six;
    one.remove(kHeaderBytes, 76); // items 1 to 9, the box among them
    // The schema byte must match the cut: a reader that still saw 6 would look for the removed
    // fields.
    one[2] = 1;
    CArchive in(one);
    std::unique_ptr<CSystem> back = in.ReadOwned<CSystem>();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetIndoorBoxCount(), 1);
    CIndoorDevice* placed = back->GetIndoorBoxUnit(0);
    // Box and tree must share one object: the box owns the unit and the tree refers to it.
    EXPECT_EQ(back->GetRoot()->GetChildren()->at(0), placed);
    EXPECT_EQ(placed->GetSystem(), back.get());
    EXPECT_EQ(placed->IsPlaced(), 1);
}

TEST_F(SystemRecordTest, UlFlagMissingFromTheFileComesFromTheArea)
{
    // This area settles a missing flag as 1, whereas the mixed area used in the schema test above
    // gives 0.
    CSettingsStore::Instance().WriteString(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           QStringLiteral("USA (UL)"));
    CSystem* s = MarkedSystem(AddSystem("K"));
    QByteArray bytes = Store(*s, true);
    // 68 bytes are 44 of heights, 8 of auto-piping, 12 of network flag, addresses and group, and 4
    // of the UL flag itself.
    bytes.remove(kHeaderBytes, 68);   // schema 2: items 1 to 7 missing
    bytes[2] = 2;
    CArchive in(bytes);
    std::unique_ptr<CSystem> back = in.ReadOwned<CSystem>();
    EXPECT_EQ(back->GetUlFlag(), 1);
    CSettingsStore::Instance().Remove(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"));
}

// A system holds -1 (unset), 0 or 1 and writes nothing else: a stored flag
// one past either end, or far beyond, is damage and refuses the record. The
// flag follows the height condition (44 bytes) and five ints: offset 64.
TEST_F(SystemRecordTest, AStoredUlFlagOtherThanMinusOneZeroOrOneRefusesTheRecord)
{
    CSettingsStore::Instance().WriteString(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           QStringLiteral("USA (UL & non UL)"));
    CSystem* s = MarkedSystem(AddSystem("K"));
    const QByteArray stored = Store(*s, true);
    const int at = kHeaderBytes + 64;
    // Proves that the offset 13 + 64 = 77 hits the flag, which MarkedSystem set to 1. If the
    // layout changes, the test stops here and does not patch some other field.
    ASSERT_EQ(stored.mid(at, 4), ByteBuilder().I32(1).Data());
    struct Case {
        std::int32_t flag;
        // The marker cannot be mistaken for a result, as the accepted flags read back as 0 or 1.
        int back; // -2: refused
    };
    // -1 settles from the units (none) and the tree (no model): 0.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {-2, -2}, {2, -2}, {7, -2}, {INT_MIN, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        QByteArray bytes = stored;
        // Four bytes replace four, so the fields behind the flag keep their offsets and nothing
        // else in the record is damaged.
        bytes.replace(at, 4, ByteBuilder().I32(c.flag).Data());
        CArchive in(bytes);
        if (c.back == -2) {
            try {
                in.ReadOwned<CSystem>();
                ADD_FAILURE() << "read";
            } catch (const CArchiveException& e) {
                // The cause differs from badIndex, which stands for a unit that the box does not
                // hold.
                EXPECT_EQ(e.m_cause, CArchiveException::outOfRange);
            }
            continue;
        }
        std::unique_ptr<CSystem> back = in.ReadOwned<CSystem>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetUlFlag(), c.back);
    }
    CSettingsStore::Instance().Remove(QString::fromLatin1(CSettingsStore::kUserKey), QStringLiteral("Area"));
}

TEST_F(SystemRecordTest, SeriesClassesKeepTheirClassThroughTheFile)
{
    for (const char* type : {"Q3", "GUHU", "DLV", "HVN"}) {
        SCOPED_TRACE(type);
        CSystem* s = AddSystem(type);
        // The flag matters for "DLV" and "GUHU", whose type code depends on it: 5 becomes 6 and 7
        // becomes 8. Equal codes thus show that the flag came through the file too.
        s->SetNetworkFlag(0);
        CArchive in(Store(*s, true));
        std::unique_ptr<CSystem> back = in.ReadOwned<CSystem>();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetTypeName(), s->GetTypeName());
        EXPECT_EQ(back->GetTypeCode(), s->GetTypeCode());
        // The heat-recovery family makes its rules while it reads itself.
        EXPECT_EQ(back->GetRules() != nullptr, s->GetRules() != nullptr);
    }
}

TEST_F(SystemRecordTest, CloneCopiesTreeBoxAndHeightsButNotTheCorrection)
{
    LoadCatalogue(CatalogueText().Indoor("K", "ROKA-P50", 50).Indoor("K", "ROKA-P63", 63).Branch("K", "TAV-J2", "ITEM_JOINT", 2));
    CSystem* s = MarkedSystem(AddSystem("K"));
    CDevice* joint = Hang(s->GetRoot(), 0, 7, "TAV-J2");
    Hang(joint, 0, 17, "ROKA-P50");
    Hang(joint, 1, 17, "ROKA-P63");
    BoxUnit(s, "ROKA-P50");
    BoxUnit(s, "ROKA-P63");
    // Two units hang in the tree and two wait in the box. The box counts both kinds, hence 4 here
    // and 2 placed ones in the copy.
    ASSERT_EQ(s->GetIndoorBoxCount(), 4);
    std::unique_ptr<CSystem> copy = s->Clone();
    EXPECT_EQ(copy->GetIndoorBoxCount(), 4);
    EXPECT_EQ(copy->CountPlacedBoxUnits(), 2);
    EXPECT_EQ(copy->CountIndoorUnits(), 2);
    for (int i = 0; i < copy->GetIndoorBoxCount(); ++i) {
        EXPECT_EQ(copy->GetIndoorBoxUnit(i)->GetSystem(), copy.get());
        // Looking up each copied unit in the original's box must fail, because a shared unit would
        // have two owners.
        EXPECT_EQ(s->FindInIndoorBox(copy->GetIndoorBoxUnit(i)), -1);
    }
    EXPECT_EQ(copy->GetHeightCondition().m_controllerSub, 4.75);
    // The original holds 1.0 here, so 0.0 shows that the copy starts with a fresh correction.
    EXPECT_EQ(copy->GetRevision().m_stored[0], 0.0);
    EXPECT_EQ(copy->GetName(), s->GetName());
    EXPECT_EQ(copy->GetShowGroup(), 0);
    EXPECT_EQ(copy->GetShowAddresses(), 1);
    EXPECT_EQ(copy->GetUlFlag(), 1);
}

// Undo and Copy System give back the diagram as the user left it: every
// display switch away from its default, each of the four exclusive labels
// in turn.
TEST_F(SystemRecordTest, CloneKeepsEveryDisplaySwitch)
{
    using Get = int (CSystem::*)() const;
    // Pairs each getter with a name, so that a failure in the loop below says which switch was
    // lost.
    const std::pair<const char*, Get> switches[] = {
        {"unit name", &CSystem::GetShowUnitName},
        {"unit description", &CSystem::GetShowUnitDescription},
        {"pipe length", &CSystem::GetShowPipeLength},
        {"pipe size", &CSystem::GetShowPipeSize},
        {"capacity cooling", &CSystem::GetShowCapacityCooling},
        {"capacity heating", &CSystem::GetShowCapacityHeating},
        {"capacity both", &CSystem::GetShowCapacityBoth},
        {"description box", &CSystem::GetShowDescriptionBox},
        {"20130", &CSystem::GetOption20130},
        {"error message", &CSystem::GetShowErrorMessage},
        {"pipe bends", &CSystem::GetShowPipeBends},
        {"addresses", &CSystem::GetShowAddresses},
        {"group", &CSystem::GetShowGroup},
    };
    const struct {
        const char* label;
        void (CSystem::*set)(int);
    } labels[] = {{"addresses", &CSystem::SetShowAddresses},
                  {"capacity heating", &CSystem::SetShowCapacityHeating},
                  {"capacity both", &CSystem::SetShowCapacityBoth}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.label);
        CSystem* s = AddSystem("K");
        // These nine switches are on in a new system, so 0 is the value that a forgotten copy step
        // would reveal.
        s->SetShowUnitName(0);
        s->SetShowUnitDescription(0);
        s->SetShowPipeLength(0);
        s->SetShowPipeSize(0);
        s->SetShowDescriptionBox(0);
        s->SetOption20130(0);
        s->SetShowErrorMessage(0);
        s->SetShowPipeBends(0);
        s->SetShowGroup(0);
        (s->*l.set)(1);
        std::unique_ptr<CSystem> copy = s->Clone();
        // Compares with the original and not with fixed numbers, so one loop serves whichever
        // label is on.
        for (const auto& [name, get] : switches)
            EXPECT_EQ((copy.get()->*get)(), (s->*get)()) << name;
        // Only the chosen label is on, and nothing stayed at its default.
        EXPECT_EQ(copy->GetShowCapacityCooling(), 0);
        EXPECT_EQ(copy->GetShowGroup(), 0);
        EXPECT_EQ(copy->GetOption20130(), 0);
    }
}

TEST_F(SystemRecordTest, DesignConditionRecordOfEverySchema)
{
    CDesignCondition c;
    c.m_coolIndoorWb = 18.5;
    c.m_coolIndoorRh = 45;
    c.m_coolIndoorDb = 26.0;
    c.m_coolOutdoorDb = 33.0;
    c.m_heatIndoorDb = 21.0;
    c.m_heatOutdoorWb = 5.5;
    c.m_coolOutdoorRh = 41;
    c.m_coolOutdoorWb = 23.5;
    c.m_heatOutdoorRh = 85;
    c.m_heatOutdoorDb = 6.5;
    c.m_areaName = QStringLiteral("Coast");
    c.m_coolInletWater = 29.0;
    c.m_heatInletWater = 19.0;
    c.m_perUnitTemperatures = 1;
    // These fields are common to the three schemas. The two humidity values of cooling and the one
    // of heating are 32-bit ints between the doubles, so the order cannot be changed without
    // shifting the rest.
    const QByteArray body = ByteBuilder()
                                .F64(18.5).I32(45).F64(26.0).F64(33.0).F64(21.0).F64(5.5).I32(41).F64(23.5).I32(85)
                                .F64(6.5).Str("Coast")
                                .Data();
    const QByteArray water = ByteBuilder().F64(29.0).F64(19.0).Data();
    const QByteArray perUnit = ByteBuilder().I32(1).Data();
    // The current record is the plain sequence of the three parts, which is why an older record is
    // simply a shorter beginning of it.
    EXPECT_EQ(Store(c, true), ByteBuilder().NewClass("CDesignCondition", 3).Bytes(body + water + perUnit).Data());

    // Older schemas lack fields from the end: schema 1 takes the water
    // temperatures from the defaults, schema 2 leaves the per-unit flag.
    const struct {
        int schema;
        QByteArray fields;
        // The stored inlet temperature is 29.0 and the default is 30.0, so the result tells which
        // of the two was used.
        double coolWater;
        int perUnit;
    } cases[] = {
        {1, body, 30.0, 0},
        {2, body + water, 29.0, 0},
        {3, body + water + perUnit, 29.0, 1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.schema);
        // The header is rebuilt with the schema of the case, since the reader decides by it how
        // many fields to expect.
        CArchive in(ByteBuilder().NewClass("CDesignCondition", std::uint16_t(t.schema)).Bytes(t.fields).Data());
        std::unique_ptr<CDesignCondition> back = in.ReadOwned<CDesignCondition>();
        ASSERT_TRUE(back);
        EXPECT_EQ(in.BytesLeft(), 0);
        EXPECT_EQ(back->m_heatOutdoorRh, 85);
        EXPECT_EQ(back->m_heatOutdoorDb, 6.5);
        EXPECT_EQ(back->m_areaName, QStringLiteral("Coast"));
        EXPECT_EQ(back->m_coolInletWater, t.coolWater);
        EXPECT_EQ(back->m_perUnitTemperatures, t.perUnit);
    }
}
