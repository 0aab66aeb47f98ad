// The parts of the piping list in the order that numbers their symbols:
// outdoor sizes and kits first, one "Reducer", then the trees' parts and
// pipe sizes, then the branch-controller joints.
#include "autocad/AcPartsCollector.h"
#include "autocad/AcPipingListTable.h"
#include "calclib/interface/Corvalis.h"
#include "document/ProjectProperty.h"
#include "model/PipeJointDevice.h"
#include "catalogue/DeviceSpec.h"
#include "model/DeviceAttribute.h"
#include "model/PipeDevice.h"
#include "support/ControlNetworkFixture.h"

using namespace netfix;

namespace {

class PartsCollector : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        CatalogueText t;
        // Columns 41 distributor, 50/51 first pair, 53/54 second pair.
        t.Outdoor("K", "K-D53", {{8, "53"}, {41, "1"}, {50, "9.52"}, {51, "15.88"}, {53, "6.35"}, {74, "1"}});
        t.Outdoor("K", "K-D62", {{8, "62"}, {41, "1"}, {50, "9.52"}, {51, "22.22"}, {53, "12.7"}, {54, "28.58"},
                                 {74, "1"}});
        t.Outdoor("K", "K-D137", {{8, "137"}, {41, "1"}, {50, "9.52"}, {51, "19.05"}, {53, "6.35"}, {54, "12.7"},
                                  {74, "1"}});
        t.Outdoor("ZV", "Z-D62", {{8, "62"}, {41, "1"}, {50, "9.52"}, {51, "22.22"}, {53, "12.7"}, {54, "28.58"},
                                  {74, "1"}});
        t.Outdoor("K", "K-SMALL", {{8, "61"}, {50, "9.52"}, {51, "15.88"}, {74, "1"}});
        t.Indoor("K", "K-IBIG", 50, {{24, "1"}, {67, "9.52"}, {68, "19.05"}});
        t.Indoor("K", "K-IMATCH", 50, {{24, "1"}, {67, "9.52"}, {68, "15.88"}});
        t.Branch("ZV", "Z-J", "ITEM_JOINT", 2);
        t.Indoor("Q3", "Q-I18", 18, {{24, "1"}});
        t.Indoor("Q3", "Q-I19", 19, {{24, "1"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    }
    static QStringList Pipes(const CAcPipingListTable& t)
    {
        QStringList l;
        t.ExportPipeSizes(l);
        return l;
    }
    static QStringList Joints(const CAcPipingListTable& t)
    {
        QStringList l;
        t.ExportJoints(l);
        return l;
    }
};

} // namespace

TEST_F(PartsCollector, OutdoorSizesInSystemOrderEachTextOnce)
{
    AddSystem("K", "K-D53");
    AddSystem("K", "K-O1"); // no distributor: nothing
    AddSystem("K", "K-D62");
    AddSystem("K", "K-D137");
    AddSystem("ZV", "Z-D62");
    CAcPipingListTable table;
    CAcPartsCollector c;
    c.CollectOutdoorParts(&P(), &table);
    // 53: gas, liquid, second liquid and the distributor. 62: its second
    // pair. 137: no gas text. ZV (listed, the choice being "Output"): the same
    // texts as the K system, so no new symbols.
    EXPECT_EQ(Pipes(table), (QStringList{"0.0 / 15.88", "9.52 / 0.0", "6.35 / 0.0", "0.0 / 22.22", "12.7 / 0.0",
                                         "0.0 / 28.58", "0.0 / 12.7"}));
    EXPECT_EQ(Joints(table), QStringList{"Distributor"});
    EXPECT_EQ(table.GetPipeSymbol("9.52 / 0.0"), 2);

    // "Not output" for replacement systems: the ZV system lists nothing.
    CAcPipingListTable zv;
    CAcPartsCollector replacement;
    replacement.replacement = 1;
    P().GetSystem(0)->GetRoot()->SetModel(QStringLiteral("K-O1"));
    P().GetSystem(2)->GetRoot()->SetModel(QStringLiteral("K-O1"));
    P().GetSystem(3)->GetRoot()->SetModel(QStringLiteral("K-O1"));
    replacement.CollectOutdoorParts(&P(), &zv);
    EXPECT_EQ(Pipes(zv), QStringList());
}

TEST_F(PartsCollector, OneReducerAfterTheOutdoorParts)
{
    for (int i = 0; i < 2; ++i) {
        CSystem* s = AddSystem("K", "K-SMALL");
        CIndoorDevice* u = Unit(s->GetRoot(), 0, "K-IBIG");
        u->Attribute()->m_dLiquidSize = 9.52;
        u->Attribute()->m_dGasSize = 19.05;
    }
    CSystem* same = AddSystem("K", "K-SMALL");
    Unit(same->GetRoot(), 0, "K-IMATCH");
    CAcPipingListTable table;
    table.AddJoint(QStringLiteral("Distributor"));
    CAcPartsCollector c;
    c.CollectReducer(&P(), &table);
    EXPECT_EQ(Joints(table), (QStringList{"Distributor", "Reducer"}));
    // The first system that needs one adds its unit's pipe size.
    EXPECT_EQ(Pipes(table), QStringList{"9.52 / 19.05"});
    EXPECT_EQ(c.NeedsReducerForSingleUnit(same, &table), 0);
}

// A port of an R410A UL system (refrigerant 3, UL flag 1) takes a reducer
// up to a code sum of 18.
TEST_F(PartsCollector, TheReducerLimitOfAnR410aUlPort)
{
    m_doc->GetProjectProperty()->m_refrigerant = 3;
    auto collect = [this](const char* model) {
        CSystem* s = AddSystem("Q3", "Q-O1");
        s->SetUlFlag(1);
        Unit(Hang(s->GetRoot(), 0, kMain, "Q-M"), 0, model);
        CAcPipingListTable table;
        CAcPartsCollector().CollectReducer(&P(), &table);
        return Joints(table);
    };
    EXPECT_EQ(collect("Q-I19"), QStringList());
    EXPECT_EQ(collect("Q-I18"), QStringList{"Reducer"});
}

TEST_F(PartsCollector, TreePartsByTypeAndSeries)
{
    CSystem* k = AddSystem("K", "K-O1");
    CDevice* joint = Hang(k->GetRoot(), 0, kJoint, "K-J");
    std::vector<CIndoorDevice*> ku = {Unit(joint, 0, "K-I"), Unit(joint, 1, "K-I")};
    CSystem* zv = AddSystem("ZV", "Z-D62");
    CDevice* zvJoint = Hang(zv->GetRoot(), 0, kJoint, "Z-J");
    Unit(zvJoint, 0, "K-I");
    Unit(zvJoint, 1, "K-I");
    CAcPipingListTable table;
    CAcPartsCollector c;
    int sizes = 0;
    c.CollectDeviceParts(k->GetRoot(), &table, sizes);
    c.CollectDeviceParts(zv->GetRoot(), &table, sizes);
    // The joint of the K system by its model; the ZV system's joints not.
    EXPECT_EQ(Joints(table), QStringList{"K-J"});
    EXPECT_EQ(Pipes(table), QStringList());

    // With sizes: the pipes below the joint, each text once.
    for (CIndoorDevice* u : ku) {
        u->Attribute()->m_dLiquidSize = 6.35;
        u->Attribute()->m_dGasSize = 12.7;
    }
    CAcPipingListTable withSizes;
    sizes = 1;
    c.CollectDeviceParts(ku[0]->GetParent(), &withSizes, sizes);
    EXPECT_EQ(Pipes(withSizes), QStringList{"6.35 / 12.7"});
}

TEST(PartsCollectorText, TwoDecimalsLoseOneTrailingZero)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {{12.7, "12.7"}, {9.52, "9.52"}, {10.0, "10.0"}, {4.1, "4.1"}, {0.0, "0.0"}, {15.88, "15.88"}};
    for (const auto& c : cases)
        EXPECT_EQ(CAcPartsCollector::FormatTrimmed(c.value), c.text) << c.value;
}

