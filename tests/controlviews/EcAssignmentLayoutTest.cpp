// The EC assignment rows: boxes, hit tests, drawing by display flag and
// selection, the picture without drop boxes, and the scroll size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "catalogue/CsvRow.h"
#include "catalogue/GeneralSpecCatalogue.h"
#include "control/SystemController.h"
#include "controlviews/EcAssignmentLayout.h"
#include "document/EcController.h"
#include "document/Project.h"
#include "RecordingContext.h"

namespace {

// Checks where CEcAssignmentLayout puts EC controllers, their adapters and expansion controllers,
// what it draws there and what a point on the picture hits. Tests build rows with the fixture's
// Entry and Expansion, hand the list of entries to a layout and let it draw into a
// CRecordingContext, whose recorded boxes, pictures, colours and texts are then compared. Hit
// tests use the same coordinates as the drawing, so a change of geometry has to hold for both. The
// records the models need go into the program-wide catalogue, which the tests share, and therefore
// must be added just once.
void AddRecords()
{
    CGeneralSpecCatalogue* catalogue = GetGeneralSpecCatalogue();
    // Models get test names beginning with G, so it is the item key that ties a record to its
    // kind.
    const struct {
        const char* model;
        const char* key;
    } records[] = {{"G-79", "ITEM_SC7"}, {"G-82", "ITEM_SC8"}, {"G-83", "ITEM_SC9"}, {"G-218", "ITEM_SC17"},
                   {"G-219", "ITEM_SC18"}};
    // SetUp runs before each test while the catalogue outlives them all, so a model found from an
    // earlier run is left alone and not entered twice.
    for (const auto& r : records)
        if (!catalogue->FindSystemControllerSpec(QLatin1String(r.model)))
            catalogue->AddSystemControllerSpec(std::make_unique<CSystemControllerSpec>(
                CCsvRow(std::string(",syscon,Controller,") + r.model + "," + r.key + ",50,,,50,50,1")));
}

// Owns everything a layout points at. Entries, projects and controllers are held through
// unique_ptr, so the raw pointers handed out stay valid when the vectors grow.
class EcLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { AddRecords(); }
    // The order of the calls gives the rows: the first entry is row 0, the next row 1. The pointer
    // goes into the owning list and into the plain list that the layout is built from.
    CEcController* Entry(const char* model, const char* name)
    {
        m_owned.push_back(std::make_unique<CEcController>());
        CEcController* e = m_owned.back().get();
        e->SetModel(QLatin1String(model));
        e->SetName(QLatin1String(name));
        m_entries.push_back(e);
        return e;
    }
    // Makes a new project for each controller and sets it as owner without appending the
    // controller to it. That is enough for the text with the system's name, such as "North".
    CSystemController* Expansion(const char* model, const char* system)
    {
        m_systems.push_back(std::make_unique<CProject>());
        m_systems.back()->m_name = QLatin1String(system);
        auto c = std::make_unique<CSystemController>();
        c->m_strModel = QLatin1String(model);
        c->m_pOwner = m_systems.back().get();
        m_controllers.push_back(std::move(c));
        return m_controllers.back().get();
    }

    std::vector<std::unique_ptr<CEcController>> m_owned;
    std::vector<CEcController*> m_entries;
    // Declared before m_controllers and so destroyed after it, which keeps m_pOwner valid for as
    // long as a controller exists.
    std::vector<std::unique_ptr<CProject>> m_systems;
    std::vector<std::unique_ptr<CSystemController>> m_controllers;
};

// A box is 125 by 45 and rows are 105 apart, so row 2 starts at 20 + 2 x 105 = 230 and ends at
// 275. There are 20 between entry, adapter and the first expansion slot, but expansion slots
// touch: slot 2 starts at 310 + 2 x 125 = 560.
TEST_F(EcLayoutTest, BoxesOfTheRows)
{
    EXPECT_EQ(CEcAssignmentLayout::EntryBox(0), CRect(20, 20, 145, 65));
    EXPECT_EQ(CEcAssignmentLayout::EntryBox(2), CRect(20, 230, 145, 275));
    EXPECT_EQ(CEcAssignmentLayout::AdapterSlot(1), CRect(165, 125, 290, 170));
    EXPECT_EQ(CEcAssignmentLayout::ExpansionSlot(0, 0), CRect(310, 20, 435, 65));
    EXPECT_EQ(CEcAssignmentLayout::ExpansionSlot(1, 2), CRect(560, 125, 685, 170));
    EXPECT_EQ(CEcAssignmentLayout::PictureSize(0), CSize(685, 65));
    // The height includes the trailing box below the rows: 65 + 3 x 105 = 380. The width is the
    // right edge of the third expansion slot.
    EXPECT_EQ(CEcAssignmentLayout::PictureSize(3), CSize(685, 380));
}

