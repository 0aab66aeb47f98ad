// The control model in the project file: every class of the centralized
// control with every field set, the expansion controllers, the LAN tree and
// the rooms; their references checked when read.
#include <functional>
#include <set>
#include <QFile>
#include <QTemporaryDir>
#include "DocumentTestSupport.h"
#include "support/Fixtures.h"
#include "support/GoldenReview.h"
#include "calclib/interface/Corvalis.h"
#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "framework/Exceptions.h"
#include "framework/StringTable.h"
#include "framework/TextFile.h"
#include "document/Room.h"

using namespace doctest;

namespace {

// Control records in the process-wide catalogue, added once.
void AddControlRecords()
{
    // The catalogue outlives a single test and SetUp runs many times in one process, so each
    // record is looked up before it is added. A new record here needs the same check.
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    const char* lines[] = {
        ",syscon,Central controller,C-DE-200,ITEM_SC12,50,,,50,50,1",
        ",syscon,Expansion controller,C-DE-50,ITEM_SC8,50,,,50,50,0",
        ",syscon,RZ Adapter,C-ZI-50,ITEM_SC9,50,,,50,50,1",
        ",syscon,Central controller,C-RE-50,ITEM_SC15,50,,,50,50,1",
        ",syscon,VXC Adapter,C-VX10,ITEM_SC16,50,,,16,16,0",
        ",syscon,Expansion controller,C-YG50,ITEM_SC18,50,,,50,50,0",
    };
    for (const char* line : lines) {
        // Column 3 is the model, counting from the empty column 0 before the first comma: in
        // ",syscon,Central controller,C-DE-200,..." Text(3) gives "C-DE-200", the key for the
        // lookup.
        const CCsvRow row(line);
        if (!catalogue->FindSystemControllerSpec(row.Text(3)))
            catalogue->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(row));
    }
    if (!catalogue->FindRemoteControllerSpec(QStringLiteral("C-RC")))
        catalogue->AddRemoteControllerSpec(
            std::make_unique<CRemoteControllerSpec>(CCsvRow(",remcon,Remote controller,C-RC,ITEM_RC2,50")));
    if (!catalogue->FindPiAiDidoSpec(QStringLiteral("C-PI")))
        catalogue->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(",dcmc,PI controller,C-PI,ITEM_DCMC1,50")));
    // Returning early is enough of a guard only because this record is the last one. Anything
    // added below it would be skipped from the second call on.
    if (catalogue->FindAerwynSpec(QStringLiteral("C-AW")))
        return;
    catalogue->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(",aerwyn,Aerwyn,C-AW,ITEM_AW1,50")));
}

// Builds a control item outside any document, with its model and a chosen id. The caller owns it
// until it is moved into a project, a group or an entry. The fixture uses ids 11 to 18, one for
// each item, so the saved bytes and the id checks do not depend on creation order.
template <class T>
std::unique_ptr<T> Item(const char* model, std::uint64_t id)
{
    auto item = std::make_unique<T>();
    item->m_strModel = QLatin1String(model);
    item->m_id.SetValue(id);
    return item;
}

