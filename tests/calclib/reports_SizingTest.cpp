// The sizing walk: units by model, pipe runs by size, kits and comment messages.
#include "reports_Support.h"

#include "catalogue/SetsubiVuvSpec.h"

using namespace reports_test;

namespace {
// Each test hangs its units below the joint, then drives a report in a fixed order:
// DetermineSystemKind, CollectDevices, SizePipes. Some tests leave out CollectDevices, because the
// counts they read don't need it. Whatever a test changes in the tree, records or settings must be
// in place before these calls, as the results are read from the report's members afterwards.
class ReportsSizing : public ReportsTest {
protected:
    // K system: outdoor, a joint as first branch, units below it.
    void SetUp() override
    {
        ReportsTest::SetUp();
        odSpec = tree.OutdoorSpec(QStringLiteral("TAVK-P200"));
        // The liquid pipe test relies on this value: its table row is for 200, and the expected
        // message speaks of a P200 unit.
        odSpec->m_capacity = 200;
        od = tree.Outdoor(odSpec);
        // CollectDevices finds this joint as the first branch. Tests that need another layout must
        // take it out of the outdoor unit's children again.
        joint = tree.Add(od, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("JOINT-1")));
        unitSpec = tree.IndoorSpec(QStringLiteral("RONE-P56"), 56);
    }
    CTestTree tree;
    COutDoorSpec* odSpec = nullptr;
    CFakeOutdoor* od = nullptr;
    CFakeDevice* joint = nullptr;
    CInDoorSpec* unitSpec = nullptr;
};
} // namespace

TEST_F(ReportsSizing, IndoorRowsByModelAndCapacity)
{
    CFakeDevice* a = tree.Indoor(joint, unitSpec, 6.35, 12.7, 5.0);
    CFakeDevice* b = tree.Indoor(joint, unitSpec, 6.35, 12.7, 5.0);
    CFakeDevice* c = tree.Indoor(joint, unitSpec, 6.35, 12.7, 5.0);
    // The three units share one model and differ only in corrected capacity, 5.0 against 4.5
    // twice, so any split into rows can come from the capacity alone.
    CTestTree::IndoorAttr(a)->m_dCoolingCapacity = 5.0;
    CTestTree::IndoorAttr(b)->m_dCoolingCapacity = 4.5;
    CTestTree::IndoorAttr(c)->m_dCoolingCapacity = 4.5;
    // The second unit gets no text on purpose: the joined row text must be "Room1/Room3", without
    // an empty entry or a doubled slash between them.
    CTestTree::IndoorAttr(a)->m_strRefText = QStringLiteral("Room1");
    CTestTree::IndoorAttr(c)->m_strRefText = QStringLiteral("Room3");

    // Rows split by capacity only in mode 0 with capacitycorrect off: the 5.0 unit stands first
    // with a count of 1, the two 4.5 units follow as one row of 2. Mode 1, or the setting switched
    // on, merges all three into one row.
    const struct {
        int mode;
        int capacityCorrect;
        std::vector<int> counts;
    } cases[] = {{0, 0, {1, 2}}, {1, 0, {3}}, {0, 1, {3}}};
    for (const auto& k : cases) {
        Set("capacitycorrect", k.capacityCorrect);
        CSystemReport r(od);
        r.DetermineSystemKind();
        r.CollectDevices(od);
        r.SizePipes(od, k.mode);
        std::vector<int> counts;
        for (const CReportRow& row : r.m_indoorRows)
            counts.push_back(row.count);
        EXPECT_EQ(counts, k.counts) << k.mode << k.capacityCorrect;
        // The total adds the units' codes, 3 x 56 = 168, and must not depend on how the rows were
        // grouped.
        EXPECT_EQ(r.m_capacityTotal, 3 * 56);
        if (k.mode == 1) {
            EXPECT_EQ(r.m_indoorRows[0].text, QLatin1String("Room1/Room3"));
        }
    }
    // The last case leaves the setting at 1, so it is put back here.
    Set("capacitycorrect", 0);
}

