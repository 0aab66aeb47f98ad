// Look-ups and in-place updates of the arrangement sheet, the display
// options, and its picture: sizes and a drawing.
#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include "controlviews/ui/SheetFixture.h"
#include "controlviews/ui/TextRecorder.h"
#include "services/GraphicsContext.h"

using namespace sheetfix;

TEST_F(SheetTest, AddressTextsKeepTheItemCounts)
{
    CSystemController* sc = Controller("A-SC1", 0);
    CAerwyn* aw = Aerwyn("", 0);
    CIndoorDevice* u = Units(KSystem()->GetRoot(), 0, 1, "K-I")[0];
    SetAddresses(u, {9});
    Group("G1", {u});
    FillAndFormat();
    CSheetCell cell;
    ASSERT_TRUE(m_sheet->GetFirstSystemControllerCell(&cell));
    EXPECT_EQ(m_sheet->GetText(cell.col, 1), QStringLiteral("000")); // a system controller shows 0
    m_sheet->UpdateSystemControllerTexts(sc, cell, 0);
    EXPECT_EQ(m_sheet->GetText(cell.col, 1), QStringLiteral("000"));
    m_sheet->UpdateSystemControllerTexts(sc, cell, 1);
    EXPECT_EQ(m_sheet->GetText(cell.col, 1), QString());
    ASSERT_TRUE(m_sheet->GetFirstAerwynCell(&cell));
    aw->SetAddress(0, 0);
    m_sheet->UpdateAerwynTexts(aw, cell, 0);
    EXPECT_EQ(m_sheet->GetText(cell.col, 1), QString()); // a ventilation unit shows nothing for 0
    aw->SetAddress(0, 12);
    m_sheet->UpdateAerwynTexts(aw, cell, 0);
    EXPECT_EQ(m_sheet->GetText(cell.col, 1), QStringLiteral("012"));
    EXPECT_EQ(m_sheet->SystemControllerCount(), 1);
    EXPECT_EQ(m_sheet->AerwynCount(), 1);

    CSheetCell block, out;
    ASSERT_TRUE(m_sheet->GetFirstBlockCell(&block));
    m_sheet->UpdateIndoorUnitTexts(u, block, &out, 0, 0);
    EXPECT_EQ(m_sheet->GetText(3, 4), QStringLiteral("009"));
    m_sheet->SetShowUnitAddress(0);
    m_sheet->UpdateIndoorUnitTexts(u, block, &out, 0, 0);
    EXPECT_EQ(m_sheet->GetText(3, 4), QString());
    EXPECT_DOUBLE_EQ(m_sheet->GetColWidth(3), 0);
    EXPECT_DOUBLE_EQ(m_sheet->GetColWidth(m_sheet->FirstSystemControllerColumn()), 0);
    m_sheet->SetShowUnitAddress(1);
    EXPECT_DOUBLE_EQ(m_sheet->GetColWidth(3), 360);
}

TEST_F(SheetTest, RemovingTheFirstOfTwoRemoteControllersMovesTheSecondUp)
{
    auto units = Units(KSystem()->GetRoot(), 0, 1, "K-I");
    CGroup* g = Group("G1", {units[0]}, {"A-RC2", "A-RC3"});
    FillAndFormat();
    CSheetCell block(4, 1);
    EXPECT_EQ(m_sheet->GetBlockRemoteCount(block), 2);
    const CUniqueId first = g->m_remoteControllers[0]->m_id;
    m_sheet->RemoveRemoteControllerFromGroup(first, g, 1);
    EXPECT_EQ(m_sheet->GetBlockRemoteCount(block), 1);
    EXPECT_EQ(DescribeRecord(*m_sheet, 4, 5), QStringLiteral("rc:A-RC3"));
    EXPECT_EQ(m_sheet->GetText(7, 4), QStringLiteral("A-RC3"));
    EXPECT_TRUE(m_sheet->GetRecord(5, 5).isEmpty());
    EXPECT_TRUE(m_sheet->GetText(7, 5).isEmpty());

    // Adding and removing a VXC item in place.
    auto vxc = Vxc("S-VXC", 4);
    m_sheet->AddVxcToGroup(vxc.get(), g, 1, 1);
    EXPECT_EQ(m_sheet->GetBlockVxcFlag(block), 1);
    EXPECT_EQ(m_sheet->SelectedAnchor(), CSheetCell(6, 5));
    CSheetCell at;
    EXPECT_TRUE(m_sheet->IsVxcInBlock(block, vxc->m_id, &at));
    m_sheet->RemoveVxcFromGroup(vxc->m_id, g, 1);
    EXPECT_EQ(m_sheet->GetBlockVxcFlag(block), 0);
    EXPECT_TRUE(m_sheet->SelectedAnchor().IsNone());
    EXPECT_EQ(m_sheet->GetMaxRows(), 8);
}

