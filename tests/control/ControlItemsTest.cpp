/*
 * Exercises remote controllers, ventilation units, controllers and control groups as plain objects
 * in memory, with no project file behind them. Tests that depend on a model's kind first put
 * made-up records into the shared catalogue, then give an item only a model name and see what it
 * answers. Group tests fill a group with bare indoor units and ask it for numbers, counts and
 * successors. The last test also lets a project own the groups, to follow a unit's link to its
 * group through removal and pruning.
 */
#include <gtest/gtest.h>

#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/Aerwyn.h"
#include "control/DCMC.h"
#include "control/Group.h"
#include "control/SystemController.h"
#include "document/Project.h"
#include "model/IndoorAttribute.h"
#include "model/IndoorDevice.h"
#include "systems/System.h"

namespace {

// Records in the process-wide control catalogue, added once: one remote
// controller per item key, named after it.
void AddControlRecords()
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    // One key answers for the whole set: the records go in together, so finding this one means the
    // others, the PI record included, are there and a second call adds no duplicates.
    if (catalogue->FindRemoteControllerSpec(QStringLiteral("T-ITEM_RC8")))
        return;
    for (const char* key : {"ITEM_RC1", "ITEM_RC2", "ITEM_RC3", "ITEM_RC4", "ITEM_RC5", "ITEM_RC6", "ITEM_RC7",
                            "ITEM_RC8", "ITEM_RC9", "ITEM_RC10"}) {
        // For ITEM_RC8 this gives ",remcon,Remote controller,T-ITEM_RC8,ITEM_RC8,50": the tests
        // look up the name with the T- prefix, and the bare key follows it.
        const std::string line = std::string(",remcon,Remote controller,T-") + key + "," + key + ",50";
        catalogue->AddRemoteControllerSpec(std::make_unique<CRemoteControllerSpec>(CCsvRow(line)));
    }
    // The last field, T-IO, is what GetAdapterModel must return for the model T-PI.
    catalogue->AddPiAiDidoSpec(
        std::make_unique<CDCMCSpec>(CCsvRow(",dcmc,PI controller,T-PI,ITEM_DCMC1,50,,,DC24V,T-IO")));
}

std::unique_ptr<CRemoteController> Remote(const char* model)
{
    auto rc = std::make_unique<CRemoteController>();
    rc->m_strModel = QLatin1String(model);
    return rc;
}

// Lets a test choose the system type by name alone, with no outdoor unit to derive it from.
class TypedSystem : public CSystem {
public:
    explicit TypedSystem(const char* type) : m_type(QLatin1String(type)) {}
    QString GetTypeName() const override { return m_type; }
    QString m_type;
};

// Indoor units numbered and placed as the test says; they are not owned by a system.
class Members {
public:
    // The returned pointer is borrowed and valid while this object lives. Each unit has its own
    // allocation, so growth of the vector does not move units handed out earlier.
    CIndoorDevice* Unit(int number, bool placed, CSystem* system = nullptr)
    {
        auto unit = std::make_unique<CIndoorDevice>(nullptr, nullptr, 12, CRect(0, 0, 72, 16));
        unit->SetSequenceNumber(number);
        unit->IndoorAttribute()->SetPlaced(placed ? 1 : 0);
        // Sets only the unit's side of the link; nothing is added to the system here.
        unit->m_pSystem = system;
        m_units.push_back(std::move(unit));
        return m_units.back().get();
    }
    std::vector<std::unique_ptr<CIndoorDevice>> m_units;
};

} // namespace