// Gives an empty array both for an empty file and for one that cannot be opened, so a caller that
// needs the content has to check for emptiness itself.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// One control system holding one of everything, with every field set.
class ControlFileTest : public DocumentTest {
protected:
    // Builds the whole document from nothing. BadReferencesAndValuesRefuseTheFile calls it again
    // after TearDown for each of its cases, so nothing here may rely on state left by an earlier
    // call.
    void SetUp() override
    {
        DocumentTest::SetUp();
        // Ids of the file come from a known start; the counter is put back after.
        m_counter = CUniqueId::PeekCounter();
        // Ids drawn from 1000 upwards stay clear of the fixed ids 11 to 18 given to the control
        // items below.
        CUniqueId::ResetCounterForTests(1000);
        // The sequence counter gets a fixed start too, so the indoor unit made below takes the
        // same number in each run, whatever tests ran before.
        CIndoorAttribute::SetSequenceCounter(40);
        AddControlRecords();
        LoadCatalogue(CatalogueText().Outdoor("K", "TAVK-P200").Indoor("K", "RONE-P36", 36));
        ASSERT_EQ(m_doc->OnNewDocument(), 1);
        // A new project is dated today; the golden file holds a fixed day.
        m_doc->GetProjectProperty()->SetDate(QStringLiteral("20261214"));
        CProject& p = Project();
        p.SetName(QStringLiteral("Tower"));
        CSystem* k = p.GetCurrentSystem();
        k->SetUlFlag(0);
        unit = BoxUnit(k, "RONE-P36");

        // The local unique_ptr hides the member of the same name, hence the this-> below. The
        // project takes ownership through the move, and the member keeps only the plain pointer
        // that the append returns. The same pattern is used for the expansion controller and the
        // ventilation unit.
        auto central = Item<CSystemController>("C-DE-200", 11);
        central->m_nConnection = 1;
        central->m_addresses.Add(201);
        // An IP address is held as one number with its first part in the highest byte: C0 A8 01 02
        // is 192.168.1.2.
        central->m_nIPAddress = 0xC0A80102;
        central->m_strSymbol = QStringLiteral("SC1");
        central->m_strName = QStringLiteral("Own name");
        central->m_nToBMS = 1;
        this->central = p.AppendSystemController(std::move(central));
        auto expansion = Item<CSystemController>("C-YG50", 12);
        // 0xD3 is 211, so this is 192.168.1.211. The copy test expects the same address for this
        // controller's copy.
        expansion->m_nIPAddress = 0xC0A801D3;
        this->expansion = p.AppendSystemController(std::move(expansion));

        auto aerwyn = Item<CAerwyn>("C-AW", 13);
        aerwyn->m_strGroupName = QStringLiteral("Lobby");
        aerwyn->m_strDescription = QStringLiteral("Hall");
        aerwyn->m_addresses.Add(5);
        aerwyn->m_nConnection = 1;
        aerwyn->m_strReference = QStringLiteral("R-7");
        aerwyn->m_nMain = 1;
        this->aerwyn = p.AppendAerwyn(std::move(aerwyn));

        auto group = std::make_unique<CGroup>();
        group->SetName(QStringLiteral("North"));
        group->m_nNumber = 2;
        CGroup* g = p.AppendGroup(std::move(group));
        // The unit has to be a member before it is interlocked, because the link to the
        // ventilation unit is kept in the group's member entry (m_units[i]->m_pAerwyn) and not in
        // the unit.
        g->AddIndoorUnit(unit);
        g->SetInterlockedAerwyn(unit, this->aerwyn);
        auto rc = Item<CRemoteController>("C-RC", 14);
        rc->m_addresses.Add(101);
        rc->m_strLinkedModel = QStringLiteral("C-DE-200");
        rc->m_nStandard = 1;
        g->AddRemoteController(std::move(rc));
        // The group only refers to this controller and to the ventilation unit, which the project
        // owns. The remote controller and the VXC item are moved in and belong to the group.
        // Saving and copying must therefore keep the first two as references to the project's own
        // objects.
        g->AddSystemController(this->central);
        g->AddAerwyn(this->aerwyn);
        auto vxc = Item<CVXC>("C-VX10", 15);
        vxc->m_addresses.Add(202);
        vxc->m_nConnection = 0;
        vxc->m_nPowerSource = 2;
        vxc->m_strText = QStringLiteral("VXC text");
        vxc->m_nAiAo = 0;
        g->AddVXC(std::move(vxc));

        auto dcmc = Item<CDCMC>("C-PI", 16);
        dcmc->m_addresses.Add(7);
        // Index 0 is the project's only system. On reading, the index is turned into the m_pSystem
        // pointer, which the read-back test checks.
        dcmc->m_nSystemIndex = 0;
        // The patch in BadReferencesAndValuesRefuseTheFile searches for the bytes of this model,
        // these 3 contacts and system index 0. Change one of these values and the search there
        // must change with it.
        dcmc->m_nContacts = 3;
        dcmc->m_nConnection = 1;
        dcmc->m_monitoredDevices = {QStringLiteral("Pump"), QStringLiteral("Fan")};
        p.AppendDcmc(std::move(dcmc));
        auto own = Item<CSystemController>("C-ZI-50", 17);
        own->m_nIPAddress = 0xC0A80151;
        // The project's own controller is kept apart from m_systemControllers, so the counts of 2
        // in the tests leave it out.
        p.SetOwnController(std::move(own));
        p.m_powerSupplyModel = 1;
        p.m_powerSupplyNotUsed = 1;
        p.m_aerwynWithoutQBus = 1;

        // This entry is created first and the linked one second. The tests reach them by index, 0
        // for this one and 1 for the linked one.
        entry = m_doc->AddEcController();
        entry->SetSymbol(QStringLiteral("EC"));
        entry->SetModel(QStringLiteral("C-DE-200"));
        entry->SetIpAddress(0xC0A80105);
        entry->m_numbers.Add(3);
        // The slot holds a reference to the project's expansion controller, while the adapter set
        // below is moved in and owned by the entry.
        entry->AddSystemController(this->expansion);
        auto adapter = Item<CSystemController>("C-ZI-50", 18);
        adapter->m_strName = QStringLiteral("Unit 2");
        adapter->m_nIPAddress = 0xC0A80152;
        entry->SetAdapter(std::move(adapter));
        linked = m_doc->AddEcController();
        // The linked entry gets neither symbol nor name. The read-back test expects its GetName to
        // give the control system's name, "Tower".
        linked->m_pLinked = this->expansion;
        linked->m_nKind = CEcController::kKindLinked;

        CHubItem* root = m_doc->GetLanTree().GetRoot();
        // The kind has to be set before the children are reached, since the slots under an item
        // depend on its kind. The hub set below has four, and all four are filled.
        root->SetKind(kHubPc, nullptr, nullptr);
        root->m_strSymbol = QStringLiteral("PC");
        root->m_strName = QStringLiteral("Office PC");
        root->m_nIpAddress = 0xC0A80196;
        root->m_nUseUps = 1;
        root->m_nUsePrinter = 1;
        CHubItem* hub = root->GetChild(0);
        hub->SetKind(kHubHub5, nullptr, nullptr);
        hub->m_strSymbol = QStringLiteral("H");
        hub->m_strName = QStringLiteral("Hub");
        hub->GetChild(0)->SetKind(kHubSystemController, this->central, nullptr);
        // This item carries both the expansion controller and the entry linked to it, so removing
        // either one has to clear the slot.
        hub->GetChild(1)->SetKind(kHubEcController, this->expansion, linked);
        // The adapter is shared between its owning entry and this LAN item. When the entry goes,
        // the slot has to be emptied as well.
        hub->GetChild(2)->SetKind(kHubSystemController, entry->GetAdapter(), nullptr);
        hub->GetChild(3)->SetKind(kHubJace, nullptr, nullptr);
        hub->GetChild(3)->m_nIpAddress = 0xC0A801B5;

        auto room = std::make_unique<CRoom>();
        room->m_strName = QStringLiteral("Room 1");
        room->m_dCoolingTotal = 2.5;
        room->m_dCoolingSensible = 2.0;
        room->m_dHeating = 3.0;
        // The Btu values are the plain ones times 3412, the Btu/h in a kW: 2.5 gives 8530, 2.0
        // gives 6824 and 3.0 gives 10236. They are set by hand here, so change both halves of a
        // pair together.
        room->m_dCoolingTotalBtu = 8530.0;
        room->m_dCoolingSensibleBtu = 6824.0;
        room->m_dHeatingBtu = 10236.0;
        room->m_dCoolingDryBulb = 27.0;
        room->m_nCoolingHumidity = 47;
        room->m_dCoolingWetBulb = 19.5;
        room->m_dHeatingDryBulb = 20.0;
        // The room owns this unit. It is a separate object from the fixture's unit and belongs to
        // no system.
        room->AddIndoorUnit(std::make_unique<CIndoorDevice>(nullptr, nullptr, 12, CRect(0, 0, 72, 16)));
        m_doc->AppendRoom(std::move(room));
    }

    // The counter is put back last, after the base class has finished, so that later tests carry
    // on from the value found before SetUp.
    void TearDown() override
    {
        DocumentTest::TearDown();
        CUniqueId::ResetCounterForTests(m_counter);
    }

    // Read anew by each SetUp. A test that repeats SetUp must call TearDown first, or this would
    // take up a value from the test range and the real one would be lost.
    std::uint64_t m_counter = 0;
    // None of these pointers owns its object. They name the document built by SetUp, so after a
    // successful OpenFromBytes they must be fetched again before they are used.
    CIndoorDevice* unit = nullptr;
    CSystemController* central = nullptr;
    CSystemController* expansion = nullptr;
    CAerwyn* aerwyn = nullptr;
    CEcController* entry = nullptr;
    CEcController* linked = nullptr;
};

