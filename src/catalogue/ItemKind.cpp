/*
 * Translates item kinds to and from the keys, display names and resource ids that stand for them.
 * KeyTable is the base for the key look-ups, the outdoor test and the outdoor string ids, while
 * cursors, bitmaps, other names and palettes come from hand-written number lists that a new kind
 * has to be added to separately. A display name becomes a kind by running NameOrder through
 * NameStringId and indexing the loaded texts for the current language. Resource ids are asked for
 * through GetItemBitmapId, which checks the range before it hands over to the helper of the view.
 * A look-up that finds nothing gives -1, or an empty key.
 */
#include "catalogue/ItemKind.h"

#include <QHash>
#include "framework/StringTable.h"

#include <array>
#include <vector>
#include "framework/StringTable.h"

namespace {

struct KeyEntry {
    QString key;
    int kind;
};

// Maps consecutive key numbers to consecutive kinds, both ends included: ITEM_ODU with 6, 7 and 40
// enters ITEM_ODU6 as 40 and ITEM_ODU7 as 41. Each jump in the kind numbers therefore needs a run
// of its own.
void AddRun(std::vector<KeyEntry>& t, const char* prefix, int firstNumber, int lastNumber, int firstKind)
{
    for (int n = firstNumber; n <= lastNumber; ++n)
        t.push_back({QString::fromLatin1(prefix) + QString::number(n), firstKind + (n - firstNumber)});
}

// Built once on first use and shared by reference afterwards. No kind occurs in two entries, so
// scans by kind may stop at the first hit. Some kinds, such as 1, 23, 42 and 43, have no entry,
// and code that works from the key has to handle them by number.
const std::vector<KeyEntry>& KeyTable()
{
    static const std::vector<KeyEntry> table = [] {
        std::vector<KeyEntry> t;
        AddRun(t, "ITEM_ODU", 1, 5, 2);
        AddRun(t, "ITEM_ODU", 6, 7, 40);
        AddRun(t, "ITEM_ODU", 8, 9, 46);
        AddRun(t, "ITEM_ODU", 10, 13, 68);
        AddRun(t, "ITEM_ODU", 14, 14, 80);
        AddRun(t, "ITEM_ODU", 15, 17, 85);
        AddRun(t, "ITEM_ODU", 18, 27, 94);
        AddRun(t, "ITEM_ODU", 28, 36, 106);
        AddRun(t, "ITEM_ODU", 37, 44, 121);
        AddRun(t, "ITEM_ODU", 45, 58, 131);
        AddRun(t, "ITEM_ODU", 59, 102, 146);
        AddRun(t, "ITEM_ODU", 103, 126, 193);
        AddRun(t, "ITEM_ODU", 127, 162, 220);
        AddRun(t, "ITEM_ODUSIZ", 1, 13, 55);
        AddRun(t, "ITEM_ODUSIZ", 15, 16, 72);
        AddRun(t, "ITEM_ODUSIZ", 17, 17, 120);
        t.push_back({QStringLiteral("ITEM_JOINT"), 7});
        t.push_back({QStringLiteral("ITEM_HEADER4"), 8});
        t.push_back({QStringLiteral("ITEM_HEADER7"), 9});
        t.push_back({QStringLiteral("ITEM_HEADER8"), 10});
        t.push_back({QStringLiteral("ITEM_HEADER10"), 11});
        AddRun(t, "ITEM_IDU", 1, 11, 12);
        AddRun(t, "ITEM_IDU", 12, 13, 77);
        AddRun(t, "ITEM_IDU", 14, 14, 81);
        AddRun(t, "ITEM_IDU", 15, 15, 88);
        AddRun(t, "ITEM_IDU", 18, 18, 104);
        AddRun(t, "ITEM_IDU", 19, 19, 145);
        AddRun(t, "ITEM_IDU", 20, 20, 217);
        AddRun(t, "ITEM_IDUSIZ", 1, 3, 52);
        t.push_back({QStringLiteral("ITEM_DVMASTER"), 24});
        t.push_back({QStringLiteral("ITEM_DVSINGLE"), 25});
        t.push_back({QStringLiteral("ITEM_DVSLAVE"), 26});
        t.push_back({QStringLiteral("ITEM_WDV"), 89});
        t.push_back({QStringLiteral("ITEM_HDV"), 129});
        t.push_back({QStringLiteral("ITEM_BRANCHBOX"), 48});
        t.push_back({QStringLiteral("ITEM_TIDRAN"), 44});
        AddRun(t, "ITEM_DISPIPE", 2, 4, 49);
        t.push_back({QStringLiteral("ITEM_AW1"), 27});
        t.push_back({QStringLiteral("ITEM_AW2"), 119});
        AddRun(t, "ITEM_SC", 1, 6, 28);
        AddRun(t, "ITEM_SC", 7, 7, 79);
        AddRun(t, "ITEM_SC", 8, 10, 82);
        AddRun(t, "ITEM_SC", 11, 11, 92);
        AddRun(t, "ITEM_SC", 12, 12, 105);
        AddRun(t, "ITEM_SC", 13, 14, 116);
        AddRun(t, "ITEM_SC", 15, 15, 130);
        AddRun(t, "ITEM_SC", 16, 16, 191);
        AddRun(t, "ITEM_SC", 17, 18, 218);
        AddRun(t, "ITEM_RC", 1, 6, 34);
        AddRun(t, "ITEM_RC", 7, 7, 93);
        AddRun(t, "ITEM_RC", 8, 8, 115);
        AddRun(t, "ITEM_RC", 9, 9, 118);
        AddRun(t, "ITEM_RC", 10, 10, 190);
        AddRun(t, "ITEM_DCMC", 1, 3, 74);
        return t;
    }();
    return table;
}

// String ids of the display names: kNameBase + kind; outdoor names have their
// own block (kOutdoorNameBase + n for "OD<n>"), "OD6M" is kNameBase + 43.
constexpr int kNameBase = 5000;
constexpr int kOutdoorNameBase = 5300;

bool IsOutdoorKind(int kind)
{
    // The prefix also covers the ITEM_ODUSIZ keys, so both groups count as outdoor. Kinds 1, 42
    // and 43 have no key and are added by number below.
    for (const KeyEntry& e : KeyTable())
        if (e.kind == kind)
            return e.key.startsWith(QLatin1String("ITEM_ODU"));
    return kind == 1 || kind == 42 || kind == 43;
}

// Kinds whose display name comes from kNameBase + kind (the non-outdoor names
// and the control-item names of the palette tooltips).
bool HasOwnName(int kind)
{
    // Kinds 90 and 91 have no key, so their string ids 5090 and 5091 rest on this list alone.
    static const int names[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                                31, 34, 35, 36, 37, 38, 39, 43, 44, 48, 49, 50, 51, 52, 53, 54, 74, 75, 76, 77, 78, 79, 81,
                                82, 83, 84, 88, 89, 90, 91, 92, 104, 115, 116, 117, 129, 145, 191, 192, 217};
    for (int k : names)
        if (k == kind)
            return true;
    return false;
}

// Kinds that share another kind's display-name text.
int NameOwner(int kind)
{
    // Kind 218, for example, shows the text of 79, string id 5079. Only the name view resolves
    // through here; the look-up by name does not, so it never returns one of the borrowing kinds.
    switch (kind) {
    case 119: return 27;
    case 190: return 35;
    case 93: case 118: return 39;
    case 105: case 130: case 218: return 79;
    case 219: return 82;
    default: return kind;
    }
}

int ViewDiagram(int kind)
{
    if (kind <= 0 || kind == 45 || kind == 117)
        return -1;
    // The id is normally 1000 plus the kind; these cases borrow another kind's picture, so 74, 75
    // and 76 all give 1074.
    switch (kind) {
    case 5: return 1000 + 1;
    case 42: return 1000 + 40;
    case 118: return 1000 + 39;
    case 75: case 76: return 1000 + 74;
    default: return 1000 + kind;
    }
}

// One id serves a whole group of kinds, so the kind cannot be recovered from it. Kind 45 has none,
// nor has any kind from 131 up except 190.
int ViewDiagram2(int kind)
{
    if ((kind >= 0 && kind <= 24) || (kind >= 40 && kind <= 44) || kind == 46 || kind == 47)
        return 1300;
    if (kind == 25)
        return 1301;
    if (kind == 26)
        return 1302;
    // Kind 118 has to be caught here, because the later range 105 to 130 would give it 1306
    // instead of 1303.
    if ((kind >= 27 && kind <= 39) || (kind >= 48 && kind <= 81) || kind == 118 || kind == 190)
        return 1303;
    if ((kind >= 82 && kind <= 86) || kind == 88 || kind == 89)
        return 1304;
    if (kind == 87 || (kind >= 90 && kind <= 104))
        return 1305;
    if (kind >= 105 && kind <= 130)
        return 1306;
    return -1;
}

// Decides whether a kind has the two cursors. Every kind in the palette tables below is covered,
// so a kind added to a palette needs an entry here too, or both cursor views answer -1. No outdoor
// kind is included.
bool IsDraggable(int kind)
{
    if ((kind >= 7 && kind <= 39) || kind == 44 || (kind >= 48 && kind <= 54) || (kind >= 74 && kind <= 79)
        || (kind >= 81 && kind <= 84) || (kind >= 88 && kind <= 93) || kind == 105 || kind == 115 || kind == 116 || kind == 118
        || kind == 119 || kind == 129 || kind == 130 || kind == 145 || (kind >= 190 && kind <= 192) || (kind >= 217 && kind <= 219))
        return true;
    return false;
}

int ViewControl(int kind)
{
    // These kinds have a resource each, 1700 plus the kind, so 28 gives 1728. The ranges further
    // down share one id per group and leave exactly these numbers out; a kind moved into this list
    // takes precedence over its range.
    static const int own[] = {28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 83, 84, 93, 116, 119, 190, 192, 218, 219};
    for (int k : own)
        if (k == kind)
            return 1700 + kind;
    if (kind == 117 || kind >= 220)
        return -1;
    if ((kind >= 0 && kind <= 27) || (kind >= 40 && kind <= 44) || kind == 46 || kind == 47)
        return 1600;
    if (kind >= 48 && kind <= 76)
        return 1601;
    if (kind >= 77 && kind <= 79)
        return 1602;
    if (kind >= 80 && kind <= 82)
        return 1603;
    if (kind >= 85 && kind <= 92)
        return 1604;
    if (kind >= 94 && kind <= 105)
        return 1605;
    if (kind >= 106 && kind <= 115)
        return 1606;
    if ((kind >= 120 && kind <= 128) || kind == 130)
        return 1607;
    if (kind == 129 || (kind >= 131 && kind <= 189) || kind == 191 || (kind >= 193 && kind <= 217))
        return 1608;
    if (kind == 39 || kind == 118)
        return 1609;
    return -1;
}

// The display-name order of the look-up by name.
const std::vector<int>& NameOrder()
{
    // The order matters where two kinds have the same text in a language, since the index keeps
    // the first one entered. A kind left out, such as 23, cannot be found by its name even though
    // it has one.
    static const std::vector<int> order = [] {
        std::vector<int> o;
        auto run = [&o](int a, int b) { for (int k = a; k <= b; ++k) o.push_back(k); };
        run(2, 6);      // OD1 .. OD5
        o.push_back(40); // OD6
        o.push_back(43); // OD6M
        o.push_back(41); // OD7
        run(46, 47);    // OD8, OD9
        run(7, 11);
        o.push_back(44);
        run(12, 22);
        run(24, 26);
        run(52, 54);
        run(55, 67);
        run(49, 51);
        o.push_back(48);
        run(68, 71);
        run(72, 73);
        run(74, 76);
        run(77, 78);
        o.push_back(80);
        o.push_back(81);
        run(85, 87);
        run(88, 91);
        run(94, 103);
        o.push_back(104);
        run(106, 114);
        o.push_back(120);
        run(121, 128);
        o.push_back(129);
        run(131, 144);
        o.push_back(145);
        o.push_back(217);
        run(146, 189);
        run(193, 216);
        run(220, 255);
        return o;
    }();
    return order;
}

// The string id of a kind's display name (outdoor units included); -1 when none.
int NameStringId(int kind)
{
    if (kind == 43)
        return kNameBase + 43;
    for (const KeyEntry& e : KeyTable()) {
        if (e.kind != kind)
            continue;
        // This test must come before the shorter prefix, which matches these keys as well; the
        // number would then be read from "SIZ17" and come out as 0. ITEM_ODUSIZ17 gives 5300 + 200
        // + 17 = 5517, ITEM_ODU18 gives 5318.
        if (e.key.startsWith(QLatin1String("ITEM_ODUSIZ")))
            return kOutdoorNameBase + 200 + e.key.mid(11).toInt();
        if (e.key.startsWith(QLatin1String("ITEM_ODU")))
            return kOutdoorNameBase + e.key.mid(8).toInt();
        // The kind has a key outside the outdoor groups, and no second entry can follow, so only
        // the own-name list is left to ask.
        break;
    }
    return HasOwnName(kind) ? kNameBase + kind : -1;
}

// The size is passed by hand at each palette and must equal the number of entries in its table, as
// it is the only bound on the read.
ItemKind FromTable(const int* table, int size, int position)
{
    return (position >= 0 && position < size) ? table[position] : -1;
}

} // namespace

