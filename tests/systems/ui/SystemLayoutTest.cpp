#include "systems/SystemTestSupport.h"

using namespace systest;

namespace {
// Switches that lay the diagram out measure its labels: a GUI application is needed.
class SystemLayoutTest : public SystemsTest {};
} // namespace

TEST_F(SystemLayoutTest, CapacityAndAddressSwitchesExcludeEachOther)
{
    CSystem* s = AddSystem("K");
    RecordingView view;
    s->AttachView(&view);
    s->SetShowAddresses(1);
    EXPECT_EQ(s->GetShowCapacityCooling(), 0);
    s->SetShowCapacityHeating(1);
    EXPECT_EQ(s->GetShowAddresses(), 0);
    EXPECT_EQ(s->GetShowCapacityHeating(), 1);
    EXPECT_EQ(s->GetShowCapacityBoth(), 0);
    view.refreshes.clear();
    s->SetShowAddresses(0);
    EXPECT_TRUE(view.refreshes.empty());
    // The description box and pipe bends only repaint; the others lay out again.
    s->SetShowPipeBends(0);
    ASSERT_EQ(view.refreshes, std::vector<int>{1});
    view.refreshes.clear();
    s->SetShowUnitName(0);
    EXPECT_EQ(view.refreshes, (std::vector<int>{0, 1}));
}
