/*
 * Checks the lookups between item kinds, their keys, their display names and their resource ids.
 * Keys are fixed, while display names are looked up in the string table, which is one shared
 * instance, so the test that loads another language has to return it to English. The resource
 * table is addressed by kind and view, and its view 4 gives string ids where view 0 gives
 * pictures. Failed lookups answer -1 or, for a kind without a key, an empty string.
 */
#include <gtest/gtest.h>
#include <set>
#include <QFile>
#include <QTemporaryDir>
#include "framework/StringTable.h"
#include "catalogue/ItemKind.h"

TEST(ItemKind, KeysMapOneToOne)
{
    // Keys match in either case but are not trimmed: a trailing blank makes the key unknown.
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
    // Going from code to key and back must return the same code, so two codes cannot share a key.
    // The codes run from 0 to 255, and 9 of the 256 have no key.
    for (int k = 0; k < 256; ++k)
        if (!ItemKindToKey(k).isEmpty()) {
            ++keys;
            EXPECT_EQ(ItemKeyToKind(ItemKindToKey(k)), k);
        }
    EXPECT_EQ(keys, 247);
}

TEST(ItemKind, DisplayNamesComeFromTheStringTable)
{
    // Only whole names match: "Sub" alone is unknown although "DV controller sub" is kind 26.
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("DV controller sub")), 26);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("OD6M")), 43);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("OD1")), 2);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("od162")), 255);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("ODUSIZ17")), 120);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("Joint")), 7);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("Sub")), -1);
    EXPECT_EQ(ItemTypeNameToKind(QStringLiteral("CAP")), -1); // the cap has no catalogue name
}

// Names asked before a language is loaded answer by the new language's
// names afterwards, and by the English ones again when it is dropped, in
// whatever case they are asked.
TEST(ItemKind, DisplayNamesFollowTheLanguageWhateverWasAskedBefore)
{
    struct Case {
        const char* name;
        int english;
        int other;
    } cases[] = {
        {"Joint", 7, -1},     {"JOINT", 7, -1},     {"joint", 7, -1},     {"Verbinder", -1, 7},
        {"VERBINDER", -1, 7}, {"verbinder", -1, 7}, {"OD1", 2, 2},        {"od1", 2, 2},
        {"Sub", -1, -1},      {"", -1, -1},         {"Joint ", -1, -1},
    };
    // The expected column depends on the loaded language. "Joint" must change from 7 to -1 and
    // back, so an answer remembered under one language must not survive the switch to another.
    auto check = [&](bool english, const char* when) {
        // Each twice: the second answer is the one kept from the first.
        for (int round = 0; round < 2; ++round)
            for (const Case& c : cases)
                EXPECT_EQ(ItemTypeNameToKind(QString::fromLatin1(c.name)), english ? c.english : c.other)
                    << when << " '" << c.name << "'";
    };
    check(true, "English");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.tsv"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A line is a string id, a tab and the text. The id is the one view 4 gives for kind 7, so
        // "Verbinder" takes the place of "Joint". The outdoor unit names need no line here and
        // stay known.
        f.write(QByteArray::number(GetItemBitmapId(7, 4)) + "\tVerbinder\n");
    }
    ASSERT_TRUE(CStringTable::Instance().LoadLanguage(path));
    check(false, "other language");
    CStringTable::Instance().ResetToEnglish();
    check(true, "English again");
}

TEST(ItemKind, ResourceTableShape)
{
    // Kinds from 0 to 255 and views from 0 to 5 are in range; anything outside answers -1 instead
    // of reading past the table.
    EXPECT_EQ(GetItemBitmapId(256, 0), -1);
    EXPECT_EQ(GetItemBitmapId(7, 6), -1);
    EXPECT_EQ(GetItemBitmapId(-1, 0), -1);
    EXPECT_EQ(GetItemBitmapId(2, 2), -1);   // outdoor units are not dragged
    EXPECT_EQ(GetItemBitmapId(0, 0), -1);
    for (int view = 0; view < 6; ++view)
        EXPECT_EQ(GetItemBitmapId(45, view), -1);
    // Different kinds may share one picture, so a resource id cannot be turned back into a kind.
    EXPECT_EQ(GetItemBitmapId(1, 0), GetItemBitmapId(5, 0));
    EXPECT_EQ(GetItemBitmapId(40, 0), GetItemBitmapId(42, 0));
    EXPECT_EQ(GetItemBitmapId(39, 0), GetItemBitmapId(118, 0));
    EXPECT_EQ(GetItemBitmapId(74, 0), GetItemBitmapId(76, 0));
    EXPECT_NE(GetItemBitmapId(40, 0), GetItemBitmapId(43, 0));
    EXPECT_EQ(GetItemBitmapId(117, 0), -1);
    EXPECT_EQ(GetItemBitmapId(2, 4), -1);   // outdoor units have no view-4 name
    EXPECT_EQ(LoadQuorString(UINT(GetItemBitmapId(7, 4))), QStringLiteral("Joint"));
    EXPECT_EQ(LoadQuorString(UINT(GetItemBitmapId(119, 4))), QStringLiteral("Aerwyn"));
    // The cap does have a string here, yet ItemTypeNameToKind answers -1 for it.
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
    // Index 15 still gives a kind, the cap 23; index 16 is past the end and gives -1.
    EXPECT_EQ(GetKPaletteKindR22(16), -1);
    EXPECT_EQ(GetKPaletteKindR22(15), 23);
    EXPECT_EQ(GetQ3PaletteKind(3), 89);
    EXPECT_EQ(GetWKPaletteKindR22(3), GetKPaletteKindR22(3));
    EXPECT_EQ(GetHVNPaletteKind(0), 129);
    EXPECT_EQ(GetTuPaletteKind(-1), -1);
    // The cap counts as an indoor unit only when the second argument is 1; kind 217 counts without
    // it.
    EXPECT_EQ(IsIndoorKind(23, 0), 0);
    EXPECT_EQ(IsIndoorKind(23, 1), 1);
    EXPECT_EQ(IsIndoorKind(81, 0), 0);
    EXPECT_EQ(IsIndoorKind(217, 0), 1);
    EXPECT_EQ(IsBranchKind(50), 1);
    EXPECT_EQ(IsBranchKind(12), 0);
    EXPECT_EQ(IsMainControllerKind(89), 1);
    EXPECT_EQ(IsSubControllerKind(26), 1);
}
