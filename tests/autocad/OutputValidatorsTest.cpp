// The output validators and the control predicates the drawing code and the
// address rules share.
#include "support/ControlNetworkFixture.h"

#include "autocad/AcLevelValidator.h"
#include "control/AcUniqueGroup.h"
#include "control/AcUniqueSRc.h"
#include "document/ControlPredicates.h"
#include "document/Project.h"

using namespace netfix;

namespace {
// Drives the validators and control predicates with small trees, groups and ventilation units that
// the fixture adds to the project P(). A test hangs joints and indoor units below a system's root,
// then passes that root or the whole project to the code under check. What a test has added stays
// in P() for its later steps.
class OutputValidators : public ControlNetworkTest {};
} // namespace

TEST(ErrorCodeList, AddUniqueErrorCodeKeepsEachCodeOnce)
{
    CErrorCodeList list;
    // The int casts are needed because these constants exceed INT_MAX. A return of 1 means the
    // code was appended; the repeat gives 0 and leaves the list alone.
    EXPECT_EQ(AddUniqueErrorCode(list, int(0x80010029u)), 1);
    EXPECT_EQ(AddUniqueErrorCode(list, int(0x80010029u)), 0);
    EXPECT_EQ(AddUniqueErrorCode(list, int(0x8001001bu)), 1);
    EXPECT_EQ(list, (CErrorCodeList{int(0x80010029u), int(0x8001001bu)}));
}

TEST_F(OutputValidators, LevelDepthCountsFirstBranchesOnly)
{
    {
        CSystem* s = AddSystem("K", "K-O1");
        Unit(s->GetRoot(), 0, "K-I");
        EXPECT_EQ(CAcLevelValidator::LevelDepth(s->GetRoot(), 1), 1);
    }
    // Joints at the first branch of their parent, one below the other.
    for (int firstBranch : {1, 0}) {
        SCOPED_TRACE(firstBranch ? "first branches" : "second branches");
        CSystem* s = AddSystem("K", "K-O1");
        CDevice* at = s->GetRoot();
        // With first branches, four joints stack up below the root: 1 for a system without joints
        // plus 4 gives 5. Otherwise just the first joint sits at branch 0, that of the root, and
        // the next three hang at branch 1, so the result stays at 1 + 1 = 2 although the tree is
        // equally deep.
        for (int k = 0; k < 4; ++k) {
            CDevice* joint = Hang(at, at == s->GetRoot() ? 0 : (firstBranch ? 0 : 1), kJoint);
            Unit(joint, firstBranch ? 1 : 0, "K-I");
            at = joint;
        }
        Unit(at, firstBranch ? 0 : 1, "K-I");
        const int depth = CAcLevelValidator::LevelDepth(s->GetRoot(), 1);
        EXPECT_EQ(depth, firstBranch ? 5 : 2);
    }
}

TEST_F(OutputValidators, TooDeepHeatPumpSystemsAreRefusedOnce)
{
    // Three first-branch joints: depth 4, still drawn.
    auto chain = [this](int joints) {
        CDevice* at = AddSystem("K", "K-O1")->GetRoot();
        for (int k = 0; k < joints; ++k) {
            CDevice* joint = Hang(at, 0, kJoint);
            Unit(joint, 1, "K-I");
            at = joint;
        }
        Unit(at, 0, "K-I");
    };
    chain(3);
    CAcLevelValidator four;
    EXPECT_EQ(four.Validate(&P()), 1);
    EXPECT_TRUE(four.m_errors.empty());
    // Four of them: depth 5.
    chain(4);
    // The accepted chain is still in the project, so one system over the limit is enough to make
    // Validate return 0. The list given to GetErrors already holds the code and must still hold
    // one copy after two refused runs.
    CAcLevelValidator v;
    EXPECT_EQ(v.Validate(&P()), 0);
    EXPECT_EQ(v.Validate(&P()), 0);
    CErrorCodeList out{int(0x80010029u)};
    v.GetErrors(out);
    EXPECT_EQ(out, (CErrorCodeList{int(0x80010029u)}));
}

