// Automatic piping of the heat-pump, heat-recovery and hybrid families
// against the reference catalogue.
#include "ReferenceCatalogue.h"

#include <QTemporaryDir>

#include "document/ProjectProperty.h"
#include "model/DVControllerMasterDevice.h"
#include "model/DeviceAttribute.h"
#include "model/PipeJointDevice.h"

namespace {

constexpr const char* kSmall = "ROLA-P40DJQ-N";  // capacity code 40: one port
constexpr const char* kLarge = "RONE-P250DKW-N"; // capacity code 250: two ports

CParentDevice* AsParent(CDevice* d)
{
    auto* p = dynamic_cast<CParentDevice*>(d);
    EXPECT_NE(p, nullptr);
    return p;
}

QString ModelOf(CDevice* d) { return d->GetAttribute() ? d->GetAttribute()->GetModelName() : QString(); }

int AutoPipeRoot(CSystem* s)
{
    int index = 0;
    s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
    return index;
}

// The devices of the given type below the start, depth first.
std::vector<CDevice*> Below(CDevice* start, int type)
{
    std::vector<CDevice*> out;
    std::vector<CDevice*> stack{start};
    while (!stack.empty()) {
        CDevice* d = stack.back();
        stack.pop_back();
        if (d != start && d->GetDeviceType() == type)
            out.push_back(d);
        if (auto* p = dynamic_cast<CParentDevice*>(d))
            for (int i = p->ChildCount() - 1; i >= 0; --i)
                stack.push_back(p->ChildAt(i));
    }
    return out;
}

} // namespace

TEST_F(ReferenceCatalogueTest, HeatPumpChainsJointsAndPassesOverUnmarkedUnits)
{
    CSystem* s = AddSystem("K", "TAVK-P200YHM-A");
    CIndoorDevice* a = BoxUnit(s, kSmall);
    CIndoorDevice* skipped = BoxUnit(s, kSmall, 0);
    CIndoorDevice* b = BoxUnit(s, kSmall);
    CIndoorDevice* c = BoxUnit(s, kLarge);
    EXPECT_EQ(AutoPipeRoot(s), 4);

    auto* root = AsParent(s->GetRoot());
    ExpectPaired(root);
    auto* first = AsParent(root->ChildAt(0));
    ASSERT_EQ(first->GetDeviceType(), kDeviceTypeJoint);
    EXPECT_EQ(ModelOf(first), QStringLiteral("BQJ-Y102S-G2"));
    EXPECT_EQ(first->GetBranchCount(), 2);
    EXPECT_EQ(first->ChildAt(0), a);
    auto* second = AsParent(first->ChildAt(1));
    ASSERT_EQ(second->GetDeviceType(), kDeviceTypeJoint);
    EXPECT_EQ(second->ChildAt(0), b);
    EXPECT_EQ(second->ChildAt(1), c);
    EXPECT_EQ(c->IsPlaced(), 1);
    EXPECT_EQ(skipped->IsPlaced(), 0);
    EXPECT_EQ(skipped->GetParent(), nullptr);
    // The pipes of the joints feed the units they lead to.
    EXPECT_EQ(second->PipeAt(1)->GetAttribute(), c->GetAttribute());
}

TEST_F(ReferenceCatalogueTest, HeatPumpJointWithoutMarkedUnitsKeepsItsSlots)
{
    CSystem* s = AddSystem("K");
    BoxUnit(s, kSmall, 0);
    CDevice* joint = CreateDevice(s, nullptr, 7, CRect(10, 10, 24, 24), QString());
    std::unique_ptr<CDevice> owner(joint);
    int index = 0;
    joint->AutoPipe(s->GetIndoorBox(), index);
    auto* p = AsParent(joint);
    ASSERT_EQ(p->ChildCount(), 2);
    EXPECT_EQ(p->ChildAt(0)->GetDeviceType(), kDeviceTypeEmpty);
    EXPECT_EQ(p->ChildAt(1)->GetDeviceType(), kDeviceTypeEmpty);
    ExpectPaired(p);
    EXPECT_EQ(index, 1);
}

