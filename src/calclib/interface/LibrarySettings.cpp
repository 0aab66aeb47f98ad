/*
 * Reads single settings by name from the user's store and decides which of three rules for the
 * American variant applies. The number readers all go through one helper, so they share its
 * defaults. The area is read through the sales region module and limited in length here. The three
 * form checks do not read the store: they work on the area and flag the caller passes in.
 */
#include "calclib/interface/LibrarySettings.h"

#include "framework/SalesRegion.h"
#include "framework/SettingsDefaults.h"
#include "framework/TextCodec.h"

namespace {
// The store keeps the area in a buffer of this size with its terminator.
constexpr int kAreaBufferBytes = 256;

// The stored value, else the shared default, else 0.
int ReadNumber(const QString& name)
{
    return ReadSettingIntOrDefault(name);
}

} // namespace

int ReadSettingUnitFeet() { return ReadNumber(QStringLiteral("unit_feet")); }
int ReadSettingUnitInch() { return ReadNumber(QStringLiteral("unit_inch")); }
int ReadSettingUnitCal() { return ReadNumber(QStringLiteral("unit_cal")); }
int ReadSettingUnitBtu() { return ReadNumber(QStringLiteral("unit_btu")); }
int ReadSettingUnitCelsius() { return ReadNumber(QStringLiteral("unit_celsius")); }
int ReadSettingUnitKg() { return ReadNumber(QStringLiteral("unit_kg")); }
int ReadSettingCapacityCorrect() { return ReadNumber(QStringLiteral("capacitycorrect")); }
int ReadSettingCorrectPresence() { return ReadNumber(QStringLiteral("correctpresence")); }
int ReadSettingUnitWaterFlow() { return ReadNumber(QStringLiteral("unit_waterflow")); }
int ReadSettingUnitWaterDrop() { return ReadNumber(QStringLiteral("unit_waterdrop")); }
int ReadSettingMaxCapacity() { return ReadNumber(QStringLiteral("maxcapacity")); }
int ReadSettingPipeSizeQ3Hi() { return ReadNumber(QStringLiteral("pipesizeq3hi")); }
int ReadSettingPipeSizeQ3Lo() { return ReadNumber(QStringLiteral("pipesizeq3lo")); }
int ReadSettingPipeSizeQ3Hi2() { return ReadNumber(QStringLiteral("pipesizeq3hi2")); }

int ReadSettingPipeSizeSelect(int n)
{
    // Checked before n is used as an index: 1 takes names[0] and 5 takes names[4], while 0 or 6
    // answer 0.
    if (n < 1 || n > 5)
        return 0;
    static const QString names[5] = {QStringLiteral("pipesizeselect1"), QStringLiteral("pipesizeselect2"),
                                     QStringLiteral("pipesizeselect3"), QStringLiteral("pipesizeselect4"),
                                     QStringLiteral("pipesizeselect5")};
    return ReadNumber(names[n - 1]);
}

void ReadSettingArea(QString& area)
{
    const QString value = ReadSalesRegion();
    // The length is counted in bytes of the current text encoding, not in characters, and one byte
    // is kept for the terminator: 255 bytes pass, 256 give an empty area.
    if (CTextCodec::Current().ByteLength(value) >= kAreaBufferBytes) {
        area = QString();
        return;
    }
    area = value;
}

// The strictest form: the flag must be exactly 1, whatever the region.
bool IsAmericanEngineForm(const QString& area, int ulFlag)
{
    return RegionAllowsUl(area) && ulFlag == 1;
}

// A UL-only region needs no flag here, but one with a choice needs exactly 1. Without a root the
// answer is false for every region.
bool IsAmericanReportForm(bool hasRoot, const QString& area, int ulFlag)
{
    if (!hasRoot)
        return false;
    return RegionIsUlOnly(area) || (RegionHasUlChoice(area) && ulFlag == 1);
}

// Differs from the report form in the flag test: any nonzero flag counts in a region with a
// choice, so -1 answers true here and false there.
bool IsAmericanHeightCheckForm(const QString& area, int ulFlag)
{
    return RegionIsUlOnly(area) || (RegionHasUlChoice(area) && ulFlag != 0);
}