TEST_F(OutputValidators, HeatRecoverySystemsAreNeverChecked)
{
    CAcLevelValidator q3;
    CSystem* q = AddSystem("Q3", "Q-O1");
    CDevice* at = q->GetRoot();
    for (int k = 0; k < 5; ++k) {
        CDevice* joint = Hang(at, 0, kJoint);
        at = joint;
    }
    Unit(at, 0, "Q-I");
    EXPECT_EQ(q3.Validate(&P()), 1);
    EXPECT_TRUE(q3.m_errors.empty());
}

TEST_F(OutputValidators, GroupRemoteControllerClass)
{
    // The class of a pair does not follow from its members: A-RC1 and A-RC7 give 2 alone but 1
    // together. No controllers, three controllers or an unknown model give 0.
    const struct {
        std::vector<const char*> remotes;
        int expected;
    } cases[] = {
        {{}, 0},
        {{"A-RC1"}, 2},
        {{"A-RC7"}, 2},
        {{"A-RC8"}, 2},
        {{"A-RC9"}, 2},
        {{"A-RC2"}, 1},
        {{"A-RC6"}, 1},
        {{"A-RC10"}, 1},
        {{"A-RC1", "A-RC7"}, 1},
        {{"A-RC5", "A-RC4"}, 2},
        {{"A-RC1", "A-RC2"}, 1},
        {{"A-RC1", "A-RC1", "A-RC1"}, 0},
        {{"NO-SUCH"}, 0},
    };
    for (const auto& c : cases) {
        CGroup g;
        for (const char* r : c.remotes)
            g.AddRemoteController(Remote(r));
        EXPECT_EQ(GetGroupRemoteControllerClass(&g), c.expected) << c.remotes.size();
    }
}

TEST_F(OutputValidators, VentilationGroupLookUps)
{
    CGroup* a = Group("Hall", {});
    a->m_nNumber = 7;
    // Differs from the first group in case alone, as does the unit HALL below: names must match
    // exactly, otherwise the group is null and the number -1.
    Group("hall", {});
    CAerwyn* named = Aerwyn("Hall");
    CAerwyn* second = Aerwyn("Hall");
    CAerwyn* alone = Aerwyn("");
    CAerwyn* other = Aerwyn("HALL");
    Group("", {}); // a group without a name is no ventilation group either
    EXPECT_EQ(FindAerwynGroup(&P(), named), a);
    EXPECT_EQ(GetAerwynGroupNumber(&P(), named), 7);
    EXPECT_EQ(FindAerwynGroup(&P(), other), nullptr);
    EXPECT_EQ(GetAerwynGroupNumber(&P(), other), -1);
    EXPECT_EQ(FindAerwynGroup(&P(), alone), nullptr);
    EXPECT_EQ(GetAerwynGroupNumber(&P(), alone), -1);
    // Looking up changes nothing.
    EXPECT_EQ(P().GetGroupCount(), 3);

    CAcUniqueGroup groups;
    // The first unit of a group gets that group's controller list; the second, sharing the name,
    // gets null because the group is already recorded.
    EXPECT_EQ(AddAerwynGroupOnce(&P(), named, groups), &a->m_remoteControllers);
    EXPECT_EQ(AddAerwynGroupOnce(&P(), second, groups), nullptr);
    EXPECT_EQ(AddAerwynGroupOnce(&P(), alone, groups), nullptr);
    EXPECT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.Contains(a), 1);

    // In a ventilation-only control system only a main unit adds its group.
    P().m_aerwynWithoutQBus = 1;
    CAcUniqueGroup only;
    EXPECT_EQ(AddAerwynGroupOnce(&P(), named, only), nullptr);
    named->m_nMain = 1;
    // Uses the same list as the refused call above, so a refusal must not record the group.
    EXPECT_EQ(AddAerwynGroupOnce(&P(), named, only), &a->m_remoteControllers);
}

TEST(UniqueLists, ContainsByPointer)
{
    CSystemController a, b;
    CAcUniqueSRc list;
    EXPECT_EQ(list.Contains(&a), 0);
    list.push_back(&a);
    EXPECT_EQ(list.Contains(&a), 1);
    EXPECT_EQ(list.Contains(&b), 0);
}