TEST_F(ControlFileTest, EveryControlRecordReadsBackAndWritesTheSameBytes)
{
    const QByteArray first = Save();
    ASSERT_EQ(m_doc->OpenFromBytes(first, QStringLiteral("all.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    const QByteArray second = Save();
    // The sizes are compared first, because the comparisons below cut both files at the same
    // offsets.
    ASSERT_EQ(second.size(), first.size());
    // Only the save counter differs.
    EXPECT_EQ(second.mid(20), first.mid(20));
    // The four bytes at offsets 16 to 19 are left out. They follow the "VDZ7" tag and three 4-byte
    // numbers, 4 + 4 + 4 + 4 = 16, and hold the save counter.
    EXPECT_EQ(second.left(16), first.left(16));

    CProject& p = Project();
    // From here on the lists hold the objects made by the read. The checks go by position in these
    // lists and not by the fixture's pointers.
    ASSERT_EQ(p.m_systemControllers.size(), 2u);
    EXPECT_EQ(p.m_systemControllers[0]->m_pOwner, &p);
    EXPECT_EQ(p.m_systemControllers[0]->m_strName, QStringLiteral("Own name"));
    ASSERT_EQ(p.m_groups.size(), 1u);
    const CGroup* g = p.m_groups[0];
    ASSERT_EQ(g->m_systemControllers.size(), 1u);
    // Comparing pointers shows that the group refers to the project's own object. A second object
    // with equal fields would fail here.
    EXPECT_EQ(g->m_systemControllers[0], p.m_systemControllers[0]);
    ASSERT_EQ(g->m_aerwyns.size(), 1u);
    EXPECT_EQ(g->m_aerwyns[0], p.m_aerwyns[0]);
    EXPECT_EQ(g->m_units[0]->m_pAerwyn, p.m_aerwyns[0]);
    ASSERT_EQ(g->m_vxcs.size(), 1u);
    EXPECT_EQ(g->m_vxcs[0]->m_strText, QStringLiteral("VXC text"));
    ASSERT_EQ(p.m_dcmcs.size(), 1u);
    // The record holds only the system's index. The reader looked it up and bound the pointer to
    // the first system.
    EXPECT_EQ(p.m_dcmcs[0]->m_pSystem, p.m_systems[0].get());
    ASSERT_TRUE(p.GetOwnController());
    EXPECT_EQ(p.GetOwnController()->m_pOwner, &p);
    EXPECT_EQ(p.m_powerSupplyNotUsed, 1);
    EXPECT_EQ(p.m_aerwynWithoutQBus, 1);

    ASSERT_EQ(m_doc->GetEcControllerCount(), 2);
    const CEcController* e = m_doc->GetEcController(0);
    // The expansion controller was appended second, so it is at index 1 of the project's list.
    EXPECT_EQ(e->GetSystemController(0), p.m_systemControllers[1]);
    ASSERT_TRUE(e->GetAdapter());
    EXPECT_EQ(e->GetAdapter()->m_strName, QStringLiteral("Unit 2"));
    EXPECT_EQ(m_doc->GetEcController(1)->m_pLinked, p.m_systemControllers[1]);
    EXPECT_TRUE(m_doc->GetEcController(1)->IsLinked());
    EXPECT_EQ(m_doc->GetEcController(1)->GetName(), QStringLiteral("Tower"));

    const CHubItem* root = m_doc->GetLanTree().GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetKind(), int(kHubPc));
    const CHubItem* hub = root->GetChild(0);
    ASSERT_EQ(hub->GetSlotCount(), 4);
    EXPECT_EQ(hub->GetParent(), root);
    EXPECT_EQ(hub->GetChild(0)->GetSystemController(), p.m_systemControllers[0]);
    // The LAN item has to find the entry object that was read, which shows that references across
    // the two structures survive the round trip.
    EXPECT_EQ(hub->GetChild(1)->GetEcController(), m_doc->GetEcController(1));
    // An adapter an entry holds stays in the tree; only control systems' kind-83 ones are released.
    EXPECT_EQ(hub->GetChild(2)->GetSystemController(), e->GetAdapter());
    EXPECT_EQ(hub->GetChild(3)->GetIpAddress(), 0xC0A801B5u);

    ASSERT_EQ(m_doc->GetRoomCount(), 1);
    EXPECT_EQ(m_doc->GetRoom(0)->m_nCoolingHumidity, 47);
    EXPECT_EQ(m_doc->GetRoom(0)->GetUnitCount(), 1);
    // The room has a unit but none is selected: after reading, the current unit is -1 and not 0.
    EXPECT_EQ(m_doc->GetRoom(0)->m_nCurrentUnit, -1);
}

// control_all.vdz, read byte by byte against the file layout: the header
// ("VDZ7", sub-version 5, area -1, -1); the project property record (class
// tag and schema 4, the date 20261214, four empty texts, 50 Hz, refrigerant
// 3, seven empty texts, LAN 0, six CAD flags 0); the central controller's
// record (model, connection 1, id 11, one address 201, IP 192.168.1.2 low
// byte first, symbol SC1, its own name, To BMS 1) and the remote
// controller's (model, id 14, one address 101, linked model C-DE-200,
// included 1). The other records are as the code wrote them and were
// read back field by field by the tests above.
TEST_F(ControlFileTest, GoldenFileOfEveryControlClass)
{
    const QString path = FixturePath(QStringLiteral("document/control_all.vdz"));
    const QByteArray saved = Save();
    WriteGoldenForReview(path, saved);
    const QByteArray golden = ReadFile(path);
    // Stops here when the fixture cannot be read, so a missing file is not mistaken for a change
    // in the bytes.
    ASSERT_FALSE(golden.isEmpty()) << path.toStdString();
    // Here the whole file is compared, save counter included, since this is the first save of a
    // freshly built document. Further down the document has been opened and saved again, and the
    // counter is left out.
    EXPECT_EQ(saved, golden);
    // Open and save again: the same bytes but the save counter.
    ASSERT_EQ(m_doc->OpenFromBytes(golden, path), 1) << m_doc->GetLastFileError().toStdString();
    const QByteArray again = Save();
    EXPECT_EQ(again.left(16), golden.left(16));
    EXPECT_EQ(again.mid(20), golden.mid(20));
}

// Each bad file is refused with a message naming the fault, and the document
// keeps what it held.
TEST_F(ControlFileTest, BadReferencesAndValuesRefuseTheFile)
{
    // One way of making a bad file. spoil changes the document before it is saved, patch changes
    // the saved bytes, and reason is a part of the message expected on opening. A case that gives
    // no patch gets the one that returns the bytes unchanged.
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* reason;
        // Bytes the program itself never writes are made from a saved file.
        std::function<QByteArray(QByteArray)> patch = [](QByteArray b) { return b; };
    };
    // Declared outside the table because the lambdas capture it by reference and run only later,
    // in the loop. They also read central, unit, entry and linked at that time, so they see the
    // objects of the latest SetUp.
    CProject* second = nullptr;
    const Case cases[] = {
        {"a group naming another control system's controller",
         [&] {
             m_doc->AddControlSystem(QStringLiteral("Other"));
             second = m_doc->GetCurrentProject();
             // The fixture's central controller belongs to the first control system, so a group of
             // the new one that refers to it crosses the border between the two.
             second->AppendGroup(std::make_unique<CGroup>())->AddSystemController(central);
         },
         "a group names a system controller of another control system"},
        {"a member naming another control system's ventilation unit",
         [&] {
             m_doc->AddControlSystem(QStringLiteral("Other"));
             second = m_doc->GetCurrentProject();
             second->AppendAerwyn(std::make_unique<CAerwyn>());
             // The other way round from the case above: the group is in the first control system
             // and the ventilation unit in the second.
             m_doc->GetProject(0)->m_groups[0]->SetInterlockedAerwyn(unit, second->m_aerwyns[0]);
         },
         "a group member names a ventilation unit of another control system"},
        {"a PI/AI/DIDO controller naming no system", [] {}, "names system 1 of 1",
         [](QByteArray b) {
             // Model "C-PI", 3 contacts, system index 0 -> 1.
             const QByteArray stored = Bytes().str("C-PI").i32(3).i32(0);
             // The model alone might occur elsewhere, so the search takes in the contacts and the
             // system index that follow it in the record.
             const qsizetype at = b.indexOf(stored);
             EXPECT_GE(at, 0);
             // Old and new bytes have the same length, so nothing else in the file moves. With one
             // system only index 0 exists, and index 1 gives the message "names system 1 of 1".
             return b.replace(at, stored.size(), Bytes().str("C-PI").i32(3).i32(1).data());
         }},
        {"an entry slot naming an adapter", [&] { linked->AddSystemController(entry->GetAdapter()); },
         "holds a controller of no control system"},
        {"an entry linking an adapter", [&] { linked->m_pLinked = entry->GetAdapter(); },
         "links a controller of no control system"},
    };
    // A value the reader refuses is refused by the save already.
    central->SetAddress(0, 65536);
    // 65536 is one more than a 16-bit word can hold.
    EXPECT_ANY_THROW(Save());
    // The good address is put back so that the next save can fail only on the system index.
    central->SetAddress(0, 201);
    Project().m_dcmcs[0]->m_nSystemIndex = 1;
    // The save itself refuses index 1 when there is just one system. That is why the case in the
    // table has to patch the bytes instead of setting the field.
    EXPECT_THROW(Save(), CInvalidArgException);
    for (const Case& c : cases) {
        // Each case starts from a fresh document, because spoil leaves the one it worked on
        // damaged. The extra calls come in pairs, so the framework's own TearDown still finds a
        // document that has been set up.
        TearDown();
        SetUp();
        c.spoil();
        // The save has to succeed with the spoilt references in place. These faults are found only
        // when the file is opened.
        const QByteArray bad = c.patch(Save());
        // The first two cases add a control system and leave it current, so the first one is
        // selected again before the file is opened.
        m_doc->SelectControlSystem(0);
        // The count is 2 for the cases that add a control system and 1 for the others, so it is
        // taken here instead of being written into the check.
        const int projects = m_doc->GetProjectCount();
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OpenFromBytes(bad, QStringLiteral("bad.vdz")), 0) << c.what;
        ASSERT_EQ(m_ui.messages.size(), 1u) << c.what;
        EXPECT_TRUE(m_ui.messages[0].text.contains(QLatin1String(c.reason))) << c.what << ": "
                                                                              << m_ui.messages[0].text.toStdString();
        EXPECT_EQ(m_doc->GetProjectCount(), projects) << c.what;
        // The document still open is the spoilt one from which the bytes were made. A refused file
        // must leave it in place, with its name, entries and room.
        EXPECT_EQ(m_doc->GetProject(0)->GetName(), QStringLiteral("Tower")) << c.what;
        EXPECT_EQ(m_doc->GetEcControllerCount(), 2) << c.what;
        EXPECT_EQ(m_doc->GetRoomCount(), 1) << c.what;
    }
}

