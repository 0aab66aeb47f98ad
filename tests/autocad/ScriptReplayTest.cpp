// The tests' script reader takes only what the script format allows, so a
// drawing that writes a NaN, an infinity or a number in another form fails
// every test that replays it.
#include "support/ScriptReplay.h"

namespace {

struct ReplayCase {
    const char* good; // a line as the format writes it
    const char* bad;  // the same line with one number out of form
};

// Each command with a number of each kind it takes: coordinates, a size, a
// scale, a width factor.
const ReplayCase kCases[] = {
    {"_LINE 1.000000,2.000000 3.000000,4.000000 ", "_LINE nan,2.000000 3.000000,4.000000 "},
    {"_LINE 1.000000,2.000000 3.000000,4.000000 ", "_LINE 1.000000,2.000000 3.000000,inf "},
    {"_LINE 1.000000,2.000000 3.000000,4.000000 ", "_LINE 1.000000,2.000000 -inf,4.000000 "},
    {"_LINE 1.000000,2.000000 3.000000,4.000000 ", "_LINE 1.5,2.000000 3.000000,4.000000 "},
    {"_LINE 1.000000,2.000000 3.000000,4.000000 ", "_LINE 1.000000,2.0000000 3.000000,4.000000 "},
    {"_RECTANG -1.000000,2.000000 3.000000,4.000000", "_RECTANG -1.000000,2.000000 1e+02,4.000000"},
    {"_RECTANG -1.000000,2.000000 3.000000,4.000000", "_RECTANG -1.000000,nan 3.000000,4.000000"},
    {"_CIRCLE 1.000000,2.000000 0.500000", "_CIRCLE 1.000000,2.000000 nan"},
    {"_CIRCLE 1.000000,2.000000 0.500000", "_CIRCLE nan,2.000000 0.500000"},
    {"_TEXT _J _F 10.000000,20.000000 14.000000,20.000000 2.500000 P1",
     "_TEXT _J _F 10.000000,20.000000 nan,20.000000 2.500000 P1"},
    {"_TEXT _J _F 10.000000,20.000000 14.000000,20.000000 2.500000 P1",
     "_TEXT _J _F 10.000000,20.000000 14.000000,20.000000 inf P1"},
    {"_INSERT \"/opt/tess/dwg/E-JNT3.dwg\" 100.000000,100.000000 1 1 0",
     "_INSERT \"/opt/tess/dwg/E-JNT3.dwg\" nan,100.000000 1 1 0"},
    {"_INSERT \"/opt/tess/dwg/E-JNT3.dwg\" 100.000000,100.000000 1 1 0",
     "_INSERT \"/opt/tess/dwg/E-JNT3.dwg\" 100,100 1 1 0"},
    {"_limits 0.000000,0.000000 420.000000,297.000000", "_limits 0.000000,0.000000 nan,297.000000"},
    {"_ltscale 1.000000", "_ltscale inf"},
    {"_STYLE romans romans.shx 0 0.800000 0 _n _n _n", "_STYLE romans romans.shx 0 nan 0 _n _n _n"},
    {"_COLOR 5", "_COLOR 5.0"},
};

TEST(ScriptReplayNumbers, EveryNumberOutOfTheSixDecimalFormIsRefused)
{
    for (const ReplayCase& c : kCases) {
        ScriptReplay good;
        EXPECT_TRUE(good.Run({QString::fromLatin1(c.good)})) << c.good << ": " << qPrintable(good.error());
        ScriptReplay bad;
        EXPECT_FALSE(bad.Run({QString::fromLatin1(c.bad)})) << c.bad;
    }
}

// A block made and inserted again: the width and the x scale are the only
// numbers, both in the six-decimal form.
TEST(ScriptReplayNumbers, AScaledBlockTakesOnlyASixDecimalWidthAndScale)
{
    const QString line = QStringLiteral("_LINE 70.000000,10.000000 80.000000,10.000000 ");
    const QString block = QStringLiteral("_BLOCK B1 60,0 _BOX 0,0 100.000000,297 ");
    ScriptReplay good;
    ASSERT_TRUE(good.Run({line, block, QStringLiteral("_INSERT B1 60,0 0.500000 1 0")})) << qPrintable(good.error());
    // Scaled by 0.5 about (60, 0): x 70 -> 65, x 80 -> 70.
    ASSERT_EQ(good.Entities().size(), 1u);
    EXPECT_DOUBLE_EQ(good.Entities()[0].points[0].x(), 65.0);
    EXPECT_DOUBLE_EQ(good.Entities()[0].points[1].x(), 70.0);

    for (const char* bad : {"_INSERT B1 60,0 nan 1 0", "_INSERT B1 60,0 0.5 1 0", "_INSERT B1 60,0 0.500000 inf 0"}) {
        ScriptReplay r;
        EXPECT_FALSE(r.Run({line, block, QString::fromLatin1(bad)})) << bad;
    }
    ScriptReplay nanWidth;
    EXPECT_FALSE(nanWidth.Run({line, QStringLiteral("_BLOCK B1 60,0 _BOX 0,0 nan,297 ")}));
}

} // namespace
