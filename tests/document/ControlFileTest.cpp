// The control model in the project file: every class of the centralized
// control with every field set, the expansion controllers, the LAN tree and
// the rooms; their references checked when read.
#include <QFile>
#include "DocumentTestSupport.h"
#include "support/Fixtures.h"
#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "controlviews/engine/EcController.h"
#include "controlviews/engine/HubSkeleton.h"
#include "framework/StringTable.h"
#include "rooms/Room.h"

using namespace doctest;

namespace {

// Control records in the process-wide catalogue, added once.
void AddControlRecords()
{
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
        const CCsvRow row(line);
        if (!catalogue->FindSystemControllerSpec(row.Text(3)))
            catalogue->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(row));
    }
    if (!catalogue->FindRemoteControllerSpec(QStringLiteral("C-RC")))
        catalogue->AddRemoteControllerSpec(
            std::make_unique<CRemoteControllerSpec>(CCsvRow(",remcon,Remote controller,C-RC,ITEM_RC2,50")));
    if (!catalogue->FindPiAiDidoSpec(QStringLiteral("C-PI")))
        catalogue->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(",dcmc,PI controller,C-PI,ITEM_DCMC1,50")));
    if (catalogue->FindAerwynSpec(QStringLiteral("C-AW")))
        return;
    catalogue->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(",aerwyn,Aerwyn,C-AW,ITEM_AW1,50")));
}