TEST_F(ControlFileTest, SchemasAboveTheNewestAreRefused)
{
    const QByteArray good = Save();
    for (const char* cls : {"CSystemController", "CAerwyn", "CGroup", "CVXC", "CDCMC", "CRemoteController",
                            "CEcController", "CHubItem", "CRoom", "CILMap"}) {
        // Each round damages a new copy, so one schema at a time is wrong and the message can only
        // come from that class.
        QByteArray bad = good;
        const QByteArray name = QByteArray(cls);
        // A class name is stored after its length as a 16-bit word, low byte first, so CRoom is
        // looked for as 05 00 and then its letters. With the length in front, the name is not
        // found inside a longer one.
        const qsizetype at = bad.indexOf(QByteArray(1, char(name.size())) + QByteArray(1, '\0') + name);
        // The byte at - 2 has to lie inside the file, as it is changed below.
        ASSERT_GT(at, 2) << cls;
        // The schema word sits before the name's length word.
        bad[at - 2] = char(uchar(bad[at - 2]) + 1);
        m_ui.messages.clear();
        EXPECT_EQ(m_doc->OpenFromBytes(bad, QStringLiteral("bad.vdz")), 0) << cls;
        ASSERT_EQ(m_ui.messages.size(), 1u) << cls;
        EXPECT_TRUE(m_ui.messages[0].text.contains(QLatin1String("bad schema"))) << cls;
        // The refused file leaves the document alone, so the next round starts from the same state
        // without a new SetUp.
        EXPECT_EQ(Project().GetName(), QStringLiteral("Tower"));
    }
}

