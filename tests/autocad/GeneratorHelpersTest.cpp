// The generator's small questions: the remote-controller block of a group,
// the module names of an outdoor unit, the phase of a ventilation unit and
// the different diameters below a system.
#include "autocad/AcScrGeneratorImpl.h"
#include "catalogue/AerwynSpec.h"
#include "model/OutdoorAttribute.h"
#include "support/ControlNetworkFixture.h"

using namespace netfix;

namespace {

class GeneratorHelpers : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        CatalogueText t;
        // Columns 79 to 81 hold the module names that ModuleNamesSplitAfterTheirDigits reads back.
        // K-OMOD3 covers the odd ones: PU200 ends in its digits and KAX has none.
        t.Outdoor("K", "K-OMOD", {{8, "63"}, {74, "2"}, {79, "KAX-P140YK"}, {80, "KAX-P160YKM"}, {81, "-"}});
        t.Outdoor("K", "K-OMOD3", {{8, "63"}, {74, "3"}, {79, "KAX-P140YK"}, {80, "PU200"}, {81, "KAX"}});
        t.Indoor("K", "ROKA-50NHMU-E", 50, {{24, "1"}});
        ParseDeviceCatalogueText(std::string_view(t.Text()), m_app->CatalogueSet());
    }
    // The starting values differ from what the helper writes in these tests, so an output that was
    // left alone can be told from one that was set.
    struct Symbol {
        int result = -1;
        QString name = QStringLiteral("unchanged");
        int builtIn = -1;
        int count = -1;
    };
    static Symbol SymbolOf(const CGroup* g)
    {
        Symbol s;
        s.result = CAcScrGenerator::GetRemoteControllerSymbol(g, &s.name, &s.builtIn, &s.count);
        return s;
    }
};

} // namespace

TEST_F(GeneratorHelpers, RemoteControllerSymbolsOfOneAndTwoControllers)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 1, "K-I");
    // A-RC1 to A-RC10 are the kinds 34 to 39, 93, 115, 118 and 190.
    const struct {
        std::vector<const char*> remotes;
        const char* name;
        // Follows the first controller of a pair: A-RC6 then A-RC1 gives 2, A-RC1 then A-RC6 gives
        // 1. The block is FP-LR2 either way.
        int result;
        int count;
    } cases[] = {
        {{"A-RC1"}, "FP-KA1", 1, 1},          {{"A-RC2"}, "FP-NR1", 2, 1},
        {{"A-RC3"}, "FP-CR1", 2, 1},          {{"A-RC4"}, "FP-CA1", 1, 1},
        {{"A-RC5"}, "FP-WR1", 1, 1},          {{"A-RC6"}, "FP-LR1", 2, 1},
        {{"A-RC7"}, "FP-LR1", 1, 1},          {{"A-RC9"}, "FP-LR1", 1, 1},
        {{"A-RC8"}, "", 1, 1},                {{"A-RC10"}, "FP-NR1", 2, 1},
        {{"A-RC1", "A-RC1"}, "FP-KA2", 1, 2}, {{"A-RC1", "A-RC4"}, "FP-KACA", 1, 2},
        {{"A-RC4", "A-RC1"}, "FP-KACA", 1, 2}, {{"A-RC1", "A-RC5"}, "FP-KAWR", 1, 2},
        {{"A-RC5", "A-RC1"}, "FP-KAWR", 1, 2}, {{"A-RC4", "A-RC4"}, "FP-CA2", 1, 2},
        {{"A-RC4", "A-RC5"}, "FP-CAWR", 1, 2}, {{"A-RC5", "A-RC4"}, "FP-CAWR", 1, 2},
        {{"A-RC5", "A-RC5"}, "FP-WR2", 1, 2}, {{"A-RC2", "A-RC10"}, "FP-NR2", 2, 2},
        {{"A-RC10", "A-RC3"}, "FP-NRCR", 2, 2}, {{"A-RC3", "A-RC2"}, "FP-NRCR", 2, 2},
        {{"A-RC3", "A-RC3"}, "FP-CR2", 2, 2}, {{"A-RC6", "A-RC1"}, "FP-LR2", 2, 2},
        {{"A-RC1", "A-RC6"}, "FP-LR2", 1, 2}, {{"A-RC7", "A-RC2"}, "FP-LR2", 1, 2},
    };
    for (const auto& c : cases) {
        // A new group for each case, since controllers add up in a group and a third one gives no
        // symbol. It has no indoor unit, so builtIn must come out 0.
        CGroup* g = Group("G", {});
        for (const char* r : c.remotes)
            g->AddRemoteController(Remote(r));
        const Symbol got = SymbolOf(g);
        SCOPED_TRACE(std::string(c.remotes[0]) + (c.remotes.size() > 1 ? std::string("+") + c.remotes[1] : ""));
        EXPECT_EQ(got.name, c.name);
        EXPECT_EQ(got.result, c.result);
        EXPECT_EQ(got.count, c.count);
        EXPECT_EQ(got.builtIn, 0);
    }
    // An unknown kind leaves the name; three controllers give no symbol and no count.
    CGroup* unknown = Group("U", {}, {"NO-SUCH"});
    EXPECT_EQ(SymbolOf(unknown).result, 0);
    EXPECT_EQ(SymbolOf(unknown).name, "unchanged");
    CGroup* three = Group("T", {}, {"A-RC1", "A-RC1", "A-RC1"});
    const Symbol t = SymbolOf(three);
    EXPECT_EQ(t.result, 0);
    EXPECT_EQ(t.name, "unchanged");
    // The count keeps its starting -1, so a caller has to look at the result before using it.
    EXPECT_EQ(t.count, -1);
    EXPECT_EQ(SymbolOf(nullptr).result, 0);
    (void)u;
}