TEST_F(ReferenceCatalogueTest, DistributionPipePlacesOnlyMarkedUnits)
{
    // Two outlets filled in box order past the unmarked unit; outlets 2 and 3
    // of a four-outlet pipe keep their slots.
    CSystem* s = AddSystem("K");
    CIndoorDevice* skipped = BoxUnit(s, kSmall, 0);
    CIndoorDevice* a = BoxUnit(s, kSmall);
    CIndoorDevice* b = BoxUnit(s, kLarge);
    std::unique_ptr<CDevice> pipe(CreateDevice(s, nullptr, 51, CRect(10, 10, 24, 24), QString()));
    int index = 0;
    pipe->AutoPipe(s->GetIndoorBox(), index);
    auto* p = AsParent(pipe.get());
    ASSERT_EQ(p->ChildCount(), 4);
    EXPECT_EQ(p->ChildAt(0), a);
    EXPECT_EQ(p->ChildAt(1), b);
    EXPECT_EQ(p->ChildAt(2)->GetDeviceType(), kDeviceTypeEmpty);
    EXPECT_EQ(p->ChildAt(3)->GetDeviceType(), kDeviceTypeEmpty);
    ExpectPaired(p);
    EXPECT_EQ(skipped->IsPlaced(), 0);
    EXPECT_EQ(index, 3);

    // Three marked units: the third goes on a joint on outlet 1.
    CSystem* t = AddSystem("K");
    BoxUnits(t, kSmall, 3);
    std::unique_ptr<CDevice> twin(CreateDevice(t, nullptr, 49, CRect(10, 10, 24, 24), QString()));
    index = 0;
    twin->AutoPipe(t->GetIndoorBox(), index);
    auto* q = AsParent(twin.get());
    ASSERT_EQ(q->ChildCount(), 2);
    EXPECT_EQ(q->ChildAt(0)->GetDeviceType(), kDeviceTypeIndoor);
    EXPECT_EQ(q->ChildAt(1)->GetDeviceType(), kDeviceTypeJoint);
    ExpectPaired(q);
    EXPECT_EQ(index, 3);
}

TEST_F(ReferenceCatalogueTest, DistributionPipeOutsideBothFamiliesKeepsItsOutlets)
{
    CSystem* s = AddSystem("TU");
    BoxUnits(s, kSmall, 2);
    std::unique_ptr<CDevice> pipe(CreateDevice(s, nullptr, 50, CRect(10, 10, 24, 24), QString()));
    int index = 0;
    pipe->AutoPipe(s->GetIndoorBox(), index);
    auto* p = AsParent(pipe.get());
    ASSERT_EQ(p->ChildCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p->ChildAt(i)->GetDeviceType(), kDeviceTypeEmpty);
    ExpectPaired(p);
    EXPECT_EQ(index, 0);
}