TEST_F(ControlFileTest, ACopyOfAControlSystemCopiesItsControlListsWithFreshAddresses)
{
    CProject& source = Project();
    // The copy is not added to the document. The caller owns it, and the counts behind the new
    // addresses come from the document as it was.
    std::unique_ptr<CProject> copy = source.Clone();
    ASSERT_EQ(copy->m_systemControllers.size(), 2u);
    const CSystemController* c = copy->m_systemControllers[0];
    // Centralized controllers get a new id in the copy, while the ventilation units below keep
    // theirs.
    EXPECT_FALSE(c->HasSameId(*central));
    EXPECT_EQ(c->m_strName, QStringLiteral("Own name"));
    EXPECT_EQ(c->m_pOwner, copy.get());
    // Kind 105 takes the next address of kind 0: 192.168.1.1 + 2 entries + 1
    // centralized controller of this kind that no entry links.
    EXPECT_EQ(c->m_nIPAddress, 0xC0A80104u);
    // Kind 219 takes 192.168.1.211 + the control systems whose centralized
    // controller is of kind 82 or 219 (none: this one's is of kind 105).
    EXPECT_EQ(copy->m_systemControllers[1]->m_nIPAddress, 0xC0A801D3u);
    ASSERT_TRUE(copy->GetOwnController());
    EXPECT_EQ(copy->GetOwnController()->m_nIPAddress, 0xC0A80152u); // kind 83: 192.168.1.81 + one adapter

    ASSERT_EQ(copy->m_aerwyns.size(), 1u);
    // Same id but a different object, so a search by id alone would not tell the copy from its
    // source.
    EXPECT_TRUE(copy->m_aerwyns[0]->HasSameId(*aerwyn));
    EXPECT_NE(copy->m_aerwyns[0], aerwyn);
    ASSERT_EQ(copy->m_groups.size(), 1u);
    const CGroup* g = copy->m_groups[0];
    // References inside the copy have to lead to the copy's own objects. One still pointing into
    // the source would be left hanging once the source is deleted.
    EXPECT_EQ(g->m_systemControllers[0], copy->m_systemControllers[0]);
    EXPECT_EQ(g->m_aerwyns[0], copy->m_aerwyns[0]);
    ASSERT_EQ(g->m_units.size(), 1u);
    EXPECT_EQ(g->m_units[0]->m_pAerwyn, copy->m_aerwyns[0]);
    EXPECT_NE(g->m_units[0]->m_pIndoor, unit);
    // The group's member is the copied unit, which sits in the copied system, so the systems have
    // to be copied before the groups can refer to them.
    EXPECT_EQ(g->m_units[0]->m_pIndoor->GetSystem(), copy->m_systems[0].get());
    ASSERT_EQ(g->m_vxcs.size(), 1u);
    EXPECT_EQ(g->m_vxcs[0]->m_strText, QStringLiteral("VXC text"));
    ASSERT_EQ(copy->m_dcmcs.size(), 1u);
    EXPECT_EQ(copy->m_dcmcs[0]->m_pSystem, copy->m_systems[0].get());
    EXPECT_TRUE(copy->CollectAllVxcs().size() == 1u);
}

TEST_F(ControlFileTest, UnknownControlModelsAreReportedOnceEach)
{
    central->m_strModel = QStringLiteral("NO-SUCH");
    // Differs from the controller's model only in case. The two count as one model, and the
    // spelling met first, "NO-SUCH", is the one reported.
    Project().m_groups[0]->m_vxcs[0]->m_strModel = QStringLiteral("no-such");
    aerwyn->m_strModel = QStringLiteral("AW-NONE");
    const QStringList names = Project().CollectUnknownModels();
    // The order is part of the result: the controller's model comes before the ventilation unit's.
    EXPECT_EQ(names, (QStringList{QStringLiteral("NO-SUCH"), QStringLiteral("AW-NONE")}));
}

namespace {
// Collects in memory what a report would write to a text file. WriteString adds no line end of its
// own, so the line breaks in the expected texts come from the report code.
class CStringTextFile : public CTextFile {
public:
    void WriteString(const QString& text) override { m_text += text; }
    QString m_text;
};
} // namespace

TEST_F(ControlFileTest, ControlInformationOfAControlSystemReadFromAFile)
{
    const QByteArray golden = ReadFile(FixturePath(QStringLiteral("document/control_all.vdz")));
    // The report is made from the stored fixture and not from the document built by SetUp, so it
    // covers items as the reader leaves them.
    ASSERT_EQ(m_doc->OpenFromBytes(golden, QStringLiteral("all.vdz")), 1);
    const CProject& p = Project();
    CStringTextFile tagged;
    // The group list is passed too, yet with these flags the group's C-RC and C-VX10 do not show
    // up in the text. The own controller, C-ZI-50, is not in the lists passed.
    EXPECT_EQ(OutputControlInformation(&p.m_aerwyns.List(), &p.m_systemControllers.List(), &p.m_groups.List(),
                                       &p.m_dcmcs.List(), &tagged, 0, 0, 0),
              0);
    // The controllers in the report's bucket order (C-DE-200 in bucket 2, C-YG50 in 6).
    EXPECT_EQ(tagged.m_text.toStdString(), std::string("<Aerwyn Unit Title>,Model,Quantity\n"
                                            "<Aerwyn Unit>,C-AW,1\n"
                                            "<Controller Title>,Model,Quantity\n"
                                            "<Controller>,C-DE-200,1\n"
                                            "<Controller>,C-YG50,1\n"
                                            "<PI/AI/DIDO Title>,Model,Quantity\n"
                                            "<PI/AI/DIDO>,C-PI,1\n"
                                            "\n")); // the tagged report ends with an empty line
    CStringTextFile quantity;
    // This form has one heading with the control system's name and then a line of model and
    // quantity for each model. Only the ventilation unit's line goes on with its description,
    // "Hall".
    OutputControlInformationQty(&p.m_aerwyns.List(), &p.m_systemControllers.List(), &p.m_groups.List(),
                                &p.m_dcmcs.List(), &quantity, p.GetName(), 0, 0, 0);
    EXPECT_EQ(quantity.m_text, QStringLiteral("<Centralized Control>,Tower\n"
                                              "C-AW,1,Hall\n"
                                              "C-DE-200,1\n"
                                              "C-YG50,1\n"
                                              "C-PI,1\n"));
}

namespace {
// Hand-built records of the newest schemas.
Bytes ControllerRecord(const char* model, quint32 id, int address)
{
    // The fields follow the order of the record: model, connection 2, id, address list, IP,
    // symbol, own name, To BMS. The id takes two dwords, low half first, so 901 is stored as 901
    // and 0. The word 1 counts the addresses that follow.
    return Bytes().str(model).i32(2).dword(id).dword(0).word(1).i32(address).dword(0x0A000001).str("S").str("N").i32(1);
}
Bytes AerwynRecord(quint32 id)
{
    // The id is again two dwords, and the word 0 after it is an empty address list.
    return Bytes().str("C-AW").str("").str("Hall").dword(id).dword(0).word(0).i32(1).str("R").i32(0);
}
Bytes DcmcRecord(quint32 id)
{
    // Model, 2 contacts and system index 0 come first, then the id and an empty address list. The
    // last number counts the device names, here the single "Ch1".
    return Bytes().str("C-PI").i32(2).i32(0).dword(id).dword(0).word(0).i32(0).i32(1).str("Ch1");
}
} // namespace

