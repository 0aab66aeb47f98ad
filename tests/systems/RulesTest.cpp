#include "SystemTestSupport.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "framework/StringTable.h"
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

// Below a joint the port sum counts; a unit of 200 or more needs a port of
// its own whenever the sum passes the one-port limit; "HVN" allows 80 in all.
TEST_F(RulesTest, HeatRecoveryJointPortsAndTheHvnLimit)
{
    LoadCatalogue(CatalogueText()
                      .Controller("Q3", "TAV-M8", "ITEM_DVMASTER", 8, 0)
                      .Branch("Q3", "TAV-J2", "ITEM_JOINT", 2)
                      .Indoor("Q3", "RQ-P50", 50)
                      .Indoor("Q3", "RQ-P80", 80)
                      .Indoor("Q3", "RQ-P100", 100)
                      .Indoor("Q3", "RQ-P200", 200));
    const QString capacity = QStringLiteral("Capacity exceeds the limit.");
    const struct {
        const char* type;
        const char* model;
        int allowed;
        QString message;
    } cases[] = {
        {"Q3", "RQ-P50", 1, {}},        // 130, within one port
        {"Q3", "RQ-P100", 1, {}},       // 180, a free port beside the joint
        {"Q3", "RQ-P200", 0, capacity}, // 280 is over the upper limit
        {"HVN", "RQ-P50", 0, capacity}, // 130 over 80
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.model);
        CSystem* s = AddSystem(c.type);
        CDevice* joint = Hang(Hang(s->GetRoot(), 0, 24, "TAV-M8"), 1, 7, "TAV-J2");
        Hang(joint, 0, 17, "RQ-P80");
        m_message.clear();
        EXPECT_EQ(s->GetRules()->CanConnect(Child(joint, 1), Record(c.model), m_message, nullptr, 0), c.allowed);
        EXPECT_EQ(m_message, c.message);
    }
    // Alone below the joint, 200 is within the port limits but not below a joint.
    CSystem* s = AddSystem("Q3");
    CDevice* joint = Hang(Hang(s->GetRoot(), 0, 24, "TAV-M8"), 1, 7, "TAV-J2");
    EXPECT_EQ(s->GetRules()->CanConnect(Child(joint, 0), Record("RQ-P200"), m_message, nullptr, 0), 0);
    EXPECT_EQ(m_message, capacity);
}

// Below a hybrid controller a unit or a joint's units may reach 80 together,
// not more.
TEST_F(RulesTest, HybridControllerPortsTakeEightyAtMost)
{
    LoadCatalogue(CatalogueText()
                      .Controller("HVN", "TAV-H8", "ITEM_HDV", 8, 0)
                      .Branch("HVN", "TAV-J2", "ITEM_JOINT", 2)
                      .Indoor("HVN", "RH-P30", 30)
                      .Indoor("HVN", "RH-P31", 31)
                      .Indoor("HVN", "RH-P50", 50)
                      .Indoor("HVN", "RH-P80", 80)
                      .Indoor("HVN", "RH-P90", 90));
    const QString refused = LoadQuorString(270);
    ASSERT_FALSE(refused.isEmpty());
    const struct {
        const char* joined;   // a joint with these two units, or one unit alone
        const char* second;
        int allowed;
    } cases[] = {
        {"RH-P80", nullptr, 1}, {"RH-P90", nullptr, 0},    // a unit: 80 and 90
        {"RH-P50", "RH-P30", 1}, {"RH-P50", "RH-P31", 0},  // a joint: 80 and 81
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.joined) + (c.second ? std::string(" + ") + c.second : std::string()));
        CSystem* s = AddSystem("HVN");
        CDevice* controller = Hang(s->GetRoot(), 0, 129, "TAV-H8");
        ASSERT_EQ(controller->GetDeviceType(), int(kDeviceTypeHybridController));
        m_message.clear();
        if (!c.second) {
            EXPECT_EQ(s->GetRules()->CanConnect(Child(controller, 0), Record(c.joined), m_message, nullptr, 0), c.allowed);
        } else {
            // The joint with its units is moved from elsewhere in the system.
            CDevice* joint = Hang(controller, 1, 7, "TAV-J2");
            Hang(joint, 0, 17, c.joined);
            Hang(joint, 1, 17, c.second);
            EXPECT_EQ(s->GetRules()->CanConnect(Child(controller, 0), Record("TAV-J2"), m_message, joint, 0), c.allowed);
        }
        EXPECT_EQ(m_message, c.allowed ? QString() : refused);
    }
}

