#pragma once
#include <QString>
#include "framework/SalesRegion.h"

// The user settings the library reads. Every call reads the store afresh, so
// a value the program writes is seen by the next call into the library. A
// missing number reads as its shared default (SettingsDefaults), 0 when it
// has none; a missing area reads as the empty text.

int ReadSettingUnitFeet();
int ReadSettingUnitInch();
int ReadSettingUnitCal();
int ReadSettingUnitBtu();
int ReadSettingUnitCelsius();
int ReadSettingUnitKg();
int ReadSettingCapacityCorrect();
int ReadSettingCorrectPresence();
int ReadSettingUnitWaterFlow();
int ReadSettingUnitWaterDrop();
int ReadSettingMaxCapacity();
// "pipesizeselect1" to "pipesizeselect5"; 0 for any other n, without reading.
int ReadSettingPipeSizeSelect(int n);
int ReadSettingPipeSizeQ3Hi();
int ReadSettingPipeSizeQ3Lo();
int ReadSettingPipeSizeQ3Hi2();
// The stored "Area" name; empty when missing or longer than the store's 255 bytes.
void ReadSettingArea(QString& area);

// The sales areas: framework/SalesRegion.h.

// The three forms of the American variant (ulFlag: the system's UL flag 1, 0 or -1).
bool IsAmericanEngineForm(const QString& area, int ulFlag);
bool IsAmericanReportForm(bool hasRoot, const QString& area, int ulFlag);
bool IsAmericanHeightCheckForm(const QString& area, int ulFlag);
