// The models the arrangement view's property dialogs may offer, on a small
// catalogue of the test's own: a row per rule.
#include <map>
#include <string>
#include <gtest/gtest.h>

#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/Group.h"
#include "control/RemoteController.h"
#include "control/SystemController.h"
#include "controlviews/ArrangementModelChoices.h"
#include "document/Project.h"

namespace {

using C = CArrangementModelChoices;

// Checks which catalogue models CArrangementModelChoices lets a dialog offer, by building CSV
// records in memory and comparing the offered model names with expected lists. Line writes a raw
// row, SysCon and RemCon turn rows into records of the fixture's catalogue, and Own puts
// controllers into the fixture's project, since the rules depend on what the project already
// holds. Models reduces the chosen records to names, so a comparison covers order as well as
// membership. Records have to be in the catalogue before a rule is asked, because controllers in
// the project carry little more than a model name.
std::string Line(const char* kind, const char* type, const char* model, const char* key, int frequency,
                 std::map<int, std::string> cols, int width = 41)
{
    // The leading comma leaves column 0 empty, which puts kind in column 1, type in 2, model in 3,
    // key in 4 and frequency in 5.
    std::string line = std::string(",") + kind + "," + type + "," + model + "," + key + "," + std::to_string(frequency);
    // Columns 6 to width - 1 get their comma even when they have no value, so a later value keeps
    // its position. With {{8, "50"}} and width 10, the part after the frequency is ",,,50,": 6 and
    // 7 empty, 8 filled, 9 empty. Map keys below 6 or from width on are dropped silently.
    for (int c = 6; c < width; ++c) {
        line += ",";
        // The value goes in unquoted, so a comma inside it would shift the columns after it.
        if (auto it = cols.find(c); it != cols.end())
            line += it->second;
    }
    return line;
}

// System controllers by item key: column 15 is the category.
void SysCon(CGeneralSpecCatalogue& c, const char* type, const char* model, const char* key, int category = 0,
            int groups = 50)
{
    // The category decides which list a record can show up in: 0, the default, marks an ordinary
    // controller, while the 2 given to the adapters is what Interfaces picks out.
    c.AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(
        CCsvRow(Line("syscon", type, model, key, 50, {{8, std::to_string(groups)}, {9, "50"}, {10, "1"},
                                                       {15, std::to_string(category)}}))));
}

// Remote controllers: 9 group class, 10 application class, 36 unit family.
void RemCon(CGeneralSpecCatalogue& c, const char* model, const char* key, int groupClass, int unitFamily = 1,
            int appClass = 0, const char* type = "Remote")
{
    // Width 40 ends the row at column 39, which still leaves room for the unit family in column
    // 36.
    c.AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(CCsvRow(Line(
        "remcon", type, model, key, 50,
        {{9, std::to_string(groupClass)}, {10, std::to_string(appClass)}, {36, std::to_string(unitFamily)}}, 40))));
}

// Keeps the order of the records, so an expected list also fixes the order in which the models are
// offered. The pointers are dereferenced unchecked and must not be null.
QStringList Models(const std::vector<const CGeneralSpec*>& records)
{
    QStringList out;
    for (const CGeneralSpec* r : records)
        out << r->GetModelName();
    return out;
}

// GoogleTest builds a new fixture object for each test, so catalogue and project start afresh, and
// a record or controller added in one test does not reach the next.
class ModelChoicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of these calls is the order the expected lists rely on; a record inserted
        // between them would have to appear at the same place there if the rules offer it.
        SysCon(m_c, "Central", "C-32", "ITEM_SC5");     // 32, centralized
        SysCon(m_c, "Central", "DE-24Z", "ITEM_SC11");  // 92
        SysCon(m_c, "Central", "C-105", "ITEM_SC12");   // 105, centralized
        SysCon(m_c, "Plain", "P-28", "ITEM_SC1");       // 28
        SysCon(m_c, "Lan", "L-82", "ITEM_SC8");         // 82, centralized
        SysCon(m_c, "Lan", "L-219", "ITEM_SC18");       // 219, centralized
        SysCon(m_c, "Adapter", "A-83", "ITEM_SC9", 2);  // interface
        SysCon(m_c, "Adapter", "A-84", "ITEM_SC10", 2); // interface
        // Category 4 keeps this model out of the ordinary list as well as out of the interfaces.
        SysCon(m_c, "Honeywell", "H-117", "ITEM_SC14", 4);
        SysCon(m_c, "VXC", "V-191", "ITEM_SC16");
        SysCon(m_c, "VXC", "V-191B", "item_sc16");
    }
    // Gives the project a controller that has nothing but its model name, so the rules can learn
    // its kind only through the catalogue. The name must therefore match a record added before.
    void Own(const char* model)
    {
        auto c = std::make_unique<CSystemController>();
        c->m_strModel = QLatin1String(model);
        m_p.AppendSystemController(std::move(c));
    }
    // Takes the filter last, unlike SystemControllers itself, so that calls without a type filter
    // can leave it out.
    QStringList System(int lan, int mode, int editedKind, const QString& filter = {})
    {
        return Models(C::SystemControllers(m_c, &m_p, lan, filter, mode, editedKind));
    }

    CGeneralSpecCatalogue m_c;
    CProject m_p;
};

} // namespace

