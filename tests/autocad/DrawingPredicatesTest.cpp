// The drawing lists' questions about the control model: the first unit
// below a device, the capacity below it, the group of a system controller
// and the built-in wireless receivers.
#include "control/AcUniqueGroup.h"
#include "document/ControlPredicates.h"
#include "support/ControlNetworkFixture.h"

using namespace netfix;

namespace {
class DrawingPredicates : public ControlNetworkTest {};
} // namespace

TEST_F(DrawingPredicates, BuiltInWirelessModels)
{
    const struct {
        const char* model;
        int expected;
    } cases[] = {{"ROKA-50NHMU-E", 1}, {"ROKA-71DXQ-N2", 1}, {"ROKA-50ABC", 0}, {"KA-50NHMU-E", 0}, {"roka-50NHMU-E", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(IsBuiltInWaModel(QString::fromLatin1(c.model)), c.expected) << c.model;
    EXPECT_EQ(IsBuiltInWaDevice(nullptr), 0);
    EXPECT_EQ(HasNonWaUnitOfWaGroup(nullptr), 0);
}

TEST_F(DrawingPredicates, FirstUnitAndCapacityBelow)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 3, "K-I");
    EXPECT_EQ(FindFirstIndoorUnit(s->GetRoot()), units[0]);
    EXPECT_EQ(FindFirstIndoorUnit(units[0]), nullptr);
    const int one = SumCapacityIndex(units[0]);
    EXPECT_GT(one, 0);
    EXPECT_EQ(SumCapacityIndex(s->GetRoot()), 3 * one);
    EXPECT_EQ(SumCapacityIndex(units[1]->GetParent()), 2 * one);
}

TEST_F(DrawingPredicates, GroupOfASystemController)
{
    CSystem* s1 = AddSystem("K", "K-O1");
    CSystem* s2 = AddSystem("K", "K-O1");
    CIndoorDevice* a = Unit(s1->GetRoot(), 0, "K-I");
    CIndoorDevice* b = Unit(s2->GetRoot(), 0, "K-I");
    P().NumberIndoorUnits();
    CSystemController* listed = ListController("A-SC1");
    CSystemController* alone = ListController("A-SC1");
    CGroup* g = Group("G1", {b, a});
    g->AddSystemController(listed);
    EXPECT_EQ(FindGroupOfSystemController(&P(), listed), g);
    EXPECT_EQ(FindGroupOfSystemController(&P(), alone), nullptr);
    CAcUniqueGroup groups;
    groups.push_back(g);
    // The group's lead unit (lowest number) is in the first system.
    EXPECT_EQ(IsSystemControllerOfSystem(groups, listed, s1->GetRoot()), 1);
    EXPECT_EQ(IsSystemControllerOfSystem(groups, listed, s2->GetRoot()), 0);
    EXPECT_EQ(IsSystemControllerOfSystem(groups, alone, s1->GetRoot()), 0);
}
