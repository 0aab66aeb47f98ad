// The reference catalogue's control equipment: every item kind the control
// rules name, and the columns they read through ControlColumns.h.
#include <set>
#include <gtest/gtest.h>

#include "CatalogueTestSupport.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/ControlColumns.h"
#include "framework/QuorPaths.h"

// Loads the catalogue from the program directory instead of the fixtures and checks it from two
// sides: first that the item kinds occur in it at all, then that selected models read correctly
// through the column helpers. It therefore also fails when the catalogue data loses a model or
// shifts a column.
TEST(ControlColumns, TheReferenceCatalogueReachesEveryControlRule)
{
    CatalogueContainers c;
    LoadCatalogue(c.Set(), QuorPaths::ProgramDir());
    const CGeneralSpecCatalogue& g = c.general;

    // The three record groups feed one set, so repeated kinds count once and it does not matter
    // which group supplies a kind.
    std::set<int> kinds;
    for (int i = 0; i < g.GetSystemControllerCount(); ++i)
        kinds.insert(g.GetSystemController(i)->GetItemKind());
    for (int i = 0; i < g.GetRemoteControllerCount(); ++i)
        kinds.insert(g.GetRemoteController(i)->GetItemKind());
    for (int i = 0; i < g.GetPiAiDidoCount(); ++i)
        kinds.insert(g.GetPiAiDido(i)->GetItemKind());
    // ITEM_SC1..SC18, ITEM_RC1..RC10, ITEM_DCMC1..DCMC3.
    for (int kind : {28, 29, 30, 31, 32, 33, 79, 82, 83, 84, 92, 105, 116, 117, 130, 191, 218, 219, 34, 35, 36, 37, 38,
                     39, 93, 115, 118, 190, 74, 75, 76})
        EXPECT_TRUE(kinds.count(kind)) << kind;

    using namespace control_columns;
    const CSystemControllerSpec* central = g.FindSystemControllerSpec(QStringLiteral("DE-200"));
    // ASSERT_TRUE leaves the test at once when the model is absent, so the reads below do not go
    // through a null pointer.
    ASSERT_TRUE(central);
    EXPECT_EQ(MaxGroups(*central), 50);
    EXPECT_EQ(MaxUnits(*central), 50);
    EXPECT_EQ(AddressCount(*central), 1);
    // The record's own accessor must agree with the column helper used one line above.
    EXPECT_EQ(central->GetAddressCount(), 1);
    EXPECT_TRUE(IsCentralizedLineOnly(*central));
    EXPECT_TRUE(HasAirToWaterCapability(*central));
    EXPECT_TRUE(HasDoasCapability(*central));
    EXPECT_TRUE(CanControlVentilationGroup(*central));
    // Chosen as the contrast to DE-200: it handles 1 group instead of 50 and has no DOAS
    // capability, yet it can still control a ventilation group.
    const CSystemControllerSpec* group = g.FindSystemControllerSpec(QStringLiteral("KAX-SC30GRA"));
    ASSERT_TRUE(group);
    EXPECT_EQ(MaxGroups(*group), 1);
    EXPECT_FALSE(HasDoasCapability(*group));
    EXPECT_TRUE(CanControlVentilationGroup(*group));
    EXPECT_EQ(Category(*g.FindSystemControllerSpec(QStringLiteral("ZI-50VIR"))), kCategoryInterface);
    EXPECT_EQ(Category(*g.FindSystemControllerSpec(QStringLiteral("KAX-HN50A"))), kCategoryRc8Only);
    // The VXC adapter sits in a group, so it must not read as an interface.
    EXPECT_EQ(Category(*g.FindSystemControllerSpec(QStringLiteral("KAX-VX10A"))), 0);
    // Zero addresses here against one for DE-200 shows that the count comes from the model's
    // record and is not a constant for system controllers.
    EXPECT_EQ(AddressCount(*g.FindSystemControllerSpec(QStringLiteral("DE-50"))), 0);

    const CRemoteControllerSpec* ke = g.FindRemoteControllerSpec(QStringLiteral("KIR-E30MAA"));
    ASSERT_TRUE(ke);
    EXPECT_EQ(Family(*ke), kFamilyKe);
    EXPECT_EQ(AddressCount(*ke), 1);
    // The second remote controller differs from the first in family and in address use: KIR-E30MAA
    // counts one address, KIR-F27MEA none.
    const CRemoteControllerSpec* ka = g.FindRemoteControllerSpec(QStringLiteral("KIR-F27MEA"));
    ASSERT_TRUE(ka);
    EXPECT_EQ(Family(*ka), kFamilyKa);
    EXPECT_EQ(ApplicationClass(*ka), 1);
    EXPECT_EQ(AddressCount(*ka), 0);
    EXPECT_EQ(UnitFamily(*g.FindRemoteControllerSpec(QStringLiteral("KIR-W21MAA"))), kUnitFamilyAirToWater);
    EXPECT_EQ(UnitFamily(*g.FindRemoteControllerSpec(QStringLiteral("KIR-CC20MA"))), kUnitFamilyCloseControl);
    EXPECT_TRUE(IsSimple(*g.FindRemoteControllerSpec(QStringLiteral("KIR-E11MAA"))));

    const CAerwynSpec* aerwyn = g.FindAerwynSpec(QStringLiteral("AWX-150RZ-E"));
    ASSERT_TRUE(aerwyn);
    EXPECT_TRUE(TakesXn60(*aerwyn));
    EXPECT_TRUE(IsConnectionEnabled(*aerwyn));
    EXPECT_EQ(Priority(*aerwyn), 1);
    EXPECT_EQ(AddressCount(*aerwyn), 1);
    // The two power-supply texts are the phase and the voltage, as the model
    // lines print them before the project's frequency ("1~ 220-240V 50Hz").
    EXPECT_EQ(aerwyn->GetText1(), QStringLiteral("1~"));
    EXPECT_EQ(aerwyn->GetText2(), QStringLiteral("220-240V"));
    EXPECT_EQ(AddressCount(*g.FindPiAiDidoSpec(QStringLiteral("KAX-PI10A"))), 1);
}