// With LAN present and an empty project, none of the rules about existing controllers applies, so
// what is missing is missing because of the record itself. Of the eleven records six remain: A-83
// and A-84 drop out by category 2, H-117 by category 4, and V-191 and V-191B as VXC items.
TEST_F(ModelChoicesTest, SystemControllersLeaveOutInterfacesVxcAndRc8OnlyModels)
{
    EXPECT_EQ(System(1, C::kNew, 28),
              (QStringList{"C-32", "DE-24Z", "C-105", "P-28", "L-82", "L-219"}));
    // The filter compares the type column, so it narrows the list above to its two "Lan" records
    // and keeps their order.
    EXPECT_EQ(System(1, C::kNew, 28, QStringLiteral("Lan")), (QStringList{"L-82", "L-219"}));
}

// Runs the rules that depend on the project, the LAN connection, the dialog mode and the kind of
// the edited controller. In "no LAN, edited 82" the LAN rule would remove both L-82 and L-219, but
// the edited kind 82 brings L-82 back and leaves L-219 out.
TEST_F(ModelChoicesTest, SystemControllerRulesOfTheControlSystem)
{
    // The models in own are put into the project before the choices are asked for; editedKind is a
    // kind number such as 32 or 92, not a model name.
    struct Row {
        const char* name;
        std::vector<const char*> own;
        int lan, mode, editedKind;
        QStringList expected;
    } rows[] = {
        // Without LAN connection, kinds 82 and 219 only for a controller that already is of that kind.
        {"no LAN", {}, 0, C::kNew, 28, {"C-32", "DE-24Z", "C-105", "P-28"}},
        {"no LAN, edited 82", {}, 0, C::kChange, 82, {"C-32", "DE-24Z", "C-105", "P-28", "L-82"}},
        {"no LAN, edited 219", {}, 0, C::kChange, 219, {"C-32", "DE-24Z", "C-105", "P-28", "L-219"}},
        // A centralized controller present: other centralized models only when the edited one is centralized;
        // kind 92 not beside a centralized controller other than DE-24Z, and never in New.
        {"central present, new", {"C-32"}, 1, C::kNew, 28, {"P-28"}},
        {"central present, change it", {"C-32"}, 1, C::kChange, 32, {"C-32", "DE-24Z", "C-105", "P-28", "L-82", "L-219"}},
        // One kind-92 controller: New offers DE-24Z only among the centralized models (rule 3 lets them
        // pass for a centralized edited kind, rule 4 takes them out again).
        {"one 92, new", {"DE-24Z"}, 1, C::kNew, 32, {"DE-24Z", "P-28"}},
        {"one 92, change it", {"DE-24Z"}, 1, C::kChange, 92, {"C-32", "DE-24Z", "C-105", "P-28", "L-82", "L-219"}},
        {"two 92, change one", {"DE-24Z", "DE-24Z"}, 1, C::kChange, 92, {"DE-24Z", "P-28"}},
    };
    for (const Row& row : rows) {
        // Rows must not see each other's controllers. Without this, "one 92, change it" would find
        // the C-32 and the DE-24Z of the rows before it and give the shorter list of the row with
        // two.
        m_p.m_systemControllers.clear();
        for (const char* m : row.own)
            Own(m);
        // The row's name is added to the message because the loop goes on after a failed
        // expectation.
        EXPECT_EQ(System(row.lan, row.mode, row.editedKind), row.expected) << row.name;
    }
}

TEST_F(ModelChoicesTest, InterfacesAndVxcItems)
{
    // An empty filter means no restriction by type, so category 2 alone selects the two adapters.
    EXPECT_EQ(Models(C::Interfaces(m_c, {})), (QStringList{"A-83", "A-84"}));
    // There are records of type "Central", but none of them is an interface, so filter and
    // category must both hold.
    EXPECT_EQ(Models(C::Interfaces(m_c, QStringLiteral("Central"))), QStringList{});
    // Without a filter the item key decides, whatever its case; with one, the type name alone.
    EXPECT_EQ(Models(C::Vxcs(m_c, {})), (QStringList{"V-191", "V-191B"}));
    EXPECT_EQ(Models(C::Vxcs(m_c, QStringLiteral("Adapter"))), (QStringList{"A-83", "A-84"}));
}

