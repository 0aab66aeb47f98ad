// Drawing and hit testing of the LAN connection tree: boxes, hints,
// connectors, text rows by display flag, the extent and the probe.
#include <gtest/gtest.h>

#include <vector>
#include "document/EcController.h"
#include "document/HubSkeleton.h"
#include "services/TwoPoint.h"
#include "services/GraphicsContext.h"
#include "RecordingContext.h"

namespace {

// Builds small trees of CHubItem in a CHubSkeleton, draws them into a CRecordingContext and
// compares the recorded boxes, lines, pictures and texts with computed positions. A tree starts as
// one empty root, and giving an item a kind creates its slots, so a parent needs its kind before
// Slot can reach a child. Children stand to the right of their parent and below it, and a subtree
// pushes the following ports down. Hit testing has to follow the same geometry. The extent in the
// tree is read after a drawing, as it describes what was drawn.
CHubItem* Slot(CHubItem* item, int i) { return item->GetChild(i); }

// The box is 80 by 40 at 20, 20 and the hint is inset by 2 on each side. The extent starts at 0, 0
// and not at the box, so it covers the margin too.
TEST(LanTreeDraw, NewTreeIsOneEmptyBoxWithTheRootHint)
{
    CHubSkeleton tree;
    CRecordingContext gc;
    tree.Draw(&gc, 0);
    ASSERT_EQ(gc.dotted.size(), 1u);
    EXPECT_EQ(gc.dotted[0], CRect(20, 20, 100, 60));
    EXPECT_EQ(gc.dottedColors[0], QuorRgb(0, 0, 0));
    ASSERT_EQ(gc.texts.size(), 1u);
    EXPECT_EQ(gc.texts[0].rect, CRect(22, 22, 98, 58));
    EXPECT_EQ(gc.texts[0].text, QStringLiteral("Drag&Drop\n a PC \nor HUB"));
    EXPECT_TRUE(gc.bitmaps.empty());
    EXPECT_TRUE(gc.lines.empty());
    EXPECT_EQ(tree.m_extent, CRect(0, 0, 100, 60));

    // A printed tree leaves the free box and its hint out.
    CRecordingContext print;
    tree.Draw(&print, 1);
    EXPECT_TRUE(print.dotted.empty());
    EXPECT_TRUE(print.texts.empty());
}

TEST(LanTreeDraw, HubChildrenConnectorsAndRows)
{
    // The tree owns the root, and GetRoot hands out a plain pointer that is valid as long as the
    // tree stands.
    CHubSkeleton tree;
    CHubItem* root = tree.GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    root->SetSymbol(QStringLiteral("H1"));
    root->SetName(QStringLiteral("Main"));
    CRecordingContext gc;
    tree.Draw(&gc, 0);

    ASSERT_EQ(gc.bitmaps.size(), 1u);
    EXPECT_EQ(gc.bitmaps[0].id, 401);
    EXPECT_EQ(gc.bitmaps[0].at, CPoint(20, 20));
    // Five empty ports, 55 apart, 130 right of and 55 below the hub; no hints in hub ports.
    ASSERT_EQ(gc.dotted.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(gc.dotted[size_t(i)], CRect(150, 75 + 55 * i, 230, 115 + 55 * i)) << i;
    // Connectors side by side, the first child's furthest right.
    ASSERT_EQ(gc.lines.size(), 10u);
    // The vertical lines start at the bottom edge of the hub and stand 3 apart so that they do not
    // fall on each other. For port 0, x is 20 + 3 x 5 = 35: one line from 35, 60 down to 35, 95,
    // the middle of the port's box, and one from there to its left edge at 150. For port 4, x is
    // 23.
    for (int i = 0; i < 5; ++i) {
        const int x = 20 + 3 * (5 - i), middle = 95 + 55 * i;
        EXPECT_EQ(gc.lines[size_t(2 * i)], C2Point(x, 60, x, middle)) << i;
        EXPECT_EQ(gc.lines[size_t(2 * i + 1)], C2Point(x, middle, 150, middle)) << i;
    }
    // Symbol, an empty model row, name; no address row for a hub.
    ASSERT_EQ(gc.texts.size(), 2u);
    // Texts start 5 right of the box in rows 13 apart. The rectangle is as wide as its text: 12
    // for two characters, 24 for the four of the name.
    EXPECT_EQ(gc.texts[0].rect, CRect(105, 20, 117, 33));
    EXPECT_EQ(gc.texts[0].text, QStringLiteral("H1"));
    EXPECT_EQ(gc.texts[1].rect, CRect(105, 46, 129, 59));
    EXPECT_EQ(gc.texts[1].text, QStringLiteral("Main"));
    // The last port sets the lower edge, 75 + 4 x 55 + 40 = 335, and the right edge is that of the
    // ports.
    EXPECT_EQ(tree.m_extent, CRect(0, 0, 230, 335));
}

// A row whose flag is on keeps its place even when it has no text, while a row whose flag is off
// closes up. The PC has no model text, so with the model flag on the name is at 46, and with it
// off at 33.
TEST(LanTreeDraw, RowsFollowTheDisplayFlags)
{
    struct Case {
        int symbol, model, name, ip;
        std::vector<int> rowTops; // of the PC's texts: symbol, name, address as drawn
        std::vector<QString> texts;
    };
    const Case cases[] = {
        {1, 1, 1, 1, {20, 46, 59}, {"PC1", "Office", "192.168.0.200"}},
        {0, 0, 0, 1, {20}, {"192.168.0.200"}},
        {1, 0, 1, 0, {20, 33}, {"PC1", "Office"}},
        {0, 0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        CHubSkeleton tree;
        // The flags belong to the tree, so a new tree is made for each case and none carries over.
        tree.m_showSymbol = c.symbol, tree.m_showModel = c.model, tree.m_showName = c.name, tree.m_showIp = c.ip;
        CHubItem* pc = tree.GetRoot();
        pc->SetKind(kHubPc, nullptr, nullptr);
        pc->SetSymbol(QStringLiteral("PC1"));
        pc->SetName(QStringLiteral("Office"));
        pc->SetIpAddress(0xC0A800C8u);
        CRecordingContext gc;
        tree.Draw(&gc, 0);
        // The PC's port hint comes after its rows.
        std::vector<CRecordingContext::Text> rows;
        // Rows of the root start at 105, and the hint in the PC's port starts at 152, so the left
        // edge is enough to tell them apart.
        for (const auto& t : gc.texts)
            if (t.rect.left == 105)
                rows.push_back(t);
        // Stops the test if the number of rows differs, since the loop below uses one index for
        // three lists.
        ASSERT_EQ(rows.size(), c.texts.size()) << c.symbol << c.model << c.name << c.ip;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].rect.top, c.rowTops[i]);
            EXPECT_EQ(rows[i].text, c.texts[i]);
        }
    }
}