TEST_F(SheetTest, GroupsOffTheSheetChangeNothing)
{
    auto units = Units(KSystem()->GetRoot(), 0, 1, "K-I");
    Group("G1", {units[0]}, {"A-RC2"});
    CGroup* waiting = Group("Waiting", {});
    CSystemController* sc = Controller("A-SC1", 1);
    FillAndFormat();
    const QString before = Dump(*m_sheet, true);
    auto rc = netfix::ControlNetworkTest::Remote("A-RC3");
    auto vxc = Vxc();
    m_sheet->AddRemoteControllerToGroup(rc.get(), waiting, 1, 1);
    m_sheet->AddVxcToGroup(vxc.get(), waiting, 1, 1);
    m_sheet->SetSystemControllerLink(waiting, sc, 1);
    m_sheet->RemoveRemoteControllerFromGroup(rc->m_id, waiting, 1);
    CSheetCell cell;
    EXPECT_FALSE(m_sheet->FindGroupBlock(waiting, &cell));
    EXPECT_EQ(Dump(*m_sheet, true), before);
    // Unreadable records and cells outside read as nothing.
    m_sheet->SetRecord(9, 1, QStringLiteral("garbage"));
    CSystemController parsed;
    m_sheet->ReadSystemControllerRecord(CSheetCell(1, 9), &parsed);
    EXPECT_FALSE(m_sheet->ReadSystemControllerRecord(CSheetCell(99, 99), &parsed));
    CIndoorDevice copy;
    EXPECT_FALSE(m_sheet->ReadIndoorUnitRecord(CSheetCell(5, 3), &copy));
    EXPECT_TRUE(m_sheet->ReadIndoorUnitRecord(CSheetCell(4, 3), &copy));
    EXPECT_TRUE(copy.GetUniqueId().IsEqual(units[0]->GetUniqueId()));
}

TEST_F(SheetTest, LinksAndReplacements)
{
    auto units = Units(KSystem()->GetRoot(), 0, 1, "K-I");
    CGroup* g = Group("G1", {units[0]}, {"A-RC2"});
    CSystemController* sc = Controller("A-SC1", 201);
    FillAndFormat();
    CSheetCell col;
    ASSERT_TRUE(m_sheet->FindSystemControllerColumn(sc, &col));
    m_sheet->SetSystemControllerLink(g, sc, 1);
    EXPECT_EQ(m_sheet->GetText(col.col, 4), QStringLiteral("1"));
    m_sheet->SetSystemControllerLink(g, sc, 0);
    EXPECT_EQ(m_sheet->GetText(col.col, 4), QStringLiteral("0"));

    CSystemController replacement(*sc);
    replacement.m_id = sc->m_id;
    replacement.m_strModel = QStringLiteral("A-SC2");
    replacement.SetAddress(0, 202);
    m_sheet->ReplaceSystemControllerItem(sc, &replacement);
    EXPECT_EQ(m_sheet->GetText(col.col, 2), QStringLiteral("A-SC2"));
    EXPECT_EQ(m_sheet->GetText(col.col, 1), QStringLiteral("202"));
    EXPECT_EQ(m_sheet->SystemControllerCount(), 1);
    EXPECT_EQ(m_sheet->SelectedAnchor(), col);

    CRemoteController newRc;
    newRc.m_strModel = QStringLiteral("A-RC3");
    newRc.SetAddress(0, 101);
    m_sheet->ReplaceRemoteControllerInBlock(g->m_remoteControllers[0]->m_id, &newRc, g, 0);
    EXPECT_EQ(m_sheet->GetText(7, 4), QStringLiteral("A-RC3"));
    EXPECT_EQ(m_sheet->GetText(5, 4), QStringLiteral("101"));
}

