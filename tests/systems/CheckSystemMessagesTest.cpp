/*
 * Checks how FormatCheckSystemMessages turns a 64-byte result record into the text shown to the
 * user. A Record starts with all rules passed, a test fails single bytes or sets the header limit,
 * and the formatted text is compared as a whole. The expected lines stand in kNonUlLines in
 * display order, so the same table serves for one failed rule at a time and for all of them
 * together. The second argument of the formatter selects the UL wording, and the header limit is a
 * number inside the record and not a pass flag.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <QStringList>
#include "framework/StringTable.h"
#include "systems/CheckSystemMessages.h"

namespace {

// The check result as the formatter reads it: a byte of 1 means the rule passed and 0 that it
// failed, except for bytes 36 to 39, which hold one 32-bit integer. The setters return the record
// so that calls can be chained, and a temporary one lives until the formatter has returned.
struct Record {
    BYTE bytes[64];
    // The limit has to be cleared separately: four bytes of 1 would read as 0x01010101, or
    // 16843009, and a positive limit adds the header line to every text.
    Record() { std::memset(bytes, 1, sizeof bytes); std::memset(bytes + 36, 0, 4); }
    Record& Fail(int byte) { bytes[byte] = 0; return *this; }
    // Copied byte by byte because the field lies in a plain byte array; the value is in the
    // machine's own byte order.
    Record& HeaderLimit(std::int32_t v) { std::memcpy(bytes + 36, &v, 4); return *this; }
};

// Every line of the table with the byte that raises it, in message order.
struct Line {
    // Offset into Record::bytes, not the position of the line in the text.
    int byte;
    const char* text;
};
// The order of the rows is part of the expectation, so a new rule must be entered where its line
// is displayed. Texts are compared character for character, including spelling, spaces and inner
// line breaks. The header limit has no row because its text contains a number.
const Line kNonUlLines[] = {
    {30, "The selected indoor unit cannot be connected to the selected outdoor unit."},
    {6, "Furthest pipe length (actual) exceeds the limit."},
    {8, "Furthest pipe length (actual) after the first joint exceeds the limit."},
    {7, "Furthest pipe length (equivalent) exceeds the limit."},
    {9, "Furthest pipe length (equivalent) after the first joint exceeds the limit."},
    {3, "The indoor unit of the selected size cannot be connected."},
    {4, "Error in the quantity of indoor units."},
    {5, "Error in the total capacity of indoor units."},
    {2, "Pipe length (actual) between the outdoor units exceeds the limit."},
    {1, "Pipie length (equivalent) between the outdoor units exceeds the limit."},
    {0, "Total pipe length (actual) exceeds the limit."},
    {10, "Furthest pipe length (actual) after the DV controller exceeds the limit."},
    {11, "Furthest pipe length (equivalent) after the DV controller exceeds the limit."},
    {12, "Pipe length (actual) between the outdoor unit and the DV controller exceeds the limit."},
    {13, "Pipe (equivalent) length between the outdoor unit and the DV controller exceeds the limit."},
    {14, "The set temperature is beyond the VARENTO design condition."},
    {15, "Indoor unit capacity connected to the header exceeds the limit."},
    {16, "DV controller (Single) cannot be connected to P400 and above Outdoor unit."},
    {17, "Do not connect a Cap to Joint pipe."},
    {18, "Please limit the branch within three levels to right direction in this tool."},
    {19, "Connect three or more Indoor units to Header branch."},
    {20, "Model 100 and 125 of indoor unit can not be connected with BQJ-K68 and BQJ-N65."},
    {21, "The total capacity on either side of BQJ-K302-G must be 650 or less."},
    {22, "Oil balance pipe length (actual) exceeds the limit."},
    {23, "Oil balance pipe length (equivalent) exceeds the limit."},
    {24, "Number of bends must be 10 or less."},
    {25, "The selected combination is not allowed."},
    {29, "Pipe length between the branch box and the indoor unit exceeds the limit."},
    {28, "Total pipe length between the branch box and the indoor unit exceeds the limit."},
    {26, "Pipe length (actual) between the outdoor unit and the branch box exceeds the limit."},
    {27, "Pipe length (equivalent) between the outdoor unit and the branch box exceeds the limit."},
    {31, "The distribution pipe cannot be connected to the selected outdoor unit."},
    {32, "Fresh air intake type indoor unit cannot be connected to the selected outdoor unit."},
    {33, "OA Processing unit cannot be connected to the selected outdoor unit."},
    {34, "When P140 fresh air intake type indoor unit is connected with TAVN-P125V(K)HM,\nheating outdoor wet bulb temperature should be -5 degC (23 degF) or more."},
    {41, "BQD-P*V-GA cannot be connected to the outdoor unit of P700 or more."},
    {40, "The HA type DV controller cannot be connected to this type of outdoor unit."},
    {42, "The indoor unit capacity connected to the sub DV controller exceeds the limit."},
    {43, "ATW HEX. unit cannot be connected to the selected outdoor unit."},
    {44, "ATW Booster unit cannot be connected to the selected outdoor unit."},
    {45, "RONE-P06NMSU cannot be connected to the selected outdoor unit."},
    {46, "The total capacity of the ROWA must be 100% or less of the outdoor unit capacity."},
    {47, "With Close Control System, the indoor relative humidity must be between 30%RH and 80%RH (cooling)."},
    {48, "DV controller of BQD-P-V-HB cannot be connected to outdoor unit of TAVQ-P-K(N)GM ."},
    {49, "Select either \"1-port\" or \"2-port\" connection for indoor units sized P100-P140."},
    {50, "The selected outdoor unit cannot be connected to the WCB."},
    {51, "Some parts cannot be connected because of the reasons below.\n #6: Not connectable\n #3: Refrigerant charge amount limits\n #4: Piping length limits\nPlease review the input piping diameter."},
    {52, "This combination is not allowed because the total ampere exceeds the limit."},
    {53, "This branch box can not use joint pipe. Please change branch box."},
    {54, "VARENTO Connection KIT cannot be connected to the selected outdoor unit."},
    {55, "Only one unit of ROWA-P100VM-E1-AU can be connected with TAVN."},
    {56, "RONE-P20VMA2-E is not connectable except TAVC."},
    {57, "(SORRY) This version of Ardentis cannot correct the capacity\ntogether with ROWA and standard Indoor Units."},
    {60, "Indoor units on branch box cannot be grouped."},
    {61, "Number of bends must be 15 or less."},
    {62, "Indoor unit capacity connected to Joint exceeds the limit."},
};

} // namespace

TEST(CheckSystemMessagesTest, EachFailedRuleGivesItsLine)
{
    for (const Line& line : kNonUlLines) {
        SCOPED_TRACE(line.byte);
        // The whole text is compared, so a failed byte must give its own line with one line break
        // at the end and raise no other line. The 0 selects the wording for systems that are not
        // UL.
        EXPECT_EQ(FormatCheckSystemMessages(Record().Fail(line.byte).bytes, 0), QString::fromUtf8(line.text) + QLatin1Char('\n'));
    }
}

TEST(CheckSystemMessagesTest, LinesFollowTheTableOrderNotTheByteOrder)
{
    Record all;
    // Fails every rule at once and leaves the header limit at 0, which keeps that line out.
    std::memset(all.bytes, 0, sizeof all.bytes);
    QString expected;
    for (const Line& line : kNonUlLines) {
        if (line.byte == 36)
            continue;
        expected += QString::fromUtf8(line.text) + QLatin1Char('\n');
    }
    // Bytes 35, 58, 59 and 63 carry no rule; 36 to 39 are the header limit (0 here).
    EXPECT_EQ(FormatCheckSystemMessages(all.bytes, 0), expected);
    // With nothing failed the text is empty, without even a line break.
    EXPECT_EQ(FormatCheckSystemMessages(Record().bytes, 0), QString());
    // The extra one is the header limit line. The table has 56 rows, which is 64 bytes less the
    // four of the limit and the four without a rule, so the count is 57.
    EXPECT_EQ(CheckSystemMessageCount(), int(std::size(kNonUlLines)) + 1);
}

TEST(CheckSystemMessagesTest, UlSystemsGetTheirNumbers)
{
    // The same bytes give other sizes for UL: P400 becomes P144, P700 becomes P264 and P140
    // becomes P54. The fresh air line also names a different outdoor unit.
    EXPECT_EQ(FormatCheckSystemMessages(Record().Fail(16).bytes, 1),
              QStringLiteral("DV controller (Single) cannot be connected to P144 and above Outdoor unit.\n"));
    EXPECT_EQ(FormatCheckSystemMessages(Record().Fail(41).bytes, 1),
              QStringLiteral("BQD-P*V-GA cannot be connected to the outdoor unit of P264 or more.\n"));
    EXPECT_EQ(FormatCheckSystemMessages(Record().Fail(34).bytes, 1),
              QStringLiteral("When P54 fresh air intake type indoor unit is connected with TAVN-P48NHMU,\nheating outdoor wet "
                             "bulb temperature should be -5 degC (23 degF) or more.\n"));
    // Only the flag 1 is UL; -1 is not.
    EXPECT_EQ(FormatCheckSystemMessages(Record().Fail(16).bytes, -1),
              QStringLiteral("DV controller (Single) cannot be connected to P400 and above Outdoor unit.\n"));
}

TEST(CheckSystemMessagesTest, HeaderSizeLimitShowsOnlyWhenPositive)
{
    // The limit itself is printed in the line, and no pass byte is involved.
    EXPECT_EQ(FormatCheckSystemMessages(Record().HeaderLimit(16).bytes, 0),
              QStringLiteral("The selected header cannot be connected directly to the outdoor unit of size 16 or larger.\n"));
    EXPECT_EQ(FormatCheckSystemMessages(Record().HeaderLimit(0).bytes, 0), QString());
    // A negative limit counts as no limit, just like 0.
    EXPECT_EQ(FormatCheckSystemMessages(Record().HeaderLimit(-3).bytes, 0), QString());
    // Between the fresh-air line and the outdoor-size line of the controller.
    const QString text = FormatCheckSystemMessages(Record().HeaderLimit(8).Fail(34).Fail(41).bytes, 0);
    // indexOf gives -1 for a missing text. Testing only the first position against 0 is enough,
    // since the other two must be greater than it.
    const auto freshAir = text.indexOf(QLatin1String("When P140")), header = text.indexOf(QLatin1String("size 8 or larger")),
               controller = text.indexOf(QLatin1String("BQD-P*V-GA"));
    EXPECT_TRUE(freshAir >= 0 && freshAir < header && header < controller) << text.toStdString();
}
