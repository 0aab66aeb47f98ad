// The title block of a sheet: customer names, remarks rows, the unit note,
// the page number, the date and the introducer lines.
#include "autocad/AcDrawingPages.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "model/IndoorAttribute.h"
#include "support/ControlNetworkFixture.h"

using namespace netfix;

namespace {

// Calls the single drawing steps of the general sheet generator on a small project and compares
// the lines they write, with no sheet header around them. DrawTitle takes its texts from the
// document's property and its page number from the project's page subset. The span and group label
// steps read the indoor units of the systems, placed by the origins a test puts into the
// generator. Flags, origins and width factors are set on the generator before the drawing call,
// because that call reads them. The program directory is static and is emptied again after each
// test.
class Title : public ControlNetworkTest {
protected:
    void SetUp() override
    {
        ControlNetworkTest::SetUp();
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
    }
    void TearDown() override
    {
        QuorPaths::SetProgramDir({});
        ControlNetworkTest::TearDown();
    }
    CProjectProperty& Property() { return *m_doc->GetProjectProperty(); }
};

} // namespace

// Fills the title to its limits. Five comments and the unit note ask for a place, but there are
// four rows, so C5 and the note are left out. With the flags set here, the rows and the date box
// stand 10 lower than on the stand-alone sheets: the date is at y 3, not 13.
TEST_F(Title, FourRemarkRowsLoweredWithALongCustomerName)
{
    CProjectProperty& p = Property();
    p.SetCustomerName1(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")); // 30 bytes
    p.SetCustomerName2(QStringLiteral("Site"));
    // An empty contract number writes no text line at all.
    p.SetContractNumber(QString());
    p.SetDate(QStringLiteral("20240315"));
    p.SetIntroducer1(QStringLiteral("OMBRELIS"));
    p.SetIntroducer2(QStringLiteral("CORP"));
    // All six comments are flagged for output, but the sixth is empty.
    for (int i = 1; i <= 6; ++i) {
        p.SetComment(i, i <= 5 ? QStringLiteral("C%1").arg(i) : QString());
        p.SetCadOutput(i, 1);
    }
    CAcScrGeneratorImpl g(512, 0, 0, 0);
    g.unitNoteFlag = 1;
    g.lowerSpanLabels = 1;
    g.replaceSymbolChoice = 1;
    g.DrawTitle(&P());
    // With two customer names the lines stand at y 283.5 and 278.5. "Site" gets 2.8 per character
    // and ends at 27.2, while the long name is fitted between 16 and 132. The top line of the
    // remarks frame stops at x 142 instead of 126, which leaves the gap where the heading REMARKS
    // is written.
    EXPECT_EQ(g.GetCommandLines(),
              (QStringList{
                  "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                  "_LINETYPE _S CONTINUOUS ",
                  "_COLOR 5",
                  "_TEXT _J _F 16.000000,283.500000 132.000000,283.500000 4.000000 ABCDEFGHIJKLMNOPQRSTUVWXYZ1234",
                  "_TEXT _J _F 16.000000,278.500000 27.200000,278.500000 4.000000 Site",
                  "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
                  "_TEXT _J _F 122.500000,270.500000 132.500000,270.500000 4.000000 1/1",
                  "_TEXT _J _F 126.500000,15.500000 141.200000,15.500000 3.000000 REMARKS",
                  "_LINETYPE _S CONTINUOUS ",
                  "_COLOR 1",
                  "_LINE 126.000000,17.500000 126.000000,0.500000 ",
                  "_LINE 126.000000,0.500000 319.000000,0.500000 ",
                  "_LINE 319.000000,0.500000 319.000000,17.500000 ",
                  "_LINE 319.000000,17.500000 142.000000,17.500000 ",
                  "_LINETYPE _S CONTINUOUS ",
                  "_COLOR 5",
                  "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                  "_TEXT _J _F 143.000000,13.500000 148.000000,13.500000 3.000000 C1",
                  "_TEXT _J _F 143.000000,9.500000 148.000000,9.500000 3.000000 C2",
                  "_TEXT _J _F 143.000000,5.500000 148.000000,5.500000 3.000000 C3",
                  "_TEXT _J _F 143.000000,1.500000 148.000000,1.500000 3.000000 C4",
                  "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
                  "_TEXT _J _F 332.000000,3.000000 376.000000,3.000000 3.000000 PREPARED ON 2024/03/15",
                  "_LINETYPE _S CONTINUOUS ",
                  "_COLOR 1",
                  "_RECTANG 324.000000,1.500000 401.000000,7.500000",
                  "_LINETYPE _S CONTINUOUS ",
                  "_COLOR 5",
                  "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                  "_TEXT _J _F 324.000000,8.000000 400.000000,8.000000 4.000000 CORP",
                  "_TEXT _J _F 324.000000,13.000000 400.000000,13.000000 4.000000 OMBRELIS",
                  "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
                  "_INSERT \"/opt/tess/dwg/E-TITLE.dwg\" 14.500000,288.000000 1 1 0",
              }));
}

// Comments without the output flag leave no empty row: C2 is the second comment but takes the
// first row at y 23.5, and the unit note takes the next one, 4 lower.
TEST_F(Title, AFlaggedSecondCommentTakesTheFirstRowAndTheNoteFollows)
{
    CProjectProperty& p = Property();
    for (int i = 1; i <= 6; ++i) {
        p.SetComment(i, QStringLiteral("C%1").arg(i));
        p.SetCadOutput(i, i == 2);
    }
    // With the first name empty the second is set on the middle line, y 281, as a single name
    // would be: 8 characters x 2.8 = 22.4, so it ends at 38.4.
    p.SetCustomerName1(QString());
    p.SetCustomerName2(QStringLiteral("Only two"));
    CAcDrawingPages pages;
    // Two page ends and current page 2 give the page number 2/2; without a page subset the other
    // title test prints 1/1.
    pages.AddPageEnd(0);
    pages.AddPageEnd(0);
    pages.SetCurrentPage(2);
    // The project is handed the address of a local, so the subset is cleared again before pages
    // goes out of scope.
    P().SetPageSubset(&pages);
    // The last argument is 1 here and 0 in the other tests; it makes this a ventilation page.
    CAcScrGeneratorImpl g(512, 0, 0, 1);
    g.unitNoteFlag = 1;
    g.DrawTitle(&P());
    P().ClearPageSubset();
    const QStringList& l = g.GetCommandLines();
    EXPECT_TRUE(l.contains("_TEXT _J _F 16.000000,281.000000 38.400000,281.000000 4.000000 Only two"));
    EXPECT_TRUE(l.contains("_TEXT _J _F 122.500000,270.500000 132.500000,270.500000 4.000000 2/2"));
    EXPECT_TRUE(l.contains("_TEXT _J _F 143.000000,23.500000 148.000000,23.500000 3.000000 C2"));
    // The note (70 bytes) in the second row, after the style of the rows is left.
    const QString note = QStringLiteral("ROVA units are manufactured by Halverd, and  can be connected to VRFJ.");
    // At 2.5 per byte the note is 175 wide and ends at 318, just inside the frame line at 319. The
    // two blanks after "and" are part of the text and of the count.
    const QString noteLine = QString::asprintf("_TEXT _J _F 143.000000,19.500000 %f,19.500000 3.000000 ", 143 + 70 * 2.5) + note;
    ASSERT_EQ(note.size(), 70);
    const qsizetype row = l.indexOf("_TEXT _J _F 143.000000,23.500000 148.000000,23.500000 3.000000 C2");
    // indexOf gives -1 for a missing row, and the offsets below would then look at the start of
    // the list.
    ASSERT_GE(row, 0);
    EXPECT_EQ(l.value(row + 1), "_STYLE romans romans.shx 0 1.000000 0 _n _n _n");
    EXPECT_EQ(l.value(row + 2), noteLine);
    // The ventilation page has its own title block and no different-diameter mark.
    EXPECT_TRUE(l.contains("_INSERT \"/opt/tess/dwg/E-TITLE_L.dwg\" 14.500000,288.000000 1 1 0"));
    EXPECT_FALSE(l.join('\n').contains("IKEI"));
}

// The first three units share a text and the fourth differs. With units 28 apart from origins 100
// and 300, a bracket runs from 3 left of its first unit to 21 right of its last: 97 to 321 for
// Office, across both systems, and 328 - 3 = 325 to 349 for Hall.
TEST_F(Title, SpanLabelsJoinNeighboursAcrossSystems)
{
    const char* texts[2][2] = {{"Office", "Office"}, {"Office", "Hall"}};
    for (auto& system : texts) {
        CSystem* s = AddSystem("K", "K-O1");
        std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 2, "K-I");
        for (int j = 0; j < 2; ++j)
            dynamic_cast<CIndoorAttribute*>(units[size_t(j)]->Attribute())->SetDescription(QString::fromLatin1(system[j]));
    }
    // The 2 and the 4 match the two systems and the four units built above.
    CAcScrGeneratorImpl g(512, 2, 4, 0);
    // One origin for each system, in the order in which the systems were added.
    g.systemOriginX = {100, 300};
    // Sets the width of the texts: Office is 6 x 3 x 0.6 = 10.8 wide, from 204.14 to 214.94.
    g.widthFactor = 0.6;
    g.DrawSpanLabels(&P(), 1);
    EXPECT_EQ(g.GetCommandLines(),
              (QStringList{"_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                           "_LINE 97.000000,32.000000 97.000000,30.000000 ",
                           "_LINE 97.000000,30.000000 321.000000,30.000000 ",
                           "_LINE 321.000000,30.000000 321.000000,32.000000 ",
                           "_TEXT _J _F 204.140000,31.000000 214.940000,31.000000 3.000000 Office",
                           "_LINE 325.000000,32.000000 325.000000,30.000000 ",
                           "_LINE 325.000000,30.000000 349.000000,30.000000 ",
                           "_LINE 349.000000,30.000000 349.000000,32.000000 ",
                           "_TEXT _J _F 333.760000,31.000000 340.960000,31.000000 3.000000 Hall",
                           "_STYLE romans romans.shx 0 1.000000 0 _n _n _n"}));
}

