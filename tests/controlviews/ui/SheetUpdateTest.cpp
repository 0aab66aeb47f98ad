// Look-ups and in-place updates of the arrangement sheet, the display
// options, and its picture: sizes, a drawing and a group's name whole on
// the picture and the sheet.
#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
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

namespace {

QString Squeezed(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// The lines of a name drawn within a box (centres inside), top to bottom.
std::vector<CTextRecorder::Piece> LinesIn(const std::vector<CTextRecorder::Piece>& pieces, const QRectF& box)
{
    std::vector<CTextRecorder::Piece> out;
    for (const CTextRecorder::Piece& piece : pieces)
        if (box.contains(piece.Box().center()))
            out.push_back(piece);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.Box().top() < b.Box().top(); });
    return out;
}

} // namespace

// A group's name shows whole on the arrangement picture, in the picture's
// own 11-pixel font (a print keeps it at its least size, so it is never
// shrunk): on one line where it fits the name's room from x 41 to 102 (61
// pixels), else wrapped at its words, a word longer than a line broken
// inside; its lines one below the other, clear of the group box's rules.
// A block is as tall as its units (50 for one) unless the name's lines and
// 2 pixels above and below them need more. With k the most "W"s 61 pixels
// hold and m the most lines of the font 46 pixels hold, m k "W"s keep the
// block at 50, one more takes a line more; the last unit's box reaches down
// to the block's end.
TEST_F(SheetTest, AGroupNameShowsWholeOnThePicture)
{
    const QFont font = CGraphicsContext::DiagramFont(kFontNormal);
    ASSERT_EQ(font.pixelSize(), 11);
    const QFontMetricsF metrics(font);
    int k = 1;
    while (metrics.horizontalAdvance(QString(k + 1, QLatin1Char('W'))) <= 61)
        ++k;
    // Lines one below the other: whole pixels holding ascent and descent.
    const int line = int(std::ceil(metrics.height()));
    const int m = 46 / line;
    ASSERT_LE(m * k + 1, 40);
    const struct {
        QString name;
        int lines; // 0: as many as its words take
    } cases[] = {
        {QStringLiteral("G1"), 1},
        {QStringLiteral("Meeting room"), 0},
        {QStringLiteral("Open office North"), 0},
        {QStringLiteral("Conferenceroom"), 0},
        {QString::fromLatin1(kFortyCharacterNames[0]), 0},
        {QString::fromLatin1(kFortyCharacterNames[1]), 0},
        {QString(m * k, QLatin1Char('W')), m},
        {QString(m * k + 1, QLatin1Char('W')), m + 1},
    };
    auto units = Units(KSystem()->GetRoot(), 0, int(std::size(cases)), "K-I");
    for (size_t i = 0; i < std::size(cases); ++i)
        Group(qPrintable(cases[i].name), {units[i]});
    FillAndFormat();
    CTextRecorder device(2000, 4000);
    {
        QPainter p(&device);
        m_sheet->DrawArrangement(&p);
    }
    // The group boxes, x 6 to 105, below the header's.
    std::vector<QRectF> groupBoxes, unitBoxes;
    for (const QRectF& b : device.boxes) {
        if (b.left() == 6 && b.right() == 105 && b.top() > 6)
            groupBoxes.push_back(b);
        if (b.left() == 104 && b.right() == 336)
            unitBoxes.push_back(b);
    }
    std::sort(groupBoxes.begin(), groupBoxes.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    ASSERT_EQ(groupBoxes.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name.toStdString());
        const QRectF box = groupBoxes[i];
        const std::vector<CTextRecorder::Piece> lines = LinesIn(device.pieces, box);
        ASSERT_FALSE(lines.empty());
        if (cases[i].lines > 0) {
            EXPECT_EQ(int(lines.size()), cases[i].lines);
        }
        QString written;
        double below = box.top() + 1;
        for (const CTextRecorder::Piece& piece : lines) {
            SCOPED_TRACE(piece.text.toStdString());
            EXPECT_EQ(piece.font.pixelSize(), 11);
            const QRectF drawn = piece.Box();
            EXPECT_GE(drawn.left(), 41);
            EXPECT_LE(drawn.right(), 102);
            EXPECT_GE(drawn.top(), below - 0.01);
            below = drawn.bottom();
            written += piece.text.trimmed();
        }
        EXPECT_LE(below, box.bottom() - 1);
        EXPECT_EQ(Squeezed(written), Squeezed(cases[i].name));
        EXPECT_EQ(box.height(), std::max(50, int(lines.size()) * line + 4));
        if (i + 1 < std::size(cases)) {
            EXPECT_EQ(groupBoxes[i + 1].top(), box.bottom());
        }
        EXPECT_TRUE(std::any_of(unitBoxes.begin(), unitBoxes.end(),
                                [&](const QRectF& u) { return u.bottom() == box.bottom(); }));
    }
}