ItemKind ItemKeyToKind(const QString& key)
{
    // Every record of the catalogue and every device read asks this: a hash
    // keeps it from being a scan of the whole key table. The first key of the
    // table wins, as the scan did.
    static const QHash<QString, ItemKind> byKey = [] {
        QHash<QString, ItemKind> h;
        for (const KeyEntry& e : KeyTable())
            if (!h.contains(e.key.toUpper()))
                h.insert(e.key.toUpper(), e.kind);
        return h;
    }();
    // Index and question are both upper-cased, so "item_joint" finds 7 just as "ITEM_JOINT" does.
    return byKey.value(key.toUpper(), -1);
}

// Scans the table on each call, unlike the hashed opposite direction. Kinds 23 and 43 are among
// those that give an empty key.
QString ItemKindToKey(ItemKind kind)
{
    for (const KeyEntry& e : KeyTable())
        if (e.kind == kind)
            return e.key;
    return {};
}

ItemKind ItemTypeNameToKind(const QString& name)
{
    // The names come from the string table of the current language; the
    // index is rebuilt when the language changes.
    static QString indexedLanguage;
    // Lower-cased display text to kind. These statics change during calls and have no lock, so
    // calls from several threads must not overlap.
    static QHash<QString, ItemKind> byName;
    // The answers by the name as asked: the catalogue asks with the same few
    // names thousands of times, and lowering a name costs more than a look-up.
    static QHash<QString, ItemKind> asked;
    static bool built = false;
    const QString& language = CStringTable::Instance().Language();
    // The flag makes the first call build the index whatever the language text is. Both hashes are
    // emptied together, because remembered answers belong to the language they were given in.
    if (!built || language != indexedLanguage) {
        byName.clear();
        asked.clear();
        for (int kind : NameOrder()) {
            const int id = NameStringId(kind);
            if (id < 0)
                continue;
            // An empty text is not entered, so an empty name gives -1 instead of the first kind
            // that lacks a string.
            const QString text = LoadQuorString(UINT(id)).toLower();
            if (!text.isEmpty() && !byName.contains(text))
                byName.insert(text, kind);
        }
        indexedLanguage = language;
        built = true;
    }
    if (const auto it = asked.constFind(name); it != asked.constEnd())
        return it.value();
    const ItemKind kind = byName.value(name.toLower(), -1);
    // A file's own names are kept too, so the list has a bound.
    if (asked.size() >= 4096)
        asked.clear();
    // Misses are remembered as -1 too. The key is the name exactly as asked, so two spellings
    // differing in case take two entries with the same answer.
    asked.insert(name, kind);
    return kind;
}

