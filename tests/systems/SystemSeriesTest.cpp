/*
 * Checks what distinguishes the system series from one another: class, type code, root device and
 * rules, along with the initial switches, default names and titles. A table drives the main test,
 * which creates a system of each series by its type name and repeats the checks on a clone. The
 * last two tests let a "DOA" system build its single unit from the outdoor model. There the
 * catalogue must be loaded and the model set on the root before BuildFromOutdoorModel is called,
 * because the result follows from both.
 */
#include <cstring>
#include "SystemTestSupport.h"
#include "systems/SystemDOA.h"
#include "systems/Rules.h"
#include "systems/RulesDLV.h"
#include "systems/RulesGuHu.h"
#include "systems/RulesN.h"
#include "systems/RulesQ3.h"
#include "systems/RulesTu.h"

using namespace systest;

namespace {

// Names the rule classes in a form that the table can hold; KindOf maps a live object to one of
// these values.
enum RulesKind { kNoRules, kGuHu, kTu, kDlv, kN, kQ3 };

struct SeriesCase {
    const char* typeName;
    const char* className;
    int typeCode;
    int rootItemKind;
    RulesKind rules;
};

// The codes 6, 8 and 10 do not appear here because they belong to "DLV", "GUHU" and "TU" with the
// network flag at 0, which the next test covers.
const SeriesCase kSeries[] = {
    {"K", "CSystem", 0, 1, kNoRules},        {"Q3", "CSystemQ3", 1, 1, kQ3},
    {"N", "CSystemNN", 2, 42, kN},           {"WK", "CSystemWK", 3, 46, kNoRules},
    {"WQ3", "CSystemWQ3", 4, 46, kQ3},       {"DLV", "CSystemDLV", 5, 67, kDlv},
    {"GUHU", "CSystemGuHu", 7, 55, kGuHu},   {"TU", "CSystemTu", 9, 57, kTu},
    {"LH", "CSystemLH", 11, 1, kNoRules},    {"LF", "CSystemLF", 12, 1, kNoRules},
    {"ZV", "CSystemZV", 13, 1, kNoRules},    {"ZVQ3", "CSystemZVQ3", 14, 1, kQ3},
    {"DOA", "CSystemDOA", 15, 1, kNoRules},  {"HVN", "CSystemHOLV", 16, 95, kQ3},
};

// Tells the class by dynamic_cast, which also accepts derived classes. The first match wins, so a
// class derived from another listed one must be asked for before its base. Null and a class that
// is not listed both give kNoRules.
RulesKind KindOf(const CRules* rules)
{
    if (!rules) return kNoRules;
    if (dynamic_cast<const CRulesGuHu*>(rules)) return kGuHu;
    if (dynamic_cast<const CRulesTu*>(rules)) return kTu;
    if (dynamic_cast<const CRulesDLV*>(rules)) return kDlv;
    if (dynamic_cast<const CRulesN*>(rules)) return kN;
    if (dynamic_cast<const CRulesQ3*>(rules)) return kQ3;
    return kNoRules;
}

class SystemSeriesTest : public SystemsTest {};

} // namespace