TEST(ControlItems, RemoteControllerKindsFromTheCatalogue)
{
    AddControlRecords();
    const struct {
        const char* model;
        bool ke;
    } cases[] = {
        {"T-ITEM_RC1", false}, {"T-ITEM_RC2", true},  {"T-ITEM_RC3", true},  {"T-ITEM_RC4", false},
        {"T-ITEM_RC5", false}, {"T-ITEM_RC6", true},  {"T-ITEM_RC7", false}, {"T-ITEM_RC8", false},
        {"T-ITEM_RC9", false}, {"T-ITEM_RC10", true}, {"NOT-IN-CATALOGUE", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Remote(c.model)->IsKE(), c.ke) << c.model;

    CDCMC io;
    io.m_strModel = QStringLiteral("T-PI");
    EXPECT_EQ(io.GetAdapterModel(), QStringLiteral("T-IO"));
    // The same object gets another model, so the adapter has to follow m_strModel at each call; a
    // result kept from the first lookup would still say T-IO.
    io.m_strModel = QStringLiteral("NOT-IN-CATALOGUE");
    EXPECT_EQ(io.GetAdapterModel(), QString());
}

TEST(ControlItems, GroupLedByAnRC8Controller)
{
    AddControlRecords();
    CGroup group;
    // With no remote controller there is no leader, and the answer is false.
    EXPECT_FALSE(group.HasRC8LeadController());
    group.AddRemoteController(Remote("T-ITEM_RC2"));
    group.AddRemoteController(Remote("T-ITEM_RC8"));
    EXPECT_FALSE(group.HasRC8LeadController()); // only the first one leads
    CGroup led;
    led.AddRemoteController(Remote("T-ITEM_RC8"));
    EXPECT_TRUE(led.HasRC8LeadController());
    EXPECT_EQ(led.GetRemoteControllers().size(), 1u);
}

TEST(ControlItems, CopiesKeepTheIdOnlyForVentilationUnits)
{
    CAerwyn aerwyn;
    aerwyn.m_strModel = QStringLiteral("RZ-1");
    aerwyn.m_strDescription = QStringLiteral("Hall");
    const CAerwyn copy(aerwyn);
    EXPECT_TRUE(copy.HasSameId(aerwyn));
    EXPECT_EQ(copy.GetDescription(), QStringLiteral("Hall"));
    CAerwyn other;
    // Differs from RZ-1 in letter case only, which the model comparison must ignore.
    other.m_strModel = QStringLiteral("rz-1");
    EXPECT_TRUE(other.IsSameModel(aerwyn));
    other.CopyFrom(aerwyn);
    EXPECT_TRUE(other.HasSameId(aerwyn));

    CRemoteController rc;
    rc.m_strModel = QStringLiteral("A");
    // The two ways of copying treat this flag differently: the copy constructor carries the 1
    // over, while CopyFrom takes the model and linked model but leaves the target's own flag.
    rc.m_nStandard = 1;
    const CRemoteController rcCopy(rc);
    EXPECT_FALSE(rcCopy.HasSameId(rc));
    EXPECT_EQ(rcCopy.m_nStandard, 1);
    CRemoteController edited;
    edited.m_strModel = QStringLiteral("B");
    edited.m_strLinkedModel = QStringLiteral("VO-50");
    rc.CopyFrom(edited);
    EXPECT_EQ(rc.GetModelName(), QStringLiteral("B"));
    EXPECT_EQ(rc.m_strLinkedModel, QStringLiteral("VO-50"));
    EXPECT_EQ(rc.m_nStandard, 1); // the included flag stays
    EXPECT_FALSE(rc.HasSameId(edited));

    CSystemController controller;
    controller.m_nConnection = 1;
    EXPECT_FALSE(CSystemController(controller).HasSameId(controller));
    EXPECT_EQ(CSystemController(controller).GetConnection(), 1);
    CDCMC io;
    io.m_nContacts = 6;
    EXPECT_FALSE(CDCMC(io).HasSameId(io));
    EXPECT_EQ(CDCMC(io).m_nContacts, 6);
}

TEST(ControlItems, GroupUnitQueriesCountConnectedUnitsOnly)
{
    CGroup group;
    // The largest 32-bit signed value stands for "no unit", so in an empty group the minimum lies
    // above the maximum of 0.
    EXPECT_EQ(group.GetMinIndoorNumber(), 2147483647);
    EXPECT_EQ(group.GetMaxIndoorNumber(), 0);

    Members m;
    group.AddIndoorUnit(m.Unit(7, true));
    group.AddIndoorUnit(m.Unit(2, false)); // waits in the indoor-unit box
    group.AddIndoorUnit(m.Unit(4, true));
    // Unit 2 would be the minimum if it counted, but it is not placed, so the range is 4 to 7.
    // MemberCount still includes it and gives 3.
    EXPECT_EQ(group.GetMinIndoorNumber(), 4);
    EXPECT_EQ(group.GetMaxIndoorNumber(), 7);
    EXPECT_EQ(group.GetConnectedUnitCount(), 2);
    EXPECT_EQ(group.MemberCount(), 3);
}

TEST(ControlItems, NextUnitPassesOverTheTuSystemOfTheCurrentOne)
{
    // The lower-case spelling has to count as a TU system, or unit 2 would follow unit 1 below.
    TypedSystem tu("tu");
    TypedSystem k("K");
    Members m;
    CGroup group;
    CIndoorDevice* tu2 = m.Unit(2, true, &tu);
    CIndoorDevice* tu1 = m.Unit(1, true, &tu);
    CIndoorDevice* k3 = m.Unit(3, true, &k);
    CIndoorDevice* k4 = m.Unit(4, true, &k);
    // Added as 4, 2, 3, 1, so that correct answers cannot come from the order of insertion.
    for (CIndoorDevice* u : {k4, tu2, k3, tu1})
        group.AddIndoorUnit(u);
    EXPECT_EQ(group.GetNextIndoorAfter(1), k3); // skips unit 2 of the same TU system
    // Units 3 and 4 share a system as well, but it is not a TU system, so nothing is passed over.
    EXPECT_EQ(group.GetNextIndoorAfter(3), k4);
    EXPECT_EQ(group.GetNextIndoorAfter(0), tu1); // no unit numbered 0: nothing skipped
    EXPECT_EQ(group.GetNextIndoorAfter(4), nullptr);
    // The entries are left sorted by number.
    ASSERT_EQ(group.m_units.size(), 4u);
    EXPECT_EQ(group.m_units.front()->m_pIndoor, tu1);
    EXPECT_EQ(group.m_units.back()->m_pIndoor, k4);
}

// A unit leaves its group's name behind only where it leaves the group: an
// empty group that is pruned then leaves no unit pointing at it.
TEST(ControlItems, AUnitRemovedFromItsGroupNoLongerNamesIt)
{
    Members m;
    CIndoorDevice* unit = m.Unit(1, true);
    CIndoorDevice* twice = m.Unit(2, true);
    CProject project;
    CGroup* first = project.AppendGroup(std::make_unique<CGroup>());
    CGroup* second = project.AppendGroup(std::make_unique<CGroup>());
    second->AddIndoorUnit(twice);
    // The second entry for the same unit matters: removing one leaves the other, and the unit must
    // name the group until its last entry is gone.
    second->AddIndoorUnit(twice);
    second->RemoveIndoorUnit(twice);
    EXPECT_EQ(twice->GetGroup(), second); // still listed once

    first->AddIndoorUnit(unit);
    second->RemoveIndoorUnit(unit); // a group the unit does not name
    EXPECT_EQ(unit->GetGroup(), first);
    first->RemoveIndoorUnit(unit);
    EXPECT_EQ(unit->GetGroup(), nullptr);

    // Destroys the empty first group, so that pointer must not be used afterwards. The second
    // group still lists a unit and moves up to index 0.
    project.PruneEmptyGroups();
    ASSERT_EQ(project.GetGroupCount(), 1);
    EXPECT_EQ(project.GetGroup(0), second);
    EXPECT_EQ(unit->GetGroup(), nullptr);
    EXPECT_EQ(twice->GetGroup(), second);
}
