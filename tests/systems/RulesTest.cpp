#include "SystemTestSupport.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "systems/Rules.h"
#include "systems/RulesQ3.h"

using namespace systest;

namespace {

class RulesTest : public SystemsTest {
protected:
    CDeviceSpec* Record(const char* model)
    {
        return m_app->GetDeviceSpecCatalogue()->FindByModel(QString::fromLatin1(model));
    }
    static CDevice* Child(CDevice* parent, int i) { return static_cast<CParentDevice*>(parent)->ChildAt(i); }
    QString m_message;
};

} // namespace

TEST_F(RulesTest, SeriesWithoutRulesAllowEverything)
{
    for (const char* type : {"K", "WK", "LH", "LF", "ZV", "DOA"})
        EXPECT_EQ(AddSystem(type)->GetRules(), nullptr) << type;
}

TEST_F(RulesTest, PackagedSingleSplitTakesOnlyIndoorUnitsUnderTheOutdoorUnit)
{
    LoadCatalogue(CatalogueText()
                      .OutdoorKind("GUHU", "TAVG-P50", "ITEM_ODUSIZ1", {{10, "50"}})
                      .Indoor("GUHU", "RGU-P50", 50));
    CSystem* s = AddSystem("GUHU");
    CRules* rules = s->GetRules();
    CDevice* port = Child(s->GetRoot(), 0);
    for (int kind : {12, 17, 52, 53})
        EXPECT_EQ(rules->CanInsertItem(kind, port, m_message, 0), 1) << kind;
    for (int kind : {7, 13, 24, 48})
        EXPECT_EQ(rules->CanInsertItem(kind, port, m_message, 0), 0) << kind;
    EXPECT_EQ(rules->CanInsertItem(7, s->GetRoot(), m_message, 0), 1);

    CIndoorDevice* unit = BoxUnit(s, "RGU-P50");
    EXPECT_EQ(rules->CanConnect(port, nullptr, m_message, nullptr, 0), 1);
    // Without an outdoor model the unit has nowhere to go.
    EXPECT_EQ(rules->CanConnect(port, Record("RGU-P50"), m_message, unit, 0), 0);
    s->GetRoot()->SetModel(QStringLiteral("TAVG-P50"));
    EXPECT_EQ(rules->CanConnect(port, Record("RGU-P50"), m_message, unit, 0), 1);
    EXPECT_EQ(rules->CanConnect(port, Record("RGU-P50"), m_message, nullptr, 0), 0);
    EXPECT_TRUE(m_message.isEmpty());
}

TEST_F(RulesTest, PackagedMultiDistributionPipesFollowTheOutdoorRecord)
{
    LoadCatalogue(CatalogueText().OutdoorKind("TU", "TAVT-P140", "ITEM_ODUSIZ3", {{10, "140"}, {106, "3"}}));
    CSystem* s = AddSystem("TU");
    CRules* rules = s->GetRules();
    CDevice* port = Child(s->GetRoot(), 0);
    EXPECT_EQ(rules->CanInsertItem(49, port, m_message, 0), 0);   // no record yet
    s->GetRoot()->SetModel(QStringLiteral("TAVT-P140"));
    EXPECT_EQ(rules->CanInsertItem(49, port, m_message, 0), 1);   // twin
    EXPECT_EQ(rules->CanInsertItem(50, port, m_message, 0), 1);   // triple
    EXPECT_EQ(rules->CanInsertItem(51, port, m_message, 0), 0);   // quadruple needs 4
    EXPECT_EQ(rules->CanInsertItem(12, port, m_message, 0), 1);
    CDevice* distribution = Hang(s->GetRoot(), 0, 49);
    ASSERT_EQ(distribution->GetDeviceType(), int(kDeviceTypeDistribution));
    EXPECT_EQ(rules->CanInsertItem(12, distribution, m_message, 0), 0);
}