TEST_F(SystemSeriesTest, EverySeriesHasItsClassTypeCodeRootAndRules)
{
    for (const SeriesCase& c : kSeries) {
        SCOPED_TRACE(c.typeName);
        CSystem* s = AddSystem(c.typeName);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetTypeName(), QLatin1String(c.typeName));
        EXPECT_STREQ(s->GetRuntimeClass()->m_lpszClassName, c.className);
        // The right side is false just for "K", which is CSystem itself; the other series must
        // derive from it directly.
        EXPECT_EQ(s->GetRuntimeClass()->m_pBaseClass == CSystem::StaticRuntimeClass(), std::strcmp(c.className, "CSystem") != 0);
        EXPECT_EQ(s->GetRuntimeClass()->m_wSchema, 6u);
        EXPECT_EQ(s->GetTypeCode(), c.typeCode);
        EXPECT_EQ(KindOf(s->GetRules()), c.rules);
        ASSERT_NE(s->GetRoot(), nullptr);
        EXPECT_EQ(s->GetRoot()->GetDeviceType(), int(kDeviceTypeOutdoor));
        EXPECT_EQ(s->GetRoot()->Attribute()->GetItemKind(), c.rootItemKind);
        // The outdoor unit starts at the same place in every series, 144 wide and 70 high.
        EXPECT_EQ(s->GetRoot()->Rect(), CRect(5, 15, 149, 85));
        EXPECT_EQ(s->GetProject(), &Project());
        // Undo snapshots and copies keep the class and make their own rules.
        std::unique_ptr<CSystem> copy = s->Clone();
        EXPECT_STREQ(copy->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_EQ(KindOf(copy->GetRules()), c.rules);
        if (c.rules != kNoRules) {
            // Same kind but different object: each system has its own rules.
            EXPECT_NE(copy->GetRules(), s->GetRules());
        }
        EXPECT_EQ(copy->GetRoot()->Attribute()->GetItemKind(), c.rootItemKind);
    }
    // The lookup ignores case but reports the spelling of the table; an unknown name gives null
    // and no fallback series.
    EXPECT_EQ(CreateSystemOfType(QStringLiteral("gUhU"))->GetTypeName(), QLatin1String("GUHU"));
    EXPECT_EQ(CreateSystemOfType(QStringLiteral("XYZ")), nullptr);
}