TEST_F(SheetTest, DisplayOptions)
{
    auto units = Units(KSystem()->GetRoot(), 0, 2, "K-I");
    units[0]->IndoorAttribute()->SetDescription(QStringLiteral("0123456789abcdefg")); // 17 bytes
    Group("G1", {units[0], units[1]}, {"A-RC2"});
    CAerwyn* aw = Aerwyn("", 1);
    aw->m_strDescription = QStringLiteral("0123456789abcdef"); // 16 bytes
    FillAndFormat();
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(6), 510);
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(9), 255);
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(3), 255);

    m_sheet->SetShowUnitName(0);
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(2), 7.999);
    EXPECT_EQ(m_sheet->GetText(3, 5), QString());
    EXPECT_EQ(m_sheet->GetText(7, 4), QString());
    // The first unit's name row stays while the block has a remote controller.
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(5), 255);
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(8), 8);
    int stored = -1;
    ASSERT_TRUE(m_app->GetDisplayUnitName(&stored));
    EXPECT_EQ(stored, 0);
    // After a rebuild the hidden name row is 8 high.
    FillAndFormat();
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(2), 8);
    m_sheet->SetShowUnitName(1);
    EXPECT_EQ(m_sheet->GetText(3, 5), QStringLiteral("K-I"));
    EXPECT_EQ(m_sheet->GetText(7, 4), QStringLiteral("A-RC2"));

    m_sheet->SetShowUnitDescription(0);
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(3), 8);
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(6), 8);
    m_sheet->SetShowUnitDescription(1);
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(6), 510);
    EXPECT_DOUBLE_EQ(m_sheet->GetRowHeight(3), 255);

    struct Case {
        const char* text;
        double height;
    } cases[] = {{"", 255}, {"0123456789abcdef", 255}, {"0123456789abcdefg", 510},
                 {"0123456789abcdef0123456789abcdef0", 510}, {"0123456789abcdef0123456789abcdef01", 765}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(m_sheet->DescriptionHeight(QString::fromLatin1(c.text)), c.height) << c.text;
}

TEST_F(SheetTest, PackagedLeadGroupShowsIncludedAndOptional)
{
    CSystem* g = AddSystem("GUHU", "G-O1");
    CIndoorDevice* u = Units(g->GetRoot(), 0, 1, "G-IDEF")[0];
    CGroup* group = Group("P1", {u});
    auto included = netfix::ControlNetworkTest::Remote("A-RC2");
    included->m_nStandard = 1;
    group->AddRemoteController(std::move(included));
    group->AddRemoteController(netfix::ControlNetworkTest::Remote("A-RC3"));
    FillAndFormat();
    EXPECT_EQ(m_sheet->GetText(7, 4), QStringLiteral("(included)"));
    EXPECT_EQ(m_sheet->GetText(7, 5), QStringLiteral("A-RC3(optional)"));
}

TEST_F(SheetTest, PictureSizes)
{
    // One system controller and nothing else.
    m_sheet->BindDocument(m_doc.get());
    Controller("A-SC1", 1);
    EXPECT_EQ(m_sheet->GetPictureWidth(), 653);
    Aerwyn("", 1);
    Dcmc(1);
    EXPECT_EQ(m_sheet->GetPictureWidth(), 653 + 2 * 111);

    auto two = Units(KSystem()->GetRoot(), 0, 2, "K-I");
    auto one = Units(KSystem()->GetRoot(), 0, 1, "K-I");
    Group("G2", {two[0], two[1]});
    Group("G1", {one[0]});
    CGroup* w = Group("W", {});
    Aerwyn("W", 2);
    (void)w;
    Fill();
    struct Case {
        int names, descriptions, header, height;
    } cases[] = {
        // header; blocks: G2 two units, G1 one unit, the ventilation group 50.
        {0, 0, 34, 34 + 25 * 2 + 50 + 50 + 12},
        {1, 0, 54, 54 + 25 * 2 + 50 + 50 + 12},
    };
    for (const Case& c : cases) {
        m_sheet->SetShowUnitName(c.names);
        m_sheet->SetShowUnitDescription(c.descriptions);
        EXPECT_EQ(m_sheet->GetPictureHeight(), c.height);
        EXPECT_EQ(m_sheet->HeaderHeight(), c.header);
    }
    // Descriptions shown: every unit is 50 high, the header grows by 6 and
    // the empty ventilation descriptions' 20.
    m_sheet->SetShowUnitName(1);
    m_sheet->SetShowUnitDescription(1);
    EXPECT_EQ(m_sheet->GetPictureHeight(), 54 + 26 + 100 + 50 + 50 + 12);
}

