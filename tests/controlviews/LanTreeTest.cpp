// The LAN connection tree: kinds and their slots, texts, finds, removals,
// swaps, depth measures and the records of the tree and its items.
#include <gtest/gtest.h>

#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/SystemController.h"
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "document/Project.h"
#include "framework/Archive.h"
#include "framework/Exceptions.h"

namespace {

// Exercises the LAN tree without drawing: which slots a kind brings, where an item's texts are
// kept, how items are found, removed and swapped, and how tree and EC controller records are
// written and read. Tests hand the tree plain pointers to controllers and entries that live
// outside it, so those have to outlive their use by the tree. The kind of a controller comes from
// its model through the program-wide catalogue, which is why tests that depend on it add the
// records first. For reading, Bytes builds records by hand, so that older schemas and invalid
// values can be tried without a writer for them.
void AddRecords()
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    // One model stands for all three records, since they are added together; the catalogue
    // outlives a single test, and a second call must not add them again.
    if (catalogue->FindSystemControllerSpec(QStringLiteral("L-130")))
        return;
    catalogue->AddSystemControllerSpec(
        std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,Central,L-130,ITEM_SC15,50,,,50,50,1")));
    catalogue->AddSystemControllerSpec(
        std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,RZ Adapter,L-83,ITEM_SC9,50,,,50,50,1")));
    catalogue->AddSystemControllerSpec(
        std::make_unique<CSystemControllerSpec>(CCsvRow(",syscon,Central,L-32,ITEM_SC5,50,,,50,50,1")));
}

// The caller keeps or passes on ownership; the tree is given just the plain pointer. The model
// must be one from AddRecords if a test depends on the controller's kind.
std::unique_ptr<CSystemController> Controller(const char* model)
{
    auto c = std::make_unique<CSystemController>();
    c->m_strModel = QLatin1String(model);
    return c;
}

// Little-endian record bytes built by hand.
class Bytes {
public:
    // Keeps the low eight bits and returns the object itself, so that calls can be chained in the
    // order of the record.
    Bytes& byte(unsigned v) { m_b.append(char(v)); return *this; }
    // Low byte first, so 0x8001 becomes 01 80.
    Bytes& word(unsigned v) { return byte(v & 0xFF).byte((v >> 8) & 0xFF); }
    Bytes& dword(quint32 v) { return word(v & 0xFFFF).word(v >> 16); }
    // A negative number goes out in two's complement: -1 becomes four bytes FF.
    Bytes& i32(qint32 v) { return dword(quint32(v)); }
    // Writes a single length byte, then the characters without a terminating zero, so an empty
    // text is one byte 0. It is meant for short texts, as longer ones do not fit this form.
    Bytes& str(const char* s) { byte(unsigned(qstrlen(s))); m_b.append(s); return *this; }
    // Announces a class the first time it occurs in an archive: the tag FFFF, the schema, the
    // length of the name as a word, then the name. Later objects of that class refer back with a
    // short tag such as 0x8001.
    Bytes& newClass(const char* name, unsigned schema)
    {
        word(0xFFFF).word(schema).word(unsigned(qstrlen(name)));
        m_b.append(name);
        return *this;
    }
    Bytes& raw(const QByteArray& b) { m_b.append(b); return *this; }
    // Lets a chain of calls be used directly where a QByteArray is expected, as in the table of
    // bad records.
    operator QByteArray() const { return m_b; }

private:
    QByteArray m_b;
};

// An item record's fields after its class tag.
Bytes ItemBody(int kind, const char* symbol, const char* name, quint32 ip, int ups, int printer, int slotCount)
{
    // The slot count closes the body. The records of the children follow it, and after them come
    // two more numbers of the item itself, the second being its entry index, with -1 for none.
    return Bytes().i32(kind).str(symbol).str(name).dword(ip).i32(ups).i32(printer).i32(slotCount);
}

} // namespace

// A hub has one slot fewer below the root than at the root, for example 8 and 7 for kHubHub8. A PC
// has one slot in both places, and the remaining kinds have none.
TEST(LanTree, KindsGiveTheirSlots)
{
    CHubSkeleton tree;
    CHubItem* root = tree.GetRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetKind(), int(kHubEmpty));
    const struct {
        int kind;
        int atRoot;
        int below;
    } cases[] = {{kHubEmpty, 0, 0}, {kHubSystemController, 0, 0}, {kHubEcController, 0, 0}, {kHubPc, 1, 1},
                 {kHubHub5, 5, 4},  {kHubHub8, 8, 7},             {kHubHub16, 16, 15},     {kHubHub24, 24, 23},
                 {kHubJace, 0, 0}};
    for (const auto& c : cases) {
        root->SetKind(c.kind, nullptr, nullptr);
        EXPECT_EQ(root->GetSlotCount(), c.atRoot) << c.kind;
        // The root has just had the kind under test and may have no slots left, so it becomes a PC
        // again to provide the one child for the second check. The child is fetched anew because a
        // change of kind can remove slots.
        root->SetKind(kHubPc, nullptr, nullptr);
        root->GetChild(0)->SetKind(c.kind, nullptr, nullptr);
        EXPECT_EQ(root->GetChild(0)->GetSlotCount(), c.below) << c.kind;
        EXPECT_EQ(root->GetChild(0)->GetParent(), root);
    }
}