template <class T>
std::unique_ptr<T> Item(const char* model, std::uint64_t id)
{
    auto item = std::make_unique<T>();
    item->m_strModel = QLatin1String(model);
    item->m_id.SetValue(id);
    return item;
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// One control system holding one of everything, with every field set.
class ControlFileTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // Ids of the file come from a known start; the counter is put back after.
        m_counter = CUniqueId::PeekCounter();
        CUniqueId::ResetCounterForTests(1000);
        CIndoorAttribute::SetSequenceCounter(40);
        AddControlRecords();
        LoadCatalogue(CatalogueText().Outdoor("K", "TAVK-P200").Indoor("K", "RONE-P36", 36));
        ASSERT_EQ(m_doc->OnNewDocument(), 1);
        CProject& p = Project();
        p.SetName(QStringLiteral("Tower"));
        CSystem* k = p.GetCurrentSystem();
        k->SetUlFlag(0);
        unit = BoxUnit(k, "RONE-P36");

        auto central = Item<CSystemController>("C-DE-200", 11);
        central->m_nConnection = 1;
        central->m_addresses.Add(201);
        central->m_nIPAddress = 0xC0A80102;
        central->m_strSymbol = QStringLiteral("SC1");
        central->m_strName = QStringLiteral("Own name");
        central->m_nToBMS = 1;
        this->central = p.AppendSystemController(std::move(central));
        auto expansion = Item<CSystemController>("C-YG50", 12);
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
        g->AddIndoorUnit(unit);
        g->SetInterlockedAerwyn(unit, this->aerwyn);
        auto rc = Item<CRemoteController>("C-RC", 14);
        rc->m_addresses.Add(101);
        rc->m_strLinkedModel = QStringLiteral("C-DE-200");
        rc->m_nStandard = 1;
        g->AddRemoteController(std::move(rc));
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
        dcmc->m_nSystemIndex = 0;
        dcmc->m_nContacts = 3;
        dcmc->m_nConnection = 1;
        dcmc->m_monitoredDevices = {QStringLiteral("Pump"), QStringLiteral("Fan")};
        p.AppendDcmc(std::move(dcmc));
        auto own = Item<CSystemController>("C-ZI-50", 17);
        own->m_nIPAddress = 0xC0A80151;
        p.SetOwnController(std::move(own));
        p.m_powerSupplyModel = 1;
        p.m_powerSupplyNotUsed = 1;
        p.m_aerwynWithoutQBus = 1;

        entry = m_doc->AddEcController();
        entry->SetSymbol(QStringLiteral("EC"));
        entry->SetModel(QStringLiteral("C-DE-200"));
        entry->SetIpAddress(0xC0A80105);
        entry->m_numbers.Add(3);
        entry->AddSystemController(this->expansion);
        auto adapter = Item<CSystemController>("C-ZI-50", 18);
        adapter->m_strName = QStringLiteral("Unit 2");
        adapter->m_nIPAddress = 0xC0A80152;
        entry->SetAdapter(std::move(adapter));
        linked = m_doc->AddEcController();
        linked->m_pLinked = this->expansion;
        linked->m_nKind = CEcController::kKindLinked;

        CHubItem* root = m_doc->GetLanTree().GetRoot();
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
        hub->GetChild(1)->SetKind(kHubEcController, this->expansion, linked);
        hub->GetChild(2)->SetKind(kHubSystemController, entry->GetAdapter(), nullptr);
        hub->GetChild(3)->SetKind(kHubJace, nullptr, nullptr);
        hub->GetChild(3)->m_nIpAddress = 0xC0A801B5;

        auto room = std::make_unique<CRoom>();
        room->m_strName = QStringLiteral("Room 1");
        room->m_dCoolingTotal = 2.5;
        room->m_dCoolingSensible = 2.0;
        room->m_dHeating = 3.0;
        room->m_dCoolingTotalBtu = 8530.0;
        room->m_dCoolingSensibleBtu = 6824.0;
        room->m_dHeatingBtu = 10236.0;
        room->m_dCoolingDryBulb = 27.0;
        room->m_nCoolingHumidity = 47;
        room->m_dCoolingWetBulb = 19.5;
        room->m_dHeatingDryBulb = 20.0;
        room->AddIndoorUnit(std::make_unique<CIndoorDevice>(nullptr, nullptr, 12, CRect(0, 0, 72, 16)));
        m_doc->AppendRoom(std::move(room));
    }

    void TearDown() override
    {
        DocumentTest::TearDown();
        CUniqueId::ResetCounterForTests(m_counter);
    }

    std::uint64_t m_counter = 0;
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
    ASSERT_EQ(second.size(), first.size());
    // Only the save counter differs.
    EXPECT_EQ(second.mid(20), first.mid(20));
    EXPECT_EQ(second.left(16), first.left(16));

    CProject& p = Project();
    ASSERT_EQ(p.m_systemControllers.size(), 2u);
    EXPECT_EQ(p.m_systemControllers[0]->m_pOwner, &p);
    EXPECT_EQ(p.m_systemControllers[0]->m_strName, QStringLiteral("Own name"));
    ASSERT_EQ(p.m_groups.size(), 1u);
    const CGroup* g = p.m_groups[0];
    ASSERT_EQ(g->m_systemControllers.size(), 1u);
    EXPECT_EQ(g->m_systemControllers[0], p.m_systemControllers[0]);
    ASSERT_EQ(g->m_aerwyns.size(), 1u);
    EXPECT_EQ(g->m_aerwyns[0], p.m_aerwyns[0]);
    EXPECT_EQ(g->m_units[0]->m_pAerwyn, p.m_aerwyns[0]);
    ASSERT_EQ(g->m_vxcs.size(), 1u);
    EXPECT_EQ(g->m_vxcs[0]->m_strText, QStringLiteral("VXC text"));
    ASSERT_EQ(p.m_dcmcs.size(), 1u);
    EXPECT_EQ(p.m_dcmcs[0]->m_pSystem, p.m_systems[0].get());
    ASSERT_TRUE(p.GetOwnController());
    EXPECT_EQ(p.GetOwnController()->m_pOwner, &p);
    EXPECT_EQ(p.m_powerSupplyNotUsed, 1);
    EXPECT_EQ(p.m_aerwynWithoutQBus, 1);

    ASSERT_EQ(m_doc->GetEcControllerCount(), 2);
    const CEcController* e = m_doc->GetEcController(0);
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
    EXPECT_EQ(hub->GetChild(1)->GetEcController(), m_doc->GetEcController(1));
    // An adapter an entry holds stays in the tree; only control systems' kind-83 ones are released.
    EXPECT_EQ(hub->GetChild(2)->GetSystemController(), e->GetAdapter());
    EXPECT_EQ(hub->GetChild(3)->GetIpAddress(), 0xC0A801B5u);

    ASSERT_EQ(m_doc->GetRoomCount(), 1);
    EXPECT_EQ(m_doc->GetRoom(0)->m_nCoolingHumidity, 47);
    EXPECT_EQ(m_doc->GetRoom(0)->GetUnitCount(), 1);
    EXPECT_EQ(m_doc->GetRoom(0)->m_nCurrentUnit, -1);
}

TEST_F(ControlFileTest, GoldenFileOfEveryControlClass)
{
    const QString path = FixturePath(QStringLiteral("document/control_all.vdz"));
    const QByteArray saved = Save();
    if (qEnvironmentVariableIsSet("TESS_WRITE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(saved);
    }
    const QByteArray golden = ReadFile(path);
    ASSERT_FALSE(golden.isEmpty()) << path.toStdString();
    EXPECT_EQ(saved, golden);
    // Open and save again: the same bytes but the save counter.
    ASSERT_EQ(m_doc->OpenFromBytes(golden, path), 1) << m_doc->GetLastFileError().toStdString();
    const QByteArray again = Save();
    EXPECT_EQ(again.left(16), golden.left(16));
    EXPECT_EQ(again.mid(20), golden.mid(20));
}