// Versions 5 and 6 keep their control lists in the control-system record;
// the object indices count classes and objects together.
TEST_F(ControlFileTest, ControlListsOfVersions5And6)
{
    // Both versions share one layout up to the last field, so one loop builds and checks both.
    for (char digit : {'5', '6'}) {
        CDesignCondition condition;
        Bytes file;
        // These versions have no sub-version number after the tag. The version 7 test writes one
        // there.
        file.raw(QByteArray("VDZ") + digit).i32(0).i32(-1).i32(9);
        file.dword(0); // no systems
        file.newClass("CProjectProperty", 2).str("").str("").str("").str("").str("").i32(50).i32(0); // 1, 2
        file.newClass("CDesignCondition", 3).raw(OwnBody(condition));                               // 3, 4
        file.raw(AddressManagerBody());
        file.dword(1).newClass("CSystemController", 3).raw(ControllerRecord("C-DE-200", 901, 201)); // 5, 6
        file.dword(1).newClass("CAerwyn", 3).raw(AerwynRecord(902));                                // 7, 8
        file.dword(1).newClass("CGroup", 2).str("G").i32(1).i32(0).i32(0);                          // 9, 10
        // References are written as object indices. Each newClass uses up two, one for the class
        // and one for the object, so the first controller is object 6 and the ventilation unit
        // object 8.
        file.i32(1).word(6).i32(1).word(8).i32(0);
        file.str("ONE").str("TWO");
        file.dword(1).newClass("CDCMC", 2).raw(DcmcRecord(903)); // 11, 12
        // Version 6 ends the record with one more number, read into m_powerSupplyModel. For
        // version 5 the field has to stay at 0.
        if (digit == '6')
            file.dword(1);
        ASSERT_EQ(m_doc->OpenFromBytes(file, QStringLiteral("old.vdz")), 1) << digit << " "
                                                                           << m_doc->GetLastFileError().toStdString();
        const CProject& p = Project();
        ASSERT_EQ(p.m_systemControllers.size(), 1u) << digit;
        EXPECT_EQ(p.m_systemControllers[0]->m_id.Value(), 901u);
        EXPECT_EQ(p.m_systemControllers[0]->m_addresses.m_values, (CIntArray{201}));
        EXPECT_EQ(p.m_systemControllers[0]->m_pOwner, &p);
        ASSERT_EQ(p.m_groups.size(), 1u);
        EXPECT_EQ(p.m_groups[0]->m_systemControllers[0], p.m_systemControllers[0]);
        EXPECT_EQ(p.m_groups[0]->m_aerwyns[0], p.m_aerwyns[0]);
        ASSERT_EQ(p.m_dcmcs.size(), 1u);
        EXPECT_EQ(p.m_dcmcs[0]->m_monitoredDevices, QStringList{QStringLiteral("Ch1")});
        EXPECT_EQ(p.m_dcmcs[0]->m_pSystem, nullptr); // no system to bind
        EXPECT_EQ(p.GetOwnController(), nullptr);
        EXPECT_EQ(p.m_powerSupplyModel, digit == '6' ? 1 : 0);
        // Entries and rooms are not part of these files, so the document has none after reading. A
        // LAN root is there all the same.
        EXPECT_EQ(m_doc->GetEcControllerCount(), 0);
        EXPECT_EQ(m_doc->HasLanRoot(), 1);
        EXPECT_EQ(m_doc->GetRoomCount(), 0);
    }
}

TEST_F(ControlFileTest, ControlListsOfVersion7SubVersions1To4)
{
    // Later sub-versions add fields without changing the earlier ones, so a single builder with a
    // few conditions covers all four.
    for (quint32 sub = 1; sub <= 4; ++sub) {
        CProjectProperty property;
        CDesignCondition condition;
        Bytes file;
        file.raw("VDZ7").dword(sub).i32(0).i32(-1).i32(9);
        file.newClass("CProjectProperty", 4).raw(OwnBody(property)); // 1, 2
        file.newClass("CDesignCondition", 3).raw(OwnBody(condition)); // 3, 4
        file.dword(1).dword(0).raw(AddressManagerBody());
        file.dword(1).newClass("CSystemController", 3).raw(ControllerRecord("C-DE-200", 911, 201)); // 5, 6
        file.dword(0).dword(0).dword(1).newClass("CDCMC", 2).raw(DcmcRecord(912));                // 7, 8
        // 0x8005 means another object of class 5, which has been written already: the high bit
        // marks a class reference. No class entry is added, so the object takes the single index
        // 9.
        file.dword(0).str("Plant").dword(1).word(0x8005).raw(ControllerRecord("C-ZI-50", 913, -1)); // 9
        // Sub-version 3 brings m_powerSupplyNotUsed and sub-version 4 m_aerwynWithoutQBus. The
        // order of the two numbers matters, and files without them must read as 0.
        if (sub >= 3)
            file.dword(1);
        if (sub >= 4)
            file.dword(1);
        // One entry holding the controller; a LAN tree whose root names the own controller.
        file.dword(1).newClass("CEcController", 3).str("E").str("Unit 1").str("C-DE-200").dword(0); // 10, 11
        // One slot holding object 6, the controller from the list above. A word 0 in place of an
        // object index is a null reference.
        file.i32(1).word(6).word(0).word(0).word(0).i32(0);
        // The word 9 near the end refers to the own controller stored above.
        file.newClass("CHubItem", 1).i32(1).str("").str("").dword(0).i32(0).i32(0).i32(0).i32(1).word(9).i32(-1);
        // A file of sub-version 1 ends with the LAN tree. From sub-version 2 on one more number
        // follows it, zero here.
        if (sub >= 2)
            file.dword(0);
        ASSERT_EQ(m_doc->OpenFromBytes(file, QStringLiteral("v7.vdz")), 1) << sub << " "
                                                                          << m_doc->GetLastFileError().toStdString();
        const CProject& p = Project();
        ASSERT_TRUE(p.GetOwnController()) << sub;
        EXPECT_EQ(p.GetOwnController()->m_id.Value(), 913u);
        EXPECT_EQ(p.m_powerSupplyNotUsed, sub >= 3 ? 1 : 0);
        EXPECT_EQ(p.m_aerwynWithoutQBus, sub >= 4 ? 1 : 0);
        ASSERT_EQ(m_doc->GetEcControllerCount(), 1);
        EXPECT_EQ(m_doc->GetEcController(0)->GetSystemController(0), p.m_systemControllers[0]);
        // The own controller is an adapter of kind 83 of a control system: its slot is released.
        EXPECT_EQ(m_doc->GetLanTree().GetRoot()->GetKind(), int(kHubEmpty));
    }
}

