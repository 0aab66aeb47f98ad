// The control model preparation: unit numbers, addressing order and the
// remote controllers of packaged, ventilation and other groups.
#include "support/ControlNetworkFixture.h"

#include "catalogue/CatalogueArea.h"
#include "document/ControlModelPreparation.h"
#include "framework/SettingsStore.h"

using namespace netfix;

namespace {

// Preparation edits the groups in place, so each test fills them through the fixture, runs it and
// reads the same groups back. The helpers turn remote controllers into short strings and back,
// which keeps the expected lists readable.
class ControlPreparation : public ControlNetworkTest {
public:
    // The group's remote controllers as "model/included".
    static std::vector<std::string> Remotes(const CGroup* g)
    {
        std::vector<std::string> out;
        // Entries keep the order of the group's list, so comparing the result checks order and
        // duplicates too. A-RC1 with flag 0 reads "A-RC1/0".
        for (const auto& rc : g->m_remoteControllers)
            out.push_back(rc->GetModelName().toStdString() + "/" + std::to_string(rc->m_nStandard));
        return out;
    }
    static void AddRemote(CGroup* g, const char* model, int included)
    {
        auto rc = Remote(model);
        // Has to be set before the move below, which leaves rc empty. A 1 marks a controller that
        // comes with the unit, a 0 one that is ordered separately.
        rc->m_nStandard = included;
        g->AddRemoteController(std::move(rc));
    }
};

} // namespace

TEST_F(ControlPreparation, RemoteControllersOfPackagedLeadUnits)
{
    struct Rc {
        const char* model;
        int included;
    };
    // The unit model selects the rule, while the unit count and network value make the group a
    // valid Q-BUS group or not. With two G-IDEF units and network 1, the included A-RC2 gives way
    // to KIR-F27MEA/0, and "usa (ul)" in lower case must still select the US model. G-ISEP adds
    // nothing: A-RC2/1 goes and A-RC1/0 stays.
    const struct {
        const char* what;
        const char* unit;
        int units;
        int network;
        const char* area;
        std::vector<Rc> before;
        std::vector<std::string> after;
    } cases[] = {
        {"the default model comes with the unit", "G-IDEF", 1, 0, "", {{"A-RC1", 0}, {"A-RC5", 1}}, {"A-RC2/1"}},
        {"an accessory remote controller is ordered", "G-IACC", 1, 0, "", {{"A-RC1", 0}}, {"A-RC3/0"}},
        {"not a valid Q-BUS group: the fixed model", "G-IDEF", 2, 1, "Europe", {{"A-RC2", 1}}, {"KIR-F27MEA/0"}},
        {"not a valid Q-BUS group in the USA", "G-IDEF", 2, 1, "usa (ul)", {}, {"KIR-F27MEA-US/0"}},
        {"option 2 keeps a placed remote controller", "G-IOPT", 1, 0, "", {{"A-RC1", 0}}, {"A-RC1/0"}},
        {"option 2 replaces another included one", "G-IOPT", 1, 0, "", {{"A-RC5", 1}}, {"A-RC2/1"}},
        {"option 2 keeps the default model", "G-IOPT", 1, 0, "", {{"A-RC2", 1}}, {"A-RC2/1"}},
        {"option 2 adds to an empty group", "G-IOPT", 1, 0, "", {}, {"A-RC2/1"}},
        {"sold separately: only the included ones go", "G-ISEP", 1, 0, "", {{"A-RC1", 0}, {"A-RC2", 1}}, {"A-RC1/0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Run by hand so that each row starts from a fresh fixture; otherwise systems and groups
        // of the row before would take part in the preparation.
        TearDown();
        SetUp();
        CSystem* s = AddSystem("GUHU", "G-O1", c.network);
        auto units = Units(s->GetRoot(), 0, c.units, c.unit);
        CGroup* g = Group("G", {});
        for (CIndoorDevice* u : units)
            g->AddIndoorUnit(u);
        for (const Rc& rc : c.before)
            AddRemote(g, rc.model, rc.included);
        PrepareControlSystem(&P(), QString::fromLatin1(c.area));
        EXPECT_EQ(Remotes(g), c.after);
    }
}

TEST_F(ControlPreparation, VentilationGroupsKeepTheirFamily)
{
    for (int ventilationOnly : {1, 0}) {
        SCOPED_TRACE(ventilationOnly ? "ventilation-only control system" : "other control system");
        TearDown();
        SetUp();
        // Set after SetUp, because the setting belongs to the project being prepared.
        P().m_aerwynWithoutQBus = ventilationOnly;
        Aerwyn("Vent");
        // The group lists no indoor units; what it shares with the ventilation unit is the name
        // "Vent".
        CGroup* g = Group("Vent", {});
        AddRemote(g, "A-RC6", 0);
        AddRemote(g, "A-RC9", 1);
        AddRemote(g, "A-RC6", 1);
        PrepareControlSystem(&P(), QString());
        // Only the model decides here. Both A-RC6 entries stay or go together although their flags
        // differ, and the two that stay are not merged into one.
        const std::vector<std::string> expected = ventilationOnly ? std::vector<std::string>{"A-RC9/1"}
                                                                  : std::vector<std::string>{"A-RC6/0", "A-RC6/1"};
        EXPECT_EQ(Remotes(g), expected);
    }
}

TEST_F(ControlPreparation, OtherGroupsLoseIncludedAndPackagedOnlyModels)
{
    CSystem* s = AddSystem("K", "K-O1");
    CGroup* g = Group("K", {Unit(s->GetRoot(), 0, "K-I")});
    // Goes because it is included, not because of its model: the group without units below keeps
    // the same model with flag 0. A-RCAPP and KIR-F27MEA go although their flag is 0.
    AddRemote(g, "A-RC2", 1);
    AddRemote(g, "A-RCAPP", 0);
    AddRemote(g, "A-RC1", 0);
    CGroup* empty = Group("empty", {});
    AddRemote(empty, "KIR-F27MEA", 0);
    AddRemote(empty, "A-RC2", 0);
    EXPECT_EQ(PrepareControlModel(m_doc.get()), 1);
    EXPECT_EQ(Remotes(g), std::vector<std::string>{"A-RC1/0"});
    EXPECT_EQ(Remotes(empty), std::vector<std::string>{"A-RC2/0"});
}

TEST_F(ControlPreparation, NumbersOrdersAndClearsVuvUnits)
{
    CSystem* a = AddSystem("K", "K-O1");
    CSystem* b = AddSystem("TU", "T-VUV");
    auto first = Units(a->GetRoot(), 0, 3, "K-I");
    auto second = Units(b->GetRoot(), 0, 3, "T-I");
    // A planted address, so that the -1 expected below can only come from the preparation clearing
    // it.
    for (CIndoorDevice* u : second)
        u->SetAddress(0, 7);
    // Both orders start out wrong. Numbering runs on across the systems, 0 to 2 and then 3 to 5,
    // so this group holds units 5 and 3 and must end up with 3 in front. The group with unit 1
    // then precedes it, and the one without units comes last.
    CGroup* late = Group("late", {second[2], second[0]});
    CGroup* none = Group("none", {});
    CGroup* early = Group("early", {first[1]});
    // Taken after the setup, which may itself mark the document. Renumbering, sorting and clearing
    // addresses must leave the flag as it was.
    const bool modified = m_doc->IsModified();
    PrepareControlSystem(&P(), QString());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first[size_t(i)]->GetSequenceNumber(), i);
        EXPECT_EQ(second[size_t(i)]->GetSequenceNumber(), i + 3);
        EXPECT_EQ(second[size_t(i)]->GetAddress(0), -1);
    }
    EXPECT_EQ(P().m_groups.List(), (std::vector<CGroup*>{early, late, none}));
    EXPECT_EQ(late->m_units[0]->m_pIndoor, second[0]);
    EXPECT_EQ(m_doc->IsModified(), modified);
}