// Unlike the span labels, equal neighbours are not joined: both units of group A get a GpA of
// their own.
TEST_F(Title, GroupLabelsStandAboveTheUnitsOfTheirGroup)
{
    CSystem* s = AddSystem("K", "K-O1");
    std::vector<CIndoorDevice*> units = Units(s->GetRoot(), 0, 3, "K-I");
    P().NumberIndoorUnits();
    // The numbers 4 and 7 fit neither the position of a group nor that of a unit, so a label made
    // from any number would be noticed.
    Group("A", {units[0], units[1]})->m_nNumber = 4;
    Group("B", {units[2]})->m_nNumber = 7;
    CAcScrGeneratorImpl g(512, 1, 3, 0);
    g.systemOriginX = {100};
    g.DrawGroupLabels(&P());
    // x + 19 with the units 28 apart; the width factor 0.6 gives 3 x 2.5 x 0.6 = 4.5.
    // The label is the group's name, not its number (4, 7).
    EXPECT_EQ(g.GetCommandLines(), (QStringList{"_TEXT _J _F 119.000000,72.000000 123.500000,72.000000 2.500000 GpA",
                                                "_TEXT _J _F 147.000000,72.000000 151.500000,72.000000 2.500000 GpA",
                                                "_TEXT _J _F 175.000000,72.000000 179.500000,72.000000 2.500000 GpB"}));
}