TEST_F(SheetTest, DrawsTheArrangement)
{
    CIndoorDevice* u = Units(KSystem()->GetRoot(), 0, 2, "K-I")[0];
    SetAddresses(u, {1});
    CGroup* g = Group("G1", {u}, {"A-RC2"});
    CSystemController* sc = Controller("A-SC1", 201);
    g->AddSystemController(sc);
    CAerwyn* aw = Aerwyn("W", 3);
    aw->m_strDescription = QStringLiteral("Hall ventilation");
    Group("W", {});
    Dcmc(7);
    FillAndFormat();
    QImage image(m_sheet->GetPictureWidth(), m_sheet->GetPictureHeight(), QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        m_sheet->DrawArrangement(&p);
    }
    QDir().mkpath(ScreenshotDir());
    EXPECT_TRUE(image.save(QDir(ScreenshotDir()).absoluteFilePath(QStringLiteral("arrangement_picture.png"))));
    // The boxes' pen is grey 0x808080 and the group box starts at 6, 6.
    EXPECT_EQ(image.pixelColor(6, 20), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixelColor(3, 3), QColor(Qt::white));
    m_window->show();
    SaveScreenshot(m_window.get(), QStringLiteral("arrangement_sheet"));
}

// A group's name on the arrangement picture shows whole as the sheet shows
// it: wrapped at its words, or shrunk, in its box from x 41 to 102 (61
// pixels), never cut at the box's edge on one line.
TEST_F(SheetTest, AGroupNameTooLongForItsLineWrapsOrShrinksOnThePicture)
{
    const struct {
        const char* name;
        bool oneLine; // fits the box on one line at the sheet's font
    } cases[] = {
        {"G1", true},
        {"Meeting room", false},
        {"Open office North", false},
        {"Conferenceroom", false}, // one word: shrunk
    };
    auto units = Units(KSystem()->GetRoot(), 0, int(std::size(cases)), "K-I");
    for (size_t i = 0; i < std::size(cases); ++i)
        Group(cases[i].name, {units[i]});
    FillAndFormat();
    CTextRecorder device;
    {
        QPainter p(&device);
        m_sheet->DrawArrangement(&p);
    }
    // The picture is the header (H), the blocks and 12 pixels; the blocks
    // start at H + 6.
    const int top = m_sheet->GetPictureHeight() - 12 - 50 * int(std::size(cases)) + 6;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString name = QString::fromLatin1(cases[i].name);
        SCOPED_TRACE(cases[i].name);
        // One placed unit: a block 50 pixels high.
        const int y = top + 50 * int(i);
        QStringList words;
        for (const CTextRecorder::Piece& piece : device.pieces) {
            if (piece.at.x() < 41 || piece.at.x() >= 102 || piece.at.y() < y || piece.at.y() > y + 50)
                continue;
            const QFontMetrics m(piece.font);
            EXPECT_LE(m.horizontalAdvance(piece.text), 61) << piece.text.toStdString();
            EXPECT_LE(piece.at.y() + m.descent(), y + 50);
            words << piece.text.trimmed();
        }
        EXPECT_EQ(words.join(QLatin1Char(' ')), name);
        if (cases[i].oneLine) {
            EXPECT_EQ(words.size(), 1);
        }
        // Wider than its box at the sheet's font: a second line or a
        // smaller font.
        const QFontMetrics full(CGraphicsContext::DiagramFont(kFontNormal));
        EXPECT_EQ(full.horizontalAdvance(name) <= 61, cases[i].oneLine);
    }
}