// A group's name shows whole on the sheet, in the sheet's own font whatever
// the view options: wrapped in its column at its words (inside a word
// longer than a line), each line within the cell's inner room (2 pixels in
// at each side, 1 above and below) over the block's rows.
TEST_F(SheetTest, AGroupNameShowsWholeOnTheSheet)
{
    const QString names[] = {QStringLiteral("G1"), QString::fromLatin1(kFortyCharacterNames[0]),
                             QString::fromLatin1(kFortyCharacterNames[1])};
    auto units = Units(KSystem()->GetRoot(), 0, int(std::size(names)), "K-I");
    for (size_t i = 0; i < std::size(names); ++i)
        Group(qPrintable(names[i]), {units[i]});
    FillAndFormat();
    const struct {
        int names, descriptions;
    } options[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}, {1, 1}};
    for (const auto& o : options) {
        SCOPED_TRACE(testing::Message() << "names " << o.names << " descriptions " << o.descriptions);
        m_sheet->SetShowUnitName(o.names);
        m_sheet->SetShowUnitDescription(o.descriptions);
        EXPECT_GE(m_sheet->GetColWidth(2), 1400);
        CTextRecorder device(4000, 4000);
        {
            QPainter p(&device);
            m_sheet->PaintCells(p, QRect(0, 0, 4000, 4000));
        }
        const auto px = [this](int row) { return m_sheet->TwipsToPixelsY(m_sheet->GetRowHeight(row)); };
        const int left = m_sheet->TwipsToPixelsX(m_sheet->GetColWidth(1));
        const int width = m_sheet->TwipsToPixelsX(m_sheet->GetColWidth(2));
        CSheetCell block;
        ASSERT_TRUE(m_sheet->GetFirstBlockCell(&block));
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            CSheetRange range;
            ASSERT_TRUE(m_sheet->GetBlockRange(block, &range));
            int top = 0, height = 0;
            for (int r = 1; r < range.top; ++r)
                top += px(r);
            for (int r = range.top; r <= range.bottom; ++r)
                height += px(r);
            const QRectF inner(left + 2, top + 1, width - 4, height - 2);
            const std::vector<CTextRecorder::Piece> lines = LinesIn(device.pieces, QRectF(left, top, width, height));
            QString written;
            double below = inner.top();
            for (const CTextRecorder::Piece& piece : lines) {
                SCOPED_TRACE(piece.text.toStdString());
                EXPECT_EQ(piece.font.pointSizeF(), m_sheet->GetCellFont().pointSizeF());
                EXPECT_EQ(piece.font.pixelSize(), m_sheet->GetCellFont().pixelSize());
                const QRectF drawn = piece.Box();
                EXPECT_GE(drawn.left(), inner.left());
                EXPECT_LE(drawn.right(), inner.right());
                EXPECT_GE(drawn.top(), below - 0.01);
                below = drawn.bottom();
                written += piece.text.trimmed();
            }
            EXPECT_LE(below, inner.bottom() + 0.01);
            EXPECT_EQ(Squeezed(written), Squeezed(name));
            m_sheet->GetNextBlockCell(&block);
        }
    }
    m_window->show();
    SaveScreenshot(m_window.get(), QStringLiteral("arrangement_sheet_long_group_name"));
}

// The name column keeps the form's 1400 twips while every name stands in
// the lines its block holds there, and widens only for one that does not:
// with k the most "W"s a line of the column's inner width holds and n the
// most lines of the sheet's font a one-unit block holds (names and
// descriptions shown: three rows of 255 twips), n k "W"s keep it, one more
// widens it to hold that name in n lines.
TEST_F(SheetTest, TheNameColumnWidensOnlyForANameItsBlockCannotHold)
{
    const QFont font = [this] {
        m_sheet->BindDocument(m_doc.get());
        return m_sheet->GetCellFont();
    }();
    const QFontMetricsF metrics(font);
    const int inner = m_sheet->TwipsToPixelsX(1400) - 4;
    int k = 1;
    while (metrics.horizontalAdvance(QString(k + 1, QLatin1Char('W'))) <= inner)
        ++k;
    const int n = (m_sheet->TwipsToPixelsY(255) * 3 - 2) / int(std::ceil(metrics.height()));
    ASSERT_GE(n, 1);
    ASSERT_LE(n * k + 1, 40);
    for (const int count : {n * k, n * k + 1}) {
        SCOPED_TRACE(count);
        TearDown();
        SetUp();
        Group(qPrintable(QString(count, QLatin1Char('W'))), {Units(KSystem()->GetRoot(), 0, 1, "K-I")[0]});
        FillAndFormat();
        if (count == n * k) {
            EXPECT_EQ(m_sheet->GetColWidth(2), 1400);
        } else {
            EXPECT_GT(m_sheet->GetColWidth(2), 1400);
            // As wide as n lines of the name need: ceil(count / n) "W"s.
            const int per = (count + n - 1) / n;
            const int needed = int(std::ceil(metrics.horizontalAdvance(QString(per, QLatin1Char('W'))))) + 4;
            EXPECT_GE(m_sheet->TwipsToPixelsX(m_sheet->GetColWidth(2)), needed - 1);
            EXPECT_LE(m_sheet->TwipsToPixelsX(m_sheet->GetColWidth(2)), needed + 1);
        }
    }
}