TEST_F(ReportsSizing, PipeRunsBySizeAndMainPipeLine)
{
    // The last argument is the number of bends. The first two units share the sizes 6.35 / 12.7,
    // so they fall into one pair with 5.0 + 7.5 = 12.5 m and 1 + 2 = 3 bends.
    tree.Indoor(joint, unitSpec, 6.35, 12.7, 5.0, 1);
    tree.Indoor(joint, unitSpec, 6.35, 12.7, 7.5, 2);
    tree.Indoor(joint, tree.IndoorSpec(QStringLiteral("RONE-P112"), 112), 9.52, 15.88, 10.0);
    COutDoorAttribute* oa = od->Attr();
    // The main pipe's liquid size equals that of the P112 unit while its gas size occurs nowhere
    // else. One size therefore joins an existing line and the other has to open a new one.
    oa->m_dLiquidSize = 9.52;
    oa->m_dGasSize = 22.2;
    oa->m_dPipeLength = 30.0;
    oa->m_nBends = 3;

    CSystemReport r(od);
    r.DetermineSystemKind();
    r.CollectDevices(od);
    EXPECT_EQ(r.m_firstBranch, joint);
    r.SizePipes(od, 1);
    // Only the two unit size combinations count as pairs; the main pipe's 9.52 / 22.2 adds none.
    ASSERT_EQ(r.m_pipePairs.size(), 2u);
    EXPECT_DOUBLE_EQ(r.m_pipePairs[0].length, 12.5);
    EXPECT_EQ(r.m_pipePairs[0].bends, 3);
    // Sizes in order of appearance: 12.7, 6.35 (first units), 15.88, 9.52, then 22.2 of the main pipe.
    ASSERT_EQ(r.m_pipeSizes.size(), 5u);
    EXPECT_DOUBLE_EQ(r.m_pipeSizes[3].size, 9.52);
    // 10 m from the P112 unit plus 30 m of main pipe. The main pipe adds its length but leaves the
    // line's flag as the unit set it.
    EXPECT_DOUBLE_EQ(r.m_pipeSizes[3].secondLength, 40.0);
    EXPECT_EQ(r.m_pipeSizes[3].lineFlag, 1); // made by the indoor unit
    EXPECT_DOUBLE_EQ(r.m_pipeSizes[4].size, 22.2);
    // No indoor unit uses 22.2, so the main pipe made this line itself and the flag stays 0.
    EXPECT_EQ(r.m_pipeSizes[4].lineFlag, 0);
    ASSERT_EQ(r.m_jointRows.size(), 1u);
}

