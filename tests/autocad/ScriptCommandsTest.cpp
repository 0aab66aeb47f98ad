// The command lines of the script: every command's exact text, the fitted
// texts, block paths, the span label and label start, and the lines that a
// text or block name can never break.
#include <clocale>
#include <QLocale>
#include "autocad/AcScrGeneratorImpl.h"
#include "framework/QuorPaths.h"
#include "framework/TextCodec.h"

namespace {

// The program folder and the code page are static settings that the generator reads while it
// builds a line. Each test therefore starts with both at known values: block paths take the
// folder, and fitted texts take their length from the code page.
class ScriptCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // AddInsert puts "/dwg/", the block name and ".dwg" behind this folder, which is why the
        // expected inserts read "/opt/tess/dwg/E-JNT3.dwg".
        QuorPaths::SetProgramDir(QStringLiteral("/opt/tess"));
        CTextCodec::SetCurrent("windows-1252");
    }
    void TearDown() override
    {
        // Both settings outlive the fixture object, so they go back to empty here; otherwise later
        // tests in the same process would inherit this folder and code page.
        QuorPaths::SetProgramDir({});
        CTextCodec::SetCurrent({});
    }
    // The lines one call appends to a fresh generator.
    static QStringList Lines(const std::function<void(CAcScrGeneratorImpl&)>& f)
    {
        // A new generator for each call keeps widthFactor, lowerSpanLabels and earlier lines of
        // one case out of the next, so the result holds exactly what the call appended.
        CAcScrGeneratorImpl g(512, 0, 0, 0);
        f(g);
        return g.GetCommandLines();
    }
};

// One call and the complete list of lines it must append. An empty list is a real expectation: the
// call must write nothing at all.
struct Case {
    const char* what;
    std::function<void(CAcScrGeneratorImpl&)> call;
    QStringList lines;
};

// The table is shared by the plain test and the locale test, so a command added here is checked
// under both. In a script a space acts like Enter, so the trailing spaces in lines such as "_LINE
// ... " belong to the command: they end its prompt for further points.
std::vector<Case> EveryCommand()
{
    using G = CAcScrGeneratorImpl;
    // Unknown codes differ by command: layer bit 64 makes no layer, while linetype 3 and style 3
    // still write a line with the name left empty. Bit 1 sets layer 0 but makes nothing. A fitted
    // text ends at x + bytes x height x widthFactor: "P1" from 10 gives 10 + 2 x 2.5 x 0.8 = 14.
    // The scaled insert rounds 345 / 470 to 0.734043.
    return {
        {"command as it stands", [](G& g) { g.AppendCommand("_osnap _off"); }, {"_osnap _off"}},
        {"empty command", [](G& g) { g.AppendCommand(""); }, {}},
        {"block box", [](G& g) { g.AddBlockBox("tmp", 530); }, {"_BLOCK tmp 60,0 _BOX 0,0 530.000000,297 "}},
        {"circle", [](G& g) { g.AddCircle(1.5, 2, 0.25); }, {"_CIRCLE 1.500000,2.000000 0.250000"}},
        {"colour", [](G& g) { g.AddColor(7); }, {"_COLOR 7"}},
        {"erase", [](G& g) { g.AddEraseAll(); }, {"_erase _all "}},
        {"insert", [](G& g) { g.AddInsert(100, 100, "E-JNT3"); },
         {"_INSERT \"/opt/tess/dwg/E-JNT3.dwg\" 100.000000,100.000000 1 1 0"}},
        {"scaled insert", [](G& g) { g.AddScaledInsert("tmp", 345.0 / 470); }, {"_INSERT tmp 60,0 0.734043 1 0"}},
        {"scaled insert without name", [](G& g) { g.AddScaledInsert("", 1); }, {}},
        {"set layers", [](G& g) { for (int b : {2, 4, 8, 16, 32, 1}) g.AddSetLayer(b); },
         {"_layer _s 1_Cooling ", "_layer _s 2_Control ", "_layer _s 3_Electricity ", "_layer _s 4_Earth ",
          "_layer _s 5_different_diameter ", "_layer _s 0 "}},
        {"make layers", [](G& g) { for (int b : {2, 32, 1, 64}) g.AddMakeLayer(b); },
         {"_layer _m 1_Cooling ", "_layer _m 5_different_diameter "}},
        {"limits", [](G& g) { g.AddLimits(0, 0, 420, 297); }, {"_limits 0.000000,0.000000 420.000000,297.000000"}},
        {"line", [](G& g) { g.AddLine(1, 2, 3.25, -4); }, {"_LINE 1.000000,2.000000 3.250000,-4.000000 "}},
        {"linetypes", [](G& g) { for (int t : {1, 2, 3}) g.AddLinetype(t); },
         {"_LINETYPE _S CONTINUOUS ", "_LINETYPE _S HIDDEN ", "_LINETYPE _S  "}},
        {"linetype scale", [](G& g) { g.AddLtScale(10); }, {"_ltscale 10.000000"}},
        {"rectangle", [](G& g) { g.AddRectangle(324, 11.5, 401, 17.5); },
         {"_RECTANG 324.000000,11.500000 401.000000,17.500000"}},
        {"redraw", [](G& g) { g.AddRedraw(); }, {"_redraw"}},
        {"styles", [](G& g) { for (int s : {1, 2, 4, 8, 3}) g.AddStyle(s, 0.8, 15); },
         {"_STYLE romans romans.shx 0 0.800000 15 _n _n _n", "_STYLE extfont txt,extfont.shx 0 0.800000 15 _n _n _n",
          "_STYLE scripts txt,scripts.shx 0 0.800000 15 _n _n _n", "_STYLE yourfont romans.shx 0 0.800000 15 _n _n _n",
          "_STYLE  0 0.800000 15 _n _n _n"}},
        {"fitted text", [](G& g) { g.widthFactor = 0.8; g.AddText(10, 20, 2.5, "P1"); },
         {"_TEXT _J _F 10.000000,20.000000 14.000000,20.000000 2.500000 P1"}},
        {"empty text", [](G& g) { g.widthFactor = 0.8; g.AddText(10, 20, 2.5, ""); }, {}},
        {"text between", [](G& g) { g.AddTextBetween(1, 2, 30, 2, 4, "100% sure"); },
         {"_TEXT _J _F 1.000000,2.000000 30.000000,2.000000 4.000000 100% sure"}},
        {"empty text between", [](G& g) { g.AddTextBetween(1, 2, 30, 2, 4, ""); }, {}},
        {"zoom", [](G& g) { g.AddZoomAll(); }, {"_ZOOM _A"}},
    };
}

} // namespace