// Without entries the trailing box takes the place of row 0, and its text is inset by 5 at the
// sides and 2 above and below. The size returned by Draw is that of what was drawn, 145 by 65, not
// the 685 wide PictureSize(0).
TEST_F(EcLayoutTest, EmptyDocumentDrawsOnlyTheTrailingBox)
{
    CEcAssignmentLayout layout(m_entries);
    CRecordingContext gc;
    const CSize size = layout.Draw(&gc, {}, {}, 0);
    ASSERT_EQ(gc.dotted.size(), 1u);
    EXPECT_EQ(gc.dotted[0], CRect(20, 20, 145, 65));
    ASSERT_EQ(gc.texts.size(), 1u);
    EXPECT_EQ(gc.texts[0].text, QStringLiteral("Drag&Drop a\ncentralized\ncontroller"));
    EXPECT_EQ(gc.texts[0].rect, CRect(25, 22, 140, 63));
    EXPECT_EQ(size, CSize(145, 65));
    EXPECT_TRUE(layout.HitTrailingBox(CPoint(80, 40)));
    EXPECT_EQ(layout.HitEcController(CPoint(80, 40)), nullptr);
}

// With no expansion controller anywhere nothing can be dropped: the box
// says what is needed in place of asking for a drop.
TEST_F(EcLayoutTest, WithoutAnExpansionControllerTheTrailingBoxSaysOneIsNeeded)
{
    CEcAssignmentLayout layout(m_entries);
    // Set before drawing, as it changes the text of the box; the text rectangle is the same as
    // with the usual hint.
    layout.SetExpansionControllerMissing(true);
    CRecordingContext gc;
    layout.Draw(&gc, {}, {}, 0);
    ASSERT_EQ(gc.texts.size(), 1u);
    EXPECT_EQ(gc.texts[0].text, QStringLiteral("An expansion\ncontroller is\nneeded first"));
    EXPECT_EQ(gc.texts[0].rect, CRect(25, 22, 140, 63));
}