TEST_F(ReferenceCatalogueTest, HeatRecoveryPicksASingleControllerAndJoinsTwoPorts)
{
    // Port need 1 + 1 + 2 = 4 and a capacity sum of 330: the first single
    // controller whose capacity fits is chosen at once.
    CSystem* s = AddSystem("Q3", "TAVQ-P200YGM-A");
    CIndoorDevice* a = BoxUnit(s, kSmall);
    CIndoorDevice* b = BoxUnit(s, kSmall);
    CIndoorDevice* big = BoxUnit(s, kLarge);
    EXPECT_EQ(AutoPipeRoot(s), 3);

    auto* root = AsParent(s->GetRoot());
    ExpectPaired(root);
    auto* single = AsParent(root->ChildAt(0));
    ASSERT_EQ(single->GetDeviceType(), kDeviceTypeSingleController);
    EXPECT_EQ(ModelOf(single), QStringLiteral("BQD-P10V-GA"));
    ASSERT_EQ(single->ChildCount(), 10);
    EXPECT_EQ(single->ChildAt(0), a);
    EXPECT_EQ(single->ChildAt(1), b);
    EXPECT_EQ(single->ChildAt(2), big);
    // The large unit takes ports 2 and 3 through one joint pipe.
    EXPECT_TRUE(single->ChildAt(3)->GetDeviceType() == kDeviceTypeEmpty && !single->ChildAt(3)->IsActive());
    CPipeJointDevice* jp = big->GetTwoPortJoint();
    ASSERT_NE(jp, nullptr);
    EXPECT_EQ(jp->GetDeviceType(), kDeviceTypePipeJoint);
    EXPECT_EQ(single->PipeAt(2)->m_pJoint, jp);
    EXPECT_EQ(single->PipeAt(3)->m_pJoint, jp);
    EXPECT_EQ(jp->GetFedDevice(), big);
    // The free ports are closed with caps.
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ(single->ChildAt(i)->GetDeviceType(), kDeviceTypeCap) << i;
}

TEST_F(ReferenceCatalogueTest, HeatRecoveryMainFeedsOneSubOrAJointWithTwoSubs)
{
    // A metric system in a metric market: with no area set every area's
    // records would count, Brazil's UL main controller too.
    CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           QStringLiteral("Europe"));
    // 20 one-port units: more than 16 ports, so the largest main controller
    // that is not a limited-port model; the four left go to one sub controller.
    CSystem* s = AddSystem("Q3", "TAVQ-P200YGM-A");
    BoxUnits(s, kSmall, 20);
    EXPECT_EQ(AutoPipeRoot(s), 20);
    auto* root = AsParent(s->GetRoot());
    ExpectPaired(root);
    auto* main = AsParent(root->ChildAt(0));
    ASSERT_EQ(main->GetDeviceType(), kDeviceTypeMainController);
    EXPECT_EQ(ModelOf(main), QStringLiteral("BQD-P16V-GB1"));
    ASSERT_EQ(main->ChildCount(), 17);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(main->ChildAt(i)->GetDeviceType(), kDeviceTypeIndoor) << i;
    auto* sub = AsParent(main->ChildAt(16));
    ASSERT_EQ(sub->GetDeviceType(), kDeviceTypeSubController);
    EXPECT_EQ(ModelOf(sub), QStringLiteral("BQD-P4V-GB"));
    EXPECT_EQ(sub->CountIndoorUnits(), 4);
    EXPECT_EQ(sub->ChildAt(0)->GetPortFlag(), 1);
    EXPECT_EQ(main->ChildAt(0)->GetPortFlag(), 0);

    // 36 units: the twenty left need more ports than the largest sub controller
    // (16: the outdoor code is a restricted one, so limited-port subs count),
    // so a joint on the extra branch forks into two subs.
    CSystem* t = AddSystem("Q3", "TAVQ-P200YGM-A");
    BoxUnits(t, kSmall, 36);
    EXPECT_EQ(AutoPipeRoot(t), 36);
    auto* main2 = AsParent(AsParent(t->GetRoot())->ChildAt(0));
    ExpectPaired(t->GetRoot());
    auto* fork = AsParent(main2->ChildAt(16));
    ASSERT_EQ(fork->GetDeviceType(), kDeviceTypeJoint);
    EXPECT_EQ(ModelOf(fork), QStringLiteral("BQJ-K102S-G2"));
    auto* sub0 = AsParent(fork->ChildAt(0));
    auto* sub1 = AsParent(fork->ChildAt(1));
    ASSERT_EQ(sub0->GetDeviceType(), kDeviceTypeSubController);
    ASSERT_EQ(sub1->GetDeviceType(), kDeviceTypeSubController);
    EXPECT_EQ(ModelOf(sub0), QStringLiteral("BQD-P16V-HA"));
    EXPECT_EQ(sub0->CountIndoorUnits(), 16);
    EXPECT_EQ(ModelOf(sub1), QStringLiteral("BQD-P4V-GB"));
    EXPECT_EQ(sub1->CountIndoorUnits(), 4);
    EXPECT_EQ(Below(t->GetRoot(), kDeviceTypeIndoor).size(), 36u);
}

