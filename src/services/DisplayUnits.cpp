/*
 * Turns stored metric values into the numbers and texts of the chosen units, and entered values
 * back into metric ones. FromSettings copies the choices into a plain object and the conversions
 * consult only that object, so a changed setting takes effect once a new object is made. Pipe
 * sizes take their own path, through text rather than a converted number.
 */
#include "services/DisplayUnits.h"
#include <cstring>
#include <QHash>

#include "services/UnitConversion.h"
#include "framework/SettingsDefaults.h"
#include "framework/StringTable.h"
#include "services/GraphicsContext.h"

namespace {
// The two factors are not exact reciprocals: 10 m shows as 32.8084 feet and comes back as about
// 10.0000003 m, so a stored value shifts slightly when it is read back.
constexpr double kFeetPerMetre = 3.28084;
constexpr double kMetresPerFoot = 0.3048;

enum : UINT { kFeetText = 380, kMetreText = 381, kBtuText = 382, kKwText = 383, kKcalText = 384,
              kLminText = 415, kCfmText = 416, kGphText = 495, kGpmText = 535 };
} // namespace

CDisplayUnits CDisplayUnits::FromSettings()
{
    CDisplayUnits u;
    // Flags are on only at 1, as everywhere else the settings are read.
    u.feet = ReadSettingIntOrDefault(QStringLiteral("unit_feet")) == 1;
    u.inch = ReadSettingIntOrDefault(QStringLiteral("unit_inch")) == 1;
    // Reversed against the flags above: only 0 selects Fahrenheit, and any other value means
    // Celsius.
    u.fahrenheit = ReadSettingIntOrDefault(QStringLiteral("unit_celsius")) == 0;
    // kcal/h wins when both settings are 1; with neither, the default kW stays.
    if (ReadSettingIntOrDefault(QStringLiteral("unit_cal")) == 1)
        u.capacity = kKcalH;
    else if (ReadSettingIntOrDefault(QStringLiteral("unit_btu")) == 1)
        u.capacity = kBtuH;
    const int flow = ReadSettingIntOrDefault(QStringLiteral("unit_waterflow"));
    // The range is checked before the cast, so a stray value such as 7 falls back to m3/h instead
    // of becoming an unnamed enumerator.
    u.waterFlow = (flow >= 1 && flow <= 4) ? WaterFlow(flow) : kM3h;
    return u;
}

double CDisplayUnits::LengthToShown(double metres) const
{
    return feet ? metres * kFeetPerMetre : metres;
}

double CDisplayUnits::LengthFromShown(double shown) const
{
    return feet ? shown * kMetresPerFoot : shown;
}

QString CDisplayUnits::FormatLength(double metres) const
{
    return QString::asprintf("%.1f", LengthToShown(metres));
}

QString CDisplayUnits::LengthUnit() const
{
    return LoadQuorString(feet ? kFeetText : kMetreText);
}

double CDisplayUnits::TemperatureToShown(double celsius) const
{
    return fahrenheit ? celsius * 1.8 + 32.0 : celsius;
}

double CDisplayUnits::TemperatureFromShown(double shown) const
{
    // Subtracts the offset before scaling: 68 gives 36 x 5 / 9 = 20.
    return fahrenheit ? (shown - 32.0) * 5.0 / 9.0 : shown;
}

QString CDisplayUnits::FormatTemperature(double celsius) const
{
    return QString::asprintf("%.1f", TemperatureToShown(celsius));
}

double CDisplayUnits::CapacityToShown(double kw) const
{
    switch (capacity) {
    case kKcalH:
        return ConvertCapacityUnit(kw, kCapKwToKcal);
    case kBtuH:
        return ConvertCapacityUnit(kw, kCapKwToBtu);
    default:
        return kw;
    }
}

double CDisplayUnits::CapacityFromShown(double shown) const
{
    switch (capacity) {
    case kKcalH:
        return ConvertCapacityUnit(shown, kCapKcalToKw);
    case kBtuH:
        return ConvertCapacityUnit(shown, kCapBtuToKw);
    default:
        return shown;
    }
}

QString CDisplayUnits::FormatCapacity(double kw) const
{
    // kW keeps two decimals and skips the thousands grouping; the other units are shown as whole
    // numbers.
    if (capacity == kKw)
        return QString::asprintf("%.2f", RoundHalfUp(kw, 2));
    return FormatThousands(CapacityToShown(kw));
}

QString CDisplayUnits::CapacityUnit() const
{
    return LoadQuorString(capacity == kKcalH ? kKcalText : capacity == kBtuH ? kBtuText : kKwText);
}

double CDisplayUnits::WaterFlowToShown(double m3h) const
{
    int to = 0;
    int from = 0;
    if (!WaterFlowCodes(int(waterFlow), &from, &to))
        return m3h;
    // Here "from" is the code that leads out of m3/h; WaterFlowFromShown uses "to" for the way
    // back.
    return ConvertFlowUnit(m3h, from);
}

double CDisplayUnits::WaterFlowFromShown(double shown) const
{
    int to = 0;
    int from = 0;
    if (!WaterFlowCodes(int(waterFlow), &from, &to))
        return shown;
    return ConvertFlowUnit(shown, to);
}

QString CDisplayUnits::FormatWaterFlow(double m3h) const
{
    return QString::asprintf(waterFlow == kLmin ? "%.0f" : "%.2f", WaterFlowToShown(m3h));
}

QString CDisplayUnits::WaterFlowUnit() const
{
    switch (waterFlow) {
    case kLmin:
        return LoadQuorString(kLminText);
    case kCfm:
        return LoadQuorString(kCfmText);
    case kGph:
        return LoadQuorString(kGphText);
    case kGpm:
        return LoadQuorString(kGpmText);
    default:
        return QStringLiteral("m3/h");
    }
}

QString CDisplayUnits::FormatPipeSize(double mm) const
{
    return inch ? FormatPipeSizeInch(mm) : FormatMillimetres(mm);
}

double CDisplayUnits::ParsePipeSize(const QString& text) const
{
    // Passed on untrimmed, because the inch labels below 1 begin with a space: " 1/2" gives 12.7.
    if (inch)
        return ParsePipeSizeInch(text);
    bool ok = false;
    const double mm = text.trimmed().toDouble(&ok);
    // Text that is no number, zero and negative sizes all give 0.
    return ok && mm > 0.0 ? mm : 0.0;
}

QString CDisplayUnits::FormatMillimetres(double mm)
{
    // Every pipe label of every paint formats one of a few diameters.
    thread_local QHash<quint64, QString> kept;
    // Keyed by the bit pattern, so only exactly equal diameters share a text.
    quint64 key = 0;
    static_assert(sizeof key == sizeof mm);
    std::memcpy(&key, &mm, sizeof key);
    if (const auto it = kept.constFind(key); it != kept.cend())
        return *it;
    // The last digit decides: 15.88 gives 1588 and keeps "15.88", 12.7 gives 1270 and becomes
    // "12.7".
    const long long hundredths = static_cast<long long>(mm * 100);
    const QString text = QString::asprintf(hundredths % 10 != 0 ? "%.2f" : "%.1f", mm);
    // Bounds each thread's memory; dropped texts are simply formatted again.
    if (kept.size() >= 4096)
        kept.clear();
    kept.insert(key, text);
    return text;
}