// The kits of one port by the sum of its units' codes: two small up to 200,
// a small and a large up to 300, two large up to 400, then a large and a
// header kit.
TEST_F(ReportsSizing, PortKitsAtTheBoundsOfEachPortTotal)
{
    // Each bound is tried at the last total it still covers and at the first one past it: 200 /
    // 201, 300 / 301 and 400 / 401. The three numbers after the codes are the expected quantities
    // of each kit.
    struct Case {
        int codes[2];
        int small, large, header;
    } cases[] = {
        {{100, 100}, 2, 0, 0}, {{100, 101}, 1, 1, 0}, {{150, 150}, 1, 1, 0},
        {{150, 151}, 0, 2, 0}, {{200, 200}, 0, 2, 0}, {{200, 201}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // A tree of its own for each case keeps the units of earlier cases out of the port total.
        CTestTree t;
        t.m_system.m_type = QStringLiteral("Q3");
        COutDoorSpec* os = t.OutdoorSpec(QStringLiteral("TAVQ-P400"));
        os->m_outdoorCode = 78;
        CFakeOutdoor* o = t.Outdoor(os);
        CFakeDevice* main = t.Add(o, kDeviceTypeMainController, t.ControllerSpec(QStringLiteral("CMB-1")));
        CFakeDevice* port = t.Add(main, kDeviceTypeJoint, t.BranchSpec(QStringLiteral("JP-1")));
        port->m_port = 1;
        for (int code : c.codes)
            t.Indoor(port, t.IndoorSpec(QStringLiteral("U%1").arg(code), code), 9.52, 15.88, 3.0);

        CSystemReport r(o);
        r.DetermineSystemKind();
        r.CollectDevices(o);
        r.SizePipes(o, 1);
        // Find gives null for a kit that was never counted. Reading that as 0 lets the expected
        // zeros be compared like any other quantity.
        const auto count = [&r](const char* model) {
            const int* n = r.m_kits.Find(QString::fromLatin1(model));
            return n ? *n : 0;
        };
        const int total = c.codes[0] + c.codes[1];
        EXPECT_EQ(count("BQJ-Y102S-G2"), c.small) << total;
        EXPECT_EQ(count("BQJ-Y102L-G2"), c.large) << total;
        EXPECT_EQ(count("BQJ-Y202-G2"), c.header) << total;
    }
}

TEST_F(ReportsSizing, UnitWithoutRecordIsSkippedButTheWalkGoesOn)
{
    // A unit with a null record gives no row and no pipe pair, but it must not end the walk: its
    // sibling and the joint above them still have to be counted.
    tree.Indoor(joint, nullptr, 6.35, 12.7, 5.0);
    tree.Indoor(joint, unitSpec, 6.35, 12.7, 5.0);
    CSystemReport r(od);
    r.DetermineSystemKind();
    r.CollectDevices(od);
    r.SizePipes(od, 1);
    EXPECT_EQ(r.m_indoorRows.size(), 1u);
    EXPECT_EQ(r.m_jointRows.size(), 1u);
    EXPECT_EQ(r.m_pipePairs.size(), 1u);
}

// Joint kits of branch-controller ports add up over the ports.
TEST_F(ReportsSizing, PortKitsAddUpOverPorts)
{
    tree.m_system.m_type = QStringLiteral("Q3");
    odSpec->m_outdoorCode = 78;
    CFakeDevice* main = tree.Add(od, kDeviceTypeMainController, tree.ControllerSpec(QStringLiteral("CMB-1")));
    joint->m_kids.clear();
    CFakeDevice* j1 = tree.Add(main, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("JP-1")));
    CFakeDevice* j2 = tree.Add(main, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("JP-1")));
    // Both joints carry the same port number, yet each is weighed on its own. The port of 100
    // takes two small kits, the port of 250 one small and one large. Added together as 350 they
    // would give two large kits and no small one.
    j1->m_port = j2->m_port = 1;
    // This drops the fixture's joint from the outdoor unit, leaving the controller as the only
    // branch. Left in place, the joint would make a joint row, and the test expects none.
    od->m_kids = {main};
    tree.Indoor(j1, tree.IndoorSpec(QStringLiteral("U100"), 100), 9.52, 15.88, 3.0);
    tree.Indoor(j2, tree.IndoorSpec(QStringLiteral("U125"), 125), 9.52, 15.88, 3.0);
    tree.Indoor(j2, tree.IndoorSpec(QStringLiteral("U125"), 125), 9.52, 15.88, 3.0);

    CSystemReport r(od);
    r.DetermineSystemKind();
    r.CollectDevices(od);
    r.SizePipes(od, 1);
    ASSERT_NE(r.m_kits.Find(QStringLiteral("BQJ-Y102S-G2")), nullptr);
    EXPECT_EQ(*r.m_kits.Find(QStringLiteral("BQJ-Y102S-G2")), 3); // 2 for the port of 100, 1 for the port of 250
    EXPECT_EQ(*r.m_kits.Find(QStringLiteral("BQJ-Y102L-G2")), 1);
    EXPECT_TRUE(r.m_jointRows.empty()); // joints on ports are no joint rows
    EXPECT_EQ(r.m_pipeTriples.size(), 1u);
}