// All four units carry the same text, so by the rule of the span test above they would share one
// bracket from 97 to 349. The VXC item added to the group of the first system has to split it in
// two.
TEST_F(Title, AVxcItemBetweenEqualTextsBreaksTheSpan)
{
    std::vector<CIndoorDevice*> all;
    for (int k = 0; k < 2; ++k) {
        CSystem* s = AddSystem("K", "K-O1");
        for (CIndoorDevice* u : Units(s->GetRoot(), 0, 2, "K-I")) {
            dynamic_cast<CIndoorAttribute*>(u->Attribute())->SetDescription(QStringLiteral("Office"));
            // Collects the units of both systems in order, so that indices 0 and 1 are those of
            // the first system.
            all.push_back(u);
        }
    }
    P().NumberIndoorUnits();
    auto vxc = std::make_unique<CVXC>();
    vxc->m_strModel = QStringLiteral("A-VXC");
    // Ownership of the item moves to the group, and vxc is empty from here on.
    Group("A", {all[0], all[1]})->AddVXC(std::move(vxc));
    CAcScrGeneratorImpl g(512, 2, 4, 0);
    // The generator gets the project here as a member too, besides the argument of DrawSpanLabels;
    // the span test without groups draws without it.
    g.project = &P();
    g.systemOriginX = {100, 300};
    g.widthFactor = 0.6;
    g.DrawSpanLabels(&P(), 1);
    // The first system's units span 97 to 128 + 21; its VXC item at 156
    // closes the span, and the second system's units open another at 297.
    EXPECT_EQ(g.GetCommandLines(),
              (QStringList{"_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                           "_LINE 97.000000,32.000000 97.000000,30.000000 ",
                           "_LINE 97.000000,30.000000 149.000000,30.000000 ",
                           "_LINE 149.000000,30.000000 149.000000,32.000000 ",
                           "_TEXT _J _F 118.140000,31.000000 128.940000,31.000000 3.000000 Office",
                           "_LINE 297.000000,32.000000 297.000000,30.000000 ",
                           "_LINE 297.000000,30.000000 349.000000,30.000000 ",
                           "_LINE 349.000000,30.000000 349.000000,32.000000 ",
                           "_TEXT _J _F 318.140000,31.000000 328.940000,31.000000 3.000000 Office",
                           "_STYLE romans romans.shx 0 1.000000 0 _n _n _n"}));
}
