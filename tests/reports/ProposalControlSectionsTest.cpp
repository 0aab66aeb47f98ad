// The control configuration, interlock and DIDO sections, byte for byte.
#include "support/ControlNetworkFixture.h"

#include <algorithm>

#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "catalogue/SystemControllerSpec.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "framework/TextFile.h"
#include "reports/ProposalCSVGenerator.h"

using namespace netfix;

namespace {

struct StringFile : CTextFile {
    void WriteString(const QString& text) override { m_text += text; }
    QString m_text;
};

class ProposalControl : public ControlNetworkTest {
public:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        m_gen.m_doc = m_doc.get();
    }
    // Two placed K units with reference texts, in a group of the given remote controllers.
    std::vector<CIndoorDevice*> TwoUnits()
    {
        CSystem* s = AddSystem("K", "K-O1");
        std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 2, "K-I");
        static_cast<CIndoorAttribute*>(units[0]->Attribute())->SetAreaName(QStringLiteral("R1"));
        static_cast<CIndoorAttribute*>(units[1]->Attribute())->SetAreaName(QStringLiteral("R2"));
        return units;
    }
    std::string Csconf()
    {
        StringFile f;
        m_gen.WriteControlConfigSection(f);
        return f.m_text.toStdString();
    }
    CProposalCSVGenerator m_gen;
};

} // namespace

TEST_F(ProposalControl, HeaderRowsAndMarksOfOneControlSystem)
{
    std::vector<CIndoorDevice*> units = TwoUnits();
    ListController("A-SC1", {1});
    CSystemController* central = ListController("A-SC5", {2});
    CGroup* g = Group("G", {units[0], units[1]});
    g->AddRemoteController(Remote("A-RC2", 5)); // KE: its address is written
    g->AddRemoteController(Remote("A-RC1"));    // KA: no address
    auto vxc = std::make_unique<CVXC>();
    vxc->m_strModel = QStringLiteral("A-VXC");
    vxc->SetAddress(0, 7);
    g->AddVXC(std::move(vxc));
    g->AddSystemController(central);

    // Header: the VXC item, the centralized controller, then the others; the
    // group marks the VXC item (row 0) and its controller (row 1).
    EXPECT_EQ(Csconf(), "<csconf>\n"
                        "<header>\t3\n"
                        "A-VXC\t007\t-\n"
                        "A-SC5\t002\t-\n"
                        "A-SC1\t001\t-\n"
                        "</header>\n"
                        "<indoor>\n"
                        "R1\tA-RC2\t005\tA-RC1\t\tv\tv\t\n"
                        "R2\t\t\t\t\tv\tv\t\n"
                        "</indoor>\n"
                        "</csconf>\n");
}

TEST_F(ProposalControl, UnplacedUnitsVentilationGroupsAndUnsetAddresses)
{
    std::vector<CIndoorDevice*> units = TwoUnits();
    ListController("A-SC1"); // no address: -01
    Group("G", {units[0], units[1]}, {"A-RC1"});
    static_cast<CIndoorAttribute*>(units[0]->Attribute())->SetPlaced(0);
    static_cast<CIndoorAttribute*>(units[1]->Attribute())->SetPlaced(0);
    // A group named by two ventilation units lists them, not its units.
    CGroup* v = Group("V", {}, {"A-RC6"});
    CAerwyn* a1 = Aerwyn("V", 20);
    a1->m_strReference = QStringLiteral("Vent 1");
    CAerwyn* a2 = Aerwyn("v", 21);
    a2->m_strReference = QStringLiteral("Vent 2");
    (void)v;
    EXPECT_EQ(Csconf(), "<csconf>\n"
                        "<header>\t1\n"
                        "A-SC1\t-01\t-\n"
                        "</header>\n"
                        "<indoor>\n"
                        "Vent 1\tA-RC6\t-01\t\t\t\n"
                        "Vent 2\t\t\t\t\t\n"
                        "</indoor>\n"
                        "</csconf>\n");
}