TEST_F(GeneratorHelpers, BuiltInWirelessGroupsTakeTheReceiverBlock)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> u = Units(s->GetRoot(), 0, 4, "ROKA-50NHMU-E");
    const struct {
        std::vector<const char*> remotes;
        const char* name;
        // 1 where A-RC5 is the sole kind in the group, 0 once another kind is beside it. The -RvBI
        // ending needs just one A-RC5: with A-RC1 it gives FP-KAWR-RvBI and 0.
        int builtIn;
    } cases[] = {
        {{"A-RC5"}, "FP-WR1-RvBI", 1},
        {{"A-RC5", "A-RC5"}, "FP-WR2-RvBI", 1},
        {{"A-RC1", "A-RC5"}, "FP-KAWR-RvBI", 0},
        {{"A-RC5", "A-RC4"}, "FP-CAWR-RvBI", 0},
        {{"A-RC1"}, "FP-KA1", 0},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Five cases share four units: the index wraps at 4, so the last case puts unit 0 into
        // another group.
        CGroup* g = Group("W", {u[size_t(i++ % 4)]});
        for (const char* r : c.remotes)
            g->AddRemoteController(Remote(r));
        const Symbol got = SymbolOf(g);
        EXPECT_EQ(got.name, c.name);
        EXPECT_EQ(got.builtIn, c.builtIn) << c.name;
        EXPECT_EQ(got.result, 1);
    }
}

