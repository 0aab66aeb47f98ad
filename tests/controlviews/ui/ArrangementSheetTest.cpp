// The arrangement sheet filled from control systems: layout, records,
// formats and the display options, as text dumps written from the layout.
#include <QImage>
#include <QPainter>

#include "controlviews/ui/SheetFixture.h"
#include "support/GroupLabelCases.h"

using namespace sheetfix;

namespace {

QString Lines(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* l : lines)
        out << QString::fromUtf8(l);
    return out.join(QLatin1Char('\n'));
}

void SetDescription(CIndoorDevice* unit, const char* text)
{
    unit->IndoorAttribute()->SetDescription(QString::fromLatin1(text));
}

} // namespace

TEST_F(SheetTest, EmptyControlSystem)
{
    FillAndFormat();
    EXPECT_EQ(Dump(*m_sheet), Lines({
        "size 5x11",
        "1,1 text \"Group\"",
        "1,3 text \"Indoor Unit\"",
        "1,5 text \"Local remote controller / VXC\"",
        "1,8 text \"Interface\" span 1x3",
        "1,9 text \"System R/C\" span 1x3",
        "1,10 text \"Aerwyn\" span 1x3",
        "1,11 text \"PI/AI/DIDO\" span 1x3",
        "4,1 text span 2x2",
        "4,3 text span 2x2",
        "4,5 text span 3x2",
        "4,8 text \"DROP HERE\" span 1x2",
        "4,9 text \"DROP HERE\" span 1x2",
        "4,10 text \"DROP HERE\" span 1x2",
        "4,11 text \"DROP HERE\" span 1x2",
    }));
    // The drop-here cells read downward; the ventilation header is the one
    // header without several lines.
    EXPECT_TRUE(m_sheet->GetDownward(9, 4));
    EXPECT_TRUE(m_sheet->GetMultiLine(9, 1));
    EXPECT_FALSE(m_sheet->GetMultiLine(10, 1));
    EXPECT_EQ(m_sheet->GetForeColor(9, 4), CODAViewFpSpread::kPromptColor);
}

TEST_F(SheetTest, OrdinaryGroup)
{
    CIndoorDevice* u = Units(KSystem()->GetRoot(), 0, 1, "K-I")[0];
    SetAddresses(u, {5});
    SetDescription(u, "Office");
    Group("G1", {u}, {"A-RC2"});
    FillAndFormat();
    EXPECT_EQ(Dump(*m_sheet), Lines({
        "size 8x11",
        "1,1 text \"Group\"",
        "1,3 text \"Indoor Unit\"",
        "1,5 text \"Local remote controller / VXC\"",
        "1,8 text \"Interface\" span 1x3",
        "1,9 text \"System R/C\" span 1x3",
        "1,10 text \"Aerwyn\" span 1x3",
        "1,11 text \"PI/AI/DIDO\" span 1x3",
        "4,1 pic [1] span 1x3",
        "4,2 text \"G1\" [1] span 1x3",
        "4,3 text \"005\" [unit:K-I]",
        "4,4 pic",
        "4,5 text [rc:A-RC2]",
        "4,6 pic",
        "4,7 text \"A-RC2\"",
        "4,8 text \"DROP HERE\" span 1x5",
        "4,9 text \"DROP HERE\" span 1x5",
        "4,10 text \"DROP HERE\" span 1x5",
        "4,11 text \"DROP HERE\" span 1x5",
        "5,3 text \"K-I\" span 2x1",
        "6,1 text [0]",
        "6,3 text \"Office\" span 2x1",
        "7,1 text span 2x2",
        "7,3 text span 2x2",
        "7,5 text span 3x2",
    }));
    EXPECT_EQ(m_sheet->GetBlockUnitCount(CSheetCell(4, 1)), 1);
    EXPECT_EQ(m_sheet->GetBlockRemoteCount(CSheetCell(4, 1)), 1);
    EXPECT_EQ(m_sheet->GetBlockVxcFlag(CSheetCell(4, 1)), 0);
    CSheetRange range;
    ASSERT_TRUE(m_sheet->GetBlockRange(CSheetCell(4, 1), &range));
    EXPECT_EQ(range, CSheetRange(4, 1, 6, 2));
}