TEST_F(PartsCollector, CodesWithoutGasTextAndKitsFromTheLibrary)
{
    CatalogueText t;
    for (const char* code : {"139", "147"})
        t.Outdoor("K", code[1] == '3' ? "K-D139" : "K-D147",
                  {{8, code}, {41, "1"}, {50, "9.52"}, {51, "19.05"}, {53, "6.35"}, {54, "12.7"}, {74, "2"}});
    // A two-module unit the library's kit table names (column 1 only).
    t.Outdoor("K", "TAVK-P550YHM-A", {{8, "62"}, {41, "1"}, {50, "12.7"}, {51, "28.58"}, {53, "9.52"}, {54, "22.2"},
                                      {74, "2"}});
    ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    ASSERT_GT(GetTwinningKitCount(QStringLiteral("TAVK-P550YHM-A")), 0) << "the library's tables were not read";
    for (const char* model : {"K-D139", "K-D147", "TAVK-P550YHM-A"})
        Unit(AddSystem("K", model)->GetRoot(), 0, "K-I");
    CAcPipingListTable table;
    CAcPartsCollector c;
    c.CollectOutdoorParts(&P(), &table);
    // 139 and 147: liquid, then the second pair; no gas text, no kit in the
    // library. The two-module unit: gas, liquid, its second pair, its kit.
    EXPECT_EQ(Pipes(table), (QStringList{"9.52 / 0.0", "6.35 / 0.0", "0.0 / 12.7", "0.0 / 28.58", "12.7 / 0.0",
                                         "0.0 / 22.2"}));
    EXPECT_EQ(Joints(table), QStringList{"BQJ-RP900BK"});
}

