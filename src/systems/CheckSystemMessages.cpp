#include "systems/CheckSystemMessages.h"
#include <cstring>
#include "framework/StringTable.h"
#include "framework/UiHooks.h"

namespace {

enum Kind { kPlain, kUlNumber, kFreshAir, kHeaderSize };

struct Line {
    int byte;
    UINT id;
    Kind kind;
    int ulValue;
    int otherValue;
};

// Message order, as the user reads the lines.
constexpr Line kLines[] = {
    {30, 464, kPlain, 0, 0},   {6, 2015, kPlain, 0, 0},   {8, 2017, kPlain, 0, 0},   {7, 2016, kPlain, 0, 0},
    {9, 2018, kPlain, 0, 0},   {3, 2012, kPlain, 0, 0},   {4, 2013, kPlain, 0, 0},   {5, 2014, kPlain, 0, 0},
    {2, 2019, kPlain, 0, 0},   {1, 2011, kPlain, 0, 0},   {0, 2010, kPlain, 0, 0},   {10, 2020, kPlain, 0, 0},
    {11, 2021, kPlain, 0, 0},  {12, 2022, kPlain, 0, 0},  {13, 2023, kPlain, 0, 0},  {14, 2024, kPlain, 0, 0},
    {15, 2025, kPlain, 0, 0},  {16, 2026, kUlNumber, 144, 400},
    {17, 233, kPlain, 0, 0},   {18, 232, kPlain, 0, 0},   {19, 234, kPlain, 0, 0},   {20, 350, kPlain, 0, 0},
    {21, 351, kPlain, 0, 0},   {22, 352, kPlain, 0, 0},   {23, 353, kPlain, 0, 0},   {24, 2004, kPlain, 0, 0},
    {25, 2005, kPlain, 0, 0},  {29, 460, kPlain, 0, 0},   {28, 461, kPlain, 0, 0},   {26, 462, kPlain, 0, 0},
    {27, 463, kPlain, 0, 0},   {31, 470, kPlain, 0, 0},   {32, 475, kPlain, 0, 0},   {33, 476, kPlain, 0, 0},
    {34, 502, kFreshAir, 54, 140}, {36, 503, kHeaderSize, 0, 0},
    {41, 521, kUlNumber, 264, 700}, {40, 522, kPlain, 0, 0}, {42, 523, kPlain, 0, 0}, {43, 554, kPlain, 0, 0},
    {44, 555, kPlain, 0, 0},   {45, 557, kPlain, 0, 0},   {46, 558, kPlain, 0, 0},   {47, 566, kPlain, 0, 0},
    {48, 607, kPlain, 0, 0},   {49, 653, kPlain, 0, 0},   {50, 665, kPlain, 0, 0},   {51, 750, kPlain, 0, 0},
    {52, 758, kPlain, 0, 0},   {53, 759, kPlain, 0, 0},   {54, 797, kPlain, 0, 0},   {55, 861, kPlain, 0, 0},
    {56, 862, kPlain, 0, 0},   {57, 889, kPlain, 0, 0},   {60, 902, kPlain, 0, 0},   {61, 906, kPlain, 0, 0},
    {62, 270, kPlain, 0, 0},
};

// Texts from the table are never used as format strings: the one number or
// model goes in by replacing the first conversion.
QString Fill(QString text, const char* conversion, const QString& value)
{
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
    const bool ul = ulFlag == 1;
    for (const Line& line : kLines) {
        QString text;
        if (line.kind == kHeaderSize) {
            std::int32_t size = 0;
            std::memcpy(&size, record + kRuleHeaderSizeOffset, sizeof size);
            if (size <= 0)
                continue;
            text = Fill(LoadQuorString(line.id), "%d", QString::number(size));
        } else {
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
    return kLines[order].byte;
}