TEST_F(ScriptCommands, EveryCommandWritesItsExactText)
{
    for (const Case& c : EveryCommand()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.call), c.lines);
    }
}

// A comma separates x from y in a script, so a decimal comma would turn one coordinate into two.
// Qt and the C library keep separate locales, and both are switched because either could format a
// number.
TEST_F(ScriptCommands, NumbersKeepTheirPointUnderADecimalCommaLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Called with a null pointer, setlocale only reports the current name. The string is copied
    // because a later setlocale call may overwrite the buffer behind the returned pointer.
    const std::string cBefore = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : EveryCommand()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Lines(c.call), c.lines);
    }
    // The loop uses EXPECT, which carries on after a mismatch, so both locales are restored even
    // when a case fails.
    std::setlocale(LC_NUMERIC, cBefore.c_str());
    QLocale::setDefault(before);
}

TEST_F(ScriptCommands, FittedEndsCountBytesOfTheCodePage)
{
    // "Müller": six bytes in windows-1252; two Chinese characters: four in GBK.
    EXPECT_EQ(Lines([](CAcScrGeneratorImpl& g) {
                  // 6 bytes x 2 x 0.5 = 6. Counting UTF-8 bytes would give 7, as the umlaut takes
                  // two there.
                  g.widthFactor = 0.5;
                  g.AddText(0, 0, 2, QStringLiteral("M\u00fcller"));
              }),
              QStringList{QStringLiteral("_TEXT _J _F 0.000000,0.000000 6.000000,0.000000 2.000000 M\u00fcller")});
    CTextCodec::SetCurrent("GBK");
    // Two characters of two bytes each: 4 x 2 x 0.5 = 4, where counting characters would give 2.
    EXPECT_EQ(Lines([](CAcScrGeneratorImpl& g) {
                  g.widthFactor = 0.5;
                  g.AddText(0, 0, 2, QStringLiteral("\u4e2d\u6587"));
              }),
              QStringList{QStringLiteral("_TEXT _J _F 0.000000,0.000000 4.000000,0.000000 2.000000 \u4e2d\u6587")});
    // A character the code page lacks is one "?".
    CTextCodec::SetCurrent("windows-1252");
    // The replacement affects only the measured length, 2 x 1 x 1 = 2; the line itself keeps the
    // original character.
    EXPECT_EQ(Lines([](CAcScrGeneratorImpl& g) {
                  g.widthFactor = 1;
                  g.AddText(0, 0, 1, QStringLiteral("a\u4e2d"));
              }),
              QStringList{QStringLiteral("_TEXT _J _F 0.000000,0.000000 2.000000,0.000000 1.000000 a\u4e2d")});
}