TEST_F(ReportsSizing, GasPipeMessageOncePerText)
{
    QStringList comments;
    // Both joints have the model of the fixture's joint, so the three end up in a single joint row
    // with a count of 3, while the two equal third sizes produce the same message text.
    CFakeDevice* j2 = tree.Add(joint, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("JOINT-1")));
    CFakeDevice* j3 = tree.Add(joint, kDeviceTypeJoint, tree.BranchSpec(QStringLiteral("JOINT-1")));
    j2->m_pAttribute->m_dThirdSize = 19.05;
    j3->m_pAttribute->m_dThirdSize = 19.05;
    CSystemReport r(od);
    // The report writes its messages into this list, so it has to be set before SizePipes and must
    // outlive the report's use of it.
    r.m_comments = &comments;
    r.DetermineSystemKind();
    r.CollectDevices(od);
    r.SizePipes(od, 0);
    EXPECT_EQ(comments, QStringList{QStringLiteral("System 1:A pipe of 19.05mm can be used for the gas pipe.")});
    ASSERT_EQ(r.m_jointRows.size(), 1u);
    EXPECT_EQ(r.m_jointRows[0].count, 3);
}

TEST_F(ReportsSizing, LiquidPipeMessageAtTheThreshold)
{
    m_app.m_diameterForBranchTable.Parse(CrLf("outdoor,200,90,12.7,9.52\n"));
    // The message names the size for the other side of the threshold. At exactly 90 m it offers
    // 9.52 mm for runs under 90 m; at 89.9 m it offers 12.70 mm for runs over it. The feet setting
    // changes only the printed text, 90 / 0.3048 = 295.3, while the length itself stays in metres.
    const struct {
        double length;
        int feet;
        const char* text;
    } cases[] = {
        {90.0, 0, "System 1:9.52mm for liquid pipe of P200 unit under 90m."},
        {89.9, 0, "System 1:12.70mm for liquid pipe of P200 unit over 90m."},
        {90.0, 1, "System 1:9.52mm for liquid pipe of P200 unit under 295.3ft."},
    };
    for (const auto& c : cases) {
        Set("unit_feet", c.feet);
        od->Attr()->m_dPipeLength = c.length;
        QStringList comments;
        CSystemReport r(od);
        r.m_comments = &comments;
        r.DetermineSystemKind();
        r.CollectDevices(od);
        r.SizePipes(od, 0);
        EXPECT_EQ(comments, QStringList{QLatin1String(c.text)});
    }
    // The last case leaves feet switched on, so the setting goes back to 0.
    Set("unit_feet", 0);
}

TEST_F(ReportsSizing, AmericanQ3GetsOnlyTheHighPressureMessage)
{
    tree.m_system.m_type = QStringLiteral("Q3");
    odSpec->m_capacity = 600;
    odSpec->m_outdoorCode = 91;
    // Both passes use the same outdoor unit and differ only in the area, so the missing low
    // pressure message can only come from the American setting. The list is compared whole, which
    // also fixes the order: high pressure first.
    for (int american = 0; american < 2; ++american) {
        SetArea(american ? "USA (UL)" : "Europe");
        QStringList comments;
        CSystemReport r(od);
        r.m_comments = &comments;
        r.DetermineSystemKind();
        r.CollectDevices(od);
        r.SizePipes(od, 0);
        QStringList expected{QStringLiteral("System 1:A pipe of 25.40mm can be used for the High press pipe.")};
        if (!american)
            expected << QStringLiteral("System 1:A pipe of 31.75mm can be used for the Low press pipe.");
        EXPECT_EQ(comments, expected);
    }
}