int GetItemBitmapId(ItemKind kind, int view)
{
    // The range check also turns away kItemKindRootBranchEmpty, which is 0x2000 and far above 255,
    // before a helper could add it to a base id.
    if (kind < 0 || kind > 255 || view < 0 || view > 5 || kind == 45)
        return -1;
    switch (view) {
    case kViewDiagram:
        return ViewDiagram(kind);
    case kViewDiagram2:
        return ViewDiagram2(kind);
    case kViewCursorNo:
        // Kind 7 gives 2007 here and 2307 for the drop cursor; with kinds up to 255 the two blocks
        // cannot meet.
        return IsDraggable(kind) ? 2000 + kind : -1;
    case kViewCursorDrop:
        return IsDraggable(kind) ? 2300 + kind : -1;
    case kViewName:
        // Outdoor kinds have no string id in this view, although NameStringId knows one for the
        // look-up by name.
        if (IsOutdoorKind(kind) && kind != 43)
            return -1;
        if (kind == 43)
            return -1;
        // The owner is asked, not the kind itself: 130 is missing from the own-name list but
        // resolves to 79 and so to 5079.
        return HasOwnName(NameOwner(kind)) ? kNameBase + NameOwner(kind) : -1;
    case kViewControl:
        return ViewControl(kind);
    }
    return -1;
}

