// The drawing sequence of a page: the opening and closing lines of the
// sheet, the page scaling, the drawer choice and the page arithmetic.
#include "autocad/AcDrawingPages.h"
#include "autocad/AcScrGeneratorImpl.h"
#include "document/Project.h"
#include "framework/QuorPaths.h"
#include "support/ScriptReplay.h"

namespace {

// Lists the expected opening in the order the generator writes it. The list is compared as a
// whole, so a line added or moved there has to be mirrored here.
QStringList Opening(const char* first, bool differentDiameterLayer)
{
    QStringList l = {first,
                     "_osnap _off",
                     "_INSERT \"/opt/tess/dwg/E-JNT3.dwg\" 100.000000,100.000000 1 1 0",
                     "_ltscale 10.000000",
                     "_erase _all ",
                     "_limits 0.000000,0.000000 420.000000,297.000000",
                     "_ZOOM _A",
                     "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                     "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
                     "_COLOR 5",
                     "_LINETYPE _S CONTINUOUS ",
                     "_layer _m 1_Cooling ",
                     "_layer _m 2_Control ",
                     "_layer _m 3_Electricity ",
                     "_layer _m 4_Earth "};
    // _layer _m makes a layer and leaves it current, so this one has to come before the closing
    // _layer _s 0, which returns to layer 0 whichever was made last.
    if (differentDiameterLayer)
        l << "_layer _m 5_different_diameter ";
    l << "_layer _s 0 ";
    return l;
}

// The title of a control system without a document: no texts of a
// property, page 1 of 1.
QStringList Title(bool differentDiameterMark)
{
    // _J _F fits a text between two points, so the second x carries the width: REMARKS has 7
    // characters at 2.1, and 126.5 + 14.7 = 141.2. The top edge of the frame runs from 319 back to
    // 142, leaving a gap from 126 in which that word stands.
    QStringList l = {"_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                     "_LINETYPE _S CONTINUOUS ",
                     "_COLOR 5",
                     "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
                     "_TEXT _J _F 122.500000,270.500000 132.500000,270.500000 4.000000 1/1",
                     "_TEXT _J _F 126.500000,25.500000 141.200000,25.500000 3.000000 REMARKS",
                     "_LINETYPE _S CONTINUOUS ",
                     "_COLOR 1",
                     "_LINE 126.000000,27.500000 126.000000,10.500000 ",
                     "_LINE 126.000000,10.500000 319.000000,10.500000 ",
                     "_LINE 319.000000,10.500000 319.000000,27.500000 ",
                     "_LINE 319.000000,27.500000 142.000000,27.500000 ",
                     "_LINETYPE _S CONTINUOUS ",
                     "_COLOR 5",
                     "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                     "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
                     "_TEXT _J _F 332.000000,13.000000 360.000000,13.000000 3.000000 PREPARED ON //",
                     "_LINETYPE _S CONTINUOUS ",
                     "_COLOR 1",
                     "_RECTANG 324.000000,11.500000 401.000000,17.500000",
                     "_LINETYPE _S CONTINUOUS ",
                     "_COLOR 5",
                     "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n",
                     "_STYLE romans romans.shx 0 1.000000 0 _n _n _n",
                     "_INSERT \"/opt/tess/dwg/E-TITLE.dwg\" 14.500000,288.000000 1 1 0"};
    // The mark goes on the layer that Opening makes, so both functions must be given the same
    // flag.
    if (differentDiameterMark)
        l << "_layer _s 5_different_diameter "
          << "_INSERT \"/opt/tess/dwg/IKEI.dwg\" 12.000000,252.500000 1 1 0"
          << "_layer _s 0 ";
    return l;
}

class DrawingSequence : public ::testing::Test {
protected:
    // The folder is held by QuorPaths, outside the fixture, and the expected block paths start
    // with it. TearDown resets it so that later tests in the process do not inherit it.
    void SetUp() override { QuorPaths::SetProgramDir(QStringLiteral("/opt/tess")); }
    void TearDown() override { QuorPaths::SetProgramDir({}); }
};

} // namespace