// Each command must stay a single entry, since a line break inside a text would end the command
// early and make the rest of the text input of its own.
TEST_F(ScriptCommands, NoTextOrNameLeavesItsLine)
{
    // CR, LF and NUL each become one space, so the length does not change: the first text has 7
    // characters and ends at 7. AppendCommand replaces the break in the same way.
    const QStringList lines = Lines([](CAcScrGeneratorImpl& g) {
        g.widthFactor = 1;
        g.AddText(0, 0, 1, QStringLiteral("a\rb\nc") + QChar(0) + QStringLiteral("d"));
        g.AddTextBetween(0, 0, 9, 0, 1, QStringLiteral("x\ny"));
        g.AppendCommand(QStringLiteral("_redraw\n_quit"));
    });
    EXPECT_EQ(lines, (QStringList{"_TEXT _J _F 0.000000,0.000000 7.000000,0.000000 1.000000 a b c d",
                                  "_TEXT _J _F 0.000000,0.000000 9.000000,0.000000 1.000000 x y", "_redraw _quit"}));
    // A block name that could name another file inserts nothing.
    for (const char* name : {"a\"b", "../x", "a/b", "a\\b", "a\nb", ""}) {
        SCOPED_TRACE(name);
        // Unlike texts, names are not repaired: the whole insert is dropped. A quote would close
        // the quoted path, and a slash or backslash would lead to another folder.
        EXPECT_TRUE(Lines([name](CAcScrGeneratorImpl& g) { g.AddInsert(0, 0, QString::fromLatin1(name)); }).isEmpty());
    }
}

TEST_F(ScriptCommands, AProgramFolderAScriptCannotNameHasNoBlockFolder)
{
    // The block path is written between quotes, so a folder that contains a quote cannot be
    // expressed. Spaces are accepted for the same reason, while a tab is refused.
    QuorPaths::SetProgramDir(QStringLiteral("/opt/te\"ss"));
    CAcScrGeneratorImpl g(512, 0, 0, 0);
    QString folder;
    EXPECT_FALSE(g.GetBlockFolder(&folder));
    EXPECT_TRUE(folder.isEmpty());
    EXPECT_FALSE(CAcScrGenerator::IsUsableProgramFolder(QStringLiteral("/a\tb")));
    EXPECT_TRUE(CAcScrGenerator::IsUsableProgramFolder(QStringLiteral("/opt/My Programs")));
}

TEST_F(ScriptCommands, LabelStart)
{
    // The values fit a label 4 wide, two characters of 2. In a span of 10 it lies inside, against
    // b: it ends there when b is on the right (10 - 4 = 6) and starts there when b is on the left
    // (0). A span of 3 is too short, so the label is centred on b: 3 - 2 = 1 and 0 - 2 = -2.
    const struct {
        double a, b, expected;
    } cases[] = {{0, 10, 6}, {0, 3, 1}, {10, 0, 0}, {3, 0, -2}};
    for (const auto& c : cases)
        EXPECT_EQ(CAcScrGenerator::GetLabelStart(c.a, c.b, QStringLiteral("ab"), 2), c.expected) << c.a << " " << c.b;
}

TEST_F(ScriptCommands, SpanLabelFitsALongTextIntoANarrowSpan)
{
    const QString text = QStringLiteral("ABCDEFGHIJK"); // 11 bytes
    // At full size the text needs 11 x 2.5 x 0.8 = 22, more than the span of 20. It is fitted
    // between points 2 inside each end, 102 and 118, and so is squeezed rather than overrunning
    // the bracket.
    EXPECT_EQ(Lines([&](CAcScrGeneratorImpl& g) {
                  g.widthFactor = 0.8;
                  g.DrawSpanLabel(text, 100, 120, 2.5, 2, 1);
              }),
              (QStringList{"_LINE 100.000000,32.000000 100.000000,30.000000 ",
                           "_LINE 100.000000,30.000000 120.000000,30.000000 ",
                           "_LINE 120.000000,30.000000 120.000000,32.000000 ",
                           "_TEXT _J _F 102.000000,31.000000 118.000000,31.000000 2.500000 ABCDEFGHIJK"}));
    // Over 30 the text is centred: start 100 + 15 - 0.45 x 11 x 2 = 105.1, end + 11 x 2.5 x 0.8 = 127.1;
    // placement 0 lifts the bracket by 5, the lowered labels drop it by 10.
    EXPECT_EQ(Lines([&](CAcScrGeneratorImpl& g) {
                  g.widthFactor = 0.8;
                  // The two shifts add up: 30 + 5 - 10 = 25 for the bracket, with its ticks up to
                  // 27 and the text at 26. The span here is exactly 30, so that value already
                  // centres.
                  g.lowerSpanLabels = 1;
                  g.DrawSpanLabel(text, 100, 130, 2.5, 2, 0);
              }),
              (QStringList{"_LINE 100.000000,27.000000 100.000000,25.000000 ",
                           "_LINE 100.000000,25.000000 130.000000,25.000000 ",
                           "_LINE 130.000000,25.000000 130.000000,27.000000 ",
                           "_TEXT _J _F 105.100000,26.000000 127.100000,26.000000 2.500000 ABCDEFGHIJK"}));
}

