// The counts the model section adds lines by: interfaces of the packaged
// systems and the panels of their units.
#include "support/ControlNetworkFixture.h"

#include <functional>

#include "document/ProjectProperty.h"
#include "framework/TextFile.h"
#include "model/DeviceFactory.h"
#include "reports/ProposalCSVGenerator.h"

using namespace netfix;

namespace {

class ProposalCounts : public ControlNetworkTest {
public:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        // Class text (25), remote-controller supply (46) and type (47), accessories (48-51).
        CatalogueText t = DeviceRows();
        t.Outdoor("TU", "T-KAX", {{8, "25"}, {74, "1"}, {78, "KAX"}});
        t.Indoor("GUHU", "G-RACW", 50, {{24, "1"}, {25, "RAC"}, {47, "Wired"}});
        t.Indoor("GUHU", "G-RACB", 50, {{24, "1"}, {25, "RAC"}, {46, "betsukon"}});
        t.Indoor("GUHU", "G-PAN", 50, {{24, "1"}, {46, "Panel"}, {48, "Panel"}, {49, "PNL-01AB"}});
        t.Indoor("GUHU", "G-PAN2", 50, {{24, "1"}, {50, "Panel"}, {51, "PNL-02"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
        m_gen.m_doc = m_doc.get();
    }
    // A control system of its own for each case.
    CProject* NewControlSystem() { return m_doc->AppendProject(std::make_unique<CProject>()); }
    static CSystem* System(CProject* p, const char* type, const char* outdoor, int network)
    {
        CSystem* s = p->AddSystemOfType(QString::fromLatin1(type));
        s->GetRoot()->SetModel(QString::fromLatin1(outdoor));
        s->SetNetworkFlag(network);
        return s;
    }
    static CGroup* GroupOf(CProject* p, std::initializer_list<CIndoorDevice*> units, const char* remote = nullptr)
    {
        auto g = std::make_unique<CGroup>();
        g->SetName(QStringLiteral("G%1").arg(p->GetGroupCount() + 1));
        for (CIndoorDevice* u : units)
            g->AddIndoorUnit(u);
        if (remote)
            g->AddRemoteController(Remote(remote));
        return p->AppendGroup(std::move(g));
    }

    CProposalCSVGenerator m_gen;
};

} // namespace

TEST_F(ProposalCounts, InterfacesOfThePackagedSystems)
{
    struct Case {
        const char* what;
        std::function<void(CProject*)> build;
        int ka, qbus, adapter;
    };
    const Case cases[] = {
        {"GUHU on Q-BUS: one Q-BUS interface per unit",
         [](CProject* p) { Units(System(p, "GUHU", "G-O1", 1)->GetRoot(), 0, 2, "G-I"); }, 0, 2, 0},
        {"TU on Q-BUS of class KAX: a Q-BUS adapter",
         [](CProject* p) { Unit(System(p, "TU", "T-KAX", 1)->GetRoot(), 0, "T-I"); }, 0, 0, 1},
        {"TU on Q-BUS of another class: a Q-BUS interface",
         [](CProject* p) { Unit(System(p, "TU", "T-VUV", 1)->GetRoot(), 0, "T-I"); }, 0, 1, 0},
        {"TU of class RAC, first unit's group of two: one KA interface",
         [](CProject* p) {
             auto u = Units(System(p, "TU", "T-RAC", 0)->GetRoot(), 0, 2, "T-I");
             GroupOf(p, {u[0], u[1]});
         },
         1, 0, 0},
        {"TU of class RAC, a group of one: none",
         [](CProject* p) { GroupOf(p, {Unit(System(p, "TU", "T-RAC", 0)->GetRoot(), 0, "T-I")}); }, 0, 0, 0},
        {"GUHU off Q-BUS: each unit of a group of two",
         [](CProject* p) {
             auto u = Units(System(p, "GUHU", "G-O1", 0)->GetRoot(), 0, 2, "G-I");
             GroupOf(p, {u[0], u[1]});
         },
         2, 0, 0},
        {"GUHU off Q-BUS: a lone RAC unit with a wired remote controller",
         [](CProject* p) { GroupOf(p, {Unit(System(p, "GUHU", "G-O1", 0)->GetRoot(), 0, "G-RACW")}); }, 1, 0, 0},
        {"GUHU off Q-BUS: a lone separately supplied RAC unit whose first remote controller is RC1",
         [](CProject* p) { GroupOf(p, {Unit(System(p, "GUHU", "G-O1", 0)->GetRoot(), 0, "G-RACB")}, "A-RC1"); }, 1,
         0, 0},
        {"GUHU off Q-BUS: the same with an RC2 remote controller",
         [](CProject* p) { GroupOf(p, {Unit(System(p, "GUHU", "G-O1", 0)->GetRoot(), 0, "G-RACB")}, "A-RC2"); }, 0,
         0, 0},
        {"K: none", [](CProject* p) { Units(System(p, "K", "K-O1", 0)->GetRoot(), 0, 2, "K-I"); }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CProject* p = NewControlSystem();
        c.build(p);
        int ka = -1, qbus = -1, adapter = -1;
        EXPECT_EQ(m_gen.CountInterfaces(p, ka, qbus, adapter), 1) << c.what;
        EXPECT_EQ(ka, c.ka) << c.what;
        EXPECT_EQ(qbus, c.qbus) << c.what;
        EXPECT_EQ(adapter, c.adapter) << c.what;
    }
}

TEST_F(ProposalCounts, PanelsOfTheUnitsByLeadAndNetwork)
{
    using Panels = QList<QPair<QString, int>>;
    for (int network : {0, 1}) {
        CProject* p = NewControlSystem();
        CSystem* s = System(p, "GUHU", "G-O1", network);
        // Lead and second unit of one group, whose record supplies the panel
        // with the unit; then a unit naming its panel as accessory 2.
        CDevice* j1 = Hang(s->GetRoot(), 0, kJoint);
        CIndoorDevice* lead = Unit(j1, 0, "G-PAN");
        CDevice* j2 = Hang(j1, 1, kJoint);
        CIndoorDevice* second = Unit(j2, 0, "G-PAN");
        CDevice* j3 = Hang(j2, 1, kJoint);
        Unit(j3, 0, "G-PAN");
        Unit(j3, 1, "G-PAN2");
        // Device numbers as the diagram gives them: the lead has the lowest.
        lead->SetSequenceNumber(1);
        second->SetSequenceNumber(2);
        GroupOf(p, {lead, second});
        Panels panels;
        EXPECT_EQ(m_gen.CountPanels(s, panels), 1);
        // The lone third G-PAN has no group: it is no lead, so its model is cut too.
        const Panels expected = network == 0
                                    ? Panels{{QStringLiteral("PNL-01AB"), 1}, {QStringLiteral("PNL-01"), 2},
                                             {QStringLiteral("PNL-02"), 1}}
                                    : Panels{{QStringLiteral("PNL-01"), 3}, {QStringLiteral("PNL-02"), 1}};
        EXPECT_EQ(panels, expected) << "network " << network;
    }
}

TEST_F(ProposalCounts, FirstBranchKitsByTheCapacityBelowTheJoint)
{
    struct StringFile : CTextFile {
        void WriteString(const QString& text) override { m_text += text; }
        QString m_text;
    };
    // Units of capacity code 50 below a joint on a first-branch port of the
    // main DV controller of a Q3 system of a restricted outdoor code (78).
    // A UL flag other than 0 (1, or -1 for unset) takes the UL limits.
    const struct {
        int ul;
        int units;
        const char* a;
        const char* b;
    } cases[] = {
        {0, 4, "BQJ-Y102S-G2", "BQJ-Y102S-G2"}, // 200: up to 200
        {0, 5, "BQJ-Y102S-G2", "BQJ-Y102L-G2"}, // 250
        {0, 6, "BQJ-Y102S-G2", "BQJ-Y102L-G2"}, // 300
        {0, 7, "BQJ-Y102L-G2", "BQJ-Y102L-G2"}, // 350
        {0, 8, "BQJ-Y102L-G2", "BQJ-Y102L-G2"}, // 400
        {0, 9, "BQJ-Y102L-G2", "BQJ-Y202-G2"},  // 450
        {-1, 1, "BQJ-Y102S-G2", "BQJ-Y102S-G2"}, // 50: up to 72
        {-1, 2, "BQJ-Y102S-G2", "BQJ-Y102L-G2"}, // 100
        {-1, 4, "BQJ-Y102L-G2", "BQJ-Y202-G2"},  // 200: above 144
    };
    for (const auto& c : cases) {
        CProject* p = NewControlSystem();
        CSystem* s = System(p, "Q3", "Q-O1", 1);
        s->SetUlFlag(c.ul);
        auto* main = static_cast<CParentDevice*>(Hang(s->GetRoot(), 0, kMain, "Q-M"));
        main->PipeAt(0)->m_nPortFlag = 1;
        CDevice* joint = Hang(main, 0, kJoint);
        Units(joint, 0, c.units, "Q-I");
        StringFile f;
        m_gen.WriteModelBlock(f, p);
        QStringList kits;
        for (const QString& line : f.m_text.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("BR\tBQJ-Y")))
                kits << line.section(QLatin1Char('\t'), 1, 1);
        // The joints further down inherit the port flag and get kits of their
        // own; the first two belong to the joint at the port.
        EXPECT_EQ(kits.mid(0, 2), QStringList({QLatin1String(c.a), QLatin1String(c.b)}))
            << "UL " << c.ul << ", " << c.units << " units";
    }
}

// An R22 N system fed through the multi-distribution pipe: the pipe is a
// branch part of the system like a joint, and its model is ordered with it.
TEST_F(ProposalCounts, MultiDistributionPipeHasItsBranchLine)
{
    struct StringFile : CTextFile {
        void WriteString(const QString& text) override { m_text += text; }
        QString m_text;
    };
    m_doc->GetProjectProperty()->m_refrigerant = 0;
    CProject* p = NewControlSystem();
    CSystem* s = System(p, "N", "N-OX", 1);
    s->SetName(QStringLiteral("Sys N"));
    CDevice* root = s->GetRoot();
    CDevice* multi = CreateDevice(s, root, 44, root->Rect(), QString());
    s->ReplaceDevice(multi, static_cast<CParentDevice*>(root)->ChildAt(0), 0, 0);
    ASSERT_EQ(static_cast<CParentDevice*>(root)->ChildAt(0), multi);
    ASSERT_EQ(multi->GetDeviceType(), int(kDeviceTypeRootBranch));
    Unit(multi, 0, "N-I");
    Unit(multi, 1, "N-I");
    StringFile f;
    m_gen.WriteModelBlock(f, p);
    QStringList branchLines;
    for (const QString& line : f.m_text.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("BR\t")))
            branchLines << line.section(QLatin1Char('\t'), 1, 2);
    EXPECT_EQ(branchLines, QStringList({QStringLiteral("BQJ-N65\tSys N")})) << f.m_text.toStdString();
}
