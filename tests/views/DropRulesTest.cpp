#include <functional>
#include "systems/SystemTestSupport.h"
#include "model/DVControllerMasterDevice.h"
#include "model/PipeDevice.h"
#include "views/DropRules.h"

using namespace systest;

namespace {

constexpr int kCtrl = CDropRules::kDropControl;
constexpr int kShift = CDropRules::kDropShift;

// One drop: the scene the case builds, what is dragged and the answer the
// rule named in the case gives.
struct Scene {
    CSystem* system = nullptr;
    CDevice* target = nullptr;
    CDevice* dragged = nullptr;
    CDevice* boxUnit = nullptr;
};

struct DropCase {
    const char* rule;
    std::function<Scene()> build;
    int kind;
    int flags;
    int expected;
};

class DropRulesTest : public SystemsTest {
protected:
    void SetUp() override
    {
        SystemsTest::SetUp();
        LoadCatalogue(CatalogueText()
                          .Outdoor("K", "OK-200", {{8, "61"}, {10, "200"}})
                          .Branch("K", "KJ-2", "ITEM_JOINT", 2)
                          .Any(31, "K", "branch", "Header for 4 branches", "KH-4", "ITEM_HEADER4", "", {{10, "4"}, {11, "100"}})
                          .Indoor("K", "KP-50", 50)
                          .Outdoor("Q3", "OQ-200", {{8, "61"}, {10, "200"}, {116, "1"}})
                          .Controller("Q3", "TAV-M8", "ITEM_DVMASTER", 8, 0)
                          .Controller("Q3", "TAV-W2", "ITEM_WDV", 2, 0)
                          .SubController("Q3", "TAV-S4", 4, 0)
                          .Branch("Q3", "TAV-J2", "ITEM_JOINT", 2)
                          .Indoor("Q3", "RQ-P50", 50)
                          .Indoor("Q3", "RQ-P200", 200));
    }
    static CDevice* Child(CDevice* parent, int i) { return static_cast<CParentDevice*>(parent)->ChildAt(i); }

    // K: outdoor unit - joint - two indoor units.
    struct KScene {
        CSystem* s;
        CDevice* joint;
        CDevice* unit;
        CDevice* unit2;
    };
    KScene K()
    {
        CSystem* s = AddSystem("K");
        s->GetRoot()->SetModel(QStringLiteral("OK-200"));
        CDevice* joint = Hang(s->GetRoot(), 0, 7, "KJ-2");
        CDevice* unit = Hang(joint, 0, 17, "KP-50");
        CDevice* unit2 = Hang(joint, 1, 17, "KP-50");
        s->SetAutoSelectRequest(1);
        return {s, joint, unit, unit2};
    }
    // Q3: outdoor unit - main controller - a unit on port 0, a joint on port 2.
    struct QScene {
        CSystem* s;
        CDVControllerMasterDevice* k;
        CDevice* unit;
        CDevice* joint;
        CDevice* jointUnit;
    };
    QScene Q(const char* type = "Q3")
    {
        CSystem* s = AddSystem(type);
        s->GetRoot()->SetModel(QStringLiteral("OQ-200"));
        auto* k = static_cast<CDVControllerMasterDevice*>(Hang(s->GetRoot(), 0, 24, "TAV-M8"));
        CDevice* unit = Hang(k, 0, 17, "RQ-P50");
        CDevice* joint = Hang(k, 2, 7, "TAV-J2");
        CDevice* jointUnit = Hang(joint, 0, 17, "RQ-P50");
        s->SetAutoSelectRequest(1);
        return {s, k, unit, joint, jointUnit};
    }

    void Run(const std::vector<DropCase>& cases)
    {
        for (const DropCase& c : cases) {
            SCOPED_TRACE(c.rule);
            const Scene sc = c.build();
            ASSERT_NE(sc.target, nullptr);
            SDropQuery q;
            q.system = sc.system;
            q.target = sc.target;
            q.kind = c.kind;
            q.flags = c.flags;
            q.dragged = sc.dragged;
            q.boxUnit = sc.boxUnit;
            EXPECT_EQ(CDropRules::CanDrop(q), c.expected);
        }
    }
};

} // namespace