TEST_F(ScriptCommands, TextSizesAndSmallQueries)
{
    CAcScrGeneratorImpl g(512, 0, 0, 0);
    double h = 0, w = 0;
    // Besides the two results, the call stores width / height in widthFactor, here 2 / 2.5 = 0.8
    // and below 3.2 / 5 = 0.64. AddText reads that factor, so the size has to be selected before
    // the text is written.
    g.SelectTextSize(8, 8, &h, &w);
    EXPECT_DOUBLE_EQ(h, 2.5);
    EXPECT_DOUBLE_EQ(w, 2.0);
    EXPECT_DOUBLE_EQ(g.widthFactor, 0.8);
    g.SelectTextSize(13, 13, &h, &w);
    EXPECT_DOUBLE_EQ(h, 5.0);
    EXPECT_DOUBLE_EQ(w, 3.2);
    EXPECT_DOUBLE_EQ(g.widthFactor, 0.64);
    g.SelectTextSize(19, 19, &h, &w);
    EXPECT_DOUBLE_EQ(w, 5.0);

    // The letters have no zero digit: 26 is still "Z", 52 = 1 x 26 + 26 gives "AZ" and 53 = 2 x 26
    // + 1 gives "BA". Zero has no letters.
    EXPECT_EQ(CAcScrGenerator::ToLetters(1), "A");
    EXPECT_EQ(CAcScrGenerator::ToLetters(26), "Z");
    EXPECT_EQ(CAcScrGenerator::ToLetters(27), "AA");
    EXPECT_EQ(CAcScrGenerator::ToLetters(52), "AZ");
    EXPECT_EQ(CAcScrGenerator::ToLetters(53), "BA");
    EXPECT_EQ(CAcScrGenerator::ToLetters(0), "");

    QString head, tail;
    // The hyphen stays with the tail, so head and tail joined give the name again. Without a
    // hyphen everything goes to the tail, and the head left from the previous call is cleared.
    CAcScrGenerator::SplitAtHyphen(QStringLiteral("KAX-SC51KUA"), &head, &tail);
    EXPECT_EQ(head, "KAX");
    EXPECT_EQ(tail, "-SC51KUA");
    CAcScrGenerator::SplitAtHyphen(QStringLiteral("PLAIN"), &head, &tail);
    EXPECT_EQ(head, "");
    EXPECT_EQ(tail, "PLAIN");

    EXPECT_EQ(CAcScrGenerator::HasTrailingZero(12.7), 1);
    EXPECT_EQ(CAcScrGenerator::HasTrailingZero(12.75), 0);
    EXPECT_EQ(CAcScrGenerator::IsCaSymbol(QStringLiteral("fp-kaca")), 1);
    EXPECT_EQ(CAcScrGenerator::IsCaSymbol(QStringLiteral("FP-KA1")), 0);

    // The breaks are single values, not ranges: 33 lies between the two entries and is still no
    // break.
    g.powerSupplyBreaks = {32, 57};
    EXPECT_EQ(g.IsPowerSupplyBreak(57), 1);
    EXPECT_EQ(g.IsPowerSupplyBreak(33), 0);
    // The index counts from zero. 2 is one past the end and -1 lies before the start; both answer
    // 0 instead of reading outside the list.
    g.interlockFlags = {0, 1};
    EXPECT_EQ(g.IsIndoorInterlocked(1), 1);
    EXPECT_EQ(g.IsIndoorInterlocked(2), 0);
    EXPECT_EQ(g.IsIndoorInterlocked(-1), 0);
}
