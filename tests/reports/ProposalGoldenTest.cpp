// "temp.csv" of a whole reference project, byte for byte, against files
// whose every line was read against the file's field rules: metric and
// imperial, with and without the proposal data table (propspec.csv). A file
// that differs is written beside the test program for a diff, and fails.
//
// Worked out again by hand for these four files: the whole <common>
// section (contract C-7, the customer name, nine empty lines, 2026/12/14,
// R410A, the unit line 1 1 1 1 1 1 1 1 metric with "unit_kg" 1, or 2 2 2 2 2 1 1 1 imperial, the data folder
// only with the table, product feature 1, North America 0); both <header>
// blocks of <csconf>: the counts 6 and 4, the expansion controller and its
// RZ adapter at 000 with their IPs, then the JACE, the VXC item, the
// central controller with its IP and the plain controller, in that order;
// the second control system's two empty rows for the expansion controller
// it shares; the file ending with </summarylist>.
#include "ProposalRowsFixture.h"
#include "support/ControlNetworkFixture.h"

#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "control/VXC.h"
#include "document/EcController.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "model/DVControllerMasterDevice.h"

#include <QCoreApplication>

using namespace proposalrows;

namespace {

// The rows of ProposalRows (CC-1: S1 K on joints with its pipe runs, S2
// TU, S3 Q3 with a main and a sub DV controller and a unit on two ports
// joined by a joint pipe, S4 an LH set of two
// outdoor units), controlled as a sales engineer would: a central and a
// plain system controller, a KE and a KA remote controller, a VXC item, a
// ventilation group, a ventilation unit interlocked with two indoor units,
// a DIDO controller. CC-2: S5 K, S6 WK of two units sharing 10 m3/h, S7
// GUHU whose unit's description is not ASCII; its central controller shares
// CC-1's expansion controller (with an RZ adapter). A LAN of a PC, an
// 8-port hub and a JACE.
class ProposalGolden : public ProposalRows {
public:
    void SetUp() override
    {
        ProposalRows::SetUp();
        netfix::AddControlRecords();
        for (const char* s : {"unit_inch", "unit_kg", "propout_catalog", "propout_spec", "propout_ex", "propout_el",
                              "productfeature", "Area"})
            ClearSetting(s);
        // Metric charges need the choice stored: without it they are in lb.
        SetDword("unit_kg", 1);
        BuildControl();
    }
    void TearDown() override
    {
        for (const char* s : {"unit_inch", "unit_kg", "plan_select", "plan_path"})
            ClearSetting(s);
        ProposalRows::TearDown();
    }

    static CSystemController* Controller(CProject& p, const char* model, int address)
    {
        auto c = std::make_unique<CSystemController>();
        c->m_strModel = QString::fromLatin1(model);
        c->SetAddress(0, address);
        return p.AppendSystemController(std::move(c));
    }
    static CGroup* Group(CProject& p, const QString& name, std::initializer_list<CIndoorDevice*> units)
    {
        auto g = std::make_unique<CGroup>();
        g->SetName(name);
        for (CIndoorDevice* u : units)
            g->AddIndoorUnit(u);
        g->m_nNumber = p.GetGroupCount() + 1;
        return p.AppendGroup(std::move(g));
    }