TEST_F(ProposalControl, InterlockRowsSortAddressesAndFillSixteenPlaces)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 4, "K-I");
    const int addresses[4] = {12, 3, 7, 9};
    for (int i = 0; i < 4; ++i)
        SetAddresses(units[size_t(i)], {addresses[i]});
    CGroup* g = Group("G", {units[0], units[1], units[2], units[3]});
    CAerwyn* grouped = Aerwyn("G", 30); // listed in <indoor>, never here
    CAerwyn* lone = Aerwyn("", 31);     // interlocked with no placed unit
    CAerwyn* direct = Aerwyn("", 20);
    (void)grouped;
    (void)lone;
    g->SetInterlockedAerwyn(units[0], direct);
    g->SetInterlockedAerwyn(units[1], direct);
    g->SetInterlockedAerwyn(units[2], direct);
    g->SetInterlockedAerwyn(units[3], lone);
    static_cast<CIndoorAttribute*>(units[3]->Attribute())->SetPlaced(0);

    StringFile f;
    m_gen.WriteInterlockSection(f, &P());
    EXPECT_EQ(f.m_text.toStdString(), "<interlock>\n"
                                      "A-AW\t020\t003\t007\t012\t" +
                                          std::string(13, '\t') +
                                          "\n"
                                          "</interlock>\n");

    // Nothing interlocked with a placed unit: no block at all.
    static_cast<CIndoorAttribute*>(units[0]->Attribute())->SetPlaced(0);
    static_cast<CIndoorAttribute*>(units[1]->Attribute())->SetPlaced(0);
    static_cast<CIndoorAttribute*>(units[2]->Attribute())->SetPlaced(0);
    StringFile none;
    m_gen.WriteInterlockSection(none, &P());
    EXPECT_EQ(none.m_text, QString());
}

TEST_F(ProposalControl, DidoChannelsFollowTheCentralizedController)
{
    CDCMC* d = Dcmc(9);
    d->m_nContacts = 2;
    d->SetMonitoredDevice(0, QStringLiteral("Pump"));
    d->SetMonitoredDevice(1, QStringLiteral("Fan"));
    StringFile alone;
    m_gen.WriteDidoSection(alone, &P());
    EXPECT_EQ(alone.m_text.toStdString(), "<dido>\nA-DD\tDIDO\t009\tPump\t\t\t\t\t\n</dido>\n");

    ListController("A-SC5", {1});
    StringFile withCentral;
    m_gen.WriteDidoSection(withCentral, &P());
    EXPECT_EQ(withCentral.m_text.toStdString(), "<dido>\nA-DD\tDIDO\t009\tPump\tFan\t\t\t\t\n</dido>\n");
}

// With a centralized controller a channel is written while its number is
// below the contact count, and the line has six channel places whatever the
// controller holds beyond them. Seven channels are named: the first always
// written, the others by the contacts.
TEST_F(ProposalControl, DidoChannelsUpToTheContactsAndSixPlaces)
{
    CDCMC* d = Dcmc(9);
    const char* const names[] = {"C1", "C2", "C3", "C4", "C5", "C6", "C7"};
    for (int i = 0; i < 7; ++i)
        d->SetMonitoredDevice(i, QString::fromLatin1(names[i]));
    ListController("A-SC5", {1});
    const struct {
        int contacts;
        const char* channels;
    } cases[] = {
        {2, "C1\tC2\t\t\t\t"},      // channels 0 and 1: the third stays empty
        {3, "C1\tC2\tC3\t\t\t"},    // one past: the third is written
        {6, "C1\tC2\tC3\tC4\tC5\tC6"}, // every place; the seventh never
        {7, "C1\tC2\tC3\tC4\tC5\tC6"}, // a count past the places adds none
    };
    for (const auto& c : cases) {
        d->m_nContacts = c.contacts;
        StringFile f;
        m_gen.WriteDidoSection(f, &P());
        EXPECT_EQ(f.m_text.toStdString(), std::string("<dido>\nA-DD\tDIDO\t009\t") + c.channels + "\n</dido>\n")
            << c.contacts << " contacts";
    }
}

// A PI/AI/DIDO controller of the adapter kind needs external I/O adapters
// by its contacts when the control system has a centralized controller: none
// up to 2, one for 3 or 4, two from 5 on.
TEST_F(ProposalControl, DidoAdaptersByTheNumberOfContacts)
{
    CDCMC* d = Dcmc(9);
    const struct {
        int contacts, hasCentral, adapters;
    } cases[] = {{2, 1, 0}, {3, 1, 1}, {4, 1, 1}, {5, 1, 2}, {6, 1, 2}, {6, 0, 0}};
    for (const auto& c : cases) {
        d->m_nContacts = c.contacts;
        StringFile f;
        m_gen.WriteDidoRow(f, d, c.hasCentral);
        const QStringList lines = f.m_text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.front().startsWith(QLatin1String("DI\tA-DD\t"))) << lines.front().toStdString();
        const auto adapters = std::count_if(lines.cbegin(), lines.cend(),
                                            [](const QString& l) { return l.startsWith(QLatin1String("OTH\t")); });
        EXPECT_EQ(adapters, c.adapters) << c.contacts << " contacts, central " << c.hasCentral;
        EXPECT_EQ(lines.size(), 1 + c.adapters) << c.contacts;
    }
}