TEST_F(GeneratorHelpers, ModuleNamesSplitAfterTheirDigits)
{
    // The cut falls after the last digits, and a name without digits goes whole into the tail, as
    // KAX does. A lowercase letter behind the digits stays in the head: AB1-2cD gives AB1-2c and
    // D.
    const struct {
        const char* name;
        const char* head;
        const char* tail;
    } cases[] = {
        {"ABC-D123EF-X", "ABC-D123", "EF-X"},
        {"KAX-P140YK", "KAX-P140", "YK"},
        {"PU200", "PU200", ""},
        {"KAX", "", "KAX"},
        {"-", "", "-"},
        {"", "", ""},
        {"AB1-2cD", "AB1-2c", "D"},
    };
    for (const auto& c : cases) {
        // Both start as x, so an empty half passes only if the call has written it.
        QString head = QStringLiteral("x"), tail = QStringLiteral("x");
        CAcScrGenerator::SplitModuleName(QString::fromLatin1(c.name), &head, &tail);
        EXPECT_EQ(head, c.head) << c.name;
        EXPECT_EQ(tail, c.tail) << c.name;
    }

    CSystem* s = AddSystem("K", "K-OMOD");
    QString h1, t1, h2, t2, h3, t3;
    CAcScrGenerator::SplitOutdoorModelNames(s->GetRoot(), &h1, &t1, &h2, &t2);
    EXPECT_EQ(QStringList({h1, t1, h2, t2}), (QStringList{"KAX-P140", "YK", "KAX-P160", "YKM"}));
    // The cast is unchecked and relies on the root being the outdoor unit. With the flag set, -BS
    // is added to the tail of both modules and the heads stay: YK becomes YK-BS.
    static_cast<COutDoorAttribute*>(s->GetRoot()->Attribute())->m_bSeacoast = 1;
    CAcScrGenerator::SplitOutdoorModelNames(s->GetRoot(), &h1, &t1, &h2, &t2);
    EXPECT_EQ(QStringList({h1, t1, h2, t2}), (QStringList{"KAX-P140", "YK-BS", "KAX-P160", "YKM-BS"}));

    CSystem* s3 = AddSystem("K", "K-OMOD3");
    CAcScrGenerator::SplitOutdoorModelNames3(s3->GetRoot(), &h1, &t1, &h2, &t2, &h3, &t3);
    EXPECT_EQ(QStringList({h1, t1, h2, t2, h3, t3}), (QStringList{"KAX-P140", "YK", "PU200", "", "", "KAX"}));
}

TEST_F(GeneratorHelpers, SinglePhaseVentilationUnits)
{
    // The commas place the phase in field 11, counted from 0; adding or dropping one would move it
    // out of its column.
    auto record = [](const char* phase) {
        std::string line = std::string(",aerwyn,Lossnay,A-X,ITEM_AERWYN,50,,,,,,") + phase;
        return CAerwynSpec(CCsvRow(line));
    };
    const CAerwynSpec one = record("1-phase"), upper = record("1-PHASE"), three = record("3-phase"),
                      supply = record("1~220-240V");
    EXPECT_EQ(CAcScrGenerator::IsSinglePhase(&one), 1);
    EXPECT_EQ(CAcScrGenerator::IsSinglePhase(&upper), 1);
    EXPECT_EQ(CAcScrGenerator::IsSinglePhase(&three), 0);
    // A leading 1 is not enough: this text names one phase in another form and still gives 0.
    EXPECT_EQ(CAcScrGenerator::IsSinglePhase(&supply), 0);
    EXPECT_EQ(CAcScrGenerator::IsSinglePhase(nullptr), 0);
}

TEST_F(GeneratorHelpers, DifferentDiametersChildrenFirstBelowTheFirstBranch)
{
    CSystem* s = AddSystem("K", "K-O1");
    // first hangs on the outdoor unit, with second on its port 0 and header on its port 1; third
    // hangs on port 1 of second.
    CDevice* first = Hang(s->GetRoot(), 0, kJoint, "K-J");
    CDevice* second = Hang(first, 0, kJoint, "K-J");
    CDevice* third = Hang(second, 1, kJoint, "K-J");
    CDevice* header = Hang(first, 1, 8);
    Unit(second, 0, "K-I");
    Unit(third, 0, "K-I");
    Unit(third, 1, "K-I");
    first->Attribute()->m_dSpare = 22.22; // on the outdoor unit: not a reducer
    second->Attribute()->m_dSpare = 15.88;
    third->Attribute()->m_dSpare = 12.7;
    header->Attribute()->m_dSpare = 19.05;
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    g.CollectDifferentDiameters(s->GetRoot());
    // Children are collected before their parent, so third precedes second, and port 0 is finished
    // before header on port 1. The values are taken over unchanged, which lets doubles be compared
    // exactly.
    EXPECT_EQ(g.differentDiameters, (std::vector<double>{12.7, 15.88, 19.05}));
    // No main controller above: no merged port.
    EXPECT_EQ(third->GetPortMergeKind(), 0);
    EXPECT_EQ(CAcScrGenerator::GetModelText(third), "K-J");
    EXPECT_EQ(CAcScrGenerator::GetModelText(nullptr), "");
}