TEST(LanTreeDraw, PcPortHintJaceModelAndSelection)
{
    CHubSkeleton tree;
    CHubItem* pc = tree.GetRoot();
    pc->SetKind(kHubPc, nullptr, nullptr);
    // SetKind changes an item in place, so the pointer to the empty port is still the right one
    // once the port has become a hub.
    CHubItem* hub = Slot(pc, 0);
    CRecordingContext empty;
    tree.Draw(&empty, 0);
    ASSERT_FALSE(empty.texts.empty());
    EXPECT_EQ(empty.texts.back().text, QStringLiteral("Drag&Drop\n a HUB"));
    // The port's box is 150, 75 to 230, 115, and the hint is inset by 2 as at the root.
    EXPECT_EQ(empty.texts.back().rect, CRect(152, 77, 228, 113));

    hub->SetKind(kHubHub8, nullptr, nullptr);
    CHubItem* jace = Slot(hub, 2);
    jace->SetKind(kHubJace, nullptr, nullptr);
    jace->SetName(QStringLiteral("JACE"));
    jace->SetIpAddress(0x0A0000FEu);
    jace->m_bSelected = 1;
    CRecordingContext gc;
    tree.Draw(&gc, 0);
    // The JACE sits in the hub's third port: 130 right, 55 + 2 x 55 below the hub.
    const CRect jaceBox(280, 240, 360, 280);
    bool drawn = false;
    // Other pictures are drawn as well, so the list is searched for the one with the right number
    // and place in place of relying on a position in it.
    for (const auto& b : gc.bitmaps)
        drawn = drawn || (b.id == 570 && b.at == jaceBox.TopLeft());
    EXPECT_TRUE(drawn);
    // A single solid frame shows that items get one when selected, not as part of their normal
    // picture.
    ASSERT_EQ(gc.solid.size(), 1u);
    EXPECT_EQ(gc.solid[0], jaceBox);
    EXPECT_EQ(gc.solidColors[0], QuorRgb(0, 0, 255));
    std::vector<QString> jaceTexts;
    for (const auto& t : gc.texts)
        if (t.rect.left == 365)
            jaceTexts.push_back(t.text);
    // No symbol was set, so that row has no text, and the model text comes from the kind, not from
    // the test.
    EXPECT_EQ(jaceTexts, (std::vector<QString>{"ZA-600D", "JACE", "10.0.0.254"}));

    CRecordingContext print;
    tree.Draw(&print, 1);
    // The JACE is still selected here; printing leaves the blue frame out.
    EXPECT_TRUE(print.solid.empty());
    for (const auto& t : print.texts)
        EXPECT_FALSE(t.text.startsWith(QStringLiteral("Drag&Drop")));
}

