// The stand-alone sheets: the adapter wiring sheet and the LAN connection
// sheet, line by line, with their opening and title frame.
#include "autocad/AcScrHubGenerator.h"
#include "autocad/AcScrTWAPGenerator.h"
#include "document/HubItem.h"
#include "document/HubSkeleton.h"
#include "document/ProjectProperty.h"
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"
#include "support/ScriptReplay.h"

namespace {

// Runs the adapter sheet and LAN sheet generators without a document: a bare project property
// supplies the title texts and hub trees are built by hand. Small sheets are compared with the
// full script, which is this header, the sheet's lines and the title. Oversized ones are checked
// for the commands that shrink them and for an extent inside the frame. The LAN scripts are also
// replayed and saved as pictures.
const QStringList kHeader = {
    ";orda.dwg",
    "_osnap _off",
    "_INSERT \"/opt/tess/dwg/E-JNT3.dwg\" 100.000000,100.000000 1 1 0",
    "_ltscale 10.000000",
    "_erase _all ",
    "_limits 0.000000,0.000000 420.000000,297.000000",
    "_ZOOM _A",
    "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
    "_COLOR 5",
    "_LINETYPE _S CONTINUOUS ",
};

// The title of a property with customer name 1 "ACME", contract "C-1" and
// the date 2026-12-14.
const QStringList kTitle = {
    "_STYLE yourfont romans.shx 0 0.700000 0 _n _n _n",
    "_LINETYPE _S CONTINUOUS ",
    "_COLOR 5",
    "_TEXT _J _F 16.000000,281.000000 27.200000,281.000000 4.000000 ACME",
    "_TEXT _J _F 85.500000,270.500000 92.700000,270.500000 4.000000 C-1",
    "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
    "_TEXT _J _F 122.500000,270.500000 132.500000,270.500000 4.000000 1/1",
    "_TEXT _J _F 332.000000,13.000000 376.000000,13.000000 3.000000 PREPARED ON 2026/12/14",
    "_LINETYPE _S CONTINUOUS ",
    "_COLOR 1",
    "_RECTANG 324.000000,11.500000 401.000000,17.500000",
    "_LINETYPE _S CONTINUOUS ",
    "_COLOR 5",
    "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
    "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
    "_INSERT \"/opt/tess/dwg/TITLE_H0.dwg\" 14.500000,288.000000 1 1 0",
    "_redraw",
};

// Holds the property that the generators are given by address. As a fixture member it outlives the
// generators, which are locals of the test bodies.
class Sheets : public ::testing::Test {
protected:
    // The three property texts are the ones spelled out in kTitle. Customer name 2 stays unset, so
    // ACME stands alone on the middle line at y 281.
    void SetUp() override
    {
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CTextCodec::SetCurrent("windows-1252");
        m_property.SetCustomerName1(QStringLiteral("ACME"));
        m_property.SetContractNumber(QStringLiteral("C-1"));
        m_property.SetDate(QStringLiteral("20261214"));
    }
    // Clears the static program directory so that later tests do not inherit it.
    void TearDown() override { QuorPaths::SetProgramDir({}); }
    CProjectProperty m_property;
};

// Appends an item to its parent and returns a borrowed pointer, which stays valid while later
// siblings are added because the items are held by unique_ptr. The order of the calls is the order
// of the ports. An address such as 0x0A010203 is printed as 10.1.2.3.
CHubItem* AddChild(CHubItem* parent, CHubSkeleton& tree, int kind, const char* symbol, const char* name, quint32 ip)
{
    parent->m_children.push_back(std::make_unique<CHubItem>(kind, parent, &tree));
    CHubItem* c = parent->m_children.back().get();
    c->m_strSymbol = QString::fromLatin1(symbol);
    c->m_strName = QString::fromLatin1(name);
    c->m_nIpAddress = ip;
    return c;
}

} // namespace

