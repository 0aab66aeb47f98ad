// Answers a device keeps between questions (its port flag while a scope
// lives, its catalogue record) must follow every change that moves them.
#include "ReferenceCatalogue.h"

#include "services/SharedTables.h"
#include "catalogue/CatalogueArea.h"
#include "catalogue/DeviceSpecCatalogue.h"
#include "framework/SalesRegion.h"
#include "model/DeviceAttribute.h"

namespace {

constexpr const char* kSmall = "ROLA-P40DJQ-N"; // one port

// Every device of the tree, pipes left out.
void Collect(CDevice* d, std::vector<CDevice*>& out)
{
    out.push_back(d);
    if (auto* p = dynamic_cast<CParentDevice*>(d))
        for (int i = 0; i < p->ChildCount(); ++i)
            Collect(p->ChildAt(i), out);
}

std::vector<int> FlagsOf(const std::vector<CDevice*>& devices)
{
    std::vector<int> flags;
    for (CDevice* d : devices)
        flags.push_back(d->GetPortFlag());
    return flags;
}

} // namespace

TEST_F(ReferenceCatalogueTest, PortFlagsKeptInAScopeFollowMovesAndPipes)
{
    // A main controller of 16 ports with a sub controller on its extra branch.
    CSystem* s = AddSystem("Q3", "TAVQ-P200YGM-A");
    for (int i = 0; i < 20; ++i)
        BoxUnit(s, kSmall);
    int index = 0;
    s->GetRoot()->AutoPipe(s->GetIndoorBox(), index);
    auto* root = dynamic_cast<CParentDevice*>(s->GetRoot());
    auto* main = dynamic_cast<CParentDevice*>(root->ChildAt(0));
    ASSERT_TRUE(main && main->GetDeviceType() == kDeviceTypeMainController);
    auto* sub = dynamic_cast<CParentDevice*>(main->ChildAt(16));
    ASSERT_TRUE(sub && sub->GetDeviceType() == kDeviceTypeSubController);
    CDevice* unit = sub->ChildAt(0);

    std::vector<CDevice*> devices;
    Collect(root, devices);
    const std::vector<int> walked = FlagsOf(devices);
    ASSERT_EQ(unit->GetPortFlag(), 1);

    const CPortFlagScope scope;
    EXPECT_EQ(FlagsOf(devices), walked);
    // Asked again, from the kept answers.
    EXPECT_EQ(FlagsOf(devices), walked);

    // The sub controller hung on the outdoor unit: no main controller above.
    sub->SetParent(root);
    EXPECT_EQ(unit->GetPortFlag(), 0);
    EXPECT_EQ(sub->GetPortFlag(), 0);
    sub->SetParent(main);
    EXPECT_EQ(unit->GetPortFlag(), 1);

    // The port's pipe feeding nothing: the port no longer answers for it.
    CPipeDevice* pipe = main->PipeAt(16);
    ASSERT_EQ(pipe->GetFedDevice(), sub);
    pipe->SetFedDevice(nullptr);
    EXPECT_EQ(unit->GetPortFlag(), 0);
    pipe->SetFedDevice(sub);
    EXPECT_EQ(FlagsOf(devices), walked);
}

TEST_F(ReferenceCatalogueTest, KeptCatalogueRecordFollowsModelAreaAndCatalogue)
{
    CSystem* s = AddSystem("K", "TAVK-P200YHM-A");
    CDeviceSpecCatalogue* catalogue = s_app->GetDeviceSpecCatalogue();
    ASSERT_NE(catalogue, nullptr);
    auto* unit = static_cast<CDevice*>(BoxUnit(s, kSmall));
    auto direct = [&] { return catalogue->FindByModel(unit->GetAttribute()->GetModelName()); };

    CDeviceSpec* first = unit->GetSpec();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(unit->GetSpec(), first);

    // Another model: another record.
    unit->SetModel(QStringLiteral("ROLA-P50DJQ-N"));
    ASSERT_NE(direct(), nullptr);
    EXPECT_NE(direct(), first);
    EXPECT_EQ(unit->GetSpec(), direct());

    // An area where some indoor record of the list is not sold: the look-up
    // no longer finds it (or finds a later record of that name).
    const CDeviceSpecCatalogue::SpecList* list = catalogue->GetActiveList();
    ASSERT_NE(list, nullptr);
    CDeviceSpec* limited = nullptr;
    int area = -1;
    for (CDeviceSpec* spec : *list) {
        if (spec->GetSpecKind() != kSpecIndoor || spec->m_modelName.isEmpty() ||
            catalogue->FindByModel(spec->m_modelName) != spec)
            continue;
        for (int a = 0; a < kSalesAreaCount && area < 0; ++a)
            if (DeviceSpecAreaFlag(spec, a) == 0)
                area = a;
        if (area >= 0) {
            limited = spec;
            break;
        }
    }
    ASSERT_NE(limited, nullptr);
    unit->SetModel(limited->m_modelName);
    EXPECT_EQ(unit->GetSpec(), limited);
    CSettingsStore::Instance().WriteString(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"),
                                           SalesRegionName(area));
    ASSERT_NE(direct(), limited);
    EXPECT_EQ(unit->GetSpec(), direct());
    CSettingsStore::Instance().Remove(QLatin1String(CSettingsStore::kUserKey), QStringLiteral("Area"));
    EXPECT_EQ(unit->GetSpec(), limited);

    // Another list of the catalogue (60 Hz): the look-up of that list.
    catalogue->SetFrequency(60);
    CDeviceSpec* at60 = direct();
    EXPECT_EQ(unit->GetSpec(), at60);
    catalogue->SetFrequency(50);
    EXPECT_EQ(unit->GetSpec(), limited);
}