// Going from 7 slots to 4 drops those at the end. The first ones keep the very same objects, not
// copies, so pointers to them stay good while pointers to the dropped ones do not.
TEST(LanTree, ASmallerHubKeepsItsFirstSlots)
{
    CHubSkeleton tree;
    CHubItem* root = tree.GetRoot();
    root->SetKind(kHubPc, nullptr, nullptr);
    CHubItem* hub = root->GetChild(0);
    hub->SetKind(kHubHub8, nullptr, nullptr);
    ASSERT_EQ(hub->GetSlotCount(), 7);
    for (int i = 0; i < 7; ++i)
        hub->GetChild(i)->SetKind(kHubJace, nullptr, nullptr);
    const CHubItem* kept = hub->GetChild(3);
    hub->SetKind(kHubHub5, nullptr, nullptr);
    ASSERT_EQ(hub->GetSlotCount(), 4);
    EXPECT_EQ(hub->GetChild(3), kept);
    EXPECT_EQ(hub->GetChild(3)->GetKind(), int(kHubJace));
}

// Setting the same kind again changes nothing. A change from PC to hub keeps the symbol but resets
// address and printer, and the empty kind clears the symbol too.
TEST(LanTree, WhatSetKindKeeps)
{
    CHubSkeleton tree;
    CHubItem* pc = tree.GetRoot();
    pc->SetKind(kHubPc, nullptr, nullptr);
    pc->SetSymbol(QStringLiteral("S"));
    pc->SetName(QStringLiteral("N"));
    pc->SetIpAddress(0x0A000001);
    pc->m_nUseUps = 1;
    pc->m_nUsePrinter = 1;
    pc->SetKind(kHubPc, nullptr, nullptr);
    EXPECT_EQ(pc->GetSymbol(), QStringLiteral("S"));
    EXPECT_EQ(pc->GetName(), QStringLiteral("N"));
    EXPECT_EQ(pc->GetIpAddress(), 0x0A000001u);
    EXPECT_EQ(pc->m_nUseUps, 1);
    pc->SetKind(kHubHub5, nullptr, nullptr);
    EXPECT_EQ(pc->GetSymbol(), QStringLiteral("S"));
    // Looks at the field itself, because the getter answers 0 for a hub in any case and would hide
    // an address left behind.
    EXPECT_EQ(pc->m_nIpAddress, 0u);
    EXPECT_EQ(pc->GetIpAddress(), 0u); // hubs have no address
    EXPECT_EQ(pc->m_nUsePrinter, 0);
    pc->SetKind(kHubEmpty, nullptr, nullptr);
    EXPECT_TRUE(pc->GetSymbol().isEmpty());
    EXPECT_EQ(pc->GetBitmapId(), 0);
}