// The structural rules and the modifier keys on a heat-pump system.
TEST_F(DropRulesTest, HeatPumpStructureAndModifierKeys)
{
    Run({
        {"21: a joint on an indoor unit replaces nothing", [&] { auto k = K(); return Scene{k.s, k.unit}; }, 7, 0, 0},
        {"19: with CONTROL the joint goes in above the unit", [&] { auto k = K(); return Scene{k.s, k.unit}; }, 7, kCtrl, 1},
        {"18: CONTROL and SHIFT together", [&] { auto k = K(); return Scene{k.s, k.unit}; }, 17, kCtrl | kShift, 0},
        {"2: the outdoor unit", [&] { auto k = K(); return Scene{k.s, k.s->GetRoot()}; }, 17, 0, 0},
        {"21: an indoor unit replaces an indoor unit", [&] { auto k = K(); return Scene{k.s, k.unit}; }, 17, 0, 1},
        {"21: an indoor unit does not replace a joint", [&] { auto k = K(); return Scene{k.s, k.joint}; }, 17, 0, 0},
        {"3: a cap directly below the outdoor unit", [&] { auto k = K(); return Scene{k.s, k.joint}; }, 23, 0, 0},
        {"5: a cap on a joint", [&] { auto k = K(); return Scene{k.s, k.joint}; }, 23, 0, 0},
        {"6: a cap on a unit of a joint", [&] { auto k = K(); return Scene{k.s, k.unit}; }, 23, 0, 0},
        {"19: a cap is no branch component", [&] { auto k = K(); return Scene{k.s, k.unit}; }, 23, kCtrl, 0},
        {"19: a header goes in above an indoor unit", [&] { auto k = K(); return Scene{k.s, k.unit}; }, 8, kCtrl, 1},
        {"19: a header does not go in above a joint", [&] { auto k = K(); return Scene{k.s, k.joint}; }, 8, kCtrl, 0},
        {"7: a header too small for the outdoor unit", [&] { auto k = K(); return Scene{k.s, k.joint}; }, 8, 0, 0},
        {"19: an indoor unit is no branch component", [&] { auto k = K(); return Scene{k.s, k.unit}; }, 17, kCtrl, 0},
        {"20: SHIFT needs a device in hand", [&] { auto k = K(); return Scene{k.s, k.unit}; }, 17, kShift, 0},
        {"20: SHIFT needs an empty slot", [&] { auto k = K(); return Scene{k.s, k.unit2, k.unit}; }, 17, kShift, 0},
        {"20: SHIFT moves a unit into an empty slot",
         [&] {
             auto k = K();
             CDevice* slot = k.s->RemoveDevice(k.unit2, 0, 1, 1);
             return Scene{k.s, slot, k.unit};
         },
         17, kShift, 1},
        {"20: not into a slot of its own subtree",
         [&] {
             auto k = K();
             CDevice* slot = k.s->RemoveDevice(k.unit2, 0, 1, 1);
             return Scene{k.s, slot, k.joint};
         },
         7, kShift, 0},
        {"21: a copied joint with units only lands on an empty slot",
         [&] {
             auto k = K();
             CDevice* inner = Hang(k.joint, 1, 7, "KJ-2");
             Hang(inner, 0, 17, "KP-50");
             return Scene{k.s, k.unit, inner};
         },
         7, 0, 0},
    });
}

// Header too small only where the outdoor unit is larger than its limit.
// Rule 3's exception: in a DLV system a cap may take the place right below
// the outdoor unit when the outdoor unit connects its units directly (its
// record's branch-unit flag is not 1) or has no record.
TEST_F(DropRulesTest, CapBelowTheOutdoorUnitOfADirectDlvSystem)
{
    LoadCatalogue(CatalogueText()
                      .Outdoor("DLV", "OD-BRANCHED", {{8, "52"}, {107, "1"}})
                      .Outdoor("DLV", "OD-DIRECT", {{8, "52"}, {107, "0"}}));
    const struct {
        const char* outdoor;
        int expected;
    } cases[] = {{"OD-BRANCHED", 0}, {"OD-DIRECT", 1}, {"OD-UNKNOWN", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outdoor);
        CSystem* s = AddSystem("DLV");
        s->GetRoot()->SetModel(QString::fromLatin1(c.outdoor));
        SDropQuery q;
        q.system = s;
        q.target = Child(s->GetRoot(), 0);
        q.kind = 23;
        EXPECT_EQ(CDropRules::CanDrop(q), c.expected);
    }
    // Any other series keeps the cap away from there.
    auto k = K();
    SDropQuery q;
    q.system = k.s;
    q.target = k.joint;
    q.kind = 23;
    EXPECT_EQ(CDropRules::CanDrop(q), 0);
}