namespace {

// Every reference the document holds names a live item: groups, member
// entries, expansion-controller slots and links, and LAN items.
void ExpectOnlyLiveReferences(const CQuorProjectDoc& doc)
{
    std::set<const void*> controllers, aerwyns;
    for (int i = 0; i < doc.GetProjectCount(); ++i) {
        const CProject* p = doc.GetProject(i);
        controllers.insert(p->m_systemControllers.begin(), p->m_systemControllers.end());
        // A null own controller must stay out of the set, or a null reference in a slot or group
        // would count as live.
        if (p->GetOwnController())
            controllers.insert(p->GetOwnController());
        aerwyns.insert(p->m_aerwyns.begin(), p->m_aerwyns.end());
    }
    // Adapters are owned by entries and not by control systems, so they are gathered separately.
    for (int i = 0; i < doc.GetEcControllerCount(); ++i)
        if (const CSystemController* adapter = doc.GetEcController(i)->GetAdapter())
            controllers.insert(adapter);
    // The set covers all control systems, so a group that refers to another system's controller
    // passes here. That fault is for the reader to refuse.
    for (int i = 0; i < doc.GetProjectCount(); ++i)
        for (const CGroup* g : doc.GetProject(i)->m_groups) {
            for (const CSystemController* c : g->m_systemControllers)
                EXPECT_TRUE(controllers.count(c)) << "a group's system controller";
            for (const CAerwyn* a : g->m_aerwyns)
                EXPECT_TRUE(aerwyns.count(a)) << "a group's ventilation unit";
            // A member without a ventilation unit is in order, so null passes.
            for (const auto& e : g->m_units)
                EXPECT_TRUE(!e->m_pAerwyn || aerwyns.count(e->m_pAerwyn)) << "a member's ventilation unit";
        }
    std::set<const void*> entries;
    for (int i = 0; i < doc.GetEcControllerCount(); ++i) {
        const CEcController* e = doc.GetEcController(i);
        // Entries are gathered while their own references are checked. The set is complete before
        // the LAN items, which refer to entries, are looked at.
        entries.insert(e);
        for (const CSystemController* c : e->m_systemControllers)
            EXPECT_TRUE(controllers.count(c)) << "an entry's slot";
        EXPECT_TRUE(!e->m_pLinked || controllers.count(e->m_pLinked)) << "an entry's link";
    }
    std::vector<CHubItem*> items;
    doc.GetLanTree().CollectItems(items);
    for (const CHubItem* item : items) {
        // An item that owns its controller is exempt, as that controller is in none of the lists
        // gathered above.
        EXPECT_TRUE(!item->GetSystemController() || item->OwnsController() || controllers.count(item->GetSystemController()))
            << "a LAN item's controller";
        EXPECT_TRUE(!item->GetEcController() || entries.count(item->GetEcController())) << "a LAN item's entry";
    }
}

} // namespace

// Removing one item of each kind forgets it wherever it was referred to:
// the file saved next opens, and nothing refers to the item any more.
TEST_F(ControlFileTest, RemovingOneItemLeavesNoReferenceToIt)
{
    using Check = std::function<void(const CQuorProjectDoc&)>;
    // remove changes the document and returns 1 on success. check runs later, on the document
    // saved and opened again, so it has to find items by position and captures nothing from the
    // fixture.
    const struct {
        const char* what;
        std::function<int()> remove;
        Check check;
    } cases[] = {
        {"central controller in a group and the LAN tree",
         [this] { return m_doc->DeleteSystemController(central); },
         [](const CQuorProjectDoc& doc) {
             const CProject* p = doc.GetProject(0);
             ASSERT_EQ(p->m_systemControllers.size(), 1u);
             // The expansion controller has moved up to index 0 now that the central one is gone.
             EXPECT_EQ(p->m_systemControllers[0]->m_strModel, QStringLiteral("C-YG50"));
             EXPECT_TRUE(p->m_groups[0]->m_systemControllers.empty());
             // The slot is emptied but stays in its place, so the other items under the hub keep
             // their positions.
             EXPECT_EQ(doc.GetLanTree().GetRoot()->GetChild(0)->GetChild(0)->GetKind(), int(kHubEmpty));
             // Not a LAN kind: the entries stay as they were.
             ASSERT_EQ(doc.GetEcControllerCount(), 2);
             // The entry's reference still leads to the expansion controller, although that
             // controller's index in the project has changed from 1 to 0.
             EXPECT_EQ(doc.GetEcController(0)->GetSystemController(0), p->m_systemControllers[0]);
         }},
        {"expansion controller in an entry's slot, linked and in the LAN tree",
         [this] { return m_doc->DeleteSystemController(expansion); },
         [](const CQuorProjectDoc& doc) {
             const CProject* p = doc.GetProject(0);
             ASSERT_EQ(p->m_systemControllers.size(), 1u);
             EXPECT_EQ(p->m_systemControllers[0]->m_strModel, QStringLiteral("C-DE-200"));
             // The linked entry leaves with it; the other has no kind-82
             // controller left to work with.
             EXPECT_EQ(doc.GetEcControllerCount(), 0);
             const CHubItem* hub = doc.GetLanTree().GetRoot()->GetChild(0);
             EXPECT_EQ(hub->GetChild(0)->GetSystemController(), p->m_systemControllers[0]);
             EXPECT_EQ(hub->GetChild(1)->GetKind(), int(kHubEmpty));
             EXPECT_EQ(hub->GetChild(2)->GetKind(), int(kHubEmpty)); // the leaving entry's adapter
         }},
        {"own controller in an entry's slot",
         [this] {
             // The fixture does not put the own controller in an entry, so it is added here as a
             // second slot. After the removal the count has to be back at 1.
             entry->AddSystemController(Project().GetOwnController());
             return m_doc->DeleteSystemController(Project().GetOwnController());
         },
         [](const CQuorProjectDoc& doc) {
             const CProject* p = doc.GetProject(0);
             EXPECT_EQ(p->GetOwnController(), nullptr);
             EXPECT_EQ(p->m_systemControllers.size(), 2u);
             ASSERT_EQ(doc.GetEcControllerCount(), 2);
             EXPECT_EQ(doc.GetEcController(0)->GetSystemControllerCount(), 1);
         }},
        {"ventilation unit in a group and interlocked with its member",
         [this] { return m_doc->DeleteAerwyn(aerwyn); },
         [](const CQuorProjectDoc& doc) {
             const CProject* p = doc.GetProject(0);
             EXPECT_TRUE(p->m_aerwyns.empty());
             const CGroup* g = p->m_groups[0];
             EXPECT_TRUE(g->m_aerwyns.empty());
             ASSERT_EQ(g->m_units.size(), 1u);
             // The unit stays a member of the group. Only its link to the ventilation unit is
             // cleared.
             EXPECT_EQ(g->m_units[0]->m_pAerwyn, nullptr);
             EXPECT_EQ(g->m_systemControllers.size(), 1u);
         }},
        {"remote controller of a group",
         [this] { return m_doc->DeleteRemoteController(Project().m_groups[0]->m_remoteControllers[0].get()); },
         [](const CQuorProjectDoc& doc) {
             const CGroup* g = doc.GetProject(0)->m_groups[0];
             EXPECT_TRUE(g->m_remoteControllers.empty());
             // The group's other items must not be touched by the removal.
             EXPECT_EQ(g->m_vxcs.size(), 1u);
         }},
        {"VXC item of a group",
         [this] { return m_doc->DeleteVxc(Project().m_groups[0]->m_vxcs[0].get()); },
         [](const CQuorProjectDoc& doc) {
             const CGroup* g = doc.GetProject(0)->m_groups[0];
             EXPECT_TRUE(g->m_vxcs.empty());
             EXPECT_EQ(g->m_remoteControllers.size(), 1u);
         }},
        {"PI/AI/DIDO controller",
         [this] { return m_doc->DeleteDcmc(Project().m_dcmcs[0]); },
         [](const CQuorProjectDoc& doc) { EXPECT_TRUE(doc.GetProject(0)->m_dcmcs.empty()); }},
    };
    // Saved once, before the first case. Opening these bytes again gives each case the same full
    // document without repeating SetUp.
    const QByteArray original = Save();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(m_doc->OpenFromBytes(original, QStringLiteral("all.vdz")), 1);
        // The fixture's pointers name the objects of the file just opened.
        CProject& p = Project();
        // The remove lambdas capture the fixture and read its members when called, so they work on
        // these new objects. The members unit and linked are not renewed here, so a case must not
        // use them.
        central = p.m_systemControllers[0];
        expansion = p.m_systemControllers[1];
        aerwyn = p.m_aerwyns[0];
        entry = m_doc->GetEcController(0);
        // A document just opened counts as unmodified, so the flag found set below can only come
        // from the removal.
        ASSERT_FALSE(m_doc->IsModified());

        EXPECT_EQ(c.remove(), 1);
        EXPECT_TRUE(m_doc->IsModified());
        // Checked once in memory and again after the round trip, so a reference that merely gets
        // lost in the saving does not hide a mistake in the removal.
        ExpectOnlyLiveReferences(*m_doc);
        const QByteArray saved = Save();
        ASSERT_EQ(m_doc->OpenFromBytes(saved, QStringLiteral("removed.vdz")), 1) << m_doc->GetLastFileError().toStdString();
        ExpectOnlyLiveReferences(*m_doc);
        c.check(*m_doc);
    }
}