TEST_F(ReferenceCatalogueTest, MainWithoutSubControllerClosesTheExtraBranch)
{
    // A limited-port main (the restricted outdoor unit is not needed for 16
    // ports) holding every unit: the extra branch gets a cap.
    CSystem* s = AddSystem("Q3", "TAVQ-P200YGM-A");
    BoxUnits(s, kSmall, 3);
    CDevice* main = CreateDevice(s, s->GetRoot(), 24, CRect(221, 75, 293, 91), QStringLiteral("BQD-P8V-GB1"));
    std::unique_ptr<CDevice> owner(main);
    main->SetModel(QStringLiteral("BQD-P8V-GB1"));
    int index = 0;
    main->AutoPipe(s->GetIndoorBox(), index);
    auto* p = AsParent(main);
    ASSERT_EQ(p->ChildCount(), 9);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p->ChildAt(i)->GetDeviceType(), kDeviceTypeIndoor);
    for (int i = 3; i < 9; ++i)
        EXPECT_EQ(p->ChildAt(i)->GetDeviceType(), kDeviceTypeCap) << i;
    ExpectPaired(p);
}

TEST_F(ReferenceCatalogueTest, JointWithoutQualifyingSubControllerKeepsItsSlots)
{
    // In a mixed-UL area no sub-controller record carries UL number 5: the
    // joint cannot fork and keeps its two empty slots, paired with its pipes.
    s_app->SetArea(QStringLiteral("Canada"));
    CSystem* s = AddSystem("Q3");
    s->SetUlFlag(5);
    BoxUnits(s, kSmall, 2);
    std::unique_ptr<CDevice> joint(CreateDevice(s, nullptr, 7, CRect(10, 10, 24, 24), QString()));
    int index = 0;
    joint->AutoPipe(s->GetIndoorBox(), index);
    auto* p = AsParent(joint.get());
    ASSERT_EQ(p->ChildCount(), 2);
    EXPECT_EQ(p->ChildAt(0)->GetDeviceType(), kDeviceTypeEmpty);
    EXPECT_EQ(p->ChildAt(1)->GetDeviceType(), kDeviceTypeEmpty);
    ExpectPaired(p);
    EXPECT_EQ(index, 0);
}

TEST_F(ReferenceCatalogueTest, HybridControllerTakesOnePortPerUnit)
{
    // Ten marked units: the first hybrid controller with at least ten ports.
    CSystem* s = AddSystem("HVN");
    BoxUnits(s, kLarge, 10);
    EXPECT_EQ(AutoPipeRoot(s), 10);
    auto* hdv = AsParent(AsParent(s->GetRoot())->ChildAt(0));
    ASSERT_EQ(hdv->GetDeviceType(), kDeviceTypeHybridController);
    EXPECT_EQ(ModelOf(hdv), QStringLiteral("BQH-P16V-A"));
    ASSERT_EQ(hdv->ChildCount(), 16);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(hdv->ChildAt(i)->GetDeviceType(), kDeviceTypeIndoor) << i;
    for (int i = 10; i < 16; ++i)
        EXPECT_EQ(hdv->ChildAt(i)->GetDeviceType(), kDeviceTypeCap) << i;
    EXPECT_TRUE(Below(hdv, kDeviceTypePipeJoint).empty());
    ExpectPaired(s->GetRoot());

    // More units than any hybrid controller has ports: the last one listed,
    // filled to its last port; the rest wait in the box.
    CSystem* t = AddSystem("HVN");
    BoxUnits(t, kSmall, 20);
    EXPECT_EQ(AutoPipeRoot(t), 16);
    auto* last = AsParent(AsParent(t->GetRoot())->ChildAt(0));
    EXPECT_EQ(ModelOf(last), QStringLiteral("BQH-P16V-A"));
    EXPECT_EQ(last->CountIndoorUnits(), 16);
    EXPECT_EQ(t->GetIndoorBox()[16]->IsPlaced(), 0);
}