// The older refrigerant: 81 to 160 on a controller port needs a neighbouring
// free port, 161 to 320 three, more is refused outright.
TEST_F(RulesTest, HeatRecoveryOlderRefrigerantPorts)
{
    auto older = std::map<int, std::string>{{6, "0"}};
    LoadCatalogue(CatalogueText()
                      .Controller("Q3", "TAV-M8", "ITEM_DVMASTER", 8, 0)
                      .Indoor("Q3", "RQ0-P100", 100, older)
                      .Indoor("Q3", "RQ0-P200", 200, older)
                      .Indoor("Q3", "RQ0-P330", 330, older));
    const QString twoPorts = QStringLiteral("The selected indoor unit needs two ports to connect it to DV controller.");
    const QString tooLarge = QStringLiteral("Indoor unit capacity connected to Joint exceeds the limit.");
    const struct {
        const char* model;
        bool neighboursTaken;
        int allowed;
        QString message;
    } cases[] = {
        {"RQ0-P100", false, 1, {}}, {"RQ0-P200", false, 1, {}}, {"RQ0-P330", false, 0, tooLarge},
        {"RQ0-P100", true, 0, twoPorts}, {"RQ0-P200", true, 0, twoPorts},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.neighboursTaken ? " between taken ports" : ""));
        m_app->GetDeviceSpecCatalogue()->SetRefrigerant(3);
        CSystem* s = AddSystem("Q3");
        CDevice* k = Hang(s->GetRoot(), 0, 24, "TAV-M8");
        if (c.neighboursTaken) {
            Hang(k, 0, 17, "RQ0-P100");
            Hang(k, 2, 17, "RQ0-P100");
        }
        // The records of the older refrigerant are those of its catalogue list.
        m_app->GetDeviceSpecCatalogue()->SetRefrigerant(0);
        ASSERT_NE(Record(c.model), nullptr);
        m_message.clear();
        EXPECT_EQ(s->GetRules()->CanConnect(Child(k, 1), Record(c.model), m_message, nullptr, 0), c.allowed);
        EXPECT_EQ(m_message, c.message);
    }
}

// The sub-controller connection of a main controller carries less than 351;
// with a new-type sub controller in the system, less than 451, while each sub
// controller still stays below 351.
TEST_F(RulesTest, HeatRecoverySubControllerConnectionCapacity)
{
    LoadCatalogue(CatalogueText()
                      .Controller("Q3", "TAV-M8", "ITEM_DVMASTER", 8, 0)
                      .SubController("Q3", "TAV-S8", 8, 0)
                      .SubController("Q3", "TAV-S8N", 8, 1)
                      .Branch("Q3", "TAV-J2", "ITEM_JOINT", 2)
                      .Indoor("Q3", "RQ-P50", 50)
                      .Indoor("Q3", "RQ-P100", 100)
                      .Indoor("Q3", "RQ-P125", 125)
                      .Indoor("Q3", "RQ-P250", 250));
    const QString message = QStringLiteral("The indoor unit capacity connected to the sub DV controller exceeds the limit.");
    // 50 on the first sub controller, 250 on the other one.
    const struct {
        const char* otherSub;
        bool onOther;
        const char* model;
        int allowed;
    } cases[] = {
        {"TAV-S8", false, "RQ-P100", 0},    // 400 on the connection
        {"TAV-S8", false, "RQ-P50", 1},     // 350
        {"TAV-S8N", false, "RQ-P100", 1},   // 400 below 451, 150 on the sub controller
        {"TAV-S8N", true, "RQ-P100", 1},    // 400, and 350 on the other sub controller
        {"TAV-S8N", true, "RQ-P125", 0},    // 425, but 375 on the other sub controller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.otherSub) + (c.onOther ? " other " : " first ") + c.model);
        CSystem* s = AddSystem("Q3");
        CDevice* main = Hang(s->GetRoot(), 0, 24, "TAV-M8");
        static_cast<CParentDevice*>(main)->PipeAt(7)->m_nPortFlag = 1;
        CDevice* joint = Hang(main, 7, 7, "TAV-J2");
        CDevice* sub = Hang(joint, 0, 26, "TAV-S8");
        CDevice* other = Hang(joint, 1, 26, c.otherSub);
        Hang(sub, 0, 17, "RQ-P50");
        Hang(other, 0, 17, "RQ-P250");
        m_message.clear();
        EXPECT_EQ(s->GetRules()->CanConnect(Child(c.onOther ? other : sub, 2), Record(c.model), m_message, nullptr, 0),
                  c.allowed);
        EXPECT_EQ(m_message, c.allowed ? QString() : message);
        // A port that does not hang on the connection is not counted.
        EXPECT_EQ(s->GetRules()->CanConnect(Child(main, 1), Record("RQ-P125"), m_message, nullptr, 0), 1);
    }
}