int GetItemKeyBitmapId(const QString& key, int view)
{
    const int kind = ItemKeyToKind(key);
    return kind < 0 ? -1 : GetItemBitmapId(kind, view);
}

int LookupItemBitmapId(ItemKind kind, int view) { return GetItemBitmapId(kind, view); }

// The entries of this and the following palettes stand in position order, so inserting one shifts
// all positions after it.
ItemKind GetKPaletteKindR22(int p)
{
    static const int t[] = {7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    return FromTable(t, 16, p);
}
ItemKind GetWKPaletteKindR22(int p) { return GetKPaletteKindR22(p); }
ItemKind GetNPaletteKindR22(int p)
{
    static const int t[] = {7, 8, 10, 44, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    return FromTable(t, 16, p);
}
ItemKind GetKPaletteKind(int p)
{
    static const int t[] = {7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 77, 88, 145, 217, 23};
    return FromTable(t, 20, p);
}
// The controller kinds 25, 24, 26 and 89 come first, which puts the joint, kind 7, at position 4
// instead of 0.
ItemKind GetQ3PaletteKind(int p)
{
    static const int t[] = {25, 24, 26, 89, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 77, 78, 88, 145, 217, 23};
    return FromTable(t, 25, p);
}
ItemKind GetQ3PaletteKindR22(int p)
{
    static const int t[] = {25, 24, 26, 7, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    return FromTable(t, 16, p);
}
ItemKind GetNPaletteKind(int p)
{
    static const int t[] = {7, 8, 10, 48, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 88, 145, 217, 52, 53, 54, 23};
    return FromTable(t, 22, p);
}
ItemKind GetGuHuPaletteKind(int p)
{
    static const int t[] = {12, 17, 52, 53};
    return FromTable(t, 4, p);
}
ItemKind GetTuPaletteKind(int p)
{
    static const int t[] = {49, 50, 51, 12, 14, 15, 16, 17, 54};
    return FromTable(t, 9, p);
}
ItemKind GetDLVPaletteKind(int p)
{
    static const int t[] = {7, 48, 12, 14, 15, 16, 17, 52, 53, 23};
    return FromTable(t, 10, p);
}
ItemKind GetHVNPaletteKind(int p)
{
    static const int t[] = {129, 7, 15, 19, 23};
    return FromTable(t, 5, p);
}

int IsJointKind(ItemKind k) { return k == 7 ? 1 : 0; }
int IsHeaderKind(ItemKind k) { return (k >= 8 && k <= 11) ? 1 : 0; }
int IsDistributionKind(ItemKind k) { return (k >= 49 && k <= 51) ? 1 : 0; }
// The union of the joint, header and distribution kinds, written out again, so a change to one of
// those tests has to be repeated here. Kinds 44 and 48 do not count as branches.
int IsBranchKind(ItemKind k) { return ((k >= 7 && k <= 11) || (k >= 49 && k <= 51)) ? 1 : 0; }
int IsIndoorKind(ItemKind k, int capFlag)
{
    if ((k >= 12 && k <= 22) || (k >= 52 && k <= 54) || k == 77 || k == 78 || k == 88 || k == 90 || k == 91 || k == 104
        || k == 145 || k == 217)
        return 1;
    // Kind 23 counts as indoor only when the caller asks for it; the default flag of 0 leaves it
    // out.
    return (k == 23 && capFlag) ? 1 : 0;
}
// Kind 26 is left to the sub-controller test, so no kind passes both.
int IsMainControllerKind(ItemKind k) { return (k == 24 || k == 25 || k == 89 || k == 129) ? 1 : 0; }
int IsSubControllerKind(ItemKind k) { return k == 26 ? 1 : 0; }