// The result is a bit mask collected over the controllers of the project. Controllers pile up
// through the test: P-28 adds nothing, DE-24Z sets bit 1, and P-116 adds bit 2, which makes 3.
TEST_F(ModelChoicesTest, PiAiDidoFlagsFollowTheControllers)
{
    // Added here because SetUp has no such record, and Own further down needs one to give the
    // model a meaning.
    SysCon(m_c, "Plain", "P-116", "ITEM_SC13");
    EXPECT_EQ(C::DcmcControllerFlags(m_c, &m_p), 0);
    Own("P-28");
    EXPECT_EQ(C::DcmcControllerFlags(m_c, &m_p), 0);
    Own("DE-24Z");
    EXPECT_EQ(C::DcmcControllerFlags(m_c, &m_p), 1);
    Own("P-116");
    EXPECT_EQ(C::DcmcControllerFlags(m_c, &m_p), 3);
}

// The three records share one item key, so only type and frequency tell them apart. At 60 both
// W-60 and X-60 fit, the filter "Lossnay" leaves W-60, and at 50 only W-50 remains.
TEST_F(ModelChoicesTest, VentilationUnitsOfTheMainsFrequency)
{
    m_c.AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(Line("aerwyn", "Lossnay", "W-50", "ITEM_AERWYN", 50, {}, 40))));
    m_c.AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(Line("aerwyn", "Lossnay", "W-60", "ITEM_AERWYN", 60, {}, 40))));
    m_c.AddAerwynSpec(std::make_unique<CAerwynSpec>(CCsvRow(Line("aerwyn", "Other", "X-60", "ITEM_AERWYN", 60, {}, 40))));
    EXPECT_EQ(Models(C::Aerwyns(m_c, {}, 60)), (QStringList{"W-60", "X-60"}));
    EXPECT_EQ(Models(C::Aerwyns(m_c, QStringLiteral("Lossnay"), 60)), QStringList{"W-60"});
    EXPECT_EQ(Models(C::Aerwyns(m_c, {}, 50)), QStringList{"W-50"});
}