TEST_F(DrawingSequence, AnEmptyPageOpensFinishesAndScales)
{
    // Four rounds: the version decides the first line of the script, and replaceSymbol 0 asks for
    // both the different-diameter layer and its mark in the title. The other lines must not change
    // between rounds.
    for (int version : {1, 512}) {
        for (int replaceSymbol : {0, 1}) {
            SCOPED_TRACE(version * 10 + replaceSymbol);
            CProject project;
            // A new generator for each round, since the command lines gather in it and are
            // compared from the first one.
            CAcScrGeneratorImpl g(version, 0, 0, 0);
            g.replaceSymbolChoice = replaceSymbol;
            project.Accept(g, 0);
            QStringList expected = Opening(version == 1 ? "Vorda.dwg" : ";orda.dwg", replaceSymbol == 0);
            // Group links and unit letters set their layer, colour and
            // linetype; the address labels switch layers even with nothing to label.
            expected << "_layer _s 2_Control " << "_COLOR 5" << "_LINETYPE _S CONTINUOUS "
                     << "_layer _s 2_Control " << "_COLOR 5" << "_LINETYPE _S CONTINUOUS "
                     << "_LINETYPE _S CONTINUOUS " << "_layer _s 2_Control " << "_layer _s 0 "
                     << "_layer _s 2_Control " << "_layer _s 0 " << "_layer _s 2_Control " << "_layer _s 0 ";
            // A page without units still closes its (empty) span, once per pass.
            expected << "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n"
                     << "_LINE 0.000000,32.000000 0.000000,30.000000 "
                     << "_LINE 0.000000,30.000000 0.000000,30.000000 "
                     << "_LINE 0.000000,30.000000 0.000000,32.000000 "
                     << "_STYLE romans romans.shx 0 1.000000 0 _n _n _n"
                     << "_STYLE yourfont romans.shx 0 1.000000 0 _n _n _n"
                     << "_LINE 0.000000,37.000000 0.000000,35.000000 "
                     << "_LINE 0.000000,35.000000 0.000000,35.000000 "
                     << "_LINE 0.000000,35.000000 0.000000,37.000000 "
                     << "_STYLE romans romans.shx 0 1.000000 0 _n _n _n";
            // The narrowest page is 420 wide, 450 with its margin: scaled by 345 / 390.
            expected << "_ZOOM _A"
                     << "_BLOCK tmp 60,0 _BOX 0,0 450.000000,297 "
                     << "_INSERT tmp 60,0 0.884615 1 0"
                     << "_ZOOM _A";
            // The empty piping list: its frame and two header rows.
            expected << "_layer _s 1_Cooling "
                     << "_RECTANG 12.000000,220.000000 55.000000,212.000000"
                     << "_LINE 12.000000,216.000000 55.000000,216.000000 "
                     << "_TEXT _J _F 13.000000,216.500000 46.750000,216.500000 3.000000     PIPING LIST"
                     << "_LINE 12.000000,212.000000 55.000000,212.000000 "
                     << "_TEXT _J _F 13.000000,212.500000 54.000000,212.500000 3.000000 SYMBOL LIQUID PIPE/GAS PIPE SIZE"
                     << "_STYLE romans romans.shx 0 0.750000 0 _n _n _n"
                     << "_layer _s 0 ";
            // The piping list and the title come after the _INSERT of tmp, so they are not part of
            // the scaled block and keep their sheet coordinates.
            expected << Title(replaceSymbol == 0) << "_redraw";
            EXPECT_EQ(g.GetCommandLines(), expected);
            // The system-controller slot: 60 + 22, centred by (350 - 29) / 2.
            EXPECT_EQ(g.systemOriginX, std::vector<double>{242.5});
            // 82 and 160.5 make 242.5. With no system on the page, the slot is the one entry in
            // either list.
            EXPECT_EQ(g.connectionX, std::vector<double>{242.5});
            ScriptReplay replay;
            EXPECT_TRUE(replay.Run(g.GetCommandLines())) << replay.error().toStdString();
            // The picture has a fixed name, so just one of the four rounds writes it.
            if (version == 512 && replaceSymbol == 0)
                replay.Save(QStringLiteral("empty_page"));
        }
    }
}

TEST_F(DrawingSequence, AWidePageIsCompressedAroundItsLeftEdge)
{
    CAcScrGeneratorImpl g(512, 0, 0, 0);
    // Set by hand in place of a drawn page. With the margin of 30 the box ends at 530, which is
    // 470 to the right of the base point at 60. The factor 345 / 470 = 0.734043 brings that edge
    // to 60 + 345 = 405, where the 450 wide page also ends.
    g.pageWidth = 500;
    g.FinishPage();
    EXPECT_EQ(g.GetCommandLines(), (QStringList{"_ZOOM _A", "_BLOCK tmp 60,0 _BOX 0,0 530.000000,297 ",
                                                QString::asprintf("_INSERT tmp 60,0 %f 1 0", 345.0 / 470),
                                                "_ZOOM _A"}));
}

TEST_F(DrawingSequence, PagesOfSystems)
{
    CAcDrawingPages pages;
    // A page end is the running count of systems up to and including that page, not the number on
    // it: ends 2 and 3 put systems 0 and 1 on page 1 and system 2 on page 2.
    pages.AddPageEnd(2);
    pages.AddPageEnd(3);
    EXPECT_EQ(pages.GetPageCount(), 2);
    // Entry 0 stands before the first page, so a page's count is its end less the previous one: 2
    // - 0, then 3 - 2.
    EXPECT_EQ(pages.GetPageEnd(0), 0);
    EXPECT_EQ(pages.GetPageEnd(2), 3);
    pages.SetCurrentPage(1);
    EXPECT_EQ(pages.GetSystemCountOnPage(), 2);
    EXPECT_EQ(pages.GetSystemIndex(1), 1);
    pages.SetCurrentPage(2);
    EXPECT_EQ(pages.GetSystemCountOnPage(), 1);
    EXPECT_EQ(pages.GetSystemIndex(0), 2);
    // A page number past the last is accepted and holds no system.
    pages.SetCurrentPage(3);
    EXPECT_EQ(pages.GetSystemCountOnPage(), 0);
}