    void BuildControl()
    {
        CProject& p1 = P();
        // Units of S1 (K) from the root down: R1 to R5; S2 (TU): R6; S3 (Q3): R7, R8.
        std::vector<CIndoorDevice*> k = Placed(p1.GetSystem(0));
        std::vector<CIndoorDevice*> q = Placed(p1.GetSystem(2));
        ASSERT_EQ(k.size(), 5u);
        ASSERT_EQ(q.size(), 2u);
        const int kAddresses[5] = {1, 2, 3, 4, 5};
        for (size_t i = 0; i < k.size(); ++i)
            k[i]->SetAddress(0, kAddresses[i]);
        q[0]->SetAddress(0, 11);
        q[1]->SetAddress(0, 12);
        // A third Q3 unit on two joined ports of the main DV controller: a joint pipe.
        auto* main = static_cast<CDVControllerMasterDevice*>(q[0]->GetParent());
        CIndoorDevice* r11 = Unit(main, 2, "Q-I36", "R11", QStringLiteral("Store"), 3.3, 2.3, 3.7);
        ASSERT_EQ(main->MakeTwoPortConnection(r11), 1);
        r11->SetAddress(0, 13);

        // Pipe runs of S1 as the user entered them: the main pipe, the joints' runs and the units'.
        auto run = [](CDevice* d, double liquid, double gas, double length, int bends) {
            CDeviceAttribute* a = d->Attribute();
            a->m_dLiquidSize = liquid;
            a->m_dGasSize = gas;
            a->m_dPipeLength = length;
            a->m_nBends = bends;
        };
        run(p1.GetSystem(0)->GetRoot(), 9.52, 19.05, 20, 3);
        run(k[1]->GetParent(), 9.52, 15.88, 10, 2);
        for (CIndoorDevice* u : k)
            run(u, 6.35, 12.7, 5, 1);

        CSystemController* central = Controller(p1, "A-SC5", 1);
        central->m_nIPAddress = 0xC0A8010A; // 192.168.1.10
        Controller(p1, "A-SC1", 2);
        CGroup* g1 = Group(p1, QStringLiteral("G1"), {k[0], k[1]});
        g1->AddRemoteController(netfix::ControlNetworkTest::Remote("A-RC2", 101)); // KE: address written
        g1->AddRemoteController(netfix::ControlNetworkTest::Remote("A-RC1"));      // KA
        g1->AddSystemController(central);
        auto vxc = std::make_unique<CVXC>();
        vxc->m_strModel = QStringLiteral("A-VXC");
        vxc->SetAddress(0, 50);
        g1->AddVXC(std::move(vxc));
        CGroup* g2 = Group(p1, QStringLiteral("G2"), {k[2], k[3], k[4], q[0], q[1], r11});
        g2->AddRemoteController(netfix::ControlNetworkTest::Remote("A-RC1"));
        g2->AddSystemController(central);
        // A ventilation group of its own and a unit interlocked with R5 and R3.
        CGroup* vent = Group(p1, QStringLiteral("Vent"), {});
        vent->AddRemoteController(netfix::ControlNetworkTest::Remote("A-RC6", 102));
        vent->AddSystemController(central);
        auto grouped = std::make_unique<CAerwyn>();
        grouped->m_strModel = QStringLiteral("A-AW");
        grouped->m_strGroupName = QStringLiteral("Vent");
        grouped->m_strReference = QStringLiteral("AW-1");
        grouped->SetAddress(0, 30);
        p1.AppendAerwyn(std::move(grouped));
        auto direct = std::make_unique<CAerwyn>();
        direct->m_strModel = QStringLiteral("A-AW");
        direct->m_strReference = QStringLiteral("AW-2");
        direct->SetAddress(0, 31);
        CAerwyn* interlocked = p1.AppendAerwyn(std::move(direct));
        g2->SetInterlockedAerwyn(k[4], interlocked);
        g2->SetInterlockedAerwyn(k[2], interlocked);
        auto dido = std::make_unique<CDCMC>();
        dido->m_strModel = QStringLiteral("A-DD");
        dido->SetAddress(0, 40);
        dido->m_nContacts = 2;
        dido->SetMonitoredDevice(0, QStringLiteral("Pump"));
        dido->SetMonitoredDevice(1, QStringLiteral("Fan"));
        p1.AppendDcmc(std::move(dido));

        // CC-2: one K system of one unit.
        CProject* p2 = m_doc->AppendProject(std::make_unique<CProject>());
        p2->SetName(QStringLiteral("CC-2"));
        CSystem* s5 = p2->AddSystemOfType(QStringLiteral("K"));
        s5->SetName(QStringLiteral("S5"));
        s5->GetRoot()->SetModel(QStringLiteral("K-O2"));
        Outdoor(s5, "OU-5", 20.0, 22.0);
        CIndoorDevice* r9 = Unit(s5->GetRoot(), 0, "K-I28", "R9", QStringLiteral("Attic"), 2.6, 1.9, 3.1);
        r9->SetAddress(0, 1);
        // A water-cooled system of 10 m3/h shared by its two units, and a GUHU pair.
        CSystem* s6 = p2->AddSystemOfType(QStringLiteral("WK"));
        s6->SetName(QStringLiteral("S6"));
        s6->GetRoot()->SetModel(QStringLiteral("W-O1"));
        Outdoor(s6, "OU-6", 26.0, 30.0);
        static_cast<COutDoorAttribute*>(s6->GetRoot()->Attribute())->m_dWaterFlow = 10.0;
        CSystem* s7 = p2->AddSystemOfType(QStringLiteral("GUHU"));
        s7->SetName(QStringLiteral("S7"));
        s7->GetRoot()->SetModel(QStringLiteral("G-O1"));
        CIndoorDevice* r10 = Unit(s7->GetRoot(), 0, "G-I25", "R10", QStringLiteral("Caf\u00e9"), 2.4, 1.8, 3.0);
        r10->SetAddress(0, 2);
        CSystemController* central2 = Controller(*p2, "A-SC5", 1);
        central2->m_nIPAddress = 0xC0A8010B; // 192.168.1.11
        CGroup* g3 = Group(*p2, QStringLiteral("G3"), {r9, r10});
        g3->AddRemoteController(netfix::ControlNetworkTest::Remote("A-RC1"));
        g3->AddSystemController(central2);

        // Both central controllers in one expansion controller with an RZ adapter.
        CEcController* ec = m_doc->AddEcController();
        ec->SetSymbol(QStringLiteral("EC"));
        ec->SetModel(QStringLiteral("A-SC10"));
        ec->SetIpAddress(0xC0A80105); // 192.168.1.5
        ec->AddSystemController(central);
        ec->AddSystemController(central2);
        auto adapter = std::make_unique<CSystemController>();
        adapter->m_strModel = QStringLiteral("A-SC11");
        adapter->m_nIPAddress = 0xC0A80106; // 192.168.1.6
        ec->SetAdapter(std::move(adapter));

        // LAN: PC, an 8-port hub, on it the expansion controller and a JACE.
        m_doc->GetProjectProperty()->m_lanConnection = 1;
        CHubItem* root = m_doc->GetLanTree().GetRoot();
        root->SetKind(kHubPc, nullptr, nullptr);
        CHubItem* hub = root->GetChild(0);
        hub->SetKind(kHubHub8, nullptr, nullptr);
        hub->GetChild(0)->SetKind(kHubEcController, ec->GetSystemController(0), nullptr);
        hub->GetChild(1)->SetKind(kHubJace, nullptr, nullptr);
        hub->GetChild(1)->m_nIpAddress = 0xC0A80114; // 192.168.1.20

        CProjectProperty* prop = m_doc->GetProjectProperty();
        prop->SetContractNumber(QStringLiteral("C-7"));
        prop->m_refrigerant = 3;
    }

