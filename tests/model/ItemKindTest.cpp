#include <gtest/gtest.h>
#include <set>
#include "framework/StringTable.h"
#include "model/ItemKind.h"

TEST(ItemKind, KeysMapOneToOne)
{
    EXPECT_EQ(ItemKeyToKind(QStringLiteral("ITEM_JOINT")), 7);
    EXPECT_EQ(ItemKeyToKind(QStringLiteral("item_joint")), 7);
    EXPECT_EQ(ItemKeyToKind(QStringLiteral("ITEM_JOINT ")), -1);
    EXPECT_EQ(ItemKeyToKind(QStringLiteral("ITEM_ODU6")), 40);
    EXPECT_EQ(ItemKeyToKind(QStringLiteral("ITEM_ODU162")), 255);
    EXPECT_EQ(ItemKeyToKind(QStringLiteral("ITEM_ODUSIZ17")), 120);
    for (const char* missing : {"ITEM_ODUSIZ14", "ITEM_IDU16", "ITEM_IDU17", ""})
        EXPECT_EQ(ItemKeyToKind(QString::fromLatin1(missing)), -1) << missing;
    // 247 keys, every one of its own code.
    std::set<int> kinds;
    int keys = 0;
    for (int k = 0; k < 256; ++k)
        if (!ItemKindToKey(k).isEmpty()) {
            ++keys;
            EXPECT_EQ(ItemKeyToKind(ItemKindToKey(k)), k);
        }
    EXPECT_EQ(keys, 247);
}

TEST(ItemKind, DisplayNamesComeFromTheStringTable)
{
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("DV controller sub")), 26);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("OD6M")), 43);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("OD1")), 2);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("od162")), 255);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("ODUSIZ17")), 120);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("Joint")), 7);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("Sub")), -1);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("CAP")), -1); // the cap has no catalogue name
}

TEST(ItemKind, ResourceTableShape)
{
    EXPECT_EQ(GetItemBitmapId(256, 0), -1);
    EXPECT_EQ(GetItemBitmapId(7, 6), -1);
    EXPECT_EQ(GetItemBitmapId(-1, 0), -1);
    EXPECT_EQ(GetItemBitmapId(2, 2), -1);   // outdoor units are not dragged
    EXPECT_EQ(GetItemBitmapId(0, 0), -1);
    for (int view = 0; view < 6; ++view)
        EXPECT_EQ(GetItemBitmapId(45, view), -1);
    EXPECT_EQ(GetItemBitmapId(1, 0), GetItemBitmapId(5, 0));
    EXPECT_EQ(GetItemBitmapId(40, 0), GetItemBitmapId(42, 0));
    EXPECT_EQ(GetItemBitmapId(39, 0), GetItemBitmapId(118, 0));
    EXPECT_EQ(GetItemBitmapId(74, 0), GetItemBitmapId(76, 0));
    EXPECT_NE(GetItemBitmapId(40, 0), GetItemBitmapId(43, 0));
    EXPECT_EQ(GetItemBitmapId(117, 0), -1);
    EXPECT_EQ(GetItemBitmapId(2, 4), -1);   // outdoor units have no view-4 name
    EXPECT_EQ(LoadQuorString(UINT(GetItemBitmapId(7, 4))), QStringLiteral("Joint"));
    EXPECT_EQ(LoadQuorString(UINT(GetItemBitmapId(119, 4))), QStringLiteral("Aerwyn"));
    EXPECT_EQ(LoadQuorString(UINT(GetItemBitmapId(23, 4))), QStringLiteral("CAP"));
    EXPECT_EQ(GetItemKeyBitmapId(QStringLiteral("ITEM_JOINT"), 0), GetItemBitmapId(7, 0));
    EXPECT_EQ(GetItemKeyBitmapId(QStringLiteral("ITEM_NONE"), 0), -1);
    EXPECT_EQ(GetItemBitmapId(131, 1), -1);
    EXPECT_NE(GetItemBitmapId(190, 1), -1);
    EXPECT_EQ(GetItemBitmapId(220, 5), -1);
    EXPECT_EQ(GetItemBitmapId(39, 5), GetItemBitmapId(118, 5));
}

TEST(ItemKind, PalettesAndPredicates)
{
    EXPECT_EQ(GetKPaletteKindR22(16), -1);
    EXPECT_EQ(GetKPaletteKindR22(15), 23);
    EXPECT_EQ(GetQ3PaletteKind(3), 89);
    EXPECT_EQ(GetWKPaletteKindR22(3), GetKPaletteKindR22(3));
    EXPECT_EQ(GetHVNPaletteKind(0), 129);
    EXPECT_EQ(GetTuPaletteKind(-1), -1);
    EXPECT_EQ(IsIndoorKind(23, 0), 0);
    EXPECT_EQ(IsIndoorKind(23, 1), 1);
    EXPECT_EQ(IsIndoorKind(81, 0), 0);
    EXPECT_EQ(IsIndoorKind(217, 0), 1);
    EXPECT_EQ(IsBranchKind(50), 1);
    EXPECT_EQ(IsBranchKind(12), 0);
    EXPECT_EQ(IsMainControllerKind(89), 1);
    EXPECT_EQ(IsSubControllerKind(26), 1);
}
