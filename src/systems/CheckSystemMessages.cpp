/*
 * Turns the byte record of a system check into the text a user reads. One constant table ties each
 * rule's place in the record to a string id and to the way numbers are filled in; the formatter
 * walks it from top to bottom, skips the rules that passed and joins the texts of the rest. The
 * message box shows that same text, and the count and byte lookups expose the table's order, so
 * adding or moving a row changes all of them together.
 */
#include "systems/CheckSystemMessages.h"
#include <cstring>
#include "framework/StringTable.h"
#include "framework/UiHooks.h"

namespace {

// Decides how a text is completed: kPlain goes out as loaded, kUlNumber fills one %d, kFreshAir a
// %d and a %s, and kHeaderSize takes its number from the record itself.
enum Kind { kPlain, kUlNumber, kFreshAir, kHeaderSize };

struct Line {
    // Offset into the record. No length is passed along with a record, so it must reach past the
    // largest offset in the table.
    int byte;
    UINT id;
    Kind kind;
    // Read only for kUlNumber and kFreshAir rows; the other rows hold 0 in both values.
    int ulValue;
    int otherValue;
};

// Message order, as the user reads the lines.
constexpr Line kLines[] = {
    {kRuleCombination, 464, kPlain, 0, 0},
    {kRuleFurthestActual, 2015, kPlain, 0, 0},
    {kRuleAfterFirstJointActual, 2017, kPlain, 0, 0},
    {kRuleFurthestEquivalent, 2016, kPlain, 0, 0},
    {kRuleAfterFirstJointEquivalent, 2018, kPlain, 0, 0},
    {kRuleIndoorSize, 2012, kPlain, 0, 0},
    {kRuleIndoorQuantity, 2013, kPlain, 0, 0},
    {kRuleIndoorTotalCapacity, 2014, kPlain, 0, 0},
    {kRuleOutdoorModulesActual, 2019, kPlain, 0, 0},
    {kRuleOutdoorModulesEquivalent, 2011, kPlain, 0, 0},
    {kRuleTotalPipeLength, 2010, kPlain, 0, 0},
    {kRuleAfterControllerActual, 2020, kPlain, 0, 0},
    {kRuleAfterControllerEquivalent, 2021, kPlain, 0, 0},
    {kRuleOutdoorToControllerActual, 2022, kPlain, 0, 0},
    {kRuleOutdoorToControllerEquivalent, 2023, kPlain, 0, 0},
    {kRuleDesignCondition, 2024, kPlain, 0, 0},
    {kRuleHeaderCapacity, 2025, kPlain, 0, 0},
    {kRuleSingleControllerSize, 2026, kUlNumber, 144, 400},
    {kRuleCapOnJoint, 233, kPlain, 0, 0},
    {kRuleBranchLevels, 232, kPlain, 0, 0},
    {kRuleHeaderUnitCount, 234, kPlain, 0, 0},
    {kRuleJointKitUnitSize, 350, kPlain, 0, 0},
    {kRuleJointKitSideTotal, 351, kPlain, 0, 0},
    {kRuleOilBalanceActual, 352, kPlain, 0, 0},
    {kRuleOilBalanceEquivalent, 353, kPlain, 0, 0},
    {kRuleBendsTen, 2004, kPlain, 0, 0},
    {kRuleCombinationNotAllowed, 2005, kPlain, 0, 0},
    {kRuleBranchBoxToIndoor, 460, kPlain, 0, 0},
    {kRuleBranchBoxToIndoorTotal, 461, kPlain, 0, 0},
    {kRuleOutdoorToBranchBoxActual, 462, kPlain, 0, 0},
    {kRuleOutdoorToBranchBoxEquivalent, 463, kPlain, 0, 0},
    {kRuleDistributionPipe, 470, kPlain, 0, 0},
    {kRuleFreshAirIntake, 475, kPlain, 0, 0},
    {kRuleOutdoorAirProcessing, 476, kPlain, 0, 0},
    {kRuleFreshAirHeatingTemperature, 502, kFreshAir, 54, 140},
    {kRuleHeaderSizeOffset, 503, kHeaderSize, 0, 0},
    {kRuleBqdControllerSize, 521, kUlNumber, 264, 700},
    {kRuleHaController, 522, kPlain, 0, 0},
    {kRuleSubControllerCapacity, 523, kPlain, 0, 0},
    {kRuleAtwHeatExchanger, 554, kPlain, 0, 0},
    {kRuleAtwBooster, 555, kPlain, 0, 0},
    {kRuleSmallUnitOutdoor, 557, kPlain, 0, 0},
    {kRuleAtwTotalCapacity, 558, kPlain, 0, 0},
    {kRuleCloseControlHumidity, 566, kPlain, 0, 0},
    {kRuleControllerOutdoorMix, 607, kPlain, 0, 0},
    {kRulePortConnectionChoice, 653, kPlain, 0, 0},
    {kRuleWaterConnectionBox, 665, kPlain, 0, 0},
    {kRuleReducerParts, 750, kPlain, 0, 0},
    {kRuleTotalAmpere, 758, kPlain, 0, 0},
    {kRuleBranchBoxJoint, 759, kPlain, 0, 0},
    {kRuleConnectionKit, 797, kPlain, 0, 0},
    {kRuleSingleAtwUnit, 861, kPlain, 0, 0},
    {kRuleSmallUnitSeries, 862, kPlain, 0, 0},
    {kRuleAtwMixedCorrection, 889, kPlain, 0, 0},
    {kRuleBranchBoxGrouping, 902, kPlain, 0, 0},
    {kRuleBendsFifteen, 906, kPlain, 0, 0},
    {kRuleJointCapacity, 270, kPlain, 0, 0},
};

// Texts from the table are never used as format strings: the one number or
// model goes in by replacing the first conversion.
QString Fill(QString text, const char* conversion, const QString& value)
{
    // A text without the conversion comes back unchanged, so a string lacking its %d is still
    // shown, only without the number.
    const int at = text.indexOf(QLatin1String(conversion));
    if (at >= 0)
        text.replace(at, int(std::strlen(conversion)), value);
    return text;
}

} // namespace