TEST_F(RulesTest, SmallMultiBranchBoxesAndJointsNeedTheBranchBoxOutdoorUnit)
{
    LoadCatalogue(CatalogueText()
                      .OutdoorKind("DLV", "TAVD-P80", "ITEM_ODUSIZ13", {{10, "80"}, {107, "1"}})
                      .OutdoorKind("DLV", "TAVD-P60", "ITEM_ODUSIZ13", {{10, "60"}, {107, "0"}})
                      .Indoor("DLV", "RDLV-P25", 25)
                      .BranchBox("DLV", "TAV-B3", 3));
    CSystem* s = AddSystem("DLV");
    CRules* rules = s->GetRules();
    s->GetRoot()->SetModel(QStringLiteral("TAVD-P60"));
    CDevice* port = Child(s->GetRoot(), 0);
    // Flag 0: indoor units right under the outdoor unit, no joints or boxes.
    EXPECT_EQ(rules->CanInsertItem(12, port, m_message, 0), 1);
    EXPECT_EQ(rules->CanInsertItem(7, port, m_message, 0), 0);
    EXPECT_EQ(rules->CanInsertItem(48, port, m_message, 0), 0);
    EXPECT_EQ(rules->CanConnect(port, Record("RDLV-P25"), m_message, nullptr, 0), 1);
    EXPECT_EQ(rules->CanConnect(port, Record("TAV-B3"), m_message, nullptr, 0), 0);

    s->GetRoot()->SetModel(QStringLiteral("TAVD-P80"));
    port = Child(s->GetRoot(), 0);
    // Flag 1: only joints and branch boxes under the outdoor unit.
    EXPECT_EQ(rules->CanInsertItem(12, port, m_message, 0), 0);
    EXPECT_EQ(rules->CanInsertItem(7, port, m_message, 0), 1);
    EXPECT_EQ(rules->CanInsertItem(48, port, m_message, 0), 1);
    EXPECT_EQ(rules->CanInsertItem(48, port, m_message, kRulesControlKey), 0);
    EXPECT_EQ(rules->CanConnect(port, Record("TAV-B3"), m_message, nullptr, 0), 1);
    EXPECT_EQ(rules->CanConnect(port, Record("RDLV-P25"), m_message, nullptr, 0), 0);
    EXPECT_TRUE(m_message.isEmpty());
}

TEST_F(RulesTest, HeatRecoveryPortWindowOnANewTypeController)
{
    LoadCatalogue(CatalogueText()
                      .Controller("Q3", "TAV-M8", "ITEM_DVMASTER", 8, 0)
                      .Indoor("Q3", "RQ-P140", 140)
                      .Indoor("Q3", "RQ-P200", 200)
                      .Indoor("Q3", "RQ-P250", 251)
                      .Indoor("Q3", "RQ-P80", 80));
    CSystem* s = AddSystem("Q3");
    auto* rules = static_cast<CRulesQ3*>(s->GetRules());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->CanInsertItem(7, Child(s->GetRoot(), 0), m_message, 0), 1);
    CDevice* controller = Hang(s->GetRoot(), 0, 24, "TAV-M8");
    ASSERT_GE(static_cast<CParentDevice*>(controller)->ChildCount(), 3);
    CDevice* port = Child(controller, 1);
    EXPECT_EQ(rules->CanConnect(port, Record("RQ-P140"), m_message, nullptr, 0), 1);
    EXPECT_EQ(rules->CanConnect(port, Record("RQ-P200"), m_message, nullptr, 0), 1);   // a free port beside it
    EXPECT_TRUE(m_message.isEmpty());
    EXPECT_EQ(rules->CanConnect(port, Record("RQ-P250"), m_message, nullptr, 0), 0);
    EXPECT_EQ(m_message, QStringLiteral("Indoor unit capacity connected to Joint exceeds the limit."));
    // Both neighbours taken: two ports cannot be joined.
    Hang(controller, 0, 17, "RQ-P80");
    Hang(controller, 2, 17, "RQ-P80");
    m_message.clear();
    EXPECT_EQ(rules->CanConnect(port, Record("RQ-P200"), m_message, nullptr, 0), 0);
    EXPECT_EQ(m_message, QStringLiteral("The selected indoor unit needs two ports to connect it to DV controller."));
}