TEST(LanTree, TextsLiveWithTheControllerAndTheEntry)
{
    AddRecords();
    CProject project;
    project.SetName(QStringLiteral("Tower"));
    // The project takes over the controller, and its name becomes the name the item shows.
    CSystemController* c = project.AppendSystemController(Controller("L-32"));
    c->m_nIPAddress = 5;
    CHubSkeleton tree;
    CHubItem* root = tree.GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    CHubItem* item = root->GetChild(0);
    item->SetKind(kHubSystemController, c, nullptr);
    EXPECT_EQ(item->GetName(), QStringLiteral("Tower"));
    EXPECT_EQ(item->GetModel(), QStringLiteral("L-32"));
    EXPECT_EQ(item->GetBitmapId(), 219);
    // Writes through the item: the new name lands in the project, and symbol and address in the
    // controller, so there is no second copy that could differ.
    item->SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(project.GetName(), QStringLiteral("Renamed"));
    item->SetSymbol(QStringLiteral("X"));
    EXPECT_EQ(c->GetSymbol(), QStringLiteral("X"));
    item->SetIpAddress(7);
    EXPECT_EQ(c->m_nIPAddress, 7u);

    // A linked entry: its name is its control system's, its address its controller's.
    CEcController entry;
    // Makes the entry refer to a controller of the project. From then on its name and address come
    // from there, which is why the name set above and the address 7 show up below.
    entry.m_pLinked = c;
    entry.m_nKind = CEcController::kKindLinked;
    CHubItem* ec = root->GetChild(1);
    ec->SetKind(kHubEcController, c, &entry);
    EXPECT_EQ(ec->GetName(), QStringLiteral("Renamed"));
    EXPECT_EQ(ec->GetIpAddress(), 7u);
    EXPECT_EQ(ec->GetBitmapId(), 111);
    // Goes through item and entry to the linked controller, as reading does.
    ec->SetIpAddress(9);
    EXPECT_EQ(c->m_nIPAddress, 9u);
    EXPECT_EQ(root->GetChild(2)->GetModel(), QString());
    root->GetChild(2)->SetKind(kHubJace, nullptr, nullptr);
    EXPECT_EQ(root->GetChild(2)->GetModel(), QStringLiteral("ZA-600D"));
}

// The tree has three levels of hubs: the root with 5 slots, a hub with 7 in slot 0, and one with 4
// below that. The later steps build on the state the earlier ones leave, so their order matters.
TEST(LanTree, RemovalsFindsAndDepth)
{
    AddRecords();
    auto c130 = Controller("L-130");
    auto c83 = Controller("L-83");
    CProject owner;
    // Having an owner is what makes this adapter part of a control system; the release of slots
    // below depends on it.
    c83->m_pOwner = &owner;
    CHubSkeleton tree;
    CHubItem* root = tree.GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    CHubItem* hub = root->GetChild(0);
    hub->SetKind(kHubHub8, nullptr, nullptr);
    hub->GetChild(0)->SetKind(kHubHub5, nullptr, nullptr);
    root->GetChild(1)->SetKind(kHubSystemController, c130.get(), nullptr);
    root->GetChild(2)->SetKind(kHubJace, nullptr, nullptr);
    root->GetChild(3)->SetKind(kHubJace, nullptr, nullptr);
    hub->GetChild(1)->SetKind(kHubSystemController, c83.get(), nullptr);

    EXPECT_EQ(hub->GetChild(0)->GetChild(0)->CountHubsAbove(), 3);
    // Gives the same 3 as the count from the lowest leaf upwards; the argument is the depth to
    // start from.
    EXPECT_EQ(root->GetMaxHubDepth(0), 3);
    EXPECT_EQ(root->ContainsLeaf(root->GetChild(2)), 1);
    EXPECT_EQ(hub->ContainsLeaf(root->GetChild(2)), 0);
    std::vector<CHubItem*> items;
    tree.CollectItems(items);
    // Empty slots count as items, so the total is the root plus the slots of the three hubs, 17.
    EXPECT_EQ(items.size(), 1u + 5u + 7u + 4u);
    std::vector<CHubItem*> jaces;
    tree.CollectJaceItems(jaces);
    EXPECT_EQ(jaces.size(), 2u);

    root->GetChild(3)->m_bSelected = 1;
    EXPECT_EQ(tree.GetSelected(), root->GetChild(3));
    // Works on the tree as a whole, so the caller does not need to know which item was selected.
    tree.ClearSelection();
    EXPECT_EQ(tree.GetSelected(), nullptr);

    // A controller of kind 130 takes the first JACE with it.
    tree.RemoveSystemController(c130.get());
    EXPECT_EQ(root->GetChild(1)->GetKind(), int(kHubEmpty));
    EXPECT_EQ(root->GetChild(2)->GetKind(), int(kHubEmpty));
    // The second JACE stays: one controller takes one JACE with it, the first found.
    EXPECT_EQ(root->GetChild(3)->GetKind(), int(kHubJace));

    // Adapters of a control system leave their slots after a read.
    tree.ReleaseLinkedControllerSlots();
    EXPECT_EQ(hub->GetChild(1)->GetKind(), int(kHubEmpty));

    // Swapping puts an item on an empty slot; an item never goes into its own subtree.
    CHubItem* jace = root->GetChild(3);
    CHubItem* slot = hub->GetChild(4);
    // Exchanges the two places and the parents, while the items remain the same objects. The JACE
    // ends up in slot 4 of the hub, and the empty item goes to slot 3 of the root.
    tree.SwapItems(jace, slot);
    EXPECT_EQ(hub->GetChild(4), jace);
    EXPECT_EQ(jace->GetParent(), hub);
    EXPECT_EQ(root->GetChild(3), slot);
    // The target lies two levels below the hub itself. The swap is refused, as it would cut the
    // hub off from the root, and the tree stays as it was.
    tree.SwapItems(hub, hub->GetChild(0)->GetChild(1));
    EXPECT_EQ(root->GetChild(0), hub);
    tree.SwapItems(root, jace); // the root has no parent
    EXPECT_EQ(tree.GetRoot(), root);
}