QString FormatCheckSystemMessages(const BYTE* record, int ulFlag)
{
    QString out;
    if (!record)
        return out;
    // Only the value 1 selects the ulValue column; 0, 2 or -1 all select otherValue. The
    // kRuleSingleControllerSize row thus prints 144 for 1 and 400 for anything else.
    const bool ul = ulFlag == 1;
    for (const Line& line : kLines) {
        QString text;
        if (line.kind == kHeaderSize) {
            // This row works the other way round from the rest: a signed 32-bit number above 0
            // reports the failure and is itself the number shown, so 28 prints 28 and 0 prints
            // nothing. It is copied out with memcpy because a byte record promises no alignment
            // for an integer.
            std::int32_t size = 0;
            std::memcpy(&size, record + kRuleHeaderSizeOffset, sizeof size);
            if (size <= 0)
                continue;
            text = Fill(LoadQuorString(line.id), "%d", QString::number(size));
        } else {
            // Zero marks a failed rule and any other value a passed one, so a record of all zeros
            // lists every rule except the header size.
            if (record[line.byte] != 0)
                continue;
            text = LoadQuorString(line.id);
            if (line.kind == kUlNumber) {
                text = Fill(text, "%d", QString::number(ul ? line.ulValue : line.otherValue));
            } else if (line.kind == kFreshAir) {
                text = Fill(text, "%d", QString::number(ul ? line.ulValue : line.otherValue));
                text = Fill(text, "%s", ul ? QStringLiteral("TAVN-P48NHMU") : QStringLiteral("TAVN-P125V(K)HM"));
            }
        }
        out += text;
        out += QLatin1Char('\n');
    }
    return out;
}

void ShowCheckSystemErrors(const BYTE* record, int ulFlag)
{
    // The box is raised unconditionally: a null record or one without failures gives an empty
    // message.
    QuorMessageBox(FormatCheckSystemMessages(record, ulFlag), kMbOk | kMbIconError);
}

int CheckSystemMessageCount()
{
    return int(sizeof kLines / sizeof kLines[0]);
}

int CheckSystemMessageByte(int order)
{
    if (order < 0 || order >= CheckSystemMessageCount())
        return -1;
    // For the kHeaderSize row this is the first of the four bytes that hold its number.
    return kLines[order].byte;
}