TEST_F(ReportsSizing, BranchBoxAdaptersForTheFirstFivePortsOnly)
{
    tree.m_system.m_type = QStringLiteral("N");
    odSpec->m_dlvFlag = 2;
    od->m_kids.clear();
    CBranchBoxSpec* boxSpec = tree.BoxSpec(QStringLiteral("PAC-BOX"));
    for (int p = 0; p < 5; ++p) {
        // The port sizes lie in pairs from index 1 on: port 0 uses 1 and 2, port 4 uses 9 and 10.
        boxSpec->m_values34[1 + 2 * p] = 6.35; // port liquid
        boxSpec->m_values34[2 + 2 * p] = 9.52; // port gas
    }
    CFakeDevice* box = tree.Add(od, kDeviceTypeBranchBox, boxSpec);
    // Six units on the box, one more than the ports given sizes above. Liquid agrees at 6.35, but
    // gas is 9.52 at the port and 12.7 at the unit, so the first five each need an adapter and the
    // sixth gets none.
    for (int p = 0; p < 6; ++p)
        tree.Indoor(box, unitSpec, 6.35, 12.7, 5.0);
    CSystemReport r(od);
    r.DetermineSystemKind();
    r.CollectDevices(od);
    r.SizePipes(od, 1);
    ASSERT_EQ(r.m_optionParts.size(), 1u);
    EXPECT_EQ(r.m_optionParts[0].model, QLatin1String("DAX-A454JP"));
    EXPECT_EQ(r.m_optionParts[0].count, 5);
}

TEST_F(ReportsSizing, TwoPortJointsByController)
{
    CFakeDevice* u = tree.Indoor(joint, unitSpec, 6.35, 12.7, 5.0);
    CFakeDevice* v = tree.Indoor(joint, unitSpec, 6.35, 12.7, 5.0);
    auto* marker = reinterpret_cast<CPipeJointDevice*>(joint); // only tested for null
    u->m_pTwoPortJoint = marker;
    v->m_pTwoPortJoint = marker;
    {
        CSystemReport r(od);
        r.DetermineSystemKind();
        r.SizePipes(od, 1);
        EXPECT_EQ(r.m_jointJ, 2);
    }
    // Only the name in the attribute changes; the record still says TAVK-P200. That is enough to
    // move the same two joints from m_jointJ to m_jointJ1.
    od->m_pAttribute->m_strModelName = QStringLiteral("TAVK-P2001");
    {
        CSystemReport r(od);
        r.DetermineSystemKind();
        r.SizePipes(od, 1);
        EXPECT_EQ(r.m_jointJ1, 2);
    }
    // The changed model name stays in force from here on, yet with this refrigerant the kits are
    // counted in m_jointJ again.
    tree.m_project.m_property.m_refrigerant = 0;
    unitSpec->m_capacityCode = 200;
    {
        CSystemReport r(od);
        r.DetermineSystemKind();
        r.SizePipes(od, 1);
        EXPECT_EQ(r.m_jointJ, 4);
        EXPECT_EQ(r.m_jointHA, 2);
    }
    // On the older refrigerant a unit up to code 160 (64 imperial) takes one
    // joint kit, a larger one two and an HA kit: two units give 2, or 4 and 2.
    const struct {
        bool american;
        int code, jointJ, jointHA;
    } cases[] = {{false, 160, 2, 0}, {false, 161, 4, 2}, {true, 64, 2, 0}, {true, 65, 4, 2}};
    for (const auto& c : cases) {
        SetArea(c.american ? "USA (UL)" : "Europe");
        // The code of the other unit system is set to mislead. If the American case read the
        // metric 999, a unit of 64 would wrongly give 4 and 2; if the metric case read the
        // imperial 0, a unit of 161 would wrongly give 2 and 0.
        unitSpec->m_capacityCode = c.american ? 999 : c.code;
        unitSpec->m_capacityCodeUl = c.american ? c.code : 0;
        CSystemReport r(od);
        r.DetermineSystemKind();
        r.SizePipes(od, 1);
        // DetermineSystemKind takes this from the area, so SetArea has to come before it. A wrong
        // value would make the counts below meaningless, hence the assert.
        ASSERT_EQ(r.m_american, c.american ? 1 : 0);
        EXPECT_EQ(r.m_jointJ, c.jointJ) << (c.american ? "imperial " : "metric ") << c.code;
        EXPECT_EQ(r.m_jointHA, c.jointHA) << (c.american ? "imperial " : "metric ") << c.code;
    }
    SetArea("Europe");
}