TEST_F(DropRulesTest, HeaderUnderTheOutdoorUnitFollowsItsCapacityLimit)
{
    auto k = K();
    CDevice* slot = k.s->RemoveDevice(k.joint, 0, 1, 1);
    ASSERT_NE(slot, nullptr);
    SDropQuery q{k.s, slot, 8, 0, nullptr, nullptr};
    EXPECT_EQ(CDropRules::CanDrop(q), 0);   // limit 100 below the unit's 200
    q.kind = 7;
    EXPECT_EQ(CDropRules::CanDrop(q), 1);   // a joint has no such limit
}

// With automatic outdoor selection off the outdoor unit's largest number of
// indoor units bounds a new unit; with it on the unit is taken.
TEST_F(DropRulesTest, UnitCountBoundsADropOnlyWithoutAutomaticSelection)
{
    for (int autoSelect : {0, 1}) {
        SCOPED_TRACE(autoSelect);
        auto k = K();
        k.s->SetAutoSelectRequest(autoSelect);
        k.s->GetTotals().m_nIndoorCount = 2;
        k.s->GetTotals().m_nMostIndoorUnits = 2;
        SDropQuery q{k.s, k.unit, 17, 0, nullptr, nullptr};
        EXPECT_EQ(CDropRules::CanDrop(q), autoSelect);
        k.s->GetTotals().m_nMostIndoorUnits = 3;
        EXPECT_EQ(CDropRules::CanDrop(q), 1);
        // A copied joint brings its own units.
        q.kind = 7;
        q.target = k.s->RemoveDevice(k.unit2, 0, 1, 1);
        q.dragged = k.joint;
        k.s->GetTotals().m_nMostIndoorUnits = 2;
        EXPECT_EQ(CDropRules::CanDrop(q), autoSelect);
    }
}

// The heat-recovery family: controllers only below the outdoor unit, ports
// of the controller, joints on joints, sub controllers, headers.
TEST_F(DropRulesTest, HeatRecoveryFamily)
{
    Run({
        {"8: a main controller on a port", [&] { auto q = Q(); return Scene{q.s, q.unit}; }, 24, 0, 0},
        {"9: an indoor unit in place of the controller", [&] { auto q = Q(); return Scene{q.s, q.k}; }, 17, 0, 0},
        {"10: a joint on a joint without CONTROL", [&] { auto q = Q(); return Scene{q.s, q.joint}; }, 7, 0, 0},
        {"21: an indoor unit on a port", [&] { auto q = Q(); return Scene{q.s, q.unit}; }, 17, 0, 1},
        {"13: a sub controller on a place without port", [&] { auto q = Q(); return Scene{q.s, q.jointUnit}; }, 26, 0, 0},
        {"15: a header outside water systems", [&] { auto q = Q(); return Scene{q.s, q.unit}; }, 8, kCtrl, 0},
        {"16: a water connection box in ZVQ3", [&] { auto q = Q("ZVQ3"); return Scene{q.s, q.k}; }, 89, 0, 0},
        {"21: a cap replaces a unit on a port", [&] { auto q = Q(); return Scene{q.s, q.unit}; }, 23, 0, 1},
    });
}

// Two joined ports take nothing but an empty slot's replacement.
TEST_F(DropRulesTest, TwoPortConnectionRefusesTheDrop)
{
    auto q = Q();
    CDevice* big = Hang(q.k, 4, 17, "RQ-P200");
    ASSERT_EQ(q.k->MakeTwoPortConnection(big), 1);
    SDropQuery query{q.s, big, 17, 0, nullptr, nullptr};
    EXPECT_EQ(CDropRules::CanDrop(query), 0);
    query.target = q.unit;
    EXPECT_EQ(CDropRules::CanDrop(query), 1);
}

// A heat-recovery root without children refuses instead of failing mid-drag.
TEST_F(DropRulesTest, HeatRecoveryRootWithoutChildrenRefuses)
{
    auto q = Q();
    std::unique_ptr<CDevice> root = q.s->ReleaseRoot();
    auto bare = std::unique_ptr<CDevice>(CreateDevice(q.s, nullptr, 1, CRect(0, 0, 10, 10), QString()));
    CDevice* target = bare.get();
    q.s->SetRoot(std::move(bare));
    SDropQuery query{q.s, target, 17, 0, nullptr, nullptr};
    EXPECT_NO_THROW(EXPECT_EQ(CDropRules::CanDrop(query), 0));
}

