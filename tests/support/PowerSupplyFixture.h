/*
 * Each test gets its project in three steps: the base fixture's set-up, the extra device rows
 * parsed into the application's catalogue set, and the control records put into a catalogue the
 * whole process shares. Since that last catalogue outlives a test, its step checks whether it has
 * run before. A test then arranges its network with the class's helpers, which make a device,
 * overwrite its public fields such as the connection, and tie it to groups or a system.
 */
#pragma once
// The control-network fixture with the records the power analysis and the
// control rules read: indoor units of each load kind, system controllers of
// each kind with their two line loads, remote controllers with their classes.
#include "support/ControlNetworkFixture.h"

#include "catalogue/SeriesMixedSpec.h"
#include "catalogue/SeriesMixedSpecList.h"

namespace psfix {

using namespace netfix;

// K-HEX and K-HEXBIG are the same row but for 50 against 250, so a difference between their
// results comes from that value alone.
inline CatalogueText ExtraDeviceRows()
{
    CatalogueText t;
    t.Indoor("K", "K-IBIG", 250, {{24, "1"}});
    t.Indoor("K", "K-ITWO", 50, {{24, "2"}});
    t.Indoor("K", "K-IZERO", 50, {{24, "0"}});
    t.Indoor("K", "K-HEX", 50, {{24, "1"}}, "ITEM_IDU12");
    t.Indoor("K", "K-HEXBIG", 250, {{24, "1"}}, "ITEM_IDU12");
    t.Indoor("K", "K-BOOST", 50, {{24, "1"}}, "ITEM_IDU13");
    t.Indoor("K", "K-KIT", 50, {{24, "1"}}, "ITEM_IDU19");
    t.Indoor("K", "K-OA", 50, {{24, "1"}}, "ITEM_IDU11");
    t.Indoor("LH", "L-I2", 50, {{24, "1"}});
    t.Indoor("LF", "F-I", 50, {{24, "1"}});
    t.Indoor("DOA", "O-I", 50, {{24, "1"}});
    t.Outdoor("LF", "F-O1", {{8, "40"}, {74, "1"}});
    t.Outdoor("DOA", "O-O1", {{8, "41"}, {74, "1"}});
    t.Outdoor("K", "K-ZRNP-C", {{8, "64"}, {74, "1"}});
    t.Outdoor("K", "K-SKMU-A", {{8, "65"}, {74, "1"}});
    return t;
}

// Records "P-..." in the process-wide control catalogue, added once.
inline void AddPowerRecords()
{
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    // P-SC1 is the first record added below, so finding it means an earlier SetUp of this process
    // has added them all; without the return each test would add them again.
    if (c->FindSystemControllerSpec(QStringLiteral("P-SC1")))
        return;
    // System controllers: 8 most groups, 9 most units, 10 addresses, 11 centralized-line
    // load, 12 outdoor-line load; 38 air-to-water, 39 DOAS, 40 ventilation group.
    auto sc = [c](const std::string& model, const char* key, double central, double outdoor, int maxGroups = 50,
                  int maxUnits = 50, const char* flags = "1,1,1") {
        // The position of a value is its meaning here: the leading comma leaves column 0 empty,
        // the model is column 3, the key 4, and the two empty fields after the 50 bring maxGroups
        // to column 8. QString::number writes 1.5 as "1.5" with a point in any locale; a decimal
        // comma would shift the columns after it.
        std::string line = ",syscon,Controller," + model + "," + key + ",50,,," + std::to_string(maxGroups) + "," +
                           std::to_string(maxUnits) + ",1," + QString::number(central).toStdString() + "," +
                           QString::number(outdoor).toStdString();
        // Each comma opens one empty column, 13 to 37, so the comma before the flags opens column
        // 38. A field added to the line above must move the loop's start with it.
        for (int col = 13; col <= 37; ++col)
            line += ",";
        line += std::string(",") + flags;
        c->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(CCsvRow(line)));
    };
    sc("P-SC1", "ITEM_SC1", 0, 0);
    sc("P-SC1L", "ITEM_SC1", 3, 1.5);
    sc("P-SC2", "ITEM_SC2", 0, 0);
    sc("P-SC3", "ITEM_SC3", 0, 0);
    sc("P-SC4", "ITEM_SC4", 0, 0);
    sc("P-SC5", "ITEM_SC5", 5, 0);
    sc("P-SC6", "ITEM_SC6", 2, 0);
    sc("P-SC7", "ITEM_SC7", 4, 0);
    sc("P-SC8", "ITEM_SC8", 4, 0);
    sc("P-SC9", "ITEM_SC9", 0, 0);
    sc("P-SC11", "ITEM_SC11", 0, 0);
    sc("P-SC12", "ITEM_SC12", 4, 0);
    sc("P-SC13", "ITEM_SC13", 1, 0);
    sc("P-SC15", "ITEM_SC15", 4.5, 0, 50, 60);
    sc("P-SC17", "ITEM_SC17", 4, 0);
    sc("P-SC18", "ITEM_SC18", 4, 0);
    sc("DE-24Z", "ITEM_SC11", 0, 0);
    sc("XC-24A", "ITEM_SC1", 0, 0);
    sc("P-SMALL", "ITEM_SC1", 0, 0, 2, 4);
    // The limits repeat their defaults only to reach the last argument, which clears columns 38 to
    // 40.
    sc("P-NOAW", "ITEM_SC1", 0, 0, 50, 50, "0,0,0");
    sc("P-TB3", "ITEM_SC1", 0, 2.5);
    // Remote controllers: 9 family (0 KA, 1 KE, 2 ventilation), 10 application
    // class, 36 unit family (2 air to water, 3 close control), 37 simple flag.
    auto rc = [c](const std::string& model, const char* key, int family, int unitFamily = 1, int simple = 0) {
        std::string line = ",remcon,Remote," + model + "," + key + ",50,,,," + std::to_string(family) + ",0";
        for (int col = 11; col <= 35; ++col)
            line += ",";
        // The loop ended at column 35, so these are 36 and 37; column 38 stays empty and 39 is 1.
        line += "," + std::to_string(unitFamily) + "," + std::to_string(simple) + ",,1";
        c->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(CCsvRow(line)));
    };
    rc("P-KA", "ITEM_RC1", 0);
    rc("P-KE", "ITEM_RC2", 1);
    rc("P-KE10", "ITEM_RC10", 1);
    rc("P-KESIMPLE", "ITEM_RC2", 1, 1, 1);
    rc("P-KAW", "ITEM_RC5", 0);
    rc("P-ATW", "ITEM_RC2", 1, 2);
    rc("P-CC", "ITEM_RC2", 1, 3);
    rc("P-RC6", "ITEM_RC6", 2);
    rc("P-RC7", "ITEM_RC7", 2);
    rc("P-RC9", "ITEM_RC9", 2);
    rc("KIR-3X", "ITEM_RC1", 0);
    // Ventilation units: 35 XN-60DR-E flag, 36 connection enabled, 37 priority.
    auto aw = [c](const std::string& model, int xn60, int enabled, int priority) {
        std::string line = ",aerwyn,Lossnay," + model + ",ITEM_AERWYN,50";
        for (int col = 6; col <= 34; ++col)
            line += ",";
        line += "," + std::to_string(xn60) + "," + std::to_string(enabled) + "," + std::to_string(priority) + ",,1";
        c->AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(line)));
    };
    // The three records after this one each change a single column of it: the priority, the flag
    // of column 35, or the enabled flag.
    aw("P-AW", 1, 1, 5);
    aw("P-AW1", 1, 1, 1);
    aw("P-AWOLD", 0, 1, 5);
    aw("P-AWOFF", 1, 0, 5);
    // PI/AI/DIDO controllers of kinds 74 and 76.
    for (const char* row : {",dcmc,PI,P-PI,ITEM_DCMC1,50", ",dcmc,AI,P-AI,ITEM_DCMC3,50"}) {
        std::string line = row;
        // The row ends at column 5; this leaves 6 to 29 empty and writes 1 in column 30.
        for (int col = 6; col <= 30; ++col)
            line += col == 30 ? ",1" : ",";
        c->AddPiAiDidoSpec(std::make_unique<CDCMCSpec>(CCsvRow(line)));
    }
}