// Two rows that differ on purpose: the first has one expansion controller and no adapter, the
// second has an adapter and the full three expansion controllers. Pictures, drop boxes, texts and
// hits are then checked on the same arrangement.
TEST_F(EcLayoutTest, RowPicturesTextsAndDropBoxes)
{
    CEcController* a = Entry("G-79", "Unit 1");
    a->SetSymbol(QStringLiteral("C1"));
    a->SetIpAddress(0xC0A80101u);
    CSystemController* x = Expansion("G-82", "North");
    x->m_strSymbol = QStringLiteral("X1");
    // The first octet is above 127, which would come out negative if the address were treated as
    // signed; FE 80 90 FF has to read 254.128.144.255.
    x->m_nIPAddress = 0xFE8090FFu;
    a->AddSystemController(x);
    CEcController* b = Entry("G-218", "Unit 2");
    auto adapter = std::make_unique<CSystemController>();
    adapter->m_strModel = QStringLiteral("G-83");
    adapter->m_strName = QStringLiteral("RZ");
    // Taken before the adapter is moved into the entry, because the unique_ptr is empty afterwards
    // and the hit test needs the pointer for comparison.
    CSystemController* rz = adapter.get();
    b->SetAdapter(std::move(adapter));
    for (const char* s : {"S1", "S2", "S3"})
        b->AddSystemController(Expansion("G-219", s));

    CEcAssignmentLayout layout(m_entries);
    CRecordingContext gc;
    CEcAssignmentLayout::Selection selection;
    selection.expansion = x;
    // Draws for the screen and returns the extent. A fourth slot would run from 310 + 3 x 125 =
    // 685 to 810, hence the width checked below; the height 275 is the bottom of the trailing box
    // in row 2.
    const CSize size = layout.Draw(&gc, {}, selection, 0);

    std::vector<std::pair<CPoint, int>> pictures;
    for (const auto& p : gc.bitmaps)
        pictures.push_back({p.at, p.id});
    // Pictures start 30 right of and 5 below the corner of their box, so the adapter box at 165,
    // 125 has its picture at 195, 130. The order is row by row, and within a row entry, adapter,
    // expansion controllers.
    const std::vector<std::pair<CPoint, int>> expectedPictures = {
        {CPoint(50, 25), 378},  {CPoint(340, 25), 411},  {CPoint(50, 130), 111},
        {CPoint(195, 130), 424}, {CPoint(340, 130), 112}, {CPoint(465, 130), 112}, {CPoint(590, 130), 112},
    };
    EXPECT_EQ(pictures, expectedPictures);
    // The selected expansion controller is framed in blue over its black frame.
    ASSERT_EQ(gc.solidColors.size(), gc.solid.size());
    std::vector<CRect> blue;
    // Frames and colours are recorded in two parallel lists, which is why their sizes are compared
    // before one index is used for both.
    for (size_t i = 0; i < gc.solid.size(); ++i)
        if (gc.solidColors[i] == QuorRgb(0, 0, 255))
            blue.push_back(gc.solid[i]);
    EXPECT_EQ(blue, std::vector<CRect>{CRect(310, 20, 435, 65)});
    // Drop boxes: the first entry's adapter and next slot, then the trailing box; none after three.
    EXPECT_EQ(gc.dotted, (std::vector<CRect>{CRect(165, 20, 290, 65), CRect(435, 20, 560, 65), CRect(20, 230, 145, 275)}));

    // Texts under the expansion controller: symbol, model, its system's name, the unsigned address.
    std::vector<QString> under;
    std::vector<int> tops;
    // Narrows the texts to the column of the first expansion slot and to the space between row 0,
    // ending at 65, and row 1, starting at 125. Text and top are stored together so that both
    // lists stay in step.
    for (const auto& t : gc.texts)
        if (t.rect.left == 310 && t.rect.top >= 65 && t.rect.top < 125)
            under.push_back(t.text), tops.push_back(t.rect.top);
    EXPECT_EQ(under, (std::vector<QString>{"X1", "G-82", "North", "254.128.144.255"}));
    // The first line starts 3 below the box, and the lines follow 13 apart.
    EXPECT_EQ(tops, (std::vector<int>{68, 81, 94, 107}));
    for (const auto& t : gc.texts) {
        if (t.rect.left == 20 && t.rect.top == 68) {
            EXPECT_EQ(t.rect.right, 145); // at most 125 wide
        }
    }
    // Width: the slot after the last entry's third expansion controller.
    EXPECT_EQ(size, CSize(810, 275));

    // Hit tests.
    EXPECT_EQ(layout.HitEcController(CPoint(60, 150)), b);
    // Filled in by the hit tests through pointers, so each check has to look at them straight
    // after the call it belongs to.
    CEcController* entry = nullptr;
    CSystemController* found = nullptr;
    // The number after the point chooses what counts: 0 finds a slot that is taken, 1 a slot that
    // is free. The same point in row 1 therefore hits with 0 and misses with 1, and the free
    // adapter slot of row 0 is found with 1.
    EXPECT_TRUE(layout.HitAdapterSlot(CPoint(200, 150), 0, &entry, &found));
    EXPECT_EQ(entry, b);
    EXPECT_EQ(found, rz);
    EXPECT_FALSE(layout.HitAdapterSlot(CPoint(200, 150), 1, &entry, &found));
    EXPECT_TRUE(layout.HitAdapterSlot(CPoint(200, 40), 1, &entry, &found));
    EXPECT_EQ(entry, a);
    // Returns the index of the slot, or -1 for a miss. In row 0 slot 0 is taken and slot 1 is the
    // next free one, so x = 350 answers to 0 and x = 480 to 1.
    EXPECT_EQ(layout.HitSystemControllerSlot(CPoint(350, 40), 0, &entry), 0);
    EXPECT_EQ(layout.HitSystemControllerSlot(CPoint(350, 40), 1, &entry), -1);
    EXPECT_EQ(layout.HitSystemControllerSlot(CPoint(480, 40), 1, &entry), 1);
    EXPECT_EQ(layout.HitSystemControllerSlot(CPoint(620, 150), 0, &entry), 2);
    EXPECT_EQ(layout.HitSystemControllerSlot(CPoint(740, 150), 1, &entry), -1); // three attached: no free slot
    EXPECT_TRUE(layout.HitTrailingBox(CPoint(30, 240)));
    // This point lies in the box of the second entry; the trailing box has moved down to row 2.
    EXPECT_FALSE(layout.HitTrailingBox(CPoint(30, 150)));
}

TEST_F(EcLayoutTest, FlagsOffAndPrinting)
{
    CEcController* a = Entry("G-218", "Unit 1");
    a->AddSystemController(Expansion("G-219", "S1"));
    CEcAssignmentLayout layout(m_entries);

    CRecordingContext off;
    CEcAssignmentLayout::Flags none;
    // Turns off all four text flags, so the hint in the drop boxes is what may still be written.
    none.symbol = none.model = none.name = none.ip = 0;
    layout.Draw(&off, none, {}, 0);
    for (const auto& t : off.texts)
        EXPECT_TRUE(t.text.startsWith(QStringLiteral("Drag&Drop"))) << t.text.toStdString();

    CRecordingContext print;
    CEcAssignmentLayout::Selection selection;
    // Selects the entry on purpose: on screen a selection brings a blue frame, and the colour loop
    // below shows that a printed picture has black frames throughout.
    selection.entry = a;
    layout.Draw(&print, {}, selection, 1);
    EXPECT_TRUE(print.dotted.empty());
    for (const auto& t : print.texts)
        EXPECT_FALSE(t.text.startsWith(QStringLiteral("Drag&Drop")));
    for (COLORREF c : print.solidColors)
        EXPECT_EQ(c, QuorRgb(0, 0, 0));
    // Fixed pictures on paper: 378 for the entry, 411 for the expansion controller.
    ASSERT_EQ(print.bitmaps.size(), 2u);
    // On screen these kinds have pictures of their own, 111 for G-218 and 112 for G-219 as in the
    // row test, so the numbers here show that printing leaves the model out of the choice.
    EXPECT_EQ(print.bitmaps[0].id, 378);
    EXPECT_EQ(print.bitmaps[1].id, 411);
}

} // namespace