// The rules not shown above: the series' rules object, branches below a
// header, joints on joints, the ports of a two-port connection and the second
// branch of a water connection box.
TEST_F(DropRulesTest, SeriesRulesHeadersJointChainsPortsAndWaterBoxes)
{
    auto guhu = [&] {
        CSystem* s = AddSystem("GUHU");
        s->SetAutoSelectRequest(1);
        return Scene{s, Child(s->GetRoot(), 0)};
    };
    auto header = [&](int place) {
        auto k = K();
        k.s->RemoveDevice(k.joint, 0, 1, 1);
        CDevice* h = Hang(k.s->GetRoot(), 0, 8, "KH-4");
        Hang(h, 0, 17, "KP-50");
        return Scene{k.s, Child(h, place)};
    };
    // A joint under a joint under the controller's port 2.
    auto chain = [&](bool deep) {
        auto q = Q();
        CDevice* inner = Hang(q.joint, 1, 7, "TAV-J2");
        CDevice* innerUnit = Hang(inner, 0, 17, "RQ-P50");
        return Scene{q.s, deep ? innerUnit : q.jointUnit};
    };
    // The unit on port 0 hangs on a joined port.
    auto joinedPort = [&] {
        auto q = Q();
        static_cast<CParentDevice*>(q.k)->PipeAt(0)->m_nPortFlag = 1;
        return Scene{q.s, q.unit};
    };
    auto waterBox = [&](int branch) {
        CSystem* s = AddSystem("Q3");
        s->GetRoot()->SetModel(QStringLiteral("OQ-200"));
        s->SetAutoSelectRequest(1);
        CDevice* box = Hang(s->GetRoot(), 0, 89, "TAV-W2");
        return Scene{s, Child(box, branch)};
    };
    Run({
        {"1: the series refuses a joint below the outdoor unit", guhu, 7, 0, 0},
        {"1: the series takes an indoor unit there", guhu, 17, 0, 1},
        {"4: no branch below a header", [&] { return header(1); }, 7, 0, 0},
        {"4: an indoor unit below a header", [&] { return header(1); }, 17, 0, 1},
        {"11: no joint inserted two joints down", [&] { return chain(true); }, 7, kCtrl, 0},
        {"12: no joint beside a joint", [&] { return chain(false); }, 7, kCtrl, 0},
        {"14: a joined port takes no indoor unit", joinedPort, 17, 0, 0},
        {"14: a joined port takes a cap", joinedPort, 23, 0, 1},
        {"14: a sub controller only on a slot, cap or sub controller", joinedPort, 26, 0, 0},
        {"17: no indoor unit on the water box's second branch", [&] { return waterBox(1); }, 17, 0, 0},
        {"17: an indoor unit on its first branch", [&] { return waterBox(0); }, 17, 0, 1},
    });
}

// A waiting unit let go on a bare pipe, or on the outdoor unit whose frame
// reaches over the pipe below it, is told why it was refused; a palette item
// or a device in hand is refused there as before, silently.
TEST_F(DropRulesTest, AWaitingUnitOnAPipeWithoutAJointIsToldWhy)
{
    const QString why = QStringLiteral("The unit cannot be connected to a pipe that has no joint.\n"
                                       "Drop it onto a free end of a joint, or onto a unit to replace it.");
    const QString whyOutdoor = QStringLiteral("The unit cannot be connected to the outdoor unit.\n"
                                              "Drop it onto a free end of a joint, or onto a unit to replace it.");
    struct Case {
        const char* what;
        bool fromBox;
        bool inHand;
        bool onOutdoor;
        QString reason;
    };
    const Case cases[] = {
        {"a unit from the box", true, false, false, why},
        {"a unit from the palette", false, false, false, QString()},
        {"a unit of the diagram in hand", false, true, false, QString()},
        {"a unit from the box on the outdoor unit", true, false, true, whyOutdoor},
        {"a unit from the palette on the outdoor unit", false, false, true, QString()},
        {"a unit of the diagram in hand on the outdoor unit", false, true, true, QString()},
    };
    for (const Case& c : cases) {
        auto k = K();
        CDevice* pipe = c.onOutdoor ? k.s->GetRoot() : static_cast<CParentDevice*>(k.joint)->PipeAt(0);
        ASSERT_EQ(pipe->GetDeviceType(), int(c.onOutdoor ? kDeviceTypeOutdoor : kDeviceTypePipe));
        QString reason;
        SDropQuery q{k.s, pipe, 17, 0, c.inHand ? k.unit2 : nullptr, c.fromBox ? k.unit2 : nullptr, &reason};
        EXPECT_EQ(CDropRules::CanDrop(q), 0) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}