// Each group's block shows the label the drawing and the proposal workbook
// give the group: its name, whatever its place in the list.
TEST_F(SheetTest, AGroupBlockShowsTheGroupsLabel)
{
    const auto& cases = group_label_cases::kCases;
    const std::vector<CIndoorDevice*> u = Units(KSystem()->GetRoot(), 0, int(std::size(cases)), "K-I");
    QStringList labels;
    for (size_t i = 0; i < std::size(cases); ++i) {
        Group(cases[i].name, {u[i]}, {"A-RC2"})->m_nNumber = cases[i].number;
        labels << QString::fromLatin1(cases[i].label);
    }
    FillAndFormat();
    QStringList shown;
    for (int r = 4; r <= m_sheet->GetMaxRows(); ++r)
        if (!m_sheet->GetText(2, r).isEmpty())
            shown << m_sheet->GetText(2, r);
    EXPECT_EQ(shown, labels);
}

TEST_F(SheetTest, BlockRowsGrowWithUnits)
{
    auto units = Units(KSystem()->GetRoot(), 0, 2, "K-I");
    CGroup* g = Group("G1", {});
    m_sheet->BindDocument(m_doc.get());
    CSheetCell block, out;
    m_sheet->AppendGroupBlock(g, &block);
    EXPECT_EQ(m_sheet->GetMaxRows(), 5); // 2 rows
    m_sheet->AddIndoorUnitToBlock(units[0], block, &out);
    EXPECT_EQ(m_sheet->GetMaxRows(), 6); // 3 rows
    EXPECT_EQ(out, CSheetCell(4, 3));
    m_sheet->AddIndoorUnitToBlock(units[1], block, &out);
    EXPECT_EQ(m_sheet->GetMaxRows(), 9); // 6 rows
    EXPECT_EQ(out, CSheetCell(7, 3));
    // Row heights of new rows: 24 pixels.
    EXPECT_NEAR(m_sheet->GetRowHeight(9), 24.0 * 1440 / m_sheet->logicalDpiY(), 1);
}

TEST_F(SheetTest, VentilationGroupWithAndWithoutVxc)
{
    // Two ventilation groups: W1 without and W2 with a VXC item, and an
    // ordinary group after them; neither ventilation group has placed
    // units. The fixture's ventilation model has no picture.
    CSystem* k = KSystem();
    CIndoorDevice* u = Units(k->GetRoot(), 0, 1, "K-I")[0];
    CAerwyn* a1 = Aerwyn("W1", 7);
    CAerwyn* a2 = Aerwyn("W2", 0);
    a1->m_strDescription = QStringLiteral("Hall");
    CGroup* w1 = Group("W1", {});
    CGroup* w2 = Group("W2", {});
    w2->AddVXC(Vxc("S-VXC", 3));
    w1->AddAerwyn(a1);
    w2->AddAerwyn(a2);
    Group("G1", {u});
    Fill();
    // W1 keeps two rows and writes no flag; W2 grows to three rows for its
    // VXC item; nothing is written into G1's block or the trailing rows.
    EXPECT_EQ(Dump(*m_sheet), Lines({
        "size 13x15",
        "1,10 text \"007\" [aerwyn:A-AW]",
        "1,12 text [aerwyn:A-AW]",
        "2,10 text \"A-AW\"",
        "2,12 text \"A-AW\"",
        "3,10 text \"Hall\"",
        "4,1 pic",
        "4,2 text \"W1\"",
        "4,10 text \"1\"",
        "6,1 pic",
        "6,2 text \"W2\"",
        "6,12 text \"1\"",
        "8,1 text [1]",
        "8,5 text \"003\" [vxc:S-VXC]",
        "8,6 pic",
        "8,7 text \"S-VXC\"",
        "9,1 pic [1]",
        "9,2 text \"G1\"",
        "9,3 text [unit:K-I]",
        "9,4 pic",
        "10,3 text \"K-I\" span 2x1",
        "11,1 text [0]",
        "11,3 text span 2x1",
    }));
    EXPECT_EQ(m_sheet->GetBlockVxcFlag(CSheetCell(4, 1)), 0);
    EXPECT_EQ(m_sheet->GetBlockVxcFlag(CSheetCell(6, 1)), 1);
    EXPECT_EQ(m_sheet->GetBlockUnitCount(CSheetCell(9, 1)), 1);
    CSheetCell next(4, 1);
    ASSERT_TRUE(m_sheet->GetNextBlockCell(&next));
    EXPECT_EQ(next, CSheetCell(6, 1));
    ASSERT_TRUE(m_sheet->GetNextBlockCell(&next));
    EXPECT_EQ(next, CSheetCell(9, 1));
    EXPECT_FALSE(m_sheet->GetNextBlockCell(&next));
}