TEST(LanTree, RecordsReadBackAndBadOnesAreRefused)
{
    CEcController entry;
    std::vector<CEcController*> entries{&entry};
    CHubSkeleton tree;
    // Items are stored with the index of their entry in this list, so the list has to be set
    // before writing as well as before reading.
    tree.SetEcControllers(&entries);
    CHubItem* root = tree.GetRoot();
    root->SetKind(kHubPc, nullptr, nullptr);
    root->SetSymbol(QStringLiteral("P"));
    root->GetChild(0)->SetKind(kHubEcController, nullptr, &entry);

    CArchive out;
    tree.Serialize(out);
    // PC: kind 3, one slot; the slot an entry item at index 0.
    const QByteArray expected = Bytes()
        .newClass("CHubItem", 1).raw(ItemBody(3, "P", "", 0, 0, 0, 1))
        .word(0x8001).raw(ItemBody(2, "", "", 0, 0, 0, 0)).i32(0).i32(0)
        .i32(0).i32(-1);
    // Compares byte for byte, which fixes the order of the fields and the back reference 0x8001
    // for the second CHubItem. The child closes with entry index 0 and the PC with -1, as it has
    // no entry.
    EXPECT_EQ(out.Data(), expected);

    CHubSkeleton back;
    back.SetEcControllers(&entries);
    CArchive in(out.Data());
    back.Serialize(in);
    // Nothing may be left over, as a remainder would mean that reading and writing disagree about
    // the length.
    EXPECT_EQ(in.BytesLeft(), 0);
    ASSERT_EQ(back.GetRoot()->GetSlotCount(), 1);
    EXPECT_EQ(back.GetRoot()->GetChild(0)->GetEcController(), &entry);
    // Parent and owner are not in the record, so reading has to set them again.
    EXPECT_EQ(back.GetRoot()->GetChild(0)->GetParent(), back.GetRoot());
    EXPECT_EQ(back.GetRoot()->GetChild(0)->m_pOwner, &back);

    // Values just beyond what is allowed: 25 children where the largest hub has 24 slots, and
    // entry indices on either side of the valid range -1 to 0 for a list of one. The 200 zero
    // bytes after the child count keep the archive from ending there, so that the count itself is
    // what gets refused.
    const struct {
        const char* what;
        QByteArray bytes;
    } bad[] = {
        {"kind 9", Bytes().newClass("CHubItem", 1).raw(ItemBody(9, "", "", 0, 0, 0, 0)).i32(0).i32(-1)},
        {"25 children", Bytes().newClass("CHubItem", 1).raw(ItemBody(6, "", "", 0, 0, 0, 25)).raw(QByteArray(200, 0))},
        {"entry index 1 of 1", Bytes().newClass("CHubItem", 1).raw(ItemBody(2, "", "", 0, 0, 0, 0)).i32(0).i32(1)},
        {"entry index -2", Bytes().newClass("CHubItem", 1).raw(ItemBody(2, "", "", 0, 0, 0, 0)).i32(0).i32(-2)},
    };
    for (const auto& b : bad) {
        CHubSkeleton t;
        t.SetEcControllers(&entries);
        CArchive in2(b.bytes);
        EXPECT_THROW(t.Serialize(in2), CInvalidArgException) << b.what;
    }
}