TEST_F(SystemSeriesTest, NetworkFlagPicksTheTypeCodeOfTheNetworkSeries)
{
    // A flag of 0 picks the code one above the series' normal one.
    struct { const char* type; int withNetwork; int without; } cases[] = {{"DLV", 5, 6}, {"GUHU", 7, 8}, {"TU", 9, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CSystem* s = AddSystem(c.type);
        EXPECT_EQ(s->GetTypeCode(), c.withNetwork);
        s->SetNetworkFlag(0);
        EXPECT_EQ(s->GetTypeCode(), c.without);
        EXPECT_EQ(s->Clone()->GetNetworkFlag(), 0);
        // Unset counts as having the network, so -1 gives the same code as a new system.
        s->SetNetworkFlag(-1);
        EXPECT_EQ(s->GetTypeCode(), c.withNetwork);
    }
    EXPECT_EQ(AddSystem("GUHU")->GetNetworkFlag(), 1);
    EXPECT_EQ(AddSystem("DLV")->GetNetworkFlag(), -1);
    CSystem* k = AddSystem("K");
    k->SetNetworkFlag(0);
    // For "K" the clone does not take over the 0, unlike the three network series above.
    EXPECT_EQ(k->Clone()->GetNetworkFlag(), -1);
}

TEST_F(SystemSeriesTest, ANewSystemHasTheInitialSwitchesAndFlags)
{
    CSystem* s = AddSystem("K");
    EXPECT_EQ(s->GetName(), QStringLiteral("System 1"));
    EXPECT_EQ(s->GetUlFlag(), -1);
    EXPECT_EQ(s->GetNetworkFlag(), -1);
    EXPECT_EQ(s->GetIndoorBoxCount(), 0);
    EXPECT_EQ(s->GetAutoSelectRequest(), -1);
    const int switches[] = {s->GetShowUnitName(), s->GetShowUnitDescription(), s->GetShowPipeLength(), s->GetShowPipeSize(),
                            s->GetShowCapacityCooling(), s->GetShowCapacityHeating(), s->GetShowCapacityBoth(),
                            s->GetShowDescriptionBox(), s->GetOption20130(), s->GetShowErrorMessage(),
                            s->GetShowPipeBends(), s->GetShowAddresses(), s->GetShowGroup()};
    // The order is that of the getters above. Of the four exclusive labels cooling is on, while
    // heating, both and addresses are off.
    const int expected[] = {1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1};
    // std::equal gets no end for the second range, so both arrays must keep the same length, 13
    // entries.
    EXPECT_TRUE(std::equal(std::begin(switches), std::end(switches), std::begin(expected)));
    EXPECT_EQ(AddSystem("K")->GetName(), QStringLiteral("System 2"));
}

TEST_F(SystemSeriesTest, DefaultTitleComesFromTheDocumentPath)
{
    CSystem* s = AddSystem("K");
    RecordingView view(m_doc.get());
    // The view was built on the document, and the titles below follow the path of that document.
    s->AttachView(&view);
    QString title;
    s->GetDefaultTitle(title);
    // Without a path the document still has a title to offer.
    EXPECT_EQ(title, QStringLiteral("Project1"));
    m_doc->SetPathName(QStringLiteral("/home/u/plan.rev.vdz"));
    s->GetDefaultTitle(title);
    // The directory and the last extension are cut off; the earlier dot stays in the title.
    EXPECT_EQ(title, QStringLiteral("plan.rev"));
    m_doc->SetPathName(QStringLiteral("/home/u/plain"));
    s->GetDefaultTitle(title);
    // A file name without a dot yields an empty title, which also replaces the text left from the
    // call before.
    EXPECT_EQ(title, QString());
}

TEST_F(SystemSeriesTest, DefaultNamesSkipTakenNames)
{
    for (const char* n : {"System 1", "System 3", "System 4"})
        AddSystem("K")->SetName(QString::fromLatin1(n));
    // The gap at 2 stays open. The result fits a search from the system count plus one: three
    // systems give 4, which is taken, so 5.
    EXPECT_EQ(Project().MakeDefaultSystemName(), QStringLiteral("System 5"));
}

TEST_F(SystemSeriesTest, HeatRecoveryClassesOfTheFamilyAnswerTwoPortsButHvnDoesNot)
{
    CSystem* hvn = AddSystem("HVN");
    // The root serves as both arguments, and the answer for "HVN" must be 0.
    EXPECT_EQ(hvn->NeedsTwoPorts(hvn->GetRoot(), hvn->GetRoot(), 0, 0), 0);
    EXPECT_EQ(hvn->IsIndoorTooLargeForPort(hvn->GetRoot(), hvn->GetRoot()), 0);
    EXPECT_EQ(AddSystem("K")->IsSingleBranch(), 1);
    EXPECT_EQ(AddSystem("K")->HasSingleDistributionPipe(), 0);
}

// A unit of the series waiting in the box (the indoor list's) keeps its model
// and its group through the rebuild; without one the series' first model
// comes (below).
TEST_F(SystemSeriesTest, OutsideAirSystemKeepsTheModelOfItsWaitingUnit)
{
    // The waiting unit will be "RK-OB", the second indoor model. Keeping it can thus be told apart
    // from falling back to the first, "RK-OA".
    LoadCatalogue(CatalogueText()
                      .Outdoor("VMK", "TAVK-OA", {{10, "100"}})
                      .Indoor("VMK", "RK-OA", 100)
                      .Indoor("VMK", "RK-OB", 150));
    auto* vmk = static_cast<CSystemDOA*>(AddSystem("DOA"));
    auto g = std::make_unique<CGroup>();
    g->SetName(QStringLiteral("Lobby"));
    Project().AppendGroup(std::move(g))->AddIndoorUnit(BoxUnit(vmk, "RK-OB"));
    vmk->GetRoot()->SetModel(QStringLiteral("TAVK-OA"));
    vmk->BuildFromOutdoorModel();
    auto* root = static_cast<CParentDevice*>(vmk->GetRoot());
    ASSERT_EQ(root->ChildCount(), 1);
    CDevice* unit = root->ChildAt(0);
    EXPECT_EQ(unit->Attribute()->GetModelName(), QStringLiteral("RK-OB"));
    // The waiting unit was used for the rebuild and not joined by a second one, so the box still
    // holds one.
    EXPECT_EQ(vmk->GetIndoorBoxCount(), 1);
    ASSERT_NE(unit->GetGroup(), nullptr);
    EXPECT_EQ(unit->GetGroup()->GetName(), QStringLiteral("Lobby"));
}

// A "DOA" system builds its one unit from the outdoor model: straight under
// the outdoor unit for "VMK", else on six joined ports of a single controller.
TEST_F(SystemSeriesTest, OutsideAirSystemBuildsItsUnitFromTheOutdoorModel)
{
    LoadCatalogue(CatalogueText()
                      .Outdoor("VMQ", "TAVQ-OA", {{10, "100"}})
                      .Outdoor("VMK", "TAVK-OA", {{10, "100"}})
                      .Indoor("VMQ", "RQ-OA", 100)
                      .Indoor("VMK", "RK-OA", 100)
                      .Controller("Q3", "TAV-S8", "ITEM_DVSINGLE", 8, 0));
    // Groups in use elsewhere in the project; empty groups would be pruned.
    CSystem* other = AddSystem("K");
    // Names 1, 2 and 4 leave a gap at 3. Each group gets a member from another system so that it
    // counts as in use.
    for (const char* name : {"1", "2", "4"}) {
        auto g = std::make_unique<CGroup>();
        g->SetName(QString::fromLatin1(name));
        Project().AppendGroup(std::move(g))->AddIndoorUnit(BoxUnit(other, "RK-OA"));
    }
    auto* vmk = static_cast<CSystemDOA*>(AddSystem("DOA"));
    vmk->GetRoot()->SetModel(QStringLiteral("TAVK-OA"));
    vmk->BuildFromOutdoorModel();
    auto* root = static_cast<CParentDevice*>(vmk->GetRoot());
    ASSERT_EQ(root->ChildCount(), 1);
    CDevice* unit = root->ChildAt(0);
    EXPECT_EQ(unit->GetDeviceType(), int(kDeviceTypeIndoor));
    EXPECT_EQ(unit->Attribute()->GetModelName(), QStringLiteral("RK-OA"));
    // The unit is 72 wide and 16 high, placed to the right of the outdoor unit, whose right edge
    // is at 149.
    EXPECT_EQ(unit->Rect(), CRect(221, 75, 293, 91));
    EXPECT_EQ(vmk->GetIndoorBoxCount(), 1);
    ASSERT_NE(unit->GetGroup(), nullptr);
    EXPECT_EQ(unit->GetGroup()->GetName(), QStringLiteral("3"));   // the smallest free number

    auto* vmq = static_cast<CSystemDOA*>(AddSystem("DOA"));
    vmq->GetRoot()->SetModel(QStringLiteral("TAVQ-OA"));
    // The same call takes the other route here: the "VMQ" model leads to a controller between the
    // outdoor unit and the indoor unit.
    vmq->BuildFromOutdoorModel();
    root = static_cast<CParentDevice*>(vmq->GetRoot());
    ASSERT_EQ(root->ChildCount(), 1);
    auto* controller = static_cast<CParentDevice*>(root->ChildAt(0));
    EXPECT_EQ(controller->GetDeviceType(), int(kDeviceTypeSingleController));
    // The controller keeps its eight ports: 0 to 5 serve the one unit and 6 and 7 are closed.
    ASSERT_EQ(controller->ChildCount(), 8);
    EXPECT_EQ(controller->ChildAt(0)->GetDeviceType(), int(kDeviceTypeIndoor));
    // The "VMK" system above has used up 3, so 1 to 4 are taken and 5 is the smallest free number.
    EXPECT_EQ(controller->ChildAt(0)->GetGroup()->GetName(), QStringLiteral("5"));
    for (int port = 1; port < 6; ++port)
        EXPECT_FALSE(controller->ChildAt(port)->IsActive()) << port;   // joined to port 0
    // Ports that the unit does not need hold a cap and not an empty device.
    for (int port = 6; port < 8; ++port)
        EXPECT_EQ(controller->ChildAt(port)->GetDeviceType(), int(kDeviceTypeCap)) << port;
}