TEST_F(ReportsSizing, TwinningKitCounted)
{
    // The row is keyed by the outdoor model. The kit counts once for the outdoor unit, even though
    // no indoor unit hangs below the joint.
    m_app.m_firstBranchTable.Parse(
        CrLf("twinning,TAVK-P200,KIT-TW1,KIT-TW2,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n"));
    CSystemReport r(od);
    r.DetermineSystemKind();
    r.SizePipes(od, 1);
    ASSERT_NE(r.m_kits.Find(QStringLiteral("KIT-TW1")), nullptr);
    EXPECT_EQ(*r.m_kits.Find(QStringLiteral("KIT-TW1")), 1);
}

TEST_F(ReportsSizing, IkeiCheckSkipsPackagedSeries)
{
    tree.Indoor(joint, unitSpec, 6.35, 12.7, 5.0);
    tree.m_system.m_type = QStringLiteral("TU");
    CSystemReport r(od);
    // SizeForIkeiCheck does its own preparation, so none of the usual three calls come before it.
    EXPECT_EQ(r.SizeForIkeiCheck(), 0.0);
    // Empty rows show that the walk was skipped altogether, not merely that it summed to zero.
    EXPECT_TRUE(r.m_indoorRows.empty());
    m_app.m_refrigerantChargeTable.Parse(CrLf("pipefactor,3,K,0,6.35,0.02\n"));
    tree.m_system.m_type = QStringLiteral("K");
    CSystemReport k(od);
    // 5 m of 6.35 pipe times the factor 0.02 gives 0.1.
    EXPECT_NEAR(k.SizeForIkeiCheck(), 0.1, 1e-9);
}

// The damper options of the indoor unit dialog: "Air volume control system"
// brings the damper system controller when the model takes one, and its CN105
// connection the KA interface kit with it.
TEST_F(ReportsSizing, DamperAndKaInterfaceFromTheUnitsDamperOptions)
{
    CFakeDevice* u = tree.Indoor(joint, unitSpec, 6.35, 12.7, 5.0);
    CIndoorAttribute* a = CTestTree::IndoorAttr(u);
    EXPECT_EQ(a->m_bAirVolumeControl, 0); // a new unit: no damper,
    EXPECT_EQ(a->m_bCN105, 1);            // but the interface connection chosen
    // The interface line needs all three values set. A CN105 choice alone brings nothing without
    // air volume control, and a model whose column is 0 takes neither part, whatever the unit's
    // options say.
    const struct {
        int damperColumn, airVolumeControl, cn105;
        bool damperLine, interfaceLine;
    } cases[] = {
        {1, 1, 1, true, true},
        {1, 1, 0, true, false},
        {1, 0, 1, false, false},
        {0, 1, 1, false, false},
    };
    for (const auto& c : cases) {
        unitSpec->m_value53 = c.damperColumn;
        a->m_bAirVolumeControl = c.airVolumeControl;
        a->m_bCN105 = c.cn105;
        CMemoryTextFile file;
        CSystemReport(od, QStringLiteral("CC")).WriteUnitQty(&file, -1, nullptr);
        const std::string text = file.m_text.toStdString();
        const std::string trace = std::to_string(c.damperColumn) + std::to_string(c.airVolumeControl) +
                                  std::to_string(c.cn105);
        // Comparing "found" with the expectation checks absence as well as presence, and the ",1"
        // with the line end pins the quantity to exactly one.
        EXPECT_EQ(text.find("Damper System Controller,1\n") != std::string::npos, c.damperLine) << trace << text;
        EXPECT_EQ(text.find("DAX-397IF-E,1\n") != std::string::npos, c.interfaceLine) << trace << text;
        // Mode 0 (the CSV report) counts no damper.
        CSystemReport r(od);
        // A second report is sized in mode 0 with the same options, so even the case that writes
        // both lines above must leave these counts empty.
        r.DetermineSystemKind();
        r.SizePipes(od, 0);
        EXPECT_EQ(r.m_interfaceA, 0) << trace;
        for (const auto& part : r.m_optionParts)
            EXPECT_NE(part.model, QLatin1String("Damper System Controller")) << trace;
    }
}