// The fixture's rows named as shipped models stay in the process-wide
// catalogue for the suites after it: sold where the shipped rows are.
TEST_F(ControlPreparation, FixtureRowsOfShippedModelsKeepTheirAreas)
{
    // The numbers are the expected area flags: KIR-F27MEA and KAX-SC30GRA are sold in all three
    // areas, KIR-F27MEA-US in the USA only.
    const struct {
        const char* area;
        int ka, kaUs, group;
    } cases[] = {{"Europe", 1, 0, 1}, {"USA (UL)", 1, 1, 1}, {"Turkey", 1, 0, 1}};
    CGeneralSpecCatalogue* c = GetGeneralSpecCatalogue();
    for (const auto& x : cases) {
        SCOPED_TRACE(x.area);
        m_app->SetArea(QString::fromLatin1(x.area));
        // Reads back the area set just above, so the order matters. A negative index would name no
        // area and make the flag checks below meaningless.
        const int area = ReadConfiguredAreaIndex();
        ASSERT_GE(area, 0);
        EXPECT_EQ(GeneralSpecAreaFlag(c->FindRemoteControllerSpec(QStringLiteral("KIR-F27MEA")), area), x.ka);
        EXPECT_EQ(GeneralSpecAreaFlag(c->FindRemoteControllerSpec(QStringLiteral("KIR-F27MEA-US")), area), x.kaUs);
        EXPECT_EQ(GeneralSpecAreaFlag(c->FindSystemControllerSpec(QStringLiteral("KAX-SC30GRA")), area), x.group);
    }
    // The area lives in the settings store, not in the fixture's document, so it is removed here
    // to keep the last case, Turkey, from reaching later tests.
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"));
}