// The same limits of a UL system, on both sides: 127 on the connection
// without a new-type sub controller; with one, 169 on the connection and
// still 127 on the sub controller the unit goes to. The UL codes are the
// catalogue's imperial column (3/8 of the metric code, cut).
TEST_F(RulesTest, HeatRecoverySubControllerConnectionCapacityUl)
{
    CatalogueText text;
    text.Controller("Q3", "TAV-M8", "ITEM_DVMASTER", 8, 0)
        .SubController("Q3", "TAV-S8", 8, 0)
        .SubController("Q3", "TAV-S8N", 8, 1)
        .Branch("Q3", "TAV-J2", "ITEM_JOINT", 2);
    // metric code -> UL code: 54 -> 20, 160 -> 60, 123 -> 46, 126 -> 47,
    // 235 -> 88, 238 -> 89, 176 -> 66, 179 -> 67
    for (int code : {54, 160, 123, 126, 235, 238, 176, 179})
        text.Indoor("Q3", ("RQ-U" + std::to_string(code)).c_str(), code, {}, "ITEM_IDU6", "1");
    LoadCatalogue(text);
    const QString message = QStringLiteral("The indoor unit capacity connected to the sub DV controller exceeds the limit.");
    // UL 20 on the first sub controller, UL 60 on the other one: 80 on the connection.
    const struct {
        const char* otherSub;
        bool onOther;
        const char* model;
        int allowed;
    } cases[] = {
        {"TAV-S8", false, "RQ-U123", 1},   // 126 on the connection
        {"TAV-S8", false, "RQ-U126", 0},   // 127
        {"TAV-S8N", false, "RQ-U235", 1},  // 168, and 108 on the sub controller
        {"TAV-S8N", false, "RQ-U238", 0},  // 169
        {"TAV-S8N", true, "RQ-U176", 1},   // 146, and 126 on the other sub controller
        {"TAV-S8N", true, "RQ-U179", 0},   // 147, but 127 on the other sub controller
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.otherSub) + (c.onOther ? " other " : " first ") + c.model);
        CSystem* s = AddSystem("Q3");
        s->SetUlFlag(1);
        CDevice* main = Hang(s->GetRoot(), 0, 24, "TAV-M8");
        static_cast<CParentDevice*>(main)->PipeAt(7)->m_nPortFlag = 1;
        CDevice* joint = Hang(main, 7, 7, "TAV-J2");
        CDevice* sub = Hang(joint, 0, 26, "TAV-S8");
        CDevice* other = Hang(joint, 1, 26, c.otherSub);
        Hang(sub, 0, 17, "RQ-U54");
        Hang(other, 0, 17, "RQ-U160");
        m_message.clear();
        EXPECT_EQ(s->GetRules()->CanConnect(Child(c.onOther ? other : sub, 2), Record(c.model), m_message, nullptr, 0),
                  c.allowed);
        EXPECT_EQ(m_message, c.allowed ? QString() : message);
    }
}

// On the branch boxes of a "DLV" system a unit of 100 or more takes two
// ports, unless it replaces a unit that already took two.
TEST_F(RulesTest, SmallMultiLargeUnitsOnBranchBoxPorts)
{
    LoadCatalogue(CatalogueText()
                      .OutdoorKind("DLV", "TAVD-P80", "ITEM_ODUSIZ13", {{10, "80"}, {107, "1"}})
                      .Indoor("DLV", "RDLV-P25", 25)
                      .Indoor("DLV", "RDLV-P100", 100)
                      .Indoor("DLV", "RDLV-P125", 125)
                      .BranchBox("DLV", "TAV-B3", 3));
    const QString twoPorts = QStringLiteral("The selected indoor unit needs two ports to connect it to Branch Box.");
    const struct {
        const char* placeModel;   // the unit now on the port, or none
        bool neighboursTaken;
        const char* model;
        int allowed;
    } cases[] = {
        {"", false, "RDLV-P100", 1},
        {"", true, "RDLV-P100", 0},
        {"", true, "RDLV-P25", 1},
        {"RDLV-P125", true, "RDLV-P100", 1},
        {"RDLV-P25", true, "RDLV-P100", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placeModel) + (c.neighboursTaken ? " between taken ports " : " ") + c.model);
        CSystem* s = AddSystem("DLV");
        s->GetRoot()->SetModel(QStringLiteral("TAVD-P80"));
        CDevice* box = Hang(s->GetRoot(), 0, 48, "TAV-B3");
        if (c.neighboursTaken) {
            Hang(box, 0, 17, "RDLV-P25");
            Hang(box, 2, 17, "RDLV-P25");
        }
        CDevice* place = *c.placeModel ? Hang(box, 1, 17, c.placeModel) : Child(box, 1);
        m_message.clear();
        EXPECT_EQ(s->GetRules()->CanConnect(place, Record(c.model), m_message, nullptr, 0), c.allowed);
        EXPECT_EQ(m_message, c.allowed ? QString() : twoPorts);
    }
}

// Without branch boxes an "N" system takes only units of its own series or of none.
TEST_F(RulesTest, SmallHeatPumpTakesOnlyItsOwnIndoorSeriesWithoutBranchBoxes)
{
    LoadCatalogue(CatalogueText()
                      .Indoor("N", "RN-P25", 25)
                      .Indoor("", "RX-P25", 25)
                      .Indoor("DLV", "RDLV-P25", 25));
    CSystem* s = AddSystem("N");
    CDevice* port = Child(s->GetRoot(), 0);
    EXPECT_EQ(s->GetRules()->CanConnect(port, Record("RN-P25"), m_message, nullptr, 0), 1);
    EXPECT_EQ(s->GetRules()->CanConnect(port, Record("RX-P25"), m_message, nullptr, 0), 1);
    EXPECT_EQ(s->GetRules()->CanConnect(port, Record("RDLV-P25"), m_message, nullptr, 0), 0);
    EXPECT_TRUE(m_message.isEmpty());
}