// Asks the rule for one record at a time, so the test supplies the facts about the group itself in
// place of having them read from a project. The records differ in group class, application class,
// unit family and item key, so that each fact can be seen to let some through and hold others
// back.
TEST_F(ModelChoicesTest, RemoteControllerRulesByGroupFacts)
{
    RemCon(m_c, "KA-STD", "ITEM_RC1", 0);          // 34
    RemCon(m_c, "KE-STD", "ITEM_RC2", 1);          // 35
    RemCon(m_c, "KE-36", "ITEM_RC3", 1);           // 36
    RemCon(m_c, "KA-ATW", "ITEM_RC1", 0, 2);       // 34, air-to-water
    RemCon(m_c, "KA-CC", "ITEM_RC5", 0, 3);        // 38, close control
    RemCon(m_c, "KA-PKG", "ITEM_RC1", 0, 1, 1);    // packaged only
    RemCon(m_c, "V-39", "ITEM_RC6", 2);            // 39
    RemCon(m_c, "V-93", "ITEM_RC7", 2);            // 93
    RemCon(m_c, "V-118", "ITEM_RC9", 2);           // 118
    RemCon(m_c, "RC8", "ITEM_RC8", 0);             // 115

    // Walks the whole catalogue in index order and collects the names the rule accepts. Only this
    // is captured, so facts, mode and edited controller have to be passed in on each call.
    auto listed = [this](const C::RemoteGroupFacts& f, bool ventilationOnly, int mode,
                         const CRemoteController* edited = nullptr) {
        QStringList out;
        for (int i = 0; i < m_c.GetRemoteControllerCount(); ++i)
            if (C::IsRemoteControllerListed(*m_c.GetRemoteController(i), f, ventilationOnly, mode, edited, nullptr))
                out << m_c.GetRemoteController(i)->GetModelName();
        return out;
    };
    // Left at its defaults, which describe a remote controller without a group; the other sets
    // start from plain and change just the facts their row is about.
    C::RemoteGroupFacts none;
    C::RemoteGroupFacts plain;
    plain.hasGroup = true;
    C::RemoteGroupFacts atw = plain;
    atw.airToWater = true;
    C::RemoteGroupFacts cc = plain;
    cc.closeControl = true;
    C::RemoteGroupFacts vent = plain;
    vent.ventilation = true;
    // Differs from vent in a single flag, so the loss of V-93 between the two rows comes from that
    // flag, while V-39 stays.
    C::RemoteGroupFacts ventNoXn = vent;
    ventNoXn.ventilationRemotesAllowed = false;
    C::RemoteGroupFacts packaged = plain;
    packaged.packagedLed = true;
    packaged.leadNetworked = true;
    // leadNetworked keeps its default here, which is what sets this case apart from packaged;
    // rc8Allowed opens the way for RC8.
    C::RemoteGroupFacts packagedOff = plain;
    packagedOff.packagedLed = true;
    packagedOff.rc8Allowed = true;

    // Stands for the controller being edited and belongs to no project. Its model is written in
    // lower case while the record says RC8, so keeping it on offer depends on a comparison that
    // ignores case.
    CRemoteController own;
    own.m_strModel = QStringLiteral("rc8");
    // The facts are held by value, so changing packagedOff after the loop does not touch the
    // table. The edited controller is held by pointer and has to outlive it.
    struct Row {
        const char* name;
        C::RemoteGroupFacts facts;
        bool ventilationOnly;
        int mode;
        const CRemoteController* edited;
        QStringList expected;
    } rows[] = {
        {"no group", none, false, C::kNew, nullptr, {"KA-STD", "KE-STD", "KE-36", "KA-ATW", "KA-CC", "V-39", "V-93", "RC8"}},
        {"no group, ventilation only", none, true, C::kNew, nullptr, {"V-93", "V-118"}},
        {"ordinary group", plain, false, C::kNew, nullptr, {"KA-STD", "KE-STD", "KE-36", "KA-CC", "RC8"}},
        {"air-to-water group", atw, false, C::kNew, nullptr, {"KA-ATW"}},
        {"close-control group", cc, false, C::kNew, nullptr, {"KA-CC"}},
        {"ventilation group", vent, false, C::kNew, nullptr, {"V-39", "V-93"}},
        {"ventilation group, ventilation only", vent, true, C::kNew, nullptr, {"V-93", "V-118"}},
        {"ventilation group without XN-60", ventNoXn, false, C::kNew, nullptr, {"V-39"}},
        // Packaged lead on the Q-BUS: the KE family but kind 36; the others need the usable table.
        {"packaged, networked", packaged, false, C::kNew, nullptr, {"KE-STD"}},
        // Change of a controller that is not standard keeps its own model on offer; RC8 off the Q-BUS.
        {"packaged off the bus, change", packagedOff, false, C::kChange, &own, {"RC8"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(listed(row.facts, row.ventilationOnly, row.mode, row.edited), row.expected) << row.name;

    // RC8: none yet for New, at most one for Change, no limit in Detail.
    packagedOff.remoteCount = 1;
    EXPECT_EQ(listed(packagedOff, false, C::kNew, &own), QStringList{});
    EXPECT_EQ(listed(packagedOff, false, C::kChange, &own), QStringList{"RC8"});
    // With two remote controllers in the group Change is closed as well, and the same facts still
    // give RC8 in Detail.
    packagedOff.remoteCount = 2;
    EXPECT_EQ(listed(packagedOff, false, C::kChange, &own), QStringList{});
    EXPECT_EQ(listed(packagedOff, false, C::kDetail, &own), QStringList{"RC8"});
    // A standard controller does not keep its own model on offer.
    own.m_nStandard = 1;
    // The same call listed RC8 just before, so the standard flag alone makes the difference.
    EXPECT_EQ(listed(packagedOff, false, C::kDetail, &own), QStringList{});
}

// Group and unit are tied together by the name "Vent", not by a pointer. The facts are therefore
// asked for twice: before the unit exists the group is no ventilation group, and afterwards it is
// one.
TEST_F(ModelChoicesTest, VentilationGroupFactsComeFromTheUnitsThatNameIt)
{
    // The record takes the catalogue's own frequency, so the test does not depend on which mains
    // frequency is set. Column 35 is written as 0, where Line would otherwise leave it empty.
    m_c.AddAerwynSpec(std::make_unique<CAerwynSpec>(
        CCsvRow(Line("aerwyn", "Lossnay", "W-OLD", "ITEM_AERWYN", m_c.GetFrequency(), {{35, "0"}}, 40))));
    auto group = std::make_unique<CGroup>();
    group->SetName(QStringLiteral("Vent"));
    // The project owns the group from here on; the returned pointer is what the later calls use,
    // since the local unique_ptr has been moved from.
    CGroup* g = m_p.AppendGroup(std::move(group));
    EXPECT_FALSE(C::FactsOfGroup(m_c, &m_p, g).ventilation);
    auto unit = std::make_unique<CAerwyn>();
    unit->m_strModel = QStringLiteral("W-OLD");
    unit->SetGroupName(QStringLiteral("Vent"));
    m_p.AppendAerwyn(std::move(unit));
    const auto facts = C::FactsOfGroup(m_c, &m_p, g);
    EXPECT_TRUE(facts.ventilation);
    // Its unit takes no remote controller of the XN-60 kind.
    EXPECT_FALSE(facts.ventilationRemotesAllowed);
}