TEST_F(ReferenceCatalogueTest, PortNeedFollowsTheRefrigerantAndTheRestrictedFlag)
{
    CSystem* s = AddSystem("Q3");
    ASSERT_TRUE(s);
    CProjectProperty* property = m_doc->GetCurrentProject()->GetProjectProperty();
    ASSERT_TRUE(property);
    auto controller = std::make_unique<CDVControllerMasterDevice>(s, nullptr, 24, CRect(0, 0, 20, 20), 4, 1);
    struct Case {
        int refrigerant, restricted;
        const char* model;
        int need;
    } cases[] = {
        {3, 0, "ROLA-P140DGQ-N", 1},  // 140 is still one port
        {3, 0, "RONE-P200DKT-N", 2},
        {3, 0, "RONE-P250DKT-N", 2},  // no four-port connections
        {3, 1, "ROLA-P80DGQ-N", 1},
        {3, 1, "ROLA-P100DGQ-N", 2},
        {0, 0, "ROLA-P80DGQ-N", 1},
        {0, 0, "ROLA-P100DGQ-N", 2},
        {0, 0, "ROLA-P140DGQ-N", 2},
        {0, 0, "RONE-P200DKT-N", 4},  // above 160
    };
    for (const Case& c : cases) {
        property->m_refrigerant = c.refrigerant;
        int l1 = 0, l2 = 0;
        controller->PortLimits(c.restricted, &l1, &l2);
        EXPECT_EQ(controller->PortNeed(BoxUnit(s, c.model), l1, l2), c.need) << c.refrigerant << " " << c.model;
    }
    property->m_refrigerant = 3;
}

// However many units wait, the chain of joints is walked without deepening
// the stack and ends at the levels a project file nests: root, 246 joints,
// and the last joint's two units make 248 levels, 247 units placed, the
// rest waiting in the box; the system saves and opens again.
TEST_F(ReferenceCatalogueTest, HeatPumpChainEndsWhereTheFileStopsNesting)
{
    for (int units : {254, 255, 20000}) {
        SCOPED_TRACE(units);
        m_doc->OnNewDocument();
        CSystem* s = m_doc->GetCurrentProject()->GetCurrentSystem();
        ASSERT_NE(s, nullptr);
        s->GetRoot()->SetModel(QStringLiteral("TAVK-P200YHM-A"));
        BoxUnits(s, kSmall, units);
        EXPECT_EQ(AutoPipeRoot(s), 247);
        EXPECT_EQ(CSystem::TreeHeight(s->GetRoot()), CSystem::kMaxTreeLevels);
        EXPECT_EQ(int(Below(s->GetRoot(), kDeviceTypeJoint).size()), 246);
        int placed = 0;
        for (const auto& unit : s->GetIndoorBox())
            placed += unit->IsPlaced();
        EXPECT_EQ(placed, 247);
        ExpectPaired(s->GetRoot());
        if (units > 255)
            continue; // a box that large only has to pipe without a crash
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chain.vdz"));
        ASSERT_EQ(m_doc->OnSaveDocument(path), 1);
        ASSERT_EQ(m_doc->OnOpenDocument(path), 1) << m_doc->GetLastFileError().toStdString();
        CSystem* opened = m_doc->GetCurrentProject()->GetCurrentSystem();
        EXPECT_EQ(CSystem::TreeHeight(opened->GetRoot()), CSystem::kMaxTreeLevels);
        EXPECT_EQ(opened->GetIndoorBoxCount(), units);
    }
}