TEST(EcControllerRecord, OlderSchemasAndSlots)
{
    // A local object handed to an entry by address, which works because the entry does not own its
    // expansion controllers.
    CSystemController c;
    // Schema 1 ends with the list of numbers: a count of 1 as a word, then the value 7 in four
    // bytes. The length 6 is given explicitly since the bytes contain zeros.
    const QByteArray one = Bytes().newClass("CEcController", 1).str("S").str("N").str("M").dword(9).i32(0)
        .raw(QByteArray("\x01\x00\x07\x00\x00\x00", 6));
    CArchive in(one);
    std::unique_ptr<CEcController> e = in.ReadOwned<CEcController>();
    ASSERT_TRUE(e);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_EQ(e->GetName(), QStringLiteral("N"));
    EXPECT_EQ(e->GetIpAddress(), 9u);
    EXPECT_EQ(e->m_numbers.m_values, (CIntArray{7}));
    // Adapter, link and kind came with later schemas, so they keep their defaults and no bytes are
    // looked for.
    EXPECT_EQ(e->GetAdapter(), nullptr);
    EXPECT_EQ(e->m_pLinked, nullptr);
    EXPECT_EQ(e->m_nKind, 0);

    // A count of 4 is one more than an entry can hold and is refused on reading, with zero bytes
    // behind it so that the data does not run out first.
    const QByteArray four = Bytes().newClass("CEcController", 3).str("").str("").str("").dword(0).i32(4).raw(QByteArray(16, 0));
    CArchive in4(four);
    EXPECT_THROW(in4.ReadOwned<CEcController>(), CInvalidArgException);

    // A fourth controller is ignored without an error, and the same controller may be added more
    // than once. Asking for a slot past the end gives null, but removing there throws.
    CEcController held;
    for (int i = 0; i < 4; ++i)
        held.AddSystemController(&c);
    EXPECT_EQ(held.GetSystemControllerCount(), 3);
    EXPECT_EQ(held.GetSystemController(3), nullptr);
    held.RemoveSystemControllerAt(0);
    EXPECT_EQ(held.GetSystemControllerCount(), 2);
    EXPECT_THROW(held.RemoveSystemControllerAt(5), CInvalidArgException);
}

// One controller sits in two slots, and both have to be emptied, since an item left behind would
// point to a controller that is gone. The model is not of kind 130, so the JACE stays.
TEST(LanTree, EveryItemOfAControllerThatGoesIsEmptied)
{
    AddRecords();
    auto c = Controller("L-32");
    CHubSkeleton tree;
    CHubItem* root = tree.GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    root->GetChild(0)->SetKind(kHubSystemController, c.get(), nullptr);
    root->GetChild(3)->SetKind(kHubSystemController, c.get(), nullptr);
    root->GetChild(4)->SetKind(kHubJace, nullptr, nullptr);
    tree.RemoveSystemController(c.get());
    EXPECT_EQ(root->GetChild(0)->GetKind(), int(kHubEmpty));
    EXPECT_EQ(root->GetChild(3)->GetKind(), int(kHubEmpty));
    EXPECT_EQ(root->GetChild(4)->GetKind(), int(kHubJace)); // only kind 130 takes a JACE
}

TEST(EcControllerRecord, Schema2HasAnAdapterButNoLink)
{
    // After the list of numbers, here with count 0, schema 2 has the adapter as an object of its
    // own, with its own class tag and schema. The last two values of that object are the name "A"
    // and the 1 that ends up in m_nToBMS.
    const QByteArray two = Bytes().newClass("CEcController", 2).str("S").str("N").str("M").dword(0).i32(0)
        .word(0)
        .newClass("CSystemController", 3).str("ZI").i32(2).dword(5).dword(0).word(0).dword(0).str("").str("A").i32(1);
    CArchive in(two);
    std::unique_ptr<CEcController> e = in.ReadOwned<CEcController>();
    ASSERT_TRUE(e);
    // Shows that reading stops after the adapter; looking for link or kind would run past the end
    // of this record.
    EXPECT_EQ(in.BytesLeft(), 0);
    ASSERT_TRUE(e->GetAdapter());
    EXPECT_EQ(e->GetAdapter()->GetName(), QStringLiteral("A"));
    EXPECT_EQ(e->GetAdapter()->m_nToBMS, 1);
    EXPECT_EQ(e->m_pLinked, nullptr);
    EXPECT_EQ(e->m_nKind, 0);
    EXPECT_FALSE(e->IsLinked());
}