class PowerSupplyTest : public ControlNetworkTest {
public:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        // The view points at text of a temporary that lives until the end of this statement, so
        // the parse has to happen here; a view kept in a variable would dangle.
        ParseDeviceCatalogueText(std::string_view(ExtraDeviceRows().Text()), m_app->CatalogueSet());
        AddPowerRecords();
    }
    // One controller object is added to each group given, after its connection is set; with no
    // groups it is just listed.
    CSystemController* Controller(const char* model, int connection, std::initializer_list<CGroup*> groups = {})
    {
        CSystemController* c = ListController(model);
        c->m_nConnection = connection;
        for (CGroup* g : groups)
            g->AddSystemController(c);
        return c;
    }
    CAerwyn* Vent(const char* group, int connection = 1, const char* model = "P-AW")
    {
        CAerwyn* a = Aerwyn(group);
        a->m_strModel = QString::fromLatin1(model);
        a->m_nConnection = connection;
        return a;
    }
    // The index is written before the rebinding, so that the rebinding runs on the device as the
    // test wants it.
    CDCMC* PiAiDido(const char* model, int connection, int systemIndex = 0)
    {
        CDCMC* d = Dcmc();
        d->m_strModel = QString::fromLatin1(model);
        d->m_nConnection = connection;
        d->m_nSystemIndex = systemIndex;
        P().RebindDcmcSystems();
        return d;
    }
    static void AddVxc(CGroup* g, int connection)
    {
        // The group takes ownership with the move, after which v is null, so the fields are filled
        // first.
        auto v = std::make_unique<CVXC>();
        v->m_strModel = QStringLiteral("A-VXC");
        v->m_nConnection = connection;
        g->AddVXC(std::move(v));
    }
};

} // namespace psfix