    // The indoor units of a diagram, depth first.
    static void Collect(CDevice* d, std::vector<CIndoorDevice*>& out)
    {
        if (!d)
            return;
        if (d->GetDeviceType() == 8)
            out.push_back(static_cast<CIndoorDevice*>(d));
        if (d->HasChildren())
            if (CDeviceArray* children = d->GetChildren())
                for (CDevice* c : *children)
                    Collect(c, out);
    }
    static std::vector<CIndoorDevice*> Placed(CSystem* s)
    {
        std::vector<CIndoorDevice*> out;
        Collect(s->GetRoot(), out);
        return out;
    }

    // A proposal data table for the models of the project: wiring and documents for
    // the K outdoor unit, the K indoor units and the central controller.
    void WriteTable()
    {
        const QString folder = m_suite.filePath(QStringLiteral("proposal"));
        QDir().mkpath(folder + QStringLiteral("/CSV"));
        QFile f(folder + QStringLiteral("/CSV/propspec.csv"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(SpecLine("", "K-O1",
                         {{5, "K dim"}, {6, "K dim in"}, {7, "K kg"}, {8, "K lb"}, {18, "3N"}, {20, "Metal conduit wire 5C"},
                          {21, "OU"}, {22, "2"}, {24, "Shield 2C"}, {30, "Outdoor line"}, {31, "OU"}, {32, "1"},
                          {33, "11"}, {34, "K spec"}, {35, "p1"}, {42, "12"}, {43, "K cat"}, {44, "p2"}}));
        f.write("irr\tK-O1\tK-J\t12.7\t22.2\t\t\tA\tB\t2.5\tC\r\n");
        f.write(SpecLine("indoor", "K-I28",
                         {{5, "I dim"}, {6, "I dim in"}, {7, "I kg"}, {8, "I lb"}, {9, "I m3/min"}, {18, "1N"}, {20, "Cable 3C"}, {21, "IU"},
                          {22, "1"}, {45, "I t20"}, {46, "I t21"}}));
        f.write(SpecLine("bccon", "Q-S", {{5, "S dim"}, {6, "S dim in"}, {7, "S kg"}, {8, "S lb"}}));
        f.write(SpecLine("sc", "A-SC5", {{12, "SC t8"}, {18, "1N"}, {20, "Cable 3C"}, {21, "SC"}, {22, "1"},
                                        {24, "Shield 2C"}, {30, "Central line"}, {31, "SC"}, {32, "3"}}));
        f.close();
        SetDword("plan_select", 1);
        SetSetting("plan_path", folder);
    }

    static void Imperial()
    {
        SetDword("unit_feet", 1);
        SetDword("unit_inch", 1);
        SetDword("unit_btu", 1);
        SetDword("unit_celsius", 0);
        SetDword("unit_kg", 0);
    }

    // The file with the temporary suite folder written as "SUITE", so the
    // picture paths and the data folder compare on any machine.
    std::string Written()
    {
        CProposalCSVGenerator g;
        EXPECT_EQ(g.WriteProposalFile(m_doc.get()), 1);
        // One picture per system, numbered across both control systems.
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(QFile::exists(Work(qPrintable(QStringLiteral("System%1.bmp").arg(i)))), i <= 7) << i;
        QByteArray bytes = ReadAll(Work("temp.csv"));
        bytes.replace(QDir::toNativeSeparators(m_suite.path()).toLocal8Bit(), "SUITE");
        return bytes.toStdString();
    }

    void Compare(const char* golden)
    {
        const std::string bytes = Written();
        const QByteArray expected = Golden(golden);
        if (bytes != expected.toStdString()) {
            // Beside the test program, for a diff against the golden file.
            QFile out(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(golden));
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes.data(), qint64(bytes.size()));
        }
        ASSERT_FALSE(expected.isEmpty()) << golden;
        EXPECT_EQ(bytes, expected.toStdString()) << golden;
    }
};

} // namespace

TEST_F(ProposalGolden, MetricWithoutSpecTable) { Compare("temp_metric.csv"); }

TEST_F(ProposalGolden, MetricWithSpecTable)
{
    WriteTable();
    Compare("temp_metric_spec.csv");
}

TEST_F(ProposalGolden, ImperialWithoutSpecTable)
{
    Imperial();
    Compare("temp_imperial.csv");
}

TEST_F(ProposalGolden, ImperialWithSpecTable)
{
    Imperial();
    WriteTable();
    Compare("temp_imperial_spec.csv");
}