TEST_F(PartsCollector, WaterPipesOfHybridSystemsAndTheBranchControllerJoints)
{
    // HVN: the pipe from the outdoor unit under P, the pipes below the
    // controller under W.
    CSystem* h = AddSystem("HVN", "H-O1");
    CDevice* controller = Hang(h->GetRoot(), 0, kMain, "H-M");
    controller->Attribute()->m_dLiquidSize = 9.52;
    controller->Attribute()->m_dGasSize = 22.2;
    CIndoorDevice* u = Unit(controller, 0, "K-I");
    u->Attribute()->m_dLiquidSize = 6.35;
    u->Attribute()->m_dGasSize = 12.7;
    CAcPipingListTable water;
    CAcPartsCollector c;
    int sizes = 1;
    c.CollectDeviceParts(h->GetRoot(), &water, sizes);
    // The unit's pipe, a water pipe, under W alone; P holds the outdoor pipe.
    QString unitPipe;
    u->GetUpstreamPipe()->GetPipeSizeText(unitPipe);
    ASSERT_FALSE(unitPipe.isEmpty());
    EXPECT_EQ(water.GetWaterPipeSymbol(unitPipe), 1);
    EXPECT_EQ(water.GetPipeSymbol(unitPipe), 0);
    EXPECT_EQ(Pipes(water).size(), 1);

    // Two-port units at a heat-recovery controller and on a branch unit, and
    // an outdoor-air system of series VMQ.
    CatalogueText t;
    t.Outdoor("DLV", "W-Z", {{8, "25"}, {74, "1"}, {107, "1"}});
    t.Outdoor("VMQ", "W-DQ", {{8, "31"}, {74, "1"}});
    ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    CSystem* q = AddSystem("Q3", "Q-O1");
    CIndoorDevice* joined = Unit(Hang(q->GetRoot(), 0, kMain, "Q-M"), 0, "K-I");
    CSystem* z = AddSystem("DLV", "W-Z");
    CIndoorDevice* onUnit = Unit(Hang(z->GetRoot(), 0, kBranchBox, "N-B"), 0, "K-I");
    AddSystem("DOA", "W-DQ");
    CPipeJointDevice joint;
    joined->SetTwoPortJoint(&joint);
    onUnit->SetTwoPortJoint(&joint);
    const struct {
        int refrigerant;
        QStringList joints;
    } cases[] = {
        // Code 3: "-J" (the controller's model does not end in "1").
        {3, {"BQJ-R160-J", "KAX-AK52YP-E"}},
        // Other codes: "-H" for a two-way joint pipe.
        {0, {"BQJ-R160-H", "KAX-AK52YP-E", "BQJ-R160-J"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.refrigerant);
        m_doc->GetProjectProperty()->m_refrigerant = k.refrigerant;
        CAcPipingListTable table;
        c.CollectBranchControllerJoints(&P(), &table);
        EXPECT_EQ(Joints(table), k.joints);
    }
    joined->SetTwoPortJoint(nullptr);
    onUnit->SetTwoPortJoint(nullptr);
}