TEST_F(ControlFileTest, RemovingAnItemNoControlSystemHoldsChangesNothing)
{
    // These items were never added to a document. Each delete has to answer 0 for them, where a
    // successful removal answers 1, and null is treated in the same way.
    CSystemController stray;
    CAerwyn strayAerwyn;
    CDCMC strayDcmc;
    CRemoteController strayRc;
    CVXC strayVxc;
    EXPECT_EQ(m_doc->DeleteSystemController(&stray), 0);
    EXPECT_EQ(m_doc->DeleteSystemController(nullptr), 0);
    // An entry's adapter belongs to its entry, not to a control system.
    EXPECT_EQ(m_doc->DeleteSystemController(entry->GetAdapter()), 0);
    EXPECT_EQ(m_doc->DeleteAerwyn(&strayAerwyn), 0);
    EXPECT_EQ(m_doc->DeleteAerwyn(nullptr), 0);
    EXPECT_EQ(m_doc->DeleteDcmc(&strayDcmc), 0);
    EXPECT_EQ(m_doc->DeleteRemoteController(&strayRc), 0);
    EXPECT_EQ(m_doc->DeleteRemoteController(nullptr), 0);
    EXPECT_EQ(m_doc->DeleteVxc(&strayVxc), 0);
    EXPECT_EQ(m_doc->DeleteVxc(nullptr), 0);
    const CProject& p = Project();
    // The counts are those made by SetUp, so a call that returned 0 but removed something would be
    // caught here.
    EXPECT_EQ(p.m_systemControllers.size(), 2u);
    EXPECT_EQ(p.m_aerwyns.size(), 1u);
    EXPECT_EQ(p.m_dcmcs.size(), 1u);
    EXPECT_EQ(p.m_groups[0]->m_remoteControllers.size(), 1u);
    EXPECT_EQ(p.m_groups[0]->m_vxcs.size(), 1u);
    EXPECT_NE(entry->GetAdapter(), nullptr);
}

TEST_F(ControlFileTest, APiAiDidoControllerOnTheHundredthSystemIsTheLastThatSaves)
{
    CProject& p = Project();
    // SetUp leaves one system, so this adds 99. The last one then has index 99, the largest the
    // record takes.
    while (p.GetSystemCount() < 100)
        p.AddSystemOfType(QStringLiteral("K"));
    CDCMC* dcmc = p.m_dcmcs[0];
    dcmc->m_nConnection = 0;
    dcmc->m_nSystemIndex = 99;
    const QByteArray largest = Save();
    ASSERT_EQ(m_doc->OpenFromBytes(largest, QStringLiteral("largest.vdz")), 1) << m_doc->GetLastFileError().toStdString();
    CProject& reopened = *m_doc->GetProject(0);
    ASSERT_EQ(reopened.GetSystemCount(), 100);
    EXPECT_EQ(reopened.m_dcmcs[0]->m_nSystemIndex, 99);
    EXPECT_EQ(reopened.m_dcmcs[0]->m_pSystem, reopened.GetSystem(99));

    // One system more: its index has no room in the record, so the save says so and leaves the file.
    reopened.AddSystemOfType(QStringLiteral("K"));
    // With 101 systems, index 100 names an existing one. The save refuses it because of the limit
    // of the record and not because the system is missing.
    reopened.m_dcmcs[0]->m_nSystemIndex = 100;
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.vdz"));
    {
        // The inner scope closes the file, which writes out what is still buffered, before the
        // save and the final comparison use the same path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(largest);
    }
    m_ui.messages.clear();
    EXPECT_EQ(m_doc->OnSaveDocument(path), 0);
    ASSERT_EQ(m_ui.messages.size(), 1u);
    // Only the first line of the string is compared, and only with the start of the message, so
    // the message may go on with details of its own.
    EXPECT_TRUE(m_ui.messages[0].text.startsWith(LoadQuorString(40015).section(QLatin1Char('\n'), 0, 0)));
    // The failed save must leave the earlier file byte for byte as it was, neither cut short nor
    // partly overwritten.
    EXPECT_EQ(ReadFile(path), largest);
}