// The hub in port 0 takes a row itself and one for each of its four ports. The next root port is
// thus 5 x 55 = 275 further down, at 350, and the last one at 350 + 3 x 55 = 515.
TEST(LanTreeDraw, SubtreeTakesOneRowPerLeaf)
{
    CHubSkeleton tree;
    CHubItem* root = tree.GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    Slot(root, 0)->SetKind(kHubHub5, nullptr, nullptr); // four empty ports below
    CRecordingContext gc;
    tree.Draw(&gc, 0);
    // Root ports 1 to 4 after the four rows of the first port's hub.
    std::vector<CRect> rootPorts;
    // Left edge 150 is the column of the root's ports; the empty ports of the inner hub are at
    // 280. Port 0 is missing because a hub is drawn as a picture, not as a dotted box.
    for (const CRect& r : gc.dotted)
        if (r.left == 150)
            rootPorts.push_back(r);
    ASSERT_EQ(rootPorts.size(), 4u);
    EXPECT_EQ(rootPorts[0].top - 75, 275);
    EXPECT_EQ(rootPorts[3], CRect(150, 515, 230, 555));
    EXPECT_EQ(tree.m_extent.bottom, 555);
}

TEST(LanTreeDraw, ExpansionControllerItemTakesItsTexts)
{
    // Declared before the tree, which refers to it by pointer, so that it outlives the tree.
    CEcController ec;
    ec.SetSymbol(QStringLiteral("EC1"));
    ec.SetModel(QStringLiteral("M-79"));
    ec.SetName(QStringLiteral("Tower"));
    ec.SetIpAddress(0xFF808001u);
    CHubSkeleton tree;
    CHubItem* root = tree.GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    // Symbol, model, name and address are set on the entry and not on the item, so the rows drawn
    // next to port 1 prove that the item reads them from there.
    Slot(root, 1)->SetKind(kHubEcController, nullptr, &ec);
    CRecordingContext gc;
    tree.Draw(&gc, 0);
    std::vector<QString> rows;
    for (const auto& t : gc.texts)
        if (t.rect.left == 235)
            rows.push_back(t.text);
    // High octets print unsigned.
    EXPECT_EQ(rows, (std::vector<QString>{"EC1", "M-79", "Tower", "255.128.128.1"}));
    bool picture = false;
    // Port 1 is at 75 + 55 = 130, and the picture fills the box from its corner.
    for (const auto& b : gc.bitmaps)
        picture = picture || (b.id == 378 && b.at == CPoint(150, 130));
    EXPECT_TRUE(picture);
}

// No drawing comes first, so the positions must be found without one. The probe is a square of 10
// around the point: at 16, 16 it reaches to 21 and overlaps the root's box, which starts at 20,
// while at 15, 15 it ends exactly on the corner and misses. At 190, 122 it covers 117 to 127,
// inside the gap between 115 and 130.
TEST(LanTreeHitTest, ProbeFindsTheItemWhereItIsDrawn)
{
    CHubSkeleton tree;
    CHubItem* root = tree.GetRoot();
    root->SetKind(kHubHub5, nullptr, nullptr);
    Slot(root, 0)->SetKind(kHubHub5, nullptr, nullptr);
    struct Case {
        int x, y;
        CHubItem* expected;
    };
    CHubItem* hub2 = Slot(root, 0);
    const Case cases[] = {
        {60, 40, root},
        {16, 16, root},           // the probe reaches 5 pixels out
        {15, 15, nullptr},        // touching corners do not count
        {105, 40, nullptr},       // the text rows are not the item
        {190, 95, hub2},
        {190, 122, nullptr},      // between two rows
        {320, 150, Slot(hub2, 0)},
        {320, 315, Slot(hub2, 3)},
        {190, 370, Slot(root, 1)},
        {190, 535, Slot(root, 4)},
        {190, 600, nullptr},
    };
    for (const Case& c : cases) {
        // Starts as a pointer that is not null, so a miss passes only if HitTest writes null
        // itself. The value is compared and not dereferenced.
        CHubItem* found = reinterpret_cast<CHubItem*>(1);
        const int hit = tree.HitTest(c.x - 5, c.y - 5, c.x + 5, c.y + 5, &found);
        EXPECT_EQ(hit, c.expected ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(found, c.expected) << c.x << "," << c.y;
    }
    CHubSkeleton cleared;
    // After Clear the probe finds nothing even where the root's box would be.
    cleared.Clear();
    CHubItem* found = nullptr;
    EXPECT_EQ(cleared.HitTest(55, 35, 65, 45, &found), 0);
}

} // namespace