// With no document there are no control systems to search. Generate still returns 1 and writes the
// fixed part of the sheet, up to the text style for adapter labels, followed directly by the
// title.
TEST_F(Sheets, AdapterSheetWithoutAdapters)
{
    CAcScrTWAPGenerator g(512);
    g.SetProjectProperty(&m_property);
    ASSERT_EQ(g.Generate(), 1);
    QStringList expected = kHeader;
    expected << "_TEXT _J _F 35.000000,234.000000 50.000000,234.000000 5.000000 BMS"
             << "_LINE 63.000000,236.000000 93.000000,236.000000 "
             << "_TEXT _J _F 95.000000,235.500000 142.000000,235.500000 2.500000 Connection terminal (Field supply)"
             << "_LINETYPE _S HIDDEN "
             << "_COLOR 1"
             << "_RECTANG 93.000000,242.000000 143.000000,232.000000"
             << "_LINETYPE _S CONTINUOUS "
             << "_COLOR 5"
             << "_TEXT _J _F 121.500000,226.000000 135.000000,226.000000 2.000000 LON Works"
             << "_LINE 137.000000,232.000000 137.000000,222.500000 "
             << "_LINE 137.000000,222.500000 173.000000,222.500000 "
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n";
    expected << kTitle;
    EXPECT_EQ(g.GetCommandLines(), expected);
}

// The root is the hub itself, so its box starts at the left edge, x 30, with no line or BASE100
// block leading to it. The drops leave 2 and 4 inside the right edge at 80, and the units stand 30
// beyond that edge, at 110.
TEST_F(Sheets, LanSheetOfAHubWithTwoJaceUnits)
{
    CHubSkeleton tree;
    tree.m_root = std::make_unique<CHubItem>(kHubHub24, nullptr, &tree);
    CHubItem* hub = tree.m_root.get();
    hub->m_strSymbol = QStringLiteral("H1");
    hub->m_strName = QStringLiteral("Hub");
    AddChild(hub, tree, kHubJace, "J1", "Jace", 0x0A010203);
    AddChild(hub, tree, kHubEmpty, "", "", 0); // an empty port takes no drop line
    AddChild(hub, tree, kHubJace, "J2", "Jace", 0x0A010204);
    CAcScrHubGenerator g(&tree, 1);
    g.SetProjectProperty(&m_property);
    ASSERT_EQ(g.Generate(), 1);
    QStringList expected = kHeader;
    // With 1 instead of 512 as the constructor argument, the first header line begins with V
    // instead of a semicolon; the rest of the header is the same.
    expected[0] = "Vorda.dwg";
    expected << "_COLOR 1"
             << "_RECTANG 30.000000,248.025000 80.000000,239.975000"
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
             << "_COLOR 5"
             << "_TEXT _J _F 38.000000,249.025000 80.000000,249.025000 2.500000 24-port switching HUB"
             << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
             << "_TEXT _J _F 82.000000,248.025000 94.000000,248.025000 2.500000 H1/Hub"
             << "_INSERT \"/opt/tess/dwg/HUB_den.dwg\" 80.000000,244.000000 1 1 0";
    // The lines of one unit: the drop at xd, the branch to x 110, the block, its name and its
    // address. The right ends 154 and 156 are fixed numbers, at 2 per character, so the helper
    // fits names of seven characters and addresses of eight.
    auto jace = [&](double xd, double y, const char* text, const char* address) {
        expected << QString::asprintf("_LINE %f,239.975000 %f,%f ", xd, xd, y)
                 << QString::asprintf("_LINE %f,%f 110.000000,%f ", xd, y, y)
                 << QString::asprintf("_INSERT \"/opt/tess/dwg/JACE-H.dwg\" 110.000000,%f 1 1 0", y)
                 << "_STYLE yourfont romans.shx 0 0.800000 0 _n _n _n"
                 << QString::asprintf("_TEXT _J _F 140.000000,%f 154.000000,%f 2.500000 %s", y + 6.5, y + 6.5, text)
                 << "_STYLE romans romans.shx 0 0.800000 0 _n _n _n"
                 << QString::asprintf("_TEXT _J _F 140.000000,%f 156.000000,%f 2.500000 %s", y + 3, y + 3, address)
                 << QString::asprintf("_INSERT \"/opt/tess/dwg/BASE100.dwg\" 109.000000,%f 1 1 0", y - 1);
    };
    // The first unit stands 15 below the hub's centre line at 244, the next one 25 lower. The
    // empty port between them moves neither the drop, from 78 to 76, nor the height.
    jace(78, 229, "J1/Jace", "10.1.2.3");
    jace(76, 204, "J2/Jace", "10.1.2.4");
    expected << kTitle;
    EXPECT_EQ(g.GetCommandLines(), expected);
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(g.GetCommandLines())) << replay.error().toStdString();
    replay.Save(QStringLiteral("lan_sheet_hub_two_jace"));
    EXPECT_TRUE(QRectF(0, 0, 420, 297).contains(replay.Extent()));
    EXPECT_EQ(replay.Entities().size(), 23u);
    // The margin of 20 again: the longest address ends at 156 and the lowest unit stands at 204.
    EXPECT_DOUBLE_EQ(g.m_extentRight, 176);
    EXPECT_DOUBLE_EQ(g.m_extentBottom, 184);
}