// Address 0 is an address ("000"); only an unset one (-1) leaves the DI
// line's field 6 empty.
TEST_F(ProposalControl, DidoLineWritesAddressZero)
{
    const struct {
        int address;
        const char* field;
    } cases[] = {{-1, ""}, {0, "000"}, {1, "001"}};
    for (const auto& c : cases) {
        CDCMC* d = Dcmc(c.address);
        StringFile f;
        m_gen.WriteDidoRow(f, d, 0);
        EXPECT_EQ(f.m_text.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\t'), 5, 5).toStdString(), c.field)
            << c.address;
    }
}

// Each JACE controller (ITEM_SC15), in document order, writes the JACE line
// of the LAN's JACE item at its place; past the last JACE item none.
TEST_F(ProposalControl, JaceLinesUpToTheJaceItemsOfTheLan)
{
    GetGeneralSpecCatalogue()->AddSystemControllerSpec(
        std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,Controller,A-SC15,ITEM_SC15,50,,,50,50,1")));
    m_doc->GetProjectProperty()->m_lanConnection = 1;
    CHubItem* root = m_doc->GetLanTree().GetRoot();
    root->SetKind(kHubPc, nullptr, nullptr);
    ASSERT_TRUE(root->GetChild(0));
    root->GetChild(0)->SetKind(kHubJace, nullptr, nullptr); // one JACE item
    ListController("A-SC15", {0});
    CProject* second = m_doc->AppendProject(std::make_unique<CProject>());
    auto c = std::make_unique<CSystemController>();
    c->m_strModel = QStringLiteral("A-SC15");
    second->AppendSystemController(std::move(c));
    auto jaceLines = [this](CProject* p) {
        StringFile f;
        m_gen.WriteModelBlock(f, p);
        return f.m_text.count(QStringLiteral("\tZA-600D\t"));
    };
    EXPECT_EQ(jaceLines(&P()), 1);   // the first controller: item 0 of 1
    EXPECT_EQ(jaceLines(second), 0); // the second: at the count, none
}

// The summary list counts the switching hubs of the LAN, the 5-port to the
// 24-port kind, and no other item.
TEST_F(ProposalControl, SummaryListCountsEveryKindOfHub)
{
    const struct {
        int kind;
        const char* line;
    } cases[] = {{kHubHub5, "5-port switching HUB\t1\n"},
                 {kHubHub8, "8-port switching HUB\t1\n"},
                 {kHubHub16, "16-port switching HUB\t1\n"},
                 {kHubHub24, "24-port switching HUB\t1\n"},
                 {kHubJace, nullptr}};
    const std::string electrical = "<electrical>\n<power>\n</power>\n<trans>\n</trans>\n</electrical>\n</summarylist>\n";
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        m_doc->GetProjectProperty()->m_lanConnection = 1;
        CHubItem* root = m_doc->GetLanTree().GetRoot();
        root->SetKind(kHubPc, nullptr, nullptr);
        ASSERT_TRUE(root->GetChild(0)) << c.kind;
        root->GetChild(0)->SetKind(c.kind, nullptr, nullptr);
        ASSERT_EQ(root->GetChild(0)->GetKind(), c.kind);
        StringFile f;
        m_gen.WriteSummaryListSection(f);
        const std::string hubs = c.line ? std::string("<hub>\n") + c.line + "</hub>\n" : std::string();
        EXPECT_EQ(f.m_text.toStdString(), "<summarylist>\n" + hubs + electrical) << c.kind;
    }
}

namespace {

// A model line of 125 fields from the fields given by number; the document
// columns 106-117 of a row without spec data unless given.
std::string Line(std::map<int, std::string> fields)
{
    const char* noDocs[12] = {"0", "", "", "0", "", "", "0", "", "", "0", "", ""};
    for (int i = 0; i < 12; ++i)
        fields.emplace(106 + i, noDocs[i]);
    std::string line;
    for (int n = 1; n <= 125; ++n) {
        if (n > 1)
            line += '\t';
        if (auto it = fields.find(n); it != fields.end())
            line += it->second;
    }
    return line + "\n";
}

std::map<int, std::string> Dashes(int from, int to)
{
    std::map<int, std::string> m;
    for (int i = from; i <= to; ++i)
        m[i] = "-";
    return m;
}

std::map<int, std::string> With(std::map<int, std::string> a, const std::map<int, std::string>& b)
{
    for (const auto& [k, v] : b)
        a[k] = v;
    return a;
}

} // namespace

TEST_F(ProposalControl, ControlEquipmentLinesFieldByField)
{
    // A spec row of the "sc" kind: text 8 (field 11), texts 10-15 (14-19,
    // 18 the power group), wiring 20-22, text 16, parts 24-26, texts 17-19,
    // transmission 30-32, documents 33-44.
    QList<QByteArray> f(47);
    f[0] = "x";
    f[1] = "sc";
    f[2] = "A-SC5";
    f[3] = "0";
    f[11] = "T8";
    const char* t10to15[6] = {"T10", "T11", "T12", "T13", "PG", "T15"};
    for (int i = 0; i < 6; ++i)
        f[13 + i] = t10to15[i];
    f[19] = "Cable 2C";
    f[20] = "SC power";
    f[21] = "4";
    f[23] = "p1";
    f[24] = "p2";
    f[25] = "-";
    f[26] = "T17";
    f[27] = "T18";
    f[28] = "T19";
    f[29] = "Shield";
    f[30] = "SC line";
    f[31] = "5";
    for (int d = 0; d < 4; ++d) {
        f[32 + 3 * d] = QByteArray::number(d + 1);
        f[33 + 3 * d] = "a" + QByteArray::number(d);
        f[34 + 3 * d] = "b" + QByteArray::number(d);
    }
    QByteArray table = f.join('\t') + "\r\n";
    f[2] = "A-RC2";
    table += f.join('\t') + "\r\n";
    m_gen.ParseProposalSpecs(table);

    CSystemController* c = ListController("A-SC5", {2});
    c->m_strName = QStringLiteral("Main");
    StringFile out;
    m_gen.WriteSystemControllerRow(out, c);
    const std::map<int, std::string> specGroups = {{42, "T15"}, {43, "PG"}, {44, "T10"}, {45, "T11"},
                                                   {46, "T12"}, {47, "T13"}, {48, "T19"}, {49, "p1"},
                                                   {50, "p2"}, {51, "-"},   {52, "T17"}, {53, "T18"}};
    // Catalogue, specifications, external dimensions, electrical wiring.
    const std::map<int, std::string> docs = {{106, "4"}, {107, "a3"}, {108, "b3"}, {109, "1"}, {110, "a0"}, {111, "b0"},
                                             {112, "2"}, {113, "a1"}, {114, "b1"}, {115, "3"}, {116, "a2"}, {117, "b2"}};
    std::map<int, std::string> sc = {{1, "SC"}, {2, "A-SC5"}, {4, "Controller"}, {6, "002"}, {11, "T8"},
                                     {39, "-"}, {40, "-"}, {41, "-"}, {54, "1"}, {119, "Main"}, {121, "0"}, {122, "0"}};
    EXPECT_EQ(out.m_text.toStdString(), Line(With(With(sc, specGroups), docs)));

    // A controller of no control system, and one without an address.
    CSystemController temporary;
    temporary.m_strModel = QStringLiteral("A-SC1");
    CSystemController* unset = ListController("A-SC2");
    StringFile out2;
    m_gen.WriteSystemControllerRow(out2, &temporary);
    m_gen.WriteSystemControllerRow(out2, unset);
    const std::map<int, std::string> plain = {{1, "SC"}, {4, "Controller"}, {39, "-"}, {40, "-"}, {41, "-"},
                                              {54, "1"}, {121, "0"}, {122, "0"}};
    EXPECT_EQ(out2.m_text.toStdString(),
              Line(With(With(plain, Dashes(42, 53)), {{2, "A-SC1"}, {6, "000"}})) +
                  Line(With(With(plain, Dashes(42, 53)), {{2, "A-SC2"}})));

    // A KE remote controller's " *1" goes to its last usable transmission part.
    CGroup* g = Group("G", {}, {});
    std::unique_ptr<CRemoteController> rc = Remote("A-RC2", 7);
    StringFile out3;
    m_gen.WriteRemoteControllerRow(out3, rc.get(), g);
    std::map<int, std::string> rcLine = With(With(specGroups, docs), {{1, "RC"}, {2, "A-RC2"}, {4, "Remote"}, {6, "007"},
                                                                       {10, "G"}, {11, "T8"}, {39, "-"}, {40, "-"},
                                                                       {41, "-"}, {50, "p2 *1"}, {54, "1"},
                                                                       {121, "0"}, {122, "0"}});
    EXPECT_EQ(out3.m_text.toStdString(), Line(rcLine));
    // A remote controller that comes with its unit writes nothing.
    rc->m_nStandard = 1;
    StringFile none;
    m_gen.WriteRemoteControllerRow(none, rc.get(), g);
    EXPECT_EQ(none.m_text, QString());

    // Both rows registered their wiring once; the summary lists them.
    StringFile summary;
    m_gen.WriteSummaryListSection(summary);
    EXPECT_EQ(summary.m_text.toStdString(), "<summarylist>\n<electrical>\n<power>\n"
                                            "Cable 2C\tPG\tSC power\n"
                                            "</power>\n<trans>\n"
                                            "Shield\tp1\tp2\t\tSC line\n"
                                            "</trans>\n</electrical>\n</summarylist>\n");
}

TEST_F(ProposalControl, VentilationAndFixedModelLines)
{
    CAerwyn* a = Aerwyn("", 20);
    a->SetAddress(1, 21);
    a->m_strDescription = QStringLiteral("Hall");
    StringFile out;
    m_gen.WriteAerwynRow(out, a);
    m_gen.WriteFixedModelRow(out, QStringLiteral("KAX-SF46EPA"), QStringLiteral("SC"), {}, 613011, nullptr, {});
    const std::map<int, std::string> common = {{39, "-"}, {40, "-"}, {41, "-"}, {54, "1"}, {121, "0"}, {122, "0"}};
    // The fixture's ventilation record has empty power-supply texts: "%s %s %dHz" keeps its blanks.
    EXPECT_EQ(out.m_text.toStdString(),
              Line(With(With(common, Dashes(42, 53)), {{1, "LC"}, {2, "A-AW"}, {4, "Lossnay"}, {6, "020"}, {7, "021"},
                                                       {9, "Hall"}, {39, "  50Hz"}, {118, "0"}})) +
                  Line(With(With(common, Dashes(42, 53)),
                            {{1, "SC"}, {2, "KAX-SF46EPA"}, {4, "Transmission booster unit"}})));
}

TEST_F(ProposalControl, PipeRecordsMergeByDiametersAndKind)
{
    CSystem* s = AddSystem("K", "K-O1");
    // joint 1 at the outdoor unit: unit 0, joint 2 (unit 1, unit 2).
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 3, "K-I");
    auto run = [](CDevice* d, double liquid, double gas, double length, int bends) {
        CDeviceAttribute* a = d->Attribute();
        a->m_dLiquidSize = liquid;
        a->m_dGasSize = gas;
        a->m_dPipeLength = length;
        a->m_nBends = bends;
    };
    CDevice* joint1 = units[0]->GetParent();
    CDevice* joint2 = units[1]->GetParent();
    run(s->GetRoot(), 9.52, 19.05, 20, 3);
    run(joint1, 12.7, 22.2, 99, 9); // at the outdoor unit: its run is the main pipe
    run(units[0], 6.35, 12.7, 5, 1);
    run(joint2, 9.52, 15.88, 10, 2);
    run(units[1], 6.35, 12.7, 3, 0);
    run(units[2], 9.52, 15.88, 2, 1);
    EXPECT_EQ(m_gen.CollectPipeInfos(nullptr), 0);
    ASSERT_EQ(m_gen.CollectPipeInfos(s->GetRoot()), 1);
    const auto& pipes = m_gen.PipeInfos();
    ASSERT_EQ(pipes.size(), 3u);
    struct Want {
        double liquid, gas, length;
        int bends, kind;
    };
    const Want want[3] = {{6.35, 12.7, 8, 1, 0}, {9.52, 15.88, 12, 3, 0}, {9.52, 19.05, 20, 3, 1}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(pipes[size_t(i)]->liquid, want[i].liquid) << i;
        EXPECT_DOUBLE_EQ(pipes[size_t(i)]->gas, want[i].gas) << i;
        EXPECT_DOUBLE_EQ(pipes[size_t(i)]->third, 0) << i;
        EXPECT_DOUBLE_EQ(pipes[size_t(i)]->length, want[i].length) << i;
        EXPECT_EQ(pipes[size_t(i)]->bends, want[i].bends) << i;
        EXPECT_EQ(pipes[size_t(i)]->kind, want[i].kind) << i;
    }
}