// Sets the extents by hand instead of drawing, then lets AddTitleFrame do the scaling. With the
// margin of 20 the drawing runs from x 30 to 430, 400 wide, but the frame ends at 420 and leaves
// 390, hence the factor 390 / 400 = 0.975. From 250 down to 40 it fits, so the vertical factor
// stays 1.
TEST_F(Sheets, AWideSheetShrinksIntoTheFrame)
{
    CAcScrTWAPGenerator g(512);
    g.SetProjectProperty(&m_property);
    g.Init();
    g.m_extentRight = 410; // becomes 430
    g.m_extentBottom = 60; // becomes 40
    g.AddTitleFrame();
    const QStringList& lines = g.GetCommandLines();
    ASSERT_GE(lines.size(), 4);
    // The whole drawing is turned into a block and put back, smaller, at the same corner 30,250.
    // This must come before the title lines, or the title would shrink with it.
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"_ZOOM _A", "_BLOCK tmp 30,250 _BOX 30,40.000000 430.000000,250 ",
                                            QString::asprintf("_INSERT tmp 30,250 %f 1.000000 0", 390.0 / 400),
                                            "_ZOOM _A"}));
    // The three characters do not exist in windows-1252, the codec set in SetUp, and still get a
    // width: 3 x 2 = 6.
    EXPECT_EQ(AcScrBaseGenerator::GetTextWidth(QStringLiteral("\u4e2d\u6587\u5b57"), 2), 6);
}

TEST_F(Sheets, AWideLanSheetIsScaledIntoTheFrame)
{
    // A 24-port hub whose ports hold 5-port hubs with two JACE units each:
    // the tree runs far below the frame and is shrunk into it.
    CHubSkeleton tree;
    tree.m_root = std::make_unique<CHubItem>(kHubHub24, nullptr, &tree);
    CHubItem* hub = tree.m_root.get();
    for (int i = 0; i < 6; ++i) {
        CHubItem* h = AddChild(hub, tree, kHubHub5, "H", "Floor hub", 0);
        AddChild(h, tree, kHubJace, "J", "Jace with a long name to widen the sheet", 0x0A000001 + i);
        AddChild(h, tree, kHubJace, "J", "Jace", 0x0A000101 + i);
    }
    CAcScrHubGenerator g(&tree, 512);
    g.SetProjectProperty(&m_property);
    g.Generate();
    EXPECT_TRUE(g.GetCommandLines().contains("_ZOOM _A"));
    ScriptReplay replay;
    ASSERT_TRUE(replay.Run(g.GetCommandLines())) << replay.error().toStdString();
    replay.Save(QStringLiteral("lan_sheet_scaled"));
    // In a QRectF, bottom is the largest y, which on the drawing is the upper edge. The factor is
    // printed with six decimals, so the right and upper limits allow 0.001 for rounding.
    const QRectF extent = replay.Extent();
    EXPECT_GE(extent.left(), 0);
    EXPECT_LE(extent.right(), 420.001);
    EXPECT_GE(extent.top(), 0);
    EXPECT_LE(extent.bottom(), 297.001);
}
